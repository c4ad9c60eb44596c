#pragma once

#include "platform/files.h"
#include "shared/fractions/carry_block.h"

namespace calc {

// What the fraction disk's start-up puts into the block, in two parts around its tune.

// The student's name and the sound setting from their files.
void readStudentFiles(Folder& disk, FractionCarryBlock& block);
// The letter images from the disk, then every table the other programs take from the block.
void fillStartTables(const Folder& disk, FractionCarryBlock& block);

// A program of the disk started on its own finds a block no start-up filled (its colours all
// black): it fills it as the start-up would. A block handed over in a chain is left alone.
void fillBlockIfStartedAlone(Folder& disk, FractionCarryBlock& block);

}  // namespace calc
