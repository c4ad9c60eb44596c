// Letters beyond ASCII: typed or read in UTF-8, kept as the code page's bytes the screen draws.
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

namespace calc {
namespace {

TEST(Cp437, Utf8TextBecomesTheCodePagesLettersAndBack) {
  struct Case {
    std::string utf8;
    std::optional<std::string> bytes;
  };
  const Case cases[] = {
      {"Zo\xC3\xAB_O'Neil", std::string("Zo\x89_O'Neil")},
      {"\xC3\x87"
       "a\xC3\xB1"
       "o \xC3\x9F",
       std::string("\x80"
                   "a\xA4"
                   "o \xE1")},
      {"plain", std::string("plain")},
      // A character the code page lacks is left out; one cut off at the end too.
      {"5\xE2\x82\xAC", std::string("5")},
      {"Zo\xC3", std::string("Zo")},
      // Code-page bytes are no UTF-8.
      {"Zo\x89", std::nullopt},
      {"\xC3\x28", std::nullopt},
      {"\xFF", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(utf8ToCp437(c.utf8), c.bytes);
    if (c.bytes && c.utf8.find('\xE2') == std::string::npos && c.utf8.back() != '\xC3') {
      EXPECT_EQ(cp437ToUtf8(*c.bytes), c.utf8);
    }
  }
}

TEST(Cp437, LettersAndTheirCapitals) {
  for (const int letter :
       std::initializer_list<int>{'a', 'Z', 0x80, 0x89, 0x9A, 0xA0, 0xA5, 0xE1}) {
    EXPECT_TRUE(isCp437Letter(static_cast<unsigned char>(letter))) << letter;
  }
  for (const int other : std::initializer_list<int>{'1', ' ', '_', 0x9B, 0x9F, 0xB3, 0xE0, 0xFE}) {
    EXPECT_FALSE(isCp437Letter(static_cast<unsigned char>(other))) << other;
  }
  EXPECT_EQ(cp437Upper('z'), 'Z');
  EXPECT_EQ(cp437Upper(0x81), 0x9A);  // u with diaeresis
  EXPECT_EQ(cp437Upper(0xA4), 0xA5);  // n with tilde
  EXPECT_EQ(cp437Upper(0x89), 0x89);  // e with diaeresis has no capital here
  EXPECT_EQ(cp437Upper('7'), '7');
}

}  // namespace
}  // namespace calc
