/*
 * Stores submitted values in one SQLite table keyed by name and value, and finds them again by a
 * prefix whose ASCII case is ignored. Init() has to succeed before the other calls, as it creates
 * the table they query. A submission runs one upsert per accepted field and then the trim, all in
 * one transaction, so a failed step leaves the table as it was. Statement wraps the prepared
 * queries; the connection is borrowed and is not closed here.
 */
#include "components/autofill/core/browser/autofill_table.h"

#include <sqlite3.h>

#include "base/logging.h"

namespace autofill {

namespace {

// ASCII lower case: what the prefix match compares (LIKE would treat '%'
// and '_' in typed text as patterns).
std::string Lower(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) {
    // Bytes outside A to Z pass unchanged, so "JOSÉ" becomes "josÉ" and a typed "josé" does not
    // match it.
    if (c >= 'A' && c <= 'Z')
      c = c - 'A' + 'a';
  }
  return lower;
}

// A prepared statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
      LOG(ERROR) << "autocomplete query failed: " << sqlite3_errmsg(db);
      statement_ = nullptr;
    }
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool valid() const { return statement_ != nullptr; }
  void BindText(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so |text| may be a temporary, as Lower()'s
    // result is in AddFormFieldValues().
    sqlite3_bind_text(statement_, index, text.data(),
                      static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void BindInt64(int index, int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
  }
  int Step() { return sqlite3_step(statement_); }
  void Reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  std::string ColumnText(int index) {
    const unsigned char* text = sqlite3_column_text(statement_, index);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              sqlite3_column_bytes(statement_, index))
                : std::string();
  }
  int64_t ColumnInt64(int index) {
    return sqlite3_column_int64(statement_, index);
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

AutofillTable::AutofillTable(sqlite3* db) : db_(db) {}

bool AutofillTable::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    LOG(ERROR) << "autocomplete database: " << (error ? error : "error");
    sqlite3_free(error);
    return false;
  }
  return true;
}

bool AutofillTable::Init() {
  return Execute(
             "CREATE TABLE IF NOT EXISTS autofill ("
             "name VARCHAR, value VARCHAR, value_lower VARCHAR, "
             "date_created INTEGER DEFAULT 0, "
             "date_last_used INTEGER DEFAULT 0, count INTEGER DEFAULT 1, "
             "PRIMARY KEY (name, value))") &&
         Execute(
             "CREATE INDEX IF NOT EXISTS autofill_name_value_lower ON "
             "autofill (name, value_lower)") &&
         Execute(
             "CREATE INDEX IF NOT EXISTS autofill_last_used ON "
             "autofill (date_last_used)");
}

bool AutofillTable::AddFormFieldValues(const std::vector<FormFieldData>& fields,
                                       int64_t now) {
  if (!Execute("BEGIN"))
    return false;
  // A new pair starts at count 1; a repeat adds 1 and replaces date_last_used but keeps
  // date_created. A new pair that comes twice in one submission therefore ends at 2.
  Statement upsert(
      db_,
      "INSERT INTO autofill (name, value, value_lower, "
      "date_created, date_last_used, count) "
      "VALUES (?, ?, ?, ?, ?, 1) "
      "ON CONFLICT (name, value) DO UPDATE SET "
      "count = count + 1, date_last_used = excluded.date_last_used");
  bool ok = upsert.valid();
  for (const FormFieldData& field : fields) {
    if (!ok)
      break;
    // Sizes are in bytes: a value of 1024 is stored, one of 1025 is skipped without failing the
    // other fields.
    if (field.name.empty() || field.value.empty() ||
        field.name.size() > kMaxDataLength ||
        field.value.size() > kMaxDataLength) {
      continue;
    }
    upsert.BindText(1, field.name);
    upsert.BindText(2, field.value);
    upsert.BindText(3, Lower(field.value));
    upsert.BindInt64(4, now);
    upsert.BindInt64(5, now);
    ok = upsert.Step() == SQLITE_DONE;
    upsert.Reset();
  }
  ok = ok && TrimToLimit();
  if (!Execute(ok ? "COMMIT" : "ROLLBACK"))
    return false;
  return ok;
}

bool AutofillTable::TrimToLimit() {
  // The oldest use goes first, the lower rowid on a tie. With 100003 rows the limit is 3; with
  // 99990, max() turns -10 into 0, because SQLite reads a negative LIMIT as no limit and would
  // delete every row.
  Statement trim(db_,
                 "DELETE FROM autofill WHERE rowid IN (SELECT rowid FROM "
                 "autofill ORDER BY date_last_used, rowid LIMIT max(0, "
                 "(SELECT count(*) FROM autofill) - ?))");
  if (!trim.valid())
    return false;
  trim.BindInt64(1, kMaxEntries);
  return trim.Step() == SQLITE_DONE;
}

std::vector<std::string> AutofillTable::GetFormValuesForElementName(
    const std::string& name,
    const std::string& prefix,
    int limit) {
  std::vector<std::string> values;
  // The comparison is literal: "Jo" is lowered to "jo" and finds "John", "50%" finds only values
  // that begin with those three characters, and an empty prefix has length 0 and matches every
  // value of the name.
  Statement query(db_,
                  "SELECT value FROM autofill WHERE name = ? AND "
                  "substr(value_lower, 1, length(?2)) = ?2 "
                  "ORDER BY count DESC, date_last_used DESC, value LIMIT ?3");
  if (!query.valid())
    return values;
  const std::string lower = Lower(prefix);
  query.BindText(1, name);
  query.BindText(2, lower);
  query.BindInt64(3, limit);
  while (query.Step() == SQLITE_ROW)
    values.push_back(query.ColumnText(0));
  return values;
}

bool AutofillTable::RemoveFormElement(const std::string& name,
                                      const std::string& value) {
  Statement remove(db_, "DELETE FROM autofill WHERE name = ? AND value = ?");
  if (!remove.valid())
    return false;
  remove.BindText(1, name);
  remove.BindText(2, value);
  // SQLITE_DONE also comes when no row matched, so true does not mean that something was removed.
  return remove.Step() == SQLITE_DONE;
}

int64_t AutofillTable::CountEntries() {
  Statement count(db_, "SELECT count(*) FROM autofill");
  if (!count.valid() || count.Step() != SQLITE_ROW)
    return 0;
  return count.ColumnInt64(0);
}

}  // namespace autofill
