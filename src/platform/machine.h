#pragma once

#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/draw_string.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/play_string.h"
#include "platform/printer.h"
#include "platform/screen.h"

namespace calc {

// The run-time machine every program talks to: screen, keyboard, speaker, clock, random
// numbers, files of the current disk, printer and hand-over. Rows and columns count from 1,
// pixels from the top left.
class Machine {
 public:
  static constexpr double kTicksPerSecond = 18.2;
  static constexpr int kSilentHz = 32767;

  Machine(Backend& backend, const std::filesystem::path& data_root);

  // --- screen -----------------------------------------------------------------------------
  // What the screen shows, for the back-ends and the tests; programs draw and read through the
  // machine's own calls.
  const Screen& screen() const { return screen_; }
  void textScreen(int columns = 40) { screen_.selectText(columns); }
  void graphicsScreen() { screen_.selectGraphics(); }
  void color(int fg, int bg, int border) { screen_.setTextColours(fg, bg, border); }
  void color(int fg, int bg) { screen_.setTextColours(fg, bg); }
  void color(int fg) { screen_.setTextForeground(fg); }
  void graphicsColor(int background, int palette) {
    screen_.setGraphicsColours(background, palette);
  }
  void cls();
  void locate(int row, int col) { screen_.locate(row, col); }
  int cursorRow() const { return screen_.cursorRow(); }
  int cursorCol() const { return screen_.cursorCol(); }
  void cursorOff() { screen_.showCursor(false); }
  void pages(int active, int visual) { screen_.setPages(active, visual); }
  int charAt(int row, int col) const { return screen_.charAt(row, col); }
  int colourAt(int row, int col) const { return screen_.colourAt(row, col); }
  int foreground() const { return screen_.foreground(); }
  ScreenMode screenMode() const { return screen_.mode(); }
  // A row as text (code page 437 bytes), trailing blanks kept.
  std::string rowText(int row) const { return screen_.rowText(row); }
  void print(std::string_view text) { screen_.print(std::string(text), false); }
  void printLine(std::string_view text = {}) { screen_.print(std::string(text), true); }
  void printAt(int row, int col, std::string_view text);
  // The bottom row never shows soft-key labels here, so there is nothing to switch off or
  // clear; the programs still say so where their start-up does.
  void softKeysOff() {}
  void clearSoftKey(int) {}

  // --- graphics ---------------------------------------------------------------------------
  void pset(int x, int y, int colour);
  int point(int x, int y) const { return screen_.pixel(x, y); }
  // The PC colour (0-15) a graphics pixel colour (0-3) shows in.
  int shownColour(int pixel_colour) const { return screen_.shownColour(pixel_colour); }
  void line(int x1, int y1, int x2, int y2, int colour);
  void box(int x1, int y1, int x2, int y2, int colour);
  void fillBox(int x1, int y1, int x2, int y2, int colour);
  void paint(int x, int y, int fill_colour, int border_colour);
  Image getImage(int x1, int y1, int x2, int y2) const;
  void putImage(int x, int y, const Image& image, PutAction action);
  void draw(std::string_view commands);
  DrawState& pen() { return pen_; }
  // Copies a picture file (7-byte header, then screen memory bytes) into the graphics page.
  bool loadPicture(std::string_view name);
  // The same for the bytes of a picture file; false when they are not one.
  bool showPicture(std::string_view file_bytes);
  // The bytes of a picture file after its header, for a variable area.
  std::string loadPictureBytes(std::string_view name) const;

  // --- keyboard ---------------------------------------------------------------------------
  // "" when no key waits; one character, or two (code 0 first) for an extended key.
  std::string inkey();
  void clearKeys() { keys_.clear(); }
  // Polls until a key arrives. While no key can come (a script's wait) the time passes at once,
  // counted as one empty poll a millisecond; empty_polls, when given, grows by the empty polls.
  std::string waitKey(std::int64_t* empty_polls = nullptr);
  // Polls until a key arrives or duration_ms (less than a day) have passed; "" then.
  std::string waitKeyFor(std::int64_t duration_ms);
  void pushKey(std::string_view key) { keys_.emplace_back(key); }
  bool keyWaiting() const { return !keys_.empty(); }

  // --- sound and time ---------------------------------------------------------------------
  // Plays freq_hz for duration_ticks before going on; 32767 Hz is silent.
  void tone(double freq_hz, double duration_ticks);
  void beep();
  void play(std::string_view commands);
  // A pause of s seconds as the programs make it: a silent tone of s * 18.2 ticks (rounded)
  // followed by one more tick.
  void pauseSeconds(double seconds);
  void passMs(std::int64_t duration_ms);
  // "HH:MM:SS".
  std::string timeText() const;
  // Milliseconds since midnight.
  std::int64_t nowMs() const { return backend_.nowMs(); }
  Date today() const { return backend_.today(); }
  // Every wait measures from a reading of the clock of the day, which starts again at
  // midnight: these count across midnight too.
  // Milliseconds from start_ms (a nowMs() reading) to now.
  std::int64_t msSince(std::int64_t start_ms) const;
  // Whole seconds since midnight from the clock text, as the activities time answers.
  int clockSeconds() const;
  // Whole seconds from start_seconds (a clockSeconds() reading) to now.
  int secondsSince(int start_seconds) const;

  // --- random numbers ---------------------------------------------------------------------
  void randomize(int seed);
  double rnd();

  // --- files ------------------------------------------------------------------------------
  // The current disk folder (disk1/ or disk2/ of the disk root). A file of it that could not
  // be read or saved is told once per file and kind: on standard error, as a trace line
  // "@notice TEXT", and on the bottom row until the next key or a few seconds later.
  Folder& disk() { return disk_; }
  const Folder& disk() const { return disk_; }
  void useDisk(std::string_view disk_name);
  // A disk of the disk root by name, the current one or the other (to read what the other
  // disk's programs wrote): a file of it that could not be read or saved is told as the
  // current disk's are, named with its disk ("disk2/HISTORY.CSV") when it is the other.
  Folder diskNamed(std::string_view disk_name);
  // The data root holds the printer folder; the disks of the child at the machine are in the
  // disk root, which is the data root until another is chosen.
  const std::filesystem::path& dataRoot() const { return data_root_; }
  const std::filesystem::path& diskRoot() const { return disk_root_; }
  void useDiskRoot(const std::filesystem::path& disk_root);
  // Told of every file saved on a disk, after the save: "disk1" or "disk2" and its name.
  using SaveHook = std::function<void(const std::string& disk_name, const std::string& file)>;
  void setSaveHook(SaveHook hook) { save_hook_ = std::move(hook); }
  // The lock that keeps the disks of the child at the machine to this program while it runs.
  void holdDiskLock(FileLock lock) { disk_lock_ = std::move(lock); }
  const FileLock& diskLock() const { return disk_lock_; }
  RecordFile records(std::string name, int record_length) {
    return RecordFile(disk_, std::move(name), record_length);
  }
  bool fileExists(std::string_view name) const { return disk_.exists(name); }
  bool deleteFile(std::string_view name) { return disk_.remove(name); }

  // Tells a fault the program found itself as a file's fault is told: "@notice TEXT" and the
  // bottom row (not on standard error: the caller says there what it needs to).
  void notice(const std::string& text);

  // --- printer ----------------------------------------------------------------------------
  Printer& printer() { return printer_; }
  // Saves a file under the printer folder of the data root (`relative` names its folders
  // there, made as needed), traced and told as a disk file is when it cannot be saved.
  bool writePrinterFile(const std::filesystem::path& relative, std::string_view bytes);

  // --- hand-over and run ------------------------------------------------------------------
  [[noreturn]] void chainTo(std::string_view program);
  [[noreturn]] void startAfresh(std::string_view program);
  [[noreturn]] void endRun(int exit_status);
  // Ends the run from outside the program (its window closed or its display gone, its page's
  // disks taken by another tab): first every activity under way saves what stopping it would
  // (SaveAtRunEnd), so no answer given is lost.
  [[noreturn]] void endRunUnderActivity(int exit_status);

  // --- trace ------------------------------------------------------------------------------
  bool tracing() const { return tracing_; }
  void setTracing(bool on) { tracing_ = on; }
  void setTraceSink(std::function<void(const std::string&)> sink) { trace_sink_ = std::move(sink); }
  // Lines are code page 437; the sink gets them as UTF-8.
  void trace(const std::string& line);

  // Renders the screen when it changed and hands it to the back-end.
  void present();
  const Frame& frame();

 private:
  Folder diskFolder(std::string_view disk_name) const;
  void idle(std::int64_t duration_ms);
  // While a key is awaited: lets the time pass in which none can come (a script's wait), or
  // sleeps until input may have come (a window); at most longest_ms. Returns the milliseconds
  // passed, 0 when the caller should simply poll again.
  std::int64_t passQuietTime(std::int64_t longest_ms);
  void fileFault(FileFault kind, const std::string& name, const std::string& reason);
  void showNextNotice();

  Backend& backend_;
  std::filesystem::path data_root_;
  std::filesystem::path disk_root_;
  std::string disk_name_;
  Folder disk_;
  FileLock disk_lock_;
  SaveHook save_hook_;
  Screen screen_;
  Frame frame_;
  DrawState pen_;
  PlayState play_state_;
  Printer printer_;
  std::deque<std::string> keys_;
  std::uint32_t rnd_state_ = 0x50000;
  bool tracing_ = false;
  std::function<void(const std::string&)> trace_sink_;
  std::set<std::string> faults_told_;
  std::deque<std::string> notices_;
  std::int64_t notice_left_ms_ = 0;
  std::vector<const std::function<void()>*> saves_at_end_;  // of the activities under way

  friend class SaveAtRunEnd;
};

// What an activity that keeps its answers in memory saves when the run ends under it (what its
// stop question's "Y" saves), for as long as the scope lasts.
class SaveAtRunEnd {
 public:
  SaveAtRunEnd(Machine& machine, std::function<void()> save);
  ~SaveAtRunEnd();
  SaveAtRunEnd(const SaveAtRunEnd&) = delete;
  SaveAtRunEnd& operator=(const SaveAtRunEnd&) = delete;

 private:
  Machine& machine_;
  std::function<void()> save_;
};

// Puts the cursor back where it was when the scope ends, as a question over the screen must
// before the program goes on. A hand-over unwinding through it leaves the cursor alone.
class CursorSave {
 public:
  explicit CursorSave(Machine& machine)
      : machine_(machine), row_(machine.cursorRow()), col_(machine.cursorCol()) {}
  ~CursorSave() {
    if (std::uncaught_exceptions() == unwinding_) machine_.locate(row_, col_);
  }
  CursorSave(const CursorSave&) = delete;
  CursorSave& operator=(const CursorSave&) = delete;

 private:
  Machine& machine_;
  int row_ = 1;
  int col_ = 1;
  int unwinding_ = std::uncaught_exceptions();
};

}  // namespace calc
