#include "frame/Core.h"

#include "frame/MonoEx.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Services.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "platform/sdk/DeviceInfo.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(Core::SecurityOptions, "Core.SecurityOptions") {
  type.Field("cryptokey", &Core::SecurityOptions::cryptokey).Field("salt", &Core::SecurityOptions::salt);
}

ENGINE_DEFINE_TYPE(Core::OnlineOptions, "Core.OnlineOptions") {
  type.Field("gameId", &Core::OnlineOptions::gameId)
      .Field("onlineDomain", &Core::OnlineOptions::onlineDomain);
}

// Only the options are serialised: the derived values are built at run time and never stored.
ENGINE_DEFINE_TYPE(Core, "Core") {
  type.Required("securityOptions", &Core::securityOptions).Required("onlineOptions", &Core::onlineOptions);
}

std::shared_ptr<Core> Core::instance;

Core& Core::Instance() {
  if (!instance) {
    instance = engine::Service<engine::ResourceStore>().Load<Core>("Configs/Core");
    if (!instance) {
      // Without the asset the protected data could not be read back on a later launch that has it,
      // so this is an error; the game still runs on the asset's construction defaults.
      engine::Log::Error("Core: the core asset 'Configs/Core' is missing; protected data uses defaults");
      instance = std::make_shared<Core>();
    }
    instance->Initialize();
  }
  return *instance;
}

void Core::Initialize() {
  baseDeviceId = engine::Service<engine::DeviceInfo>().UniqueIdentifier();
  deviceId = ComputeMD5(baseDeviceId, securityOptions.salt);
  hashsalt = ComputeMD5(securityOptions.salt, securityOptions.salt);
  const std::string keyText = MonoEx::AsciiBytes(securityOptions.cryptokey);
  cryptoKey.assign(keyText.begin(), keyText.end());
  cryptoKey.insert(cryptoKey.end(), hashsalt.begin(), hashsalt.end());
  securityOptions.cryptokey.clear();
  securityOptions.salt.clear();
}

void Core::ForgetInstance() {
  instance.reset();
}

int Core::GameId() {
  return Instance().onlineOptions.gameId;
}
const std::string& Core::OnlineDomain() {
  return Instance().onlineOptions.onlineDomain;
}
const std::string& Core::BaseDeviceId() {
  return Instance().baseDeviceId;
}
const std::string& Core::DeviceId() {
  return Instance().deviceId;
}
const std::string& Core::Salt() {
  return Instance().hashsalt;
}
const std::vector<uint8_t>& Core::CryptoKey() {
  return Instance().cryptoKey;
}

std::string Core::ComputeMD5(const std::string& str, const std::string& salt) {
  return MonoEx::ComputeMD5(str, salt);
}

std::vector<uint8_t> Core::Encrypt(const std::vector<uint8_t>& data) {
  const std::vector<uint8_t>& key = CryptoKey();
  std::vector<uint8_t> out(data.size());
  for (size_t i = 0; i < data.size(); ++i) out[i] = static_cast<uint8_t>(data[i] + key[i % key.size()]);
  return out;
}

std::vector<uint8_t> Core::Decrypt(const std::vector<uint8_t>& data) {
  const std::vector<uint8_t>& key = CryptoKey();
  std::vector<uint8_t> out(data.size());
  for (size_t i = 0; i < data.size(); ++i) out[i] = static_cast<uint8_t>(data[i] - key[i % key.size()]);
  return out;
}

}  // namespace Brimel
