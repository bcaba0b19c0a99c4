// The SQLite side of the web storage benchmark: |count| rows of the data
// the page stores ("key<i>" -> "value<i>" with the page's padding),
// inserted and then selected one by one with prepared statements, in one
// transaction, into a fresh database file in the same WAL mode the
// browser uses. Prints {"rounds_ms": [...]} (one entry per round).
//
//   sqlite_storage_peer <folder> <count> <rounds>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Rebuilds one database file for each round and times |count| inserts followed by |count| selects
// of the same keys. Round leaves opening the file and creating the table outside the clock, and
// does the measured work between BEGIN and COMMIT. Key and Value derive the rows from the index
// alone, so both loops agree on the keys without storing them. A failed setup or insert ends the
// whole process, so main prints its JSON only after every round has finished.
bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string Key(int i) {
  return "key" + std::to_string(i);
}

// Value(7) is "value7" and 32 letters, 38 bytes in all.
std::string Value(int i) {
  return "value" + std::to_string(i) + std::string(32, 'v');
}

double Round(const std::string& path, int count) {
  // The side files have to go too, since they belong to the old database. Results are ignored
  // because the first round may find nothing to delete.
  std::remove(path.c_str());
  std::remove((path + "-wal").c_str());
  std::remove((path + "-shm").c_str());
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
      !Exec(db, "PRAGMA journal_mode=WAL") ||
      !Exec(db, "PRAGMA synchronous=NORMAL") ||
      !Exec(db, "CREATE TABLE ItemTable (origin TEXT NOT NULL, key BLOB NOT "
                "NULL, value BLOB NOT NULL, PRIMARY KEY (origin, key))")) {
    std::fprintf(stderr, "cannot set up %s\n", path.c_str());
    std::exit(1);
  }
  const std::string origin = "file://";
  const auto start = std::chrono::steady_clock::now();
  // Without an open transaction, each insert would commit on its own and the time would mostly
  // measure commits.
  Exec(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT OR REPLACE INTO ItemTable (origin, key, value) "
                     "VALUES (?, ?, ?)",
                     -1, &insert, nullptr);
  for (int i = 0; i < count; ++i) {
    const std::string key = Key(i), value = Value(i);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the statement never refers to strings that
    // end with this turn of the loop.
    sqlite3_bind_text(insert, 1, origin.data(), origin.size(),
                      SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert, 2, key.data(), key.size(), SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert, 3, value.data(), value.size(), SQLITE_TRANSIENT);
    if (sqlite3_step(insert) != SQLITE_DONE) {
      std::fprintf(stderr, "insert failed: %s\n", sqlite3_errmsg(db));
      std::exit(1);
    }
    // A stepped statement must be reset before it takes new bindings for the next row.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT value FROM ItemTable WHERE origin = ? AND key = ?",
                     -1, &select, nullptr);
  size_t bytes = 0;
  for (int i = 0; i < count; ++i) {
    const std::string key = Key(i);
    sqlite3_bind_text(select, 1, origin.data(), origin.size(),
                      SQLITE_TRANSIENT);
    // Bound as a blob like the inserted key: SQLite never treats a text and a blob as equal, even
    // with the same bytes.
    sqlite3_bind_blob(select, 2, key.data(), key.size(), SQLITE_TRANSIENT);
    if (sqlite3_step(select) == SQLITE_ROW)
      bytes += sqlite3_column_bytes(select, 0);
    sqlite3_reset(select);
  }
  // Statements must be finalized before sqlite3_close, which otherwise refuses to close the
  // connection.
  sqlite3_finalize(select);
  // Inside the measured time, so the cost of committing the rows counts; closing the database
  // doesn't.
  Exec(db, "COMMIT");
  const auto end = std::chrono::steady_clock::now();
  sqlite3_close(db);
  // Using the byte total catches a run whose lookups all missed, which would otherwise look fast.
  // With a count of 0, an empty result is expected.
  if (count > 0 && bytes == 0) {
    std::fprintf(stderr, "selects found nothing\n");
    std::exit(1);
  }
  return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <folder> <count> <rounds>\n", argv[0]);
    return 2;
  }
  // The rounds share this path, and Round deletes the file before using it.
  const std::string path = std::string(argv[1]) + "/peer.db";
  const int count = std::atoi(argv[2]);
  const int rounds = std::atoi(argv[3]);
  std::vector<double> times;
  for (int r = 0; r < rounds; ++r)
    times.push_back(Round(path, count));
  std::printf("{\"rounds_ms\": [");
  for (size_t i = 0; i < times.size(); ++i)
    std::printf("%s%.3f", i ? ", " : "", times[i]);
  std::printf("]}\n");
  return 0;
}
