/*
 * Keeps teachers, classes, pupils, sessions, leases and versioned files in SQL, over connections
 * borrowed from the pool. Adding a class or a pupil and saving a file run their statements in one
 * transaction through inTransaction; elsewhere each statement commits by itself. Uniqueness is
 * left to the tables, so a name or code already taken shows as a row that was not inserted. Cells
 * are read by position, so a select list and the code that reads it must change together.
 */
#include "server/store/sql_store.h"

#include <chrono>

#include "platform/letter_case.h"
#include "server/store/schema.h"

namespace calc::server {

namespace {

std::string text(std::string_view value) {
  return std::string(value);
}

std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

enum class Commit { Ordinary, Durable };

// Sets the connection up for a durable commit while it lives.
class DurableCommit {
 public:
  // db_ stays null for an ordinary commit, or when the dialect has no such statement, and then the
  // destructor does nothing either.
  DurableCommit(Connection& db, Commit commit)
      : db_(commit == Commit::Durable && !db.dialect().durable_on.empty() ? &db : nullptr) {
    if (db_ != nullptr) db_->execute(db_->dialect().durable_on);
  }
  // Catches the failure because an exception leaving a destructor would end the program.
  ~DurableCommit() {
    if (db_ == nullptr) return;
    try {
      db_->execute(db_->dialect().durable_off);
    } catch (const StoreFailure&) {
      // The next commits wait for the disk too; nothing is lost by it.
    }
  }
  DurableCommit(const DurableCommit&) = delete;
  DurableCommit& operator=(const DurableCommit&) = delete;

 private:
  Connection* db_;
};

// One transaction that writes: committed when `work` returns, rolled back when it throws.
template <typename Work>
auto inTransaction(ConnectionPool& pool, Work&& work, Commit commit = Commit::Ordinary) {
  // The order of these lines matters. The durable setting is switched on before the transaction
  // begins, and as locals are destroyed in reverse, it is switched off after the commit but before
  // the connection goes back to the pool.
  ConnectionPool::Borrowed db = pool.borrow();
  const DurableCommit durable(*db, commit);
  db->execute(db->dialect().begin_write);
  try {
    if constexpr (std::is_void_v<decltype(work(*db))>) {
      work(*db);
      db->execute("COMMIT");
    } else {
      // Any returned result commits, Added::Missing included; work must throw to undo what it has
      // written.
      auto result = work(*db);
      db->execute("COMMIT");
      return result;
    }
  } catch (...) {
    // A COMMIT that fails lands here too. A failing ROLLBACK is swallowed so that the first error
    // is the one the caller sees.
    try {
      db->execute("ROLLBACK");
    } catch (const StoreFailure&) {
      // The connection is gone; the transaction went with it.
    }
    throw;
  }
}

// Expects id, name, code and teacher_id in that order. integer() would turn a NULL teacher into 0,
// so null() is asked first and a class without a teacher keeps nullopt.
ClassInfo classOf(const Row& row) {
  ClassInfo info{row.integer(0), row.text(1), row.text(2), std::nullopt};
  if (!row.null(3)) info.teacher_id = row.integer(3);
  return info;
}

// pupilOf reads these columns by position. The space at the end lets a WHERE be added directly.
constexpr const char* kPupilColumns =
    "SELECT id, class_id, name, code, wrong_codes, locked_until_ms FROM pupils ";

Pupil pupilOf(const Row& row) {
  return {
      row.integer(0), row.integer(1), row.text(2), row.text(3), static_cast<int>(row.integer(4)),
      row.integer(5)};
}

}  // namespace

SqlStore::SqlStore(std::unique_ptr<ConnectionPool> pool) : pool_(std::move(pool)) {
  // The borrowed connection is a temporary that goes back at the end of this statement; were it
  // kept in a pool of one, the next borrow would wait for ever.
  prepareSchema(*pool_->borrow());
}

Added SqlStore::addTeacher(std::string_view name, std::string_view key,
                           std::string_view password_hash) {
  // A taken name_key changes 0 rows instead of raising an error, and that is what is reported as
  // Duplicate.
  const std::int64_t changed = pool_->borrow()->execute(
      "INSERT INTO teachers (name, name_key, password_hash, created_ms) VALUES ($1, $2, $3, $4)"
      " ON CONFLICT DO NOTHING",
      {text(name), text(key), text(password_hash), nowMs()});
  return changed == 1 ? Added::Done : Added::Duplicate;
}

std::optional<Teacher> SqlStore::teacherByKey(std::string_view key) {
  const std::vector<Row> rows = pool_->borrow()->query(
      "SELECT id, name, password_hash FROM teachers WHERE name_key = $1", {text(key)});
  if (rows.empty()) return std::nullopt;
  return Teacher{rows[0].integer(0), rows[0].text(1), rows[0].text(2)};
}

std::vector<Teacher> SqlStore::teachers() {
  std::vector<Teacher> out;
  for (const Row& row :
       pool_->borrow()->query("SELECT id, name, password_hash FROM teachers ORDER BY id")) {
    out.push_back({row.integer(0), row.text(1), row.text(2)});
  }
  return out;
}

Added SqlStore::addClass(std::string_view name, std::string_view key, std::string_view code,
                         std::optional<std::int64_t> teacher_id) {
  return inTransaction(*pool_, [&](Connection& db) {
    SqlValue teacher = nullptr;
    if (teacher_id) {
      // Looked up first so that an unknown teacher is told as Missing; after this, 0 inserted rows
      // mean a taken name or code. Without a teacher_id the column is stored as NULL.
      if (db.query("SELECT id FROM teachers WHERE id = $1", {*teacher_id}).empty()) {
        return Added::Missing;
      }
      teacher = *teacher_id;
    }
    const std::int64_t changed = db.execute(
        "INSERT INTO classes (name, name_key, code, teacher_id, created_ms)"
        " VALUES ($1, $2, $3, $4, $5) ON CONFLICT DO NOTHING",
        {text(name), text(key), text(code), teacher, nowMs()});
    return changed == 1 ? Added::Done : Added::Duplicate;
  });
}

std::optional<ClassInfo> SqlStore::findClass(std::string_view key_or_code) {
  // One text may be the name of one class and the code of another; the CASE sorts the name first,
  // so it wins. The code is compared in upper case, so abc finds ABC, but the name key is compared
  // as given and must come in the form addClass stored.
  const std::vector<Row> rows = pool_->borrow()->query(
      "SELECT id, name, code, teacher_id FROM classes WHERE name_key = $1 OR code = $2"
      " ORDER BY CASE WHEN name_key = $1 THEN 0 ELSE 1 END LIMIT 1",
      {text(key_or_code), upperCase(key_or_code)});
  if (rows.empty()) return std::nullopt;
  return classOf(rows[0]);
}

bool SqlStore::classCodeTaken(std::string_view code) {
  // A code that equals the name key of a class counts as taken too, because findClass searches
  // both columns and would prefer the name.
  return !pool_->borrow()
              ->query("SELECT id FROM classes WHERE code = $1 OR name_key = $2",
                      {text(code), lowerCase(code)})
              .empty();
}

std::vector<ClassInfo> SqlStore::classes() {
  std::vector<ClassInfo> out;
  for (const Row& row :
       pool_->borrow()->query("SELECT id, name, code, teacher_id FROM classes ORDER BY id")) {
    out.push_back(classOf(row));
  }
  return out;
}

Added SqlStore::addPupil(std::int64_t class_id, std::string_view name, std::string_view key,
                         std::string_view code, const std::vector<FileInfo>& names,
                         const std::vector<std::string>& bytes, std::int64_t& id) {
  return inTransaction(*pool_, [&](Connection& db) {
    if (db.query("SELECT id FROM classes WHERE id = $1", {class_id}).empty()) {
      return Added::Missing;
    }
    const std::int64_t now = nowMs();
    // RETURNING gives the new id in the same statement; a name or code already used in the class
    // inserts nothing and returns no row.
    const std::vector<Row> rows = db.query(
        "INSERT INTO pupils (class_id, name, name_key, code, created_ms)"
        " VALUES ($1, $2, $3, $4, $5) ON CONFLICT DO NOTHING RETURNING id",
        {class_id, text(name), text(key), text(code), now});
    if (rows.empty()) return Added::Duplicate;
    // Written before the commit, so the caller may use id only when Done comes back.
    id = rows[0].integer(0);
    // Names and bytes are paired by index, and entries without a partner are left out. Two names
    // that differ only in case share a name_key and break the primary key; the exception then
    // takes the pupil back as well.
    for (std::size_t i = 0; i < names.size() && i < bytes.size(); ++i) {
      const std::string name_key = lowerCase(names[i].name);
      db.execute(
          "INSERT INTO files (pupil_id, disk, name_key, name, version, size, saved_ms)"
          " VALUES ($1, $2, $3, $4, 1, $5, $6)",
          {id, names[i].disk, name_key, names[i].name, static_cast<std::int64_t>(bytes[i].size()),
           now});
      db.execute(
          "INSERT INTO file_versions (pupil_id, disk, name_key, version, bytes, saved_ms)"
          " VALUES ($1, $2, $3, 1, $4, $5)",
          {id, names[i].disk, name_key, Blob{bytes[i]}, now});
    }
    return Added::Done;
  });
}

std::optional<Pupil> SqlStore::findPupil(std::int64_t class_id, std::string_view key) {
  const std::vector<Row> rows = pool_->borrow()->query(
      std::string(kPupilColumns) + "WHERE class_id = $1 AND name_key = $2", {class_id, text(key)});
  if (rows.empty()) return std::nullopt;
  return pupilOf(rows[0]);
}

std::optional<Pupil> SqlStore::pupilById(std::int64_t id) {
  const std::vector<Row> rows =
      pool_->borrow()->query(std::string(kPupilColumns) + "WHERE id = $1", {id});
  if (rows.empty()) return std::nullopt;
  return pupilOf(rows[0]);
}

std::vector<Pupil> SqlStore::pupilsOf(std::int64_t class_id) {
  std::vector<Pupil> out;
  for (const Row& row : pool_->borrow()->query(
           std::string(kPupilColumns) + "WHERE class_id = $1 ORDER BY id", {class_id})) {
    out.push_back(pupilOf(row));
  }
  return out;
}

// Count and lock change in one statement, so wrong codes sent at the same moment are all counted.
// Both CASEs see the old wrong_codes: with codes_to_lock 5 and 4 stored, 4 + 1 >= 5 sets the lock
// and puts the count back to 0; with 3 stored the count becomes 4 and the lock stays as it was.
void SqlStore::wrongCode(std::int64_t pupil_id, int codes_to_lock, std::int64_t lock_until_ms) {
  pool_->borrow()->execute(
      "UPDATE pupils SET"
      " locked_until_ms = CASE WHEN wrong_codes + 1 >= $2 THEN $3 ELSE locked_until_ms END,"
      " wrong_codes = CASE WHEN wrong_codes + 1 >= $2 THEN 0 ELSE wrong_codes + 1 END"
      " WHERE id = $1",
      {pupil_id, std::int64_t{codes_to_lock}, lock_until_ms});
}

// A count already at 0 is not written again, and locked_until_ms is left alone.
void SqlStore::rightCode(std::int64_t pupil_id) {
  pool_->borrow()->execute("UPDATE pupils SET wrong_codes = 0 WHERE id = $1 AND wrong_codes <> 0",
                           {pupil_id});
}

void SqlStore::addSession(std::string_view token_hash, std::int64_t pupil_id, std::int64_t now_ms) {
  // $3 stands twice: a new session counts as used at the moment it is made.
  pool_->borrow()->execute(
      "INSERT INTO sessions (token_hash, pupil_id, created_ms, used_ms) VALUES ($1, $2, $3, $3)",
      {text(token_hash), pupil_id, now_ms});
}

std::optional<Session> SqlStore::useSession(std::string_view token_hash, std::int64_t now_ms,
                                            std::int64_t unused_since_ms) {
  ConnectionPool::Borrowed db = pool_->borrow();
  // This test and the one in the DELETE below are exact opposites, so a session that is still good
  // is not removed by the cleaning.
  const std::vector<Row> rows = db->query(
      "SELECT pupil_id, device, used_ms FROM sessions WHERE token_hash = $1 AND used_ms > $2",
      {text(token_hash), unused_since_ms});
  if (rows.empty()) {
    // Sessions that ran out are of no use to anyone.
    db->execute("DELETE FROM sessions WHERE used_ms <= $1", {unused_since_ms});
    return std::nullopt;
  }
  // A session's last use is kept to the minute: most requests then only read.
  if (rows[0].integer(2) < now_ms - kSessionUseStepMs) {
    // The test on used_ms keeps the time from going backwards when a later request has written
    // first.
    db->execute("UPDATE sessions SET used_ms = $2 WHERE token_hash = $1 AND used_ms < $2",
                {text(token_hash), now_ms});
  }
  return Session{rows[0].integer(0), rows[0].text(1)};
}

void SqlStore::setSessionDevice(std::string_view token_hash, std::string_view device) {
  pool_->borrow()->execute("UPDATE sessions SET device = $2 WHERE token_hash = $1 AND device <> $2",
                           {text(token_hash), text(device)});
}

void SqlStore::endSession(std::string_view token_hash) {
  pool_->borrow()->execute("DELETE FROM sessions WHERE token_hash = $1", {text(token_hash)});
}

LeaseOutcome SqlStore::takeLease(std::int64_t pupil_id, std::string_view device,
                                 std::int64_t now_ms, std::int64_t until_ms, bool take_over) {
  ConnectionPool::Borrowed db = pool_->borrow();
  // A lease this device holds for a good while yet is left as it is: renewals and saves
  // then only read. It is renewed once less than half of it is left.
  const std::vector<Row> held =
      db->query("SELECT device, until_ms FROM leases WHERE pupil_id = $1", {pupil_id});
  // With now_ms 1000 and until_ms 61000, half the new span is 30000. A lease until 41000 has 40000
  // left and is granted without a write; one until 21000 has 20000 left and goes on to be renewed.
  if (!held.empty() && held[0].text(0) == device &&
      held[0].integer(1) - now_ms > (until_ms - now_ms) / 2) {
    return LeaseOutcome::Granted;
  }
  // The WHERE decides on the row as it is now, not as it was read above, so a lease another device
  // took in between is respected. No lease yet, this device's own, one that has run out, or
  // take_over changes one row; another device's running lease changes none and gives Held.
  const std::int64_t changed = db->execute(
      "INSERT INTO leases (pupil_id, device, until_ms) VALUES ($1, $2, $3)"
      " ON CONFLICT (pupil_id) DO UPDATE SET device = excluded.device,"
      " until_ms = excluded.until_ms"
      " WHERE leases.device = excluded.device OR leases.until_ms <= $4 OR $5 = 1",
      {pupil_id, text(device), until_ms, now_ms, std::int64_t{take_over ? 1 : 0}});
  return changed == 1 ? LeaseOutcome::Granted : LeaseOutcome::Held;
}

void SqlStore::endLease(std::int64_t pupil_id, std::string_view device) {
  // The device is part of the condition, so a device whose lease was taken over cannot end the new
  // holder's.
  pool_->borrow()->execute("DELETE FROM leases WHERE pupil_id = $1 AND device = $2",
                           {pupil_id, text(device)});
}

std::vector<FileInfo> SqlStore::files(std::int64_t pupil_id) {
  std::vector<FileInfo> out;
  for (const Row& row : pool_->borrow()->query(
           "SELECT disk, name, version, size FROM files WHERE pupil_id = $1 AND version > 0"
           " ORDER BY disk, name_key",
           {pupil_id})) {
    out.push_back({row.text(0), row.text(1), row.integer(2), row.integer(3)});
  }
  return out;
}

std::optional<FileBytes> SqlStore::file(std::int64_t pupil_id, std::string_view disk,
                                        std::string_view name) {
  // The join on the version picks the current bytes among those kept. Version and bytes come from
  // one statement, so a save in between cannot pair the number of one with the content of another.
  const std::vector<Row> rows = pool_->borrow()->query(
      "SELECT f.version, v.bytes FROM files f JOIN file_versions v"
      " ON v.pupil_id = f.pupil_id AND v.disk = f.disk AND v.name_key = f.name_key"
      " AND v.version = f.version"
      " WHERE f.pupil_id = $1 AND f.disk = $2 AND f.name_key = $3",
      {pupil_id, text(disk), lowerCase(name)});
  if (rows.empty()) return std::nullopt;
  return FileBytes{rows[0].integer(0), rows[0].text(1)};
}

// Stores the bytes as the next version, merging first when the device worked from another version
// than the current one. With version 5 current, base 5 stores the bytes as version 6, while base 3
// merges them with versions 3 and 5, stores the outcome as 6 and reports it as merged.
Saved SqlStore::saveFile(std::int64_t pupil_id, std::string_view disk, std::string_view name,
                         std::int64_t base_version, const std::string& bytes, std::int64_t now_ms,
                         const MergeFiles& merge) {
  const std::string key = lowerCase(name);
  return inTransaction(
      *pool_,
      [&](Connection& db) {
        const SqlParams file_key = {pupil_id, text(disk), key};
        // The row is made first when the file is new, so that two first saves of one file take
        // turns on it like any other two saves.
        db.execute(
            "INSERT INTO files (pupil_id, disk, name_key, name, version, size, saved_ms)"
            " VALUES ($1, $2, $3, $4, 0, 0, $5) ON CONFLICT DO NOTHING",
            {pupil_id, text(disk), key, text(name), now_ms});
        // Where the dialect locks rows, a second save of the file waits here until the first has
        // ended and then reads its version. The INSERT above makes sure there is a row, so at(0)
        // finds one.
        const std::int64_t current =
            db.query(
                  "SELECT version FROM files WHERE pupil_id = $1 AND disk = $2 AND name_key = $3" +
                      db.dialect().lock_row,
                  file_key)
                .at(0)
                .integer(0);
        const auto version_bytes = [&](std::int64_t version) -> std::optional<std::string> {
          SqlParams params = file_key;
          params.emplace_back(version);
          const std::vector<Row> rows = db.query(
              "SELECT bytes FROM file_versions"
              " WHERE pupil_id = $1 AND disk = $2 AND name_key = $3 AND version = $4",
              params);
          if (rows.empty()) return std::nullopt;
          return rows[0].text(0);
        };
        Saved saved{current + 1, false};
        std::string kept = bytes;
        // 0 means the row has only just been made: there is nothing to merge with, and the bytes
        // become version 1 whatever base_version says.
        if (current > 0) {
          const std::string server = version_bytes(current).value_or("");
          // Bytes equal to the current ones write no version, even when the base is old, so a save
          // sent twice gets the same number again.
          if (server == bytes) return Saved{current, false};
          if (base_version != current) {
            // A base the server never gave (newer than its own) is taken as the server's copy:
            // then the device's changes over it are what is kept.
            const std::string base =
                base_version > current
                    ? server
                    : (base_version > 0 ? version_bytes(base_version) : std::nullopt).value_or("");
            // A base of 0, or one whose version has been deleted, reaches merge as an empty text.
            kept = merge(base, server, bytes);
            saved.merged = true;
          }
        }
        SqlParams version_row = file_key;
        // file_key fills $1 to $3, so the values appended here become $4 to $6; the two statements
        // below are built the same way.
        version_row.insert(version_row.end(), {saved.version, Blob{kept}, now_ms});
        db.execute(
            "INSERT INTO file_versions (pupil_id, disk, name_key, version, bytes, saved_ms)"
            " VALUES ($1, $2, $3, $4, $5, $6)",
            version_row);
        // The size is that of the kept bytes, which a merge may have made longer or shorter than
        // those sent.
        SqlParams file_row = file_key;
        file_row.insert(file_row.end(),
                        {saved.version, static_cast<std::int64_t>(kept.size()), now_ms});
        db.execute(
            "UPDATE files SET version = $4, size = $5, saved_ms = $6"
            " WHERE pupil_id = $1 AND disk = $2 AND name_key = $3",
            file_row);
        SqlParams oldest = file_key;
        // If kKeptVersions were 10, saving version 12 would delete up to 2 and leave 3 to 12.
        // While the version is no greater than kKeptVersions the limit is 0 or less, and nothing
        // is deleted.
        oldest.emplace_back(saved.version - kKeptVersions);
        db.execute(
            "DELETE FROM file_versions"
            " WHERE pupil_id = $1 AND disk = $2 AND name_key = $3 AND version <= $4",
            oldest);
        return saved;
      },
      Commit::Durable);
}

}  // namespace calc::server
