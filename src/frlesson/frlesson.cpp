#include "frlesson/frlesson.h"

#include <array>
#include <string>

#include "frlesson/answer_field.h"
#include "frlesson/grid.h"
#include "frlesson/lesson.h"
#include "frlesson/messages.h"
#include "frlesson/worked_examples.h"
#include "shared/fractions/problems.h"
#include "shared/fractions/start_up.h"
#include "shared/fractions/topics.h"

namespace calc::frlesson {

namespace {

constexpr int kExamples = 5;
constexpr int kProblems = 10;
constexpr int kMostMisses = 3;
constexpr int kTriesBeforeHelp = 3;

void printTitle(Lesson& lesson, int topic) {
  Machine& m = lesson.machine;
  m.printAt(1, 1, "                                        ");
  // A long title runs into the mark's place: the mark is drawn over it in a demonstration
  // only, so a problem shows the whole title.
  if (!lesson.demo()) m.printAt(1, 35, "      ");
  m.printAt(1, 1, "          " + std::string(lessonTitle(topic)));
  if (lesson.demo()) m.printAt(1, 35, "*DEMO*");
}

FractionProblem newProblem(Lesson& lesson, int topic) {
  const LessonRandom random([&lesson] { return lesson.rnd(); });
  FractionProblem problem = makeFreshProblem(topic, random, lesson.block.terminatingDenominators,
                                             lesson.shown_problems, lesson.shown_before);
  lesson.shown_problems.push_back(problemKey(problem));
  return problem;
}

// The problem with its answer field; the typed answer, "-1" when nothing was typed.
std::string showAndRead(Lesson& lesson, Grid& grid, const FractionProblem& problem) {
  int cell = 0;
  if (lessonTopic(problem.topic).layout == Layout::CutBar) {
    drawPieceBars(lesson, problem);
    sentence(lesson, std::string("Enter the ") +
                         (problem.ask_denominator ? "denominator." : "numerator.  "));
    cell = kPieceAnswerCell;
  } else {
    grid.drawProblem(problem.items);
    sentence(lesson, "");
    cell = grid.afterItems();
    if (lessonTopic(problem.topic).asks == AnswerForm::Unknown) {
      // The number a letter stands for is its own line under the problem, "U = 9", so that
      // it never reads as more digits of the right-hand side.
      cell = kCellsPerRow + 1;
      grid.drawText(cell, std::string(1, problem.variable), 3);
      grid.run("c=-" + std::to_string(cell + 1));
      cell += 2;
    } else if (problem.items[1] != "=") {
      grid.run("c=-" + std::to_string(cell));
      ++cell;
    }
  }
  const std::string typed =
      readField(lesson, grid, cell, answerFieldWidth(problem), problem.answer);
  return typed.empty() ? "-1" : typed;
}

// One problem of a set; the set's misses grow by its wrong answers.
void solveProblem(Lesson& lesson, int topic) {
  lesson.shown_topic = topic;
  printTitle(lesson, topic);
  const FractionProblem problem = newProblem(lesson, topic);
  Grid grid(lesson);
  for (int wrong_tries = 0;;) {
    const Feedback feedback = feedbackFor(problem, showAndRead(lesson, grid, problem));
    showMessage(lesson, feedback.message, feedback.values);
    if (feedback.message == HintMessage::VeryGood) return;
    // The right value with extra zeros is only asked again.
    if (!feedback.wrong()) continue;
    ++lesson.set_misses;
    if (++wrong_tries == kTriesBeforeHelp) {
      lesson.block.demoFlag = lesson.block.trueValue;
      printTitle(lesson, topic);
      workedExample(lesson, grid, problem);
      demonstrationComplete(lesson);
      lesson.block.demoFlag = lesson.block.falseValue;
      return;
    }
  }
}

void showExample(Lesson& lesson, int topic) {
  lesson.shown_topic = topic;
  printTitle(lesson, topic);
  const FractionProblem problem = newProblem(lesson, topic);
  Grid grid(lesson);
  workedExample(lesson, grid, problem);
  demonstrationComplete(lesson);
}

void problemSet(Lesson& lesson) {
  lesson.set_misses = 0;
  lesson.shown_before = std::move(lesson.shown_problems);
  lesson.shown_problems.clear();
  const int topic = lesson.block.topicNumber;
  const LessonRandom random([&lesson] { return lesson.rnd(); });
  for (int i = 1; i <= kProblems; ++i) {
    const int drawn = drawnTopic(topic, random);
    const int misses_before = lesson.set_misses;
    solveProblem(lesson, drawn);
    NodeCounts& counts = lesson.counts[static_cast<std::size_t>(drawn)];
    if (lesson.set_misses == misses_before) {
      ++counts.correct;
    } else {
      ++counts.wrong;
    }
  }
}

// "DO YOU WISH TO CONTINUE?": yes returns for more of the same, no goes back to the menus.
void continueQuestion(Lesson& lesson) {
  Machine& m = lesson.machine;
  // The row is blanked first: a long title would show through after the question.
  m.printAt(1, 1, std::string(40, ' '));
  m.printAt(1, 1, "DO YOU WISH TO CONTINUE?         ");
  m.clearKeys();
  for (;;) {
    const std::string key = m.waitKey();
    if (key == "y" || key == "Y") return;
    if (key == "n" || key == "N") backToMenus(lesson);
  }
}

void lessonLoop(Lesson& lesson) {
  FractionCarryBlock& block = lesson.block;
  for (;;) {
    if (lesson.demo()) {
      lesson.shown_before = std::move(lesson.shown_problems);
      lesson.shown_problems.clear();
      for (int example = 1; example <= kExamples; ++example) showExample(lesson, block.topicNumber);
      // The problems follow, of the topic that sets them; a topic with none shows its
      // demonstration again after the question.
      if (const int problems = lessonTopic(block.topicNumber).problems_topic; problems != 0) {
        block.topicNumber = static_cast<std::int16_t>(problems);
        block.demoFlag = block.falseValue;
      }
    }
    if (!lesson.demo()) {
      problemSet(lesson);
      // Too many misses run the demonstration of the topic again; a mastery topic has none.
      const int demonstration = lessonTopic(block.topicNumber).demonstration_topic;
      if (lesson.set_misses > kMostMisses && demonstration != 0) {
        block.demoFlag = block.trueValue;
        block.topicNumber = static_cast<std::int16_t>(demonstration);
        continue;
      }
    }
    // A yes to the question runs the same again: the demonstration of a topic without
    // problems, else problems.
    continueQuestion(lesson);
  }
}

}  // namespace

void run(Machine& machine, FractionCarryBlock& block) {
  fillBlockIfStartedAlone(machine.disk(), block);
  block.trueValue = -1;
  block.falseValue = 0;
  block.digitText = "0123456789";
  machine.graphicsScreen();
  machine.graphicsColor(0, 1);
  machine.cls();
  machine.cursorOff();
  Lesson lesson(machine, block);
  loadCounts(lesson);
  // A topic no menu hands over has no lesson: straight back.
  if (!isLessonTopic(block.topicNumber)) machine.chainTo("FRACHUB");
  // A mode the topic lacks would run empty examples or count empty problems as right: the
  // topic's other mode runs instead, or the problems of Reducing and Dividing.
  if (lesson.demo() && !hasDemonstration(block.topicNumber)) block.demoFlag = block.falseValue;
  if (!lesson.demo() && !hasProblems(block.topicNumber)) {
    const int problems = lessonTopic(block.topicNumber).problems_topic;
    if (problems == 0) {
      block.demoFlag = block.trueValue;
    } else {
      block.topicNumber = static_cast<std::int16_t>(problems);
    }
  }
  lesson.start_counts = lesson.counts;
  lesson.history.emplace(machine, "FRLESSON", lesson.demo() ? "DEMONSTRATION" : "PROBLEMS",
                         std::to_string(block.topicNumber), 0);
  const SaveAtRunEnd saved_at_end(machine, [&lesson] { saveCounts(lesson); });
  lessonLoop(lesson);
}

}  // namespace calc::frlesson
