#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

// `calculia export [--data-dir DIR] [--child NAME] [--out DIR] [--date YYYY-MM-DD]`: every
// child's results (or the named child's) as CSV files in a folder per child of DIR (the
// current folder when not given); without --child also class.csv there, whose "this week" is
// the week of --date (today when not given). Returns the exit status: 0 done, 1 a file could not be
// written, 2 bad usage.
int exportCommand(const std::vector<std::string>& args,
                  const std::filesystem::path& default_data_root, std::string_view usage);

}  // namespace calc
