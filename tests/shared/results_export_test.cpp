/*
 * Runs the export of children's results to CSV files in two ways: through a machine, which writes
 * into its printer folder and reports each save in its trace, and directly from a child's folder
 * into a chosen one. Both return a result with a success flag, an error text and the files
 * written, and the tests compare that result with what is on disk. Failures are provoked by
 * putting a folder where a file belongs, or a file where a folder belongs.
 */
#include "shared/results_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/disk_names.h"
#include "platform/files.h"
#include "shared/children.h"
#include "shared/fractions/files.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

namespace fs = std::filesystem;

// The cell-by-cell checks are in tests/export/check_export.py; here, where the files go.
// The parent options' export on a machine whose disks are BEN's.
struct BensExport {
  // EXPECT is used because gtest's ASSERT macros return from the function and cannot stand in a
  // constructor. The run member is already built when this body starts, although it is declared
  // below.
  BensExport() {
    EXPECT_TRUE(addChild(run.root(), "ANNA").ok);
    EXPECT_TRUE(addChild(run.root(), "BEN").ok);
    run.machine().useDiskRoot(run.root() / "children" / "BEN");
    run.machine().setTracing(true);
  }
  test::HeadlessRun run{""};
};

TEST(ResultsExport, TheParentOptionsWriteIntoThePrinterFolderUnderTheChildsName) {
  BensExport bens;
  const fs::path& root = bens.run.root();
  const ExportResult result = exportIntoPrinterFolder(bens.run.machine());
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(result.written.size(), 8U);
  EXPECT_EQ(result.written[0], root / "printer" / "BEN" / "facts.csv");
  for (const fs::path& file : result.written) EXPECT_TRUE(fs::is_regular_file(file)) << file;
  // ANNA is a child under the same root, yet only the child whose disks the machine uses is
  // exported.
  EXPECT_FALSE(fs::exists(root / "printer" / "ANNA"));
  // Saved through the machine, so a trace sees every file.
  for (const char* name : {"facts.csv", "report_card.csv", "focus.csv"}) {
    EXPECT_NE(bens.run.output().find(std::string("@write printer/BEN/") + name + "\n"),
              std::string::npos)
        << bens.run.output();
  }
}

TEST(ResultsExport, AFileTheParentOptionsCannotSaveIsToldAsTheMachineTellsAFault) {
  BensExport bens;
  // A folder where the file should go: it can be neither read nor written over.
  fs::create_directories(bens.run.root() / "printer" / "BEN" / "time_tests.csv");
  const ExportResult result = exportIntoPrinterFolder(bens.run.machine());
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("time_tests.csv"), std::string::npos) << result.error;
  // One fault must show in three places: the returned error, the trace and the notice on the
  // screen.
  EXPECT_NE(bens.run.output().find("@notice COULD NOT SAVE printer/BEN/time_tests.csv"),
            std::string::npos)
      << bens.run.output();
  EXPECT_TRUE(bens.run.machine().screen().noticeShown());
}

TEST(ResultsExport, TheDataRootsOwnDisksAreExportedUnderTheChildsNameMadeSafe) {
  const test::TempDir root;
  fs::create_directories(root.path() / kWholeNumberDisk);
  const Child child{"Mary-Ann", root.path()};
  EXPECT_EQ(exportFolderName(child), "MaryAnn");
  // Dots and slashes are dropped from the name, so the folder made from it stays inside the target
  // instead of climbing to its parent.
  EXPECT_EQ(exportFolderName(Child{"../x", root.path()}), "x");
  const ExportResult result = exportResults(child, root.path() / "out");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(fs::is_regular_file(root.path() / "out" / "MaryAnn" / "report_card.csv"));
  // Nothing was written onto the disk that was read.
  EXPECT_TRUE(fs::is_empty(root.path() / kWholeNumberDisk));
  // Reading a disk that is not there must not create its folder.
  EXPECT_FALSE(fs::exists(root.path() / kFractionDisk));
}

TEST(ResultsExport, EveryStudentIsExportedUnderTheNameTheirResultsFileWasMadeFrom) {
  const test::TempDir root;
  fs::create_directories(root.path() / kWholeNumberDisk);
  fs::create_directories(root.path() / kFractionDisk);
  Folder disk2(root.path() / kFractionDisk);
  ASSERT_TRUE(writeNameRecord(disk2, "A*?<>|"));
  // Dropping the signs a file name may not hold would turn the first student into "A", the same as
  // the second. Both need a row of their own, under the full name.
  for (const char* student : {"A*?<>|", "A", "O'NEIL", "sound"}) {
    // Node 20 with counts 3 and 1 becomes the end of the row, "20,INTRODUCTION,3,1".
    ASSERT_TRUE(writeNodeCounts(disk2, student, {{20, {3, 1}}}));
  }
  const ExportResult result = exportResults(Child{"Anna", root.path()}, root.path() / "out");
  ASSERT_TRUE(result.ok) << result.error;
  std::ifstream in(root.path() / "out" / "Anna" / "report_card.csv", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  for (const char* row : {"2,A*?<>|,20,INTRODUCTION,3,1", "2,A,20,INTRODUCTION,3,1",
                          "2,O'NEIL,20,INTRODUCTION,3,1", "2,sound,20,INTRODUCTION,3,1"}) {
    EXPECT_NE(text.str().find(row), std::string::npos) << row << "\n" << text.str();
  }
  // A percent sign would mean that an escaped form of a name had reached the card.
  EXPECT_EQ(text.str().find("%"), std::string::npos) << text.str();
}

TEST(ResultsExport, AFolderThatCannotBeMadeIsToldNotHidden) {
  const test::TempDir root;
  ASSERT_TRUE(addChild(root.path(), "ANNA").ok);
  Folder(root.path()).write("out", "a file where the folder would go");
  const ExportResult result = exportResults(listChildren(root.path()).front(), root.path() / "out");
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.written.empty());
  EXPECT_NE(result.error.find("cannot make"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace calc
