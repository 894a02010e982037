// Object layers (0..31) and the bit masks that select them: physics queries and cameras use the
// same masks.
#pragma once

#include <cstdint>

namespace lf {

using LayerMask = std::uint32_t;

constexpr int LAYER_COUNT = 32;
constexpr LayerMask ALL_LAYERS = 0xFFFFFFFFu;
constexpr LayerMask NO_LAYERS = 0u;

// The mask holding one layer; a layer outside 0..31 selects nothing.
constexpr LayerMask LayerBit(int layer) {
  return layer >= 0 && layer < LAYER_COUNT ? LayerMask{1} << layer : NO_LAYERS;
}

}  // namespace lf
