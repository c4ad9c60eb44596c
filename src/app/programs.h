#pragma once

#include <span>
#include <string_view>

#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc {

using ProgramEntry = void (*)(Machine&, CarryBlock&);

// A program the runner can hand control to, and the disk that is its current directory.
struct ProgramInfo {
  std::string_view name;
  ProgramEntry entry = nullptr;
  std::string_view disk;
};

// The program of that file name (any case); nullptr when the system has none of that name.
const ProgramInfo* findProgram(std::string_view name);

// Every program of the system, in the table's order.
std::span<const ProgramInfo> allPrograms();

}  // namespace calc
