/*
 * Holds the stores to one key-value contract, then checks what needs a real file: values that
 * outlive the store object, the write-ahead log, a file that is no database, and opening for
 * reading. The shared case runs through a parameterized fixture that makes a fresh store per run.
 * The file tests write, let the store go out of scope and open the same path again, so their inner
 * braces matter: they close the database. Where writing must fail, a scope guard locks the paths
 * before the store opens, and captured log lines show what was reported.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>

#include "platform/log/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store_sqlite/SqliteStore.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

// The same behaviour is asked of both stores.
class StoreTest : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter picks the store: true opens a database file, false makes the memory one. A
  // failed ASSERT here keeps the test body from running, so the body may use store_ without a null
  // check.
  void SetUp() override {
    if (GetParam()) {
      store_ = SqliteStore::Open(dir_.path() / "store.db");
      ASSERT_NE(store_, nullptr);
    } else {
      store_ = std::make_unique<MemoryStore>();
    }
  }
  // Declared before store_ on purpose: members are destroyed in reverse order, so the store closes
  // its file before the folder object goes.
  test::TempDir dir_;
  std::unique_ptr<KeyValueStore> store_;
};

TEST_P(StoreTest, KeepsIntsAndStringsApart) {
  EXPECT_FALSE(store_->HasKey("a"));
  EXPECT_EQ(store_->GetInt("a", 7), 7);
  store_->SetInt("a", 3);
  // The explicit length carries the text past the zero byte at index 42, where a C string would
  // end. A size of 52 on reading shows that nothing was cut there, and the quotes and SQL show
  // that values aren't pasted into a statement.
  store_->SetString("b", std::string("text with 'quotes'; DROP TABLE entries; --\0and a zero", 52));
  EXPECT_TRUE(store_->HasKey("a"));
  EXPECT_EQ(store_->GetInt("a"), 3);
  EXPECT_EQ(store_->FindString("a"), std::nullopt);
  EXPECT_EQ(store_->FindInt("b"), std::nullopt);
  EXPECT_EQ(store_->GetString("b").size(), 52u);
  // A key holds one value of one type: writing a string over the int replaces it, so "a" is listed
  // once below.
  store_->SetString("a", "now a string");
  EXPECT_EQ(store_->GetString("a"), "now a string");
  EXPECT_EQ(store_->Keys(), (std::vector<std::string>{"a", "b"}));
  store_->DeleteKey("a");
  // Deleting an absent key is no failure, which the successful Flush at the end confirms.
  store_->DeleteKey("never there");
  EXPECT_EQ(store_->Keys(), (std::vector<std::string>{"b"}));
  EXPECT_TRUE(store_->Flush());
}

// The second argument names the runs, so a failure shows up as KeepsIntsAndStringsApart/Memory or
// /Sqlite instead of /0 or /1.
INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST(SqliteStoreTest, ValuesSurviveReopening) {
  test::TempDir dir;
  {
    // The "data" folder doesn't exist yet, so Open has to create it along with the file.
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
  // Look while the store is still open: SQLite normally removes the -wal file when the last
  // connection closes.
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "store.db-wal"));
}

TEST(SqliteStoreTest, AFileThatIsNoDatabaseIsReportedNotUsed) {
  test::TempDir dir;
  std::ofstream(dir.path() / "store.db") << "this is not a database, just some text that is long enough to look like a header";
  std::string error;
  // SQLite doesn't read a file's header until it first needs the database, so a null result means
  // that Open itself touched the content.
  EXPECT_EQ(SqliteStore::Open(dir.path() / "store.db", &error), nullptr);
  EXPECT_NE(error.find("Can't open store"), std::string::npos) << error;
}

TEST(SqliteStoreTest, AReadOnlyOpenReadsEverythingAndChangesNothing) {
  test::TempDir dir;
  const auto path = dir.path() / "store.db";
  std::string error;
  EXPECT_EQ(SqliteStore::Open(path, &error, SqliteStore::Mode::ReadOnly), nullptr);
  EXPECT_FALSE(std::filesystem::exists(path));  // nothing is created
  {
    // A normal open fills the file, and the end of the scope closes it before the read-only open.
    auto store = SqliteStore::Open(path);
    store->SetString("game.resources.data", "stored");
    store->SetInt("n", 4);
  }
  auto store = SqliteStore::Open(path, &error, SqliteStore::Mode::ReadOnly);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_TRUE(store->readOnly());
  EXPECT_EQ(store->GetString("game.resources.data"), "stored");
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"game.resources.data", "n"}));
  EXPECT_TRUE(store->Flush());  // nothing was asked to be written
  LogCapture log;
  store->SetString("game.resources.data", "changed");
  store->SetInt("m", 1);
  store->DeleteKey("n");
  EXPECT_FALSE(store->Flush());
  // Three refused changes and a failed Flush leave a single line in the log, so the refusal isn't
  // repeated per write.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(store->GetString("game.resources.data"), "stored");
  EXPECT_EQ(store->GetInt("n"), 4);
  EXPECT_FALSE(store->HasKey("m"));
}

TEST(SqliteStoreTest, WritesUpdateAnExistingValueAndInsertANewOne) {
  test::TempDir dir;
  auto store = SqliteStore::Open(dir.path() / "store.db");
  // Far larger than a database page, so the value has to be spread over many pages and read back
  // whole.
  const std::string large(300000, 'x');
  store->SetString("doc", large);
  store->SetString("doc", large + "y");
  // The same row changes type from string to int, and back to a string below.
  store->SetInt("doc", 5);
  store->SetString("other", "");
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->GetInt("doc"), 5);
  // An empty string is a stored value, distinct from the nullopt of a missing key.
  EXPECT_EQ(store->FindString("other"), std::string());
  store->SetString("doc", large);
  EXPECT_EQ(store->GetString("doc"), large);
}

// Makes a folder and its files impossible to write for this process (the immutable attribute when
// running as root, whom permissions don't stop), and undoes it when it ends.
class Unwritable {
 public:
  // The write bits go first, because an immutable file refuses a change of permissions. The paths
  // must exist, or permissions() throws.
  explicit Unwritable(std::vector<std::filesystem::path> paths) : paths_(std::move(paths)) {
    for (const auto& path : paths_) {
      std::filesystem::permissions(path, std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                             std::filesystem::perms::others_write,
                                   std::filesystem::perm_options::remove);
      if (geteuid() == 0) SetImmutable(path, true);
    }
  }
  // Undoes the steps in the opposite order: the immutable attribute has to go before the
  // permissions can change again.
  ~Unwritable() {
    for (const auto& path : paths_) {
      if (geteuid() == 0) SetImmutable(path, false);
      std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    }
  }
  // Whether writing into the folder really fails.
  static bool Holds(const std::filesystem::path& folder) {
    // Tries a real write instead of reading the mode bits, since root ignores those and a file
    // system may not support the immutable attribute.
    const auto probe = folder / "probe";
    const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0600);
    if (fd < 0) return true;
    ::close(fd);
    std::filesystem::remove(probe);
    return false;
  }

 private:
  // Failure is silent here, so callers that depend on the lock ask Holds afterwards.
  static void SetImmutable(const std::filesystem::path& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return;
    int flags = 0;
    // Reads the present flags first, so that setting or clearing one bit keeps the file's other
    // attributes.
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
  }
  std::vector<std::filesystem::path> paths_;
};

TEST(SqliteStoreTest, AFolderThatCanBeReadButNotWrittenStillShowsTheStoredValues) {
  test::TempDir dir;
  const auto folder = dir.path() / "data";
  const auto path = folder / "store.db";
  {
    auto store = SqliteStore::Open(path);
    store->SetString("game.resources.data", "stored");
  }
  // The file-only round comes first, so it has already run if the folder round has to be skipped.
  for (const bool fileOnly : {true, false}) {
    std::vector<std::filesystem::path> locked = {path};
    if (!fileOnly) locked.push_back(folder);
    // Declared before the store, so the store closes before the paths become writable again, and
    // the next round starts unlocked.
    Unwritable unwritable(locked);
    if (!fileOnly && !Unwritable::Holds(folder)) GTEST_SKIP() << "this process can write into any folder";
    LogCapture log;
    std::string error;
    // A plain Open, with no ReadOnly mode asked for: the store falls back to reading by itself and
    // warns about it.
    auto store = SqliteStore::Open(path, &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_TRUE(store->readOnly()) << fileOnly;
    EXPECT_EQ(store->GetString("game.resources.data"), "stored");
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines()[0].text.find("nothing will be saved"), std::string::npos) << log.lines()[0].text;
    store->SetString("game.resources.data", "changed");
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->GetString("game.resources.data"), "stored");
  }
}

}  // namespace
}  // namespace lf
