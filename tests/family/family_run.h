#pragma once

#include <string>

#include "family/family.h"
#include "family/family_data.h"
#include "family/order_file.h"
#include "platform/handover.h"
#include "support/headless_run.h"

namespace calc::test {

// Keys that end any editing session from the menu: the pointer up to END EDIT SESSION, Return,
// and "N" to the question.
inline std::string endSession() {
  std::string keys;
  for (int i = 0; i < 8; ++i) keys += "key UP\n";
  return keys + "key RETURN\nkey n\n";
}

// FAMILY run headless on a key script, on a disk that may hold an ORDER already.
struct FamilyRun {
  explicit FamilyRun(const std::string& script, const std::string& order = {}) : run(script) {
    if (!order.empty()) run.disk().write("ORDER", order);
    hand_over = run.runOne(family::run, block);
  }
  family::FamilyData saved() const { return family::readOrder(run.disk()); }

  test::HeadlessRun run;
  CarryBlock block;
  HandOver hand_over;
};

}  // namespace calc::test
