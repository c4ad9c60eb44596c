/*
 * Reads the system clock in milliseconds since the epoch, as Context::now_ms gives it.
 */
#include "server/api/context.h"

#include <chrono>

namespace calc::server {

std::int64_t systemNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace calc::server
