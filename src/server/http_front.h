#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "server/api/context.h"

namespace httplib {
class Server;
}

namespace calc::server {

struct FrontOptions {
  std::filesystem::path web_dir;   // the page's files; empty when the page is not built
  std::filesystem::path tls_cert;  // both or neither: HTTPS in place of HTTP
  std::filesystem::path tls_key;
  std::size_t threads = 600;  // the most connections answered at once
};

// The HTTP side of the school server: the page, the teacher's page and the JSON API, with
// its limits; one log line (standard error) for every request that failed.
class HttpFront {
 public:
  HttpFront(const Context& context, const FrontOptions& options);
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  // Why the server cannot be made (a certificate that cannot be read), or empty.
  std::string fault() const;
  // The port it listens on (port 0 picks a free one), or nothing when it cannot.
  std::optional<int> bind(const std::string& host, int port);
  // Answers requests until stop(); the requests under way are answered before it returns.
  bool run();
  // From any thread.
  void stop();

 private:
  const Context& context_;
  std::unique_ptr<httplib::Server> server_;
  std::string fault_;
  int listening_socket_ = -1;
};

}  // namespace calc::server
