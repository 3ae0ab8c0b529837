// The suite's one digest against the published SHA-256 test vectors, whole
// and in pieces cut across its 64-byte blocks, in hexadecimal and raw.
#include "console/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Sha256, GivesThePublishedDigestsWholeAndInPieces) {
  struct Case {
    std::string message;
    const char* hex;
  };
  // The 56-byte message leaves no room in its 64-byte block for the padding and the length, so it
  // needs a second block.
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(console::Sha256Hex(c.message), c.hex) << c.message.size() << " bytes";
    console::Sha256 pieces;
    // 63 is one less than a block, so later pieces straddle block ends. The empty message gets no
    // Add at all, and the million bytes end in a piece of one byte (15873 × 63 = 999999).
    for (std::size_t at = 0; at < c.message.size(); at += 63) pieces.Add(std::string_view(c.message).substr(at, 63));
    const std::string hex = pieces.Hex();
    EXPECT_EQ(hex, c.hex) << c.message.size() << " bytes in pieces of 63";
  }
  console::Sha256 raw;
  raw.Add("abc");
  // The length 32 is spelled out because the digest contains a zero byte, where a plain literal
  // would end.
  EXPECT_EQ(raw.Raw(), std::string("\xba\x78\x16\xbf\x8f\x01\xcf\xea\x41\x41\x40\xde\x5d\xae\x22\x23"
                                   "\xb0\x03\x61\xa3\x96\x17\x7a\x9c\xb4\x10\xff\x61\xf2\x00\x15\xad",
                                   32));
}

}  // namespace
