#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "server/api/answer.h"
#include "server/api/context.h"

namespace calc::server {

// GET /api/classes/{class}/pupils: the names a child picks theirs from.
Answer classPupils(const Context& context, std::string_view class_name_or_code);

// POST /api/sign-in {"class", "pupil", "code"}: a session token for the pupil.
Answer signIn(const Context& context, std::string_view body);

// The pupil a request's "Authorization: Bearer TOKEN" header names, or the refusal.
std::variant<SignedIn, Answer> signedIn(const Context& context, std::string_view authorization);

// POST /api/sign-out: ends the session and frees the lease its device holds.
Answer signOut(const Context& context, const SignedIn& who, std::string_view body);

}  // namespace calc::server
