// Builds the 8x8 code-page-437 font from a console font (PSF1 or PSF2, gzip-compressed) by way
// of its Unicode table, and writes it as a C++ source file.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp437_table.h"

namespace {

using Rows = std::array<std::uint8_t, 8>;

// Our own drawings (bit 7 is the leftmost pixel), used whatever the font has: the 8-pixel
// console fonts lack these or carry other pictures for them (arrows for the triangles, garbled
// Greek letters).
const std::map<int, Rows> kDrawn = {
    {16, {0x80, 0xE0, 0xF8, 0xFE, 0xF8, 0xE0, 0x80, 0x00}},   // pointer right
    {17, {0x02, 0x0E, 0x3E, 0xFE, 0x3E, 0x0E, 0x02, 0x00}},   // pointer left
    {30, {0x10, 0x38, 0x38, 0x7C, 0x7C, 0xFE, 0xFE, 0x00}},   // pointer up
    {31, {0xFE, 0xFE, 0x7C, 0x7C, 0x38, 0x38, 0x10, 0x00}},   // pointer down
    {158, {0xF0, 0xD8, 0xDA, 0xF7, 0xC2, 0xC2, 0xC3, 0x00}},  // peseta
    {169, {0x00, 0x00, 0x00, 0xFE, 0xC0, 0xC0, 0x00, 0x00}},  // reversed not sign
    {224, {0x00, 0x00, 0x76, 0xDC, 0xC8, 0xDC, 0x76, 0x00}},  // alpha
    {226, {0xFE, 0x66, 0x60, 0x60, 0x60, 0x60, 0xF0, 0x00}},  // Gamma
    {227, {0x00, 0xFE, 0x6C, 0x6C, 0x6C, 0x6C, 0x6C, 0x00}},  // pi
    {228, {0xFE, 0xC6, 0x60, 0x30, 0x60, 0xC6, 0xFE, 0x00}},  // Sigma
    {229, {0x00, 0x00, 0x7E, 0xD8, 0xD8, 0xD8, 0x70, 0x00}},  // sigma
    {231, {0x00, 0x00, 0x7E, 0x18, 0x18, 0x18, 0x0E, 0x00}},  // tau
    {232, {0xFC, 0x30, 0x78, 0xCC, 0xCC, 0x78, 0x30, 0xFC}},  // Phi
    {233, {0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0x6C, 0x38, 0x00}},  // Theta
    {234, {0x38, 0x6C, 0xC6, 0xC6, 0x6C, 0x6C, 0xEE, 0x00}},  // Omega
    {235, {0x1C, 0x30, 0x18, 0x7C, 0xCC, 0xCC, 0x78, 0x00}},  // delta
    {236, {0x00, 0x00, 0x7E, 0xDB, 0xDB, 0x7E, 0x00, 0x00}},  // infinity
    {237, {0x06, 0x0C, 0x7E, 0xDB, 0xDB, 0x7E, 0x60, 0xC0}},  // phi
    {238, {0x38, 0x60, 0xC0, 0xF8, 0xC0, 0x60, 0x38, 0x00}},  // epsilon
    {239, {0x00, 0x78, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x00}},  // intersection
    {240, {0x00, 0xFC, 0x00, 0xFC, 0x00, 0xFC, 0x00, 0x00}},  // identical to
};

// Box-drawing characters with double lines, by the lines leaving the cell up, down, left and
// right (1 single, 2 double). Console fonts often fold double lines into single ones, so these
// are always drawn here, with the font's single-line geometry.
struct Arms {
  int up = 0;
  int down = 0;
  int left = 0;
  int right = 0;
};
const std::map<int, Arms> kDoubleBoxes = {
    {181, {1, 1, 2, 0}}, {182, {2, 2, 1, 0}}, {183, {0, 2, 1, 0}}, {184, {0, 1, 2, 0}},
    {185, {2, 2, 2, 0}}, {186, {2, 2, 0, 0}}, {187, {0, 2, 2, 0}}, {188, {2, 0, 2, 0}},
    {189, {2, 0, 1, 0}}, {190, {1, 0, 2, 0}}, {198, {1, 1, 0, 2}}, {199, {2, 2, 0, 1}},
    {200, {2, 0, 0, 2}}, {201, {0, 2, 0, 2}}, {202, {2, 0, 2, 2}}, {203, {0, 2, 2, 2}},
    {204, {2, 2, 0, 2}}, {205, {0, 0, 2, 2}}, {206, {2, 2, 2, 2}}, {207, {1, 0, 2, 2}},
    {208, {2, 0, 1, 1}}, {209, {0, 1, 2, 2}}, {210, {0, 2, 1, 1}}, {211, {2, 0, 0, 1}},
    {212, {1, 0, 0, 2}}, {213, {0, 1, 0, 2}}, {214, {0, 2, 0, 1}}, {215, {2, 2, 1, 1}},
    {216, {1, 1, 2, 2}},
};

// A single line is columns 3-4 (vertical) or row 4 (horizontal); a double line is columns 2
// and 5 or rows 3 and 5.
Rows drawBox(const Arms& arms) {
  std::array<std::array<bool, 8>, 8> on{};  // [row][column]
  auto vertical = [&](int col, int from_row, int to_row) {
    for (int row = from_row; row <= to_row; ++row) on[row][col] = true;
  };
  auto horizontal = [&](int row, int from_col, int to_col) {
    for (int col = from_col; col <= to_col; ++col) on[row][col] = true;
  };
  const bool all_double = arms.up != 1 && arms.down != 1 && arms.left != 1 && arms.right != 1;
  if (all_double) {
    // Double lines are the walls of pipes: light every pixel next to the inside of a pipe.
    std::array<std::array<bool, 8>, 8> inside{};
    inside[4][3] = inside[4][4] = true;
    for (int i = 0; i < 8; ++i) {
      if ((arms.up && i <= 4) || (arms.down && i >= 4)) inside[i][3] = inside[i][4] = true;
      if ((arms.left && i <= 4) || (arms.right && i >= 3)) inside[4][i] = true;
    }
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 8; ++col) {
        if (inside[row][col]) continue;
        for (int dr = -1; dr <= 1; ++dr) {
          for (int dc = -1; dc <= 1; ++dc) {
            const int r = row + dr;
            const int c = col + dc;
            if (r >= 0 && r < 8 && c >= 0 && c < 8 && inside[r][c]) on[row][col] = true;
          }
        }
      }
    }
  } else if (arms.up != 2 && arms.down != 2) {
    // Single vertical line, double horizontal lines.
    const bool single_through = arms.up && arms.down;
    const bool double_through = arms.left && arms.right;
    if (arms.up) {
      const int to = single_through ? 7 : double_through ? 3 : 5;
      vertical(3, 0, to);
      vertical(4, 0, to);
    }
    if (arms.down) {
      const int from = single_through ? 0 : double_through ? 5 : 3;
      vertical(3, from, 7);
      vertical(4, from, 7);
    }
    for (const int row : {3, 5}) {
      if (arms.left) horizontal(row, 0, double_through ? 7 : 4);
      if (arms.right) horizontal(row, double_through ? 0 : 3, 7);
    }
  } else {
    // Double vertical lines, single horizontal line.
    const bool single_through = arms.left && arms.right;
    const bool double_through = arms.up && arms.down;
    if (arms.left) horizontal(4, 0, single_through ? 7 : double_through ? 2 : 5);
    if (arms.right) horizontal(4, single_through ? 0 : double_through ? 5 : 2, 7);
    for (const int col : {2, 5}) {
      if (arms.up) vertical(col, 0, double_through ? 7 : 4);
      if (arms.down) vertical(col, double_through ? 0 : 4, 7);
    }
  }
  Rows rows{};
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 8; ++col) {
      if (on[row][col]) rows[row] = static_cast<std::uint8_t>(rows[row] | (0x80u >> col));
    }
  }
  return rows;
}

std::vector<std::uint8_t> readGzip(const char* path) {
  std::vector<std::uint8_t> out;
  gzFile file = gzopen(path, "rb");
  if (file == nullptr) return out;
  std::array<std::uint8_t, 4096> buffer{};
  int got = 0;
  while ((got = gzread(file, buffer.data(), buffer.size())) > 0) {
    out.insert(out.end(), buffer.begin(), buffer.begin() + got);
  }
  gzclose(file);
  return out;
}

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Decodes one UTF-8 character at b[at], moving at past it.
char32_t utf8(const std::vector<std::uint8_t>& b, std::size_t& at) {
  std::uint8_t c = b[at++];
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int i = 0; i < extra && at < b.size(); ++i) cp = (cp << 6) | (b[at++] & 0x3F);
  return cp;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fontgen FONT.psf.gz OUT.cpp\n");
    return 2;
  }
  const std::vector<std::uint8_t> font = readGzip(argv[1]);
  std::size_t glyphs_at = 0;
  std::size_t count = 0;
  std::size_t bytes_per_glyph = 0;
  std::map<char32_t, std::size_t> by_code;
  if (font.size() > 4 && font[0] == 0x36 && font[1] == 0x04) {
    count = (font[2] & 1) ? 512 : 256;
    bytes_per_glyph = font[3];
    glyphs_at = 4;
    std::size_t at = glyphs_at + count * bytes_per_glyph;
    for (std::size_t g = 0; g < count && at + 1 < font.size(); ++g) {
      while (at + 1 < font.size()) {
        const unsigned v = font[at] | (font[at + 1] << 8);
        at += 2;
        if (v == 0xFFFF) break;
        if (v != 0xFFFE) by_code.emplace(v, g);
      }
    }
  } else if (font.size() > 32 && le32(font, 0) == 0x864AB572) {
    glyphs_at = le32(font, 8);
    count = le32(font, 16);
    bytes_per_glyph = le32(font, 20);
    std::size_t at = glyphs_at + count * bytes_per_glyph;
    for (std::size_t g = 0; g < count && at < font.size(); ++g) {
      while (at < font.size() && font[at] != 0xFF) {
        if (font[at] == 0xFE) {  // sequences: skip to the glyph's end
          while (at < font.size() && font[at] != 0xFF) ++at;
          break;
        }
        by_code.emplace(utf8(font, at), g);
      }
      ++at;
    }
  } else {
    std::fprintf(stderr, "fontgen: %s is no console font\n", argv[1]);
    return 1;
  }
  if (bytes_per_glyph < 8) {
    std::fprintf(stderr, "fontgen: %s has glyphs of fewer than 8 rows\n", argv[1]);
    return 1;
  }

  std::ofstream out(argv[2]);
  out << "// Generated by fontgen from a console font; do not edit.\n"
         "#include \"platform/font.h\"\n\nnamespace calc {\n\n"
         "const std::array<Glyph8, 256>& font8x8() {\n"
         "  static constexpr std::array<Glyph8, 256> kFont = {{\n";
  // The glyph of a Unicode character in the font, if it has one.
  auto glyph = [&](char32_t code) -> std::optional<Rows> {
    const auto found = by_code.find(code);
    if (found == by_code.end()) return std::nullopt;
    Rows rows{};
    for (int row = 0; row < 8; ++row)
      rows[row] = font[glyphs_at + found->second * bytes_per_glyph + row];
    return rows;
  };
  int missing = 0;
  for (int c = 0; c < 256; ++c) {
    std::optional<Rows> rows;
    if (kDrawn.count(c)) {
      rows = kDrawn.at(c);
    } else if (kDoubleBoxes.count(c)) {
      rows = drawBox(kDoubleBoxes.at(c));
    } else {
      rows = glyph(calc::kCp437[c]);
    }
    if (!rows) {
      std::fprintf(stderr, "fontgen: no glyph for character %d (U+%04X)\n", c,
                   static_cast<unsigned>(calc::kCp437[c]));
      ++missing;
    }
    // 0 and 255 show as blanks.
    if (!rows || c == 0 || c == 255) rows = Rows{};
    out << "      {{";
    for (int row = 0; row < 8; ++row) out << (row ? ", " : "") << unsigned{(*rows)[row]};
    out << "}},\n";
  }
  out << "  }};\n  return kFont;\n}\n\n}  // namespace calc\n";
  if (missing > 0) std::fprintf(stderr, "fontgen: %d characters have no glyph\n", missing);
  return out ? 0 : 1;
}
