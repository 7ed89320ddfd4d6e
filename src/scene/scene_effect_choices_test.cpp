// The choices of the lists map-script effects open: the tool groups, the
// inner pills, the headquarters war's side and the sea headquarters.
#include "scene/scene_effect_choices.h"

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
    OrgManager.reset();
    Dorv_Form.reset();
    PlayerRecord(OwnId).FOrgId = 0;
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

}  // namespace
