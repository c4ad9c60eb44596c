/*
 * Draws the teacher's printouts with cairo and hands them back as PDF bytes held in a string. A
 * printout function makes a Sheets, places text, boxes and frames in millimetres, starts further
 * pages itself where the content runs on, and ends with finish(), which completes the PDF and
 * turns a cairo error into an empty result. Colour, font and dash live in the cairo context and
 * stay until changed, so a helper that sets one affects what is drawn after it. The class report
 * takes its numbers from the JSON that classTable and pupilPage build.
 */
#include "server/teacher/sheets_pdf.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <memory>

namespace calc::server {

namespace {

using nlohmann::json;

// Points in a millimetre, about 2.835. Cairo measures a PDF surface in points, 72 to the inch, so
// the 210 mm side becomes about 595 points.
constexpr double kMm = 72.0 / 25.4;
constexpr double kA4ShortMm = 210;
constexpr double kA4LongMm = 297;

// A font that the package depends on (fonts-dejavu-core), asked for by name.
constexpr const char* kFontFamily = "DejaVu Sans";

struct Rgb {
  double red = 0;
  double green = 0;
  double blue = 0;
};
constexpr Rgb kInk{0, 0, 0};
constexpr Rgb kGrey{0.45, 0.45, 0.45};
// The progress report's colours of the mastery pictures.
constexpr Rgb kNeverAsked{0.85, 0.85, 0.85};
constexpr Rgb kLearning{0.95, 0.8, 0.1};
constexpr Rgb kMastered{0.2, 0.65, 0.2};
constexpr Rgb kOftenMissed{0.85, 0.15, 0.1};

// Gives back one reference. Cairo counts the references to a font face and a context takes its
// own, so a face may be dropped here while a context still uses it.
struct FaceCloser {
  void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
};
using Face = std::unique_ptr<cairo_font_face_t, FaceCloser>;

// Looks up a fontconfig name, such as "DejaVu Sans:bold", and makes a cairo face of the best
// match. When the name cannot be parsed, nothing matches or the face is in error, cairo's own
// sans-serif stands in, so the text is still drawn.
Face faceNamed(const std::string& name) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
  if (pattern != nullptr) {
    // FcFontMatch expects both substitutions to have been made on the pattern: they apply the
    // configured aliases and fill in what the name leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match != nullptr) {
      Face face(cairo_ft_font_face_create_for_pattern(match));
      FcPatternDestroy(match);
      if (cairo_font_face_status(face.get()) == CAIRO_STATUS_SUCCESS) return face;
    }
  }
  return Face(
      cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL));
}

// One PDF drawn in millimetres from the top left of each page.
class Sheets {
 public:
  // The surface gets the address of bytes_ and writes there through append(), which is why a
  // Sheets cannot be copied.
  Sheets(double width_mm, double height_mm, const char* title)
      : surface_(cairo_pdf_surface_create_for_stream(&Sheets::append, &bytes_, width_mm * kMm,
                                                     height_mm * kMm)),
        cr_(cairo_create(surface_)),
        regular_(faceNamed(kFontFamily)),
        bold_(faceNamed(std::string(kFontFamily) + ":bold")) {
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Calculia");
    // From here on one unit is a millimetre, for positions, line widths, dashes and font sizes
    // alike.
    cairo_scale(cr_, kMm, kMm);
  }
  ~Sheets() {
    // Destroying a surface that was not finished finishes it, which may still write to bytes_.
    // That works because the members outlive the destructor's body.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  Sheets(const Sheets&) = delete;
  Sheets& operator=(const Sheets&) = delete;

  cairo_t* cr() { return cr_; }

  void colour(const Rgb& rgb) { cairo_set_source_rgb(cr_, rgb.red, rgb.green, rgb.blue); }

  // Text with its baseline at y; size in points. Centred on x when asked.
  void text(double x_mm, double y_mm, double size_pt, const std::string& text, bool bold = false,
            bool centred = false) {
    // The font has to be set before width() is asked, since centring takes off half the width
    // measured in the current font.
    font(size_pt, bold);
    double x = x_mm;
    if (centred) x -= width(text) / 2;
    cairo_move_to(cr_, x, y_mm);
    cairo_show_text(cr_, text.c_str());
  }
  // Measures in the font set last, so font() has to come first. The advance, unlike the ink width,
  // counts blanks at the ends, which wrapped() needs for its running line.
  double width(const std::string& text) {
    cairo_text_extents_t extents{};
    cairo_text_extents(cr_, text.c_str(), &extents);
    return extents.x_advance;
  }
  // The words in lines no wider than `width_mm`; the y of the next line.
  double wrapped(double x_mm, double y_mm, double size_pt, const std::string& words,
                 double width_mm) {
    font(size_pt, false);
    // Baselines lie 1.4 times the font size apart: 9 points give 12.6 points, or about 4.4 mm.
    const double line_mm = size_pt * 1.4 / kMm;
    std::string line;
    std::size_t at = 0;
    // Greedy filling, a word at a time. The last word ends at words.size(), which puts `at` one
    // past it and ends the loop; an empty text passes once, draws nothing and still takes up one
    // line's height.
    while (at <= words.size()) {
      const std::size_t end = std::min(words.find(' ', at), words.size());
      const std::string word = words.substr(at, end - at);
      const std::string longer = line.empty() ? word : line + " " + word;
      // The test for an empty line keeps a word that is wider than the limit whole on a line of
      // its own, instead of printing an empty line before it.
      if (!line.empty() && width(longer) > width_mm) {
        text(x_mm, y_mm, size_pt, line);
        y_mm += line_mm;
        line = word;
      } else {
        line = longer;
      }
      at = end + 1;
    }
    if (!line.empty()) text(x_mm, y_mm, size_pt, line);
    return y_mm + line_mm;
  }
  // Leaves the fill colour set, so text drawn next needs its own colour() call unless it is to
  // have the same one.
  void box(double x, double y, double w, double h, const Rgb& fill) {
    colour(fill);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_fill(cr_);
  }
  // A stroke is centred on its path, so half of `line_mm` falls outside the rectangle given.
  void frame(double x, double y, double w, double h, double line_mm, const Rgb& rgb) {
    colour(rgb);
    cairo_set_line_width(cr_, line_mm);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_stroke(cr_);
  }
  // Ends this page and begins a blank one; colour and font carry over to it.
  void page() { cairo_show_page(cr_); }

  // Ends the last page and closes the PDF; nothing can be drawn afterwards. A cairo context keeps
  // its first error, so one check here covers the drawing calls made before. The surface is asked
  // only after it is finished, because finishing writes the end of the PDF and bytes_ is not
  // complete until then.
  std::optional<std::string> finish() {
    cairo_show_page(cr_);
    const bool drawn = cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
    cairo_surface_finish(surface_);
    if (!drawn || cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    return bytes_;
  }

 private:
  // Cairo's stream callback, with &bytes_ as its closure. Cairo may call it several times, so the
  // data is added at the end.
  static cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  }
  // The size comes in points but the context counts in millimetres: 9 points become 3.175.
  void font(double size_pt, bool bold) {
    cairo_set_font_face(cr_, bold ? bold_.get() : regular_.get());
    cairo_set_font_size(cr_, size_pt / kMm);
  }

  // Declared before the surface so that the string exists when the constructor passes its address
  // on.
  std::string bytes_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  Face regular_;
  Face bold_;
};

// A digit as the pupils' sign-in page draws it for a child who counts: that many dots, five
// to a row, and a ring for 0; in a box of 50 x 22 units, `unit_mm` each.
void digitPicture(Sheets& pdf, double x, double y, double unit_mm, int digit) {
  cairo_t* cr = pdf.cr();
  pdf.colour(kInk);
  // Each shape a path of its own, not joined to the text drawn before.
  cairo_new_path(cr);
  if (digit == 0) {
    cairo_set_line_width(cr, 2 * unit_mm);
    cairo_arc(cr, x + 25 * unit_mm, y + 11 * unit_mm, 7 * unit_mm, 0, 2 * 3.14159265);
    cairo_stroke(cr);
  }
  // Dot i stands in column i % 5 and in the second row from i = 5 on. For 7 that is five dots at
  // height 5 and two at height 17, at 5 and 15 units across. Two rows hold ten dots, enough for 9.
  for (int i = 0; i < digit; ++i) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + (5 + (i % 5) * 10) * unit_mm, y + (i < 5 ? 5 : 17) * unit_mm, 4 * unit_mm, 0,
              2 * 3.14159265);
    cairo_fill(cr);
  }
}

constexpr double kCardWidthMm = 85;
constexpr double kCardHeightMm = 54;
constexpr int kCardColumns = 2;
constexpr int kCardRows = 5;

void card(Sheets& pdf, double x, double y, const std::string& class_name,
          const std::string& class_code, const CardPupil& pupil) {
  // The dash pattern is 2 mm drawn and 1.5 mm left out, for the cut lines.
  cairo_set_dash(pdf.cr(), std::array{2.0, 1.5}.data(), 2, 0);
  pdf.frame(x, y, kCardWidthMm, kCardHeightMm, 0.2, kGrey);
  // Back to solid lines: the dash would otherwise stay in the context and break up the ring that
  // digitPicture strokes for a 0.
  cairo_set_dash(pdf.cr(), nullptr, 0, 0);
  pdf.colour(kInk);
  pdf.text(x + 6, y + 11, 16, pupil.name, true);
  pdf.text(x + 6, y + 18, 9, "Class " + class_name + "    Class code " + class_code);
  pdf.text(x + 6, y + 25, 8, "My sign-in code");
  // A digit's picture is 50 units of 0.3 mm, so 15 mm wide, in a column of 18. The fourth one ends
  // 6 + 54 + 15 = 75 mm into the 85 mm card.
  const double column_mm = 18;
  for (std::size_t n = 0; n < pupil.code.size(); ++n) {
    const double cx = x + 6 + column_mm * static_cast<double>(n);
    const int digit = pupil.code[n] - '0';
    pdf.colour(kInk);
    // Centred 7.5 mm into the column, the middle of the 15 mm picture below it.
    pdf.text(cx + 7.5, y + 35, 22, std::string(1, pupil.code[n]), true, true);
    // A character that is no digit is printed but gets no picture.
    if (digit >= 0 && digit <= 9) digitPicture(pdf, cx, y + 39, 0.3, digit);
  }
}

// Null stands for a value that could not be read and prints as "?", which keeps it apart from 0
// and from an empty text. Other values have to be a string or a number; an array or object makes
// get<int> throw.
std::string cellText(const json& value) {
  if (value.is_null()) return "?";
  if (value.is_string()) return value.get<std::string>();
  return std::to_string(value.get<int>());
}

// The letters are those standingLetter in summaries.cpp gives; 'n' and unknown letters come out
// grey. The reference is to a constant of this file, so it stays valid.
const Rgb& standingColour(char letter) {
  switch (letter) {
    case 'm':
      return kMastered;
    case 'l':
      return kLearning;
    case 'o':
      return kOftenMissed;
    default:
      return kNeverAsked;
  }
}

// A 10 x 10 mastery picture of `size_mm`, first number down and second across.
void masteryGrid(Sheets& pdf, double x, double y, double size_mm, const std::string& cells) {
  const double cell_mm = size_mm / 10;
  // Cell n stands for first number n / 10 and second number n % 10. In a 32 mm picture cell 37 is
  // in row 3, column 7, starting 22.55 mm across and 9.75 mm down, with a side of 2.9 mm.
  for (std::size_t n = 0; n < cells.size() && n < 100; ++n) {
    // A '.' marks a pair that is no fact, such as division with a first number of 0, and its place
    // stays white.
    if (cells[n] == '.') continue;
    pdf.box(x + cell_mm * static_cast<double>(n % 10) + 0.15,
            y + cell_mm * static_cast<double>(n / 10) + 0.15, cell_mm - 0.3, cell_mm - 0.3,
            standingColour(cells[n]));
  }
}

std::string helpText(const json& help) {
  if (help.is_null()) return "?";
  const std::string word = help.get<std::string>();
  if (word == "no_play") return "no play";
  if (word == "misses") return "many misses";
  return "";
}

}  // namespace

std::optional<std::string> signInCardsPdf(const std::string& class_name,
                                          const std::string& class_code,
                                          const std::vector<CardPupil>& pupils) {
  Sheets pdf(kA4ShortMm, kA4LongMm, "Sign-in cards");
  // The cards fill 170 x 270 mm, which leaves margins of 20 mm at the sides and 13.5 mm above and
  // below.
  const double left = (kA4ShortMm - kCardColumns * kCardWidthMm) / 2;
  const double top = (kA4LongMm - kCardRows * kCardHeightMm) / 2;
  constexpr std::size_t kPerSheet = kCardColumns * kCardRows;
  for (std::size_t n = 0; n < pupils.size(); ++n) {
    // The break comes before the 11th and 21st card, not after the 10th and 20th: finish() ends
    // the last page itself, and ten cards would otherwise leave an empty sheet behind them.
    if (n > 0 && n % kPerSheet == 0) pdf.page();
    const std::size_t place = n % kPerSheet;
    card(pdf, left + kCardWidthMm * static_cast<double>(place % kCardColumns),
         top + kCardHeightMm * static_cast<double>(place / kCardColumns), class_name, class_code,
         pupils[n]);
  }
  return pdf.finish();
}

// `pages` has to be in the order of table["rows"], since pictures and names are paired by index.
// The keys read with [] must be present, because on a const json that operator cannot add a
// missing one.
std::optional<std::string> classReportPdf(const std::string& class_name, const json& table,
                                          const std::vector<json>& pages) {
  Sheets pdf(kA4ShortMm, kA4LongMm, "Class report");
  constexpr double kLeft = 15;
  constexpr double kWidth = kA4ShortMm - 2 * kLeft;
  constexpr std::array<double, 9> kColumnsMm = {0, 50, 59, 68, 77, 86, 104, 142, 160};
  constexpr std::array<const char*, 9> kHeadings = {
      "Pupil", "+", "-", "X", "/", "Minutes", "Last played", "Fractions", "Needs help"};
  pdf.colour(kInk);
  pdf.text(kLeft, 20, 16, "Class " + class_name + ": progress", true);
  // The returned height is not used: the headings stand at a fixed 38 mm, which leaves room for
  // two lines here, at 27 and about 31.4 mm.
  pdf.wrapped(kLeft, 27, 9,
              "Week of " + cellText(table.value("today", json(""))) +
                  ". Facts mastered out of 100 per operation (90 for /), minutes played this "
                  "week, fraction topics passed of " +
                  cellText(table.value("topics", json(0))) + ".",
              kWidth);
  double y = 38;
  for (std::size_t c = 0; c < kHeadings.size(); ++c) {
    pdf.text(kLeft + kColumnsMm[c], y, 9, kHeadings[c], true);
  }
  y += 2;
  pdf.box(kLeft, y, kWidth, 0.3, kInk);
  for (const json& row : table["rows"]) {
    y += 6;
    // Rows go down to 267 mm. The first one is at 46, so the first page takes 37 rows, and a later
    // page, starting at 20, takes 42.
    if (y > kA4LongMm - 30) {
      pdf.page();
      y = 20;
    }
    const json& m = row["m"];
    const std::array<std::string, 9> cells = {
        cellText(row["name"]), cellText(m[0]),      cellText(m[1]),
        cellText(m[2]),        cellText(m[3]),      cellText(row["min"]),
        cellText(row["last"]), cellText(row["fr"]), helpText(row["help"])};
    pdf.colour(kInk);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      pdf.text(kLeft + kColumnsMm[c], y, 9, cells[c], c == 0);
    }
  }
  y += 8;
  for (const char* rule : {"mastered", "passed", "help"}) {
    pdf.colour(kGrey);
    y = pdf.wrapped(kLeft, y, 8, cellText(table["rules"][rule]), kWidth);
  }

  // A block a pupil: the four mastery pictures.
  constexpr double kGridMm = 32;
  constexpr double kBlockMm = 50;
  constexpr std::array<const char*, 4> kSigns = {"+", "-", "X", "/"};
  // Starting at the page's end makes the first pupil break the page, so the same branch prints the
  // heading of the first picture page and of the later ones. A class without pupils gets no such
  // page.
  y = kA4LongMm;
  for (std::size_t n = 0; n < pages.size() && n < table["rows"].size(); ++n) {
    // Blocks of 50 mm from 30 mm down end at 80, 130, 180, 230 and 280; the limit is 282, so five
    // pupils fit on a page.
    if (y + kBlockMm > kA4LongMm - 15) {
      pdf.page();
      pdf.colour(kInk);
      pdf.text(kLeft, 18, 11, "Mastery pictures: first number down, second across", true);
      pdf.colour(kGrey);
      pdf.text(kLeft, 24, 8, "green mastered, yellow learning, red often missed, grey never asked");
      y = 30;
    }
    pdf.colour(kInk);
    pdf.text(kLeft, y + 5, 11, cellText(table["rows"][n]["name"]), true);
    const json& mastery = pages[n]["mastery"];
    for (std::size_t k = 0; k < kSigns.size(); ++k) {
      // The pictures start 44 mm apart, at 15, 59, 103 and 147 mm, and the last ends at 179.
      const double x = kLeft + static_cast<double>(k) * (kGridMm + 12);
      pdf.colour(kInk);
      if (mastery.is_null()) {
        pdf.text(x, y + 12, 8, std::string(kSigns[k]) + ": the history cannot be read");
        continue;
      }
      // The signs are also the JSON keys: masteryPictures files its pictures under storedSign(op),
      // and kSigns has to spell them the same way.
      const json& picture = mastery[kSigns[k]];
      pdf.text(x, y + 11, 9,
               std::string(kSigns[k]) + "  " + cellText(picture["mastered"]) + " mastered");
      masteryGrid(pdf, x, y + 13, kGridMm, picture["cells"].get<std::string>());
    }
    y += kBlockMm;
  }
  return pdf.finish();
}

std::optional<std::string> certificatePdf(const std::string& pupil, const std::string& class_name,
                                          const std::string& achievement, const std::string& date,
                                          const std::string& teacher) {
  Sheets pdf(kA4LongMm, kA4ShortMm, "Certificate");
  constexpr double kMiddle = kA4LongMm / 2;
  pdf.frame(12, 12, kA4LongMm - 24, kA4ShortMm - 24, 1.2, kMastered);
  pdf.frame(16, 16, kA4LongMm - 32, kA4ShortMm - 32, 0.4, kMastered);
  pdf.colour(kInk);
  pdf.text(kMiddle, 52, 36, "Certificate", true, true);
  pdf.text(kMiddle, 72, 14, "This certificate is given to", false, true);
  pdf.text(kMiddle, 98, 32, pupil, true, true);
  pdf.text(kMiddle, 118, 18, achievement, false, true);
  pdf.text(kMiddle, 132, 12, "Class " + class_name, false, true);
  // The two signature lines run from 40 to 120 mm and from 177 to 257 mm; the date and the
  // teacher's name are centred under them at 80 and 217.
  pdf.box(40, 168, 80, 0.3, kInk);
  pdf.box(kA4LongMm - 120, 168, 80, 0.3, kInk);
  pdf.text(80, 175, 11, date, false, true);
  pdf.text(kA4LongMm - 80, 175, 11, teacher, false, true);
  return pdf.finish();
}

}  // namespace calc::server
