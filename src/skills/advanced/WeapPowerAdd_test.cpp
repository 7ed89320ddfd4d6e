#include "skills/advanced/WeapPowerAdd.h"

#include <gtest/gtest.h>

#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "social/org/territory_menu.h"
#include "testkit/own_role_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/dorv_grid.h"
#include "world/wb_man.h"

namespace {

// The territory menu's fifth entry, which opens the ancient weapon upgrade.
void ChooseAncientWeaponEntry() {
  OpenTerritoryMenu(93);
  ZoneCompoundPop->DoAction(4);
}

class WeaponUpgrade : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    // The stage makes a connection of its own: the requests are read there.
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    MsgSender = std::make_unique<Twb_MsgSender>(*Commute);
    wb_Mans = std::make_unique<Twb_ManManager>();
    wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(7));
  }
  void TearDown() override {
    if (WeapPowerAdd) WeapPowerAdd->CloseForm();
    MenuHandler->FlushQueues();
    MenuHandler.reset();
    StageCtrl.reset();
    OwnRoleFixture::TearDown();
  }
  void OnMap(uint16_t Map) { wb_Mans->MyRole->SetMapId(Map); }
  // The codes on page P of the bag grid.
  std::vector<uint16_t> Page(int P) const {
    std::vector<uint16_t> codes;
    for (const TGridItemEntry& e : WeapPowerAdd->FBagGrid->FPages[size_t(P - 1)])
      if (e.Code != 0) codes.push_back(e.Code);
    return codes;
  }
  // An attribute-weapon record of the stage for the key and code.
  void Record(int Index, uint16_t Key, uint16_t Code) {
    uint8_t* r = StageCtrl->FAttrWeapons[Index];
    r[0] = uint8_t(Key), r[1] = uint8_t(Key >> 8), r[6] = uint8_t(Code), r[7] = uint8_t(Code >> 8);
  }
};

}  // namespace

TEST_F(WeaponUpgrade, TheBagGridListsTheMapsWeaponsAndTheCrystals) {
  // The first of each family and the second of the first, then a gap.
  const uint16_t weapons[] = {11180, 12181, 13105, 14095, 15119, 18120, 11181};
  int place = 0;
  for (uint16_t code : weapons) {
    Put(1, place, code, uint16_t(100 + place));
    ++place;
  }
  // A weapon behind an emptied place lies beyond the count of pieces held
  // and is not listed; the page has a cell for each piece held.
  Put(1, 9, 11180);
  R().DeleteSlotItem(1, 6);
  Put(4, 0, 44076);
  Put(4, 3, 44086);
  Put(4, 4, 44087);
  OnMap(9607);
  ChooseAncientWeaponEntry();
  ASSERT_TRUE(WeapPowerAdd);
  EXPECT_EQ(Page(1), (std::vector<uint16_t>{11180, 12181, 13105, 14095, 15119, 18120}));
  EXPECT_EQ(WeapPowerAdd->FBagGrid->FPages[0].size(), 7u);
  EXPECT_EQ(Page(4), (std::vector<uint16_t>{44076, 44086}));
  EXPECT_EQ(MenuHandler->FModalForm, WeapPowerAdd.get());
  // The entry does nothing while the window is open.
  Tzov_WeapPowerAdd* open = WeapPowerAdd.get();
  ChooseAncientWeaponEntry();
  EXPECT_EQ(WeapPowerAdd.get(), open);
  WeapPowerAdd->CloseForm();
  OnMap(9500);
  ChooseAncientWeaponEntry();
  EXPECT_TRUE(Page(1).empty());
  // A server count beyond the bag is bound to it.
  WeapPowerAdd->CloseForm();
  R().FBagItemCount[0] = 100000;
  R().FBagTop[3] = -5;
  ChooseAncientWeaponEntry();
  EXPECT_EQ(WeapPowerAdd->FBagGrid->FPages[0].size(), size_t(Twb_Role::BagPlaces));
  EXPECT_TRUE(WeapPowerAdd->FBagGrid->FPages[3].empty());
}

TEST_F(WeaponUpgrade, SlotsTakeRecordedWeaponsAndCrystals) {
  ChooseAncientWeaponEntry();
  Tzov_WeapPowerAdd& w = *WeapPowerAdd;
  Record(39, 0x0102, 11180);
  // A weapon dragged while page 4 shows, and a piece that is no ancient weapon.
  w.FBagGrid->FTag = 3;
  EXPECT_FALSE(w.AcceptWeapon(11180, 0x0102, 1));
  EXPECT_EQ(LastNotice(), GB("请挑选上古武器"));
  w.FBagGrid->FTag = 0;
  EXPECT_FALSE(w.AcceptWeapon(11185, 0x0102, 1));
  // No record of the key: refused without a notice.
  const size_t notices = Notices().size();
  EXPECT_FALSE(w.AcceptWeapon(11180, 0x0103, 1));
  EXPECT_EQ(Notices().size(), notices);
  EXPECT_TRUE(w.AcceptWeapon(11180, 0x0102, 1));
  EXPECT_FALSE(w.AcceptCrystal(44087, 5, 1));
  EXPECT_EQ(LastNotice(), GB("请放入属性水晶"));
  EXPECT_TRUE(w.AcceptCrystal(44080, 5, 1));
  // The crystal taken back: a confirm with the weapon alone sends nothing.
  w.FCrystalSlot->AddItemToPage(1, 44080, 5, 1, 1);
  EXPECT_TRUE(w.ReturnToBag(44080));
  EXPECT_EQ(w.FCrystalSlot->FPages[0][0].Code, 0);
  w.Confirm();
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(WeapPowerAdd);
}

TEST_F(WeaponUpgrade, ConfirmSendsTheKeyAndTheCrystal) {
  ChooseAncientWeaponEntry();
  Record(0, 0x0102, 11180);
  ASSERT_TRUE(WeapPowerAdd->AcceptWeapon(11180, 0x0102, 1));
  ASSERT_TRUE(WeapPowerAdd->AcceptCrystal(44080, 5, 1));
  WeapPowerAdd->FConfirmButton->OnClick(0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("31 72 02 01 30 AC")}));
  EXPECT_FALSE(WeapPowerAdd);
}
