// The store's part for the teacher's page: teachers' sessions, pupils renamed, moved, removed
// and brought back, and the work plans of a class.
#include <string>

#include "server/store/sql_store.h"

namespace calc::server {

namespace {

std::string text(std::string_view value) {
  return std::string(value);
}

// Reads by position, so a SELECT that feeds it must list id, class_id, name, code, wrong_codes and
// locked_until_ms in this order.
Pupil pupilRow(const Row& row) {
  return {
      row.integer(0), row.integer(1), row.text(2), row.text(3), static_cast<int>(row.integer(4)),
      row.integer(5)};
}

}  // namespace

void SqlStore::addTeacherSession(std::string_view token_hash, std::int64_t teacher_id,
                                 std::int64_t now_ms) {
  // $3 fills both times, so a new session counts as used at the moment it is made.
  pool_->borrow()->execute(
      "INSERT INTO teacher_sessions (token_hash, teacher_id, created_ms, used_ms)"
      " VALUES ($1, $2, $3, $3)",
      {text(token_hash), teacher_id, now_ms});
}

std::optional<Teacher> SqlStore::useTeacherSession(std::string_view token_hash, std::int64_t now_ms,
                                                   std::int64_t unused_since_ms) {
  // One connection is held for all three statements. The delete covers every teacher's stale
  // sessions and comes before the lookup, so a lapsed token is not found: with a limit of 1000, a
  // session last used at 999 goes and one used at 1000 stays.
  ConnectionPool::Borrowed db = pool_->borrow();
  // A session unused for too long is gone for good.
  db->execute("DELETE FROM teacher_sessions WHERE used_ms < $1", {unused_since_ms});
  const std::vector<Row> rows = db->query(
      "SELECT t.id, t.name, t.password_hash FROM teacher_sessions s"
      " JOIN teachers t ON t.id = s.teacher_id WHERE s.token_hash = $1",
      {text(token_hash)});
  if (rows.empty()) return std::nullopt;
  // Moving the last use forward on each call keeps a session alive for as long as it is in use.
  db->execute("UPDATE teacher_sessions SET used_ms = $2 WHERE token_hash = $1",
              {text(token_hash), now_ms});
  return Teacher{rows[0].integer(0), rows[0].text(1), rows[0].text(2)};
}

void SqlStore::endTeacherSession(std::string_view token_hash) {
  pool_->borrow()->execute("DELETE FROM teacher_sessions WHERE token_hash = $1",
                           {text(token_hash)});
}

std::vector<std::pair<FileInfo, std::string>> SqlStore::filesWithBytes(std::int64_t pupil_id) {
  std::vector<std::pair<FileInfo, std::string>> out;
  // The join picks the bytes of the file's current version out of those kept. A file without a
  // matching version row is left out, and the rows come in no set order.
  for (const Row& row : pool_->borrow()->query(
           "SELECT f.disk, f.name, f.version, f.size, v.bytes FROM files f JOIN file_versions v"
           " ON v.pupil_id = f.pupil_id AND v.disk = f.disk AND v.name_key = f.name_key"
           " AND v.version = f.version WHERE f.pupil_id = $1 AND f.version > 0",
           {pupil_id})) {
    out.push_back({{row.text(0), row.text(1), row.integer(2), row.integer(3)}, row.text(4)});
  }
  return out;
}

Added SqlStore::renamePupil(std::int64_t pupil_id, std::string_view name, std::string_view key) {
  // The check and the change are one statement. Leaving out the pupil's own row lets a name change
  // that folds to the same key, such as "ann" to "Ann", go through. Removed pupils still have
  // their rows here, so their names stay taken.
  const std::int64_t changed = pool_->borrow()->execute(
      "UPDATE pupils SET name = $2, name_key = $3 WHERE id = $1 AND NOT EXISTS"
      " (SELECT 1 FROM pupils p WHERE p.class_id = pupils.class_id AND p.name_key = $3"
      " AND p.id <> $1)",
      {pupil_id, text(name), text(key)});
  // No row changed is reported as Duplicate, which covers an id of no pupil as well as a taken
  // name.
  return changed == 1 ? Added::Done : Added::Duplicate;
}

Added SqlStore::movePupil(std::int64_t pupil_id, std::int64_t class_id, std::string_view code) {
  // The pupil keeps their name but gets a new code, and both must be free in the target class; a
  // clash on either leaves the pupil where they were.
  const std::int64_t changed = pool_->borrow()->execute(
      "UPDATE pupils SET class_id = $2, code = $3 WHERE id = $1 AND NOT EXISTS"
      " (SELECT 1 FROM pupils p WHERE p.class_id = $2 AND p.id <> $1"
      " AND (p.name_key = pupils.name_key OR p.code = $3))",
      {pupil_id, class_id, text(code)});
  return changed == 1 ? Added::Done : Added::Duplicate;
}

void SqlStore::setPupilRemoved(std::int64_t pupil_id, bool removed, std::int64_t now_ms) {
  if (removed) {
    // Removal is only a mark beside the pupil, whose row stays untouched, so deleting the mark
    // brings them back. Removing a pupil already marked keeps the first time.
    pool_->borrow()->execute(
        "INSERT INTO removed_pupils (pupil_id, removed_ms) VALUES ($1, $2)"
        " ON CONFLICT DO NOTHING",
        {pupil_id, now_ms});
  } else {
    pool_->borrow()->execute("DELETE FROM removed_pupils WHERE pupil_id = $1", {pupil_id});
  }
}

std::vector<Pupil> SqlStore::removedPupilsOf(std::int64_t class_id) {
  std::vector<Pupil> out;
  for (const Row& row : pool_->borrow()->query(
           "SELECT id, class_id, name, code, wrong_codes, locked_until_ms FROM pupils"
           " WHERE class_id = $1 AND id IN (SELECT pupil_id FROM removed_pupils) ORDER BY id",
           {class_id})) {
    out.push_back(pupilRow(row));
  }
  return out;
}

std::int64_t SqlStore::addPlan(std::int64_t class_id, std::string_view plan_json,
                               std::int64_t now_ms) {
  // Goes through query() because the new id comes back as a row; execute() would give only a
  // count.
  return pool_->borrow()
      ->query(
          "INSERT INTO work_plans (class_id, plan, created_ms) VALUES ($1, $2, $3) RETURNING id",
          {class_id, text(plan_json), now_ms})
      .at(0)
      .integer(0);
}

std::vector<std::pair<std::int64_t, std::string>> SqlStore::plansOf(std::int64_t class_id) {
  std::vector<std::pair<std::int64_t, std::string>> out;
  // Ids order the plans as they were added. The text is returned as stored, without being parsed.
  for (const Row& row : pool_->borrow()->query(
           "SELECT id, plan FROM work_plans WHERE class_id = $1 ORDER BY id", {class_id})) {
    out.push_back({row.integer(0), row.text(1)});
  }
  return out;
}

}  // namespace calc::server
