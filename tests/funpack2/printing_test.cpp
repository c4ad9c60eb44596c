#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "funpack2/catalogue.h"
#include "funpack2_harness.h"
#include "platform/keys.h"
#include "support/file_bytes.h"

namespace calc {
namespace {

using test::Funpack2Run;

const std::vector<std::string> kPersonal = {"MY DAD'S\rNAME IS\rTOM", "NUMERIA\rIS FUN",
                                            "ANNA\rLIKES TO\rSWIM"};

// The text files of the printer jobs (each also has a PDF beside it).
std::vector<std::filesystem::path> jobs(Machine& m) {
  std::vector<std::filesystem::path> files;
  const auto folder = m.dataRoot() / "printer";
  if (!std::filesystem::exists(folder)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  return files;
}

std::vector<std::string> linesOf(const std::string& page) {
  std::vector<std::string> lines;
  std::istringstream in(page);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines of each page of a job; every page ends in a form feed.
std::vector<std::vector<std::string>> pagesOf(const std::string& job) {
  std::vector<std::vector<std::string>> pages;
  std::size_t start = 0;
  for (auto end = job.find('\f'); end != std::string::npos; end = job.find('\f', start)) {
    pages.push_back(linesOf(job.substr(start, end - start)));
    start = end + 1;
  }
  EXPECT_EQ(start, job.size()) << "nothing after the last form feed";
  return pages;
}

constexpr std::size_t kPageLines = 10 + 1 + 5 + 25;

// The parent's listing: "HOW MANY?", that many personal messages in code, one page each in
// one printer job, then back to PARENTS.
TEST(Printing, PersonalMessagesInCodeThenParents) {
  Funpack2Run run;
  run.usePersonal(kPersonal);
  writeMessageCategories(run.disk(), 8);  // printing takes personal messages whatever is on
  run.block.parentRequest = 1;
  run.watchScreens();
  run.type("x13\b\b2\r");
  const HandOver hand_over = run.run();
  EXPECT_EQ(hand_over.program, "PARENTS");
  EXPECT_TRUE(run.everShown("HOW MANY?  13"));
  EXPECT_FALSE(run.everShown("I AM GETTING A MESSAGE READY"));
  const auto files = jobs(run.machine());
  ASSERT_EQ(files.size(), 1U);
  const auto pages = pagesOf(test::fileBytes(files[0]));
  ASSERT_EQ(pages.size(), 2U);
  std::vector<std::string> messages;
  for (const auto& lines : pages) {
    ASSERT_EQ(lines.size(), kPageLines);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "");
    EXPECT_EQ(lines[10], "A SECRET MESSAGE FOR ANNA");
    for (int i = 11; i < 16; ++i)
      EXPECT_EQ(lines[static_cast<std::size_t>(i)], "") << "no question";
    for (std::size_t i = 16; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].size(), 60U) << "line " << i;
      EXPECT_EQ(lines[i].substr(0, 20), std::string(20, ' '));
    }
    // The screen from row 1: code on rows 2, 5, 8, punctuation above, the problem list.
    const auto row = [&](int n) { return lines[15 + static_cast<std::size_t>(n)].substr(20); };
    EXPECT_NE(row(2).find_first_not_of(' '), std::string::npos);
    EXPECT_EQ(row(12), std::string(40, '_'));
    EXPECT_EQ(row(13).substr(7, 2), " =");
    EXPECT_EQ(row(25).substr(6, 25), "PRESS ESC ANYTIME TO STOP");
    EXPECT_EQ(row(14).find("?"), std::string::npos) << "no marker on paper";
    // Which message: TOM has an apostrophe, SWIM a 3-line code, NUMERIA two lines.
    if (row(1).find('\'') != std::string::npos) {
      messages.push_back("DAD");
    } else if (row(8).find_first_not_of(' ') == std::string::npos) {
      messages.push_back("NUMERIA");
    } else {
      messages.push_back("SWIM");
    }
  }
  EXPECT_NE(messages[0], messages[1]) << "the deck gives two different messages";
  EXPECT_EQ(readMessHeader(run.disk()).last_unused, 2);
}

TEST(Printing, NothingOrEscPrintsNothing) {
  for (const std::string& typed :
       {std::string(keys::kReturn), std::string("0\r"), std::string("3\x1b")}) {
    Funpack2Run run;
    run.usePersonal(kPersonal);
    run.block.parentRequest = 1;
    run.type(typed);
    EXPECT_EQ(run.run().program, "PARENTS");
    EXPECT_TRUE(jobs(run.machine()).empty());
    EXPECT_EQ(readMessHeader(run.disk()).last_unused, 4);
  }
}

// A printer that is not ready is waited for; nothing of the page is lost.
TEST(Printing, APrinterFaultIsWaitedFor) {
  Funpack2Run run;
  run.usePersonal(kPersonal);
  run.block.parentRequest = 1;
  run.machine().printer().setReady(false);
  int notices = 0;
  run.type("1\r");
  run.step = [&](Machine& m) {
    ASSERT_TRUE(run.shows("CHECK THE PRINTER."));
    ASSERT_TRUE(run.shows("WHEN CORRECTED TOUCH ANY KEY."));
    if (++notices == 2) m.printer().setReady(true);
    run.type(" ");
  };
  EXPECT_EQ(run.run().program, "PARENTS");
  EXPECT_EQ(notices, 2);
  const auto files = jobs(run.machine());
  ASSERT_EQ(files.size(), 1U);
  const auto pages = pagesOf(test::fileBytes(files[0]));
  ASSERT_EQ(pages.size(), 1U);
  ASSERT_EQ(pages[0].size(), kPageLines);
  EXPECT_EQ(pages[0][10], "A SECRET MESSAGE FOR ANNA");
  for (const std::string& line : pages[0]) {
    EXPECT_EQ(line.find("CHECK THE PRINTER."), std::string::npos) << "the page, not the notice";
  }
}

TEST(Printing, EscAtAPrinterFaultGoesBack) {
  Funpack2Run run;
  run.usePersonal(kPersonal);
  run.block.parentRequest = 1;
  run.machine().printer().setReady(false);
  run.type("1\r\x1b");
  EXPECT_EQ(run.run().program, "PARENTS");
  EXPECT_TRUE(jobs(run.machine()).empty());
}

// A printer folder that takes no file: the parent is told, and the listing is kept until it is
// saved (any key) or given up (Esc).
TEST(Printing, AListingThatCannotBeSavedIsToldAndKept) {
  for (const bool give_up : {false, true}) {
    Funpack2Run run;
    run.usePersonal(kPersonal);
    run.block.parentRequest = 1;
    const auto folder = run.machine().dataRoot() / "printer";
    std::ofstream(folder, std::ios::binary) << "not a folder";
    int told = 0;
    run.type("1\r");
    run.step = [&](Machine&) {
      ASSERT_TRUE(run.shows("THE PRINTOUT COULD NOT BE SAVED."));
      ASSERT_TRUE(run.shows("ANY KEY TRIES AGAIN, Esc GIVES IT UP."));
      ++told;
      std::filesystem::remove(folder);
      run.key(give_up ? std::string(keys::kEsc) : " ");
    };
    EXPECT_EQ(run.run().program, "PARENTS");
    EXPECT_EQ(told, 1);
    const auto files = jobs(run.machine());
    if (give_up) {
      EXPECT_TRUE(files.empty());
    } else {
      ASSERT_EQ(files.size(), 1U);
      EXPECT_EQ(pagesOf(test::fileBytes(files[0])).size(), 1U);
    }
    EXPECT_FALSE(run.machine().printer().hasUnsaved());
  }
}

// With no personal message to print the parent is told so, and the riddles and tips of the
// categories that are on are printed each with its question, so a page is never an answer
// without what it answers.
TEST(Printing, NoPersonalMessagesPrintsBuiltInOnesWithTheirQuestions) {
  Funpack2Run run;
  writeMess(run.disk(), "ANNA", {});
  writeMessageCategories(run.disk(), 4 + 8);  // personal messages and safety tips
  run.block.parentRequest = 1;
  run.watchScreens();
  run.type("3\r");
  EXPECT_EQ(run.run().program, "PARENTS");
  EXPECT_TRUE(run.everShown("THIS DISKETTE HAS NO PERSONAL MESSAGES."));
  EXPECT_TRUE(run.everShown("RIDDLES AND TIPS ARE PRINTED INSTEAD,"));
  const auto files = jobs(run.machine());
  ASSERT_EQ(files.size(), 1U);
  const auto pages = pagesOf(test::fileBytes(files[0]));
  ASSERT_EQ(pages.size(), 3U);
  const auto tips = funpack2::catalogueTable(MessageCategory::Safety);
  for (const auto& lines : pages) {
    ASSERT_EQ(lines.size(), kPageLines);
    EXPECT_EQ(lines[10], "A SECRET MESSAGE FOR ANNA");
    EXPECT_EQ(lines[11], "");
    const auto trimmed = [&](std::size_t i) {
      const std::size_t from = lines[i].find_first_not_of(' ');
      return from == std::string::npos ? std::string() : lines[i].substr(from);
    };
    bool found = false;
    for (const funpack2::CatalogueEntry& tip : tips) {
      if (tip.question[0] != trimmed(12)) continue;
      found = true;
      for (std::size_t q = 1; q < tip.question.size(); ++q) {
        EXPECT_EQ(trimmed(12 + q), std::string(tip.question[q])) << tip.question[0];
      }
    }
    EXPECT_TRUE(found) << "no safety tip asks: " << lines[12];
    // Centred over the screen's 40 columns, which stand 20 columns in.
    const std::string question = trimmed(12);
    EXPECT_EQ(lines[12].size() - question.size(),
              20 +
                  static_cast<std::size_t>(
                      std::lround((41.0 - static_cast<double>(question.size())) / 2)) -
                  1);
    EXPECT_EQ(lines[16].substr(0, 20), std::string(20, ' '));
  }
}

}  // namespace
}  // namespace calc
