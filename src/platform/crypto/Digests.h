// Digests: MD5 and SHA-256 of bytes, and Base64 (the standard alphabet, padded) both ways. The desktop
// computes them with OpenSSL; the browser with libmd and the page's own Base64.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Digests {

std::array<uint8_t, 16> Md5(std::string_view bytes);
std::array<uint8_t, 32> Sha256(std::string_view bytes);

std::string Base64Encode(const std::vector<uint8_t>& bytes);
// None when `text` is not whole Base64: a length that is not a multiple of 4, a letter outside the
// alphabet, or more than two "=" of padding.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace engine::Digests
