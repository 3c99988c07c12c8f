// StaticConfig<T>: a configuration asset that exists once, found in the resource store at "Configs/"
// followed by T's class name and loaded at first use. T derives from StaticConfig<T>.
#pragma once

#include <memory>
#include <string>

#include "frame/StaticConfigBase.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Services.h"

namespace Brimel {

template <class T>
class StaticConfig : public StaticConfigBase {
 public:
  static T& Instance() {
    if (!instance) {
      const std::string path = "Configs/" + T::StaticType().name;
      std::shared_ptr<T> loaded = engine::Service<engine::ResourceStore>().Load<T>(path);
      if (!loaded) {
        ReportMissing(path);
        loaded = std::make_shared<T>();
      }
      instance = std::move(loaded);
      RegisterInstance(&Forget);
      instance->OnInitialize();
    }
    return *instance;
  }

  // The saved data's key: the class name followed by the asset's version.
  static std::string DataKey() { return T::StaticType().name + std::to_string(Instance().version); }

  // Stores a reflected record as the asset's saved data.
  template <class D>
  static void SaveData(const D& data) {
    SaveDataOf(DataKey(), D::StaticType(), &data);
  }
  // The saved data (fields it lacks keep D's construction defaults), or defaultObject.
  template <class D>
  [[nodiscard]] static D LoadData(const D& defaultObject) {
    D fresh{};
    return LoadDataOf(DataKey(), D::StaticType(), &fresh) ? fresh : defaultObject;
  }

 private:
  static void Forget() { instance.reset(); }
  static inline std::shared_ptr<T> instance;
};

}  // namespace Brimel
