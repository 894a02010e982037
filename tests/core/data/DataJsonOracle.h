// The save document's former DOM-based writer and reader, the reference for the differential tests.
#pragma once

#include <string>
#include <string_view>

#include "core/data/Data.h"

namespace lf::oracle {

std::string Save(const Data& data);
std::string Save(const Data::Stats& stats);
LoadResult<Data> Load(std::string_view text);
LoadResult<Data::Stats> LoadStats(std::string_view text);

}  // namespace lf::oracle
