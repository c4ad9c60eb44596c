#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "platform/date.h"
#include "platform/machine.h"
#include "platform/png.h"
#include "platform/screen.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/window_icon.h"

namespace calc {

namespace {

constexpr int kAreaWidth = 320;  // the 4:3 monitor area of one scale step
constexpr int kAreaHeight = 240;
constexpr double kFrameIntervalMs = 1000.0 / 60.0;
// How far pass() may run behind its schedule and still catch up (time lost in a present or in
// the program itself), so notes stay back to back.
constexpr double kCatchUpMs = 50.0;
// Key polls come every millisecond; asking the window system each time costs more than the
// poll itself, and a few milliseconds of delay cannot be felt.
constexpr double kPumpIntervalMs = 4.0;
// Waits shorter than this sleep without looking at window events (the next poll does).
constexpr double kShortWaitMs = 3.0;

constexpr int kAudioRate = 44'100;
constexpr std::int16_t kAudioAmplitude = 2'500;  // of 32767: the speaker kept quiet
constexpr double kHighestAudibleHz = 20'000.0;
// Silence put ahead of a tone that starts on an empty stream, so the next tone is queued before
// this one runs out.
constexpr double kAudioLeadMs = 30.0;

std::optional<std::int64_t> envNumber(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr) return std::nullopt;
  const std::string_view view(text);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
  if (error != std::errc() || end != view.data() + view.size() || value < 0) return std::nullopt;
  return value;
}

// Sends standard error to /dev/null while it lives (or until restore()).
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null_fd >= 0) dup2(null_fd, STDERR_FILENO);
    if (null_fd >= 0) ::close(null_fd);
  }
  ~QuietStderr() { restore(); }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }

 private:
  int saved_ = -1;
};

struct QueuedEvent {
  SDL_Event event{};
  Uint16 mod = 0;  // the modifier state when the event was taken off SDL's queue
};

}  // namespace

PictureRect pictureRect(int window_w, int window_h) {
  PictureRect rect;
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

struct SdlBackend::Impl {
  std::string error;
  bool video_up = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* frame_texture = nullptr;  // the frame at its own size
  int frame_texture_w = 0;
  int frame_texture_h = 0;
  bool fullscreen = false;
  WindowRenderer renderer_kind = WindowRenderer::Software;

  SDL_AudioDeviceID audio = 0;
  bool audio_tried = false;
  bool audio_paused = true;  // an idle stream is paused, or its thread would wake all the time
  int audio_rate = kAudioRate;
  double audio_phase = 0.0;        // of the square wave, 0..1
  double audio_sample_debt = 0.0;  // fractions of samples still owed
  std::vector<std::int16_t> audio_buffer;

  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::optional<std::int64_t> start_clock_ms;
  double schedule_ms = 0.0;  // where pass() should end, on the elapsed clock
  double last_present_ms = -1e9;
  double last_pump_ms = -1e9;

  Frame frame;
  bool has_frame = false;
  bool frame_pending = false;  // the kept frame is newer than the window

  std::deque<QueuedEvent> events;  // input kept for the next pumpInput

  std::filesystem::path first_frame_file;
  std::filesystem::path screenshot_file;
  std::optional<std::int64_t> screenshot_after_ms;
  bool screenshot_taken = false;
  bool end_requested = false;

  double elapsedMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  }

  bool connect();
  void setIcon();
  bool openWindow();
  SDL_Renderer* createRenderer();
  void openAudio();
  void pauseIdleAudio();
  double waitLimitMs(double t, double wait_ms) const;
  bool inputWaiting() const;
  void close();
  bool screenshotDue() const;
  bool presentDue() const { return elapsedMs() - last_present_ms >= kFrameIntervalMs - 0.5; }
  void show();
  void catchUp();
  void handle(const SDL_Event& event);
  void drawPicture(const PictureRect& rect);
  bool readWindow(Frame& shot) const;
  void takeScreenshot();
  void noteFirstFrame();
  void queueSamples(double freq_hz, double duration_ms);
};

bool SdlBackend::Impl::connect() {
  // Without this SDL backs even a software window with a GPU texture, loading the 3-D driver.
  if (renderer_kind == WindowRenderer::Software) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // Only a display the child can see will do; SDL would otherwise fall back to drawing
  // off screen and the program would run on unseen. SDL_VIDEODRIVER still chooses freely.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
  {
    // A display library's own complaints would only repeat the one line the caller prints.
    const QuietStderr quiet;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("no display answered: ") + SDL_GetError();
      return false;
    }
  }
  video_up = true;
  return true;
}

bool SdlBackend::Impl::openWindow() {
  // Start at the largest whole scale that leaves room on the desktop.
  int scale = 3;
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
    scale = std::clamp(std::min(desktop.w * 9 / 10 / kAreaWidth, desktop.h * 8 / 10 / kAreaHeight),
                       1, 4);
  }
  window = SDL_CreateWindow("Calculia", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            kAreaWidth * scale, kAreaHeight * scale,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    error = std::string("SDL_CreateWindow: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window, kAreaWidth, kAreaHeight);
  setIcon();
  renderer = createRenderer();
  if (renderer == nullptr) {
    error = std::string("SDL_CreateRenderer: ") + SDL_GetError();
    return false;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_StartTextInput();

  if (const char* file = std::getenv("CALC_SCREENSHOT"); file != nullptr && *file != '\0') {
    screenshot_file = file;
    screenshot_after_ms = envNumber("CALC_SCREENSHOT_AFTER_MS");
  }
  if (const char* file = std::getenv("CALC_FIRST_FRAME_FILE"); file != nullptr && *file != '\0') {
    first_frame_file = file;
  }
  return true;
}

// Our own icon in the title bar and the task list, four screen pixels a square.
void SdlBackend::Impl::setIcon() {
  constexpr int kIconScale = 4;
  std::vector<std::uint32_t> pixels = windowIconArgb(kIconScale);
  constexpr int kSide = kIconSquares * kIconScale;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), kSide, kSide, 32, kSide * static_cast<int>(sizeof(std::uint32_t)),
      SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

SDL_Renderer* SdlBackend::Impl::createRenderer() {
  if (renderer_kind == WindowRenderer::Accelerated) {
    SDL_Renderer* accelerated =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (accelerated != nullptr) return accelerated;
  }
  // SDL's software renderer copies into the window surface. Its vsync would only be a sleep
  // after each present, which stalls the program; presents are paced at 60 a second instead.
  const int drivers = SDL_GetNumRenderDrivers();
  for (int index = 0; index < drivers; ++index) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(index, &info) == 0 && std::string_view(info.name) == "software") {
      return SDL_CreateRenderer(window, index, SDL_RENDERER_SOFTWARE);
    }
  }
  return nullptr;
}

void SdlBackend::Impl::openAudio() {
  if (audio_tried) return;
  audio_tried = true;
  // Sound libraries print their own complaints about a missing device; one line of ours is
  // enough.
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    quiet.restore();
    std::fprintf(stderr, "calculia: no sound device, playing silently\n");
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  SDL_AudioSpec have{};
  audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (audio == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    quiet.restore();
    std::fprintf(stderr, "calculia: no sound device, playing silently\n");
    return;
  }
  audio_rate = have.freq;
}

void SdlBackend::Impl::pauseIdleAudio() {
  if (audio != 0 && !audio_paused && SDL_GetQueuedAudioSize(audio) == 0) {
    SDL_PauseAudioDevice(audio, 1);
    audio_paused = true;
  }
}

// wait_ms cut short where a held-back frame, a screenshot or the end of the sound falls due.
double SdlBackend::Impl::waitLimitMs(double t, double wait_ms) const {
  if (frame_pending) {
    wait_ms = std::min(wait_ms, std::max(1.0, last_present_ms + kFrameIntervalMs - t));
  }
  if (!screenshot_file.empty() && !screenshot_taken && screenshot_after_ms) {
    wait_ms = std::min(wait_ms, std::max(1.0, static_cast<double>(*screenshot_after_ms) - t));
  }
  if (audio != 0 && !audio_paused) {
    const double queued_ms = SDL_GetQueuedAudioSize(audio) /
                             static_cast<double>(sizeof(std::int16_t)) * 1000.0 / audio_rate;
    wait_ms = std::min(wait_ms, queued_ms + 1.0);
  }
  return wait_ms;
}

bool SdlBackend::Impl::inputWaiting() const {
  return end_requested || std::any_of(events.begin(), events.end(), [](const QueuedEvent& q) {
           return q.event.type != SDL_WINDOWEVENT;
         });
}

void SdlBackend::Impl::close() {
  if (audio != 0) {
    SDL_CloseAudioDevice(audio);
    audio = 0;
  }
  if (frame_texture != nullptr) SDL_DestroyTexture(frame_texture);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  if (window != nullptr) SDL_DestroyWindow(window);
  frame_texture = nullptr;
  renderer = nullptr;
  window = nullptr;
  if (video_up) SDL_Quit();
  video_up = false;
}

bool SdlBackend::Impl::screenshotDue() const {
  if (screenshot_file.empty() || screenshot_taken || !has_frame) return false;
  return !screenshot_after_ms || elapsedMs() >= static_cast<double>(*screenshot_after_ms);
}

void SdlBackend::Impl::drawPicture(const PictureRect& rect) {
  if (frame_texture == nullptr || frame_texture_w != frame.width ||
      frame_texture_h != frame.height) {
    if (frame_texture != nullptr) SDL_DestroyTexture(frame_texture);
    frame_texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                      frame.width, frame.height);
    frame_texture_w = frame.width;
    frame_texture_h = frame.height;
    if (frame_texture == nullptr) return;
    // 200 rows do not go into a 4:3 area by whole numbers: each row takes the nearest whole
    // number of window rows (3 or 4 at 720), so no colour outside the palette is made.
    SDL_SetTextureScaleMode(frame_texture, SDL_ScaleModeNearest);
  }
  SDL_UpdateTexture(frame_texture, nullptr, frame.pixels.data(),
                    frame.width * static_cast<int>(sizeof(std::uint32_t)));
  const SDL_Rect dest{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderCopy(renderer, frame_texture, nullptr, &dest);
}

void SdlBackend::Impl::show() {
  if (renderer == nullptr || !has_frame) return;
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  const std::uint32_t border = frame.border_rgb;
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(border >> 16),
                         static_cast<Uint8>(border >> 8), static_cast<Uint8>(border), 255);
  SDL_RenderClear(renderer);
  drawPicture(pictureRect(width, height));
  if (screenshotDue()) takeScreenshot();
  SDL_RenderPresent(renderer);
  frame_pending = false;
  last_present_ms = elapsedMs();
  if (!first_frame_file.empty()) noteFirstFrame();
}

bool SdlBackend::Impl::readWindow(Frame& shot) const {
  if (renderer == nullptr) return false;
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  shot.width = width;
  shot.height = height;
  shot.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, shot.pixels.data(),
                           width * static_cast<int>(sizeof(std::uint32_t))) != 0) {
    return false;
  }
  for (std::uint32_t& pixel : shot.pixels) pixel &= 0xFFFFFFu;
  return true;
}

void SdlBackend::Impl::takeScreenshot() {
  screenshot_taken = true;
  end_requested = true;
  Frame shot;
  if (!readWindow(shot)) {
    std::fprintf(stderr, "calculia: cannot read the window back: %s\n", SDL_GetError());
    return;
  }
  if (!writePng(shot, screenshot_file)) {
    std::fprintf(stderr, "calculia: cannot write %s\n", screenshot_file.string().c_str());
  }
}

void SdlBackend::Impl::noteFirstFrame() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  std::ofstream out(first_frame_file);
  out << std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count() << '\n';
  first_frame_file.clear();
}

// Shows a frame that the 60-a-second limit held back, or a screenshot that has fallen due.
void SdlBackend::Impl::catchUp() {
  if ((frame_pending && presentDue()) || screenshotDue()) show();
}

void SdlBackend::Impl::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_RESTORED) {
        frame_pending = has_frame;
      }
      return;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F11) {  // the window's own key, never the program's
        if (event.key.repeat == 0 && window != nullptr) {
          fullscreen = !fullscreen;
          SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
          SDL_ShowCursor(fullscreen ? SDL_DISABLE : SDL_ENABLE);  // the programs use no mouse
          frame_pending = has_frame;
        }
        return;
      }
      events.push_back({event, static_cast<Uint16>(SDL_GetModState())});
      return;
    case SDL_TEXTINPUT:
    case SDL_QUIT:
      events.push_back({event, static_cast<Uint16>(SDL_GetModState())});
      return;
    default:
      return;
  }
}

void SdlBackend::Impl::queueSamples(double freq_hz, double duration_ms) {
  const double exact = duration_ms * audio_rate / 1000.0 + audio_sample_debt;
  const auto count = static_cast<std::size_t>(std::max(0.0, std::floor(exact)));
  audio_sample_debt = exact - static_cast<double>(count);
  audio_buffer.assign(count, 0);
  if (freq_hz > 0) {
    const double step = freq_hz / audio_rate;
    for (std::int16_t& sample : audio_buffer) {
      sample = audio_phase < 0.5 ? kAudioAmplitude : static_cast<std::int16_t>(-kAudioAmplitude);
      audio_phase += step;
      audio_phase -= std::floor(audio_phase);
    }
  }
  if (!audio_buffer.empty()) {
    SDL_QueueAudio(audio, audio_buffer.data(),
                   static_cast<Uint32>(audio_buffer.size() * sizeof(std::int16_t)));
  }
}

SdlBackend::SdlBackend(std::optional<std::int64_t> start_clock_ms, WindowRenderer renderer)
    : impl_(std::make_unique<Impl>()) {
  impl_->start_clock_ms = start_clock_ms;
  impl_->renderer_kind = renderer;
  if (!impl_->connect()) impl_->close();
}

bool SdlBackend::openWindow() {
  if (!impl_->video_up) return false;
  if (impl_->renderer == nullptr && !impl_->openWindow()) impl_->close();
  return ok();
}

SdlBackend::~SdlBackend() {
  impl_->close();
}

bool SdlBackend::connected() const {
  return impl_->video_up;
}

bool SdlBackend::ok() const {
  return impl_->renderer != nullptr;
}

const std::string& SdlBackend::error() const {
  return impl_->error;
}

void SdlBackend::present(const Frame& frame) {
  impl_->frame = frame;
  impl_->has_frame = true;
  impl_->frame_pending = true;
  impl_->catchUp();
}

bool SdlBackend::wantsFrame() const {
  return impl_->presentDue();
}

std::int64_t SdlBackend::msUntilFrame() const {
  const double due_ms = impl_->last_present_ms + kFrameIntervalMs - 0.5 - impl_->elapsedMs();
  return due_ms > 0 ? static_cast<std::int64_t>(std::ceil(due_ms)) : 0;
}

bool SdlBackend::readWindow(Frame& shot) const {
  return impl_->readWindow(shot);
}

void SdlBackend::pumpInput(Machine& machine) {
  Impl& impl = *impl_;
  if (impl.end_requested) machine.endRun(0);
  if (impl.renderer == nullptr) return;
  if (impl.elapsedMs() - impl.last_pump_ms >= kPumpIntervalMs) {
    impl.last_pump_ms = impl.elapsedMs();
    SDL_Event event{};
    while (SDL_PollEvent(&event) != 0) impl.handle(event);
  }
  impl.catchUp();
  while (!impl.events.empty()) {
    const QueuedEvent queued = impl.events.front();
    impl.events.pop_front();
    switch (queued.event.type) {
      case SDL_QUIT:
        machine.endRun(0);
      case SDL_KEYDOWN: {
        std::string key = keyText(queued.event.key.keysym);
        if (!key.empty()) machine.pushKey(std::move(key));
        break;
      }
      case SDL_TEXTINPUT: {
        // Control combinations were taken as codes 1-26 from the key itself.
        if ((queued.mod & KMOD_CTRL) != 0 && (queued.mod & KMOD_ALT) == 0) break;
        for (const char* c = queued.event.text.text; *c != '\0'; ++c) {
          const auto byte = static_cast<unsigned char>(*c);
          if (byte >= 32 && byte < 127) machine.pushKey(std::string(1, *c));
        }
        break;
      }
      default:
        break;
    }
  }
  if (impl.end_requested) machine.endRun(0);
}

std::int64_t SdlBackend::nowMs() const {
  if (!impl_->start_clock_ms) return localTimeOfDayMs();
  const auto elapsed = static_cast<std::int64_t>(impl_->elapsedMs());
  return timeOfDayMs(*impl_->start_clock_ms + elapsed);
}

void SdlBackend::pass(std::int64_t duration_ms) {
  Impl& impl = *impl_;
  const double now = impl.elapsedMs();
  if (impl.schedule_ms < now - kCatchUpMs) impl.schedule_ms = now;
  impl.schedule_ms += static_cast<double>(std::max<std::int64_t>(duration_ms, 0));
  if (impl.renderer == nullptr) {
    const double rest = impl.schedule_ms - now;
    if (rest >= 1.0) SDL_Delay(static_cast<Uint32>(rest));
    return;
  }
  for (;;) {
    impl.catchUp();
    const double t = impl.elapsedMs();
    double wait_ms = impl.schedule_ms - t;
    if (wait_ms < 1.0) return;  // the schedule takes up what is left
    wait_ms = impl.waitLimitMs(t, wait_ms);
    if (wait_ms < kShortWaitMs) {
      SDL_Delay(static_cast<Uint32>(wait_ms));
      continue;
    }
    SDL_Event event{};
    if (SDL_WaitEventTimeout(&event, static_cast<int>(wait_ms)) != 0) impl.handle(event);
    impl.last_pump_ms = impl.elapsedMs();
  }
}

std::int64_t SdlBackend::awaitInput(std::int64_t longest_ms) {
  Impl& impl = *impl_;
  if (impl.renderer == nullptr) return 0;
  const double start = impl.elapsedMs();
  const double end = start + static_cast<double>(longest_ms);
  for (;;) {
    impl.catchUp();
    impl.pauseIdleAudio();
    if (impl.inputWaiting()) break;
    const double t = impl.elapsedMs();
    const double wait_ms = impl.waitLimitMs(t, end - t);
    if (end - t < 1.0) break;
    SDL_Event event{};
    if (SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>(wait_ms))) != 0) {
      impl.handle(event);
      while (SDL_PollEvent(&event) != 0) impl.handle(event);
    }
    impl.last_pump_ms = impl.elapsedMs();
  }
  return static_cast<std::int64_t>(impl.elapsedMs() - start);
}

void SdlBackend::sound(double freq_hz, double duration_ms) {
  Impl& impl = *impl_;
  impl.openAudio();
  if (impl.audio == 0 || duration_ms <= 0) return;
  const bool silent = freq_hz <= 0 || freq_hz >= kHighestAudibleHz;
  const bool stream_idle = SDL_GetQueuedAudioSize(impl.audio) == 0;
  if (stream_idle) {
    // A silence on an idle stream keeps nothing in step; a tone gets a lead so the next one
    // joins it without a gap.
    if (silent) return;
    impl.audio_sample_debt = 0.0;
    impl.queueSamples(0, kAudioLeadMs);
  }
  impl.queueSamples(silent ? 0 : freq_hz, duration_ms);
  if (impl.audio_paused) {
    SDL_PauseAudioDevice(impl.audio, 0);
    impl.audio_paused = false;
  }
}

}  // namespace calc
