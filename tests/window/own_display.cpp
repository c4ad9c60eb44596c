// The real window on a virtual display of the test's own, with no window manager:
//  - a run that ends under an activity: the window closed, or the display gone (its server
//    killed). Four answers of a Problems set are given first; they are in the per-fact file
//    and the history afterwards either way;
//  - F11 there: the window covers the screen itself and shows the whole frame, and back.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/runner.h"
#include "platform/keys.h"
#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_window.h"
#include "shared/history_file.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

// A virtual display on a number its server picks itself, so tests running beside it cannot
// take the same one; DISPLAY names it while this lives.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2] = {-1, -1};
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    up_ = true;
  }
  ~VirtualDisplay() { stop(); }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool up() const { return up_; }
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool up_ = false;
};

bool screenHas(const Machine& machine, std::string_view text) {
  for (int row = 1; row <= 25; ++row) {
    if (machine.rowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// The window as the machine's back-end, answering like a child: addition, Problems, the
// introduction level, and each problem right; after `answers` answers `end` is called.
class Player : public Backend {
 public:
  Player(SdlBackend& window, int answers, std::function<void()> end)
      : window_(window), answers_(answers), end_(std::move(end)) {}

  void heard(const std::string& line) {
    static const std::regex kProblem(R"(^@big \d+ \d+ 1 " *(\d+) \+ (\d+) ="$)");
    std::smatch m;
    if (std::regex_match(line, m, kProblem)) sum_ = std::stoi(m[1]) + std::stoi(m[2]);
  }

  void present(const Frame& frame) override { window_.present(frame); }
  void pumpInput(Machine& machine) override {
    window_.pumpInput(machine);
    if (given_ == answers_) {
      end_();
      ++given_;
    }
  }
  std::int64_t nowMs() const override { return window_.nowMs(); }
  void pass(std::int64_t duration_ms) override { window_.pass(duration_ms); }
  void sound(double freq_hz, double duration_ms) override { window_.sound(freq_hz, duration_ms); }
  bool wantsFrame() const override { return window_.wantsFrame(); }
  std::int64_t msUntilFrame() const override { return window_.msUntilFrame(); }
  std::int64_t awaitInput(std::int64_t longest_ms) override {
    if (machine_ != nullptr) answer(*machine_);
    return window_.awaitInput(std::min<std::int64_t>(longest_ms, 50));
  }
  void attach(Machine& machine) { machine_ = &machine; }

 private:
  void answer(Machine& machine) {
    if (given_ >= answers_ || machine.keyWaiting()) return;
    if (sum_ >= 0) {
      for (const char digit : std::to_string(sum_)) machine.pushKey(std::string(1, digit));
      machine.pushKey(keys::kReturn);
      sum_ = -1;
      ++given_;
    } else if (step_ == 0 && screenHas(machine, "WHICH WOULD YOU LIKE TO LEARN?")) {
      machine.pushKey("+");
      ++step_;
    } else if (step_ == 1 && screenHas(machine, "PLEASE CHOOSE ONE OF THE FOLLOWING")) {
      machine.pushKey("2");
      ++step_;
    } else if (step_ == 2 && screenHas(machine, "INTRODUCTION TO ADDITION")) {
      machine.pushKey("1");
      ++step_;
    }
  }

  SdlBackend& window_;
  Machine* machine_ = nullptr;
  int answers_ = 0;
  int given_ = 0;
  int step_ = 0;
  int sum_ = -1;
  std::function<void()> end_;
};

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The right counts of the per-fact file, added up (a new disk's are all 0).
int rightCounts(const std::string& facts) {
  std::istringstream in(facts);
  int level = 0;
  in >> level;
  int total = 0;
  int right = 0;
  int missed = 0;
  while (in >> right >> missed) total += right;
  return total;
}

enum class End { WindowClosed, DisplayGone };

struct EndCase {
  const char* name;
  End end;
  int status;
  const char* told;  // on standard error
};

class RunEnd : public testing::TestWithParam<EndCase> {};

TEST_P(RunEnd, AnswersGivenAreSaved) {
  const EndCase& c = GetParam();
  constexpr int kAnswers = 4;
  VirtualDisplay display;
  ASSERT_TRUE(display.up()) << "no virtual display (scripts/install-deps.sh installs Xvfb)";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto opened = SdlBackend::open();
  ASSERT_TRUE(opened) << opened.error();
  Player player(*opened, kAnswers, [&] {
    if (c.end == End::DisplayGone) {
      display.stop();
    } else {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  });
  const test::TempDir data;
  Machine machine(player, data.path());
  player.attach(machine);
  machine.setTraceSink([&](const std::string& line) { player.heard(line); });
  machine.setTracing(true);

  testing::internal::CaptureStderr();
  const int status = runPrograms(machine, "WAKEUP1");
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, c.status);
  EXPECT_EQ(told, c.told);

  const std::filesystem::path disk = data.path() / "disk1";
  EXPECT_EQ(rightCounts(fileText(disk / "Plusdat")), kAnswers);
  const std::vector<HistoryLine> history = parseHistory(fileText(disk / "HISTORY.CSV"));
  ASSERT_EQ(history.size(), 1U);
  EXPECT_EQ(history[0].activity, "PROBLEMS");
  EXPECT_EQ(history[0].problems, kAnswers);
  EXPECT_EQ(history[0].right_first_try, kAnswers);
  EXPECT_EQ(std::count(history[0].facts.begin(), history[0].facts.end(), 'R'), kAnswers);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, RunEnd,
    testing::Values(EndCase{"WindowClosed", End::WindowClosed, 0, ""},
                    EndCase{"DisplayGone", End::DisplayGone, 2,
                            "calculia: the display went away; the window is gone\n"}),
    [](const testing::TestParamInfo<EndCase>& param_info) {
      return std::string(param_info.param.name);
    });

// How many of the frame's pixels the display shows otherwise in the window, each sampled in
// the middle of the window pixels it covers; -1 when the window cannot be read.
int differingPixels(const SdlBackend& window, const Frame& frame, int& shown_w, int& shown_h) {
  Frame shown;
  if (!window.readWindow(shown)) return -1;
  shown_w = shown.width;
  shown_h = shown.height;
  const PictureRect rect = pictureRect(shown.width, shown.height);
  int differing = 0;
  for (int y = 0; y < frame.height; ++y) {
    const int wy = rect.y + (2 * y + 1) * rect.h / (2 * frame.height);
    for (int x = 0; x < frame.width; ++x) {
      const int wx = rect.x + (2 * x + 1) * rect.w / (2 * frame.width);
      if (frame.pixels[static_cast<std::size_t>(y * frame.width + x)] !=
          shown.pixels[static_cast<std::size_t>(wy * shown.width + wx)]) {
        ++differing;
      }
    }
  }
  return differing;
}

void pressF11() {
  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&f11);
}

TEST(FullScreen, WithNoWindowManagerTheWindowCoversTheScreenAndShowsTheWholeFrame) {
  VirtualDisplay display;
  ASSERT_TRUE(display.up()) << "no virtual display (scripts/install-deps.sh installs Xvfb)";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto opened = SdlBackend::open();
  ASSERT_TRUE(opened) << opened.error();
  SdlBackend& window = *opened;
  const test::TempDir data;
  Machine machine(window, data.path());
  machine.textScreen();
  machine.color(14, 1, 4);
  machine.cls();
  // Text to the last row and column, where a cropped picture loses it first.
  for (int row = 1; row <= 25; ++row) {
    const std::string text = "ROW " + std::to_string(row) + std::string(40, '#');
    machine.printAt(row, 1, text.substr(0, row == 25 ? 39 : 40));
  }
  machine.waitKeyFor(200);
  const Frame frame = machine.frame();
  struct Step {
    const char* what;
    int width;
    int height;
  };
  // The display is 1280 x 1024; the window opens at 960 x 800, where rows are 4 pixels each.
  int width = 0;
  int height = 0;
  EXPECT_EQ(differingPixels(window, frame, width, height), 0);
  EXPECT_EQ(width, 960);
  EXPECT_EQ(height, 800);
  for (const Step& step : {Step{"full screen", 1280, 1024}, Step{"the window again", 960, 800},
                           Step{"full screen again", 1280, 1024}}) {
    pressF11();
    machine.waitKeyFor(300);
    EXPECT_EQ(differingPixels(window, frame, width, height), 0) << step.what;
    EXPECT_EQ(width, step.width) << step.what;
    EXPECT_EQ(height, step.height) << step.what;
  }
}

}  // namespace
}  // namespace calc
