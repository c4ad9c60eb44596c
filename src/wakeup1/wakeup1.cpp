#include "wakeup1/wakeup1.h"

#include "shared/data_files.h"
#include "shared/glyphs.h"

namespace calc::wakeup1 {

namespace {

constexpr std::string_view kOperations = "+-X/";

// The first item of the batch file's first line decides the mode: it must begin with "color".
// A missing batch file starts in colour, as a new diskette would.
bool colourModeWanted(const Machine& machine) {
  const auto batch = machine.disk().read("CALCULIA.BAT");
  if (!batch) return true;
  TextReader in(*batch);
  return in.item().substr(0, 5) == "color";
}

}  // namespace

void run(Machine& machine, CarryBlock& block) {
  const RecordFile chain(machine.disk(), "chain.dat", kChainRecordLength);
  const char first = chain.get(1)[0];
  block.operation.clear();
  if (first != 0 && kOperations.find(first) != std::string_view::npos) {
    block.operation = std::string(1, first);
  } else {
    machine.deleteFile("chain.dat");
  }

  if (colourModeWanted(machine)) {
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
