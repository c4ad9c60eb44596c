#include "frlesson/messages.h"

#include <algorithm>
#include <utility>

#include "shared/fractions/keys.h"
#include "shared/fractions/messages.h"

namespace calc::frlesson {

namespace {

constexpr int kStripTop = 183;
constexpr std::string_view kBlankRow = "                                       ";  // 39 blanks

// Waits for a key; Esc asks whether to stop first.
void waitKeyOrStop(Lesson& lesson) {
  lesson.machine.clearKeys();
  if (lesson.machine.waitKey() == "\x1b") stopQuestion(lesson);
}

}  // namespace

void showWindow(Lesson& lesson, const std::vector<std::string>& lines, int column, int row,
                int frame_colour, const std::string& prompt) {
  Machine& m = lesson.machine;
  std::size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  const int w = static_cast<int>(widest);
  const int n = static_cast<int>(lines.size());
  const int x1 = 8 * column - 8;
  const int y1 = 8 * row - 8;
  const int x2 = 8 * column + 8 * w + 8;
  const int y2 = 8 * row + 8 * n + 8;
  const Image under = m.getImage(x1, y1, x2, y2);
  m.fillBox(x1, y1, x2, y2, 0);
  m.fillBox(x1 + 3, y1 + 3, x2 - 3, y2 - 3, frame_colour);
  m.fillBox(x1 + 5, y1 + 5, x2 - 5, y2 - 5, 0);
  for (int i = 0; i < n; ++i)
    m.printAt(row + i + 1, column + 1, lines[static_cast<std::size_t>(i)]);
  const Image strip = m.getImage(0, kStripTop, 319, 199);
  m.fillBox(0, kStripTop, 319, 199, 0);
  m.printAt(25, 2, prompt);
  m.printAt(25, 29, "<ESC>=EXIT");
  waitKeyOrStop(lesson);
  m.putImage(0, kStripTop, strip, PutAction::Overwrite);
  m.putImage(x1, y1, under, PutAction::Overwrite);
}

void showMessage(Lesson& lesson, int message, const std::array<int, 3>& values) {
  const bool first_topic = lesson.shownTopic == 1;
  const int frame = 1 + static_cast<int>(lesson.rnd() * 3);
  showWindow(lesson,
             feedbackLines(feedbackText(lesson.block, message, values, lesson.block.studentName)),
             first_topic ? 4 : 10, first_topic ? 15 : 10, frame, "PRESS ANY KEY");
}

namespace {

constexpr std::string_view kComplete = "DEMONSTRATION COMPLETE";

// Whether a one-line window of the text at column and row would cover nothing drawn.
bool coversNothing(const Machine& m, int column, int row, int width) {
  for (int y = 8 * row - 8; y <= 8 * row + 16; ++y) {
    for (int x = 8 * column - 8; x <= 8 * column + 8 * width + 8; ++x) {
      if (m.point(x, y) != 0) return false;
    }
  }
  return true;
}

// The window's usual place, or the nearest empty place above it when the worked example
// stands there: the student still sees the whole example while the window is up.
std::pair<int, int> completePlace(const Machine& m, int column, int row) {
  const int width = static_cast<int>(kComplete.size());
  for (int r = row; r >= 2; --r) {
    for (const int c : {column, 16, 10}) {
      if (coversNothing(m, c, r, width)) return {c, r};
    }
  }
  return {column, row};
}

}  // namespace

void readingPause(Lesson& lesson) {
  lesson.machine.tone(Machine::kSilentHz, 27.3);
}

void closingSentence(Lesson& lesson, const std::string& first, const std::string& second) {
  Machine& m = lesson.machine;
  sentence(lesson, first, second);
  const bool one_row = m.screen().rowText(25).find_first_not_of(' ') == std::string::npos;
  const int prompt_row = one_row ? 25 : 23;
  m.printAt(prompt_row, 1, std::string(" - ") + kContinuePrompt + " -");
  waitKeyOrStop(lesson);
  m.printAt(prompt_row, 1, kBlankRow);
}

void demonstrationComplete(Lesson& lesson) {
  Machine& m = lesson.machine;
  m.fillBox(0, kStripTop, 319, 199, 0);
  m.printAt(25, 29, "<ESC>=EXIT");
  const bool first_topic = lesson.shownTopic == 1;
  const auto [column, row] = completePlace(m, first_topic ? 12 : 3, first_topic ? 8 : 19);
  showWindow(lesson, {std::string(kComplete)}, column, row, 1, kContinuePrompt);
  m.tone(Machine::kSilentHz, 18.2);
  m.tone(Machine::kSilentHz, 0.1);
}

void stopQuestion(Lesson& lesson) {
  if (askToStopOnStrip(lesson.machine, false)) backToMenus(lesson);
}

void sentence(Lesson& lesson, const std::string& first, const std::string& second) {
  Machine& m = lesson.machine;
  m.printAt(24, 1, kBlankRow);
  m.printAt(25, 1, kBlankRow);
  std::string top = first;
  std::string bottom = second;
  // A sentence too long for one row goes on at a blank.
  if (bottom.empty() && top.size() > 39) {
    const std::size_t blank = top.rfind(' ', 39);
    if (blank != std::string::npos) {
      bottom = top.substr(blank + 1);
      top.resize(blank);
    }
  }
  m.printAt(24, 1, top.substr(0, 39));
  m.printAt(25, 1, bottom.substr(0, 39));
}

}  // namespace calc::frlesson
