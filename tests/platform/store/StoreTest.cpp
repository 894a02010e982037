#include <gtest/gtest.h>


#include <fstream>
#include <functional>
#include <memory>

#include "platform/store/MemoryStore.h"
#include "platform/store_sqlite/SqliteStore.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

// The same behaviour is asked of both stores.
class StoreTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) {
      store_ = SqliteStore::Open(dir_.path() / "store.db");
      ASSERT_NE(store_, nullptr);
    } else {
      store_ = std::make_unique<MemoryStore>();
    }
  }
  test::TempDir dir_;
  std::unique_ptr<KeyValueStore> store_;
};

TEST_P(StoreTest, KeepsIntsAndStringsApart) {
  EXPECT_FALSE(store_->HasKey("a"));
  EXPECT_EQ(store_->GetInt("a", 7), 7);
  store_->SetInt("a", 3);
  store_->SetString("b", std::string("text with 'quotes'; DROP TABLE entries; --\0and a zero", 52));
  EXPECT_TRUE(store_->HasKey("a"));
  EXPECT_EQ(store_->GetInt("a"), 3);
  EXPECT_EQ(store_->FindString("a"), std::nullopt);
  EXPECT_EQ(store_->FindInt("b"), std::nullopt);
  EXPECT_EQ(store_->GetString("b").size(), 52u);
  store_->SetString("a", "now a string");
  EXPECT_EQ(store_->GetString("a"), "now a string");
  EXPECT_EQ(store_->Keys(), (std::vector<std::string>{"a", "b"}));
  store_->DeleteKey("a");
  store_->DeleteKey("never there");
  EXPECT_EQ(store_->Keys(), (std::vector<std::string>{"b"}));
  EXPECT_TRUE(store_->Flush());
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST(SqliteStoreTest, ValuesSurviveReopening) {
  test::TempDir dir;
  {
    auto store = SqliteStore::Open(dir.path() / "data" / "store.db");
    ASSERT_NE(store, nullptr);
    store->SetString("game.resources.data", "{\"selectedSlot\":0}");
    store->SetInt("localizator.language", 1);
    ASSERT_TRUE(store->Flush());
  }
  auto store = SqliteStore::Open(dir.path() / "data" / "store.db");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetString("game.resources.data"), "{\"selectedSlot\":0}");
  EXPECT_EQ(store->GetInt("localizator.language"), 1);
}

TEST(SqliteStoreTest, UsesWriteAheadLogging) {
  test::TempDir dir;
  auto store = SqliteStore::Open(dir.path() / "store.db");
  ASSERT_NE(store, nullptr);
  store->SetInt("a", 1);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "store.db-wal"));
}

TEST(SqliteStoreTest, AFileThatIsNoDatabaseIsReportedNotUsed) {
  test::TempDir dir;
  std::ofstream(dir.path() / "store.db") << "this is not a database, just some text that is long enough to look like a header";
  std::string error;
  EXPECT_EQ(SqliteStore::Open(dir.path() / "store.db", &error), nullptr);
  EXPECT_NE(error.find("Can't open store"), std::string::npos) << error;
}

}  // namespace
}  // namespace lf
