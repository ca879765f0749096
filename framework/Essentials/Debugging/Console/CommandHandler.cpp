/*
 * Turns typed words into typed values and runs a console command with them. InvokeCommand calls
 * ParseArgs, which takes each needed argument through ParseArgument to the handling for its
 * parameter's type; one failure stops the whole call, and the caller gets the command's usage as a
 * warning instead. The parsers report through a bool and write their output only on success. The
 * command's result then becomes a message, an entry or nothing.
 */
#include "framework/Essentials/Debugging/Console/CommandHandler.h"

#include <locale.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace Essentials::Debugging::Console {
namespace {

// The white space number parsing allows around a number: tab to carriage
// return, and the space.
bool IsWhite(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

// Folds only A to Z, so the outcome does not depend on the process locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

// Only the two words count, in any letter case and with white space around them: " TRUE " is
// accepted, "1" and "yes" are refused.
bool ParseBool(std::string_view text, bool& value) {
  text = Trim(text);
  if (EqualsIgnoreCase(text, "true")) {
    value = true;
    return true;
  }
  if (EqualsIgnoreCase(text, "false")) {
    value = false;
    return true;
  }
  return false;
}

// [white][sign]digits[white], within the signed 32-bit range. Both cultures
// the console knows write the signs "+" and "-".
bool ParseInt(std::string_view text, NumberCulture /*culture*/, std::int32_t& value) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Catches a lone sign as well as empty text; without it "-" would parse as 0.
  if (text.empty()) return false;
  long long magnitude = 0;
  // The negative side reaches one further: "-2147483648" is accepted and "2147483648" refused.
  // INT_MIN is widened before the negation, which would overflow in int.
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    magnitude = magnitude * 10 + (c - '0');
    // Tested after each digit, so magnitude is at most 2147483648 before the next multiplication
    // and cannot overflow long long, however many digits follow.
    if (magnitude > limit) return false;
  }
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

// [white][sign](digits[.digits]|.digits)[(e|E)[sign]digits][white] with a point
// as the decimal separator. Names such as "Infinity" or "NaN" are refused, and
// so is a number beyond the float range, since no command wants either.
bool ParseFloat(std::string_view text, float& value) {
  text = Trim(text);
  // The text is checked by hand and copied, because strtof also takes forms such as "inf" and
  // hexadecimal, and needs a terminated string, which a string_view does not promise.
  std::string number;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') number += '-';
    ++i;
  }
  std::size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) number += text[i];
  if (i < text.size() && text[i] == '.') {
    number += '.';
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits) number += text[i];
  }
  // digits counts both sides of the point, so ".5" and "5." pass while "." and "-" do not.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    number += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    std::size_t exponentDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++exponentDigits) number += text[i];
    if (exponentDigits == 0) return false;
  }
  if (i != text.size()) return false;

  // The C locale reads a point whatever the process locale is.
  static locale_t s_cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  float parsed = strtof_l(number.c_str(), nullptr, s_cLocale);
  // strtof gives infinity for "1e39", which is refused; a number too small for a float, such as
  // "1e-60", becomes 0 and is accepted.
  if (std::isinf(parsed)) return false;
  value = parsed;
  return true;
}

}  // namespace

// On failure the returned value is only a placeholder (false, 0 or an empty string), so callers
// must look at parseSuccessful first. Strings are taken as typed, untrimmed, and cannot fail.
CommandArgument CommandHandler::ParseArgument(const std::string& str,
                                              const ParameterInfo& parameterInfo,
                                              bool& parseSuccessful) {
  parseSuccessful = false;
  switch (parameterInfo.Type) {
    case ParameterType::String:
      parseSuccessful = true;
      return str;
    case ParameterType::Bool: {
      bool value = false;
      parseSuccessful = ParseBool(str, value);
      return value;
    }
    case ParameterType::Int: {
      std::int32_t value = 0;
      parseSuccessful = ParseInt(str, s_currentCulture, value);
      return value;
    }
    case ParameterType::Float: {
      float value = 0;
      parseSuccessful = ParseFloat(str, value);
      return value;
    }
    default:
      return std::string();
  }
}

std::vector<CommandArgument> CommandHandler::ParseArgs(const ConsoleCommand& consoleCommand,
                                                       bool& success,
                                                       const std::vector<std::string>& args) {
  const auto& parameters = consoleCommand.CommandMethod().Parameters();
  // Set up front so that each early return below reports failure; an empty result alone could also
  // mean a command without parameters.
  success = false;
  if (parameters.empty()) {
    success = true;
    return {};
  }
  // Too few arguments fail, while extra ones are ignored.
  if (args.size() < parameters.size()) return {};
  std::vector<CommandArgument> parsed;
  parsed.reserve(parameters.size());
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    bool ok = false;
    parsed.push_back(ParseArgument(args[i], parameters[i], ok));
    if (!ok) return {};
  }
  success = true;
  return parsed;
}

std::optional<ConsoleEntry> CommandHandler::InvokeCommand(
    const ConsoleCommand& consoleCommand, const std::vector<std::string>& consoleArgs,
    bool& argumentsWereHandled) {
  bool success = false;
  std::vector<CommandArgument> parsed = ParseArgs(consoleCommand, success, consoleArgs);
  argumentsWereHandled = success;
  if (!success) {
    return ConsoleEntry("Correct " + consoleCommand.GetCommandUsage(), ConsoleEntryType::Warning);
  }
  // parsed now holds one value per parameter, in order and of the parameter's type.
  CommandResult result = consoleCommand.Invoke(parsed);
  if (auto* text = std::get_if<std::string>(&result)) {
    return ConsoleEntry(std::move(*text), ConsoleEntryType::ConsoleMessage);
  }
  if (auto* entry = std::get_if<ConsoleEntry>(&result)) return std::move(*entry);
  // The command ran but has nothing to show; argumentsWereHandled is already true, which tells
  // this apart from a refused call.
  return std::nullopt;
}

}  // namespace Essentials::Debugging::Console
