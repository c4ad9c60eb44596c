/*
 * Plays the facts drill from its introduction to the hand-over with a scripted child at the keys,
 * then checks the results screen, the tunes, the files written and the rules for time. The usual
 * path is to set the run's block or disk, hook a DrillChild in with setChild, call run, and then
 * read what the child collected. The child learns of a new problem from the run's trace, not from
 * the screen, so the exact form of the trace line for big text is part of what these tests rest
 * on. Goals and options have to be in place before run is called, because the introduction already
 * shows them.
 */
#include <gtest/gtest.h>

#include <set>

#include "funpack1/drill_rules.h"
#include "funpack1/funpack1.h"
#include "funpack1/funpack1_harness.h"
#include "parents/parents_harness.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "shared/data_files.h"

namespace calc {
namespace {

using test::answerOf;
using test::Funpack1Run;
using test::rowOf;
using test::typeKeys;

// Answers every problem the drill draws (the big text at 60, 100 in colour 1).
struct DrillChild {
  int misses_wanted = 0;           // the first problems get a wrong first try ("999")
  std::int64_t think_ms = 0;       // time before each answer
  bool backspace_trick = false;    // one-digit answers typed "7", digit, Backspace, Return
  std::vector<std::string> asked;  // every problem shown
  std::string results;             // the results screen
  std::size_t seen = 0;
  bool owe_right = false;
  int right_answer = 0;

  // Each call deals with one wait for a key: a new problem, a correction still owed, or a screen
  // to leave. The member seen marks how far the trace has been read, so a problem is taken up once
  // although the trace keeps growing.
  void operator()(Machine& m, Funpack1Run& run) {
    while (seen < run.trace.size()) {
      const std::string& line = run.trace[seen++];
      const std::string prefix = "@big 60 100 1 \"";
      if (line.rfind(prefix, 0) != 0) continue;
      // The problem is what stands between the quotes; the extra 1 in the length drops the closing
      // quote.
      const std::string problem = line.substr(prefix.size(), line.size() - prefix.size() - 1);
      asked.push_back(problem);
      m.passMs(think_ms);
      right_answer = answerOf(problem);
      // The current problem is already in asked, so misses_wanted = 6 spoils exactly problems 1 to
      // 6. The 999 goes in without Return, and owe_right leaves the right answer to the next call,
      // after the drill has reacted.
      if (static_cast<int>(asked.size()) <= misses_wanted) {
        typeKeys(m, "999");
        owe_right = true;
      } else {
        answer(m);
      }
      return;
    }
    if (owe_right) {
      owe_right = false;
      answer(m);
      return;
    }
    if (run.shows("PRESS ANY KEY TO CONTINUE")) {
      // The text is copied before the key is pushed, since the key lets the program move on from
      // this screen.
      if (run.shows("HERE IS HOW YOU DID")) results = run.screenText();
      m.pushKey(" ");
    }
  }

  void answer(Machine& m) {
    const std::string digits = std::to_string(right_answer);
    if (backspace_trick && digits.size() == 1) {
      typeKeys(m, "7" + digits + std::string(keys::kBackspace));
    } else {
      typeKeys(m, digits);
    }
    m.pushKey(keys::kReturn);
  }
};

// Cuts blanks only. A row of nothing but blanks returns early, so the search for the last
// character below finds one.
std::string trimmed(const std::string& text) {
  const auto begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// A centred line as the results show it.
void expectCentred(const std::string& screen, int n, const std::string& text) {
  const std::string line = rowOf(screen, n);
  EXPECT_EQ(trimmed(line), text) << "row " << n;
  // The column counted from 1 is half of 42 less the length, and at least 1; find counts from 0,
  // hence the final - 1. YOU DID IT, ANNA has 16 characters, so (42 - 16) / 2 = 13 and the text
  // must start at index 12. A text that is not in the row gives npos and fails here too.
  EXPECT_EQ(line.find(text),
            static_cast<std::size_t>(std::max(1, (42 - static_cast<int>(text.size())) / 2) - 1))
      << "row " << n;
}

// The member problems is how many facts are asked, total how many the drill numbers and scores.
// They differ for division, where 9 of the 90 codes are skipped: 81 problems appear, yet the
// results must read 90 right against a goal of 85.
struct DrillCase {
  std::string operation;
  std::size_t problems;
  int total;
};

TEST(FactsDrill, AsksEveryFactOnceAndMeetsTheGoals) {
  const DrillCase cases[] = {
      {"+", 100, 100}, {"-", 100, 100}, {"X", 100, 100}, {"/", 81, 90}, {"\xf6", 81, 90}};
  for (const DrillCase& c : cases) {
    Funpack1Run run;
    run.block.operation = c.operation;
    run.block.activityKey = "ADDFACT";
    DrillChild child;
    child.backspace_trick = true;
    // The child is captured by reference, so what it gathers during the run can be read
    // afterwards; a copy would take its lists with it.
    run.setChild([&](Machine& m) { child(m, run); });
    const HandOver out = run.run(funpack1::run);

    EXPECT_EQ(out.kind, HandOver::Kind::Chain);
    EXPECT_EQ(out.program, "PLAYHUB");
    ASSERT_EQ(child.asked.size(), c.problems) << c.operation;
    // Equal sizes mean that no problem was repeated, and the lookup of each code that is not
    // skipped means that none was left out.
    const std::set<std::string> distinct(child.asked.begin(), child.asked.end());
    EXPECT_EQ(distinct.size(), c.problems) << c.operation;
    const Operation op = operationOf(c.operation);
    for (int code = 0; code < c.total; ++code) {
      if (funpack1::drillFactSkipped(op, code)) continue;
      EXPECT_EQ(distinct.count(funpack1::drillFact(op, code).text), 1u) << code;
    }
    for (const std::string& problem : child.asked)
      EXPECT_EQ(problem.find("/ 0 "), std::string::npos);

    const std::string& s = child.results;
    expectCentred(s, 2, "HERE IS HOW YOU DID, ANNA.");
    EXPECT_EQ(trimmed(rowOf(s, 10)).substr(0, 12), "YOUR TIME   ");
    EXPECT_NE(
        rowOf(s, 10).find(
            "     YOUR GOAL   " +
            std::string(op == Operation::Add || op == Operation::Subtract ? " 5:00" : " 6:00")),
        std::string::npos);
    expectCentred(s, 12,
                  "NUMBER RIGHT : " + std::to_string(c.total) +
                      "     YOUR GOAL : " + std::to_string(c.total - 5));
    expectCentred(s, 18, "YOU DID IT, ANNA");
    expectCentred(s, 20, "YOU MAY CHOOSE A SPECIAL TREAT!");
    EXPECT_EQ(trimmed(rowOf(s, 16)), "");
    expectCentred(s, 25, "PRESS ANY KEY TO CONTINUE");
    // A happy tune, and nothing written back but the drill's line of the history.
    EXPECT_EQ(run.playedFrom(run.block.happyTunes), 1);
    EXPECT_EQ(run.playedFrom(run.block.sadTunes), 0);
    EXPECT_EQ(run.traced("@write"), 1);
    EXPECT_EQ(run.traced("@write HISTORY.CSV"), 1);
  }
}

TEST(FactsDrill, MissesAndSlownessAreToldOnTheirOwnRows) {
  struct Case {
    int misses;
    std::int64_t think_ms;
    std::vector<std::pair<int, std::string>> lines;
  };
  // Five misses are allowed, so 6 is the first count that fails. 100 answers at 4000 ms take 400
  // seconds, or 6:40, which is over the 6:00 of multiplication. When both goals fail the speed
  // line keeps row 16 and the other two move down by four rows.
  const Case cases[] = {
      {6, 0, {{16, "WORK ON GETTING THEM RIGHT."}, {20, "KEEP TRYING!  YOU CAN DO IT NEXT TIME!"}}},
      {0,
       4000,
       {{16, "YOU NEED TO WORK ON YOUR SPEED."}, {20, "KEEP TRYING!  YOU CAN DO IT NEXT TIME!"}}},
      {7,
       4000,
       {{16, "YOU NEED TO WORK ON YOUR SPEED."},
        {20, "WORK ON GETTING THEM RIGHT."},
        {24, "KEEP TRYING!  YOU CAN DO IT NEXT TIME!"}}},
  };
  for (const Case& c : cases) {
    Funpack1Run run;
    run.block.operation = "X";
    DrillChild child;
    child.misses_wanted = c.misses;
    child.think_ms = c.think_ms;
    run.setChild([&](Machine& m) { child(m, run); });
    run.run(funpack1::run);

    // A missed fact comes back, so every miss is one more problem shown.
    EXPECT_EQ(child.asked.size(), 100u + static_cast<std::size_t>(c.misses));
    const std::string& s = child.results;
    // Only first tries count: a fact that is missed and later solved stays missed, so 6 misses
    // leave 94 right even though 106 problems were shown.
    EXPECT_NE(rowOf(s, 12).find("NUMBER RIGHT :" + numText(100 - c.misses)), std::string::npos);
    for (const auto& [n, text] : c.lines) expectCentred(s, n, text);
    // The last screen and the saved results are both searched, so the praise can't slip in after
    // the results either.
    EXPECT_FALSE(run.shows("YOU DID IT"));
    EXPECT_EQ(s.find("YOU DID IT"), std::string::npos);
    EXPECT_EQ(run.playedFrom(run.block.sadTunes), 1);
    EXPECT_EQ(run.playedFrom(run.block.happyTunes), 0);
    if (c.misses > 0) {
      EXPECT_EQ(run.traced("@tone 800"), c.misses);
    }
  }
}

TEST(FactsDrill, TheTimeIsThatOfTheLastRightAnswer) {
  Funpack1Run run;
  run.block.operation = "-";
  DrillChild child;
  child.think_ms = 1870;  // 100 answers: 187 seconds and the key polls
  run.setChild([&](Machine& m) { child(m, run); });
  run.run(funpack1::run);
  // 187 seconds are 3:07. The check stops at 3:0 to leave the key polls room up to 3:09.
  EXPECT_NE(rowOf(child.results, 10).find("YOUR TIME    3:0"), std::string::npos) << child.results;
  // Within a goal of five minutes: the goals are met.
  EXPECT_NE(child.results.find("YOU DID IT, ANNA"), std::string::npos);
}

TEST(FactsDrill, SoundOffPlaysNothing) {
  Funpack1Run run;
  run.block.soundFlag = 0;
  DrillChild child;
  // Eight misses would bring eight tones and a sad tune with the sound on. The message checked at
  // the end proves that the misses did happen, so the zero counts mean something.
  child.misses_wanted = 8;
  run.setChild([&](Machine& m) { child(m, run); });
  run.run(funpack1::run);
  EXPECT_EQ(run.traced("@play"), 0);
  EXPECT_EQ(run.traced("@tone 800"), 0);
  EXPECT_NE(child.results.find("WORK ON GETTING THEM RIGHT."), std::string::npos);
}

TEST(FactsDrill, EscAsksAndNoGoesOnWhileYesStops) {
  Funpack1Run run;
  int step = 0;
  std::string asked;
  // Each step answers one wait. Steps 1, 2 and 4 have no condition of their own on the screen, so
  // the question or the restored prompt must be there at the very next wait.
  run.setChild([&](Machine& m) {
    if (step == 0 && run.shows("PRESS ANY KEY")) {
      m.pushKey(keys::kEsc);
      ++step;
    } else if (step == 1) {
      EXPECT_TRUE(run.shows("    DO YOU WANT TO STOP?     "));
      m.pushKey("q");  // ignored
      m.pushKey("N");
      ++step;
    } else if (step == 2) {
      EXPECT_TRUE(run.shows("       PRESS ANY KEY TO CONTINUE"));
      EXPECT_TRUE(run.shows(" PRESS <Esc> ANYTIME TO STOP "));
      m.pushKey(" ");
      ++step;
    } else if (step == 3 && run.shows("<ALL 100 PROBLEMS>")) {
      // Esc comes before any answer is given, which is why the saved screen must still show 100
      // problems left.
      m.pushKey(keys::kEsc);
      ++step;
    } else if (step == 4) {
      asked = run.screenText();
      m.pushKey("y");
      ++step;
    }
  });
  const HandOver out = run.run(funpack1::run);
  EXPECT_EQ(out.program, "PLAYHUB");
  EXPECT_NE(asked.find("DO YOU WANT TO STOP?"), std::string::npos);
  EXPECT_NE(asked.find("PROBLEMS LEFT :  100"), std::string::npos);
  EXPECT_EQ(run.machine().screen().rowText(10).substr(9, 21), "OK. JUST A MINUTE ...");
}

TEST(FactsDrill, IntroductionNamesTheGoals) {
  Funpack1Run run;
  run.block.operation = "/";
  writeDrillGoal(run.disk(), Operation::Divide, DrillGoal{12, "12:30"});
  std::string intro;
  run.setChild([&](Machine& m) {
    intro = run.screenText();
    // Ending the run at the first wait leaves the introduction as the only screen seen. It names
    // 90 facts, the numbered total, not the 81 that are asked.
    m.endRun(0);
  });
  run.run(funpack1::run);
  expectCentred(intro, 8, "ANNA, YOU WILL BE GIVEN ALL");
  expectCentred(intro, 10, "90 DIVISION FACTS.");
  expectCentred(intro, 12, "YOUR GOAL IS TO SOLVE THEM");
  expectCentred(intro, 14, "WITHIN A TIME OF 12:30");
  expectCentred(intro, 16, "WITHOUT MISSING MORE THAN 12.");
  expectCentred(intro, 24, "PRESS ANY KEY TO CONTINUE");
}

TEST(FactsDrill, PlainModeKeepsTheGraphicsScreenForTheResults) {
  Funpack1Run run(false);
  DrillChild child;
  run.setChild([&](Machine& m) { child(m, run); });
  run.run(funpack1::run);
  EXPECT_EQ(run.machine().screen().mode(), ScreenMode::Graphics);
  EXPECT_NE(child.results.find("HERE IS HOW YOU DID, ANNA."), std::string::npos);
  EXPECT_NE(child.results.find("YOU MAY CHOOSE A SPECIAL TREAT!"), std::string::npos);
}

TEST(DrillRules, TimeTextsAndTheirComparison) {
  EXPECT_EQ(funpack1::drillTimeText(0), " 0:00");
  EXPECT_EQ(funpack1::drillTimeText(187), " 3:07");
  EXPECT_EQ(funpack1::drillTimeText(720), "12:00");
  EXPECT_EQ(funpack1::drillTimeText(6000 + 65), "01:05");  // past 99 minutes: the last two digits
  // Compared as seconds: a goal written with "0" before its minutes counts as one with a blank.
  struct Case {
    long elapsed;
    const char* goal;
    bool within;
  };
  // Compared as text, " 3:21" would sort before "01:00" because a blank comes before "0", and the
  // slow run would pass; as seconds, 201 is over 60. Likewise 6065 seconds print as 01:05 but are
  // not within a goal of 65. A time equal to the goal, such as 300 against 5:00, is within it.
  for (const Case& c :
       {Case{187, " 5:00", true}, Case{720, " 9:59", false}, Case{300, " 5:00", true},
        Case{301, " 5:00", false}, Case{201, "01:00", false}, Case{201, " 1:00", false},
        Case{45, "01:00", true}, Case{201, "05:00", true}, Case{6065, "01:05", false},
        Case{59, " 0:59", true}}) {
    EXPECT_EQ(funpack1::drillTimeWithin(c.elapsed, c.goal), c.within) << c.elapsed << c.goal;
  }
}

// A run of 3 min 21 s against the goals as option 2 writes them and as older files hold them.
TEST(FactsDrill, TheGoalTimeIsEnforcedWhateverItsPadding) {
  struct Case {
    std::string goal;
    bool rewarded;
  };
  // The goals 3:20 and 3:21 stand on either side of the limit for a run of 201 seconds.
  for (const Case& c : {Case{" 1:00", false}, Case{"01:00", false}, Case{" 5:00", true},
                        Case{"05:00", true}, Case{" 3:20", false}, Case{" 3:21", true}}) {
    Funpack1Run run;
    writeDrillGoal(run.disk(), Operation::Add, DrillGoal{5, c.goal});
    DrillChild child;
    child.think_ms = 2010;  // 100 answers: 201 seconds and the key polls
    run.setChild([&](Machine& m) { child(m, run); });
    run.run(funpack1::run);
    // Checked first, since the two goals next to the limit only tell something if the run took
    // exactly 3:21.
    ASSERT_NE(rowOf(child.results, 10).find("YOUR TIME    3:21"), std::string::npos)
        << child.results;
    EXPECT_EQ(child.results.find("YOU DID IT, ANNA") != std::string::npos, c.rewarded) << c.goal;
    EXPECT_EQ(child.results.find("YOU NEED TO WORK ON YOUR SPEED.") == std::string::npos,
              c.rewarded)
        << c.goal;
  }
}

// The goal as the parent options' option 2 stores it, one program after the other: 60 and 300
// seconds typed, a run of 3 min 21 s.
TEST(FactsDrill, AGoalSetInTheParentOptionsHolds) {
  for (const auto& [typed, rewarded] : {std::pair{"60", false}, std::pair{"300", true}}) {
    test::ParentsRun parents;
    parents.type("2C1").type("5\r").type(std::string(typed) + std::string(keys::kReturn)).type("S");
    parents.run();
    Funpack1Run run;
    // The two programs run on separate disks, so the bytes of the goal file are carried over as
    // the first program left them. 60 seconds is less than the 201 of the run and 300 is more.
    run.disk().write("ALL100.DAT", parents.bytes("ALL100.DAT"));
    DrillChild child;
    child.think_ms = 2010;
    run.setChild([&](Machine& m) { child(m, run); });
    run.run(funpack1::run);
    ASSERT_NE(rowOf(child.results, 10).find("YOUR TIME    3:21"), std::string::npos)
        << child.results;
    EXPECT_EQ(child.results.find("YOU DID IT, ANNA") != std::string::npos, rewarded) << typed;
  }
}

}  // namespace
}  // namespace calc
