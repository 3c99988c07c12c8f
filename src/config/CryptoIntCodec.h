// How a CryptoInt field is read from and written to JSON: the record {"value": N} with the plain number
// (the files that hold it are scrambled as a whole). Include in .cpp files that declare such fields.
#pragma once

#include <nlohmann/json.hpp>

#include "config/CryptoInt.h"
#include "platform/reflect/Fields.h"

namespace engine {

template <>
struct Codec<Brimel::CryptoInt> : PlainCopy<Brimel::CryptoInt> {
  static void Read(Brimel::CryptoInt& v, const Json& j, ReadContext& context) {
    if (j.is_object()) {
      if (auto it = j.find("value"); it != j.end()) {
        int value = v;
        Codec<int>::Read(value, *it, context);
        v = value;
      }
    } else if (j.is_number()) {  // a bare number is accepted too
      int value = v;
      Codec<int>::Read(value, j, context);
      v = value;
    } else {
      context.Problem("expected a protected integer");
    }
  }
  static void Write(const Brimel::CryptoInt& v, Json& j, WriteContext&) {
    j = Json::object();
    j["value"] = v.Value();
  }
  static std::string Describe() { return "CryptoInt"; }
};

}  // namespace engine
