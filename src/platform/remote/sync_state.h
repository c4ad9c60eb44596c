#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace calc {

// What a device keeps beside its copy of a pupil's disks: who they are, the server's version
// each file grew from and the files the server has not taken yet. It holds the sign-in token,
// so only its owner may read it (mode 0600).
struct SyncState {
  std::string device;  // a random id this copy keeps
  std::string token;
  std::string class_name;
  std::string class_code;
  std::string pupil_name;
  std::int64_t pupil_id = 0;
  struct File {
    std::string disk;
    std::string name;          // as the disk names it
    std::int64_t version = 0;  // 0: the server has no copy yet
    bool unsent = false;
  };
  // By disk and lower-case name: "disk1/all100.dat".
  std::map<std::string, File> files;

  File& file(const std::string& disk, const std::string& name);
};

inline constexpr const char* kSyncStateFile = "server-state.json";

// nullopt when the file is missing or damaged.
std::optional<SyncState> readSyncState(const std::filesystem::path& file);
// Whole or not at all: a new file, owner only, flushed, then renamed over the old one.
bool writeSyncState(const std::filesystem::path& file, const SyncState& state);

std::string newDeviceId();

}  // namespace calc
