#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace calc::test {

// Every byte of a file as the program left it; "" when there is none.
inline std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace calc::test
