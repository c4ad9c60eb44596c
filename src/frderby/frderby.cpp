#include "frderby/frderby.h"

#include <cctype>
#include <optional>
#include <string>

#include "frderby/race.h"
#include "frderby/race_counts.h"
#include "frderby/race_topics.h"
#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/text_blanks.h"
#include "shared/fractions/files.h"
#include "shared/fractions/start_up.h"
#include "shared/history_file.h"

namespace calc::frderby {

namespace {

constexpr std::size_t kFriendNameLength = 10;
constexpr int kNameRow = 14;

// The choice of opponent in the look of the fraction disk's menus.
void drawChoice(Machine& machine, const FractionCarryBlock& block) {
  const auto colour = [&](int c) { return block.colourOf[static_cast<std::size_t>(c)]; };
  machine.textScreen(40);
  machine.cursorOff();
  machine.color(colour(15), 0, colour(11));
  machine.cls();
  const std::string title = "Car Race";
  machine.color(colour(14));
  machine.printAt(1, 20 - static_cast<int>(title.size()) / 2, title);
  machine.color(colour(15));
  machine.printAt(6, 3, "Select One of the Following :");
  machine.color(colour(10));
  machine.printAt(10, 3, " 1. Race the Math Whiz");
  machine.printAt(11, 3, " 2. Race a Friend");
  machine.color(colour(12));
  machine.printAt(20, 3, "press ESC to Return to Previous Menu");
}

// The friend's name as typed; nullopt on Esc.
std::optional<std::string> askFriendName(Machine& machine, const FractionCarryBlock& block) {
  const std::string prompt = "Friend's Name : ";
  machine.color(block.colourOf[15]);
  machine.printAt(kNameRow, 3, prompt);
  const int col = 3 + static_cast<int>(prompt.size());
  std::string name;
  machine.clearKeys();
  for (;;) {
    machine.printAt(kNameRow, col, name + "_" + std::string(kFriendNameLength - name.size(), ' '));
    const std::string key = machine.waitKey();
    if (key == keys::kEsc) return std::nullopt;
    if (key == keys::kReturn && !name.empty()) return name;
    if (key == keys::kBackspace) {
      if (!name.empty()) name.pop_back();
      if (!name.empty() && name.back() == ' ') name.pop_back();
      continue;
    }
    if (key.size() != 1 || name.size() >= kFriendNameLength) continue;
    const auto c = static_cast<unsigned char>(key[0]);
    if (std::isdigit(c) || isCp437Letter(c) || (c == ' ' && !name.empty() && name.back() != ' ')) {
      name += static_cast<char>(cp437Upper(c));
    }
  }
}

// Whom to race: "" for the Math Whiz, else the friend's name; nullopt to leave.
std::optional<std::string> chooseOpponent(Machine& machine, const FractionCarryBlock& block) {
  for (;;) {
    drawChoice(machine, block);
    machine.clearKeys();
    for (;;) {
      const std::string key = machine.waitKey();
      if (key == keys::kEsc) return std::nullopt;
      if (key == "1") return std::string();
      if (key == "2") break;
    }
    if (auto name = askFriendName(machine, block)) return withoutTrailingBlanks(*name);
  }
}

}  // namespace

void run(Machine& machine, FractionCarryBlock& block) {
  fillBlockIfStartedAlone(machine.disk(), block);
  block.trueValue = -1;
  block.falseValue = 0;
  // A topic no menu hands over has no race: straight back.
  if (!isRaceTopic(block.topicNumber)) machine.chainTo("FRACHUB");
  const std::optional<std::string> opponent = chooseOpponent(machine, block);
  if (!opponent) machine.chainTo("FRACHUB");
  RaceSetup setup;
  setup.settings = raceSettingsOf(readCarstuff(machine.disk()));
  setup.race_topic = block.topicNumber;
  setup.friend_name = *opponent;
  RaceCounts counts;
  ActivityRecord history(machine, "FRDERBY", "CAR RACE", std::to_string(block.topicNumber), 0);
  // The counts are added to the stored ones, so they are saved once: when the race is decided
  // or stopped, before the finish screen (a window closed there still logs the race that was
  // played), or when the run ends under the race.
  bool saved = false;
  const auto save = [&] {
    if (saved) return;
    saved = true;
    counts.save(machine.disk(), block.studentName);
    const NodeCounts total = counts.total();
    history.line().right_first_try = total.correct;
    history.line().missed = total.wrong;
    history.line().problems = total.correct + total.wrong;
    history.finish();
  };
  const SaveAtRunEnd saved_at_end(machine, save);
  runRace(machine, block, setup, counts, save);
  machine.chainTo("FRACHUB");
}

}  // namespace calc::frderby
