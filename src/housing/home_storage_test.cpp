// The cabinet and the bookcase: what a bag item's drop stores or refuses,
// the count's bound before the server confirms, the put request, and the
// bookcase's manuals from bag 3.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "housing/home_storage.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/scoped_item_table.h"
#include "testkit/menu_pictures.h"
#include "testkit/service_fixture.h"
#include "testkit/tab_strips.h"
#include "ui/wb_scroll.h"

namespace {

class HomeStorage : public ServiceFixture {
protected:
  HomeStorage() { StageCtrl->FStorageFurniture = 3; }
  ~HomeStorage() override {
    PlayerBoxItemForm.reset();
    PlayerBookItemForm.reset();
    PlayerBoxHandle.reset();
    PlayerBookHandle.reset();
  }
  // The bag-3 slot holding Code, -1 when none does.
  static int32_t Bag3Slot(uint16_t Code) {
    const TBagSlot* bag = OwnRole->GetBag(3);
    for (int32_t i = 0; i < Twb_Role::BagPlaces; ++i)
      if (uint16_t(bag[i].ItemId) == Code) return i;
    return -1;
  }
  ScopedItemTable Items;
};

TEST_F(HomeStorage, ACabinetRefusesManualsAndBoundItemsAndStoresTheRest) {
  struct Case {
    uint16_t Code;
    uint8_t TradeClass;
    bool WaistBagFilled;
    const char* Notice;  // empty: stored
  } cases[] = {{57000, 0, false, ""},
               {56999, 0, false, "秘笈手札只能存放于书柜"},
               {57001, 0, false, "秘笈手札只能存放于书柜"},
               {48012, 0, false, "此物品不可存放"},
               {40943, 0, true, "请先卸下霹雳腰包上的东西"},
               {40944, 4, false, "此物品不可存放"}};
  PlayerBoxHandle = std::make_unique<ZOV_PlayerBoxHandle>();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"9D 06 03"}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    Give(c.Code, 1, 2, 20);
    ItemTable[ItemCodeMap[c.Code]].UseType = c.TradeClass;
    OwnRole->FWaistBag[0].ItemId = c.WaistBagFilled ? 1 : 0;
    const int32_t before = PlayerBoxHandle->Count;
    PlayerBoxHandle->StoreFromBag(3, Bag3Slot(c.Code));
    const std::vector<std::string> sent = Sent(), notices = TakeNotices();
    if (*c.Notice) {
      EXPECT_EQ(notices, std::vector<std::string>{GB(c.Notice)});
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(PlayerBoxHandle->Count, before);
    } else {
      EXPECT_EQ(sent, (std::vector<std::string>{"9D 07 03 A8 DE 00 00 02"}));
      EXPECT_EQ(PlayerBoxHandle->Items[0][0].Code, c.Code);
    }
  }
}

TEST_F(HomeStorage, PutsRaiseTheCountToFortyBeforeAnyConfirmationAndTakesWaitForIt) {
  PlayerBoxHandle = std::make_unique<ZOV_PlayerBoxHandle>();
  Sent();
  for (int32_t i = 0; i < 45; ++i) PlayerBoxHandle->PutItem(57000, 0, 0);
  EXPECT_EQ(PlayerBoxHandle->Count, 40);
  EXPECT_EQ(Sent().size(), 40u);
  PlayerBoxHandle->TakeItem(4, 7);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"9D 08 03 A8 DE 00 00 00"}));
  EXPECT_EQ(PlayerBoxHandle->Items[7][4].Code, 0);
  EXPECT_EQ(PlayerBoxHandle->Count, 40) << "lowered only by the server's confirmation";
  ZOV_PlayerBoxHandle::CloseBox();
  EXPECT_EQ(PlayerBoxHandle, nullptr);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"9D 0E 03"}));
}

TEST_F(HomeStorage, TheBookcaseOffersTheFirstSixManualsOfBagThree) {
  for (uint16_t code : {57001, 57002, 12001, 57003, 57004, 57005, 57006, 57007}) Give(code, 1, 0, 20);
  PlayerBookHandle = std::make_unique<ZOV_PlayerBookHandle>();
  std::vector<uint16_t> offered;
  for (const THomeStoredItem& c : PlayerBookHandle->Candidates) offered.push_back(c.Code);
  EXPECT_EQ(offered, (std::vector<uint16_t>{57001, 57002, 57003, 57004, 57005, 57006}));
  Sent();
  PlayerBookHandle->StoreCandidate(1);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"9D 07 03 AA DE 00 00 00"}));
  EXPECT_EQ(PlayerBookHandle->Candidates[1].Code, 0);
  EXPECT_EQ(PlayerBookHandle->Items[0][0].Code, 57002);
}

// The bars scroll by their arrows: the eight rows of a big cabinet, and the
// bag grid, whose top row is pulled back when the bag has shrunk.
TEST_F(HomeStorage, TheCabinetsBarsScrollTheStoreAndTheBag) {
  PlayerBoxHandle = std::make_unique<ZOV_PlayerBoxHandle>();
  ZOV_PlayerBoxItemForm& window = *PlayerBoxItemForm;
  window.SetCapacity(2);  // as the contents of a cabinet of kind 1 to 4
  // A press on a bar's down arrow, as the window manager hands it on.
  auto pressDown = [&window](Twb_ScrollBar& Bar) {
    Bar.MouseDown(0, window.FLeft + Bar.FLeft + 10, window.FTop + Bar.FTop + 166 - 14);
  };
  for (int32_t i = 0; i < 5; ++i) pressDown(*window.FStoredBar);
  EXPECT_EQ(window.StoredTop, 4) << "rows 4 to 7 shown, no further";

  OwnRole->FBagTop[0] = 20;  // four rows of bag 1
  window.SelectTab(1);
  for (int32_t i = 0; i < 3; ++i) pressDown(*window.FBagBar);
  EXPECT_EQ(window.BagTop[1], 3);
  EXPECT_EQ(window.BagSlot(0, 0), 15);
  OwnRole->FBagTop[0] = 5;  // the bag emptied to one row
  window.SelectTab(1);
  EXPECT_EQ(window.BagTop[1], 0);
  EXPECT_EQ(window.BagSlot(0, 0), 0);
}

}  // namespace

// The cabinet window: the tab of the chosen bag lies over the neighbours it
// overlaps.
TEST_F(HomeStorage, TheChosenBagsTabLiesOverItsNeighbours) {
  const ScopedMenuPictures pictures({}, TabStripPictures());
  Surface frame{800, 600};
  BackSurface = &frame;
  PlayerBoxHandle = std::make_unique<ZOV_PlayerBoxHandle>();
  ASSERT_TRUE(PlayerBoxItemForm);
  ZOV_PlayerBoxItemForm& window = *PlayerBoxItemForm;
  PressMiddleOf(*window.FTabs[2]);
  ASSERT_EQ(window.FTag, 3);
  MenuHandler->BeginFrame();
  MenuHandler->Paint();
  EXPECT_EQ(TabOverlapPixels(frame, window.FTabs),
            (std::vector<uint16_t>{TabStripColour(1, false), TabStripColour(3, true), TabStripColour(3, true)}));
  BackSurface = nullptr;
}
