// What a speaker can say: its name key and its topics, each a list of lines (localisation keys)
// in speaking order. Read from content/dialogs/<Name>.json:
//   {"id": "npc.smith", "topics": [{"texts": ["dialog.smith.greet.1", "dialog.smith.greet.2"]}]}
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonReader.h"

namespace lf {

class Resources;

struct DefaultDialogConfig {
  static constexpr const char* FOLDER = "dialogs/";

  struct Topic {
    std::vector<std::string> texts;
  };

  std::string id;  // the speaker's name key
  std::vector<Topic> topics;

  // The line, or nothing past the end of the topics or of that topic's lines (or a negative index).
  std::optional<std::string> GetText(int topicIndex, int textIndex) const;
  // The topic exists and has at least one line.
  bool CheckTopic(int topicIndex) const;

  static DefaultDialogConfig Read(const JsonReader& reader);
  // content/dialogs/<name>.json, cached; nothing (errors logged with the file and field) when it is
  // missing or unreadable.
  static const DefaultDialogConfig* Load(Resources& resources, const std::string& name);
};

}  // namespace lf
