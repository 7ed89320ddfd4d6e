/*
 * Checks the character effects without a gateway: message bodies go straight into the receive
 * table, the test moves TickClock by hand, and the results are read from the men's fields, the
 * recorded message boxes and the queued requests. The ManEffects fixture builds the global
 * managers with an own man, 1001, and another, 7, for each test. The two ManSpecialFigure tests
 * stand apart from it: they write small sprite archives, draw into a picture of their own and
 * count pixels. All of them work on program globals, so each test has to put back or release what
 * it has set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/groleuse.h"
#include "engine/wb_graph.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/data_folder.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/sprite_writer.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

class ManEffects : public ::testing::Test {
protected:
  // The global objects must be there before the first message, since the handlers and the effects
  // reach the men, the role and the menu through them.
  void SetUp() override {
    InstallGameSeams();
    RegisterAllHandlers(Table);
    // Time stands still unless a test moves it, so the limits can be tested to the millisecond.
    TickClock = 50000;
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    StageCtrl->FOwnId = 1001;
    // After the stage controller, whose connection it replaces.
    Requests = std::make_unique<ScopedRequestBuilder>();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(1001);
    // Both men belong to wb_Mans, so the plain pointers Own and Other are good only until TearDown
    // releases it.
    Own = wb_Mans->GetMan(wb_Mans->AddMan(1001));
    wb_Mans->MyRole = Own;
    Other = wb_Mans->GetMan(wb_Mans->AddMan(7));
  }
  // Requests goes first, while the stage controller whose connection it replaced is still alive.
  // The clock returns to 0 for the tests that follow.
  void TearDown() override {
    Requests.reset();
    OwnRole.reset();
    wb_Mans.reset();
    PlayerManager.reset();
    MenuHandler.reset();
    StageCtrl.reset();
    TickClock = 0;
  }
  void Receive(uint8_t Code, const std::string& Body) { Table.Dispatch(*StageCtrl, Code, Body); }
  // Flash effect Index (0-based) without a picture, with Frames frames of
  // 100 ms side by side.
  void SetFlashEffect(int Index, uint8_t Frames) {
    // Index counts from 0 as in FlashTable; the man's slot for it is Index + 1.
    Twb_ManManager::TFlashEffect& effect = wb_Mans->FlashTable[Index];
    effect.Picture.reset();
    effect.FrameCount = Frames;
    effect.PlayMode = 1;
    effect.Width = effect.Height = 320;
    // A step needs more than 100 ms, which is why the tests move the clock by 101. An effect
    // without frames has interval 0.
    effect.Interval = Frames ? 100 : 0;
  }
  // The travel archives with one-frame entries.
  void WriteTravelArchives() {
    // SetFightAnimation only needs the entries to load, so one picture of 2 x 2 pixels serves for
    // all three.
    Pic8EntryFields f;
    f.Width = f.Height = 2;
    f.Palette = {0, 0xFFFF};
    f.Packed = PackPic8Rows({1, 1, 1, 1}, 2, 2);
    const std::string entry = BuildPic8Entry(f);
    MrgWriter three, one, four;
    // The names are those SetFightAnimation asks for: "179" for the lift, "002" for the small
    // arrival, "242" for the large one.
    three.Add("179", entry);
    one.Add("002", entry);
    four.Add("242", entry);
    Files::CreateDirectory(Data.Path() + "pic");
    three.Write(Data.Path() + "pic\\KongFu3.mrg");
    one.Write(Data.Path() + "pic\\KongFu.mrg");
    four.Write(Data.Path() + "pic\\KongFu4.mrg");
  }
  ReceiveTable Table;
  ScopedDataFolder Data;
  ScopedMessageRecorder Boxes;
  // Held by pointer so that it can be made after the stage controller and released before it.
  std::unique_ptr<ScopedRequestBuilder> Requests;
  Twb_Man* Own = nullptr;
  Twb_Man* Other = nullptr;
};

// Inner code 33, the man's id and a byte B that chooses the kind: in these tests 0 gives kind 3, 1
// gives kind 0 and 2 gives kind 1.
std::string TravelBody(int32_t Id, uint8_t B) { return BodyBuilder().U8(33).I32(Id).U8(B).Text(); }

TEST_F(ManEffects, TravelMessageStartsByItsByte) {
  WriteTravelArchives();
  Receive(185, TravelBody(7, 0));
  EXPECT_EQ(Other->FFightAnim, 1);
  EXPECT_EQ(Other->FFightAnimKind, 3);
  EXPECT_EQ(Other->FActionState, Twb_Man::TravelFlight);
  EXPECT_TRUE(Other->FFightLiftPic);
  EXPECT_TRUE(Other->FFightArrivalPic);
  // A running animation does not start again; a body of other than five
  // bytes does nothing.
  Receive(185, TravelBody(7, 1));
  // B = 1 would have given kind 0, so the old 3 shows that the second message was ignored.
  EXPECT_EQ(Other->FFightAnimKind, 3);
  // The extra letter makes six bytes after the inner code.
  Receive(185, TravelBody(1001, 1) + "x");
  EXPECT_EQ(Own->FFightAnim, 0);
  Receive(185, TravelBody(1001, 1));
  EXPECT_EQ(Own->FFightAnimKind, 0);
  // Modal is expected only now, as the own man's flight holds the windows.
  EXPECT_TRUE(MenuHandler->FModal);
}

TEST_F(ManEffects, AMissingArchiveEndsTheAnimation) {
  // No archives have been written, so the start fails at its first check. The single text below
  // also shows that it returned there and did not go on to the arrival archive.
  Receive(185, TravelBody(1001, 0));
  EXPECT_EQ(Own->FFightAnim, 0);
  EXPECT_EQ(Own->FActionState, 0);
  EXPECT_FALSE(MenuHandler->FModal);
  EXPECT_EQ(Boxes.Texts, std::vector<std::string>{"No Kongfu3.mrg"});
}

TEST_F(ManEffects, AnArchiveWithoutTheArrivalEntryEndsTheAnimation) {
  WriteTravelArchives();
  MrgWriter four;
  // The archive exists, which passes the file check, but has no "242"; the start must then end at
  // the missing picture.
  four.Add("241", BuildPic8Entry(Pic8EntryFields{}));
  four.Write(Data.Path() + "pic\\KongFu4.mrg");
  Receive(185, TravelBody(1001, 1));  // kind 0 arrives with KongFu4's "242"
  EXPECT_EQ(Own->FFightAnim, 0);
  EXPECT_EQ(Own->FActionState, 0);
  EXPECT_FALSE(MenuHandler->FModal);
}

TEST_F(ManEffects, TheOwnFlightSendsItsRequestAndEnds) {
  WriteTravelArchives();
  // Set before the message, because the start takes the man's Y as the ground line.
  Own->SetY(500);
  OwnRole->FTeleportPlace = 9;
  Receive(185, TravelBody(1001, 2));  // kind 1: the small arrival, 12 frames
  ASSERT_EQ(Own->FFightAnimKind, 1);
  TickClock += 1500;
  Own->TickFlight();
  EXPECT_EQ(Own->FAnchorY, 500 - 71);  // raised by sin(0.25 pi) x 100
  // Together 3199 ms: arrival frame 11, the last one, is still showing and nothing may have been
  // sent.
  TickClock += 500 + 12 * 100 - 1;
  Own->TickFlight();
  EXPECT_TRUE(Requests->Queued().empty());
  // At 3200 ms the frame number is 12, which ends the small arrival and sends the request.
  TickClock += 1;
  Own->TickFlight();
  // Hex 99 is code 153 and hex 21 the command 33 of the small arrival.
  EXPECT_EQ(Requests->Queued(), std::vector<std::string>{Hex("99 21 00")});
  EXPECT_FALSE(Own->FFightArrivalPic);
  EXPECT_EQ(OwnRole->FTeleportPending, 1);
  // The first millisecond past the 9999 limit; the request is still pending, so the flight must
  // end by itself.
  TickClock = Own->FFightStartTime + 10000;
  Own->TickFlight();
  EXPECT_EQ(Own->FFightAnim, 0);
  EXPECT_FALSE(MenuHandler->FModal);
  EXPECT_EQ(Own->GetY(), 500);
}

TEST_F(ManEffects, AuraRunsFiftySteps) {
  Receive(188, BodyBuilder().U8(65).I32(7).Text());
  ASSERT_EQ(Other->FAuraOn, 1);
  int step = 0;
  // The limit of 100 only keeps a broken aura from looping for ever.
  while (Other->FAuraOn && step < 100) {
    // One millisecond more than the 200 that do not yet count, so each draw makes exactly one
    // step.
    TickClock += 201;
    Other->DrawAuraEffect(0, 0);
    ++step;
    // Steps 4 and 5 enclose the start of the second layer, 25 and 26 that of the third, which
    // begins when the second has counted to 22.
    if (step == 4) { EXPECT_EQ(Other->FAuraSteps[1], 0); }
    if (step == 5) { EXPECT_EQ(Other->FAuraSteps[1], 1); }
    if (step == 25) { EXPECT_EQ(Other->FAuraSteps[2], 0); }
    if (step == 26) { EXPECT_EQ(Other->FAuraSteps[2], 1); }
  }
  EXPECT_EQ(step, 50);
  // A sum of 0 shows that all three counters were set back for the next aura.
  EXPECT_EQ(Other->FAuraSteps[0] + Other->FAuraSteps[1] + Other->FAuraSteps[2], 0);
  // 200 ms is not a step.
  Other->FAuraOn = 1;
  // Only the third layer's tick is set, as it times the whole aura.
  Other->FAura[2].Tick = TickClock;
  TickClock += 200;
  Other->DrawAuraEffect(0, 0);
  EXPECT_EQ(Other->FAuraSteps[0], 0);
}

TEST_F(ManEffects, FlashSlotsPlayOnceOrLoop) {
  // The lengths are chosen so that 24 steps are one full round of the first effect and three of
  // the second.
  SetFlashEffect(0, 24);
  SetFlashEffect(1, 8);
  // Inner code 5: slot index 0 and 1 on for man 7, index 7 ignored.
  Receive(189, BodyBuilder().U8(69).U8(5).I32(7).U8(0).U8(1).I32(7).U8(1).U8(1).I32(7).U8(7)
                   .U8(1).Text());
  // Index 0 in the message is slot 1 of the man, index 1 is slot 2; index 7 would be slot 8, past
  // the last one.
  EXPECT_TRUE(Other->FFlashEffects[1].Active);
  EXPECT_TRUE(Other->FFlashEffects[2].Active);
  for (int i = 0; i < 24; ++i) {
    TickClock += 101;
    Other->TickFlashEffects();
  }
  // Both are at the end of a round here, but only the first was started to play once; the second
  // goes on at frame 0.
  EXPECT_FALSE(Other->FFlashEffects[1].Active);
  EXPECT_TRUE(Other->FFlashEffects[2].Active);
  EXPECT_EQ(Other->FFlashEffects[2].Frame, 0);
  // A missing picture: frame count 0, the frame never grows.
  Receive(189, BodyBuilder().U8(69).U8(7).I32(1001).Text());
  // The frame count is taken away after the effect was switched on: the next step must neither
  // leave frame 0 nor keep a one-time effect active.
  SetFlashEffect(0, 0);
  TickClock += 101;
  Own->TickFlashEffects();
  EXPECT_EQ(Own->FFlashEffects[1].Frame, 0);
  EXPECT_FALSE(Own->FFlashEffects[1].Active);
}

TEST_F(ManEffects, SelectorsOwlsAndPredicates) {
  // The body is a row of id and value pairs; no man has the id 99, and that pair must do no harm
  // to the first.
  Receive(169, BodyBuilder().U8(187).I32(7).U8(4).I32(99).U8(2).Text());
  Receive(169, BodyBuilder().U8(188).I32(7).U8(6).Text());
  EXPECT_EQ(Other->FTrailSprite, 4);
  EXPECT_EQ(Other->FHeadIcon, 6);
  Receive(188, BodyBuilder().U8(59).I32(7).I32(1001).Text());
  EXPECT_EQ(Own->FEffectFlag, 1);
  Receive(188, BodyBuilder().U8(58).I32(1001).Text());
  EXPECT_EQ(Own->FEffectFlag, 0);
  EXPECT_FALSE(Twb_Man::IsSpecialSceneBannedItem(0));
  // Inside the run 11068 to 11077; 11078 below is the first id after it.
  EXPECT_TRUE(Twb_Man::IsSpecialSceneBannedItem(11070));
  // Not in the method's own runs, so the answer comes from the list in Twb_Role.
  EXPECT_TRUE(Twb_Man::IsSpecialSceneBannedItem(12020));
  EXPECT_FALSE(Twb_Man::IsSpecialSceneBannedItem(11078));
  Other->FEquip[2].ItemId = 12020;
  EXPECT_TRUE(Other->HasItemAura());
  TickClock += 81;
  Other->TickEffectFrames();
  EXPECT_EQ(Other->FItemAuraFrames[0], 1);
}

TEST_F(ManEffects, StallSignSkipsEmptyLinesEveryThreeSeconds) {
  Twb_Man::TStallSign& sign = Other->FStallSign;
  sign.Lines[0] = "a";
  sign.Lines[2] = "c";
  sign.LineCount = 3;
  sign.AnchorX = 500;
  sign.AnchorY = 300;
  sign.Tick = TickClock;
  TickClock += 3001;
  // The draw returns at the missing flag, before the timer, so the 3001 ms are still due for the
  // next call.
  Other->DrawStallSign(0, 0);  // no stall mark: nothing
  EXPECT_EQ(sign.Shown, 0);
  Other->FEffectFlags = 8;
  Other->DrawStallSign(0, 0);
  EXPECT_EQ(sign.Shown, 2);
  // Exactly 3000 ms is not enough; the millisecond added below is.
  TickClock += 3000;
  Other->DrawStallSign(0, 0);
  EXPECT_EQ(sign.Shown, 2);
  TickClock += 1;
  Other->DrawStallSign(0, 0);
  EXPECT_EQ(sign.Shown, 0);  // past the fifth line, the first again
  // Outside the screen's margin the sign stands still.
  TickClock += 3001;
  // The view's corner puts the anchor at x = 500 - 701 = -201, and in the next call at y = 300 -
  // 421 = -121, each one pixel past the margin.
  Other->DrawStallSign(701, 0);
  Other->DrawStallSign(0, 421);
  EXPECT_EQ(sign.Shown, 0);
  // Now the anchor is at (-200, -120), just inside. The timer was not touched outside, so the line
  // changes at once.
  Other->DrawStallSign(700, 420);
  EXPECT_EQ(sign.Shown, 2);
  sign.LineCount = 0;
  TickClock += 3001;
  Other->DrawStallSign(0, 0);
  EXPECT_EQ(sign.Shown, 2);
}

// A special figure of its own picture: the three-quarter variant draws the
// sprite at three-quarter size, as the figure it replaces on ground maps.
TEST(ManSpecialFigure, TheSmallVariantDrawsAtThreeQuarterSize) {
  SpriteDataFolder data;
  // An 8 x 8 sprite has 64 pixels at full size and 6 x 6 = 36 at three quarters, which are the two
  // counts expected below.
  data.AddEntry("role\\NPC.mrg", "role\\30000w.cp", MarkerCpEntry(8, 8, 8, 0, 0, 0x4000));
  MainRole = data.MakeComposer();
  // The program's frame picture comes back afterwards: later tests draw
  // into it.
  std::unique_ptr<Twb_PlainPic> previous = std::move(BackBuffer);
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  wb_Mans = std::make_unique<Twb_ManManager>();
  Twb_Man& man = *wb_Mans->GetMan(wb_Mans->AddMan(7));
  man.PlaceAt(400, 300, 0);
  man.FSpecialPic = 1;
  // Above 10000, so it is a sprite, and outside the 41000 and 43000 groups, for which pose 1 would
  // fall back to the man's normal look.
  man.FSpecialPicId = 30000;
  uint16_t codes[3] = {};
  const auto drawn = [&](bool Small) {
    // Wiped before each draw, or the pixels of the full-size figure would be counted with the
    // small one.
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) BackBuffer->ScanLine(y)[x] = 0;
    if (Small)
      man.DrawSpecialFigureSmall(0, 0, 0, codes, 1);
    else
      man.DrawSpecialFigure(0, 0, 0, codes, 1);
    int32_t n = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) n += BackBuffer->ScanLine(y)[x] != 0;
    return n;
  };
  EXPECT_EQ(drawn(false), 64);
  EXPECT_EQ(drawn(true), 36);
  wb_Mans.reset();
  BackBuffer = std::move(previous);
  MainRole.reset();
}

// A special picture below 10000 rides the travel animation as the composed
// figure of that look in the pose it is given: a standing figure (pose 7)
// stays in the standing body, not in the sprites' stand (2).
TEST(ManSpecialFigure, TheTravelAnimationDrawsASpecialLookInItsOwnPose) {
  SpriteDataFolder data;
  // The two poses get colours from separate ranges, so counting the colours tells which body was
  // drawn.
  constexpr uint16_t Stand = 0x2000, Two = 0x2400;
  data.AddEntry("role\\boy07.mrg", "role\\m70000.cp7", MarkerCpEntry(2, 6, 10, -3, -10, Stand));
  data.AddEntry("role\\boy07.mrg", "role\\m70000.cp2", MarkerCpEntry(2, 6, 10, -3, -10, Two));
  Pic8EntryFields f;
  f.Width = f.Height = 2;
  // The travel pictures use a colour outside both counted ranges, so the lift strip cannot pass
  // for a figure.
  f.Palette = {0, 0x0001};
  f.Packed = PackPic8Rows({1, 1, 1, 1}, 2, 2);
  data.AddEntry("pic\\KongFu3.mrg", "179", BuildPic8Entry(f));
  data.AddEntry("pic\\KongFu.mrg", "002", BuildPic8Entry(f));
  MainRole = data.MakeComposer();
  std::unique_ptr<Twb_PlainPic> previous = std::move(BackBuffer);
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  wb_Mans = std::make_unique<Twb_ManManager>();
  Twb_Man& man = *wb_Mans->GetMan(wb_Mans->AddMan(7));
  man.PlaceAt(400, 300, 4);
  man.FSpecialPic = 1;
  // Below 10000, so the flight takes it as look 7 of the composed figure, whose files are the two
  // added above.
  man.FSpecialPicId = 7;
  // Kind 3 has the small arrival and so needs "002". The entries must be written before this call,
  // which would otherwise end the flight at once.
  man.SetFightAnimation(1, 3);
  ASSERT_EQ(man.FActionState, Twb_Man::TravelFlight);
  const auto count = [](uint16_t Base) {
    int32_t n = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) {
        const uint16_t c = BackBuffer->ScanLine(y)[x];
        // Counts the 16 values just above Base, which keeps the black ground and the other pose's
        // colours out.
        n += c > Base && c <= Base + 16;
      }
    return n;
  };
  uint16_t codes[3] = {65534, 0, 0};
  // The clock has not moved since the start, so the arrival frame is 0 and the figure is still
  // shown.
  man.DrawFightAnimation(0, 0, 0, codes, 7);
  EXPECT_GT(count(Stand), 0);
  EXPECT_EQ(count(Two), 0);
  wb_Mans.reset();
  BackBuffer = std::move(previous);
  MainRole.reset();
}

}  // namespace
