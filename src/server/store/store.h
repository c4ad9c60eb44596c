#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace calc::server {

// The school's records: teachers, classes, pupils, their sign-in sessions and leases, and
// every file of every pupil's disks with its last versions. The store is the only code that
// speaks to the database; every method is one transaction, so several server processes can
// share one database. Times are milliseconds since the epoch, given by the caller.
//
// A database that cannot be reached or fails a statement throws StoreFailure; the HTTP front
// answers 503 and the command line says so in one line. Nothing else throws.
struct StoreFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Names are kept as given and found by `key`, their case-folded form.
struct Teacher {
  std::int64_t id = 0;
  std::string name;
  std::string password_hash;
};

struct ClassInfo {
  std::int64_t id = 0;
  std::string name;
  std::string code;  // the short class code pupils may type in place of the name
  std::optional<std::int64_t> teacher_id;
};

struct Pupil {
  std::int64_t id = 0;
  std::int64_t class_id = 0;
  std::string name;
  std::string code;  // the sign-in code
  int wrong_codes = 0;
  std::int64_t locked_until_ms = 0;
};

struct FileInfo {
  std::string disk;
  std::string name;
  std::int64_t version = 0;
  std::int64_t size = 0;
};

struct FileBytes {
  std::int64_t version = 0;
  std::string bytes;
};

// Who a session token belongs to.
struct Session {
  std::int64_t pupil_id = 0;
  std::string device;  // the device that last took the lease with this token
};

enum class Added { Done, Duplicate, Missing };

enum class LeaseOutcome { Granted, Held };

// A save of a file whose base is not the server's version: the bytes to keep, made from the
// base (empty when the server no longer has it), the server's bytes and the device's.
using MergeFiles = std::function<std::string(const std::string& base, const std::string& server,
                                             const std::string& device)>;

struct Saved {
  std::int64_t version = 0;
  bool merged = false;
};

inline constexpr std::int64_t kSessionUseStepMs = 60 * 1000;

// How many versions of each file are kept.
inline constexpr std::int64_t kKeptVersions = 20;

class Store {
 public:
  virtual ~Store() = default;

  virtual Added addTeacher(std::string_view name, std::string_view key,
                           std::string_view password_hash) = 0;
  virtual std::optional<Teacher> teacherByKey(std::string_view key) = 0;
  virtual std::vector<Teacher> teachers() = 0;

  // Missing: the teacher id is none of a teacher.
  virtual Added addClass(std::string_view name, std::string_view key, std::string_view code,
                         std::optional<std::int64_t> teacher_id) = 0;
  // By the folded name or by the code (upper case).
  virtual std::optional<ClassInfo> findClass(std::string_view key_or_code) = 0;
  virtual bool classCodeTaken(std::string_view code) = 0;
  virtual std::vector<ClassInfo> classes() = 0;

  // Duplicate: the name (or, rarely, the code) is taken in the class. The new pupil's id in
  // `id`, and their first files, stored as version 1.
  virtual Added addPupil(std::int64_t class_id, std::string_view name, std::string_view key,
                         std::string_view code, const std::vector<FileInfo>& names,
                         const std::vector<std::string>& bytes, std::int64_t& id) = 0;
  virtual std::optional<Pupil> findPupil(std::int64_t class_id, std::string_view key) = 0;
  virtual std::optional<Pupil> pupilById(std::int64_t id) = 0;
  // In the order they were added.
  virtual std::vector<Pupil> pupilsOf(std::int64_t class_id) = 0;

  // Counts a wrong code; the tenth in a row locks sign-in until `lock_until_ms` and starts
  // the count again. A right code ends the count.
  virtual void wrongCode(std::int64_t pupil_id, int codes_to_lock, std::int64_t lock_until_ms) = 0;
  virtual void rightCode(std::int64_t pupil_id) = 0;

  // Sessions are found by the hash of their token; the token itself is never stored. Their
  // last use is kept to kSessionUseStepMs.
  virtual void addSession(std::string_view token_hash, std::int64_t pupil_id,
                          std::int64_t now_ms) = 0;
  // The session, when it was used since `unused_since_ms`; marks it used now.
  virtual std::optional<Session> useSession(std::string_view token_hash, std::int64_t now_ms,
                                            std::int64_t unused_since_ms) = 0;
  virtual void setSessionDevice(std::string_view token_hash, std::string_view device) = 0;
  virtual void endSession(std::string_view token_hash) = 0;

  // The lease of the pupil for `device` until `until_ms` (taken, or renewed when the device
  // holds it and less than half of it is left), unless another device holds one that has not
  // run out at `now_ms` (then Held, unless `take_over`).
  virtual LeaseOutcome takeLease(std::int64_t pupil_id, std::string_view device,
                                 std::int64_t now_ms, std::int64_t until_ms, bool take_over) = 0;
  virtual void endLease(std::int64_t pupil_id, std::string_view device) = 0;

  virtual std::vector<FileInfo> files(std::int64_t pupil_id) = 0;
  virtual std::optional<FileBytes> file(std::int64_t pupil_id, std::string_view disk,
                                        std::string_view name) = 0;
  // Keeps `bytes` as the next version when `base_version` is the server's (or the file is
  // new); otherwise keeps what `merge` makes of them. Bytes equal to the server's are a save
  // made already (an answer lost on the way): nothing new is kept. The oldest versions beyond
  // kKeptVersions go.
  virtual Saved saveFile(std::int64_t pupil_id, std::string_view disk, std::string_view name,
                         std::int64_t base_version, const std::string& bytes, std::int64_t now_ms,
                         const MergeFiles& merge) = 0;
};

// The store a --database URL names: "postgresql://..." (or "postgres://..."), else a SQLite
// file in the data folder. Throws StoreFailure when it cannot be opened or made ready.
std::unique_ptr<Store> openStore(const std::string& database_url, const std::string& data_dir);

}  // namespace calc::server
