#include "frlesson/grid.h"

#include <algorithm>
#include <cctype>

#include "platform/numtext.h"
#include "shared/big_text.h"
#include "shared/fractions/letter_images.h"

namespace calc::frlesson {

namespace {

constexpr int kCellWidth = 26;
constexpr int kRowHeight = 32;
constexpr int kSmallWidth = 11;
constexpr int kDecimalPoint = 15;
constexpr int kTimesSign = 13;
constexpr int kFrameTop = 12;
constexpr int kFrameBottom = 48;

// The glyph of a character drawn big (the disk's glyphs, "*" as times, and the decimal point);
// -1 for a character drawn from the letter images.
int glyphOf(char c) {
  if (c == '*') return kTimesSign;
  if (c == '.') return kDecimalPoint;
  return glyphIndexOf(c).value_or(-1);
}

int fractionCells(std::string_view numerator, std::string_view denominator) {
  const int widest = static_cast<int>(std::max(numerator.size(), denominator.size()));
  return std::max(1, (widest * kSmallWidth + 23) / 24);
}

// The bar of a fraction reaches past its widest line, so that two digits never stand out over
// its ends; it still leaves a gap before the next cell's bar.
int barRight(int x, int cells, int widest_pixels) {
  const int room = 24 + kCellWidth * (cells - 1);
  const int text_right = x + (room + widest_pixels) / 2;
  return std::max(x + 18 + kCellWidth * (cells - 1), std::min(text_right, x + room - 2));
}

bool isMixed(std::string_view text) {
  return text.find(' ') != std::string_view::npos;
}

}  // namespace

int cellX(int cell) {
  return kCellWidth * ((cell - 1) % kCellsPerRow) + 4;
}
int cellY(int cell) {
  return kRowHeight * ((cell - 1) / kCellsPerRow) + 36;
}

int cellsOf(std::string_view text) {
  if (const auto blank = text.find(' '); blank != std::string_view::npos) {
    return static_cast<int>(blank) + cellsOf(text.substr(blank + 1));
  }
  if (const auto bar = text.find('/'); bar != std::string_view::npos) {
    return fractionCells(text.substr(0, bar), text.substr(bar + 1));
  }
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return c != '_'; }));
}

void Grid::drawSmall(int x, int top, std::string_view text, int colour) {
  (void)colour;
  for (const char c : text) {
    const Image& image = lesson_.letters[static_cast<std::size_t>(letterImageNumber(c))];
    lesson_.machine.putImage(x, top, image, PutAction::Overwrite);
    x += kSmallWidth;
  }
}

void Grid::drawCharacter(int cell, char c, int colour, bool small) {
  Machine& m = lesson_.machine;
  const int x = cellX(cell);
  const int y = cellY(cell);
  const int k = glyphOf(c);
  if (small || k < 0) {
    // Letters stand on the baseline in the middle of the cell.
    drawSmall(x + 6, y - kSmallWidth - 1, std::string(1, c), colour);
    return;
  }
  const auto i = static_cast<std::size_t>(k);
  const int top = y - 19;
  const int c3 = colour & 3;
  m.pset(x, top, 0);
  m.draw("C" + std::to_string(c3) + lesson_.block.glyphDraw[i]);
  m.paint(x + lesson_.block.glyphPaintX[i], top + lesson_.block.glyphPaintY[i], c3, c3);
}

int Grid::drawText(int cell, std::string_view text, int colour) {
  Machine& m = lesson_.machine;
  if (m.tracing() && !text.empty()) {
    m.trace("@big " + std::to_string(cellX(cell)) + " " + std::to_string(cellY(cell)) + " " +
            std::to_string(colour) + " \"" + std::string(text) + "\"");
  }
  if (const auto blank = text.find(' '); blank != std::string_view::npos) {
    const int whole = drawPlain(cell, text.substr(0, blank), colour);
    return whole + drawPlain(cell + whole, text.substr(blank + 1), colour);
  }
  return drawPlain(cell, text, colour);
}

int Grid::drawPlain(int cell, std::string_view text, int colour) {
  Machine& m = lesson_.machine;
  // The sign of a division item is the division sign, not an empty fraction.
  if (text == "/") {
    drawCharacter(cell, '/', colour, false);
    return 1;
  }
  if (const auto bar = text.find('/'); bar != std::string_view::npos) {
    const std::string_view numerator = text.substr(0, bar);
    const std::string_view denominator = text.substr(bar + 1);
    const int cells = fractionCells(numerator, denominator);
    const int x = cellX(cell);
    const int y = cellY(cell);
    const int room = 24 + kCellWidth * (cells - 1);
    const int widest = static_cast<int>(std::max(numerator.size(), denominator.size()));
    m.fillBox(x - 2, y - 4, barRight(x, cells, widest * kSmallWidth), y - 2, 3);
    drawSmall(x + (room - static_cast<int>(numerator.size()) * kSmallWidth) / 2, y - 18, numerator,
              colour);
    drawSmall(x + (room - static_cast<int>(denominator.size()) * kSmallWidth) / 2, y - 1,
              denominator, colour);
    return cells;
  }
  int at = cell;
  for (const char c : text) {
    if (c == '_') {
      // The bar over a repeating digit stands over the cell typed last.
      const int x = cellX(std::max(cell, at - 1));
      m.fillBox(x, cellY(at) - 21, x + 22, cellY(at) - 20, 1);
      continue;
    }
    drawCharacter(at, c, colour, false);
    ++at;
  }
  return at - cell;
}

void Grid::wipe(int cell, int count, bool with_lower_line) {
  const int last_in_row = (cell - 1) / kCellsPerRow * kCellsPerRow + kCellsPerRow;
  const int last = std::min(cell + count - 1, last_in_row);
  const int y = cellY(cell);
  // Only the field's own lines go: the frame line over row 1 and whatever is drawn just under
  // a field without a lower line (a division bracket) stay.
  const int top =
      std::max(y - 21, cell > kCellsPerRow && cell <= 2 * kCellsPerRow ? kFrameBottom + 1 : 0);
  const int bottom = with_lower_line ? y + 11 : y + 4;
  lesson_.machine.fillBox(cellX(cell) - 2, top, cellX(last) + 24, bottom, 0);
}

void Grid::drawProblem(const std::array<std::string, 3>& items) {
  Machine& m = lesson_.machine;
  m.fillBox(0, 9, 319, 182, 0);
  m.line(0, kFrameTop, 319, kFrameTop, 2);
  m.line(0, kFrameBottom, 319, kFrameBottom, 2);
  if (m.tracing()) m.trace("@problem");
  int cell = 1;
  for (std::size_t k = 0; k < items.size(); ++k) {
    // A mixed number's item starts with a blank cell before its whole part.
    const int blank = isMixed(items[k]) ? 1 : 0;
    items_[k] = {items[k], cell, blank + cellsOf(items[k])};
    if (items[k].empty()) continue;
    drawText(cell + blank, items[k], 3);
    cell += items_[k].width;
  }
  after_items_ = cell;
  current_ = cell;
}

Grid::Area Grid::areaOf(int cell, int width, char part, bool mixed) const {
  Area area{cellX(cell), cellY(cell) - 19, 24, 30};
  if (part == ' ') area.width = 24 * width + 1;
  // A mixed number's item holds its blank cell first: the whole, its whole part and its
  // fraction part are found one cell on; its lines are drawn afresh from the text anyway.
  if (mixed && part != 'N' && part != 'D') area.x += kCellWidth;
  if (part == ' ' && mixed) area.width = kCellWidth * (width - 2) + 25;
  if (part == 'F') area.x += 24;
  if (part == 'N') area.height = 14;
  if (part == 'D') {
    area.y += 18;
    area.height = 12;
  }
  return area;
}

Image Grid::flash(const Area& area) {
  Machine& m = lesson_.machine;
  const Image image = m.getImage(area.x, area.y, area.x + area.width - 1, area.y + area.height - 1);
  for (int i = 0; i < 6; ++i) {
    m.putImage(area.x, area.y, image, PutAction::Xor);
    m.tone(Machine::kSilentHz, 0.125);
    m.tone(Machine::kSilentHz, 0.25);
  }
  return image;
}

void Grid::run(std::string_view code) {
  if (code.size() < 4) return;
  const auto target_of = [this](std::string_view digits) {
    const int value = static_cast<int>(numValue(digits));
    const int target = value < 0 ? current_ - value : value;
    return std::clamp(target, 1, kLastCell);
  };
  const char what = static_cast<char>(std::toupper(static_cast<unsigned char>(code[0])));
  if (what == '#') {
    if (code.size() < 6) return;
    const int source = std::clamp(static_cast<int>(numValue(code.substr(1, 2))), 1, kLastCell);
    const char part = code[3];
    const int target = target_of(code.substr(5));
    const Area area = areaOf(source, 1, part, false);
    Machine& m = lesson_.machine;
    // A line wider than one digit gets the wider bar its fraction has.
    bool wide = false;
    for (int y = area.y; y < area.y + area.height && !wide; ++y) {
      for (int x = area.x + 20; x < area.x + area.width; ++x) wide = wide || m.point(x, y) != 0;
    }
    const Image stored = flash(area);
    const int x = cellX(target);
    const int y = cellY(target);
    m.fillBox(x - 2, y - 4, wide ? x + 22 : x + 18, y - 2, 3);
    // A line copied alone changes sides of the bar: the denominator becomes the numerator and
    // the numerator the denominator, which is how a fraction is inverted.
    const int top = part == 'D' ? y - 19 : part == 'N' ? y - 2 : y - 19;
    m.putImage(x, top, stored, part == ' ' ? PutAction::Overwrite : PutAction::Or);
    flash({x, top, area.width, area.height});
    current_ = target;
    return;
  }
  const char part = code[1];
  const int target = target_of(code.substr(3));
  if (what == 'C') {
    drawCharacter(target, part, 3, part == 'R');
    current_ = target;
    return;
  }
  if (what < '1' || what > '3') return;
  const Item& item = items_[static_cast<std::size_t>(what - '1')];
  if (item.text.empty()) return;
  const bool mixed = item.text.find(' ') != std::string::npos;
  const Area area = areaOf(item.cell, item.width, part, mixed);
  if (part == 'N' || part == 'D') {
    flash(area);
    const std::string fraction = item.text.substr(mixed ? item.text.find(' ') + 1 : 0);
    const auto bar = fraction.find('/');
    // A whole number stands over 1.
    const std::string line = bar == std::string::npos ? (part == 'N' ? fraction : "1")
                             : part == 'N'            ? fraction.substr(0, bar)
                                                      : fraction.substr(bar + 1);
    current_ = target + drawText(target, line, 3) - 1;
    return;
  }
  const Image stored = flash(area);
  lesson_.machine.putImage(cellX(target), cellY(target) - 19, stored, PutAction::Overwrite);
  const int cells = part == ' ' ? item.width - (mixed ? 1 : 0) : 1;
  current_ = std::min(target + cells - 1, kLastCell);
}

}  // namespace calc::frlesson
