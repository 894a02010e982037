// A speaker whose conversation is a list of phrases (tips), spoken in list order (not drawn).
#pragma once

#include <string>
#include <vector>

#include "dialogs/DialogController.h"

namespace lf {

class PhrasesDialogController : public DialogController {
 public:
  std::string speaker;                // the name key
  std::vector<std::string> phrases;   // localisation keys

  std::string id() const override { return speaker; }
  // False for an empty list.
  bool InitDialog(Node& hero) override;
  Dialog GetDialog() override;

  void Configure(const ComponentConfig& config) override;

 private:
  std::size_t textIndex_ = 0;
};

}  // namespace lf
