// GlRenderer: the renderer of the window, on OpenGL 3.3 core (or GLES 3.0). Each frame it plans every
// enabled camera's view (RenderPlan), draws the batches, then the UI canvases over everything, and keeps
// the pixels of the frame when a screenshot was asked for. Pieces of 3D placed in the UI are drawn first,
// each into a picture of its own that the UI shows in its place.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "GlApi.h"

#include "platform/render/RenderPlan.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderCatalog.h"
#include "platform/render/UiAtlas.h"
#include "platform/render/UiPlan.h"
#include "platform/render/gl/GlState.h"

namespace engine {
class Texture;
struct ShaderInfo;
}  // namespace engine

namespace engine::gl {

class GlProgram;

class GlRenderer final : public Renderer {
 public:
  GlRenderer(int width, int height);
  ~GlRenderer() override;

  bool IsNull() const override { return false; }
  int DrawCallsLastFrame() const override { return drawCalls; }
  bool WriteScreenshot(const std::string& path) override;
  void CaptureNextFrame() override { captureNext = true; }
  int Width() const override { return width; }
  int Height() const override { return height; }
  void Resize(int w, int h) override;
  void Render() override;
  void Prepare(const GameObject& root) override;
  // The UI as the last frame drew it (tests read its quads and missing glyphs).
  const UiPlan& UiOfLastFrame() const { return ui; }
  // Ways of drawing (program, blending, mesh or quads) that frames met before any Prepare had made them
  // ready, each counted once: a first-use compile that a frame paid for.
  size_t UnpreparedDraws() const { return unpreparedDraws; }

 private:
  GlProgram* ProgramFor(const ShaderInfo& shader, const Material& material);
  GLuint TextureFor(Texture* texture, DefaultTexture fallback);
  void DrawCamera(const Camera& camera);
  // Draws the batches of `plan` into the bound framebuffer and viewport.
  void DrawPlan();
  // Draws every piece of 3D placed in the UI into its own picture, for the canvases to show.
  void DrawIslands();
  void BindMaterial(GlProgram& program, const ShaderInfo& shader, const Material& material, BlendMode blend);
  void SetFrameUniforms(GlProgram& program);
  void UploadStreams();
  void EnsureQuadIndices(size_t quads);
  void Capture();
  void DrawCanvases(const Camera* camera);
  void DrawLines();
  void UploadAtlas();
  // One way of drawing made ready (see Prepare): its program bound with the material's state and a
  // triangle of nothing drawn, which is when a software driver compiles it.
  void PrepareDraw(const ShaderInfo& shader, const Material& material, Mesh* mesh);

  int width, height;
  int drawCalls = 0;
  uint32_t pass = 0;
  bool captureNext = false;
  GlState state;
  RenderPlan plan;
  std::vector<Camera*> cameras;
  // By GLSL sources and texturing: catalog shaders with the same bodies share a program.
  std::map<std::tuple<const char*, const char*, bool>, std::unique_ptr<GlProgram>> programs;
  std::unique_ptr<Texture> white, softDot;
  GLuint instanceBuffer = 0, quadBuffer = 0, quadIndexBuffer = 0;
  GLuint quadVao = 0, emptyVao = 0;
  size_t quadIndexCapacity = 0;  // quads the index buffer covers
  UiAtlas atlas;
  UiPlan ui;
  GLuint atlasTexture = 0, uiBuffer = 0, uiVao = 0;
  GLuint lineBuffer = 0, lineVao = 0;  // the line pass (debug lines)
  uint32_t atlasUploaded = 0;
  int atlasTextureSize = 0;
  // The pictures of the UI's pieces of 3D, one per island of the frame, kept for the next frames.
  struct IslandTarget {
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
  };
  std::vector<IslandTarget> islandTargets;
  // A way of drawing as the driver compiles it: the shader (program, depth and culling), the blending,
  // whether the program samples a texture, and whether it draws a mesh or quads.
  using DrawWay = std::tuple<const ShaderInfo*, BlendMode, bool, bool>;
  DrawWay WayOf(const ShaderInfo& shader, const Material& material, bool mesh) const;
  // The ways already made ready or drawn.
  std::set<DrawWay> prepared;
  size_t unpreparedDraws = 0;
  std::vector<uint8_t> captured;
  int capturedWidth = 0, capturedHeight = 0;
};

}  // namespace engine::gl
