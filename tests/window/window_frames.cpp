// The real window on a virtual display of its own (scripts/own_display.sh): what the window
// shows, read back from it, against the machine's own frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "app/runner.h"
#include "platform/handover.h"
#include "platform/keys.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "platform/sdl/sdl_backend.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

bool screenHas(const Machine& machine, std::string_view text) {
  for (int row = 1; row <= 25; ++row) {
    std::string line;
    for (int col = 1; col <= machine.screen().columns(); ++col) {
      line += static_cast<char>(machine.charAt(row, col));
    }
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// How many of the frame's pixels the window shows otherwise (each sampled in the middle of the
// window pixels it covers), and whether every window pixel is a palette colour.
struct Comparison {
  int differing = 0;
  bool palette_only = true;
};

Comparison compareWindow(const SdlBackend& window, const Frame& frame) {
  Comparison result;
  Frame shown;
  if (!window.readWindow(shown)) {
    result.differing = -1;
    return result;
  }
  std::unordered_set<std::uint32_t> palette;
  for (int colour = 0; colour < 16; ++colour) palette.insert(paletteRgb(colour));
  for (const std::uint32_t pixel : shown.pixels) {
    if (palette.count(pixel) == 0) result.palette_only = false;
  }
  const PictureRect rect = pictureRect(shown.width, shown.height);
  for (int y = 0; y < frame.height; ++y) {
    const int wy = rect.y + (2 * y + 1) * rect.h / (2 * frame.height);
    for (int x = 0; x < frame.width; ++x) {
      const int wx = rect.x + (2 * x + 1) * rect.w / (2 * frame.width);
      const std::uint32_t want = frame.pixels[static_cast<std::size_t>(y * frame.width + x)];
      const std::uint32_t got = shown.pixels[static_cast<std::size_t>(wy * shown.width + wx)];
      if (want != got) ++result.differing;
    }
  }
  return result;
}

// The window as the machine's back-end, with a look at every quiet wait: `watch` is called
// after each, with the milliseconds it took. A wait never lasts more than a second, so a
// frame that is never shown fails the test instead of hanging it.
class WatchedWindow : public Backend {
 public:
  using Watch = std::function<void(Machine&, std::int64_t waited_ms)>;
  WatchedWindow(SdlBackend& window, Watch watch) : window_(window), watch_(std::move(watch)) {}
  void attach(Machine& machine) { machine_ = &machine; }

  void present(const Frame& frame) override { window_.present(frame); }
  void pumpInput(Machine& machine) override { window_.pumpInput(machine); }
  std::int64_t nowMs() const override { return window_.nowMs(); }
  void pass(std::int64_t duration_ms) override { window_.pass(duration_ms); }
  void sound(double freq_hz, double duration_ms) override { window_.sound(freq_hz, duration_ms); }
  bool wantsFrame() const override { return window_.wantsFrame(); }
  std::int64_t msUntilFrame() const override { return window_.msUntilFrame(); }
  std::int64_t awaitInput(std::int64_t longest_ms) override {
    const std::int64_t waited_ms = window_.awaitInput(std::min<std::int64_t>(longest_ms, 1000));
    watch_(*machine_, waited_ms);
    return waited_ms;
  }

 private:
  SdlBackend& window_;
  Watch watch_;
  Machine* machine_ = nullptr;
};

// Checks the window against the machine's frame once a screen has waited `after_ms` (more
// than one frame), then ends the run.
struct Check {
  bool done = false;
  Comparison result;
  std::int64_t waited_ms = 0;

  void after(SdlBackend& window, Machine& machine, std::int64_t waited, std::int64_t after_ms) {
    waited_ms += waited;
    if (waited_ms < after_ms) return;
    result = compareWindow(window, machine.frame());
    done = true;
    machine.endRun(0);
  }
};

constexpr std::int64_t kCheckAfterMs = 40;

TEST(WindowFrames, ChangeRightAfterAFrameIsShownWhileOnlyWaiting) {
  auto opened = SdlBackend::open();
  ASSERT_TRUE(opened) << opened.error();
  SdlBackend& window = *opened;
  Check check;
  bool changed = false;
  WatchedWindow watched(window, [&](Machine& machine, std::int64_t waited_ms) {
    if (changed) check.after(window, machine, waited_ms, kCheckAfterMs);
  });
  const test::TempDir data;
  Machine machine(watched, data.path());
  watched.attach(machine);
  machine.textScreen();
  machine.cls();
  machine.printAt(5, 5, "FIRST SCREEN");
  machine.waitKeyFor(50);
  machine.printAt(7, 5, "SECOND LINE");
  machine.passMs(0);  // shows the second line: a frame has just gone out
  machine.cls();
  machine.printAt(10, 5, "THIRD SCREEN");
  changed = true;
  // Only waiting for a key, as a menu does.
  EXPECT_THROW(machine.waitKey(), HandOver);
  ASSERT_TRUE(check.done);
  EXPECT_EQ(check.result.differing, 0) << "the window shows an older screen";
  EXPECT_TRUE(check.result.palette_only) << "rows are blended into colours outside the palette";
}

// Ctrl+P in the operation menu, pressed right after a frame went out: the window shows the
// parent menu while it waits.
TEST(WindowFrames, CtrlPInTheOperationMenuShowsTheParentMenu) {
  auto opened = SdlBackend::open();
  ASSERT_TRUE(opened) << opened.error();
  SdlBackend& window = *opened;
  Check check;
  bool pressed = false;
  WatchedWindow watched(window, [&](Machine& machine, std::int64_t waited_ms) {
    if (!pressed && screenHas(machine, "WHICH WOULD YOU LIKE TO LEARN?")) {
      window.present(machine.frame());
      machine.pushKey(keys::kCtrlP);
      pressed = true;
    } else if (pressed && screenHas(machine, "WHICH DO YOU WANT TO RUN?")) {
      check.after(window, machine, waited_ms, kCheckAfterMs);
    }
  });
  const test::TempDir data;
  Machine machine(watched, data.path());
  watched.attach(machine);
  EXPECT_EQ(runPrograms(machine, "WAKEUP1"), 0);
  ASSERT_TRUE(check.done) << "the parent menu never waited for a key";
  EXPECT_EQ(check.result.differing, 0) << "the window shows another screen";
  EXPECT_TRUE(check.result.palette_only);
}

}  // namespace
}  // namespace calc
