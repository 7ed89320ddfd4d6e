// The sea headquarters on the map: the facilities a list builds, their looks
// by value, who sees and may enter them, a battery's shot, the gates beside
// the ships, the jumping numbers, and the battle messages (188/82-90).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/notice.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/chat_window.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/seazone_bodies.h"
#include "testkit/wire_frames.h"
#include "travel/seazone.h"
#include "travel/ships.h"

namespace {

using namespace SeaZoneBodies;
using Strings = std::vector<std::string>;

// Gate 1, a fort, a battery and a big mine.
const std::vector<Facility> Layout = {
    {20, 5344, 5584, 8000}, {30, 7000, 4000, 3999}, {40, 7100, 4100, 2000}, {50, 6000, 5000, 1}};

class SeaFacilities : public ItemWindowsFixture {
protected:
  SeaFacilities() {
    RegisterAllHandlers(FTable);
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    MirtDraw = std::make_unique<TMirt_Draw>();
    MakeSeaPatch(*MirtDraw);
    SceneCtrl->FMapNo = 9857;
    SceneCtrl->FSceneMode = TSceneMode::OpenMap;
    BoatManager = std::make_unique<TDorv_BoatManager>();
    BoatManager->OwnShipId = 1001;
    BoatManager->AddBoat(1001, 3, "Sea", 6500, 4500, 100, 100);
    BoatManager->AddBoat(2002, 3, "Other", 9000, 9000, 100, 100);
    TickClock = 5000;
  }
  ~SeaFacilities() override {
    AmmuManager.reset();
    BoatManager.reset();
    HighLevelSkill.reset();
    MirtDraw.reset();
    MapCtrl.reset();
  }
  void Receive194(const std::string& Body) { FTable.Dispatch(*StageCtrl, 194, Body); }
  void Receive188(const std::string& Body) { FTable.Dispatch(*StageCtrl, 188, Body); }
  void Load(const std::vector<Facility>& List = Layout) { Receive194(Hex("01") + FacilityList(List)); }
  static Tpelk_SeaZoneEqu& F(uint32_t Number) { return *BoatManager->FacilityOfNumber(Number); }
  static TDorv_Boat& Own() { return *BoatManager->OwnShip; }
  ReceiveTable FTable;
};

TEST_F(SeaFacilities, TheListBuildsFacilitiesWithTheirLooksAndTheMark) {
  Load();
  ASSERT_EQ(BoatManager->FacilityCount, 4);
  EXPECT_EQ(F(1).FPicture, 41195);
  EXPECT_EQ(F(2).FPicture, 41202);  // a fort below 4000
  EXPECT_EQ(F(2).FName, GB("炮台碉堡"));
  EXPECT_EQ(F(2).FNumber, 2);
  EXPECT_TRUE(F(1).InGateRegion(5300, 5400));
  EXPECT_TRUE(F(2).FJump);
  EXPECT_FALSE(F(4).FJump);
  ASSERT_TRUE(BoatManager->ZoneMark);
  EXPECT_TRUE(BoatManager->ZoneMark->Contains(7368, 3912));
  EXPECT_FALSE(BoatManager->ZoneMark->Contains(7000, 4500));
  EXPECT_EQ(CommandForm->FSeaZoneList, FacilityList(Layout));
  EXPECT_EQ(CommandForm->FSeaZoneLoaded, 1);

  // A count of 0 keeps what is there.
  const Tpelk_SeaZoneMark* mark = BoatManager->ZoneMark.get();
  Receive194(Hex("01 00 00"));
  EXPECT_EQ(BoatManager->FacilityCount, 4);
  EXPECT_EQ(BoatManager->ZoneMark.get(), mark);

  // A count above the records: only the complete ones, and a number past
  // them ends a message.
  Receive194(Hex("01") + FacilityList({{40, 7100, 4100, 2000}, {30, 7000, 4000, 5000}}, 900) + Hex("14 00"));
  EXPECT_EQ(BoatManager->FacilityCount, 2);
  Receive188(Hex("54 03 00 05 00 00 00 02 00 07 00 00 00"));
  EXPECT_EQ(F(2).FValue, 5000);
}

TEST_F(SeaFacilities, LooksByValue) {
  struct Case {
    uint8_t Kind;
    int32_t Value, Picture;
  };
  const Case cases[] = {
      {20, 7000, 41195}, {20, 6999, 41197}, {20, 0, 41199},  {30, 4000, 41201}, {30, 3999, 41202},
      {30, -1, 41203},   {40, 1, 41200},    {40, 0, 0},      {50, 3, 41193},    {50, 0, 0},
      {60, -1, 41194},   {10, 0, 0},
  };
  for (const Case& c : cases) {
    Tpelk_SeaZoneEqu f;
    f.SetKind(c.Kind);
    f.UpdateLook(c.Kind, c.Value);
    EXPECT_EQ(f.FPicture, c.Picture) << int(c.Kind) << " at " << c.Value;
  }
}

TEST_F(SeaFacilities, WhoSeesWhat) {
  Load();
  EXPECT_EQ(F(2).SpriteMode(), 3);
  EXPECT_EQ(F(4).SpriteMode(), 1);
  Own().Side = 2;
  EXPECT_EQ(F(4).SpriteMode(), -1);  // the other side sees no mines
  EXPECT_EQ(F(2).SpriteMode(), 3);
  SceneCtrl->FSceneMode = TSceneMode::Town;
  EXPECT_EQ(F(2).SpriteMode(), -1);
}

TEST_F(SeaFacilities, AClickOnAFortAsksToEnterIt) {
  Load();
  Requests();
  F(1).MapPress(0, 0);  // a gate
  EXPECT_TRUE(Requests().empty());
  F(2).MapPress(0, 0);
  EXPECT_EQ(Requests(), Strings{Hex("9E 43 E9 03 00 00 02 00")});
  EXPECT_EQ(Own().FortNumber, 2);
  // In a fort, on the other side, or sunk: nothing.
  for (auto change : {+[] { Own().InFort = 1; }, +[] { Own().Side = 2; }, +[] { Own().Hull = 0; }}) {
    Own().InFort = 0;
    Own().Side = 0;
    Own().Hull = 100;
    change();
    F(2).MapPress(0, 0);
    EXPECT_TRUE(Requests().empty());
  }
}

TEST_F(SeaFacilities, OnlyABatteryFires) {
  Load();
  F(2).Fire(1, 6000, 4000);
  EXPECT_FALSE(F(2).FAmmuManager);
  EXPECT_FALSE(F(2).FEffects[0]);
  F(3).Fire(2, 6000, 4050);
  ASSERT_TRUE(F(3).FAmmuManager);
  const TDorv_Ammunition& shell = *F(3).FAmmuManager->Shots[0];
  EXPECT_EQ(shell.Mode, 4);
  EXPECT_EQ(shell.StartX, 7100);
  EXPECT_EQ(shell.StartY, 4000);
  EXPECT_EQ(shell.TargetX, 6000);
  ASSERT_TRUE(F(3).FEffects[0]);
  EXPECT_EQ(F(3).FEffects[0]->X, 7085);
  EXPECT_EQ(F(3).FEffects[0]->Y, 3990);
  EXPECT_EQ(F(3).FEffects[0]->Owner, 2);
  EXPECT_EQ(F(3).FTargetY, 4050);
  // The boat manager flies the battery's shell to its target.
  TickClock += 10000;
  BoatManager->Tick();
  EXPECT_EQ(F(3).FAmmuManager->ShotCount, 0);
}

TEST_F(SeaFacilities, AGateShowsAShipInItsWater) {
  Load();
  BoatManager->Tick();
  EXPECT_EQ(F(1).FPicture, 41195);
  BoatManager->GetBoat(BoatManager->IndexOfBoat(2002))->X = 5300;
  BoatManager->GetBoat(BoatManager->IndexOfBoat(2002))->Y = 5450;
  BoatManager->Tick();
  EXPECT_EQ(F(1).FPicture, 41196);
  BoatManager->GetBoat(BoatManager->IndexOfBoat(2002))->X = 9000;
  BoatManager->Tick();
  EXPECT_EQ(F(1).FPicture, 41195);
}

TEST_F(SeaFacilities, JumpingNumbers) {
  TLMT_HitNumJump jump;
  jump.Start(12345, 1000, 500);
  EXPECT_EQ(jump.FDigitCount, 5);
  EXPECT_EQ(jump.FDigits[0].X, 1060);
  EXPECT_EQ(jump.FDigits[0].FDigit, 5);
  EXPECT_EQ(jump.FDigits[4].X, 1000);
  EXPECT_EQ(jump.FDigits[4].FDigit, 1);
  EXPECT_EQ(jump.FDigits[4].FFrame - jump.FDigits[0].FFrame, 4);
  EXPECT_EQ(jump.FDigits[4].FSource.Top, 45);
  jump.Tick();
  EXPECT_EQ(jump.FDigits[0].FFrame, 1);
  EXPECT_EQ(jump.FDigits[5].FFrame, 5);  // past the value's digits: not drawn
  TickClock += 2001;
  jump.Tick();
  EXPECT_EQ(jump.FFinished, 1);
  EXPECT_EQ(jump.FDigits[0].FFrame, 1);
  // A second start shows the new value for two seconds more.
  jump.Start(0, 1000, 500);
  EXPECT_EQ(jump.FFinished, 0);
  EXPECT_EQ(jump.FDigitCount, 1);
  EXPECT_EQ(jump.FDigits[0].X, 1060);
  jump.Tick();
  TickClock += 1999;
  jump.Tick();
  EXPECT_EQ(jump.FDigits[0].FFrame, 2);
  // Out of six digits' reach: kept to 0..999,999.
  jump.Start(-7, 0, 0);
  EXPECT_EQ(jump.FValue, 0);
  jump.Start(1234567, 0, 0);
  EXPECT_EQ(jump.FValue, 999999);
  EXPECT_EQ(jump.FDigitCount, 6);
}

TEST_F(SeaFacilities, ValuesOpenTheGateAndJump) {
  Load();
  MirtDraw->FLandBits.fill(0xFF);
  Receive188(Hex("54 01 00 00 00 00 00"));
  EXPECT_EQ(F(1).FValue, 0);
  EXPECT_EQ(F(1).FPicture, 41199);
  // Gate 1's channel is open: only the islets of its block stay land.
  EXPECT_FALSE(MirtDraw->IsLandTile(105 * 48, 109 * 48));
  EXPECT_TRUE(MirtDraw->IsLandTile(106 * 48, 110 * 48));
  ASSERT_TRUE(F(1).FJump);
  EXPECT_EQ(F(1).FJump->FDigitCount, 1);
  EXPECT_EQ(F(1).FJump->FDigits[0].X, 5344 + 60);
  // A record of number 0 ends the message.
  Receive188(Hex("54 02 00 A0 0F 00 00 00 00 05 00 00 00 03 00 00 00 00 00"));
  EXPECT_EQ(F(2).FPicture, 41201);
  EXPECT_EQ(F(3).FPicture, 41200);
}

TEST_F(SeaFacilities, AGateAwayFromBothSitesOpensNoLand) {
  Load({{20, 5000, 5000, 8000}});
  MirtDraw->FLandBits.fill(0xFF);
  Receive188(Hex("54 01 00 00 00 00 00"));
  EXPECT_EQ(F(1).FValue, 0);
  // Neither gate's block changed: site B's and site A's channels stay land.
  for (const TPoint tile : {TPoint{105, 109}, TPoint{94, 117}, TPoint{100, 122}})
    EXPECT_TRUE(MirtDraw->IsLandTile(tile.X * 48, tile.Y * 48)) << tile.X << "," << tile.Y;
}

TEST_F(SeaFacilities, ShipsInFortsSidesAndRefusals) {
  Load();
  // 88: value 1 in, 2 out, anything else unchanged; unknown ships skipped.
  Receive188(Hex("58 E9 03 00 00 01 99 99 00 00 01"));
  EXPECT_EQ(Own().InFort, 1);
  Receive188(Hex("58 E9 03 00 00 03"));
  EXPECT_EQ(Own().InFort, 1);
  Receive188(Hex("58 E9 03 00 00 02"));
  EXPECT_EQ(Own().InFort, 0);
  // 87: the refusal forgets the fort.
  Own().FortNumber = 2;
  Notices();
  Receive188(Hex("57 02"));
  EXPECT_EQ(Notices(), Strings{GB("距离太远或碉堡空间已满无法进入")});
  EXPECT_EQ(Own().FortNumber, 0);
  // 86: the own side comes with the facilities again.
  Receive188(Hex("54 02 00 10 27 00 00"));
  Receive188(Hex("56 D2 07 00 00 02 E9 03 00 00 01"));
  EXPECT_EQ(BoatManager->GetBoat(BoatManager->IndexOfBoat(2002))->Side, 2);
  EXPECT_EQ(Own().Side, 1);
  EXPECT_EQ(F(2).FValue, 3999);
  // Without the boat manager the mark's number changes nothing; the
  // refusal is still told.
  BoatManager.reset();
  Receive188(Hex("5A 05 00 00 00"));
  EXPECT_TRUE(Notices().empty());
  Receive188(Hex("57 02"));
  Receive188(Hex("57 01"));
  EXPECT_EQ(Notices(), Strings{GB("距离太远或碉堡空间已满无法进入")});
}

TEST_F(SeaFacilities, ShotsAndBursts) {
  Load();
  // 82: the headquarters fires at (6000, 4500), the battery at (6100, 4200).
  Receive188(Hex("52 10 27 70 17 94 11 03 00 D4 17 68 10"));
  ASSERT_TRUE(AmmuManager);
  const TDorv_Ammunition& shot = *AmmuManager->Shots[0];
  EXPECT_EQ(shot.Mode, 4);
  EXPECT_EQ(shot.StartX, 7368);
  EXPECT_EQ(shot.StartY, 3912);
  EXPECT_EQ(shot.TargetX, 6000);
  EXPECT_EQ(AmmuManager->Bursts[0]->Kind, 1);
  EXPECT_EQ(AmmuManager->Bursts[0]->X, 7368);
  ASSERT_TRUE(F(3).FAmmuManager);
  EXPECT_EQ(F(3).FTargetX, 6100);
  // A number past the loaded facilities ends it; 10000 lands only in 82, 83.
  Receive188(Hex("52 05 00 70 17 94 11 10 27 70 17 94 11"));
  EXPECT_EQ(AmmuManager->ShotCount, 1);
  // 83: a hit at the headquarters' target, a miss at the battery's.
  Receive188(Hex("53 10 27 70 17 94 11 01 03 00 00 00 00 00 00"));
  EXPECT_EQ(AmmuManager->Bursts[1]->Kind, 2);
  EXPECT_EQ(AmmuManager->Bursts[1]->X, 6000 - 110);
  EXPECT_EQ(AmmuManager->Bursts[1]->Y, 4500 - 160);
  ASSERT_TRUE(F(3).FEffects[1]);
  EXPECT_EQ(F(3).FEffects[1]->Kind, 15);
  EXPECT_EQ(F(3).FEffects[1]->X, 6100 - 30);
  EXPECT_EQ(F(3).FEffects[1]->Y, 4200 - 65);
  // 85: the fort is destroyed.
  Receive188(Hex("55 02 00"));
  EXPECT_EQ(F(2).FPicture, 41203);
  EXPECT_EQ(F(2).FEffects[1]->Kind, 16);
  EXPECT_EQ(F(2).FEffects[1]->X, 7000 - 66);
  // 89: an explosion.
  Receive188(Hex("59 70 17 94 11"));
  EXPECT_EQ(AmmuManager->Bursts[2]->Kind, 2);
  EXPECT_EQ(AmmuManager->Bursts[3]->Kind, 16);
  EXPECT_EQ(AmmuManager->Bursts[3]->Y, 4500 - 120);
  // 90: the headquarters' number.
  Receive188(Hex("5A 2C 01 00 00"));
  EXPECT_EQ(BoatManager->ZoneMark->FJump.FValue, 300);
  EXPECT_EQ(BoatManager->ZoneMark->FJump.FDigits[0].X, 7312 + 60);
}

// The defence boosts the sea headquarters grants reach the totals the item
// window draws: 100 a point on the three series, 50 a point on ice.
TEST_F(SeaFacilities, TheDefenceBoostsReachTheBonusTotals) {
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  Receive194(Hex("06 01 07 05 09 04 03 00 01"));  // index 5 and 0 are skipped
  HighLevelSkill->SumEquipBonuses();
  HighLevelSkill->SumIceBonuses();
  using H = Tpelk_HighLevelSkill;
  EXPECT_EQ(HighLevelSkill->FBonus[H::SunDefence], 700);
  EXPECT_EQ(HighLevelSkill->FBonus[H::MoonDefence], 0);
  EXPECT_EQ(HighLevelSkill->FBonus[H::StarDefence], 0);
  EXPECT_EQ(HighLevelSkill->FBonus[H::IceDefence], 150);
}

}  // namespace
