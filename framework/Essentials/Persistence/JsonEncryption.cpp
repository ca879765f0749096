#include "framework/Essentials/Persistence/JsonEncryption.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/IO/SafeFile.h"

namespace Essentials::Persistence {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

std::string JsonEncryption::Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                       static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += kAlphabet[v >> 6 & 63];
    out += kAlphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
    out += '=';
  }
  return out;
}

std::string JsonEncryption::Base64Decode(std::string_view text) {
  while (!text.empty() &&
         (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  if (text.size() % 4 != 0)
    throw std::runtime_error("the text is not Base64: its length is not a multiple of 4");
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int s[4];
    int padding = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + static_cast<std::size_t>(k)];
      if (c == '=' && last && k >= 2) {
        s[k] = 0;
        ++padding;
        continue;
      }
      if (padding > 0 || (s[k] = Sextet(c)) < 0)
        throw std::runtime_error("the text is not Base64: unexpected character at " +
                                 std::to_string(i + static_cast<std::size_t>(k)));
    }
    const unsigned v = static_cast<unsigned>(s[0]) << 18 | static_cast<unsigned>(s[1]) << 12 |
                       static_cast<unsigned>(s[2]) << 6 | static_cast<unsigned>(s[3]);
    if ((padding == 1 && (v & 0xFF)) || (padding == 2 && (v & 0xFFFF)))
      throw std::runtime_error("the text is not Base64: unused bits are set");
    out += static_cast<char>(v >> 16 & 0xFF);
    if (padding < 2) out += static_cast<char>(v >> 8 & 0xFF);
    if (padding < 1) out += static_cast<char>(v & 0xFF);
  }
  return out;
}

std::string JsonEncryption::IndentedText(const Json& jObject) {
  // Broken UTF-8 in a text (a typed name, say) is written as replacement
  // characters instead of failing the save.
  return jObject.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::string JsonEncryption::EncryptJsonString(const std::string& jsonString) const {
  return Base64Encode(jsonString);
}

std::string JsonEncryption::DecryptJsonString(std::string_view jsonString) const {
  return Base64Decode(jsonString);
}

std::string JsonEncryption::Encode(const Json& jObject) const {
  std::string text = IndentedText(jObject);
  if (m_encryptionMode == EncryptionMode::Binarize) text = EncryptJsonString(text);
  return text;
}

Json JsonEncryption::Decode(std::string_view text) const {
  std::string decoded;
  if (m_encryptionMode == EncryptionMode::Binarize) {
    decoded = DecryptJsonString(text);
    text = decoded;
  }
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::exception& e) {
    throw std::runtime_error(std::string("the text is not JSON: ") + e.what());
  }
  if (!json.is_object()) throw std::runtime_error("the text is not a JSON object");
  return json;
}

bool JsonEncryption::SaveToDisk(const Json& jObject,
                                const Data::PersistenceSettings& settings) const {
  const std::filesystem::path folder = settings.FileFolder();
  try {
    Engine::SafeFile::EnsureFolder(folder);
  } catch (const Engine::FileError& e) {
    throw Engine::FileError("cannot write " + settings.FilePath().string() + ": " + e.what(),
                            e.Code());
  }
  Engine::SafeFile::WriteAll(settings.FilePath(), Encode(jObject));
  return true;
}

std::optional<Json> JsonEncryption::ReadFromDisk(const Data::PersistenceSettings& settings) const {
  const std::filesystem::path path = settings.FilePath();
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return std::nullopt;
  return Decode(Engine::SafeFile::ReadAll(path));
}

}  // namespace Essentials::Persistence
