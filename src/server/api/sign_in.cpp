/*
 * Turns a pupil's class, name and code into a session, checks that session on later requests, and
 * ends it. signIn hands out a token and stores only its hash; signedIn hashes the token a request
 * carries to look the session up; signOut works from the SignedIn that signedIn returned. The
 * lasting state is in context.store, and input that does not fit comes back as a refusal answer.
 */
#include "server/api/sign_in.h"

#include <string>

#include "server/api/leases.h"
#include "server/api/names.h"
#include "server/api/request_body.h"
#include "server/api/secrets.h"

namespace calc::server {

namespace {

Answer unknownClass() {
  return refusal(404, "unknown_class", "there is no class of that name or code");
}

Answer wrongCode() {
  return refusal(401, "wrong_code", "that name and code do not go together");
}

}  // namespace

Answer classPupils(const Context& context, std::string_view class_name_or_code) {
  const std::optional<std::string> name = checkedName(class_name_or_code);
  if (!name) return unknownClass();
  const std::optional<ClassInfo> found = context.store.findClass(nameKey(*name));
  if (!found) return unknownClass();
  nlohmann::json pupils = nlohmann::json::array();
  for (const Pupil& pupil : context.store.pupilsOf(found->id)) {
    pupils.push_back({{"id", pupil.id}, {"name", pupil.name}});
  }
  return jsonAnswer({{"class", found->name}, {"code", found->code}, {"pupils", pupils}});
}

Answer signIn(const Context& context, std::string_view body) {
  const JsonBody request = parseJsonBody(body);
  if (request.refused) return *request.refused;
  const std::optional<std::string> class_field = stringField(request.value, "class");
  const std::optional<std::string> pupil_field = stringField(request.value, "pupil");
  const std::optional<std::string> code = stringField(request.value, "code");
  if (!class_field || !pupil_field || !code) {
    return refusal(400, "bad_request", "sign-in wants the class, the pupil and the code as texts");
  }
  const std::optional<std::string> class_name = checkedName(*class_field);
  if (!class_name) return unknownClass();
  const std::optional<ClassInfo> found = context.store.findClass(nameKey(*class_name));
  if (!found) return unknownClass();
  const std::optional<std::string> pupil_name = checkedName(*pupil_field);
  const std::optional<Pupil> pupil =
      pupil_name ? context.store.findPupil(found->id, nameKey(*pupil_name)) : std::nullopt;
  // A name that checkedName turns down and a name not in the class get the same answer as a wrong
  // code, and neither is counted as a wrong try.
  if (!pupil) return wrongCode();
  const std::int64_t now = context.now_ms();
  // The lock is looked at before the code, so even the right code is refused until it runs out,
  // and tries made meanwhile do not reach wrongCode.
  if (pupil->locked_until_ms > now) {
    // Rounds up to whole seconds: 1 ms left gives 1 and 1500 ms gives 2, so a locked pupil is
    // never told to wait 0.
    const std::int64_t wait_s = (pupil->locked_until_ms - now + 999) / 1000;
    return refusal(423, "locked", "too many wrong codes: sign-in is locked for a while",
                   {{"retry_after_s", wait_s}});
  }
  if (*code != pupil->code) {
    context.store.wrongCode(pupil->id, kWrongCodesToLock, now + kLockMs);
    return wrongCode();
  }
  context.store.rightCode(pupil->id);
  const std::string token = newToken();
  context.store.addSession(tokenHash(token), pupil->id, now);
  return jsonAnswer(
      {{"token", token},
       {"pupil", {{"id", pupil->id}, {"name", pupil->name}, {"class", found->name}}}});
}

std::variant<SignedIn, Answer> signedIn(const Context& context, std::string_view authorization) {
  constexpr std::string_view kBearer = "Bearer ";
  // A token is 43 signs of base64url; anything much longer is no token of ours.
  if (authorization.substr(0, kBearer.size()) != kBearer || authorization.size() > 200) {
    return refusal(401, "signed_out", "sign in first");
  }
  // The prefix test has passed, so the header holds at least those 7 signs and substr cannot
  // throw.
  const std::string hash = tokenHash(authorization.substr(kBearer.size()));
  const std::int64_t now = context.now_ms();
  const std::optional<Session> session =
      context.store.useSession(hash, now, now - kSessionUnusedMs);
  if (!session) return refusal(401, "signed_out", "the sign-in has ended: sign in again");
  return SignedIn{session->pupil_id, hash, session->device};
}

// The session's own device is the default; a body may name another, used only if checkedDevice
// accepts it. A body that parseJsonBody refuses returns before anything is ended, so the pupil
// stays signed in.
Answer signOut(const Context& context, const SignedIn& who, std::string_view body) {
  std::string device = who.device;
  if (!body.empty()) {
    const JsonBody request = parseJsonBody(body);
    if (request.refused) return *request.refused;
    if (const std::optional<std::string> named = stringField(request.value, "device")) {
      if (const std::optional<std::string> checked = checkedDevice(*named)) device = *checked;
    }
  }
  if (!device.empty()) context.store.endLease(who.pupil_id, device);
  context.store.endSession(who.token_hash);
  return noContent();
}

}  // namespace calc::server
