// The outcome of reading a stored text: the record, or one line saying what is wrong and where.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lf {

template <typename T>
struct LoadResult {
  std::optional<T> value;
  // Empty on success; otherwise one line such as "dungeons[0].selectedSlot: value 7 outside 0..2".
  std::string error;
  // What the reader changed to make an accepted text playable, one line each ("path: what was done").
  std::vector<std::string> repairs;
  // Paths of members the reader does not know; the text's next save drops them.
  std::vector<std::string> unknownKeys;

  bool ok() const { return value.has_value(); }
  explicit operator bool() const { return ok(); }

  static LoadResult Success(T record) { return LoadResult{std::move(record), {}}; }
  static LoadResult Failure(std::string message) { return LoadResult{std::nullopt, std::move(message)}; }
};

}  // namespace lf
