// A parsed save text as one flat array of values, built from JsonPull's tokens: the save reader
// looks fields up in it in its own order, as it did in a DOM, without a DOM's allocations.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

class DocumentTape {
 public:
  using Index = std::uint32_t;

  enum class Type : std::uint8_t { Object, Array, String, Number, True, False, Null };

  // Containers nested deeper than this are kept as one value without contents: the save reader
  // never looks that deep, and the tape's size stays bounded by the containers it can read.
  static constexpr std::size_t MAX_DEPTH = 64;

  // Parses `text` (which must outlive the tape); nothing and the parser's one-line message when it
  // is not one well-formed JSON value. Accepts exactly what json::Parse accepts.
  static std::optional<DocumentTape> Parse(std::string_view text, std::string& error);

  static constexpr Index ROOT = 0;

  Type type(Index value) const { return nodes_[value].type; }
  bool IsContainer(Index value) const { return type(value) == Type::Object || type(value) == Type::Array; }
  // Members of an object, elements of an array; 0 for a container kept without contents.
  std::uint32_t size(Index container) const { return nodes_[container].first; }
  // The value after this one and everything inside it.
  Index Skip(Index value) const { return IsContainer(value) ? nodes_[value].second : value + 1; }
  std::string_view string(Index value) const;
  double number(Index value) const;
  // A number written without fraction or exponent.
  bool integer(Index value) const { return nodes_[value].integer; }

  // The value of member `key` of an object; with repeated keys the last one counts, as in the DOM.
  std::optional<Index> Find(Index object, std::string_view key) const;
  // An array's first element (valid when it has one); Skip() steps to the next.
  Index FirstElement(Index array) const { return array + 1; }
  // Calls each(key) for every member of an object, in the text's order.
  template <typename Each>
  void ForEachKey(Index object, Each each) const {
    Index member = object + 1;
    for (std::uint32_t i = 0, count = size(object); i < count; ++i) {
      each(string(member));
      member = Skip(member + 1);
    }
  }

 private:
  // 16 bytes: strings keep (offset, length) in the text or in strings_, containers (size, index
  // after the contents), numbers the double's bits.
  struct Node {
    Type type;
    bool integer = false;
    bool inText = false;
    std::uint32_t first = 0;
    std::uint32_t second = 0;

    void SetNumber(double value) {
      std::uint64_t bits;
      std::memcpy(&bits, &value, sizeof bits);
      first = static_cast<std::uint32_t>(bits);
      second = static_cast<std::uint32_t>(bits >> 32);
    }
  };

  explicit DocumentTape(std::string_view text) : text_(text) {}

  std::string_view text_;
  std::string strings_;  // the strings that had escapes, decoded
  std::vector<Node> nodes_;
};

}  // namespace lf
