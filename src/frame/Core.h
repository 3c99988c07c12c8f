// Core: the framework's core asset ("Configs/Core"). It holds the security texts and online options set
// in the asset and, on first use, derives from them the device ids, the hash salt and the byte key that
// scrambles every protected value of the game. The texts themselves are cleared once the key is built.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Resource.h"

namespace Brimel {

class Core : public engine::Asset {
  ENGINE_ASSET(Core, engine::Asset)

 public:
  struct SecurityOptions {
    ENGINE_RECORD(SecurityOptions)

   public:
    std::string cryptokey = "set-in-Configs/Core";
    std::string salt = "set-in-Configs/Core";
  };

  struct OnlineOptions {
    ENGINE_RECORD(OnlineOptions)

   public:
    int gameId = 0;
    std::string onlineDomain = "127.0.0.1";
  };

  // The core asset, loaded and initialised on first use.
  static Core& Instance();
  static int GameId();
  static const std::string& OnlineDomain();
  static const std::string& BaseDeviceId();
  static const std::string& DeviceId();
  // The derived hash salt (not the salt text).
  static const std::string& Salt();
  static const std::vector<uint8_t>& CryptoKey();

  // MD5 of the ASCII bytes of str + salt (characters beyond 7 bits become '?'), 32 upper-case hex digits.
  static std::string ComputeMD5(const std::string& str, const std::string& salt);
  // Byte i plus (minus) key[i mod key length], modulo 256.
  static std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& data);
  static std::vector<uint8_t> Decrypt(const std::vector<uint8_t>& data);

  // Tests: forget the loaded asset, as a new launch would.
  static void ForgetInstance();

  const SecurityOptions& Security() const { return securityOptions; }

 private:
  void Initialize();

  SecurityOptions securityOptions;
  OnlineOptions onlineOptions;
  std::string baseDeviceId;
  std::string deviceId;
  std::string hashsalt;
  std::vector<uint8_t> cryptoKey;

  static std::shared_ptr<Core> instance;
};

}  // namespace Brimel
