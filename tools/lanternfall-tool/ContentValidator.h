// Checks every content file: that it parses, and that what it describes is valid (scenes and
// templates build, component configurations read, texts exist in every language, catalogues refer
// to what exists). Each problem is one line naming the file, record and field.
#pragma once

#include <string>
#include <vector>

namespace lf {

class Resources;

struct ValidationReport {
  std::vector<std::string> errors;
  int filesChecked = 0;
  bool ok() const { return errors.empty(); }
};

ValidationReport ValidateContent(Resources& resources);

}  // namespace lf
