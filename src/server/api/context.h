#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "server/store/store.h"

namespace calc::server {

// What every endpoint works with: the store, and the time (milliseconds since the epoch),
// which tests may move on by hand.
struct Context {
  Store& store;
  std::function<std::int64_t()> now_ms;
};

std::int64_t systemNowMs();

// A signed-in pupil, as the bearer token of a request shows them.
struct SignedIn {
  std::int64_t pupil_id = 0;
  std::string token_hash;
  std::string device;  // the device that took the lease with this token, if any
};

// The limits of sign-in and of the lease.
inline constexpr int kWrongCodesToLock = 10;
inline constexpr std::int64_t kLockMs = 5 * 60 * 1000;
inline constexpr std::int64_t kSessionUnusedMs = 12LL * 3600 * 1000;
inline constexpr std::int64_t kLeaseMs = 60 * 1000;
inline constexpr int kSignInCodeDigits = 4;

}  // namespace calc::server
