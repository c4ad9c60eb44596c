/*
 * Checks typed names and derives two other forms from them. Text is decoded from UTF-8 into code
 * points, tested or converted one by one, and encoded again. checkedName gives the spelling to
 * keep, nameKey the folded form to compare, and diskName the single-byte form for the disks. The
 * last two expect a name that has already passed checkedName.
 */
#include "server/api/names.h"

#include <vector>

#include "platform/cp437_table.h"

namespace calc::server {

namespace {

// The next character of UTF-8 text, or nothing when the bytes are no UTF-8 (over-long forms
// and surrogates included).
std::optional<char32_t> nextCharacter(std::string_view text, std::size_t& at) {
  // The caller guarantees that `at` lies inside the text. The bytes are read as unsigned, since a
  // negative char would spoil the comparisons below.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(at);
  std::size_t length = 1;
  char32_t c = first;
  // The first byte tells the length. C0, C1, F5 to FF and stray continuation bytes end up with
  // length 0, which is refused.
  if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    c = first & 0x07;
  } else if (first >= 0xE0) {
    length = first <= 0xEF ? 3 : 0;
    c = first & 0x0F;
  } else if (first >= 0xC2) {
    length = 2;
    c = first & 0x1F;
  } else if (first >= 0x80) {
    length = 0;
  }
  if (length == 0 || at + length > text.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    // Each further byte adds six bits. C3 A9 starts as 3, and (3 << 6) | 0x29 gives 0xE9, the
    // letter é.
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  // The smallest value that needs each length, indexed by length. E0 80 80 decodes to 0, below
  // 0x800, and is refused as over-long.
  const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  // Moved on only after success, so a refused character leaves the position where it was.
  at += length;
  return c;
}

// The reverse of nextCharacter; it expects a valid code point and does not check.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

struct Range {
  char32_t first;
  char32_t last;
};

// The letters of the alphabets a school's children are named in, and the accents that may
// follow a letter.
constexpr Range kLetters[] = {
    {'A', 'Z'},       {'a', 'z'},       {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x024F},
    {0x0300, 0x036F}, {0x0370, 0x0373}, {0x0376, 0x0377}, {0x037B, 0x037D}, {0x0386, 0x0386},
    {0x0388, 0x03FF}, {0x0400, 0x0481}, {0x048A, 0x052F}, {0x0531, 0x0556}, {0x0561, 0x0587},
    {0x05D0, 0x05EA}, {0x0620, 0x064A}, {0x0660, 0x0669}, {0x0671, 0x06D3}, {0x0900, 0x097F},
    {0x0E01, 0x0E3A}, {0x0E40, 0x0E4E}, {0x10A0, 0x10FF}, {0x1E00, 0x1FFF}, {0x3041, 0x3096},
    {0x30A1, 0x30FA}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3},
};

bool isLetter(char32_t c) {
  for (const Range& range : kLetters) {
    if (c >= range.first && c <= range.last) return true;
  }
  return false;
}

// Small letters for the capitals of the Latin, Greek and Cyrillic alphabets.
char32_t folded(char32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7)) return c + 0x20;
  if (c == 0x0178) return 0x00FF;
  // The four left out have no small letter right after them, so the pairing rule would give a
  // wrong partner.
  if (c >= 0x0100 && c <= 0x017F && c != 0x0130 && c != 0x0138 && c != 0x0149 && c != 0x017F) {
    // Pairs of capital and small letter; the run from U+0139 to U+0148 and from U+0179 on is
    // paired the other way round.
    const bool odd_capitals = (c >= 0x0139 && c <= 0x0148) || c >= 0x0179;
    // U+0100 is even and becomes U+0101; U+0139 lies in the odd run and becomes U+013A. Small
    // letters fall on the other parity and stay.
    return (c % 2 == (odd_capitals ? 1u : 0u)) ? c + 1 : c;
  }
  if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) return c + 0x20;
  if (c == 0x0386) return 0x03AC;
  if (c >= 0x0388 && c <= 0x038A) return c + 0x25;
  if (c == 0x038C) return 0x03CC;
  if (c == 0x038E || c == 0x038F) return c + 0x3F;
  if (c >= 0x0410 && c <= 0x042F) return c + 0x20;
  if (c >= 0x0400 && c <= 0x040F) return c + 0x50;
  return c;
}

// Stops at the first bad byte, sets valid to false and returns what was read so far. An empty text
// is valid.
std::vector<char32_t> characters(std::string_view text, bool& valid) {
  std::vector<char32_t> out;
  valid = true;
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<char32_t> c = nextCharacter(text, at);
    if (!c) {
      valid = false;
      return out;
    }
    out.push_back(*c);
  }
  return out;
}

}  // namespace

std::optional<std::string> checkedName(std::string_view typed) {
  bool valid = false;
  std::vector<char32_t> chars = characters(typed, valid);
  if (!valid) return std::nullopt;
  while (!chars.empty() && chars.back() == ' ') chars.pop_back();
  std::size_t start = 0;
  while (start < chars.size() && chars[start] == ' ') ++start;
  // The limit counts code points, not bytes: thirty é fit, though they take sixty bytes. A name of
  // blanks only is refused as empty.
  if (chars.size() - start == 0 || chars.size() - start > kLongestName) return std::nullopt;
  std::string out;
  for (std::size_t i = start; i < chars.size(); ++i) {
    const char32_t c = chars[i];
    const bool allowed =
        isLetter(c) || (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '\'' || c == '.';
    // An accent stands only on a letter.
    if (!allowed || (c >= 0x0300 && c <= 0x036F && i == start)) return std::nullopt;
    appendUtf8(out, c);
  }
  return out;
}

std::string nameKey(std::string_view name) {
  bool valid = false;
  std::string out;
  for (const char32_t c : characters(name, valid)) appendUtf8(out, folded(c));
  // Text that is not UTF-8 is its own key, rather than the part before the bad byte, which could
  // equal another name's key.
  return valid ? out : std::string(name);
}

std::string diskName(std::string_view name) {
  bool valid = false;
  std::string out;
  for (const char32_t c : characters(name, valid)) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      continue;
    }
    // ASCII was copied above, so only the upper half is searched. The position in the table is the
    // byte to write: é is found at 0x82. A character without a match adds nothing, so the result
    // can be shorter than the name or even empty.
    for (std::size_t code = 0x80; code < kCp437.size(); ++code) {
      if (kCp437[code] == c) {
        out += static_cast<char>(code);
        break;
      }
    }
  }
  return out;
}

}  // namespace calc::server
