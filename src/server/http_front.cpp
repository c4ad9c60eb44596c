#include "server/http_front.h"

#include <httplib.h>

#include <iostream>

#include "server/api/answer.h"
#include "server/api/pupil_files.h"
#include "server/api_routes.h"
#include "server/page_routes.h"
#include "server/request_log.h"
#include "server/teacher/teacher_routes.h"

namespace calc::server {

namespace {

// A whole file and its headers; anything longer is refused before it is read.
constexpr std::size_t kLongestRequest = kLargestFile + 64 * 1024;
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
  server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server_->set_payload_max_length(kLongestRequest);
  server_->set_read_timeout(kReadTimeoutS, 0);
  server_->set_tcp_nodelay(true);
  server_->set_default_headers({{"X-Content-Type-Options", "nosniff"}});
  server_->set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    const Answer answer = routerRefusal(response.status);
    response.set_content(answer.body, answer.content_type);
  });
  server_->set_exception_handler(
      [](const httplib::Request& request, httplib::Response& response, std::exception_ptr) {
        std::cerr << "calculia serve: " << request.method << ' ' << request.path
                  << " failed inside the server\n";
        const Answer answer = refusal(500, "server_fault", "the server could not answer that");
        response.status = 500;
        response.set_content(answer.body, answer.content_type);
      });
  server_->set_logger(logFailedRequest);
  addApiRoutes(*server_, context_);
  addTeacherRoutes(*server_, context_);
  addPageRoutes(*server_, options.web_dir);
}

HttpFront::~HttpFront() = default;

std::string HttpFront::fault() const {
  return fault_;
}

std::optional<int> HttpFront::bind(const std::string& host, int port) {
  if (port == 0) {
    const int bound = server_->bind_to_any_port(host);
    if (bound <= 0) return std::nullopt;
    return bound;
  }
  if (!server_->bind_to_port(host, port)) return std::nullopt;
  return port;
}

bool HttpFront::run() {
  return server_->listen_after_bind();
}

void HttpFront::stop() {
  server_->stop();
}

}  // namespace calc::server
