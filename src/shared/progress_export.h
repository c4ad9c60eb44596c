#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/date.h"
#include "platform/files.h"
#include "shared/children.h"
#include "shared/results_export.h"

namespace calc {

// The child's progress for parents and teachers, beside the results files:
//   history.csv  every sound line of both disks' HISTORY.CSV, each with the disk it came from
//   focus.csv    each operation's practice focus and how many facts it draws from
std::string historyTable(const Folder& whole_number_disk, const Folder& fraction_disk);
std::string focusTable(const Folder& whole_number_disk);

// class.csv in `out_root`: a row per child with the facts mastered per operation at the end of
// the week of `today` (from the history, by the rule of shared/progress.h, as the progress
// charts count them) and the minutes practised on both disks in that week. A history that cannot be
// read leaves that child's counts empty; its path is in `unreadable`.
ExportResult exportClassSummary(const std::vector<Child>& children,
                                const std::filesystem::path& out_root, const Date& today);

}  // namespace calc
