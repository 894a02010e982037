// One line of a conversation. An empty line means the conversation has no more lines.
#pragma once

#include <string>

namespace lf {

struct Dialog {
  std::string text;  // a localisation key (or plain text, shown as it is)

  static Dialog Empty() { return {}; }
  // The design's name: true when there is nothing left to say.
  bool compelted() const { return text.empty(); }
};

}  // namespace lf
