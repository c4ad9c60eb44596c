#pragma once

#include <string_view>

#include "platform/files.h"
#include "shared/fractions/carry_block.h"
#include "shared/fractions/files.h"

namespace calc {

// A student's fraction report card, as FRACHUB's control options show it and the export
// writes it: the leaves' counts from the results file, read in the block's report order, and
// every other node's sums of its children's. Counts are kept to what the block's 16-bit tables
// hold, so a damaged file gives the same numbers everywhere. A student with no results file
// has zeros everywhere; reading makes no file.
ResultsTable readFractionReport(const Folder& disk, std::string_view student_name,
                                const FractionCarryBlock& tables);

}  // namespace calc
