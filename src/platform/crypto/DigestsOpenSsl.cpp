/*
 * Computes digests through OpenSSL's EVP calls and converts Base64 with its block functions, which
 * write into buffers that must be sized beforehand.
 */
#include <openssl/evp.h>

#include <algorithm>

#include "platform/crypto/Digests.h"

namespace engine::Digests {

namespace {

// `full` has room for OpenSSL's longest digest. Size must equal the length `kind` produces, since
// `length` is not compared with it.
template <size_t Size>
std::array<uint8_t, Size> Digest(std::string_view bytes, const EVP_MD* kind) {
  unsigned char full[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), full, &length, kind, nullptr);
  std::array<uint8_t, Size> digest{};
  std::copy(full, full + Size, digest.begin());
  return digest;
}

}  // namespace

std::array<uint8_t, 16> Md5(std::string_view bytes) {
  return Digest<16>(bytes, EVP_md5());
}

std::array<uint8_t, 32> Sha256(std::string_view bytes) {
  return Digest<32>(bytes, EVP_sha256());
}

std::string Base64Encode(const std::vector<uint8_t>& bytes) {
  // Four letters for each three bytes, rounded up: 4 bytes give 8 letters. EVP_EncodeBlock also
  // writes a closing NUL, which lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                      static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(written));
  return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> out(text.size() / 4 * 3);
  const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (written < 0) return std::nullopt;
  // EVP_DecodeBlock counts the padding as bytes: drop one per "=".
  size_t padding = 0;
  for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) ++padding;
  if (padding > 2) return std::nullopt;
  // "TQ==" decodes to 3 counted bytes; less two for padding, one remains.
  out.resize(static_cast<size_t>(written) - padding);
  return out;
}

}  // namespace engine::Digests
