#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace calc::server {

// `calculia serve [--data-dir DIR] [--listen HOST:PORT] [--database URL] [--web-dir DIR]
// [--tls-cert FILE --tls-key FILE]`: the school server, until SIGINT or SIGTERM. Returns the
// exit status: 0 stopped, 1 it could not start, 2 bad usage.
int serveCommand(const std::vector<std::string>& args,
                 const std::filesystem::path& default_data_root);

}  // namespace calc::server
