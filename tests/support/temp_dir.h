#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace calc::test {

// A fresh folder for one test, removed afterwards.
class TempDir {
 public:
  // mkdtemp makes the folder under a name nobody else holds, even a run beside this one.
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "calculia-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("no temporary folder: " + pattern);
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace calc::test
