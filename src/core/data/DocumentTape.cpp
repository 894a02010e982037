// Building the flat tape of a save text from the pull parser's tokens, and reading it.
#include "core/data/DocumentTape.h"

#include <cassert>
#include <limits>

#include "platform/json/JsonPull.h"

namespace lf {

// One pass over the tokens appends nodes in text order, so a container's contents follow it
// directly. When the container closes, its second gets the index just past them, which lets Skip
// jump over the whole subtree. For {"a":[1,2]} the nodes are object, key, array, 1, 2: the array
// ends with first 2 and second 5, the object with first 1 and second 5.
std::optional<DocumentTape> DocumentTape::Parse(std::string_view text, std::string& error) {
  // Offsets, lengths and node indexes are kept in 32 bits. A node takes at least one byte of text,
  // so this single limit covers all three.
  if (text.size() >= std::numeric_limits<std::uint32_t>::max()) {
    error = "the document is too large (" + std::to_string(text.size()) + " bytes)";
    return std::nullopt;
  }
  DocumentTape tape(text);
  std::vector<Node>& nodes = tape.nodes_;
  nodes.reserve(text.size() / 12 + 4);  // about one value per dozen bytes of a save document
  std::vector<Index> open;              // the containers being filled
  std::size_t hidden = 0;               // containers open from the first one deeper than MAX_DEPTH
  JsonPull pull(text);

  // Counts array elements only, because an object's members are counted at their keys. The
  // returned reference holds only until the next push_back, which may move the nodes.
  auto add = [&](Type type) -> Node& {
    if (!open.empty() && nodes[open.back()].type == Type::Array) ++nodes[open.back()].first;
    nodes.push_back(Node{type});
    return nodes.back();
  };
  auto addString = [&](Type type) {
    const std::string_view value = pull.string();
    Node& node = add(type);  // not counted again for a key: its parent is an object
    node.inText = pull.stringInText();
    if (node.inText) {
      node.first = static_cast<std::uint32_t>(value.data() - text.data());
    } else {
      // Decoded strings are kept by offset, not by pointer, since strings_ may reallocate as it
      // grows.
      node.first = static_cast<std::uint32_t>(tape.strings_.size());
      tape.strings_ += value;
    }
    node.second = static_cast<std::uint32_t>(value.size());
  };

  while (true) {
    const JsonPull::Token token = pull.Next();
    // Below the depth limit tokens only move the nesting count and add no nodes, yet a syntax
    // error there still fails the whole parse. The end that brings hidden to 0 belongs to the
    // hidden container itself, so its second becomes its own index + 1.
    if (hidden > 0) {
      switch (token) {
        case JsonPull::Token::BeginObject:
        case JsonPull::Token::BeginArray:
          ++hidden;
          continue;
        case JsonPull::Token::EndObject:
        case JsonPull::Token::EndArray:
          if (--hidden == 0) {
            nodes[open.back()].second = static_cast<Index>(nodes.size());
            open.pop_back();
          }
          continue;
        case JsonPull::Token::Error:
          error = pull.error();
          return std::nullopt;
        default:
          continue;
      }
    }
    switch (token) {
      case JsonPull::Token::BeginObject:
      case JsonPull::Token::BeginArray: {
        add(token == JsonPull::Token::BeginObject ? Type::Object : Type::Array);
        open.push_back(static_cast<Index>(nodes.size() - 1));
        // The check follows the push, so with a limit of 64 the 65th nested container is the first
        // one hidden; its first stays 0 and it reads as empty.
        if (open.size() > MAX_DEPTH) hidden = 1;  // kept without contents
        break;
      }
      case JsonPull::Token::EndObject:
      case JsonPull::Token::EndArray:
        nodes[open.back()].second = static_cast<Index>(nodes.size());
        open.pop_back();
        break;
      case JsonPull::Token::Key:
        // Stored like a string value before its value; a member counts once, by its key.
        ++nodes[open.back()].first;
        addString(Type::String);
        break;
      case JsonPull::Token::String:
        addString(Type::String);
        break;
      case JsonPull::Token::Number: {
        Node& node = add(Type::Number);
        node.integer = pull.integer();
        node.SetNumber(pull.number());
        break;
      }
      case JsonPull::Token::True:
        add(Type::True);
        break;
      case JsonPull::Token::False:
        add(Type::False);
        break;
      case JsonPull::Token::Null:
        add(Type::Null);
        break;
      case JsonPull::Token::End:
        return tape;
      case JsonPull::Token::Error:
        error = pull.error();
        return std::nullopt;
    }
  }
}

// The view points into the parsed text or into strings_. In the second case it may dangle once the
// tape is moved or destroyed.
std::string_view DocumentTape::string(Index value) const {
  const Node& node = nodes_[value];
  assert(node.type == Type::String);
  const std::string_view source = node.inText ? text_ : std::string_view(strings_);
  return source.substr(node.first, node.second);
}

double DocumentTape::number(Index value) const {
  const Node& node = nodes_[value];
  assert(node.type == Type::Number);
  // Reverses SetNumber: first holds the low 32 bits of the double, second the high ones.
  const std::uint64_t bits = static_cast<std::uint64_t>(node.first) | (static_cast<std::uint64_t>(node.second) << 32);
  double result;
  std::memcpy(&result, &bits, sizeof result);
  return result;
}

// Walks key and value pairs, stepping over each value with Skip. The scan doesn't stop at a match,
// so a repeated key yields its last value: for {"a":1,"a":2} the result is index 4, not 2.
std::optional<DocumentTape::Index> DocumentTape::Find(Index object, std::string_view key) const {
  assert(type(object) == Type::Object);
  std::optional<Index> found;
  Index member = object + 1;
  const std::uint32_t count = size(object);
  for (std::uint32_t i = 0; i < count; ++i) {
    const Node& name = nodes_[member];
    const Index value = member + 1;
    if (name.second == key.size()) {
      const char* source = name.inText ? text_.data() : strings_.data();
      // Lengths already match here, so memcmp stays within the stored name. An empty key matches
      // without it, as its data pointer may be null.
      if (key.empty() || std::memcmp(source + name.first, key.data(), key.size()) == 0) found = value;
    }
    member = Skip(value);
  }
  return found;
}

}  // namespace lf
