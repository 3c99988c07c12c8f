/*
 * Releases a held Java reference, then zeroes it so that a repeated Reset does nothing.
 */
#include "platform/sdk/JavaBridge.h"

#include "platform/core/Services.h"

namespace engine {

void JavaLocal::Reset() {
  if (ref) Service<JavaBridge>().DeleteRef(ref);
  ref = 0;
}

}  // namespace engine
