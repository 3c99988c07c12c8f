/*
 * Turns SDL events into a per-frame picture of one pointer, a few keys, scrolling and typed text,
 * held in a single process-wide state that the getters read. BeginFrame belongs before a frame's
 * events: it clears what lasts one frame, then plays back the pointer changes queued for it.
 * HandleEvent translates events and passes them to SetPointer, AddScroll, PressKey, ReleaseKey and
 * Type, which also work without SDL. Mouse and touch drive the same pointer.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <array>

namespace engine {

namespace {

struct State {
  // In pixels from the bottom left, y upwards.
  glm::vec2 pointer{0, 0};
  bool held = false;
  // Both can be true in one frame, when a press and a lift arrive together.
  bool wentDown = false;
  bool wentUp = false;
  glm::vec2 scroll{0, 0};
  bool cursorLocked = false;
  // `keys` lasts while a key is down; `keysDown` lasts until the next BeginFrame.
  std::array<bool, static_cast<size_t>(Key::Count)> keys{};
  std::array<bool, static_cast<size_t>(Key::Count)> keysDown{};
  std::string typed;
  bool multiTouch = true;
  bool textInput = false;
  bool backCaptured = false;
  // The finger that drives the pointer, or -1 for none.
  SDL_FingerID finger = -1;
  // Pointer changes given for the next frame, in order; a few per frame at most (a lift, then a press).
  struct Pending {
    glm::vec2 position{0, 0};
    bool held = false;
  };
  std::array<Pending, 4> pending{};
  size_t pendingCount = 0;
};

State& Get() {
  static State state;
  return state;
}

// When it returns false, `key` is left unset and must not be read.
bool MapKey(SDL_Keycode code, Key& key) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      key = Key::Back;
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      key = Key::Enter;
      return true;
    case SDLK_BACKSPACE:
      key = Key::Backspace;
      return true;
    case SDLK_LEFT:
      key = Key::Left;
      return true;
    case SDLK_RIGHT:
      key = Key::Right;
      return true;
    case SDLK_TAB:
      key = Key::Tab;
      return true;
    case SDLK_F1:
      key = Key::F1;
      return true;
    case SDLK_F2:
      key = Key::F2;
      return true;
    default:
      return false;
  }
}

}  // namespace

void Input::BeginFrame() {
  State& s = Get();
  s.wentDown = s.wentUp = false;
  s.scroll = {0, 0};
  s.keysDown.fill(false);
  s.typed.clear();
  // Played after the clearing above, so the presses and lifts they cause count for this frame.
  for (size_t i = 0; i < s.pendingCount; ++i) SetPointer(s.pending[i].position, s.pending[i].held);
  s.pendingCount = 0;
}

void Input::HandleEvent(const SDL_Event& event, int width, int height) {
  State& s = Get();
  // SDL counts y down from the top: at height 600, y = 100 becomes 500.
  const auto toScreen = [height](float x, float y) { return glm::vec2(x, static_cast<float>(height) - y); };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events. Those copies are skipped, as the finger cases
      // below handle the touch itself.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      SetPointer(toScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), true);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      SetPointer(toScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), false);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      // Passes the current held state on, so a move never presses or lifts.
      SetPointer(toScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), s.held);
      break;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // A flipped wheel reports reversed values; the sign turns them back, so both settings scroll
      // alike.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      AddScroll(glm::vec2(event.wheel.preciseX, event.wheel.preciseY) * flip);
      break;
    }
    case SDL_FINGERDOWN:
      // One primary pointer: later fingers are ignored while the first is down.
      if (s.finger != -1) break;
      s.finger = event.tfinger.fingerId;
      // Finger positions run from 0 to 1 across the window: 0.5 at width 800 is pixel 400.
      SetPointer(toScreen(event.tfinger.x * width, event.tfinger.y * height), true);
      break;
    case SDL_FINGERMOTION:
      if (event.tfinger.fingerId != s.finger) break;
      SetPointer(toScreen(event.tfinger.x * width, event.tfinger.y * height), true);
      break;
    case SDL_FINGERUP:
      if (event.tfinger.fingerId != s.finger) break;
      s.finger = -1;
      SetPointer(toScreen(event.tfinger.x * width, event.tfinger.y * height), false);
      break;
    case SDL_KEYDOWN: {
      Key key;
      // Key repeats pass only for Backspace, so holding it keeps deleting while other keys count
      // once per press.
      if (!event.key.repeat && MapKey(event.key.keysym.sym, key))
        PressKey(key);
      else if (event.key.repeat && MapKey(event.key.keysym.sym, key) && key == Key::Backspace)
        PressKey(key);
      break;
    }
    case SDL_KEYUP: {
      Key key;
      if (MapKey(event.key.keysym.sym, key)) ReleaseKey(key);
      break;
    }
    case SDL_TEXTINPUT:
      Type(event.text.text);
      break;
    default:
      break;
  }
}

glm::vec2 Input::PointerPosition() {
  return Get().pointer;
}
bool Input::PointerHeld() {
  return Get().held;
}
bool Input::PointerWentDown() {
  return Get().wentDown;
}
bool Input::PointerWentUp() {
  return Get().wentUp;
}
glm::vec2 Input::ScrollDelta() {
  return Get().scroll;
}
bool Input::CursorLocked() {
  return Get().cursorLocked;
}
void Input::SetCursorLocked(bool locked) {
  // Stored before the headless check, so CursorLocked answers the same with no window.
  Get().cursorLocked = locked;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;  // headless: no cursor to hold
  SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}
bool Input::GetKeyDown(Key key) {
  const State& state = Get();
  // A captured Back reads as not pressed here; CapturedBackKeyDown is where the capturer sees it.
  return !(key == Key::Back && state.backCaptured) && state.keysDown[static_cast<size_t>(key)];
}
bool Input::GetKey(Key key) {
  const State& state = Get();
  return !(key == Key::Back && state.backCaptured) && state.keys[static_cast<size_t>(key)];
}
void Input::CaptureBackKey(bool captured) {
  State& state = Get();
  // A press that the capturer took (to close itself) is not handed on to the app later in its frame.
  if (state.backCaptured && !captured) state.keysDown[static_cast<size_t>(Key::Back)] = false;
  state.backCaptured = captured;
}
bool Input::BackKeyCaptured() {
  return Get().backCaptured;
}
bool Input::CapturedBackKeyDown() {
  const State& state = Get();
  return state.backCaptured && state.keysDown[static_cast<size_t>(Key::Back)];
}
const std::string& Input::TypedText() {
  return Get().typed;
}
void Input::SetTextInputActive(bool active) {
  State& s = Get();
  s.textInput = active;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;  // headless: nothing to show
  if (active) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

bool Input::TextInputActive() {
  return Get().textInput;
}

bool Input::MultiTouchEnabled() {
  return Get().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled) {
  Get().multiTouch = enabled;
}

// Edges come only from a change of `held`, and stay set until BeginFrame: a press and lift in one
// frame leave both set with `held` false.
void Input::SetPointer(const glm::vec2& position, bool held) {
  State& s = Get();
  s.pointer = position;
  if (held && !s.held) s.wentDown = true;
  if (!held && s.held) s.wentUp = true;
  s.held = held;
}

void Input::SetPointerNextFrame(const glm::vec2& position, bool held) {
  State& s = Get();
  // A full list keeps its last entry up to date: the pointer ends where it was last told.
  if (s.pendingCount == s.pending.size()) --s.pendingCount;
  // With four waiting, a fifth replaces the fourth; the first three keep their order.
  s.pending[s.pendingCount++] = {position, held};
}

void Input::AddScroll(const glm::vec2& delta) {
  Get().scroll += delta;
}

void Input::PressKey(Key key) {
  State& s = Get();
  s.keys[static_cast<size_t>(key)] = true;
  s.keysDown[static_cast<size_t>(key)] = true;
}

// Leaves `keysDown` alone, so a key pressed and released within one frame still reads as having
// gone down.
void Input::ReleaseKey(Key key) {
  Get().keys[static_cast<size_t>(key)] = false;
}

void Input::Type(const std::string& text) {
  Get().typed += text;
}

// Lets go without setting `wentUp`, so nothing takes it for the end of a click. With the finger
// forgotten, its later motion and lift events are ignored until a new touch. Queued pointer
// changes are dropped too, or the next BeginFrame could press again.
void Input::LiftAll() {
  State& s = Get();
  s.held = false;
  s.finger = -1;
  s.keys.fill(false);
  s.pendingCount = 0;
}

// Puts back the defaults of this state only; SDL's own cursor and text input modes are not
// touched.
void Input::Reset() {
  Get() = State{};
}

}  // namespace engine
