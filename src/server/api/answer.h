#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace calc::server {

// What an endpoint answers, before it is put on the wire: a status, a body and its type, and
// any headers of its own.
struct Answer {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;
};

Answer jsonAnswer(const nlohmann::json& value, int status = 200);
Answer noContent();
// A refusal: `{"error": code, "message": message}`, with `extra` fields beside them.
Answer refusal(int status, std::string_view error, std::string_view message,
               nlohmann::json extra = nlohmann::json::object());

}  // namespace calc::server
