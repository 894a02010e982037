// The save document's compact JSON writer: the same bytes as JsonWriter in its compact style, with
// keys written as they are (they are the writer's own plain names), and the text of a room record
// or of the town's nested scenario taken over from the previous save when it has not changed
// (Data::SaveCache).
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/Data.h"
#include "platform/json/JsonWriter.h"

namespace lf {

class DocumentWriter {
 public:
  explicit DocumentWriter(Data::SaveCache* cache = nullptr) : cache_(cache) {}

  void Reserve(std::size_t bytes) { text_.reserve(bytes); }

  DocumentWriter& BeginObject() {
    Value();
    text_ += '{';
    first_ = true;
    return *this;
  }
  DocumentWriter& EndObject() {
    text_ += '}';
    first_ = false;
    return *this;
  }
  DocumentWriter& BeginArray() {
    Value();
    text_ += '[';
    first_ = true;
    return *this;
  }
  DocumentWriter& EndArray() {
    text_ += ']';
    first_ = false;
    return *this;
  }
  // `key` is one of the document's field names: plain ASCII that needs no escaping.
  DocumentWriter& Key(std::string_view key) {
    // One append of ,"key": instead of four (keys are short; a save writes some 30 000).
    char buffer[48];
    std::size_t length = 0;
    if (!first_) buffer[length++] = ',';
    first_ = false;
    afterKey_ = true;
    if (key.size() + 4 > sizeof buffer) {
      text_.append(buffer, length);
      text_ += '"';
      text_ += key;
      text_ += "\":";
      return *this;
    }
    buffer[length++] = '"';
    key.copy(buffer + length, key.size());
    length += key.size();
    buffer[length++] = '"';
    buffer[length++] = ':';
    text_.append(buffer, length);
    return *this;
  }
  DocumentWriter& Int(std::int64_t value) {
    Value();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
    return *this;
  }
  DocumentWriter& Float(float value) {
    Value();
    JsonWriter::AppendFloat(text_, value);
    return *this;
  }
  DocumentWriter& Bool(bool value) {
    Value();
    text_ += value ? "true" : "false";
    return *this;
  }
  DocumentWriter& String(std::string_view value) {
    Value();
    JsonWriter::AppendEscaped(text_, value);
    return *this;
  }
  // A nested JSON text of the town's scenario: large, and mostly unchanged from one save to the next.
  DocumentWriter& NestedText(std::string_view value);

  // A room record, written by write(*this), or taken over from the previous save when the room is
  // unchanged.
  template <typename Write>
  DocumentWriter& Room(const Data::Room& room, Write write) {
    if (!cache_) {
      write(*this);
      return *this;
    }
    std::vector<Data::SaveCache::RoomEntry>& rooms = cache_->rooms_;
    if (rooms_ >= rooms.size()) rooms.resize(rooms_ + 1);
    Data::SaveCache::RoomEntry& entry = rooms[rooms_++];
    Value();
    if (!entry.text.empty() && entry.room == room) {
      text_ += entry.text;
      return *this;
    }
    afterKey_ = true;  // the separator is written: the record's own BeginObject adds none
    const std::size_t start = text_.size();
    write(*this);
    entry.room = room;
    entry.text.assign(text_, start);
    return *this;
  }

  std::string Take() { return std::move(text_); }
  // Drops the cache entries past the last ones of this document (a tree that shrank).
  void ForgetUnused() {
    if (!cache_) return;
    if (cache_->texts_.size() > nested_) cache_->texts_.resize(nested_);
    if (cache_->rooms_.size() > rooms_) cache_->rooms_.resize(rooms_);
  }

 private:
  void Value() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (!first_) text_ += ',';
    first_ = false;
  }

  Data::SaveCache* cache_;
  std::size_t nested_ = 0;  // nested texts written so far: the index of the next one in the cache
  std::size_t rooms_ = 0;   // rooms likewise
  std::string text_;
  bool first_ = true;
  bool afterKey_ = false;
};

}  // namespace lf
