/*
 * Keeps a shared list of the enabled cameras and turns a camera's settings and pose into a pixel
 * viewport, a projection matrix and a view matrix. OnEnable and OnDisable maintain the list, which
 * Main searches and the UI reaches through a finder installed at start-up. The conversions between
 * world and screen points combine both matrices with the viewport, so a projection set by a
 * component affects them too. The matrices are worked out anew on each call, so changed settings
 * take effect at once. PreRender gives listeners their chance to change those settings.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/reflect/Fields.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace engine {

// The projection override and the listener list are not registered, so reflection does not see
// them.
ENGINE_DEFINE_TYPE(Camera, "Camera") {
  type.Field("fieldOfView", &Camera::fieldOfView);
  type.Field("nearClipPlane", &Camera::nearClipPlane);
  type.Field("farClipPlane", &Camera::farClipPlane);
  type.Field("orthographic", &Camera::orthographic);
  type.Field("orthographicSize", &Camera::orthographicSize);
  type.Field("clearFlags", &Camera::clearFlags);
  type.Field("backgroundColor", &Camera::backgroundColor);
  type.Field("depth", &Camera::depth);
  type.Field("cullingMask", &Camera::cullingMask);
  type.Field("rect", &Camera::rect);
  type.Field("transparencySortMode", &Camera::transparencySortMode);
  type.Field("mainCamera", &Camera::mainCamera);
  type.Field("useOcclusionCulling", &Camera::useOcclusionCulling);
}

namespace {
// A function-local static is built on first use, so the list is ready even if another static
// initialiser asks for it. The pointers do not own their cameras: one must leave through OnDisable
// before it is destroyed.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}

// The UI finds the main camera (for camera-space canvases and pointer rays) through this.
const bool uiCameraFinderInstalled = [] {
  // Only the lookup is handed over, not a camera, so each call to it finds whichever camera is
  // main at that moment.
  Canvas::SetMainCameraFinder([]() -> Component* { return Camera::Main(); });
  return true;
}();
}  // namespace

Camera* Camera::Main() {
  // Enable order decides, not depth. A camera that is disabled and enabled again goes to the back
  // of the list, so another candidate may take its place.
  for (Camera* camera : Enabled())
    if (camera->mainCamera) return camera;
  return nullptr;
}

const std::vector<Camera*>& Camera::AllCameras() {
  return Enabled();
}

void Camera::OnEnable() {
  Enabled().push_back(this);
}

void Camera::OnDisable() {
  auto& cameras = Enabled();
  // Keeps the order of the remaining cameras, on which Main depends, and does nothing if this one
  // is not listed.
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

int Camera::PixelWidth() const {
  // Rounds to the nearest pixel: half of a 1281-pixel screen is 640.5, which gives 641. The
  // minimum of 1 keeps Aspect and ScreenPointToRay from dividing by zero.
  return std::max(1, static_cast<int>(rect.z * static_cast<float>(Screen::Width()) + 0.5f));
}

int Camera::PixelHeight() const {
  return std::max(1, static_cast<int>(rect.w * static_cast<float>(Screen::Height()) + 0.5f));
}

float Camera::Aspect() const {
  return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

glm::mat4 Camera::ProjectionMatrix() const {
  // A custom matrix is returned untouched, so the clip planes, field of view and viewport shape
  // have no effect on it until it is reset.
  if (customProjection) return projection;
  // The near plane must stay above zero and the far plane beyond it, or building the matrix would
  // divide by zero. With both set to 0, the planes become 0.0001 and 0.0011.
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
  if (orthographic) {
    // These are half extents: a size of 5 with an aspect of 2 shows an area 20 units wide and 10
    // high.
    const float h = orthographicSize, w = h * Aspect();
    return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
  }
  // The matrix uses the tangent of half the angle, which is 0 at 0 degrees and has no finite value
  // at 180, hence the clamp.
  return glm::perspective(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)), Aspect(), nearPlane,
                          farPlane);
}

void Camera::SetProjectionMatrix(const glm::mat4& matrix) {
  projection = matrix;
  customProjection = true;
}

void Camera::ResetProjectionMatrix() {
  customProjection = false;
}

glm::mat4 Camera::WorldToCameraMatrix() const {
  // The camera looks along its +z; the view space of GL looks along -z, hence the flip.
  const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));
  // Scale on a camera is ignored: only its position and rotation make the view.
  const glm::mat4 pose =
      glm::translate(glm::mat4(1.0f), transform->Position()) * glm::mat4_cast(transform->Rotation());
  // The flip comes after the inverse so that it acts in camera space: a point 10 units ahead ends
  // up at view z -10. The affine inverse is enough because the pose holds only rotation and
  // translation.
  return flip * glm::affineInverse(pose);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec4 view = WorldToCameraMatrix() * glm::vec4(world, 1);
  const glm::vec4 clip = ProjectionMatrix() * view;
  // In a perspective view w is near zero for points level with the eye, and the substitute avoids
  // dividing by zero. Behind the eye w is negative, which mirrors x and y, so callers should check
  // the sign of the returned z.
  const glm::vec3 ndc = glm::vec3(clip) / (std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f);
  // Maps -1..1 onto the viewport's pixels, then adds the viewport's offset. On an 800-pixel screen
  // with rect x and width both 0.5, a centred point lands at 400 + 200 = 600.
  const float x = (rect.x * static_cast<float>(Screen::Width())) +
                  (ndc.x * 0.5f + 0.5f) * static_cast<float>(PixelWidth());
  const float y = (rect.y * static_cast<float>(Screen::Height())) +
                  (ndc.y * 0.5f + 0.5f) * static_cast<float>(PixelHeight());
  return {x, y, -view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const Ray ray = ScreenPointToRay({screen.x, screen.y});
  // Distance along the view axis, not along the ray.
  const glm::vec3 forward = transform->Forward();
  // The cosine of the angle between the ray and the view axis. At 0.5, a depth of 10 needs 20
  // units along the ray.
  const float along = glm::dot(ray.direction, forward);
  return ray.origin + ray.direction * (screen.z / (std::abs(along) > 1e-6f ? along : 1e-6f));
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  // Undoes the viewport mapping of WorldToScreenPoint: the viewport's left edge becomes -1, its
  // centre 0 and its right edge 1. Points outside it are not clamped and still give a ray.
  const float nx =
      (screen.x - rect.x * static_cast<float>(Screen::Width())) / static_cast<float>(PixelWidth()) * 2 - 1;
  const float ny =
      (screen.y - rect.y * static_cast<float>(Screen::Height())) / static_cast<float>(PixelHeight()) * 2 - 1;
  // Takes the pixel back to world space at both ends of the clip range, -1 for near and 1 for far.
  // The line through the two points is right for perspective and orthographic views alike.
  const glm::mat4 inverse = glm::inverse(ProjectionMatrix() * WorldToCameraMatrix());
  glm::vec4 nearPoint = inverse * glm::vec4(nx, ny, -1, 1);
  glm::vec4 farPoint = inverse * glm::vec4(nx, ny, 1, 1);
  // Each point has its own w, so both must be divided before they are subtracted to give a
  // direction.
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  Ray ray;
  ray.origin = glm::vec3(nearPoint);
  ray.direction = glm::normalize(glm::vec3(farPoint - nearPoint));
  return ray;
}

void Camera::AddPreRenderListener(Component* listener) {
  // Null and components that do not implement PreRenderListener are ignored without notice.
  if (!listener || !dynamic_cast<PreRenderListener*>(listener)) return;
  // A listener already in the list is not added twice, so it runs once per render.
  for (const auto& h : preRender)
    if (h.Get() == listener) return;
  preRender.emplace_back(listener);
}

void Camera::RemovePreRenderListener(Component* listener) {
  // Also clears out handles whose component is gone.
  std::erase_if(preRender, [listener](const Handle<Component>& h) { return h.Get() == listener || !h; });
}

void Camera::PreRender() {
  bool stale = false;
  // Index loop: a listener may add or remove listeners.
  for (size_t i = 0; i < preRender.size(); ++i) {
    // Taken as a pointer, not a reference into the vector, since a listener that adds another may
    // make the vector reallocate. The added one still runs in this pass because the size is read
    // again on each turn.
    Component* c = preRender[i].Get();
    if (!c) {
      // Erasing here would shift the entries under the index, so it waits until the loop is done.
      stale = true;
      continue;
    }
    // A disabled listener stays registered and runs again once it is enabled.
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* listener = dynamic_cast<PreRenderListener*>(c)) listener->OnPreRender(*this);
  }
  if (stale) std::erase_if(preRender, [](const Handle<Component>& h) { return !h; });
}

}  // namespace engine
