/*
 * Makes and checks passwords, tokens and codes with libsodium. startSecrets must succeed before
 * anything else here is used. Passwords get a slow salted hash, tokens a fast one.
 */
#include "server/api/secrets.h"

#include <sodium.h>

#include <array>

namespace calc::server {

bool startSecrets() {
  // sodium_init returns 1 when it has run before, so a repeated call succeeds as well.
  return sodium_init() >= 0;
}

std::optional<std::string> hashPassword(std::string_view password) {
  std::array<char, crypto_pwhash_STRBYTES> hash{};
  if (crypto_pwhash_str(hash.data(), password.data(), password.size(),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    return std::nullopt;
  }
  // The text holds the salt and cost settings beside the hash, so passwordMatches needs nothing
  // more.
  return std::string(hash.data());
}

bool passwordMatches(std::string_view password, const std::string& hash) {
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string newToken() {
  std::array<unsigned char, 32> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  constexpr int kVariant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
  // 32 bytes become 43 signs, and the length macro adds the closing zero.
  std::array<char, sodium_base64_ENCODED_LEN(32, kVariant)> text{};
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), kVariant);
  return std::string(text.data());
}

std::string tokenHash(std::string_view token) {
  std::array<unsigned char, crypto_generichash_BYTES> hash{};
  crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(token.data()),
                     token.size(), nullptr, 0);
  // Two hex digits a byte, and one place for the closing zero.
  std::array<char, crypto_generichash_BYTES * 2 + 1> hex{};
  sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
  return std::string(hex.data());
}

// Kept as text so that leading zeros survive: 0042 stays four digits.
std::string randomDigits(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += static_cast<char>('0' + randombytes_uniform(10));
  return out;
}

std::string newClassCode() {
  static constexpr std::string_view kSigns = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
  std::string out;
  for (int i = 0; i < 6; ++i) {
    out += kSigns[randombytes_uniform(static_cast<std::uint32_t>(kSigns.size()))];
  }
  return out;
}

}  // namespace calc::server
