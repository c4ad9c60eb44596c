/*
 * Signs teachers in and out and checks the session on later requests. Sign-in makes a random token
 * that goes to the browser in a cookie, while the store is given only its hash. The guard is
 * worked out from the same token and sent in the JSON answer. On a later request teacherSession
 * must run first, because the TeacherIn it builds is what guardRefusal and teacherSignOut work
 * from.
 */
#include "server/teacher/teacher_session.h"

#include <sodium.h>

#include <chrono>
#include <thread>

#include "server/api/names.h"
#include "server/api/request_body.h"
#include "server/api/secrets.h"

namespace calc::server {

namespace {

// Keeps the guard different from the stored session hash, though both come from the same token
// through tokenHash.
constexpr std::string_view kGuardSalt = "guard:";

std::string cookieHeader(const std::string& token, std::int64_t max_age_s) {
  return std::string(kTeacherCookie) + "=" + token +
         "; Path=/; HttpOnly; SameSite=Strict; Max-Age=" + std::to_string(max_age_s);
}

// The guard of a session: made from its token, so the server keeps nothing more for it.
std::string guardOf(std::string_view token) {
  return tokenHash(std::string(kGuardSalt) + std::string(token));
}

// An unknown name and a wrong password both end here, so neither the text nor the delay tells
// which was wrong.
Answer wrongPassword() {
  std::this_thread::sleep_for(std::chrono::milliseconds(kWrongPasswordDelayMs));
  return refusal(401, "wrong_password", "that name and password do not go together");
}

// A hash no password was ever given, checked against for an unknown name so that it costs
// the same time as a known one.
const std::string& standInHash() {
  static const std::string kHash = hashPassword("no teacher has this password").value_or("");
  return kHash;
}

// Returns the first cookie whose whole name matches, or an empty string. With "a=1;
// calculia_teacher=T" the first pass drops "a=1;", the second skips the space and returns "T".
std::string cookieValue(std::string_view cookies, std::string_view name) {
  while (!cookies.empty()) {
    const std::size_t end = std::min(cookies.find(';'), cookies.size());
    std::string_view pair = cookies.substr(0, end);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    if (pair.size() > name.size() && pair.substr(0, name.size()) == name &&
        pair[name.size()] == '=') {
      return std::string(pair.substr(name.size() + 1));
    }
    // The last pair has no semicolon, so end + 1 would pass the end of the view, which
    // remove_prefix does not allow.
    cookies.remove_prefix(std::min(end + 1, cookies.size()));
  }
  return {};
}

}  // namespace

Answer teacherSignIn(const Context& context, std::string_view body) {
  const JsonBody request = parseJsonBody(body);
  if (request.refused) return *request.refused;
  const std::optional<std::string> name = stringField(request.value, "name");
  const std::optional<std::string> password = stringField(request.value, "password");
  // The length limit comes before any password check, so an overlong text costs no hashing.
  if (!name || !password || password->size() > 1024) {
    return refusal(400, "bad_request", "sign-in wants the name and the password as texts");
  }
  const std::optional<std::string> checked = checkedName(*name);
  const std::optional<Teacher> teacher =
      checked ? context.store.teacherByKey(nameKey(*checked)) : std::nullopt;
  if (!teacher) {
    // Run only for the time it takes: the result is dropped, so even a match signs nobody in.
    passwordMatches(*password, standInHash());
    return wrongPassword();
  }
  if (!passwordMatches(*password, teacher->password_hash)) return wrongPassword();
  const std::string token = newToken();
  context.store.addTeacherSession(tokenHash(token), teacher->id, context.now_ms());
  Answer answer = jsonAnswer({{"teacher", teacher->name}, {"guard", guardOf(token)}});
  // Max-Age counts seconds: 28,800,000 ms becomes 28800.
  answer.headers.emplace_back("Set-Cookie", cookieHeader(token, kTeacherSessionUnusedMs / 1000));
  return answer;
}

std::variant<TeacherIn, Answer> teacherSession(const Context& context, std::string_view cookies) {
  const std::string token = cookieValue(cookies, kTeacherCookie);
  // A token is 43 signs of base64url; anything much longer is no token of ours.
  if (token.empty() || token.size() > 200) return refusal(401, "signed_out", "sign in first");
  const std::string hash = tokenHash(token);
  const std::int64_t now = context.now_ms();
  const std::optional<Teacher> teacher =
      context.store.useTeacherSession(hash, now, now - kTeacherSessionUnusedMs);
  if (!teacher) return refusal(401, "signed_out", "the sign-in has ended: sign in again");
  return TeacherIn{*teacher, hash, guardOf(token)};
}

// The sizes are compared first because sodium_memcmp reads the same number of bytes from both
// sides; its time does not depend on where they differ.
std::optional<Answer> guardRefusal(const TeacherIn& in, std::string_view guard_header) {
  if (guard_header.size() == in.guard.size() &&
      sodium_memcmp(guard_header.data(), in.guard.data(), in.guard.size()) == 0) {
    return std::nullopt;
  }
  return refusal(403, "forged", "this request did not come from the teacher's page");
}

Answer teacherSignOut(const Context& context, const TeacherIn& in) {
  context.store.endTeacherSession(in.token_hash);
  Answer answer = noContent();
  // An empty value with Max-Age=0 makes the browser drop the cookie; name and path must match
  // those set at sign-in.
  answer.headers.emplace_back("Set-Cookie", cookieHeader("", 0));
  return answer;
}

}  // namespace calc::server
