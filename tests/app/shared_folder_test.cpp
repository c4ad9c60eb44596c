// A data folder on a school's share, tried as a careful tester would: every account may plant
// a link there, several programs run at once, and a program may be killed at any step.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "app/start_checks.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#include "platform/machine.h"
#include "shared/children.h"
#include "shared/disk.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

namespace fs = std::filesystem;

// A program run on the data folder, headless, with its trace.
struct RunEnd {
  int status = 0;
  std::string output;
};

RunEnd runCalculia(const fs::path& root, const std::string& child, const std::string& script_text,
                   WhenBusy when_busy = WhenBusy::EndRun, bool choose = false) {
  Script script;
  std::istringstream in(script_text);
  std::string error;
  script.loadAll(in, error);
  std::ostringstream out;
  HeadlessBackend backend(script, out, parseClock("09:00:00"), HeadlessBackend::kDefaultDate);
  Machine machine(backend, root);
  machine.setTracing(true);
  machine.setTraceSink([&](const std::string& line) { out << line << '\n'; });
  RunEnd run;
  run.status = runForChild(machine, child, choose, "WAKEUP1", when_busy);
  run.output = out.str();
  return run;
}

int countOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++n;
  }
  return n;
}

void ownPair(const fs::path& root) {
  for (const char* disk : {"disk1", "disk2"}) {
    fs::create_directories(root / disk);
    Folder folder(root / disk);
    prepareDisk(folder, disk);
  }
}

void childPair(const fs::path& root, const std::string& name) {
  const fs::path folder = root / "children" / name;
  fs::create_directories(folder / "disk1");
  fs::create_directories(folder / "disk2");
  prepareChildDisks(folder, name);
}

// A file and a folder outside the data folder that a planted link points at.
struct Outside {
  fs::path victim;
  fs::path folder;
};

Outside outsideOf(const fs::path& tree) {
  const Outside outside{tree / "outside" / "victim.txt", tree / "outside" / "folder"};
  fs::create_directories(outside.folder);
  std::ofstream(outside.victim, std::ios::binary) << "the teacher's own file\n";
  ::chmod(outside.victim.c_str(), 0644);
  return outside;
}

// What is wrong outside after a run: the victim changed in bytes or mode, or the folder filled.
std::string outsideFaults(const Outside& outside) {
  std::string faults;
  struct stat info {};
  if (::stat(outside.victim.c_str(), &info) != 0 || (info.st_mode & 07777) != 0644) {
    faults += "the victim's mode changed; ";
  }
  if (test::fileBytes(outside.victim) != "the teacher's own file\n") faults += "victim written; ";
  if (!fs::is_empty(outside.folder)) faults += "a file was made in the outside folder; ";
  return faults;
}

using Act = std::function<std::string(const fs::path& root)>;

struct PlantedLink {
  const char* what;
  bool own_pair;     // the data root's own pair, else the child ANN in children/
  const char* link;  // below the data root
  bool to_folder;    // the link points at the outside folder, else at the victim file
  Act act;
};

std::string expectStatus(const RunEnd& run, int status) {
  return run.status == status ? "" : "status " + std::to_string(run.status) + "; ";
}

std::string expectToldOnce(const RunEnd& run, const std::string& notice) {
  const int told = countOf(run.output, "@notice " + notice + "\n");
  return told == 1 ? "" : "told " + std::to_string(told) + " times: " + notice + "; ";
}

RunEnd printOne(const fs::path& root) {
  Script script;
  std::ostringstream out;
  HeadlessBackend backend(script, out, 0, HeadlessBackend::kDefaultDate);
  Machine machine(backend, root);
  machine.setTracing(true);
  machine.setTraceSink([&](const std::string& line) { out << line << '\n'; });
  machine.printer().setPdf(false);
  machine.printer().printLine("SHEET");
  RunEnd run;
  run.status = machine.printer().endJob() ? 0 : 1;
  run.output = out.str();
  return run;
}

const std::vector<PlantedLink>& plantedLinks() {
  static const std::vector<PlantedLink> kCases = {
      {"the lock file of a child's disks", false, "children/ANN/calculia.lock", false,
       [](const fs::path& root) { return expectStatus(runCalculia(root, "ANN", ""), 2); }},
      {"the lock file of the data root's pair", true, "calculia.lock", false,
       [](const fs::path& root) { return expectStatus(runCalculia(root, "", ""), 2); }},
      {"the lock file of the list", true, "children.lock", false,
       [](const fs::path& root) {
         const ChildChange added = addChild(root, "BEN");
         return added.error == "children.lock IS NOT A PLAIN FILE: LEFT ALONE"
                    ? ""
                    : "the add said \"" + added.error + "\"; ";
       }},
      {"a disk file", true, "disk1/MESS", false,
       [](const fs::path& root) {
         const RunEnd run = runCalculia(root, "", "");
         return expectStatus(run, 0) + expectToldOnce(run, "MESS IS NOT A PLAIN FILE: LEFT ALONE");
       }},
      {"a disk folder", false, "children/ANN/disk1", true,
       [](const fs::path& root) {
         const RunEnd run = runCalculia(root, "ANN", "");
         return expectStatus(run, 0) +
                expectToldOnce(run, "children/ANN/disk1 IS NOT A PLAIN FILE: LEFT ALONE");
       }},
      {"the printer folder", true, "printer", true,
       [](const fs::path& root) {
         const RunEnd run = printOne(root);
         return expectStatus(run, 1) +
                expectToldOnce(run, "printer IS NOT A PLAIN FILE: LEFT ALONE");
       }},
      {"a printout's name", true, "printer/job-1.txt", false,
       [](const fs::path& root) {
         const RunEnd run = printOne(root);
         return expectStatus(run, 0) + (test::fileBytes(root / "printer" / "job-2.txt") == "SHEET\n"
                                            ? ""
                                            : "no job-2.txt; ");
       }},
      {"a printout's temporary of the old name", true, "printer/job-1.txt.tmp", false,
       [](const fs::path& root) {
         const RunEnd run = printOne(root);
         return expectStatus(run, 0) + (test::fileBytes(root / "printer" / "job-1.txt") == "SHEET\n"
                                            ? ""
                                            : "no job-1.txt; ");
       }},
      {"the order of the children", true, "children.txt", false,
       [](const fs::path& root) {
         const ChildChange added = addChild(root, "BEN");
         return added.ok ? "" : "the add failed: " + added.error + "; ";
       }},
  };
  return kCases;
}

// Every file a program opens in the data folder may be another account's link: it is neither
// followed nor changed, and a file or folder of ours that is one is told once. The runs are
// an ordinary account's, so that a mode changed through a link would show.
TEST(SharedFolder, APlantedLinkIsLeftAloneAndNothingOutsideIsTouched) {
  for (const PlantedLink& planted : plantedLinks()) {
    SCOPED_TRACE(planted.what);
    const test::TempDir tree;
    const fs::path root = tree.path() / "data";
    const Outside outside = outsideOf(tree.path());
    if (planted.own_pair) {
      ownPair(root);
    } else {
      childPair(root, "ANN");
    }
    const fs::path link = root / planted.link;
    fs::create_directories(link.parent_path());
    fs::remove_all(link);
    fs::create_symlink(planted.to_folder ? outside.folder : outside.victim, link);
    const std::string faults = test::faultsAsOrdinaryUser(tree.path(), [&] {
      std::string found = planted.act(root);  // first: what follows looks at what it did
      found += outsideFaults(outside);
      if (!fs::is_symlink(link)) found += "the link was taken away; ";
      return found;
    });
    EXPECT_EQ(faults, "");
  }
}

// Three children print 40 printouts each at the same moment into one printer folder: each
// printout keeps a job number of its own, its PDF named the same beside it.
TEST(SharedFolder, ProgramsPrintingAtOnceKeepEveryPrintout) {
  const test::TempDir dir;
  const fs::path folder = dir.path() / "printer";
  constexpr int kPrograms = 3;
  constexpr int kEach = 40;
  int go[2] = {-1, -1};
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> printers;
  std::fflush(nullptr);
  for (int program = 0; program < kPrograms; ++program) {
    const pid_t pid = fork();
    if (pid == 0) {
      ::close(go[1]);
      char start = 0;
      if (::read(go[0], &start, 1) != 0) _exit(3);  // all start when the pipe closes
      Printer printer(folder);
      for (int n = 0; n < kEach; ++n) {
        printer.printLine("CHILD " + std::to_string(program) + " PRINTOUT " + std::to_string(n));
        if (!printer.endJob()) _exit(1);
      }
      _exit(0);
    }
    printers.push_back(pid);
  }
  ::close(go[0]);
  ::close(go[1]);
  for (const pid_t pid : printers) {
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::set<std::string> texts;
  int pdfs = 0;
  std::vector<std::string> others;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("job-") && name.ends_with(".txt")) {
      texts.insert(test::fileBytes(entry.path()));
      const fs::path pdf = fs::path(entry.path()).replace_extension(".pdf");
      EXPECT_TRUE(fs::exists(pdf)) << name;
    } else if (name.starts_with("job-") && name.ends_with(".pdf")) {
      ++pdfs;
    } else {
      others.push_back(name);
    }
  }
  EXPECT_EQ(texts.size(), static_cast<std::size_t>(kPrograms * kEach));
  EXPECT_EQ(pdfs, kPrograms * kEach);
  EXPECT_TRUE(others.empty()) << others.front();
}

std::vector<std::string> namesOf(const std::vector<Child>& children) {
  std::vector<std::string> names;
  for (const Child& child : children) names.push_back(child.name);
  return names;
}

// A program that looks the children up while another adds the second child (and so moves the
// first one's disks) makes no file: no child appears that nobody added.
TEST(SharedFolder, ALookupRacingAMoveMakesNoPhantomChild) {
  const test::TempDir dir;
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path root = dir.path() / std::to_string(round);
    // The first child's name on the data root's own pair: a lookup reads it.
    fs::create_directories(root / "disk1");
    fs::create_directories(root / "disk2");
    Folder(root / "disk1").write("MESS", std::string(kNewChildName) + "  ");
    int ready[2] = {-1, -1};
    ASSERT_EQ(pipe(ready), 0);
    std::fflush(nullptr);
    const pid_t looker = fork();
    if (looker == 0) {
      ::close(ready[0]);
      bool told = false;
      for (int n = 0; n < 400 && !fs::exists(root / "stop"); ++n) {
        for (const Child& child : listChildren(root)) childNameIn(child.folder);
        if (!told) told = ::write(ready[1], "r", 1) == 1;
      }
      _exit(0);
    }
    ::close(ready[1]);
    char started = 0;
    ASSERT_EQ(::read(ready[0], &started, 1), 1);
    ::close(ready[0]);
    const ChildChange added = addChild(root, "BEN");
    std::ofstream(root / "stop") << "";
    waitpid(looker, nullptr, 0);
    ASSERT_TRUE(added.ok) << added.error;
    EXPECT_FALSE(fs::exists(root / "disk1"));
    EXPECT_FALSE(fs::exists(root / "disk2"));
    EXPECT_EQ(namesOf(listChildren(root)), (std::vector<std::string>{kNewChildName, "BEN"}));
  }
}

// The program itself, with the preload shim killing it just before its Nth step (a rename, a
// removal, a file or folder made), as a kill or a power cut would.
int runKilledAt(const fs::path& root, const std::string& script, long step) {
  const fs::path script_file = root.parent_path() / "keys.script";
  std::ofstream(script_file) << script;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
    const std::string kill_at = std::to_string(step);
    if (step > 0) {
      ::setenv("LD_PRELOAD", CALC_IO_SHIM, 1);
      ::setenv("CALC_IO_KILL_AT", kill_at.c_str(), 1);
      const char* asan = std::getenv("ASAN_OPTIONS");
      const std::string options = std::string(asan ? asan : "") + ":verify_asan_link_order=0";
      ::setenv("ASAN_OPTIONS", options.c_str(), 1);
    }
    ::execl(CALC_BINARY, CALC_BINARY, "--headless", "--data-dir", root.c_str(), "--children",
            "--script", script_file.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

// The files of one disk pair, by disk and name.
std::map<std::string, std::string> pairFiles(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const char* disk : {"disk1", "disk2"}) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder / disk, ec)) {
      const std::string name = entry.path().filename().string();
      if (!name.starts_with(".")) {
        files[std::string(disk) + "/" + name] = test::fileBytes(entry.path());
      }
    }
  }
  return files;
}

// The names of the files that differ between two pairs, or are in one only.
std::string changedFiles(const std::map<std::string, std::string>& before,
                         const std::map<std::string, std::string>& after) {
  std::string changed;
  for (const auto& [name, bytes] : before) {
    const auto now = after.find(name);
    if (now == after.end() || now->second != bytes) changed += name + " ";
  }
  for (const auto& [name, bytes] : after) {
    if (before.count(name) == 0) changed += name + " ";
  }
  return changed;
}

struct Move {
  const char* what;
  const char* script;    // on the choosing screen
  const char* put_away;  // the folder the pair goes to when the move is done
};

// A move of the data root's pair (the first child's, when a second is added or when the first
// is removed) killed at each of its steps: at the next start the pair is whole, in its old
// place or its new one, never one disk here and one there.
TEST(SharedFolder, AKillAtEachStepOfAMoveLeavesNoSplitPair) {
  const Move moves[] = {
      {"adding a second child", "key +\ntype BEN\nkey RETURN\nexpect BEN IS ADDED\nkey ESC\n",
       "children/FRIEND"},
      {"removing the first child", "key -\nkey 1\nkey Y\nkey Y\nexpect IS PUT AWAY\nkey ESC\n",
       "removed/FRIEND"},
  };
  for (const Move& move : moves) {
    // Each run starts on a copy of one data folder, made once.
    const test::TempDir first;
    ownPair(first.path());
    if (std::string(move.what).starts_with("removing")) childPair(first.path(), "ANN");
    long steps = 0;
    for (long step = 1; step < 2000; ++step) {
      SCOPED_TRACE(std::string(move.what) + ", killed at step " + std::to_string(step));
      const test::TempDir dir;
      const fs::path root = dir.path() / "data";
      fs::copy(first.path(), root, fs::copy_options::recursive);
      const std::map<std::string, std::string> before = pairFiles(root);
      const int status = runKilledAt(root, move.script, step);
      const fs::path put_away = root / move.put_away;
      // Killed after the move was whole: the steps after it are no part of it.
      const bool done_before_kill = fs::exists(put_away / "disk1") &&
                                    fs::exists(put_away / "disk2") &&
                                    !fs::exists(root / "pair-move.txt");
      // The next start, as a child or a teacher would start it again.
      ASSERT_EQ(runKilledAt(root, "key ESC\n", 0), 0);
      const bool at_root = fs::exists(root / "disk1") || fs::exists(root / "disk2");
      const bool moved = fs::exists(put_away / "disk1") || fs::exists(put_away / "disk2");
      EXPECT_NE(at_root, moved) << "the pair is in " << (at_root ? "both places" : "neither");
      EXPECT_EQ(changedFiles(before, pairFiles(at_root ? root : put_away)), "");
      EXPECT_FALSE(fs::exists(root / "pair-move.txt"));
      for (const Child& child : listChildren(root)) {
        EXPECT_TRUE(child.name == kNewChildName || child.name == "BEN" || child.name == "ANN")
            << child.name;
      }
      if (status != -SIGKILL || done_before_kill) {
        EXPECT_TRUE(status == 0 || status == -SIGKILL) << status;
        EXPECT_TRUE(moved);
        steps = step;
        break;
      }
    }
    EXPECT_GT(steps, 5) << move.what;
  }
}

// A lock file another account made read-only cannot be locked here, nor anywhere by any
// account but its owner: the disks stay closed in every program, which says what is wrong and
// how to mend it, instead of two computers playing one child.
TEST(SharedFolder, AReadOnlyLockFileKeepsTheDisksClosedAndSaysHowToMendIt) {
  const test::TempDir tree;
  const fs::path root = tree.path() / "data";
  childPair(root, "ANN");
  childPair(root, "BEN");
  const fs::path lock = root / "children" / "ANN" / "calculia.lock";
  std::ofstream(lock) << "";
  ::chmod(lock.c_str(), 0444);
  const fs::path errors = tree.path() / "errors.txt";
  const std::string faults = test::faultsAsOrdinaryUser(tree.path(), [&] {
    std::string found;
    const int quiet = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(quiet, 2);
    // Headless and named: the run ends before any program starts.
    for (int program = 0; program < 2; ++program) {
      const RunEnd run = runCalculia(root, "ANN", "");
      found += expectStatus(run, 2);
      if (run.output.find("@write") != std::string::npos) found += "a disk file was written; ";
    }
    // Picked on the screen: the screen says it; Esc leaves.
    const RunEnd shown = runCalculia(
        root, "", "key 1\nexpect CALCULIA.LOCK IS READ-ONLY: SEE\nexpect THE README\nkey ESC\n",
        WhenBusy::AskOnScreen, true);
    found += expectStatus(shown, 0);
    if (shown.output.find("@write") != std::string::npos) found += "a disk file was written; ";
    // Another child plays as always.
    found += expectStatus(runCalculia(root, "BEN", ""), 0);
    return found;
  });
  EXPECT_EQ(faults, "");
  const std::string said = test::fileBytes(errors);
  EXPECT_NE(said.find("cannot be opened for writing by this account"), std::string::npos) << said;
  EXPECT_NE(said.find("chmod a+rw '" + lock.string() + "'"), std::string::npos) << said;
}

// What saves cut short left in the data root and the printer folder (of this version's naming
// and of the names earlier versions gave) is removed at the next start; a save under way now
// (a fresh temporary) and every other file are left alone.
TEST(SharedFolder, LeftoversOfSavesCutShortAreRemovedAtTheNextStart) {
  const test::TempDir dir;
  const fs::path root = dir.path();
  ownPair(root);
  fs::create_directories(root / "printer");
  const std::vector<fs::path> stale = {
      root / ".children.txt.12345.tmp", root / "printer" / ".job-3.txt.987654321.tmp",
      root / "printer" / "job-4.txt.tmp", root / "printer" / "job-4.pdf.part"};
  const std::vector<fs::path> kept = {root / ".children.txt.555.tmp", root / "notes.tmp",
                                      root / "printer" / "job-1.txt"};
  const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const fs::path& file : stale) {
    std::ofstream(file) << "cut short";
    fs::last_write_time(file, long_ago);
  }
  for (const fs::path& file : kept) std::ofstream(file) << "kept";
  fs::last_write_time(root / "notes.tmp", long_ago);
  fs::last_write_time(root / "printer" / "job-1.txt", long_ago);
  EXPECT_EQ(runCalculia(root, "", "").status, 0);
  for (const fs::path& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
  for (const fs::path& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
}

// The check that the data folder can be written passes over a name another account took for
// its probe file (here a link to a file of theirs), and opens nothing through it.
TEST(SharedFolder, TheWriteCheckOfTheDataFolderPassesOverAPlantedProbe) {
  const test::TempDir tree;
  const Outside outside = outsideOf(tree.path());
  const fs::path root = tree.path() / "data";
  fs::create_directories(root);
  const fs::path planted = root / (".calculia-probe-" + std::to_string(getpid()) + "-0");
  fs::create_symlink(outside.victim, planted);
  EXPECT_EQ(unusableDataRoot(root), "");
  EXPECT_TRUE(fs::is_symlink(planted));
  EXPECT_EQ(outsideFaults(outside), "");
}

}  // namespace
}  // namespace calc
