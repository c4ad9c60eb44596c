/*
 * Puts the lesson's words on the screen in two ways: framed windows that keep the picture beneath
 * them and put it back after a key, and sentences on text rows 24 and 25 that stay until something
 * else is printed there. Both wait through one helper, where Esc leads to the stop question; a yes
 * there ends in backToMenus, which does not return, so nothing after the wait runs. The closing
 * window of a demonstration first counts drawn points to find where it hides least.
 */
#include "frlesson/messages.h"

#include <algorithm>

#include "platform/keys.h"
#include "shared/fractions/keys.h"
#include "shared/fractions/messages.h"
#include "shared/fractions/topics.h"

namespace calc::frlesson {

namespace {

// One pixel above text row 24, which begins at 8 * 24 - 8 = 184, so the strip takes in rows 24 and
// 25.
constexpr int kStripTop = 183;
constexpr std::string_view kBlankRow = "                                       ";  // 39 blanks

// Waits for a key; Esc asks whether to stop first.
void waitKeyOrStop(Lesson& lesson) {
  // Keys struck earlier are dropped, or one of them would end the wait at once.
  lesson.machine.clearKeys();
  if (lesson.machine.waitKey() == keys::kEsc) stopQuestion(lesson);
}

}  // namespace

void showWindow(Lesson& lesson, const std::vector<std::string>& lines, int column, int row,
                int frame_colour, const std::string& prompt) {
  Machine& m = lesson.machine;
  std::size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  const int w = static_cast<int>(widest);
  const int n = static_cast<int>(lines.size());
  // The box is one character larger than the text on each side. At column 10, row 10, one line of
  // 13 characters gives x 72 to 192 and y 72 to 96, with the text starting at pixel 80, 80.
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
  // Saved after the window is drawn, so the two images go back in reverse order: the strip first,
  // then what was under the window.
  const Image strip = m.getImage(0, kStripTop, 319, 199);
  m.fillBox(0, kStripTop, 319, 199, 0);
  m.printAt(25, 2, prompt);
  m.printAt(25, 29, "<ESC>=EXIT");
  waitKeyOrStop(lesson);
  m.putImage(0, kStripTop, strip, PutAction::Overwrite);
  m.putImage(x1, y1, under, PutAction::Overwrite);
}

void showMessage(Lesson& lesson, HintMessage message, const std::array<int, 3>& values) {
  const bool on_cut_bar = lessonTopic(lesson.shown_topic).layout == Layout::CutBar;
  // One of the colours 1 to 3, as long as rnd() stays below 1: 0.5 gives 1 + 1 = 2.
  const int frame = 1 + static_cast<int>(lesson.rnd() * 3);
  showWindow(lesson,
             feedbackLines(feedbackText(lesson.block, message, values, lesson.block.studentName)),
             on_cut_bar ? 4 : 10, on_cut_bar ? 15 : 10, frame, "PRESS ANY KEY");
}

namespace {

constexpr std::string_view kComplete = "DEMONSTRATION COMPLETE";

struct Place {
  std::vector<std::string> lines;
  int column = 3;
  int row = 19;
};

// How many drawn points a window of `lines` at column and row would cover; -1 when it would
// not fit above the bottom strip.
int pointsUnder(const Machine& m, const Place& place) {
  std::size_t widest = 0;
  for (const std::string& line : place.lines) widest = std::max(widest, line.size());
  // The same box as in showWindow; the two have to change together, or the count is taken over the
  // wrong area.
  const int x1 = 8 * place.column - 8;
  const int y1 = 8 * place.row - 8;
  const int x2 = 8 * place.column + 8 * static_cast<int>(widest) + 8;
  const int y2 = 8 * place.row + 8 * static_cast<int>(place.lines.size()) + 8;
  if (x1 < 0 || y1 < 16 || x2 > 319 || y2 >= kStripTop) return -1;
  int points = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) points += m.point(x, y) != 0 ? 1 : 0;
  }
  return points;
}

// The window's usual place when the worked example leaves it empty; else the nearest empty
// place, on one line or, where one line has no room, on two; else where it covers least.
Place completePlace(const Machine& m, int column, int row) {
  const Place usual{{std::string(kComplete)}, column, row};
  if (pointsUnder(m, usual) == 0) return usual;
  Place best = usual;
  int least = pointsUnder(m, usual);
  for (const std::vector<std::string>& lines :
       {std::vector<std::string>{std::string(kComplete)},
        std::vector<std::string>{"DEMONSTRATION", "COMPLETE"}}) {
    // Row 20 is the lowest that holds one line (it ends at pixel 176, row 21 would end at 184),
    // and row 3 the highest that pointsUnder allows. The search runs upward and left to right, and
    // the first empty place wins.
    for (int r = 20; r >= 3; --r) {
      for (int c = 1; c <= 38; ++c) {
        const Place place{lines, c, r};
        const int points = pointsUnder(m, place);
        if (points == 0) return place;
        // A negative `least` means that the usual place did not fit, so the first place that fits
        // replaces it.
        if (points > 0 && (least < 0 || points < least)) {
          least = points;
          best = place;
        }
      }
    }
  }
  return best;
}

}  // namespace

void untilKey(Lesson& lesson) {
  Machine& m = lesson.machine;
  // A sentence of one line leaves row 25 blank for the prompt; one of two lines sends it to row
  // 23, whose contents are then blanked.
  const bool one_row = m.rowText(25).find_first_not_of(' ') == std::string::npos;
  const int prompt_row = one_row ? 25 : 23;
  m.printAt(prompt_row, 1, std::string(" - ") + kContinuePrompt + " -");
  waitKeyOrStop(lesson);
  m.printAt(prompt_row, 1, kBlankRow);
}

void closingSentence(Lesson& lesson, const std::string& first, const std::string& second) {
  sentence(lesson, first, second);
  untilKey(lesson);
}

void demonstrationComplete(Lesson& lesson) {
  Machine& m = lesson.machine;
  m.fillBox(0, kStripTop, 319, 199, 0);
  // showWindow saves this with the strip, so it is back on the bottom row once the window closes.
  m.printAt(25, 29, "<ESC>=EXIT");
  const bool on_cut_bar = lessonTopic(lesson.shown_topic).layout == Layout::CutBar;
  const Place place = completePlace(m, on_cut_bar ? 12 : 3, on_cut_bar ? 8 : 19);
  showWindow(lesson, place.lines, place.column, place.row, 1, kContinuePrompt);
  m.tone(Machine::kSilentHz, 18.2);
  m.tone(Machine::kSilentHz, 0.1);
}

void stopQuestion(Lesson& lesson) {
  // After a no this returns, and the Esc counts as the key that was waited for.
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
    // A blank at index 39 still leaves 39 characters for the upper row. Without a blank to break
    // at, the text is cut at 39.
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
