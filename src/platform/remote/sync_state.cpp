/*
 * Turns a device's sync record into JSON and back. Reading puts up with missing or mistyped fields
 * but gives up without a JSON object or a device id. Writing goes through a temporary file that is
 * flushed and then renamed, so a reader finds either the old record or the new one. Both
 * directions use the same keys, so a field added to one must be added to the other.
 */
#include "platform/remote/sync_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/letter_case.h"

namespace calc {
namespace {

using nlohmann::json;

// write may take only part of the bytes or be interrupted by a signal, so it is repeated from
// where it stopped.
bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

// Finds or creates the entry. Names differing only in letter case share one, and the first
// spelling is the one kept.
SyncState::File& SyncState::file(const std::string& disk, const std::string& name) {
  File& entry = files[disk + "/" + lowerCase(name)];
  entry.disk = disk;
  if (entry.name.empty()) entry.name = name;
  return entry;
}

std::optional<SyncState> readSyncState(const std::filesystem::path& file) {
  // A link planted in its place is not followed.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // With exceptions off, broken text gives a discarded value, which is not an object and so fails
  // the next test too.
  const json body = json::parse(text, nullptr, false);
  if (!body.is_object()) return std::nullopt;
  const auto text_of = [](const json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  const auto number_of = [](const json& object, const char* key) -> std::int64_t {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
  };
  SyncState state;
  state.device = text_of(body, "device");
  state.token = text_of(body, "token");
  state.class_name = text_of(body, "class");
  state.class_code = text_of(body, "class_code");
  state.pupil_name = text_of(body, "pupil");
  state.pupil_id = number_of(body, "pupil_id");
  if (const auto files = body.find("files"); files != body.end() && files->is_array()) {
    for (const json& entry : *files) {
      if (!entry.is_object()) continue;
      const std::string disk = text_of(entry, "disk");
      const std::string name = text_of(entry, "name");
      if (disk.empty() || name.empty()) continue;
      // Going through file() rebuilds the lower-case key; if two entries share it, the later
      // version and unsent flag win.
      SyncState::File& kept = state.file(disk, name);
      kept.version = number_of(entry, "version");
      const auto unsent = entry.find("unsent");
      kept.unsent = unsent != entry.end() && unsent->is_boolean() && unsent->get<bool>();
    }
  }
  if (state.device.empty()) return std::nullopt;
  return state;
}

bool writeSyncState(const std::filesystem::path& file, const SyncState& state) {
  json files = json::array();
  for (const auto& [key, entry] : state.files) {
    files.push_back({{"disk", entry.disk},
                     {"name", entry.name},
                     {"version", entry.version},
                     {"unsent", entry.unsent}});
  }
  const json body = {{"device", state.device},
                     {"token", state.token},
                     {"class", state.class_name},
                     {"class_code", state.class_code},
                     {"pupil", state.pupil_name},
                     {"pupil_id", state.pupil_id},
                     {"files", files}};
  const std::string bytes = body.dump(1) + "\n";
  std::error_code ec;
  // The error is not looked at, because without the folder the open below fails and reports it.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::random_device random;
  // The temporary sits in the target's own folder because rename replaces a file atomically only
  // within one filesystem.
  const std::filesystem::path temporary =
      file.parent_path() /
      ("." + file.filename().string() + "." + std::to_string(random()) + ".tmp");
  // O_EXCL refuses a name that already exists, and the mode is set at creation, so the token is
  // not readable by others even briefly.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        S_IRUSR | S_IWUSR);
  if (fd < 0) return false;
  const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  // close comes first in the test so that the descriptor is released even when writing failed;
  // rename is reached only after both succeed.
  if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  // Flushing the folder makes the rename itself last through a crash. A failure here does not
  // change the result, since the new file is already in place.
  if (const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

std::string newDeviceId() {
  static constexpr std::string_view kHex = "0123456789abcdef";
  std::random_device random;
  std::string id;
  // Each draw gives four bits, one hex digit, so the id has 32 digits.
  for (int i = 0; i < 32; ++i) id += kHex[random() & 15];
  return id;
}

}  // namespace calc
