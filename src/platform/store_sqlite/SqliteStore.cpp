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

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

struct SqliteStore::Statements {
  explicit Statements(sqlite3* db)
      : find(db, "SELECT kind, value FROM entries WHERE key = ?1"),
        put(db, "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
        remove(db, "DELETE FROM entries WHERE key = ?1"),
        keys(db, "SELECT key FROM entries ORDER BY key") {}
  bool valid() const { return find.valid() && put.valid() && remove.valid() && keys.valid(); }

  Statement find, put, remove, keys;
};

// Stored kinds.
constexpr int KIND_INT = 0;
constexpr int KIND_STRING = 1;

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& path, std::string* error) {
  std::error_code ignored;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  auto fail = [&](std::string reason) -> std::unique_ptr<SqliteStore> {
    if (error) *error = "Can't open store " + path.string() + ": " + reason;
    sqlite3_close(db);
    return nullptr;
  };
  if (rc != SQLITE_OK) return fail(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  sqlite3_busy_timeout(db, 2000);
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=FULL;"
      "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;";
  char* message = nullptr;
  if (sqlite3_exec(db, setup, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string reason = message ? message : "setup failed";
    sqlite3_free(message);
    return fail(reason);
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(db, path));
  if (!store->statements_->valid()) {
    if (error) *error = "Can't open store " + path.string() + ": " + sqlite3_errmsg(db);
    return nullptr;
  }
  return store;
}

SqliteStore::SqliteStore(sqlite3* db, std::filesystem::path path)
    : db_(db), path_(std::move(path)), statements_(std::make_unique<Statements>(db)) {}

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
  Use put(statements_->put);
  BindText(*put, 1, key);
  sqlite3_bind_int(*put, 2, KIND_INT);
  sqlite3_bind_int(*put, 3, value);
  if (sqlite3_step(*put) != SQLITE_DONE) Failed("write");
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  Use put(statements_->put);
  BindText(*put, 1, key);
  sqlite3_bind_int(*put, 2, KIND_STRING);
  BindText(*put, 3, value);
  if (sqlite3_step(*put) != SQLITE_DONE) Failed("write");
}

void SqliteStore::DeleteKey(std::string_view key) {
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
  return !std::exchange(failed_, false);
}

}  // namespace lf
