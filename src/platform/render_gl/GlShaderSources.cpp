// Shader sources. Lighting happens in world space, so lights are set once per camera.
#include "platform/render_gl/GlShaderSources.h"

#include <string>

namespace lf {
namespace {

// The lit program's vertex stage. Ambient and directional light are summed here, per vertex:
// across a flat face the normal is the same, so this is exact there and nearly so on the round
// primitives, and pixels are left only the point lights, whose fade needs their position.
const char* const LIT_VERTEX_BODY = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;  // xy scale, zw offset
uniform vec4 uColor;        // the material's colour: a product with the vertex colour interpolates alike
#if !UNLIT
uniform vec3 uAmbient;
#if DIRECTIONAL_COUNT > 0
uniform vec3 uDirectionalDirection[DIRECTIONAL_COUNT];  // towards the light, unit length
uniform vec3 uDirectionalColor[DIRECTIONAL_COUNT];      // colour x intensity
#endif
#endif

#if TEXTURED
out vec2 vUv;
#endif
out vec4 vColor;
#if !UNLIT
out vec3 vLight;  // ambient + directional light on the front
#if DOUBLE_SIDED
out vec3 vBackLight;
#endif
#if POINT_COUNT > 0
out vec3 vWorldPosition;
out vec3 vNormal;
#endif
#endif

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
#if TEXTURED
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
  vColor = aColor * uColor;
#if !UNLIT
  vec3 normal = normalize(uNormalMatrix * aNormal);
  vec3 light = uAmbient;
#if DOUBLE_SIDED
  vec3 backLight = uAmbient;
#endif
#if DIRECTIONAL_COUNT > 0
  for (int i = 0; i < DIRECTIONAL_COUNT; ++i) {
    float facing = dot(normal, uDirectionalDirection[i]);
    light += uDirectionalColor[i] * max(facing, 0.0);
#if DOUBLE_SIDED
    backLight += uDirectionalColor[i] * max(-facing, 0.0);
#endif
  }
#endif
  vLight = light;
#if DOUBLE_SIDED
  vBackLight = backLight;
#endif
#if POINT_COUNT > 0
  vWorldPosition = world.xyz;
  vNormal = normal;
#endif
#endif
  gl_Position = uViewProjection * world;
}
)";

// The lit program's fragment stage. Light counts, the texture and double sides are compile-time
// constants of each variant: on a software rasteriser a loop bound by a uniform costs its maximum,
// and a texture lookup (even of a white pixel) costs more than a light.
const char* const LIT_FRAGMENT_BODY = R"(
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
in vec4 vColor;
#if !UNLIT
in vec3 vLight;
#if DOUBLE_SIDED
in vec3 vBackLight;
#endif
#if POINT_COUNT > 0
in vec3 vWorldPosition;
in vec3 vNormal;
uniform vec4 uPointPosition[POINT_COUNT];  // xyz position, w 1 / range^2
uniform vec3 uPointColor[POINT_COUNT];     // colour x intensity
#endif
#endif

out vec4 fragColor;

void main() {
#if TEXTURED
  vec4 base = vColor * texture(uTexture, vUv);
#else
  vec4 base = vColor;
#endif
#if UNLIT
  fragColor = base;
#else
#if DOUBLE_SIDED
  vec3 light = gl_FrontFacing ? vLight : vBackLight;
#else
  vec3 light = vLight;
#endif
#if POINT_COUNT > 0
  vec3 normal = normalize(vNormal);
#if DOUBLE_SIDED
  if (!gl_FrontFacing) normal = -normal;  // the back of a double-sided surface
#endif
  for (int i = 0; i < POINT_COUNT; ++i) {
    vec3 toLight = uPointPosition[i].xyz - vWorldPosition;
    float distanceSquared = max(dot(toLight, toLight), 1e-8);
    // (distance / range)^2 without the root; the fade is smooth and exactly 0 at the range
    float fade = 1.0 - min(distanceSquared * uPointPosition[i].w, 1.0);
    light += uPointColor[i] * (fade * fade * max(dot(normal, toLight) * inversesqrt(distanceSquared), 0.0));
  }
#endif
  fragColor = vec4(base.rgb * light, base.a);
#endif
}
)";

std::string LitShaderDefines(const LitShaderOptions& options) {
  const bool unlit = options.unlit;
  return std::string("#version 330 core\n#define DIRECTIONAL_COUNT ") +
         std::to_string(unlit ? 0 : options.directionalLights) + "\n#define POINT_COUNT " +
         std::to_string(unlit ? 0 : options.pointLights) + "\n#define UNLIT " + (unlit ? "1" : "0") +
         "\n#define TEXTURED " + (options.textured ? "1" : "0") + "\n#define DOUBLE_SIDED " +
         (!unlit && options.doubleSided ? "1" : "0") + "\n";
}

}  // namespace

std::string LitVertexShader(const LitShaderOptions& options) { return LitShaderDefines(options) + LIT_VERTEX_BODY; }

std::string LitFragmentShader(const LitShaderOptions& options) {
  return LitShaderDefines(options) + LIT_FRAGMENT_BODY;
}

namespace {

const char* const QUAD_VERTEX_SHADER_SOURCE = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform mat4 uViewProjection;

out vec2 vUv;
out vec4 vColor;

void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const QUAD_FRAGMENT_SHADER_SOURCE = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;

out vec4 fragColor;

void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
)";

// The scaled scene stretched over the screen: the texture alone. A shader that only copies a
// texel lets llvmpipe take its fast path for copies, several times cheaper per pixel.
const char* const PICTURE_FRAGMENT_SHADER_SOURCE = R"(#version 330 core
in vec2 vUv;

uniform sampler2D uTexture;

out vec4 fragColor;

void main() {
  fragColor = texture(uTexture, vUv);
}
)";

// Quads of a plain colour (most of the screens' panels and bars): no texture to look up.
const char* const PLAIN_QUAD_FRAGMENT_SHADER_SOURCE = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;

out vec4 fragColor;

void main() {
  fragColor = vColor;
}
)";

}  // namespace

const char* const PICTURE_FRAGMENT_SHADER = PICTURE_FRAGMENT_SHADER_SOURCE;
const char* const PLAIN_QUAD_FRAGMENT_SHADER = PLAIN_QUAD_FRAGMENT_SHADER_SOURCE;
const char* const QUAD_VERTEX_SHADER = QUAD_VERTEX_SHADER_SOURCE;
const char* const QUAD_FRAGMENT_SHADER = QUAD_FRAGMENT_SHADER_SOURCE;

}  // namespace lf
