#pragma once

#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::parents {

// The options of the parent menu. Those marked [[noreturn]] end by a hand-over (most by
// chaining to PARENTS, which starts the menu again); the others come back to the menu.
void soundSwitch(Machine& machine, CarryBlock& block);
[[noreturn]] void timeTestEditor(Machine& machine, CarryBlock& block);
[[noreturn]] void drillGoalsEditor(Machine& machine, CarryBlock& block);
[[noreturn]] void raceSettingsEditor(Machine& machine, CarryBlock& block);
[[noreturn]] void problemSheets(Machine& machine, CarryBlock& block);
[[noreturn]] void orderedList(Machine& machine, CarryBlock& block);
[[noreturn]] void listSecretMessages(Machine& machine, CarryBlock& block);
[[noreturn]] void reportCard(Machine& machine, CarryBlock& block);
void messageCategories(Machine& machine, CarryBlock& block);
void problemType(Machine& machine, CarryBlock& block);
void clearReportCard(Machine& machine, CarryBlock& block);
// Beyond the numbered options: the facts of each operation as a coloured 10 x 10 picture.
void masteryPicture(Machine& machine, CarryBlock& block);
// Beyond the numbered options: the child's results as CSV files in the printer folder.
void resultsFiles(Machine& machine, CarryBlock& block);
// Beyond the numbered options: the fact sets Problems and the Car Race give, in FOCUS.DAT.
void practiceFocus(Machine& machine, CarryBlock& block);
// Beyond the numbered options: facts mastered and minutes practised over twelve weeks, from
// the history of both disks, with the printed progress report.
void progressCharts(Machine& machine, CarryBlock& block);
// The progress report of the child over the weeks the parent types, as a printer job.
void printProgressReport(Machine& machine, CarryBlock& block);

// Beyond the numbered options: the children of the data folder (add, remove, rename a folder).
void childrenOption(Machine& machine, CarryBlock& block);

// The option descriptions of the directions ("D"): key is the option's menu key.
void describeOption(Machine& machine, char option);

}  // namespace calc::parents
