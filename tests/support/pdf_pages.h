#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace calc::test {

// The pages of a PDF as pdftotext lays them out (its pages end in form feeds), as a person
// would read the sheets.
inline std::vector<std::string> pdfPages(const std::filesystem::path& pdf) {
  const std::filesystem::path text = pdf.string() + ".txt";
  const std::string command = "pdftotext -layout " + pdf.string() + " " + text.string();
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "pdftotext failed (scripts/install-deps.sh installs poppler-utils)";
  std::ifstream in(text);
  std::stringstream all;
  all << in.rdbuf();
  std::vector<std::string> pages;
  std::string page;
  for (const char c : all.str()) {
    if (c == '\f') {
      pages.push_back(page);
      page.clear();
    } else {
      page += c;
    }
  }
  return pages;
}

}  // namespace calc::test
