// The choices of the lists map-script effects open: the tool groups, the
// inner pills, the headquarters war's side and the sea headquarters.
#include "events/scene_effect_choices.h"

#include <gtest/gtest.h>

#include <tuple>

#include "frame/dorv_form.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "testkit/own_man.h"
#include "testkit/scoped_item_table.h"
#include "testkit/sect_bodies.h"
#include "testkit/wire_frames.h"
#include "travel/seazone_beast.h"
#include "travel/ships.h"
#include "ui/wb_menu_type.h"
#include "ui/server_lists.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

namespace {

constexpr int16_t OwnOrg = 40;

class SceneEffectChoices : public SectFixture {
protected:
  SceneEffectChoices() {
    Dorv_Form = std::make_unique<TDorv_Form>();
    OrgManager = std::make_unique<Twb_OrgManager>();
    PlayerRecord(OwnId).FOrgId = uint16_t(OwnOrg);
    wb_Mans->MyRole->FPlayer = &PlayerRecord(OwnId);
    for (const auto& [code, row, name] : {std::tuple<uint16_t, uint16_t, const char*>{45322, 100, "锄头"},
                                          {45323, 101, "镰刀"}, {45324, 102, "水桶"}}) {
      ItemCodeMap[code] = row;
      ItemTable[row] = TItemRecord{};
      ItemTable[row].Code = code;
      ItemTable[row].Name.Assign(GB(name));
    }
  }
  ~SceneEffectChoices() override {
    if (FeedStBeast && MenuHandler) MenuHandler->RemoveForm(FeedStBeast.get());
    FeedStBeast.reset();
    BoatManager.reset();
    OrgManager.reset();
    Dorv_Form.reset();
    PlayerRecord(OwnId).FOrgId = 0;
  }
  // The own organisation, holding the sea headquarters, with the own
  // character at Rank.
  void HoldSeaHeadquarters(int32_t Rank) {
    Twb_Organization* org = OrgManager->GetOrg(OrgManager->Add(OwnOrg));
    ASSERT_TRUE(org);
    org->FMembers[0] = {OwnId, Rank};
    OrgManager->FHqOrgIds[8] = uint16_t(OwnOrg);
  }
  ScopedItemTable Items;
};

// A tool group asks for its items' names joined by "," and sends its tag
// (the row + 2) after the token.
TEST_F(SceneEffectChoices, AToolGroupIsConfirmedAndExchanged) {
  ToolGroupChoice(2);
  ASSERT_TRUE(OKCancelForm->FVisible);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定要兑换锄头,镰刀,水桶?"));
  OKCancelForm->OKClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A3 12 7F E3 00 00 C8 04")});
  OKCancelForm->FPrompt.clear();
  ToolGroupChoice(28);
  EXPECT_TRUE(OKCancelForm->FPrompt.empty()) << "no group 28";
}

// The conversion list leaves the carried pill out: with pill 3 carried, row
// 3 names pill 4; a pill carried meanwhile is not sent. Without a pill
// carried every row names its own pill.
TEST_F(SceneEffectChoices, PillConversionSkipsTheCarriedPill) {
  ItemCodeMap[37311] = 103;
  ItemTable[103] = TItemRecord{};
  ItemTable[103].Code = 37311;
  ItemTable[103].Kind = 20;
  Dorv_Form->ListTag = 3;
  InnerPillConvertChoice(3);
  InnerPillConvertChoice(2);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("31 AF 07 04"), Hex("31 AF 07 02")}));
  Dorv_Form->ListTag = 0;
  ASSERT_TRUE(OwnRole->AddItem(37311, 0, 0, 0));
  InnerPillConvertChoice(3);
  InnerPillConvertChoice(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("31 AF 07 01")});
  InnerPillChoice(5);
  ItemEffectQueryChoice(2);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("31 AF 01 05"), Hex("31 BD 02")}));
}

// Attack is refused to the holding organisation and to a ghost boat;
// defence is sent for anyone.
TEST_F(SceneEffectChoices, TheWarSideChecksWhoJoinsTheAttack) {
  HoldSeaHeadquarters(3);
  HeadquartersWarSideChoice(1);
  EXPECT_EQ(LastNotice(), GB("总坛组织人员 无法加入攻方"));
  HeadquartersWarSideChoice(2);
  HeadquartersWarSideChoice(3);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("9E 47 01")});
  OrgManager->FHqOrgIds[8] = 0;
  BoatManager = std::make_unique<TDorv_BoatManager>();
  BoatManager->OwnShipId = 9;
  BoatManager->AddBoat(9, 7, "", 0, 0, 0, 0);
  HeadquartersWarSideChoice(1);
  EXPECT_EQ(LastNotice(), GB("幽灵快艇不能参战"));
  BoatManager->RemoveShip(9);
  BoatManager->AddBoat(9, 1, "", 0, 0, 0, 0);
  HeadquartersWarSideChoice(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("9E 47 02")});
}

// Arranging the sea headquarters takes ranks 1-7 of the holder; anyone
// else of no holding organisation gets nothing at all.
TEST_F(SceneEffectChoices, SeaHeadquartersArrangingByRank) {
  SeaHeadquartersChoice(1);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LastNotice(), "");
  HoldSeaHeadquarters(8);
  SeaHeadquartersChoice(1);
  EXPECT_EQ(LastNotice(), GB("组织位阶不够"));
  EXPECT_TRUE(Sent().empty());
  OrgManager->GetOrg(OrgManager->IndexOf(OwnOrg))->FMembers[0].Rank = 7;
  SeaHeadquartersChoice(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A6 02")});
}

}  // namespace

namespace {

// A press on row Row (1-based) where the list window draws it.
void PressRow(int32_t Row) {
  const TPoint p = Dorv_Form->RowPoint(Row - 1 - Dorv_Form->TopRow(), Row - 1);
  Dorv_Form->MouseDown(0, p.X + 2, p.Y + 2);
}

// The death notices' menu lists the kept lines of its row; the play-time
// menu asks the server for either time.
TEST_F(SceneEffectChoices, TheDeathNoticesAndThePlayTimeQueries) {
  ServerListWindow = Dorv_Form.get();
  GameSet = std::make_unique<Twb_GameSet>();
  GameSet->FDeathList = {GB("被甲所杀"), GB("被乙所杀")};
  GameSet->FKillerList = {GB("杀了丙")};
  OpenServerListPopup(255, 100, std::string());
  ASSERT_TRUE(Dorv_Form->Shown);
  PressRow(2);
  ASSERT_TRUE(Dorv_Form->Shown) << "the kills are listed in the same window";
  EXPECT_EQ(Dorv_Form->Title, GB("死亡公告查询-杀人公告"));
  EXPECT_EQ(Dorv_Form->Rows, GameSet->FKillerList);
  EXPECT_EQ(Dorv_Form->Mode, 2);
  EXPECT_EQ(Dorv_Form->TextTop, 100) << "the scroll bar offset by 10 moves the rows down";
  EXPECT_EQ(Dorv_Form->HoverHighlight, 0);
  Dorv_Form->Close();
  OpenServerListPopup(255, 100, std::string());
  PressRow(1);
  EXPECT_EQ(Dorv_Form->Rows, GameSet->FDeathList);
  Dorv_Form->Close();
  Sent();
  OpenServerListPopup(255, 138, std::string());
  PressRow(1);
  OpenServerListPopup(255, 138, std::string());
  PressRow(2);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("31 85"), Hex("31 B5")}));
  GameSet.reset();
  ServerListWindow = nullptr;
}

// The deletion date's list cancels the deletion on its fourth row only.
TEST_F(SceneEffectChoices, OnlyTheFourthRowCancelsTheDeletion) {
  Sent();
  DeletionNoticeChoice(3);
  EXPECT_TRUE(Sent().empty());
  DeletionNoticeChoice(4);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("31 C3")});
}

// The beast option asks for the beast; its window is made and registered
// but taken modal only when the beast's state arrives, laid out for it.
TEST_F(SceneEffectChoices, TheBeastWindowWaitsForTheBeastsState) {
  SeaHeadquartersChoice(3);
  ASSERT_TRUE(FeedStBeast);
  EXPECT_TRUE(MenuHandler->IsRegistered(FeedStBeast.get()));
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A6 04")});
  EXPECT_NE(MenuHandler->FModalForm, FeedStBeast.get());
  Receive(194, Hex("04 04 10 27 00 00 05 00 00 00"));  // level 4, exp 10,000, value 5
  EXPECT_EQ(MenuHandler->FModalForm, FeedStBeast.get());
  EXPECT_EQ(FeedStBeast->FLevel, 4);
  EXPECT_EQ(FeedStBeast->FLeft, 180) << "the layout of levels 4 and 5";
}

}  // namespace
