// Copyright (c) The qv authors.

#include <unistd.h>

#include <cmath>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/at_exit.h"
#include "base/environment.h"
#include "base/guid.h"
#include "base/lazy_instance.h"
#include "base/logging.h"
#include "base/macros.h"
#include "base/native_library.h"
#include "base/numerics/safe_conversions.h"
#include "base/posix/eintr_wrapper.h"
#include "base/process/process_handle.h"
#include "base/rand_util.h"
#include "base/sha1.h"
#include "base/stl_util.h"
#include "base/strings/string_number_conversions.h"
#include "base/sys_info.h"
#include "gtest/gtest.h"

namespace base {
namespace {

// Checks a group of independent utilities: at-exit callbacks, lazy instances, environment
// variables, process ids, SHA-1, library loading, random values, numeric conversions and some
// small helpers. At-exit callbacks receive just a void pointer, so they report through this
// global, which a test points at its own local vector before registering anything and clears at
// the end. The lazy instance test counts constructions and destructions in globals in the same
// way. A ShadowingAtExitManager in an inner block lets exit-time work run at the closing brace,
// while the process goes on.
std::vector<int>* g_order = nullptr;

// The pointer is an integer in disguise and is not dereferenced: a callback registered with 2
// appends 2. g_order must be set when this runs.
void Record(void* value) {
  g_order->push_back(static_cast<int>(reinterpret_cast<intptr_t>(value)));
}

// Registers another callback while the callbacks are being run, to show that the late one joins
// the same drain, ahead of older entries.
void RegisterMore(void*) {
  g_order->push_back(100);
  AtExitManager::RegisterCallback(&Record, reinterpret_cast<void*>(7));
}

TEST(AtExitTest, RunsInReverseOrderOnce) {
  std::vector<int> order;
  g_order = &order;
  {
    ShadowingAtExitManager manager;
    EXPECT_TRUE(
        AtExitManager::RegisterCallback(&Record, reinterpret_cast<void*>(1)));
    AtExitManager::RegisterCallback(&Record, reinterpret_cast<void*>(2));
    AtExitManager::RegisterCallback(&RegisterMore, nullptr);
    // Registered in the order 1, 2, RegisterMore. The last goes first and logs 100, its new
    // callback logs 7, and then 2 and 1 follow.
    AtExitManager::ProcessCallbacksNow();
    EXPECT_EQ((std::vector<int>{100, 7, 2, 1}), order);
    AtExitManager::RegisterCallback(&Record, reinterpret_cast<void*>(3));
  }
  // The destructor ran only what was left.
  EXPECT_EQ((std::vector<int>{100, 7, 2, 1, 3}), order);
  g_order = nullptr;
}

TEST(AtExitTest, NestedManagersAndNoManager) {
  std::vector<int> order;
  g_order = &order;
  // The test needs a process with no manager active at this point. Registration is then refused
  // with false and the callback is dropped.
  EXPECT_FALSE(AtExitManager::IsActive());
  EXPECT_FALSE(AtExitManager::RegisterCallback(&Record, nullptr));
  {
    ShadowingAtExitManager outer;
    AtExitManager::RegisterCallback(&Record, reinterpret_cast<void*>(1));
    {
      ShadowingAtExitManager inner;
      AtExitManager::RegisterCallback(&Record, reinterpret_cast<void*>(2));
    }
    // Leaving the inner block ran just the inner manager's callback and made the outer one current
    // again. The 3 registered next therefore joins the 1 in the outer manager, and the two run
    // newest first.
    EXPECT_EQ((std::vector<int>{2}), order);
    AtExitManager::RegisterCallback(&Record, reinterpret_cast<void*>(3));
  }
  EXPECT_EQ((std::vector<int>{2, 3, 1}), order);
  EXPECT_FALSE(AtExitManager::IsActive());
  g_order = nullptr;
}

// Both lazy instances below share these counters, so the expected totals depend on which of them
// has been built.
int g_constructed = 0;
int g_destroyed = 0;

struct Counted {
  Counted() { ++g_constructed; }
  ~Counted() { ++g_destroyed; }
  int value = 42;
};

LazyInstance<Counted> g_lazy = LAZY_INSTANCE_INITIALIZER;
LazyInstance<Counted>::Leaky g_leaky = LAZY_INSTANCE_INITIALIZER;

TEST(LazyInstanceTest, MadeOnceAcrossThreadsAndDestroyedAtExit) {
  g_constructed = g_destroyed = 0;
  // The leaky instance outlives every at-exit manager, so a repeated run in
  // the same process finds it made already.
  const bool leaky_made_before = g_leaky.IsCreated();
  {
    ShadowingAtExitManager manager;
    EXPECT_FALSE(g_lazy.IsCreated());
    std::vector<std::thread> threads;
    // Sized before the threads start, so each thread writes its own element and the vector does
    // not reallocate under them. The index is captured by value because the loop variable keeps
    // changing.
    std::vector<Counted*> seen(8);
    for (int i = 0; i < 8; ++i)
      threads.emplace_back([&seen, i] { seen[i] = g_lazy.Pointer(); });
    for (auto& t : threads)
      t.join();
    for (Counted* p : seen)
      EXPECT_EQ(seen[0], p);
    // The leaky instance has not been touched in this run yet, so the eight threads account for a
    // single construction.
    EXPECT_EQ(1, g_constructed);
    EXPECT_EQ(42, g_lazy.Get().value);
    EXPECT_EQ(&g_leaky.Get(), g_leaky.Pointer());
  }
  // The lazy instance adds one construction. The leaky one adds a second if this run was the first
  // to use it.
  EXPECT_EQ(leaky_made_before ? 1 : 2, g_constructed);
  EXPECT_EQ(1, g_destroyed);  // The leaky one stays.
  // Once destroyed, the instance counts as not created, which lets a repeated run pass the same
  // check at the top.
  EXPECT_FALSE(g_lazy.IsCreated());
  EXPECT_TRUE(g_leaky.IsCreated());
}

TEST(EnvironmentTest, SetGetUnset) {
  std::unique_ptr<Environment> env = Environment::Create();
  const char kName[] = "QV_BASE_TEST_VARIABLE";
  EXPECT_TRUE(env->SetVar(kName, "value 1"));
  std::string value;
  EXPECT_TRUE(env->GetVar(kName, &value));
  EXPECT_EQ("value 1", value);
  EXPECT_TRUE(env->HasVar(kName));
  EXPECT_TRUE(env->UnSetVar(kName));
  EXPECT_FALSE(env->HasVar(kName));
  EXPECT_FALSE(env->GetVar(kName, &value));
  EXPECT_EQ("", value);
  EXPECT_FALSE(env->SetVar("", "x"));
  // An equals sign ends the name in an environment entry, so a name that contains one cannot be
  // stored.
  EXPECT_FALSE(env->SetVar("A=B", "x"));
  EXPECT_TRUE(env->SetVar(kName, ""));
  EXPECT_TRUE(env->HasVar(kName));  // Set but empty is still set.
  // The environment belongs to the whole process, so the variable is removed for the tests that
  // follow.
  env->UnSetVar(kName);
}

TEST(ProcessHandleTest, Ids) {
  EXPECT_EQ(getpid(), GetCurrentProcId());
  EXPECT_EQ(getppid(), GetParentProcessId(GetCurrentProcessHandle()));
  EXPECT_EQ(-1, GetParentProcessId(-5));
  const int kArray[] = {1, 2, 3};
  EXPECT_EQ(3u, arraysize(kArray));
}

// The 56-character input is just too long for its padding to fit in one 64-byte block, as a marker
// byte and an 8-byte length must follow, so it spills into a second. The million-character input
// fills exactly 15625 blocks before padding.
TEST(SHA1Test, KnownDigests) {
  const struct {
    std::string input;
    const char* hex;
  } cases[] = {
      {"", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
      {"abc", "A9993E364706816ABA3E25717850C26C9CD0D89D"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "84983E441C3BD26EBAAE4AA1F95129E5E54670F1"},
      {std::string(1000000, 'a'), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"},
  };
  for (const auto& c : cases) {
    std::string digest = SHA1HashString(c.input);
    ASSERT_EQ(static_cast<size_t>(kSHA1Length), digest.size());
    EXPECT_EQ(c.hex, HexEncode(digest.data(), digest.size()));
  }
}

TEST(NativeLibraryTest, LoadAndLookUp) {
  NativeLibraryLoadError error;
  EXPECT_EQ(nullptr, LoadNativeLibrary(FilePath("/no/such/libx.so"), &error));
  EXPECT_FALSE(error.ToString().empty());
  // A bare file name with no slash is left to the dynamic loader's search path, unlike the
  // absolute path above.
  NativeLibrary libm = LoadNativeLibrary(FilePath("libm.so.6"), &error);
  ASSERT_NE(nullptr, libm) << error.ToString();
  EXPECT_NE(nullptr, GetFunctionPointerFromNativeLibrary(libm, "cos"));
  EXPECT_EQ(nullptr,
            GetFunctionPointerFromNativeLibrary(libm, "no_such_symbol_qv"));
  UnloadNativeLibrary(libm);
  EXPECT_EQ(nullptr, GetFunctionPointerFromNativeLibrary(nullptr, "cos"));
  EXPECT_EQ("libpdf.so", GetNativeLibraryName("pdf"));
}

TEST(RandAndGuidTest, RangesAndFormat) {
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = RandInt(-2, 2);
    EXPECT_GE(v, -2);
    EXPECT_LE(v, 2);
    seen.insert(v);
    double d = RandDouble();
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 1.0);
  }
  // Missing one of the five values in 2000 draws has a chance of about 0.8 to the power 2000 for
  // each value, so this does not fail in practice.
  EXPECT_EQ(5u, seen.size());
  EXPECT_EQ(INT32_MIN, RandInt(INT32_MIN, INT32_MIN));
  // The range holds 2^32 values, one more than a 32-bit unsigned count can express.
  RandInt(INT32_MIN, INT32_MAX);  // The full range must not overflow.
  EXPECT_EQ(16u, RandBytesAsString(16).size());
  EXPECT_NE(RandBytesAsString(16), RandBytesAsString(16));

  std::string guid = GenerateGUID();
  EXPECT_TRUE(IsValidGUID(guid)) << guid;
  // In the 8-4-4-4-12 layout, index 14 starts the third group and carries the version digit. Index
  // 19 starts the fourth group, whose first digit is 8, 9, a or b for the standard variant.
  EXPECT_EQ('4', guid[14]);
  EXPECT_NE(std::string::npos, std::string("89ab").find(guid[19]));
  EXPECT_NE(guid, GenerateGUID());
  EXPECT_FALSE(IsValidGUID("not-a-guid"));
  // Has the right length of 36, but hex digits stand where the hyphens belong.
  EXPECT_FALSE(IsValidGUID("0123456789abcdef0123456789abcdef0123"));
}

TEST(SafeConversionsTest, RangeChecks) {
  EXPECT_TRUE(IsValueInRangeForNumericType<int>(int64_t{INT32_MAX}));
  EXPECT_FALSE(IsValueInRangeForNumericType<int>(int64_t{INT32_MAX} + 1));
  EXPECT_FALSE(IsValueInRangeForNumericType<unsigned>(-1));
  EXPECT_FALSE(IsValueInRangeForNumericType<int>(UINT32_MAX));
  EXPECT_TRUE(IsValueInRangeForNumericType<uint8_t>(255));
  EXPECT_FALSE(IsValueInRangeForNumericType<int>(1e10));
  // NaN compares false with both bounds, so a check that merely looks for too small or too large
  // would let it through.
  EXPECT_FALSE(IsValueInRangeForNumericType<int>(std::nan("")));
  EXPECT_EQ(INT32_MAX, saturated_cast<int>(1e20));
  EXPECT_EQ(INT32_MIN, saturated_cast<int>(-1e20));
  EXPECT_EQ(0u, saturated_cast<unsigned>(-5));
  // NaN has no nearest limit to clamp to, so the expected result is 0.
  EXPECT_EQ(0, saturated_cast<int>(std::nan("")));
  EXPECT_EQ(7, checked_cast<int>(size_t{7}));
  EXPECT_DEATH(checked_cast<uint8_t>(300), "Check failed");
}

TEST(SmallHelpersTest, StlSysInfoEintrAndWideStreams) {
  // The map holds plain pointers and does not free them itself. STLDeleteValues deletes both
  // integers and then empties the map, so no dangling pointers stay behind.
  std::map<std::string, int*> owned = {{"a", new int(1)}, {"b", new int(2)}};
  EXPECT_TRUE(ContainsKey(owned, "a"));
  EXPECT_FALSE(ContainsKey(owned, "z"));
  STLDeleteValues(&owned);
  EXPECT_TRUE(owned.empty());
  std::vector<int> values = {1, 2};
  EXPECT_TRUE(ContainsValue(values, 2));

  EXPECT_GE(SysInfo::NumberOfProcessors(), 1);
  EXPECT_GT(SysInfo::AmountOfPhysicalMemory(), 0);
  EXPECT_EQ("Linux", SysInfo::OperatingSystemName());
  // Starting at -1 means a call that leaves the major number unset fails the check below.
  int32_t major = -1, minor = -1, bugfix = -1;
  SysInfo::OperatingSystemVersionNumbers(&major, &minor, &bugfix);
  EXPECT_GT(major, 0);
  EXPECT_FALSE(SysInfo::OperatingSystemArchitecture().empty());

  int fds[2];
  ASSERT_EQ(0, pipe(fds));
  EXPECT_EQ(1, HANDLE_EINTR(write(fds[1], "x", 1)));
  char c = 0;
  EXPECT_EQ(1, HANDLE_EINTR(read(fds[0], &c, 1)));
  // An interrupted close is taken as done instead of being retried: Linux has already released the
  // descriptor by then, and a retry could close a number that was reused.
  EXPECT_EQ(0, IGNORE_EINTR(close(fds[0])));
  close(fds[1]);

  std::ostringstream out;
  // Wide text is written to the narrow stream as UTF-8, so the single character U+00E9 becomes the
  // two bytes C3 A9.
  out << L"caf\u00e9" << std::wstring(L"!");
  EXPECT_EQ("caf\xC3\xA9!", out.str());
}

}  // namespace
}  // namespace base
