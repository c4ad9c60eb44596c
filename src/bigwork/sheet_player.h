#pragma once

#include <functional>
#include <string>

#include "bigwork/sheet.h"
#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::bigwork {

inline constexpr int kTries = 2;

// Works one sheet with the child, digit by digit. In a demonstration each step is told first
// and the child types the digit told; in a problem a wrong digit is shown, then "TRY AGAIN"
// with what to do in that column, and after kTries the right digit is given.
class SheetPlayer {
 public:
  enum class Mode { Demonstration, Problem };

  // on_stop is called when the child answers the stop question with Y; it does not return.
  SheetPlayer(Machine& machine, const CarryBlock& block, std::function<void()> on_stop)
      : machine_(machine), block_(block), on_stop_(std::move(on_stop)) {}

  // True when every digit was right at the first try. status goes on the bottom row.
  bool play(const Sheet& sheet, Mode mode, const std::string& status);

  // Waits for a key; Esc asks the stop question first and then waits again.
  std::string waitKey();

 private:
  // True when the step's digit was right at the first try.
  bool playStep(const Step& step, Mode mode);
  void stopQuestion();
  void showStatus();

  Machine& machine_;
  const CarryBlock& block_;
  std::function<void()> on_stop_;
  std::string status_;
  // A wrong digit's message stays until the next digit is written.
  bool told_ = false;
};

}  // namespace calc::bigwork
