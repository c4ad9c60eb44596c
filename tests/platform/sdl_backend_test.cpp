// The window back-end on SDL's dummy video driver: no display needed, but the real event,
// drawing and read-back paths.
#ifdef CALC_WITH_SDL

#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/date.h"
#include "platform/handover.h"
#include "platform/machine.h"
#include "platform/png.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

using calc::test::TempDir;

// From 960 x 800 up every frame pixel is a block of whole window pixels near 4:3, so every row
// is as tall as the next; below, whole multiples of the 4:3 area.
TEST(SdlPictureRect, EvenBlocksNearFourByThreeElseWholeMultiplesOfTheAreaCentred) {
  struct Case {
    int window_w, window_h;
    int x, y, w, h;
  };
  const std::vector<Case> cases = {
      {1600, 1200, 0, 0, 1600, 1200},     // the large window: blocks of 5 x 6, exactly 4:3
      {960, 800, 0, 0, 960, 800},         // the small window: blocks of 3 x 4
      {1280, 1024, 0, 12, 1280, 1000},    // a 5:4 screen: blocks of 4 x 5
      {1920, 1080, 320, 40, 1280, 1000},  // a wide screen: 4 x 5, pillar-boxed
      {2560, 1440, 320, 20, 1920, 1400},  // 6 x 7
      {960, 1200, 0, 200, 960, 800},      // a tall window: 3 x 4, letter-boxed
      {640, 480, 0, 0, 640, 480},         // under 960 x 800: exactly twice the area
      {1000, 700, 180, 110, 640, 480},    // room for 2.9 x 2.9: twice, centred
      {960, 720, 0, 0, 960, 720},         // three times, rows of 3 and 4 pixels
      {300, 200, 17, 0, 266, 199},        // below one step: the largest 4:3 that fits
  };
  for (const Case& c : cases) {
    const PictureRect rect = pictureRect(c.window_w, c.window_h);
    EXPECT_EQ(rect.x, c.x) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(rect.y, c.y) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(rect.w, c.w) << c.window_w << "x" << c.window_h;
    EXPECT_EQ(rect.h, c.h) << c.window_w << "x" << c.window_h;
  }
}

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("CALC_SCREENSHOT");
    unsetenv("CALC_SCREENSHOT_AFTER_MS");
  }

  static void pushKey(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
  }

  static void pushText(const std::string& text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    text.copy(event.text.text, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
  }

  static std::vector<std::string> keysOf(Machine& machine) {
    std::vector<std::string> keys;
    while (machine.keyWaiting()) keys.push_back(machine.inkey());
    return keys;
  }

  TempDir data_;
};

// No window without a display, and the reason comes back with the failure; SDL is left down,
// so the next try starts clean.
TEST_F(SdlBackendTest, NoDisplayGivesTheReasonInPlaceOfAWindow) {
  setenv("SDL_VIDEODRIVER", "none-such", 1);
  auto display = SdlDisplay::connect();
  ASSERT_FALSE(display);
  EXPECT_EQ(display.error().rfind("no display answered: ", 0), 0u) << display.error();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  auto window = SdlBackend::open();
  ASSERT_FALSE(window);
  EXPECT_EQ(window.error(), display.error());

  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto opened = SdlBackend::open();
  ASSERT_TRUE(opened) << opened.error();
  EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

// The window's handles go with the back-end that owns them, and SDL goes down with the last.
TEST_F(SdlBackendTest, TheWindowClosesWithItsBackEnd) {
  {
    auto opened = SdlBackend::open();
    ASSERT_TRUE(opened) << opened.error();
    SdlBackend moved(std::move(*opened));
    Frame shot;
    EXPECT_TRUE(moved.readWindow(shot));
    EXPECT_NE(SDL_GetWindowFromID(1), nullptr);
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST_F(SdlBackendTest, KeysBecomeTheMachinesKeyTexts) {
  auto opened = SdlBackend::open();
  ASSERT_TRUE(opened) << opened.error();
  SdlBackend& backend = *opened;
  Machine machine(backend, data_.path());
  pushText("a");
  pushText("Z 5");
  pushText("\xC3\xA9");      // e acute: the code page's letter
  pushText("\xE2\x82\xAC");  // a character the code page lacks: dropped
  pushKey(SDLK_RETURN);
  pushKey(SDLK_ESCAPE);
  pushKey(SDLK_BACKSPACE);
  pushKey(SDLK_TAB);
  pushKey(SDLK_p, KMOD_LCTRL);
  pushKey(SDLK_a, KMOD_RCTRL);
  pushKey(SDLK_z, KMOD_LCTRL);
  pushKey(SDLK_F1);
  pushKey(SDLK_F10);
  pushKey(SDLK_F11);  // the window's own key
  pushKey(SDLK_F11);
  pushKey(SDLK_HOME);
  pushKey(SDLK_UP);
  pushKey(SDLK_PAGEUP);
  pushKey(SDLK_LEFT);
  pushKey(SDLK_RIGHT);
  pushKey(SDLK_END);
  pushKey(SDLK_DOWN);
  pushKey(SDLK_PAGEDOWN);
  pushKey(SDLK_INSERT);
  pushKey(SDLK_DELETE);
  pushKey(SDLK_KP_8);            // keypad without Num Lock: up
  pushKey(SDLK_KP_8, KMOD_NUM);  // with it: the digit comes as text input
  pushKey(SDLK_LSHIFT);          // no key text
  backend.pumpInput(machine);
  const auto ext = [](int code) { return std::string{'\0', static_cast<char>(code)}; };
  const std::vector<std::string> want = {
      "a",     "Z",     " ",     "5",     "\x82",  "\r",    "\x1b",  "\b",    "\t",
      "\x10",  "\x01",  "\x1a",  ext(59), ext(68), ext(71), ext(72), ext(73), ext(75),
      ext(77), ext(79), ext(80), ext(81), ext(82), ext(83), ext(72)};
  EXPECT_EQ(keysOf(machine), want);
}

TEST_F(SdlBackendTest, ClosingTheWindowEndsTheRun) {
  auto opened = SdlBackend::open();
  ASSERT_TRUE(opened) << opened.error();
  SdlBackend& backend = *opened;
  Machine machine(backend, data_.path());
  pushText("q");
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  try {
    backend.pumpInput(machine);
    FAIL() << "the run went on";
  } catch (const HandOver& hand_over) {
    EXPECT_EQ(hand_over.kind, HandOver::Kind::EndRun);
    EXPECT_EQ(hand_over.exit_status, 0);
  }
}

TEST_F(SdlBackendTest, ScreenshotShowsTheFrameInItsBorderAndEndsTheRun) {
  const std::filesystem::path shot = data_.path() / "shot.png";
  setenv("CALC_SCREENSHOT", shot.c_str(), 1);
  auto opened = SdlBackend::open();
  ASSERT_TRUE(opened) << opened.error();
  SdlBackend& backend = *opened;
  Machine machine(backend, data_.path());

  // A wide window, so the 4:3 picture has border to its left and right.
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 1000, 480);
  SDL_PumpEvents();

  Frame frame;
  frame.border_rgb = 0x0000AA;
  std::fill(frame.pixels.begin(), frame.pixels.end(), 0xFFFF55u);
  for (int x = 0; x < 160; ++x) frame.pixels[100 * 320 + x] = 0xAA0000u;  // a red half row
  backend.present(frame);

  Frame read;
  ASSERT_TRUE(readPng(shot, read));
  ASSERT_EQ(read.width, 1000);
  ASSERT_EQ(read.height, 480);
  const auto at = [&](int x, int y) { return read.pixels[y * read.width + x]; };
  EXPECT_EQ(at(0, 0), 0x0000AAu);      // border left of the picture
  EXPECT_EQ(at(179, 240), 0x0000AAu);  // the picture starts at x 180 and is 640 wide
  EXPECT_EQ(at(180, 0), 0xFFFF55u);
  EXPECT_EQ(at(819, 479), 0xFFFF55u);
  EXPECT_EQ(at(820, 240), 0x0000AAu);
  EXPECT_EQ(at(180, 241), 0xAA0000u);  // frame row 100 is window rows 240-241
  EXPECT_EQ(at(499, 241), 0xAA0000u);
  EXPECT_EQ(at(500, 241), 0xFFFF55u);

  EXPECT_THROW(backend.pumpInput(machine), HandOver);
}

TEST_F(SdlBackendTest, F11FillsTheScreenWithTheLargestWholeStep) {
  const std::filesystem::path shot = data_.path() / "shot.png";
  setenv("CALC_SCREENSHOT", shot.c_str(), 1);
  auto opened = SdlBackend::open();
  ASSERT_TRUE(opened) << opened.error();
  SdlBackend& backend = *opened;
  Machine machine(backend, data_.path());
  SDL_DisplayMode screen{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &screen), 0);
  pushKey(SDLK_F11);
  backend.pumpInput(machine);
  EXPECT_FALSE(machine.keyWaiting());

  Frame frame;
  frame.border_rgb = 0x555555;
  std::fill(frame.pixels.begin(), frame.pixels.end(), 0xFFFFFFu);
  backend.present(frame);
  Frame read;
  ASSERT_TRUE(readPng(shot, read));
  EXPECT_EQ(read.width, screen.w);
  EXPECT_EQ(read.height, screen.h);
  const PictureRect rect = pictureRect(screen.w, screen.h);
  const auto at = [&](int x, int y) { return read.pixels[y * read.width + x]; };
  EXPECT_EQ(at(rect.x - 1, rect.y + rect.h / 2), 0x555555u);
  EXPECT_EQ(at(rect.x, rect.y), 0xFFFFFFu);
  EXPECT_EQ(at(rect.x + rect.w - 1, rect.y + rect.h - 1), 0xFFFFFFu);
}

// A menu waiting for a key sleeps in the window system's wait and wakes for the key.
TEST_F(SdlBackendTest, AWaitingMenuWakesForAKeyFromTheWindow) {
  auto opened = SdlBackend::open();
  ASSERT_TRUE(opened) << opened.error();
  SdlBackend& backend = *opened;
  Machine machine(backend, data_.path());
  std::thread typist([] {
    SDL_Delay(30);
    pushText("k");
  });
  std::int64_t empty_polls = 0;
  EXPECT_EQ(machine.waitKey(&empty_polls), "k");
  typist.join();
  EXPECT_GE(empty_polls, 1);
}

TEST_F(SdlBackendTest, StartClockRunsAndWrapsAtMidnight) {
  auto opened = SdlBackend::open(kMsPerDay - 2);
  ASSERT_TRUE(opened) << opened.error();
  SdlBackend& backend = *opened;
  SDL_Delay(5);
  const std::int64_t now = backend.nowMs();
  EXPECT_GE(now, 0);
  EXPECT_LT(now, 1000);
}

}  // namespace
}  // namespace calc

#endif  // CALC_WITH_SDL
