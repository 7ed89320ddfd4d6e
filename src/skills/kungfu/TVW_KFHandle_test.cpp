// The martial-art effects: the slots and their search, loading from the
// effect archives and composing self-created arts, picture resolution, and
// playback on the test clock into the back buffer.
#include "skills/kungfu/TVW_KFHandle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "engine/CommonUtils.h"
#include "engine/SarnSound.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/sound_device.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/ZOV_PureShow.h"
#include "testkit/data_folder.h"
#include "testkit/kf_effect_fixture.h"
#include "testkit/kf_effect_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/table_writers.h"

using EffectTest = KFEffectFixture;

// The search key is the art together with its owner: loading 100601 twice for the same owner gives
// one slot and one handle, while owner 3 takes a second slot although the art is the same.
TEST_F(EffectTest, ASlotIsLoadedOnceAndSearchedByItsKeys) {
  AddEffect(1, "100601", KFTestEffect(1, 0, 3));
  AddEffect(1, "102703", KFTestEffect(9, 0, 3));
  AddPicture(2, "501");
  Start();
  const int32_t slot = Load(100601);
  TVW_KFHandle* handle = KFManager->Handle(slot);
  EXPECT_EQ(Load(100601), slot);
  EXPECT_EQ(KFManager->Handle(slot), handle);
  EXPECT_EQ(KFManager->EffectCount, 1);
  EXPECT_NE(Load(100601, 3), slot) << "another owner below 251 slots";
  // 132101 plays what is stored as 102703, a path kind 9: effect kind 5
  // when loaded and again when found.
  EXPECT_EQ(KindOf(132101), 5);
  EXPECT_EQ(KindOf(132101), 5);
  // Slots 0 and 1 hold the two owners of 100601, so the new art lands in slot 2. The slot keeps
  // the stored name 102703, not the 132101 that was asked for.
  EXPECT_EQ(KFManager->EffectSlots[2].ArtId, 102703);
  EXPECT_EQ(KFManager->EffectSlots[2].PathKind, 9);
  EXPECT_EQ(KFManager->EffectCount, 3);
  EXPECT_EQ(H(2).Definition.PathKind, 9);
}

// Owners 0 to 250 fill 251 slots with one art. From then on a new owner of that art is handed its
// first slot instead of a new one, so owner 999 gets slot 0.
TEST_F(EffectTest, AboveTwoHundredFiftySlotsAnArtIsShared) {
  Start();
  for (int32_t owner = 0; owner < 251; ++owner) Load(100601, owner);
  ASSERT_EQ(KFManager->EffectCount, 251);
  EXPECT_EQ(Load(100601, 999), 0) << "the first slot of the art";
  EXPECT_EQ(Load(801401, 1), 251);
  EXPECT_EQ(Load(801401, 2), 252) << "801401 keeps its owners apart";
  // The indexed lookup has to give the same slot as the plain scan; the first, an early and the
  // last owner are compared.
  for (int32_t owner : {0, 5, 250})
    EXPECT_EQ(KFManager->FindKFEffect(100601, 0, owner), KFManager->FindKFEffectByScan(100601, 0, owner));
}

// The 2000th load brings the count back to 0, but the handles stay. Later loads then replace them
// one by one from slot 0, so the handle list doesn't grow past 2000.
TEST_F(EffectTest, TheSlotCountWrapsAndReplacesTheOldHandlesInPlace) {
  Start();
  for (int32_t owner = 0; owner < 2000; ++owner) Load(100000 + owner);
  EXPECT_EQ(KFManager->EffectCount, 0);
  EXPECT_EQ(KFManager->EffectHandles.size(), 2000u);
  TVW_KFHandle* last = KFManager->Handle(1999);
  EXPECT_EQ(Load(777777), 0) << "slot 0 again";
  EXPECT_EQ(KFManager->EffectSlots[0].ArtId, 777777);
  EXPECT_EQ(KFManager->EffectHandles.size(), 2000u);
  // Only slot 0 was taken over, so the handle at the far end must still be the same object.
  EXPECT_EQ(KFManager->Handle(1999), last);
  // Art 100000 was in slot 0 and lost it to 777777. With the count at 1, it is loaded anew into
  // slot 1.
  EXPECT_EQ(Load(100000), 1) << "slots past the count are not searched";
  // With the count cleared, an art whose slot another art takes over is
  // loaded anew.
  KFManager->ClearEffectCount();
  EXPECT_EQ(Load(555555), 0);
  // 777777 was in slot 0, which 555555 has just taken. A stale index entry would still answer 0
  // here; the right answer is a fresh load into slot 1.
  EXPECT_EQ(Load(777777), 1);
  EXPECT_EQ(KFManager->EffectSlots[1].ArtId, 777777);
  // Slot 1 held 100000 until 777777 replaced it, so an index that kept the old key would disagree
  // with the scan.
  EXPECT_EQ(KFManager->FindKFEffect(100000, 0, 0), KFManager->FindKFEffectByScan(100000, 0, 0));
  KFManager->ClearKFEffects();
  EXPECT_TRUE(KFManager->EffectHandles.empty());
  EXPECT_EQ(KFManager->EffectSlots[5].ArtId, -1);
}

// Every entry gets a different path kind, so the kind of the loaded definition tells which name
// and which archive it was read from.
TEST_F(EffectTest, EffectNamesAndTheArchiveOrder) {
  AddEffect(1, "0", KFTestEffect(7, 0, 1));
  AddEffect(1, "110705", KFTestEffect(2, 0, 1));
  AddEffect(1, "100602", KFTestEffect(3, 0, 1));
  AddEffect(4, "100602", KFTestEffect(4, 0, 1));
  AddEffect(10, "100603", KFTestEffect(5, 0, 1));
  AddEffect(1, "100603", KFTestEffect(6, 0, 1));
  Start();
  EXPECT_EQ(H(Load(110805)).Definition.PathKind, 2) << "110800-110810 play 110705";
  EXPECT_EQ(H(Load(100602)).Definition.PathKind, 4) << "KKF4 before KKF";
  EXPECT_EQ(H(Load(100603)).Definition.PathKind, 5) << "KKF10 first";
  EXPECT_EQ(H(Load(100604)).Definition.PathKind, 7) << "entry 0 of KKF for a missing one";
}

// The fields after the frames alone take 130 bytes (2 + 61 + 61 + 2 + 2 + 2), so an entry cut to
// 100 bytes can't be complete. Loading then falls back to entry 0, whose path kind is 8.
TEST_F(EffectTest, AShortEntryCountsAsMissingAndLengthsAreClamped) {
  AddEffect(1, "0", KFTestEffect(8, 0, 1));
  Effects[2].Add("100601", BuildKFEffectEntry(KFTestEffect(1, 0, 2)).substr(0, 100));
  KFEffectEntryFields long_names = KFTestEffect(3, 0, 1, "7");
  // The length byte claims 200 where the field has room for 50; the sound's claims 255 where there
  // is room for 60. Both must be cut to the size of their field.
  long_names.Frames[0].Pictures[0].NameLength = 200;
  long_names.Sound1 = "ABC";
  long_names.Sound1Length = 255;
  AddEffect(1, "100602", long_names);
  Start();
  EXPECT_EQ(H(Load(100601)).Definition.PathKind, 8);
  const TFileType& d = H(Load(100602)).Definition;
  ASSERT_EQ(d.Pages.size(), 1u);
  EXPECT_EQ(d.Pages[0].PictureRecords[0].PictureName.size(), 50u);
  EXPECT_EQ(d.Sound1.size(), 60u);
  EXPECT_EQ(d.PathKind, 3) << "the fields after the long texts are where they belong";
  // The rectangle comes after the name in the record, so a right value here shows that reading
  // went on behind the 50-byte field and not 200 bytes further.
  EXPECT_EQ(d.Pages[0].PictureRecords[0].SourceRect.Right, 20);
}

// The frames show 501, 502 and 501 again, which makes two distinct pictures: frames 0 and 2 share
// index 0 and frame 1 has index 1. The widths 20, 30 and 40 tell which archive each picture came
// from.
TEST_F(EffectTest, PicturesResolveOnceFromTheFirstArchiveInOrder) {
  KFEffectEntryFields f = KFTestEffect(0, 0, 3);
  f.Frames[1] = StripFrame("502", 20, 0);
  AddEffect(1, "100601", f);
  AddPicture(1, "501", 20);
  AddPicture(2, "501", 30);
  AddPicture(1, "502", 40);
  Start();
  const TVW_KFHandle& h = H(Load(100601));
  ASSERT_EQ(h.Pictures.size(), 2u);
  EXPECT_EQ(h.Pictures[0].Archive, KFPictureArchives[1].get()) << "KongFu2 before KongFu";
  EXPECT_EQ(h.Pictures[0].Width, 30);
  EXPECT_EQ(h.Pictures[1].Width, 40);
  EXPECT_EQ(h.Definition.Pages[2].PictureRecords[0].PictureIndex, 0);
  EXPECT_EQ(h.Definition.Pages[1].PictureRecords[0].PictureIndex, 1);
}

TEST_F(EffectTest, WithTheDisplayOptionOffOnlySomeEffectsResolve) {
  AddEffect(1, "100601", KFTestEffect(0, 0, 2));
  AddEffect(1, "100602", KFTestEffect(0, 0, 2, "160"));
  AddEffect(1, "900004", KFTestEffect(0, 0, 2));
  AddPicture(1, "501");
  AddPicture(1, "160");
  GameSet = std::make_unique<Twb_GameSet>();
  GameSet->FOptions[71] = 0;
  Start();
  // Hiding works at resolution: the effect has its slot and definition but no pictures. Picture
  // 160 and effect 900004 are resolved in spite of the option.
  EXPECT_TRUE(H(Load(100601)).Pictures.empty());
  EXPECT_EQ(H(Load(100602)).Pictures.size(), 1u);
  EXPECT_EQ(H(Load(900004)).Pictures.size(), 1u);
  // Drawing: only the "160" frames show, sounds and timing go on.
  Clear();
  KFManager->StartKFEffect(300, 300, 400, 300, Load(100601));
  // A centre of -1 means that nothing was drawn in the cleared back buffer.
  EXPECT_EQ(DrawnCentre().first, -1);
  KFManager->StartKFEffect(300, 300, 400, 300, Load(100602));
  EXPECT_EQ(DrawnCentre().first, 300);
}

// Lights 5, 90, 5 and 200 give 6, 12, 6 and 12 frames, 36 in all, so LastFrame is 35. All of them
// count as opening frames.
TEST_F(EffectTest, SelfCreatedArtsAreComposedFromTheirLights) {
  Start();
  TCreatedArtRecord art;
  art.Id = 12345;
  art.Lights[0] = 5;
  art.Lights[1] = 90;
  art.Lights[2] = 5;
  art.Lights[3] = 200;
  art.Sound = 120;
  TCreatedArtRecord dark = art;
  dark.Id = 12346;
  dark.Lights[0] = 0;
  dark.Lights[1] = 209;
  dark.Lights[2] = dark.Lights[3] = 0;
  LoadCreatedArtTable(*KFManager, {art, dark});
  StageCtrl->FCreatedArtCount = 2;
  OwnRole->FArts[0] = TWugonSlot{0, 50, 0, 12345};
  const TVW_KFHandle& h = H(Load(1234501));
  EXPECT_EQ(h.ComposedFrames, 36);
  EXPECT_EQ(h.Definition.LastFrame, 35);
  EXPECT_EQ(h.Definition.OpeningFrames, 36);
  EXPECT_EQ(h.Definition.PathKind, 99);
  EXPECT_EQ(h.Definition.Sound1, "100709B");
  // Pages 0 to 5 belong to light 5, so page 6 is the first of light 90. Its picture name is 1000 +
  // 90, and its frames lie 350 rows apart: page 17, the twelfth, starts at 11 x 350 = 3850.
  const TKFPictureRecord& six = h.Definition.Pages[6].PictureRecords[0];
  EXPECT_EQ(six.PictureName, "1090");
  EXPECT_EQ(six.SourceRect, (TRect{0, 0, 350, 349}));
  EXPECT_EQ(h.Definition.Pages[17].PictureRecords[0].SourceRect, (TRect{0, 3850, 350, 4199}));
  EXPECT_EQ(KindOf(1234501), 8);
  // No light in 1-208: no frames, a run completes at once.
  const int32_t slot = Load(1234601);
  // Lights 0 and 209 lie just outside the valid range on either side, so neither adds frames.
  EXPECT_EQ(H(slot).ComposedFrames, 0);
  EXPECT_EQ(H(slot).Definition.PathKind, 98);
  EXPECT_TRUE(KFManager->StartKFEffect(100, 100, 200, 200, slot));
}

// The target is 280 pixels away, which makes four steps of 70. The path then repeats the target
// twice, six points in all.
TEST_F(EffectTest, AStraightPathStepsSeventyPixelsAndFinishesAtIndexFour) {
  AddEffect(1, "100101", KFTestEffect(1, 0, 3));
  AddPicture(1, "501");
  Start();
  const int32_t slot = Load(100101);
  TVW_KFHandle& h = H(slot);
  std::vector<int32_t> xs;
  bool done = false;
  for (int step = 0; step < 40 && !done; ++step) {
    Clear();
    // Read before the call, because the call may move the index on after drawing.
    const int32_t index = h.PathIndex;
    done = KFManager->StartKFEffect(100, 100, 380, 100, slot);
    const int32_t x = DrawnCentre().first;
    // Leaves out the opening, which is drawn at the user. The finishing call has already rewound
    // the handle to its opening state, so done has to be asked as well.
    if (!h.Opening || done) {
      // Packs position and index into one number, 170 at index 0 becoming 1700. A point that is
      // drawn on several steps running is noted once.
      if (xs.empty() || xs.back() != x * 10 + index) xs.push_back(x * 10 + index);
    }
    Clock->Advance(30);
  }
  ASSERT_TRUE(done);
  // x and the path index drawn: 170 at 0, ..., 380 at 3 and again at 4.
  EXPECT_EQ(xs, (std::vector<int32_t>{1700, 2401, 3102, 3803, 3804}));
  EXPECT_EQ(h.PathX, (std::vector<int32_t>{70, 140, 210, 280, 280, 280}));
  EXPECT_TRUE(h.Opening);
  EXPECT_EQ(h.Frame, 0) << "rewound";
}

TEST_F(EffectTest, PathShapes) {
  Start();
  // A handle made directly, without a slot, so that the path functions can be called on their own
  // with hand-set fields.
  TVW_KFHandle h(*KFManager);
  h.Definition.PathKind = 1;
  h.BuildPath(0, 0, false);
  EXPECT_EQ(h.Distance, 1.0f);
  EXPECT_EQ(h.PathX.size(), 2u) << "start and target equal";
  // Kind 3: four mirror images of each step around the start.
  h.Definition.PathKind = 3;
  h.MirrorStep = 0;
  h.BuildPath(200, 150, false);
  ASSERT_GE(h.PathX.size(), 8u);
  const int32_t x = h.PathX[0], y = h.PathY[0];
  // With x at 0 the mirrored values would be equal and the sign checks below would prove nothing.
  EXPECT_NE(x, 0);
  // Read together with the y values, the order is (x, y), (x, -y), (-x, -y), (-x, y).
  EXPECT_EQ(std::vector<int32_t>(h.PathX.begin(), h.PathX.begin() + 4),
            (std::vector<int32_t>{x, x, -x, -x}));
  EXPECT_EQ(std::vector<int32_t>(h.PathY.begin(), h.PathY.begin() + 4),
            (std::vector<int32_t>{y, -y, -y, y}));
  // Kind 5 within 70 pixels: fewer than two points take no side points.
  h.Definition.PathKind = 5;
  h.PathX = {0};
  h.PathY = {0};
  h.AddSidePoints();
  EXPECT_EQ(h.PathX.size(), 1u);
  // Eight points: two cycles of four with an up and a down point each.
  h.PathX = {1, 2, 3, 4, 5, 6, 7, 8};
  h.PathY.assign(8, 0);
  h.DistanceInt = 250;
  h.AddSidePoints();
  // After every four points come one up and one down point, so 8 points become 12. The side points
  // are 100 pixels off in the first cycle and 200 in the second.
  EXPECT_EQ(h.PathX, (std::vector<int32_t>{1, 2, 3, 4, 0, 0, 5, 6, 7, 8, 0, 0}));
  EXPECT_EQ(h.PathY, (std::vector<int32_t>{0, 0, 0, 0, -100, 100, 0, 0, 0, 0, -200, 200}));
}

TEST_F(EffectTest, FrameTiming) {
  // With 200 frames the last frame is 199, well above the stop at 79, so the stop can't be
  // mistaken for the end of the effect.
  KFEffectEntryFields f = KFTestEffect(0, 0, 200);  // its passes never reach frame 199
  f.Interval = 20;
  AddEffect(1, "100101", f);
  KFEffectEntryFields s = KFTestEffect(0, 1, 4);
  s.Interval = 35;
  AddEffect(1, "550705", s);
  Start();
  // Interval code 20: every flight step advances a frame; the frame stops
  // at 79 whatever the last frame says.
  const int32_t slot = Load(100101);
  TVW_KFHandle& h = H(slot);
  KFManager->StartKFEffect(0, 0, 10, 10, slot);  // the opening frame, 30 ms
  Clock->Advance(30);
  // The clock stands still during these steps, so the frame can only advance if interval code 20
  // needs no waiting.
  for (int i = 0; i < 100; ++i) KFManager->StartKFEffect(0, 0, 10, 10, slot);
  EXPECT_EQ(h.Frame, 79);
  // Art 550705 plays at speed 0: no wait at all, and the shared speed
  // becomes 0.
  const int32_t fast = Load(550705);
  KFManager->StartKFEffect(0, 0, 10, 10, fast);
  // The very first call already moves on to frame 1, without the clock having been advanced.
  EXPECT_EQ(H(fast).Frame, 1);
  // The speed is kept in the manager and not in the handle, so it still holds the value of the art
  // played last.
  EXPECT_EQ(KFManager->EffectSpeed, 0);
}

// A pass ends when it reaches the last frame, before that frame is shown. Thirty steps cover
// several passes of the four frames.
TEST_F(EffectTest, TheLastFrameIsNeverDrawn) {
  KFEffectEntryFields f = KFTestEffect(0, 0, 4);
  f.Frames[3] = StripFrame("599", 20, 0);  // only the last frame shows 599
  f.Interval = 20;
  AddEffect(1, "100101", f);
  AddPicture(1, "501", 20, 0x0841);
  AddPicture(1, "599", 20, 0xF800);
  Start();
  const int32_t slot = Load(100101);
  for (int i = 0; i < 30; ++i) {
    Clear();
    // Start and target are the same point, so the picture stays centred on the pixel that is
    // checked below.
    KFManager->StartKFEffect(400, 300, 400, 300, slot);
    // Tests the red bits: 599 is full red (0xF800), while 501 (0x0841) sets only the lowest red
    // bit and can't match.
    EXPECT_NE(BackBuffer->ScanLine(300)[400] & 0xF800, 0xF800) << "step " << i;
    Clock->Advance(30);
  }
}

TEST_F(EffectTest, FramesPastThePagesAreEmpty) {
  // The opening reaches past the last frame: after the first pass the plain
  // variant flies on frame 10 of a two-frame effect.
  AddEffect(1, "100101", KFTestEffect(3, 9, 2));
  AddPicture(1, "501");
  Start();
  const int32_t slot = Load(100101);
  TVW_KFHandle& h = H(slot);
  int past = 0;
  for (int i = 0; i < 20; ++i) {
    // Frame and opening state are taken before the call, since they describe what this step draws
    // and the call may change them.
    const int32_t frame = h.Frame;
    const bool opening = h.Opening;
    Clear();
    const bool done = KFManager->StartKFEffectPlain(100, 100, 300, 100, slot, 0);
    if (opening && frame <= 9) { EXPECT_FALSE(done) << "the plain opening never finishes"; }
    // The effect has pages 0 and 1 only. From frame 2 on there is no current page, so nothing may
    // be drawn.
    if (frame >= 2) {
      ++past;
      EXPECT_EQ(DrawnCentre().first, -1) << "step " << i;
    }
    Clock->Advance(30);
  }
  // Makes sure the run did get past the pages; otherwise the check inside the loop would never
  // have been made.
  EXPECT_GT(past, 0);
}

TEST_F(EffectTest, AThousandPicturePlaysItsSoundOncePerPass) {
  KFEffectEntryFields f = KFTestEffect(0, 0, 4, "1005");
  f.Sound1 = "Swish";
  f.SoundFrame1 = 2;
  AddEffect(1, "100101", f);
  KFEffectEntryFields g = KFTestEffect(0, 0, 4);
  g.Sound1 = "Clang";
  g.SoundFrame1 = 2;
  AddEffect(1, "100102", g);
  AddPicture(1, "1005");
  AddPicture(1, "501");
  Start();
  // The player notes every effect it is asked to play with the tick clock,
  // which moves on past the repeat guard at each step.
  std::vector<std::string> played;
  for (int32_t art : {100101, 100102}) {
    const int32_t slot = Load(art);
    int runs = 0;
    for (int i = 0; i < 200 && runs < 3; ++i) {
      // The sound guard runs on the tick clock and the frames on the other clock, so both are
      // moved at each step.
      TickClock += 1000;
      // A finished run returns true, which adds one to the count.
      runs += KFManager->StartKFEffect(300, 300, 300, 300, slot);
      // The player stamps a sound with the tick at which it was played, so an equal time means
      // that it was played in this very step.
      if (LastEffectTime == TickClock) played.push_back(LastEffectName);
      Clock->Advance(30);
    }
    ASSERT_EQ(runs, 3);
  }
  // 1005: once in each of the three passes. 501: its frame sound at
  // SoundFrame1 - 1 and at SoundFrame1, each time a pass reaches them.
  EXPECT_EQ(std::count(played.begin(), played.end(), "SWISH"), 3);
  // Two sounds a pass over three passes make 6, a lower bound because a frame can be reached on
  // more than one step. The player notes names in capitals.
  EXPECT_GE(std::count(played.begin(), played.end(), "CLANG"), 6);
}

TEST_F(EffectTest, APictureTheCacheCannotHoldKeepsItsFrameSounds) {
  KFEffectEntryFields f = KFTestEffect(0, 0, 4);
  f.Sound1 = "Clang";
  f.SoundFrame1 = 2;
  AddEffect(1, "100102", f);
  AddPicture(1, "501");
  Start();
  // Every frame of the strip is larger than the whole budget: the cache
  // lets it go again and gives nothing to draw.
  CachePictures->SetLimit(64);
  const int32_t slot = Load(100102);
  std::vector<std::string> played;
  int runs = 0;
  for (int i = 0; i < 200 && runs < 3; ++i) {
    Clear();
    TickClock += 1000;
    runs += KFManager->StartKFEffect(300, 300, 300, 300, slot);
    if (LastEffectTime == TickClock) played.push_back(LastEffectName);
    // Nothing is ever drawn, yet the run must still finish and its sounds must still be heard.
    EXPECT_EQ(DrawnCentre().first, -1) << "step " << i;
    Clock->Advance(30);
  }
  ASSERT_EQ(runs, 3);
  // The same lower bound as for a picture that can be drawn: these sounds follow the frame number,
  // not the drawing.
  EXPECT_GE(std::count(played.begin(), played.end(), "CLANG"), 6);
}

// For some arts the kind depends on a level as well as on the stored path kind: the fighter's
// level in a battle, or the own role's level of the art.
TEST_F(EffectTest, TheBattleLevelAndTheOwnLevelOverrideTheEffectKind) {
  struct Case {
    int32_t Art;
    uint8_t PathKind;
    bool Battle;
    int32_t BattleLevel, OwnLevel;
    int32_t Kind;
  };
  // The rows sit on both sides of each limit. Art 191501 changes from 9 to 10 at battle level 50;
  // 550701 becomes 0 at battle level 200, but stays 2 without a battle. Art 552701 goes by the own
  // level: 4 at 0, 9 at 1 and 179, 10 at 180 and 199, 0 at 200.
  const Case cases[] = {
      {191501, 10, false, 0, 0, 9},   {191501, 10, true, 49, 0, 9},  {191501, 10, true, 50, 0, 10},
      {331401, 10, true, 50, 0, 10},  {331402, 3, true, 50, 0, 2},   {550701, 4, true, 199, 0, 2},
      {550701, 4, true, 200, 0, 0},   {550701, 4, false, 200, 0, 2}, {133401, 0, false, 0, 0, 10},
      {212901, 1, false, 0, 0, 10},   {151101, 0, false, 0, 0, 5},   {223001, 1, false, 0, 0, 4},
      {393701, 1, false, 0, 0, 4},    {394201, 0, false, 0, 0, 1},   {552701, 0, false, 0, 179, 9},
      {552701, 0, false, 0, 1, 9},    {552701, 0, false, 0, 180, 10}, {552701, 0, false, 0, 199, 10},
      {552701, 0, false, 0, 200, 0},  {552701, 0, false, 0, 0, 4},   {553201, 0, false, 0, 250, 0},
  };
  // Arts appear in several rows, but their effect entry may be written only once.
  std::set<int32_t> written;
  for (const Case& c : cases)
    if (written.insert(c.Art).second) AddEffect(1, std::to_string(c.Art), KFTestEffect(c.PathKind, 0, 2));
  AddPicture(1, "501");
  Start();
  int32_t owner = 0;
  for (const Case& c : cases) {
    if (c.Battle) {
      DZ_Fight = std::make_unique<TDZ_Fight>();
      DZ_Fight->FFighters1[0].FArtLevel = c.BattleLevel;
    } else {
      // A battle left from the row before would bring its level into this one.
      DZ_Fight.reset();
    }
    // The effect number is the art's id followed by two more digits, so 552701 belongs to art
    // 5527.
    OwnRole->FArts[0].Id = uint16_t(c.Art / 100);
    OwnRole->FArts[0].Level = uint16_t(c.OwnLevel);
    OwnRole->FArtCount = 1;
    // A new owner for each row gives it a slot of its own, so no row finds the one loaded under an
    // earlier row's levels. The rows stay far below the 251 slots at which an art is shared.
    EXPECT_EQ(KindOf(c.Art, ++owner), c.Kind) << c.Art << " battle " << c.Battle << " level "
                                              << c.BattleLevel << " own " << c.OwnLevel;
  }
  // The battle is a global and would outlive this test.
  DZ_Fight.reset();
}
