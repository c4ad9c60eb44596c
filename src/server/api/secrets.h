#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calc::server {

// The random numbers and hashes of sign-in, all from libsodium. Call once before any other.
// False when the library cannot start (no source of randomness).
bool startSecrets();

// A password as an Argon2id hash string (salt and costs inside it); nothing when memory for
// the hash cannot be had.
std::optional<std::string> hashPassword(std::string_view password);
bool passwordMatches(std::string_view password, const std::string& hash);

// A session token: 32 random bytes, base64url. The server keeps only tokenHash of it.
std::string newToken();
std::string tokenHash(std::string_view token);

// `count` random decimal digits.
std::string randomDigits(int count);
// A class code: six letters and digits a child cannot misread (no 0, O, 1 or I).
std::string newClassCode();

}  // namespace calc::server
