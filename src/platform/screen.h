#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace calc {

// A rendered picture: 0xRRGGBB pixels, row by row.
struct Frame {
  int width = 320;
  int height = 200;
  std::uint32_t border_rgb = 0;
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(320 * 200, 0);
};

// The 16 colours of the PC palette as 0xRRGGBB.
std::uint32_t paletteRgb(int colour);

enum class ScreenMode { Text, Graphics };

struct TextCell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
};

// Everything shown on the monitor: two text pages (40 or 80 columns), the 320x200 four-colour
// graphics page, and the grid of characters printed in graphics mode.
class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kGfxWidth = 320;
  static constexpr int kGfxHeight = 200;

  Screen();

  ScreenMode mode() const { return mode_; }
  int columns() const { return columns_; }
  void selectText(int columns);
  void selectGraphics();

  // Text colours; border shows around the picture in a window.
  void setTextColours(int fg, int bg, int border);
  void setTextColours(int fg, int bg);
  void setTextForeground(int fg);
  // Graphics colours: background (any value, taken modulo 16) and palette 0 or 1.
  void setGraphicsColours(int background, int palette);
  // The PC colour (0-15) a graphics pixel colour (0-3) shows in: 0 is the background, 1-3 come
  // from the palette.
  int shownColour(int pixel_colour) const;
  int foreground() const { return fg_; }
  int background() const { return bg_; }

  void clear();
  void setPages(int active, int visual);
  int activePage() const { return active_; }
  int visualPage() const { return visual_; }

  // 1-based cursor.
  void locate(int row, int col);
  int cursorRow() const { return row_; }
  int cursorCol() const { return col_; }
  void showCursor(bool on) { cursor_on_ = on; }

  // Prints code-page-437 bytes at the cursor (29 moves left, 13 to the next row) and moves on.
  void print(const std::string& text, bool line_end);

  // Character code at a 1-based cell of the active page (graphics: what was printed there).
  int charAt(int row, int col) const;
  int colourAt(int row, int col) const;

  // Graphics pixels; out-of-range points are clipped. Drawing over a character takes it off the
  // cell grid unless the drawing only combines with it.
  enum class Text { Erase, Keep };
  void setPixel(int x, int y, int colour, Text text = Text::Erase);
  int pixel(int x, int y) const;
  // A filled rectangle of pixels from the top-left to the bottom-right corner, clipped.
  void fillRect(int x1, int y1, int x2, int y2, int colour);
  std::vector<std::uint8_t>& pixels() { return gfx_; }
  const std::vector<std::uint8_t>& pixels() const { return gfx_; }

  // The rows as text (code page 437 bytes), trailing blanks kept.
  std::string rowText(int row) const;

  // A line of the machine's own shown over the bottom row (and the row above when it is too
  // long for one); what the program drew there stays underneath (charAt still reads it) and shows
  // again once the notice is taken away.
  void showNotice(const std::string& text);
  void clearNotice();
  bool noticeShown() const { return !notice_.empty(); }

  void render(Frame& frame) const;
  bool dirty() const { return dirty_; }
  void markClean() { dirty_ = false; }
  void markDirty() { dirty_ = true; }

 private:
  struct Page {
    std::vector<TextCell> cells;
  };
  TextCell& cell(int page, int row, int col);
  const TextCell& cell(int page, int row, int col) const;
  void putChar(std::uint8_t ch);
  void newLine();
  void scrollUp();
  void drawCellGlyph(int row, int col, std::uint8_t ch, int fg, int bg);
  void eraseCellAt(int x, int y);
  void renderScreen(Frame& frame) const;
  void renderNotice(Frame& frame) const;
  std::vector<std::string> noticeLines() const;

  ScreenMode mode_ = ScreenMode::Text;
  int columns_ = 40;
  std::array<Page, 2> pages_;
  std::vector<std::uint8_t> gfx_;
  int active_ = 0;
  int visual_ = 0;
  int row_ = 1;
  int col_ = 1;
  bool cursor_on_ = false;
  int fg_ = 7;
  int bg_ = 0;
  int border_ = 0;
  int gfx_background_ = 0;
  int gfx_palette_ = 1;
  bool dirty_ = true;
  std::string notice_;
};

}  // namespace calc
