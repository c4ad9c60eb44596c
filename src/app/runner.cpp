#include "app/runner.h"

#include <iostream>
#include <optional>
#include <vector>

#include "app/child_screen.h"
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

int runForChild(Machine& machine, const std::string& child_name, bool choose,
                const std::string& first) {
  const std::vector<Child> children = listChildren(machine.dataRoot());
  std::optional<Child> child;
  if (!child_name.empty()) {
    if (const Child* named = findChild(children, child_name)) child = *named;
    if (!child) {
      std::cerr << "calculia: no child named " << child_name;
      if (children.empty()) std::cerr << "; there are no children yet";
      for (std::size_t i = 0; i < children.size(); ++i) {
        std::cerr << (i == 0 ? "; the children are " : ", ") << children[i].name;
      }
      std::cerr << '\n';
      return 2;
    }
  } else if (choose || children.size() > 1) {
    try {
      child = chooseChild(machine, machine.dataRoot());
    } catch (const HandOver& hand_over) {
      return hand_over.kind == HandOver::Kind::EndRun ? hand_over.exit_status : 2;
    }
    if (!child) return 0;
  } else if (children.size() == 1) {
    child = children.front();
  }
  if (child) machine.useDiskRoot(child->folder);
  return runPrograms(machine, first);
}

}  // namespace calc
