#pragma once

#include <filesystem>
#include <string_view>

namespace calc {

// A printer job (UTF-8, form feeds between pages) as the sheets a printer would give: one page
// per form feed, and another when a sheet's 60 lines are full; a monospaced font at ten
// characters an inch, so 80 columns fill a letter-size sheet and a 40-column printout takes
// its left half; wider lines are condensed to fit. The file is written whole or not at all.
bool writePrintoutPdf(std::string_view job, const std::filesystem::path& file);

}  // namespace calc
