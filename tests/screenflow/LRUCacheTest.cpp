#include <gtest/gtest.h>

#include "screenflow/Utility/Cache/LRUCache.h"

using Core::Utility::Cache::LRUCache;

namespace {
struct Popup {
  virtual ~Popup() = default;
};
struct PausePopup : Popup {};
struct SpecialPausePopup : PausePopup {};
}  // namespace

TEST(LRUCacheTest, EvictsTheLeastRecentlyUsedAndMovesHits) {
  Popup a, b, c;
  LRUCache<Popup> cache(2);
  cache.Access(&a);
  cache.Access(&b);
  cache.Access(&c);
  EXPECT_EQ(cache.Entries(), (std::vector<Popup*>{&c, &b}));
  EXPECT_EQ(cache.Find(&a), nullptr);
  cache.Access(&b);
  EXPECT_EQ(cache.Entries(), (std::vector<Popup*>{&b, &c}));
  EXPECT_TRUE(cache.IsCacheFull());
}

TEST(LRUCacheTest, ShrinkingTheSizeEvictsOneEntryPerNewItem) {
  Popup a, b, c, d;
  LRUCache<Popup> cache(3);
  cache.Access(&a);
  cache.Access(&b);
  cache.Access(&c);
  cache.SetSize(1);
  EXPECT_EQ(cache.Entries().size(), 3u);
  cache.Access(&d);
  EXPECT_EQ(cache.Entries(), (std::vector<Popup*>{&d, &c, &b}));
  cache.Access(&c);
  EXPECT_EQ(cache.Entries(), (std::vector<Popup*>{&c, &d, &b}));
  EXPECT_THROW(cache.SetSize(0), std::invalid_argument);
  EXPECT_THROW(LRUCache<Popup>(0), std::invalid_argument);
}

TEST(LRUCacheTest, FindEntryOfTypeMatchesTheExactClassOnly) {
  SpecialPausePopup special;
  PausePopup pause;
  LRUCache<Popup> cache(3);
  cache.Access(&special);
  EXPECT_EQ(cache.FindEntryOfType<PausePopup>(), nullptr);
  EXPECT_EQ(cache.FindEntryOfType<SpecialPausePopup>(), &special);
  cache.Access(&pause);
  EXPECT_EQ(cache.FindEntryOfType<PausePopup>(), &pause);
}
