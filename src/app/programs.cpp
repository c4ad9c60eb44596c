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
#include "platform/letter_case.h"
#include "playhub/playhub.h"
#include "testpad/testpad.h"
#include "wakeup1/wakeup1.h"
#include "wakeup2/wakeup2.h"

namespace calc {

namespace {

constexpr std::string_view kDisk1 = "disk1";
constexpr std::string_view kDisk2 = "disk2";

// One program a line, so each can change on its own.
// clang-format off
constexpr std::array kPrograms = {
    ProgramInfo{"WAKEUP1", wakeup1::run, kDisk1},
    ProgramInfo{"PLAYHUB", playhub::run, kDisk1},
    ProgramInfo{"FUNPACK1", funpack1::run, kDisk1},
    ProgramInfo{"FUNPACK2", funpack2::run, kDisk1},
    ProgramInfo{"PARENTS", parents::run, kDisk1},
    ProgramInfo{"FAMILY", family::run, kDisk1},
    ProgramInfo{"BIGWORK", bigwork::run, kDisk1},
    ProgramInfo{"WAKEUP2", nullptr, kDisk2, wakeup2::run},
    ProgramInfo{"FRACHUB", nullptr, kDisk2, frachub::run},
    ProgramInfo{"FRLESSON", nullptr, kDisk2, frlesson::run},
    ProgramInfo{"FRDERBY", nullptr, kDisk2, frderby::run},
    ProgramInfo{"TESTPAD", nullptr, kDisk2, testpad::run},
};
// clang-format on

}  // namespace

const ProgramInfo* findProgram(std::string_view name) {
  for (const ProgramInfo& program : kPrograms) {
    if (sameIgnoringCase(program.name, name)) return &program;
  }
  return nullptr;
}

std::span<const ProgramInfo> allPrograms() {
  return kPrograms;
}

}  // namespace calc
