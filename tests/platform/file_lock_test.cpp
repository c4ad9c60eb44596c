#include "platform/file_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

namespace fs = std::filesystem;
using State = FileLock::State;

// A lock file in a folder whose path holds blanks and letters beyond ASCII, as a school's
// share may have.
fs::path lockFileIn(const test::TempDir& root) {
  const fs::path folder = root.path() / "Klasse 3b Müller" / "élèves";
  fs::create_directories(folder);
  return folder / "calculia.lock";
}

// A child process that takes the lock, tells the parent over a pipe and then waits to be
// killed; its pid, or -1 when it could not take the lock.
pid_t holderProcess(const fs::path& file) {
  int ready[2] = {-1, -1};
  if (pipe(ready) != 0) return -1;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    ::close(ready[0]);
    const FileLock lock = FileLock::take(file);
    const char told = lock.held() ? 'y' : 'n';
    if (::write(ready[1], &told, 1) != 1) _exit(1);
    for (;;) pause();
  }
  ::close(ready[1]);
  char told = 'n';
  const bool ok = ::read(ready[0], &told, 1) == 1 && told == 'y';
  ::close(ready[0]);
  if (!ok) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
  }
  return pid;
}

TEST(FileLock, TwoLocksOnOneFileExcludeEachOtherInOneProgramToo) {
  const test::TempDir root;
  const fs::path file = lockFileIn(root);
  FileLock first = FileLock::take(file);
  ASSERT_EQ(first.state(), State::Held) << first.error();
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(FileLock::take(file).state(), State::Busy);
  // A lock handed on stays held; the object it left holds nothing.
  FileLock moved = std::move(first);
  EXPECT_EQ(first.state(), State::Free);
  EXPECT_EQ(FileLock::take(file).state(), State::Busy);
  moved.release();
  EXPECT_EQ(moved.state(), State::Free);
  const FileLock again = FileLock::take(file);
  EXPECT_TRUE(again.held());
  // Another file is another lock.
  EXPECT_TRUE(FileLock::take(file.parent_path() / "other.lock").held());
}

TEST(FileLock, AnotherProgramsLockIsBusyUntilItIsKilled) {
  const test::TempDir root;
  const fs::path file = lockFileIn(root);
  const pid_t holder = holderProcess(file);
  ASSERT_GT(holder, 0);
  EXPECT_EQ(FileLock::take(file).state(), State::Busy);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  // The system let the lock go with the program: nothing to clean, it is free at once.
  const FileLock after = FileLock::take(file);
  EXPECT_TRUE(after.held()) << after.error();
}

TEST(FileLock, AFileThatCannotBeOpenedFailsWithAReason) {
  const test::TempDir root;
  fs::create_directories(root.path() / "a folder");
  const FileLock on_folder = FileLock::take(root.path() / "a folder");
  EXPECT_EQ(on_folder.state(), State::Failed);
  EXPECT_FALSE(on_folder.error().empty());
  EXPECT_EQ(FileLock::take(root.path() / "missing" / "calculia.lock").state(), State::Failed);
  EXPECT_TRUE(FileLock::await(root.path() / "calculia.lock").held());
}

TEST(FileLock, EveryAccountOfASharedFolderCanOpenTheLockFileForWriting) {
  const test::TempDir root;
  const fs::path file = lockFileIn(root);
  const mode_t mask = ::umask(022);
  const FileLock lock = FileLock::take(file);
  ::umask(mask);
  ASSERT_TRUE(lock.held());
  const fs::perms perms = fs::status(file).permissions();
  EXPECT_EQ(perms & fs::perms::group_write, fs::perms::group_write);
  EXPECT_EQ(perms & fs::perms::others_write, fs::perms::others_write);
}

// A link in the lock file's place, or in a folder on its way from the root, is left alone: the
// lock is not taken, and the file it points at keeps its bytes and its mode.
TEST(FileLock, ALinkInTheLockFilesPlaceIsLeftAlone) {
  const test::TempDir root;
  const fs::path victim = root.path() / "outside" / "victim.txt";
  fs::create_directories(victim.parent_path());
  std::ofstream(victim) << "own file\n";
  fs::permissions(victim, fs::perms(0600));
  fs::create_directories(root.path() / "data" / "children");
  fs::create_symlink(victim, root.path() / "data" / "calculia.lock");
  fs::create_symlink(victim.parent_path(), root.path() / "data" / "children" / "ANN");
  for (const char* below : {"calculia.lock", "children/ANN/calculia.lock"}) {
    SCOPED_TRACE(below);
    const FileLock lock = FileLock::take(root.path() / "data", below);
    EXPECT_EQ(lock.state(), State::Planted);
    EXPECT_FALSE(lock.error().empty());
  }
  EXPECT_EQ(FileLock::take(root.path() / "data" / "calculia.lock").state(), State::Planted);
  EXPECT_EQ(fs::status(victim).permissions(), fs::perms(0600));
  EXPECT_EQ(fs::file_size(victim), 9u);
  EXPECT_FALSE(fs::exists(victim.parent_path() / "calculia.lock"));
}

// A lock file that is there already keeps the mode its owner gave it.
TEST(FileLock, OnlyALockFileMadeHereHasItsModeChanged) {
  const test::TempDir root;
  const fs::path file = lockFileIn(root);
  std::ofstream(file) << "";
  fs::permissions(file, fs::perms(0600));
  const FileLock lock = FileLock::take(file);
  EXPECT_TRUE(lock.held()) << lock.error();
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));
}

// A lock file this account may not write is told as read-only, not as a share without locks.
TEST(FileLock, ALockFileThatCannotBeWrittenHereIsReadOnly) {
  const test::TempDir root;
  const fs::path file = lockFileIn(root);
  std::ofstream(file) << "";
  fs::permissions(file, fs::perms(0444));
  const std::string faults = test::faultsAsOrdinaryUser(root.path(), [&]() -> std::string {
    const FileLock lock = FileLock::take(file);
    return lock.state() == State::ReadOnly ? "" : "not told as read-only: " + lock.error();
  });
  EXPECT_EQ(faults, "");
}

}  // namespace
}  // namespace calc
