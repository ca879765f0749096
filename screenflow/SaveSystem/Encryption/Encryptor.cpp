#include "screenflow/SaveSystem/Encryption/Encryptor.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>
#include <stdexcept>

#include "screenflow/SaveSystem/Encryption/Base64.h"
#include "screenflow/SaveSystem/Encryption/Keys.h"

namespace Core::SaveSystem::Encryption {

namespace {
struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

CipherContext NewContext() {
  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw std::runtime_error("cannot create an AES cipher context");
  return ctx;
}

std::vector<std::uint8_t> BytesOf(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}
std::string TextOf(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

void CheckKey(std::size_t size) {
  if (size != Encryptor::kBlockSize)
    throw std::invalid_argument("the profile key must be 16 bytes long");
}
}  // namespace

Encryptor::Encryptor() : _key(Keys::ANDROID_KEY) {}

Encryptor::Encryptor(std::string key) : _key(std::move(key)) {
  CheckKey(_key.size());
}

std::string Encryptor::Encrypt(const std::string& data) const {
  return AesEncrypt(data, _key);
}

std::string Encryptor::Decrypt(const std::string& data) const {
  return AesDecrypt(data, _key);
}

std::string Encryptor::AesEncrypt(const std::string& data, const std::string& key) {
  if (data.empty()) throw std::invalid_argument("data cannot be empty");
  return Base64::Encode(TextOf(AesEncrypt(BytesOf(data), BytesOf(key))));
}

std::string Encryptor::AesDecrypt(const std::string& data, const std::string& key) {
  std::string bytes;
  try {
    bytes = Base64::Decode(data);
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument(std::string("encrypted data is not Base64: ") + e.what());
  }
  if (bytes.empty()) throw std::invalid_argument("data cannot be empty");
  return TextOf(AesDecrypt(BytesOf(bytes), BytesOf(key)));
}

std::vector<std::uint8_t> Encryptor::AesEncrypt(const std::vector<std::uint8_t>& data,
                                                const std::vector<std::uint8_t>& key) {
  if (data.empty()) throw std::invalid_argument("data cannot be empty");
  CheckKey(key.size());
  if (data.size() > static_cast<std::size_t>(INT_MAX) - 2 * kBlockSize)
    throw std::invalid_argument("data is too long to encrypt");

  std::vector<std::uint8_t> out(kBlockSize + data.size() + kBlockSize);
  if (RAND_bytes(out.data(), static_cast<int>(kBlockSize)) != 1)
    throw std::runtime_error("the random source gave no initialisation vector");

  CipherContext ctx = NewContext();
  int written = 0;
  int final = 0;
  std::uint8_t* cipher = out.data() + kBlockSize;
  if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), out.data()) != 1 ||
      EVP_EncryptUpdate(ctx.get(), cipher, &written, data.data(), static_cast<int>(data.size())) !=
          1 ||
      EVP_EncryptFinal_ex(ctx.get(), cipher + written, &final) != 1)
    throw std::runtime_error("AES encryption failed");
  out.resize(kBlockSize + static_cast<std::size_t>(written + final));
  return out;
}

std::vector<std::uint8_t> Encryptor::AesDecrypt(const std::vector<std::uint8_t>& data,
                                                const std::vector<std::uint8_t>& key) {
  if (data.empty()) throw std::invalid_argument("data cannot be empty");
  CheckKey(key.size());
  // The initialisation vector and at least one whole block of cipher text.
  if (data.size() < 2 * kBlockSize || data.size() % kBlockSize != 0 ||
      data.size() > static_cast<std::size_t>(INT_MAX))
    throw std::runtime_error("encrypted data has a wrong length (" + std::to_string(data.size()) +
                             " bytes)");

  const std::size_t cipherSize = data.size() - kBlockSize;
  std::vector<std::uint8_t> plain(cipherSize + kBlockSize);
  CipherContext ctx = NewContext();
  int written = 0;
  int final = 0;
  if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), data.data()) != 1 ||
      EVP_DecryptUpdate(ctx.get(), plain.data(), &written, data.data() + kBlockSize,
                        static_cast<int>(cipherSize)) != 1)
    throw std::runtime_error("AES decryption failed");
  // A wrong key or damaged bytes show up here as bad padding.
  if (EVP_DecryptFinal_ex(ctx.get(), plain.data() + written, &final) != 1)
    throw std::runtime_error("encrypted data does not decrypt: damaged, or made with another key");
  plain.resize(static_cast<std::size_t>(written + final));
  return plain;
}

}  // namespace Core::SaveSystem::Encryption
