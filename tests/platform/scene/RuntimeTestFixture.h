// A runtime on a memory store and a temporary content folder that tests write files into.
#pragma once

#include <fstream>
#include <memory>

#include "platform/resources/Resources.h"
#include "platform/scene/Runtime.h"
#include "platform/store/MemoryStore.h"
#include "support/TestSupport.h"

namespace lf::test {

class RuntimeFixture {
 public:
  RuntimeFixture() : resources_(content_.path()) { std::filesystem::create_directories(content_.path() / "scenes"); }

  void WriteContent(const std::string& relative, const std::string& text) {
    auto path = content_.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  Runtime& runtime() {
    if (!runtime_) runtime_ = std::make_unique<Runtime>(store_, resources_, registry_, 1);
    return *runtime_;
  }

  ComponentRegistry registry_;
  MemoryStore store_;
  TempDir content_;
  Resources resources_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace lf::test
