/*
 * Runs the picture problems with a scripted child that solves them, and also calls the functions
 * behind them directly: the choice of level, facts and people, the wording and the wrapping of
 * lines. PictureChild reads each number sentence from the run's trace, works out the answer, and
 * keeps the sentences, story screens and pictures for the test to check once run returns. The
 * level comes from time-test files and the names from the friend list, so a test that cares about
 * either writes them to the run's disk first. The last test covers the choice of activity from the
 * key and the operation in the block.
 */
#include "funpack1/picture_problems.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "funpack1/funpack1.h"
#include "funpack1/funpack1_harness.h"
#include "platform/keys.h"
#include "shared/data_files.h"
#include "shared/family_files.h"
#include "support/golden.h"

namespace calc {
namespace {

using test::Funpack1Run;

// Solves the problems from the number sentence drawn under each picture ("3+4=__").
struct PictureChild {
  // Both sets hold problem numbers within a pass; the count starts again at each title screen, so
  // with two passes a number applies to both.
  std::set<int> miss_once;   // problems (from 1) first answered wrong
  std::set<int> miss_twice;  // problems answered wrong both times
  std::string closing = "n";
  int passes_wanted = 1;

  int passes = 0;
  int problem = 0;
  int tries = 0;
  std::vector<std::string> sentences;
  std::vector<std::string> stories;
  std::string last_sentence;
  std::size_t seen = 0;
  std::vector<Frame> first_pictures;
  Frame title;

  // New trace lines are read to the end first, so that the sentence and the problem number are
  // current before the screen decides what to type. Each call then answers at most one prompt.
  void operator()(Machine& m, Funpack1Run& run) {
    static const std::regex kSentence(R"re(@big \d+ 98 3 "(\d+)([-+X/])(\d+)=__")re");
    while (seen < run.trace.size()) {
      const std::string& line = run.trace[seen++];
      std::smatch match;
      // The whole trace line must match. The groups give the sentence without its blank, so 3+4=__
      // is kept as 3+4, and the underscores keep a sentence with its answer filled in from being
      // counted as a new problem.
      if (std::regex_match(line, match, kSentence)) {
        last_sentence = match[0];
        sentences.push_back(match[1].str() + match[2].str() + match[3].str());
        ++problem;
        tries = 0;
        // The title screen has already raised passes to 1 when the first problem of the first pass
        // is drawn, so exactly one picture is kept however many passes follow.
        if (passes == 1 && problem == 1) first_pictures.push_back(m.frame());
        stories.push_back(run.screenText());
      }
    }
    // Tested before the other prompts, so the closing question is answered even if older text is
    // still on the screen. After the first pass passes is 1, so passes_wanted = 2 gives one "y"
    // and then the closing key.
    if (run.shows("WOULD YOU LIKE TO DO MORE?")) {
      m.pushKey(passes < passes_wanted ? "y" : closing);
      return;
    }
    if (run.shows("ANSWER?")) {
      std::smatch match;
      static const std::regex kParts(R"re((\d+)([-+X/])(\d+))re");
      const std::string& s = sentences.back();
      std::regex_search(s, match, kParts);
      const int a = std::stoi(match[1]);
      const int b = std::stoi(match[3]);
      const char sign = match[2].str()[0];
      // Division gives the whole quotient here; the next line replaces it when the remainder is
      // asked for. For 17/5 the child types 3, and then 2.
      int answer = sign == '+' ? a + b : sign == '-' ? a - b : sign == 'X' ? a * b : a / b;
      if (run.shows("ARE LEFT OVER?")) answer = a % b;
      ++tries;
      // Here tries already includes the present answer: a problem in miss_once fails at 1 only,
      // one in miss_twice at 1 and 2. In a remainder problem the count runs on through both
      // questions. The wrong answer is always one too high.
      const bool wrong =
          (miss_once.count(problem) && tries == 1) || (miss_twice.count(problem) && tries <= 2);
      test::typeKeys(m, std::to_string(wrong ? answer + 1 : answer) + std::string(keys::kReturn));
      return;
    }
    if (run.shows("PRESS ANY KEY TO CONTINUE")) {
      if (passes == 0) title = m.frame();
      // Each pass opens with this prompt, so counting it counts the passes, and the problem number
      // starts again from 0.
      ++passes;
      problem = 0;
      m.pushKey(" ");
    }
  }
};

// Time-test files whose first unpassed level is `level`.
void setLevel(Folder& disk, Operation op, int level) {
  TimeTestTimes times;
  for (std::size_t i = 0; i < 9; ++i) {
    times.goal[i] = 5;
    // With a goal of 5, a record of 4 is passed and 9 is not. For level 3 the entries 0 and 1 get
    // 4 and the rest 9, so entry 2, which is level 3, is the first not passed.
    times.record[i] = static_cast<int>(i) + 1 < level ? 4 : 9;
  }
  writeTimeTest(disk, op, times);
}

// For division, an intro of 1 means problems that come out even and 0 means problems with
// something left over; left_over states which kind the sentences must be.
struct PassCase {
  std::string sign;
  int intro;
  int level;
  int problems;
  bool left_over;
};

TEST(PictureProblems, APassOfEachOperationOnTheLevelsFamily) {
  const PassCase cases[] = {{"+", 1, 3, 10, false}, {"+", 1, 1, 10, false},  {"-", 1, 7, 10, false},
                            {"-", 1, 1, 10, false}, {"X", 1, 4, 5, false},   {"/", 1, 3, 5, false},
                            {"/", 1, 1, 5, false},  {"\xf6", 0, 5, 5, true}, {"/", 0, 1, 5, true}};
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.sign + std::to_string(c.intro));
    Funpack1Run run;
    run.block.activityKey = "DEMOADD";
    run.block.operation = c.sign;
    run.block.divisionDemoIntro = static_cast<std::int16_t>(c.intro);
    const Operation op = operationOf(c.sign);
    setLevel(run.disk(), op, c.level);
    // Setting the level writes to the same disk that the run uses. Clearing the trace leaves only
    // the run's own writes for the counts at the end, and it has to come before the child starts
    // reading from entry 0.
    run.trace.clear();
    PictureChild child;
    run.setChild([&](Machine& m) { child(m, run); });
    const HandOver out = run.run(funpack1::run);
    EXPECT_EQ(out.program, "PLAYHUB");
    ASSERT_EQ(static_cast<int>(child.sentences.size()), c.problems);
    for (const std::string& s : child.sentences) {
      static const std::regex kParts(R"re((\d+)([-+X/])(\d+))re");
      std::smatch match;
      ASSERT_TRUE(std::regex_match(s, match, kParts)) << s;
      const int a = std::stoi(match[1]);
      const int b = std::stoi(match[3]);
      switch (op) {
        case Operation::Add:
        case Operation::Multiply:
          EXPECT_TRUE(a == c.level || b == c.level) << s;
          break;
        case Operation::Subtract:
          // At level 7 both 12-7 and 12-5 belong to the family: the level is taken away, or it is
          // what remains.
          EXPECT_TRUE(a - b >= 1 && a - b <= 9 && (b == c.level || a - b == c.level)) << s;
          break;
        case Operation::Divide:
          // The level divides (by 2 at least), or is what each one gets.
          EXPECT_TRUE(b >= 2 && (b == std::max(c.level, 2) || a / b == c.level)) << s;
          EXPECT_EQ(a % b != 0, c.left_over) << s;
          break;
      }
    }
    // No problem comes twice in a pass.
    EXPECT_EQ(std::set<std::string>(child.sentences.begin(), child.sentences.end()).size(),
              child.sentences.size());
    // A right answer is cheered; remainder problems ask twice.
    EXPECT_EQ(run.playedFrom(run.block.happyTunes), c.problems * (c.left_over ? 2 : 1));
    EXPECT_EQ(run.playedFrom(run.block.sadTunes), 0);
    EXPECT_EQ(run.machine().screen().rowText(10).substr(7, 28), "WE CAN DO IT AGAIN SOMETIME.");
    // Nothing is written but the activity's line of the history.
    EXPECT_EQ(run.traced("@write"), 1);
    EXPECT_EQ(run.traced("@write HISTORY.CSV"), 1);
  }
}

TEST(PictureProblems, WrongAnswersAreToldAndTheSecondShowsTheAnswer) {
  Funpack1Run run;
  // Has to be on before the run, since the messages looked for below are replaced by later
  // screens.
  run.watchScreens();
  run.block.activityKey = "DEMOADD";
  run.block.operation = "-";
  PictureChild child;
  child.miss_once = {1};
  child.miss_twice = {2};
  run.setChild([&](Machine& m) { child(m, run); });
  run.run(funpack1::run);
  EXPECT_EQ(child.sentences.size(), 10u);
  // Problem 1 is missed once and problem 2 twice, which makes 3 sad tunes. Problem 2 is never
  // solved, so 9 of the 10 problems are cheered, and no extra problem replaces it.
  EXPECT_EQ(run.playedFrom(run.block.sadTunes), 3);
  EXPECT_EQ(run.playedFrom(run.block.happyTunes), 9);
  EXPECT_TRUE(run.everShown("NO, TRY AGAIN."));
  EXPECT_TRUE(run.everShown("THE ANSWER IS"));
  EXPECT_TRUE(run.everShown("RIGHT!"));
}

TEST(PictureProblems, SoundOffPlaysNoTune) {
  Funpack1Run run;
  run.block.activityKey = "DEMOADD";
  run.block.soundFlag = 0;
  PictureChild child;
  // Wrong and right answers both occur, so neither kind of tune may sound.
  child.miss_once = {1, 2};
  run.setChild([&](Machine& m) { child(m, run); });
  run.run(funpack1::run);
  EXPECT_EQ(run.traced("@play"), 0);
}

TEST(PictureProblems, StoriesAreAboutTheFriendListOrOurOwnNames) {
  struct Case {
    std::vector<std::string> friends;
    bool write;
    std::set<std::string> names;
  };
  // A story needs two people. A list that is too short is filled up with GRANDMA and then GRANDPA,
  // and an empty list must act like one that was not written at all.
  const Case cases[] = {
      {{"DAD", "MOM", "AUNT MARY"}, true, {"DAD", "MOM", "AUNT MARY"}},
      {{"BEN"}, true, {"BEN", "GRANDMA"}},
      {{}, true, {"GRANDMA", "GRANDPA"}},
      {{}, false, {"GRANDMA", "GRANDPA"}},
      // A damaged list: a carriage return, code 29 and a bell move no cursor, ring no bell.
      {{"CAB\rGH", "BE\x1dN", "MO\aM"}, true, {"CABGH", "BEN", "MOM"}},
  };
  for (const Case& c : cases) {
    Funpack1Run run;
    run.block.activityKey = "DEMOADD";
    if (c.write) writeFriendList(run.disk(), c.friends);
    PictureChild child;
    run.setChild([&](Machine& m) { child(m, run); });
    run.run(funpack1::run);
    std::set<std::string> named;
    // The name is whatever capitals and blanks stand before HAS and a digit. Blanks are allowed
    // for the sake of names like AUNT MARY, so a match can also take in text from further left.
    static const std::regex kWho(R"re(([A-Z][A-Z ]*?) HAS \d)re");
    for (const std::string& story : child.stories) {
      std::string text;
      for (std::size_t at = 0; at < story.size(); at = story.find('\n', at) + 1) {
        const std::string row = story.substr(at, story.find('\n', at) - at);
        if (row.find("ANSWER?") != std::string::npos) break;
        // The first column is dropped and a blank put after each row, so that a sentence broken
        // between two rows can still be matched.
        text += row.substr(1) + " ";
      }
      for (std::sregex_iterator it(text.begin(), text.end(), kWho), end; it != end; ++it) {
        std::string who = (*it)[1];
        who = who.substr(who.find_first_not_of(' '));
        // Keeps only what follows the last double blank: from "X   DAD" this leaves DAD, while the
        // single blank in AUNT MARY does no harm.
        named.insert(who.substr(who.rfind("  ") == std::string::npos ? 0 : who.rfind("  ") + 2));
      }
      EXPECT_NE(text.find("ANNA?"), std::string::npos) << text;
    }
    // The names found need only belong to the allowed ones, as a short pass may not use them all.
    // The check below makes sure that some were found, or this loop would pass without testing
    // anything.
    for (const std::string& who : named) EXPECT_EQ(c.names.count(who), 1u) << who;
    EXPECT_FALSE(named.empty());
  }
}

// The child is the one the question is put to, never one of the people in the story, even when
// the friend list holds the child's own name.
TEST(PictureProblems, TheChildIsAskedAndNeverInTheStory) {
  for (const char* sign : {"+", "-", "X", "/"}) {
    Funpack1Run run;
    run.block.activityKey = "DEMOADD";
    run.block.operation = sign;
    // The list holds the child's name twice, once in small letters with a blank at the end, so
    // both spellings must be recognised and DAD is the only friend left.
    writeFriendList(run.disk(), {"ANNA", "DAD", "anna "});
    PictureChild child;
    run.setChild([&](Machine& m) { child(m, run); });
    run.run(funpack1::run);
    ASSERT_FALSE(child.stories.empty());
    for (const std::string& story : child.stories) {
      std::string text;
      for (int row = 17; row <= 22; ++row) {
        const std::string line = test::rowOf(story, row);
        const auto end = line.find_last_not_of(' ');
        // Starting at index 1 and taking end characters reaches just to the last character that is
        // not a blank, without the first column.
        if (end != std::string::npos) text += line.substr(1, end) + " ";
      }
      const auto first = text.find("ANNA");
      ASSERT_NE(first, std::string::npos) << text;
      // The seven characters from two before the name must be the comma, the blank, the name and
      // the question mark; the next line then rules out a second mention.
      EXPECT_EQ(text.substr(first - 2, 7), ", ANNA?") << text;
      EXPECT_EQ(text.find("ANNA", first + 1), std::string::npos) << text;
    }
  }
}

TEST(PictureProblems, PeopleLeaveOutTheChild) {
  using funpack1::problemPeople;
  using People = std::vector<std::string>;
  EXPECT_EQ(problemPeople({"ANNA", "DAD", "MOM"}, "ANNA"), (People{"DAD", "MOM"}));
  EXPECT_EQ(problemPeople({"Anna ", "DAD"}, "ANNA"), (People{"DAD", "GRANDMA"}));
  EXPECT_EQ(problemPeople({}, "GRANDMA"), (People{"GRANDPA", "AUNT SUE"}));
  EXPECT_EQ(problemPeople({"DAD", "DAD"}, ""), (People{"DAD", "GRANDMA"}));
}

// Each operation tells its problems in more than one way, in lines that fit the story rows.
TEST(PictureProblems, EachOperationHasSeveralStories) {
  // Names of 22 characters, with a child's name of 8, put the limits on lines and width to the
  // test.
  const std::vector<std::string> people = {"GREAT AUNT ELIZABETH 1", "GREAT AUNT ELIZABETH 2"};
  for (const Operation op :
       {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide}) {
    std::set<std::string> openings;
    for (const double story : {0.0, 0.4, 0.8}) {
      for (const double object : {0.0, 0.99}) {
        // Drawn in turn: the thing counted, the two people, the story, what is left over.
        const std::vector<double> draws = {object, 0.0, 0.0, story, 0.99};
        std::size_t at = 0;
        const funpack1::PictureProblem p = funpack1::makePictureProblem(
            op, funpack1::pictureFacts(op, 9).back(), op == Operation::Divide, people, "ALEXANDR",
            [&] { return draws[at++ % draws.size()]; });
        EXPECT_LE(p.lines.size(), 6u) << p.lines[0];
        for (const std::string& line : p.lines) EXPECT_LE(line.size(), 38u) << line;
        // The blank added after each line lets the search below find the question even when the
        // child's name ends a line.
        const std::string whole = [&] {
          std::string joined;
          for (const std::string& line : p.lines) joined += line + " ";
          return joined;
        }();
        EXPECT_NE(whole.find(", ALEXANDR? "), std::string::npos) << whole;
        openings.insert(p.lines[0].substr(0, 30) + (p.lines.size() > 1 ? p.lines[1] : ""));
      }
    }
    // Three stories with two objects make six problems, so six openings means that no two of them
    // begin alike.
    EXPECT_GE(openings.size(), 6u) << static_cast<int>(op);
  }
}

// The facts of a level: the level on either side, each once; division also by other divisors
// than 2 at the first levels.
TEST(PictureProblems, EveryFactOfTheLevelOnce) {
  using funpack1::PictureFact;
  using funpack1::pictureFacts;
  for (int level = 1; level <= 9; ++level) {
    for (const Operation op :
         {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide}) {
      const std::vector<PictureFact> facts = pictureFacts(op, level);
      // Ten is the longest pass, so a pass can be filled without using a fact twice.
      EXPECT_GE(facts.size(), 10u);
      for (std::size_t i = 0; i < facts.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(facts[i] == facts[j]);
      }
    }
  }
  for (const int level : {1, 2}) {
    std::set<int> divisors;
    for (const PictureFact& fact : pictureFacts(Operation::Divide, level)) {
      EXPECT_GE(fact.second, 2);
      EXPECT_EQ(fact.first % fact.second, 0);
      // Level 1 has facts such as 9/9 and level 2 such as 18/9. Without this second side both
      // levels would divide by 2 alone.
      EXPECT_TRUE(fact.second == 2 || fact.first / fact.second == level);
      divisors.insert(fact.second);
    }
    EXPECT_EQ(divisors.size(), 8u) << level;  // 2 to 9
  }
  // The level on the left gives 1+1 to 1+9, and on the right 2+1 to 9+1: 9 + 8 = 17.
  EXPECT_EQ(pictureFacts(Operation::Add, 1).size(), 17u);  // 1+1 only once
}

TEST(PictureProblems, EscStopsAndYesGoesOnToANewPass) {
  {
    Funpack1Run run;
    run.block.activityKey = "DEMOADD";
    int step = 0;
    run.setChild([&](Machine& m) {
      // Checked in every step, so title screens are passed without counting as a step. Once Esc is
      // pushed, the question must be there at the next wait.
      if (run.shows("PRESS ANY KEY")) {
        m.pushKey(" ");
      } else if (step == 0 && run.shows("ANSWER?")) {
        m.pushKey(keys::kEsc);
        ++step;
      } else if (step == 1) {
        EXPECT_TRUE(run.shows("DO YOU WANT TO STOP?"));
        m.pushKey("y");
        ++step;
      }
    });
    EXPECT_EQ(run.run(funpack1::run).program, "PLAYHUB");
    EXPECT_EQ(run.machine().screen().rowText(10).substr(9, 21), "OK. JUST A MINUTE ...");
  }
  {
    Funpack1Run run;
    run.block.activityKey = "DEMOADD";
    run.block.operation = "X";
    PictureChild child;
    child.passes_wanted = 2;
    run.setChild([&](Machine& m) { child(m, run); });
    EXPECT_EQ(run.run(funpack1::run).program, "PLAYHUB");
    EXPECT_EQ(child.passes, 2);
    // Multiplication has 5 problems in a pass. The size must be certain before the list is split
    // at its fifth entry below.
    ASSERT_EQ(child.sentences.size(), 10u);
    // The wait at the question moves the seed, so the second pass is another.
    EXPECT_NE(std::vector<std::string>(child.sentences.begin(), child.sentences.begin() + 5),
              std::vector<std::string>(child.sentences.begin() + 5, child.sentences.end()));
  }
}

TEST(PictureProblems, LevelIsTheFirstNotPassed) {
  TimeTestTimes times;
  times.goal.fill(5);
  times.record.fill(4);
  // With every level passed the answer stays at the last one, 9. The records then change one after
  // another: entry 3 is still at 6 when entry 0 goes back to 5, so the level returns to 4, not 9.
  EXPECT_EQ(funpack1::pictureLevel(times), 9);
  times.record[3] = 6;
  EXPECT_EQ(funpack1::pictureLevel(times), 4);
  times.record[0] = 5.5;
  EXPECT_EQ(funpack1::pictureLevel(times), 1);
  times.record[0] = 5;  // equal to the goal is passed
  EXPECT_EQ(funpack1::pictureLevel(times), 4);
  EXPECT_EQ(funpack1::picturePassLength(Operation::Add), 10);
  EXPECT_EQ(funpack1::picturePassLength(Operation::Subtract), 10);
  EXPECT_EQ(funpack1::picturePassLength(Operation::Multiply), 5);
  EXPECT_EQ(funpack1::picturePassLength(Operation::Divide), 5);
}

TEST(PictureProblems, LinesFitTheScreen) {
  for (const auto& words : {std::string("GRANDMA HAS 9 HAPPY FACES TO SHARE OUT FAIRLY AMONG 9 "
                                        "FRIENDS. HOW MANY HAPPY FACES DOES EACH FRIEND GET?"),
                            std::string("A B  C")}) {
    for (const std::string& line : funpack1::wrapWords(words, 38)) EXPECT_LE(line.size(), 38u);
  }
  // "A B" fills the width of 3 exactly, and the two blanks where the line breaks appear in neither
  // line.
  EXPECT_EQ(funpack1::wrapWords("A B  C", 3), (std::vector<std::string>{"A B", "C"}));
}

// One picture of each operation, as the first problem of a pass shows it.
TEST(PictureProblems, PicturesLookAsDrawn) {
  // Seeds that start each pass with another of the things.
  struct Case {
    std::string sign;
    int intro;
    std::int16_t seed;
  };
  // The seed, the level and the two friends settle what is drawn. A change in the number or order
  // of random draws would give other pictures, and the stored ones would no longer match. The
  // names below go with these cases by index.
  const Case cases[] = {{"+", 1, 5}, {"-", 1, 1}, {"X", 1, 3}, {"/", 0, 2}};
  const char* names[] = {"picture_addition", "picture_subtraction", "picture_multiplication",
                         "picture_division"};
  for (std::size_t i = 0; i < 4; ++i) {
    Funpack1Run run;
    run.block.activityKey = "DEMOADD";
    run.block.operation = cases[i].sign;
    run.block.divisionDemoIntro = static_cast<std::int16_t>(cases[i].intro);
    run.block.randomSeed = cases[i].seed;
    setLevel(run.disk(), operationOf(cases[i].sign), 4);
    writeFriendList(run.disk(), {"DAD", "MOM"});
    PictureChild child;
    run.setChild([&](Machine& m) { child(m, run); });
    run.run(funpack1::run);
    ASSERT_EQ(child.first_pictures.size(), 1u);
    EXPECT_TRUE(test::matchesGolden(child.first_pictures[0], names[i]));
    // The title is compared once, for addition, the operation of the first case.
    if (i == 0) {
      EXPECT_TRUE(test::matchesGolden(child.title, "picture_title"));
    }
  }
}

TEST(Dispatcher, ActivityKeyAndOperationChooseTheActivity) {
  struct Case {
    std::string key;
    std::string operation;
    std::string first_screen;
  };
  // The key is matched by exact spelling and case: "demoadd", an empty key and one that belongs to
  // neither activity all lead to the drill. Within the picture problems the operation "E" is
  // treated as addition, and both signs for division lead to the same title.
  const Case cases[] = {
      {"DEMOADD", "+", "ADDITION"},
      {"DEMOADD", "-", "SUBTRACTION"},
      {"DEMOADD", "X", "MULTIPLICATION"},
      {"DEMOADD", "/", "INTRODUCTION TO DIVISION"},
      {"DEMOADD", "\xf6", "INTRODUCTION TO DIVISION"},
      {"DEMOADD", "E", "ADDITION"},
      {"CALENDER", "+", "NO BIRTHDAYS ARE ON THIS DISK YET."},
      {"ADDFACT", "X", "100 MULTIPLICATION FACTS."},
      {"", "-", "100 SUBTRACTION FACTS."},
      {"demoadd", "/", "90 DIVISION FACTS."},
      {"CRYPTO", "+", "100 ADDITION FACTS."},
  };
  for (const Case& c : cases) {
    Funpack1Run run;
    run.block.activityKey = c.key;
    run.block.operation = c.operation;
    run.block.divisionDemoIntro = 1;
    std::string shown;
    run.setChild([&](Machine& m) {
      // The screen is saved at the first wait and the run ended there, so only the opening screen
      // of the chosen activity is judged.
      shown = run.screenText();
      m.endRun(0);
    });
    run.run(funpack1::run);
    EXPECT_NE(shown.find(c.first_screen), std::string::npos) << c.key << " " << c.operation;
  }
}

}  // namespace
}  // namespace calc
