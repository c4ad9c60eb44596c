/*
 * Leads a child through a written sum or difference on the graphics screen, from the ones place
 * upwards. The problem is drawn once; then each place is announced, renamed if a difference needs
 * it, asked until the digit is right, and its digit drawn below the line. The digits asked for
 * come from the whole result, while the working copy of the top number changes as places are
 * renamed. Numbers have at most four places, and a difference needs a top number no smaller than
 * the bottom one.
 */
#include "funpack1/column_arithmetic.h"

#include <array>
#include <string>
#include <vector>

#include "funpack1/timed_entry.h"
#include "shared/big_text.h"

namespace calc::funpack1 {

namespace {

constexpr std::array<std::string_view, 4> kPlaceNames = {"ONE", "TEN", "HUNDRED", "THOUSAND"};
constexpr std::array<std::string_view, 4> kPlaceNumbers = {"1", "10", "100", "1000"};
constexpr int kPlaces = 4;
constexpr int kTopY = 40;
constexpr int kBottomY = 72;
constexpr int kAnswerY = 104;
constexpr int kSignX = 72;
constexpr int kNoteRow = 4;  // carries and renamed digits
constexpr int kFirstPromptRow = 18;
constexpr int kLastPromptRow = 24;
constexpr int kAnswerRow = 23;
constexpr int kAnswerCol = 12;
constexpr int kTopColour = 3;
constexpr int kBottomColour = 1;
constexpr int kAnswerColour = 2;

// Left edge of a place's glyph, 40 pixels apart from the right: ones 232, tens 192, hundreds 152,
// thousands 112.
int placeX(int place) {
  return 232 - 40 * place;
}

int placeCol(int place) {
  // Text columns are 8 pixels wide and count from 1, so the ones at x 232 are column 30.
  return placeX(place) / 8 + 1;
}

// Ones first: 1987 gives 7, 8, 9, 1. Shorter numbers are filled up with zeros and anything above
// the thousands is lost.
std::array<int, kPlaces> digitsOf(int value) {
  std::array<int, kPlaces> digits{};
  for (int& d : digits) {
    d = value % 10;
    value /= 10;
  }
  return digits;
}

// Places that the number uses (at least one).
int placesUsed(int value) {
  int places = 1;
  while (value >= 10 && places < kPlaces) {
    value /= 10;
    ++places;
  }
  return places;
}

// One run of one problem. The machine, the block and the escape handler are held by reference, so
// they must outlive it.
class ColumnDemo {
 public:
  ColumnDemo(Machine& machine, const CarryBlock& block, const ColumnProblem& problem,
             const std::function<void()>& on_escape)
      : machine_(machine),
        block_(block),
        problem_(problem),
        on_escape_(on_escape),
        top_(digitsOf(problem.top)),
        bottom_(digitsOf(problem.bottom)) {}

  void run() {
    machine_.graphicsScreen();
    if (block_.colourMode()) machine_.graphicsColor(1, 0);
    machine_.cls();
    drawProblem();
    // Worked out from the problem itself, not from top_, which renaming alters on the way.
    const std::vector<int> answers = columnAnswerDigits(problem_);
    int carry = 0;
    for (int place = 0; place < static_cast<int>(answers.size()); ++place) {
      clearPrompts();
      machine_.printAt(kFirstPromptRow, 4,
                       std::string(place == 0 ? "FIRST" : "NEXT") + " DO THE " +
                           std::string(kPlaceNames[static_cast<std::size_t>(place)]) + "'S PLACE");
      // top_ may already have lent one to a lower place, so the digit compared here is the renamed
      // one.
      if (problem_.subtract && top_[at(place)] < bottom_[at(place)]) rename(place);
      const int answer = answers[at(place)];
      askDigit(answer);
      drawGlyph(machine_, block_, answer, placeX(place), kAnswerY, kAnswerColour);
      if (!problem_.subtract) {
        // The carry serves the note above the next place. In 1979 + 8 the ones make 17, so a 1
        // goes over the tens; there 7 + 0 + 1 = 8 carries nothing.
        carry = (top_[at(place)] + bottom_[at(place)] + carry) / 10;
        if (carry > 0 && place + 1 < kPlaces) machine_.printAt(kNoteRow, placeCol(place + 1), "1");
      }
    }
    clearPrompts();
    machine_.pauseSeconds(2);
  }

 private:
  static std::size_t at(int place) { return static_cast<std::size_t>(place); }

  void drawProblem() {
    if (problem_.subtract) {
      machine_.printAt(7, 2, "YEAR");
      machine_.printAt(10, 2, "YEAR OF");
      machine_.printAt(11, 2, "BIRTH");
      machine_.printAt(15, 2, "AGE");
    }
    for (int place = 0; place < kPlaces; ++place) {
      drawGlyph(machine_, block_, top_[at(place)], placeX(place), kTopY, kTopColour);
    }
    // Leading zeros of the bottom number are left out, so an age of 8 shows one digit.
    for (int place = 0; place < placesUsed(problem_.bottom); ++place) {
      drawGlyph(machine_, block_, bottom_[at(place)], placeX(place), kBottomY, kBottomColour);
    }
    drawGlyph(machine_, block_, problem_.subtract ? 11 : 10, kSignX, kBottomY, kBottomColour);
    machine_.fillBox(kSignX, kBottomY + 24, placeX(0) + 19, kBottomY + 25, kTopColour);
  }

  void clearPrompts() {
    for (int row = kFirstPromptRow; row <= kLastPromptRow; ++row) {
      machine_.printAt(row, 1, std::string(40, ' '));
    }
  }

  void say(int row, const std::string& text) { machine_.printAt(row, 4, text); }

  void rename(int place) {
    say(19, std::to_string(top_[at(place)]) + " IS SMALLER");
    say(20, "      THAN " + std::to_string(bottom_[at(place)]));
    say(21, "WE NEED TO RENAME.");
    machine_.pauseSeconds(3);
    int from = place + 1;
    // Looks upwards for a digit that can lend. For 2004 - 1987 it passes the 0 in the tens and in
    // the hundreds and stops at the 2. The thousands end the search, and with top not below bottom
    // they are not 0 when it gets that far.
    while (from < kPlaces - 1 && top_[at(from)] == 0) {
      clearPrompts();
      say(19, "CAN'T RENAME THE");
      say(20, from == 1 ? "0 IN 10'S  PLACE." : "0 IN 100'S PLACE.");
      say(21, from == 1 ? "TRY 100'S  PLACE." : "TRY 1000'S PLACE.");
      machine_.pauseSeconds(3);
      ++from;
    }
    // One from the place found becomes ten in the place below it, and so on down.
    top_[at(from)] -= 1;
    crossOut(from);
    for (int between = from - 1; between > place; --between) {
      clearPrompts();
      say(19, "NOW WE CAN RENAME");
      say(20, " THE 10 IN ");
      say(21, " THE " + std::string(kPlaceNumbers[at(between)]) + "'S PLACE. ");
      // A 0 passed over becomes 10 and lends one at once, so it goes straight to 9. In 2004 - 1987
      // the top ends as 1, 9, 9, 14.
      top_[at(between)] = 9;
      crossOut(between);
      machine_.pauseSeconds(3);
    }
    top_[at(place)] += 10;
    crossOut(place);
    clearPrompts();
    machine_.printAt(kFirstPromptRow, 4,
                     std::string(place == 0 ? "FIRST" : "NEXT") + " DO THE " +
                         std::string(kPlaceNames[at(place)]) + "'S PLACE");
  }

  // The old digit is struck through and the renamed one written above it.
  void crossOut(int place) {
    const int x = placeX(place);
    machine_.line(x, kTopY + 19, x + 19, kTopY, kAnswerColour);
    // A place can lend first and be renamed itself later; the newer note then overwrites the older
    // one.
    machine_.printAt(kNoteRow, placeCol(place), std::to_string(top_[at(place)]) + " ");
  }

  void askDigit(int answer) {
    for (;;) {
      // The blanks after the question mark reach over the two entry columns and wipe out the last
      // wrong answer.
      machine_.printAt(kAnswerRow, kAnswerCol, "ANSWER?   ");
      TimedEntry entry;
      entry.row = kAnswerRow;
      entry.col = kAnswerCol + 8;
      entry.max_length = 2;
      entry.on_escape = on_escape_;
      // std::stoi throws on text that doesn't start with a number, so the entry has to come back
      // with digits. There is no limit on tries.
      if (std::stoi(timedEntry(machine_, entry)) == answer) return;
      playRandomTune(machine_, block_, block_.sadTunes);
    }
  }

  Machine& machine_;
  const CarryBlock& block_;
  ColumnProblem problem_;
  const std::function<void()>& on_escape_;
  std::array<int, kPlaces> top_{};
  std::array<int, kPlaces> bottom_{};
};

}  // namespace

std::vector<int> columnAnswerDigits(const ColumnProblem& problem) {
  const int result = problem.subtract ? problem.top - problem.bottom : problem.top + problem.bottom;
  const std::array<int, kPlaces> digits = digitsOf(result);
  // 1999 - 1985 = 14 gives 4, 1, so the child isn't asked for leading zeros.
  const int places = problem.subtract ? placesUsed(result) : kPlaces;
  return std::vector<int>(digits.begin(), digits.begin() + places);
}

void runColumnArithmetic(Machine& machine, const CarryBlock& block, const ColumnProblem& problem,
                         const std::function<void()>& on_escape) {
  ColumnDemo(machine, block, problem, on_escape).run();
}

}  // namespace calc::funpack1
