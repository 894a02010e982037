// Shader sources. Lighting happens in world space, so lights are set once per camera.
#include "platform/render_gl/GlShaderSources.h"

#include <string>

namespace lf {
namespace {

const char* const LIT_VERTEX_SHADER_SOURCE = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;  // xy scale, zw offset
uniform vec4 uColor;        // the material's colour: a product with the vertex colour interpolates alike

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vColor = aColor * uColor;
  gl_Position = uViewProjection * world;
}
)";

// The lit fragment shader's body. Light counts and the texture are compile-time constants of each
// variant (LitFragmentShader): on a software rasteriser a loop bound by a uniform costs its maximum,
// and a texture lookup (even of a white pixel) costs more than a light.
const char* const LIT_FRAGMENT_BODY = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

#if TEXTURED
uniform sampler2D uTexture;
#endif
uniform vec3 uAmbient;
#if DIRECTIONAL_COUNT > 0
uniform vec3 uDirectionalDirection[DIRECTIONAL_COUNT];  // towards the light, unit length
uniform vec3 uDirectionalColor[DIRECTIONAL_COUNT];      // colour x intensity
#endif
#if POINT_COUNT > 0
uniform vec4 uPointPosition[POINT_COUNT];  // xyz position, w 1 / range^2
uniform vec3 uPointColor[POINT_COUNT];     // colour x intensity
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
  vec3 normal = normalize(vNormal);
  if (!gl_FrontFacing) normal = -normal;  // the back of a double-sided surface
  vec3 light = uAmbient;
#if DIRECTIONAL_COUNT > 0
  for (int i = 0; i < DIRECTIONAL_COUNT; ++i) {
    light += uDirectionalColor[i] * max(dot(normal, uDirectionalDirection[i]), 0.0);
  }
#endif
#if POINT_COUNT > 0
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

}  // namespace

std::string LitFragmentShader(int directionalLights, int pointLights, bool unlit, bool textured) {
  if (unlit) directionalLights = pointLights = 0;
  return "#version 330 core\n#define DIRECTIONAL_COUNT " + std::to_string(directionalLights) +
         "\n#define POINT_COUNT " + std::to_string(pointLights) + "\n#define UNLIT " + (unlit ? "1" : "0") +
         "\n#define TEXTURED " + (textured ? "1" : "0") + LIT_FRAGMENT_BODY;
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

}  // namespace

const char* const LIT_VERTEX_SHADER = LIT_VERTEX_SHADER_SOURCE;
const char* const QUAD_VERTEX_SHADER = QUAD_VERTEX_SHADER_SOURCE;
const char* const QUAD_FRAGMENT_SHADER = QUAD_FRAGMENT_SHADER_SOURCE;

}  // namespace lf
