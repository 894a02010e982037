// A key-value store kept in memory, for tests and for runs without a data folder.
#pragma once

#include <map>
#include <variant>

#include "platform/store/KeyValueStore.h"

namespace lf {

class MemoryStore final : public KeyValueStore {
 public:
  bool HasKey(std::string_view key) const override;
  std::optional<int> FindInt(std::string_view key) const override;
  std::optional<std::string> FindString(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  std::vector<std::string> Keys() const override;
  bool Flush() override;

  int flushCount() const { return flushCount_; }
  // Makes every later change fail like a full or read-only disk: Set and Delete change nothing and
  // Flush returns false.
  void SetFailWrites(bool fail) { failWrites_ = fail; }

 private:
  bool failWrites_ = false;
  bool failed_ = false;
  std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
  int flushCount_ = 0;
};

}  // namespace lf
