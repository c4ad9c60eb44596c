/*
 * Plays one case from start to verdict: it prepares a scratch folder, runs the worker on it under
 * a watch, compares the disks before and after, and turns the child's end into a find or an empty
 * string. The child's output is read as lines of a word and a value, which supply the status, the
 * key count and the events. A find is written out as a start folder and a key script, both made
 * again from the case's seed, with the commands that replay them.
 */
#include "monkey/case_runner.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "monkey/disk_check.h"
#include "monkey/key_lines.h"
#include "monkey/monkey_run.h"
#include "monkey/start_states.h"
#include "monkey/watched_child.h"

namespace calc::monkey {

namespace {

// Drops the milliseconds and gives hours, minutes and seconds: 3,661,000 ms becomes 01:01:01.
std::string clockText(std::int64_t ms) {
  const std::int64_t s = ms / 1000;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(s / 3600),
                static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
  return text;
}

// The last matching line wins, so a word printed again and again as progress yields its newest
// value. The blank in the key keeps a longer word with the same beginning from matching. Empty
// when no line matches.
std::string valueAfter(const std::string& output, const std::string& word) {
  const std::string key = word + " ";
  std::string found;
  std::istringstream in(output);
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with(key)) found = line.substr(key.size());
  }
  return found;
}

std::string linesStarting(const std::string& text, const std::string& prefix, std::size_t most) {
  std::istringstream in(text);
  std::string line;
  std::string out;
  std::size_t count = 0;
  while (std::getline(in, line) && count < most) {
    if (!line.starts_with(prefix)) continue;
    out += "    " + line.substr(prefix.size()) + "\n";
    ++count;
  }
  return out;
}

// What a child's end and the disk after it say went wrong; empty when nothing did.
std::string judge(const ChildEnd& end, const Options& o, const std::vector<std::string>& rejected) {
  const std::string status = valueAfter(end.output, "status");
  const bool sanitizer = end.errors.find("Sanitizer") != std::string::npos ||
                         end.errors.find("runtime error") != std::string::npos;
  // The order of the tests decides which find is named when several apply: silence comes before a
  // sanitizer report, and that before the signal or exit status it may have led to.
  if (end.silenced) {
    return "hang: no key taken for " + std::to_string(o.quiet_s) + " real seconds";
  }
  if (sanitizer) return "sanitizer report";
  if (end.signal != 0) return "crash: signal " + std::to_string(end.signal);
  // An exit status of 0 is not enough: a child that ended without printing its status line counts
  // as crashed too.
  if (status.empty() || end.exit_status != 0) {
    return "crash: exit status " + std::to_string(end.exit_status);
  }
  // Has to come before the general test for a status other than 0, which would otherwise swallow
  // it.
  if (status == std::to_string(kVirtualHangStatus)) {
    return "hang: no key taken for " + std::to_string(o.hang_s) + " virtual seconds";
  }
  if (status != "0") return "the run ended with status " + status;
  // Changes outside the disks are looked for first, as they share the list with the rejected data
  // files and would otherwise be reported as one of those.
  for (const std::string& file : rejected) {
    if (file.starts_with(std::string(kOutsideFolder) + "/")) {
      return "a file outside the disks changed through a planted link";
    }
  }
  if (!rejected.empty()) return "a data file its reader rejects";
  return {};
}

std::filesystem::path freshFolder(const std::string& what) {
  std::string pattern = (std::filesystem::temp_directory_path() / (what + "-XXXXXX")).string();
  // mkdtemp writes the final name over the X's in place, so the pattern must be a writable string.
  // An empty path tells the caller that it failed.
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

}  // namespace

CaseEnd CaseRunner::run(const Case& c) {
  CaseEnd result;
  const std::filesystem::path root = freshFolder("calculia-monkey");
  if (root.empty()) return {0, "cannot make a scratch folder"};
  const std::int64_t clock_ms = prepareStart(root, c.state.name, c.seed, o_.all);
  // Both snapshots belong between the preparation and the child's start, so that damage planted on
  // purpose is not blamed on the program.
  const DiskSnapshot before = snapshotDisks(root);
  const DiskSnapshot outside_before = snapshotOutside(root);
  const std::vector<std::string> argv = {self_.string(),   "--worker",
                                         "--data-dir",     root.string(),
                                         "--program",      c.program,
                                         "--case-seed",    std::to_string(c.seed),
                                         "--case-keys",    std::to_string(o_.case_keys),
                                         "--clock",        std::to_string(clock_ms),
                                         "--hang-seconds", std::to_string(o_.hang_s)};
  const ChildEnd end = runWatched(argv, std::chrono::seconds(o_.quiet_s));
  std::vector<std::string> rejected = rejectedFiles(before, snapshotDisks(root));
  // These entries begin with the outside folder's name, by which judge tells them from disk files.
  for (std::string& change : outsideChanges(outside_before, snapshotOutside(root))) {
    rejected.push_back(std::move(change));
  }
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  // A run cut short tells only the lines it took so far.
  std::string keys = valueAfter(end.output, "keys");
  if (keys.empty()) keys = valueAfter(end.output, "taken");
  result.keys_taken = keys.empty() ? 0 : std::atoll(keys.c_str());
  result.find = judge(end, o_, rejected);
  if (!result.find.empty()) report(c, clock_ms, end, rejected, result.find);
  return result;
}

// Writes the start folder and the key script of a case, and says how to run it again.
void CaseRunner::report(const Case& c, std::int64_t clock_ms, const ChildEnd& end,
                        const std::vector<std::string>& rejected, const std::string& find) {
  std::string state_name = c.state.name;
  // A slash would split the name into nested folders. Only the folder name is altered; the printed
  // command keeps the state's real name.
  for (char& ch : state_name) {
    if (ch == ':' || ch == '@' || ch == '/') ch = '_';
  }
  const std::filesystem::path dir = std::filesystem::path(o_.finds) /
                                    (c.program + "-" + state_name + "-" + std::to_string(c.seed));
  std::error_code ec;
  // The same case found again replaces its earlier folder instead of mixing with it.
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir / "start", ec);
  // The scratch folder is already gone by now, so the start is prepared anew from the same name,
  // seed and flag.
  prepareStart(dir / "start", c.state.name, c.seed, o_.all);
  {
    std::ofstream script(dir / "keys.script");
    KeyLines lines(c.seed);
    for (std::int64_t n = 0; n < o_.case_keys; ++n) script << lines.next() << '\n';
  }
  std::string taken = valueAfter(end.output, "lines");
  if (taken.empty()) taken = valueAfter(end.output, "taken");
  std::ostringstream text;
  text << "FIND " << find << ": program " << c.program << ", start " << c.state.name << ", seed "
       << c.seed << ", after " << (taken.empty() ? "0" : taken) << " of " << o_.case_keys
       << " lines\n"
       << "  again:   calc_monkey --program " << c.program << " --state " << c.state.name
       << " --case-seed " << c.seed << " --case-keys " << o_.case_keys << (o_.all ? " --all" : "")
       << "\n"
       << "  harness: cp -r " << (dir / "start").string() << " DATA && calculia --headless"
       << " --data-dir DATA "
       << (c.program == kChoosingScreen ? std::string("--children") : "--program " + c.program)
       << " --clock " << clockText(clock_ms) << " --script " << (dir / "keys.script").string()
       << "\n";
  for (const std::string& r : rejected) text << "  file:    " << r << "\n";
  const std::string events = linesStarting(end.output, "event ", 12);
  if (!events.empty()) text << "  last events:\n" << events;
  if (!end.errors.empty()) {
    // An empty prefix matches every line, so this takes the first 40.
    text << "  standard error:\n" << linesStarting(end.errors, "", 40);
  }
  // The text is complete before the lock is taken, so cases running side by side wait only for the
  // printing and their finds don't interleave.
  const std::lock_guard lock(print_mutex_);
  std::cout << text.str() << std::flush;
}

}  // namespace calc::monkey
