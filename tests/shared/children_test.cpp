#include "shared/children.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/disk_names.h"
#include "platform/files.h"
#include "shared/data_files.h"
#include "shared/disk.h"
#include "shared/fractions/files.h"
#include "shared/message_files.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

namespace fs = std::filesystem;

// Every file under `folder` by its path relative to it, with its bytes; the lock files, which
// hold nothing, left out.
std::map<std::string, std::string> filesUnder(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".lock") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[fs::relative(entry.path(), folder).string()] = bytes.str();
  }
  return files;
}

// A used disk pair in the data root, as one child's install has it, with bytes no program
// would write among its files.
void makeOneChildsDisks(const fs::path& root) {
  fs::create_directories(root / kWholeNumberDisk);
  fs::create_directories(root / kFractionDisk);
  Folder disk1(root / kWholeNumberDisk);
  Folder disk2(root / kFractionDisk);
  disk1.write("MESS", padField("ANNA", kMessRecordLength));
  prepareDisk(disk1, kWholeNumberDisk);
  prepareDisk(disk2, kFractionDisk);
  std::string every_byte;
  for (int c = 0; c < 256; ++c) every_byte += static_cast<char>(c);
  disk1.write("Plusdat", every_byte + "\r\n\x1a");
  disk2.write("Anna", std::string(30, '\0') + " 3   1    ");
}

TEST(Children, AnInstallNeverStartedHasNone) {
  const test::TempDir root;
  EXPECT_TRUE(listChildren(root.path()).empty());
}

TEST(Children, TheDataRootsOwnDisksAreTheOnlyChild) {
  const test::TempDir root;
  makeOneChildsDisks(root.path());
  const std::vector<Child> children = listChildren(root.path());
  ASSERT_EQ(children.size(), 1U);
  EXPECT_EQ(children[0].name, "ANNA");
  EXPECT_EQ(children[0].folder, root.path());
}

TEST(Children, ASecondChildTakesTheFirstOnesDisksOverByteForByte) {
  const test::TempDir root;
  makeOneChildsDisks(root.path());
  const auto before = filesUnder(root.path());

  const ChildChange added = addChild(root.path(), "Ben");
  ASSERT_TRUE(added.ok) << added.error;
  EXPECT_EQ(added.child.name, "Ben");
  EXPECT_FALSE(fs::exists(root.path() / kWholeNumberDisk));
  EXPECT_FALSE(fs::exists(root.path() / kFractionDisk));
  EXPECT_EQ(filesUnder(root.path() / "children" / "ANNA"), before);

  const std::vector<Child> children = listChildren(root.path());
  ASSERT_EQ(children.size(), 2U);
  EXPECT_EQ(children[0].name, "ANNA");
  EXPECT_EQ(children[1].name, "Ben");
  // The new child's disks are new diskettes with the child's name on both.
  Folder ben1(children[1].folder / kWholeNumberDisk);
  Folder ben2(children[1].folder / kFractionDisk);
  EXPECT_EQ(readChildName(ben1), "Ben");
  EXPECT_EQ(studentNameOf(readNameRecord(ben2)), "Ben");
  EXPECT_TRUE(ben1.exists("Plusdat"));
  EXPECT_TRUE(ben2.exists("carstuff"));
}

TEST(Children, TypedNamesStayInsideTheDataRoot) {
  struct Case {
    const char* typed;
    const char* name;  // "" when refused
  };
  const Case cases[] = {
      {"../x", "x"},
      {"/etc/x", "etcx"},
      {"..", ""},
      {"", ""},
      {"a/../../b", "ab"},
      {"C:\\win", "Cwin"},
      {"Alexandria", "Alexandr"},
      {"Mary Ann", "MaryAnn"},
      {"~root", "root"},
  };
  for (const Case& c : cases) {
    const test::TempDir root;
    const fs::path data = root.path() / "data";
    fs::create_directories(data);
    const ChildChange added = addChild(data, c.typed);
    if (*c.name == '\0') {
      EXPECT_FALSE(added.ok) << c.typed;
      EXPECT_FALSE(added.error.empty()) << c.typed;
      continue;
    }
    ASSERT_TRUE(added.ok) << c.typed << ": " << added.error;
    EXPECT_EQ(added.child.name, c.name);
    EXPECT_EQ(added.child.folder, data / "children" / c.name);
    // Nothing was made beside the data root.
    std::size_t beside = 0;
    for (const auto& entry : fs::directory_iterator(root.path())) beside += entry.path() != data;
    EXPECT_EQ(beside, 0U) << c.typed;
  }
}

TEST(Children, NamesAreUniqueInAnyCaseAndFoldersTooAfterARename) {
  const test::TempDir root;
  ASSERT_TRUE(addChild(root.path(), "ANNA").ok);
  const ChildChange again = addChild(root.path(), "anna");
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.error, "ANNA IS ON THE LIST ALREADY");
  // ANNA's parent renames her on her disk; a new ANNA then gets a folder of her own.
  Folder annas_disk(root.path() / "children" / "ANNA" / kWholeNumberDisk);
  writeMess(annas_disk, "ANNIE", {});
  const ChildChange second = addChild(root.path(), "Anna");
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_EQ(second.child.folder.filename(), "Anna2");
  const std::vector<Child> children = listChildren(root.path());
  ASSERT_EQ(children.size(), 2U);
  EXPECT_EQ(findChild(children, "annie"), &children[0]);
  EXPECT_EQ(findChild(children, "ANNA"), &children[1]);
  EXPECT_EQ(findChild(children, "anna2"), &children[1]);  // by its folder
  EXPECT_EQ(findChild(children, "../children/ANNA"), nullptr);
}

TEST(Children, RemovingPutsTheFoldersAwayWhole) {
  const test::TempDir root;
  makeOneChildsDisks(root.path());
  const auto anna = filesUnder(root.path());
  // The data root's own pair goes away as it is, without being taken over first.
  const ChildChange removed = removeChild(root.path(), listChildren(root.path())[0]);
  ASSERT_TRUE(removed.ok) << removed.error;
  EXPECT_EQ(filesUnder(root.path() / "removed" / "ANNA"), anna);
  EXPECT_TRUE(listChildren(root.path()).empty());

  // A second ANNA removed later does not replace the first.
  ASSERT_TRUE(addChild(root.path(), "ANNA").ok);
  ASSERT_TRUE(addChild(root.path(), "BEN").ok);
  const auto second_anna = filesUnder(root.path() / "children" / "ANNA");
  ASSERT_TRUE(removeChild(root.path(), listChildren(root.path())[0]).ok);
  EXPECT_EQ(filesUnder(root.path() / "removed" / "ANNA"), anna);
  EXPECT_EQ(filesUnder(root.path() / "removed" / "ANNA2"), second_anna);
  const std::vector<Child> left = listChildren(root.path());
  ASSERT_EQ(left.size(), 1U);
  EXPECT_EQ(left[0].name, "BEN");
}

TEST(Children, TheNameComesFromTheChildsOwnFilesAndReadingMakesNone) {
  const test::TempDir root;
  const fs::path folder = root.path() / "children" / "KIM";
  fs::create_directories(folder / kFractionDisk);
  EXPECT_EQ(childNameIn(folder), "KIM");  // no files: the folder's name
  Folder fraction_disk(folder / kFractionDisk);
  writeNameRecord(fraction_disk, "Kimberly");
  EXPECT_EQ(childNameIn(folder), "Kimberly");
  fs::create_directories(folder / kWholeNumberDisk);
  EXPECT_EQ(childNameIn(folder), "Kimberly");
  EXPECT_FALSE(fs::exists(folder / kWholeNumberDisk / "MESS"));
  Folder(folder / kWholeNumberDisk).write("MESS", padField("KIMMY", kMessRecordLength));
  EXPECT_EQ(childNameIn(folder), "KIMMY");
}

std::vector<std::string> namesOf(const std::vector<Child>& children) {
  std::vector<std::string> names;
  for (const Child& child : children) names.push_back(child.name);
  return names;
}

TEST(Children, TheListKeepsTheOrderTheyWereAddedInSoKeysStay) {
  const test::TempDir root;
  for (const char* name : {"BEA", "ANN", "CAL"}) ASSERT_TRUE(addChild(root.path(), name).ok);
  using Names = std::vector<std::string>;
  EXPECT_EQ(namesOf(listChildren(root.path())), (Names{"BEA", "ANN", "CAL"}));
  // Ten more: K10 after K2 and K9, as they came, not in the text order of their folders.
  for (int n = 1; n <= 10; ++n) ASSERT_TRUE(addChild(root.path(), "K" + std::to_string(n)).ok);
  const std::vector<std::string> names = namesOf(listChildren(root.path()));
  ASSERT_EQ(names.size(), 13U);
  EXPECT_EQ(names[3], "K1");
  EXPECT_EQ(names[4], "K2");
  EXPECT_EQ(names[12], "K10");
  // Removing one closes the gap and keeps the others' order; the order file says so.
  ASSERT_TRUE(removeChild(root.path(), listChildren(root.path())[1]).ok);
  EXPECT_EQ(namesOf(listChildren(root.path())).front(), "BEA");
  EXPECT_EQ(namesOf(listChildren(root.path()))[1], "CAL");
  EXPECT_EQ(Folder(root.path()).read(kChildOrderFile).value_or("").substr(0, 8), "BEA\nCAL\n");
}

TEST(Children, FoldersTheOrderFileDoesNotNameComeLastByName) {
  const test::TempDir root;
  ASSERT_TRUE(addChild(root.path(), "ZOE").ok);
  ASSERT_TRUE(addChild(root.path(), "YAN").ok);
  // Copied in by hand, or from an install of before the order file; a line of a folder that
  // is gone is passed over.
  for (const char* folder : {"MIA", "alf"}) {
    fs::create_directories(root.path() / "children" / folder / kWholeNumberDisk);
  }
  Folder(root.path()).write(kChildOrderFile, "GONE\r\nZOE\r\nYAN\r\n");
  using Names = std::vector<std::string>;
  EXPECT_EQ(namesOf(listChildren(root.path())), (Names{"ZOE", "YAN", "alf", "MIA"}));
  fs::remove(root.path() / kChildOrderFile);
  EXPECT_EQ(namesOf(listChildren(root.path())), (Names{"alf", "MIA", "YAN", "ZOE"}));
  // Numbers in the names go by their value, as a person reads them.
  for (const char* folder : {"K10", "K2", "K1", "K02b"}) {
    fs::create_directories(root.path() / "children" / folder / kWholeNumberDisk);
  }
  EXPECT_EQ(namesOf(listChildren(root.path())),
            (Names{"alf", "K1", "K2", "K02b", "K10", "MIA", "YAN", "ZOE"}));
}

TEST(Children, NoChangeTakesDisksThatAnotherProgramHasOpen) {
  const test::TempDir root;
  makeOneChildsDisks(root.path());
  const auto anna = filesUnder(root.path());
  {
    // Another program plays on Anna's disks, the data root's own: they cannot move now.
    const FileLock playing = lockChildDisks(root.path());
    ASSERT_TRUE(playing.held());
    const ChildChange refused = addChild(root.path(), "BEN");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, "ANNA IS PLAYING ON ANOTHER COMPUTER OR WINDOW");
    EXPECT_EQ(removeChild(root.path(), listChildren(root.path())[0]).error, refused.error);
    EXPECT_EQ(filesUnder(root.path()), anna);
    EXPECT_EQ(listChildren(root.path()).size(), 1U);
  }
  ASSERT_TRUE(addChild(root.path(), "BEN").ok);
  const std::vector<Child> children = listChildren(root.path());
  ASSERT_EQ(children.size(), 2U);
  const FileLock bens = lockChildDisks(children[1].folder);
  EXPECT_FALSE(removeChild(root.path(), children[1]).ok);
  EXPECT_FALSE(renameChildFolder(root.path(), children[1], "BENNY").ok);
  EXPECT_TRUE(fs::exists(root.path() / "children" / "BEN"));
  // Anna is free: her disks may be renamed while Ben plays.
  EXPECT_TRUE(renameChildFolder(root.path(), children[0], "ANNIE").ok);
}

TEST(Children, TheChildPlayingHereFollowsTheirDisksAndIsNeverRemoved) {
  const test::TempDir root;
  makeOneChildsDisks(root.path());
  const FileLock own = lockChildDisks(root.path());
  ChildChange added = addChild(root.path(), "BEN", root.path());
  ASSERT_TRUE(added.ok) << added.error;
  const fs::path anna = root.path() / "children" / "ANNA";
  ASSERT_EQ(added.playing_here_moved, anna);
  // The lock on the new place was taken before the disks moved in, and is handed over.
  EXPECT_TRUE(added.playing_here_lock.held());
  EXPECT_EQ(lockChildDisks(anna).state(), FileLock::State::Busy);

  const Child here{"ANNA", anna};
  EXPECT_EQ(removeChild(root.path(), here, anna).error, "ANNA PLAYS IN THIS WINDOW");
  EXPECT_TRUE(fs::exists(anna / kWholeNumberDisk / "MESS"));
  // A rename of the folder of the child playing here needs no lock of its own: it is held.
  const ChildChange renamed = renameChildFolder(root.path(), here, "ANN", anna);
  ASSERT_TRUE(renamed.ok) << renamed.error;
  EXPECT_EQ(renamed.playing_here_moved, root.path() / "children" / "ANN");
  EXPECT_EQ(lockChildDisks(root.path() / "children" / "ANN").state(), FileLock::State::Busy);
  using Names = std::vector<std::string>;
  EXPECT_EQ(namesOf(listChildren(root.path())), (Names{"ANNA", "BEN"}));
  EXPECT_EQ(findChild(listChildren(root.path()), "ann")->name, "ANNA");
}

TEST(Children, AFolderRenameKeepsToSafeFreeNames) {
  const test::TempDir root;
  ASSERT_TRUE(addChild(root.path(), "ANNA").ok);
  ASSERT_TRUE(addChild(root.path(), "BEN").ok);
  const Child ben = listChildren(root.path())[1];
  EXPECT_EQ(renameChildFolder(root.path(), ben, "anna").error, "A FOLDER anna IS THERE ALREADY");
  EXPECT_EQ(renameChildFolder(root.path(), ben, "BEN").error, "THE FOLDER IS BEN ALREADY");
  EXPECT_FALSE(renameChildFolder(root.path(), ben, "../..").ok);
  const ChildChange renamed = renameChildFolder(root.path(), ben, "../Ben Jr.");
  ASSERT_TRUE(renamed.ok) << renamed.error;
  EXPECT_EQ(renamed.child.folder, root.path() / "children" / "BenJr");
  EXPECT_FALSE(renamed.playing_here_moved);
  // The renamed child keeps their key.
  EXPECT_EQ(listChildren(root.path())[1].folder, renamed.child.folder);
}

}  // namespace
}  // namespace calc
