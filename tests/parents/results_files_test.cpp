#include <gtest/gtest.h>

#include <algorithm>

#include "parents/parents_harness.h"
#include "platform/disk_names.h"
#include "support/file_bytes.h"

namespace calc {
namespace {

using test::ParentsRun;

// A per-fact file that is there but cannot be read (a folder in its place): its rows are left
// out, never filled with a new disk's values, and the parent is told which file it was.
TEST(ResultsFiles, AnUnreadableFileIsNamedAndGivesNoRows) {
  ParentsRun run;
  std::filesystem::remove(run.root() / kWholeNumberDisk / "Plusdat");
  std::filesystem::create_directory(run.root() / kWholeNumberDisk / "Plusdat");
  run.type("E").look();
  run.run();
  const test::Snapshot& shown = run.screens.at(0);
  EXPECT_TRUE(shown.has("BUT THESE FILES COULD NOT BE READ,")) << shown.row(14);
  EXPECT_TRUE(shown.has("disk1/Plusdat"));
  EXPECT_EQ(shown.row(25).find("COULD NOT READ disk1/Plusdat"), 0u) << shown.row(25);
  EXPECT_NE(std::find(run.trace.begin(), run.trace.end(), "@notice COULD NOT READ disk1/Plusdat"),
            run.trace.end());
  std::filesystem::path facts;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(run.root() / "printer")) {
    if (entry.path().filename() == "facts.csv") facts = entry.path();
  }
  ASSERT_FALSE(facts.empty());
  const std::string text = test::fileBytes(facts);
  EXPECT_EQ(text.find("\r\n+,"), std::string::npos);
  EXPECT_NE(text.find("\r\n-,3,4,7 - 3,0,1\r\n"), std::string::npos);
}

}  // namespace
}  // namespace calc
