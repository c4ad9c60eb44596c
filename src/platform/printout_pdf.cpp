#include "platform/printout_pdf.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace calc {

namespace {

constexpr double kPageWidthPt = 612.0;  // US letter, as continuous printer paper
constexpr double kPageHeightPt = 792.0;
constexpr double kMarginXPt = 18.0;
constexpr double kMarginTopPt = 36.0;
constexpr double kLineHeightPt = 12.0;  // six lines an inch
constexpr int kLinesPerPage = 60;
constexpr int kColumns = 80;
constexpr double kCellPt = 7.2;  // ten characters an inch
// A monospaced font that the package depends on (fonts-dejavu-core), asked for by name: what
// fontconfig calls "monospace" differs from one machine to the next.
constexpr const char* kFontFamily = "DejaVu Sans Mono";

struct PageLine {
  std::string_view text;
  std::size_t number = 0;  // over the whole job
};
using Page = std::vector<PageLine>;

// Pages at form feeds, lines at line ends; a form feed that ends the job only ejects the
// sheet.
std::vector<Page> pagesOf(std::string_view job) {
  std::vector<Page> pages(1);
  std::size_t start = 0;
  std::size_t number = 0;
  while (start < job.size()) {
    const std::size_t end = job.find_first_of("\n\f", start);
    const std::size_t stop = end == std::string_view::npos ? job.size() : end;
    if (stop > start || (end != std::string_view::npos && job[end] == '\n')) {
      if (static_cast<int>(pages.back().size()) == kLinesPerPage) pages.emplace_back();
      pages.back().push_back(PageLine{job.substr(start, stop - start), number++});
    }
    if (end != std::string_view::npos && job[end] == '\f' && end + 1 < job.size()) {
      pages.emplace_back();
    }
    start = stop + 1;
  }
  return pages;
}

// Characters, not bytes: a line of box drawings is as wide as its text shows.
int columnsOf(std::string_view line) {
  return static_cast<int>(std::count_if(line.begin(), line.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

struct SurfaceCloser {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextCloser {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct FaceCloser {
  void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
};
using Face = std::unique_ptr<cairo_font_face_t, FaceCloser>;

// The named font as fontconfig finds it (or its nearest where it is missing).
Face printoutFace() {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFontFamily));
  if (pattern != nullptr) {
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match != nullptr) {
      Face face(cairo_ft_font_face_create_for_pattern(match));  // holds its own reference
      FcPatternDestroy(match);
      if (cairo_font_face_status(face.get()) == CAIRO_STATUS_SUCCESS) return face;
    }
  }
  return Face(
      cairo_toy_font_face_create("monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL));
}

// Every character in its own cell, as a printer puts it, whatever the font's own advances.
void showLine(cairo_t* cr, std::string_view line, double x_pt, double baseline_pt, double cell_pt) {
  const std::string text(line);
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), x_pt, baseline_pt, text.c_str(),
                                       static_cast<int>(text.size()), &glyphs, &count, nullptr,
                                       nullptr, nullptr) != CAIRO_STATUS_SUCCESS) {
    return;
  }
  if (count == columnsOf(line)) {
    for (int i = 0; i < count; ++i) glyphs[i].x = x_pt + i * cell_pt;
  }
  cairo_show_glyphs(cr, glyphs, count);
  cairo_glyph_free(glyphs);
}

// The figure's boxes from the top left of its first line.
void drawFigure(cairo_t* cr, const PrintFigure& figure, double left_pt, double top_pt,
                double column_pt) {
  for (const PrintBox& box : figure.boxes) {
    cairo_set_source_rgb(cr, box.red, box.green, box.blue);
    cairo_rectangle(cr, left_pt + box.col * column_pt, top_pt + box.line * kLineHeightPt,
                    box.width_cols * column_pt, box.height_lines * kLineHeightPt);
    cairo_fill(cr);
  }
}

}  // namespace

std::optional<std::string> printoutPdf(std::string_view job,
                                       const std::vector<PrintFigure>& figures) {
  const std::vector<Page> pages = pagesOf(job);
  int widest = kColumns;
  for (const Page& page : pages) {
    for (const PageLine& line : page) widest = std::max(widest, columnsOf(line.text));
  }

  std::string bytes;
  const cairo_write_func_t append = [](void* closure, const unsigned char* data,
                                       unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  };
  std::unique_ptr<cairo_surface_t, SurfaceCloser> surface(
      cairo_pdf_surface_create_for_stream(append, &bytes, kPageWidthPt, kPageHeightPt));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, "Calculia printout");
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Calculia");
  std::unique_ptr<cairo_t, ContextCloser> cr(cairo_create(surface.get()));
  const Face face = printoutFace();
  cairo_set_font_face(cr.get(), face.get());
  // The cell of ten characters an inch, narrower where a line is wider than 80 columns; the
  // font is sized so that its own advance of a character fills the cell.
  const double room_pt = kPageWidthPt - 2 * kMarginXPt;
  const double cell_pt = std::min(kCellPt, room_pt / widest);
  constexpr double kMeasureSizePt = 12.0;
  cairo_set_font_size(cr.get(), kMeasureSizePt);
  cairo_text_extents_t zero{};
  cairo_text_extents(cr.get(), "0", &zero);
  if (zero.x_advance > 0) cairo_set_font_size(cr.get(), kMeasureSizePt * cell_pt / zero.x_advance);
  const auto figure_at = [&](std::size_t number) -> const PrintFigure* {
    for (const PrintFigure& figure : figures) {
      if (number >= figure.first_line &&
          number < figure.first_line + static_cast<std::size_t>(std::max(figure.lines, 0))) {
        return &figure;
      }
    }
    return nullptr;
  };
  for (const Page& page : pages) {
    double top_pt = kMarginTopPt;
    for (const PageLine& line : page) {
      const PrintFigure* figure = figure_at(line.number);
      if (figure != nullptr && figure->first_line == line.number) {
        drawFigure(cr.get(), *figure, kMarginXPt, top_pt, cell_pt);
      }
      if (figure != nullptr && figure->label_cols > 0 && !line.text.empty()) {
        cairo_set_source_rgb(cr.get(), 0, 0, 0);
        showLine(cr.get(), line.text.substr(0, figure->label_cols), kMarginXPt,
                 top_pt + kLineHeightPt, cell_pt);
      } else if (figure == nullptr && !line.text.empty()) {
        cairo_set_source_rgb(cr.get(), 0, 0, 0);
        showLine(cr.get(), line.text, kMarginXPt, top_pt + kLineHeightPt, cell_pt);
      }
      top_pt += kLineHeightPt;
    }
    cairo_show_page(cr.get());
  }
  const bool drawn = cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
  cr.reset();
  cairo_surface_finish(surface.get());
  const bool written = drawn && cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS;
  surface.reset();
  if (!written) return std::nullopt;
  return bytes;
}

}  // namespace calc
