/*
 * Reads files on behalf of a child process and checks that only a path granted to that child
 * opens. Both files exist with the same content, so a refusal comes from the missing grant and not
 * from a missing file.
 */
#include "content/browser/fileapi/file_read_message_filter.h"

#include <stdio.h>
#include <unistd.h>

#include <string>

#include "content/browser/child_process_security_policy_impl.h"
#include "gtest/gtest.h"
#include "net/base/net_errors.h"

namespace content {
namespace {

TEST(FileReadMessageFilterTest, ReadsOnlyGrantedFiles) {
  char dir[] = "/tmp/qv-read-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  const std::string granted = std::string(dir) + "/granted.txt";
  const std::string other = std::string(dir) + "/other.txt";
  for (const std::string& path : {granted, other}) {
    FILE* f = fopen(path.c_str(), "w");
    fputs("0123456789", f);
    fclose(f);
  }
  const int child = 9173;
  ChildProcessSecurityPolicyImpl* policy =
      ChildProcessSecurityPolicyImpl::GetInstance();
  policy->Add(child);
  policy->GrantReadFile(child, base::FilePath(granted));
  int64_t size = 0;
  double modified = 0;
  std::string bytes;
  // Offset 2 and length 5 give "23456", while size reports the whole file, 10 bytes.
  EXPECT_EQ(net::OK,
            FileReadMessageFilter::ReadFile(child, base::FilePath(granted), 2,
                                            5, &size, &modified, &bytes));
  EXPECT_EQ(bytes, "23456");
  EXPECT_EQ(size, 10);
  EXPECT_GT(modified, 0);
  // Never given, a path that climbs out of a granted one, a relative path.
  for (const std::string& path :
       {other, granted + "/../other.txt", std::string("granted.txt")}) {
    SCOPED_TRACE(path);
    // The climbing path begins with the granted one, so comparing prefixes would let it through.
    // bytes still holds the earlier read at first, so a refusal has to clear it.
    EXPECT_EQ(net::ERR_ACCESS_DENIED,
              FileReadMessageFilter::ReadFile(child, base::FilePath(path), 0, 5,
                                              &size, &modified, &bytes));
    EXPECT_TRUE(bytes.empty());
  }
  unlink(granted.c_str());
  // The grant outlives the file, so the child learns that it is missing instead of being denied.
  EXPECT_EQ(net::ERR_FILE_NOT_FOUND,
            FileReadMessageFilter::ReadFile(child, base::FilePath(granted), 0,
                                            5, &size, &modified, &bytes));
  policy->Remove(child);
  unlink(other.c_str());
  rmdir(dir);
}

}  // namespace
}  // namespace content
