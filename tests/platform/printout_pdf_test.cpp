// Printouts as PDF, read back with pdftotext as a person would see the sheets.
#include "platform/printout_pdf.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/png.h"
#include "platform/printer.h"
#include "support/child_process.h"
#include "support/pdf_pages.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

using calc::test::pdfPages;
using calc::test::TempDir;

// The PDF of a job saved as `file`; false when it could not be drawn or saved.
bool writePdf(std::string_view job, const std::vector<PrintFigure>& figures,
              const std::filesystem::path& file) {
  const std::optional<std::string> bytes = printoutPdf(job, figures);
  if (!bytes) return false;
  std::ofstream out(file, std::ios::binary);
  out << *bytes;
  return static_cast<bool>(out);
}

std::string commandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  pclose(pipe);
  return output;
}

// Where pdftotext finds a word on the page: its left and right edges in points.
struct WordBox {
  double left_pt = 0;
  double right_pt = 0;
};
std::optional<WordBox> wordBox(const std::filesystem::path& pdf, const std::string& word) {
  const std::string html = commandOutput("pdftotext -bbox " + pdf.string() + " -");
  const std::regex pattern(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)"[^>]*>)re" +
                           word + "</word>");
  std::smatch found;
  if (!std::regex_search(html, found, pattern)) return std::nullopt;
  return WordBox{std::stod(found[1]), std::stod(found[2])};
}

// The file of the font that the printouts ask for, as the machine's own fontconfig finds it.
std::filesystem::path monoFontFile() {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans Mono"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::filesystem::path file;
  FcChar8* name = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &name) == FcResultMatch) {
    file = reinterpret_cast<const char*>(name);
  }
  if (match != nullptr) FcPatternDestroy(match);
  return file;
}

// A machine where "monospace" is another font: this test's own fontconfig file knows only the
// fonts of the printouts' font package and prefers another of them for "monospace".
class OtherMonospace {
 public:
  explicit OtherMonospace(const std::filesystem::path& dir) {
    const std::filesystem::path font = monoFontFile();
    EXPECT_EQ(font.filename(), "DejaVuSansMono.ttf") << "scripts/install-deps.sh installs it";
    const std::filesystem::path conf = dir / "fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>"
                        << font.parent_path().string() << "</dir>\n  <cachedir>"
                        << (dir / "fontcache").string()
                        << "</cachedir>\n  <alias binding=\"strong\"><family>monospace</family>"
                           "<prefer><family>DejaVu Sans</family></prefer></alias>\n"
                           "</fontconfig>\n";
    if (const char* old = std::getenv("FONTCONFIG_FILE")) kept_ = old;
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    FcInitReinitialize();
  }
  ~OtherMonospace() {
    if (kept_) {
      setenv("FONTCONFIG_FILE", kept_->c_str(), 1);
    } else {
      unsetenv("FONTCONFIG_FILE");
    }
    FcInitReinitialize();
  }
  OtherMonospace(const OtherMonospace&) = delete;
  OtherMonospace& operator=(const OtherMonospace&) = delete;

 private:
  std::optional<std::string> kept_;
};

TEST(PrintoutPdf, EightyColumnsSpanEightInchesWhateverFontIsMonospace) {
  TempDir dir;
  const std::filesystem::path pdf = dir.path() / "job.pdf";
  const std::string columns =
      "1234567890123456789012345678901234567890"
      "1234567890123456789012345678901234567890";
  {
    const OtherMonospace other(dir.path());
    ASSERT_TRUE(writePdf(columns + "\n 12 + 4 =\n", {}, pdf));
    // A wider line is condensed to fit, never cut.
    ASSERT_TRUE(writePdf(std::string(160, 'W') + "\n", {}, dir.path() / "wide.pdf"));
  }
  const auto box = wordBox(pdf, columns);
  ASSERT_TRUE(box.has_value()) << commandOutput("pdftotext -bbox " + pdf.string() + " -");
  EXPECT_NEAR(box->right_pt - box->left_pt, 8 * 72.0, 1.0);
  EXPECT_NEAR(box->left_pt, 18.0, 1.0);
  EXPECT_NE(commandOutput("pdffonts " + pdf.string()).find("DejaVuSansMono"), std::string::npos);
  const auto wide = wordBox(dir.path() / "wide.pdf", std::string(160, 'W'));
  ASSERT_TRUE(wide.has_value());
  EXPECT_NEAR(wide->right_pt - wide->left_pt, 8 * 72.0, 1.0);
}

TEST(PrintoutPdf, OnePagePerFormFeedInColumnsAsPrinted) {
  TempDir dir;
  const std::filesystem::path pdf = dir.path() / "job.pdf";
  // A sheet of problems, a blank line, the columns that must stay aligned, and a second page.
  ASSERT_TRUE(
      writePdf("NAME: ANNA\n\n 12 + 4 =      7 \xc3\xb7 1 =\n"
               "123456789012345678901234567890123456789012345678901234567890"
               "12345678901234567890\n\fPAGE TWO\n\f",
               {}, pdf));
  const std::vector<std::string> pages = pdfPages(pdf);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find("NAME: ANNA"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("12 + 4 =      7 \xc3\xb7 1 ="), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("12345678901234567890\n"), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("PAGE TWO"), std::string::npos) << pages[1];
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "job.pdf.part"));
}

TEST(PrintoutPdf, AFullSheetGoesOnToTheNextAndLongLinesAreKeptWhole) {
  TempDir dir;
  const std::filesystem::path pdf = dir.path() / "job.pdf";
  std::string job;
  for (int line = 1; line <= 61; ++line) job += "LINE " + std::to_string(line) + "\n";
  job += std::string(100, 'W') + "END\n";
  ASSERT_TRUE(writePdf(job, {}, pdf));
  const std::vector<std::string> pages = pdfPages(pdf);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find("LINE 60"), std::string::npos);
  EXPECT_EQ(pages[0].find("LINE 61"), std::string::npos);
  EXPECT_NE(pages[1].find("LINE 61"), std::string::npos);
  EXPECT_NE(pages[1].find(std::string(100, 'W') + "END"), std::string::npos) << pages[1];
}

// A PDF that cannot be saved (here the disk is full for it) leaves no part of itself behind;
// the job's text is saved all the same.
TEST(PrintoutPdf, APdfThatCannotBeSavedLeavesNoFile) {
  TempDir dir;
  const int status = test::withFileSizeLimit(512, [&] {
    Printer printer(dir.path());
    printer.printLine("X");
    return printer.endJob() ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"job-1.txt"});
}

TEST(PrintoutPdf, ThePrinterWritesEachJobAsTextAndPdfUnlessTurnedOff) {
  TempDir dir;
  {
    Printer printer(dir.path());
    EXPECT_TRUE(printer.printLine("FIRST JOB"));
    printer.endJob();
    printer.setPdf(false);
    EXPECT_TRUE(printer.printLine("SECOND JOB"));
    printer.endJob();
  }
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "job-1.txt"));
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "job-1.pdf"));
  EXPECT_NE(pdfPages(dir.path() / "job-1.pdf").at(0).find("FIRST JOB"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "job-2.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "job-2.pdf"));
}

// A figure stands for lines of the job: the text file keeps them, the sheet shows its boxes in
// their place and the lines after it where they were.
TEST(PrintoutPdf, AFigureIsDrawnInPlaceOfTheLinesItStandsFor) {
  TempDir dir;
  const std::filesystem::path pdf = dir.path() / "job.pdf";
  const std::vector<PrintFigure> figures = {
      {1, 2, {PrintBox{10, 0, 20, 2, 1, 0, 0}, PrintBox{40, 1, 5, 1, 0, 0, 1}}}};
  ASSERT_TRUE(writePdf("TITLE\n####\n####\nAFTER\n", figures, pdf));
  const std::vector<std::string> pages = pdfPages(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("TITLE"), std::string::npos);
  EXPECT_NE(pages[0].find("AFTER"), std::string::npos);
  EXPECT_EQ(pages[0].find("####"), std::string::npos) << pages[0];
  // At 72 dots an inch a point is a dot: the margin is 18, the first line's top 36, a line 12
  // and a column 7.2 points.
  const std::string command =
      "pdftoppm -r 72 -png -singlefile " + pdf.string() + " " + (dir.path() / "page").string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  Frame page;
  ASSERT_TRUE(readPng(dir.path() / "page.png", page));
  const auto at = [&](double x, double y) {
    return page
        .pixels[static_cast<std::size_t>(static_cast<int>(y) * page.width + static_cast<int>(x))];
  };
  const double left = 18;
  const double top = 36 + 12;  // the figure's first line is the job's second
  EXPECT_EQ(at(left + 7.2 * 20, top + 12), 0xFF0000u);  // inside the red box
  EXPECT_EQ(at(left + 7.2 * 42, top + 18), 0x0000FFu);  // inside the blue one
  EXPECT_EQ(at(left + 7.2 * 42, top + 6), 0xFFFFFFu);   // above it: paper
  EXPECT_EQ(at(left + 7.2 * 5, top + 12), 0xFFFFFFu);   // left of the red one
}

// The printer check's blank line joins the job after it: a figure asked for while it is still to
// come stands where its lines are printed, after that line, not over it.
TEST(PrintoutPdf, AFigureAfterThePrinterCheckKeepsItsPlace) {
  TempDir dir;
  {
    Printer printer(dir.path());
    EXPECT_TRUE(printer.checkLine());
    printer.figure(2, {PrintBox{0, 0, 4, 2, 1, 0, 0}});
    EXPECT_TRUE(printer.printLine("####"));
    EXPECT_TRUE(printer.printLine("####"));
    EXPECT_TRUE(printer.printLine("AFTER"));
    EXPECT_TRUE(printer.endJob());
  }
  const std::vector<std::string> pages = pdfPages(dir.path() / "job-1.pdf");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].find("####"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("AFTER"), std::string::npos) << pages[0];
}

}  // namespace
}  // namespace calc
