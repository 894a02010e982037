/*
 * Holds ints and strings in an ordered map and can imitate storage that fails. A refused change is
 * silent at the call; it leaves a mark in failed_ that the next Flush reports and clears.
 */
#include "platform/store/MemoryStore.h"

namespace lf {

bool MemoryStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<int> MemoryStore::FindInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  // No conversion: a key that holds the string "5" yields nothing here.
  if (const int* value = std::get_if<int>(&it->second)) return *value;
  return std::nullopt;
}

std::optional<std::string> MemoryStore::FindString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
  return std::nullopt;
}

void MemoryStore::SetInt(std::string_view key, int value) {
  if (failWrites_) {
    failed_ = true;
    return;
  }
  values_.insert_or_assign(std::string(key), value);
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
  if (failWrites_) {
    failed_ = true;
    return;
  }
  values_.insert_or_assign(std::string(key), std::string(value));
}

void MemoryStore::DeleteKey(std::string_view key) {
  // Checked before the lookup, so even deleting an absent key counts as a failed write.
  if (failWrites_) {
    failed_ = true;
    return;
  }
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

std::vector<std::string> MemoryStore::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

bool MemoryStore::Flush() {
  ++flushCount_;
  // After a refused SetInt and SetFailWrites(false), the first Flush still returns false and the
  // second returns true.
  const bool failed = failed_ || failWrites_;
  failed_ = false;
  return !failed;
}

}  // namespace lf
