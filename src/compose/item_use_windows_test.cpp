// Inventory item use for windows and requests: the guardian gods by their
// shrines, the activity requests, the 5-second pause of 40386, the boat
// captain's item and the treasure chests' keys.
#include "items/item_use.h"

#include <gtest/gtest.h>

#include <tuple>

#include "battle/DZ_Fight_Unit.h"
#include "chat/gift_windows.h"
#include "frame/dorv_form.h"
#include "events/service_windows.h"
#include "frame/wb_controlform.h"
#include "frame/wb_commandform.h"
#include "games/luck/slot_machine.h"
#include "housing/KDraw.h"
#include "items/clr_learnpt.h"
#include "items/item_list_popup.h"
#include "items/wb_itemform.h"
#include "pets/god_windows.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/windows/ZovOkCancelForm.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/msg50_bodies.h"
#include "testkit/own_man.h"
#include "testkit/wire_frames.h"
#include "trade/bank.h"
#include "scene/wb_scene.h"
#include "travel/ships.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Drives the use of inventory items from a right press on a bag cell to what the player and the
// server get: requests, notices, questions, opened windows and the queued hiding of the inventory.
// A typical test registers an item with Item, lays a piece in a bag with Put, sets the state the
// rule reads and calls Press. Requests and Notices hand over what has gathered since their last
// call and empty it, so a check covers just the presses after the previous one. FHideQueue is not
// emptied by reading, so tests clear it before a press whose hiding they check. The windows and
// managers are globals that outlive a test, so the destructor takes them down before the base
// fixture goes.
class WindowItemUse : public ItemWindowsFixture {
protected:
  // The window handler holds plain pointers to the forms added to it, so a form is removed there
  // before its owner is reset. The other order would leave the handler pointing at a destroyed
  // window. The null checks are needed because most tests open few of these windows.
  ~WindowItemUse() override {
    MenuHandler->FHideQueue.clear();
    BoatManager.reset();
    if (GiveFlowerForm) MenuHandler->RemoveForm(GiveFlowerForm.get());
    GiveFlowerForm.reset();
    // The casts give the two differently typed windows one common pointer type for the list. Their
    // owners are reset further down, after the handler has let go of both.
    for (Twb_Form* f : {static_cast<Twb_Form*>(Zov_God_Angel.get()),
                        static_cast<Twb_Form*>(VIBodyGuard.get())})
      if (f) MenuHandler->RemoveForm(f);
    if (ZovOkCancelForm) MenuHandler->RemoveForm(ZovOkCancelForm.get());
    ZovOkCancelForm.reset();
    if (Dorv_Treasure) MenuHandler->RemoveForm(Dorv_Treasure.get());
    Dorv_Treasure.reset();
    Zov_God_Angel.reset();
    VIBodyGuard.reset();
    if (VIBank) MenuHandler->RemoveForm(VIBank.get());
    VIBank.reset();
    WJD_Laba.reset();
    DZ_Fight.reset();
    if (Dorv_Form) MenuHandler->RemoveForm(Dorv_Form.get());
    Dorv_Form.reset();
  }
  // Chooses the bag through FTag and refreshes the scroll ranges before the press, so the cell
  // works on the bag just chosen. The press goes straight to the cell and not through the window
  // handler, so a modal window left open by an earlier press does not block it.
  void Press(int Bag, int Cell) {
    ItemForm->FTag = Bag;
    ItemForm->RefreshScrollRanges();
    ItemForm->FCells[Cell]->RightMouseDown(0, 0, 0);
  }
  // The shared list window, made for the tests that choose in it.
  TDorv_Form& MakeList() {
    // Dorv_Form owns the window and the handler only refers to it; the fixture's destructor undoes
    // both. A test that skips this call runs without a list window.
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
    return *Dorv_Form;
  }
  // A press on row Row (1-based) of the list where the window draws it.
  static void ClickRow(int32_t Row) {
    // The point is worked out anew at each click because the window can move and change size
    // between two lists. RowPoint takes the line on screen first and the index in the list second:
    // row 7 with the list at its top gives 6 and 6. The extra pixel puts the press inside the row.
    TDorv_Form& w = *Dorv_Form;
    const TPoint p = w.RowPoint(Row - 1 - w.TopRow(), Row - 1);
    w.MouseDown(0, p.X + 1, p.Y + 1);
  }
  // Builds the expected plain use request: 0B, the item code with its low byte first, three zero
  // bytes, then 01 and four zeros. For 37162, which is 0x912A, the code bytes are 2A 91.
  static std::string UseRequest(uint16_t Code) {
    return Hex("0B") + std::string{char(Code & 0xFF), char(Code >> 8), 0, 0, 0} + Hex("01 00 00 00 00");
  }
};

TEST_F(WindowItemUse, GuardianSummonNeedsAnEmptyShrine) {
  Item(37162, 30);
  Put(3, 0, 37162);
  // One shrine is taken and the next still empty, so the summon goes through and sends two
  // requests in this order: the plain use, then 31 8C. Filling the second shrine below turns the
  // same press into a refusal that sends nothing.
  StageCtrl->FShrines[0].Kind = 2;
  Press(3, 0);
  EXPECT_EQ(Requests(), (std::vector<std::string>{UseRequest(37162), Hex("31 8C")}));
  StageCtrl->FShrines[1].Kind = 5;
  MenuHandler->FHideQueue.clear();
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("守护神数量已达上限")});
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(MenuHandler->FHideQueue.empty()) << "a refusal of the default rule hides too";
}

TEST_F(WindowItemUse, AGodItemWithoutItsGodGoesOnToTheLaterStages) {
  TItemRecord& r = Item(37188, 30);
  r.UseCategory = 1;  // use class 1 uses the piece
  r.UseSubType = 9;
  Put(3, 0, 37188);
  // Shrine 1 holds a god of another kind, so the god stage does not claim the item and the use
  // class set above sends the plain request. Once a god of kind 3 stands in the second shrine, the
  // same press opens that god's window and sends nothing.
  StageCtrl->FShrines[0].Kind = 2;
  Press(3, 0);
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(37188)});
  StageCtrl->FShrines[1].Kind = 3;
  Press(3, 0);
  EXPECT_TRUE(Requests().empty());
  // FCurShrine counts from 1 while FShrines counts from 0, so the god at index 1 is shrine 2.
  EXPECT_EQ(StageCtrl->FCurShrine, 2);
  ASSERT_TRUE(Zov_God_Angel);  // the god's window opens on that shrine
  EXPECT_TRUE(Zov_God_Angel->FVisible);
  EXPECT_EQ(MenuHandler->FModalForm, Zov_God_Angel.get());
  // A ritual time other than zero marks the god as away, and the press then answers with a notice.
  StageCtrl->FShrines[1].RitualTime = 46000.5;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("守护神寄祀中...")});
}

TEST_F(WindowItemUse, TheFamily8AItemWaitsFiveSeconds) {
  Item(40386, 30);
  Put(3, 0, 40386, 7, 3);
  TickClock = 100000;
  Press(3, 0);
  // The first press at 100000 sends. At 104999 only 4999 ms have passed and the press is dropped,
  // so one request is found in all. At 105000 the full 5000 ms are over and the item works again.
  // The dropped press does not restart the pause, or this third press would fail too.
  TickClock += 4999;
  Press(3, 0);
  EXPECT_EQ(Requests().size(), 1u);
  TickClock += 1;
  Press(3, 0);
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(WindowItemUse, ActivityItemsSendTheirKindAndLoseOnePiece) {
  Item(58011, 30);
  Put(3, 0, 58011, 0, 4);
  Press(3, 0);
  const std::vector<std::string> sent = Requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(sent[0].size() - 3), (std::string{1, 0, 4}));
  // The piece leaves the bag as soon as the request is sent; no server answer is dispatched in
  // this test.
  EXPECT_EQ(OwnRole->GetBag(3)[0].ItemId, 0);
}

TEST_F(WindowItemUse, TheShipItemIsTheCaptains) {
  Item(48009, 30);
  Put(3, 0, 48009);
  BoatManager = std::make_unique<TDorv_BoatManager>();
  BoatManager->AtSea = 1;
  BoatManager->OwnShipId = 5;
  // The captain is told by OwnShipId being the own role's id. FBoatId stays 9 through both presses
  // and does not matter for this item, unlike the ship repair item tested further down.
  OwnRole->FBoatId = 9;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("在船上是船长才能使用")});
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(MenuHandler->FHideQueue.empty());
  BoatManager->OwnShipId = OwnRole->FId;
  Press(3, 0);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(WindowItemUse, TreasureChestsNeedTheirKey) {
  Item(37158, 30);
  Item(37156, 30, "古典宝物");
  Put(3, 0, 37158);
  Press(3, 0);
  // Without 37156 in the bag the chest gives a notice and no question. With the key beside it, the
  // same press asks first and gives no notice.
  EXPECT_EQ(Notices().size(), 1u);
  EXPECT_TRUE(OKCancelForm->FPrompt.empty());
  Put(3, 1, 37156);
  Press(3, 0);
  EXPECT_TRUE(Notices().empty());
  EXPECT_FALSE(OKCancelForm->FPrompt.empty());
}

// The flag that an effect item is in use is the server's: 58641 sets it,
// 50/82 clears it (other kinds) or sets it for a long online time (kind 1),
// and the merchant items refuse while it is set.
TEST_F(WindowItemUse, TheServerEndsAndStartsTheMerchantItemsInUse) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  const auto receive = [&](const std::string& Body) { table.Dispatch(*StageCtrl, 50, Body); };
  Item(58641, 30);
  Item(58593, 30);
  Put(3, 0, 58641);
  Put(3, 1, 58593);
  // Look 12 passes the merchant check, so the refusals below can only come from the flag.
  PlayerRecord(1001).FLook = 12;
  Press(3, 0);
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(58641)});
  Press(3, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("已经在使用中...")});
  EXPECT_TRUE(Requests().empty());
  // Kind 3 clears the flag and 58593 can be used. That use does not set the flag itself, which is
  // why 58641 goes out right after it; 58641 then sets the flag again.
  receive(Msg50Body(82).Byte(3));
  Press(3, 1);
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(58593)});
  Press(3, 0);
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(58641)});
  // Kind 0 clears the flag first, so that the refusal at the end is owed to kind 1 with the online
  // time of 1200 and not to the earlier use of 58641.
  receive(Msg50Body(82).Byte(0));
  StageCtrl->FOnlineTime = 1200;
  receive(Msg50Body(82).Byte(1));
  Press(3, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("已经在使用中...")});
  EXPECT_TRUE(Requests().empty());
}

// The three veins items wait for the server's mark that the own character
// has done 舒精活脉 (188/63).
TEST_F(WindowItemUse, TheVeinsItemsWaitForTheServersMeridiansMark) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  Item(31706, 30);
  Put(3, 0, 31706);
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("使用条件不符")});
  EXPECT_TRUE(Requests().empty());
  PlayerRecord(1001);
  // The body is the kind byte 3F, which is 63, followed by the character id 1001 as E9 03 00 00,
  // low byte first.
  table.Dispatch(*StageCtrl, 188, Hex("3F E9 03 00 00"));
  Press(3, 0);
  EXPECT_TRUE(Notices().empty()) << "no refusal once the mark came";
}

TEST_F(WindowItemUse, MerchantItemsByLook) {
  Item(58641, 30);
  Put(3, 0, 58641);
  PlayerRecord(1001).FLook = 3;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("此角色无法使用...")});
  PlayerRecord(1001).FLook = 12;
  Press(3, 0);
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(58641)});
  // The client sets the flag itself when it sends the use, without waiting for an answer, so a
  // second press at once is already refused.
  EXPECT_EQ(OwnRole->FEffectInUse, 1);
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("已经在使用中...")});
  // The items for everyone but merchants.
  Item(58638, 30);
  Put(3, 1, 58638);
  MenuHandler->FHideQueue.clear();
  Press(3, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("此角色无法使用...")});
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(MenuHandler->FHideQueue.empty()) << "the refusal hides";
  // Look 1 is no merchant, so 58638 is sent although FEffectInUse is still 1 from the use of
  // 58641. The flag holds back the merchant items, not this one.
  PlayerRecord(1001).FLook = 1;
  MenuHandler->FHideQueue.clear();
  Press(3, 1);
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(58638)});
  EXPECT_TRUE(MenuHandler->FHideQueue.empty()) << "the use does not";
}

TEST_F(WindowItemUse, FlowersOpenOnlyFromAFreeSlot) {
  Item(58510, 30);
  // The last argument puts the piece in state 4, so the slot is not free: the press opens no
  // window and hides nothing. Laying the piece again without a state opens the gift window with
  // the item's code.
  Put(3, 0, 58510, 0, 0, 4);
  Press(3, 0);
  EXPECT_FALSE(GiveFlowerForm);
  EXPECT_TRUE(MenuHandler->FHideQueue.empty());
  Put(3, 0, 58510);
  Press(3, 0);
  ASSERT_TRUE(GiveFlowerForm);
  EXPECT_EQ(GiveFlowerForm->FItemCode, 58510);
}

TEST_F(WindowItemUse, FestivalFireworksTellTheServer) {
  Item(40917, 30);
  Put(3, 0, 40917);
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("祝端午节愉快...")});
  const std::vector<std::string> sent = Requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].back(), 3);  // the Dragon Boat festival's byte
}

TEST_F(WindowItemUse, ThePortableEscortMenuIsRefusedInBattle) {
  Item(58518, 30);
  Put(3, 0, 58518);
  // A battle is on for as long as the DZ_Fight object exists; the test starts and ends one by
  // making and freeing it. The refusal leaves the inventory open and creates no window.
  DZ_Fight = std::make_unique<TDZ_Fight>();
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("战斗中不能使用此物品")});
  EXPECT_FALSE(VIBodyGuard);
  EXPECT_TRUE(MenuHandler->FHideQueue.empty());
  DZ_Fight.reset();
  Press(3, 0);
  ASSERT_TRUE(VIBodyGuard);
  EXPECT_EQ(MenuHandler->FModalForm, VIBodyGuard.get());
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(58518)});
}

TEST_F(WindowItemUse, TheGuardianItemShowsThePanelModes) {
  Item(63026, 30);
  Put(3, 0, 63026);
  ControlForm->FActiveMode = 1;
  Press(3, 0);
  ASSERT_TRUE(ZovOkCancelForm);
  EXPECT_EQ(ZovOkCancelForm->ChoiceKind, Tzov_OkCancelForm::PanelModesChoice);
  // The choice window takes over the mode that was active when it opened, here 1.
  EXPECT_EQ(ZovOkCancelForm->SavedActive, 1);
}

TEST_F(WindowItemUse, TheTreasurePromptOpensOnItsFixedPlace) {
  Item(58100, 30);
  Put(3, 4, 58100);
  Press(3, 4);
  ASSERT_TRUE(Dorv_Treasure);
  EXPECT_NE(Dorv_Treasure->FText.find(GB("「第6海域」")), std::string::npos);
  EXPECT_EQ(Dorv_Treasure->FX, 8736);
  EXPECT_EQ(Dorv_Treasure->FY, 2304);
  EXPECT_EQ(Dorv_Treasure->FKind, 1);
  // For this item FUseItemCode holds the bag slot and not the item code. The piece lies in slot 4
  // so that the value cannot be mistaken for a default of 0.
  EXPECT_EQ(CommandForm->FUseItemCode, 4);
}

TEST_F(WindowItemUse, ThePortableBankIsRefusedWhileTheMoneyIsLockedAndOnTheSpecialMaps) {
  struct Case {
    uint8_t Locked;
    int32_t Map;
    bool Battle;
    const char* Notice;  // nullptr: none
    bool Opens, Hides;
  };
  // The order of the checks shows in the second row: with the money locked on map 1744 the lock's
  // notice wins over the map's. A battle refuses without a notice but still hides the inventory,
  // while the refusals with a notice leave it open.
  const Case cases[] = {
      {1, 1201, false, "钱装上锁，请开通手机锁", false, false},
      {1, 1744, false, "钱装上锁，请开通手机锁", false, false},
      {0, 1744, false, "特殊场景不能使用此物品", false, false},
      {0, 1755, false, "特殊场景不能使用此物品", false, false},
      {0, 1201, true, nullptr, false, true},
      {0, 1201, false, nullptr, true, true},
  };
  for (uint16_t code : {48012, 48015}) {
    Item(code, 30);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(code) + " map " + std::to_string(c.Map));
      Put(3, 6, code);
      OwnRole->FMoneyLocked = c.Locked;
      SceneCtrl->FMapNo = c.Map;
      if (c.Battle) DZ_Fight = std::make_unique<TDZ_Fight>();
      // The marks and the hide queue are put back before each press, or a case that opens the bank
      // would lend its values to the next one.
      wb_Mans->MyRole->FBankItemOn = 0;
      wb_Mans->MyRole->FBankItemSlot = 0;
      MenuHandler->FHideQueue.clear();
      VIBank.reset();
      Press(3, 6);
      EXPECT_EQ(Notices(), c.Notice ? std::vector<std::string>{GB(c.Notice)} : std::vector<std::string>{});
      // The bank has to be the modal window, not just exist. When it was not created, the test on
      // the pointer settles the comparison before the handler is asked.
      EXPECT_EQ(VIBank && MenuHandler->FModalForm == VIBank.get(), c.Opens);
      EXPECT_EQ(wb_Mans->MyRole->FBankItemOn, c.Opens ? 1 : 0);
      // The slot is kept only when the bank opens. Slot 6 tells a stored slot from the 0 set
      // before the press.
      EXPECT_EQ(wb_Mans->MyRole->FBankItemSlot, c.Opens ? 6 : 0);
      EXPECT_EQ(!MenuHandler->FHideQueue.empty(), c.Hides);
      EXPECT_TRUE(Requests().empty());
      // The handler must let go of the bank before the next round resets it. The battle ends here
      // as well, so that it cannot reach into the following case.
      if (VIBank) MenuHandler->RemoveForm(VIBank.get());
      DZ_Fight.reset();
    }
  }
}

TEST_F(WindowItemUse, TheBoxKeyNamesItselfAndGivesItsSlotToAnOpenTreasureBox) {
  Item(37509, 30);
  Put(3, 3, 37509);
  Press(3, 3);
  EXPECT_EQ(OwnRole->FTreasureKey, 37509);
  EXPECT_FALSE(MenuHandler->FHideQueue.empty());
  // Set back to 0 so that the second check proves a new write. With a treasure box open, the press
  // also gives the box the slot of the key.
  OwnRole->FTreasureKey = 0;
  WJD_Laba = std::make_unique<TWJD_Laba>();
  Press(3, 3);
  EXPECT_EQ(OwnRole->FTreasureKey, 37509);
  EXPECT_EQ(WJD_Laba->FBoxSlot, 3);
}

TEST_F(WindowItemUse, TheHouseTaxItemAsksForTheOwnHousesToPayWithIt) {
  Item(63063, 30);
  Put(3, 2, 63063);
  HomeHandle = std::make_unique<Tpelk_homeHandle>();
  // Drops whatever was sent up to here, so that the check below sees just the request of this
  // press.
  Requests();
  Press(3, 2);
  EXPECT_EQ(CommandForm->FTaxByItem, 1);
  EXPECT_EQ(HomeHandle->FTaxMenuPending, 1);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("9E 18")});
  // Owning no house ends the payment with the item.
  InstallGameSeams();
  ReceiveTable table;
  RegisterAllHandlers(table);
  // The body is the kind byte 1F, which is 31, with no house after it. Both marks set by the press
  // are dropped, so a later house list is not taken for a payment with the item.
  table.Dispatch(*StageCtrl, 188, "\x1F");
  EXPECT_EQ(CommandForm->FTaxByItem, 0);
  EXPECT_EQ(HomeHandle->FTaxMenuPending, 0);
  // The fixture's destructor does not cover this object, so the test frees it itself.
  HomeHandle.reset();
}

// The server's answers that name the item in use: the points a pill used
// from the bag consumed (184/172), and a second pumpkin refused (184/99).
TEST_F(WindowItemUse, TheServersAnswersNameTheItemUsedFromTheBag) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  MessageForm = std::make_unique<Twb_MessageForm>();
  MenuHandler->AddForm(MessageForm.get());
  Item(63555, 20);
  Put(3, 0, 63555);
  OwnRole->FLearnPoints = 5000;
  // This use has to come before the answer, since the message from the server carries only the
  // points and not the item. In the body, AC is 172 and F4 01 00 00 is 500. The text is queued and
  // appears in the window only after FlushQueues.
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你现在是快速消点状态 快去消点吧!")});
  table.Dispatch(*StageCtrl, 184, Hex("AC F4 01 00 00"));
  MenuHandler->FlushQueues();
  EXPECT_TRUE(MessageForm->FVisible);
  EXPECT_EQ(MessageForm->FPrompt, GB("你的特级神佑丹消了") + "500" + GB("学点"));
  MenuHandler->RemoveForm(MessageForm.get());
  MessageForm.reset();

  Item(44232, 30);
  Put(3, 1, 44232);
  // The skill level and the organisation let the pumpkin item get as far as picking a place, which
  // the assertion on FPicking confirms. Notices from that press are dropped so that only the
  // server's refusal, 63 or 99, is compared.
  OwnRole->FLifeSkills[8].Level = 5;
  PlayerRecord(1001).FOrgId = 3;
  MenuHandler->FHideQueue.clear();
  Press(3, 1);
  ASSERT_EQ(MouseCursor->FPicking, 1);
  Notices();
  table.Dispatch(*StageCtrl, 184, Hex("63 01"));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("只能同时种一株南瓜")});
}

TEST_F(WindowItemUse, CompanionFoodAsksHowManyToFeed) {
  Item(40790, 30, "兽粮");
  // Three free pieces with the same values as the pressed one give the range 1..3. The locked
  // fourth and the fifth with 8 instead of 7 are left out.
  for (int place = 0; place < 3; ++place) Put(3, place, 40790, 7, 2);
  Put(3, 3, 40790, 7, 2, 3);  // locked: not counted
  Put(3, 4, 40790, 8, 2);     // another kind of piece
  // Without a companion the press goes on to the later stages.
  ControlForm->FCompanionMaxWound = 0;
  TextInputForm->FPrompt.clear();
  Press(3, 0);
  EXPECT_TRUE(TextInputForm->FPrompt.empty());
  MenuHandler->FHideQueue.clear();
  Requests();
  ControlForm->FCompanionMaxWound = 90;
  Press(3, 0);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入『兽粮』的喂养数量") + " 1..3");
  EXPECT_TRUE(MenuHandler->FHideQueue.empty());
  // The cast compares the code as 16 bits without a sign; read as a signed 16-bit number, 40790
  // would be -24746.
  EXPECT_EQ(uint16_t(CommandForm->FUseItemCode), 40790);
  EXPECT_TRUE(Requests().empty());
  // 4 is one above the three pieces held, and -1 lies below the range. A wrong number gives a
  // notice and sends nothing, and the question's callback can still be answered afterwards.
  for (int32_t wrong : {4, 251, -1}) {
    TextInputForm->FOnNumber(true, wrong);
    EXPECT_EQ(Notices(), std::vector<std::string>{GB("请输入正确数字")}) << wrong;
  }
  // With false the number is ignored, even though 2 would be in range. The accepted answer then
  // sends 9B 40, the code 40790 as 56 9F and the count 3 as 03 00.
  TextInputForm->FOnNumber(false, 2);
  EXPECT_TRUE(Requests().empty());
  TextInputForm->FOnNumber(true, 3);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("9B 40 56 9F 03 00")});
}

// The rest requests of 48013 and 48014 (nothing in a battle) and the plain
// request of 58449, each byte for byte.
TEST_F(WindowItemUse, RestAndPlainRequestItems) {
  for (uint16_t code : {48013, 48014, 58449}) Item(code, 30);
  Put(3, 0, 48013);
  Put(3, 1, 48014);
  Put(3, 2, 58449);
  Press(3, 0);
  Press(3, 1);
  Press(3, 2);
  EXPECT_EQ(Requests(), (std::vector<std::string>{Hex("57 05"), Hex("57 06"), Hex("9E 40")}));
  // In a battle the rest item does nothing at all: no request and no notice.
  DZ_Fight = std::make_unique<TDZ_Fight>();
  Press(3, 0);
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(Notices().empty());
}

// Twenty dolls merge into a doll cart: the question, then the request with
// the used piece.
TEST_F(WindowItemUse, TheDollCartWantsTwentyDollsAndAsks) {
  Item(58526, 30);
  Item(40270, 30);
  Put(3, 0, 58526, 7, 2);
  // Slots 1 to 19 hold nineteen dolls, one too few; the cart item in slot 0 does not count. The
  // doll in slot 20 makes twenty and brings the question.
  for (int i = 1; i < 20; ++i) Put(3, i, 40270);
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("身上需有20只替身娃娃")});
  Put(3, 20, 40270);
  Press(3, 0);
  ASSERT_TRUE(OKCancelForm->FVisible);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定要将替身娃娃集合为娃娃车吗?"));
  OKCancelForm->OKClick();
  // After 9E 52 come the values of the used piece: the code 58526 as 9E E4, then 7 as 07 00 and 2
  // as 02.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("9E 52 9E E4 07 00 02")});
}

TEST_F(WindowItemUse, TheShipRepairIsTheCaptainsOutsideBattlesAndNotForAGhostShip) {
  Item(58212, 30);
  Put(3, 0, 58212);
  BoatManager = std::make_unique<TDorv_BoatManager>();
  OwnRole->FBoatId = 9;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你不是船长，无法使用")});
  // Here the captain is told by FBoatId being the own role's id; OwnShipId can be 9 below and the
  // check still passes. Each obstacle is removed before the next press, so every notice has a
  // single cause.
  OwnRole->FBoatId = wb_Mans->MyRole->FId;
  DZ_Fight = std::make_unique<TDZ_Fight>();
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("战斗中不能使用")});
  DZ_Fight.reset();
  BoatManager->OwnShipId = 9;
  // The second argument is the kind of boat: 7 is refused as a ghost ship, 1 can be repaired. The
  // boat is removed and added again under the same id 9, so only its kind differs between the two
  // presses.
  BoatManager->AddBoat(9, 7, "", 0, 0, 0, 0);
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("幽灵船不能修复")});
  EXPECT_TRUE(Requests().empty());
  BoatManager->RemoveShip(9);
  BoatManager->AddBoat(9, 1, "", 0, 0, 0, 0);
  Press(3, 0);
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(58212)});
}

}  // namespace

// The fixture's unnamed namespace is closed above, but its names stay visible to the rest of this
// source file.
TEST_F(WindowItemUse, GiftItemsOpenTheirWindowsWithTheirCodeAndHideTheInventory) {
  Item(40305, 30);
  Item(40498, 30);
  Put(3, 0, 40305);
  Put(3, 1, 40498);
  Press(3, 0);
  ASSERT_TRUE(GiveFlowerForm);
  EXPECT_EQ(GiveFlowerForm->FItemCode, 40305);
  EXPECT_FALSE(MenuHandler->FHideQueue.empty());
  MenuHandler->FHideQueue.clear();
  Press(3, 1);
  ASSERT_TRUE(AirLightForm);
  EXPECT_EQ(AirLightForm->FItemCode, 40498);
  EXPECT_TRUE(AirLightForm->FVisible);
  EXPECT_FALSE(MenuHandler->FHideQueue.empty());
  // The fixture's destructor removes the flower window but not this one, so it is removed and
  // freed here.
  MenuHandler->RemoveForm(AirLightForm.get());
  AirLightForm.reset();
}

// The merchant's conversion item used from the bag: it counts the three
// conversion pieces of bag 3, asks, and answers after its object went.
TEST_F(WindowItemUse, TheConversionItemFromTheBagAsksAfterCountingItsPieces) {
  Item(48035, 30);
  Put(3, 0, 48035);
  PlayerRecord(1001).FLook = 12;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("未持有该道具")});
  EXPECT_FALSE(OKCancelForm->FVisible);
  for (const uint16_t piece : {58182, 58265, 63524}) {
    SCOPED_TRACE(piece);
    // Each round overwrites slot 1, so a single piece of any of the three kinds is enough for the
    // question.
    Put(3, 1, piece);
    Press(3, 0);
    // ClrLearnPt is already gone while the question is still open, so the answers may not rely on
    // it.
    EXPECT_FALSE(ClrLearnPt);
    ASSERT_TRUE(OKCancelForm->FVisible);
    EXPECT_EQ(OKCancelForm->FPrompt, GB("确定要转换?"));
    OKCancelForm->CancelClick();
    EXPECT_EQ(Notices(), std::vector<std::string>{GB("取消转换")});
    EXPECT_TRUE(Requests().empty());
  }
  // The last piece from the loop, 63524, is still in slot 1, so the question opens again and can
  // be accepted this time.
  Press(3, 0);
  OKCancelForm->OKClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("开始转换")});
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("A5 01")});
}

// The tool box from the bag: its profession list, then, the box spent, the
// profession's tools in the small window; pressing rows chooses.
TEST_F(WindowItemUse, TheToolBoxRowsChooseTheProfessionThenItsTool) {
  TDorv_Form& w = MakeList();
  Item(48033, 20, "工具箱");
  Put(3, 2, 48033);
  Press(3, 2);
  ASSERT_TRUE(w.Shown);
  EXPECT_EQ(w.Title, GB("职业种类"));
  ASSERT_EQ(w.Rows.size(), 11u);
  EXPECT_TRUE(Requests().empty()) << "the box is spent only on a choice";
  // The seventh profession spends the box with one request and refills the same window with that
  // profession's tools, now smaller and in another place.
  ClickRow(7);
  EXPECT_EQ(Requests().size(), 1u) << "the box used";
  EXPECT_EQ(w.Title, GB("工具种类"));
  EXPECT_EQ(std::make_tuple(w.FLeft, w.FTop, w.FWidth, w.FHeight), std::make_tuple(300, 200, 194, 133));
  EXPECT_EQ(w.BackPicture, "add009");
  EXPECT_EQ(w.Rows, std::vector<std::string>{"1." + GB("打铁锤")});
  ClickRow(1);
  // The tool's code 45013 is 0xAFD5 and goes out as D5 AF. The choice also makes it the work tool
  // in FWorkTool2.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("5F D5 AF 00 00 3C")});
  EXPECT_EQ(OwnRole->FWorkTool2, 45013u);
}

// The two god items from the bag list the shrines whose god is placed; a
// press on a shrine asks for its devotion or its level.
TEST_F(WindowItemUse, TheGodItemsListTheShrinesAndAskForTheChosenOne) {
  TDorv_Form& w = MakeList();
  // Only the second shrine gets a god, so the list has one row. Its row number 1 must not be sent
  // as the shrine: both requests end in 02.
  StageCtrl->FShrines[1].Kind = 3;
  StageCtrl->FShrines[1].Devotion = 40;
  StageCtrl->FShrines[1].Level = 9;
  Item(37284, 30);
  Item(37338, 30);
  Put(3, 0, 37284);
  Put(3, 1, 37338);
  Press(3, 0);
  ASSERT_EQ(w.Rows, std::vector<std::string>{GuardianGodName(3) + "    40/100"});
  ClickRow(1);
  // The item's code sits in the middle of the request: A4 91 is 37284 and, below, DA 91 is 37338.
  // The first item shows the devotion out of 100, the second the level out of 10.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("31 AC A4 91 02")});
  w.Close();
  Press(3, 1);
  ASSERT_EQ(w.Rows, std::vector<std::string>{GuardianGodName(3) + "    9/10"});
  ClickRow(1);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("31 AC DA 91 02")});
}
