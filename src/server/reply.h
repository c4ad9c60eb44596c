#pragma once

#include <functional>

#include "server/api/answer.h"

namespace httplib {
struct Response;
}

namespace calc::server {

// Puts what `make` answers into the response; a database that fails on the way is a 503,
// so the device keeps its files and tries again.
void answerWith(httplib::Response& response, const std::function<Answer()>& make);

}  // namespace calc::server
