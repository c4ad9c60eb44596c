#pragma once

#include <array>
#include <string>

#include "platform/machine.h"

namespace calc::funpack2 {

struct SecretMessage {
  std::string answer;  // lines joined by code 13
  std::array<std::string, 3> question{};
  bool show_question = false;
};

// Chooses one message after another from the categories that are switched on: a built-in
// table (one walk shared by the three, moving on 1 to 3 entries each time) or the personal
// deck in MESS. For printing, only personal messages, or with none the built-in categories
// that are on (all three when none is), their questions kept for the page.
class MessageWalk {
 public:
  MessageWalk(Machine& machine, int category_byte, std::string child_name, bool printing);
  SecretMessage next();

 private:
  int drawCategory(int categories) const;
  SecretMessage builtIn(int category);

  Machine& machine_;
  int categories_ = 0;
  std::string child_name_;
  bool printing_ = false;
  int walk_ = 0;
};

}  // namespace calc::funpack2
