#include "server/http_front.h"

#include <httplib.h>
#include <sys/socket.h>

#include <iostream>

#include "server/api/answer.h"
#include "server/api/pupil_files.h"
#include "server/api_routes.h"
#include "server/connection_threads.h"
#include "server/page_routes.h"
#include "server/request_log.h"

namespace calc::server {

namespace {

// A whole file and its headers; anything longer is refused before it is read.
constexpr std::size_t kLongestRequest = kLargestFile + 64 * 1024;
// Connections a whole school's devices make at once, waiting to be taken.
constexpr int kConnectionQueue = 1024;
// A device that stops sending half-way through a request is given up on.
constexpr time_t kReadTimeoutS = 10;

// The reason of a refusal the router gives itself (no route, a body too long).
Answer routerRefusal(int status) {
  switch (status) {
    case 404:
      return refusal(404, "not_found", "there is nothing at that address");
    case 405:
      return refusal(405, "bad_method", "that address does not take this method");
    case 413:
      return refusal(413, "too_large", "the request is longer than any the server takes");
    case 414:
      return refusal(414, "too_large", "the address is longer than any the server takes");
    default:
      return refusal(status, "bad_request", "the request could not be read");
  }
}

}  // namespace

HttpFront::HttpFront(const Context& context, const FrontOptions& options) : context_(context) {
  if (!options.tls_cert.empty()) {
    auto tls =
        std::make_unique<httplib::SSLServer>(options.tls_cert.c_str(), options.tls_key.c_str());
    if (!tls->is_valid()) {
      fault_ = "cannot use the certificate " + options.tls_cert.string() + " and key " +
               options.tls_key.string();
    }
    server_ = std::move(tls);
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  const std::size_t threads = options.threads;
  server_->new_task_queue = [threads] { return new ConnectionThreads(threads); };
  server_->set_payload_max_length(kLongestRequest);
  server_->set_read_timeout(kReadTimeoutS, 0);
  server_->set_tcp_nodelay(true);
  server_->set_default_headers({{"X-Content-Type-Options", "nosniff"}});
  server_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    const Answer answer = routerRefusal(response.status);
    response.set_content(answer.body, answer.content_type);
  });
  // The request log has the line of a request that failed this way, as "500 ... server_fault".
  server_->set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        const Answer answer = refusal(500, "server_fault", "the server could not answer that");
        response.status = 500;
        response.set_content(answer.body, answer.content_type);
      });
  // The library's own choice would let a second server share the port unnoticed; and its
  // queue of connections not yet taken is too short for a class connecting at once, so the
  // socket is kept to be given a longer one once bound.
  server_->set_socket_options([this](socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listening_socket_ = socket;
  });
  server_->set_logger(logFailedRequest);
  addApiRoutes(*server_, context_);
  addPageRoutes(*server_, options.web_dir);
}

HttpFront::~HttpFront() = default;

std::string HttpFront::fault() const {
  return fault_;
}

std::optional<int> HttpFront::bind(const std::string& host, int port) {
  int bound = port;
  if (port == 0) {
    bound = server_->bind_to_any_port(host);
    if (bound <= 0) return std::nullopt;
  } else if (!server_->bind_to_port(host, port)) {
    return std::nullopt;
  }
  // Listening again on a listening socket sets the length of its queue.
  if (listening_socket_ >= 0) listen(listening_socket_, kConnectionQueue);
  return bound;
}

bool HttpFront::run() {
  return server_->listen_after_bind();
}

void HttpFront::stop() {
  server_->stop();
}

}  // namespace calc::server
