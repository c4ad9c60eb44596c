#include "server/reply.h"

#include <httplib.h>

#include <iostream>
#include <mutex>
#include <string>

#include "server/store/store.h"

namespace calc::server {

namespace {

// Each request that fails has its line in the request log; why the database failed is told
// beside it once, not again for every request while it stays the same.
void tellDatabaseFault(const std::string& why) {
  static std::mutex mutex;
  static std::string last;
  const std::lock_guard lock(mutex);
  if (why == last) return;
  last = why;
  std::cerr << "calculia serve: the database failed: " << why << '\n';
}

}  // namespace

void answerWith(httplib::Response& response, const std::function<Answer()>& make) {
  Answer answer;
  try {
    answer = make();
  } catch (const StoreFailure& failure) {
    tellDatabaseFault(failure.what());
    answer = refusal(503, "unavailable", "the school server cannot reach its database");
  }
  response.status = answer.status;
  for (const auto& [name, value] : answer.headers) response.set_header(name, value);
  response.set_header("Cache-Control", "no-store");
  if (answer.status != 204) response.set_content(answer.body, answer.content_type);
}

}  // namespace calc::server
