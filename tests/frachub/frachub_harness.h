#pragma once

#include <sstream>
#include <string>

#include "frachub/frachub.h"
#include "support/headless_run.h"
#include "support/screen_text.h"
#include "wakeup2/wakeup2.h"

namespace calc::test {

// FRACHUB on a new fraction disk, its block filled by the start-up, driven by a key script.
class FracHubRun {
 public:
  explicit FracHubRun(const std::string& script) : run_(script) {
    run_.runOne(wakeup2::run, block_);
  }

  HandOver run() { return run_.runOne(frachub::run, block_); }

  HeadlessRun& headless() { return run_; }
  FractionCarryBlock& block() { return block_; }
  Folder& disk() { return run_.disk(); }
  const Folder& disk() const { return run_.disk(); }
  std::string screen() { return screenText(run_.machine()); }
  std::string output() const { return run_.output(); }

 private:
  HeadlessRun run_;
  FractionCarryBlock block_;
};

// "key K" lines for blank-separated keys.
inline std::string keys(const std::string& list) {
  std::istringstream in(list);
  std::string text;
  std::string key;
  while (in >> key) text += "key " + key + "\n";
  return text;
}

}  // namespace calc::test
