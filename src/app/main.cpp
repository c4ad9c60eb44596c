// calculia: the arithmetic tutor, in a window or headless under a key script.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/export_command.h"
#include "app/programs.h"
#include "app/runner.h"
#include "app/start_checks.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#include "platform/machine.h"
#ifdef CALC_WITH_SDL
#include "platform/sdl/sdl_backend.h"
#endif
#ifdef CALC_WITH_WEB
#include "platform/web/page_screens.h"
#include "platform/web/web_backend.h"
#endif

namespace {

constexpr const char* kUsage =
    "usage: calculia [--data-dir DIR] [--program NAME] [--child NAME | --children] [--no-pdf]\n"
    "                [--accelerated]\n"
    "       calculia --headless [--data-dir DIR] [--script FILE|-] [--program NAME]\n"
    "                [--child NAME | --children] [--clock HH:MM:SS] [--date YYYY-MM-DD]\n"
    "                [--no-pdf] [--trace]\n"
    "       calculia export [--data-dir DIR] [--child NAME] [--out DIR] [--date YYYY-MM-DD]\n";

constexpr const char* kHelp =
    "\n"
    "An arithmetic tutor for children, in a window or headless under a key script.\n"
    "\n"
    "  --data-dir DIR    the children's files (default: see below)\n"
    "  --program NAME    start at this program instead of WAKEUP1\n"
    "  --child NAME      start on this child's disks, without the choosing screen\n"
    "  --children        show the choosing screen even with one child (to add another)\n"
    "  --no-pdf          write printouts as text only (printer/job-N.txt), no PDF\n"
    "  --accelerated     draw the window through the GPU driver (default: software)\n"
    "  --headless        no window and no sound; keys from --script, a virtual clock\n"
    "  --script FILE|-   the key script (- reads standard input line by line)\n"
    "  --clock HH:MM:SS  the virtual clock's start (default 09:00:00)\n"
    "  --date YYYY-MM-DD the virtual day (default 2026-01-01)\n"
    "  --trace           print machine events as @ lines from the start\n"
    "  --help            this text\n"
    "  --version         the version\n"
    "  export            the children's results as CSV files (see the README)\n"
    "\n"
    "The data folder is --data-dir, else $CALCULIA_DATA_DIR, else $XDG_DATA_HOME/calculia.\n"
    "A child's disks are open in one program at a time: a second window for the same child\n"
    "says so and waits; headless, unless the child was picked on the choosing screen, it ends\n"
    "at once with exit status 3.\n"
    "\n"
    "Exit status: 0 done, 1 an expect line failed, 2 bad usage or the program cannot start\n"
    "(a named child's lock file read-only or a link included), 3 the child's disks are open\n"
    "in another program (headless).\n";

constexpr std::int64_t kDefaultClockMs = 9LL * 3600 * 1000;

struct Options {
  bool headless = false;
  bool trace = false;
  bool accelerated = false;
  bool pdf = true;
  std::string data_dir;
  std::string script;
  std::string program = "WAKEUP1";
  std::string child;
  bool choose_child = false;
  std::int64_t clock_ms = kDefaultClockMs;
  std::optional<calc::Date> date;
};

// One line, so a caller's log says what went wrong and nothing else.
int usageError(const std::string& why) {
  std::cerr << "calculia: " << why << " (calculia --help tells the options)\n";
  return 2;
}

int startError(const std::string& why) {
  std::cerr << "calculia: " << why << '\n';
  return 2;
}

// A school sets CALCULIA_DATA_DIR once for every computer, to a folder on its file share.
std::filesystem::path defaultDataRoot() {
  if (const char* shared = std::getenv("CALCULIA_DATA_DIR"); shared != nullptr && *shared != '\0') {
    return shared;
  }
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::filesystem::path(xdg) / "calculia";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "calculia";
  }
  return std::filesystem::current_path() / "calculia-data";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == "export") {
    return calc::exportCommand({args.begin() + 1, args.end()}, defaultDataRoot(), kUsage);
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&]() -> const std::string* {
      return i + 1 < args.size() ? &args[++i] : nullptr;
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--trace") {
      options.trace = true;
    } else if (arg == "--children") {
      options.choose_child = true;
    } else if (arg == "--accelerated") {
      options.accelerated = true;
    } else if (arg == "--no-pdf") {
      options.pdf = false;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage << kHelp;
      return 0;
    } else if (arg == "--version") {
      std::cout << "calculia " << CALC_VERSION << '\n';
      return 0;
    } else if (arg == "--data-dir" || arg == "--script" || arg == "--program" || arg == "--clock" ||
               arg == "--date" || arg == "--child") {
      const std::string* v = value();
      if (v == nullptr) return usageError(arg + " needs a value");
      if (arg == "--data-dir") options.data_dir = *v;
      if (arg == "--script") options.script = *v;
      if (arg == "--program") options.program = *v;
      if (arg == "--child") options.child = *v;
      if (arg == "--clock") {
        options.clock_ms = calc::parseClock(*v);
        if (options.clock_ms < 0) return usageError("--clock wants HH:MM:SS, not " + *v);
      }
      if (arg == "--date") {
        options.date = calc::parseDate(*v);
        if (!options.date) return usageError("--date wants a day as YYYY-MM-DD, not " + *v);
      }
    } else {
      return usageError("unknown option " + arg);
    }
  }
  if (calc::findProgram(options.program) == nullptr) {
    return usageError("no program named " + options.program);
  }
  if (!options.headless &&
      (!options.script.empty() || options.clock_ms != kDefaultClockMs || options.date)) {
    return usageError("--script, --clock and --date need --headless");
  }
#ifdef CALC_WITH_WEB
  options.pdf = false;  // the page offers the printouts as text
#else
  if (!options.headless) {
    if (const std::string why = calc::missingDisplay(); !why.empty()) return startError(why);
  }
#endif
  const std::filesystem::path data_root =
      options.data_dir.empty() ? defaultDataRoot() : std::filesystem::path(options.data_dir);
  const auto checkDataRoot = [&data_root] { return calc::unusableDataRoot(data_root); };

  std::unique_ptr<calc::Backend> backend;
  calc::Script script;
  std::ifstream script_file;
  calc::HeadlessBackend* headless = nullptr;
  if (options.headless) {
    if (const std::string why = checkDataRoot(); !why.empty()) return startError(why);
    if (options.script == "-") {
      script.streamFrom(std::cin);
    } else if (!options.script.empty()) {
      script_file.open(options.script);
      if (!script_file) return usageError("cannot read script " + options.script);
      std::string error;
      if (!script.loadAll(script_file, error)) {
        std::cerr << "calculia: " << error << '\n';
        return 2;
      }
    }
    auto owned = std::make_unique<calc::HeadlessBackend>(
        script, std::cout, options.clock_ms,
        options.date.value_or(calc::HeadlessBackend::kDefaultDate));
    headless = owned.get();
    headless->setFlushEachCommand(options.script == "-");
    backend = std::move(owned);
  } else {
#if defined(CALC_WITH_WEB)
    if (const std::string why = checkDataRoot(); !why.empty()) return startError(why);
    backend = std::make_unique<calc::WebBackend>();
#elif defined(CALC_WITH_SDL)
    // The display first: a run that cannot show its window makes no data folder.
    auto display = calc::SdlDisplay::connect(options.accelerated ? calc::WindowRenderer::Accelerated
                                                                 : calc::WindowRenderer::Software);
    if (!display) {
      return startError("cannot open a window (" + display.error() +
                        "); use --headless to run without one");
    }
    if (const std::string why = checkDataRoot(); !why.empty()) return startError(why);
    auto window = calc::SdlBackend::open(std::move(*display));
    if (!window) {
      return startError("cannot open a window (" + window.error() +
                        "); use --headless to run without one");
    }
    backend = std::make_unique<calc::SdlBackend>(std::move(*window));
#else
    return usageError("this build has no window; use --headless");
#endif
  }

  calc::Machine machine(*backend, data_root);
  machine.setTraceSink([flush = options.script == "-"](const std::string& line) {
    std::cout << line << '\n';
    if (flush) std::cout.flush();
  });
  machine.setTracing(options.trace);
  machine.printer().setPdf(options.pdf);
#ifdef CALC_WITH_WEB
  // A page is never closed by its program: the end is shown, and a key starts the run again.
  if (!options.headless) {
    for (;;) {
      calc::runForChild(machine, options.child, options.choose_child, options.program);
      std::cout.flush();
      calc::showEndedUntilKey(machine);
    }
  }
#endif
  const int status =
      calc::runForChild(machine, options.child, options.choose_child, options.program,
                        options.headless ? calc::WhenBusy::EndRun : calc::WhenBusy::AskOnScreen);
  std::cout.flush();
  return status;
}
