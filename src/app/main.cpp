// calculia: the arithmetic tutor, in a window or headless under a key script.
#include <iostream>
#include <string>
#include <vector>

#include "app/backend_choice.h"
#include "app/options.h"
#ifdef CALC_WITH_SERVER
#include "app/remote_run.h"
#endif
#include "app/runner.h"
#include "platform/machine.h"
#ifdef CALC_WITH_WEB
#include "platform/web/page_screens.h"
#endif

namespace {

// Every failure to start is one line, so a caller's log says what went wrong and nothing else.
int startError(const std::string& line) {
  std::cerr << "calculia: " << line << '\n';
  return 2;
}

int run(const calc::Options& options) {
#ifdef CALC_WITH_SERVER
  const std::optional<calc::ServerUrl> server_url = calc::parseServerUrl(options.server);
  if (!options.server.empty() && !server_url) {
    return startError(calc::usageLine("--server wants an http:// or https:// URL"));
  }
#endif
  const std::filesystem::path data_root =
      options.data_dir.empty() ? calc::defaultDataRoot() : std::filesystem::path(options.data_dir);
  auto chosen = calc::chooseBackend(options, data_root);
  if (!chosen) return startError(chosen.error());

  calc::Machine machine(*chosen->backend, data_root);
  machine.setTraceSink([flush = options.script == "-"](const std::string& line) {
    std::cout << line << '\n';
    if (flush) std::cout.flush();
  });
  machine.setTracing(options.trace);
#ifdef CALC_WITH_WEB
  machine.printer().setPdf(false);  // the page offers the printouts as text
  // A page is never closed by its program: the end is shown, and a key starts the run again.
  if (!options.headless) {
    for (;;) {
      calc::runForChild(machine, options.child, options.choose_child, options.program);
      std::cout.flush();
      calc::showEndedUntilKey(machine);
    }
  }
#else
  machine.printer().setPdf(options.pdf);
#endif
  const calc::WhenBusy when_busy =
      options.headless ? calc::WhenBusy::EndRun : calc::WhenBusy::AskOnScreen;
#ifdef CALC_WITH_SERVER
  if (server_url) {
    const int status = calc::runForServerPupil(
        machine, {*server_url, options.class_name, options.child, options.code}, options.program,
        when_busy);
    std::cout.flush();
    return status;
  }
#endif
  const int status =
      calc::runForChild(machine, options.child, options.choose_child, options.program, when_busy);
  std::cout.flush();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const calc::CommandLine line = calc::parseCommandLine({argv + 1, argv + argc});
  switch (line.asks) {
    case calc::CommandLine::Asks::Help:
      std::cout << calc::kUsageText << calc::kHelpText;
      return 0;
    case calc::CommandLine::Asks::Version:
      std::cout << "calculia " << CALC_VERSION << '\n';
      return 0;
    case calc::CommandLine::Asks::UsageError:
      return startError(calc::usageLine(line.error));
    case calc::CommandLine::Asks::Subcommand:
      return line.subcommand->run(line.subcommand_args, calc::defaultDataRoot());
    case calc::CommandLine::Asks::Run:
      break;
  }
  return run(line.options);
}
