/*
 * Turns the command line into a CommandLine that says what to do, without doing it.
 * parseCommandLine first looks for a subcommand, whose arguments it passes on unread, then matches
 * each argument against the tables of flags and value options, which write into Options. conflict
 * checks the finished options together, and the first mistake found replaces the whole result with
 * a usage error. A new plain option needs a table entry and its help text, with no change to the
 * loop. defaultDataRoot works apart from this, from the environment.
 */
#include "app/options.h"

#include <array>
#include <cstdlib>

#include "app/export_command.h"
#include "app/programs.h"
#ifdef CALC_WITH_SERVER
#include <iostream>

#include "server/classroom_command.h"
#include "server/serve_command.h"
#endif

namespace calc {

// The closing semicolon has its own line so that the text ends properly with or without the
// server's lines. The export command gets this same text for its own usage errors.
const std::string_view kUsageText =
    "usage: calculia [--data-dir DIR] [--program NAME] [--child NAME | --children] [--no-pdf]\n"
    "                [--accelerated]\n"
    "       calculia --headless [--data-dir DIR] [--script FILE|-] [--program NAME]\n"
    "                [--child NAME | --children] [--clock HH:MM:SS] [--date YYYY-MM-DD]\n"
    "                [--no-pdf] [--trace]\n"
    "       calculia [--headless ...] --server URL --class CLASS --child NAME --code CODE\n"
    "       calculia export [--data-dir DIR] [--child NAME] [--out DIR] [--date YYYY-MM-DD]\n"
#ifdef CALC_WITH_SERVER
    "       calculia serve [--data-dir DIR] [--listen HOST:PORT] [--database URL] ...\n"
    "       calculia classroom [--data-dir DIR] [--database URL] COMMAND ...\n"
#endif
    ;

// Opens with a blank line because --help prints it straight after the usage text.
const std::string_view kHelpText =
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
    "  --server URL      play the pupil's disks kept on the school server at URL\n"
    "  --class CLASS     the pupil's class on the server (its name or class code)\n"
    "  --code CODE       the pupil's sign-in code (with --server and --child)\n"
    "  --help            this text\n"
    "  --version         the version\n"
    "  export            the children's results as CSV files (see the README)\n"
#ifdef CALC_WITH_SERVER
    "  serve             the school server (calculia serve --help)\n"
    "  classroom         the school server's classes and pupils (calculia classroom --help)\n"
#endif
    "\n"
    "The data folder is --data-dir, else $CALCULIA_DATA_DIR, else $XDG_DATA_HOME/calculia.\n"
    "A child's disks are open in one program at a time: a second window for the same child\n"
    "says so and waits; headless, unless the child was picked on the choosing screen, it ends\n"
    "at once with exit status 3.\n"
    "\n"
    "Exit status: 0 done, 1 an expect line failed, 2 bad usage or the program cannot start\n"
    "(a named child's lock file read-only or a link included), 3 the child's disks are open\n"
    "in another program (headless).\n";

namespace {

// parseCommandLine hands out pointers to these entries, so the table must last as long as the
// program. The lambdas capture nothing, which lets them become the plain function pointers that
// Subcommand holds.
const std::array kSubcommands = {
    Subcommand{"export",
               [](const std::vector<std::string>& args, const std::filesystem::path& root) {
                 // exportCommand wants the usage text as a third argument, which the shared
                 // signature has no place for.
                 return exportCommand(args, root, kUsageText);
               }},
#ifdef CALC_WITH_SERVER
    Subcommand{"serve", server::serveCommand},
    Subcommand{"classroom",
               [](const std::vector<std::string>& args, const std::filesystem::path& root) {
                 // The streams are handed over here, so the command itself need not name the
                 // standard ones.
                 return server::classroomCommand(args, root, std::cin, std::cout, std::cerr);
               }},
#endif
};

// An option on its own.
struct Flag {
  std::string_view name;
  // A pointer to the member to set, so one line in the parsing loop serves every flag.
  bool Options::*field;
  // What the field becomes when the flag is given, not whether it was given: --no-pdf stores false
  // in pdf, which starts out true.
  bool value;
};

const std::array kFlags = {
    Flag{"--headless", &Options::headless, true},
    Flag{"--trace", &Options::trace, true},
    Flag{"--children", &Options::choose_child, true},
    Flag{"--accelerated", &Options::accelerated, true},
    Flag{"--no-pdf", &Options::pdf, false},
};

// An option with the value after it; take() says what is wrong with the value, "" when taken.
struct ValueOption {
  std::string_view name;
  std::string (*take)(Options& options, const std::string& value);
};

// Most entries store the text as it is and leave checks to conflict or to the code that uses it.
// The clock and the date are converted here, so a bad one is reported with the text that was
// typed.
const std::array kValueOptions = {
    ValueOption{"--data-dir",
                [](Options& options, const std::string& value) {
                  options.data_dir = value;
                  return std::string();
                }},
    ValueOption{"--script",
                [](Options& options, const std::string& value) {
                  options.script = value;
                  return std::string();
                }},
    ValueOption{"--program",
                [](Options& options, const std::string& value) {
                  options.program = value;
                  return std::string();
                }},
    ValueOption{"--child",
                [](Options& options, const std::string& value) {
                  options.child = value;
                  return std::string();
                }},
    ValueOption{"--server",
                [](Options& options, const std::string& value) {
                  options.server = value;
                  return std::string();
                }},
    ValueOption{"--class",
                [](Options& options, const std::string& value) {
                  options.class_name = value;
                  return std::string();
                }},
    ValueOption{"--code",
                [](Options& options, const std::string& value) {
                  options.code = value;
                  return std::string();
                }},
    ValueOption{"--clock",
                [](Options& options, const std::string& value) {
                  // A negative time marks text that could not be read. It does stay in the
                  // options, but the message returned makes parseCommandLine drop them.
                  options.clock_ms = parseClock(value);
                  return options.clock_ms < 0 ? "--clock wants HH:MM:SS, not " + value
                                              : std::string();
                }},
    ValueOption{"--date",
                [](Options& options, const std::string& value) {
                  // An empty optional after this means the text was no date, since a value was
                  // certainly given.
                  options.date = parseDate(value);
                  return options.date ? std::string()
                                      : "--date wants a day as YYYY-MM-DD, not " + value;
                }},
};

// Works for any table whose entries have a name. The match is exact, including case, and the
// pointer returned leads into the table itself; nullptr means no such name.
template <typename Table>
auto findNamed(const Table& table, std::string_view name) -> decltype(&table[0]) {
  for (const auto& entry : table) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// Starts from a fresh CommandLine, so options read before the mistake do not reach the caller.
CommandLine usageError(std::string why) {
  CommandLine line;
  line.asks = CommandLine::Asks::UsageError;
  line.error = std::move(why);
  return line;
}

// What the options ask for together that none of them asks for alone.
std::string conflict(const Options& options) {
  // Looks the name up as the runner's table does, ignoring case, so wakeup1 passes. The default
  // name is checked too.
  if (findProgram(options.program) == nullptr) return "no program named " + options.program;
  // Whether an option was given is judged by its value differing from the default, as Options
  // keeps no record of what was typed.
  if (!options.headless && (!options.script.empty() ||
                            options.clock_ms != HeadlessBackend::kDefaultStartMs || options.date)) {
    return "--script, --clock and --date need --headless";
  }
  const bool server = !options.server.empty();
  // The class and the code must be there exactly when the server is. --class 3B alone fails
  // because server is false and the class is not empty; --child alone passes, since it also serves
  // for local disks.
  if (server != !options.class_name.empty() || server != !options.code.empty() ||
      (server && (options.child.empty() || options.choose_child))) {
    return "--server wants --class, --child and --code, and no --children";
  }
#ifdef CALC_WITH_WEB
  // Comes after the check above, so an incomplete set of server options gets that message first.
  if (server) return "the page signs in to its school server itself";
#endif
  return "";
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  if (!args.empty()) {
    // Only the first argument can name a subcommand: in --trace export the second word is an
    // unknown option.
    if (const Subcommand* subcommand = findNamed(kSubcommands, args.front())) {
      line.asks = CommandLine::Asks::Subcommand;
      line.subcommand = subcommand;
      line.subcommand_args.assign(args.begin() + 1, args.end());
      return line;
    }
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Ends the reading at once, so later arguments and conflicts do not matter. A mistake before
    // it still wins, because the arguments are taken in order.
    if (arg == "--help" || arg == "-h") {
      line.asks = CommandLine::Asks::Help;
      return line;
    }
    if (arg == "--version") {
      line.asks = CommandLine::Asks::Version;
      return line;
    }
    if (const Flag* flag = findNamed(kFlags, arg)) {
      // The arrow binds tighter than the dot-star, so this sets the member that flag->field points
      // to.
      line.options.*flag->field = flag->value;
    } else if (const ValueOption* option = findNamed(kValueOptions, arg)) {
      if (i + 1 == args.size()) return usageError(arg + " needs a value");
      // Stepping i here keeps the value from being read as an option. For --child ANN at 0, i
      // becomes 1 and the loop goes on at 2. A repeated option overwrites the earlier value.
      if (std::string why = option->take(line.options, args[++i]); !why.empty()) {
        return usageError(std::move(why));
      }
    } else {
      return usageError("unknown option " + arg);
    }
  }
  // Left until everything is read, so --script may come before --headless.
  if (std::string why = conflict(line.options); !why.empty()) return usageError(std::move(why));
  return line;
}

std::string usageLine(const std::string& why) {
  return why + " (calculia --help tells the options)";
}

// The first variable that is set and not empty decides. CALCULIA_DATA_DIR is used as it stands,
// while the others get a folder of the program's own below them: a HOME of /home/ann gives
// /home/ann/.local/share/calculia. Without any of them it is a folder in the current directory.
// Nothing is created here.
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

}  // namespace calc
