// The teacher's printouts, read back with pdftotext as a person reads the sheets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "server/teacher/sheets_pdf.h"
#include "support/pdf_pages.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The pages of the PDF as pdftotext lays them out.
std::vector<std::string> pdfPages(const std::optional<std::string>& bytes) {
  // An EXPECT lets the function go on after a failure, so the next line returns no pages rather
  // than reading an absent value; the callers' ASSERT on the number of pages then ends the test.
  EXPECT_TRUE(bytes.has_value());
  if (!bytes) return {};
  EXPECT_EQ(bytes->substr(0, 5), "%PDF-");
  const test::TempDir dir;
  const fs::path pdf = dir.path() / "sheet.pdf";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before pdftotext opens it.
  std::ofstream(pdf, std::ios::binary) << *bytes;
  return test::pdfPages(pdf);
}

TEST(TeacherSheets, SignInCardsHoldEachPupilsNameClassAndCodeTenToASheet) {
  std::vector<server::CardPupil> pupils;
  // Twelve pupils fill one sheet of ten and put two on a second. 731 * n is at most 8041 here, so
  // the codes run from 1000 to 9041 and have four digits each.
  for (int n = 0; n < 12; ++n) {
    pupils.push_back({"Pupil " + std::to_string(n), std::to_string(1000 + 731 * n % 9000)});
  }
  pupils[3].name = "Zoë O'Neil-Smith";
  const auto pages = pdfPages(server::signInCardsPdf("3B", "K7M2QX", pupils));
  ASSERT_EQ(pages.size(), 2U);
  for (std::size_t n = 0; n < pupils.size(); ++n) {
    const std::string& page = pages[n / 10];
    EXPECT_NE(page.find(pupils[n].name), std::string::npos) << pupils[n].name;
    // The code's digits stand apart, one above each picture, after the name.
    const std::size_t name_at = page.find(pupils[n].name);
    // Starting at the label keeps a digit of the name itself, such as the 1 of "Pupil 1", from
    // counting as part of the code.
    std::size_t at = page.find("My sign-in code", name_at);
    for (const char digit : pupils[n].code) {
      at = page.find(digit, at);
      EXPECT_NE(at, std::string::npos) << pupils[n].code;
    }
  }
  EXPECT_NE(pages[0].find("Class 3B"), std::string::npos);
  EXPECT_NE(pages[0].find("Class code K7M2QX"), std::string::npos);
  // Pupil 9 has the tenth card, the last of the first sheet. "Pupil 1" could not be looked for
  // here, since "Pupil 10" on the second sheet contains it.
  EXPECT_EQ(pages[1].find("Pupil 9"), std::string::npos);
}

TEST(TeacherSheets, TheClassReportListsEveryPupilsNumbersAndPictures) {
  const json table = json::parse(R"({"today":"2026-03-11","topics":12,
    "rules":{"mastered":"MASTERED: LAST 3 FIRST TRIES RIGHT","passed":"Passed rule.",
             "help":"Needs help rule."},
    "rows":[{"id":1,"name":"Ann","m":[12,3,0,null],"min":25,"last":"2026-03-10 09:00:00","fr":2,"help":""},
            {"id":2,"name":"Ben","m":[0,0,0,0],"min":0,"last":"","fr":0,"help":"no_play"}]})");
  // Cell 37 is the one mastered fact. For / the first ten cells become dots and substr(10) keeps
  // the other ninety in their places, so the mark is still at 37.
  std::string cells(100, 'n');
  cells[37] = 'm';
  const json page = {
      {"mastery",
       {{"+", {{"cells", cells}, {"mastered", 1}}},
        {"-", {{"cells", cells}, {"mastered", 1}}},
        {"X", {{"cells", cells}, {"mastered", 1}}},
        {"/", {{"cells", std::string(10, '.') + cells.substr(10)}, {"mastered", 1}}}}}};
  // Ann has pictures and Ben's mastery is null; both fit on the one page that follows the table.
  const auto pages =
      pdfPages(server::classReportPdf("3B", table, {page, json{{"mastery", nullptr}}}));
  ASSERT_EQ(pages.size(), 2U);
  EXPECT_NE(pages[0].find("Class 3B: progress"), std::string::npos);
  EXPECT_NE(pages[0].find("Week of 2026-03-11"), std::string::npos);
  for (const char* seen : {"Ann", "Ben", "2026-03-10 09:00:00", "no play", "Needs help rule.",
                           "MASTERED: LAST 3 FIRST TRIES RIGHT"}) {
    EXPECT_NE(pages[0].find(seen), std::string::npos) << seen;
  }
  // A history that cannot be read shows as "?", never as 0.
  EXPECT_NE(pages[0].find("?"), std::string::npos);
  EXPECT_NE(pages[1].find("+ 1 mastered"), std::string::npos);
  EXPECT_NE(pages[1].find("the history cannot be read"), std::string::npos);
}

TEST(TeacherSheets, ACertificateNamesThePupilAndWhatTheyDid) {
  const auto pages = pdfPages(server::certificatePdf("Zoë", "3B", "has mastered the addition facts",
                                                     "11 March 2026", "Mrs Green"));
  ASSERT_EQ(pages.size(), 1U);
  for (const char* seen : {"Certificate", "Zoë", "has mastered the addition facts", "Class 3B",
                           "11 March 2026", "Mrs Green"}) {
    EXPECT_NE(pages[0].find(seen), std::string::npos) << seen;
  }
}

}  // namespace
}  // namespace calc
