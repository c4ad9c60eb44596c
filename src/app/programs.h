#pragma once

#include <span>
#include <string_view>
#include <variant>

#include "platform/machine.h"
#include "shared/carry_block.h"
#include "shared/fractions/carry_block.h"

namespace calc {

using ProgramEntry = void (*)(Machine&, CarryBlock&);
using FractionProgramEntry = void (*)(Machine&, FractionCarryBlock&);

// A program the runner can hand control to, and the disk that is its current directory. The
// fraction disk's programs take the FractionCarryBlock.
struct ProgramInfo {
  std::string_view name;
  std::variant<ProgramEntry, FractionProgramEntry> entry;
  std::string_view disk;
};

// The program of that file name (any case); nullptr when the system has none of that name.
const ProgramInfo* findProgram(std::string_view name);

// Every program of the system, in the table's order.
std::span<const ProgramInfo> allPrograms();

}  // namespace calc
