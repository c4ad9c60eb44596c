#pragma once

#include "shared/fractions/carry_block.h"

namespace calc {

// The tables the fraction disk's start-up puts into the block, one filler per start-up step.

// The big digits and signs of the whole-number disk, and the decimal point as entry 15.
void fillFractionGlyphTable(FractionCarryBlock& block);
// The feedback messages 1-30, the denominators whose fractions end as decimals, the colours.
void fillLessonTables(FractionCarryBlock& block);
// Node names, counts of -1 and the children of every report node.
void resetReportTree(FractionCarryBlock& block);
// The leaves in the report card's reading order, and the report node of every topic.
void fillReportMaps(FractionCarryBlock& block);

// True when the report node has children.
bool hasChildren(const FractionCarryBlock& block, int node);

}  // namespace calc
