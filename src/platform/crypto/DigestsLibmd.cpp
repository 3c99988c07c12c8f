#include <emscripten.h>
#include <libmd/md5.h>
#include <libmd/sha2.h>

#include <cstdlib>

#include "platform/crypto/Digests.h"

namespace engine::Digests {

namespace {

// The page's btoa and atob, on bytes carried as a "binary string" (one character per byte). atob
// refuses what is not Base64; the length and padding rules are checked before it is asked.
// clang-format off
EM_JS(char*, PageBase64Encode, (const uint8_t* bytes, int count), {
  let text = "";
  for (let i = 0; i < count; i += 8192)
    text += String.fromCharCode.apply(null, HEAPU8.subarray(bytes + i, bytes + Math.min(count, i + 8192)));
  const encoded = btoa(text);
  const out = _malloc(encoded.length + 1);
  stringToAscii(encoded, out);
  return out;
});
EM_JS(int, PageBase64Decode, (const char* text, int length, uint8_t* out), {
  let decoded;
  try {
    decoded = atob(AsciiToString(text).substring(0, length));
  } catch (e) {
    return -1;
  }
  for (let i = 0; i < decoded.length; ++i) HEAPU8[out + i] = decoded.charCodeAt(i);
  return decoded.length;
});
// clang-format on

bool IsBase64Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::array<uint8_t, 16> Md5(std::string_view bytes) {
  std::array<uint8_t, 16> digest{};
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  MD5Final(digest.data(), &context);
  return digest;
}

std::array<uint8_t, 32> Sha256(std::string_view bytes) {
  std::array<uint8_t, 32> digest{};
  SHA2_CTX context;
  SHA256Init(&context);
  SHA256Update(&context, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  SHA256Final(digest.data(), &context);
  return digest;
}

std::string Base64Encode(const std::vector<uint8_t>& bytes) {
  char* encoded = PageBase64Encode(bytes.data(), static_cast<int>(bytes.size()));
  std::string out(encoded);
  std::free(encoded);
  return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) ++padding;
  if (padding > 2) return std::nullopt;
  // atob would also take spaces and a missing padding; the desktop's reader takes neither.
  for (size_t i = 0; i < text.size() - padding; ++i)
    if (!IsBase64Letter(text[i])) return std::nullopt;
  std::vector<uint8_t> out(text.size() / 4 * 3);
  const std::string copy(text);
  const int written = PageBase64Decode(copy.c_str(), static_cast<int>(copy.size()), out.data());
  if (written < 0) return std::nullopt;
  out.resize(static_cast<size_t>(written));
  return out;
}

}  // namespace engine::Digests
