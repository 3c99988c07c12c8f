// Camera: draws the scene from its object's pose. A perspective projection from the vertical field of
// view, the clip planes and the screen's aspect ratio, unless a component has set a projection of its
// own; components on the camera can adjust it just before each render (PreRenderListener).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/reflect/EnumNames.h"

namespace engine {

class Camera;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
ENGINE_ENUM_NAMES(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)
// How transparent pieces are ordered: by distance from the camera (perspective, the default) or by depth
// along the view axis (orthographic).
enum class TransparencySortMode { Default = 0, Perspective = 1, Orthographic = 2 };
ENGINE_ENUM_NAMES(TransparencySortMode, Default, Perspective, Orthographic)

// Implemented by components that change a camera's settings right before it renders.
class PreRenderListener {
 public:
  virtual ~PreRenderListener() = default;
  virtual void OnPreRender(Camera& camera) = 0;
};

struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};
};

class Camera final : public Component {
  ENGINE_OBJECT(Camera, Component)

 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor = Color::Hex(0x31456B);
  float depth = 0;  // cameras render from the lowest depth up
  uint32_t cullingMask = 0xffffffffu;
  glm::vec4 rect{0, 0, 1, 1};  // viewport as fractions of the screen: x, y, width, height
  TransparencySortMode transparencySortMode = TransparencySortMode::Default;
  bool mainCamera = true;  // a candidate for Camera::Main()
  // Leaves out opaque pieces hidden behind nearer ones (see OcclusionBuffer).
  bool useOcclusionCulling = true;

  // The first enabled main camera, or nullptr.
  static Camera* Main();
  // Enabled cameras in the order they were enabled.
  static const std::vector<Camera*>& AllCameras();

  // Width over height of the viewport in pixels.
  float Aspect() const;
  int PixelWidth() const;
  int PixelHeight() const;

  // The projection in use: a component's own, or the one made from the settings.
  glm::mat4 ProjectionMatrix() const;
  void SetProjectionMatrix(const glm::mat4& matrix);
  void ResetProjectionMatrix();
  bool HasCustomProjection() const { return customProjection; }
  glm::mat4 WorldToCameraMatrix() const;

  // Screen points are in pixels from the bottom-left, z the distance in front of the camera.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  Ray ScreenPointToRay(const glm::vec2& screen) const;

  // Listeners are held by handle; a destroyed one is dropped.
  void AddPreRenderListener(Component* listener);
  void RemovePreRenderListener(Component* listener);
  // Runs the listeners; the renderer calls it before drawing this camera.
  void PreRender();

  void OnEnable() override;
  void OnDisable() override;

 private:
  glm::mat4 projection{1.0f};
  bool customProjection = false;
  std::vector<Handle<Component>> preRender;
};

}  // namespace engine
