/*
 * Checks the parts of the monkey one by one, then whole runs. Generated lines go through the
 * script parser, disk files are judged from bytes made up in memory and from folders prepared in a
 * temporary root, and the case plan and the options are checked as plain values. The run tests
 * drive runMonkey in this process, with real programs or a small function that only sleeps; the
 * last test starts shell commands to see how a child's end is told. Seeds are fixed, so a failure
 * comes back with the same input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "monkey/case_plan.h"
#include "monkey/disk_check.h"
#include "monkey/key_lines.h"
#include "monkey/monkey_run.h"
#include "monkey/options.h"
#include "monkey/start_states.h"
#include "monkey/watched_child.h"
#include "platform/disk_names.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#include "platform/keys.h"
#include "platform/machine.h"
#include "shared/data_files.h"
#include "shared/disk.h"
#include "support/run_to_hand_over.h"
#include "support/temp_dir.h"

namespace calc::monkey {
namespace {

using calc::test::TempDir;

TEST(MonkeyKeys, EveryLineIsAScriptLineAndEveryKindTurnsUp) {
  KeyLines lines(7);
  // Filled with what turns up, so that one comparison at the end finds a missing kind. Signs are
  // parsed like the rest but leave no entry.
  std::set<std::string> kinds;
  for (int n = 0; n < 20'000; ++n) {
    const std::string line = lines.next();
    std::string error;
    const auto command = parseScriptLine(line, n + 1, error);
    ASSERT_TRUE(error.empty() && command) << line << ": " << error;
    if (command->kind == ScriptCommand::Kind::Wait) {
      EXPECT_LE(command->seconds, 5) << line;
      kinds.insert("wait");
    } else {
      const std::string& key = command->text;
      // A two-byte key carries a scan code in its second byte: 59 to 68 are F1 to F10 on the PC,
      // and other codes are taken as moves.
      if (key.size() == 2) kinds.insert(key[1] >= 59 && key[1] <= 68 ? "F-key" : "move");
      if (key == keys::kEsc || key == keys::kReturn || key == " " || key == keys::kBackspace ||
          key == keys::kCtrlP) {
        kinds.insert(key);
      }
      if (key.size() == 1 && std::isdigit(static_cast<unsigned char>(key[0])))
        kinds.insert("digit");
      if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0])))
        kinds.insert("letter");
    }
  }
  EXPECT_EQ(kinds,
            (std::set<std::string>{"wait", "F-key", "move", std::string(keys::kEsc),
                                   std::string(keys::kReturn), " ", std::string(keys::kBackspace),
                                   std::string(keys::kCtrlP), "digit", "letter"}));
}

TEST(MonkeyKeys, ASeedGivesItsLinesAgain) {
  KeyLines a(42);
  KeyLines b(42);
  KeyLines c(43);
  std::string from_a;
  std::string from_b;
  std::string from_c;
  for (int n = 0; n < 200; ++n) {
    from_a += a.next() + "\n";
    from_b += b.next() + "\n";
    from_c += c.next() + "\n";
  }
  EXPECT_EQ(from_a, from_b);
  EXPECT_NE(from_a, from_c);
}

// A per-fact file as a new diskette has it, with `lines` lines.
std::string factLines(int lines, const std::string& line = " 0  1 ") {
  // The first line counts toward `lines`, so factLines(101) is this header and 100 fact lines. The
  // header is 5 bytes long, which the substr(5) in the table of cases relies on.
  std::string text = " 9 \r\n";
  for (int n = 1; n < lines; ++n) text += line + "\r\n";
  return text;
}

// A time-test file of `lines` lines.
std::string timeLines(int lines) {
  std::string text;
  for (int n = 0; n < lines; ++n) text += " 5  99 \r\n";
  return text;
}

TEST(MonkeyDiskCheck, FilesAReaderWouldRejectAreNamed) {
  struct Case {
    const char* name;
    std::string bytes;
    bool rejected;
  };
  // Accepted and refused sizes stand side by side: 101 fact lines against 100 and 102, 9 time
  // lines against 8, 585 bytes or none for ALL100.DAT against 589, 180 bytes for display.dat
  // against 181. Cutting the 805-byte fact file to 200 bytes stops it 3 bytes into its 26th line.
  // The strings with a zero byte give their length, or they would end at that zero.
  const std::vector<Case> cases = {
      {"Plusdat", factLines(101), false},
      {"plusdat", factLines(100), true},
      {"DIV.DAT", factLines(102), true},
      {"MULT.DAT", factLines(101, " 3  1.5E+07 "), false},
      {"MULT.DAT", factLines(101, " 3  inf "), true},
      {"MULT.DAT", factLines(101, " 3 "), true},
      {"minus.dat", " 0 \r\n" + factLines(101).substr(5), true},
      {"minus.dat", factLines(101).substr(0, 200), true},
      {"SUBDAT", timeLines(9), false},
      {"SUBDAT", timeLines(8), true},
      {"SUBDAT", " 5  99 \n", true},
      {"ALL100.DAT", std::string(15 * 39, '0'), false},
      {"ALL100.DAT", std::string(15 * 39 + 4, '0'), true},
      {"ALL100.DAT", "", false},
      {"chain.dat", std::string("+\x01\x00", 3) + "ANNA    ", false},
      {"chain.dat", std::string(" \x10\x00", 3) + "ANNA    ", false},
      {"chain.dat", std::string("\xf6\x01\x00", 3) + "ANNA    ", true},
      {"chain.dat", "", true},
      {"chain.dat", std::string(13, '+'), true},
      {"display.dat", std::string(180, ' '), false},
      {"display.dat", std::string(181, ' '), true},
      {"pic.pic", "anything", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!fileFaults(c.name, c.bytes).empty(), c.rejected) << c.name << " " << c.bytes.size();
  }
}

TEST(MonkeyDiskCheck, OnlyFilesTheRunChangedAreJudged) {
  // Five lines are too few for either file, so the empty result below shows that unchanged files
  // are passed over.
  const DiskSnapshot before = {{"disk1/Plusdat", factLines(5)}, {"disk1/DIV.DAT", factLines(5)}};
  DiskSnapshot after = before;
  EXPECT_TRUE(rejectedFiles(before, after).empty());
  after["disk1/DIV.DAT"] = factLines(6);
  after["disk1/chain.dat"] = "";
  // A leftover temporary file is new and malformed, yet the two faults expected below leave it
  // out.
  after["disk1/.MULT.DAT.123.tmp"] = "half";
  const std::vector<std::string> faults = rejectedFiles(before, after);
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0].rfind("disk1/DIV.DAT: ", 0), 0u) << faults[0];
  EXPECT_EQ(faults[1], "disk1/chain.dat: empty");
}

TEST(MonkeyDiskCheck, APairMovedIntoAChildsFolderIsJudgedOnlyWhereItChanged) {
  const DiskSnapshot before = {{"disk1/Plusdat", "damaged"}, {"disk1/DIV.DAT", factLines(5)}};
  // Plusdat keeps its bytes under the new folder, so it is not judged; DIV.DAT grew from 5 to 6
  // lines on the way, and BEN's file has no earlier one to match.
  DiskSnapshot after = {{"children/ANN/disk1/Plusdat", "damaged"},
                        {"children/ANN/disk1/DIV.DAT", factLines(6)},
                        {"children/BEN/disk1/chain.dat", ""}};
  const std::vector<std::string> faults = rejectedFiles(before, after);
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0].rfind("children/ANN/disk1/DIV.DAT: ", 0), 0u) << faults[0];
  EXPECT_EQ(faults[1], "children/BEN/disk1/chain.dat: empty");

  TempDir root;
  prepareStart(root.path(), "fresh", 1, true);
  std::filesystem::create_directories(root.path() / "children" / "ANN");
  std::filesystem::rename(root.path() / kWholeNumberDisk,
                          root.path() / "children" / "ANN" / kWholeNumberDisk);
  const DiskSnapshot moved = snapshotDisks(root.path());
  EXPECT_TRUE(moved.contains("children/ANN/disk1/Plusdat"));
  EXPECT_FALSE(moved.contains("disk1/Plusdat"));
}

TEST(MonkeyStartStates, ANewDiskPassesTheCheckAndEachDamageChangesItsFile) {
  TempDir fresh_root;
  prepareStart(fresh_root.path(), "fresh", 1, true);
  const DiskSnapshot fresh = snapshotDisks(fresh_root.path());
  for (const auto& [path, bytes] : fresh) {
    // Dropping 6 characters removes "disk1/" or "disk2/" and leaves the bare file name.
    EXPECT_TRUE(fileFaults(path.substr(6), bytes).empty()) << path;
  }
  for (const StartState& state : startStates()) {
    // Only a name with a colon tells which file changes, in the part after it; the other states
    // are skipped.
    const auto colon = state.name.find(':');
    if (colon == std::string::npos) continue;
    TempDir root;
    prepareStart(root.path(), state.name, 5, true);
    const DiskSnapshot damaged = snapshotDisks(root.path());
    const std::string name = state.name.substr(colon + 1);
    // A damage may remove a file or add one, so disk2 is searched in both snapshots before falling
    // back to disk1.
    const std::string path =
        (fresh.count("disk2/" + name) != 0 || damaged.count("disk2/" + name) != 0)
            ? "disk2/" + name
            : "disk1/" + name;
    const auto old = fresh.find(path);
    const auto now = damaged.find(path);
    ASSERT_TRUE(old != fresh.end() || now != damaged.end()) << state.name;
    // A file missing from one side counts as changed; the bytes are compared only when both have
    // it.
    EXPECT_TRUE(old == fresh.end() || now == damaged.end() || old->second != now->second)
        << state.name;
  }
}

TEST(MonkeyStartStates, TheSeedDrawsTheDamageAndTheClock) {
  // Each call builds its own root, so equal snapshots come from the seed and not from a shared
  // folder.
  const auto bytes_of = [](const std::string& state, std::uint64_t seed, std::int64_t& clock_ms) {
    TempDir root;
    clock_ms = prepareStart(root.path(), state, seed, true);
    return snapshotDisks(root.path());
  };
  std::int64_t clock_a = 0;
  std::int64_t clock_b = 0;
  std::int64_t clock_c = 0;
  EXPECT_EQ(bytes_of("mixed", 11, clock_a), bytes_of("mixed", 11, clock_b));
  EXPECT_EQ(clock_a, clock_b);
  EXPECT_NE(bytes_of("mixed", 11, clock_a), bytes_of("mixed", 12, clock_c));
  bytes_of("fresh@midnight", 3, clock_a);
  // The bound is 23:57:00, or 86220 s = 86220000 ms.
  EXPECT_GE(clock_a, (23 * 3600 + 57 * 60) * 1000);
  EXPECT_EQ(clock_a % 1000, 0);
}

TEST(MonkeyStartStates, MixedDamagesSomeFilesOnceEachAndHeldBackOnesOnlyWhenAsked) {
  std::set<std::string> held;
  for (const StartState& state : startStates()) {
    if (!state.held_back.empty()) held.insert(state.name);
  }
  std::size_t held_drawn = 0;
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    for (const bool with_held_back : {false, true}) {
      std::set<std::string> files;
      for (const std::string& damage : damagesOf("mixed", seed, with_held_back)) {
        // The part after the colon is the file, and insert reports false when an earlier damage of
        // the same draw already took it.
        EXPECT_TRUE(files.insert(damage.substr(damage.find(':') + 1)).second) << damage;
        if (held.count(damage) != 0) {
          EXPECT_TRUE(with_held_back) << damage;
          ++held_drawn;
        }
      }
      EXPECT_GE(files.size(), 2u);
    }
  }
  // If held-back states exist, the 200 seeds must draw one at least once; if none exist, the count
  // stays 0.
  EXPECT_EQ(held_drawn > 0, !held.empty());
}

TEST(MonkeyPlan, TheBoundedRunTakesEveryStartStateAndAFreshDiskOften) {
  const StatePools pools = statePools("", false);
  ASSERT_TRUE(pools.mixed);
  std::set<std::string> taken;
  std::size_t fresh = 0;
  constexpr std::size_t kPrograms = 12;
  constexpr std::int64_t kCasesEach = 96;  // 38400 keys in cases of 400 lines
  for (std::size_t k = 0; k < kPrograms; ++k) {
    for (std::int64_t n = 0; n < kCasesEach; ++n) {
      const Case c = caseOf(1, "P" + std::to_string(k), k, kPrograms, n, pools);
      taken.insert(c.state.name);
      if (c.state.name.starts_with("fresh")) ++fresh;
      EXPECT_TRUE(c.state.held_back.empty()) << c.state.name;
    }
  }
  EXPECT_EQ(taken.size(), pools.size());
  // A quarter exactly: of 12 * 96 = 1152 cases, 288 start fresh, counting variants such as
  // fresh@midnight.
  EXPECT_EQ(fresh, kPrograms * kCasesEach / 4);
  EXPECT_NE(caseOf(1, "P0", 0, kPrograms, 0, pools).seed,
            caseOf(1, "P0", 0, kPrograms, 1, pools).seed);
  EXPECT_NE(caseOf(1, "P0", 0, kPrograms, 0, pools).seed,
            caseOf(1, "P1", 1, kPrograms, 0, pools).seed);
}

TEST(MonkeyOptions, GoodOptionsAreTakenAndBadOnesRefused) {
  Options o;
  std::string error;
  // The case seed is the largest unsigned 64-bit value, which a signed parse could not hold.
  ASSERT_TRUE(parseOptions({"--keys", "500", "--shard", "2/6", "--program", "PLAYHUB", "--all",
                            "--case-seed", "18446744073709551615"},
                           o, error))
      << error;
  EXPECT_EQ(o.keys, 500);
  EXPECT_EQ(o.shard, 2);
  EXPECT_EQ(o.shards, 6);
  EXPECT_EQ(o.programs, std::vector<std::string>{"PLAYHUB"});
  EXPECT_TRUE(o.all);
  EXPECT_EQ(o.case_seed, 18446744073709551615ULL);
  // "6/6" fails because shards count from 0 to 5, "1" has no slash, and "--jobs" stands last
  // without its value.
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{"--keys", "many"},
                                             {"--keys", "-5"},
                                             {"--shard", "6/6"},
                                             {"--shard", "1"},
                                             {"--case-seed", "-1"},
                                             {"--jobs"},
                                             {"--colour", "red"}}) {
    Options refused;
    error.clear();
    EXPECT_FALSE(parseOptions(bad, refused, error)) << bad.front();
    EXPECT_FALSE(error.empty()) << bad.front();
  }
}

// A program that lets time pass for ever without asking for a key.
int sleepsForEver(Machine& machine) {
  // The end of the run reaches this loop as a HandOver thrown out of pauseSeconds, and its exit
  // status carries kVirtualHangStatus back to runMonkey.
  try {
    for (;;) machine.pauseSeconds(1);
  } catch (const HandOver& hand_over) {
    return hand_over.exit_status;
  }
}

TEST(MonkeyRun, AProgramThatNeverAsksForAKeyIsAVirtualHang) {
  TempDir root;
  RunSetup setup;
  setup.line_count = 100;
  setup.hang_ms = 60'000;
  const RunResult result = runMonkey(root.path(), setup, {}, sleepsForEver);
  EXPECT_EQ(result.status, kVirtualHangStatus);
  EXPECT_EQ(result.lines_taken, 0);
}

TEST(MonkeyRun, ARunTakesItsLinesAndEndsWhenTheyRunOut) {
  TempDir root;
  RunSetup setup;
  setup.program = "WAKEUP1";
  setup.seed = 3;
  setup.line_count = 400;
  setup.clock_ms = HeadlessBackend::kDefaultStartMs;
  std::int64_t heard = 0;
  const RunResult result =
      runMonkey(root.path(), setup, [&](std::int64_t lines) { heard = lines; });
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.lines_taken, 400);
  EXPECT_EQ(heard, 400);
  // keys_taken leaves out the waits, so it must fall short of the 400 lines, while keys still
  // outnumber waits by far.
  EXPECT_GT(result.keys_taken, 300);
  EXPECT_LT(result.keys_taken, 400);
  EXPECT_FALSE(result.last_events.empty());
}

TEST(MonkeyRun, TheChoosingScreenComesBackUntilTheLinesRunOut) {
  TempDir root;
  RunSetup setup;
  setup.program = kChoosingScreen;
  setup.seed = 1;  // its first keys leave the screen at once
  setup.line_count = 1500;
  setup.clock_ms = HeadlessBackend::kDefaultStartMs;
  const RunResult result = runMonkey(root.path(), setup);
  EXPECT_EQ(result.status, 0);
  // The screen is left early, so reaching all 1500 lines shows that the loop in runMonkey opened
  // it again.
  EXPECT_EQ(result.lines_taken, 1500);
  EXPECT_TRUE(std::filesystem::exists(root.path() / "children.txt"));
}

TEST(MonkeyChild, ExitsSignalsAndSilenceAreTold) {
  const ChildEnd done =
      runWatched({"/bin/sh", "-c", "echo said; echo oops >&2; exit 3"}, std::chrono::seconds(30));
  EXPECT_EQ(done.exit_status, 3);
  EXPECT_EQ(done.output, "said\n");
  EXPECT_EQ(done.errors, "oops\n");
  EXPECT_FALSE(done.silenced);

  const ChildEnd crashed = runWatched({"/bin/sh", "-c", "kill -SEGV $$"}, std::chrono::seconds(30));
  // 11 is SIGSEGV; exit_status is -1 for a child that a signal ended.
  EXPECT_EQ(crashed.signal, 11);
  EXPECT_EQ(crashed.exit_status, -1);

  // The loop prints nothing, so 200 ms of silence is enough to have it killed with signal 9,
  // SIGKILL.
  const ChildEnd silent =
      runWatched({"/bin/sh", "-c", "while :; do :; done"}, std::chrono::milliseconds(200));
  EXPECT_TRUE(silent.silenced);
  EXPECT_EQ(silent.signal, 9);
}

}  // namespace
}  // namespace calc::monkey
