/*
 * Turns a request body into a JSON object or a ready refusal. Callers must test `refused` before
 * they read `value`.
 */
#include "server/api/request_body.h"

namespace calc::server {

JsonBody parseJsonBody(std::string_view body) {
  JsonBody out;
  if (body.size() > kLongestJsonBody) {
    out.refused = refusal(413, "too_large", "the request is longer than any the server takes");
    return out;
  }
  // With exceptions off, bad JSON gives a discarded value, which the next line catches. Arrays and
  // bare values are refused too.
  out.value = nlohmann::json::parse(body, nullptr, false);
  if (out.value.is_discarded() || !out.value.is_object()) {
    out.refused = refusal(400, "bad_request", "the request wants a JSON object");
  }
  return out;
}

std::optional<std::string> stringField(const nlohmann::json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace calc::server
