#include "platform/render/ShaderCatalog.h"

#include <set>

#include "platform/log/Log.h"

namespace engine {

namespace {

// ---- GLSL bodies (the version line is added when they are compiled) --------------------------------
//
// Lighting is worked out per vertex: the bevels carry the shape in their normals, and a fragment
// shader that only passes a colour on keeps the pixel cost low on software GL.

#define RINGFALL_MESH_INPUTS                  \
  "layout(location = 0) in vec3 aPosition;\n" \
  "layout(location = 1) in vec3 aNormal;\n"   \
  "layout(location = 2) in vec2 aUv;\n"       \
  "layout(location = 3) in vec4 aColor;\n"    \
  "layout(location = 4) in mat4 aModel;\n"    \
  "uniform mat4 uViewProj;\n"

// World position and normal of the vertex. Normals go through the inverse transpose of the model's
// rotation x scale without inverting a matrix: dividing by the squared column lengths undoes the scale.
#define RINGFALL_MESH_WORLD                                              \
  "vec4 world = aModel * vec4(aPosition, 1.0);\n"                        \
  "mat3 m = mat3(aModel);\n"                                             \
  "vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));\n" \
  "vec3 n = normalize(m * (aNormal / max(s2, vec3(1e-8))));\n"           \
  "gl_Position = uViewProj * world;\n"

// Soft light: a wrapped diffuse term that never goes black, a little gloss and a faint rim, so the
// bevels of the ring pieces read from every side.
#define RINGFALL_SOFT_LIGHT                                                                            \
  "uniform vec3 uLightDir;\n"                                                                          \
  "uniform vec3 uLightColor;\n"                                                                        \
  "uniform vec3 uAmbient;\n"                                                                           \
  "uniform vec3 uCameraPos;\n"                                                                         \
  "vec3 SoftLight(vec3 albedo, vec3 n, vec3 world, float gloss) {\n"                                   \
  "  float wrap = dot(n, uLightDir) * 0.5 + 0.5;\n"                                                    \
  "  vec3 v = normalize(uCameraPos - world);\n"                                                        \
  "  vec3 h = normalize(uLightDir + v);\n"                                                             \
  "  float s = max(dot(n, h), 0.0);\n"                                                                 \
  "  s *= s; s *= s; s *= s; s *= s;\n"                                                                \
  "  float specular = s * gloss;\n"                                                                    \
  "  float r = 1.0 - max(dot(n, v), 0.0);\n"                                                           \
  "  r *= r;\n"                                                                                        \
  "  float rim = r * r * 0.1;\n"                                                                       \
  "  return albedo * (uAmbient + uLightColor * (wrap * wrap)) + uLightColor * specular + vec3(rim);\n" \
  "}\n"

// The lit look of the ring pieces, the pole and the ball (one program serves "Lit" and "Ring"): the main
// colour blends toward "_ColorDown" as the height falls from "_UpY" to "_DownY" (no blend while the two
// heights are equal, as they are by default), plus an emission colour.
const char* const kLitVertex = RINGFALL_MESH_INPUTS RINGFALL_SOFT_LIGHT R"(
uniform vec4 _Color;
uniform vec4 _ColorDown;
uniform float _DownY;
uniform float _UpY;
uniform vec4 _EmissionColor;
uniform float _Glossiness;
out vec2 vUv;
out vec4 vColor;
void main() {
)" RINGFALL_MESH_WORLD R"(
  float span = _UpY - _DownY;
  float t = abs(span) > 1e-4 ? clamp((_UpY - world.y) / span, 0.0, 1.0) : 0.0;
  vec4 albedo = vec4(mix(_Color.rgb, _ColorDown.rgb, t), _Color.a) * aColor;
  vColor = vec4(SoftLight(albedo.rgb, n, world.xyz, _Glossiness) + _EmissionColor.rgb, albedo.a);
  vUv = aUv;
}
)";

const char* const kUnlitVertex = RINGFALL_MESH_INPUTS R"(
uniform vec4 _Color;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = uViewProj * (aModel * vec4(aPosition, 1.0));
  vUv = aUv;
  vColor = _Color * aColor;
}
)";

const char* const kColorFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

// With RINGFALL_TEXTURED defined (the material has a main texture) the texture is sampled; without,
// the fragment is the vertex colour alone.
const char* const kMaybeTexturedFragment = R"(
#ifdef RINGFALL_TEXTURED
uniform sampler2D _MainTex;
in vec2 vUv;
#endif
in vec4 vColor;
out vec4 fragColor;
void main() {
#ifdef RINGFALL_TEXTURED
  fragColor = texture(_MainTex, vUv) * vColor;
#else
  fragColor = vColor;
#endif
}
)";

const char* const kTexturedFragment = R"(
uniform sampler2D _MainTex;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = texture(_MainTex, vUv) * vColor;
}
)";

// The sky: a strip of bands over the whole view, drawn first in place of a clear. The gradient is worked
// out per band edge (24 bands make the smooth blend look continuous) so each pixel only takes an
// interpolated colour.
const char* const kSkyVertex = R"(
uniform vec4 _BgColor1;
uniform vec4 _BgColor2;
uniform vec4 _BgColor3;
uniform float _Middle;
out vec4 vColor;
void main() {
  float y = float(gl_VertexID >> 1) / 24.0;
  float x = float(gl_VertexID & 1);
  float m = clamp(_Middle, 0.01, 0.99);
  vec3 c = y > m ? mix(_BgColor2.rgb, _BgColor1.rgb, smoothstep(0.0, 1.0, (y - m) / (1.0 - m)))
                 : mix(_BgColor3.rgb, _BgColor2.rgb, smoothstep(0.0, 1.0, y / m));
  vColor = vec4(c, 1.0);
  gl_Position = vec4(x * 2.0 - 1.0, y * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Particles and trails: quads built on the CPU in world space, coloured per vertex.
const char* const kDynamicVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kParticleFragment = R"(
uniform vec4 _Color;
uniform sampler2D _MainTex;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = texture(_MainTex, vUv) * vColor * _Color;
}
)";

// The UI: positions in pixels from the bottom-left of the screen.
const char* const kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
uniform float uDepth;  // where a camera-space canvas stands in its camera's depth range
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, uDepth, 1.0);
}
)";

const char* const kUiFragment = R"(
uniform sampler2D _MainTex;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = texture(_MainTex, vUv) * vColor;
}
)";

ShaderProperty ColorProp(const char* name, Color value = Color::White(), const char* fallback = "") {
  ShaderProperty p;
  p.name = name;
  p.type = ShaderPropertyType::Color;
  p.defaultColor = value;
  p.fallback = fallback;
  return p;
}
ShaderProperty FloatProp(const char* name, float value) {
  ShaderProperty p;
  p.name = name;
  p.type = ShaderPropertyType::Float;
  p.defaultFloat = value;
  return p;
}
ShaderProperty TextureProp(const char* name, DefaultTexture value = DefaultTexture::White) {
  ShaderProperty p;
  p.name = name;
  p.type = ShaderPropertyType::Texture;
  p.defaultTexture = value;
  return p;
}

// "Lit" and "Ring" share one program, so they read the same properties in the same order.
std::vector<ShaderProperty> LitProperties(float glossiness) {
  return {ColorProp("_Color"),
          ColorProp("_ColorDown", Color::White(), "_Color"),
          FloatProp("_DownY", 0),
          FloatProp("_UpY", 0),
          ColorProp("_EmissionColor", Color::Black()),
          FloatProp("_Glossiness", glossiness),
          TextureProp("_MainTex")};
}

std::vector<ShaderInfo> MakeCatalog() {
  std::vector<ShaderInfo> list;
  {
    ShaderInfo s;
    s.name = "Lit";
    s.properties = LitProperties(0.35f);
    s.optionalTexture = true;
    s.vertexSource = kLitVertex;
    s.fragmentSource = kMaybeTexturedFragment;
    list.push_back(s);
  }
  {
    ShaderInfo s;
    s.name = "Ring";
    s.properties = LitProperties(0.25f);
    s.optionalTexture = true;
    s.vertexSource = kLitVertex;
    s.fragmentSource = kMaybeTexturedFragment;
    list.push_back(s);
  }
  {
    ShaderInfo s;
    s.name = "Unlit";
    s.properties = {ColorProp("_Color"), TextureProp("_MainTex")};
    s.optionalTexture = true;
    s.vertexSource = kUnlitVertex;
    s.fragmentSource = kMaybeTexturedFragment;
    list.push_back(s);
  }
  {
    ShaderInfo s;
    s.name = "Decal";
    s.queue = 2450;  // after the opaque pieces they lie on, before anything transparent
    s.blend = BlendMode::Alpha;
    s.depthWrite = false;
    s.polygonOffset = true;
    s.properties = {ColorProp("_Color"), TextureProp("_MainTex")};
    s.vertexSource = kUnlitVertex;
    s.fragmentSource = kTexturedFragment;
    list.push_back(s);
  }
  {
    ShaderInfo s;
    s.name = "Sky";
    s.queue = RenderQueue::kBackground;
    s.depthWrite = false;
    s.depthTest = false;
    s.cullBack = false;
    s.geometry = ShaderGeometry::FullScreen;
    s.properties = {ColorProp("_BgColor1", Color::Hex(0x3B6FD6)),
                    ColorProp("_BgColor2", Color::Hex(0x8C7BE0)),
                    ColorProp("_BgColor3", Color::Hex(0xF2A6C2)), FloatProp("_Middle", 0.5f)};
    s.vertexSource = kSkyVertex;
    s.fragmentSource = kColorFragment;
    list.push_back(s);
  }
  {
    ShaderInfo s;
    s.name = "Particle";
    s.queue = RenderQueue::kTransparent;
    s.blend = BlendMode::Alpha;
    s.depthWrite = false;
    s.cullBack = false;
    s.geometry = ShaderGeometry::Dynamic;
    s.properties = {ColorProp("_Color"), TextureProp("_MainTex", DefaultTexture::SoftDot)};
    s.vertexSource = kDynamicVertex;
    s.fragmentSource = kParticleFragment;
    list.push_back(s);
  }
  {
    // The line pass: debug lines in their own colours over the scene.
    ShaderInfo s;
    s.name = "Lines";
    s.queue = RenderQueue::kOverlay;
    s.blend = BlendMode::Alpha;
    s.depthWrite = false;
    s.depthTest = false;
    s.cullBack = false;
    s.geometry = ShaderGeometry::Dynamic;
    s.vertexSource = kDynamicVertex;
    s.fragmentSource = kColorFragment;
    list.push_back(s);
  }
  {
    ShaderInfo s;
    s.name = "UI";
    s.queue = RenderQueue::kOverlay;
    s.blend = BlendMode::Alpha;
    s.depthWrite = false;
    s.depthTest = false;
    s.cullBack = false;
    s.geometry = ShaderGeometry::Ui;
    s.properties = {TextureProp("_MainTex")};
    s.vertexSource = kUiVertex;
    s.fragmentSource = kUiFragment;
    list.push_back(s);
  }
  return list;
}

}  // namespace

const std::vector<ShaderInfo>& ShaderCatalog::All() {
  static const std::vector<ShaderInfo> catalog = MakeCatalog();
  return catalog;
}

bool ShaderCatalog::Exists(std::string_view name) {
  for (const ShaderInfo& s : All())
    if (s.name == name) return true;
  return false;
}

const ShaderInfo& ShaderCatalog::Get(std::string_view name) {
  const auto& all = All();
  for (const ShaderInfo& s : all)
    if (s.name == name) return s;
  static std::set<std::string, std::less<>> reported;
  if (reported.insert(std::string(name)).second)
    Log::Warning("Renderer: there is no shader '{}'; drawing with 'Lit'", name);
  return all.front();
}

BlendMode ShaderCatalog::BlendOf(const Material& material) {
  return material.blend != BlendMode::ShaderDefault ? material.blend : Get(material.shader).blend;
}

int ShaderCatalog::QueueOf(const Material& material) {
  if (material.renderQueue >= 0) return material.renderQueue;
  const ShaderInfo& shader = Get(material.shader);
  // A material that blends a shader meant to be opaque moves to the transparent queue.
  if (shader.blend == BlendMode::Opaque && BlendOf(material) != BlendMode::Opaque)
    return RenderQueue::kTransparent;
  return shader.queue;
}

}  // namespace engine
