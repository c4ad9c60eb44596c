// The picture word problems, the demonstration of each operation: stories about the child's
// family and friends with the things they count drawn on the graphics screen.
#include "funpack1/picture_problems.h"

#include <algorithm>
#include <string>

#include "funpack1/activities.h"
#include "funpack1/picture_objects.h"
#include "funpack1/screen_text.h"
#include "funpack1/timed_entry.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "shared/big_text.h"
#include "shared/data_files.h"
#include "shared/family_files.h"
#include "shared/history_file.h"

namespace calc::funpack1 {

namespace {
// The story, the answer line and the hint have rows of their own, so each can be cleared without
// harming the others.
constexpr int kFirstStoryRow = 17;
constexpr int kAnswerRow = 23;
constexpr int kHintRow = 25;
constexpr int kSentenceY = 98;
constexpr int kPictureTop = 14;
constexpr int kTries = 2;
constexpr std::string_view kHint = "PRESS ESC ANYTIME TO STOP";

std::string operationTitle(Operation op, bool intro) {
  switch (op) {
    case Operation::Subtract:
      return "SUBTRACTION";
    case Operation::Multiply:
      return "MULTIPLICATION";
    case Operation::Divide:
      return intro ? "INTRODUCTION TO DIVISION" : "REMAINDER INTRODUCTION";
    case Operation::Add:
      break;
  }
  return "ADDITION";
}

// Objects in rows of `per_row` from (x, y); returns the places they were drawn at.
struct Place {
  int x = 0;
  int y = 0;
};
std::vector<Place> drawHeap(Machine& machine, int object, int count, int per_row, int x, int y) {
  std::vector<Place> places;
  for (int i = 0; i < count; ++i) {
    // With 6 to a row, object 7 (the eighth) stands at x + 12, y + 12.
    const Place place{x + kObjectCell * (i % per_row), y + kObjectCell * (i / per_row)};
    drawPictureObject(machine, object, place.x, place.y);
    places.push_back(place);
  }
  return places;
}

// Groups (bags, or each friend's share) of `each` objects in framed boxes, five to a row.
void drawGroups(Machine& machine, int object, int groups, int each) {
  // A box is 3 * 12 + 4 = 40 pixels wide, enough for 9 objects in three rows. Boxes stand 44
  // apart, so five end at x 223, and a second row ends at y 93, just above the sentence at 98.
  constexpr int kBox = 3 * kObjectCell + 4;
  constexpr int kPerRow = 5;
  for (int g = 0; g < groups; ++g) {
    const int x = 8 + (kBox + 4) * (g % kPerRow);
    const int y = kPictureTop - 4 + (kBox + 4) * (g / kPerRow);
    machine.box(x, y, x + kBox - 1, y + kBox - 1, 1);
    drawHeap(machine, object, each, 3, x + 3, y + 3);
  }
}

// Runs passes of picture problems for one operation. Each pass loads the level, the people and the
// facts afresh, asks its problems and ends with the question whether to go on. A no there, or a
// stop confirmed after Esc, ends the run.
class PictureProblems {
 public:
  PictureProblems(Machine& machine, const CarryBlock& block, Operation op)
      : machine_(machine),
        block_(block),
        op_(op),
        intro_(block.divisionDemoIntro == 1),
        seed_(block.randomSeed) {}

  [[noreturn]] void run() {
    for (;;) {
      setUp();
      for (int i = 1; i <= picturePassLength(op_); ++i) problem(i);
      closingQuestion();
    }
  }

 private:
  void screen() {
    machine_.graphicsScreen();
    if (block_.colourMode()) machine_.graphicsColor(1, 0);
    machine_.cls();
  }

  void hint() {
    machine_.printAt(kHintRow, 1, std::string(39, ' '));
    centreLine(machine_, kHintRow, kHint);
  }

  void setUp() {
    screen();
    // Seeded for each pass, so the same seed would bring the same draws again; closingQuestion()
    // changes it between passes.
    machine_.randomize(seed_);
    level_ = pictureLevel(readTimeTest(machine_.disk(), op_));
    people_ = problemPeople(readFriendList(machine_.disk()), block_.childName);
    // The facts depend on the level, which has to be read first.
    facts_ = pictureFacts(op_, level_);
    centreLine(machine_, 3, "PICTURE PROBLEMS");
    centreLine(machine_, 6, operationTitle(op_, intro_));
    centreLine(machine_, 8, "LEVEL" + numText(level_));
    for (int k = 0; k < kObjectCount; ++k) drawPictureObject(machine_, k, 100 + 16 * k, 84);
    // Without a name the comma goes too, and the line starts with LOOK.
    const std::string who = block_.childName.empty() ? "" : block_.childName + ", ";
    centreLine(machine_, 14, who + "LOOK AT THE PICTURES");
    centreLine(machine_, 16, "AND SOLVE THE PROBLEMS.");
    centreLine(machine_, 22, "PRESS ANY KEY TO CONTINUE");
    hint();
    waitForKey();
  }

  void problem(int number) {
    // Division has left-overs outside the introduction, and the third argument asks for them.
    const PictureProblem p =
        makePictureProblem(op_, drawFact(), op_ == Operation::Divide && !intro_, people_,
                           block_.childName, [this] { return machine_.rnd(); });
    screen();
    machine_.printAt(1, 1, "PROBLEM" + numText(number) + " OF" + numText(picturePassLength(op_)));
    drawPicture(p);
    // The two underscores hold the place of the answer and count in the width, so the line is
    // centred with them.
    drawBigText(machine_, block_, p.sentence + "__", sentenceX(p.sentence.size() + 2), kSentenceY,
                3);
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
      machine_.printAt(kFirstStoryRow + static_cast<int>(i), 2, p.lines[i]);
    }
    hint();
    const bool right = ask(p.answer);
    std::string finished = p.sentence + plainNumText(p.answer);
    if (op_ == Operation::Divide) {
      // The share-out: each friend's box, and what is left beside them.
      machine_.fillBox(0, 8, 319, kSentenceY - 1, 0);
      // The friends are the groups and the answer is each one's share. The boxes end at x 223, so
      // the left-over heap at 264 stands clear of them.
      drawGroups(machine_, p.object, p.second, p.answer);
      drawHeap(machine_, p.object, p.left_over, 4, 264, kPictureTop);
      // The left-over is asked after a right answer. After a wrong one the line further down still
      // tells it.
      if (right && p.ask_left_over) {
        for (int row = kFirstStoryRow; row <= kFirstStoryRow + 5; ++row) {
          machine_.printAt(row, 1, std::string(40, ' '));
        }
        machine_.printAt(kFirstStoryRow, 2, p.left_over_question);
        // The result isn't needed: ask() has shown the answer itself if both tries failed.
        ask(p.left_over);
      }
    }
    // The sentence with the gap is wiped first, because the finished one can have another length
    // and so another starting point.
    machine_.fillBox(0, kSentenceY, 319, kSentenceY + 23, 0);
    drawBigText(machine_, block_, finished, sentenceX(finished.size()), kSentenceY, 2);
    if (p.ask_left_over) {
      machine_.printAt(
          kFirstStoryRow + 4, 2,
          plainNumText(p.answer) + " EACH, AND" + numText(p.left_over) + " LEFT OVER.");
    }
    machine_.pauseSeconds(2);
  }

  // A fact of the level not asked yet in this pass; the whole family again once all were asked.
  PictureFact drawFact() {
    // Needs at least one fact for the level, since the draw below takes an element without looking
    // whether there is one.
    if (facts_.empty()) facts_ = pictureFacts(op_, level_);
    const auto k = static_cast<std::ptrdiff_t>(machine_.rnd() * static_cast<double>(facts_.size()));
    const PictureFact fact = facts_[static_cast<std::size_t>(k)];
    // Taking the fact out keeps it from coming back before the others have been asked.
    facts_.erase(facts_.begin() + k);
    return fact;
  }

  static int sentenceX(std::size_t length) {
    // Characters are 20 pixels wide: 9 of them start at (320 - 180) / 2 = 70. More than 16 don't
    // fit, and the line then starts at 0 rather than left of the screen.
    return std::max(0, (320 - 20 * static_cast<int>(length)) / 2);
  }

  void drawPicture(const PictureProblem& p) {
    switch (p.op) {
      case Operation::Add:
        drawHeap(machine_, p.object, p.first, 3, 64, kPictureTop + 12);
        drawHeap(machine_, p.object, p.second, 3, 200, kPictureTop + 12);
        break;
      case Operation::Subtract: {
        const std::vector<Place> places =
            drawHeap(machine_, p.object, p.first, 6, 124, kPictureTop + 12);
        // Strikes out the last ones drawn: for 9 - 4 the places 5 to 8, leaving the first 5 whole.
        // The number taken away must not exceed the number drawn.
        for (int i = p.first - p.second; i < p.first; ++i) {
          strikePictureObject(machine_, p.object, places[static_cast<std::size_t>(i)].x,
                              places[static_cast<std::size_t>(i)].y);
        }
        break;
      }
      case Operation::Multiply:
        drawGroups(machine_, p.object, p.first, p.second);
        break;
      case Operation::Divide:
        // 15 to a row take 180 pixels, from 70 to 250.
        drawHeap(machine_, p.object, p.first, 15, 70, kPictureTop);
        break;
    }
  }

  // Up to two tries; a wrong one is told, the second shows the answer. True when right.
  bool ask(int answer) {
    for (int attempt = 1; attempt <= kTries; ++attempt) {
      // Clears the last entry and the remark beside it, as this row serves both tries and the
      // left-over question.
      machine_.printAt(kAnswerRow, 1, std::string(40, ' '));
      machine_.printAt(kAnswerRow, 2, "ANSWER?");
      TimedEntry entry;
      entry.row = kAnswerRow;
      entry.col = 10;
      entry.max_length = 2;
      entry.timed = false;
      entry.on_escape = [this] { stopQuestion(); };
      // Drops keys pressed during a tune or a pause, which would otherwise be taken for the
      // answer.
      machine_.clearKeys();
      const int typed = static_cast<int>(numValue(timedEntry(machine_, entry)));
      if (typed == answer) {
        machine_.printAt(kAnswerRow, 16, "RIGHT!");
        playRandomTune(machine_, block_, block_.happyTunes);
        return true;
      }
      playRandomTune(machine_, block_, block_.sadTunes);
      // After the last try there is no call to try again; the loop ends and the answer is shown.
      if (attempt < kTries) {
        machine_.printAt(kAnswerRow, 16, "NO, TRY AGAIN.");
        machine_.pauseSeconds(1);
      }
    }
    machine_.printAt(kAnswerRow, 16, "THE ANSWER IS" + numText(answer) + ".");
    machine_.pauseSeconds(2);
    return false;
  }

  void closingQuestion() {
    machine_.cls();
    machine_.printAt(10, 7, "WOULD YOU LIKE TO DO MORE?");
    machine_.clearKeys();
    for (;;) {
      const std::string key = waitKeyMovingSeed(machine_, seed_);
      if (key == "Y" || key == "y") {
        // Another seed gives the next pass another order of facts. The remainder keeps it within
        // 16 bits.
        seed_ = static_cast<std::int16_t>((seed_ + 1) % 30000);
        return;
      }
      if (key == "N" || key == "n") {
        machine_.cls();
        machine_.printAt(10, 8, "WE CAN DO IT AGAIN SOMETIME.");
        // Control doesn't come back from here, which is what ends the endless loop in run(). Keys
        // other than Y and N are ignored.
        machine_.chainTo("PLAYHUB");
      }
    }
  }

  void waitForKey() {
    machine_.clearKeys();
    while (machine_.waitKey() == keys::kEsc) stopQuestion();
  }

  void stopQuestion() {
    const CursorSave cursor(machine_);
    // The question takes the hint's row, so that row is cleared first and the hint is put back
    // when the child goes on.
    machine_.printAt(kHintRow, 1, std::string(39, ' '));
    centreLine(machine_, kHintRow, "DO YOU WANT TO STOP?");
    awaitStopAnswer(machine_);
    hint();
  }

  Machine& machine_;
  const CarryBlock& block_;
  Operation op_ = Operation::Add;
  // Matters for division alone, where it chooses the title and leaves out the left-overs.
  bool intro_ = true;
  // A copy of the block's seed, since the block is const and the seed moves on between passes.
  std::int16_t seed_ = 0;
  int level_ = 1;
  std::vector<std::string> people_;
  std::vector<PictureFact> facts_;  // those not asked yet in this pass
};

}  // namespace

void runPictureProblems(Machine& machine, const CarryBlock& block, Operation op) {
  // Made before the run because run() never returns, so nothing placed after it would be reached.
  const ActivityRecord history(machine, "FUNPACK1", "DEMONSTRATION", storedSign(op), 1);
  PictureProblems(machine, block, op).run();
}

}  // namespace calc::funpack1
