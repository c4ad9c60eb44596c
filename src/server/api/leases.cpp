/*
 * Answers requests that take, renew or give up a pupil's lease, which belongs to one device at a
 * time. Both endpoints read the device id from the JSON body and check it before the store is
 * touched. checkedDevice and heldElsewhere are shared with other endpoints.
 */
#include "server/api/leases.h"

#include "server/api/names.h"
#include "server/api/request_body.h"
#include "shared/children.h"

namespace calc::server {

namespace {

constexpr std::size_t kLongestDevice = 100;

Answer badDevice() {
  return refusal(400, "bad_request", "the lease wants the device's id as a short text");
}

}  // namespace

std::optional<std::string> checkedDevice(std::string_view device) {
  if (device.empty() || device.size() > kLongestDevice) return std::nullopt;
  for (const char c : device) {
    // Blanks are refused too. Bytes from 0x80 up fail on either kind of char: negative when it is
    // signed, above 0x7E when it is not.
    if (c < 0x21 || c > 0x7E) return std::nullopt;
  }
  return std::string(device);
}

std::string heldElsewhere(const Context& context, std::int64_t pupil_id) {
  const std::optional<Pupil> pupil = context.store.pupilById(pupil_id);
  // The pupil may have been removed since signing in, so the message has a stand-by name.
  return playingElsewhere(pupil ? diskName(pupil->name) : std::string("THIS PUPIL"));
}

Answer takeLease(const Context& context, const SignedIn& who, std::string_view body) {
  const JsonBody request = parseJsonBody(body);
  if (request.refused) return *request.refused;
  const std::optional<std::string> field = stringField(request.value, "device");
  const std::optional<std::string> device = field ? checkedDevice(*field) : std::nullopt;
  if (!device) return badDevice();
  bool take_over = false;
  // A missing take_over means false, but one of another type is refused rather than guessed at.
  if (const auto found = request.value.find("take_over"); found != request.value.end()) {
    if (!found->is_boolean()) return refusal(400, "bad_request", "take_over is true or false");
    take_over = found->get<bool>();
  }
  const std::int64_t now = context.now_ms();
  if (context.store.takeLease(who.pupil_id, *device, now, now + kLeaseMs, take_over) ==
      LeaseOutcome::Held) {
    return refusal(409, "held", heldElsewhere(context, who.pupil_id));
  }
  // The session remembers its device; it is written only when the device has changed.
  if (who.device != *device) context.store.setSessionDevice(who.token_hash, *device);
  return jsonAnswer({{"lease_s", kLeaseMs / 1000}});
}

Answer dropLease(const Context& context, const SignedIn& who, std::string_view body) {
  const JsonBody request = parseJsonBody(body);
  if (request.refused) return *request.refused;
  const std::optional<std::string> field = stringField(request.value, "device");
  const std::optional<std::string> device = field ? checkedDevice(*field) : std::nullopt;
  if (!device) return badDevice();
  context.store.endLease(who.pupil_id, *device);
  return noContent();
}

}  // namespace calc::server
