/*
 * Writes one line to standard error for a response whose status is 400 or above, and nothing for
 * others. The line is put together first and written afterwards under a lock, so lines from
 * several threads do not mix.
 */
#include "server/request_log.h"

#include <httplib.h>

#include <ctime>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

namespace calc::server {

namespace {

std::string utcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

// Addresses come from anyone: only printable signs are written, and not too many of them.
std::string printable(const std::string& text) {
  // The cut comes before the replacement, so at most 200 bytes are written. A space, a line break
  // or a byte of a UTF-8 letter becomes '?', so a request cannot begin a log line of its own.
  constexpr std::size_t kMost = 200;
  std::string out;
  for (const char c : text.substr(0, kMost)) {
    out += (c >= 0x21 && c <= 0x7E) ? c : '?';
  }
  return out;
}

}  // namespace

void logFailedRequest(const httplib::Request& request, const httplib::Response& response) {
  if (response.status < 400) return;
  std::string code;
  if (response.get_header_value("Content-Type") == "application/json") {
    // With exceptions turned off, a malformed body gives a discarded value, which is no object, so
    // the code stays empty.
    const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_string()) {
      code = body["error"].get<std::string>();
    }
  }
  std::ostringstream line;
  line << "calculia serve: " << utcNow() << ' ' << response.status << ' '
       << printable(request.method) << ' ' << printable(request.path) << " from "
       << printable(request.remote_addr) << (code.empty() ? "" : ": " + code) << '\n';
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  std::cerr << line.str() << std::flush;
}

}  // namespace calc::server
