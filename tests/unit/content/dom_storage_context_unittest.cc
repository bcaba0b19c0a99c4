#include "content/browser/dom_storage/dom_storage_context_impl.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <string>

#include "base/files/file_path.h"
#include "gtest/gtest.h"

namespace content {
namespace {

// Rows of |origin| in the storage file of the data folder |dir|, read by a
// connection of its own.
int RowsInFile(const std::string& dir, const std::string& origin) {
  sqlite3* db = nullptr;
  const std::string path = dir + "/Local Storage/localstorage.db";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return -1;
  }
  sqlite3_stmt* count = nullptr;
  int rows = -1;
  if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM ItemTable WHERE origin = ?",
                         -1, &count, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(count, 1, origin.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(count) == SQLITE_ROW)
      rows = sqlite3_column_int(count, 0);
  }
  sqlite3_finalize(count);
  sqlite3_close(db);
  return rows;
}

TEST(DOMStorageContextTest, ChangesReachTheFileByTheLastFlush) {
  char dir[] = "/tmp/qv_dom_storageXXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  DOMStorageContextImpl* context =
      DOMStorageContextImpl::ForPath(base::FilePath(dir));
  const std::string origin = "file://";
  bool had_old = false;
  std::string old;
  for (const char* key : {"a", "b", "c"}) {
    ASSERT_EQ(
        DOMStorageContextImpl::Result::kOk,
        context->SetItem(1, origin, key, "v", "file:///p", &had_old, &old));
  }
  // The browser's area has them at once, whatever the file holds yet.
  EXPECT_EQ(3u, context->LoadArea(origin).size());
  ASSERT_TRUE(context->RemoveItem(1, origin, "a", "file:///p", &old));
  EXPECT_EQ("v", old);

  DOMStorageContextImpl::FlushAll();
  EXPECT_EQ(2, RowsInFile(dir, origin));
  // After the last flush a change goes to the file before the call returns.
  ASSERT_TRUE(context->Clear(1, origin, "file:///p"));
  EXPECT_EQ(0, RowsInFile(dir, origin));
  ASSERT_EQ(DOMStorageContextImpl::Result::kOk,
            context->SetItem(1, origin, "d", "w", "file:///p", &had_old, &old));
  EXPECT_EQ(1, RowsInFile(dir, origin));
}

}  // namespace
}  // namespace content
