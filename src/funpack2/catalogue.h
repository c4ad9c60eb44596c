#pragma once

#include <array>
#include <span>
#include <string_view>

#include "shared/message_files.h"

namespace calc::funpack2 {

// A built-in secret message: the answer that is put in code (1-4 lines) and the question the
// child reads first (1-3 lines). "<name>" in a question stands for the child's name.
struct CatalogueEntry {
  std::array<std::string_view, 4> answer{};
  std::array<std::string_view, 3> question{};
};

inline constexpr std::string_view kNamePlaceholder = "<name>";

// The jokes and riddles, the safety tips or the ecology messages, in entry order; empty for the
// personal messages, which come from MESS.
std::span<const CatalogueEntry> catalogueTable(MessageCategory category);

}  // namespace calc::funpack2
