// The choices of the lists map-script effects open: the tool groups, the
// inner pills, the headquarters war's side and the sea headquarters.
#include "travel/sea_headquarters_choices.h"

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
