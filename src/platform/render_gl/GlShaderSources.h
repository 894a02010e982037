// GLSL 3.30 sources of the renderer's two programs: lit meshes and textured quads.
#pragma once

namespace lf {

// Ambient + directional + point lights (per pixel) over vertex colour x material colour x texture;
// uUnlit skips the lights.
extern const char* const LIT_VERTEX_SHADER;
extern const char* const LIT_FRAGMENT_SHADER;
// Sprites, texts, particles and the screen pass: vertex colour x texture.
extern const char* const QUAD_VERTEX_SHADER;
extern const char* const QUAD_FRAGMENT_SHADER;

}  // namespace lf
