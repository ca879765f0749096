#pragma once
// The profile's AES-128 keys, one per target platform, each 16 ASCII letters or
// digits. They come from the build (the CMake cache variable JUROS_PROFILE_KEY),
// never from the source, and are never written to a log. Only ANDROID_KEY is in
// use; the others are the same key unless the build defines
// JUROS_PROFILE_DEFAULT_KEY or JUROS_PROFILE_IOS_KEY.

#include <string_view>

namespace Core::SaveSystem::Encryption {

class Keys {
 public:
  static const std::string_view DEFAULT_KEY;
  static const std::string_view ANDROID_KEY;
  static const std::string_view IOS_KEY;
};

}  // namespace Core::SaveSystem::Encryption
