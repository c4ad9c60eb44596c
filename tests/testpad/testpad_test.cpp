#include <gtest/gtest.h>

#include <map>
#include <string>

#include "shared/fractions/files.h"
#include "testpad/test_file.h"
#include "testpad/testpad_harness.h"

namespace calc::testpad {
namespace {

using test::pad::PadRun;

bool chainedToHub(const HandOver& hand_over) {
  return hand_over.kind == HandOver::Kind::Chain && hand_over.program == "FRACHUB";
}

TEST(Testpad, TestMadeInTheEditorIsTakenScoredPrintedAndCounted) {
  PadRun run;
  // Three problems from topics, a typed one (its first answer refused: not in lowest terms),
  // the typed one moved to the front, saved.
  run.keys("a t 3 RETURN RETURN  a t 1 3 RETURN N RETURN  a t 1 8 RETURN RETURN");
  run.keys("a y");
  run.type("1/2 + 1/4 =");
  run.keys("RETURN");
  run.type("6/8");
  run.keys("RETURN");
  run.onIdle([&run](Machine&) {
    if (run.row(22).find("Write the answer in lowest terms.") == std::string::npos) return;
    run.onIdle(nullptr);
    for (int i = 0; i < 3; ++i) run.keys("BACKSPACE");
    run.type("3/4");
    run.keys("RETURN m 4 RETURN 1 RETURN s ESC");
  });
  HandOver hand_over;
  EXPECT_TRUE(chainedToHub(hand_over = run.edit()));
  const StoredTest stored = readTest(run.disk());
  ASSERT_EQ(stored.state, TestState::Stored);
  ASSERT_EQ(stored.problems.size(), 4U);
  EXPECT_EQ(stored.problems[0].topic, 0);
  EXPECT_EQ(stored.problems[0].question, "1/2 + 1/4 =");
  EXPECT_EQ(stored.problems[0].answer, "3/4");
  EXPECT_EQ(stored.problems[1].topic, 3);
  EXPECT_EQ(stored.problems[2].topic, 13);
  EXPECT_EQ(stored.problems[3].topic, 18);

  writeNodeCounts(run.disk(), run.block().studentName, {{21, {2, 1}}});
  // The student answers from the stored test, the third problem wrongly.
  run.onIdle([&run, test = stored.problems](Machine&) {
    if (run.row(13).find("Your answer :") != std::string::npos) {
      const int number = std::stoi(run.row(3).substr(9));
      const TestProblem& problem = test[static_cast<std::size_t>(number - 1)];
      EXPECT_NE(run.row(10).find(problem.question), std::string::npos);
      run.type(number == 3 ? "99" : problem.answer);
      run.keys("RETURN");
      return;
    }
    if (run.row(1).find("Test Results") != std::string::npos) {
      EXPECT_EQ(run.row(20), "  Score : 3 of 4 (75%)                  ");
      EXPECT_EQ(run.row(5).substr(33, 5), "WRONG");
      EXPECT_EQ(run.row(3).substr(0, 20), "  1. 1/2 + 1/4 = 3/4");
      run.onIdle(nullptr);
      run.keys("p SPACE");
    }
  });
  EXPECT_TRUE(chainedToHub(run.test()));
  EXPECT_EQ(run.idleKeys(), 0);

  const std::vector<std::string> jobs = run.printJobs();
  ASSERT_EQ(jobs.size(), 1U);
  const std::string& job = jobs[0];
  EXPECT_NE(job.find("TEST RESULTS FOR : Tovi\n"), std::string::npos) << job;
  EXPECT_NE(job.find("  1. 1/2 + 1/4 = 3/4   RIGHT\n"), std::string::npos) << job;
  EXPECT_NE(job.find("  3. " + stored.problems[2].question + " 99   WRONG, ANSWER " +
                     stored.problems[2].answer + "\n"),
            std::string::npos)
      << job;
  EXPECT_NE(job.find("Score : 3 of 4 (75%)\n\f"), std::string::npos) << job;

  // Improper to mixed (node 21) adds to what was there; the typed problem counts nowhere.
  const std::string& name = run.block().studentName;
  EXPECT_EQ(readResults(run.disk(), name)[21].correct, 3);
  EXPECT_EQ(readResults(run.disk(), name)[21].wrong, 1);
  EXPECT_EQ(readResults(run.disk(), name)[27].wrong, 1);    // different denominator
  EXPECT_EQ(readResults(run.disk(), name)[11].correct, 1);  // fraction to decimal
  EXPECT_EQ(readResults(run.disk(), name)[1].correct, 0);
}

TEST(Testpad, DamagedTestIsReportedAndKeptAndTheEditorStartsEmpty) {
  PadRun run;
  const std::string damaged = "CALCULIA TEST 1\r\n3|7/3 =|14/6\r\n";
  ASSERT_TRUE(run.disk().write(kTestFile, damaged));
  bool told = false;
  run.onIdle([&](Machine&) {
    if (run.row(10).find("The stored test is damaged.") != std::string::npos) {
      told = true;
      run.keys("SPACE");
    } else if (run.row(3).find("No problems yet.") != std::string::npos) {
      run.onIdle(nullptr);
      // Saving over it is asked first; no keeps it.
      run.keys("a y");
      run.type("2 + 2 =");
      run.keys("RETURN 4 RETURN s n ESC n");
    }
  });
  EXPECT_TRUE(chainedToHub(run.edit()));
  EXPECT_TRUE(told);
  EXPECT_EQ(*run.disk().read(kTestFile), damaged);
}

TEST(Testpad, DamagedTestGivesTheStandardTest) {
  PadRun run;
  ASSERT_TRUE(run.disk().write(kTestFile, "nonsense"));
  int problems = 0;
  run.onIdle([&](Machine&) {
    if (run.row(10).find("The stored test is damaged.") != std::string::npos) {
      run.keys("SPACE");
    } else if (run.row(13).find("Your answer :") != std::string::npos) {
      ++problems;
      run.keys("1 RETURN");
    } else if (run.row(1).find("Test Results") != std::string::npos) {
      EXPECT_EQ(run.row(20).substr(0, 15), "  Score : 0 of ");
      run.onIdle(nullptr);
      run.keys("SPACE");
    }
  });
  EXPECT_TRUE(chainedToHub(run.test()));
  EXPECT_EQ(problems, 10);
  EXPECT_EQ(*run.disk().read(kTestFile), "nonsense");
  EXPECT_EQ(run.idleKeys(), 0);
}

TEST(Testpad, StoppingTheTestCountsTheProblemsAnswered) {
  PadRun run;
  ASSERT_TRUE(writeTest(run.disk(), {{3, "7/3 =", "2 1/3"}, {4, "1 1/2 =", "3/2"}}));
  run.type("2+1/3");
  run.keys("RETURN ESC n ESC y");
  EXPECT_TRUE(chainedToHub(run.test()));
  EXPECT_EQ(readResults(run.disk(), run.block().studentName)[21].correct, 1);
  EXPECT_EQ(readResults(run.disk(), run.block().studentName)[22].wrong, 0);
  EXPECT_EQ(run.idleKeys(), 0);
}

TEST(Testpad, EditorPrintsTheTestWithOrWithoutAnswersAndWaitsForThePrinter) {
  PadRun run;
  ASSERT_TRUE(writeTest(run.disk(), {{0, "2 + 2 =", "4"}, {3, "7/3 =", "2 1/3"}}));
  run.machine().printer().setReady(false);
  run.keys("p n");
  int printed = 0;
  run.onIdle([&](Machine& m) {
    if (run.row(25).find("PRINTER NOT READY") != std::string::npos) {
      m.printer().setReady(true);
      run.keys("SPACE");
    } else if (run.row(22).find("Test printed.") != std::string::npos) {
      // The delete after the second print is not saved.
      run.keys(++printed == 1 ? "p y" : "d 1 RETURN ESC n");
      if (printed == 2) run.onIdle(nullptr);
    }
  });
  EXPECT_TRUE(chainedToHub(run.edit()));
  const std::vector<std::string> jobs = run.printJobs();
  ASSERT_EQ(jobs.size(), 2U);
  const std::string head = "\nFRACTION TEST\n\nNAME : ____________________\n\n";
  EXPECT_EQ(jobs[0], head + "  1. 2 + 2 = __________\n\n  2. 7/3 = __________\n\n\f");
  EXPECT_EQ(jobs[1], head + "  1. 2 + 2 = 4\n\n  2. 7/3 = 2 1/3\n\n\f");
  EXPECT_EQ(readTest(run.disk()).problems.size(), 2U);
  EXPECT_EQ(run.idleKeys(), 0);
}

}  // namespace
}  // namespace calc::testpad
