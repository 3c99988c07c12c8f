/*
 * Keeps the program's current bridge, creating the desktop one when none is installed, and
 * releases JavaLocal references through whichever is current.
 */
#include "platform/sdk/JavaBridge.h"

namespace engine {

namespace {
JavaBridge* currentBridge = nullptr;
}

JavaBridge& JavaBridge::Current() {
  if (!currentBridge) {
    static DesktopJavaBridge desktop;
    currentBridge = &desktop;
  }
  return *currentBridge;
}

void JavaBridge::SetCurrent(JavaBridge* bridge) {
  currentBridge = bridge;
}

void JavaLocal::Reset() {
  if (ref) JavaBridge::Current().DeleteRef(ref);
  ref = 0;
}

}  // namespace engine
