#pragma once

#include <string>
#include <string_view>

#include "platform/disk_names.h"

namespace calc {

// One file of a child's disk that two devices changed from the same starting copy: what the
// server holds now (`server`) and what a device sends (`device`), both grown from `base`.
// `disk` is kWholeNumberDisk or kFractionDisk, `name` the file's name on that disk. The answer
// keeps what both sides added, so a child's answers on either device are never lost: counts
// (per-fact files, the report counters of ALL100.DAT, TOTAL.DAT, a student's fraction results) add
// what each side added since the base; time-test records keep the better time; settings keep the
// side that changed them, the server's when both did; HISTORY.CSV keeps every line of both
// (a line both had at the base once), in time order; a hand-over file or one of no known layout
// keeps the device's copy. A side that did not change the file gives the other side's. Damaged
// bytes read as the programs' readers take them.
std::string mergeDiskFile(std::string_view disk, std::string_view name, std::string_view base,
                          std::string_view server, std::string_view device);

}  // namespace calc
