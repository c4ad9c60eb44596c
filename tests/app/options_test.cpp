// The command line read into what a run asks for, before anything is opened or made.
#include "app/options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace calc {
namespace {

// Splits on runs of whitespace and knows no quoting, so an argument in these tests cannot hold a
// space or be empty.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// An empty list is a run, not a usage error. The date starts as no value, so that an unset one can
// be told from a given day.
TEST(Options, NoArgumentsRunTheWindowFromTheFirstProgramOnItsDefaults) {
  const CommandLine line = parseCommandLine({});
  ASSERT_EQ(line.asks, CommandLine::Asks::Run);
  const Options& options = line.options;
  EXPECT_FALSE(options.headless);
  EXPECT_FALSE(options.trace);
  EXPECT_FALSE(options.accelerated);
  EXPECT_TRUE(options.pdf);
  EXPECT_FALSE(options.choose_child);
  EXPECT_EQ(options.data_dir, "");
  EXPECT_EQ(options.script, "");
  EXPECT_EQ(options.program, "WAKEUP1");
  EXPECT_EQ(options.child, "");
  // The expected value follows the backend's constant, so a new default start time needs no edit
  // here.
  EXPECT_EQ(options.clock_ms, HeadlessBackend::kDefaultStartMs);
  EXPECT_FALSE(options.date.has_value());
}

// Each option lands in its own field, in any order, and a value is taken as it is written
// (a value that looks like an option included).
TEST(Options, EveryOptionSetsItsFieldAndOnlyThat) {
  const CommandLine line = parseCommandLine(
      words("--trace --headless --no-pdf --accelerated --children --data-dir d --script -"
            " --program PLAYHUB --child --anna --clock 13:04:05 --date 2027-02-03"));
  ASSERT_EQ(line.asks, CommandLine::Asks::Run) << line.error;
  const Options& options = line.options;
  EXPECT_TRUE(options.headless);
  EXPECT_TRUE(options.trace);
  EXPECT_TRUE(options.accelerated);
  EXPECT_FALSE(options.pdf);
  EXPECT_TRUE(options.choose_child);
  EXPECT_EQ(options.data_dir, "d");
  EXPECT_EQ(options.script, "-");
  EXPECT_EQ(options.program, "PLAYHUB");
  EXPECT_EQ(options.child, "--anna");
  // Milliseconds since midnight: 13 * 60 + 4 is 784 minutes, 784 * 60 + 5 is 47045 seconds, which
  // gives 47045000.
  EXPECT_EQ(options.clock_ms, ((13 * 60 + 4) * 60 + 5) * 1000);
  // This must stop the test when it fails, since the next line reads the optional's value.
  ASSERT_TRUE(options.date.has_value());
  EXPECT_EQ(*options.date, (Date{2027, 2, 3}));
}

// The code is kept as text, so 0042 keeps the leading zeros a number would lose. The pupil's name
// comes through --child, the same option that names a child without a server.
TEST(Options, ASchoolServersPupilNeedsTheClassTheNameAndTheCode) {
  const CommandLine line = parseCommandLine(
      words("--headless --server http://school:8080 --class 3B --child ANN --code 0042"));
  ASSERT_EQ(line.asks, CommandLine::Asks::Run) << line.error;
  EXPECT_EQ(line.options.server, "http://school:8080");
  EXPECT_EQ(line.options.class_name, "3B");
  EXPECT_EQ(line.options.child, "ANN");
  EXPECT_EQ(line.options.code, "0042");
}

// A repeat is no error: the later value replaces the earlier one, and the other options on the
// line are still read.
TEST(Options, TheLastOfARepeatedOptionCounts) {
  const CommandLine line = parseCommandLine(words("--child anna --child ben --program PARENTS"));
  ASSERT_EQ(line.asks, CommandLine::Asks::Run) << line.error;
  EXPECT_EQ(line.options.child, "ben");
  EXPECT_EQ(line.options.program, "PARENTS");
}

// The first help, version or unknown option from the left decides. In "--headless --help --bogus"
// the unknown word no longer matters, while "--bogus --help" has failed before the help is
// reached.
TEST(Options, HelpAndVersionWinOverWhatFollowsThemButNotOverAnEarlierError) {
  struct Case {
    std::string args;
    CommandLine::Asks asks;
  };
  const std::vector<Case> cases = {
      {"--help", CommandLine::Asks::Help},
      {"-h", CommandLine::Asks::Help},
      {"--headless --help --bogus", CommandLine::Asks::Help},
      {"--version", CommandLine::Asks::Version},
      {"--version --clock nonsense", CommandLine::Asks::Version},
      {"--bogus --help", CommandLine::Asks::UsageError},
      {"--script x --help", CommandLine::Asks::Help},  // the conflict is checked at the end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseCommandLine(words(c.args)).asks, c.asks) << c.args;
  }
}

TEST(Options, BadUsageSaysWhatIsWrongInAFewWords) {
  // Shared by the five server cases: four leave out one of the needed options, and the last has
  // them all but adds --children.
  const std::string server_wants = "--server wants --class, --child and --code, and no --children";
  struct Case {
    std::string args;
    std::string error;
  };
  // Where a value is missing, the option stands last, so no word is left for it to take. 9:00 has
  // the wrong shape, 24:00:00 is one past the last hour, and 2026-02-30 is well formed but no day
  // of the calendar. Messages are compared whole, so a change of wording has to be made here too.
  const std::vector<Case> cases = {
      {"--bogus", "unknown option --bogus"},
      {"headless", "unknown option headless"},
      {"--headless --data-dir", "--data-dir needs a value"},
      {"--headless --script", "--script needs a value"},
      {"--program", "--program needs a value"},
      {"--child", "--child needs a value"},
      {"--headless --clock", "--clock needs a value"},
      {"--headless --date", "--date needs a value"},
      {"--headless --clock 9:00", "--clock wants HH:MM:SS, not 9:00"},
      {"--headless --clock 24:00:00", "--clock wants HH:MM:SS, not 24:00:00"},
      {"--headless --date 2026-02-30", "--date wants a day as YYYY-MM-DD, not 2026-02-30"},
      {"--headless --program NOSUCH", "no program named NOSUCH"},
      {"--script x.script", "--script, --clock and --date need --headless"},
      {"--clock 10:00:00", "--script, --clock and --date need --headless"},
      {"--date 2026-05-05", "--script, --clock and --date need --headless"},
      {"--server http://s --class 3B --child ANN", server_wants},
      {"--server http://s --child ANN --code 1234", server_wants},
      {"--class 3B --child ANN --code 1234", server_wants},
      {"--server http://s --class 3B --code 1234", server_wants},
      {"--server http://s --class 3B --child ANN --code 1234 --children", server_wants},
  };
  for (const Case& c : cases) {
    const CommandLine line = parseCommandLine(words(c.args));
    EXPECT_EQ(line.asks, CommandLine::Asks::UsageError) << c.args;
    EXPECT_EQ(line.error, c.error) << c.args;
  }
  // The pointer to the help is added by usageLine; the parsed error does not carry it, as the
  // table above shows.
  EXPECT_EQ(usageLine("unknown option -x"),
            "unknown option -x (calculia --help tells the options)");
}

// A subcommand reads its own arguments: the run's options are not checked against them.
TEST(Options, ASubcommandFirstTakesEveryArgumentAfterIt) {
  // In a run --bogus would be an error; after export it is handed on in its place, and the
  // subcommand's own name is left out of the arguments.
  const CommandLine line = parseCommandLine(words("export --out o --bogus --help"));
  ASSERT_EQ(line.asks, CommandLine::Asks::Subcommand);
  // Checked first because the next line reads through the pointer.
  ASSERT_NE(line.subcommand, nullptr);
  EXPECT_EQ(line.subcommand->name, "export");
  EXPECT_EQ(line.subcommand_args, words("--out o --bogus --help"));
  // Only first: later it is an unknown option.
  EXPECT_EQ(parseCommandLine(words("--headless export")).error, "unknown option export");
}

// The help has to show each option after at least two spaces, as an indented entry does; a mention
// in running text after a single space does not count. The list is kept by hand, so a new option
// must be added to it.
TEST(Options, TheUsageNamesEveryOptionTheHelpExplains) {
  for (const char* option : {"--data-dir", "--program", "--child", "--children", "--no-pdf",
                             "--accelerated", "--headless", "--script", "--clock", "--date",
                             "--trace", "--server", "--class", "--code", "export"}) {
    EXPECT_NE(kUsageText.find(option), std::string_view::npos) << option;
    EXPECT_NE(kHelpText.find(std::string("  ") + option), std::string_view::npos) << option;
  }
}

}  // namespace
}  // namespace calc
