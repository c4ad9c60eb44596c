/*
 * Takes an address apart by hand and rebuilds it as an origin, a path prefix and a cache folder
 * name, or rejects it whole. The scheme comes off first, the next slash parts host and port from
 * the path, and each piece is checked before the result is filled in. A separate helper
 * percent-encodes text for a single path segment, and nothing here keeps state.
 */
#include "platform/remote/server_url.h"

#include <cctype>
#include <string>

namespace calc {
namespace {

bool hostCharacter(char c) {
  // isalnum is undefined for negative values, which bytes above 127 can be when char is signed.
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '-' || c == '.' || c == '_';
}

}  // namespace

std::optional<ServerUrl> parseServerUrl(std::string_view text) {
  std::string_view rest = text;
  std::string scheme;
  for (const char* known : {"http://", "https://"}) {
    if (rest.starts_with(known)) scheme = known;
  }
  if (scheme.empty()) return std::nullopt;
  rest.remove_prefix(scheme.size());
  const std::size_t slash = rest.find('/');
  const std::string_view authority = rest.substr(0, slash);
  std::string_view path = slash == std::string_view::npos ? "" : rest.substr(slash);
  std::string_view host = authority;
  std::string_view port;
  if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    // Five digits at most keep stoi below from overflowing an int.
    if (port.empty() || port.size() > 5) return std::nullopt;
    for (const char c : port) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    const int number = std::stoi(std::string(port));
    if (number < 1 || number > 65535) return std::nullopt;
  }
  if (host.empty()) return std::nullopt;
  for (const char c : host) {
    if (!hostCharacter(c)) return std::nullopt;
  }
  while (path.ends_with('/')) path.remove_suffix(1);
  for (const char c : path) {
    if (static_cast<unsigned char>(c) <= ' ' || c == '?' || c == '#') return std::nullopt;
  }
  ServerUrl url;
  url.origin = scheme + std::string(authority);
  url.prefix = std::string(path);
  url.cache_name = std::string(host) + "-" +
                   (port.empty() ? (scheme == "https://" ? "443" : "80") : std::string(port));
  return url;
}

std::string urlSegment(std::string_view text) {
  static constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      // High half first: a space, 0x20, becomes "%20".
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

}  // namespace calc
