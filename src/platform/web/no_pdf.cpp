// The browser build has no cairo: printouts are kept as text, which the page offers for
// download, and the program never asks for a PDF there.
#include "platform/printout_pdf.h"

namespace calc {

std::optional<std::string> printoutPdf(std::string_view, const std::vector<PrintFigure>&) {
  return std::nullopt;
}

}  // namespace calc
