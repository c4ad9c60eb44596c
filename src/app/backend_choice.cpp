/*
 * Turns the parsed options and the data folder into the backend for a run, or into a Failure with
 * the text to show. The headless path is taken when asked for; otherwise the build decides which
 * shown() exists: web first, then SDL, else a refusal. The paths that can succeed turn down an
 * unusable data folder before they read a script or open a window.
 */
#include "app/backend_choice.h"

#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "app/start_checks.h"
#include "platform/headless/headless_backend.h"
#ifdef CALC_WITH_SDL
#include "platform/sdl/sdl_backend.h"
#endif
#ifdef CALC_WITH_WEB
#include "platform/web/web_backend.h"
#endif

namespace calc {

namespace {

OrError<ChosenBackend> headless(const Options& options, const std::filesystem::path& data_root) {
  if (std::string why = unusableDataRoot(data_root); !why.empty()) return Failure{std::move(why)};
  ChosenBackend chosen;
  // Held by pointer beside the backend that is built on it, so the Script keeps its address when
  // the result is moved to the caller.
  chosen.script = std::make_unique<Script>();
  // "-" reads commands from standard input as the run goes on. A named file is loaded whole here,
  // so its errors show before the run starts, and no name leaves the script empty.
  if (options.script == "-") {
    chosen.script->streamFrom(std::cin);
  } else if (!options.script.empty()) {
    std::ifstream file(options.script);
    if (!file) return Failure{usageLine("cannot read script " + options.script)};
    std::string error;
    if (!chosen.script->loadAll(file, error)) return Failure{std::move(error)};
  }
  auto backend =
      std::make_unique<HeadlessBackend>(*chosen.script, std::cout, options.clock_ms,
                                        options.date.value_or(HeadlessBackend::kDefaultDate));
  // With commands arriving on standard input, whoever sends them may wait for the output of one
  // before sending the next.
  backend->setFlushEachCommand(options.script == "-");
  chosen.backend = std::move(backend);
  return chosen;
}

#if defined(CALC_WITH_WEB)
OrError<ChosenBackend> shown(const Options&, const std::filesystem::path& data_root) {
  if (std::string why = unusableDataRoot(data_root); !why.empty()) return Failure{std::move(why)};
  ChosenBackend chosen;
  chosen.backend = std::make_unique<WebBackend>();
  return chosen;
}
#elif defined(CALC_WITH_SDL)
OrError<ChosenBackend> shown(const Options& options, const std::filesystem::path& data_root) {
  // Checked first, so without a display that message is the one shown, even if the data folder is
  // unusable too.
  if (std::string why = missingDisplay(); !why.empty()) return Failure{std::move(why)};
  const auto cannot_open = [](const std::string& why) {
    return Failure{"cannot open a window (" + why + "); use --headless to run without one"};
  };
  auto display = SdlDisplay::connect(options.accelerated ? WindowRenderer::Accelerated
                                                         : WindowRenderer::Software);
  if (!display) return cannot_open(display.error());
  if (std::string why = unusableDataRoot(data_root); !why.empty()) return Failure{std::move(why)};
  // The connected display is handed over here and must not be used afterwards.
  auto window = SdlBackend::open(std::move(*display));
  if (!window) return cannot_open(window.error());
  ChosenBackend chosen;
  chosen.backend = std::make_unique<SdlBackend>(std::move(*window));
  return chosen;
}
#else
OrError<ChosenBackend> shown(const Options&, const std::filesystem::path&) {
  return Failure{usageLine("this build has no window; use --headless")};
}
#endif

}  // namespace

OrError<ChosenBackend> chooseBackend(const Options& options,
                                     const std::filesystem::path& data_root) {
  return options.headless ? headless(options, data_root) : shown(options, data_root);
}

}  // namespace calc
