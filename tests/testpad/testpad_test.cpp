/*
 * Drives TESTPAD's editor and test with scripted keys and checks the screen, the stored test, the
 * print jobs and the results file. Queued keys go first; once they run out, the idle callback
 * reads the screen and queues the keys that fit it. When neither gives a key, the harness presses
 * Esc or y and counts it, so an idle count of zero means the script met each question asked.
 * workedOut and inForm compute the standard test's answers from its text, apart from the program.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "shared/fractions/files.h"
#include "support/exact_fraction.h"
#include "testpad/test_file.h"
#include "testpad/testpad_harness.h"

namespace calc::testpad {
namespace {

using test::pad::PadRun;

bool chainedToHub(const HandOver& hand_over) {
  return hand_over.kind == HandOver::Kind::Chain && hand_over.program == "FRACHUB";
}

// The move puts the typed fourth problem in place 1, so topics added as 3, 13, 18, 0 are stored as
// 0, 3, 13, 18. The checks by number rest on that order: number 3 is topic 13, the one answered
// wrongly.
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
  // The correction may only be typed once the refusal is on the screen, so it waits in the
  // callback and not in the key list. An early return without keys would cost an idle key and fail
  // the zero count at the end.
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

  // Node 21 starts at 2 right and 1 wrong, so one right answer to topic 3 must give 3 and 1.
  // Overwriting the counts would leave 1 and 0.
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
      EXPECT_EQ(run.row(19), "  Score : 3 of 4 (75%)                  ");
      EXPECT_EQ(run.row(20), std::string(40, ' '));
      // A right answer takes one row and a missed one two: problems 1 and 2 are on rows 3 and 4,
      // problem 3 on row 5 with its right answer on row 6.
      EXPECT_EQ(run.row(5).substr(33, 5), "WRONG");
      EXPECT_EQ(run.row(6),
                "     Answer: " + test[2].answer + std::string(27 - test[2].answer.size(), ' '));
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

// What a problem of the standard test comes to, worked out from its text alone: "7/3 =",
// "1/5 X 8 =", "2/7 \xF6 1/3 =", "N+5 = 12", "3K = 12", "2/3 = B/12".
test::Exact workedOut(const std::string& question) {
  using test::Exact;
  using test::parseExact;
  // An equals sign with a blank on both sides has something after it: an equation or a ratio. The
  // other questions end in the sign, as "7/3 =" does, and go on to the part below.
  const std::size_t equals = question.find(" = ");
  if (equals != std::string::npos) {
    const std::string left = question.substr(0, equals);
    const std::string right = question.substr(equals + 3);
    const Exact value = parseExact(right);
    // B/12 is no number, which parseExact shows by a denominator of 0. For 2/3 = B/12, c is 12,
    // and 2/3 times 12 makes B = 8.
    if (value.den == 0) {  // a ratio: a/b = V/c
      const Exact c = parseExact(right.substr(right.find('/') + 1));
      return test::mul(parseExact(left), c);
    }
    // X is missing from the letters because it is the times sign in these questions.
    const std::size_t letter = left.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWYZ");
    const std::string before = left.substr(0, letter);
    const std::string after = left.substr(letter + 1);
    // What follows the letter is undone first, then the factor before it is divided out. N+5 = 12
    // has no factor and gives 12 - 5 = 7; 3K = 12 has nothing after the letter and gives 12 / 3 =
    // 4.
    Exact rest = value;
    if (!after.empty()) {
      const Exact number = parseExact(after.substr(1));
      if (after[0] == '+') rest = test::sub(value, number);
      if (after[0] == '-') rest = test::add(value, number);
      if (after[0] == '/') rest = test::mul(value, number);
    }
    return before.empty() ? rest : test::div(rest, parseExact(before));
  }
  const std::string sum = question.substr(0, question.size() - 2);
  // The signs are sought with their blanks, so the slash inside a fraction is not taken for one,
  // and at + 3 steps over blank, sign and blank. 2/7 \xF6 1/3 passes the three checks below and
  // divides to 6/7.
  for (const char* sign : {" + ", " - ", " X ", " \xF6 "}) {
    const std::size_t at = sum.find(sign);
    if (at == std::string::npos) continue;
    const Exact a = parseExact(sum.substr(0, at));
    const Exact b = parseExact(sum.substr(at + 3));
    if (sign[1] == '+') return test::add(a, b);
    if (sign[1] == '-') return test::sub(a, b);
    if (sign[1] == 'X') return test::mul(a, b);
    return test::div(a, b);
  }
  // Without a sign the question only asks for another form, so the number itself is the value.
  return parseExact(sum);
}

// The value written in the form a line asks for ("Write it as a mixed number.").
std::string inForm(const std::string& advice, test::Exact value) {
  if (advice.find("a percent") != std::string::npos) return test::percentText(value);
  if (advice.find("a decimal") != std::string::npos) return test::decimalText(value);
  if (advice.find("a mixed number") != std::string::npos) return test::mixedText(value);
  return test::fractionText(value);
}

// Ten right values in another form, each told what is wrong with its form and corrected: the
// score counts the values and tells the hinted ones apart, the results file counts them missed.
TEST(Testpad, StandardTestAnsweredInOtherFormsIsToldTheFormAndScoresEachMissWithItsAnswer) {
  PadRun run;
  int problems = 0;
  int told = 0;
  std::vector<std::string> typed;
  bool scored = false;
  run.onIdle([&](Machine&) {
    if (run.row(13).find("Your answer :") != std::string::npos) {
      // The question starts at column 4 and ends at the last character that is not blank. If that
      // is index 8, the length is 8 - 3 = 5, just enough for "7/3 =".
      const std::string question = run.row(10).substr(4, run.row(10).find_last_not_of(' ') - 3);
      const test::Exact value = test::lowest(workedOut(question));
      // Every problem says what it asks for.
      EXPECT_NE(run.row(6).find_first_not_of(' '), std::string::npos) << question;
      // The hint on row 15 tells the second visit to a problem from the first. For 7/3 the first
      // visit types 14/6, the second 2 1/3 if row 16 asks for a mixed number.
      if (run.row(15).find("Right value, ") == std::string::npos) {
        ++problems;
        // Twice the numerator over twice the denominator: the value, never the form asked.
        run.type(std::to_string(2 * value.num) + "/" + std::to_string(2 * value.den));
      } else {
        ++told;
        // What is wrong with the form typed, then what to change.
        EXPECT_TRUE(run.row(15).starts_with("  Right value, but ")) << question;
        EXPECT_EQ(run.row(15).find("wrong form"), std::string::npos) << run.row(15);
        const std::string advice = run.row(16);
        EXPECT_EQ(advice.substr(0, 11), "  Write it ") << question;
        typed.push_back(inForm(advice, value));
        run.type(typed.back());
      }
      run.keys("RETURN");
      return;
    }
    // Both results pages have the same heading; the flag sends the first page here and the second
    // to the block below.
    if (run.row(1).find("Test Results") != std::string::npos && !scored) {
      scored = true;
      EXPECT_EQ(run.row(19).substr(0, 25), "  Score : 10 of 10 (100%)");
      EXPECT_EQ(run.row(20).substr(0, 37), "  10 of them after a hint on the form");
      // Each problem on two rows: the mark, then the right answer with its form.
      for (int i = 0; i < 8; ++i) {
        // Eight problems at two rows each fill rows 3 to 18, right above the score on row 19.
        // Problems 9 and 10 go to the second page.
        const std::string mark = run.row(3 + 2 * i);
        const std::string answer = run.row(4 + 2 * i);
        EXPECT_EQ(mark.substr(33, 5), "FORM ") << mark;
        EXPECT_NE(answer.find("     Answer: "), std::string::npos) << answer;
        EXPECT_NE(answer.find(" ("), std::string::npos) << answer;
        EXPECT_NE(answer.find(typed[static_cast<std::size_t>(i)]), std::string::npos) << answer;
      }
      EXPECT_NE(run.row(21).find("N = Next page of results"), std::string::npos);
      run.keys("n");
      return;
    }
    if (run.row(1).find("Test Results") != std::string::npos) {
      EXPECT_EQ(run.row(3).substr(0, 5), "  9. ");
      EXPECT_EQ(run.row(5).substr(0, 5), " 10. ");
      // The equation and the ratio answer with their letter before the value.
      EXPECT_NE(run.row(4).find(" = " + typed[8] + " "), std::string::npos) << run.row(4);
      EXPECT_NE(run.row(6).find(" = " + typed[9] + " "), std::string::npos) << run.row(6);
      for (const int row : {3, 4, 5, 6}) {
        EXPECT_EQ(run.row(row).find("WRONG"), std::string::npos) << run.row(row);
      }
      run.onIdle(nullptr);
      run.keys("p SPACE");
    }
  });
  EXPECT_TRUE(chainedToHub(run.test()));
  EXPECT_EQ(problems, 10);
  EXPECT_EQ(told, 10);
  EXPECT_TRUE(scored);
  EXPECT_EQ(run.idleKeys(), 0);
  // The printout scores as the screen does.
  const std::vector<std::string> jobs = run.printJobs();
  ASSERT_EQ(jobs.size(), 1U);
  EXPECT_NE(jobs[0].find("Score : 10 of 10 (100%)\n10 of them after a hint on the form\n"),
            std::string::npos)
      << jobs[0];
  // Corrected after a hint, as a second try: missed in the results file.
  const ResultsTable results = readResults(run.disk(), run.block().studentName);
  int missed = 0;
  // Nodes count from 1, so entry 0 is left out. The misses are summed because several problems may
  // fall under one node.
  for (int node = 1; node <= kReportNodes; ++node) {
    EXPECT_EQ(results[static_cast<std::size_t>(node)].correct, 0) << node;
    missed += results[static_cast<std::size_t>(node)].wrong;
  }
  EXPECT_EQ(missed, 10);
}

// "0.10" for 1/10: the extra zero is named, and the answer typed again without it is right.
TEST(Testpad, ExtraZerosAreToldAndTheAnswerWithoutThemIsRight) {
  PadRun run;
  ASSERT_TRUE(writeTest(run.disk(), {{18, "1/10 =", "0.1"},
                                     {25, "N+5 = 12", "7"},
                                     {22, "73/100 =", "73%"},
                                     {3, "7/3 =", "2 1/3"}}));
  // The question read off the screen is the key, so no problem number is needed. A question not
  // listed here makes at() throw and fails the test.
  const std::map<std::string, std::pair<std::string, std::string>> zeros = {
      {"1/10 =", {"0.10", "0.1"}},
      {"N+5 = 12", {"07", "7"}},
      {"73/100 =", {"073%", "73%"}},
      {"7/3 =", {"02 1/3", "2 1/3"}}};
  std::vector<std::string> faults;
  bool scored = false;
  run.onIdle([&](Machine&) {
    if (run.row(13).find("Your answer :") != std::string::npos) {
      const std::string question = run.row(10).substr(4, run.row(10).find_last_not_of(' ') - 3);
      const auto& [with_zero, without] = zeros.at(question);
      const bool told = run.row(15).find("Right value") != std::string::npos;
      // Both messages are 29 characters long after a margin of two, so this cut drops the padding
      // and the joined text can be compared whole.
      if (told) faults.push_back(run.row(15).substr(2, 29) + "|" + run.row(16).substr(2, 29));
      run.type(told ? without : with_zero);
      run.keys("RETURN");
      return;
    }
    if (run.row(1).find("Test Results") != std::string::npos) {
      scored = true;
      // Unlike a wrong form, an extra zero costs nothing: the marks are RIGHT, row 20 counts no
      // hint, and each problem takes a single row.
      EXPECT_EQ(run.row(19).substr(0, 23), "  Score : 4 of 4 (100%)");
      EXPECT_EQ(run.row(20), std::string(40, ' '));
      for (const int row : {3, 4, 5, 6}) EXPECT_EQ(run.row(row).substr(33, 5), "RIGHT");
      run.onIdle(nullptr);
      run.keys("SPACE");
    }
  });
  EXPECT_TRUE(chainedToHub(run.test()));
  EXPECT_TRUE(scored);
  EXPECT_EQ(faults, std::vector<std::string>(
                        4, "Right value, with an extra 0.|Write it without the extra 0."));
  EXPECT_EQ(readResults(run.disk(), run.block().studentName)[11].correct, 1);
  EXPECT_EQ(readResults(run.disk(), run.block().studentName)[11].wrong, 0);
  EXPECT_EQ(run.idleKeys(), 0);
}

TEST(Testpad, EditorListsTheTopicsByNameAndChecksATypedProblemsAnswer) {
  PadRun run;
  run.keys("a t");
  bool listed = false;
  run.onIdle([&](Machine&) {
    if (run.row(1).find("Topic number (ESC=Cancel) :") != std::string::npos) {
      listed = true;
      EXPECT_EQ(run.row(2).substr(0, 30), "  3 Forming: Improper to Mixed");
      EXPECT_EQ(run.row(25).substr(0, 10), " 28 Ratios");
      // Esc leaves the topic list without adding a problem. The typed question then holds a
      // letter, which the editor refuses.
      run.keys("ESC a y");
      run.type("N+5 = 12");
      run.keys("RETURN");
      return;
    }
    if (run.row(22).find("Type numbers, one of + - X /, and =.") != std::string::npos) {
      for (int i = 0; i < 8; ++i) run.keys("BACKSPACE");
      run.type("1/2 + 1/4 =");
      run.keys("RETURN");
      run.type("1/2");
      run.keys("RETURN");
      return;
    }
    // The editor works out the sum itself, 2/4 + 1/4 = 3/4, and so refuses 1/2. Clearing the
    // callback keeps the correction from being typed twice.
    if (run.row(22).find("That is not it: it makes 3/4.") != std::string::npos) {
      run.onIdle(nullptr);
      run.keys("BACKSPACE BACKSPACE BACKSPACE");
      run.type("3/4");
      run.keys("RETURN s ESC");
    }
  });
  EXPECT_TRUE(chainedToHub(run.edit()));
  EXPECT_TRUE(listed);
  const StoredTest stored = readTest(run.disk());
  ASSERT_EQ(stored.problems.size(), 1U);
  EXPECT_EQ(stored.problems[0].question, "1/2 + 1/4 =");
  EXPECT_EQ(stored.problems[0].answer, "3/4");
  EXPECT_EQ(run.idleKeys(), 0);
}

TEST(Testpad, EditorShowsAnEquationsAnswerAfterItsLetter) {
  PadRun run;
  ASSERT_TRUE(writeTest(run.disk(), {{25, "N+5 = 12", "7"}, {3, "7/3 =", "2 1/3"}}));
  run.keys("p n");
  run.onIdle([&](Machine&) {
    if (run.row(22).find("Test printed.") == std::string::npos) return;
    // An equation's letter is repeated before its answer. "7/3 =" already ends in an equals sign,
    // so its answer follows at once.
    EXPECT_EQ(run.row(3).substr(0, 21), "  1. N+5 = 12  N = 7 ");
    EXPECT_EQ(run.row(4).substr(0, 17), "  2. 7/3 = 2 1/3 ");
    run.onIdle(nullptr);
    run.keys("ESC");
  });
  EXPECT_TRUE(chainedToHub(run.edit()));
  const std::vector<std::string> jobs = run.printJobs();
  ASSERT_EQ(jobs.size(), 1U);
  EXPECT_NE(jobs[0].find("  1. N+5 = 12  N = __________\n"), std::string::npos) << jobs[0];
  EXPECT_EQ(run.idleKeys(), 0);
}

TEST(Testpad, DamagedTestIsReportedAndKeptAndTheEditorStartsEmpty) {
  PadRun run;
  // 14/6 has the value of 7/3 but is not in lowest terms, and a file with such an answer is
  // expected to be reported as damaged.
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
      // The first n declines saving over the damaged file; the second answers Esc while the new
      // problem is still unsaved.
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
      // The answer 1 must score nothing on ten problems, so a standard problem that came to 1
      // would break the score check.
      run.keys("1 RETURN");
    } else if (run.row(1).find("Test Results") != std::string::npos) {
      EXPECT_EQ(run.row(19).substr(0, 15), "  Score : 0 of ");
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
  // 2+1/3 counts as the mixed number 2 1/3. The first Esc is answered n and the test goes on; the
  // second is answered y and ends it with problem 2 open, which must not count as a miss.
  run.keys("RETURN ESC n ESC y");
  EXPECT_TRUE(chainedToHub(run.test()));
  EXPECT_EQ(readResults(run.disk(), run.block().studentName)[21].correct, 1);
  EXPECT_EQ(readResults(run.disk(), run.block().studentName)[22].wrong, 0);
  EXPECT_EQ(run.idleKeys(), 0);
}

TEST(Testpad, EditorPrintsTheTestWithOrWithoutAnswersAndWaitsForThePrinter) {
  PadRun run;
  ASSERT_TRUE(writeTest(run.disk(), {{0, "2 + 2 =", "4"}, {3, "7/3 =", "2 1/3"}}));
  // The first print meets a printer that is not ready; the callback makes it ready and SPACE lets
  // the same print go on.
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
  // The delete changed only the editor's list, and n after Esc gave it up, so both problems are
  // still stored.
  EXPECT_EQ(readTest(run.disk()).problems.size(), 2U);
  EXPECT_EQ(run.idleKeys(), 0);
}

}  // namespace
}  // namespace calc::testpad
