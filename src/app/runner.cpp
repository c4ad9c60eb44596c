#include "app/runner.h"

#include "app/programs.h"
#include "platform/handover.h"
#include "shared/disk.h"

namespace calc {

int runPrograms(Machine& machine, const std::string& first) {
  CarryBlock block;
  FractionCarryBlock fraction_block;
  const ProgramInfo* program = findProgram(first);
  while (program != nullptr) {
    machine.useDisk(program->disk);
    prepareDisk(machine.disk(), program->disk);
    try {
      if (program->fraction_entry != nullptr) {
        program->fraction_entry(machine, fraction_block);
      } else {
        program->entry(machine, block);
      }
      return 0;  // a program that simply returns ends the run
    } catch (const HandOver& hand_over) {
      switch (hand_over.kind) {
        case HandOver::Kind::EndRun:
          return hand_over.exit_status;
        case HandOver::Kind::Chain:
          machine.trace("@chain " + hand_over.program);
          break;
        case HandOver::Kind::StartAfresh:
          machine.trace("@start " + hand_over.program);
          block = CarryBlock{};
          fraction_block = FractionCarryBlock{};
          break;
      }
      program = findProgram(hand_over.program);
      if (program == nullptr) {
        machine.trace("@missing " + hand_over.program);
        return 3;
      }
    }
  }
  return 2;
}

}  // namespace calc
