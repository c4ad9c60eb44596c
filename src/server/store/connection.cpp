/*
 * Reads the cells of a database row as numbers or text. NULL gives 0 or an empty string, so a
 * caller that must tell it apart asks null() first; a column out of range throws
 * std::out_of_range.
 */
#include "server/store/connection.h"

#include <charconv>

#include "server/store/store.h"

namespace calc::server {

std::int64_t Row::integer(std::size_t column) const {
  const std::optional<std::string>& cell = cells.at(column);
  if (!cell) return 0;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(cell->data(), cell->data() + cell->size(), value);
  // The whole cell must be a number: 12a, an empty cell or a value beyond 64 bits throws.
  if (error != std::errc() || end != cell->data() + cell->size()) {
    throw StoreFailure("the database gave no number where one was expected");
  }
  return value;
}

const std::string& Row::text(std::size_t column) const {
  // Static, because a reference to it is returned and must outlive the call.
  static const std::string kEmpty;
  const std::optional<std::string>& cell = cells.at(column);
  return cell ? *cell : kEmpty;
}

}  // namespace calc::server
