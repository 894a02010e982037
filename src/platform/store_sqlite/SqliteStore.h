// The key-value store in an SQLite database file (WAL journal, bound parameters).
//
// Every write is one transaction committed with synchronous=FULL: once a Set returns, the value
// survives a crash, and a crash during a write leaves the previous value whole. Flush() reports
// whether any write failed since the last flush.
//
// A database that can be read but not written (a read-only data folder or file) is opened for
// reading only: its values are there, every write fails and Flush() returns false.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lf {

class SqliteStore final : public KeyValueStore {
 public:
  enum class Mode { ReadWrite, ReadOnly };

  // ReadWrite opens (creating when missing) the database at path, falling back to reading only (and
  // logging that nothing will be saved) when the existing file can't be written. ReadOnly opens an
  // existing database without changing anything on disk. Nothing and an error text on failure.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& path, std::string* error = nullptr,
                                           Mode mode = Mode::ReadWrite);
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
  // Opened for reading only: every write fails.
  bool readOnly() const { return readOnly_; }

 private:
  struct Statements;
  SqliteStore(sqlite3* db, std::filesystem::path path, bool readOnly);
  void ReportError(const char* what) const;
  // Updates the key's row, or inserts it when there is none; `bind` binds the kind (2) and value (3).
  template <typename Bind>
  bool Write(std::string_view key, Bind bind);
  void Failed(const char* what);

  sqlite3* db_;
  std::filesystem::path path_;
  std::unique_ptr<Statements> statements_;
  bool readOnly_ = false;
  bool failed_ = false;
};

}  // namespace lf
