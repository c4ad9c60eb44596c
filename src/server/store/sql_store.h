/*
 * Declares a Store whose operations run as SQL over pooled connections, so callers deal in records
 * and outcomes and not in rows. The pool is the one data member: no record is cached here, and
 * what one method writes reaches another through the database alone. That is what lets several
 * server processes use the same tables side by side.
 */
#pragma once

#include "server/store/connection_pool.h"
#include "server/store/store.h"

namespace calc::server {

// The store over either database: the same statements, with the few words the two write
// differently taken from the connection's dialect.
class SqlStore : public Store {
 public:
  // Makes the tables ready (see schema.h).
  explicit SqlStore(std::unique_ptr<ConnectionPool> pool);

  Added addTeacher(std::string_view name, std::string_view key,
                   std::string_view password_hash) override;
  std::optional<Teacher> teacherByKey(std::string_view key) override;
  std::vector<Teacher> teachers() override;
  Added addClass(std::string_view name, std::string_view key, std::string_view code,
                 std::optional<std::int64_t> teacher_id) override;
  std::optional<ClassInfo> findClass(std::string_view key_or_code) override;
  bool classCodeTaken(std::string_view code) override;
  std::vector<ClassInfo> classes() override;
  Added addPupil(std::int64_t class_id, std::string_view name, std::string_view key,
                 std::string_view code, const std::vector<FileInfo>& names,
                 const std::vector<std::string>& bytes, std::int64_t& id) override;
  std::optional<Pupil> findPupil(std::int64_t class_id, std::string_view key) override;
  std::optional<Pupil> pupilById(std::int64_t id) override;
  std::vector<Pupil> pupilsOf(std::int64_t class_id) override;
  void wrongCode(std::int64_t pupil_id, int codes_to_lock, std::int64_t lock_until_ms) override;
  void rightCode(std::int64_t pupil_id) override;
  void addSession(std::string_view token_hash, std::int64_t pupil_id, std::int64_t now_ms) override;
  // `unused_since_ms` is a point in time, not a length: to let sessions lapse after an hour when
  // `now_ms` is 10,000,000, the caller passes 6,400,000.
  std::optional<Session> useSession(std::string_view token_hash, std::int64_t now_ms,
                                    std::int64_t unused_since_ms) override;
  void setSessionDevice(std::string_view token_hash, std::string_view device) override;
  void endSession(std::string_view token_hash) override;
  LeaseOutcome takeLease(std::int64_t pupil_id, std::string_view device, std::int64_t now_ms,
                         std::int64_t until_ms, bool take_over) override;
  void endLease(std::int64_t pupil_id, std::string_view device) override;
  std::vector<FileInfo> files(std::int64_t pupil_id) override;
  std::optional<FileBytes> file(std::int64_t pupil_id, std::string_view disk,
                                std::string_view name) override;
  Saved saveFile(std::int64_t pupil_id, std::string_view disk, std::string_view name,
                 std::int64_t base_version, const std::string& bytes, std::int64_t now_ms,
                 const MergeFiles& merge) override;

 private:
  // Owned by this store alone, so the pool lives as long as the store does. A connection used
  // straight from borrow() is held for that one expression; a method that runs several statements
  // keeps the borrowed object in a local, so that they share one connection.
  std::unique_ptr<ConnectionPool> pool_;
};

}  // namespace calc::server
