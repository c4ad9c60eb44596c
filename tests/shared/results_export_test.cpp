#include "shared/results_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "shared/children.h"
#include "shared/fractions/files.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

namespace fs = std::filesystem;

// The cell-by-cell checks are in tests/export/check_export.py; here, where the files go.
TEST(ResultsExport, TheParentOptionsWriteIntoThePrinterFolderUnderTheChildsName) {
  const test::TempDir root;
  ASSERT_TRUE(addChild(root.path(), "ANNA").ok);
  ASSERT_TRUE(addChild(root.path(), "BEN").ok);
  const ExportResult result =
      exportIntoPrinterFolder(root.path() / "children" / "BEN", root.path());
  ASSERT_TRUE(result.ok) << result.error;
  ASSERT_EQ(result.written.size(), 7U);
  EXPECT_EQ(result.written[0], root.path() / "printer" / "BEN" / "facts.csv");
  for (const fs::path& file : result.written) EXPECT_TRUE(fs::is_regular_file(file)) << file;
  EXPECT_FALSE(fs::exists(root.path() / "printer" / "ANNA"));
}

TEST(ResultsExport, TheDataRootsOwnDisksAreExportedUnderTheChildsNameMadeSafe) {
  const test::TempDir root;
  fs::create_directories(root.path() / "disk1");
  const Child child{"Mary-Ann", root.path()};
  EXPECT_EQ(exportFolderName(child), "MaryAnn");
  EXPECT_EQ(exportFolderName(Child{"../x", root.path()}), "x");
  const ExportResult result = exportResults(child, root.path() / "out");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(fs::is_regular_file(root.path() / "out" / "MaryAnn" / "report_card.csv"));
  // Nothing was written onto the disk that was read.
  EXPECT_TRUE(fs::is_empty(root.path() / "disk1"));
  EXPECT_FALSE(fs::exists(root.path() / "disk2"));
}

TEST(ResultsExport, EveryStudentIsExportedUnderTheNameTheirResultsFileWasMadeFrom) {
  const test::TempDir root;
  fs::create_directories(root.path() / "disk1");
  fs::create_directories(root.path() / "disk2");
  const Folder disk2(root.path() / "disk2");
  ASSERT_TRUE(writeNameRecord(disk2, "A*?<>|"));
  for (const char* student : {"A*?<>|", "A", "O'NEIL", "sound"}) {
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
