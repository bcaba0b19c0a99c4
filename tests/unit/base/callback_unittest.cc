// Copyright (c) The qv authors.

#include <memory>
#include <string>
#include <utility>

#include "base/bind.h"
#include "base/bind_helpers.h"
#include "base/callback.h"
#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"
#include "gtest/gtest.h"

namespace base {
namespace {

int Add(int a, int b) {
  return a + b;
}

std::string Join(const std::string& a, const std::string& b, int n) {
  return a + b + std::to_string(n);
}

// Counts its live instances, so tests can see who owns bound copies.
class Tracked {
 public:
  explicit Tracked(int* live) : live_(live) { ++*live_; }
  Tracked(const Tracked& other) : live_(other.live_) { ++*live_; }
  ~Tracked() { --*live_; }
  int value() const { return 7; }

 private:
  int* live_;
};

int ReadTracked(const Tracked& t) {
  return t.value();
}

int ReadTrackedPtr(Tracked* t) {
  return t->value();
}

class Counter : public RefCounted<Counter> {
 public:
  explicit Counter(bool* destroyed) : destroyed_(destroyed) {}
  void Increment() { ++count_; }
  void IncrementBy(int n) { count_ += n; }
  int count() const { return count_; }
  int CountPlus(int n) const { return count_ + n; }

 private:
  friend class RefCounted<Counter>;
  ~Counter() { *destroyed_ = true; }
  int count_ = 0;
  bool* destroyed_;
};

class Plain {
 public:
  void Set(int v) { value_ = v; }
  int value_ = 0;
};

int TakeUnique(std::unique_ptr<int> p) {
  return p ? *p : -1;
}

void SetIfRun(bool* ran) {
  *ran = true;
}

TEST(CallbackTest, NullResetAndEquals) {
  Callback<int(int)> empty;
  EXPECT_TRUE(empty.is_null());
  Callback<int(int)> cb = Bind(&Add, 2);
  EXPECT_FALSE(cb.is_null());
  Callback<int(int)> copy = cb;
  EXPECT_TRUE(copy.Equals(cb));
  EXPECT_FALSE(cb.Equals(Bind(&Add, 2)));  // Another Bind is another state.
  EXPECT_TRUE(empty.Equals(Callback<int(int)>()));
  cb.Reset();
  EXPECT_TRUE(cb.is_null());
  EXPECT_EQ(5, copy.Run(3));  // The copy still holds the state.
}

TEST(CallbackTest, BindsLeadingArgumentsOfFunctions) {
  EXPECT_EQ(3, Bind(&Add, 1, 2).Run());
  EXPECT_EQ(3, Bind(&Add, 1).Run(2));
  EXPECT_EQ(3, Bind(&Add).Run(1, 2));
  // A literal is stored and converted at call time.
  EXPECT_EQ("ab3", Bind(&Join, "a").Run("b", 3));
  // Binding to a callback binds further arguments.
  Callback<int(int, int)> add = Bind(&Add);
  EXPECT_EQ(9, Bind(add, 4).Run(5));
  // Function objects.
  int captured = 10;
  EXPECT_EQ(13, Bind([captured](int x) { return captured + x; }).Run(3));
}

TEST(CallbackTest, BoundArgumentsAreCopiesOwnedByTheCallback) {
  int live = 0;
  {
    Callback<int()> cb;
    {
      Tracked original(&live);
      cb = Bind(&ReadTracked, original);
      EXPECT_EQ(2, live);
    }
    EXPECT_EQ(1, live);  // The callback's copy survives the original.
    Callback<int()> copy = cb;
    EXPECT_EQ(1, live);  // Copies share one bound state.
    EXPECT_EQ(7, copy.Run());
    cb.Reset();
    EXPECT_EQ(1, live);
  }
  EXPECT_EQ(0, live);  // Freed with the last copy.
}

TEST(CallbackTest, OwnedDeletesWithTheCallbackAndUnretainedDoesNot) {
  int live = 0;
  {
    Callback<int()> cb = Bind(&ReadTrackedPtr, Owned(new Tracked(&live)));
    EXPECT_EQ(1, live);
    EXPECT_EQ(7, cb.Run());
    EXPECT_EQ(7, cb.Run());
    EXPECT_EQ(1, live);
  }
  EXPECT_EQ(0, live);

  Tracked kept(&live);
  { Bind(&ReadTrackedPtr, Unretained(&kept)).Run(); }
  EXPECT_EQ(1, live);
  // ConstRef sees the object itself, not a copy.
  Callback<int()> by_ref = Bind(&ReadTracked, ConstRef(kept));
  EXPECT_EQ(1, live);
  EXPECT_EQ(7, by_ref.Run());
}

TEST(CallbackTest, RefCountedReceiversStayAlive) {
  bool destroyed = false;
  Callback<void()> cb;
  {
    scoped_refptr<Counter> counter(new Counter(&destroyed));
    cb = Bind(&Counter::Increment, counter);
    Callback<void()> raw = Bind(&Counter::IncrementBy, counter.get(), 10);
    raw.Run();
  }
  EXPECT_FALSE(destroyed);  // cb (and raw, until it died) held references.
  cb.Run();
  cb.Reset();
  EXPECT_TRUE(destroyed);

  // Unretained opts out of the reference.
  destroyed = false;
  scoped_refptr<Counter> counter(new Counter(&destroyed));
  Callback<int(int)> plus =
      Bind(&Counter::CountPlus, Unretained(counter.get()));
  EXPECT_TRUE(counter->HasOneRef());
  EXPECT_EQ(3, plus.Run(3));
}

TEST(CallbackTest, PassedMovesOnceIntoTheCall) {
  std::unique_ptr<int> value(new int(42));
  Callback<int()> cb = Bind(&TakeUnique, Passed(&value));
  EXPECT_FALSE(value);
  EXPECT_EQ(42, cb.Run());

  Callback<int()> cb2 = Bind(&TakeUnique, Passed(std::make_unique<int>(5)));
  EXPECT_EQ(5, cb2.Run());
  EXPECT_DEATH(cb2.Run(), "Passed");

  // Move-only unbound arguments are forwarded.
  Callback<int(std::unique_ptr<int>)> take = Bind(&TakeUnique);
  EXPECT_EQ(8, take.Run(std::make_unique<int>(8)));
}

TEST(CallbackTest, WeakReceiverDropsTheCallOnceInvalidated) {
  Plain plain;
  WeakPtrFactory<Plain> factory(&plain);
  Callback<void(int)> cb = Bind(&Plain::Set, factory.GetWeakPtr());
  cb.Run(1);
  EXPECT_EQ(1, plain.value_);
  factory.InvalidateWeakPtrs();
  cb.Run(2);
  EXPECT_EQ(1, plain.value_);

  // And when the factory goes away with its owner.
  Callback<void(int)> later;
  {
    Plain gone;
    WeakPtrFactory<Plain> gone_factory(&gone);
    later = Bind(&Plain::Set, gone_factory.GetWeakPtr());
  }
  later.Run(3);  // Must not touch the destroyed object.
}

TEST(CallbackTest, IgnoreResultAndDoNothing) {
  bool destroyed = false;
  scoped_refptr<Counter> counter(new Counter(&destroyed));
  counter->Increment();
  Callback<void(int)> ignore = Bind(IgnoreResult(&Counter::CountPlus), counter);
  ignore.Run(1);
  Closure nothing = Bind(&DoNothing);
  nothing.Run();
  bool ran = false;
  Bind(&SetIfRun, &ran).Run();
  EXPECT_TRUE(ran);
}

TEST(CallbackTest, RunningANullCallbackFailsClearly) {
  Closure empty;
  EXPECT_DEATH(empty.Run(), "null base::Callback");
}

// A callback that resets itself while it runs must not free the state it
// is running from.
class SelfResetter {
 public:
  void Start() {
    cb_ = Bind(&SelfResetter::Fire, Unretained(this), std::string("bound"));
    cb_.Run();
  }
  void Fire(const std::string& text) {
    cb_.Reset();
    seen_ = text;  // |text| lives in the state being run.
  }
  Closure cb_;
  std::string seen_;
};

TEST(CallbackTest, ResetDuringRunKeepsStateAlive) {
  SelfResetter resetter;
  resetter.Start();
  EXPECT_EQ("bound", resetter.seen_);
  EXPECT_TRUE(resetter.cb_.is_null());
}

}  // namespace
}  // namespace base
