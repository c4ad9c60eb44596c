#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "shared/children.h"

namespace calc {

// The child's results for parents and teachers, as CSV files with a header row, UTF-8:
//   facts.csv            every fact of every operation with its right and missed counts
//   mastery.csv          every fact's first tries in the history of every activity and its
//                        standing ("mastered": the last 3 first tries right; see progress.h)
//   time_tests.csv       the time-test goal and record of every operation and level
//   all_facts_goals.csv  the all-facts drill's goals per operation
//   report_card.csv      the counts of every report card node of both disks, as the report
//                        cards show them
//   fraction_topics.csv  every fraction lesson topic with the counts of its report node
//   history.csv, focus.csv  the activities of both disks and the practice focus (see
//                        progress_export.h)
// Values are as the disks' files hold them; reading them leaves the disks as they are. A file
// that is there but cannot be read gives no rows (never a new disk's values in its place) and
// is named in `unreadable`, as "disk1/Plusdat".
struct ExportResult {
  bool ok = false;  // every file written
  std::vector<std::filesystem::path> written;
  std::string error;
  std::vector<std::string> unreadable;
};

// The files go into a folder of `out_root` named for the child (see exportFolderName).
ExportResult exportResults(const Child& child, const std::filesystem::path& out_root);

// The parent options' export: the files of the child whose disks are the machine's go into
// the printer folder of the data root, saved through the machine (traced, and told when one
// cannot be saved).
ExportResult exportIntoPrinterFolder(Machine& machine);

// The child's whole name as their disks give it (the programs keep 8 characters of it).
std::string exportChildName(const Child& child);

// The child's folder name, or for the data root's own disk pair the child's name made safe.
std::string exportFolderName(const Child& child);

}  // namespace calc
