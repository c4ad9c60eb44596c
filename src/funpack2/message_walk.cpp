/*
 * Picks a secret message in two steps: draw a category, then take an entry from its table or a
 * text from the personal deck. The constructor settles the category mask once; next() uses up the
 * machine's random numbers, and the walk position carries over from one built-in message to later
 * ones.
 */
#include "funpack2/message_walk.h"

#include <cmath>

#include "funpack2/catalogue.h"
#include "funpack2/personal_messages.h"
#include "shared/message_files.h"

namespace calc::funpack2 {

namespace {

constexpr int kBuiltInCategories = categoryBit(MessageCategory::Jokes) |
                                   categoryBit(MessageCategory::Safety) |
                                   categoryBit(MessageCategory::Ecology);
constexpr int kPersonal = static_cast<int>(MessageCategory::Personal);

// Only bits 1-4 name categories. A byte with none of them (no SECMESS.DAT yet) allows all.
int switchedOn(int category_byte) {
  const int categories = category_byte & kAllCategories;
  return categories == 0 ? kAllCategories : categories;
}

std::string withName(std::string_view line, const std::string& name) {
  std::string text(line);
  if (const auto at = text.find(kNamePlaceholder); at != std::string::npos) {
    text.replace(at, kNamePlaceholder.size(), name);
  }
  return text;
}

}  // namespace

MessageWalk::MessageWalk(Machine& machine, int category_byte, std::string child_name, bool printing)
    : machine_(machine),
      categories_(switchedOn(category_byte)),
      child_name_(std::move(child_name)),
      printing_(printing) {}

SecretMessage MessageWalk::next() {
  int categories = printing_ ? categoryBit(MessageCategory::Personal) : categories_;
  for (;;) {
    const int k = printing_ ? kPersonal : drawCategory(categories);
    if (k != kPersonal) return builtIn(k);
    // When this finds nothing, the mask is cut to built-in bits below, so the second round returns
    // a built-in message and the loop ends.
    if (auto text = drawPersonalMessage(machine_)) return {std::move(*text), {}, false};
    // No personal message to show: the built-in categories that are on, or all three.
    categories = categories_ & kBuiltInCategories;
    if (categories == 0) categories = kBuiltInCategories;
    // In print mode k stays personal on every round, so without this return the loop would not
    // end.
    if (printing_) return builtIn(drawCategory(categories));
  }
}

// k = rnd * 8 + 1 rounded, so 1 and 9 come half as often; only switched-on categories count.
int MessageWalk::drawCategory(int categories) const {
  // Needs a mask with a drawable bit, which switchedOn and the fallback in next() provide. A rnd
  // of 0.2 gives 2.6, so category 3.
  for (;;) {
    const int k = static_cast<int>(std::lround(machine_.rnd() * 8 + 1));
    if (((categories >> k) & 1) != 0) return k;
  }
}

SecretMessage MessageWalk::builtIn(int category) {
  const auto table = catalogueTable(static_cast<MessageCategory>(category));
  const int n = static_cast<int>(table.size());
  // Keeps walk_ from 1 to n, even after a longer table: with n = 10, walk_ 9 and a draw of 2, 11 %
  // 10 + 1 gives 2.
  walk_ = (walk_ + static_cast<int>(machine_.rnd() * 3)) % n + 1;
  const CatalogueEntry& entry = table[static_cast<std::size_t>(walk_ - 1)];
  SecretMessage message;
  for (const std::string_view line : entry.answer) {
    if (line.empty()) break;
    if (!message.answer.empty()) message.answer += '\r';
    message.answer += line;
  }
  for (std::size_t i = 0; i < entry.question.size(); ++i) {
    message.question[i] = withName(entry.question[i], child_name_);
  }
  message.show_question = !printing_;
  return message;
}

}  // namespace calc::funpack2
