#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace calc::server {

// `calculia classroom [--data-dir DIR] [--database URL] COMMAND ...`: teachers, classes and
// pupils of the school server, for its administrator and for scripts. A teacher's password
// is read from `in`. Returns the exit status: 0 done, 1 the database or a file failed, 2 bad
// usage, or a class or pupil that is not there, a duplicate, a bad name.
int classroomCommand(const std::vector<std::string>& args,
                     const std::filesystem::path& default_data_root, std::istream& in,
                     std::ostream& out, std::ostream& err);

}  // namespace calc::server
