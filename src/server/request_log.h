#pragma once

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace calc::server {

// One line on standard error for a request that failed: the time, the status, the method and
// the address (without its query), who asked, and the refusal's code. Bodies and headers,
// where tokens and codes travel, are never written.
void logFailedRequest(const httplib::Request& request, const httplib::Response& response);

}  // namespace calc::server
