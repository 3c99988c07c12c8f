/*
 * Draws a frame in passes: the UI is laid out and its islands drawn to textures, then each camera
 * in depth order gets its pass, and canvases without a camera come last. For a pass, `plan` is
 * rebuilt, UploadStreams sends its instances and quads, and DrawPlan walks its batches, with
 * ProgramFor, BindMaterial and TextureFor supplying what each needs. Programs, vertex arrays,
 * textures and blending go through `state`, which has to forget a binding whenever other code may
 * have changed it. `pass` must advance with every new plan, since programs take their frame
 * uniforms once per pass. Prepare makes the same draws at loading time.
 */
#include "platform/render/gl/GlRenderer.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/assets/Material.h"
#include "platform/assets/Mesh.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugLines.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlResources.h"
#include "platform/ui/Canvas.h"

namespace engine::gl {

namespace {

// The sky is drawn as this many bands over the screen (see the "Sky" shader).
constexpr int kSkyRows = 24;

// One opaque white texel: multiplying by it leaves a colour unchanged, so it can stand for an
// unset texture.
std::unique_ptr<Texture> MakeWhite() {
  return std::make_unique<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
}

// The dot particles are drawn with when their material names no texture: white, fading out smoothly
// from the centre.
std::unique_ptr<Texture> MakeSoftDot() {
  const int size = 64;
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Texel centres mapped to -1..1: column 0 gives -0.984 and column 63 gives 0.984, so the dot
      // is symmetric.
      const float dx = (static_cast<float>(x) + 0.5f) / size * 2 - 1,
                  dy = (static_cast<float>(y) + 0.5f) / size * 2 - 1;
      // Capped at 1 because the falloff below rises again beyond it: a corner lies at 1.39, which
      // would give an alpha of 0.88 instead of 0.
      const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
      // The slope is zero at the centre and at the rim, so neither shows an edge. Halfway out, d =
      // 0.5 gives 0.5625, stored as 143.
      const float a = (1 - d * d) * (1 - d * d);
      uint8_t* p = &pixels[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  }
  return std::make_unique<Texture>(size, size, std::move(pixels));
}

}  // namespace

namespace {

// The attribute layout of DynamicVertex streams (particles, trails, quads, the UI) on the bound buffer.
void BindDynamicVertexLayout() {
  // The pointers are recorded in the bound vertex array and refer to the buffer bound to
  // GL_ARRAY_BUFFER now, so both must be bound before the call.
  const GLsizei stride = sizeof(DynamicVertex);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(DynamicVertex, position)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(DynamicVertex, uv)));
  glEnableVertexAttribArray(kColor);
  // Normalised: a byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(DynamicVertex, color)));
}

}  // namespace

GlRenderer::GlRenderer(int w, int h) : width(w), height(h) {
  BeginContext();
  Screen::SetSize(width, height);
  white = MakeWhite();
  softDot = MakeSoftDot();
  glGenBuffers(1, &instanceBuffer);
  glGenBuffers(1, &quadBuffer);
  glGenBuffers(1, &quadIndexBuffer);
  glGenVertexArrays(1, &emptyVao);
  glGenVertexArrays(1, &quadVao);
  // The vertex array remembers its attribute pointers and its index buffer, so drawing quads later
  // takes only this one binding. Refilling the buffers keeps the links, as their names stay the
  // same.
  glBindVertexArray(quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
  BindDynamicVertexLayout();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer);

  // The UI: quads in screen pixels from a stream of their own, sharing the quad index buffer.
  glGenBuffers(1, &uiBuffer);
  glGenVertexArrays(1, &uiVao);
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
  BindDynamicVertexLayout();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer);

  // The line pass: pairs of vertices from a stream of their own.
  glGenBuffers(1, &lineBuffer);
  glGenVertexArrays(1, &lineVao);
  glBindVertexArray(lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
  BindDynamicVertexLayout();
  glBindVertexArray(0);
  EnsureQuadIndices(1024);
  // The set-up above bound vertex arrays directly, behind the back of `state`.
  state.Reset();
}

// Whatever owns GL objects is emptied here by hand, because members are destroyed after this body
// and so after EndContext.
GlRenderer::~GlRenderer() {
  programs.clear();
  white.reset();
  softDot.reset();
  glDeleteBuffers(1, &instanceBuffer);
  glDeleteBuffers(1, &quadBuffer);
  glDeleteBuffers(1, &quadIndexBuffer);
  glDeleteVertexArrays(1, &quadVao);
  glDeleteVertexArrays(1, &emptyVao);
  glDeleteBuffers(1, &uiBuffer);
  glDeleteVertexArrays(1, &uiVao);
  glDeleteBuffers(1, &lineBuffer);
  glDeleteVertexArrays(1, &lineVao);
  if (atlasTexture) glDeleteTextures(1, &atlasTexture);
  for (const IslandTarget& target : islandTargets) {
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &target.color);
    glDeleteRenderbuffers(1, &target.depth);
  }
  EndContext();
}

// Makes no GL call: Render and DrawCamera take the viewport from these fields in the next frame.
void GlRenderer::Resize(int w, int h) {
  width = w;
  height = h;
  Screen::SetSize(w, h);
}

// Finds or builds the program for a shader, with or without the texture define. Only a shader
// whose texture is optional has both variants. A failed build is stored as null too, so it is
// logged once and not tried again every frame. Programs are keyed by their sources, so shaders
// sharing both must declare their properties in the same order.
GlProgram* GlRenderer::ProgramFor(const ShaderInfo& shader, const Material& material) {
  const bool textured =
      !shader.optionalTexture || material.Textures().Find(Material::MainTextureId()) != nullptr;
  const auto key = std::make_tuple(shader.vertexSource, shader.fragmentSource, textured);
  auto it = programs.find(key);
  if (it == programs.end()) it = programs.emplace(key, GlProgram::Build(shader, textured)).first;
  return it->second.get();
}

GLuint GlRenderer::TextureFor(Texture* texture, DefaultTexture fallback) {
  if (!texture) texture = fallback == DefaultTexture::SoftDot ? softDot.get() : white.get();
  const GpuObject* before = texture->gpu.get();
  // Taken before PrepareTexture, which may change it. A new GPU object, or an uploaded version
  // behind the texture's (3 against 4), means an upload was due, and uploading binds textures
  // without telling `state`.
  const uint32_t version = before ? before->uploadedVersion : 0;
  const GLuint id = PrepareTexture(*texture);
  if (texture->gpu.get() != before || version != texture->version) state.ForgetTextures();
  return id;
}

// Grows the index buffer shared by the quad and UI streams; it never shrinks. Doubling keeps
// refills rare: 3000 quads take it from 1024 through 2048 to 4096.
void GlRenderer::EnsureQuadIndices(size_t quads) {
  if (quads <= quadIndexCapacity) return;
  size_t capacity = std::max<size_t>(quadIndexCapacity, 1024);
  while (capacity < quads) capacity *= 2;
  std::vector<uint32_t> indices(capacity * 6);
  for (size_t q = 0; q < capacity; ++q) {
    const uint32_t v = static_cast<uint32_t>(q * 4);
    // Two triangles over corners given in order around the quad: quad 2 starts at vertex 8 and
    // gives 8, 9, 10 and 8, 10, 11.
    const uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
    std::copy(quad, quad + 6, &indices[q * 6]);
  }
  // The index buffer binding belongs to the vertex array, so quadVao must be bound for the data to
  // land in quadIndexBuffer. uiVao refers to the same buffer and sees the new indices as well.
  state.VertexArray(quadVao);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  quadIndexCapacity = capacity;
}

void GlRenderer::Render() {
  drawCalls = 0;
  // Nothing is assumed about the GL state left since the last frame.
  state.Reset();
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);

  cameras = Camera::AllCameras();
  // Lower depths draw first and later ones over them; stable, so cameras of equal depth keep their
  // order from one frame to the next.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (cameras.empty()) {
    glClearColor(0.05f, 0.06f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // The UI is laid out first: camera-space canvases draw inside their camera's pass.
  ui.Build(atlas);
  // Build works on the atlas, so its texture is brought up to date only afterwards.
  if (!ui.batches.empty()) UploadAtlas();
  if (!ui.vertices.empty()) {
    EnsureQuadIndices(ui.vertices.size() / 4);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(ui.vertices.size() * sizeof(DynamicVertex));
    // Null data asks for fresh storage, so the driver need not wait until the GPU is done with the
    // previous contents. The other streams do the same.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, ui.vertices.data());
  }
  // Before the cameras, because canvases inside a camera's pass already show these pictures, and
  // because islands and cameras take turns with the one `plan`.
  if (!ui.islands.empty()) DrawIslands();
  for (Camera* camera : cameras) {
    // Ahead of DrawCamera, so that the plan built there sees what PreRender changed.
    camera->PreRender();
    DrawCamera(*camera);
  }
  // The last camera left its own viewport and scissor behind; overlay canvases cover the whole
  // window.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  DrawCanvases(nullptr);
  glDisable(GL_SCISSOR_TEST);
  // Taken when everything, overlays included, has been drawn.
  if (captureNext) {
    Capture();
    captureNext = false;
  }
}

// The program must already be current. The pass number spares the uploads when several batches of
// a pass share a program; a plan rebuilt without advancing `pass` would be drawn with the old
// camera and light. A location of -1 means the shader does not use that uniform.
void GlRenderer::SetFrameUniforms(GlProgram& program) {
  if (program.framePass == pass) return;
  program.framePass = pass;
  if (program.viewProj >= 0) glUniformMatrix4fv(program.viewProj, 1, GL_FALSE, &plan.viewProjection[0][0]);
  if (program.cameraPos >= 0) glUniform3fv(program.cameraPos, 1, &plan.cameraPosition[0]);
  if (program.lightDir >= 0) glUniform3fv(program.lightDir, 1, &plan.toLight[0]);
  if (program.lightColor >= 0) glUniform3fv(program.lightColor, 1, &plan.lightColor[0]);
  if (program.ambient >= 0) glUniform3fv(program.ambient, 1, &plan.ambient[0]);
  if (program.screen >= 0) glUniform2f(program.screen, static_cast<float>(width), static_cast<float>(height));
}

void GlRenderer::BindMaterial(GlProgram& program, const ShaderInfo& shader, const Material& material,
                              BlendMode blend) {
  // First, because the uniforms set below go to the current program.
  state.Program(program.Id());
  SetFrameUniforms(program);
  state.Blend(blend);
  state.DepthTest(shader.depthTest);
  // Blended surfaces leave depth alone, so they do not hide what is drawn behind them later.
  state.DepthWrite(shader.depthWrite && blend == BlendMode::Opaque);
  state.Cull(shader.cullBack);
  state.PolygonOffset(shader.polygonOffset);
  for (size_t i = 0; i < program.Properties().size(); ++i) {
    const GlProgram::Property& p = program.Properties()[i];
    // Build pushed one entry per declared property, so index i names the same property in both
    // lists.
    const ShaderProperty& declared = shader.properties[i];
    switch (declared.type) {
      case ShaderPropertyType::Color: {
        if (p.location < 0) break;
        // The material's own colour wins, then the colour of the fallback property, then the
        // shader's default.
        Color c = declared.defaultColor;
        if (const Color* own = material.Colors().Find(p.id)) {
          c = *own;
        } else if (p.fallbackId >= 0) {
          if (const Color* other = material.Colors().Find(p.fallbackId)) c = *other;
        }
        glUniform4f(p.location, c.r, c.g, c.b, c.a);
        break;
      }
      case ShaderPropertyType::Float: {
        if (p.location < 0) break;
        const float* own = material.Floats().Find(p.id);
        glUniform1f(p.location, own ? *own : declared.defaultFloat);
        break;
      }
      case ShaderPropertyType::Texture: {
        if (p.location < 0) break;
        // An unset texture still binds a default one; otherwise the unit would keep the picture of
        // the previous material.
        const auto* own = material.Textures().Find(p.id);
        const GLuint id = TextureFor(own ? own->get() : nullptr, declared.defaultTexture);
        state.Texture(p.unit, id);
        break;
      }
    }
  }
}

// Sends the whole plan once; batches then address their share by offset. It has to run after each
// plan is built and before DrawPlan, as every upload replaces the last pass's data.
void GlRenderer::UploadStreams() {
  if (!plan.instances.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(plan.instances.size() * sizeof(glm::mat4));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, plan.instances.data());
  }
  if (!plan.quads.empty()) {
    // Four vertices a quad: 12 vertices are 3 quads and need 18 indices.
    EnsureQuadIndices(plan.quads.size() / 4);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(plan.quads.size() * sizeof(DynamicVertex));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, plan.quads.data());
  }
}

void GlRenderer::DrawCamera(const Camera& camera) {
  // Makes every program take its frame uniforms anew from the plan built next.
  ++pass;
  plan.Build(camera);
  // The rectangle is in fractions of the window: 0.5 of 1280 starts at pixel 640.
  const int x = static_cast<int>(camera.rect.x * static_cast<float>(width));
  const int y = static_cast<int>(camera.rect.y * static_cast<float>(height));
  const int w = camera.PixelWidth(), h = camera.PixelHeight();
  glViewport(x, y, w, h);
  // A clear ignores the viewport but obeys the scissor, so without it a camera covering half the
  // window would wipe the other half too.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);

  GLbitfield clear = 0;
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
      // The sky covers the whole view; without one, the background colour does.
      if (!plan.hasSky) clear |= GL_COLOR_BUFFER_BIT;
      clear |= GL_DEPTH_BUFFER_BIT;
      break;
    case CameraClearFlags::SolidColor:
      clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
      break;
    case CameraClearFlags::Depth:
      // Keeps the picture of earlier cameras and draws over it, whatever their depths were.
      clear = GL_DEPTH_BUFFER_BIT;
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  if (clear) {
    const Color& bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    state.DepthWrite(true);  // a masked depth buffer would not clear
    glClear(clear);
  }
  UploadStreams();
  DrawPlan();
  DrawLines();
  // After the 3D batches, as canvases test against the depth these have written.
  DrawCanvases(&camera);
}

void GlRenderer::DrawIslands() {
  // Targets are reused by position from frame to frame and their number only grows, so pointers
  // are not held across this resize.
  if (islandTargets.size() < ui.islands.size()) islandTargets.resize(ui.islands.size());
  // Clears and draws here cover a whole target; a scissor meant for the window would cut them.
  glDisable(GL_SCISSOR_TEST);
  for (size_t i = 0; i < ui.islands.size(); ++i) {
    const UiIsland& island = ui.islands[i];
    IslandTarget& target = islandTargets[i];
    const int w = island.rect.z, h = island.rect.w;
    if (!target.framebuffer) {
      glGenFramebuffers(1, &target.framebuffer);
      glGenTextures(1, &target.color);
      glGenRenderbuffers(1, &target.depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // Storage is made again only when the size changes; a new target gets its first storage here
    // as well.
    if (target.width != w || target.height != h) {
      state.ForgetTextures();
      glBindTexture(GL_TEXTURE_2D, target.color);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
      glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
      target.width = w;
      target.height = h;
    }
    glViewport(0, 0, w, h);
    // Transparent, so that the UI behind shows wherever the island draws nothing.
    glClearColor(0, 0, 0, 0);
    state.DepthWrite(true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A box over the island's part of the screen, deep enough for anything scaled to UI size.
    const float x = static_cast<float>(island.rect.x), y = static_cast<float>(island.rect.y);
    constexpr float kDepth = 10000;
    ++pass;
    // Maps the island's rectangle on the screen to its whole target: at x = 100 and 200 wide, 100
    // becomes -1 and 300 becomes 1.
    plan.BuildIsland(*island.root,
                     glm::ortho(x, x + static_cast<float>(w), y, y + static_cast<float>(h), -kDepth, kDepth));
    UploadStreams();
    DrawPlan();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
}

void GlRenderer::DrawPlan() {
  for (const DrawBatch& batch : plan.batches) {
    GlProgram* program = ProgramFor(*batch.shader, *batch.material);
    // The shader did not build; its batches are left out and the rest of the frame goes on.
    if (!program) continue;
    // Counts combinations that Prepare did not foresee, each once, since the insert also remembers
    // it. The sky is excepted because Prepare does not cover it.
    if (batch.kind != DrawBatch::Kind::Sky &&
        prepared.insert(WayOf(*batch.shader, *batch.material, batch.kind == DrawBatch::Kind::Instanced))
            .second)
      ++unpreparedDraws;
    switch (batch.kind) {
      case DrawBatch::Kind::Instanced: {
        GlMesh& mesh = PrepareMesh(*batch.mesh);
        // PrepareMesh may have bound a vertex array of its own while uploading.
        state.ForgetVertexArray();
        BindMaterial(*program, *batch.shader, *batch.material, ShaderCatalog::BlendOf(*batch.material));
        state.VertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // GL 3.3 and GLES 3.0 have no first-instance argument, so the matrix pointers are moved
        // for each batch: first = 10 starts at byte 640. A matrix attribute takes four slots, one
        // per column of 16 bytes.
        const size_t base = static_cast<size_t>(batch.first) * sizeof(glm::mat4);
        for (GLuint i = 0; i < 4; ++i)
          glVertexAttribPointer(kModel + i, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                reinterpret_cast<void*>(base + i * sizeof(glm::vec4)));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr,
                                static_cast<GLsizei>(batch.count));
        ++drawCalls;
        break;
      }
      case DrawBatch::Kind::Sky:
        BindMaterial(*program, *batch.shader, *batch.material, BlendMode::Opaque);
        // No attributes are read, but a core context refuses to draw without a vertex array bound.
        state.VertexArray(emptyVao);
        // A strip takes two vertices per row boundary: 24 bands have 25 boundaries, so 50
        // vertices.
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 2 * (kSkyRows + 1));
        ++drawCalls;
        // Software GL starts filling the sky on its worker threads while this one goes on with the
        // pieces' vertices.
        glFlush();
        break;
      case DrawBatch::Kind::Quads:
        BindMaterial(*program, *batch.shader, *batch.material, ShaderCatalog::BlendOf(*batch.material));
        state.VertexArray(quadVao);
        // `first` and `count` are in quads: first = 10 skips 60 indices, 240 bytes.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(batch.first) * 6 * sizeof(uint32_t)));
        ++drawCalls;
        break;
    }
  }
}

// Uploads the meshes under `root` and draws each new combination of shader, blending and texture
// once, unseen, so that this cost falls in loading and not in play.
void GlRenderer::Prepare(const GameObject& root) {
  std::vector<Renderable*> found;  // loading time: the list may be made
  root.GetComponentsInChildren(found, true);
  for (Renderable* r : found) {
    if (r->Kind() == RenderableKind::Mesh) {
      Mesh* mesh = static_cast<MeshRenderer*>(r)->GetMesh();
      const Material* material = r->material.get();
      if (!mesh || !material) continue;
      // Every level of detail is uploaded: a piece far off draws a simpler one.
      for (Mesh* level = mesh; level; level = level->lod.get()) PrepareMesh(*level);
      const ShaderInfo& own = ShaderCatalog::Get(material->shader);
      // A shader made for other geometry gives way to one that fits: Unlit for meshes, Particle
      // for the rest.
      PrepareDraw(own.geometry == ShaderGeometry::Mesh ? own : ShaderCatalog::Get("Unlit"), *material, mesh);
    } else {
      const Material* material = r->material ? r->material.get() : &RenderPlan::DefaultParticleMaterial();
      const ShaderInfo& own = ShaderCatalog::Get(material->shader);
      PrepareDraw(own.geometry == ShaderGeometry::Dynamic ? own : ShaderCatalog::Get("Particle"), *material,
                  nullptr);
    }
  }
  // The uploads may have bound vertex arrays that `state` does not know of.
  state.ForgetVertexArray();
}

// The key shared by PrepareDraw and DrawPlan. Its texture test must stay the same as in
// ProgramFor, or a combination would count as prepared while its other program variant was still
// unbuilt.
GlRenderer::DrawWay GlRenderer::WayOf(const ShaderInfo& shader, const Material& material, bool mesh) const {
  const bool textured =
      !shader.optionalTexture || material.Textures().Find(Material::MainTextureId()) != nullptr;
  return {&shader, ShaderCatalog::BlendOf(material), textured, mesh};
}

void GlRenderer::PrepareDraw(const ShaderInfo& shader, const Material& material, Mesh* mesh) {
  // Marked before the program is known to build, so a failing shader is not tried again either.
  if (!prepared.insert(WayOf(shader, material, mesh != nullptr)).second) return;
  GlProgram* program = ProgramFor(shader, material);
  if (!program) return;
  // The full state is bound because drivers may put off part of a program's compilation until it
  // is drawn with given state.
  BindMaterial(*program, shader, material, ShaderCatalog::BlendOf(material));
  if (mesh) {
    // One instance of a zero matrix: every corner lands on one point, nothing is filled.
    GlMesh& uploaded = PrepareMesh(*mesh);
    state.ForgetVertexArray();
    state.VertexArray(uploaded.vao);
    const glm::mat4 nothing(0.0f);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Overwriting the stream does no harm: UploadStreams fills it again before a plan's instances
    // are drawn.
    glBufferData(GL_ARRAY_BUFFER, sizeof nothing, &nothing, GL_STREAM_DRAW);
    for (GLuint i = 0; i < 4; ++i)
      glVertexAttribPointer(kModel + i, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                            reinterpret_cast<void*>(i * sizeof(glm::vec4)));
    // One triangle is enough, or none for an empty mesh.
    glDrawElementsInstanced(GL_TRIANGLES, std::min<GLsizei>(3, uploaded.indexCount), uploaded.indexType,
                            nullptr, 1);
  } else {
    // A quad of four equal corners, transparent.
    const DynamicVertex corners[4] = {};
    state.VertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
  }
}

// Runs in each camera's pass and leaves the list as it is, so every camera shows the same lines.
// Two vertices make a line: 10 vertices draw 5.
void GlRenderer::DrawLines() {
  const std::vector<DynamicVertex>& lines = DebugLines::Vertices();
  if (lines.empty()) return;
  static const Material lineMaterial("Lines");
  const ShaderInfo& shader = ShaderCatalog::Get("Lines");
  GlProgram* program = ProgramFor(shader, lineMaterial);
  if (!program) return;
  BindMaterial(*program, shader, lineMaterial, BlendMode::Alpha);
  state.VertexArray(lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
  const GLsizeiptr bytes = static_cast<GLsizeiptr>(lines.size() * sizeof(DynamicVertex));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, lines.data());
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size()));
  ++drawCalls;
}

void GlRenderer::UploadAtlas() {
  // Nothing to do while the texture holds the current version of the atlas.
  if (atlasUploaded == atlas.Version() && atlasTexture) return;
  state.ForgetTextures();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const int size = atlas.Size();
  // A changed size needs new storage and so the whole picture; otherwise the changed rows are
  // enough.
  if (!atlasTexture || atlasTextureSize != size) {
    // Made when the UI first draws, and again whenever the atlas has grown.
    if (!atlasTexture) glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    atlasTextureSize = size;
  } else if (atlas.Dirty()) {
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    // Whole rows are sent, so the pixels lie contiguous in memory. With a size of 512, rows 128 up
    // to 160 are 32 rows starting at byte 262144.
    const int top = atlas.DirtyTop(), rows = atlas.DirtyBottom() - atlas.DirtyTop();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, size, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                    &atlas.Pixels()[static_cast<size_t>(top) * size * 4]);
  }
  atlas.ClearDirty();
  atlasUploaded = atlas.Version();
}

// Draws the canvases of one camera, or the overlays when `camera` is null. A camera's canvases
// rely on `plan` still being that camera's.
void GlRenderer::DrawCanvases(const Camera* camera) {
  static const Material uiMaterial("UI");
  const ShaderInfo& shader = ShaderCatalog::Get("UI");
  GlProgram* program = nullptr;
  for (const UiCanvasDraw& canvas : ui.canvases) {
    if (canvas.camera != camera || canvas.batchCount == 0) continue;
    // Set up at the first canvas that has something to draw, so a pass without UI changes no
    // state.
    if (!program) {
      program = ProgramFor(shader, uiMaterial);
      if (!program) return;
      BindMaterial(*program, shader, uiMaterial, BlendMode::Alpha);
      state.VertexArray(uiVao);
      // Set outside SetFrameUniforms because `pass` may stand still: with no camera and no island,
      // a Resize would otherwise leave the old size in the program.
      if (program->screen >= 0)
        glUniform2f(program->screen, static_cast<float>(width), static_cast<float>(height));
    }
    // A camera-space canvas stands its plane distance in front of its camera (inside its clip planes),
    // behind whatever 3D is nearer; an overlay is over everything.
    float depth = 0;
    if (camera) {
      // Kept just inside the clip planes: with a near plane at 0.1, a distance of 0.05 becomes
      // 0.1001.
      const float distance = std::clamp(canvas.canvas->planeDistance, camera->nearClipPlane * 1.001f,
                                        camera->farClipPlane * 0.999f);
      // A point straight ahead at that distance is projected like the 3D was; dividing by w gives
      // the depth, from -1 at the near plane to 1 at the far one.
      const glm::vec4 clip = plan.projection * glm::vec4(0, 0, -distance, 1);
      depth = std::clamp(clip.z / clip.w, -1.0f, 1.0f);
      // Equal depth passes, so within a canvas later batches draw over earlier ones.
      state.DepthTest(true, GL_LEQUAL);
    } else {
      state.DepthTest(false);
    }
    if (program->depth >= 0) glUniform1f(program->depth, depth);
    for (uint32_t i = 0; i < canvas.batchCount; ++i) {
      const UiBatch& batch = ui.batches[canvas.firstBatch + i];
      if (batch.clipped) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(batch.clip.x, batch.clip.y, batch.clip.z, batch.clip.w);
      } else if (camera) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, width, height);
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      // Batches with neither an island nor a texture of their own draw from the atlas.
      GLuint texture = atlasTexture;
      // A picture of 3D holds its colours already weighed by their cover (additive effects add colour
      // and no cover), so it goes over the UI as premultiplied colour.
      state.Blend(batch.island >= 0 ? BlendMode::Premultiplied : BlendMode::Alpha);
      if (batch.island >= 0) {
        texture = islandTargets[static_cast<size_t>(batch.island)].color;
      } else if (batch.texture) {
        texture = TextureFor(batch.texture, DefaultTexture::White);
      }
      // Bound directly, not by BindMaterial, since the picture changes from batch to batch under
      // one material.
      state.Texture(0, texture);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count * 6), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<size_t>(batch.first) * 6 * sizeof(uint32_t)));
      ++drawCalls;
    }
  }
}

// Reads the frame as tightly packed RGBA, bottom row first; 1280x720 takes 3686400 bytes. The size
// is stored with it because the window may be resized before the pixels are written.
void GlRenderer::Capture() {
  captured.resize(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, captured.data());
  capturedWidth = width;
  capturedHeight = height;
}

bool GlRenderer::WriteScreenshot(const std::string& path) {
  // Pixels already captured are used as they are; the frame is read now only when there are none.
  if (captured.empty()) Capture();
  // Screenshots are opaque whatever alpha the blending left in the frame.
  for (size_t i = 3; i < captured.size(); i += 4) captured[i] = 255;
  stbi_flip_vertically_on_write(1);  // GL's rows start at the bottom
  const int ok =
      stbi_write_png(path.c_str(), capturedWidth, capturedHeight, 4, captured.data(), capturedWidth * 4);
  // The flip is a global setting of the library, so it is put back for other images written later.
  stbi_flip_vertically_on_write(0);
  if (!ok) {
    Log::Error("Renderer: cannot write the screenshot '{}'", path);
    return false;
  }
  Log::Info("Renderer: wrote the screenshot '{}' ({}x{})", path, capturedWidth, capturedHeight);
  return true;
}

}  // namespace engine::gl
