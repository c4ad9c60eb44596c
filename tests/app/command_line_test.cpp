// The program as a user starts it: help, version, and the one-line errors with status 2 that
// leave nothing behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace calc {
namespace {

using calc::test::TempDir;

struct Outcome {
  int status = -1;
  std::string out;  // standard output and standard error
};

// Runs the program with `args` (shell words) under `env` (an `env` prefix), and at most ten
// seconds, so a program that would run on for ever fails instead of hanging the test.
Outcome runCalculia(const std::string& env, const std::string& args, const TempDir& dir) {
  const std::filesystem::path out = dir.path() / "out.txt";
  const std::string command = "env " + env + " timeout 10 " CALC_BINARY " " + args + " >" +
                              out.string() + " 2>&1 </dev/null";
  const int raw = std::system(command.c_str());
  Outcome run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(out);
  std::ostringstream text;
  text << in.rdbuf();
  run.out = text.str();
  std::filesystem::remove(out);
  return run;
}

int lineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(CommandLine, HelpAndVersionSayWhatTheyShouldAndSucceed) {
  TempDir dir;
  const Outcome help = runCalculia("", "--help", dir);
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"usage: calculia", "--headless", "--data-dir", "--accelerated",
                             "--no-pdf", "--version", "Exit status"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option << "\n" << help.out;
  }
  const Outcome version = runCalculia("", "--version", dir);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("calculia ", 0), 0u) << version.out;
  EXPECT_EQ(lineCount(version.out), 1) << version.out;
}

TEST(CommandLine, BadUsageIsOneLineAndStatusTwo) {
  TempDir dir;
  struct Case {
    std::string args;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"--bogus", "calculia: unknown option --bogus"},
      {"--headless --data-dir", "--data-dir needs a value"},
      {"--headless --program NOSUCH", "no program named NOSUCH"},
      {"--script x.script", "need --headless"},
  };
  for (const Case& c : cases) {
    const Outcome run = runCalculia("", c.args, dir);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << c.args << ": " << run.out;
    EXPECT_EQ(lineCount(run.out), 1) << c.args << ": " << run.out;
  }
}

// With no display the window cannot be seen: say so, point at --headless, and stop, before
// any file or folder is made.
TEST(CommandLine, NoDisplayStopsAtOnceAndPointsAtHeadless) {
  TempDir dir;
  const std::filesystem::path data = dir.path() / "data";
  const std::vector<std::string> envs = {
      "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
      // Set, but nothing answers there.
      "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4093 XDG_RUNTIME_DIR=" + dir.path().string(),
  };
  for (const std::string& env : envs) {
    const Outcome run = runCalculia(env, "--data-dir " + data.string(), dir);
    EXPECT_EQ(run.status, 2) << env << ": " << run.out;
    EXPECT_NE(run.out.find("--headless"), std::string::npos) << run.out;
    EXPECT_EQ(lineCount(run.out), 1) << env << ": " << run.out;
    EXPECT_FALSE(std::filesystem::exists(data)) << env;
  }
}

TEST(CommandLine, ADataFolderThatCannotBeMadeOrWrittenIsToldWithStatusTwo) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "a-file";
  std::ofstream(file) << "x";
  for (const std::filesystem::path& root : {file, file / "data"}) {
    const Outcome run = runCalculia("", "--headless --data-dir " + root.string(), dir);
    EXPECT_EQ(run.status, 2) << root;
    EXPECT_NE(run.out.find("calculia: cannot make the data folder " + root.string()),
              std::string::npos)
        << run.out;
    EXPECT_EQ(lineCount(run.out), 1) << run.out;
  }
  // A folder no one may write in (a fresh kernel view of processes is such a one, even for
  // root).
  const Outcome proc = runCalculia("", "--headless --data-dir /proc/self", dir);
  EXPECT_EQ(proc.status, 2) << proc.out;
  EXPECT_NE(proc.out.find("calculia: cannot write in the data folder /proc/self"),
            std::string::npos)
      << proc.out;
}

TEST(CommandLine, AUsableDataFolderIsMadeAndLeftWithoutProbes) {
  TempDir dir;
  const std::filesystem::path data = dir.path() / "new" / "data";
  const Outcome run = runCalculia("", "--headless --data-dir " + data.string(), dir);
  EXPECT_EQ(run.status, 0) << run.out;
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    EXPECT_EQ(entry.path().filename().string().find(".calculia-probe"), std::string::npos);
  }
}

}  // namespace
}  // namespace calc
