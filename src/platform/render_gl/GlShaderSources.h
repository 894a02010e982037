// GLSL 3.30 sources of the renderer's programs: lit meshes (one variant per light count) and textured quads.
#pragma once

#include <string>

namespace lf {

// One variant of the lit program: exactly these light counts (unused slots are given no colour).
struct LitShaderOptions {
  int directionalLights = 0;
  int pointLights = 0;
  bool unlit = false;        // no lights at all
  bool textured = false;     // with a texture lookup
  bool doubleSided = false;  // back faces are lit as seen from behind
};

// Ambient and directional light per vertex, point lights per pixel, over vertex colour x material
// colour x texture.
std::string LitVertexShader(const LitShaderOptions& options);
std::string LitFragmentShader(const LitShaderOptions& options);
// Sprites, texts, particles and the screen pass: vertex colour x texture.
extern const char* const QUAD_VERTEX_SHADER;
extern const char* const QUAD_FRAGMENT_SHADER;
// With the quad vertex shader: the texture alone (the scaled scene's picture), and the vertex
// colour alone (untextured quads).
extern const char* const PICTURE_FRAGMENT_SHADER;
extern const char* const PLAIN_QUAD_FRAGMENT_SHADER;

}  // namespace lf
