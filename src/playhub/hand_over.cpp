#include "playhub/hand_over.h"

#include "playhub/hub_screen.h"
#include "shared/data_files.h"

namespace calc::playhub {

void handOver(Machine& machine, CarryBlock& block, int level_code) {
  divisionAsSlash(block);
  ChainRecord record;
  // From the operation menu there is no operation yet; the field is then a blank, as a record
  // field filled with an empty text would be.
  record.operation = block.operation.empty() ? ' ' : block.operation.front();
  record.level_code = level_code;
  record.demo_chosen = block.demoChosen;
  record.child_name = block.childName;
  writeChainRecord(machine.disk(), record);
  if (level_code == kParentLevelCode) machine.chainTo("PARENTS");
  machine.startAfresh("bigwork");
}

void chainToActivity(Machine& machine, CarryBlock& block, std::string_view program,
                     std::string_view activity_key) {
  block.activityKey = std::string(activity_key);
  machine.chainTo(program);
}

void chainBackToHub(Machine& machine, CarryBlock& block) {
  divisionAsSign(block);
  machine.chainTo("PLAYHUB");
}

}  // namespace calc::playhub
