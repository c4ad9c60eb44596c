/*
 * Plays the birthday calendar from start to finish with a scripted child, then checks what was on
 * the screen, which sounds were traced and which program the run hands over to. Most calendar
 * tests write birthdays to the disk, fill in a CalendarChild and pass both to runCalendarPass; the
 * child reads the current screen, types the next answer and keeps snapshots that the test inspects
 * afterwards. Other tests use a small key script of their own. The rest check the weekday and
 * birth-year arithmetic directly, and compare the month grid and the written subtraction with
 * expected cells or stored pictures.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "funpack1/activities.h"
#include "funpack1/calendar_page.h"
#include "funpack1/column_arithmetic.h"
#include "funpack1/funpack1.h"
#include "funpack1/funpack1_harness.h"
#include "funpack1/weekday.h"
#include "platform/disk_names.h"
#include "platform/keys.h"
#include "shared/birth_dates.h"
#include "shared/family_files.h"
#include "support/golden.h"
#include "support/headless_run.h"

namespace calc {
namespace {

using test::Funpack1Run;
using test::rowOf;

// Passed to the calendar in place of the real date, so two-digit birth years expand the same way
// whenever the tests run: 16 becomes 2016 and 84 becomes 1984.
constexpr int kThisYear = 2026;

// Goes through a calendar pass as a child who knows the answers.
struct CalendarChild {
  std::string person;         // whom to choose
  std::string number;         // the age or the year typed
  bool let_time_run = false;  // no Return after the number: the 4-second clock submits it
  // Four digits, and it must agree with the record on the disk, because result() works out the
  // child's column answers from it.
  int birth_year = 0;
  std::string day_letters;  // what the child answers for the weekday
  // Left empty when the first weekday answer should already be the right one.
  std::string wrong_first;  // a wrong weekday answer tried first
  int want_passes = 1;

  std::string calendar;  // the calendar page when the weekday is asked
  std::string finished;  // the calendar page with every day on it
  std::string question;  // the question screen
  std::string after_wrong;
  // Counts weekday answers over the whole run and is not reset between passes, so a run with two
  // passes and no mistakes ends at 2.
  int day_tries = 0;
  std::vector<std::string> refused;  // numbers typed first, which must be refused
  std::size_t refused_at = 0;
  int passes = 0;
  // Set once the number is in without Return, so that later calls on the same prompt don't type it
  // again. Cleared at the question about another pass.
  bool number_typed = false;

  // Gives the answer to the written problem. A number large enough to be a calendar year yields an
  // age, anything smaller yields a year: 2005 with birth year 1987 gives 18, and 17 with birth
  // year 1984 gives 2001.
  int result() const {
    const int n = std::stoi(number);
    return n >= funpack1::kFirstCalendarYear ? n - birth_year : birth_year + n;
  }

  // Decides by the text now on the screen, not by a fixed script, so the same child copes with
  // retries, refusals and extra passes. The order of the branches matters where two of them could
  // match the same screen.
  void operator()(Machine& m, Funpack1Run& run) {
    const auto type = [&m](const std::string& keys) { test::typeKeys(m, keys); };
    const Screen& screen = m.screen();
    if (run.shows("WOULD YOU LIKE TO DO ANOTHER?")) {
      // The x goes in ahead of the y to show that a key which is no answer is passed over. Were it
      // taken as a no, the second pass counted in AnotherPassOrGoodbye would not happen.
      type(passes < want_passes ? "xy" : "n");
      number_typed = false;
    } else if (run.shows("CHOOSE SOMEONE!")) {
      ++passes;
      // The list has twelve rows, 4 to 15. Counting from 0, the choice letter stands at index 4
      // and the name starts at index 7, after the full stop and a blank. Just as many characters
      // as the wanted name has are compared, so a test should not put a longer name with the same
      // beginning on the disk.
      for (int row = 4; row <= 15; ++row) {
        if (screen.rowText(row).substr(4, 3 + person.size()).substr(3) == person) {
          type(std::string(1, screen.rowText(row)[4]));
          return;
        }
      }
      // The person is not on the list. The separate codes 96, 97 and 98 tell which step the child
      // got stuck on.
      m.endRun(97);
    } else if (run.shows("ENTER AN AGE BETWEEN") || run.shows("ENTER A YEAR BETWEEN")) {
      if (number_typed) return;  // the clock is running
      // One refused number goes in per call, with Return. The next is tried when the prompt is met
      // again, so refused_at reaches the end of the list only if the program keeps asking.
      if (refused_at < refused.size()) {
        type(refused[refused_at++] + std::string(keys::kReturn));
        return;
      }
      type(number);
      if (let_time_run) {
        number_typed = true;
      } else {
        type(std::string(keys::kReturn));
      }
    } else if (run.shows("WHICH DAY IS THE")) {
      // Must be read before day_tries goes up: a count of 1 here means that the wrong answer has
      // been given and the question is back.
      if (day_tries == 1 && !wrong_first.empty()) after_wrong = run.screenText();
      // A fourth try means the expected weekday is not being accepted, so the run is ended instead
      // of answering forever.
      if (++day_tries > 3) m.endRun(98);
      calendar = run.screenText();
      type((day_tries == 1 && !wrong_first.empty() ? wrong_first : day_letters) +
           std::string(keys::kReturn));
    } else if (screen.mode() == ScreenMode::Graphics && run.shows("ANSWER?")) {
      static constexpr const char* kPlaces[] = {"ONE'S", "TEN'S", "HUNDRED'S", "THOUSAND'S"};
      int value = result();
      // Drops one digit for every place that is not the one asked for. With 18 and the TEN'S place
      // on the screen, the ONE'S step leaves 1, the loop stops and 1 is typed.
      for (const char* place : kPlaces) {
        if (run.shows(std::string("DO THE ") + place)) break;
        value /= 10;
      }
      type(std::to_string(value % 10) + std::string(keys::kReturn));
    } else if (run.shows("ANSWER?")) {
      // Outside graphics the problem stands on one line with no blanks in it, so it can be read
      // and worked out: 15-7= is answered with 8.
      static const std::regex kProblem("([0-9]+)([-+])([0-9]+)=");
      std::smatch match;
      const std::string text = run.screenText();
      if (!std::regex_search(text, match, kProblem)) m.endRun(96);
      const int a = std::stoi(match[1]);
      const int b = std::stoi(match[3]);
      type(std::to_string(match[2] == "+" ? a + b : a - b) + std::string(keys::kReturn));
    } else if (run.shows("PRESS ANY KEY TO CONTINUE")) {
      // Each snapshot is replaced whenever a matching screen comes up again, so after several
      // passes the last one is kept.
      if (run.shows("COUNT FROM THE")) question = run.screenText();
      if (run.shows("SUN  MON")) finished = run.screenText();
      m.pushKey(" ");
    }
  }
};

HandOver runCalendarThisYear(Funpack1Run& run) {
  return run.run([](Machine& m, CarryBlock& b) { funpack1::runCalendar(m, b, kThisYear); });
}

// The child is captured by reference, so the test can read its counters and snapshots after the
// run. Both objects must stay alive until the run has ended.
HandOver runCalendarPass(Funpack1Run& run, CalendarChild& child) {
  run.setChild([&](Machine& m) { child(m, run); });
  return runCalendarThisYear(run);
}

// One birthday and the calendar page it should lead to. With "+" the number is an age, with "-" it
// is a year; year is the calendar year expected in either case, and weekday is the full name.
struct KnownDate {
  std::string name;
  int yy;
  int month;
  int day;
  std::string operation;
  std::string number;
  int year;
  std::string weekday;
};

// The dates are picked for their edges: 29 February in a leap year, 1 January 2000, and 31
// December 2099 at the very end of the calendar, reached as 1999 + 100.
TEST(Calendar, FindsTheWeekdayOfKnownBirthdays) {
  const KnownDate dates[] = {
      {"DAD", 90, 6, 15, "+", "0", 1990, "FRIDAY"},
      {"MOM", 84, 2, 1, "+", "0", 1984, "WEDNESDAY"},
      {"AUNT MARY", 80, 2, 29, "+", "36", 2016, "MONDAY"},
      {"BEN", 99, 1, 1, "+", "1", 2000, "SATURDAY"},
      {"GRANDPA", 99, 12, 31, "+", "100", 2099, "THURSDAY"},
      {"SUE", 16, 3, 10, "-", "2099", 2099, "TUESDAY"},
      {"TOM", 87, 7, 4, "-", "2005", 2005, "MONDAY"},
      {"LILY", 84, 5, 20, "+", "7", 1991, "MONDAY"},
      {"JO", 95, 9, 9, "-", "2003", 2003, "TUESDAY"},
      {"KIM", 25, 6, 1, "-", "2025", 2025, "SUNDAY"},
  };
  for (const KnownDate& date : dates) {
    SCOPED_TRACE(date.name);
    Funpack1Run run;
    run.block.operation = date.operation;
    // With FRED on the disk as well, the child has to find the right name in the list and cannot
    // simply take the only one.
    writeBirthdays(run.disk(), {{"FRED", 70, 1, 1}, {date.name, date.yy, date.month, date.day}});
    CalendarChild child;
    child.person = date.name;
    child.number = date.number;
    child.birth_year = fullBirthYear(date.yy, kThisYear);
    // Two letters are enough to tell the weekdays apart, so FR stands for FRIDAY.
    child.day_letters = date.weekday.substr(0, 2);
    const HandOver out = runCalendarPass(run, child);
    EXPECT_EQ(out.kind, HandOver::Kind::Chain);
    EXPECT_EQ(out.program, "PLAYHUB");
    EXPECT_EQ(child.day_tries, 1);
    // The month and year over the grid, the birthday in its weekday's column.
    const funpack1::CalendarMonth month = funpack1::calendarMonth(date.year, date.month);
    const std::string title = std::string(kMonthNames[static_cast<std::size_t>(date.month - 1)]) +
                              " " + std::to_string(date.year);
    EXPECT_NE(child.finished.find(title), std::string::npos) << child.finished;
    // Day cells are five columns wide and the first begins at column 4, so (col - 4) / 5 numbers
    // the weekdays from Sunday as 0. Columns 29 to 33 give 5, which is FRIDAY.
    const funpack1::CellPlace cell = funpack1::dayCell(month, date.day);
    constexpr const char* kHeads[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    EXPECT_EQ(funpack1::kDayNames[static_cast<std::size_t>((cell.col - 4) / 5)].substr(0, 3),
              kHeads[(cell.col - 4) / 5]);
    EXPECT_EQ(std::string(funpack1::kDayNames[static_cast<std::size_t>((cell.col - 4) / 5)]),
              date.weekday);
    // Screen columns count from 1 and string positions from 0, hence the col - 1. The day is
    // written after a blank, and a one-digit day is padded to fill three characters.
    EXPECT_EQ(rowOf(child.finished, cell.row).substr(static_cast<std::size_t>(cell.col - 1), 3),
              padField(" " + std::to_string(date.day), 3));
    EXPECT_EQ(run.traced("@play \"L8 N35 N35"), 1);
  }
}

TEST(Calendar, AskingTheAgeTheQuestionAndAWrongDay) {
  Funpack1Run run;
  run.block.operation = "+";
  writeBirthdays(run.disk(), {{"MOM", 84, 2, 1}});
  CalendarChild child;
  child.person = "MOM";
  child.number = "7";
  // No Return is typed after the 7, so the weekday question can be reached only if the clock
  // submits the number.
  child.let_time_run = true;
  child.birth_year = 1984;
  child.day_letters = "FRIDAY";  // checked at once at four letters; "FR" counts
  child.wrong_first = "MO";
  runCalendarPass(run, child);
  EXPECT_EQ(child.day_tries, 2);  // 1 February 1991 was a Friday
  EXPECT_NE(child.question.find("WHICH DAY OF THE WEEK WILL"), std::string::npos);
  EXPECT_NE(child.question.find("MOM TURN 7?"), std::string::npos);
  EXPECT_NE(child.question.find("(MOM'S BIRTHDAY)"), std::string::npos);
  EXPECT_NE(child.question.find("TO FIND OUT."), std::string::npos);
  EXPECT_NE(child.after_wrong.find("TRY AGAIN"), std::string::npos);
}

TEST(Calendar, RefusesAgesAndYearsOutOfRange) {
  struct Case {
    std::string operation;
    int yy;
    std::vector<std::string> refused;
    std::string number;
    std::string prompt;
    std::string refusal;
  };
  // The upper limit for an age is the smaller of 100 and the years left until 2099: 84 means 1984,
  // and 1984 + 100 = 2084 still fits. For a year, the lower limit is the year of birth, so 1983 is
  // refused for someone born in 1984.
  const Case cases[] = {
      {"+", 84, {"101", "999"}, "100", "ENTER AN AGE BETWEEN 0 AND 100", "0 AND 100"},
      // Born in 2016: the calendar ends in 2099, so the oldest age is 83.
      {"+", 16, {"84"}, "83", "ENTER AN AGE BETWEEN 0 AND 83", "0 AND 83"},
      {"-", 84, {"1983", "2100"}, "2099", "ENTER A YEAR BETWEEN 1984 AND 2099", ""},
      {"-", 16, {"2015"}, "2016", "ENTER A YEAR BETWEEN 2016 AND 2099", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    Funpack1Run run;
    // Has to be switched on before the run, because everShown asks about screens that have been
    // replaced by the time the run ends.
    run.watchScreens();
    run.block.operation = c.operation;
    writeBirthdays(run.disk(), {{"MOM", c.yy, 3, 3}});
    CalendarChild child;
    child.person = "MOM";
    child.refused = c.refused;
    child.number = c.number;
    child.birth_year = fullBirthYear(c.yy, kThisYear);
    const int year =
        c.operation == "+" ? child.birth_year + std::stoi(c.number) : std::stoi(c.number);
    // The birthday is 3 March, two days after the first of the month. In 2084 the first is a
    // Wednesday, 3, so (3 + 2) % 7 = 5, a Friday; the remainder wraps a Saturday back to the start
    // of the week.
    const int weekday = (funpack1::firstWeekday(year, 3) + 2) % 7;
    child.day_letters = std::string(funpack1::kDayNames[static_cast<std::size_t>(weekday)]);
    EXPECT_EQ(runCalendarPass(run, child).program, "PLAYHUB");
    EXPECT_TRUE(run.everShown(c.prompt));
    EXPECT_EQ(child.refused_at, c.refused.size());
    EXPECT_EQ(child.day_tries, 1);
    EXPECT_EQ(run.traced("@play \"L8 N35"), 1);
    // At least one sound for the right weekday and one for every refused number.
    EXPECT_GE(run.traced("@play"), 1 + static_cast<int>(c.refused.size()));
  }
}

TEST(Calendar, RenamingAcrossZerosAndTheWorkedResult) {
  Funpack1Run run;
  run.watchScreens();
  run.block.operation = "-";
  writeBirthdays(run.disk(), {{"TOM", 87, 7, 4}});
  CalendarChild child;
  child.person = "TOM";
  // 2005 - 1987 is chosen because 5 is smaller than 7 and both the tens and the hundreds are 0, so
  // the renaming has to go all the way to the thousands before the ones can be done.
  child.number = "2005";
  child.birth_year = 1987;
  child.day_letters = "MO";
  runCalendarPass(run, child);
  // Checks that every text turned up at some time during the run, not the order in which they
  // came.
  for (const char* text : {"YEAR",
                           "YEAR OF",
                           "BIRTH",
                           "AGE",
                           "FIRST DO THE ONE'S PLACE",
                           "5 IS SMALLER",
                           "      THAN 7",
                           "WE NEED TO RENAME.",
                           "CAN'T RENAME THE",
                           "0 IN 10'S  PLACE.",
                           "TRY 100'S  PLACE.",
                           "0 IN 100'S PLACE.",
                           "TRY 1000'S PLACE.",
                           "NOW WE CAN RENAME",
                           " THE 10 IN ",
                           " THE 100'S PLACE. ",
                           " THE 10'S PLACE. ",
                           "NEXT DO THE TEN'S PLACE",
                           "ANSWER?",
                           "WE WILL FIND WHICH DAY",
                           "HAS A BIRTHDAY IN 2005",
                           "TURNS  18 IN",
                           "WHICH DAY OF THE WEEK WILL",
                           "TOM TURN 18?"}) {
    EXPECT_TRUE(run.everShown(text)) << text;
  }
  // 2005 renamed: 1 thousand, 9 hundreds, 9 tens, 15 ones.
  bool renamed = false;
  // The renamed digits stand in row 4 of some screen during the run and may be gone at the end, so
  // all the recorded screens are searched.
  for (const std::string& screen : run.screens) {
    renamed = renamed || rowOf(screen, 4).find("1    9    9    15") != std::string::npos;
  }
  EXPECT_TRUE(renamed);
}

TEST(Calendar, AddingCarriesAndAgeZero) {
  Funpack1Run run;
  run.watchScreens();
  writeBirthdays(run.disk(), {{"LILY", 84, 5, 20}, {"BEN", 99, 1, 1}});
  CalendarChild child;
  child.person = "LILY";
  // 1984 + 17 = 2001 carries out of the ones (4 + 7 = 11), the tens (8 + 1 + 1 = 10) and the
  // hundreds (9 + 1 = 10), so all four places must be asked for.
  child.number = "17";
  child.birth_year = 1984;
  child.day_letters = "SU";  // 20 May 2001
  runCalendarPass(run, child);
  for (const char* text :
       {"FIRST DO THE ONE'S PLACE", "NEXT DO THE TEN'S PLACE", "NEXT DO THE HUNDRED'S PLACE",
        "NEXT DO THE THOUSAND'S PLACE", "TURNS 17.", "TURNS 17 IN", "2001"}) {
    EXPECT_TRUE(run.everShown(text)) << text;
  }
  EXPECT_EQ(child.day_tries, 1);

  Funpack1Run born;
  born.watchScreens();
  writeBirthdays(born.disk(), {{"BEN", 99, 1, 1}});
  CalendarChild baby;
  baby.person = "BEN";
  // At age 0 there is nothing to add: the column work must be left out, and the wording changes
  // from turning an age to being born.
  baby.number = "0";
  baby.birth_year = 1999;
  baby.day_letters = "FR";
  runCalendarPass(born, baby);
  EXPECT_TRUE(born.everShown("WAS BORN."));
  EXPECT_TRUE(born.everShown("BEN WAS BORN IN 1999"));
  EXPECT_FALSE(born.everShown("DO THE ONE'S PLACE"));
  EXPECT_NE(baby.question.find("WHICH DAY OF THE WEEK WAS"), std::string::npos);
  EXPECT_NE(baby.question.find("BEN BORN?"), std::string::npos);
}

// The longest name a record holds (28 letters, then the pair of blanks that ends it) is shortened
// where a line would run past column 40.
TEST(Calendar, LongNamesKeepEveryLineOnTheScreen) {
  const std::string name = "ALEXANDRA CHRISTINA MARGARET";
  ASSERT_EQ(name.size(), 28u);
  // The two ages lead to different sentences, one about being born and one about turning 100, and
  // the three-digit age makes the second as long as it can get.
  for (const std::string& age : {std::string("0"), std::string("100")}) {
    Funpack1Run run;
    run.watchScreens();
    writeBirthdays(run.disk(), {{name, 90, 6, 15}});
    CalendarChild child;
    child.person = name;
    child.number = age;
    child.birth_year = 1990;
    child.day_letters = age == "0" ? "FR" : "TH";  // 15 June 1990, 15 June 2090
    runCalendarPass(run, child);
    EXPECT_EQ(child.day_tries, 1) << age;
    // The patterns fix the first name and the end of the sentence but leave open how much of the
    // middle is cut. They are tried row by row, so a sentence that ran on into the next row would
    // not match.
    const std::regex born(R"re(ALEXANDRA [A-Z ]* WAS BORN IN 1990)re");
    const std::regex birthday(R"re(\(ALEXANDRA [A-Z ]*'S BIRTHDAY\))re");
    const std::regex turn(R"re(ALEXANDRA [A-Z ]* TURN 100\?)re");
    bool saw_born = false;
    bool saw_birthday = false;
    bool saw_turn = false;
    for (const std::string& screen : run.screens) {
      for (int row = 1; row <= 25; ++row) {
        const std::string text = rowOf(screen, row);
        saw_born = saw_born || std::regex_search(text, born);
        saw_birthday = saw_birthday || std::regex_search(text, birthday);
        saw_turn = saw_turn || std::regex_search(text, turn);
      }
    }
    EXPECT_EQ(saw_born, age == "0");
    EXPECT_TRUE(saw_birthday) << age;
    EXPECT_EQ(saw_turn, age == "100");
  }
}

TEST(Calendar, ShowsTwelvePeopleButTakesEveryLetter) {
  Funpack1Run run;
  std::vector<BirthdayRecord> people;
  // Makes PERSON A to PERSON N, two more than the twelve rows of the list can show.
  for (int i = 0; i < 14; ++i) {
    people.push_back({"PERSON " + std::string(1, static_cast<char>('A' + i)), 80, 1, 10});
  }
  writeBirthdays(run.disk(), people);
  std::string list;
  std::string chosen;
  run.setChild([&](Machine& m) {
    if (run.shows("CHOOSE SOMEONE!")) {
      list = run.screenText();
      // The question mark is not a choice and must be ignored. The n is the 14th letter, typed in
      // lower case, and picks someone beyond the last row shown.
      m.pushKey("?");
      m.pushKey("n");
    } else if (run.shows("ENTER AN AGE")) {
      chosen = run.screenText();
      m.endRun(0);
    } else {
      m.pushKey(" ");
    }
  });
  runCalendarThisYear(run);
  EXPECT_NE(list.find("ANNA, CHOOSE SOMEONE!"), std::string::npos);
  EXPECT_NE(rowOf(list, 15).find("L. PERSON"), std::string::npos);
  EXPECT_EQ(rowOf(list, 16).find("M. "), std::string::npos);
  EXPECT_EQ(rowOf(list, 23).substr(10, 18), " ENTER THE LETTER ");
  EXPECT_EQ(rowOf(list, 25).substr(7, 25), "PRESS ESC ANYTIME TO STOP");
  // The 14th of the shuffled list was taken: a name not shown.
  std::string name = rowOf(chosen, 12);
  // PERSON, a blank and one letter make 8 characters. The list was captured before the choice, so
  // not finding the name there proves it was off the screen.
  name = name.substr(name.find("PERSON"), 8);
  EXPECT_EQ(list.find(name), std::string::npos) << name;
}

TEST(Calendar, StopQuestionRestoresRow25OrStops) {
  Funpack1Run run;
  writeBirthdays(run.disk(), {{"MOM", 84, 2, 1}});
  int step = 0;
  std::string asked;
  std::string restored;
  // Steps through Esc, n, Esc, Y, one step per call. CHOOSE SOMEONE! stays on the screen while row
  // 25 holds the stop question, which is why that text can guard all four steps.
  run.setChild([&](Machine& m) {
    if (!run.shows("CHOOSE SOMEONE!")) {
      m.pushKey(" ");
    } else if (step == 0) {
      m.pushKey(keys::kEsc);
      ++step;
    } else if (step == 1) {
      asked = m.screen().rowText(25);
      m.pushKey("n");
      ++step;
    } else if (step == 2) {
      restored = m.screen().rowText(25);
      m.pushKey(keys::kEsc);
      ++step;
    } else if (step == 3) {
      m.pushKey("Y");
      ++step;
    }
  });
  const HandOver out = runCalendarThisYear(run);
  // Both expected rows are a full 40 columns, 19 + 20 + 1 and 7 + 25 + 8, so leftovers of the
  // other message would be noticed.
  EXPECT_EQ(asked, std::string(19, ' ') + "DO YOU WANT TO STOP?" + " ");
  EXPECT_EQ(restored, std::string(7, ' ') + "PRESS ESC ANYTIME TO STOP" + std::string(8, ' '));
  EXPECT_EQ(out.program, "PLAYHUB");
  EXPECT_EQ(run.machine().screen().rowText(10).substr(9, 21), "OK. JUST A MINUTE ...");
}

TEST(Calendar, AnotherPassOrGoodbye) {
  Funpack1Run run;
  run.watchScreens();
  writeBirthdays(run.disk(), {{"MOM", 84, 2, 1}});
  CalendarChild child;
  child.person = "MOM";
  child.number = "0";
  child.birth_year = 1984;
  child.day_letters = "WE";
  // The child gives the same answers twice; day_tries then stands at 2, still under the limit that
  // would end the run.
  child.want_passes = 2;
  EXPECT_EQ(runCalendarPass(run, child).program, "PLAYHUB");
  EXPECT_EQ(child.passes, 2);
  EXPECT_TRUE(run.everShown("OK LET'S DO ANOTHER ONE."));
  EXPECT_EQ(run.machine().screen().rowText(10).substr(3, 32), "OK WE CAN TRY IT AGAIN SOMETIME.");
  EXPECT_EQ(run.machine().screen().rowText(10).substr(4, 29).size(), 29u);
}

TEST(Calendar, NobodyOnTheDiskSendsTheChildBack) {
  // Runs once with no birthdays written and once with an empty list written; both must give the
  // same message and go back to PLAYHUB.
  for (const bool empty_file : {false, true}) {
    Funpack1Run run;
    run.block.activityKey = "CALENDER";
    if (empty_file) writeBirthdays(run.disk(), {});
    std::string shown;
    run.setChild([&](Machine& m) {
      shown = run.screenText();
      m.pushKey("x");
    });
    // Enters through funpack1::run instead of calling the calendar directly, so the way from the
    // activity key to the calendar is covered too.
    const HandOver out = run.run(funpack1::run);
    EXPECT_EQ(out.kind, HandOver::Kind::Chain);
    EXPECT_EQ(out.program, "PLAYHUB");
    EXPECT_EQ(rowOf(shown, 10), "   NO BIRTHDAYS ARE ON THIS DISK YET.   ");
    EXPECT_EQ(rowOf(shown, 12).substr(2, 36), "ASK A PARENT TO PERSONALIZE THE DISK");
    EXPECT_NE(rowOf(shown, 14).find("(PARENT OPTIONS, Ctrl+P)"), std::string::npos);
    EXPECT_NE(rowOf(shown, 22).find("PRESS ANY KEY TO CONTINUE"), std::string::npos);
  }
}

TEST(Weekday, AgreesWithTheCalendarOfEveryDayFrom1900To2099) {
  using namespace std::chrono;
  // Compares all 2400 months with the standard library, whose c_encoding also numbers Sunday as 0.
  // ASSERT stops at the first wrong month, so one slip in the formula does not print thousands of
  // failures.
  for (int y = funpack1::kFirstCalendarYear; y <= funpack1::kLastCalendarYear; ++y) {
    for (int m = 1; m <= 12; ++m) {
      const year_month_day first{year{y}, month{static_cast<unsigned>(m)}, day{1}};
      ASSERT_EQ(funpack1::firstWeekday(y, m),
                static_cast<int>(weekday(sys_days(first)).c_encoding()))
          << y << "-" << m;
      const year_month_day_last last{year{y}, month_day_last{month{static_cast<unsigned>(m)}}};
      ASSERT_EQ(funpack1::monthLength(y, m), static_cast<int>(static_cast<unsigned>(last.day())))
          << y << "-" << m;
    }
  }
  EXPECT_EQ(funpack1::firstWeekday(2025, 6), 0);  // 1 June 2025, a Sunday
  EXPECT_EQ(funpack1::firstWeekday(1990, 6), 5);  // 1 June 1990, a Friday
  // 1900 divides by 100 but not by 400 and has no leap day; 2000 divides by 400 and has one.
  EXPECT_EQ(funpack1::monthLength(1900, 2), 28);
  EXPECT_EQ(funpack1::monthLength(2000, 2), 29);
  // The 29th comes 28 days, exactly four weeks, after the 1st, so both fall on the same weekday.
  EXPECT_EQ((funpack1::firstWeekday(2016, 2) + 28) % 7, 1);  // 29 February 2016, a Monday
}

TEST(Weekday, TwoDigitYearsOrdinalsAndTheSystemYear) {
  // A two-digit year is the latest one that is not after the given year: 26 is still 2026, while
  // 27 would lie ahead and becomes 1927.
  EXPECT_EQ(fullBirthYear(26, 2026), 2026);
  EXPECT_EQ(fullBirthYear(27, 2026), 1927);
  EXPECT_EQ(fullBirthYear(0, 2026), 2000);
  EXPECT_EQ(fullBirthYear(99, 2026), 1999);
  EXPECT_EQ(fullBirthYear(5, 2004), 1905);
  // 11, 12 and 13 take TH although they end in 1, 2 and 3, while 21 and 91 go back to ST.
  const std::pair<int, const char*> suffixes[] = {
      {1, "ST"},  {2, "ND"},  {3, "RD"},  {4, "TH"},  {11, "TH"}, {12, "TH"}, {13, "TH"},
      {21, "ST"}, {22, "ND"}, {23, "RD"}, {31, "ST"}, {91, "ST"}, {100, "TH"}};
  for (const auto& [n, suffix] : suffixes) EXPECT_EQ(funpack1::ordinalSuffix(n), suffix) << n;
}

// A two-digit birth year counts back from the date of the run, which moves on at midnight.
TEST(Calendar, TheCenturyOfABirthYearComesFromTheRunsDate) {
  struct Case {
    Date date;
    std::string before;  // script lines before the calendar is chosen
    std::string birth_year;
  };
  // The clock starts ten seconds before midnight. Without the wait it is still 2025, so 26 means
  // 1926; waiting 15 seconds moves the date into 2026 and 26 becomes 2026.
  const Case cases[] = {
      {{2026, 3, 1}, "", "2026"},
      {{2025, 12, 31}, "", "1926"},
      {{2025, 12, 31}, "wait 15\n", "2026"},
  };
  for (const Case& c : cases) {
    calc::test::HeadlessRun run(c.before + "key -\nkey 4\nkey SPACE\nkey A\nscreen\n", "23:59:50",
                                c.date);
    prepareDisk(run.disk(), kWholeNumberDisk);
    // KIM is the only record, so the letter A must pick her, and the lower limit in the year
    // prompt shows which century was chosen.
    writeBirthdays(run.disk(), {{"KIM", 26, 5, 12}});
    EXPECT_EQ(run.runFrom("WAKEUP1"), 0);
    EXPECT_NE(run.output().find("ENTER A YEAR BETWEEN " + c.birth_year + " AND 2099"),
              std::string::npos)
        << c.birth_year << run.output();
  }
}

// A month grid drawn alone: its rows, rules and days.
TEST(CalendarPage, GridRowsRulesAndDays) {
  struct Case {
    int year;
    int month;
    int weeks;
    int last_day;
  };
  // February 2015 starts on a Sunday and has 28 days, so it fills exactly four rows; the other
  // months here need five.
  const Case cases[] = {{1900, 2, 5, 28},  {2000, 2, 5, 29}, {2016, 2, 5, 29},
                        {2099, 12, 5, 31}, {2025, 6, 5, 30}, {2015, 2, 4, 28}};
  for (const Case& c : cases) {
    Funpack1Run run;
    Machine& m = run.machine();
    m.textScreen(40);
    const Look look(m, run.block);
    const funpack1::CalendarMonth month = funpack1::calendarMonth(c.year, c.month);
    funpack1::drawCalendarGrid(m, look, month);
    funpack1::drawCalendarDays(m, look, month, 1);
    EXPECT_EQ(funpack1::weekRows(month), c.weeks) << c.year;
    // The upright rules stand at columns 3, 8, 13 and so on to 38, which leaves room for seven
    // days. Samples are taken at the corners, along the edges and where rules cross.
    EXPECT_EQ(m.charAt(5, 3), 218);
    EXPECT_EQ(m.charAt(5, 38), 191);
    EXPECT_EQ(m.charAt(5, 8), 194);
    EXPECT_EQ(m.charAt(6, 3), 179);
    EXPECT_EQ(m.charAt(8, 3), 195);
    EXPECT_EQ(m.charAt(8, 8), 197);
    EXPECT_EQ(m.charAt(8, 38), 180);
    // The top rule is in row 5 and each week takes three rows, so five weeks end at row 20 and
    // four at row 17.
    const int bottom = 3 * c.weeks + 5;
    EXPECT_EQ(m.charAt(bottom, 3), 192);
    EXPECT_EQ(m.charAt(bottom, 13), 193);
    EXPECT_EQ(m.charAt(bottom, 38), 217);
    const funpack1::CellPlace last = funpack1::dayCell(month, c.last_day);
    EXPECT_EQ(m.screen().rowText(last.row).substr(static_cast<std::size_t>(last.col - 1), 3),
              " " + std::to_string(c.last_day));
    // Asks for the place one day past the end of the month, which must be blank. When the last
    // week is full, as in February 2015, that place falls below the grid and there is no cell to
    // check.
    const funpack1::CellPlace after = funpack1::dayCell(month, c.last_day + 1);
    if (after.row < bottom) {
      EXPECT_EQ(m.screen().rowText(after.row).substr(static_cast<std::size_t>(after.col - 1), 3),
                "   ");
    }
    EXPECT_EQ(m.screen().rowText(4).substr(3, 33), "SUN  MON  TUE  WED  THUR FRI  SAT");
  }
}

TEST(CalendarPage, LooksAsDrawn) {
  Funpack1Run run;
  Machine& m = run.machine();
  m.textScreen(40);
  // Colours and clearing come before the drawing, since a cls afterwards would wipe the grid from
  // the frame that is compared.
  m.color(10, 9, 5);
  m.cls();
  const Look look(m, run.block);
  const funpack1::CalendarMonth month = funpack1::calendarMonth(2016, 2);
  funpack1::drawCalendarGrid(m, look, month);
  funpack1::drawCalendarDays(m, look, month, 29);
  m.color(12);
  // The greeting is printed by the test itself, so the picture shows the page with its caption
  // although the two grid functions don't write one.
  m.printAt(24, 1, "     HAPPY BIRTHDAY AUNT MARY!");
  EXPECT_TRUE(test::matchesGolden(m.frame(), "calendar_february_2016"));
}

}  // namespace
}  // namespace calc

namespace calc {
namespace {

// The written subtraction with its renamed places, as the child answers the last place.
TEST(ColumnArithmetic, LooksAsDrawn) {
  Funpack1Run run;
  const funpack1::ColumnProblem problem{2005, 1987, true};
  // The digits come in the order they are asked for, ones first: 18 gives 8, 1 and 2001 gives 1,
  // 0, 0, 2. Leading zeros are dropped, but a result of 0 still needs its one digit.
  EXPECT_EQ(funpack1::columnAnswerDigits(problem), (std::vector<int>{8, 1}));
  EXPECT_EQ(funpack1::columnAnswerDigits({1984, 17, false}), (std::vector<int>{1, 0, 0, 2}));
  EXPECT_EQ(funpack1::columnAnswerDigits({2016, 2016, true}), (std::vector<int>{0}));
  Frame last;
  run.setChild([&](Machine& m) {
    if (!run.shows("ANSWER?")) return;
    // Overwritten at each ANSWER?, so after the run it holds the screen for the last place, with
    // the renamed digits and the earlier answer in view.
    last = m.frame();
    m.pushKey(run.shows("ONE'S") ? "8" : "1");
    m.pushKey(keys::kReturn);
  });
  run.run([&](Machine& m, CarryBlock& b) { funpack1::runColumnArithmetic(m, b, problem, [] {}); });
  EXPECT_TRUE(test::matchesGolden(last, "column_subtraction"));
}

}  // namespace
}  // namespace calc
