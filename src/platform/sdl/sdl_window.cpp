#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/display_loss.h"
#include "platform/sdl/quiet_stderr.h"
#include "platform/sdl/window_icon.h"
#include "platform/sdl/x11_window.h"

namespace calc {

namespace {

constexpr int kAreaWidth = 320;  // the 4:3 monitor area of one scale step
constexpr int kAreaHeight = 240;
constexpr int kFrameWidth = 320;  // the frame's pixels at 40 columns
constexpr int kFrameHeight = 200;
constexpr int kFewestBlockColumns = 3;  // 3 x 4 is the smallest block near 4:3

// The window the program opens with: 5 x 6 blocks where the desktop has room for them, else
// 3 x 4 (a little taller than 4:3); both give every row the same height.
constexpr int kLargeWidth = 5 * kFrameWidth;
constexpr int kLargeHeight = 6 * kFrameHeight;
constexpr int kSmallWidth = 3 * kFrameWidth;
constexpr int kSmallHeight = 4 * kFrameHeight;
constexpr int kTitleBarRoom = 48;  // what a window manager adds above a window, at most

int blockHeight(int block_width) {
  return (6 * block_width + 2) / 5;
}

}  // namespace

PictureRect pictureRect(int window_w, int window_h) {
  PictureRect rect;
  for (int a = window_w / kFrameWidth; a >= kFewestBlockColumns; --a) {
    if (kFrameHeight * blockHeight(a) <= window_h) {
      rect.w = kFrameWidth * a;
      rect.h = kFrameHeight * blockHeight(a);
      rect.x = (window_w - rect.w) / 2;
      rect.y = (window_h - rect.h) / 2;
      return rect;
    }
  }
  const int scale = std::min(window_w / kAreaWidth, window_h / kAreaHeight);
  if (scale >= 1) {
    rect.w = kAreaWidth * scale;
    rect.h = kAreaHeight * scale;
  } else {
    rect.w = std::min(window_w, window_h * 4 / 3);
    rect.h = rect.w * 3 / 4;
  }
  rect.w = std::max(rect.w, 0);
  rect.h = std::max(rect.h, 0);
  rect.x = (window_w - rect.w) / 2;
  rect.y = (window_h - rect.h) / 2;
  return rect;
}

OrError<SdlDisplay> SdlDisplay::connect(WindowRenderer renderer) {
  // Without this SDL backs even a software window with a GPU texture, loading the 3-D driver.
  if (renderer == WindowRenderer::Software) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // Only a display the child can see will do; SDL would otherwise fall back to drawing
  // off screen and the program would run on unseen. SDL_VIDEODRIVER still chooses freely.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
  {
    const QuietStderr quiet;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      return Failure{std::string("no display answered: ") + SDL_GetError()};
    }
  }
  return SdlDisplay(renderer);
}

SdlDisplay::~SdlDisplay() {
  if (up_) SDL_Quit();
}

void SdlDestroy::operator()(SDL_Window* window) const {
  SDL_DestroyWindow(window);
}

void SdlDestroy::operator()(SDL_Renderer* renderer) const {
  SDL_DestroyRenderer(renderer);
}

void SdlDestroy::operator()(SDL_Texture* texture) const {
  SDL_DestroyTexture(texture);
}

OrError<SdlWindow> SdlWindow::open(const SdlDisplay& display) {
  int width = kSmallWidth;
  int height = kSmallHeight;
  SDL_Rect room{};
  if (SDL_GetDisplayUsableBounds(0, &room) == 0 && room.w > 0 && room.h > 0) {
    if (kLargeWidth <= room.w && kLargeHeight + kTitleBarRoom <= room.h) {
      width = kLargeWidth;
      height = kLargeHeight;
    } else if (kSmallWidth > room.w || kSmallHeight + kTitleBarRoom > room.h) {
      // A small screen: the largest whole scale of the monitor area that leaves room.
      const int scale =
          std::clamp(std::min(room.w * 9 / 10 / kAreaWidth, room.h * 8 / 10 / kAreaHeight), 1, 4);
      width = kAreaWidth * scale;
      height = kAreaHeight * scale;
    }
  }
  SdlWindow made;
  made.window_.reset(SDL_CreateWindow("Calculia", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      width, height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (made.window_ == nullptr) return Failure{std::string("SDL_CreateWindow: ") + SDL_GetError()};
  SDL_SetWindowMinimumSize(made.window_.get(), kAreaWidth, kAreaHeight);
  made.setIcon();
  watchForDisplayLoss(made.window_.get());
  if (!made.createRenderer(display.renderer())) {
    return Failure{std::string("SDL_CreateRenderer: ") + SDL_GetError()};
  }
  SDL_Renderer* renderer = made.renderer_.get();
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_StartTextInput();
  return made;
}

// Our own icon in the title bar and the task list, four screen pixels a square.
void SdlWindow::setIcon() {
  constexpr int kIconScale = 4;
  std::vector<std::uint32_t> pixels = windowIconArgb(kIconScale);
  constexpr int kSide = kIconSquares * kIconScale;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), kSide, kSide, 32, kSide * static_cast<int>(sizeof(std::uint32_t)),
      SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window_.get(), icon);
  SDL_FreeSurface(icon);
}

bool SdlWindow::createRenderer(WindowRenderer kind) {
  if (kind == WindowRenderer::Accelerated) {
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (renderer_ != nullptr) return true;
  }
  // SDL's software renderer copies into the window surface. Its vsync would only be a sleep
  // after each present, which stalls the program; presents are paced at 60 a second instead.
  const int drivers = SDL_GetNumRenderDrivers();
  for (int index = 0; index < drivers; ++index) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(index, &info) == 0 && std::string_view(info.name) == "software") {
      renderer_.reset(SDL_CreateRenderer(window_.get(), index, SDL_RENDERER_SOFTWARE));
      return renderer_ != nullptr;
    }
  }
  return false;
}

void SdlWindow::draw(const Frame& frame) {
  SDL_Renderer* renderer = renderer_.get();
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  const std::uint32_t border = frame.border_rgb;
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(border >> 16),
                         static_cast<Uint8>(border >> 8), static_cast<Uint8>(border), 255);
  SDL_RenderClear(renderer);

  if (texture_ == nullptr || texture_w_ != frame.width || texture_h_ != frame.height) {
    texture_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     frame.width, frame.height));
    texture_w_ = frame.width;
    texture_h_ = frame.height;
    if (texture_ == nullptr) return;
    // Where the blocks are not whole (a small window), each row takes the nearest whole
    // number of window rows, so no colour outside the palette is made.
    SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
  }
  SDL_UpdateTexture(texture_.get(), nullptr, frame.pixels.data(),
                    frame.width * static_cast<int>(sizeof(std::uint32_t)));
  const PictureRect rect = pictureRect(width, height);
  const SDL_Rect dest{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderCopy(renderer, texture_.get(), nullptr, &dest);
}

void SdlWindow::present() {
  SDL_RenderPresent(renderer_.get());
}

bool SdlWindow::read(Frame& shot) const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  shot.width = width;
  shot.height = height;
  shot.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB888, shot.pixels.data(),
                           width * static_cast<int>(sizeof(std::uint32_t))) != 0) {
    return false;
  }
  for (std::uint32_t& pixel : shot.pixels) pixel &= 0xFFFFFFu;
  return true;
}

void SdlWindow::abandon() {
  static_cast<void>(texture_.release());
  static_cast<void>(renderer_.release());
  static_cast<void>(window_.release());
}

bool SdlWindow::readShown(Frame& shot) const {
  return readShownPixels(window_.get(), shot) || read(shot);
}

void SdlWindow::toggleFullScreen() {
  fullscreen_ = !fullscreen_;
  SDL_ShowCursor(fullscreen_ ? SDL_DISABLE : SDL_ENABLE);  // the programs use no mouse
  SDL_Window* window = window_.get();
  if (hasWindowManager(window)) {
    SDL_SetWindowFullscreen(window, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    return;
  }
  // Nobody to ask: the window covers its screen itself, so the size SDL keeps is the size the
  // window has.
  if (fullscreen_) {
    SDL_GetWindowPosition(window, &restored_.x, &restored_.y);
    SDL_GetWindowSize(window, &restored_.w, &restored_.h);
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &screen) != 0) return;
    SDL_SetWindowPosition(window, screen.x, screen.y);
    SDL_SetWindowSize(window, screen.w, screen.h);
  } else {
    SDL_SetWindowSize(window, restored_.w, restored_.h);
    SDL_SetWindowPosition(window, restored_.x, restored_.y);
  }
}

}  // namespace calc
