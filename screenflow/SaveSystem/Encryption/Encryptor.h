#pragma once
// Encrypts the profile text with AES-128-CBC and PKCS#7 padding. Every call
// draws a fresh random 16-byte initialisation vector, so the same text never
// gives the same output twice. The output is Base64 of
//   [16 bytes initialisation vector, in clear][cipher text, a multiple of 16 bytes]
// which makes 4 * ceil((16 + 16 * (floor(n / 16) + 1)) / 3) characters for n
// plain bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace Core::SaveSystem::Encryption {

class Encryptor {
 public:
  static constexpr std::size_t kBlockSize = 16;

  // Uses Keys::ANDROID_KEY.
  Encryptor();
  // Any 16-byte key. Throws std::invalid_argument for another length.
  explicit Encryptor(std::string key);

  // Throws std::invalid_argument("data cannot be empty") for an empty text and
  // std::runtime_error when the cipher or the random source fails.
  std::string Encrypt(const std::string& data) const;
  // Throws std::invalid_argument("data cannot be empty") when the Base64 text
  // decodes to nothing, std::invalid_argument when it is not Base64, and
  // std::runtime_error when it is too short or does not decrypt with the key
  // (damaged data, another key). Messages never hold the key.
  std::string Decrypt(const std::string& data) const;

 private:
  // Text form: UTF-8 text in, Base64 out (and back).
  static std::string AesEncrypt(const std::string& data, const std::string& key);
  static std::string AesDecrypt(const std::string& data, const std::string& key);
  // Byte form: plain bytes in, initialisation vector and cipher text out (and back).
  static std::vector<std::uint8_t> AesEncrypt(const std::vector<std::uint8_t>& data,
                                              const std::vector<std::uint8_t>& key);
  static std::vector<std::uint8_t> AesDecrypt(const std::vector<std::uint8_t>& data,
                                              const std::vector<std::uint8_t>& key);

  std::string _key;
};

}  // namespace Core::SaveSystem::Encryption
