#pragma once

#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc {

// Colours are set only in colour mode; plain mode keeps what the screen has.
class Look {
 public:
  Look(Machine& machine, const CarryBlock& block)
      : machine_(machine), colour_(block.colourMode()) {}
  bool colourMode() const { return colour_; }
  void colour(int fg, int bg, int border) const {
    if (colour_) machine_.color(fg, bg, border);
  }
  void colour(int fg, int bg) const {
    if (colour_) machine_.color(fg, bg);
  }
  void colour(int fg) const {
    if (colour_) machine_.color(fg);
  }

 private:
  Machine& machine_;
  bool colour_ = false;
};

}  // namespace calc
