#include "screenflow/SaveSystem/Encryption/Base64.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace Core::SaveSystem::Encryption {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
  std::array<std::int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return table;
}
constexpr auto kDecode = MakeDecodeTable();
constexpr char kWhiteSpace[] = " \t\r\n\f\v";
}  // namespace

std::string Base64::Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) |
                            (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                            static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string Base64::Decode(std::string_view input) {
  // White space anywhere is skipped: a file edited by hand, wrapped at 76
  // columns or copied through a tool that adds a line feed reads the same.
  std::string compact;
  std::string_view text = input;
  if (input.find_first_of(kWhiteSpace) != std::string_view::npos) {
    compact.reserve(input.size());
    for (char c : input)
      if (std::string_view(kWhiteSpace).find(c) == std::string_view::npos) compact += c;
    text = compact;
  }
  if (text.size() % 4 != 0)
    throw std::invalid_argument("Base64 text length is not a multiple of 4");
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int padding = 0;
    if (last) padding = (text[i + 3] == '=') + (text[i + 3] == '=' && text[i + 2] == '=');
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      const int sextet = k >= 4 - padding ? 0 : kDecode[static_cast<unsigned char>(text[i + k])];
      if (sextet < 0)
        throw std::invalid_argument("Base64 text holds a character outside its alphabet");
      v = (v << 6) | static_cast<std::uint32_t>(sextet);
    }
    out += static_cast<char>((v >> 16) & 0xFF);
    if (padding < 2) out += static_cast<char>((v >> 8) & 0xFF);
    if (padding < 1) out += static_cast<char>(v & 0xFF);
    // Bits that no output byte holds must be zero, so each text has one reading.
    if ((padding == 1 && (v & 0xFF) != 0) || (padding == 2 && (v & 0xFFFF) != 0))
      throw std::invalid_argument("Base64 text has stray bits before its padding");
  }
  return out;
}

}  // namespace Core::SaveSystem::Encryption
