/*
 * Fills the carry block from the disk's files and sets up the text or graphics screen, then chains
 * to the menu program as its last step.
 */
#include "wakeup1/wakeup1.h"

#include "shared/data_files.h"
#include "shared/glyphs.h"

namespace calc::wakeup1 {

namespace {

constexpr std::string_view kOperations = "+-X/";

}  // namespace

void run(Machine& machine, CarryBlock& block) {
  const RecordFile chain(machine.disk(), "chain.dat", kChainRecordLength);
  const char first = chain.get(1)[0];
  block.operation.clear();
  // A first byte of "+" gives the operation "+"; a zero byte or a character outside the four
  // leaves it empty and deletes the file.
  if (first != 0 && kOperations.find(first) != std::string_view::npos) {
    block.operation = std::string(1, first);
  } else {
    machine.deleteFile("chain.dat");
  }

  if (readColourMode(machine.disk())) {
    // Numbers 0 to 15 stand for themselves here, while plain mode turns every entry to 0.
    for (int i = 0; i < 16; ++i)
      block.colourOf[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    machine.textScreen(40);
    machine.color(15, 0, 0);
  } else {
    block.colourOf.fill(0);
    machine.graphicsScreen();
    machine.graphicsColor(0, 1);
  }

  block.childName = readChildName(machine.disk());
  block.soundFlag = readSoundFlag(machine.disk());
  fillTuneTables(block);
  fillGlyphTable(block);
  machine.chainTo("playhub");
}

}  // namespace calc::wakeup1
