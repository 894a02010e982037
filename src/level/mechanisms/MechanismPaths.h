// Lists of node references in a mechanism's configuration ("levers": ["Lever0", "Lever1"]): read as
// paths, resolved below the mechanism's node when it wakes, and every path that names no fitting
// node logged with the field it came from.
#pragma once

#include <string>
#include <vector>

#include "platform/json/JsonReader.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Weak.h"

namespace lf {

inline std::vector<std::string> ReadPaths(const JsonReader& fields, std::string_view key) {
  std::vector<std::string> paths;
  fields.Array(key, [&paths](const JsonReader& entry, std::size_t) {
    const std::string path = entry.AsString();
    if (path.empty() && !entry.value().is_string()) {
      entry.Error("expected a node path");
      return;
    }
    paths.push_back(path);
  });
  return paths;
}

// The T of each path below owner, in order; a path without one is logged and left out.
template <typename T>
std::vector<Weak<T>> ResolvePaths(const Node& owner, const std::vector<std::string>& paths, std::string_view field) {
  std::vector<Weak<T>> found;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const Node* node = paths[i].empty() ? &owner : owner.Find(paths[i]);
    T* component = node ? node->GetComponent<T>() : nullptr;
    if (!component) {
      Log::Error(owner.name() + "." + std::string(field) + "[" + std::to_string(i) + "]: nothing fitting at \"" +
                 paths[i] + "\"");
      continue;
    }
    found.emplace_back(component);
  }
  return found;
}

}  // namespace lf
