#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/api/answer.h"
#include "server/api/context.h"

namespace calc::server {

// POST /api/lease {"device", "take_over"?}: the pupil's lease for that device, renewed.
Answer takeLease(const Context& context, const SignedIn& who, std::string_view body);
// DELETE /api/lease {"device"}.
Answer dropLease(const Context& context, const SignedIn& who, std::string_view body);

// A device id as a client sends it: 1-100 printable ASCII signs; nothing when it is not.
std::optional<std::string> checkedDevice(std::string_view device);

// The message of a lease held by another device.
std::string heldElsewhere(const Context& context, std::int64_t pupil_id);

}  // namespace calc::server
