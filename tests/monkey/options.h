#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace calc::monkey {

// What calc_monkey is asked to do.
struct Options {
  std::optional<std::int64_t> keys;
  std::int64_t keys_each = 2000;
  std::int64_t case_keys = 1500;
  std::uint64_t seed = 1;
  int jobs = 1;
  std::vector<std::string> programs;
  int shard = 0;
  int shards = 1;
  std::string state;
  std::optional<std::uint64_t> case_seed;
  bool all = false;
  bool list = false;
  bool help = false;
  int quiet_s = 20;
  int hang_s = 600;
  std::string finds = "monkey-finds";
  // Worker mode: one case in this process.
  bool worker = false;
  std::string data_dir;
  std::int64_t clock_ms = 0;
};

const char* usage();
// false with error set on a bad option or value.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

}  // namespace calc::monkey
