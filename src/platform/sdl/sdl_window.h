#pragma once

#include <memory>

#include "platform/or_error.h"
#include "platform/screen.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace calc {

// Where a frame is shown inside a window of window_w x window_h pixels, centred, the rest
// border: each frame pixel the largest block of whole window pixels that fits, a wide and
// 6a/5 (rounded) high from 3 x 4 up, so every row and column is as tall and as wide as the
// next and the picture is close to 4:3 (exactly 4:3 at 5 x 6, 1600 x 1200). A window under
// 960 x 800 gets the largest whole multiple of 320 x 240 (the 4:3 monitor area) that fits, or
// the largest 4:3 area, where rows differ by a pixel.
struct PictureRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};
PictureRect pictureRect(int window_w, int window_h);

// How the window draws. Software blits the scaled frame to the window's own surface, so no 3-D
// driver is loaded for a 320x200 picture; accelerated goes through the desktop's GPU driver,
// which may pay off where copying pixels to the window is slow (a remote display, for one).
enum class WindowRenderer { Software, Accelerated };

// SDL's video and events, up while this lives: connected to a display the child can see.
class SdlDisplay {
 public:
  static OrError<SdlDisplay> connect(WindowRenderer renderer = WindowRenderer::Software);
  ~SdlDisplay();
  SdlDisplay(SdlDisplay&& other) noexcept : renderer_(other.renderer_), up_(other.up_) {
    other.up_ = false;
  }
  SdlDisplay& operator=(SdlDisplay&&) = delete;

  WindowRenderer renderer() const { return renderer_; }
  // Leaves SDL up: with its display gone, taking SDL down would wait for it for ever.
  void abandon() { up_ = false; }

 private:
  explicit SdlDisplay(WindowRenderer renderer) : renderer_(renderer) {}

  WindowRenderer renderer_;
  bool up_ = true;
};

// Each SDL handle goes back to SDL the way it was made.
struct SdlDestroy {
  void operator()(SDL_Window* window) const;
  void operator()(SDL_Renderer* renderer) const;
  void operator()(SDL_Texture* texture) const;
};
template <typename Handle>
using SdlHandle = std::unique_ptr<Handle, SdlDestroy>;

// The desktop window: a resizable, integer-scaled 4:3 picture with the border colour around
// it, full screen on request. Lives within the SdlDisplay it was opened on.
class SdlWindow {
 public:
  static OrError<SdlWindow> open(const SdlDisplay& display);

  // Draws the frame in its border, not yet shown: read() sees it, present() shows it.
  void draw(const Frame& frame);
  void present();
  // What the window holds now, read back from it; false when it cannot be read.
  bool read(Frame& shot) const;
  // What the display shows of the window, at the window's true size; read() where the display
  // cannot tell.
  bool readShown(Frame& shot) const;
  // Full screen on the desktop's own mode, or back to the window.
  void toggleFullScreen();
  // Lets the handles go without giving them back, for a display that is gone.
  void abandon();

 private:
  SdlWindow() = default;
  bool createRenderer(WindowRenderer kind);
  void setIcon();

  // In this order, so the texture goes before its renderer and the renderer before its window.
  SdlHandle<SDL_Window> window_;
  SdlHandle<SDL_Renderer> renderer_;
  SdlHandle<SDL_Texture> texture_;  // the frame at its own size
  int texture_w_ = 0;
  int texture_h_ = 0;
  bool fullscreen_ = false;
  PictureRect restored_{};  // where the window was before it covered the screen itself
};

}  // namespace calc
