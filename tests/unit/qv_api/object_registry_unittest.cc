#include "src/api/object_registry.h"

#include <memory>

#include "base/values.h"
#include "gtest/gtest.h"

namespace qvapi {
namespace {

// Counts its deletions.
class Probe : public Base {
 public:
  static constexpr char kTypeName[] = "Probe";
  Probe(int id, int* deleted)
      : Base(id, nullptr, base::DictionaryValue()), deleted_(deleted) {}
  ~Probe() override { ++*deleted_; }
  const char* GetTypeName() const override { return kTypeName; }

 private:
  int* deleted_;
};
constexpr char Probe::kTypeName[];

class ObjectRegistryTest : public testing::Test {
 protected:
  ObjectRegistryTest() { registry()->ResetForTesting(); }
  ~ObjectRegistryTest() override { registry()->ResetForTesting(); }
  static ObjectRegistry* registry() { return ObjectRegistry::Get(); }
};

TEST_F(ObjectRegistryTest, IdsAndOwnership) {
  EXPECT_EQ(1, registry()->AllocateId());
  EXPECT_EQ(2, registry()->AllocateId());
  EXPECT_TRUE(registry()->IsIssued(2));
  EXPECT_FALSE(registry()->IsIssued(3));
  EXPECT_FALSE(registry()->IsIssued(0));

  int deleted = 0;
  EXPECT_TRUE(registry()->Add(std::make_unique<Probe>(1, &deleted), 7));
  // The id is taken, or was never handed out: refused, the object deleted.
  EXPECT_FALSE(registry()->Add(std::make_unique<Probe>(1, &deleted), 7));
  EXPECT_FALSE(registry()->Add(std::make_unique<Probe>(9, &deleted), 7));
  EXPECT_EQ(2, deleted);
  EXPECT_EQ(1u, registry()->size());

  EXPECT_TRUE(registry()->LookupForProcess(1, 7, "Probe"));
  EXPECT_FALSE(registry()->LookupForProcess(1, 8, "Probe"));
  EXPECT_FALSE(registry()->LookupForProcess(1, 7, "Window"));
  EXPECT_FALSE(registry()->LookupForProcess(2, 7, "Probe"));
  EXPECT_TRUE(registry()->LookupTypedForProcess<Probe>(1, 7));
  EXPECT_FALSE(registry()->LookupTypedForProcess<Probe>(1, 8));
  registry()->AllowProcess(1, 8);
  EXPECT_TRUE(registry()->LookupTypedForProcess<Probe>(1, 8));

  EXPECT_TRUE(registry()->Remove(1));
  EXPECT_FALSE(registry()->Remove(1));
  EXPECT_EQ(3, deleted);
  // Ids are never handed out twice.
  EXPECT_EQ(3, registry()->AllocateId());
}

TEST_F(ObjectRegistryTest, ClearDeletesEverything) {
  int deleted = 0;
  for (int i = 0; i < 3; ++i) {
    int id = registry()->AllocateId();
    ASSERT_TRUE(registry()->Add(std::make_unique<Probe>(id, &deleted), 1));
  }
  registry()->Clear();
  EXPECT_EQ(3, deleted);
  EXPECT_EQ(0u, registry()->size());
}

}  // namespace
}  // namespace qvapi
