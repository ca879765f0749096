#include "screenflow/SaveSystem/Encryption/Keys.h"

#ifndef JUROS_PROFILE_KEY
#error \
    "JUROS_PROFILE_KEY is not defined: configure with cmake -DJUROS_PROFILE_KEY=<16 letters or digits>"
#endif
#ifndef JUROS_PROFILE_DEFAULT_KEY
#define JUROS_PROFILE_DEFAULT_KEY JUROS_PROFILE_KEY
#endif
#ifndef JUROS_PROFILE_IOS_KEY
#define JUROS_PROFILE_IOS_KEY JUROS_PROFILE_KEY
#endif

namespace Core::SaveSystem::Encryption {

namespace {
// AES-128 needs 16 key bytes; letters and digits keep the key the same in every
// text encoding.
constexpr bool IsKey(std::string_view key, bool lettersAndDigitsOnly) {
  if (key.size() != 16) return false;
  for (char c : key) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool printable = c > ' ' && c < 127;
    if (lettersAndDigitsOnly ? !alnum : !printable) return false;
  }
  return true;
}
}  // namespace

static_assert(IsKey(JUROS_PROFILE_KEY, true),
              "JUROS_PROFILE_KEY must be exactly 16 letters or digits "
              "(cmake -DJUROS_PROFILE_KEY=...)");
static_assert(IsKey(JUROS_PROFILE_IOS_KEY, true),
              "JUROS_PROFILE_IOS_KEY must be exactly 16 letters or digits");
static_assert(IsKey(JUROS_PROFILE_DEFAULT_KEY, false),
              "JUROS_PROFILE_DEFAULT_KEY must be exactly 16 printable ASCII characters");

// Constant-initialised, so they are ready before any other static object runs.
const std::string_view Keys::DEFAULT_KEY = JUROS_PROFILE_DEFAULT_KEY;
const std::string_view Keys::ANDROID_KEY = JUROS_PROFILE_KEY;
const std::string_view Keys::IOS_KEY = JUROS_PROFILE_IOS_KEY;

}  // namespace Core::SaveSystem::Encryption
