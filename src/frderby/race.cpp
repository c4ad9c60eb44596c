#include "frderby/race.h"

#include <algorithm>
#include <array>

#include "frderby/fraction_text.h"
#include "frderby/race_topics.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "shared/fractions/keys.h"
#include "shared/fractions/letter_images.h"
#include "shared/fractions/messages.h"
#include "shared/fractions/problems.h"
#include "shared/race_pictures.h"

namespace calc::frderby {

namespace {

// A car that has come this far has won; each right answer takes it an equal part of the way.
constexpr int kRaceLengthPx = 240;
constexpr int kGlideMsPerPx = 8;
constexpr int kMessageMs = 2500;
constexpr int kTriesPerProblem = 3;
constexpr std::size_t kMostAnswerLength = 10;
constexpr int kSlowestWhizMs = 30'400;
constexpr int kWhizMsPerSpeed = 300;
constexpr int kTitleRow = 2;
constexpr int kMessageRow = 15;  // and the row under it
constexpr int kGap = 8;          // between the items of a problem
const std::string kF1 = keys::functionKey(1);
const std::string kF2 = keys::functionKey(2);

struct Racer {
  std::string name;
  int right = 0;
  int shown_px = 0;
  bool has_problem = false;
  FractionProblem problem;
  int lesson_topic = 0;
  int wrong_tries = 0;
  std::string typed;
  int top = 0;  // pixel row of the problem
  int answer_x = 0;
  int name_row = 0;
};

struct Race {
  Race(Machine& m, FractionCarryBlock& b, const RaceSetup& s, RaceCounts& c)
      : machine(m), block(b), setup(s), counts(c), text(b) {}

  Machine& machine;
  FractionCarryBlock& block;
  const RaceSetup& setup;
  RaceCounts& counts;
  FractionText text;
  std::array<Racer, 2> racers;
  RaceSprites sprites;
  int active = 0;
  std::int64_t whiz_ms = 0;  // time the Whiz has spent on its problem
  std::int64_t last_ms = 0;
  std::int64_t glide_last_ms = 0;
  bool message_shown = false;
  std::int64_t message_since_ms = 0;

  bool withFriend() const { return !setup.friend_name.empty(); }
  bool soundOn() const { return block.soundFlag != 0; }
  Racer& racer(int who) { return racers[static_cast<std::size_t>(who)]; }
  int targetPx(const Racer& r) const {
    return std::min(kRaceLengthPx, r.right * kRaceLengthPx / setup.settings.problems_to_win);
  }
  bool decided() const {
    return std::any_of(racers.begin(), racers.end(),
                       [&](const Racer& r) { return r.right >= setup.settings.problems_to_win; });
  }
};

int clampedField(const std::string& field, int lo, int hi) {
  const double value = numValue(field);
  if (!(value >= lo)) return lo;
  return value > hi ? hi : static_cast<int>(value);
}

void blankRow(Machine& machine, int row) {
  machine.printAt(row, 1, std::string(40, ' '));
}

void printCentred(Machine& machine, int row, const std::string& text) {
  const std::string shown = text.substr(0, 40);
  machine.printAt(row, 21 - static_cast<int>(shown.size() + 1) / 2, shown);
}

// --- drawing -----------------------------------------------------------------------------------

void loadPictures(Race& r) {
  Machine& m = r.machine;
  drawRaceCars(m);
  r.sprites = takeRaceSprites(m);
  m.cls();
  drawRaceTrack(m);
}

void putCar(Race& r, int who) {
  r.machine.putImage(r.racer(who).shown_px, kRaceLaneTop[who] + 1,
                     r.sprites.cars[static_cast<std::size_t>(who)], PutAction::Overwrite);
}

void drawNames(Race& r) {
  Machine& m = r.machine;
  m.fillBox(4, 0, 11, 6, 3);
  m.printAt(1, 3, r.racer(0).name);
  const std::string& other = r.racer(1).name;
  m.printAt(1, 39 - static_cast<int>(other.size()), other);
  m.fillBox(308, 0, 315, 6, 2);
}

void drawTitle(Race& r) {
  blankRow(r.machine, kTitleRow);
  printCentred(r.machine, kTitleRow, std::string(lessonTitle(r.racer(r.active).lesson_topic)));
}

void drawAnswer(Race& r, int who) {
  Machine& m = r.machine;
  const Racer& p = r.racer(who);
  m.fillBox(p.answer_x, p.top, 319, p.top + kTextHeight, 0);
  r.text.drawFlat(m, p.answer_x, p.top, p.typed);
  if (who == r.active && p.has_problem) {
    const int x = p.answer_x + static_cast<int>(p.typed.size()) * kLetterWidth;
    m.fillBox(x, p.top + 20, x + kLetterWidth - 3, p.top + 21, 2);
  }
}

void drawActiveMark(Race& r) {
  if (!r.withFriend()) return;
  for (int who = 0; who < 2; ++who) {
    r.machine.printAt(r.racer(who).name_row, 1, who == r.active ? "\x10" : " ");
  }
}

void drawProblem(Race& r, int who) {
  Machine& m = r.machine;
  Racer& p = r.racer(who);
  const int left = r.withFriend() ? 70 : 40;
  m.fillBox(left, p.top, 319, p.top + kTextHeight, 0);
  int x = left;
  const auto put = [&](const std::string& item) {
    if (m.tracing()) {
      m.trace("@big " + std::to_string(x) + " " + std::to_string(p.top) + " 3 \"" + item + "\"");
    }
    r.text.draw(m, x, p.top, item);
    x += FractionText::widthOf(item) + kGap;
  };
  for (std::size_t i = 0; i < p.problem.items.size(); ++i) {
    const std::string& item = p.problem.items[i];
    // The sign between two fractions: a "/" there would read as one more fraction bar.
    if (i == 1 && item == "/") {
      put(std::string(1, kDivisionSign));
    } else if (!item.empty()) {
      put(item);
    }
  }
  if (p.problem.items[1] != "=") put("=");
  // An equation or a ratio asks for its letter.
  if (p.problem.kind == ProblemKind::Equation || p.problem.kind == ProblemKind::Ratio) {
    put(std::string(1, p.problem.variable) + "=");
  }
  p.answer_x = x;
  drawAnswer(r, who);
}

void showMessage(Race& r, const std::string& message) {
  Machine& m = r.machine;
  blankRow(m, kMessageRow);
  blankRow(m, kMessageRow + 1);
  const std::vector<std::string> lines =
      message.size() <= 38 ? std::vector<std::string>{message} : feedbackLines(message);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    printCentred(m, kMessageRow + static_cast<int>(i), lines[i]);
  }
  r.message_shown = true;
  r.message_since_ms = m.nowMs();
}

void clearMessage(Race& r) {
  blankRow(r.machine, kMessageRow);
  blankRow(r.machine, kMessageRow + 1);
  r.message_shown = false;
}

void layOut(Race& r) {
  Machine& m = r.machine;
  drawNames(r);
  for (int who = 0; who < 2; ++who) putCar(r, who);
  if (r.withFriend()) {
    r.racer(0).top = 130;
    r.racer(1).top = 160;
    for (int who = 0; who < 2; ++who) {
      Racer& p = r.racer(who);
      p.name_row = (p.top + 13) / 8 + 1;
      m.printAt(p.name_row, 2, p.name.substr(0, 7));
    }
    m.printAt(25, 1, "<F1><F2>=PLAYER <RET>=ANSWER <ESC>=EXIT");
  } else {
    r.racer(0).top = 136;
    m.printAt(25, 2, "<RETURN>=ANSWER");
    m.printAt(25, 29, "<ESC>=EXIT");
  }
}

// --- the race ----------------------------------------------------------------------------------

void newProblem(Race& r, int who) {
  Racer& p = r.racer(who);
  const LessonRandom random([&r] { return r.machine.rnd(); });
  p.lesson_topic = lessonTopicOf(r.setup.race_topic, random);
  // Never the same problem twice in a row.
  const std::vector<std::string> last = {problemKey(p.problem)};
  p.problem = makeFreshProblem(p.lesson_topic, random, r.block.terminatingDenominators, last);
  p.has_problem = true;
  p.wrong_tries = 0;
  p.typed.clear();
  drawProblem(r, who);
  if (who == r.active) drawTitle(r);
}

void glide(Race& r) {
  if (r.machine.msSince(r.glide_last_ms) < kGlideMsPerPx) return;
  r.glide_last_ms = r.machine.nowMs();
  for (int who = 0; who < 2; ++who) {
    Racer& p = r.racer(who);
    if (p.shown_px < r.targetPx(p)) {
      ++p.shown_px;
      putCar(r, who);
    }
  }
}

std::optional<int> winner(Race& r) {
  for (int who = 0; who < 2; ++who) {
    if (r.racer(who).shown_px >= kRaceLengthPx) return who;
  }
  return std::nullopt;
}

// A right answer: the car goes on, and a new problem comes while the race is open.
void moveOn(Race& r, int who) {
  Racer& p = r.racer(who);
  ++p.right;
  if (r.soundOn()) r.machine.tone(who == 0 ? 523 : 392, 1);
  // The Math Whiz answers in its head.
  if (who == 1 && !r.withFriend()) return;
  if (r.decided()) {
    p.has_problem = false;
    drawAnswer(r, who);
  } else {
    newProblem(r, who);
  }
}

// Only the student's own problems are the student's results.
void countProblem(Race& r, int who, bool right_first_time) {
  if (who != 0) return;
  const Racer& p = r.racer(who);
  r.counts.count(reportNodeOf(r.block, r.setup.race_topic, p.lesson_topic), right_first_time);
}

void enterAnswer(Race& r) {
  Racer& p = r.racer(r.active);
  if (!p.has_problem || p.typed.empty() || r.decided()) return;
  const Feedback feedback = feedbackFor(p.problem, p.typed);
  if (feedback.message == HintMessage::VeryGood) {
    countProblem(r, r.active, p.wrong_tries == 0);
    showMessage(r, feedbackText(r.block, HintMessage::VeryGood, {}, p.name));
    moveOn(r, r.active);
    return;
  }
  // The right value with extra zeros is told and typed again, without a wrong try.
  if (!feedback.wrong()) {
    showMessage(r, feedbackText(r.block, feedback.message, feedback.values, p.name));
    p.typed.clear();
    drawAnswer(r, r.active);
    return;
  }
  if (r.soundOn()) r.machine.beep();
  if (++p.wrong_tries >= kTriesPerProblem) {
    countProblem(r, r.active, false);
    showMessage(r, "THE ANSWER IS " + p.problem.answer + ", " + p.name + ".");
    newProblem(r, r.active);
    return;
  }
  showMessage(r, feedbackText(r.block, feedback.message, feedback.values, p.name));
  p.typed.clear();
  drawAnswer(r, r.active);
}

// What may be typed into an answer: digits and the signs of fractions, decimals, percents and
// mixed numbers ("+" stands for the blank of a mixed number).
bool typable(const Racer& p, const std::string& key) {
  if (key.size() != 1 || p.typed.size() >= kMostAnswerLength) return false;
  const int room = (319 - p.answer_x) / kLetterWidth - 1;
  if (static_cast<int>(p.typed.size()) >= room) return false;
  const char c = key[0];
  if (c >= '0' && c <= '9') return true;
  if (p.typed.empty() || p.typed.back() == ' ') return c == '.';
  return c == ' ' || c == '+' || c == '/' || c == '.' || c == '%';
}

void type(Race& r, const std::string& key) {
  Racer& p = r.racer(r.active);
  if (!p.has_problem) return;
  if (key == keys::kBackspace) {
    if (p.typed.empty()) return;
    p.typed.pop_back();
  } else if (typable(p, key)) {
    p.typed += key;
  } else {
    return;
  }
  drawAnswer(r, r.active);
}

void setActive(Race& r, int who) {
  if (!r.withFriend() || who == r.active) return;
  const int before = r.active;
  r.active = who;
  drawAnswer(r, before);
  drawAnswer(r, who);
  drawActiveMark(r);
  drawTitle(r);
}

void whizDrives(Race& r, std::int64_t passed_ms) {
  if (r.withFriend() || r.decided()) return;
  r.whiz_ms += passed_ms;
  const std::int64_t each_ms = whizProblemMs(r.setup.settings.whiz_speed);
  if (r.whiz_ms < each_ms) return;
  r.whiz_ms -= each_ms;
  moveOn(r, 1);
}

// Runs until a car is home (its racer) or the student stops (nullopt).
std::optional<int> drive(Race& r) {
  Machine& m = r.machine;
  r.last_ms = r.glide_last_ms = m.nowMs();
  m.clearKeys();
  for (;;) {
    const std::string key = m.inkey();
    const std::int64_t passed_ms = m.msSince(r.last_ms);
    r.last_ms = m.nowMs();
    whizDrives(r, passed_ms);
    glide(r);
    if (const auto who = winner(r)) return who;
    if (r.message_shown && m.msSince(r.message_since_ms) >= kMessageMs) clearMessage(r);
    if (key.empty()) continue;
    if (key == keys::kEsc) {
      if (askToStopOnStrip(r.machine, true)) return std::nullopt;
      // The Whiz waits while the question is asked.
      r.last_ms = m.nowMs();
    } else if (key == kF1) {
      setActive(r, 0);
    } else if (key == kF2) {
      setActive(r, 1);
    } else if (key == keys::kReturn) {
      enterAnswer(r);
    } else {
      type(r, key);
    }
  }
}

void finish(Race& r, int who) {
  Machine& m = r.machine;
  m.fillBox(0, kRacePanelTop, 319, 199, 0);
  for (int row = kRacePanelTop / 8 + 1; row <= 25; ++row) blankRow(m, row);
  blankRow(m, kTitleRow);
  if (r.withFriend() || who == 0) {
    m.putImage(144, 116, r.sprites.cup, PutAction::Overwrite);
    printCentred(m, 19, r.racer(who).name + " WINS!!!");
    if (r.soundOn()) m.play("T160 O3 L8 C E G O4 L4 C");
  } else {
    printCentred(m, 17, "THE MATH WHIZ WINS!");
    printCentred(m, 19, "YOU CAN DO IT NEXT TIME, " + r.block.studentName + "!");
    if (r.soundOn()) m.play("T120 O3 L4 G E L2 C");
  }
  printCentred(m, 23, "PRESS ANY KEY TO CONTINUE");
  m.clearKeys();
  m.waitKey();
}

}  // namespace

RaceSettings raceSettingsOf(const CarstuffRecord& record) {
  return {clampedField(record.problems_to_win, 5, 20), clampedField(record.whiz_speed, 1, 99)};
}

std::int64_t whizProblemMs(int whiz_speed) {
  return kSlowestWhizMs - std::int64_t{std::clamp(whiz_speed, 1, 99) - 1} * kWhizMsPerSpeed;
}

std::optional<int> runRace(Machine& machine, FractionCarryBlock& block, const RaceSetup& setup,
                           RaceCounts& counts, const std::function<void()>& over) {
  Race r(machine, block, setup, counts);
  r.racer(0).name = block.studentName;
  r.racer(1).name = r.withFriend() ? setup.friend_name : std::string("MATH WHIZ");
  machine.graphicsScreen();
  machine.graphicsColor(1, 0);
  machine.cls();
  machine.cursorOff();
  loadPictures(r);
  layOut(r);
  showMessage(r, "PRESS ANY KEY TO START THE RACE");
  machine.clearKeys();
  if (machine.waitKey() == keys::kEsc) {
    over();
    return std::nullopt;
  }
  clearMessage(r);
  newProblem(r, 0);
  if (r.withFriend()) newProblem(r, 1);
  drawActiveMark(r);
  const std::optional<int> who = drive(r);
  over();
  if (who) finish(r, *who);
  return who;
}

}  // namespace calc::frderby
