#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "testkit/data_folder.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"

namespace {

// An 8-bit run-length picture of one colour.
std::string Picture(int32_t Width, int32_t Height) {
  Pic8EntryFields f;
  f.Width = Width;
  f.Height = Height;
  f.Palette = {0, 0x1234};
  f.Packed = PackPic8Rows(std::vector<uint8_t>(size_t(Width) * size_t(Height), 1), Width, Height);
  return BuildPic8Entry(f);
}

// An effect picture archive whose entries are pictures of the given sizes.
class EffectPictures {
public:
  explicit EffectPictures(const std::vector<std::pair<int32_t, int32_t>>& Sizes) {
    MrgWriter w;
    for (size_t i = 0; i < Sizes.size(); ++i)
      w.Add("p" + std::to_string(1000 + i), Picture(Sizes[i].first, Sizes[i].second));
    Path = Data.Path() + "KongFu.mrg";
    w.Write(Path);
    Archive = std::make_unique<Twb_MrgFile>(Path);
  }
  // A reference to picture Number, drawn from entry Entry.
  TKFPicture Ref(int32_t Number, int32_t Entry = 0) {
    TKFPicture r;
    r.Number = Number;
    r.Archive = Archive.get();
    r.EntryIndex = Archive->IndexOf("p" + std::to_string(1000 + Entry));
    return r;
  }
  ScopedDataFolder Data;
  std::string Path;
  std::unique_ptr<Twb_MrgFile> Archive;
};

// The chain from Head over Older links, checked against the Newer links,
// the used slots and UsedBytes.
std::vector<int32_t> CheckedChain(const Twb_CachePictures& c) {
  std::vector<int32_t> chain;
  int32_t newer = 0, bytes = 0;
  for (int32_t s = c.Head; s != 0; s = c.Slots[s].Older) {
    EXPECT_EQ(c.Slots[s].Newer, newer);
    EXPECT_TRUE(c.Slots[s].Picture);
    chain.push_back(s);
    bytes += c.Slots[s].Size;
    newer = s;
    if (chain.size() > size_t(Twb_CachePictures::SlotCount)) break;
  }
  EXPECT_EQ(c.Tail, newer);
  EXPECT_EQ(c.UsedBytes, bytes);
  int32_t used = 0;
  for (int32_t s = 1; s <= Twb_CachePictures::SlotCount; ++s) used += c.Slots[s].Picture != nullptr;
  EXPECT_EQ(size_t(used), chain.size());
  EXPECT_FALSE(c.Slots[0].Picture);
  EXPECT_EQ(c.Slots[0].Older, 0);
  EXPECT_EQ(c.Slots[0].Newer, 0);
  return chain;
}

}  // namespace

TEST(EffectPictureCache, FirstPictureFillsSlotOneAndASecondReferenceFindsItWithoutDecoding) {
  EffectPictures pics({{10, 6}});
  Twb_CachePictures cache;
  cache.SetLimit(1 << 20);
  TKFPicture first = pics.Ref(77);
  Twb_Mem8bit* p = cache.GetPicture(first);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Width, 10);
  EXPECT_EQ(first.CacheSlot, 1);
  EXPECT_EQ(cache.Head, 1);
  EXPECT_EQ(cache.Tail, 1);
  EXPECT_EQ(cache.UsedBytes, 10 * 6 * 2);
  EXPECT_EQ(cache.Slots[1].Key, 77);

  // A decode moves the entry's read position; rewound, it shows whether the
  // hits read the archive again.
  pics.Archive->Seek(first.EntryIndex, 0);
  TKFPicture second = pics.Ref(77);
  EXPECT_EQ(cache.GetPicture(second), p);
  EXPECT_EQ(second.CacheSlot, 1);
  EXPECT_EQ(cache.GetPicture(first), p);
  EXPECT_EQ(pics.Archive->GetPosition(first.EntryIndex), 0);
  // A slot number outside 1..300 is a miss like 0.
  TKFPicture odd = pics.Ref(77);
  odd.CacheSlot = 301;
  EXPECT_EQ(cache.GetPicture(odd), p);
  EXPECT_EQ(odd.CacheSlot, 1);
}

TEST(EffectPictureCache, The301stNumberReusesTheLeastRecentSlot) {
  EffectPictures pics({{2, 2}});
  Twb_CachePictures cache;
  cache.SetLimit(1 << 20);
  std::vector<TKFPicture> refs;
  for (int32_t n = 0; n < 300; ++n) refs.push_back(pics.Ref(5000 + n));
  for (TKFPicture& r : refs) ASSERT_TRUE(cache.GetPicture(r));
  EXPECT_EQ(refs[0].CacheSlot, 1);
  EXPECT_EQ(refs[299].CacheSlot, 300);
  // Picture 5001 was used again, so 5000 is the least recent.
  ASSERT_TRUE(cache.GetPicture(refs[1]));
  Twb_Mem8bit* kept = cache.Slots[1].Picture.get();
  TKFPicture extra = pics.Ref(9999);
  EXPECT_EQ(cache.GetPicture(extra), kept);  // the picture object is reused
  EXPECT_EQ(extra.CacheSlot, 1);
  EXPECT_EQ(cache.Head, 1);
  EXPECT_EQ(cache.Tail, 3);
  EXPECT_EQ(cache.FindByChainWalk(5000), 0);
  // The old reference misses its quick hit and is loaded again, into the
  // then least recent slot.
  ASSERT_TRUE(cache.GetPicture(refs[0]));
  EXPECT_EQ(refs[0].CacheSlot, 3);
  EXPECT_EQ(CheckedChain(cache).size(), 300u);
}

TEST(EffectPictureCache, TheBudgetDropsTheLeastRecentlyUsedPicture) {
  EffectPictures pics({{400, 300}});
  Twb_CachePictures cache;
  cache.SetLimit(8388608);
  std::vector<TKFPicture> refs;
  for (int32_t n = 1; n <= 35; ++n) refs.push_back(pics.Ref(n));
  for (int i = 0; i < 34; ++i) {
    ASSERT_TRUE(cache.GetPicture(refs[size_t(i)]));
    if (i == 10) { ASSERT_TRUE(cache.GetPicture(refs[0])); }  // 1 used again
  }
  EXPECT_EQ(cache.UsedBytes, 34 * 240000);
  ASSERT_TRUE(cache.GetPicture(refs[34]));
  EXPECT_EQ(cache.UsedBytes, 34 * 240000);
  EXPECT_EQ(cache.FindByChainWalk(2), 0);  // the least recent went
  EXPECT_NE(cache.FindByChainWalk(1), 0);
  EXPECT_EQ(CheckedChain(cache).size(), 34u);
  // A smaller budget drops from the tail.
  cache.SetLimit(240000 * 3);
  EXPECT_EQ(CheckedChain(cache), (std::vector<int32_t>{refs[34].CacheSlot, refs[33].CacheSlot,
                                                      refs[32].CacheSlot}));
}

TEST(EffectPictureCache, APictureAboveTheWholeBudgetComesBackNilAndEmptiesTheChain) {
  EffectPictures pics({{400, 300}, {2, 2}});
  Twb_CachePictures cache;
  ScopedMessageRecorder boxes;
  cache.SetLimit(1000);
  TKFPicture small = pics.Ref(1, 1);
  ASSERT_TRUE(cache.GetPicture(small));
  TKFPicture large = pics.Ref(2, 0);
  EXPECT_EQ(cache.GetPicture(large), nullptr);
  EXPECT_EQ(cache.Head, 0);
  EXPECT_EQ(cache.Tail, 0);
  EXPECT_EQ(cache.UsedBytes, 0);
  EXPECT_TRUE(CheckedChain(cache).empty());
  EXPECT_TRUE(boxes.Texts.empty());
  // The cache goes on working.
  EXPECT_TRUE(cache.GetPicture(small));
  EXPECT_EQ(cache.Head, small.CacheSlot);
}

TEST(EffectPictureCache, AFailedLoadLeavesTheSlotFreeAndTheChainAsItWas) {
  EffectPictures pics({{2, 2}, {8, 8}});
  Twb_CachePictures cache;
  cache.SetLimit(1 << 20);
  TKFPicture a = pics.Ref(1, 0);
  ASSERT_TRUE(cache.GetPicture(a));
  // The file loses its end after the archive was opened: reading the last
  // entry raises.
  std::filesystem::resize_file(Files::ToNativePath(pics.Path), Files::FileSize(pics.Path) - 20);
  TKFPicture b = pics.Ref(2, 1);
  EXPECT_EQ(cache.GetPicture(b), nullptr);
  EXPECT_EQ(b.CacheSlot, 0);
  EXPECT_FALSE(cache.Slots[2].Picture);
  EXPECT_EQ(CheckedChain(cache), std::vector<int32_t>{1});
  TKFPicture none = pics.Ref(3);
  none.Archive = nullptr;
  EXPECT_EQ(cache.GetPicture(none), nullptr);
  EXPECT_EQ(CheckedChain(cache), std::vector<int32_t>{1});
}

TEST(EffectPictureCache, ClearEmptiesEverythingButTheBudget) {
  EffectPictures pics({{4, 4}});
  Twb_CachePictures cache;
  ScopedMessageRecorder boxes;
  cache.Clear();
  cache.SetLimit(5000);
  TKFPicture r = pics.Ref(3);
  ASSERT_TRUE(cache.GetPicture(r));
  cache.Clear();
  EXPECT_EQ(cache.FByteLimit, 5000);
  EXPECT_TRUE(CheckedChain(cache).empty());
  EXPECT_EQ(cache.Slots[1].Key, 0);
  EXPECT_EQ(cache.FindByChainWalk(3), 0);
  EXPECT_TRUE(boxes.Texts.empty());
  // Nothing to drop while above the budget: the box, and the cache stays.
  cache.SetLimit(-1);
  EXPECT_EQ(boxes.Texts, std::vector<std::string>{"least used picture error !"});
}

TEST(EffectPictureCache, TheNumberMapAlwaysAgreesWithTheChainWalk) {
  EffectPictures pics({{3, 2}, {5, 7}});
  Twb_CachePictures cache;
  cache.SetLimit(300 * 40);  // fewer than 300 pictures fit
  std::mt19937 random(7);
  std::vector<TKFPicture> refs;
  for (int32_t n = 0; n < 420; ++n) refs.push_back(pics.Ref(n + 1, n % 2));
  for (int step = 0; step < 4000; ++step) {
    TKFPicture& r = refs[random() % refs.size()];
    if (random() % 3 == 0) r.CacheSlot = 0;  // a caller that lost its slot
    Twb_Mem8bit* p = cache.GetPicture(r);
    ASSERT_TRUE(p);
    ASSERT_EQ(cache.Head, r.CacheSlot);
    ASSERT_EQ(cache.FindByChainWalk(r.Number), r.CacheSlot);
  }
  const std::vector<int32_t> chain = CheckedChain(cache);
  std::set<int32_t> keys;
  for (int32_t s : chain) keys.insert(cache.Slots[s].Key);
  EXPECT_EQ(keys.size(), chain.size());
}
