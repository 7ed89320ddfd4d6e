// The captain's ship panel and its crew windows, driven by the ship
// messages of code 186 and the panel's own buttons and keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Fight_Unit_type.h"
#include "battle/DZ_Unit.h"
#include "engine/groleuse.h"
#include "engine/wb_graph.h"
#include "chat/wb_noteform.h"
#include "frame/wb_controlform.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_wugonform.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/TVW_Scene.h"
#include "scene/game_input.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/aboard_bodies.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/harbour_fixture.h"
#include "testkit/main_role.h"
#include "testkit/menu_pictures.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/scene_writer.h"
#include "testkit/test_paths.h"
#include "testkit/world_bodies.h"
#include "testkit/wire_frames.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "travel/shipyard.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

using Strings = std::vector<std::string>;
constexpr int32_t Captain = 1000, Sailor = 1002;

// The captain 1000 (or, with Crew, the sailor 1002) aboard ship 1000 of
// kind 3 on the sea map 9804, the player directory holding both.
class ShipPanel : public HarbourFixture {
protected:
  void SetUp() override {
    HarbourFixture::SetUp();
    RegisterAllHandlers(Table);
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FMapNo = 9804;
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    for (const auto& [id, name] : {std::pair{Captain, "Cap"}, {Sailor, "Tar"}})
      PlayerManager->GetPlayer(PlayerManager->Add(id))->SetName(name);
    wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(Captain));
    BoatManager = std::make_unique<TDorv_BoatManager>();
    BoatManager->OwnShipId = Captain;
    BoatManager->AddBoat(Captain, 3, "Sea", 5000, 5000, 0, 0);
    CtrlBoat = std::make_unique<TDorv_CtrlBoat>();
    MenuHandler->AddForm(CtrlBoat.get());
    CtrlBoat->FShipKind = 3;
  }
  void TearDown() override {
    RemoveGameInput();
    ControlForm.reset();
    for (Twb_GrBasic* w : {static_cast<Twb_GrBasic*>(AllotWork.get())})
      if (w) MenuHandler->RemoveForm(w);
    AllotWork.reset();
    HarbourFixture::TearDown();
    wb_Mans.reset();
    PlayerManager.reset();
    SceneCtrl.reset();
    DZ.reset();
    DZ_Fight.reset();
    MainRole.reset();
  }
  // The own player becomes the sailor 1002 on the captain's ship.
  void BeSailor() {
    OwnRole->FId = Sailor;
    wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(Sailor));
  }
  void Ship(const std::string& Body) { Table.Dispatch(*StageCtrl, 186, Body); }
  TDorv_CtrlBoat& P() { return *CtrlBoat; }
  ReceiveTable Table;
};

// --- Heading, wind and power ----------------------------------------------------

TEST_F(ShipPanel, FurledSailsRefuseTheButtonsButNotTheKeys) {
  P().FOnMast = 1;
  BoatManager->AtSea = 1;
  MenuHandler->FocusControl(P().FChatEditor);
  P().TurnLeft();
  P().FHeadingPending = 1;
  P().ConfirmHeading();
  EXPECT_EQ(Notices(), (Strings{GB("现在是收帆状态"), GB("现在是收帆状态")}));
  EXPECT_EQ(P().FWantedHeading, 5);
  MenuHandler->FocusControl(CtrlBoat.get());
  uint16_t a = 'A', d = 'D';
  P().KeyDown(a, 0);
  EXPECT_EQ(P().FWantedHeading, 4);
  P().KeyDown(d, 0);
  P().KeyDown(d, 0);
  EXPECT_EQ(P().FWantedHeading, 6);
  EXPECT_TRUE(Sent().empty());
}

// A mast hand turns by the key, clicks into the chat line and types:
// the c and the space are letters of the line, and its Enter confirms the
// heading and sends the line.
TEST_F(ShipPanel, AChatLineTypedWhileAHeadingWaitsIsSent) {
  // The running client's key path: its seams, the world stage (the opening
  // takes the first key) and the game's routing.
  InstallGameSeams();
  StageCtrl->FStage = TStage::World;
  InstallGameInput();
  ControlForm = std::make_unique<Twb_ControlForm>();
  ControlForm->FChannelButton->FChannel = 2;  // the men in view
  TickClock = 100000;
  P().SetVisible(true);
  BoatManager->AtSea = 1;
  P().FSailsFurled = 0;
  P().FOnMast = 1;
  P().FOnGunDeck = 1;  // without shells: C and the space bar would refuse
  P().FOwnGunDeckJob = 10;
  // A press on the panel gives it the keys: A turns.
  Click(780, 590);
  ASSERT_EQ(MenuHandler->FFocused, CtrlBoat.get());
  uint16_t a = 'A';
  MenuHandler->KeyDown(a, 0);
  ASSERT_EQ(P().FHeadingPending, 1);
  Click(232 + 100, 442 + 137 + 10);
  ASSERT_EQ(MenuHandler->FFocused, P().FChatEditor);
  for (const char c : std::string("c u")) {
    uint16_t key = c == ' ' ? VK_SPACE : uint16_t(std::toupper(c));
    MenuHandler->KeyDown(key, 0);
    MenuHandler->CharInput(uint8_t(c));
  }
  EXPECT_EQ(P().FChatEditor->FText, "c u");
  EXPECT_EQ(Notices(), Strings{});
  uint16_t enter = VK_RETURN;
  MenuHandler->KeyDown(enter, 0);
  // The heading (request 17, angle 158) and the line to the men in view
  // (none here), in the order the queues send them.
  EXPECT_EQ(Sent(), (Strings{Hex("04 00 00") + "c u", Hex("9C 11 E8 03 00 00 00 9E 00")}));
  EXPECT_EQ(P().FChatEditor->FText, "");
  EXPECT_EQ(MenuHandler->FFocused, P().FChatEditor);
}

// The whisper name chosen from the panel's channel pop-up keeps its letters
// and its Enter while a heading waits: "cab" loads no cannon, and Enter
// confirms the heading and sets the name.
TEST_F(ShipPanel, AWhisperNameTypedWhileAHeadingWaitsKeepsItsLettersAndItsEnter) {
  // The running client's key path: its seams, the world stage (the opening
  // takes the first key) and the game's routing.
  InstallGameSeams();
  StageCtrl->FStage = TStage::World;
  InstallGameInput();
  ControlForm = std::make_unique<Twb_ControlForm>();
  SelectTalkerForm = std::make_unique<Twb_SelectTalkerForm>();
  MenuHandler->AddForm(SelectTalkerForm.get());
  PlayerManager->GetPlayer(PlayerManager->Add(4321))->SetName("cab");
  TickClock = 100000;
  P().SetVisible(true);
  BoatManager->AtSea = 1;
  P().FSailsFurled = 0;
  P().FOnMast = 1;
  P().FOnGunDeck = 1;  // without shells: C would refuse with a notice
  P().FOwnGunDeckJob = 10;
  Click(780, 590);
  uint16_t a = 'A';
  MenuHandler->KeyDown(a, 0);
  ASSERT_EQ(P().FHeadingPending, 1);
  TDorv_ChannelPop& pop = *P().FChannelPop;
  pop.MouseDown(0, pop.FLeft + 20, pop.FTop + 14 + 18);
  ASSERT_EQ(MenuHandler->FFocused, SelectTalkerForm->FNameEditor);
  for (const char c : std::string("cab")) {
    uint16_t key = uint16_t(std::toupper(c));
    MenuHandler->KeyDown(key, 0);
    MenuHandler->CharInput(uint8_t(c));
  }
  EXPECT_EQ(SelectTalkerForm->FNameEditor->FText, "cab");
  EXPECT_EQ(Notices(), Strings{});
  uint16_t enter = VK_RETURN;
  MenuHandler->KeyDown(enter, 0);
  EXPECT_EQ(P().FHeadingPending, 0);
  EXPECT_EQ(Sent(), Strings{Hex("9C 11 E8 03 00 00 00 9E 00")});
  EXPECT_EQ(P().FWhisperTarget, 4321) << "the name's player is the one whispered to";
  MenuHandler->RemoveForm(SelectTalkerForm.get());
  SelectTalkerForm.reset();
}

TEST_F(ShipPanel, WindSectorsAndHeadingSteps) {
  const struct {
    uint16_t Wind;
    uint8_t Sector;
  } winds[] = {{0, 0}, {23, 0}, {24, 7}, {113, 6}, {338, 1}, {339, 0}, {360, 0}, {361, 8}, {0xFFFF, 8}};
  for (const auto& w : winds) {
    Ship(Hex("3D") + BodyBuilder().U16(w.Wind).Text());
    EXPECT_EQ(P().FWindSector, w.Sector) << w.Wind;
  }
  // The wind in sector 6 turns the headings 9..16 back by eight; none
  // without wind.
  P().FWantedHeading = 12;
  Ship(Hex("3D 5A 00"));
  EXPECT_EQ(P().FAdjustedHeading, 4);
  Ship(Hex("3D FF FF"));
  EXPECT_EQ(P().FAdjustedHeading, 12);
  const struct {
    uint32_t Angle;
    uint8_t Step;
  } angles[] = {{90, 1}, {112, 1}, {113, 2}, {337, 11}, {338, 12}, {0, 13}, {22, 13}, {23, 14}, {68, 16}, {89, 16},
                {400, 14}, {720, 13}};
  for (const auto& a : angles) EXPECT_EQ(TDorv_CtrlBoat::HeadingIndexOfAngle(a.Angle), a.Step) << a.Angle;
}

TEST_F(ShipPanel, PowerOfSailsRowersAndHull) {
  P().FShipKind = 1;  // base speed 50
  P().FSailsFurled = 0;
  P().FSailCount = 1;
  P().FSupplies[2] = 10;
  // One sail: |wind - angle| 36 (sine 59) at power 50 and 4 (sine 7) at
  // power 150: the products 29.5 and 10.5 round to 29 and 10.
  const struct {
    uint16_t Wind, Angle;
    uint8_t Power;
    int32_t Expected;
  } cases[] = {{126, 90, 50, 29 + 50}, {94, 90, 150, 10 + 50}, {0xFFFF, 90, 150, 50}};
  for (const auto& c : cases) {
    P().FWindDirection = c.Wind;
    P().FSails[1] = TSailState{Sailor, c.Angle, c.Power};
    P().ComputePower();
    EXPECT_EQ(P().FPower, c.Expected) << c.Wind;
  }
  // Without sailors half the base speed and the bonus; rowing adds
  // nothing then.
  P().FSupplies[2] = 0;
  P().FRowing = 1;
  P().FSpeedBonus = 7;
  P().FWindDirection = 0xFFFF;
  P().ComputePower();
  EXPECT_EQ(P().FPower, 25 + 7);
  P().FSupplies[2] = 100;
  P().ComputePower();
  EXPECT_EQ(P().FPower, 10 + 50 + 7);
}

TEST_F(ShipPanel, AtMostThreeSailsHowEverManyManTheMasts) {
  for (int32_t slot = 2; slot <= 6; ++slot) P().FCrew[slot] = TDorv_Sailor{2000 + slot, "", uint8_t(slot % 3 + 1)};
  P().FSailPowers[1] = P().FSailPowers[2] = P().FSailPowers[3] = 40;
  P().ComputeSailPower();
  EXPECT_EQ(P().FSailCount, 3);
  EXPECT_EQ(P().FMaxPower, 3 * 40 + 60);
}

// --- Cannon and commands --------------------------------------------------------------

TEST_F(ShipPanel, AimingPutsAnElevationOutsideItsRangeBackTo45) {
  BoatManager->AtSea = 1;
  P().FOnGunDeck = 1;
  P().FShells = 3;
  for (const char* typed : {"7", "90", "", "30"}) {
    P().FReloadBar = std::make_unique<TDorv_TimeBar>();
    P().FReloadBar->Full = 1;
    MouseCursor->SetShape(0);
    P().FElevationEditor->SetText(typed);
    P().AimCannon();
    EXPECT_EQ(MouseCursor->FShape, 46);
    EXPECT_EQ(P().FElevation, std::string(typed) == "30" ? 30 : 45) << typed;
    EXPECT_EQ(P().FElevationEditor->FText, std::string(typed) == "30" ? "30" : "45");
    EXPECT_FALSE(P().FReloadBar);
  }
  // In harbour the gun is not aimed, as it is not loaded.
  BoatManager->AtSea = 0;
  P().FReloadBar = std::make_unique<TDorv_TimeBar>();
  P().FReloadBar->Full = 1;
  MouseCursor->SetShape(0);
  P().AimCannon();
  EXPECT_EQ(MouseCursor->FShape, 0);
  EXPECT_TRUE(P().FReloadBar);
}

TEST_F(ShipPanel, TheAnchorTogglesAndOnlyTheCaptainCommands) {
  // Steering by a click on the sea offers to anchor.
  P().FAnchored = 0;
  BoatManager->OwnShip = TDorv_CtrlBoat::OwnShipRecord();
  BoatManager->SteerOwnShip(6000, 5200);
  EXPECT_EQ(P().FAnchored, 1);
  EXPECT_EQ(P().FButtonHints[2], GB("停泊"));
  EXPECT_EQ(Sent().size(), 1u);
  P().ButtonClick(2);
  EXPECT_EQ(Notices(), Strings{GB("请先点画面，启动行驶方向")});
  TDorv_Boat& own = *TDorv_CtrlBoat::OwnShipRecord();
  own.DestX = 6000;
  own.DestY = 5000;
  P().ButtonClick(2);
  P().ButtonClick(2);
  P().ButtonClick(3);
  P().ButtonClick(6);
  EXPECT_EQ(Sent(), (Strings{Hex("9C 28 02"), Hex("9C 28 01"), Hex("9C 29 01"), Hex("9C 2A 01")}));
  EXPECT_EQ(P().FButtonHints[3], GB("收帆"));
  EXPECT_EQ(P().FButtonHints[6], GB("无水手划"));
  P().ButtonClick(5);
  EXPECT_EQ(Notices(), Strings{GB("没有船员可以分配工作")});
  BeSailor();
  P().ButtonClick(3);
  P().ButtonClick(7);
  EXPECT_EQ(Notices(), (Strings{GB("你不是船长，无法使用"), GB("你担任的工作不是修复师")}));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ShipPanel, BoardingFightsChooseTheSeaBattleMap) {
  DZ = std::make_unique<TDZ>();
  const struct {
    uint8_t Own, Theirs;
    int32_t Map;
  } cases[] = {{3, 4, 990000}, {6, 3, 990000}, {4, 1, 990100}, {2, 3, 990100}, {1, 2, 990400}, {2, 1, 990400}};
  for (const auto& c : cases) {
    P().FShipKind = c.Own;
    BoatManager->RemoveShip(2000);
    BoatManager->AddBoat(2000, c.Theirs, "", 5050, 5000, 0, 0);
    Ship(Hex("50") + BodyBuilder().I32(Captain).I32(2000).Text());
    EXPECT_EQ(DZ->FBattleNumber, c.Map) << int(c.Own) << " " << int(c.Theirs);
    EXPECT_EQ(DZ->FBattleKind, 8);
    EXPECT_LT(DZ->FBattleSeed, 113465536);
  }
  EXPECT_EQ(Sent().front(), Hex("9C 28 02"));
  EXPECT_EQ(P().FAnchored, 1);
}

TEST_F(ShipPanel, ShotsTakeOnlyShellsOfTheSixKinds) {
  Ship(Hex("4C 05 00 02 00 00 00 00 00 00 00 00 00"));  // kinds 1 and 2: 5 and 2
  EXPECT_EQ(P().FShells, 7);
  P().UseAmmunition(0);
  P().UseAmmunition(7);
  EXPECT_EQ(P().FSupplies[2], 0);
  EXPECT_EQ(P().FShells, 7);
  P().FShellKind = 2;
  P().UseAmmunition(2);
  P().UseAmmunition(2);
  EXPECT_EQ(P().FShellKind, 1) << "the emptied kind gives way to the next one left";
  EXPECT_EQ(P().FShells, 5);
  P().UseAmmunition(2);
  EXPECT_EQ(P().FShells, 5);
}

// Every client aboard hears each shot of its ship; only the one at that
// gun flashes and reports where its shell lands.
TEST_F(ShipPanel, OnlyTheGunnersClientReportsTheLanding) {
  BeSailor();
  P().FOwnGunDeckJob = 11;  // the second gun deck
  for (const uint8_t gun : {1, 2}) {
    TickClock = 50000;
    Ship(Hex("33") + BodyBuilder().I32(Captain).U8(gun).U16(40 + gun).U16(5400).U16(5000).U8(30).U8(1).U8(1).Text());
    ASSERT_EQ(BoatManager->ProjectileCount, 1) << int(gun);
    EXPECT_EQ(P().FShotFlashing != 0, gun == 2) << int(gun);
    for (int i = 0; i < 200 && BoatManager->ProjectileCount > 0; ++i) {
      TickClock += 50;
      BoatManager->Tick();
    }
    ASSERT_EQ(BoatManager->ProjectileCount, 0) << int(gun);
    Strings landings;
    for (const std::string& request : Sent())
      if (request.compare(0, 2, Hex("9C 20")) == 0) landings.push_back(request.substr(0, 4));
    EXPECT_EQ(landings, gun == 1 ? Strings{} : Strings{Hex("9C 20 2A 00")}) << int(gun);
    P().FShotFlashing = 0;
  }
}

// --- Messages -----------------------------------------------------------------------------

TEST_F(ShipPanel, PartsStationsJobsAndGunClass) {
  // The ship's fittings: a mast at 4, gun decks 20 (heavy) and 21, a repair room, a sail
  // at 1, a hold.
  P().SetShipParts(Hex("04 0A 32 01 15 32 02 14 32 03 32 32 01 3C 0A 05 5A 0A"));
  EXPECT_EQ(P().FStationParts, (std::vector<uint8_t>{10, 20, 21, 50}));
  EXPECT_EQ(P().FGunDeckParts, (std::vector<uint8_t>{20, 21}));
  EXPECT_EQ(P().FMaxDurability, 0x32 * 4 + 20);
  EXPECT_EQ(P().FCrew[1].Id, Captain);
  EXPECT_EQ(P().BuildDefaultJobs().size(), 3u);
  // The crew list names the sailor; the jobs give the captain gun deck 1
  // (part 20) and the sailor gun deck 2 (part 21).
  Ship(Hex("1F") + BodyBuilder().I32(Sailor).I32(9999).Text());
  EXPECT_EQ(P().FCrew[2].Id, Sailor);
  EXPECT_EQ(P().FCrew[3].Id, 9999);
  Ship(CrewJobsBody(1, {{Captain, 10}, {Sailor, 11}, {7777, 1}}));
  EXPECT_EQ(P().FCrew[1].Job, 0) << "the captain's own job stays 0";
  EXPECT_EQ(P().FOwnGunDeckJob, 10);
  EXPECT_EQ(P().FGunClass, 3);
  EXPECT_EQ(P().FGunDecks[2].Id, Sailor);
  EXPECT_EQ(P().FStandby[1].Id, Captain);
  // Gun class by the part of the own gun deck; a deck past the parts keeps
  // it.
  BeSailor();
  Ship(CrewJobsBody(1, {{Sailor, 11}}));
  EXPECT_EQ(P().FGunClass, 2);
  Ship(CrewJobsBody(1, {{Sailor, 12}}));
  EXPECT_EQ(P().FGunClass, 2) << "deck 3 has no part";
  P().FGunDeckParts = {20, 21, 23};
  Ship(CrewJobsBody(1, {{Sailor, 12}}));
  EXPECT_EQ(P().FGunClass, 1);
  Ship(Hex("14 02"));
  EXPECT_EQ(Notices(), Strings{GB("分配工作失败")});
}

// A part's power effect is signed: going aboard a ship whose gun deck slows
// it by 3 and whose sail takes 10 from the mast's 40.
TEST_F(ShipPanel, PartsOfNegativePowerSlowTheShip) {
  auto part = [](uint8_t Code, int8_t Power) {
    TShipItemRecord r;
    r.Code = Code;
    r.Power = Power;
    return r;
  };
  BoatManager->ShipItems = {part(10, 40), part(20, -3), part(60, -10)};
  Ship(GoAboardBody(Captain, 3, "Sea", {{4, 10, 50}, {1, 20, 50}, {1, 60, 10}}));
  EXPECT_EQ(P().FSpeedBonus, -3);
  EXPECT_EQ(P().FSailPowers[1], 30);
  // The captain on the mast: the power's maximum is the sail, the kind-3
  // hull's 60 and the gun deck's -3.
  Ship(CrewJobsBody(1, {{Captain, 1}}));
  EXPECT_EQ(P().FMaxPower, 30 + 60 - 3);
}

TEST_F(ShipPanel, ReloadDurationsAndArrivalsAtSea) {
  P().FCrew[1] = TDorv_Sailor{Captain, "Cap", 0};
  P().FOnGunDeck = 1;
  P().FOwnGunDeckJob = 11;
  for (const auto& [code, seconds] : {std::pair{0, 5}, {6, 3}, {7, 5}, {2, 2}}) {
    Ship(Hex("32 02") + std::string(1, char(code)));
    ASSERT_TRUE(P().FReloadBar);
    EXPECT_EQ(P().FReloadBar->Duration, seconds) << code;
    EXPECT_EQ(P().FLoading, 1);
  }
  P().FReloadBar.reset();
  Ship(Hex("32 03 01"));
  EXPECT_FALSE(P().FReloadBar) << "another deck's reload";
  // Aboard before sailing; at sea nobody comes aboard.
  Ship(Hex("12") + BodyBuilder().I32(Sailor).Text());
  EXPECT_EQ(P().FCrew[2].Id, Sailor);
  EXPECT_EQ(Notices(), Strings{GB("Tar") + GB("已经登上船")});
  Ship(Hex("13") + BodyBuilder().I32(Sailor).Text());
  EXPECT_EQ(P().FCrew[2].Id, 0);
  BoatManager->AtSea = 1;
  Ship(Hex("12") + BodyBuilder().I32(Sailor).Text());
  EXPECT_EQ(P().FCrew[2].Id, 0);
  // Sails past the four masts are skipped; supply kinds outside 1-8 too.
  Ship(Hex("18 05 5A 00"));
  Ship(Hex("18 02 5A 00"));
  EXPECT_EQ(P().FMasts[2].Job, 1);
  Ship(SuppliesBody({{9, 5}, {1, 100}}));
  EXPECT_EQ(P().FSupplies[1], 100);
  EXPECT_EQ(P().FFood, 100);
}

TEST_F(ShipPanel, APressOnTheOwnShipShowsTheDeckAndTheVehicleButtonLeavesIt) {
  CreateCartButtons();
  TDorv_Boat& ship = *BoatManager->GetBoat(BoatManager->IndexOfBoat(Captain));
  ship.MapPress(0, 0);
  EXPECT_EQ(BoatManager->OnDeck, 0) << "still in the harbour";
  BoatManager->AtSea = 1;
  BoatManager->OwnShipDamaged = 1;
  P().FOnMast = 1;
  // A sailor at a mast stays at work; the captain may go at any time.
  BeSailor();
  ship.MapPress(0, 0);
  EXPECT_EQ(BoatManager->OnDeck, 0);
  EXPECT_EQ(Notices(), Strings{GB("你不是待命人员，无法到甲板上")});
  OwnRole->FId = Captain;
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->IndexOf(Captain));
  ship.MapPress(0, 0);
  EXPECT_EQ(BoatManager->OnDeck, 1);
  EXPECT_EQ(MouseCursor->FShape, 11);
  EXPECT_EQ(CartSwitchButton->FVisible, 1);
  EXPECT_EQ(BoatManager->DeckFiresShown, 1) << "the damaged ship burns";
  // The vehicle button's press: back to the sea, the button gone.
  P().FLoading = 1;
  StageCtrl->ToggleInsideView();
  EXPECT_EQ(BoatManager->OnDeck, 0);
  EXPECT_EQ(MouseCursor->FShape, 0);
  EXPECT_EQ(CartSwitchButton->FVisible, 0);
  EXPECT_EQ(P().FLoading, 0);
  CartSwitchButton.reset();
  CartLeaveButton.reset();
}

// On the deck of his ship at sea the captain sees the deck scene, not the
// sea map's tiles under it: its ground, the crew at their deck places, and
// of the pieces that one deck scene holds for several ship kinds those of
// his kind 3 only (6 for kind 3, not 7 of kind 4, nor 25, which kinds 3 and
// 4 hide, nor the pictures from 300 on).
TEST_F(ShipPanel, TheDeckOfTheOwnShipAtSeaIsDrawnFromItsScene) {
  ScopedDataFolder data;
  for (const char* name : {"pic/MapMrg5.mrg", "dat/SeaBK.mrg", "pic/Mirt_J5.mrg", "pic/Mirt_J.mrg"}) {
    std::string target = name;
    std::replace(target.begin(), target.end(), '/', '\\');
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name), DataFolder + target)) << name;
  }
  LinkSampleFigures(DataFolder);
  MakeMainRole();
  constexpr uint16_t Deck = 0x4208;
  struct Piece {
    const char* Name;
    uint16_t X, Y, Colour;
    bool Shown;
  };
  const Piece pieces[] = {{"6", 200, 260, 0x1111, true},    {"7", 260, 260, 0x2222, false},
                          {"1025", 320, 260, 0x3333, false}, {"300", 380, 260, 0x4444, false},
                          {"12", 440, 260, 0x5555, true}};
  MrgWriter wsg, pictures, grounds;
  SceneRecordFields deck = FreeScene("1", 45, 60);  // 1200 x 900
  SceneElementFields floor;
  floor.Name = "deck";
  floor.Width = 800;
  floor.Height = 600;
  floor.X = 160;  // the view around the deck place (560, 540) of kind 3
  floor.Y = 240;
  deck.Layers[0] = {floor};
  pictures.Add("deck", BuildPic8FromPixels(800, 600, std::vector<uint16_t>(800 * 600, Deck)));
  for (const Piece& p : pieces) {
    SceneElementFields e;
    e.Name = p.Name;
    e.Width = e.Height = 4;
    e.X = p.X;
    e.Y = p.Y;
    deck.Layers[1].push_back(e);
    pictures.Add(p.Name, BuildPic8FromPixels(4, 4, std::vector<uint16_t>(16, p.Colour)));
  }
  wsg.Add("9902", BuildSceneRecord(deck));
  wsg.Write(DataFolder + "dat\\WSG.dat");
  pictures.Write(DataFolder + "pic\\Scene2.mrg");
  grounds.Write(DataFolder + "Pic\\SceneBG.mrg");
  std::unique_ptr<Twb_PlainPic> previous = std::move(BackBuffer);
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  MirtDraw = std::make_unique<TMirt_Draw>();
  MirtDraw->LoadMap("9804");
  SceneHandle = std::make_unique<TVW_SceneHandle>();
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  MapCtrl->SetMapSize(MirtDraw->Width() * TileSize, MirtDraw->Height() * TileSize);
  MapCtrl->CenterOn(5000, 5000);
  // Sailing with a sailor aboard.
  Twb_Man* sailor = wb_Mans->GetMan(wb_Mans->AddMan(Sailor));
  P().FCrew[1] = TDorv_Sailor{Captain, "Cap", 0};
  P().FCrew[2] = TDorv_Sailor{Sailor, "Tar", 0};
  OwnRole->FBoatId = Captain;
  BoatManager->AtSea = 1;
  auto frame = [] {
    FillRows800(BackBuffer->Bits, 0, 600);
    MapCtrl->Paint();
  };
  auto at = [](int32_t X, int32_t Y) { return BackBuffer->ScanLine(Y - MapCtrl->FViewTop)[X - MapCtrl->FViewLeft]; };
  frame();
  EXPECT_NE(BackBuffer->ScanLine(10)[10], Deck) << "the sea before";
  BoatManager->GetBoat(BoatManager->IndexOfBoat(Captain))->MapPress(0, 0);
  ASSERT_EQ(BoatManager->OnDeck, 1);
  frame();
  EXPECT_EQ(BackBuffer->ScanLine(10)[10], Deck);
  EXPECT_EQ(BackBuffer->ScanLine(590)[790], Deck);
  for (const Piece& p : pieces) EXPECT_EQ(at(p.X + 1, p.Y + 1), p.Shown ? p.Colour : Deck) << p.Name;
  std::vector<const TMapObject*> men;
  for (int32_t n = 0; n < MapCtrl->FDrawCount; ++n)
    if (const TMapObject* o = MapCtrl->FDrawList[size_t(n)].Obj; dynamic_cast<const Twb_Man*>(o)) men.push_back(o);
  EXPECT_EQ(men.size(), 2u);
  EXPECT_NE(std::find(men.begin(), men.end(), sailor), men.end()) << "the crew at the deck place";
  // The server marks both aboard: they stand drawn at the deck place, and
  // the mouse on them hovers one of them.
  Ship(Hex("52") + BodyBuilder().I32(Captain).U8(1).I32(Sailor).U8(1).Text());
  for (Twb_Man* man : {sailor, wb_Mans->MyRole}) man->SetLook(1);
  const int32_t sx = 560 - MapCtrl->FViewLeft, sy = 540 - MapCtrl->FViewTop;
  frame();
  int32_t figure = 0;
  for (int32_t y = sy - 90; y < sy; ++y)
    for (int32_t x = sx - 30; x < sx + 30; ++x) figure += BackBuffer->ScanLine(y)[x] != Deck;
  EXPECT_GT(figure, 300) << "the men on the deck";
  MenuHandler->MouseMove(0, sx, sy - 40);
  MenuHandler->BeginFrame();
  frame();
  const TMapObject* hovered = MenuHandler->FHovered.MapObject();
  EXPECT_TRUE(hovered == sailor || hovered == wb_Mans->MyRole) << "a man under the mouse";
  OwnRole->FBoatId = 0;
  MapCtrl.reset();
  SceneHandle.reset();
  MirtDraw.reset();
  BackBuffer = std::move(previous);
}

// The compass on the mast turns with the own ship as the server moves it:
// its dial, eight cells of 76 pixels, each of its own colour here.
TEST_F(ShipPanel, TheCompassFollowsTheOwnShipsMoves) {
  constexpr int32_t Cell = 76;
  std::vector<uint16_t> dial(size_t(8 * Cell * Cell));
  for (size_t i = 0; i < dial.size(); ++i) dial[i] = uint16_t(0x1000 + i % (8 * Cell) / Cell);
  const ScopedMenuPictures pictures({}, {{"seaf39", BuildCachePicEntry(8 * Cell, Cell, dial)}});
  MenuHandler->RemoveForm(CtrlBoat.get());
  CtrlBoat = std::make_unique<TDorv_CtrlBoat>();
  MenuHandler->AddForm(CtrlBoat.get());
  P().SetVisible(true);
  P().FOnMast = 1;
  P().FSailsFurled = 1;
  P().FWindSector = 8;
  const auto move = [&](uint8_t Direction) {
    Ship(Hex("1B") + BodyBuilder().I32(Captain).U16(30000).U16(30000).U16(0).U16(5000).U16(5000).U16(0).U16(0)
                         .U8(Direction).Text());
  };
  for (const auto& [direction, facing] : {std::pair{6, 3}, {2, 7}}) {
    move(uint8_t(direction));
    EXPECT_EQ(P().FFacing, facing) << direction;
    H.Frame();
    EXPECT_EQ(H.Pixel(P().FLeft + 358 + Cell / 2, P().FTop + 33 + Cell / 2), 0x1000 + facing - 1) << direction;
  }
  // Another ship's move leaves the compass alone.
  BoatManager->AddBoat(Sailor, 3, "Two", 5200, 5000, 0, 0);
  Ship(Hex("1B") + BodyBuilder().I32(Sailor).U16(30000).U16(30000).U16(0).U16(5200).U16(5000).U16(0).U16(0)
                       .U8(6).Text());
  EXPECT_EQ(P().FFacing, 7);
}

TEST_F(ShipPanel, LeavingTheShipClosesThePanel) {
  Ship(Hex("13") + BodyBuilder().I32(Captain).Text());
  EXPECT_FALSE(CtrlBoat);
  EXPECT_EQ(BoatManager->OwnShipId, 0);
  EXPECT_EQ(Notices(), Strings{GB("船长请你下船")});
}

// --- The ship messages' handler -------------------------------------------------------------

TEST_F(ShipPanel, InvitationsRepairsBerthsAndGoingAboard) {
  Ship(Hex("01 03"));
  EXPECT_EQ(Notices(), Strings{GB("每人最多只能拥有三艘船")});
  DZ_Fight = std::make_unique<TDZ_Fight>();
  Ship(Hex("11") + BodyBuilder().I32(Captain).Text() + "Sea");
  EXPECT_EQ(Sent(), Strings{Hex("9C 0E E8 03 00 00 02")});
  DZ_Fight.reset();
  Ship(Hex("11") + BodyBuilder().I32(Captain).Text() + "Sea");
  EXPECT_EQ(Modal(), OKCancelForm.get());
  AnswerConfirm(true);
  EXPECT_EQ(Sent(), Strings{Hex("9C 0E E8 03 00 00 01")});
  OwnRole->FMoney = 1000;
  Ship(Hex("2A") + BodyBuilder().I32(850).Text());
  EXPECT_EQ(Notices(), Strings{GB("整艘船已修复好150")});
  // A berth of 9854 is not shown; the same point on 9855 is.
  const std::string berth = Hex("3C") + SeaShipRecord(3000, 3, "B", 500, 500, 980, 1127);
  for (const auto& [map, shown] : {std::pair{9854, false}, {9855, true}}) {
    SceneCtrl->FMapNo = uint16_t(map);
    BoatManager->RemoveShip(3000);
    Ship(berth);
    EXPECT_EQ(BoatManager->IndexOfBoat(3000) >= 0, shown) << map;
  }
  // Going aboard another's ship from 10200 in a town scene: the sea 9812.
  BeSailor();
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  SceneCtrl->FMapNo = 10200;
  SceneCtrl->FSceneMode = TSceneMode::Town;
  Ship(GoAboardBody(Captain, 4, "Sea", {{4, 10, 100}}));
  EXPECT_EQ(SceneCtrl->FMapNo, 9812);
  EXPECT_EQ(MapCtrl->FViewLeft, 10681);
  EXPECT_EQ(MapCtrl->FViewTop, 8698);
  ASSERT_TRUE(CtrlBoat);
  EXPECT_TRUE(CtrlBoat->FVisible) << "a crew member sees the panel at once";
  EXPECT_EQ(CtrlBoat->FShipKind, 4);
  MapCtrl.reset();
}

// --- The crew windows ---------------------------------------------------------------------------

TEST_F(ShipPanel, StationsPopUpRowsAndClicks) {
  TDorv_WorkerPop& pop = *P().FWorkerPop;
  P().FStandby[6] = TDorv_Sailor{Sailor, "Tar", 0};
  pop.FMode = 4;
  const auto rows = pop.Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Area.Left - pop.FLeft, 230);
  EXPECT_EQ(rows[0].Area.Top - pop.FTop, 35);
  pop.MouseDown(0, rows[0].Area.Left + 2, rows[0].Area.Top + 2);
  EXPECT_EQ(P().FWhisperTarget, Sailor);
  // The captain's own line in mode 5 is no target for himself.
  P().FWhisperTarget = 0;
  pop.FMode = 5;
  pop.MouseDown(0, pop.FLeft + 30, pop.FTop + 20);
  EXPECT_EQ(P().FWhisperTarget, 0);
  BeSailor();
  pop.MouseDown(0, pop.FLeft + 30, pop.FTop + 20);
  EXPECT_EQ(P().FWhisperTarget, Captain);
}

TEST_F(ShipPanel, JobWindowOffersFreeJobsAndSendsThem) {
  // Nine gun decks, a mast and a repair room; two sailors.
  std::string parts = Hex("04 0A 01 01 32 01");
  for (int32_t k = 0; k < 9; ++k) parts += std::string{char(1), char(20 + k % 5), char(1)};
  P().SetShipParts(parts);
  P().FCrew[2] = TDorv_Sailor{Sailor, "Tar", 0};
  P().FCrew[3] = TDorv_Sailor{1003, "Rex", 0};
  OpenAllotWork(1);
  TDorv_AllotWork& w = *AllotWork;
  ASSERT_EQ(w.FAllJobs.size(), 1u + 7u + 1u + 1u);
  EXPECT_EQ(w.FAllJobs[1], GB("第一炮舱"));
  EXPECT_EQ(w.FAllJobs[7], GB("第七炮舱"));
  EXPECT_EQ(w.FAllJobs.back(), GB("待命"));
  // The first gun deck to the first sailor: gone from the second's list;
  // standby stays.
  w.OpenJobList(2);
  w.AssignJob(1);
  w.OpenJobList(3);
  w.AssignJob(int32_t(w.FFreeJobs.size()) - 1);
  EXPECT_EQ(w.FFreeJobs.size(), w.FAllJobs.size() - 1);
  EXPECT_EQ(w.FLabels[3], GB("待命"));
  w.ConfirmJobs();
  // The sailor's deck 1; the captain's first free deck (2), mast 1, room 1.
  EXPECT_EQ(Sent(), Strings{Hex("9C 0F") + BodyBuilder().I32(Sailor).U8(10).I32(Captain).U8(1).I32(Captain).U8(11).I32(Captain).U8(20).Text()});
  AnswerConfirm(false);
  EXPECT_EQ(Sent(), Strings{Hex("9C 12 02")});
  MenuHandler->FlushQueues();
  EXPECT_FALSE(AllotWork);
  // All on standby: only the captain's defaults.
  OpenAllotWork(2);
  AllotWork->ConfirmJobs();
  EXPECT_EQ(Sent(), Strings{Hex("9C 0F") + BodyBuilder().I32(Captain).U8(1).I32(Captain).U8(10).I32(Captain).U8(20).Text()});
  MenuHandler->FlushQueues();
  EXPECT_FALSE(AllotWork);
}

// A job chosen from a scrolled drop-down puts its list and thumb back to
// the top.
TEST_F(ShipPanel, AChosenJobScrollsTheDropDownBackToTheTop) {
  std::string parts = Hex("04 0A 01 01 32 01");
  for (int32_t k = 0; k < 9; ++k) parts += std::string{char(1), char(20 + k % 5), char(1)};
  P().SetShipParts(parts);
  P().FCrew[2] = TDorv_Sailor{Sailor, "Tar", 0};
  OpenAllotWork(1);
  TDorv_AllotWork& w = *AllotWork;
  w.OpenJobList(2);
  TDorv_AllotWorkPop& pop = *w.FJobPop;
  const int32_t top = pop.FThumb->FTop;
  pop.FDownButton->OnMouseDown();
  pop.FDownButton->OnMouseDown();
  ASSERT_EQ(pop.FTopRow, 2);
  ASSERT_GT(pop.FThumb->FTop, top);
  pop.MouseDown(0, pop.FLeft + 10, pop.FTop + 22 + 20 + 5);  // shown row 1: job 3
  EXPECT_EQ(w.FLabels[2], w.FAllJobs[3]);
  EXPECT_EQ(pop.FTopRow, 0);
  EXPECT_EQ(pop.FThumb->FTop, pop.FThumb->FMinPos);
  EXPECT_EQ(pop.FRowCount, int32_t(w.FAllJobs.size()) - 1);
}

TEST_F(ShipPanel, InvitationPicksAndTheLoneShip) {
  OpenInvitation();
  TDorv_InvitManGetOnShip& w = *InvitManGetOnShip;
  EXPECT_EQ(w.FSeats, 3);
  // The pick area starts the pick and hides the window; nothing picked (the
  // own man, no man, a stranger) brings it back with nothing sent.
  w.MouseDown(0, w.FLeft + 80, w.FTop + 60);
  EXPECT_EQ(MouseCursor->FShape, 6);
  EXPECT_FALSE(w.FVisible);
  Twb_Man* stranger = wb_Mans->GetMan(wb_Mans->AddMan(4242));
  PlayerManager->Remove(4242);  // gone from the directory
  for (TMapObject* picked : {static_cast<TMapObject*>(wb_Mans->MyRole), static_cast<TMapObject*>(nullptr),
                             static_cast<TMapObject*>(stranger)}) {
    w.SetVisible(false);
    MenuHandler->FHovered = picked ? THoveredRef(picked) : THoveredRef();
    w.PickInvitee();
    EXPECT_TRUE(w.FVisible);
  }
  EXPECT_EQ(Sent(), Strings{});
  Twb_Man* sailor = wb_Mans->GetMan(wb_Mans->AddMan(Sailor));
  MenuHandler->FHovered = THoveredRef(sailor);
  w.PickInvitee();
  EXPECT_EQ(Sent(), Strings{Hex("9C 0D EA 03 00 00")});
  // The sailor accepts and comes aboard: OK opens the job window.
  Ship(Hex("10") + BodyBuilder().I32(Sailor).U8(1).Text());
  EXPECT_EQ(w.FNames, Strings{GB("Tar")});
  w.CancelClick();
  EXPECT_EQ(Sent(), Strings{Hex("9C 1D EA 03 00 00")});
  EXPECT_TRUE(w.FNames.empty());
  // On the exploding boat the pick area does nothing.
  P().FShipKind = 8;
  MouseCursor->SetShape(0);
  w.MouseDown(0, w.FLeft + 30, w.FTop + 60);
  EXPECT_EQ(MouseCursor->FShape, 0);
  EXPECT_TRUE(w.FVisible);
}

}  // namespace
