/*
 * Keeps the one table that ties a program's name to its entry function and its disk, and looks
 * programs up in it. The entry function's own signature picks which kind of carry block the
 * variant holds, so a program with the wrong signature does not compile. Lookups hand out views of
 * the constant table, never copies.
 */
#include "app/programs.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "bigwork/bigwork.h"
#include "family/family.h"
#include "frachub/frachub.h"
#include "frderby/frderby.h"
#include "frlesson/frlesson.h"
#include "funpack1/funpack1.h"
#include "funpack2/funpack2.h"
#include "parents/parents.h"
#include "platform/disk_names.h"
#include "platform/letter_case.h"
#include "playhub/playhub.h"
#include "testpad/testpad.h"
#include "wakeup1/wakeup1.h"
#include "wakeup2/wakeup2.h"

namespace calc {

namespace {

// One program a line, so each can change on its own.
// clang-format off
constexpr std::array kPrograms = {
    ProgramInfo{"WAKEUP1", wakeup1::run, kWholeNumberDisk},
    ProgramInfo{"PLAYHUB", playhub::run, kWholeNumberDisk},
    ProgramInfo{"FUNPACK1", funpack1::run, kWholeNumberDisk},
    ProgramInfo{"FUNPACK2", funpack2::run, kWholeNumberDisk},
    ProgramInfo{"PARENTS", parents::run, kWholeNumberDisk},
    ProgramInfo{"FAMILY", family::run, kWholeNumberDisk},
    ProgramInfo{"BIGWORK", bigwork::run, kWholeNumberDisk},
    ProgramInfo{"WAKEUP2", wakeup2::run, kFractionDisk},
    ProgramInfo{"FRACHUB", frachub::run, kFractionDisk},
    ProgramInfo{"FRLESSON", frlesson::run, kFractionDisk},
    ProgramInfo{"FRDERBY", frderby::run, kFractionDisk},
    ProgramInfo{"TESTPAD", testpad::run, kFractionDisk},
};
// clang-format on

}  // namespace

// Goes through the table in order, ignoring case, so playhub finds PLAYHUB. The pointer stays
// valid for the whole run; callers must test it for nullptr.
const ProgramInfo* findProgram(std::string_view name) {
  for (const ProgramInfo& program : kPrograms) {
    if (sameIgnoringCase(program.name, name)) return &program;
  }
  return nullptr;
}

// The span owns nothing and needs no freeing, as it looks at the static table.
std::span<const ProgramInfo> allPrograms() {
  return kPrograms;
}

}  // namespace calc
