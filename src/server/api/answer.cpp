#include "server/api/answer.h"

namespace calc::server {

Answer jsonAnswer(const nlohmann::json& value, int status) {
  // Names come from people: a byte that is no UTF-8 is shown as the replacement sign rather
  // than failing the answer.
  return {status,
          value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
          "application/json",
          {}};
}

Answer noContent() {
  return {204, "", "", {}};
}

Answer refusal(int status, std::string_view error, std::string_view message, nlohmann::json extra) {
  extra["error"] = std::string(error);
  extra["message"] = std::string(message);
  return jsonAnswer(extra, status);
}

}  // namespace calc::server
