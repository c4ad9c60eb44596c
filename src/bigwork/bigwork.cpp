/*
 * Starts a lesson from what the disk holds. The empty carry block is filled with colours, sound,
 * tunes and digit shapes, the chain record is turned into a lesson, and control passes to the
 * demonstration or the problem set. A record that yields no lesson ends in a message and a fresh
 * start of WAKEUP1. The block is filled first because the message screen asks it for the colour
 * mode.
 */
#include "bigwork/bigwork.h"

#include <optional>

#include "bigwork/lesson_run.h"
#include "platform/text_blanks.h"
#include "shared/data_files.h"
#include "shared/glyphs.h"
#include "shared/operations.h"

namespace calc::bigwork {

namespace {

constexpr std::string_view kSilentTune = "L2 N0";
constexpr std::string_view kStoredOperations = "+-X/";

// The block is empty after the start afresh: the look, the sound, the tunes and the big digits
// are set up here as the start-up program sets them up for the hub.
void setUpBlock(Machine& machine, CarryBlock& block) {
  const bool colour = readColourMode(machine.disk());
  for (int i = 0; i < 16; ++i) {
    block.colourOf[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(colour ? i : 0);
  }
  block.soundFlag = readSoundFlag(machine.disk());
  fillTuneTables(block);
  // Has to follow fillTuneTables, which would otherwise put the tunes back over the silent ones.
  if (!block.soundOn()) {
    block.happyTunes.fill(std::string(kSilentTune));
    block.sadTunes.fill(std::string(kSilentTune));
  }
  fillGlyphTable(block);
}

// Gives nullopt for an operation outside +-X/, a demo flag other than 0 or 1, or whatever
// findLesson turns down.
std::optional<Lesson> lessonOf(const ChainRecord& chain) {
  if (chain.operation == 0 || kStoredOperations.find(chain.operation) == std::string_view::npos) {
    return std::nullopt;
  }
  if (chain.demo_chosen != 0 && chain.demo_chosen != 1) return std::nullopt;
  return findLesson(operationOf(std::string(1, chain.operation)), chain.level_code);
}

[[noreturn]] void noLesson(Machine& machine, const CarryBlock& block) {
  if (block.colourMode()) {
    machine.textScreen(40);
    machine.color(15, 0, 0);
  } else {
    machine.graphicsScreen();
  }
  machine.cls();
  machine.printAt(10, 5, "THE LESSON CHOSEN CANNOT BE READ.");
  machine.printAt(12, 5, "PLEASE CHOOSE IT AGAIN.");
  machine.printAt(20, 5, "PRESS ANY KEY TO CONTINUE");
  machine.clearKeys();
  machine.waitKey();
  machine.startAfresh("WAKEUP1");
}

}  // namespace

void run(Machine& machine, CarryBlock& block) {
  setUpBlock(machine, block);
  const ChainRecord chain = readChainRecord(machine.disk());
  block.childName = withoutTrailingPadding(printableOnly(chain.child_name));
  const std::optional<Lesson> lesson = lessonOf(chain);
  // noLesson never returns, so *lesson is valid from here on.
  if (!lesson) noLesson(machine, block);
  if (chain.demo_chosen == 1) runDemonstration(machine, block, *lesson);
  runProblemSet(machine, block, *lesson);
}

}  // namespace calc::bigwork
