#include "platform/printout_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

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
constexpr double kFontSizePt = 12.0;  // ten characters an inch in a monospaced font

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

bool writePrintoutPdf(std::string_view job, const std::vector<PrintFigure>& figures,
                      const std::filesystem::path& file) {
  const std::vector<Page> pages = pagesOf(job);
  int widest = kColumns;
  for (const Page& page : pages) {
    for (const PageLine& line : page) widest = std::max(widest, columnsOf(line.text));
  }

  std::filesystem::path temporary = file;
  temporary += ".part";
  std::unique_ptr<cairo_surface_t, SurfaceCloser> surface(
      cairo_pdf_surface_create(temporary.c_str(), kPageWidthPt, kPageHeightPt));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, "Calculia printout");
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Calculia");
  std::unique_ptr<cairo_t, ContextCloser> cr(cairo_create(surface.get()));
  cairo_select_font_face(cr.get(), "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr.get(), kFontSizePt);
  cairo_font_extents_t font{};
  cairo_font_extents(cr.get(), &font);
  const double room_pt = kPageWidthPt - 2 * kMarginXPt;
  if (font.max_x_advance > 0 && widest * font.max_x_advance > room_pt) {
    cairo_set_font_size(cr.get(), kFontSizePt * room_pt / (widest * font.max_x_advance));
  }
  cairo_font_extents(cr.get(), &font);
  const double column_pt = font.max_x_advance > 0 ? font.max_x_advance : kFontSizePt * 0.6;
  const auto figureAt = [&](std::size_t number) -> const PrintFigure* {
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
      const PrintFigure* figure = figureAt(line.number);
      if (figure != nullptr && figure->first_line == line.number) {
        drawFigure(cr.get(), *figure, kMarginXPt, top_pt, column_pt);
      } else if (figure == nullptr && !line.text.empty()) {
        const std::string text(line.text);
        cairo_set_source_rgb(cr.get(), 0, 0, 0);
        cairo_move_to(cr.get(), kMarginXPt, top_pt + kLineHeightPt);
        cairo_show_text(cr.get(), text.c_str());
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
  std::error_code ec;
  if (written) std::filesystem::rename(temporary, file, ec);
  if (!written || ec) {
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace calc
