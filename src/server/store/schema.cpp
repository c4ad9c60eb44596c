/*
 * Creates the tables and brings a database up to kSchemaVersion in a single writing transaction.
 * The one row of schema_version holds how many steps have run, which is also the index of the next
 * one in steps(). A step that fails takes the whole upgrade back with it, so the recorded number
 * and the tables stay in agreement.
 */
#include "server/store/schema.h"

#include <functional>
#include <string>
#include <vector>

#include "server/store/store.h"

namespace calc::server {

namespace {

// Step 1: teachers, classes, pupils, sign-in sessions, leases, and every version kept of each
// pupil's files.
void firstTables(Connection& db) {
  // The tables are created in the order of their foreign keys, each after those it refers to.
  const Dialect& d = db.dialect();
  db.execute("CREATE TABLE teachers (id " + d.id_column +
             ", name TEXT NOT NULL, name_key TEXT NOT NULL UNIQUE,"
             " password_hash TEXT NOT NULL, created_ms BIGINT NOT NULL)");
  db.execute("CREATE TABLE classes (id " + d.id_column +
             ", name TEXT NOT NULL, name_key TEXT NOT NULL UNIQUE, code TEXT NOT NULL UNIQUE,"
             " teacher_id BIGINT REFERENCES teachers(id), created_ms BIGINT NOT NULL)");
  // A pupil's name and code are unique only within the class, so two classes may each have a pupil
  // with the same code.
  db.execute("CREATE TABLE pupils (id " + d.id_column +
             ", class_id BIGINT NOT NULL REFERENCES classes(id), name TEXT NOT NULL,"
             " name_key TEXT NOT NULL, code TEXT NOT NULL,"
             " wrong_codes BIGINT NOT NULL DEFAULT 0, locked_until_ms BIGINT NOT NULL DEFAULT 0,"
             " created_ms BIGINT NOT NULL,"
             " UNIQUE (class_id, name_key), UNIQUE (class_id, code))");
  db.execute(
      "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY,"
      " pupil_id BIGINT NOT NULL REFERENCES pupils(id), device TEXT NOT NULL DEFAULT '',"
      " created_ms BIGINT NOT NULL, used_ms BIGINT NOT NULL)");
  db.execute("CREATE INDEX sessions_used ON sessions (used_ms)");
  // With pupil_id as the primary key a pupil has at most one lease; takeLease builds its ON
  // CONFLICT on this.
  db.execute(
      "CREATE TABLE leases (pupil_id BIGINT PRIMARY KEY REFERENCES pupils(id),"
      " device TEXT NOT NULL, until_ms BIGINT NOT NULL)");
  db.execute(
      "CREATE TABLE files (pupil_id BIGINT NOT NULL REFERENCES pupils(id),"
      " disk TEXT NOT NULL, name_key TEXT NOT NULL, name TEXT NOT NULL,"
      " version BIGINT NOT NULL, size BIGINT NOT NULL, saved_ms BIGINT NOT NULL,"
      " PRIMARY KEY (pupil_id, disk, name_key))");
  // The foreign key asks for the files row before any version of it, which is the order addPupil
  // and saveFile insert in.
  db.execute(
      "CREATE TABLE file_versions (pupil_id BIGINT NOT NULL, disk TEXT NOT NULL,"
      " name_key TEXT NOT NULL, version BIGINT NOT NULL, bytes " +
      d.blob_type +
      " NOT NULL, saved_ms BIGINT NOT NULL,"
      " PRIMARY KEY (pupil_id, disk, name_key, version),"
      " FOREIGN KEY (pupil_id, disk, name_key)"
      " REFERENCES files (pupil_id, disk, name_key))");
}

// Step n sits at index n - 1. The list must hold at least kSchemaVersion entries, since
// prepareSchema indexes it without a check, and a new step goes at the end, because databases
// record only how many have run.
const std::vector<std::function<void(Connection&)>>& steps() {
  static const std::vector<std::function<void(Connection&)>> kSteps = {firstTables};
  return kSteps;
}

}  // namespace

void prepareSchema(Connection& db) {
  const Dialect& d = db.dialect();
  db.execute(d.begin_write);
  try {
    // Where the dialect has such a lock, it is taken before the version is read, so a second
    // server starting at the same time waits and then finds the steps done.
    if (!d.schema_lock.empty()) db.query(d.schema_lock);
    db.execute("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    const std::vector<Row> rows = db.query("SELECT version FROM schema_version");
    std::int64_t version = rows.empty() ? 0 : rows.front().integer(0);
    if (version > kSchemaVersion) {
      throw StoreFailure("the database was made by a newer calculia (its tables are of step " +
                         std::to_string(version) + ")");
    }
    // The UPDATE below needs a row to change, so a new database is given one first.
    if (rows.empty()) db.execute("INSERT INTO schema_version (version) VALUES (0)");
    // A new database begins at 0 and runs steps()[0]; one already at 1 runs nothing.
    for (; version < kSchemaVersion; ++version) {
      steps()[static_cast<std::size_t>(version)](db);
    }
    db.execute("UPDATE schema_version SET version = $1", {std::int64_t{kSchemaVersion}});
    db.execute("COMMIT");
  } catch (...) {
    try {
      db.execute("ROLLBACK");
    } catch (const StoreFailure&) {
      // The connection is gone; the transaction went with it.
    }
    throw;
  }
}

}  // namespace calc::server
