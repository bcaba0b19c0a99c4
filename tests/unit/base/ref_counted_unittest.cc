// Copyright (c) The qv authors.

#include <string>
#include <thread>
#include <vector>

#include "base/at_exit.h"
#include "base/memory/ref_counted.h"
#include "base/memory/ref_counted_memory.h"
#include "base/memory/singleton.h"
#include "base/memory/weak_ptr.h"
#include "gtest/gtest.h"

namespace base {
namespace {

// Checks shared and weak pointers, ref-counted byte buffers and singletons by observing when
// objects die. A Thing raises a counter owned by the test from its destructor, so the tests can
// compare exact numbers of deletions, and the counter has to outlive the object. That destructor
// is protected, which makes callers release a Thing through its reference count. The other tests
// end an owner's scope or drain an at-exit manager, and then look at what is left.
class Thing : public RefCountedThreadSafe<Thing> {
 public:
  explicit Thing(int* deleted) : deleted_(deleted) {}

 protected:
  friend class RefCountedThreadSafe<Thing>;
  virtual ~Thing() { ++*deleted_; }

 private:
  int* deleted_;
};

// The count deletes its object as a Thing, so destroying a Derived correctly relies on the virtual
// destructor in the base.
class Derived : public Thing {
 public:
  using Thing::Thing;
};

TEST(RefCountedTest, ScopedRefptrCountsAndDeletesOnce) {
  int deleted = 0;
  {
    scoped_refptr<Thing> a(new Thing(&deleted));
    EXPECT_TRUE(a->HasOneRef());
    scoped_refptr<Thing> b = a;
    EXPECT_FALSE(a->HasOneRef());
    scoped_refptr<Thing> c(std::move(b));
    EXPECT_FALSE(b);
    a = a;  // Self-assignment keeps the object.
    // The first object had two references, a and c, as moving b into c transferred its reference
    // without adding one. Dropping a leaves c as the last holder.
    a = nullptr;
    EXPECT_EQ(0, deleted);
    EXPECT_TRUE(c->HasOneRef());
    scoped_refptr<Thing> from_derived =
        make_scoped_refptr(new Derived(&deleted));
    EXPECT_NE(c, from_derived);
  }
  // One Thing and one Derived were created, and both were released at the end of the block.
  EXPECT_EQ(2, deleted);
}

TEST(RefCountedTest, ThreadSafeCountSurvivesConcurrentUse) {
  int deleted = 0;
  scoped_refptr<Thing> shared(new Thing(&deleted));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // Capturing by value gives each thread its own reference for as long as its lambda lives.
    // After the joins those are gone, and a single lost update among the 40000 copies would show
    // up as a wrong count.
    threads.emplace_back([shared] {
      for (int i = 0; i < 10000; ++i) {
        scoped_refptr<Thing> copy = shared;
      }
    });
  }
  for (auto& thread : threads)
    thread.join();
  EXPECT_TRUE(shared->HasOneRef());
  shared = nullptr;
  EXPECT_EQ(1, deleted);
}

struct Base1 {
  virtual ~Base1() = default;
};
struct Target : Base1 {
  int value = 3;
};

TEST(WeakPtrTest, InvalidationAndOwnerDestruction) {
  WeakPtr<Target> outlived;
  {
    Target target;
    // Declared after the target so that it is destroyed first, which cuts off the weak pointers
    // while the target still exists.
    WeakPtrFactory<Target> factory(&target);
    EXPECT_FALSE(factory.HasWeakPtrs());
    WeakPtr<Target> weak = factory.GetWeakPtr();
    WeakPtr<Base1> as_base = weak;  // Converts to a base class.
    EXPECT_TRUE(factory.HasWeakPtrs());
    EXPECT_EQ(3, weak->value);
    EXPECT_EQ(&target, as_base.get());

    // Invalidation reaches the converted base-class pointer too, since it was made from a pointer
    // of the same factory.
    factory.InvalidateWeakPtrs();
    EXPECT_FALSE(weak);
    EXPECT_EQ(nullptr, as_base.get());
    EXPECT_FALSE(factory.HasWeakPtrs());

    // New pointers after invalidation work again.
    WeakPtr<Target> fresh = factory.GetWeakPtr();
    EXPECT_EQ(&target, fresh.get());
    outlived = fresh;
  }
  EXPECT_EQ(nullptr, outlived.get());
  outlived.reset();
  EXPECT_TRUE(outlived == nullptr);
}

class Supports : public SupportsWeakPtr<Supports> {};

TEST(WeakPtrTest, SupportsWeakPtr) {
  WeakPtr<Supports> weak;
  {
    Supports s;
    weak = s.AsWeakPtr();
    EXPECT_EQ(&s, weak.get());
  }
  EXPECT_FALSE(weak);
}

TEST(RefCountedMemoryTest, KindsAndEquality) {
  static const unsigned char kData[] = {1, 2, 3};
  scoped_refptr<RefCountedMemory> fixed =
      new RefCountedStaticMemory(kData, sizeof(kData));
  std::vector<unsigned char> vec = {1, 2, 3};
  // The contents are taken out of the vector instead of copied, which leaves the source empty.
  scoped_refptr<RefCountedBytes> bytes = RefCountedBytes::TakeVector(&vec);
  EXPECT_TRUE(vec.empty());
  EXPECT_EQ(3u, bytes->size());
  EXPECT_TRUE(fixed->Equals(bytes));

  // Differs from the fixed data in the last byte alone, 4 against 3, so equal length is not enough
  // for a match.
  std::string text("\x01\x02\x04", 3);
  scoped_refptr<RefCountedString> str = RefCountedString::TakeString(&text);
  EXPECT_TRUE(text.empty());
  EXPECT_FALSE(fixed->Equals(str));
  EXPECT_FALSE(fixed->Equals(nullptr));

  // A buffer with no bytes gives a null front pointer, and it equals an empty buffer of another
  // kind.
  scoped_refptr<RefCountedMemory> empty = new RefCountedBytes();
  EXPECT_EQ(nullptr, empty->front());
  EXPECT_TRUE(empty->Equals(new RefCountedString()));
}

int g_singleton_deleted = 0;
class Lonely {
 public:
  static Lonely* GetInstance() { return Singleton<Lonely>::get(); }

 private:
  friend struct DefaultSingletonTraits<Lonely>;
  Lonely() = default;
  ~Lonely() { ++g_singleton_deleted; }
};

TEST(SingletonTest, OneInstanceDeletedAtExit) {
  ShadowingAtExitManager at_exit;
  // The counter is global and keeps its value between runs in one process, so the checks compare
  // against this starting point.
  int deleted_before = g_singleton_deleted;
  Lonely* a = Lonely::GetInstance();
  Lonely* b = nullptr;
  std::thread other([&b] { b = Lonely::GetInstance(); });
  other.join();
  EXPECT_EQ(a, b);
  EXPECT_EQ(deleted_before, g_singleton_deleted);
  // Deletes the singleton, which leaves a and b dangling. They are not used after this point.
  AtExitManager::ProcessCallbacksNow();
  EXPECT_EQ(deleted_before + 1, g_singleton_deleted);
  // A later get() makes a fresh instance.
  EXPECT_NE(nullptr, Lonely::GetInstance());
}

}  // namespace
}  // namespace base
