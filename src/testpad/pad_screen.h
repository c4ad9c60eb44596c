#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "shared/fractions/carry_block.h"

namespace calc::testpad {

inline constexpr int kColumns = 40;

// The text screen in the Control Options' colours, with the title centred on row 1.
void newPage(Machine& machine, const FractionCarryBlock& block, std::string_view title);
// Text on a row of its own, the rest of the row blank.
void rowText(Machine& machine, int row, std::string_view text);
// A note with "PRESS ANY KEY" under it; the two rows are cleared after the key.
void tell(Machine& machine, int row, std::string_view note);
// A yes or no at row 24: true for "y", false for "n" or Esc.
bool askYes(Machine& machine, std::string_view question);
// A whole job for the printer, a form feed after it. A printer that is not ready is asked
// again line by line until it takes the job or the user gives up with Esc (false then).
bool printJob(Machine& machine, const std::vector<std::string>& lines);

}  // namespace calc::testpad
