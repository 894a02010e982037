// Shader sources. Lighting happens in world space, so lights are set once per camera.
#include "platform/render_gl/GlShaderSources.h"

namespace lf {

const char* const LIT_VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;  // xy scale, zw offset

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

const char* const LIT_FRAGMENT_SHADER = R"(#version 330 core
const int MAX_DIRECTIONAL = 4;
const int MAX_POINTS = 16;

in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

uniform vec4 uColor;
uniform sampler2D uTexture;
uniform bool uUnlit;
uniform vec3 uAmbient;
uniform int uDirectionalCount;
uniform vec3 uDirectionalDirection[MAX_DIRECTIONAL];  // towards the light, unit length
uniform vec3 uDirectionalColor[MAX_DIRECTIONAL];      // colour x intensity
uniform int uPointCount;
uniform vec4 uPointPosition[MAX_POINTS];  // xyz position, w range
uniform vec3 uPointColor[MAX_POINTS];     // colour x intensity

out vec4 fragColor;

void main() {
  vec4 base = vColor * uColor * texture(uTexture, vUv);
  if (uUnlit) {
    fragColor = base;
    return;
  }
  vec3 normal = normalize(vNormal);
  if (!gl_FrontFacing) normal = -normal;  // the back of a double-sided surface
  vec3 light = uAmbient;
  for (int i = 0; i < uDirectionalCount; ++i) {
    light += uDirectionalColor[i] * max(dot(normal, uDirectionalDirection[i]), 0.0);
  }
  for (int i = 0; i < uPointCount; ++i) {
    vec3 toLight = uPointPosition[i].xyz - vWorldPosition;
    float distance = length(toLight);
    float x = clamp(distance / uPointPosition[i].w, 0.0, 1.0);
    float falloff = (1.0 - x * x) * (1.0 - x * x);  // smooth, exactly 0 at the range
    light += uPointColor[i] * falloff * max(dot(normal, toLight / max(distance, 1e-4)), 0.0);
  }
  fragColor = vec4(base.rgb * light, base.a);
}
)";

const char* const QUAD_VERTEX_SHADER = R"(#version 330 core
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

const char* const QUAD_FRAGMENT_SHADER = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;

out vec4 fragColor;

void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace lf
