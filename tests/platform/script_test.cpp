/*
 * Checks the script language of the headless platform at three levels: key names turned into key
 * texts, single lines parsed, and a whole script loaded from a stream. Bad lines are reported
 * through an error text that names the line, counted from 1.
 */
#include "platform/headless/script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace calc {
namespace {

TEST(ScriptKeys, NamesStandForTheirKeyTexts) {
  // Extended keys are a zero byte and a second byte, so their strings need the explicit length 2;
  // without it they would end at the zero. Unknown names give an empty text.
  const std::pair<const char*, std::string> cases[] = {
      {"a", "a"},
      {"ESC", "\x1b"},
      {"RETURN", "\r"},
      {"BACKSPACE", "\b"},
      {"TAB", "\t"},
      {"SPACE", " "},
      {"UP", std::string("\0H", 2)},
      {"DOWN", std::string("\0P", 2)},
      {"LEFT", std::string("\0K", 2)},
      {"RIGHT", std::string("\0M", 2)},
      {"HOME", std::string("\0G", 2)},
      {"END", std::string("\0O", 2)},
      {"PGUP", std::string("\0I", 2)},
      {"PGDN", std::string("\0Q", 2)},
      {"INS", std::string("\0R", 2)},
      {"DEL", std::string("\0S", 2)},
      {"F1", std::string("\0;", 2)},
      {"F10", std::string("\0D", 2)},
      {"CTRL+P", "\x10"},
      {"CTRL+A", "\x01"},
      {"F11", ""},
      {"CTRL+1", ""},
      {"ESCAPE", ""},
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(keyFromName(name), key) << name;
}

TEST(ScriptLines, ParseOrSayWhichLineIsBad) {
  std::string error;
  // Comments and blank lines also give no result, so only the error text, left empty here, tells
  // them from bad lines.
  EXPECT_FALSE(parseScriptLine("  # a comment", 1, error));
  EXPECT_FALSE(parseScriptLine("", 2, error));
  EXPECT_TRUE(error.empty());
  const auto typed = parseScriptLine("type 12 3", 3, error);
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->text, "12 3");
  const auto waited = parseScriptLine("wait 0.25", 4, error);
  ASSERT_TRUE(waited);
  EXPECT_DOUBLE_EQ(waited->seconds, 0.25);
  EXPECT_TRUE(parseScriptLine("wait 86400", 5, error));
  // The waits include words and an overflow, 1e400, that standard number parsing can turn into NaN
  // or infinity.
  for (const char* bad : {"jump", "key", "key NOPE", "wait soon", "wait -1", "wait nan", "wait inf",
                          "wait -inf", "wait infinity", "wait 1e400", "wait 604801", "trace maybe",
                          "screen now", "expect", "png"}) {
    // Cleared each time, so that an earlier message cannot satisfy the check for this line.
    error.clear();
    EXPECT_FALSE(parseScriptLine(bad, 7, error)) << bad;
    EXPECT_NE(error.find("script line 7"), std::string::npos) << bad;
  }
}

TEST(Script, AWholeFileIsCheckedBeforeAnythingRuns) {
  // Two good lines come before the bad one, yet the load as a whole must fail.
  std::istringstream in("key a\nscreen\nfly away\n");
  Script script;
  std::string error;
  EXPECT_FALSE(script.loadAll(in, error));
  EXPECT_NE(error.find("script line 3"), std::string::npos);
}

}  // namespace
}  // namespace calc
