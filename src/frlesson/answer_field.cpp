#include "frlesson/answer_field.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "frlesson/messages.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "shared/fractions/answers.h"

namespace calc::frlesson {

namespace {

constexpr double kWrongHz = 50;
constexpr double kWrongTicks = 4;
constexpr std::int64_t kBlinkMs = 250;

bool has(std::string_view text, char c) {
  return text.find(c) != std::string_view::npos;
}

void cursorMark(Machine& machine, int cell, bool on) {
  const int x = cellX(cell);
  const int y = cellY(cell);
  machine.fillBox(x + 2, y + 2, x + 18, y + 3, on ? 2 : 0);
}

// What a field shows of the typed text: where a fraction is expected, the digits typed
// before its "/" already stand as the numerator line over its bar (after the whole part of a
// mixed number), so that the fraction grows in its own cells.
std::string asTyped(const std::string& typed, std::string_view expected) {
  if (!has(expected, '/') || has(typed, '/') || typed.empty() || typed.back() == ' ') {
    return typed;
  }
  if (has(expected, ' ') && !has(typed, ' ')) return typed;  // the whole part so far
  return typed + "/";
}

}  // namespace

bool sameNumber(std::string_view a, std::string_view b) {
  const auto x = valueOfAnswer(a);
  const auto y = valueOfAnswer(b);
  return x && y && sameValue(*x, *y);
}

bool inLowestTerms(std::string_view text) {
  const auto value = valueOfAnswer(text);
  if (!value || has(text, ' ') || has(text, '.') || has(text, '%')) return false;
  return commonDivisor(value->num, value->den) == 1;
}

std::string readField(Lesson& lesson, Grid& grid, int cell, int width, std::string_view expected) {
  Machine& m = lesson.machine;
  std::string typed;
  const bool lower_line = has(expected, '/');
  // Only the cells the field has drawn are wiped, so that nothing beside it is lost.
  int drawn = 1;
  const int row_end = (cell - 1) / kCellsPerRow * kCellsPerRow + kCellsPerRow;
  for (;;) {
    grid.wipe(cell, drawn, lower_line);
    const std::string shown = asTyped(typed, expected);
    grid.drawText(cell, shown, 1);
    const bool room = static_cast<int>(typed.size()) < width;
    drawn = std::max(1, cellsOf(shown) + (room ? 1 : 0));
    // The mark stays on the field's row; at the row's end there is none.
    const int next = cell + cellsOf(shown);
    const bool marked = room && next <= row_end;
    bool mark = true;
    std::string key;
    while (key.empty()) {
      if (marked) cursorMark(m, next, mark);
      mark = !mark;
      key = m.waitKeyFor(kBlinkMs);
    }
    if (marked) cursorMark(m, next, false);
    if (key == keys::kEsc) {
      stopQuestion(lesson);
    } else if (key == keys::kReturn) {
      return typed;
    } else if (key == keys::kBackspace || key == keys::kLeft) {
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

std::string askStep(Lesson& lesson, Grid& grid, int cell, std::string_view expected,
                    WorkedType type, StepTakes takes) {
  Machine& m = lesson.machine;
  const bool by_value = takes == StepTakes::Value || takes == StepTakes::ValueOrMixed;
  // A value may come in more digits than the expected text (an unreduced fraction).
  const int width = std::max(1, static_cast<int>(expected.size())) + (by_value ? 3 : 0);
  const bool lower_line = has(expected, '/');
  // A mixed number's shape lets the blank (or "+") follow the whole part.
  const auto value = valueOfAnswer(expected);
  const bool mixed = takes == StepTakes::ValueOrMixed && lower_line && value &&
                     value->num > value->den && !has(expected, ' ');
  const std::string shape = mixed ? "1 " + std::string(expected) : std::string(expected);
  const std::string_view numerator = expected.substr(0, expected.find('/'));
  int tries = 0;
  for (;;) {
    const std::string typed = normalisedAnswer(readField(lesson, grid, cell, width, shape));
    if (typed == expected) return typed;
    if (by_value && sameNumber(typed, expected)) return typed;
    if (takes == StepTakes::Numerator && lower_line && typed == numerator) {
      grid.wipe(cell, cellsOf(expected));
      grid.drawText(cell, expected, 1);
      return std::string(expected);
    }
    if (type == WorkedType::EquationMultiplyDivide && !typed.empty() &&
        std::abs(numValue(typed) - numValue(expected)) < 0.00009) {
      return typed;
    }
    const int typed_cells = std::max(1, cellsOf(typed));
    if (isEquation(type)) {
      grid.wipe(cell, typed_cells, lower_line);
      continue;
    }
    m.beep();
    if (++tries < 3) {
      showMessage(lesson, HintMessage::TryAgain);
      grid.wipe(cell, typed_cells, lower_line);
      continue;
    }
    m.printAt(24, 1, "    3 WRONG ANSWERS--LET ME HELP      ");
    m.printAt(25, 1, " - PRESS ANY KEY WHEN YOU ARE READY -");
    m.clearKeys();
    if (m.waitKey() == keys::kEsc) stopQuestion(lesson);
    sentence(lesson, "");
    grid.wipe(cell, std::max(cellsOf(typed), cellsOf(expected)), lower_line);
    grid.drawText(cell, expected, 1);
    return std::string(expected);
  }
}

}  // namespace calc::frlesson
