// The configuration's small records: the update demand, and the members reserved for socials and the
// shop (no fields yet; the format keeps their keys).
#pragma once

#include "platform/reflect/EnumNames.h"
#include "platform/reflect/TypeInfo.h"

namespace Kel::Config {

struct Update {
  ENGINE_RECORD(Update)

 public:
  // Force keeps the loading popup up with only the store page on offer; Soft is not acted on.
  enum class Mode { Null = 0, Soft = 1, Force = 2 };
  ENGINE_NESTED_ENUM_NAMES(Mode, Null, Soft, Force)
  Mode mode = Mode::Null;
};

struct Socials {
  ENGINE_RECORD(Socials)
};

struct Shop {
  ENGINE_RECORD(Shop)
};

}  // namespace Kel::Config
