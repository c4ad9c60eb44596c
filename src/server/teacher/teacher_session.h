#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "server/api/answer.h"
#include "server/api/context.h"

namespace calc::server {

// Teachers sign in with their name and password and hold a session cookie: random, HttpOnly,
// SameSite=Strict, ending after hours unused, kept by the server only as a hash. Every request
// that changes something also sends the session's forgery guard, which only the page itself
// can read (a JSON answer to the same origin), in a header no form or foreign page can set.
inline constexpr const char* kTeacherCookie = "calculia_teacher";
inline constexpr const char* kGuardHeader = "X-Calculia-Guard";
inline constexpr std::int64_t kTeacherSessionUnusedMs = 8LL * 3600 * 1000;
// A wrong name or password is answered after this long, so guessing is slow.
inline constexpr std::int64_t kWrongPasswordDelayMs = 1000;

struct TeacherIn {
  Teacher teacher;
  std::string token_hash;
  std::string guard;  // what kGuardHeader must hold
};

// The sign-in: {"name", "password"}. The cookie to set is in the answer's headers.
Answer teacherSignIn(const Context& context, std::string_view body);
// The session the request's Cookie header holds, or the refusal (401) to answer.
std::variant<TeacherIn, Answer> teacherSession(const Context& context, std::string_view cookies);
// A change needs the guard; nothing when it holds.
std::optional<Answer> guardRefusal(const TeacherIn& in, std::string_view guard_header);
Answer teacherSignOut(const Context& context, const TeacherIn& in);

}  // namespace calc::server
