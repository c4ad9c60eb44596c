#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "monkey/case_plan.h"
#include "monkey/options.h"
#include "monkey/watched_child.h"

namespace calc::monkey {

struct CaseEnd {
  std::int64_t keys_taken = 0;
  std::string find;  // what went wrong; empty when nothing did
};

// Runs cases, each in a child process of `self` as a worker on a scratch data folder, judges how
// they end and what they leave on the disk, and prints each find with a reproducer.
class CaseRunner {
 public:
  CaseRunner(const Options& options, std::filesystem::path self)
      : o_(options), self_(std::move(self)) {}
  CaseEnd run(const Case& c);

 private:
  void report(const Case& c, std::int64_t clock_ms, const ChildEnd& end,
              const std::vector<std::string>& rejected, const std::string& find);

  const Options& o_;
  std::filesystem::path self_;
  std::mutex print_mutex_;
};

}  // namespace calc::monkey
