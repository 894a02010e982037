// Persistent key-value store of ints and strings (the save document and a few settings).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  // The value under key when it holds an int / a string; nothing otherwise.
  virtual std::optional<int> FindInt(std::string_view key) const = 0;
  virtual std::optional<std::string> FindString(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  // Every key, sorted.
  virtual std::vector<std::string> Keys() const = 0;
  // Makes every change so far durable; returns false (and logs) when the storage failed.
  virtual bool Flush() = 0;

  int GetInt(std::string_view key, int fallback = 0) const { return FindInt(key).value_or(fallback); }
  std::string GetString(std::string_view key, std::string fallback = {}) const {
    return FindString(key).value_or(std::move(fallback));
  }
};

}  // namespace lf
