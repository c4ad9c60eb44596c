/*
 * Runs whole races of FRDERBY with RaceChild as the player, which reads the problems from the
 * trace and types the answers. A test picks the race topic, the answers needed to win and the Math
 * Whiz's speed in the constructor, sets the child's habits in its public fields, and then calls
 * run(), since the habits are consulted while the race goes on. Afterwards it compares what the
 * child typed and saw with the counts stored for the student Tovi and, in one case, with the
 * history file. A few tests call the speed, settings and topic functions directly.
 */
#include "frderby/race.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "frderby/race_child.h"
#include "frderby/race_topics.h"
#include "shared/fractions/files.h"
#include "shared/history_file.h"

namespace calc {
namespace {

using test::race::RaceChild;

// Race topics and report nodes are numbered separately, so the pairs have to be spelled out: race
// topic 1 is counted under node 21, race topic 7 under node 9.
struct TopicCase {
  int race_topic;
  int node;  // the report node its problems are counted under
};

// Race topics of different kinds: a forming, a multiplying, an adding, a dividing topic, a
// conversion, an equation and the ratios.
const TopicCase kTopics[] = {{1, 21}, {5, 24}, {9, 27}, {7, 9}, {17, 14}, {22, 18}, {24, 5}};

// Speed 1 is the slowest Whiz, so a child that answers at once is sure to win with five right
// answers.
TEST(FractionRace, WonAgainstTheMathWhizCountsEveryAnswerUnderTheTopicsNode) {
  for (const TopicCase& c : kTopics) {
    SCOPED_TRACE("race topic " + std::to_string(c.race_topic));
    RaceChild child(c.race_topic, " 5", " 1", c.race_topic);
    EXPECT_EQ(child.run().program, "FRACHUB");
    EXPECT_EQ(child.right_answers, 5);
    EXPECT_NE(child.finish_screen.find("Tovi WINS!!!"), std::string::npos);
    const NodeCounts counts = child.countsOf(c.node);
    EXPECT_EQ(counts.correct, 5);
    EXPECT_EQ(counts.wrong, 0);
    // Record 1 belongs to the whole report, whose figures are summed from the leaves, so a race
    // must leave it empty.
    EXPECT_EQ(child.countsOf(1).correct, 0);
  }
}

// The sign is looked for in the trace, where each text drawn is a line ending in its quoted form.
// Five problems were shown, so the division sign must appear five times and a slash in its place
// not once.
TEST(FractionRace, ADivisionShowsTheDivisionSignBetweenItsFractions) {
  RaceChild child(7, " 5", " 1", 4);
  child.run();
  EXPECT_EQ(child.right_answers, 5);
  int signs = 0;
  for (const std::string& line : child.trace) {
    EXPECT_FALSE(line.ends_with(" 3 \"/\"")) << line;
    if (line.ends_with(" 3 \"\u00f7\"")) ++signs;
  }
  EXPECT_EQ(signs, 5);
}

// Twenty answers for each of four seeds and two topics give eight races with 19 neighbouring pairs
// each, enough to make a repeat likely if nothing prevented it.
TEST(FractionRace, NoProblemComesTwiceInARow) {
  // Improper to mixed and reducing have the fewest problems of the race topics.
  for (const int race_topic : {1, 3}) {
    for (int seed = 1; seed <= 4; ++seed) {
      RaceChild child(race_topic, " 20", " 1", seed);
      child.run();
      // With fewer problems than this, the loop below would compare little or nothing and still
      // pass.
      ASSERT_EQ(child.problems.size(), 20U);
      for (std::size_t i = 1; i < child.problems.size(); ++i) {
        EXPECT_NE(child.problems[i], child.problems[i - 1])
            << "race topic " << race_topic << ", seed " << seed << ", problem " << i + 1;
      }
    }
  }
}

TEST(FractionRace, LostToTheMathWhizCountsOnlyTheFinishedProblems) {
  // These are race topics 1, 17 and 22, one each of a forming, a conversion and an equation.
  for (const TopicCase& c : {kTopics[0], kTopics[4], kTopics[5]}) {
    SCOPED_TRACE("race topic " + std::to_string(c.race_topic));
    RaceChild child(c.race_topic, " 5", " 99");
    // The child falls silent on the third problem while the fastest Whiz drives home. That open
    // problem is counted neither right nor wrong, which leaves 2 and 0.
    child.answers_to_give = 2;
    EXPECT_EQ(child.run().program, "FRACHUB");
    EXPECT_NE(child.finish_screen.find("THE MATH WHIZ WINS!"), std::string::npos);
    EXPECT_NE(child.finish_screen.find("YOU CAN DO IT NEXT TIME, Tovi!"), std::string::npos);
    EXPECT_EQ(child.countsOf(c.node).correct, 2);
    EXPECT_EQ(child.countsOf(c.node).wrong, 0);
  }
}

TEST(FractionRace, TheNumberOfRightAnswersToWinComesFromCarstuffWithinItsBounds) {
  struct Case {
    const char* field;
    int to_win;
  };
  // The number is kept between 5 and 20: 3 is raised to 5, 35 is lowered to 20, a blank field
  // becomes 5, and 12 stays as it is.
  for (const Case& c : {Case{" 5", 5}, Case{" 20", 20}, Case{" 3", 5}, Case{" 35", 20},
                        Case{"     ", 5}, Case{" 12", 12}}) {
    SCOPED_TRACE(c.field);
    RaceChild child(3, c.field, " 1");
    child.run();
    EXPECT_EQ(child.right_answers, c.to_win);
    EXPECT_EQ(child.countsOf(7).correct, c.to_win);
  }
}

TEST(FractionRace, TheMathWhizsSpeedSetsHowLongItTakesOverAProblem) {
  // The time for one problem falls from 30.4 seconds at speed 1 to one second at speed 99, and the
  // settings pull 0 up to 1 and 500 down to 99.
  EXPECT_EQ(frderby::whizProblemMs(1), 30'400);
  EXPECT_EQ(frderby::whizProblemMs(99), 1'000);
  EXPECT_GT(frderby::whizProblemMs(10), frderby::whizProblemMs(11));
  EXPECT_EQ(frderby::raceSettingsOf({" 0", " 0"}).whiz_speed, 1);
  EXPECT_EQ(frderby::raceSettingsOf({" 9", " 500"}).whiz_speed, 99);
  // A slow Whiz with five answers to give has not come home in 2.5 minutes; a fast one has.
  RaceChild slow(1, " 5", " 1");
  // With no answers from the child, the Whiz alone decides how long the race lasts.
  slow.answers_to_give = 0;
  RaceChild fast(1, " 5", " 99");
  fast.answers_to_give = 0;
  fast.run();
  EXPECT_NE(fast.finish_screen.find("THE MATH WHIZ WINS!"), std::string::npos);
  // The constructor has already run wakeup2 on this machine, so the time is measured from here and
  // not from zero. Five problems at 30,400 ms make at least 152,000 ms.
  const std::int64_t start_ms = slow.machine().nowMs();
  slow.run();
  EXPECT_GE(slow.machine().msSince(start_ms), 5 * frderby::whizProblemMs(1));
}

// Each problem gets one wrong answer and then the right one. The right answers still win the race,
// but a problem counts as correct only when the first try was right, so the file shows 0 and 5.
TEST(FractionRace, WrongAnswersBringTheirHintsAndCountTheProblemAsMissed) {
  RaceChild child(1, " 5", " 1");
  child.wrong_tries_per_problem = 1;
  child.run();
  EXPECT_EQ(child.right_answers, 5);
  EXPECT_EQ(child.wrong_answers, 5);
  EXPECT_TRUE(child.everShown("DON'T INVERT THE FRACTION, Tovi."));
  EXPECT_EQ(child.countsOf(21).correct, 0);
  EXPECT_EQ(child.countsOf(21).wrong, 5);
}

TEST(FractionRace, ThreeWrongAnswersShowTheAnswerAndBringANewProblem) {
  RaceChild child(3, " 5", " 1");
  child.wrong_tries_per_problem = 3;
  child.answers_to_give = 2;
  // Makes the child press Esc and confirm once it has typed two right answers; with
  // answers_to_give alone it would just wait for the Whiz to win.
  child.stop_after = 2;
  child.run();
  EXPECT_TRUE(child.everShown("THE ANSWER IS "));
  // Each problem was given up after three wrong answers, and the race went on.
  EXPECT_GE(child.wrong_answers, 6);
  // A problem given up after three tries counts once as wrong, whatever is typed later, and never
  // as correct.
  EXPECT_EQ(child.countsOf(7).correct, 0);
  EXPECT_GE(child.countsOf(7).wrong, 2);
}

TEST(FractionRace, MixedRaceTopicsCountEachProblemUnderTheTopicDrawn) {
  struct Case {
    int race_topic;
    std::vector<int> lesson_topics;
  };
  // These race topics draw a lesson topic anew for each problem. The child notes the one it reads
  // off the title row, and each must belong to the list given here.
  for (const Case& c : {Case{12, {14, 15}}, Case{13, {3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 15}},
                        Case{20, {18, 19, 20, 21, 22, 23}}}) {
    SCOPED_TRACE("race topic " + std::to_string(c.race_topic));
    RaceChild child(c.race_topic, " 20", " 1", 7);
    child.run();
    EXPECT_EQ(child.right_answers, 20);
    int counted = 0;
    for (const int topic : child.topics) {
      EXPECT_NE(std::find(c.lesson_topics.begin(), c.lesson_topics.end(), topic),
                c.lesson_topics.end())
          << topic;
    }
    std::vector<int> nodes;
    for (const int topic : c.lesson_topics) {
      // Several lesson topics can share a report node. Each node is kept once, because adding its
      // count twice would push the total above the 20 answers given.
      const int node = child.block().reportNodeOf[1][static_cast<std::size_t>(topic)];
      if (std::find(nodes.begin(), nodes.end(), node) == nodes.end()) nodes.push_back(node);
    }
    for (const int node : nodes) counted += child.countsOf(node).correct;
    EXPECT_EQ(counted, 20);
    // The whole report's record is never written.
    EXPECT_EQ(child.countsOf(1).correct + child.countsOf(1).wrong, 0);
  }
}

// Race topic 2 is counted under node 22, where 3 stored plus 5 new makes 8 and the 4 wrong stay.
// Node 21 is its neighbour in the file and shows that the save leaves other records alone.
TEST(FractionRace, CountsAddToWhatTheResultsFileHeld) {
  RaceChild child(2, " 5", " 1");
  ASSERT_TRUE(writeNodeCounts(child.disk(), "Tovi", {{22, {3, 4}}}));
  ASSERT_TRUE(writeNodeCounts(child.disk(), "Tovi", {{21, {7, 1}}}));
  child.run();
  EXPECT_EQ(child.countsOf(22).correct, 8);
  EXPECT_EQ(child.countsOf(22).wrong, 4);
  EXPECT_EQ(child.countsOf(21).correct, 7);
  EXPECT_EQ(child.countsOf(21).wrong, 1);
}

// A damaged results file may hold a count below zero: the race's answers are added to zero
// then. No count goes past the largest its field keeps.
TEST(FractionRace, CountsAddToStoredOnesTakenAsAtLeastZero) {
  struct Case {
    std::string stored_correct;  // the five-character fields of the topic's record
    std::string stored_wrong;
    NodeCounts saved;
  };
  // A stored -5 is taken as 0, so five right answers give 5, and a stored -2 with no new misses
  // gives 0. In the last case 9998 plus 5 would be 10003, so it is held at kMostSavedCount.
  const Case cases[] = {
      {"-5", "-2", {5, 0}},
      {"-9999", " 3", {5, 3}},
      {" 9998", " 9999", {kMostSavedCount, kMostSavedCount}},
  };
  for (const Case& c : cases) {
    RaceChild child(2, " 5", " 1");
    // Records count from 1, so 21 records of zero bytes put the two fields that follow into record
    // 22, the node of race topic 2.
    std::string results(21 * kResultsRecordLength, '\0');
    results +=
        padField(c.stored_correct, kCarFieldWidth) + padField(c.stored_wrong, kCarFieldWidth);
    ASSERT_TRUE(child.disk().write(resultsFileName("Tovi"), results));
    child.run();
    EXPECT_EQ(child.countsOf(22).correct, c.saved.correct) << c.stored_correct;
    EXPECT_EQ(child.countsOf(22).wrong, c.saved.wrong) << c.stored_wrong;
  }
}

TEST(FractionRace, AFriendsAnswersAreNotTheStudentsResults) {
  RaceChild child(1, " 5", " 1");
  child.friend_name = "bob";
  // The child presses F2 once to hand the keyboard to the friend and from then on follows the
  // friend's problems. The name typed as bob is shown in capitals, and Tovi gets no results file
  // at all.
  child.friend_answers = true;
  EXPECT_EQ(child.run().program, "FRACHUB");
  EXPECT_NE(child.finish_screen.find("BOB WINS!!!"), std::string::npos);
  EXPECT_FALSE(child.disk().exists(resultsFileName("Tovi")));
}

TEST(FractionRace, TheStudentBeatsAFriend) {
  RaceChild child(8, " 5", " 1");
  // The friend takes part but never answers, so the five counts under node 26 are all the
  // student's.
  child.friend_name = "Ann Lee";
  child.run();
  EXPECT_NE(child.finish_screen.find("Tovi WINS!!!"), std::string::npos);
  EXPECT_EQ(child.countsOf(26).correct, 5);
}

// A friend's name takes the code page's accented letters, in capitals where it has them.
TEST(FractionRace, AFriendsNameTakesAccentedLetters) {
  RaceChild child(8, " 5", " 1");
  // The byte \x81 has a capital, \x9A, while \x89 has none in the code page and must come back
  // unchanged. The letter l after \x81 is no hex digit, so it does not become part of the escape.
  child.friend_name = "Zo\x89 \x81lle";
  child.friend_answers = true;
  child.run();
  EXPECT_NE(child.finish_screen.find("ZO\x89 \x9ALLE WINS!!!"), std::string::npos)
      << child.finish_screen;
}

// Closing the program on "WINS!!!" once logged a race of ten problems as none.
TEST(FractionRace, AWindowClosedOnTheFinishScreenKeepsTheRacePlayed) {
  RaceChild child(1, " 10", " 1");
  // Ends the run while the finish screen waits for a key. The hand-over is then EndRun and not
  // FRACHUB, yet the counts and the history line must already be kept.
  child.close_on_finish = true;
  const HandOver hand_over = child.run();
  EXPECT_EQ(hand_over.kind, HandOver::Kind::EndRun);
  EXPECT_NE(child.finish_screen.find("Tovi WINS!!!"), std::string::npos);
  EXPECT_EQ(child.countsOf(21).correct, 10);
  const std::vector<HistoryLine> history = readHistory(child.disk());
  // Stops the test when there is no line, since the checks below read the first one.
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].program, "FRDERBY");
  EXPECT_EQ(history[0].problems, 10);
  EXPECT_EQ(history[0].right_first_try, 10);
  EXPECT_EQ(history[0].missed, 0);
}

// "07" for 7: told to leave the zero out, typed again, and the problem still right at once.
TEST(FractionRace, ExtraZerosAreToldAndNotCountedWrong) {
  for (const TopicCase& c : kTopics) {
    SCOPED_TRACE("race topic " + std::to_string(c.race_topic));
    RaceChild child(c.race_topic, " 5", " 1", 40 + c.race_topic);
    // For each problem the child types the answer once with a 0 in front and then plainly. Five
    // problems therefore bring five reminders, and the counts stay at 5 right and 0 wrong.
    child.extra_zeros = true;
    EXPECT_EQ(child.run().program, "FRACHUB");
    EXPECT_EQ(child.extra_zeros_typed, 5);
    EXPECT_TRUE(child.everShown("WRITE IT WITHOUT THE EXTRA 0, Tovi."));
    EXPECT_NE(child.finish_screen.find("Tovi WINS!!!"), std::string::npos);
    EXPECT_EQ(child.countsOf(c.node).correct, 5);
    EXPECT_EQ(child.countsOf(c.node).wrong, 0);
  }
}

TEST(FractionRace, StoppingSavesTheFinishedProblemsAndGoesBack) {
  RaceChild child(1, " 20", " 1");
  // After three of the twenty answers the child presses Esc and answers y. The finish screen is
  // recorded only when the race is run to its end, so here it stays empty.
  child.stop_after = 3;
  EXPECT_EQ(child.run().program, "FRACHUB");
  EXPECT_TRUE(child.everShown("DO YOU WANT TO STOP?"));
  EXPECT_TRUE(child.finish_screen.empty());
  EXPECT_EQ(child.countsOf(21).correct, 3);
}

TEST(FractionRace, SoundOnlyWhenTheSoundIsOn) {
  for (const int sound : {0, 1}) {
    RaceChild child(1, " 5", " 1");
    child.block().soundFlag = static_cast<std::int16_t>(sound);
    // One wrong answer per problem makes ten answers in all, so sounds for wrong answers are
    // covered as well as those for right ones.
    child.wrong_tries_per_problem = 1;
    child.run();
    const auto sounds = std::count_if(child.trace.begin(), child.trace.end(), [](const auto& l) {
      return l.rfind("@tone", 0) == 0 || l.rfind("@play", 0) == 0;
    });
    if (sound == 0) {
      EXPECT_EQ(sounds, 0);
    } else {
      EXPECT_GT(sounds, 5);
    }
  }
}

TEST(FractionRace, ATopicNoMenuHandsOverGoesStraightBack) {
  // 0 and 25 lie just outside the race topics 1 to 24, and -3 stands for a negative number in the
  // block; none may start a race.
  for (const int topic : {0, 25, -3}) {
    RaceChild child(topic, " 5", " 1");
    EXPECT_EQ(child.run().program, "FRACHUB");
    EXPECT_EQ(child.right_answers, 0);
  }
}

TEST(FractionRaceTopics, EveryRaceTopicIsCountedUnderAReportNodeOfItsOwn) {
  RaceChild child(1, " 5", " 1");
  // A fixed random value makes the draw for mixed race topics repeatable, so one lesson topic is
  // checked for each of them.
  const LessonRandom random([] { return 0.5; });
  for (int t = 1; t <= frderby::kRaceTopics; ++t) {
    const int lesson = frderby::lessonTopicOf(t, random);
    EXPECT_TRUE(hasProblems(lesson)) << t;
    // Node 1 is the whole report and never receives counts from a race, so a valid node has to be
    // above it.
    EXPECT_GT(frderby::reportNodeOf(child.block(), t, lesson), 1) << t;
  }
}

}  // namespace
}  // namespace calc
