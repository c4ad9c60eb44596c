/*
 * Runs a race in which right answers drive the child's car against a friend's or the computer's.
 * runCarRace() asks for the opponent, builds the one Race that the other functions share, and lets
 * drive() loop until a car has won or the child stops. An answer goes from the player's box to
 * enterAnswer(), which judges it and, when it is right in time, calls advance(). That moves only
 * the goal, position_px; glide() brings the drawn shown_px after it, and the race ends once the
 * drawn car arrives. layOut() must come before the first newProblem(), since it sets where the
 * problems stand.
 */
#include "playhub/car_race.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>

#include "platform/keys.h"
#include "platform/picture.h"
#include "playhub/answer_box.h"
#include "playhub/fact_results.h"
#include "playhub/hub_screen.h"
#include "playhub/key_reading.h"
#include "playhub/problem_generator.h"
#include "playhub/timing.h"
#include "shared/big_text.h"
#include "shared/race_pictures.h"

namespace calc::playhub {

namespace {

// A car wins when it has come this far: the step that the parent's number of answers gives
// ((p + 239) / p) makes p right answers reach it.
constexpr int kRaceLengthPx = 240;
// The Math Whiz's delay counts in tenths of a second: delay 50 moves its car every 5 seconds.
constexpr int kWhizDelayUnitMs = 100;
// Cars glide to their new place one pixel at a time.
constexpr int kGlideMsPerPx = 8;
constexpr int kMessageMs = 1500;
constexpr int kGetReadyCounts = 2000;
constexpr int kCell = 20;
constexpr std::size_t kFriendNameLength = 10;
constexpr int kMessageRow = 15;
// The race marks the place of the next digit at the foot of its cell, where it cannot be taken
// for a minus sign.
constexpr int kCursorTop = 18;
const std::string kF1Key = keys::functionKey(1);
const std::string kF2Key = keys::functionKey(2);

// players[0] is the child, players[1] the friend or the Math Whiz. The Whiz gets no problem and
// its box stays unused: the clock alone moves its car.
struct Player {
  std::string name;
  int position_px = 0;  // where the car is going
  int shown_px = 0;     // where it is drawn
  std::optional<Problem> problem;
  int problem_x = 0;
  int problem_y = 0;
  AnswerBox box{0, 0};
  std::int64_t used_ms = 0;  // time spent on the problem so far
  bool missed = false;       // the problem was answered wrongly before
};

// Members are set up in the order they are declared below, whatever the order of this list:
// results must stay declared before list and record, which read results.stats.
struct Race {
  Race(Machine& m, CarryBlock& b, Operation o, bool friend_race)
      : machine(m),
        block(b),
        op(o),
        with_friend(friend_race),
        results(FactResults::load(m, o)),
        list(m, b, o, results.stats, readFocus(m.disk()).of(o)),
        settings(readRaceSettings(m.disk(), o)),
        record(m, "PLAYHUB", friend_race ? "CAR RACE WITH A FRIEND" : "CAR RACE", storedSign(o),
               results.stats.level) {}

  Machine& machine;
  CarryBlock& block;
  Operation op = Operation::Add;
  bool with_friend = false;
  FactResults results;
  FactList list;
  RaceSettings settings;
  ActivityRecord record;
  std::array<Player, 2> players;
  RaceSprites sprites;
  int active = 0;
  std::int64_t last_ms = 0;
  std::int64_t whiz_last_ms = 0;
  std::int64_t glide_last_ms = 0;
  bool message_shown = false;
  std::int64_t message_since_ms = 0;
};

void blankRow(Machine& machine, int row) {
  machine.printAt(row, 1, std::string(40, ' '));
}

// --- before the race ---------------------------------------------------------------------------

enum class Choice { Whiz, Friend, Back };

Choice askOpponent(Machine& machine, CarryBlock& block) {
  machine.cls();
  printIn(machine, block, 8, 2, 15, "AGAINST WHOM WOULD YOU LIKE TO RACE? ");
  printIn(machine, block, 11, 12, 14, "A) THE MATH WHIZ");
  printIn(machine, block, 13, 12, 14, "B) A FRIEND");
  for (;;) {
    const std::string key = readMenuKey(machine, block);
    if (keyIn(key, "Aa")) return Choice::Whiz;
    if (keyIn(key, "Bb")) return Choice::Friend;
    if (key == keys::kEsc) return Choice::Back;
  }
}

// The friend's name as typed, in capitals; nullopt on Esc.
std::optional<std::string> askFriendName(Machine& machine, CarryBlock& block) {
  printIn(machine, block, 17, 2, 15, "WHAT IS YOUR FRIEND'S NAME? ");
  const int col = machine.cursorCol();
  std::string name;
  machine.clearKeys();
  for (;;) {
    // Typed letters come quickly: none is thrown away between them.
    const std::string key = waitKeyCountingSeed(machine, block);
    if (key == keys::kEsc) return std::nullopt;
    if (key == keys::kReturn && !name.empty()) return name;
    if (key == keys::kBackspace && !name.empty()) {
      name.pop_back();
    } else if (key.size() == 1 && name.size() < kFriendNameLength &&
               (std::isalnum(static_cast<unsigned char>(key[0])) || key[0] == ' ') &&
               !(key[0] == ' ' && name.empty())) {
      name += static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    }
    // Padded to ten characters, so a letter just taken back disappears from the screen.
    machine.printAt(17, col, name + std::string(kFriendNameLength - name.size(), ' '));
  }
}

// The cars are on the screen only to be cut out as sprites, which must happen before the screen is
// cleared for the track; the track then stays as the background of the race. Either picture is
// drawn by code when its file does not load.
void loadPictures(Race& r) {
  Machine& machine = r.machine;
  machine.cls();
  if (!machine.loadPicture(kRaceCarsFile)) drawRaceCars(machine);
  r.sprites = takeRaceSprites(machine);
  machine.cls();
  if (!machine.loadPicture(kRaceTrackFile)) drawRaceTrack(machine);
}

// --- drawing -----------------------------------------------------------------------------------

void putCar(Race& r, int who) {
  r.machine.putImage(r.players[static_cast<std::size_t>(who)].shown_px, kRaceLaneTop[who] + 1,
                     r.sprites.cars[static_cast<std::size_t>(who)], PutAction::Overwrite);
}

void drawNames(Race& r) {
  Machine& machine = r.machine;
  machine.fillBox(4, 0, 11, 6, 3);
  machine.printAt(1, 3, r.players[0].name);
  const std::string& other = r.players[1].name;
  machine.printAt(1, 39 - static_cast<int>(other.size()), other);
  machine.fillBox(308, 0, 315, 6, 2);
}

void drawActiveMark(Race& r) {
  if (!r.with_friend) return;
  for (int who = 0; who < 2; ++who) {
    const Player& p = r.players[static_cast<std::size_t>(who)];
    // From pixels to a text row, one below the problem's top: 120 / 8 + 2 = 17 and 146 / 8 + 2 =
    // 20, the rows where layOut() puts the names.
    r.machine.printAt(p.problem_y / 8 + 1 + 1, 1, who == r.active ? "\x10" : " ");
  }
}

void drawProblem(Race& r, int who) {
  Player& p = r.players[static_cast<std::size_t>(who)];
  r.machine.fillBox(p.problem_x, p.problem_y, 319, p.problem_y + 22, 0);
  drawBigText(r.machine, r.block, p.problem->shown, p.problem_x, p.problem_y, 1);
  // A new box drops the digits of the problem before. answer_cell counts 20-pixel cells from the
  // problem's left edge: cell 4 of a problem at 40 lies at 120.
  p.box = AnswerBox(p.problem_x + kCell * p.problem->answer_cell, p.problem_y);
  if (who == r.active) p.box.drawCursor(r.machine, 2, kCursorTop);
}

void newProblem(Race& r, int who) {
  Player& p = r.players[static_cast<std::size_t>(who)];
  // missed needs no reset here: after the start, a new problem follows only a right or slow
  // answer, and enterAnswer() has cleared it for the child by then.
  p.problem = r.list.draw(r.machine, r.block.problemType);
  p.used_ms = 0;
  drawProblem(r, who);
}

void showMessage(Race& r, std::string_view text) {
  blankRow(r.machine, kMessageRow);
  printCentred(r.machine, kMessageRow, text);
  r.message_shown = true;
  r.message_since_ms = r.machine.nowMs();
}

void layOut(Race& r) {
  Machine& machine = r.machine;
  drawNames(r);
  for (int who = 0; who < 2; ++who) putCar(r, who);
  if (r.with_friend) {
    r.players[0].problem_x = r.players[1].problem_x = 70;
    r.players[0].problem_y = 120;
    r.players[1].problem_y = 146;
    machine.printAt(17, 2, r.players[0].name.substr(0, 7));
    machine.printAt(20, 2, r.players[1].name.substr(0, 7));
    printCentred(machine, 23, "(f1,f2) to move cursor");
    printCentred(machine, 24, "<SPACE BAR> to enter answer");
  } else {
    r.players[0].problem_x = 40;
    r.players[0].problem_y = 132;
    printCentred(machine, 23, "<RETURN> to enter answer");
  }
  printCentred(machine, 25, "PRESS ESC TO STOP");
}

// --- the race ----------------------------------------------------------------------------------

void glide(Race& r) {
  const std::int64_t now = r.machine.nowMs();
  // At most one pixel a call, with no catching up after a slow round: a step of 24 pixels takes
  // some 24 * 8 = 192 ms or longer.
  if (r.machine.msSince(r.glide_last_ms) < kGlideMsPerPx) return;
  r.glide_last_ms = now;
  for (int who = 0; who < 2; ++who) {
    Player& p = r.players[static_cast<std::size_t>(who)];
    if (p.shown_px < p.position_px) {
      ++p.shown_px;
      putCar(r, who);
    }
  }
}

void advance(Race& r, int who) {
  Player& p = r.players[static_cast<std::size_t>(who)];
  // Ten answers give a step of (10 + 239) / 10 = 24, and ten steps make exactly 240; seven give
  // 35, and the seventh step, to 245, is cut to 240. The car moves at least one pixel even when
  // the setting is 0 or less.
  p.position_px = std::min(kRaceLengthPx, p.position_px + std::max(1, r.settings.step_px));
  if (r.block.soundOn()) r.machine.tone(who == 0 ? 220 : 180, 1);
}

// The first car to have come the whole way, once it is drawn there.
std::optional<int> winner(const Race& r) {
  // Looks at the drawn place, unlike raceDecided(), so the car is seen to arrive before the result
  // comes up.
  for (int who = 0; who < 2; ++who) {
    if (r.players[static_cast<std::size_t>(who)].shown_px >= kRaceLengthPx) return who;
  }
  return std::nullopt;
}

// True as soon as a car is bound for the finish, though it may still be gliding there. From then
// on neither an answer nor the Whiz's clock moves a car, so only one can win.
bool raceDecided(const Race& r) {
  return r.players[0].position_px >= kRaceLengthPx || r.players[1].position_px >= kRaceLengthPx;
}

void enterAnswer(Race& r) {
  Player& p = r.players[static_cast<std::size_t>(r.active)];
  if (p.box.empty() || !p.problem || raceDecided(r)) return;
  const AnswerResult result =
      judge(p.box.value(), p.problem->answer, static_cast<double>(p.used_ms) / 1000.0,
            r.settings.seconds_allowed);
  // Only the child's answers go into the child's files.
  if (r.active == 0) {
    r.results.count(p.problem->fact, result);
    // Reads missed as the earlier tries left it, so it must come before the update below: only the
    // first answer to a problem counts as a first try.
    if (!p.missed) r.results.firstTry(p.problem->fact, result == AnswerResult::Right);
    // A wrong answer leaves the problem open, so the record gets it once it is solved, and as a
    // success only when the first try was right and in time.
    if (result != AnswerResult::Wrong)
      r.record.problemDone(result == AnswerResult::Right && !p.missed);
    p.missed = result == AnswerResult::Wrong;
  }
  switch (result) {
    case AnswerResult::Right:
      showMessage(r, r.with_friend ? p.name + " IS RIGHT!" : "RIGHT!!!!!");
      advance(r, r.active);
      if (!raceDecided(r)) newProblem(r, r.active);
      break;
    case AnswerResult::Slow:
      // A slow answer brings the next problem but does not move the car.
      showMessage(r, "RIGHT ... BUT FASTER PLEASE!");
      newProblem(r, r.active);
      break;
    case AnswerResult::Wrong:
      if (r.block.soundOn()) r.machine.beep();
      showMessage(r, "SORRY,  TRY IT AGAIN.");
      if (r.block.soundOn()) r.machine.beep();
      p.box.clear();
      p.box.redraw(r.machine, r.block);
      p.box.drawCursor(r.machine, 2, kCursorTop);
      p.used_ms = 0;
      break;
  }
}

// True when the child wants to stop.
bool stopQuestion(Race& r) {
  Machine& machine = r.machine;
  blankRow(machine, kMessageRow);
  printCentred(machine, kMessageRow, "DO YOU WANT TO STOP?");
  if (answeredYes(machine)) return true;
  blankRow(machine, kMessageRow);
  return false;
}

void setActive(Race& r, int who) {
  if (!r.with_friend || who == r.active) return;
  Player& before = r.players[static_cast<std::size_t>(r.active)];
  // Drawing the digits again wipes the cursor; the digits and the time used stay with this player
  // until the cursor comes back.
  before.box.redraw(r.machine, r.block);
  r.active = who;
  r.players[static_cast<std::size_t>(who)].box.drawCursor(r.machine, 2, kCursorTop);
  drawActiveMark(r);
}

// Runs until a car has won (its index) or the child stops (nullopt).
std::optional<int> drive(Race& r) {
  Machine& machine = r.machine;
  const std::string enter_key = r.with_friend ? " " : std::string(keys::kReturn);
  // A damaged setting of 0 or less still lets the child see the Whiz drive.
  const std::int64_t whiz_every_ms =
      std::int64_t{std::max(1, r.settings.whiz_delay)} * kWhizDelayUnitMs;
  // All clocks start here, so time spent on the start screen counts for nobody.
  r.last_ms = r.whiz_last_ms = r.glide_last_ms = machine.nowMs();
  machine.clearKeys();
  for (;;) {
    const std::string key = machine.inkey();
    const std::int64_t passed_ms = machine.msSince(r.last_ms);
    r.last_ms = machine.nowMs();
    // Only the player with the cursor is timed; the other's time stands still until setActive()
    // changes over.
    if (!raceDecided(r)) r.players[static_cast<std::size_t>(r.active)].used_ms += passed_ms;
    if (!r.with_friend && !raceDecided(r) && machine.msSince(r.whiz_last_ms) >= whiz_every_ms) {
      r.whiz_last_ms = machine.nowMs();
      advance(r, 1);
    }
    glide(r);
    // Tested after the glide and before the key is looked at, so a key read in the winning round
    // is dropped.
    if (const auto who = winner(r)) return who;
    if (r.message_shown && machine.msSince(r.message_since_ms) >= kMessageMs) {
      blankRow(machine, kMessageRow);
      r.message_shown = false;
    }
    if (key.empty()) continue;
    Player& p = r.players[static_cast<std::size_t>(r.active)];
    if (key == keys::kEsc) {
      const std::int64_t asked_ms = machine.nowMs();
      if (stopQuestion(r)) return std::nullopt;
      // The question stops the clocks. With a delay of 50 and the Whiz's last move 3 seconds back,
      // 2 seconds are still to go however long the question stood, and none of that time is added
      // to the active player's used_ms.
      const std::int64_t paused_ms = machine.msSince(asked_ms);
      r.whiz_last_ms += paused_ms;
      r.last_ms = machine.nowMs();
    } else if (key == kF1Key) {
      setActive(r, 0);
    } else if (key == kF2Key) {
      setActive(r, 1);
    } else if (key == enter_key) {
      enterAnswer(r);
    } else if (p.box.edit(machine, r.block, key)) {
      p.box.drawCursor(machine, 2, kCursorTop);
    }
  }
}

void finish(Race& r, int who) {
  Machine& machine = r.machine;
  machine.fillBox(0, kRacePanelTop, 319, 199, 0);
  for (int row = kRacePanelTop / 8 + 1; row <= 25; ++row) blankRow(machine, row);
  const bool child_won = who == 0;
  if (r.with_friend || child_won) {
    machine.putImage(144, 116, r.sprites.cup, PutAction::Overwrite);
    const std::string& name = r.players[static_cast<std::size_t>(who)].name;
    printCentred(machine, 19, name + (r.with_friend ? " WINS!!!" : " WINS!!!!!"));
    playRandomTune(machine, r.block, r.block.happyTunes);
  } else {
    printCentred(machine, 19, "YOU CAN DO IT NEXT TIME!!!");
    playRandomTune(machine, r.block, r.block.sadTunes);
  }
  printCentred(machine, 23, "PRESS ANY KEY TO CONTINUE");
  // Drops the keys struck during the tune, which would otherwise close the screen unread.
  machine.clearKeys();
  machine.waitKey();
}

}  // namespace

void runCarRace(Machine& machine, CarryBlock& block) {
  const Choice choice = askOpponent(machine, block);
  if (choice == Choice::Back) return;
  std::string friend_name;
  if (choice == Choice::Friend) {
    const auto typed = askFriendName(machine, block);
    if (!typed) return;
    friend_name = *typed;
  }
  machine.cls();
  printCentred(machine, 10, "GET READY TO RACE!");
  printCentred(machine, 12, "I JUST NEED TO GET THE CARS READY!");
  Race r(machine, block, operationOf(block.operation), choice == Choice::Friend);
  r.players[0].name = block.childName.empty() ? std::string("YOU") : block.childName;
  r.players[1].name = r.with_friend ? friend_name : std::string("MATH WHIZ");
  // The saving refers to r, so this must stay declared after it: locals are destroyed in reverse
  // order, and r has to outlive it.
  const SaveAtRunEnd saved_at_end(machine, [&r] {
    r.results.save(r.machine);
    r.results.finish(r.record);
  });
  countingPause(machine, kGetReadyCounts);

  machine.graphicsScreen();
  if (block.colourMode()) machine.graphicsColor(1, 0);
  loadPictures(r);
  layOut(r);
  printCentred(machine, kMessageRow, "PRESS ANY KEY TO START THE RACE");
  machine.clearKeys();
  // Leaves without the saving below: no problem has been drawn yet, let alone answered.
  if (machine.waitKey() == keys::kEsc) return;
  blankRow(machine, kMessageRow);
  newProblem(r, 0);
  if (r.with_friend) newProblem(r, 1);
  drawActiveMark(r);
  const std::optional<int> who = drive(r);
  if (!who) {
    machine.cls();
    machine.printAt(10, 10, "OK. JUST A MINUTE ...");
    r.results.save(machine);
    r.results.finish(r.record);
    return;
  }
  finish(r, *who);
  r.results.save(machine);
  r.results.finish(r.record);
}

}  // namespace calc::playhub
