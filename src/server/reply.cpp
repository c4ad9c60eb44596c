#include "server/reply.h"

#include <httplib.h>

#include <iostream>

#include "server/store/store.h"

namespace calc::server {

void answerWith(httplib::Response& response, const std::function<Answer()>& make) {
  Answer answer;
  try {
    answer = make();
  } catch (const StoreFailure& failure) {
    std::cerr << "calculia serve: the database failed: " << failure.what() << '\n';
    answer = refusal(503, "unavailable", "the school server cannot reach its database");
  }
  response.status = answer.status;
  for (const auto& [name, value] : answer.headers) response.set_header(name, value);
  response.set_header("Cache-Control", "no-store");
  if (answer.status != 204) response.set_content(answer.body, answer.content_type);
}

}  // namespace calc::server
