// The key-value store in an SQLite database file (WAL journal, bound parameters).
//
// Every write is one transaction committed with synchronous=FULL: once a Set returns, the value
// survives a crash, and a crash during a write leaves the previous value whole. Flush() reports
// whether any write failed since the last flush.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lf {

class SqliteStore final : public KeyValueStore {
 public:
  // Opens (creating when missing) the database at path; nothing and an error text on failure.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& path, std::string* error = nullptr);
  ~SqliteStore() override;

  bool HasKey(std::string_view key) const override;
  std::optional<int> FindInt(std::string_view key) const override;
  std::optional<std::string> FindString(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  std::vector<std::string> Keys() const override;
  bool Flush() override;

  const std::filesystem::path& path() const { return path_; }

 private:
  struct Statements;
  SqliteStore(sqlite3* db, std::filesystem::path path);
  void ReportError(const char* what) const;
  void Failed(const char* what);

  sqlite3* db_;
  std::filesystem::path path_;
  std::unique_ptr<Statements> statements_;
  bool failed_ = false;
};

}  // namespace lf
