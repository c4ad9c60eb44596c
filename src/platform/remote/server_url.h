#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calc {

// Where a school server answers: "http://host:port/prefix" or https, the prefix for a server
// behind a reverse proxy under a path of its own.
struct ServerUrl {
  std::string origin;  // "http://school.example:8080"
  std::string prefix;  // "" or "/calculia", never ending in "/"
  // A folder name for the server's cache: host and port, "school.example-8080".
  std::string cache_name;
};

// nullopt for anything but an http or https URL with a host.
std::optional<ServerUrl> parseServerUrl(std::string_view text);

// Text made fit for one segment of a URL's path: every byte but letters, digits and "-._~"
// as "%XX".
std::string urlSegment(std::string_view text);

}  // namespace calc
