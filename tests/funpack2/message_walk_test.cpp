#include "funpack2/message_walk.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "funpack2/catalogue.h"
#include "funpack2/personal_messages.h"
#include "funpack2_harness.h"
#include "shared/message_files.h"

namespace calc {
namespace {

using funpack2::catalogueTable;
using funpack2::MessageWalk;
using funpack2::SecretMessage;

const std::vector<std::string> kPersonal = {"MY DAD'S\rNAME IS\rTOM", "NUMERIA\rIS FUN",
                                            "ANNA\rLIKES TO\rSWIM"};

std::string joined(const funpack2::CatalogueEntry& entry) {
  std::string text;
  for (const std::string_view line : entry.answer) {
    if (line.empty()) break;
    if (!text.empty()) text += '\r';
    text += line;
  }
  return text;
}

// Where a built-in answer stands: its category and the entry numbers (from 1) that hold it.
struct Place {
  MessageCategory category = MessageCategory::Personal;
  std::set<int> entries;
};
Place placeOf(const std::string& answer) {
  for (const MessageCategory c :
       {MessageCategory::Jokes, MessageCategory::Safety, MessageCategory::Ecology}) {
    Place place{c, {}};
    const auto table = catalogueTable(c);
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (joined(table[i]) == answer) place.entries.insert(static_cast<int>(i) + 1);
    }
    if (!place.entries.empty()) return place;
  }
  return {};
}

TEST(Catalogue, TablesAsTheDiskHasThem) {
  const auto jokes = catalogueTable(MessageCategory::Jokes);
  ASSERT_EQ(jokes.size(), 21U);
  EXPECT_EQ(catalogueTable(MessageCategory::Safety).size(), 24U);
  EXPECT_EQ(catalogueTable(MessageCategory::Ecology).size(), 18U);
  EXPECT_TRUE(catalogueTable(MessageCategory::Personal).empty());
  EXPECT_EQ(joined(jokes[0]), "CLOSE THE\rDOOR!  I'M\rDRESSING");
  EXPECT_EQ(joined(jokes[2]), joined(jokes[4]));
  EXPECT_EQ(jokes[2].question, jokes[4].question);
  EXPECT_EQ(catalogueTable(MessageCategory::Ecology)[12].question[1],
            "THINGS.  WHAT IS SOMETHING THAT CAN'T");
  // Every answer fits the code's four rows of 13 letters, with at most 17 letters to find.
  for (const MessageCategory c :
       {MessageCategory::Jokes, MessageCategory::Safety, MessageCategory::Ecology}) {
    for (const auto& entry : catalogueTable(c)) {
      EXPECT_TRUE(funpack2::usableMessage(joined(entry))) << joined(entry);
      std::set<char> letters;
      for (const char ch : joined(entry)) {
        if (ch >= 'A' && ch <= 'Z') letters.insert(ch);
      }
      EXPECT_LE(letters.size(), 17U) << joined(entry);
    }
  }
}

TEST(MessageWalk, TheNameStandsInTheClockRiddle) {
  test::ProgramRun run;
  MessageWalk walk(run.machine(), 2, "ANNA", false);
  std::optional<SecretMessage> riddle;
  for (int i = 0; i < 200 && !riddle; ++i) {
    SecretMessage m = walk.next();
    if (m.answer == "TO SEE\rTIME FLY") riddle = m;
  }
  ASSERT_TRUE(riddle);
  EXPECT_EQ(riddle->question[0], "WHY DID ANNA");
  EXPECT_EQ(riddle->question[1], "THROW THE CLOCK OUT THE WINDOW?");
  EXPECT_TRUE(riddle->show_question);
}

// One category on: every message from it, the walk moving on 1 to 3 entries and wrapping.
TEST(MessageWalk, OneCategoryWalksItsTable) {
  const std::pair<int, MessageCategory> cases[] = {
      {2, MessageCategory::Jokes}, {8, MessageCategory::Safety}, {16, MessageCategory::Ecology}};
  for (const auto& [byte, category] : cases) {
    SCOPED_TRACE("category byte " + std::to_string(byte));
    test::ProgramRun run;
    run.machine().randomize(7);
    MessageWalk walk(run.machine(), byte, "ANNA", false);
    const int n = static_cast<int>(catalogueTable(category).size());
    std::set<int> previous = {0};
    std::set<int> seen;
    int wraps = 0;
    for (int i = 0; i < 60; ++i) {
      const SecretMessage m = walk.next();
      const Place place = placeOf(m.answer);
      ASSERT_EQ(place.category, category) << m.answer;
      EXPECT_TRUE(m.show_question);
      EXPECT_FALSE(m.question[0].empty());
      // Some earlier place (entries 3 and 5 are alike) is 1 to 3 steps behind.
      bool step_ok = false;
      std::set<int> now;
      for (const int before : previous) {
        for (int step = 1; step <= 3; ++step) {
          const int next = (before + step - 1) % n + 1;
          if (place.entries.count(next) != 0) {
            step_ok = true;
            now.insert(next);
            if (next < before) ++wraps;
          }
        }
      }
      EXPECT_TRUE(step_ok) << "entry " << *place.entries.begin() << " after " << *previous.begin();
      previous = now;
      seen.insert(now.begin(), now.end());
    }
    EXPECT_GT(wraps, 0);
    EXPECT_GE(static_cast<int>(seen.size()), n - 2);
  }
}

TEST(MessageWalk, PersonalOnlyNeedsNoQuestion) {
  test::ProgramRun run;
  writeMess(run.disk(), "ANNA", kPersonal);
  MessageWalk walk(run.machine(), 4, "ANNA", false);
  for (int i = 0; i < 9; ++i) {
    const SecretMessage m = walk.next();
    EXPECT_NE(std::find(kPersonal.begin(), kPersonal.end(), m.answer), kPersonal.end()) << m.answer;
    EXPECT_FALSE(m.show_question);
    EXPECT_TRUE(m.question[0].empty());
  }
}

// All four on: jokes come half as often as each other category (1 in 7 against 2 in 7), and
// the walk value carries over from one table to the next.
TEST(MessageWalk, AllFourCategories) {
  test::ProgramRun run;
  writeMess(run.disk(), "ANNA", kPersonal);
  run.machine().randomize(99);
  MessageWalk walk(run.machine(), 30, "ANNA", false);
  std::map<MessageCategory, int> count;
  std::set<int> previous = {0};
  int carried = 0;
  constexpr int kDraws = 1400;
  for (int i = 0; i < kDraws; ++i) {
    const SecretMessage m = walk.next();
    const Place place = placeOf(m.answer);
    ++count[place.category];
    if (place.category == MessageCategory::Personal) continue;
    const int n = static_cast<int>(catalogueTable(place.category).size());
    std::set<int> now;
    for (const int before : previous) {
      for (int step = 1; step <= 3; ++step) {
        if (place.entries.count((before + step - 1) % n + 1) != 0) {
          now.insert((before + step - 1) % n + 1);
        }
      }
    }
    ASSERT_FALSE(now.empty()) << "message " << i << ": " << m.answer;
    carried += now.size() == 1 ? 1 : 0;
    previous = now;
  }
  EXPECT_NEAR(count[MessageCategory::Jokes], kDraws / 7, 45);
  for (const MessageCategory c :
       {MessageCategory::Personal, MessageCategory::Safety, MessageCategory::Ecology}) {
    EXPECT_NEAR(count[c], 2 * kDraws / 7, 60) << static_cast<int>(c);
  }
  EXPECT_GT(carried, kDraws / 2);
}

// A byte naming no category (no SECMESS.DAT yet, or only the unused bits) allows all four.
TEST(MessageWalk, NoCategoryByteMeansAll) {
  for (const int byte : {0, 1, 64, 129}) {
    test::ProgramRun run;
    writeMess(run.disk(), "ANNA", kPersonal);
    MessageWalk walk(run.machine(), byte, "ANNA", false);
    std::set<MessageCategory> categories;
    for (int i = 0; i < 200; ++i) categories.insert(placeOf(walk.next().answer).category);
    EXPECT_EQ(categories.size(), 4U) << "byte " << byte;
  }
}

// A MESS that gives no message the puzzle can show never hangs the walk: the built-in
// categories that are on take over (all three when only personal messages were on).
TEST(MessageWalk, NoUsablePersonalMessageFallsBack) {
  const std::pair<std::string, std::function<void(Folder&)>> cases[] = {
      {"missing", [](Folder& d) { d.remove("MESS"); }},
      {"empty", [](Folder& d) { d.write("MESS", ""); }},
      {"short header", [](Folder& d) { d.write("MESS", "ANNA    2"); }},
      {"header only", [](Folder& d) { writeMess(d, "ANNA", {}); }},
      {"records promised, not there",
       [](Folder& d) {
         writeMess(d, "ANNA", {});
         writeMessLastUnused(d, 9);
         std::string header = readMessRecord(d, 1);
         header.replace(24, 4, " 9  ");
         writeMessRecord(d, 1, header);
       }},
      {"nothing usable",
       [](Folder& d) {
         writeMess(d, "ANNA", {"FOURTEEN CHARS\rX", "A\rB\rC\rD\rE", "123  456", ""});
       }},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    for (const int byte : {4, 6, 20}) {
      test::ProgramRun run;
      make(run.disk());
      const auto before = run.disk().read("MESS");
      MessageWalk walk(run.machine(), byte, "ANNA", false);
      std::set<MessageCategory> categories;
      for (int i = 0; i < 60; ++i) {
        const SecretMessage m = walk.next();
        ASSERT_FALSE(m.answer.empty());
        categories.insert(placeOf(m.answer).category);
      }
      EXPECT_EQ(categories.count(MessageCategory::Personal), 0U) << "byte " << byte;
      const std::map<int, std::size_t> kinds = {{4, 3}, {6, 1}, {20, 1}};
      EXPECT_EQ(categories.size(), kinds.at(byte)) << "byte " << byte;
      if (byte == 6) {
        EXPECT_EQ(categories.count(MessageCategory::Jokes), 1U);
      }
      if (byte == 20) {
        EXPECT_EQ(categories.count(MessageCategory::Ecology), 1U);
      }
      // A missing file is made empty by opening it, as any record file is.
      EXPECT_EQ(run.disk().read("MESS").value_or(""), before.value_or(""))
          << "the file is left as it was";
    }
  }
}

// Three messages and r = 4: three requests give the three messages, each once, counting r down
// in the header; the fourth starts the deck again.
TEST(PersonalMessages, TheDeckIsUsedUpBeforeAnyRepeats) {
  test::ProgramRun run;
  writeMess(run.disk(), "ANNA", kPersonal);
  ASSERT_EQ(readMessHeader(run.disk()).last_unused, 4);
  for (int round = 0; round < 3; ++round) {
    std::set<std::string> drawn;
    for (int i = 0; i < 3; ++i) {
      const auto message = funpack2::drawPersonalMessage(run.machine());
      ASSERT_TRUE(message);
      drawn.insert(*message);
      EXPECT_EQ(readMessHeader(run.disk()).last_unused, i == 2 ? 4 : 3 - i);
      EXPECT_EQ(readMessHeader(run.disk()).last_record, 4);
    }
    EXPECT_EQ(drawn, std::set<std::string>(kPersonal.begin(), kPersonal.end()));
  }
  EXPECT_EQ(readMessRecord(run.disk(), 1).substr(0, 20), "ANNA                ");
}

// A message the layout cannot hold (a line over 13 characters, five lines, no letter) is passed
// over; the deck still turns.
TEST(PersonalMessages, UnusableMessagesArePassedOver) {
  test::ProgramRun run;
  writeMess(run.disk(), "ANNA", {"FOURTEEN CHARS", "NUMERIA\rIS FUN", "A\rB\rC\rD\rE", "42 !"});
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(funpack2::drawPersonalMessage(run.machine()), "NUMERIA\rIS FUN");
  }
  EXPECT_TRUE(funpack2::usableMessage("A\rB\rC\rD"));
  EXPECT_TRUE(funpack2::usableMessage("SNAP,CRACKLE,"));
  EXPECT_FALSE(funpack2::usableMessage("SNAP,CRACKLE,!"));
  EXPECT_FALSE(funpack2::usableMessage(std::string("AB\0C", 4)));
}

// A header that points past its last record starts the deck at the last record.
TEST(PersonalMessages, AWrongCountInTheHeaderIsMended) {
  test::ProgramRun run;
  writeMess(run.disk(), "ANNA", kPersonal);
  for (const int unused : {0, 1, 17}) {
    writeMessLastUnused(run.disk(), unused);
    ASSERT_TRUE(funpack2::drawPersonalMessage(run.machine()));
    EXPECT_EQ(readMessHeader(run.disk()).last_unused, 3) << "stored " << unused;
  }
}

// A header whose last-record field names no message record hides none of those the file holds.
TEST(PersonalMessages, ADamagedLastRecordFieldUsesTheRecordsThere) {
  for (const std::string field : {"0   ", "-5  ", "WXYZ", "1   "}) {
    test::ProgramRun run;
    writeMess(run.disk(), "ANNA", kPersonal);
    std::string header = readMessRecord(run.disk(), 1);
    header.replace(24, 4, field);
    writeMessRecord(run.disk(), 1, header);
    std::set<std::string> drawn;
    for (int i = 0; i < 3; ++i) {
      const auto message = funpack2::drawPersonalMessage(run.machine());
      ASSERT_TRUE(message) << "field " << field;
      drawn.insert(*message);
    }
    EXPECT_EQ(drawn, std::set<std::string>(kPersonal.begin(), kPersonal.end())) << field;
  }
}

}  // namespace
}  // namespace calc
