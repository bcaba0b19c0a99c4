// Bodies handed over in sealed memfds: the reader maps only what was
// written and sealed, its writes stay its own, and the region can be
// neither written nor resized through the descriptor any more.

#include "base/memory/shared_body.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace base {
namespace {

TEST(SharedBodyTest, WrittenSealedAndMappedCopyOnWrite) {
  SharedBodyWriter writer;
  ASSERT_TRUE(writer.Create(10));
  EXPECT_TRUE(writer.Append("hello", 5));
  EXPECT_TRUE(writer.Append(" you", 4));
  EXPECT_EQ(1u, writer.room());
  EXPECT_FALSE(writer.Append("!!", 2)) << "past the capacity";
  FileDescriptor fd = writer.Seal();
  ASSERT_TRUE(fd.is_valid());

  // The descriptor reaches these bytes alone, for good.
  EXPECT_LT(pwrite(fd.get(), "X", 1, 0), 0);
  EXPECT_NE(0, ftruncate(fd.get(), 100));
  EXPECT_NE(0, ftruncate(fd.get(), 2));
  EXPECT_EQ(MAP_FAILED,
            mmap(nullptr, 9, PROT_READ | PROT_WRITE, MAP_SHARED, fd.get(), 0));

  scoped_refptr<SharedBody> body = SharedBody::Map(fd, 9);
  ASSERT_TRUE(body);
  EXPECT_EQ("hello you", std::string(body->data(), body->size()));
  body->data()[0] = 'j';  // The reader's own copy.
  scoped_refptr<SharedBody> again = SharedBody::Map(fd, 9);
  ASSERT_TRUE(again);
  EXPECT_EQ("hello you", std::string(again->data(), again->size()));
  EXPECT_EQ('j', body->data()[0]);

  // The announced size must be the region's.
  EXPECT_FALSE(SharedBody::Map(fd, 8));
  EXPECT_FALSE(SharedBody::Map(fd, 10));
  EXPECT_FALSE(SharedBody::Map(fd, 0));
}

TEST(SharedBodyTest, UnsealedOrEmptyRegionsAreRefused) {
  // A region its sender could still change or shrink is not mapped.
  int raw = memfd_create("test", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  ASSERT_GE(raw, 0);
  FileDescriptor unsealed = FileDescriptor::Adopt(raw);
  ASSERT_EQ(4, pwrite(raw, "abcd", 4, 0));
  EXPECT_FALSE(SharedBody::Map(unsealed, 4));
  ASSERT_EQ(0, fcntl(raw, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW));
  EXPECT_FALSE(SharedBody::Map(unsealed, 4)) << "still writable";
  EXPECT_FALSE(SharedBody::Map(FileDescriptor(), 4));

  SharedBodyWriter empty;
  ASSERT_TRUE(empty.Create(4));
  EXPECT_FALSE(empty.Seal().is_valid()) << "nothing was written";
  EXPECT_FALSE(empty.Append("a", 1)) << "sealing ends the writer";
}

}  // namespace
}  // namespace base
