#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

// A filled rectangle of a printed figure, in the text's own units from the figure's top left:
// columns (one character wide) across and lines down; its colour as red, green and blue, 0-1.
struct PrintBox {
  double col = 0;
  double line = 0;
  double width_cols = 0;
  double height_lines = 0;
  double red = 0;
  double green = 0;
  double blue = 0;
};

// A drawing that takes the place of some lines of a job on the printed sheet: the text file
// keeps those lines as a plain stand-in, the PDF draws the boxes there instead.
struct PrintFigure {
  std::size_t first_line = 0;  // counted over the whole job from 0, form feeds not counted
  int lines = 0;
  std::vector<PrintBox> boxes;
  std::size_t label_cols = 0;  // the first columns of its lines still print: labels beside it
};

// A printer job (UTF-8, form feeds between pages) as the sheets a printer would give: one page
// per form feed, and another when a sheet's 60 lines are full; a monospaced font at ten
// characters an inch, so 80 columns fill a letter-size sheet and a 40-column printout takes
// its left half; wider lines are condensed to fit. Figures are drawn as vector boxes over the
// lines they stand for. The document's bytes; nullopt when it could not be drawn.
std::optional<std::string> printoutPdf(std::string_view job,
                                       const std::vector<PrintFigure>& figures);

}  // namespace calc
