/*
 * Shows the machine's frames in an SDL window, feeds it keys and keeps its time. present() keeps
 * the newest frame and catchUp() draws it once the pacer allows, so pass(), awaitInput() and
 * pumpInput() call catchUp() to bring held-back frames out. SDL events go through handle(), which
 * deals with window matters on the spot and queues keys, text and quit requests; only pumpInput()
 * hands these on to the Machine. One elapsed clock, counted from the making of the Impl, times the
 * schedule, the pacer, the event polls and the screenshot.
 */
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>

#include "platform/cp437.h"
#include "platform/date.h"
#include "platform/frame_pacer.h"
#include "platform/machine.h"
#include "platform/pass_schedule.h"
#include "platform/png.h"
#include "platform/screen.h"
#include "platform/sdl/display_loss.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_speaker.h"

namespace calc {

namespace {

// Key polls come every millisecond; asking the window system each time costs more than the
// poll itself, and a few milliseconds of delay cannot be felt.
constexpr double kPumpIntervalMs = 4.0;
// Waits shorter than this sleep without looking at window events (the next poll does).
constexpr double kShortWaitMs = 3.0;

// The whole text must be a decimal number, zero or more: "250" gives 250, while "250ms", "-5",
// "+5" and an empty text give nothing.
std::optional<std::int64_t> envNumber(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr) return std::nullopt;
  const std::string_view view(text);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
  if (error != std::errc() || end != view.data() + view.size() || value < 0) return std::nullopt;
  return value;
}

struct QueuedEvent {
  SDL_Event event{};
  Uint16 mod = 0;  // the modifier state when the event was taken off SDL's queue
};

}  // namespace

// The glue: the window, the speaker and the clock, with the frame kept for the window, the
// input kept for the machine, and the test hooks.
struct SdlBackend::Impl {
  // In this order, so the speaker and the window are gone before SDL goes down.
  SdlDisplay display;
  SdlWindow window;
  SdlSpeaker speaker;

  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  std::optional<std::int64_t> start_clock_ms;
  PassSchedule schedule;  // on the elapsed clock
  FramePacer pacer;
  // Far enough in the past that the first pumpInput polls SDL at once.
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

  Impl(SdlDisplay opened_display, SdlWindow opened_window)
      : display(std::move(opened_display)), window(std::move(opened_window)) {}
  // This body runs before the members are destroyed. With the display lost, the window lets go of
  // its SDL handles here, so its own destruction makes no SDL calls over the broken connection.
  ~Impl() {
    if (!displayLost()) return;
    window.abandon();
    display.abandon();
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  double elapsedMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  }

  void readTestHooks();
  double waitLimitMs(double t, double wait_ms) const;
  bool inputWaiting() const;
  bool screenshotDue() const;
  void show();
  void catchUp();
  void handle(const SDL_Event& event);
  void takeScreenshot();
  void noteFirstFrame();
};

// A delay that envNumber turns down counts as not given, so the screenshot is then taken with the
// first frame.
void SdlBackend::Impl::readTestHooks() {
  if (const char* file = std::getenv("CALC_SCREENSHOT"); file != nullptr && *file != '\0') {
    screenshot_file = file;
    screenshot_after_ms = envNumber("CALC_SCREENSHOT_AFTER_MS");
  }
  if (const char* file = std::getenv("CALC_FIRST_FRAME_FILE"); file != nullptr && *file != '\0') {
    first_frame_file = file;
  }
}

// wait_ms cut short where a held-back frame, a screenshot or the end of the sound falls due.
double SdlBackend::Impl::waitLimitMs(double t, double wait_ms) const {
  // The floor of 1 ms keeps an overdue frame from giving a zero or negative wait, which would make
  // the callers spin. At t = 100 with the next frame at 104.5, a wait of 50 becomes 4.5; had the
  // frame been due at 98, it would become 1.
  if (frame_pending) wait_ms = std::min(wait_ms, std::max(1.0, pacer.nextFrameMs() - t));
  if (!screenshot_file.empty() && !screenshot_taken && screenshot_after_ms) {
    wait_ms = std::min(wait_ms, std::max(1.0, static_cast<double>(*screenshot_after_ms) - t));
  }
  // The extra millisecond wakes the caller just after the queue has run dry, so that awaitInput's
  // pauseWhenIdle finds it empty.
  if (const std::optional<double> playing_ms = speaker.msLeftPlaying()) {
    wait_ms = std::min(wait_ms, *playing_ms + 1.0);
  }
  return wait_ms;
}

bool SdlBackend::Impl::inputWaiting() const {
  // An end request and a lost display count as input, so that awaitInput returns and the next
  // pumpInput can act on them.
  return end_requested || displayLost() ||
         std::any_of(events.begin(), events.end(),
                     [](const QueuedEvent& q) { return q.event.type != SDL_WINDOWEVENT; });
}

bool SdlBackend::Impl::screenshotDue() const {
  if (screenshot_file.empty() || screenshot_taken || !has_frame) return false;
  return !screenshot_after_ms || elapsedMs() >= static_cast<double>(*screenshot_after_ms);
}

void SdlBackend::Impl::show() {
  if (!has_frame) return;
  window.draw(frame);
  // The pixels are read between drawing and presenting, as SDL leaves the renderer's back buffer
  // undefined after a present.
  if (screenshotDue()) takeScreenshot();
  window.present();
  frame_pending = false;
  pacer.presented(elapsedMs());
  if (!first_frame_file.empty()) noteFirstFrame();
}

void SdlBackend::Impl::takeScreenshot() {
  // Both flags are set before anything can fail: a failed screenshot is not tried again and still
  // ends the run, which pumpInput does when it next sees end_requested.
  screenshot_taken = true;
  end_requested = true;
  Frame shot;
  if (!window.read(shot)) {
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
  // The empty path stops show() from coming here again, so later frames leave the noted time
  // alone.
  first_frame_file.clear();
}

// Shows a frame that the 60-a-second limit held back, or a screenshot that has fallen due.
void SdlBackend::Impl::catchUp() {
  // A due screenshot draws the kept frame again even when no new one is pending and the pacer
  // would still hold it back.
  if ((frame_pending && pacer.due(elapsedMs())) || screenshotDue()) show();
}

void SdlBackend::Impl::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_RESTORED) {
        // Marks the kept frame for drawing again instead of drawing here, so a burst of resize
        // events stays within the frame limit. Before the first frame there is nothing to redraw.
        frame_pending = has_frame;
      }
      return;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F11) {  // the window's own key, never the program's
        // A held key repeats; only the first press may switch, or the window would flip back and
        // forth.
        if (event.key.repeat == 0) {
          window.toggleFullScreen();
          frame_pending = has_frame;
        }
        return;
      }
      events.push_back({event, static_cast<Uint16>(SDL_GetModState())});
      return;
    case SDL_TEXTINPUT:
    case SDL_QUIT:
      // SDL's text events carry no modifiers of their own, so the state is noted now; by the time
      // pumpInput looks, the keys may be up again.
      events.push_back({event, static_cast<Uint16>(SDL_GetModState())});
      return;
    default:
      return;
  }
}

OrError<SdlBackend> SdlBackend::open(SdlDisplay display,
                                     std::optional<std::int64_t> start_clock_ms) {
  // The window opens while the display is still held here; only then do both move into the Impl.
  // On failure the display goes down with this call's argument.
  OrError<SdlWindow> window = SdlWindow::open(display);
  if (!window) return Failure{window.error()};
  auto impl = std::make_unique<Impl>(std::move(display), std::move(*window));
  impl->start_clock_ms = start_clock_ms;
  impl->readTestHooks();
  return SdlBackend(std::move(impl));
}

OrError<SdlBackend> SdlBackend::open(std::optional<std::int64_t> start_clock_ms) {
  OrError<SdlDisplay> display = SdlDisplay::connect();
  if (!display) return Failure{display.error()};
  return open(std::move(*display), start_clock_ms);
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlBackend::SdlBackend(SdlBackend&& other) noexcept = default;
SdlBackend::~SdlBackend() = default;

void SdlBackend::present(const Frame& frame) {
  // A frame that comes before the last one could be shown replaces it, so the window skips to the
  // newest and no backlog builds up.
  impl_->frame = frame;
  impl_->has_frame = true;
  impl_->frame_pending = true;
  impl_->catchUp();
}

bool SdlBackend::wantsFrame() const {
  return impl_->pacer.due(impl_->elapsedMs());
}

std::int64_t SdlBackend::msUntilFrame() const {
  return impl_->pacer.msUntilDue(impl_->elapsedMs());
}

bool SdlBackend::readWindow(Frame& shot) const {
  return impl_->window.readShown(shot);
}

void SdlBackend::pumpInput(Machine& machine) {
  Impl& impl = *impl_;
  if (impl.end_requested) machine.endRun(0);
  if (displayLost()) {
    std::fputs("calculia: the display went away; the window is gone\n", stderr);
    machine.endRunUnderActivity(2);
  }
  // With the last poll at 100 ms, a call at 102 leaves SDL alone and one at 104 polls. Events that
  // pass() or awaitInput() have already queued are delivered below either way.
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
        machine.endRunUnderActivity(0);
      case SDL_KEYDOWN: {
        std::string key = keyText(queued.event.key.keysym);
        // Keys that type text give an empty string here and arrive as SDL_TEXTINPUT instead, so a
        // letter is not pushed twice.
        if (!key.empty()) machine.pushKey(std::move(key));
        break;
      }
      case SDL_TEXTINPUT: {
        // Control combinations were taken as codes 1-26 from the key itself.
        if ((queued.mod & KMOD_CTRL) != 0 && (queued.mod & KMOD_ALT) == 0) break;
        // Letters beyond ASCII come as the code page's, which the screen draws.
        const std::string text = utf8ToCp437(queued.event.text.text).value_or("");
        for (const char c : text) {
          // Where char is signed, code page bytes above 127 would be negative and fail the test
          // below: é is 130 but would compare as -126. Control codes and 127 are dropped.
          const auto byte = static_cast<unsigned char>(c);
          if ((byte >= 32 && byte < 127) || byte >= 128) machine.pushKey(std::string(1, c));
        }
        break;
      }
      default:
        break;
    }
  }
  // The catchUp above may just have taken the screenshot, so the request is looked at again.
  if (impl.end_requested) machine.endRun(0);
}

std::int64_t SdlBackend::nowMs() const {
  if (!impl_->start_clock_ms) return localTimeOfDayMs();
  const auto elapsed = static_cast<std::int64_t>(impl_->elapsedMs());
  return timeOfDayMs(*impl_->start_clock_ms + elapsed);
}

void SdlBackend::pass(std::int64_t duration_ms) {
  Impl& impl = *impl_;
  impl.schedule.add(impl.elapsedMs(), duration_ms);
  for (;;) {
    impl.catchUp();
    const double t = impl.elapsedMs();
    double wait_ms = impl.schedule.endMs() - t;
    // Time is measured afresh on each round, so drawing and handling events count towards the pass
    // instead of lengthening it.
    if (wait_ms < 1.0) return;  // the schedule takes up what is left
    wait_ms = impl.waitLimitMs(t, wait_ms);
    if (wait_ms < kShortWaitMs) {
      // The wait is at least 1 ms here, so cutting off the fraction leaves 1 or 2 and the loop
      // does not spin.
      SDL_Delay(static_cast<Uint32>(wait_ms));
      continue;
    }
    SDL_Event event{};
    // Input is only queued here; it does not cut the pass short.
    if (SDL_WaitEventTimeout(&event, static_cast<int>(wait_ms)) != 0) impl.handle(event);
    // The wait has pumped SDL's events, so it counts as a poll and pumpInput need not ask again at
    // once.
    impl.last_pump_ms = impl.elapsedMs();
  }
}

std::int64_t SdlBackend::awaitInput(std::int64_t longest_ms) {
  Impl& impl = *impl_;
  const double start = impl.elapsedMs();
  const double end = start + static_cast<double>(longest_ms);
  for (;;) {
    impl.catchUp();
    impl.speaker.pauseWhenIdle();
    // Window events are handled without being queued, so a resize or an expose redraws the picture
    // and the wait goes on.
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
  // The time really spent, in whole milliseconds: a key 120.6 ms into a wait of 500 gives 120.
  return static_cast<std::int64_t>(impl.elapsedMs() - start);
}

void SdlBackend::sound(double freq_hz, double duration_ms) {
  impl_->speaker.sound(freq_hz, duration_ms);
}

}  // namespace calc
