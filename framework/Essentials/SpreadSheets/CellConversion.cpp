#include "framework/Essentials/SpreadSheets/CellConversion.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace Essentials::SpreadSheets::CellConversion {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// Reads [sign]digits into a sign and a magnitude; false when malformed or when the
// magnitude does not fit 64 bits.
bool ReadInteger(std::string_view text, bool& negative, std::uint64_t& magnitude,
                 std::string& error) {
  const std::string_view body = Trim(text);
  std::string_view digits = body;
  negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) {
    error = Quoted(text) + " is not an integer";
    return false;
  }
  for (char c : digits) {
    if (c < '0' || c > '9') {
      error = Quoted(text) + " is not an integer";
      return false;
    }
  }
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  if (ec == std::errc::result_out_of_range) {
    error = Quoted(text) + " is out of range";
    return false;
  }
  if (ec != std::errc() || end != digits.data() + digits.size()) {
    error = Quoted(text) + " is not an integer";
    return false;
  }
  return true;
}

template <class F>
bool ReadFloating(std::string_view text, F& out, std::string& error) {
  std::string_view body = Trim(text);
  bool negative = false;
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (EqualsIgnoreCase(body, "Infinity")) {
    out = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    return true;
  }
  if (EqualsIgnoreCase(body, "NaN")) {
    out = std::numeric_limits<F>::quiet_NaN();
    return true;
  }
  // Only digits, a point and an exponent from here on; from_chars alone would
  // also take "inf", "nan(...)" and a second sign.
  bool sawDigit = false;
  for (char c : body) {
    if (c >= '0' && c <= '9') {
      sawDigit = true;
    } else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') {
      error = Quoted(text) + " is not a number";
      return false;
    }
  }
  if (!sawDigit || body.front() == '+' || body.front() == '-') {
    error = Quoted(text) + " is not a number";
    return false;
  }
  F value{};
  auto [end, ec] =
      std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    error = Quoted(text) + " is out of range";
    return false;
  }
  if (ec != std::errc() || end != body.data() + body.size()) {
    error = Quoted(text) + " is not a number";
    return false;
  }
  out = negative ? -value : value;
  return true;
}

}  // namespace

bool ParseSigned(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& out,
                 std::string& error) {
  bool negative = false;
  std::uint64_t magnitude = 0;
  if (!ReadInteger(text, negative, magnitude, error)) return false;
  // Compare magnitudes so that the most negative value needs no overflow.
  const std::uint64_t limit =
      negative ? static_cast<std::uint64_t>(-(min + 1)) + 1 : static_cast<std::uint64_t>(max);
  if (magnitude > limit) {
    error = Quoted(text) + " is out of range";
    return false;
  }
  out = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  return true;
}

bool ParseUnsigned(std::string_view text, std::uint64_t max, std::uint64_t& out,
                   std::string& error) {
  bool negative = false;
  std::uint64_t magnitude = 0;
  if (!ReadInteger(text, negative, magnitude, error)) return false;
  if (magnitude > max || (negative && magnitude != 0)) {
    error = Quoted(text) + " is out of range";
    return false;
  }
  out = magnitude;
  return true;
}

bool ParseFloat(std::string_view text, float& out, std::string& error) {
  return ReadFloating(text, out, error);
}

bool ParseDouble(std::string_view text, double& out, std::string& error) {
  return ReadFloating(text, out, error);
}

bool ParseBool(std::string_view text, bool& out, std::string& error) {
  const std::string_view body = Trim(text);
  if (EqualsIgnoreCase(body, "true")) {
    out = true;
    return true;
  }
  if (EqualsIgnoreCase(body, "false")) {
    out = false;
    return true;
  }
  error = Quoted(text) + " is not true or false";
  return false;
}

}  // namespace Essentials::SpreadSheets::CellConversion
