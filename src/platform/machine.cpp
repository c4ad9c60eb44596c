/*
 * Carries out a program's calls on a screen, a key queue, disk folders, a printer and a back-end.
 * Timed waits go through idle(), which counts down the notice being shown, presents a changed
 * screen and lets the back-end pass the time; passQuietTime() does the like while input is
 * awaited. Folder and printer hooks report back to trace(), fileFault() and notice(), and notices
 * wait in a queue to be shown one by one. A run or program ends by a thrown HandOver, after the
 * printer job is closed.
 */
#include "platform/machine.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "platform/cp437.h"
#include "platform/date.h"
#include "platform/disk_names.h"
#include "platform/handover.h"
#include "platform/letter_case.h"
#include "platform/numtext.h"

namespace calc {

namespace {

constexpr double kMsPerTick = 1000.0 / Machine::kTicksPerSecond;
constexpr int kBeepHz = 800;
constexpr double kBeepTicks = 4.55;  // a quarter of a second
constexpr std::int64_t kNoticeMs = 5000;

}  // namespace

// The hooks capture this, so the machine must stay at one address for as long as its printer and
// disk folder may call them.
Machine::Machine(Backend& backend, const std::filesystem::path& data_root)
    : backend_(backend),
      data_root_(data_root),
      disk_root_(data_root),
      printer_(data_root / "printer") {
  printer_.setWriteHook([this](const std::string& line) { trace(line); });
  printer_.setSaveFaultHook([this](const std::string& name) { notice("COULD NOT SAVE " + name); });
  printer_.setLinkHook(
      [this](const std::string& name) { fileFault(FileFault::Link, name, "a link"); });
  useDisk(kWholeNumberDisk);
}

void Machine::useDiskRoot(const std::filesystem::path& disk_root) {
  disk_root_ = disk_root;
  useDisk(disk_name_);
}

Folder Machine::diskFolder(std::string_view disk_name) const {
  const std::filesystem::path dir = disk_root_ / disk_name;
  // Below the data root every folder may be another account's: no link there is followed.
  const std::filesystem::path below = dir.lexically_relative(data_root_);
  // With data root "d", disk folder "d/disk1" gives "disk1" and counts as inside; "e/disk1" gives
  // "../e/disk1" and does not. An empty path means no relative path exists.
  const bool inside = !below.empty() && *below.begin() != "..";
  return inside ? Folder(data_root_, below) : Folder(dir);
}

void Machine::useDisk(std::string_view disk_name) {
  // The same disk keeps its folder, which remembers the files that could not be read.
  disk_name_ = disk_name;
  if (disk_.dir() == disk_root_ / disk_name_) return;
  // The new Folder replaces the old one together with its hooks, so both must be set again here.
  disk_ = diskFolder(disk_name_);
  disk_.setWriteHook([this](const std::string& name) {
    trace("@write " + name);
    if (save_hook_) save_hook_(disk_name_, name);
  });
  disk_.setFaultHook([this](FileFault kind, const std::string& name, const std::string& reason) {
    fileFault(kind, name, reason);
  });
}

Folder Machine::diskNamed(std::string_view disk_name) {
  if (disk_name == disk_name_) return disk_;
  Folder other = diskFolder(disk_name);
  const std::string prefix = std::string(disk_name) + "/";
  other.setFaultHook(
      [this, prefix](FileFault kind, const std::string& name, const std::string& reason) {
        fileFault(kind, prefix + name, reason);
      });
  other.setWriteHook([this, prefix](const std::string& name) { trace("@write " + prefix + name); });
  return other;
}

void Machine::fileFault(FileFault kind, const std::string& name, const std::string& reason) {
  if (kind == FileFault::Link) {
    // insert().second is false for a fault already told. The upper-cased key makes "a.dat" and
    // "A.DAT" one file, while the word in front keeps link, read and save faults apart.
    if (!faults_told_.insert("link " + upperCase(name)).second) return;
    std::cerr << "calculia: " << name << " is a link, not a plain file; it is left alone\n";
    notice(linkNotice(name));
    return;
  }
  const bool read = kind == FileFault::Read;
  if (!faults_told_.insert((read ? "read " : "save ") + upperCase(name)).second) return;
  std::cerr << "calculia: could not " << (read ? "read " : "save ") << name << " (" << reason
            << (read ? "); going on without it, and it is left as it is\n"
                     : "); it keeps what it held before\n");
  notice((read ? "COULD NOT READ " : "COULD NOT SAVE ") + name);
}

void Machine::notice(const std::string& text) {
  trace("@notice " + text);
  notices_.push_back(text);
  // A notice already on screen keeps its full time; the new one waits in notices_ until
  // showNextNotice() reaches it.
  if (!screen_.noticeShown()) showNextNotice();
}

void Machine::showNextNotice() {
  if (notices_.empty()) {
    screen_.clearNotice();
    return;
  }
  screen_.showNotice(notices_.front());
  notices_.pop_front();
  notice_left_ms_ = kNoticeMs;
}

bool Machine::writePrinterFile(const std::filesystem::path& relative, std::string_view bytes) {
  // Named as the parent finds it in the data folder.
  const std::string shown = (std::filesystem::path("printer") / relative).generic_string();
  // For "a/b.txt" the folder is "printer/a" under the data root, the file is "b.txt" and the name
  // shown is "printer/a/b.txt".
  Folder folder(data_root_, std::filesystem::path("printer") / relative.parent_path());
  folder.setWriteHook([&](const std::string&) { trace("@write " + shown); });
  folder.setFaultHook([&](FileFault kind, const std::string& name, const std::string& reason) {
    // A link is named where it stands; every other fault by the file's place.
    fileFault(kind, kind == FileFault::Link && name != relative.filename() ? name : shown, reason);
  });
  return folder.write(relative.filename().string(), bytes);
}

void Machine::cls() {
  screen_.clear();
}

void Machine::printAt(int row, int col, std::string_view text) {
  screen_.locate(row, col);
  print(text);
}

// An empty poll costs 1 ms, so a program that polls in a loop still moves the clock and gets its
// screen presented. A key taken also dismisses the notice on screen, and is still returned to the
// program.
std::string Machine::inkey() {
  if (keys_.empty()) backend_.pumpInput(*this);
  if (keys_.empty()) {
    idle(1);
    return {};
  }
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  if (screen_.noticeShown()) showNextNotice();
  return key;
}

std::string Machine::waitKey(std::int64_t* empty_polls) {
  // Long enough that a waiting menu costs nothing; short enough to stay far from overflow.
  constexpr std::int64_t kLongestQuietMs = 60'000;
  for (;;) {
    std::string key = inkey();
    if (!key.empty()) return key;
    const std::int64_t quiet_ms = passQuietTime(kLongestQuietMs);
    // The 1 is the millisecond inkey() has already idled: if 499 quiet ms follow, the count grows
    // by 500.
    if (empty_polls != nullptr) *empty_polls += 1 + quiet_ms;
  }
}

// The key is looked for before the time is checked, so a duration of 0 still polls once.
std::string Machine::waitKeyFor(std::int64_t duration_ms) {
  const std::int64_t start_ms = nowMs();
  for (;;) {
    std::string key = inkey();
    if (!key.empty()) return key;
    const std::int64_t left_ms = duration_ms - msSince(start_ms);
    if (left_ms <= 0) return {};
    passQuietTime(left_ms);
  }
}

// Quiet time announced by the back-end passes in one idle() call. Otherwise the wait is cut to the
// next frame or the notice's end, whichever comes first, and to no less than 1 ms by either.
std::int64_t Machine::passQuietTime(std::int64_t longest_ms) {
  const std::int64_t quiet_ms = std::min(backend_.quietMs(), longest_ms);
  if (quiet_ms > 0) {
    idle(quiet_ms);
    return quiet_ms;
  }
  present();
  // A change held back by the frame rate is shown when its frame falls due, not at the next key.
  if (screen_.dirty())
    longest_ms = std::min(longest_ms, std::max<std::int64_t>(backend_.msUntilFrame(), 1));
  if (screen_.noticeShown())
    longest_ms = std::min(longest_ms, std::max<std::int64_t>(notice_left_ms_, 1));
  const std::int64_t waited_ms = backend_.awaitInput(longest_ms);
  if (waited_ms > 0 && screen_.noticeShown()) {
    // awaitInput() does not go through idle(), so the notice's time is counted down here.
    notice_left_ms_ -= waited_ms;
    if (notice_left_ms_ <= 0) showNextNotice();
  }
  return waited_ms;
}

void Machine::tone(double freq_hz, double duration_ticks) {
  if (tracing_) trace("@tone " + plainNumText(freq_hz) + " " + plainNumText(duration_ticks));
  const double duration_ms = std::max(0.0, duration_ticks) * kMsPerTick;
  // Frequencies outside 37 to 32766 Hz reach the back-end as 0, but their duration still passes.
  const bool silent = freq_hz >= kSilentHz || freq_hz < 37;
  backend_.sound(silent ? 0 : freq_hz, duration_ms);
  idle(static_cast<std::int64_t>(std::lround(duration_ms)));
}

void Machine::beep() {
  tone(kBeepHz, kBeepTicks);
}

void Machine::play(std::string_view commands) {
  if (tracing_) trace("@play \"" + std::string(commands) + "\"");
  const std::vector<Note> notes = parsePlay(play_state_, commands);
  for (const Note& note : notes) {
    backend_.sound(note.freq_hz, note.sound_ms);
    if (note.silence_ms > 0) backend_.sound(0, note.silence_ms);
    // The flag is read after the whole string is parsed, so one value holds for all its notes. In
    // the background they are handed over without letting time pass.
    if (!play_state_.background) {
      idle(static_cast<std::int64_t>(std::lround(note.sound_ms + note.silence_ms)));
    }
  }
}

// For 2 seconds, 36.4 ticks round to 36; with the extra tick that is 37 ticks, about 2033 ms.
void Machine::pauseSeconds(double seconds) {
  tone(kSilentHz, std::round(seconds * kTicksPerSecond));
  tone(kSilentHz, 1);
}

void Machine::passMs(std::int64_t duration_ms) {
  idle(duration_ms);
}

std::string Machine::timeText() const {
  const std::int64_t seconds = (backend_.nowMs() / 1000) % kSecondsPerDay;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return buffer;
}

std::int64_t Machine::msSince(std::int64_t start_ms) const {
  return timeOfDayMs(backend_.nowMs() - start_ms);
}

int Machine::clockSeconds() const {
  const std::string text = timeText();
  const auto two = [&](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
  // "01:02:03" gives (1 * 60 + 2) * 60 + 3 = 3723.
  return (two(0) * 60 + two(3)) * 60 + two(6);
}

int Machine::secondsSince(int start_seconds) const {
  // The remainder of a negative number is negative in C++, so a day is added before the second
  // one. From 86390 to 5 the difference is -86385, which becomes 15.
  return ((clockSeconds() - start_seconds) % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
}

void Machine::randomize(int seed) {
  // Neighbouring seeds must start far apart, or the first draws after them look alike.
  std::uint32_t mixed = static_cast<std::uint32_t>(seed) + 0x9E3779B9u;
  mixed = (mixed ^ (mixed >> 16)) * 0x85EBCA6Bu;
  mixed = (mixed ^ (mixed >> 13)) * 0xC2B2AE35u;
  mixed ^= mixed >> 16;
  rnd_state_ = mixed & 0xFFFFFFu;
}

double Machine::rnd() {
  // Wrapping at 32 bits does no harm, as only the low 24 are kept. Dividing by 2^24 gives a value
  // from 0 up to but not including 1.
  rnd_state_ = (rnd_state_ * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  return static_cast<double>(rnd_state_) / 16777216.0;
}

void Machine::chainTo(std::string_view program) {
  printer_.endJob();
  present();
  throw HandOver{HandOver::Kind::Chain, upperCase(program), 0};
}

void Machine::startAfresh(std::string_view program) {
  printer_.endJob();
  present();
  throw HandOver{HandOver::Kind::StartAfresh, upperCase(program), 0};
}

void Machine::endRun(int exit_status) {
  printer_.endJob();
  throw HandOver{HandOver::Kind::EndRun, {}, exit_status};
}

void Machine::endRunUnderActivity(int exit_status) {
  // The latest first; each is taken off before it runs, so a save that ends the run itself
  // (a file fault told on a window that is gone) does not run again.
  while (!saves_at_end_.empty()) {
    // The pointer leads into a live SaveAtRunEnd: its scope unwinds only once something is thrown.
    const std::function<void()>* save = saves_at_end_.back();
    saves_at_end_.pop_back();
    (*save)();
  }
  endRun(exit_status);
}

SaveAtRunEnd::SaveAtRunEnd(Machine& machine, std::function<void()> save)
    : machine_(machine), save_(std::move(save)) {
  // The machine keeps the address of save_, which is why this class cannot be copied.
  machine_.saves_at_end_.push_back(&save_);
}

SaveAtRunEnd::~SaveAtRunEnd() {
  auto& saves = machine_.saves_at_end_;
  // Removes by address, and does nothing when endRunUnderActivity() has already taken the entry
  // off.
  saves.erase(std::remove(saves.begin(), saves.end(), &save_), saves.end());
}

void Machine::trace(const std::string& line) {
  if (tracing_ && trace_sink_) trace_sink_(cp437ToUtf8(line));
}

void Machine::present() {
  // A frame the back-end does not want yet leaves the screen dirty, so a later call tries again.
  if (!screen_.dirty() || !backend_.wantsFrame()) return;
  screen_.render(frame_);
  screen_.markClean();
  backend_.present(frame_);
}

const Frame& Machine::frame() {
  // The screen is not marked clean, so a pending change still reaches the back-end through
  // present().
  screen_.render(frame_);
  return frame_;
}

void Machine::idle(std::int64_t duration_ms) {
  if (screen_.noticeShown()) {
    notice_left_ms_ -= duration_ms;
    if (notice_left_ms_ <= 0) showNextNotice();
  }
  present();
  // A frame held back by the back-end's frame rate is shown as soon as it may be.
  constexpr std::int64_t kFrameMs = 17;
  // If the frame stays held, 50 ms pass as 17, 17 and a last 16 below, so the total is unchanged.
  while (screen_.dirty() && duration_ms > kFrameMs) {
    backend_.pass(kFrameMs);
    duration_ms -= kFrameMs;
    present();
  }
  if (duration_ms > 0) backend_.pass(duration_ms);
}

}  // namespace calc
