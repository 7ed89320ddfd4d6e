#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "battle/DZ_Fight_Unit.h"
#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "world/table_seats.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "testkit/chat_window.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/sprite_writer.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// The own man 1 and the men 2 and 250 on a ground map, drawn into an
// 800 x 600 back buffer.
class ManFigure : public ::testing::Test {
protected:
  ManFigure() {
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    OwnRole = std::make_unique<Twb_Role>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FSceneMode = TSceneMode::OpenMap;
    OwnRole->SetId(1);
    for (int32_t id : {1, 2, 250}) wb_Mans->AddMan(id);
    wb_Mans->MyRole = wb_Mans->FindMan(1);
    if (!BackBuffer) {  // the frame picture lives for the program
      BackBuffer = std::make_unique<Twb_PlainPic>();
      BackBuffer->SetSize(800, 600);
    }
    FillRows800(BackBuffer->Bits, 0, 600);
    TickClock = 100000;
  }
  ~ManFigure() override {
    SceneCtrl.reset();
    wb_Mans.reset();
    OwnRole.reset();
    PlayerManager.reset();
    TickClock = 0;
  }
  static Twb_Man& Of(int32_t Id) { return *wb_Mans->FindMan(Id); }
  static TColor565 Pixel(int32_t X, int32_t Y) { return BackBuffer->ScanLine(Y)[X]; }
};

}  // namespace

TEST_F(ManFigure, MarksTakeTurnsEveryTwoSecondsAndTheForcingMarksWin) {
  Twb_Man& man = Of(2);
  // No mark, then one: the single mark leaves the shown mark alone.
  EXPECT_EQ(man.ChooseMark(true), 0);
  man.FStateFlags = 0x08;  // mark 5
  for (uint32_t t : {0u, 2500u, 9000u}) {
    TickClock = 100000 + t;
    EXPECT_EQ(man.ChooseMark(true), 5);
  }
  EXPECT_EQ(man.FShownMark, 0);
  // Marks 2 and 7: 2 for two seconds, then 7, then 2 again.
  man.FStateFlags = 0x03;
  TickClock = 200000;
  EXPECT_EQ(man.ChooseMark(true), 2);
  TickClock = 202000;
  EXPECT_EQ(man.ChooseMark(true), 2);
  TickClock = 202001;
  EXPECT_EQ(man.ChooseMark(true), 7);
  TickClock = 204001;
  EXPECT_EQ(man.ChooseMark(true), 7);
  TickClock = 204002;
  EXPECT_EQ(man.ChooseMark(true), 2);
  // A shown mark no longer listed gives way to the first at once.
  man.FShownMark = 9;
  EXPECT_EQ(man.ChooseMark(true), 2);
  // The shown statuses count only for the figure, the forcing marks last.
  man.FStateFlags = 0;
  man.FShownStates[1] = 1;  // mark 24
  EXPECT_EQ(man.ChooseMark(true), 24);
  EXPECT_EQ(man.ChooseMark(false), 0);
  man.FShownStates[7] = 1;
  EXPECT_EQ(man.ChooseMark(true), 21);
  man.FShownStates[8] = 1;
  EXPECT_EQ(man.ChooseMark(true), 22);
}

TEST_F(ManFigure, PoseFollowsWalkLeapRideAndTheForcingFlag) {
  Twb_Man& man = Of(2);
  EXPECT_EQ(man.ChoosePose(), 7);
  man.FActionState = Twb_Man::Walking;
  EXPECT_EQ(man.ChoosePose(), 1);
  man.FRiding = 1;
  EXPECT_EQ(man.ChoosePose(), 8);
  man.FActionState = Twb_Man::Idle;
  EXPECT_EQ(man.ChoosePose(), 9);
  man.FRiding = 0;
  man.FActionState = Twb_Man::Leaping;
  man.FMoveTime = TickClock - 100;
  man.FLeapPoseTime = 300;
  EXPECT_EQ(man.ChoosePose(), 1);
  man.FLeapPoseTime = 50;
  EXPECT_EQ(man.ChoosePose(), 7);
  man.FActionState = Twb_Man::Idle;
  man.FPoseFlag = 1;
  man.FActionSubState = 3;
  EXPECT_EQ(man.ChoosePose(), 4);
  man.FActionSubState = 7;
  EXPECT_EQ(man.ChoosePose(), 4);
  EXPECT_EQ(man.FPoseFlag, 0);
  EXPECT_EQ(man.ChoosePose(), 7);
}

TEST_F(ManFigure, ShownEquipmentHidesAUniformWornForTheOtherSide) {
  struct Case {
    uint16_t Sect;
    uint8_t Side;
    uint16_t First;
  };
  const Case cases[] = {{10, 1, 500}, {10, 0, 65534}, {10, 2, 65534}, {19, 2, 500}, {19, 1, 65534}, {11, 0, 500}};
  Twb_Man& man = Of(2);
  man.FEquip[0].ItemId = 500;
  man.FEquip[1].ItemId = 600;
  man.FEquip[2].ItemId = 700;
  for (const Case& c : cases) {
    man.FPlayer->FSectId = c.Sect;
    man.FSide = c.Side;
    uint16_t codes[3];
    uint8_t mark = 3;
    man.ShownEquipment(codes, mark);
    EXPECT_EQ(codes[0], c.First) << c.Sect << " side " << int(c.Side);
    EXPECT_EQ(codes[1], 600);
    EXPECT_EQ(codes[2], 700);
    EXPECT_EQ(mark, 3);
  }
  // The night item in slot 3 marks the figure before the third double-hour.
  man.FEquip[1].ItemId = 27068;
  uint16_t codes[3];
  uint8_t mark = 3;
  SceneCtrl->FDoubleHour = 2;
  man.ShownEquipment(codes, mark);
  EXPECT_EQ(mark, 10);
  mark = 3;
  SceneCtrl->FDoubleHour = 3;
  man.ShownEquipment(codes, mark);
  EXPECT_EQ(mark, 3);
}

TEST_F(ManFigure, StaffIdsAreDrawnWithLook250AndHeldArrivalsWait) {
  Of(250).SetLook(7);
  Of(250).DrawFigure(0, 0);
  EXPECT_EQ(Of(250).GetLook(), 250);
  // Held after arriving with an escort: nothing for 2000 ms, then drawn.
  Twb_Man& man = Of(2);
  man.FPosX = 300;
  man.FPosY = 300;
  man.FHoldOn = 1;
  man.FHoldTime = TickClock;
  TickClock += 2000;
  man.DrawFigure(0, 0);
  EXPECT_EQ(man.FHoldOn, 1);
  EXPECT_EQ(Pixel(300, 280), 0);
  TickClock += 1;
  man.DrawFigure(0, 0);
  EXPECT_EQ(man.FHoldOn, 0);
  EXPECT_NE(Pixel(300, 280), 0);  // the figure (its stand-in box without figure data)
}

TEST_F(ManFigure, AHiddenManShowsNoFigureButHisGlowRing) {
  auto ring = std::make_unique<Twb_PlainPic>();
  ring->SetSize(20, 20);
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 20; ++x) ring->ScanLine(y)[x] = 0x0841;
  std::swap(MaskPictures.Pictures[1][0], ring);
  Twb_Man& man = Of(2);
  man.FPosX = 400;
  man.FPosY = 300;
  man.FHidden = 1;
  man.FGlowLevel = 2;
  man.DrawFigure(0, 0);
  std::swap(MaskPictures.Pictures[1][0], ring);
  EXPECT_EQ(Pixel(400, 300), 0x0841);  // the ring, centred on the feet
  EXPECT_EQ(Pixel(400, 280), 0);       // no figure above them
  // A man of kind 10 shows nothing at all.
  FillRows800(BackBuffer->Bits, 0, 600);
  man.FKindFlags = 10;
  man.DrawFigure(0, 0);
  EXPECT_EQ(Pixel(400, 300), 0);
}

TEST_F(ManFigure, OnTheRaceMapMerchantsRaceAsPlainFiguresAndNoOneElseIsDrawn) {
  Twb_Man& man = Of(2);
  man.FPosX = 400;
  man.FPosY = 300;
  man.DrawFigure(0, 0);
  EXPECT_EQ(Pixel(400, 280), 0xFB20);  // off the race: the figure's stand-in box
  FillRows800(BackBuffer->Bits, 0, 600);
  OwnRole->FRaceMode = 1;
  const struct {
    uint8_t Look, Racing;
  } cases[] = {{11, 1}, {18, 1}, {138, 128}, {145, 128}, {19, 19}, {137, 137}};
  for (const auto& c : cases) {
    man.SetLook(c.Look);
    man.DrawFigure(0, 0);
    EXPECT_EQ(man.GetLook(), c.Racing) << int(c.Look);
  }
  EXPECT_EQ(Pixel(400, 280), 0);  // not one of the race list's racers
}

// On the race map every character drawn also draws the figures held in the
// race list: standing at their fixed points facing 5, then, once they part,
// moving apart by 20 pixels a draw (odd records right facing 6, even ones
// left facing 2) until they are 230 apart. A hidden character draws none.
TEST_F(ManFigure, TheRaceListsFiguresStandThenPartWithEveryCharacterDrawn) {
  SpriteDataFolder data;
  data.AddEntry("role\\NPC.mrg", "role\\30000w.cp", MarkerCpEntry(8, 8, 8, 0, 0, 0x4000));
  std::unique_ptr<Tmainrole> previous = std::move(MainRole);
  MainRole = data.MakeComposer();
  Twb_Role& role = *OwnRole;
  role.FRaceMode = 1;
  for (int i = 0; i < 7; ++i) role.FRaceFigures[i].Id = 100030000;
  role.FRaceFigures[3].Id = 2;  // a racer, not a figure
  Twb_Man& man = Of(2);
  man.FPosX = 5000;  // the man himself stays out of view
  man.FPosY = 5000;
  // The facing drawn near the fixed point of record i shifted by Dx, -1
  // for none; the marker colours tell the facing.
  const int32_t camX = 1000, camY = 800;
  const auto facingNear = [&](int i, int32_t Dx) {
    const int32_t points[7] = {1060, 1120, 1180, 1240, 1300, 1360, 1420};
    const int32_t cx = points[i] - camX + Dx, cy = 1000 - camY;
    for (int32_t y = cy - 120; y < cy + 40; ++y)
      for (int32_t x = cx - 25; x < cx + 25; ++x) {
        const TColor565 c = Pixel(x, y);
        if (c > 0x4000 && c <= 0x4000 + 64) return int((c - 0x4001) / 8);
      }
    return -1;
  };
  const auto draw = [&] {
    FillRows800(BackBuffer->Bits, 0, 600);
    man.DrawFigure(camX, camY);
  };
  role.FFigureFlagByte = 1;
  role.FFigureFlag1 = 1;
  draw();
  for (int i = 0; i < 7; ++i) EXPECT_EQ(facingNear(i, 0), i == 3 ? -1 : 5) << i;
  // Past the first map entry's flag byte nothing is drawn.
  role.FFigureFlagByte = 2;
  draw();
  EXPECT_EQ(facingNear(0, 0), -1);
  role.FFigureFlagByte = 1;
  role.FFigureFlag2 = 1;
  draw();
  EXPECT_EQ(role.FFigureSpread, 20);
  EXPECT_EQ(facingNear(0, 0), 6);
  EXPECT_EQ(facingNear(1, 0), 2);
  role.FFigureSpread = 100;
  draw();
  EXPECT_EQ(role.FFigureSpread, 120);
  EXPECT_EQ(facingNear(0, 100), 6);
  EXPECT_EQ(facingNear(1, -100), 2);
  EXPECT_EQ(facingNear(6, 100), 6);
  man.FHidden = 1;
  draw();
  EXPECT_EQ(role.FFigureSpread, 120);
  man.FHidden = 0;
  role.FFigureSpread = 240;
  draw();
  EXPECT_EQ(role.FFigureSpread, 240);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(facingNear(i, i % 2 ? -240 : 240), -1) << i;
  MainRole = std::move(previous);
}

TEST_F(ManFigure, TitleListsGiveTheFigureRankAndAuras) {
  PlayerManager->FFigureRankIds[2] = 2;
  PlayerManager->FAuraIds[0] = 250;
  PlayerManager->FWorldTitleIds[1] = 2;
  PlayerManager->FAuraList = {7, 250};
  EXPECT_EQ(Of(2).GetFigureRank(), 3);
  EXPECT_EQ(Of(1).GetFigureRank(), 0);
  EXPECT_TRUE(Of(2).IsWorldTitleHolder());
  EXPECT_FALSE(Of(250).IsWorldTitleHolder());
  EXPECT_TRUE(Of(250).HasTitleAura());
  EXPECT_TRUE(Of(250).IsInAuraList());
  EXPECT_FALSE(Of(2).IsInAuraList());
}

TEST_F(ManFigure, ATournamentPieceWornShowsTheItemAurasUnlessATitleAuraShows) {
  auto strip = [](int32_t W, int32_t H, uint16_t Colour) {
    auto p = std::make_unique<Twb_Mem8bit>();
    p->AllocPixels(W, H);
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x) p->ScanLine(y)[x] = Colour;
    return p;
  };
  wb_Mans->GlowPic = strip(150, 300, 0x0020);    // two frames of 150 x 150
  wb_Mans->AuraPic[0] = strip(200, 400, 0x0800);  // two frames of 200 x 200
  Twb_Man& man = Of(2);
  man.FPosX = 400;
  man.FPosY = 300;
  man.FHidden = 1;  // the auras show without the figure
  man.DrawFigure(0, 0);
  EXPECT_EQ(Pixel(310, 160), 0);  // no tournament piece, no aura
  man.FEquip[2].ItemId = 12020;
  man.FItemAuraFrames[0] = 1;
  man.DrawFigure(0, 0);
  EXPECT_EQ(Pixel(310, 160), 0x0800);  // the large strip alone: (-100, -150)
  EXPECT_EQ(Pixel(330, 185), 0x0820);  // both strips: the small one at (-75, -120)
  EXPECT_EQ(Pixel(320, 185), 0x0800);
  // A world-title holder or a title-aura holder shows no item aura.
  for (int32_t* list : {PlayerManager->FWorldTitleIds, PlayerManager->FAuraIds}) {
    FillRows800(BackBuffer->Bits, 0, 600);
    list[0] = 2;
    man.DrawFigure(0, 0);
    EXPECT_EQ(Pixel(310, 160), 0);
    list[0] = 0;
  }
}

// The three-layer aura stands over the character wherever the view is: its
// first layer's frame of 200 x 200 at (-100, -150) from the feet on the
// screen.
TEST_F(ManFigure, TheThreeLayerAuraIsDrawnOverTheCharacterInAScrolledView) {
  Twb_Man& man = Of(2);
  man.FPosX = 900;
  man.FPosY = 700;
  man.FHidden = 1;
  auto layer = std::make_unique<Twb_Mem8bit>();
  layer->AllocPixels(200, 400);
  for (int32_t y = 0; y < 400; ++y)
    for (int32_t x = 0; x < 200; ++x) layer->ScanLine(y)[x] = 0x0800;
  man.FAura[0].Picture = std::move(layer);
  man.FAura[2].Tick = TickClock;  // no step yet: frame 0
  man.FAuraOn = 1;
  man.DrawFigure(500, 400);  // the feet at (400, 300) on the screen
  EXPECT_EQ(Pixel(300, 150), 0x0800);
  EXPECT_EQ(Pixel(499, 349), 0x0800);
  EXPECT_EQ(Pixel(299, 150), 0);
  EXPECT_EQ(Pixel(500, 349), 0);
}

TEST_F(ManFigure, TheMarkerAnimationStepsOnItsIntervalAndWraps) {
  Twb_Man& man = Of(2);
  man.FEffectFlags = 4;
  man.FEffectInterval = 180;
  man.FEffectTime = TickClock;
  man.FEffectFrame = 13;
  TickClock += 180;
  man.DrawFigure(0, 0);
  EXPECT_EQ(man.FEffectFrame, 13);
  TickClock += 1;
  man.DrawFigure(0, 0);
  EXPECT_EQ(man.FEffectFrame, 0);
  EXPECT_EQ(man.FEffectTime, TickClock);
}

TEST_F(ManFigure, AFlightSpeedsUpBeforeItsEndAndThenComesDown) {
  Twb_Man& man = Of(2);
  man.FPosX = 300;
  man.FPosY = 200;
  man.FEffectFlags = 2;
  Twb_Man::TFlight& f = man.FFlight;
  f.Active = 1;
  f.Duration = 40;
  f.StartTick = TickClock;
  f.Speed = 120;
  f.Height = 50;
  f.FrameInterval = 100;
  TickClock += 36000;
  man.DrawFigure(0, 0);
  EXPECT_EQ(f.Speed, 120);
  TickClock += 501;
  man.DrawFigure(0, 0);
  EXPECT_EQ(f.Speed, 255);
  TickClock += 3500;
  man.DrawFigure(0, 0);
  EXPECT_EQ(f.Descending, 1);
  EXPECT_EQ(f.Speed, 100);
  EXPECT_EQ(man.FDestY, 250);
  // On the way down the height is what is left to the ground.
  man.FPosY = 230;
  man.DrawFigure(0, 0);
  EXPECT_EQ(f.Height, 20);
}

TEST_F(ManFigure, SeatedPlayersOfAGameTableAreOnlyTheirSeatsSprite) {
  SceneCtrl->FSceneMode = TSceneMode::Town;
  Of(1).NowMap = 17011;
  GameTableSeats[1] = {2, 3};
  Twb_Man& man = Of(2);
  man.FPosX = 300;
  man.FPosY = 300;
  man.FGlowLevel = 0;
  man.DrawFigure(0, 0);
  EXPECT_EQ(Pixel(300, 280), 0);
  GameTableSeats[1] = {};
  man.DrawFigure(0, 0);
  EXPECT_NE(Pixel(300, 280), 0);
}

namespace {

// A pill timer started Seconds ago for Length seconds.
void StartPill(KTime& Timer, int32_t Length, int32_t Seconds) {
  Timer.FPeriodOn = 1;
  Timer.FSeconds = Length;
  Timer.FStamp = EncodeDateTime(CurrentClock().Now()) - Seconds / 86400.0;
}

}  // namespace

// Inside the caves the own man's drawing uses a training pill from the
// shortcut pages: the bar turns to the page holding it, the use request
// goes out, the two-hour timer starts and the slot is emptied; with no pill
// on any page the automatic use stops.
TEST_F(ManFigure, TheOwnManUsesHisTrainingPillFromTheShortcutPagesInsideTheCaves) {
  ScopedTestClock clock;
  ScopedRequestBuilder requests;
  MakeChatWindow();
  GameSet = std::make_unique<Twb_GameSet>();
  ControlForm = std::make_unique<Twb_ControlForm>();
  Twb_Role& role = *OwnRole;
  Twb_Man& own = Of(1);
  own.NowMap = 13000;
  const auto lastNotice = [] { return QueuedNotices().empty() ? std::string() : QueuedNotices().back().Text; };
  // Page 1 is shown; the pill waits in slot 5 of page 3, beside a blade.
  GameSet->FShortcutPages[0][0] = TShortcutSlot{31, 9, 1, 1, 0, 0, 1};
  GameSet->FShortcutPages[2][0] = TShortcutSlot{31, 9, 1, 1, 0, 0, 3};
  GameSet->FShortcutPages[2][4] = TShortcutSlot{28203, 0x0102, 3, 1, 0, 0, 3};
  ControlForm->LoadShortcutPage();
  role.FAutoTrainPill = 1;

  own.DrawFigure(0, 0);
  EXPECT_EQ(requests.Queued(), std::vector<std::string>{std::string("\x0B\x2B\x6E\x02\x01\x03\x01\0\0\0\0", 11)});
  EXPECT_EQ(GameSet->FShortcutPage, 3);  // two turns, and the bar stays there
  EXPECT_EQ(role.FShortcuts[4].ItemId, 0);
  EXPECT_EQ(role.FShortcuts[0].ItemId, 31);
  EXPECT_TRUE(role.FTimer2->FPeriodOn);
  EXPECT_EQ(role.FTimer2->FSeconds, 7200);
  EXPECT_EQ(lastNotice(), GB("「练功丹」药效开始"));
  EXPECT_EQ(role.FAutoTrainPill, 1);
  // While the timer runs nothing more is used.
  requests.Clear();
  own.DrawFigure(0, 0);
  EXPECT_TRUE(requests.Queued().empty());

  // No inner-power pill on any of the fifty pages: the search comes back to
  // the page it started on, sends nothing and stops the automatic use.
  role.FAutoInnerTrainPill = 1;
  own.DrawFigure(0, 0);
  EXPECT_TRUE(requests.Queued().empty());
  EXPECT_EQ(GameSet->FShortcutPage, 3);
  EXPECT_EQ(role.FAutoInnerTrainPill, 0);
  EXPECT_FALSE(role.FTimer3->FPeriodOn);
  EXPECT_EQ(lastNotice(), GB("停止,自动使用「内力练功丹」"));
  ControlForm.reset();
  GameSet.reset();
  FreeChatWindow();
}

TEST_F(ManFigure, TheOwnMansPillTimersEndWhenTheirTimeIsUpOrHeLeavesTheCaves) {
  ScopedTestClock clock;
  ScopedRequestBuilder requests;
  MakeChatWindow();
  Twb_Role& role = *OwnRole;
  Twb_Man& own = Of(1);
  const auto drawOwn = [&](int32_t Map) {
    own.NowMap = Map;
    own.DrawFigure(0, 0);
  };
  const auto lastNotice = [] { return QueuedNotices().empty() ? std::string() : QueuedNotices().back().Text; };

  // Exactly its length is not yet over; one second more is.
  StartPill(*role.FTimer1, 1200, 1200);
  drawOwn(1000);
  EXPECT_TRUE(role.FTimer1->FPeriodOn);
  StartPill(*role.FTimer1, 1200, 1201);
  drawOwn(1000);
  EXPECT_FALSE(role.FTimer1->FPeriodOn);
  EXPECT_EQ(lastNotice(), GB("「煞气不减丹」药效已过"));

  // The training pill lasts inside the caves and ends on leaving them.
  StartPill(*role.FTimer2, 7200, 10);
  drawOwn(13185);
  EXPECT_TRUE(role.FTimer2->FPeriodOn);
  drawOwn(13186);
  EXPECT_FALSE(role.FTimer2->FPeriodOn);
  EXPECT_EQ(lastNotice(), GB("离开练功山洞，「练功丹」药效结束"));
  StartPill(*role.FTimer3, 7200, 7201);
  drawOwn(13000);
  EXPECT_FALSE(role.FTimer3->FPeriodOn);
  EXPECT_EQ(lastNotice(), GB("「内力练功丹」药效已过"));

  // Automatic use stops outside the caves.
  role.FAutoInnerTrainPill = 1;
  drawOwn(12999);
  EXPECT_EQ(role.FAutoInnerTrainPill, 0);
  EXPECT_EQ(lastNotice(), GB("停止,自动使用「内力练功丹」"));

  // The fourth timer tells the server; another man's drawing tests nothing.
  StartPill(*role.FTimer4, 60, 61);
  Of(2).DrawFigure(0, 0);
  EXPECT_TRUE(role.FTimer4->FPeriodOn);
  EXPECT_TRUE(requests.Queued().empty());
  drawOwn(1000);
  EXPECT_FALSE(role.FTimer4->FPeriodOn);
  EXPECT_EQ(requests.Queued(), std::vector<std::string>{std::string("\x31\x07", 2)});
  FreeChatWindow();
}
