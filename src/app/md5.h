#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace cenzurka {

// The MD5 digest of `bytes` (RFC 1321). Only for reading the account digests made before
// argon2id; never for anything new.
std::array<std::uint8_t, 16> md5(std::string_view bytes);

}  // namespace cenzurka
