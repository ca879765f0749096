#pragma once
// The analytics client's API key per platform: build settings
// (JUROS_ANALYTICS_ANDROID_KEY, JUROS_ANALYTICS_IOS_KEY), each 20 upper-case
// letters or digits, checked when the build is configured.

struct AnalyticsKeys {
  static constexpr const char* ANDROID_API_KEY = JUROS_ANALYTICS_ANDROID_KEY;
  static constexpr const char* IOS_API_KEY = JUROS_ANALYTICS_IOS_KEY;
};
