// The birthday calendar: the child picks someone from BIRTH.DAY, works out the year of a
// birthday (year of birth plus age) or the age in a year (year less year of birth), and finds
// the day of the week of that birthday on the month's calendar.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "funpack1/activities.h"
#include "funpack1/calendar_page.h"
#include "funpack1/column_arithmetic.h"
#include "funpack1/screen_text.h"
#include "funpack1/timed_entry.h"
#include "funpack1/weekday.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/text_blanks.h"
#include "shared/big_text.h"
#include "shared/birth_dates.h"
#include "shared/family_files.h"
#include "shared/history_file.h"

namespace calc::funpack1 {

namespace {
constexpr std::string_view kBirthdayTune =
    "L8 N35 N35 L4 N37 N35 N40 N39 P8 L8 N35 N35 L4 N37 N35 N42 N40 P8 L8 N35 N35 L4 N47 N44 "
    "N40 N39 N37 L8 N45 N45 L4 N44 N40 N42 N40";
// N0 is a rest, so this plays one silent whole note in place of the birthday tune when sound is
// off.
constexpr std::string_view kSilentTune = "L1 N0";
constexpr int kMaxAge = 100;
constexpr int kShownPeople = 12;
constexpr int kLetters = 26;
constexpr int kEntryRow = 22;
constexpr int kEntryCol = 20;
constexpr std::size_t kScreenWidth = 40;

struct Person {
  std::string name;
  int birth_year = 1900;
  int month = 1;
  int day = 1;
};

// A last two characters of a number-to-text form, as the results show them.
std::string lastChars(const std::string& text, std::size_t count) {
  return text.size() > count ? text.substr(text.size() - count) : text;
}

// One object serves every round. choosePerson sets person_, askAgeOrYear sets adding_, age_ and
// year_, and the later steps only read them, so the order in pass() matters. Changing the order
// would show the values of the round before.
class BirthdayCalendar {
 public:
  BirthdayCalendar(Machine& machine, const CarryBlock& block, int current_year)
      : machine_(machine),
        block_(block),
        look_(machine, block),
        current_year_(current_year),
        seed_(block.randomSeed) {}

  // Never returns. The activity is left by chaining to PLAYHUB from inside a step, while a normal
  // return from pass() starts another round.
  [[noreturn]] void run() {
    for (;;) pass();
  }

 private:
  void pass() {
    setUp();
    choosePerson();
    askAgeOrYear();
    workOut();
    calendarPage();
    closingQuestion();
  }

  void setUp() {
    machine_.textScreen(40);
    look_.colour(12, 9, 5);
    machine_.cls();
    machine_.cursorOff();
    machine_.printAt(10, 16, "BIRTHDAY");
    look_.colour(15);
    machine_.printAt(24, 8, "PRESS ESC ANYTIME TO STOP");
    // Seeded again in each round from seed_, which closingQuestion moves on, so that the next
    // round does not simply repeat the same shuffle and problems.
    machine_.randomize(seed_);
    // The list is read from the disk in every round; without the clear, people would pile up
    // twice.
    people_.clear();
    for (const BirthdayRecord& record : readBirthdays(machine_.disk())) {
      people_.push_back(Person{record.name, fullBirthYear(record.year_2digit, current_year_),
                               record.month, record.day});
    }
    // Must come before choosePerson, where an empty list would leave no letter that could end the
    // wait.
    if (people_.empty()) nobodyOnTheDisk();
    look_.colour(13);
    machine_.printAt(22, 8, "PRESS ANY KEY TO CONTINUE");
    waitForKey();
  }

  [[noreturn]] void nobodyOnTheDisk() {
    look_.colour(14, 9, 5);
    machine_.cls();
    centreLine(machine_, 10, "NO BIRTHDAYS ARE ON THIS DISK YET.");
    centreLine(machine_, 12, "ASK A PARENT TO PERSONALIZE THE DISK");
    centreLine(machine_, 14, "(PARENT OPTIONS, Ctrl+P)");
    look_.colour(13);
    centreLine(machine_, 22, "PRESS ANY KEY TO CONTINUE");
    machine_.clearKeys();
    machine_.waitKey();
    machine_.chainTo("PLAYHUB");
  }

  void choosePerson() {
    const int n = static_cast<int>(people_.size());
    for (int i = 1; i <= n; ++i) {
      // A shuffle that swaps place i with a random place from i to n. With n = 5, i = 2 and a draw
      // of 0.5, j is 2 + 2 = 4. The draw stays below 1, so j never passes n.
      const int j = i + static_cast<int>(machine_.rnd() * (n - i + 1));
      std::swap(people_[static_cast<std::size_t>(i - 1)], people_[static_cast<std::size_t>(j - 1)]);
    }
    look_.colour(14, 9, 5);
    machine_.cls();
    machine_.cursorOff();
    machine_.printAt(2, 12, block_.childName + ", CHOOSE SOMEONE!");
    look_.colour(12);
    for (int i = 0; i < std::min(n, kShownPeople); ++i) {
      machine_.printAt(4 + i, 5,
                       std::string(1, static_cast<char>('A' + i)) + ". " +
                           people_[static_cast<std::size_t>(i)].name);
    }
    look_.colour(0, 15);
    machine_.printAt(23, 11, " ENTER THE LETTER ");
    look_.colour(0, 9);
    machine_.printAt(25, 8, "PRESS ESC ANYTIME TO STOP");
    const int choices = std::min(n, kLetters);
    for (;;) {
      const std::string key = machine_.waitKey();
      if (key == keys::kEsc) {
        stopQuestion();
        continue;
      }
      // Keys reported as more than one character are ignored, as is an empty result, so key[0]
      // below is valid.
      if (key.size() != 1) continue;
      // The cast to unsigned char matters because toupper is undefined for negative values, which
      // a plain char can hold.
      const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
      if (letter >= 'A' && letter < 'A' + choices) {
        // Copied, not referred to, so the choice does not depend on people_, which is cleared and
        // refilled in the next round.
        person_ = people_[static_cast<std::size_t>(letter - 'A')];
        return;
      }
    }
  }

  void askAgeOrYear() {
    showPersonBetween("YOU WILL FIND WHICH DAY OF THE WEEK", "WILL HAVE A BIRTHDAY.");
    // Every operation other than subtraction counts as adding, so an age is asked for unless the
    // block names Subtract.
    adding_ = operationOf(block_.operation) != Operation::Subtract;
    if (adding_) {
      // Only ages whose birthday falls in a year the calendar knows.
      const int max_age = std::min(kMaxAge, kLastCalendarYear - person_.birth_year);
      const std::string range = "0 AND " + plainNumText(max_age);
      look_.colour(0, 15);
      machine_.printAt(20, 5, "ENTER AN AGE BETWEEN " + range);
      for (;;) {
        // std::stoi throws when the text holds no number, so this relies on typeNumber returning
        // digits.
        age_ = std::stoi(typeNumber(3));
        if (age_ <= max_age) break;
        playRandomTune(machine_, block_, block_.sadTunes);
        look_.colour(0, 15);
        machine_.printAt(20, 5, "ENTER AN AGE BETWEEN ");
        look_.colour(15, 0);
        machine_.print(range);
      }
      year_ = person_.birth_year + age_;
      showPersonBetween("WE WILL FIND WHICH DAY",
                        age_ == 0 ? "WAS BORN." : "TURNS " + plainNumText(age_) + ".");
    } else {
      look_.colour(0, 15);
      machine_.printAt(20, 4,
                       "ENTER A YEAR BETWEEN" + numText(person_.birth_year) + " AND " +
                           plainNumText(kLastCalendarYear));
      for (;;) {
        year_ = std::stoi(typeNumber(4));
        // The birth year itself is accepted and gives age 0, the birth case that later steps word
        // differently. The lower bound keeps age_ from going negative.
        if (year_ >= person_.birth_year && year_ <= kLastCalendarYear) break;
        playRandomTune(machine_, block_, block_.sadTunes);
      }
      age_ = year_ - person_.birth_year;
      showPersonBetween("WE WILL FIND WHICH DAY", "HAS A BIRTHDAY IN" + numText(year_));
    }
    machine_.pauseSeconds(4);
  }

  std::string typeNumber(std::size_t digits) {
    look_.colour(15, 9);
    machine_.printAt(kEntryRow, kEntryCol, std::string(digits + 1, ' '));
    TimedEntry entry;
    entry.row = kEntryRow;
    entry.col = kEntryCol;
    entry.max_length = digits;
    entry.on_escape = [this] { stopQuestion(); };
    return timedEntry(machine_, entry);
  }

  // The person's name cut to what a line of `others` more characters leaves of the screen's width.
  std::string nameBeside(std::size_t others) const {
    return withoutTrailingBlanks(
        person_.name.substr(0, kScreenWidth - std::min(others, kScreenWidth)));
  }

  // The chosen person's name in red between two yellow lines.
  void showPersonBetween(const std::string& above, const std::string& below) {
    look_.colour(14, 9);
    machine_.cls();
    centreLine(machine_, 10, above);
    look_.colour(12);
    centreLine(machine_, 12, person_.name);
    look_.colour(14);
    centreLine(machine_, 14, below);
  }

  void workOut() {
    // At age 0 there is nothing to add or subtract, so the column arithmetic is skipped and the
    // birth is simply stated.
    if (age_ == 0) {
      look_.colour(12, 9, 5);
      machine_.cls();
      const std::string born = " WAS BORN IN " + plainNumText(year_);
      centreLine(machine_, 10, nameBeside(born.size()) + born);
      machine_.pauseSeconds(4);
      return;
    }
    // The two directions of one sum: born in 1990 and turning 8 is 1990 + 8 when adding, and 1998
    // - 1990 when the year was given.
    const ColumnProblem problem = adding_ ? ColumnProblem{person_.birth_year, age_, false}
                                          : ColumnProblem{year_, person_.birth_year, true};
    runColumnArithmetic(machine_, block_, problem, [this] { stopQuestion(); });
    // The text screen and its colours are set up again here because the arithmetic runs on a
    // display of its own choosing.
    machine_.textScreen(40);
    look_.colour(12, 9, 5);
    machine_.cls();
    machine_.cursorOff();
    centreLine(machine_, 10, person_.name);
    const std::string age_text = adding_ ? plainNumText(age_) : lastChars(numText(age_), 3);
    centreLine(machine_, 12, "TURNS " + age_text + " IN");
    // Four characters keep the year's digits and drop the blank that numText puts in front.
    centreLine(machine_, 14, lastChars(numText(year_), 4));
    machine_.pauseSeconds(5);
  }

  // Uses two screen pages. The calendar lives on page 1 and the question about the weekday on page
  // 0, so clearing the one leaves the other intact, and the practice answer is still on the
  // calendar when it comes back.
  void calendarPage() {
    const CalendarMonth month = calendarMonth(year_, person_.month);
    // A birthday past the end of the month (29 February in a common year) falls on its last day.
    const int birthday = std::min(person_.day, month.days);

    // Draws on page 1 while page 0 stays in view; the finished grid is then shown in one go.
    machine_.pages(1, 0);
    look_.colour(10, 9, 5);
    machine_.cls();
    drawCalendarGrid(machine_, look_, month);
    machine_.pages(1, 1);

    const int practice_day = practiceProblem(month, birthday);

    machine_.pages(0, 0);
    look_.colour(12, 9, 5);
    machine_.cls();
    if (age_ > 0) {
      machine_.printAt(8, 7, "WHICH DAY OF THE WEEK WILL");
      const std::string turn = " TURN" + numText(age_) + "?";
      const std::string name = nameBeside(turn.size());
      // Centred on 32 columns. Beside " TURN 5?" a name can keep 32 letters, which gives 0 here,
      // so the max moves it to column 1.
      machine_.printAt(10, std::max(1, (32 - static_cast<int>(name.size())) / 2), name + turn);
    } else {
      centreLine(machine_, 8, "WHICH DAY OF THE WEEK WAS");
      centreLine(machine_, 10, nameBeside(6) + " BORN?");
    }
    centreLine(machine_, 14,
               "COUNT FROM THE" + numText(practice_day) + std::string(ordinalSuffix(practice_day)) +
                   " TO THE" + numText(birthday) + std::string(ordinalSuffix(birthday)));
    // The 13 counts the characters around the name: the opening bracket, then "'S BIRTHDAY)".
    centreLine(machine_, 16, "(" + nameBeside(13) + "'S BIRTHDAY)");
    centreLine(machine_, 18, "TO FIND OUT.");
    look_.colour(14);
    centreLine(machine_, 24, "PRESS ANY KEY TO CONTINUE");
    waitForKey();

    machine_.pages(1, 1);
    dayNameAnswer(month, birthday);
    drawCalendarDays(machine_, look_, month, birthday);
    look_.colour(12);
    std::string wish = "HAPPY BIRTHDAY " + person_.name + "!";
    // The fixed text takes 16 characters, so a name longer than 23 gets the greeting without a
    // name.
    if (wish.size() > 39) wish = "HAPPY BIRTHDAY!!!";
    machine_.printAt(24, 1, std::string(39, ' '));
    centreLine(machine_, 24, wish);
    machine_.play(block_.soundOn() ? kBirthdayTune : kSilentTune);
    waitTicks(machine_, 3 * 19);
    machine_.printAt(24, 1, std::string(39, ' '));
    machine_.printAt(24, 1, std::string(10, ' ') + "PRESS ANY KEY TO CONTINUE");
    waitForKey();
  }

  // Puts a problem into the cell of its answer; returns that day once it is answered.
  int practiceProblem(const CalendarMonth& month, int birthday) {
    int day = 0;
    std::string text;
    if (adding_) {
      // A sum of 0 would name a day before the first.
      int a = 0;
      int b = 0;
      do {
        a = static_cast<int>(machine_.rnd() * 10);
        b = static_cast<int>(machine_.rnd() * 10);
      } while (a + b == birthday || a + b == 0);
      day = a + b;
      text = plainNumText(a) + "+" + plainNumText(b) + "=";
    } else {
      int b = 0;
      do {
        day = 1 + static_cast<int>(machine_.rnd() * 9);
        b = static_cast<int>(machine_.rnd() * 10);
      } while (day == birthday);
      // Built backwards from its answer: day 5 with b = 8 reads "13-8=", so the result can never
      // be below 1.
      text = plainNumText(day + b) + "-" + plainNumText(b) + "=";
    }
    const CellPlace cell = dayCell(month, day);
    look_.colour(10);
    machine_.printAt(cell.row, cell.col, text);
    for (;;) {
      look_.colour(14);
      machine_.printAt(24, 15, "ANSWER?     ");
      TimedEntry entry;
      entry.row = 24;
      entry.col = 23;
      entry.max_length = 2;
      entry.on_escape = [this] { stopQuestion(); };
      if (std::stoi(timedEntry(machine_, entry)) == day) break;
      playRandomTune(machine_, block_, block_.sadTunes);
    }
    machine_.printAt(cell.row, cell.col, std::string(text.size(), ' '));
    // A sum of two single digits takes four characters, as in "9+9=". Five come from a subtraction
    // such as "13-8=", which runs over the rule of the cell, so blanking it means the rule has to
    // be drawn again.
    if (text.size() >= 5) redrawCellRule(machine_, look_, month, day);
    look_.colour(12);
    machine_.printAt(cell.row, cell.col, numText(day));
    machine_.printAt(24, 1, std::string(39, ' '));
    machine_.pauseSeconds(1);
    return day;
  }

  void dayNameAnswer(const CalendarMonth& month, int birthday) {
    // Counts from the weekday of the 1st, with 0 as the first name in the table: a month starting
    // on 3 has its 10th on (3 + 9) % 7 = 5.
    const int weekday = (month.first_weekday + birthday - 1) % 7;
    const std::string question =
        "WHICH DAY IS THE" + numText(birthday) + std::string(ordinalSuffix(birthday)) + " ";
    look_.colour(14);
    machine_.printAt(24, 1, std::string(39, ' '));
    for (;;) {
      look_.colour(14);
      machine_.printAt(24, 1, question);
      TimedEntry entry;
      entry.kind = EntryKind::Letters;
      entry.row = 24;
      entry.col = static_cast<int>(question.size()) + 1;
      entry.max_length = 4;
      entry.min_length = 2;
      entry.on_escape = [this] { stopQuestion(); };
      // Two letters are enough to tell the seven days apart, so "TU" and "TUES" are judged alike;
      // min_length makes sure that both letters are there.
      const std::string typed = timedEntry(machine_, entry).substr(0, 2);
      const std::string_view right_day = kDayNames[static_cast<std::size_t>(weekday)];
      if (right_day.substr(0, 2) == typed) {
        machine_.printAt(24, 1, std::string(15, ' ') + "RIGHT!!!");
        machine_.printAt(24, 24, right_day);
        return;
      }
      playRandomTune(machine_, block_, block_.sadTunes);
      machine_.printAt(24, 1, std::string(25, ' ') + "TRY AGAIN");
      waitTicks(machine_, 19);
    }
  }

  void closingQuestion() {
    machine_.pages(0, 0);
    machine_.cls();
    machine_.printAt(10, 5, "WOULD YOU LIKE TO DO ANOTHER?");
    machine_.clearKeys();
    for (;;) {
      const std::string key = waitKeyMovingSeed(machine_, seed_);
      if (key == keys::kEsc) {
        stopQuestion();
      } else if (key == "N" || key == "n") {
        machine_.cls();
        machine_.printAt(10, 4, "OK WE CAN TRY IT AGAIN SOMETIME.");
        // chainTo does not come back, so the loop ends here without a return.
        machine_.chainTo("PLAYHUB");
      } else if (key == "Y" || key == "y") {
        machine_.cls();
        machine_.printAt(10, 8, "OK LET'S DO ANOTHER ONE.");
        // The remainder keeps the seed below 30000, within 16 bits: 29999 goes back to 0.
        seed_ = static_cast<std::int16_t>((seed_ + 1) % 30000);
        waitTicks(machine_, 2 * 19);
        return;
      }
    }
  }

  void waitForKey() {
    // Keys pressed earlier are dropped so that they cannot skip the screen. Esc opens the stop
    // question and then the wait goes on, so it does not count as the key to continue.
    machine_.clearKeys();
    while (machine_.waitKey() == keys::kEsc) stopQuestion();
  }

  // Can be called in the middle of any entry, so it borrows row 25 and puts back what it changed:
  // the characters with their colours and the foreground colour. The caller then carries on as if
  // nothing had been shown.
  void stopQuestion() {
    struct Cell {
      int ch = ' ';
      int fg = 7;
    };
    std::vector<Cell> saved;
    for (int col = 1; col <= 40; ++col) {
      saved.push_back(Cell{machine_.charAt(25, col), machine_.colourAt(25, col)});
    }
    // Held in a named local so that it lasts until the function ends, after row 25 has been
    // printed again.
    const CursorSave cursor(machine_);
    const int fg = machine_.foreground();
    machine_.printAt(25, 1, std::string(19, ' ') + "DO YOU WANT TO STOP?");
    awaitStopAnswer(machine_);
    // Text colours belong to the text screen; the graphics screen prints in one colour.
    const bool text_screen = machine_.screenMode() == ScreenMode::Text;
    for (int c = 1; c <= 40; ++c) {
      const Cell& cell = saved[static_cast<std::size_t>(c - 1)];
      if (text_screen) look_.colour(cell.fg);
      // A cell that reads back as character 0 is written as a blank.
      machine_.printAt(25, c, std::string(1, static_cast<char>(cell.ch == 0 ? ' ' : cell.ch)));
    }
    if (text_screen) look_.colour(fg);
  }

  Machine& machine_;
  // Kept as a reference, so the caller's block must outlive this object.
  const CarryBlock& block_;
  Look look_;
  int current_year_ = 2000;
  std::int16_t seed_ = 0;
  std::vector<Person> people_;
  Person person_;
  bool adding_ = true;
  int age_ = 0;
  int year_ = 1900;
};

}  // namespace

void runCalendar(Machine& machine, const CarryBlock& block, int current_year) {
  // Made before the activity starts and in scope throughout, since run() does not return.
  const ActivityRecord history(machine, "FUNPACK1", "BIRTHDAY CALENDAR", "", 0);
  BirthdayCalendar(machine, block, current_year).run();
}

}  // namespace calc::funpack1
