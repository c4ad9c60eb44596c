#pragma once

#include <span>
#include <string_view>

namespace calc::server {

// A file of the teacher's page (src/server/teacher/page/), built into the program.
struct PageFile {
  std::string_view name;
  std::string_view bytes;
};
std::span<const PageFile> teacherPageFiles();

}  // namespace calc::server
