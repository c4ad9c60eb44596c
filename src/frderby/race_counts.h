#pragma once

#include <map>
#include <string_view>

#include "platform/files.h"
#include "shared/fractions/files.h"

namespace calc::frderby {

// The student's problems of one race, per report node: right at the first try, or missed.
class RaceCounts {
 public:
  void count(int node, bool right_first_time);
  bool empty() const { return counts_.empty(); }
  // The counts of every node together.
  NodeCounts total() const;
  // Adds them to what the student's results file holds, in one write; false when the file
  // keeps what it held.
  bool save(Folder& disk, std::string_view student_name) const;

 private:
  std::map<int, NodeCounts> counts_;
};

}  // namespace calc::frderby
