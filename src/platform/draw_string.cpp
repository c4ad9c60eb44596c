#include "platform/draw_string.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/command_reader.h"
#include "platform/screen.h"

namespace calc {

namespace {

constexpr int kWidth = Screen::kGfxWidth;
constexpr int kHeight = Screen::kGfxHeight;

// Numbers of a draw string are 16-bit integers; larger ones are cut to that range.
constexpr std::int64_t kNumberLimit = 32767;
// The pen may wander far off the page but never far enough to overflow.
constexpr std::int64_t kPenLimit = 1 << 24;

struct Offset {
  std::int64_t dx = 0;
  std::int64_t dy = 0;
};

// Scales a step by S and turns it by A / TA. Positive turns are counter-clockwise on the
// page (A1 makes U draw to the left); quarter turns stay exact.
Offset transform(const DrawState& pen, std::int64_t dx, std::int64_t dy) {
  const int degrees = (((pen.quarter_turns * 90 + pen.turn_degrees) % 360) + 360) % 360;
  const double sx = static_cast<double>(dx) * pen.scale / 4.0;
  const double sy = static_cast<double>(dy) * pen.scale / 4.0;
  if (degrees % 90 == 0) {
    const std::int64_t x = std::llround(sx);
    const std::int64_t y = std::llround(sy);
    switch (degrees / 90) {
      case 1:
        return {y, -x};
      case 2:
        return {-x, -y};
      case 3:
        return {-y, x};
      default:
        return {x, y};
    }
  }
  const double angle = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return {std::llround(sx * c + sy * s), std::llround(-sx * s + sy * c)};
}

// Pixels of the line from (x1, y1) to (x2, y2): along the longer axis every step gets one
// pixel, the other coordinate rounded to the nearest. Only the steps that fall on the page
// are visited, so a line of any length costs at most one page width.
void lineClipped(Screen& screen, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                 int colour) {
  const std::int64_t adx = x2 >= x1 ? x2 - x1 : x1 - x2;
  const std::int64_t ady = y2 >= y1 ? y2 - y1 : y1 - y2;
  const std::int64_t sx = x2 >= x1 ? 1 : -1;
  const std::int64_t sy = y2 >= y1 ? 1 : -1;
  const bool along_x = adx >= ady;
  const std::int64_t major = along_x ? adx : ady;
  const std::int64_t minor = along_x ? ady : adx;
  const std::int64_t start = along_x ? x1 : y1;
  const std::int64_t step = along_x ? sx : sy;
  const std::int64_t size = along_x ? kWidth : kHeight;
  // Steps i with 0 <= start + step * i < size.
  std::int64_t first = 0;
  std::int64_t last = major;
  if (step > 0) {
    first = std::max(first, -start);
    last = std::min(last, size - 1 - start);
  } else {
    first = std::max(first, start - (size - 1));
    last = std::min(last, start);
  }
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t along = start + step * i;
    const std::int64_t across_offset = major == 0 ? 0 : (2 * i * minor + major) / (2 * major);
    const std::int64_t across = along_x ? y1 + sy * across_offset : x1 + sx * across_offset;
    const std::int64_t x = along_x ? along : across;
    const std::int64_t y = along_x ? across : along;
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) {
      screen.setPixel(static_cast<int>(x), static_cast<int>(y), colour);
    }
  }
}

std::int64_t clampPen(std::int64_t v) {
  return std::clamp(v, -kPenLimit, kPenLimit);
}

class Interpreter {
 public:
  Interpreter(Screen& screen, DrawState& pen) : screen_(screen), pen_(pen) {}

  void run(std::string_view commands) {
    CommandReader in(commands, kNumberLimit);
    while (!in.atEnd()) {
      const char c = in.next();
      switch (c) {
        case 'B':
          no_draw_ = true;
          break;
        case 'N':
          return_after_ = true;
          break;
        case 'U':
          step(in, 0, -1);
          break;
        case 'D':
          step(in, 0, 1);
          break;
        case 'L':
          step(in, -1, 0);
          break;
        case 'R':
          step(in, 1, 0);
          break;
        case 'E':
          step(in, 1, -1);
          break;
        case 'F':
          step(in, 1, 1);
          break;
        case 'G':
          step(in, -1, 1);
          break;
        case 'H':
          step(in, -1, -1);
          break;
        case 'M':
          moveCommand(in);
          break;
        case 'A':
          if (const auto n = in.signedNumber(); n && n->value >= 0 && n->value <= 3) {
            pen_.quarter_turns = static_cast<int>(n->value);
            pen_.turn_degrees = 0;
          }
          break;
        case 'T':
          if (in.accept('A')) {
            if (const auto n = in.signedNumber(); n && n->value >= -360 && n->value <= 360) {
              pen_.turn_degrees = static_cast<int>(n->value);
              pen_.quarter_turns = 0;
            }
          }
          break;
        case 'C':
          if (const auto n = in.signedNumber(); n && n->value >= 0 && n->value <= 3) {
            pen_.colour = static_cast<int>(n->value);
          }
          break;
        case 'S':
          if (const auto n = in.signedNumber(); n && n->value >= 1 && n->value <= 255) {
            pen_.scale = static_cast<int>(n->value);
          }
          break;
        case 'P':
          paintCommand(in);
          break;
        default:
          // Separators (blanks, ";", ","), substring and variable references and anything
          // unknown.
          break;
      }
    }
  }

 private:
  void step(CommandReader& in, int ux, int uy) {
    const auto n = in.signedNumber();
    const std::int64_t count = n ? n->value : 1;
    const Offset d = transform(pen_, ux * count, uy * count);
    moveTo(pen_.x + d.dx, pen_.y + d.dy);
  }

  void moveCommand(CommandReader& in) {
    const auto x = in.signedNumber();
    if (!x || !in.accept(',')) return;
    const auto y = in.signedNumber();
    if (!y) return;
    if (x->has_sign) {
      const Offset d = transform(pen_, x->value, y->value);
      moveTo(pen_.x + d.dx, pen_.y + d.dy);
    } else {
      moveTo(x->value, y->value);
    }
  }

  void paintCommand(CommandReader& in) {
    const auto fill = in.signedNumber();
    if (!fill) return;
    std::int64_t border = fill->value;
    if (in.accept(',')) {
      const auto b = in.signedNumber();
      if (!b) return;
      border = b->value;
    }
    if (fill->value < 0 || fill->value > 3 || border < 0 || border > 3) return;
    paintArea(screen_, pen_.x, pen_.y, static_cast<int>(fill->value), static_cast<int>(border));
  }

  // The end of a movement: draw unless B, then stay at the start point when N.
  void moveTo(std::int64_t x, std::int64_t y) {
    if (!no_draw_) lineClipped(screen_, pen_.x, pen_.y, x, y, pen_.colour);
    if (!return_after_) {
      pen_.x = static_cast<int>(clampPen(x));
      pen_.y = static_cast<int>(clampPen(y));
    }
    no_draw_ = false;
    return_after_ = false;
  }

  Screen& screen_;
  DrawState& pen_;
  bool no_draw_ = false;
  bool return_after_ = false;
};

}  // namespace

void runDraw(Screen& screen, DrawState& pen, std::string_view commands) {
  Interpreter(screen, pen).run(commands);
}

void drawLine(Screen& screen, int x1, int y1, int x2, int y2, int colour) {
  lineClipped(screen, x1, y1, x2, y2, colour);
}

void paintArea(Screen& screen, int x, int y, int fill_colour, int border_colour) {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
  if (screen.pixel(x, y) == border_colour) return;
  // Marks keep the fill from running round in an area that already holds the fill colour.
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(kWidth) * kHeight, 0);
  std::vector<int> todo;
  todo.reserve(1024);
  const auto index = [](int px, int py) { return py * kWidth + px; };
  seen[index(x, y)] = 1;
  todo.push_back(index(x, y));
  while (!todo.empty()) {
    const int at = todo.back();
    todo.pop_back();
    const int px = at % kWidth;
    const int py = at / kWidth;
    screen.setPixel(px, py, fill_colour);
    const auto visit = [&](int nx, int ny) {
      if (nx < 0 || nx >= kWidth || ny < 0 || ny >= kHeight) return;
      const int n = index(nx, ny);
      if (seen[n] != 0) return;
      seen[n] = 1;
      if (screen.pixel(nx, ny) != border_colour) todo.push_back(n);
    };
    visit(px - 1, py);
    visit(px + 1, py);
    visit(px, py - 1);
    visit(px, py + 1);
  }
}

}  // namespace calc
