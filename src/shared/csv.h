#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace calc {

// A table written as comma-separated values: a field holding a comma, a quote, a carriage
// return or a line feed is quoted, its quotes doubled; each row ends with CR LF.
class CsvTable {
 public:
  explicit CsvTable(const std::vector<std::string>& header) { row(header); }
  void row(const std::vector<std::string>& fields);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

std::string csvField(std::string_view field);

}  // namespace calc
