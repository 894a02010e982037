// GLSL 3.30 sources of the renderer's programs: lit meshes (one variant per light count) and textured quads.
#pragma once

#include <string>

namespace lf {

// Ambient + directional + point lights (per pixel) over vertex colour x material colour x texture.
extern const char* const LIT_VERTEX_SHADER;
// The lit fragment shader for exactly these light counts (unlit: no lights at all), with or without
// a texture lookup. Unused light slots of a variant are given no colour.
std::string LitFragmentShader(int directionalLights, int pointLights, bool unlit, bool textured);
// Sprites, texts, particles and the screen pass: vertex colour x texture.
extern const char* const QUAD_VERTEX_SHADER;
extern const char* const QUAD_FRAGMENT_SHADER;

}  // namespace lf
