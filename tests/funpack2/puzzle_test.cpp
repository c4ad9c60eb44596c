#include <gtest/gtest.h>

#include <set>
#include <string>

#include "funpack2_harness.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "shared/carry_block.h"
#include "support/golden.h"

namespace calc {
namespace {

using test::Funpack2Run;
using test::ListedProblem;
using test::listedProblems;
using test::markedProblem;
using test::rowOf;

const std::string kCloseTheDoor = "CLOSE THE\rDOOR!  I'M\rDRESSING";

// The number of a letter as the code shows it: right-aligned in three columns.
std::string codeOf(int answer) {
  std::string text = numText(answer);
  return std::string(3 - text.size(), ' ') + text;
}

int answerOfLetter(const std::vector<ListedProblem>& problems, char letter) {
  for (const ListedProblem& p : problems) {
    if (p.letter == letter) return p.answer;
  }
  return 0;
}

// Each character of the message at its place: a letter's number on the code row, anything else
// on the row above, over the number's last digit. `shown` says which letters are revealed.
void expectCode(const Machine& m, const std::string& message,
                const std::vector<ListedProblem>& problems, const std::set<char>& shown) {
  int row = 2;
  int col = 1;
  for (const char c : message) {
    if (c == '\r') {
      row += 3;
      col = 1;
      continue;
    }
    const int answer = answerOfLetter(problems, c);
    const std::string code_row = m.screen().rowText(row);
    const std::string letter_row = m.screen().rowText(row - 1);
    if (answer != 0) {
      EXPECT_EQ(code_row.substr(static_cast<std::size_t>(col - 1), 3), codeOf(answer))
          << c << " at row " << row << ", column " << col;
      EXPECT_EQ(letter_row[static_cast<std::size_t>(col + 1)], shown.count(c) ? c : ' ')
          << c << " above row " << row << ", column " << col;
    } else {
      EXPECT_EQ(code_row.substr(static_cast<std::size_t>(col - 1), 3), "   ");
      EXPECT_EQ(letter_row[static_cast<std::size_t>(col + 1)], c) << "row " << row - 1;
    }
    col += 3;
  }
}

TEST(Puzzle, ThirteenLettersOfTheDoorRiddle) {
  Funpack2Run run;
  std::string screen;
  std::vector<ListedProblem> problems;
  run.step = [&](Machine& m) {
    screen = run.screenText();
    problems = listedProblems(m);
    expectCode(m, kCloseTheDoor, problems, {});
    const Screen& s = m.screen();
    EXPECT_EQ(s.colourAt(2, 3), 9) << "numbers";
    EXPECT_EQ(s.colourAt(4, 15), 14) << "punctuation";
    EXPECT_EQ(s.colourAt(12, 1), 4) << "the line";
    EXPECT_EQ(s.colourAt(13, 2), 15) << "a problem";
    EXPECT_EQ(s.colourAt(13, 9), 15) << "its = sign";
    EXPECT_EQ(s.colourAt(13, 10), 14) << "the marker";
    EXPECT_EQ(s.colourAt(19, 39), 14) << "a letter";
    EXPECT_EQ(s.colourAt(25, 7), 4) << "the Esc line";
    m.endRun(0);
  };
  run.runMessage(kCloseTheDoor);
  ASSERT_EQ(problems.size(), 13U) << screen;
  const std::string letters = "CDEGHILMNORST";
  std::set<int> answers;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const ListedProblem& p = problems[i];
    EXPECT_EQ(p.letter, letters[i]);
    EXPECT_EQ(p.right, i >= 6);
    EXPECT_EQ(p.row, i < 6 ? 13 + static_cast<int>(i) : 7 + static_cast<int>(i)) << p.letter;
    std::string row = rowOf(screen, p.row);
    if (i == 0) row[9] = ' ';  // the "?" of the problem asked first
    const std::size_t at = p.right ? 25 : 1;
    EXPECT_EQ(row.substr(at + 6, 7), " =     ") << row;
    EXPECT_EQ(p.text.substr(3, 1), "+");
    EXPECT_NE(p.answer, 0);
    answers.insert(p.answer);
  }
  EXPECT_EQ(answers.size(), 13U) << "every answer its own";
  EXPECT_EQ(problems[12].row, 19);
  EXPECT_EQ(rowOf(screen, 12), std::string(40, '_'));
  EXPECT_EQ(rowOf(screen, 25).substr(6, 25), "PRESS ESC ANYTIME TO STOP");
  EXPECT_EQ(rowOf(screen, 13)[9], '?') << "the first problem is asked first";
}

// A wrong answer that is another letter's number shows the wrong letter there until the
// problem is answered again.
TEST(Puzzle, AWrongLetterStandsUntilCorrected) {
  Funpack2Run run;
  int phase = 0;
  std::vector<ListedProblem> problems;
  run.step = [&](Machine& m) {
    const auto marked = markedProblem(m);
    ASSERT_TRUE(marked);
    switch (phase++) {
      case 0:  // C answered with S's number
        problems = listedProblems(m);
        run.type(std::to_string(answerOfLetter(problems, 'S')) + std::string(keys::kReturn));
        break;
      case 1:
        EXPECT_EQ(marked->letter, 'D');
        // "CLOSE" shows C above S's number; C's own number stays unsolved.
        EXPECT_EQ(m.charAt(1, 12), 'C');
        EXPECT_EQ(m.charAt(1, 3), ' ');
        EXPECT_EQ(m.charAt(7, 12), 'C') << "DRE(S)SING";
        EXPECT_EQ(m.charAt(7, 15), 'C') << "DRES(S)ING";
        // Round the list (Return alone moves on) back to C.
        for (int i = 0; i < 12; ++i) run.type(std::string(keys::kReturn));
        break;
      case 2:
        EXPECT_EQ(marked->letter, 'C');
        EXPECT_EQ(m.charAt(1, 12), 'C') << "skipping changed nothing";
        run.type(std::to_string(answerOfLetter(problems, 'C')) + std::string(keys::kReturn));
        break;
      case 3:
        EXPECT_EQ(m.charAt(1, 3), 'C');
        EXPECT_EQ(m.charAt(1, 12), ' ');
        EXPECT_EQ(m.charAt(7, 12), ' ');
        expectCode(m, kCloseTheDoor, problems, {'C'});
        m.endRun(0);
        break;
      default:
        break;
    }
  };
  run.runMessage(kCloseTheDoor);
  EXPECT_EQ(phase, 4);
}

// Digits, Return and Backspace: at most two digits; Backspace after one digit starts the
// problem again, after two it takes the second back; other keys count for nothing.
TEST(Puzzle, TypingAnAnswer) {
  Funpack2Run run;
  run.usePersonal({"A HOT DOG"});
  int phase = 0;
  run.step = [&](Machine& m) {
    const auto problems = listedProblems(m);
    const auto marked = markedProblem(m);
    ASSERT_TRUE(marked);
    const std::string answer_cells = m.screen().rowText(marked->row).substr(10, 2);
    const std::string right = std::to_string(problems[0].answer);
    switch (phase++) {
      case 0:
        EXPECT_EQ(marked->letter, 'A');
        run.type("7x\b");  // "7", ignored "x", Backspace: A again, empty
        break;
      case 1:
        EXPECT_EQ(marked->letter, 'A');
        EXPECT_EQ(answer_cells, "  ");
        run.type("12\b");
        break;
      case 2:
        EXPECT_EQ(answer_cells, " 1") << "back to the first digit";
        // A third digit is ignored; Return takes the two.
        run.type("93");
        break;
      case 3:
        EXPECT_EQ(answer_cells, "19");
        run.type(std::string(keys::kReturn));
        break;
      case 4:
        EXPECT_EQ(marked->letter, 'D') << "a wrong answer moves on too";
        run.key(std::string(1, '\0') + "H");  // an arrow key is ignored
        run.type(std::string(keys::kReturn));
        break;
      case 5:
        EXPECT_EQ(marked->letter, 'G');
        m.endRun(0);
        break;
      default:
        break;
    }
  };
  run.run();
  EXPECT_EQ(phase, 6);
}

// Every letter gets its number even when the message has more letters than the operation has
// answers: the letters beyond are shown solved from the start, and the puzzle still ends.
TEST(Puzzle, TwentySixLettersNeverHang) {
  const std::string alphabet = "ABCDEFGHIJKLM\rNOPQRSTUVWXYZ";
  const std::pair<std::string, std::size_t> cases[] = {
      {"+", 18}, {"X", 20}, {std::string(1, kDivisionSign), 19}, {"/", 19}};
  for (const auto& [sign, problems_wanted] : cases) {
    SCOPED_TRACE(sign);
    Funpack2Run run;
    run.block.operation = sign;
    run.usePersonal({alphabet});
    std::vector<ListedProblem> problems;
    bool asked_again = false;
    run.step = [&](Machine& m) {
      if (problems.empty()) {
        problems = listedProblems(m);
        std::set<char> none;
        expectCode(m, alphabet, problems, none);
      }
      if (run.shows("  ANOTHER ONE?  ")) {
        asked_again = true;
        std::set<char> all(alphabet.begin(), alphabet.end());
        all.erase('\r');
        expectCode(m, alphabet, problems, all);
        run.type("n");
        return;
      }
      test::solveEverything(run, m);
    };
    const HandOver hand_over = run.run();
    EXPECT_EQ(hand_over.program, "PLAYHUB");
    EXPECT_TRUE(asked_again);
    ASSERT_EQ(problems.size(), problems_wanted);
    for (std::size_t i = 0; i < problems.size(); ++i) {
      EXPECT_EQ(problems[i].letter, static_cast<char>('A' + i));
    }
  }
}

// A built-in message: the question first, then the puzzle, "THAT'S RIGHT!", the question
// again and "ANOTHER ONE?"; yes brings the next message, no goes back to PLAYHUB.
TEST(Puzzle, ARiddleFromQuestionToAnotherOne) {
  Funpack2Run run;
  writeMessageCategories(run.disk(), 2);
  run.watchScreens();
  int messages = 0;
  run.step = [&](Machine& m) {
    if (run.shows("PRESS ANY KEY TO START")) {
      EXPECT_EQ(m.screen().rowText(23).find("PRESS ANY KEY TO START"), 9U);
      EXPECT_NE(m.screen().rowText(14).find_first_not_of(' '), std::string::npos);
      EXPECT_EQ(m.screen().colourAt(14, 20), 14);
      ++messages;
    }
    if (run.shows("  ANOTHER ONE?  ")) {
      EXPECT_EQ(m.screen().rowText(23).find("  ANOTHER ONE?  "), 12U);
      EXPECT_NE(m.screen().rowText(14).find_first_not_of(' '), std::string::npos)
          << "the question stands again";
      run.type(messages < 2 ? "xy" : "n");
      return;
    }
    test::solveEverything(run, m);
  };
  const HandOver hand_over = run.run();
  EXPECT_EQ(hand_over.kind, HandOver::Kind::Chain);
  EXPECT_EQ(hand_over.program, "PLAYHUB");
  EXPECT_EQ(messages, 2);
  EXPECT_TRUE(run.everShown("THAT'S RIGHT!"));
  EXPECT_EQ(run.playedFrom(run.block.happyTunes), 2);
}

// In plain mode the question leaves the background black: the page stays readable.
TEST(Puzzle, PlainModeQuestionKeepsTheBackground) {
  Funpack2Run run(false);
  writeMessageCategories(run.disk(), 2);
  int checks = 0;
  run.step = [&](Machine& m) {
    if (run.shows("PRESS ANY KEY TO START") || run.shows("  ANOTHER ONE?  ")) {
      EXPECT_EQ(m.frame().pixels[0] & 0xFFFFFF, 0U);
      ++checks;
    }
    test::solveEverything(run, m);
  };
  EXPECT_EQ(run.run().program, "PLAYHUB");
  EXPECT_EQ(checks, 2);
}

TEST(Puzzle, NoTuneWithTheSoundOff) {
  Funpack2Run run;
  run.block.soundFlag = 0;
  run.usePersonal({"A HOT DOG"});
  run.step = [&](Machine& m) { test::solveEverything(run, m); };
  EXPECT_EQ(run.run().program, "PLAYHUB");
  EXPECT_EQ(run.traced("@play"), 0);
}

// "/" in the block becomes the division sign for good.
TEST(Puzzle, DivisionAsStoredBecomesTheSign) {
  Funpack2Run run;
  run.block.operation = "/";
  run.usePersonal({"A HOT DOG"});
  std::vector<ListedProblem> problems;
  run.step = [&](Machine& m) {
    problems = listedProblems(m);
    m.endRun(0);
  };
  run.run();
  EXPECT_EQ(run.block.operation, std::string(1, kDivisionSign));
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(static_cast<unsigned char>(problems[0].text[3]), 246);
}

TEST(StopQuestion, NoGoesOnYesOrSilenceEnds) {
  for (const char* answer_text : {"n", "y", "Y", ""}) {
    const std::string answer = answer_text;
    SCOPED_TRACE("answer \"" + answer + "\"");
    Funpack2Run run;
    run.usePersonal({"A HOT DOG"});
    int phase = 0;
    run.step = [&](Machine& m) {
      switch (phase++) {
        case 0:
          run.key(std::string(keys::kEsc));
          break;
        case 1:
          EXPECT_EQ(m.screen().rowText(25), std::string(19, ' ') + "DO YOU WANT TO STOP? ");
          if (!answer.empty()) run.type("q" + answer);  // "q" counts for nothing
          break;
        case 2:
          if (answer.empty()) break;  // nothing typed: the polls run out
          EXPECT_EQ(m.screen().rowText(25), std::string(40, ' '));
          EXPECT_TRUE(markedProblem(m).has_value()) << "back at the problem";
          EXPECT_EQ(m.screen().cursorRow(), 13);
          EXPECT_EQ(m.screen().cursorCol(), 11);
          m.endRun(0);
          break;
        default:
          break;
      }
    };
    const HandOver hand_over = run.run();
    if (answer == "n") {
      EXPECT_EQ(hand_over.kind, HandOver::Kind::EndRun);
    } else {
      EXPECT_EQ(hand_over.kind, HandOver::Kind::Chain);
      EXPECT_EQ(hand_over.program, "PLAYHUB");
      EXPECT_TRUE(run.shows("OK. JUST A MINUTE ..."));
      EXPECT_EQ(run.screenText().find("OK. JUST A MINUTE ..."), 9 * 41 + 9U);
    }
  }
}

TEST(Puzzle, PlainModeLooksAsDrawn) {
  Funpack2Run run(false);
  run.usePersonal({"MY DAD'S\rNAME IS\rTOM"});
  bool checked = false;
  run.step = [&](Machine& m) {
    // One answer in: its letter above both places of its number.
    if (!checked && markedProblem(m).value().letter == 'A') {
      run.type(std::to_string(listedProblems(m)[0].answer) + std::string(keys::kReturn));
      checked = true;
      return;
    }
    EXPECT_TRUE(test::matchesGolden(m.frame(), "funpack2_plain_message"));
    m.endRun(0);
  };
  run.run();
  EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace calc
