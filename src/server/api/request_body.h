#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "server/api/answer.h"

namespace calc::server {

// A request's JSON body as an object, or the refusal to give: no JSON, not an object, or
// longer than any request of the API needs.
struct JsonBody {
  nlohmann::json value;
  std::optional<Answer> refused;
};
JsonBody parseJsonBody(std::string_view body);
inline constexpr std::size_t kLongestJsonBody = 16 * 1024;

// A field that must be a string (nothing when it is missing or of another type).
std::optional<std::string> stringField(const nlohmann::json& object, const char* name);

}  // namespace calc::server
