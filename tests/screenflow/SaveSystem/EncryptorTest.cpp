// The profile cipher: AES-128-CBC with PKCS#7, a fresh IV per call, Base64 out.

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <set>
#include <stdexcept>
#include <string>

#include "screenflow/SaveSystem/Encryption/Base64.h"
#include "screenflow/SaveSystem/Encryption/Encryptor.h"
#include "screenflow/SaveSystem/Encryption/Keys.h"

using Core::SaveSystem::Encryption::Base64;
using Core::SaveSystem::Encryption::Encryptor;
using Core::SaveSystem::Encryption::Keys;

namespace {

// Decrypts the layout by hand, block by block with raw AES, so the check does
// not go through the code under test: IV in clear, CBC chaining, PKCS#7 padding.
std::string DecryptByHand(const std::string& base64, const std::string& key) {
  const std::string bytes = Base64::Decode(base64);
  EXPECT_EQ(bytes.size() % 16, 0u);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_DecryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr,
                     reinterpret_cast<const unsigned char*>(key.data()), nullptr);
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  std::string plain;
  for (std::size_t at = 16; at + 16 <= bytes.size(); at += 16) {
    unsigned char block[32];
    int n = 0;
    EVP_DecryptUpdate(ctx, block, &n, reinterpret_cast<const unsigned char*>(bytes.data() + at),
                      16);
    for (int i = 0; i < 16; ++i) plain += static_cast<char>(block[i] ^ bytes[at - 16 + i]);
  }
  EVP_CIPHER_CTX_free(ctx);
  const auto pad = static_cast<unsigned char>(plain.back());
  EXPECT_GE(pad, 1);
  EXPECT_LE(pad, 16);
  for (std::size_t i = plain.size() - pad; i < plain.size(); ++i)
    EXPECT_EQ(static_cast<unsigned char>(plain[i]), pad);
  plain.resize(plain.size() - pad);
  return plain;
}

}  // namespace

TEST(Base64Test, KnownVectorsRoundTripAndBadTextIsRefused) {
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xff\xfe\x00\x01", 4), "//4AAQ=="},
  };
  for (const auto& [plain, text] : vectors) {
    EXPECT_EQ(Base64::Encode(plain), text);
    EXPECT_EQ(Base64::Decode(text), plain) << text;
  }
  for (const char* bad : {"Zg=", "Zg", "Z===", "Zh==", "Zm9=v", "=Zm9", "Zm-_", "Zm9v\n="})
    EXPECT_THROW(Base64::Decode(bad), std::invalid_argument) << bad;
  // White space around and inside the text is skipped, wherever it falls.
  for (const char* spaced : {"Zm9vYmFy\n", "Zm9vYmFy\r\n", " Zm9vYmFy ", "Zm9v\nYmFy",
                             "Zm 9v Ym Fy", "\tZm9vYmFy\f\v", "Z\nm\r9\tvYmFy\n\n"})
    EXPECT_EQ(Base64::Decode(spaced), "foobar") << spaced;
  EXPECT_EQ(Base64::Decode("Zg=\n=\n"), "f");
}

TEST(EncryptorTest, KeyComesFromTheBuildAsSixteenLettersOrDigits) {
  ASSERT_EQ(Keys::ANDROID_KEY.size(), 16u);
  for (char c : Keys::ANDROID_KEY) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
  EXPECT_EQ(Keys::IOS_KEY.size(), 16u);
  EXPECT_EQ(Keys::DEFAULT_KEY.size(), 16u);
  EXPECT_THROW(Encryptor("short"), std::invalid_argument);
  EXPECT_THROW(Encryptor("seventeen chars!!"), std::invalid_argument);
}

TEST(EncryptorTest, EveryCallDrawsAFreshIvAndTheLayoutIsIvThenCbcBlocks) {
  const Encryptor encryptor;
  const std::string text = R"({"firstTime":true,"playerName":"João"})";
  std::set<std::string> outputs;
  std::set<std::string> ivs;
  for (int i = 0; i < 8; ++i) {
    const std::string out = encryptor.Encrypt(text);
    outputs.insert(out);
    ivs.insert(Base64::Decode(out).substr(0, 16));
    EXPECT_EQ(encryptor.Decrypt(out), text);
    EXPECT_EQ(DecryptByHand(out, std::string(Keys::ANDROID_KEY)), text);
  }
  EXPECT_EQ(outputs.size(), 8u);
  EXPECT_EQ(ivs.size(), 8u);
}

TEST(EncryptorTest, OutputLengthFollowsThePaddedBlockCount) {
  const Encryptor encryptor;
  for (std::size_t n : {1u, 15u, 16u, 17u, 31u, 32u, 100u, 187u}) {
    const std::string out = encryptor.Encrypt(std::string(n, 'a'));
    const std::size_t bytes = 16 + 16 * (n / 16 + 1);
    EXPECT_EQ(out.size(), 4 * ((bytes + 2) / 3)) << n;
    EXPECT_EQ(Base64::Decode(out).size(), bytes) << n;
    EXPECT_EQ(out.find_first_of("\r\n"), std::string::npos);
  }
}

TEST(EncryptorTest, EmptyDataAndDamagedDataAreRefused) {
  const Encryptor encryptor;
  auto message = [](auto&& f) {
    try {
      f();
    } catch (const std::invalid_argument& e) {
      return std::string(e.what());
    }
    return std::string("no invalid_argument");
  };
  EXPECT_EQ(message([&] { encryptor.Encrypt(""); }), "data cannot be empty");
  EXPECT_EQ(message([&] { encryptor.Decrypt(""); }), "data cannot be empty");
  EXPECT_THROW(encryptor.Decrypt("not base64!"), std::invalid_argument);

  const std::string good = encryptor.Encrypt("some profile text that spans two blocks");
  const std::string bytes = Base64::Decode(good);
  // Too short to hold an IV and a block, or not whole blocks.
  EXPECT_THROW(encryptor.Decrypt(Base64::Encode(bytes.substr(0, 16))), std::runtime_error);
  EXPECT_THROW(encryptor.Decrypt(Base64::Encode(bytes.substr(0, bytes.size() - 1))),
               std::runtime_error);
  // The last block damaged: its padding no longer checks out (or it decrypts to
  // something else; never to the original).
  std::string damaged = bytes;
  damaged.back() = static_cast<char>(damaged.back() ^ 0x5a);
  try {
    EXPECT_NE(encryptor.Decrypt(Base64::Encode(damaged)),
              "some profile text that spans two blocks");
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).find(Keys::ANDROID_KEY), std::string::npos);
  }
  // Another key does not read it back.
  const Encryptor other("0therKey0therKey");
  try {
    EXPECT_NE(other.Decrypt(good), "some profile text that spans two blocks");
  } catch (const std::runtime_error&) {
  }
}
