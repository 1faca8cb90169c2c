/*
 * Runs md5 over known inputs and compares the digests as lower-case hex text. The inputs are
 * published examples plus runs of one letter whose lengths straddle the padding limits.
 */
#include "app/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace cenzurka {
namespace {

std::string hex(const std::array<std::uint8_t, 16>& digest) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t byte : digest) {
    // The high nibble goes first, so byte 0xd4 becomes "d4".
    text += kHex[byte >> 4];
    text += kHex[byte & 0x0F];
  }
  return text;
}

struct Vector {
  std::string input;
  const char* digest;
};

// Padding adds at least one byte and an 8-byte length: 55 + 9 = 64 still fits one block, 56 needs
// a second. Likewise 119 + 9 = 128 fills two blocks and 120 needs a third.
TEST(Md5Test, GivesTheReferenceDigests) {
  const Vector vectors[] = {
      // RFC 1321, appendix A.5.
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"1234567890123456789012345678901234567890"
       "1234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      // Lengths around the block (64 bytes) and the room left for the length (56).
      {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
      {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
      {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
      {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
      {std::string(119, 'a'), "8a7bd0732ed6a28ce75f6dabc90e1613"},
      {std::string(120, 'a'), "5f61c0ccad4cac44c75ff505e1f1e537"},
  };
  for (const Vector& vector : vectors) {
    // The length identifies a failing row, because the long inputs look alike.
    EXPECT_EQ(hex(md5(vector.input)), vector.digest) << vector.input.size() << " bytes";
  }
}

}  // namespace
}  // namespace cenzurka
