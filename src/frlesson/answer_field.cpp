#include "frlesson/answer_field.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "frlesson/messages.h"
#include "platform/numtext.h"
#include "shared/fractions/answers.h"

namespace calc::frlesson {

namespace {

constexpr double kWrongHz = 50;
constexpr double kWrongTicks = 4;
constexpr std::int64_t kBlinkMs = 250;

void cursorMark(Machine& machine, int cell, bool on) {
  const int x = cellX(cell);
  const int y = cellY(cell);
  machine.fillBox(x + 2, y + 2, x + 18, y + 3, on ? 2 : 0);
}

}  // namespace

std::string readField(Lesson& lesson, Grid& grid, int cell, int width, std::string_view expected) {
  Machine& m = lesson.machine;
  std::string typed;
  for (;;) {
    grid.wipe(cell, width);
    grid.drawText(cell, typed, 1);
    const int next = std::min(cell + cellsOf(typed), kLastCell);
    bool mark = true;
    std::string key;
    while (key.empty()) {
      cursorMark(m, next, mark);
      mark = !mark;
      key = m.waitKeyFor(kBlinkMs);
    }
    cursorMark(m, next, false);
    if (key == "\x1b") {
      stopQuestion(lesson);
    } else if (key == "\r") {
      return typed;
    } else if (key == "\b" || key == std::string("\0K", 2)) {
      if (typed.empty()) {
        m.tone(kWrongHz, kWrongTicks);
      } else {
        typed.pop_back();
      }
    } else if (key.size() == 1) {
      const char c = key[0] == '-' ? '_' : key[0];
      if (static_cast<int>(typed.size()) < width && allowedNext(typed, c, expected)) {
        typed += c == '+' ? ' ' : c;
      } else {
        m.tone(kWrongHz, kWrongTicks);
      }
    } else {
      m.tone(kWrongHz, kWrongTicks);
    }
  }
}

void askStep(Lesson& lesson, Grid& grid, int cell, std::string_view expected, int type) {
  Machine& m = lesson.machine;
  const int width = std::max(1, static_cast<int>(expected.size()));
  int tries = 0;
  for (;;) {
    const std::string typed = normalisedAnswer(readField(lesson, grid, cell, width, expected));
    if (typed == expected) return;
    if (type == 21 && !typed.empty() && std::abs(numValue(typed) - numValue(expected)) < 0.00009) {
      return;
    }
    if (type >= 20 && type <= 22) continue;
    m.beep();
    if (++tries < 3) {
      showMessage(lesson, 2);
      continue;
    }
    m.printAt(24, 1, "    3 WRONG ANSWERS--LET ME HELP      ");
    m.printAt(25, 1, " - PRESS ANY KEY WHEN YOU ARE READY -");
    m.clearKeys();
    if (m.waitKey() == "\x1b") stopQuestion(lesson);
    sentence(lesson, "");
    grid.wipe(cell, width);
    grid.drawText(cell, expected, 1);
    return;
  }
}

}  // namespace calc::frlesson
