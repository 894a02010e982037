#include "platform/store_sqlite/SqliteStore.h"

#include <sqlite3.h>

#include <utility>

#include "platform/log/Log.h"

namespace lf {
namespace {

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return statement_; }
  bool valid() const { return statement_ != nullptr; }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// Resets a statement and clears its bindings when a use ends.
class Use {
 public:
  explicit Use(const Statement& statement) : statement_(statement.get()) {}
  ~Use() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  sqlite3_stmt* operator*() const { return statement_; }

 private:
  sqlite3_stmt* statement_;
};

// The text is not copied: every statement is stepped and reset (Use) while the caller's text lives.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

struct SqliteStore::Statements {
  explicit Statements(sqlite3* db)
      : find(db, "SELECT kind, value FROM entries WHERE key = ?1"),
        // A value is written by an update of its row in place, and inserted only when the key is
        // new: for a document of 300 KB the update costs about 3/4 of an upsert (which builds the
        // whole record for the insert it then abandons) and half of INSERT OR REPLACE (which frees
        // and reallocates every overflow page); bench/data measures it. Each is one statement and
        // one transaction, as atomic and durable as the other.
        update(db, "UPDATE entries SET kind = ?2, value = ?3 WHERE key = ?1"),
        put(db, "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
        remove(db, "DELETE FROM entries WHERE key = ?1"),
        keys(db, "SELECT key FROM entries ORDER BY key") {}
  bool valid() const { return find.valid() && update.valid() && put.valid() && remove.valid() && keys.valid(); }

  Statement find, update, put, remove, keys;
};

// Stored kinds.
constexpr int KIND_INT = 0;
constexpr int KIND_STRING = 1;

namespace {

std::string Message(sqlite3* db, int rc) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc); }

// Opens the database for reading only, changing nothing on disk; a WAL database whose -shm file
// can't be made (a folder that can't be written) is opened as immutable. Nothing and the reason when
// it can't be read.
sqlite3* OpenForReading(const std::filesystem::path& path, std::string& reason) {
  for (const bool immutable : {false, true}) {
    sqlite3* db = nullptr;
    const std::string name = immutable ? "file:" + path.string() + "?immutable=1" : path.string();
    int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "SELECT count(*) FROM entries", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return db;
    reason = Message(db, rc);
    sqlite3_close(db);
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& path, std::string* error, Mode mode) {
  auto fail = [&](const std::string& reason) -> std::unique_ptr<SqliteStore> {
    if (error) *error = "Can't open store " + path.string() + ": " + reason;
    return nullptr;
  };
  auto readOnly = [&](const std::string& why) -> std::unique_ptr<SqliteStore> {
    std::string reason;
    sqlite3* db = OpenForReading(path, reason);
    if (!db) return fail(why.empty() ? reason : why + "; " + reason);
    std::unique_ptr<SqliteStore> store(new SqliteStore(db, path, true));
    if (!store->statements_->valid()) return fail(sqlite3_errmsg(db));
    if (mode == Mode::ReadWrite) {
      Log::Info("The store " + path.string() + " can be read but not written (" + why +
                "): the game is shown as stored and nothing will be saved.");
    }
    return store;
  };
  if (mode == Mode::ReadOnly) return readOnly("");

  std::error_code ignored;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  sqlite3* db = nullptr;
  const int rc =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  const bool exists = std::filesystem::exists(path, ignored);
  if (rc != SQLITE_OK) {
    std::string reason = Message(db, rc);
    sqlite3_close(db);
    return exists ? readOnly(reason) : fail(reason);
  }
  sqlite3_busy_timeout(db, 2000);
  // SQLite opens a file it may not write for reading only; such a store can't save.
  if (sqlite3_db_readonly(db, "main") == 1) {
    sqlite3_close(db);
    return readOnly("the file can't be written");
  }
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;";
  char* message = nullptr;
  if (sqlite3_exec(db, setup, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string reason = message ? message : "setup failed";
    sqlite3_free(message);
    const int code = sqlite3_errcode(db);
    sqlite3_close(db);
    const bool unwritable = code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM ||
                            code == SQLITE_IOERR || code == SQLITE_AUTH;
    return exists && unwritable ? readOnly(reason) : fail(reason);
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(db, path, false));
  if (!store->statements_->valid()) return fail(sqlite3_errmsg(db));
  return store;
}

SqliteStore::SqliteStore(sqlite3* db, std::filesystem::path path, bool readOnly)
    : db_(db), path_(std::move(path)), statements_(std::make_unique<Statements>(db)), readOnly_(readOnly) {}

SqliteStore::~SqliteStore() {
  Flush();
  statements_.reset();
  sqlite3_close(db_);
}

void SqliteStore::ReportError(const char* what) const {
  Log::Error(std::string("Store ") + what + " failed: " + sqlite3_errmsg(db_));
}

bool SqliteStore::HasKey(std::string_view key) const {
  Use find(statements_->find);
  BindText(*find, 1, key);
  return sqlite3_step(*find) == SQLITE_ROW;
}

std::optional<int> SqliteStore::FindInt(std::string_view key) const {
  Use find(statements_->find);
  BindText(*find, 1, key);
  if (sqlite3_step(*find) != SQLITE_ROW || sqlite3_column_int(*find, 0) != KIND_INT) return std::nullopt;
  return sqlite3_column_int(*find, 1);
}

std::optional<std::string> SqliteStore::FindString(std::string_view key) const {
  Use find(statements_->find);
  BindText(*find, 1, key);
  if (sqlite3_step(*find) != SQLITE_ROW || sqlite3_column_int(*find, 0) != KIND_STRING) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*find, 1));
  return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(*find, 1)));
}

void SqliteStore::SetInt(std::string_view key, int value) {
  if (readOnly_) {
    failed_ = true;
    return;
  }
  if (!Write(key, [value](sqlite3_stmt* statement) {
        sqlite3_bind_int(statement, 2, KIND_INT);
        sqlite3_bind_int(statement, 3, value);
      })) {
    Failed("write");
  }
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  if (readOnly_) {
    failed_ = true;
    return;
  }
  if (!Write(key, [value](sqlite3_stmt* statement) {
        sqlite3_bind_int(statement, 2, KIND_STRING);
        BindText(statement, 3, value);
      })) {
    Failed("write");
  }
}

template <typename Bind>
bool SqliteStore::Write(std::string_view key, Bind bind) {
  {
    Use update(statements_->update);
    BindText(*update, 1, key);
    bind(*update);
    if (sqlite3_step(*update) != SQLITE_DONE) return false;
    if (sqlite3_changes(db_) > 0) return true;
  }
  Use put(statements_->put);
  BindText(*put, 1, key);
  bind(*put);
  return sqlite3_step(*put) == SQLITE_DONE;
}

void SqliteStore::DeleteKey(std::string_view key) {
  if (readOnly_) {
    failed_ = true;
    return;
  }
  Use remove(statements_->remove);
  BindText(*remove, 1, key);
  if (sqlite3_step(*remove) != SQLITE_DONE) Failed("delete");
}

std::vector<std::string> SqliteStore::Keys() const {
  std::vector<std::string> keys;
  Use list(statements_->keys);
  while (sqlite3_step(*list) == SQLITE_ROW) {
    keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(*list, 0)));
  }
  return keys;
}

void SqliteStore::Failed(const char* what) {
  ReportError(what);
  failed_ = true;
}

bool SqliteStore::Flush() {
  // Every write is already its own durable transaction; report whether any failed since the last flush.
  const bool failed = std::exchange(failed_, false);
  if (failed && readOnly_) Log::Error("The store " + path_.string() + " is read-only: the changes are not saved.");
  return !failed;
}

}  // namespace lf
