/*
 * Keeps the picture as character cells and graphics pixels, and turns it into RGB only when a
 * frame is rendered. Printing goes through the cursor into the cells of the active page; in
 * graphics mode it uses page 0 and also draws the glyph into the pixels, so text can still be read
 * back there. Text rendering shows the visual page, which may differ from the active one. A notice
 * is laid over the finished frame and leaves the cells alone. Changes to the picture set the dirty
 * flag, which stays set until the caller clears it.
 */
#include "platform/screen.h"

#include <algorithm>

#include "platform/font.h"

namespace calc {

namespace {

constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Colours 1-3 of the two graphics palettes, in their bright form.
constexpr std::array<std::array<int, 3>, 2> kGraphicsPalettes = {{{10, 12, 14}, {11, 13, 15}}};

// Printing past row 24 scrolls rows 1-24; the bottom row is left alone.
constexpr int kScrollRows = 24;

// A notice stands out from any screen: bright yellow on red.
constexpr int kNoticeFg = 14;
constexpr int kNoticeBg = 4;

}  // namespace

std::uint32_t paletteRgb(int colour) {
  // The mask keeps any int inside the table: 20 gives colour 4.
  return kPalette[static_cast<std::size_t>(colour & 15)];
}

// The pixel buffer is sized here for both modes; selectText then gives the pages their cells.
Screen::Screen() : gfx_(kGfxWidth * kGfxHeight, 0) {
  selectText(40);
}

void Screen::selectText(int columns) {
  mode_ = ScreenMode::Text;
  // Any width but 80 becomes 40. Refilling the cells below also wipes both pages, while the
  // border, cursor switch and graphics pixels stay as they were.
  columns_ = columns == 80 ? 80 : 40;
  for (auto& page : pages_)
    page.cells.assign(static_cast<std::size_t>(kRows) * columns_, TextCell{});
  active_ = visual_ = 0;
  fg_ = 7;
  bg_ = 0;
  row_ = col_ = 1;
  dirty_ = true;
}

// Both pages are resized to 40 columns, though graphics mode uses only page 0. The text colours
// are left as they were.
void Screen::selectGraphics() {
  mode_ = ScreenMode::Graphics;
  columns_ = 40;
  for (auto& page : pages_)
    page.cells.assign(static_cast<std::size_t>(kRows) * columns_, TextCell{});
  std::fill(gfx_.begin(), gfx_.end(), 0);
  active_ = visual_ = 0;
  gfx_background_ = 0;
  gfx_palette_ = 1;
  row_ = col_ = 1;
  dirty_ = true;
}

// In graphics mode the first two arguments mean background and palette, and the border is ignored.
void Screen::setTextColours(int fg, int bg, int border) {
  if (mode_ == ScreenMode::Graphics) {
    setGraphicsColours(fg, bg);
    return;
  }
  // Five bits are kept: 20 is stored and read back by colourAt as 20, but is drawn as colour 4.
  fg_ = fg & 31;
  bg_ = bg & 15;
  border_ = border & 15;
  dirty_ = true;
}

// Cells already printed keep their colours, so in text mode nothing needs redrawing yet.
void Screen::setTextColours(int fg, int bg) {
  if (mode_ == ScreenMode::Graphics) {
    setGraphicsColours(fg, bg);
    return;
  }
  fg_ = fg & 31;
  bg_ = bg & 15;
}

void Screen::setTextForeground(int fg) {
  if (mode_ == ScreenMode::Graphics) {
    // Here the foreground number becomes the background, and the current palette is passed back
    // unchanged.
    setGraphicsColours(fg, gfx_palette_);
    return;
  }
  fg_ = fg & 31;
}

int Screen::shownColour(int pixel_colour) const {
  if ((pixel_colour & 3) == 0) return gfx_background_;
  // Pixel colour 2 under palette 1 reads entry [1][1], which is PC colour 13.
  return kGraphicsPalettes[static_cast<std::size_t>(gfx_palette_)]
                          [static_cast<std::size_t>((pixel_colour & 3) - 1)];
}

void Screen::setGraphicsColours(int background, int palette) {
  // The remainder of a negative number is negative in C++, so 16 is added before the second
  // modulo: -3 gives 13, and 17 gives 1.
  gfx_background_ = ((background % 16) + 16) % 16;
  gfx_palette_ = palette & 1;
  dirty_ = true;
}

// Text mode blanks only the active page, in the current colours. Graphics mode wipes pixels and
// cells together, so charAt finds no character that is no longer visible.
void Screen::clear() {
  if (mode_ == ScreenMode::Graphics) {
    std::fill(gfx_.begin(), gfx_.end(), 0);
    pages_[0].cells.assign(pages_[0].cells.size(), TextCell{});
  } else {
    const TextCell blank{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
    auto& cells = pages_[static_cast<std::size_t>(active_)].cells;
    std::fill(cells.begin(), cells.end(), blank);
  }
  row_ = col_ = 1;
  dirty_ = true;
}

void Screen::setPages(int active, int visual) {
  if (mode_ == ScreenMode::Graphics) return;
  active_ = std::clamp(active, 0, 1);
  visual_ = std::clamp(visual, 0, 1);
  dirty_ = true;
}

void Screen::locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, columns_);
}

// Nothing is checked here: row and column must be 1-based and inside the page. With 40 columns,
// row 2, column 1 is index 40.
TextCell& Screen::cell(int page, int row, int col) {
  return pages_[static_cast<std::size_t>(page)]
      .cells[static_cast<std::size_t>(row - 1) * columns_ + (col - 1)];
}

const TextCell& Screen::cell(int page, int row, int col) const {
  return pages_[static_cast<std::size_t>(page)]
      .cells[static_cast<std::size_t>(row - 1) * columns_ + (col - 1)];
}

void Screen::print(const std::string& text, bool line_end) {
  for (char c : text) {
    const auto code = static_cast<std::uint8_t>(c);
    if (code == 13) {
      newLine();
    } else if (code == 29) {
      // The column can stand one past the row while a wrap is pending, so it is brought back
      // inside before the step left.
      if (col_ > columns_) col_ = columns_;
      if (col_ > 1) {
        --col_;
      } else if (row_ > 1) {
        --row_;
        col_ = columns_;
      }
    } else {
      putChar(code);
    }
  }
  if (line_end) newLine();
  dirty_ = true;
}

void Screen::putChar(std::uint8_t ch) {
  // The wrap waits until another character arrives. Filling the last column therefore does not
  // scroll by itself, and a line end after a full row moves down one row, not two.
  if (col_ > columns_) newLine();
  const int page = mode_ == ScreenMode::Graphics ? 0 : active_;
  TextCell& target = cell(page, row_, col_);
  target.ch = ch;
  if (mode_ == ScreenMode::Graphics) {
    // Graphics text has fixed colours, 3 on 0, whatever the text colours are. The cell is kept for
    // reading back, the glyph for showing.
    target.fg = 3;
    target.bg = 0;
    drawCellGlyph(row_, col_, ch, 3, 0);
  } else {
    target.fg = static_cast<std::uint8_t>(fg_);
    target.bg = static_cast<std::uint8_t>(bg_);
  }
  ++col_;
}

void Screen::newLine() {
  col_ = 1;
  ++row_;
  // Leaving row 24 or row 25 scrolls and puts the cursor on row 24. The bottom row is thus reached
  // only through locate.
  if (row_ > kScrollRows) {
    scrollUp();
    row_ = kScrollRows;
  }
}

void Screen::scrollUp() {
  const int page = mode_ == ScreenMode::Graphics ? 0 : active_;
  auto& cells = pages_[static_cast<std::size_t>(page)].cells;
  const std::size_t width = static_cast<std::size_t>(columns_);
  // Rows 2-24 move up over rows 1-23. The ranges overlap, which std::copy allows because the
  // destination starts before the source.
  std::copy(cells.begin() + static_cast<std::ptrdiff_t>(width),
            cells.begin() + static_cast<std::ptrdiff_t>(width * kScrollRows), cells.begin());
  const TextCell blank{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  std::fill_n(cells.begin() + static_cast<std::ptrdiff_t>(width * (kScrollRows - 1)), width,
              mode_ == ScreenMode::Graphics ? TextCell{} : blank);
  if (mode_ == ScreenMode::Graphics) {
    // One byte per pixel, so a character row is 320 * 8 = 2560 bytes; the pixels must move by the
    // same row as the cells.
    constexpr std::size_t kRowBytes = static_cast<std::size_t>(kGfxWidth) * 8;
    std::copy(gfx_.begin() + kRowBytes, gfx_.begin() + kRowBytes * kScrollRows, gfx_.begin());
    std::fill_n(gfx_.begin() + static_cast<std::ptrdiff_t>(kRowBytes * (kScrollRows - 1)),
                kRowBytes, 0);
  }
}

// Writes all 64 pixels of the cell, background included, so the glyph replaces what was drawn
// there. The highest bit of each glyph byte is the leftmost pixel.
void Screen::drawCellGlyph(int row, int col, std::uint8_t ch, int fg, int bg) {
  const Glyph8& glyph = font8x8()[ch];
  const int x0 = (col - 1) * 8;
  const int y0 = (row - 1) * 8;
  for (int dy = 0; dy < 8; ++dy) {
    for (int dx = 0; dx < 8; ++dx) {
      const bool on = (glyph[static_cast<std::size_t>(dy)] >> (7 - dx)) & 1;
      gfx_[static_cast<std::size_t>(y0 + dy) * kGfxWidth + (x0 + dx)] =
          static_cast<std::uint8_t>(on ? fg : bg);
    }
  }
}

// Reads the active page, not the visible one, and gives 0 outside the grid.
int Screen::charAt(int row, int col) const {
  if (row < 1 || row > kRows || col < 1 || col > columns_) return 0;
  return cell(mode_ == ScreenMode::Graphics ? 0 : active_, row, col).ch;
}

int Screen::colourAt(int row, int col) const {
  if (row < 1 || row > kRows || col < 1 || col > columns_) return 0;
  return cell(mode_ == ScreenMode::Graphics ? 0 : active_, row, col).fg;
}

void Screen::setPixel(int x, int y, int colour, Text text) {
  if (x < 0 || y < 0 || x >= kGfxWidth || y >= kGfxHeight) return;
  std::uint8_t& target = gfx_[static_cast<std::size_t>(y) * kGfxWidth + x];
  const auto value = static_cast<std::uint8_t>(colour & 3);
  // A pixel that already has the colour changes nothing, so a character under it stays readable
  // too.
  if (target == value) return;
  target = value;
  dirty_ = true;
  if (text == Text::Erase) eraseCellAt(x, y);
}

// A character drawn over is no longer there to be read.
void Screen::eraseCellAt(int x, int y) {
  if (mode_ != ScreenMode::Graphics) return;
  // Pixel (17, 9) lies in row 2, column 3. One changed pixel is enough to drop the whole
  // character.
  TextCell& under = cell(0, y / 8 + 1, x / 8 + 1);
  if (under.ch != ' ') under = TextCell{};
}

void Screen::fillRect(int x1, int y1, int x2, int y2, int colour) {
  // After clipping, a rectangle wholly outside, or with its corners swapped, leaves an empty range
  // and the loops draw nothing.
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kGfxWidth - 1);
  y2 = std::min(y2, kGfxHeight - 1);
  const auto value = static_cast<std::uint8_t>(colour & 3);
  for (int y = y1; y <= y2; ++y) {
    std::uint8_t* row = &gfx_[static_cast<std::size_t>(y) * kGfxWidth];
    for (int x = x1; x <= x2; ++x) {
      if (row[x] == value) continue;
      row[x] = value;
      eraseCellAt(x, y);
    }
  }
  dirty_ = true;
}

int Screen::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= kGfxWidth || y >= kGfxHeight) return 0;
  return gfx_[static_cast<std::size_t>(y) * kGfxWidth + x];
}

std::vector<std::string> Screen::noticeLines() const {
  // A notice wider than the row takes the row above too, broken at a blank, so none is cut.
  const auto width = static_cast<std::size_t>(columns_);
  std::vector<std::string> lines;
  if (notice_.size() <= width) {
    lines.push_back(notice_);
  } else {
    // The search includes the position just after the row, so a first line that fills the row
    // exactly still breaks at its blank.
    const std::size_t blank = notice_.rfind(' ', width);
    // With no blank to break at, or only a leading one, the text is cut at the full width.
    const std::size_t cut = blank == std::string::npos || blank == 0 ? width : blank;
    lines.push_back(notice_.substr(0, cut));
    const std::size_t rest = notice_.find_first_not_of(' ', cut);
    // The second line takes at most one row of text; anything longer is dropped.
    lines.push_back(rest == std::string::npos ? std::string() : notice_.substr(rest, width));
  }
  // Padding makes the notice cover its rows fully and lets renderNotice index every column.
  for (std::string& line : lines) line.resize(width, ' ');
  return lines;
}

std::string Screen::rowText(int row) const {
  if (!notice_.empty()) {
    const std::vector<std::string> lines = noticeLines();
    // Two lines start at row 24 and one at row 25, so those rows return the notice instead of
    // their cells.
    const int first = kRows - static_cast<int>(lines.size()) + 1;
    if (row >= first) return lines[static_cast<std::size_t>(row - first)];
  }
  std::string out;
  // Text comes from the visual page, whereas charAt reads the active one. The row must be 1-25.
  const int page = mode_ == ScreenMode::Graphics ? 0 : visual_;
  for (int col = 1; col <= columns_; ++col) {
    const std::uint8_t ch = cell(page, row, col).ch;
    out += static_cast<char>(ch == 0 ? ' ' : ch);
  }
  return out;
}

void Screen::showNotice(const std::string& text) {
  notice_ = text;
  dirty_ = true;
}

void Screen::clearNotice() {
  if (notice_.empty()) return;
  notice_.clear();
  dirty_ = true;
}

// Cells are 8 pixels wide in every mode.
void Screen::renderNotice(Frame& frame) const {
  const std::uint32_t fg = paletteRgb(kNoticeFg);
  const std::uint32_t bg = paletteRgb(kNoticeBg);
  const auto& font = font8x8();
  const std::vector<std::string> lines = noticeLines();
  const int first = kRows - static_cast<int>(lines.size()) + 1;
  for (int row = first; row <= kRows; ++row) {
    const std::string& shown = lines[static_cast<std::size_t>(row - first)];
    for (int col = 1; col <= columns_; ++col) {
      // The cast keeps character codes above 127 from becoming negative indexes.
      const Glyph8& glyph =
          font[static_cast<std::uint8_t>(shown[static_cast<std::size_t>(col - 1)])];
      for (int dy = 0; dy < 8; ++dy) {
        const std::uint8_t bits = glyph[static_cast<std::size_t>(dy)];
        std::uint32_t* out =
            &frame.pixels[static_cast<std::size_t>((row - 1) * 8 + dy) * frame.width +
                          static_cast<std::size_t>(col - 1) * 8];
        for (int dx = 0; dx < 8; ++dx) out[dx] = ((bits >> (7 - dx)) & 1) ? fg : bg;
      }
    }
  }
}

void Screen::render(Frame& frame) const {
  // This must come first: it sizes the frame and sets the width that renderNotice uses to find its
  // pixels.
  renderScreen(frame);
  if (!notice_.empty()) renderNotice(frame);
}

void Screen::renderScreen(Frame& frame) const {
  if (mode_ == ScreenMode::Graphics) {
    frame.width = kGfxWidth;
    frame.height = kGfxHeight;
    frame.pixels.resize(static_cast<std::size_t>(kGfxWidth) * kGfxHeight);
    const auto& colours = kGraphicsPalettes[static_cast<std::size_t>(gfx_palette_)];
    const std::array<std::uint32_t, 4> rgb = {paletteRgb(gfx_background_), paletteRgb(colours[0]),
                                              paletteRgb(colours[1]), paletteRgb(colours[2])};
    // The four colours are looked up once for the whole page. The mask keeps the index in range
    // even for values written directly through pixels().
    for (std::size_t i = 0; i < gfx_.size(); ++i) frame.pixels[i] = rgb[gfx_[i] & 3];
    frame.border_rgb = rgb[0];
    return;
  }
  // 40 columns give a 320x200 frame, 80 columns 640x200.
  frame.width = columns_ * 8;
  frame.height = kRows * 8;
  frame.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height);
  frame.border_rgb = paletteRgb(border_);
  const auto& font = font8x8();
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= columns_; ++col) {
      const TextCell& c = cell(visual_, row, col);
      const std::uint32_t fg = paletteRgb(c.fg & 15);
      const std::uint32_t bg = paletteRgb(c.bg);
      const Glyph8& glyph = font[c.ch];
      // While a wrap is pending the column is one past the row, so the cursor is shown on the last
      // column.
      const bool cursor_here = cursor_on_ && row == row_ && col == std::min(col_, columns_);
      for (int dy = 0; dy < 8; ++dy) {
        std::uint8_t bits = glyph[static_cast<std::size_t>(dy)];
        // The cursor fills the bottom two pixel lines of the cell with its foreground colour.
        if (cursor_here && dy >= 6) bits = 0xFF;
        std::uint32_t* out =
            &frame.pixels[static_cast<std::size_t>((row - 1) * 8 + dy) * frame.width +
                          (col - 1) * 8];
        for (int dx = 0; dx < 8; ++dx) out[dx] = ((bits >> (7 - dx)) & 1) ? fg : bg;
      }
    }
  }
}

}  // namespace calc
