/*
 * Lists, sends and saves the files a pupil's disks hold. A file's name must be one its disk knows
 * before the store is asked for it. A reader gets the file's version along with the bytes and
 * sends it back as the base version when saving, which lets the store see whether another save
 * came in between and merge the two.
 */
#include "server/api/pupil_files.h"

#include <charconv>
#include <optional>

#include "server/api/leases.h"
#include "shared/disk_files.h"
#include "shared/disk_merge.h"

namespace calc::server {

namespace {

// The file's name as its disk knows it, or nothing for anything else (another folder, "..",
// a name no program of the disk writes).
std::optional<std::string> knownFile(std::string_view disk, std::string_view name) {
  if (disk != "disk1" && disk != "disk2") return std::nullopt;
  return diskFileName(disk, name);
}

Answer badFile() {
  return refusal(400, "bad_file", "no disk of a pupil holds a file of that name");
}

std::optional<std::int64_t> baseVersion(std::string_view text) {
  std::int64_t value = 0;
  // from_chars takes neither leading blanks nor a plus sign and reports overflow. Requiring the
  // end of the text as well refuses "12x", and the last test refuses "-1".
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

Answer listFiles(const Context& context, const SignedIn& who) {
  nlohmann::json files = nlohmann::json::array();
  for (const FileInfo& file : context.store.files(who.pupil_id)) {
    files.push_back(
        {{"disk", file.disk}, {"name", file.name}, {"version", file.version}, {"size", file.size}});
  }
  return jsonAnswer({{"files", files}});
}

Answer getFile(const Context& context, const SignedIn& who, std::string_view disk,
               std::string_view name) {
  const std::optional<std::string> known = knownFile(disk, name);
  if (!known) return badFile();
  // Asked for under the name diskFileName returned, not the one in the request.
  const std::optional<FileBytes> file = context.store.file(who.pupil_id, disk, *known);
  if (!file) return refusal(404, "no_file", "the server holds no such file for this pupil");
  return {200,
          file->bytes,
          "application/octet-stream",
          {{"X-Calculia-Version", std::to_string(file->version)}}};
}

Answer putFile(const Context& context, const SignedIn& who, const FileSave& save) {
  const std::optional<std::string> known = knownFile(save.disk, save.name);
  if (!known) return badFile();
  // This and the checks below come before the lease and the store are touched, so a refused save
  // neither renews a lease nor changes a file.
  if (save.bytes.size() > kLargestFile) {
    return refusal(413, "too_large", "the file is larger than any a disk holds");
  }
  const std::optional<std::string> device = checkedDevice(save.device);
  if (!device) return refusal(400, "bad_request", "a save wants the X-Calculia-Device header");
  const std::optional<std::int64_t> base = baseVersion(save.base_version);
  if (!base) {
    return refusal(400, "bad_request",
                   "a save wants X-Calculia-Base-Version: the version it was based on, 0 if new");
  }
  const std::int64_t now = context.now_ms();
  // A save renews the lease of the device that holds it; one from a device that lost it is
  // kept all the same, so that no answer is lost, and the device is told.
  const bool holds = context.store.takeLease(who.pupil_id, *device, now, now + kLeaseMs, false) ==
                     LeaseOutcome::Granted;
  const std::string disk(save.disk);
  const std::string name = *known;
  const Saved saved = context.store.saveFile(
      who.pupil_id, save.disk, name, *base, save.bytes, now,
      [&](const std::string& base_bytes, const std::string& server, const std::string& from) {
        return mergeDiskFile(disk, name, base_bytes, server, from);
      });
  // The version to use as base for the next save, and whether the stored bytes are a merge, in
  // which case they may differ from those sent.
  nlohmann::json answer = {{"version", saved.version}, {"merged", saved.merged}};
  if (!holds) answer["lease"] = "lost";
  return jsonAnswer(answer);
}

}  // namespace calc::server
