// The page keeps its own copy of the key table (it runs before the program does): each key it
// sends must be the text the window and the scripts give the same key.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/cp437.h"
#include "platform/headless/script.h"
#include "platform/keys.h"

namespace calc {
namespace {

std::string pageScript() {
  std::ifstream in(CALC_PAGE_SCRIPT);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The key text of a code the page sends: an extended key from 256 up, else one character.
std::string textOfCode(int code, int extended) {
  if (code >= extended) return keys::extended(static_cast<char>(code - extended));
  return std::string(1, static_cast<char>(code));
}

TEST(PageKeys, EveryNamedKeyGivesTheTextOfItsScriptName) {
  const std::map<std::string, std::string> script_names = {
      {"Enter", "RETURN"},     {"Escape", "ESC"},     {"Backspace", "BACKSPACE"},
      {"Tab", "TAB"},          {"Home", "HOME"},      {"End", "END"},
      {"ArrowUp", "UP"},       {"ArrowDown", "DOWN"}, {"ArrowLeft", "LEFT"},
      {"ArrowRight", "RIGHT"}, {"PageUp", "PGUP"},    {"PageDown", "PGDN"},
      {"Insert", "INS"},       {"Delete", "DEL"}};
  const std::string script = pageScript();
  ASSERT_FALSE(script.empty());
  std::smatch match;
  ASSERT_TRUE(std::regex_search(script, match, std::regex(R"(const EXTENDED = (\d+);)")));
  const int extended = std::stoi(match[1]);
  ASSERT_TRUE(std::regex_search(script, match, std::regex(R"(const NAMED_KEYS = \{([^}]*)\})")));
  const std::string table = match[1];
  const std::regex entry(R"((\w+): (?:EXTENDED \+ )?(\d+))");
  std::set<std::string> checked;
  for (std::sregex_iterator it(table.begin(), table.end(), entry), end; it != end; ++it) {
    const std::string dom_name = (*it)[1];
    EXPECT_TRUE(checked.insert(dom_name).second) << dom_name << " twice";
    const bool is_extended = it->str().find("EXTENDED") != std::string::npos;
    const int code = std::stoi((*it)[2]) + (is_extended ? extended : 0);
    const auto name =
        dom_name.size() <= 3 && dom_name[0] == 'F' ? dom_name : script_names.at(dom_name);
    EXPECT_EQ(textOfCode(code, extended), keyFromName(name)) << dom_name;
  }
  // Every entry of the table was read (none written so that the pattern passes it over), and
  // the table holds the keys the page's players need.
  EXPECT_EQ(checked.size(), static_cast<std::size_t>(std::count(table.begin(), table.end(), ':')))
      << table;
  const std::set<std::string> wanted = {"Enter",     "Escape",    "Backspace",  "ArrowUp",
                                        "ArrowDown", "ArrowLeft", "ArrowRight", "PageUp",
                                        "PageDown",  "Home",      "End",        "Insert",
                                        "Delete",    "F1",        "F2"};
  EXPECT_EQ(checked, wanted);
  ASSERT_TRUE(std::regex_search(script, match, std::regex(R"(const CTRL_P = (\d+);)")));
  EXPECT_EQ(textOfCode(std::stoi(match[1]), extended), keys::kCtrlP);
}

// The accented letters the page sends are the code page's bytes the window and the scripts give
// the same letters: "\u00eb" typed in the page is code 137 as "key \u00eb" is.
TEST(PageKeys, AccentedLettersAreTheCodePagesBytes) {
  const std::string script = pageScript();
  std::smatch match;
  ASSERT_TRUE(
      std::regex_search(script, match, std::regex(R"(const CP437_LETTERS = \{([^}]*)\};)")));
  const std::string table = match[1];
  int checked = 0;
  const std::regex entry(R"((\d+): ((?:'[^']*'(?: \+\s*)?)+))");
  for (std::sregex_iterator it(table.begin(), table.end(), entry), end; it != end; ++it) {
    int code = std::stoi((*it)[1]);
    const std::string letters = (*it)[2];
    const std::regex escape(R"(\\u([0-9a-f]{4}))");
    for (std::sregex_iterator e(letters.begin(), letters.end(), escape), e_end; e != e_end;
         ++e, ++code) {
      const auto point = static_cast<char32_t>(std::stoi((*e)[1], nullptr, 16));
      std::string utf8;
      utf8 += static_cast<char>(0xC0 | (point >> 6));
      utf8 += static_cast<char>(0x80 | (point & 0x3F));
      EXPECT_EQ(keyFromName(utf8), std::string(1, static_cast<char>(code))) << code;
      EXPECT_TRUE(isCp437Letter(static_cast<unsigned char>(code))) << code;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 27 + 6 + 1);
}

}  // namespace
}  // namespace calc
