#pragma once

#include <string>
#include <string_view>

#include "server/api/answer.h"
#include "server/api/context.h"

namespace calc::server {

// The largest file a pupil's disk holds is a few kilobytes; this leaves room for any to grow.
inline constexpr std::size_t kLargestFile = 16 * 1024 * 1024;

// GET /api/files: every file the server holds for the pupil.
Answer listFiles(const Context& context, const SignedIn& who);
// GET /api/files/{disk}/{name}.
Answer getFile(const Context& context, const SignedIn& who, std::string_view disk,
               std::string_view name);

// PUT /api/files/{disk}/{name} with the headers X-Calculia-Device and X-Calculia-Base-Version.
struct FileSave {
  std::string_view disk;
  std::string_view name;
  std::string_view device;
  std::string_view base_version;
  const std::string& bytes;
};
Answer putFile(const Context& context, const SignedIn& who, const FileSave& save);

}  // namespace calc::server
