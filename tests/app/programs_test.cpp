// The runner's table of programs: every name once, found in any case, each with the block and
// the disk of its own disk.
#include "app/programs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "platform/disk_names.h"

namespace calc {
namespace {

TEST(Programs, EachProgramTakesTheBlockOfTheDiskItRunsOn) {
  std::set<std::string_view> names;
  for (const ProgramInfo& program : allPrograms()) {
    EXPECT_TRUE(names.insert(program.name).second) << program.name << " twice";
    const bool fraction_block = std::holds_alternative<FractionProgramEntry>(program.entry);
    EXPECT_EQ(fraction_block, program.disk == kFractionDisk) << program.name;
    EXPECT_TRUE(program.disk == kWholeNumberDisk || program.disk == kFractionDisk) << program.name;
    EXPECT_EQ(findProgram(program.name), &program);
  }
  EXPECT_EQ(names.size(), 12u);
  EXPECT_EQ(findProgram("frachub"), findProgram("FRACHUB"));
  EXPECT_EQ(findProgram("FRACHUB.EXE"), nullptr);
  EXPECT_EQ(findProgram(""), nullptr);
}

}  // namespace
}  // namespace calc
