#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date.h"
#include "platform/headless/headless_backend.h"

namespace calc {

// How a run starts, as its command line says. Reading them opens and makes nothing.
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
  std::int64_t clock_ms = HeadlessBackend::kDefaultStartMs;
  std::optional<Date> date;
  // A pupil of a school server: its URL, the class (name or code), the sign-in code; the
  // pupil's name is `child`.
  std::string server;
  std::string class_name;
  std::string code;
};

// A command of its own after the program's name (`calculia export ...`), which reads the
// arguments after its name itself. Returns the exit status.
struct Subcommand {
  std::string_view name;
  int (*run)(const std::vector<std::string>& args, const std::filesystem::path& default_data_root);
};

// What a command line asks for.
struct CommandLine {
  enum class Asks { Run, Subcommand, Help, Version, UsageError };
  Asks asks = Asks::Run;
  Options options;                         // for Run
  const Subcommand* subcommand = nullptr;  // for Subcommand, with the arguments after its name
  std::vector<std::string> subcommand_args;
  std::string error;  // for UsageError: what is wrong, in a few words
};

// The arguments after the program's name.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// The usage lines and, after them for --help, what each option does.
extern const std::string_view kUsageText;
extern const std::string_view kHelpText;

// A usage error as the one line shown: what is wrong, and where the options are told.
std::string usageLine(const std::string& why);

// The data folder when --data-dir names none: a school sets CALCULIA_DATA_DIR once for every
// computer, to a folder on its file share.
std::filesystem::path defaultDataRoot();

}  // namespace calc
