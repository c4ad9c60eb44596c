#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <vector>

#include "platform/disk_names.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

using calc::test::TempDir;

void writeRaw(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(Folder, MatchesNamesWithoutCaseAndKeepsTheExistingName) {
  TempDir dir;
  Folder disk(dir.path());
  writeRaw(dir.path() / "Plusdat", "9");
  EXPECT_TRUE(disk.exists("plusdat"));
  EXPECT_TRUE(disk.exists("PLUSDAT"));
  ASSERT_TRUE(disk.write("PLUSDAT", "1"));
  EXPECT_EQ(disk.read("plusdat").value(), "1");
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "Plusdat"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "PLUSDAT"));
}

TEST(Folder, WritesLeaveNoTemporaryFilesBehind) {
  TempDir dir;
  Folder disk(dir.path());
  ASSERT_TRUE(disk.write("MESS", "ANNA"));
  ASSERT_TRUE(disk.write("MESS", "BEN"));
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
    ++files;
  EXPECT_EQ(files, 1);
  EXPECT_EQ(disk.read("MESS").value(), "BEN");
}

// What a run killed in the middle of a write left is cleared; a write under way (a fresh
// temporary file) and files of other names are left alone.
TEST(Folder, StaleTemporaryFilesOfOurNamingAreRemoved) {
  TempDir dir;
  Folder disk(dir.path());
  const std::vector<std::string> ours = {".Plusdat.123.tmp", ".MESS.4294967295.tmp"};
  const std::vector<std::string> kept = {"Plusdat",         ".Plusdat.tmp", ".Plusdat.12a.tmp",
                                         "x.Plusdat.1.tmp", ".hidden",      ".Plusdat.123.tmp.txt"};
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const std::string& name : ours) {
    writeRaw(dir.path() / name, "half");
    std::filesystem::last_write_time(dir.path() / name, old);
  }
  for (const std::string& name : kept) {
    writeRaw(dir.path() / name, "kept");
    std::filesystem::last_write_time(dir.path() / name, old);
  }
  writeRaw(dir.path() / ".ALL100.DAT.77.tmp", "being written");
  disk.removeStaleTemporaries();
  for (const std::string& name : ours) EXPECT_FALSE(std::filesystem::exists(dir.path() / name));
  for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(dir.path() / name));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / ".ALL100.DAT.77.tmp"));
}

TEST(Folder, NoNameReachesOutsideTheFolder) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / kWholeNumberDisk);
  Folder disk(dir.path() / kWholeNumberDisk);
  for (const char* name : {"../escape", "..", "/etc/passwd", "a/b", "..\\up", ""}) {
    ASSERT_TRUE(disk.write(name, "x")) << name;
    EXPECT_EQ(disk.resolve(name).parent_path(), dir.path() / kWholeNumberDisk) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape"));
}

TEST(Folder, TellsMissingFromReadableFiles) {
  TempDir dir;
  const Folder disk(dir.path());
  writeRaw(dir.path() / "Plusdat", "");
  EXPECT_EQ(disk.state("PLUSDAT"), FileState::Readable);
  EXPECT_EQ(disk.state("minus.dat"), FileState::Missing);
  EXPECT_EQ(disk.read("PLUSDAT").value(), "");
  EXPECT_EQ(disk.read("minus.dat"), std::nullopt);
}

// 0 when the folder leaves a name that cannot be read alone and says so; else the first check
// that failed. Runs in a child process too, so it cannot use the test's assertions.
int leavesUnreadableAlone(Folder& disk, const std::vector<std::string>& faults) {
  if (disk.state("all100.dat") != FileState::Unreadable) return 1;
  if (disk.read("ALL100.DAT") != std::nullopt) return 2;
  if (faults.empty() || faults.front() != "read ALL100.DAT") return 3;
  if (disk.write("all100.dat", "DEFAULTS")) return 4;
  if (faults.back() != "save all100.dat") return 5;
  if (disk.remove("ALL100.DAT")) return 6;
  const RecordFile file(disk, "ALL100.DAT", 39);
  if (file.get(1) != std::string(39, '\0')) return 7;
  if (file.put(11, "0")) return 8;
  return 0;
}

// A file that is there but cannot be read is neither created again, nor written over, nor
// deleted: whatever the program would write comes from defaults, not from the file.
TEST(Folder, ANameThatCannotBeReadIsNeverWrittenOverOrDeleted) {
  TempDir dir;
  Folder disk(dir.path());
  std::vector<std::string> faults;
  disk.setFaultHook([&](FileFault kind, const std::string& name, const std::string&) {
    faults.push_back((kind == FileFault::Read ? "read " : "save ") + name);
  });
  const std::filesystem::path target = dir.path() / "ALL100.DAT";

  std::filesystem::create_directory(target);
  EXPECT_EQ(leavesUnreadableAlone(disk, faults), 0) << "a folder";
  EXPECT_TRUE(std::filesystem::is_directory(target));
  std::filesystem::remove(target);

  faults.clear();
  ASSERT_EQ(mkfifo(target.c_str(), 0644), 0);
  EXPECT_EQ(leavesUnreadableAlone(disk, faults), 0) << "a pipe";  // and does not wait on it
  EXPECT_TRUE(std::filesystem::is_fifo(target));
  std::filesystem::remove(target);

  faults.clear();
  writeRaw(target, "THE PARENT'S SETTINGS");
  const int status = calc::test::withUnreadableFile(dir.path(), target, [&] {
    Folder child_disk(dir.path());
    std::vector<std::string> child_faults;
    child_disk.setFaultHook([&](FileFault kind, const std::string& name, const std::string&) {
      child_faults.push_back((kind == FileFault::Read ? "read " : "save ") + name);
    });
    if (const int failed = leavesUnreadableAlone(child_disk, child_faults)) return failed;
    // Readable again, it is still not written over in this run: the program holds defaults.
    if (chmod(target.c_str(), 0644) != 0) return 20;
    return child_disk.write("ALL100.DAT", "DEFAULTS") ? 21 : 0;
  });
  EXPECT_EQ(status, 0) << "no read permission";
  EXPECT_EQ(test::fileBytes(target), "THE PARENT'S SETTINGS");
}

// The file keeps what it held when a write fails (here the file size limit, as a full disk).
TEST(Folder, AFailedWriteKeepsTheOldFileAndSaysSo) {
  TempDir dir;
  writeRaw(dir.path() / "MESS", "ANNA");
  const int status = calc::test::withFileSizeLimit(8, [&] {
    Folder disk(dir.path());
    int saves_failed = 0;
    disk.setFaultHook([&](FileFault kind, const std::string& name, const std::string&) {
      saves_failed += kind == FileFault::Save && name == "MESS";
    });
    if (disk.write("MESS", "A NAME LONGER THAN EIGHT")) return 1;
    return saves_failed == 1 ? 0 : 2;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::fileBytes(dir.path() / "MESS"), "ANNA");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
    ++files;
  EXPECT_EQ(files, 1);  // no temporary file left behind
}

// A link planted in a folder below the trusted root, in a file's place or in a folder's, is
// never followed: nothing is read or written through it, the link itself stays, and each
// read or save says it was a link.
TEST(Folder, APlantedLinkIsNeitherReadNorWrittenThrough) {
  struct Planted {
    const char* what;
    const char* link;  // below the root
    bool to_folder;
    const char* told;  // the name the fault hook is given
  };
  const Planted cases[] = {
      {"a file", "children/ANN/disk1/MESS", false, "MESS"},
      {"the disk folder", "children/ANN/disk1", true, "children/ANN/disk1"},
      {"a folder above it", "children/ANN", true, "children/ANN"},
  };
  for (const Planted& planted : cases) {
    SCOPED_TRACE(planted.what);
    TempDir dir;
    const std::filesystem::path root = dir.path() / "data";
    const std::filesystem::path outside = dir.path() / "outside";
    std::filesystem::create_directories(root / "children" / "ANN" / "disk1");
    std::filesystem::create_directories(outside);
    writeRaw(outside / "MESS", "the victim");
    const std::filesystem::path link = root / planted.link;
    std::filesystem::remove_all(link);
    std::filesystem::create_symlink(planted.to_folder ? outside : outside / "MESS", link);
    Folder disk(root, "children/ANN/disk1");
    std::vector<std::string> told;
    disk.setFaultHook([&](FileFault kind, const std::string& name, const std::string&) {
      told.push_back((kind == FileFault::Link ? "link " : "other ") + name);
    });
    EXPECT_EQ(disk.state("MESS"), FileState::Unreadable);
    EXPECT_FALSE(disk.exists("MESS"));
    EXPECT_FALSE(disk.read("MESS").has_value());
    EXPECT_FALSE(disk.write("MESS", "written"));
    EXPECT_FALSE(disk.remove("MESS"));
    // Beside a linked file the folder is sound; a linked folder takes no file at all.
    EXPECT_EQ(disk.write("Plusdat", "written"), !planted.to_folder);
    EXPECT_EQ(disk.writeNew("job-1.txt", "x"),
              planted.to_folder ? NewFile::Failed : NewFile::Written);
    EXPECT_EQ(test::fileBytes(outside / "MESS"), "the victim");
    std::vector<std::string> outside_files;
    for (const auto& entry : std::filesystem::directory_iterator(outside)) {
      outside_files.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(outside_files, std::vector<std::string>{"MESS"});
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    ASSERT_FALSE(told.empty());
    for (const std::string& fault : told) EXPECT_EQ(fault, std::string("link ") + planted.told);
  }
}

// A file saved under a name no other program may take: a name that is there already, in any
// case and even as a link, is taken.
TEST(Folder, ANewFileNeverTakesANameThatIsThere) {
  TempDir dir;
  Folder folder(dir.path());
  EXPECT_EQ(folder.writeNew("job-1.txt", "first"), NewFile::Written);
  EXPECT_EQ(folder.writeNew("job-1.txt", "second"), NewFile::Taken);
  EXPECT_EQ(folder.writeNew("JOB-1.TXT", "second"), NewFile::Taken);
  std::filesystem::create_symlink(dir.path() / "elsewhere", dir.path() / "job-2.txt");
  EXPECT_EQ(folder.writeNew("job-2.txt", "third"), NewFile::Taken);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "elsewhere"));
  EXPECT_EQ(folder.read("job-1.txt").value(), "first");
}

TEST(RecordFile, MissingFileIsCreatedAndReadsZeroBytes) {
  TempDir dir;
  Folder disk(dir.path());
  const RecordFile file(disk, "display.dat", 30);
  EXPECT_TRUE(disk.exists("display.dat"));
  EXPECT_EQ(file.get(6), std::string(30, '\0'));
  EXPECT_EQ(int16At(file.get(6), 20), 0);
}

TEST(RecordView, OnlyLooksAMissingFileStaysMissingAndAnExistingOneReadsAsARecordFile) {
  TempDir dir;
  const Folder disk(dir.path());
  const RecordView missing(disk, "TOTAL.DAT", 4);
  EXPECT_EQ(missing.get(1), std::string(4, '\0'));
  EXPECT_EQ(missing.recordCount(), 0);
  EXPECT_EQ(missing.state(), FileState::Missing);
  EXPECT_FALSE(disk.exists("TOTAL.DAT"));

  writeRaw(dir.path() / "total.dat", "ABCDEF");
  const RecordView view(disk, "TOTAL.DAT", 4);
  EXPECT_EQ(view.get(2), std::string("EF") + std::string(2, '\0'));
  EXPECT_EQ(view.recordCount(), 2);
  EXPECT_EQ(view.state(), FileState::Readable);
}

TEST(RecordFile, RecordsBeyondTheEndAndShortRecordsReadAsZeroBytes) {
  TempDir dir;
  Folder disk(dir.path());
  writeRaw(dir.path() / "chain.dat", "+\x02");
  const RecordFile file(disk, "chain.dat", 11);
  EXPECT_EQ(file.get(1), std::string("+\x02") + std::string(9, '\0'));
  EXPECT_EQ(file.get(2), std::string(11, '\0'));
  EXPECT_EQ(file.get(0), std::string(11, '\0'));
  EXPECT_EQ(file.get(-5), std::string(11, '\0'));
}

TEST(RecordFile, PutPadsWithBlanksAndFillsTheGapWithZeroBytes) {
  TempDir dir;
  Folder disk(dir.path());
  const RecordFile file(disk, "ALL100.DAT", 4);
  ASSERT_TRUE(file.put(3, "AB"));
  ASSERT_TRUE(file.put(1, "LONGER THAN FOUR"));
  EXPECT_EQ(disk.read("ALL100.DAT").value(), std::string("LONG") + std::string(4, '\0') + "AB  ");
  EXPECT_EQ(file.recordCount(), 3);

  // A part record left at the end by another writer is made whole as it reads: zero bytes.
  writeRaw(dir.path() / "ALL100.DAT", "WXYZ12");
  ASSERT_TRUE(file.put(1, "AB"));
  EXPECT_EQ(disk.read("ALL100.DAT").value(), std::string("AB  12") + std::string(2, '\0'));
}

TEST(Int16Field, IsLowByteFirstAndSigned) {
  std::string record(4, '\0');
  setInt16At(record, 1, -1);
  EXPECT_EQ(record, std::string("\0\xff\xff\0", 4));
  setInt16At(record, 0, 0x1234);
  EXPECT_EQ(record[0], '\x34');
  EXPECT_EQ(record[1], '\x12');
  EXPECT_EQ(int16At(record, 0), 0x1234);
  EXPECT_EQ(int16At("\xfe\xff", 0), -2);
  EXPECT_EQ(int16At("\x01", 0), 0);  // too short
}

TEST(TextBeforeDoubleBlank, TakesTheNameOrTheTrimmedField) {
  EXPECT_EQ(textBeforeDoubleBlank("ANNA" + std::string(37, ' ')), "ANNA");
  EXPECT_EQ(textBeforeDoubleBlank("ANNA MARIE  X"), "ANNA MARIE");
  EXPECT_EQ(textBeforeDoubleBlank(" ELIZABETHXYZ "), "ELIZABETHXYZ");
  EXPECT_EQ(textBeforeDoubleBlank(std::string(41, '\0')), "");
}

TEST(TextReader, ReadsNumbersAndItemsAsWritten) {
  TextWriter out;
  out.number(5).number(99).lineEnd().number(-2.5).number(0).lineEnd();
  EXPECT_EQ(out.content(), " 5  99 \r\n-2.5  0 \r\n");
  TextReader in(out.content());
  EXPECT_EQ(in.number(), 5);
  EXPECT_EQ(in.number(), 99);
  EXPECT_EQ(in.number(), -2.5);
  EXPECT_EQ(in.number(), 0);
  EXPECT_TRUE(in.eof());
  EXPECT_EQ(in.number(), 0);  // past the end reads zero, never fails
}

TEST(TextReader, ItemsEndAtCommasAndLineEnds) {
  TextReader in("  color,echo\r\n\r\nnext line\r\n\"a, b\",c");
  EXPECT_EQ(in.item(), "color");
  EXPECT_EQ(in.item(), "echo");
  EXPECT_EQ(in.item(), "");  // an empty line is an empty item
  EXPECT_EQ(in.line(), "next line");
  EXPECT_EQ(in.item(), "a, b");
  EXPECT_EQ(in.item(), "c");
  EXPECT_TRUE(in.eof());
}

}  // namespace
}  // namespace calc
