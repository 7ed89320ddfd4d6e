// The house windows through the player's presses and typing: the house
// attributes window and its item slots, the input window, the house menus
// and the rental and land offers, on the own house of plot 5 (style 3) of
// village map 21000, whose first floor is map 23009.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "housing/KDraw.h"
#include "housing/home_furniture.h"
#include "housing/home_handle.h"
#include "shell/tables/home_styles.h"
#include "housing/house_windows.h"
#include "platform/code_page.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/house_bodies.h"
#include "testkit/own_man.h"
#include "testkit/service_fixture.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "text/CommonIni.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

using Strings = std::vector<std::string>;

// Plays the player's part against the house windows: a press calls a control's MouseDown, typed
// text goes to the menu handler byte by byte, and incoming house messages go through
// Table.Dispatch as message 188. The outcome is read from the packets in Sent(), the notices in
// TakeNotices(), the global window pointers and the fields of HomeHandle. The constructor gives
// player 1001 the house on plot 5 and puts him on its first floor; the destructor removes the
// windows and restores the replaced globals. A window reference held by a test ends when a press
// closes that window, so tests check the global pointer afterwards.
class HouseWindows : public ServiceFixture {
protected:
  HouseWindows() {
    // The player types on a simplified-Chinese desktop: GB reaches the
    // editors as typed.
    FLocale = ThreadLocaleId();
    // The locale belongs to the thread and would outlast this fixture, so the destructor sets the
    // saved FLocale again.
    SetThreadLocaleId(2052);
    RegisterAllHandlers(Table);
    // The command menu's tax item flag, which the game's seams reach.
    FSavedFlagSet = TaxItemFlagSet;
    FSavedFlagClear = ClearTaxItemFlag;
    // A lambda turns into a plain function pointer only without captures, which is why TaxByItem
    // is a static member and not one of the instance.
    TaxItemFlagSet = [] { return TaxByItem; };
    ClearTaxItemFlag = [] { TaxByItem = false; };
    // Being static, the flag keeps its value from one test to the next and has to be cleared here.
    TaxByItem = false;
    HomeHandle = std::make_unique<Tpelk_homeHandle>();
    HomeLayout = std::make_unique<TZOV_KDraw>();
    // The plot list is received while the scene is still the village map; only then is the floor
    // entered, so that LoadHouseForScene finds plot 5 in FPlots.
    SceneCtrl->FMapNo = 21000;
    Table.Dispatch(*StageCtrl, 188, PlotListBody(21000, {PlotRecord(1001, 5, 3)}));
    EnterFloor(23009);
    Twb_Man& own = *OwnMan();
    own.FPlayer = &PlayerRecord(1001);
    own.FPlayer->SetName("Hero");
    // The name by which the rent and land tests find this player; his id 7001 is 0x1B59 and shows
    // up in packets as 59 1B 00 00.
    PlayerRecord(7001).SetName(GB("甲一"));
    OwnRole->FMoney = 5000;
    // These calls leave the furniture list empty: tests that need an item in it add one with
    // OwnRole->AddItem.
    for (uint16_t code = 49501; code <= 49522; ++code) Give(code, 0, 0, 20);
    Give(63063, 0, 0, 20);
    Give(40840, 0, 0, 20);
    // Both calls hand over and empty what the setup has produced, so a test's first look sees only
    // its own packets and notices.
    Sent();
    TakeNotices();
  }
  // The windows are globals and would live on into the next test. They go before HomeLayout, and
  // the two tax flag pointers get back the functions saved by the constructor.
  ~HouseWindows() override {
    HomeAttForm.reset();
    PelkInPutForm.reset();
    PelkPickUpForm.reset();
    PelkTradeAnsForm.reset();
    PelkOkCancelForm.reset();
    PelkRegraterForm.reset();
    DZ_Fight.reset();
    HomeLayout.reset();
    SetThreadLocaleId(FLocale);
    TaxItemFlagSet = FSavedFlagSet;
    ClearTaxItemFlag = FSavedFlagClear;
  }
  // LoadHouseForScene takes no arguments, so the map number and the own man must be in place
  // before it runs.
  void EnterFloor(uint16_t Map) {
    SceneCtrl->FMapNo = Map;
    PutOwnMan(Map, 100, 100, 1001);
    HomeHandle->LoadHouseForScene();
  }
  // The attributes window as the house status command opens it, drawn
  // once.
  Tpelk_homeAttForm& Attributes() {
    MadeAndRegistered(HomeAttForm).Show();
    // The list counts follow the inventory at painting, so a test that adds items later has to
    // call Paint again before reading them.
    Paint();
    return *HomeAttForm;
  }
  void Paint() {
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
  }
  // A press on Button, its pressed frame of an earlier press over.
  static void Press(Twb_Button* Button) {
    Button->FState = 0;
    Button->MouseDown(0, 0, 0);
  }
  // Typed into the focused editor, byte by byte.
  void Type(const std::string& Text) {
    // The cast keeps GB bytes above 0x7F in the range 128 to 255; a signed char would pass them on
    // as negative numbers.
    for (char c : Text) MenuHandler->CharInput(uint8_t(c));
  }
  // The input window in Mode with Text typed, OK pressed.
  void Input(uint8_t Mode, const std::string& Text) {
    // The mode is not passed to the window but read from HomeHandle, so it has to be set first.
    HomeHandle->FInputMode = Mode;
    OpenHouseInput();
    Type(Text);
    // This press may reset PelkInPutForm, so callers must test the pointer before using the window
    // again.
    Press(PelkInPutForm->FOkButton);
  }
  // A press on option Option (1-based) of the menu of Kind, or at a point
  // Dy pixels into the option's row.
  void Choose(uint8_t Kind, int32_t Option, int32_t Dy = 2) {
    HomeHandle->FMenuKind = Kind;
    OpenHouseMenu();
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(PelkPickUpForm);
    // The options' top and spacing by menu kind, measured from the menu's top at 200. Option 3 of
    // menu 2 is pressed at 200 + 45 + 23 x 2 + 2 = 293. For the land menu, kind 5, the general 45
    // is kept here although its rows begin at 42; a Dy of -2 reaches those extra pixels.
    const int32_t first = Kind == 1 ? 42 : 45, pitch = Kind == 2 || Kind == 3 ? 23 : 25;
    PelkPickUpForm->MouseDown(0, 300 + 20, 200 + first + pitch * (Option - 1) + Dy);
  }
  // A follow-up window, such as the price question after the name, appears only once the queued
  // work has run; tests call this before they look for it.
  void Flush() { MenuHandler->FlushQueues(); }
  ReceiveTable Table;
  uint32_t FLocale = 0;
  bool (*FSavedFlagSet)() = nullptr;
  void (*FSavedFlagClear)() = nullptr;
  static inline bool TaxByItem = false;
};

// --- The attributes window and its item slots --------------------------------

TEST_F(HouseWindows, TheFurnitureListRowsAndArrows) {
  Tpelk_homeAttForm& window = Attributes();
  EXPECT_EQ(window.RowCount, 2);
  Press(window.FDownButton);
  Press(window.FUpButton);
  EXPECT_EQ(window.TopRow, 0) << "no item: the arrows move nothing";
  for (uint16_t code : {49501, 49502, 49503, 49504, 49505}) OwnRole->AddItem(code, 0, 0, 0);
  Paint();
  EXPECT_EQ(window.FurnitureCount, 5);
  // The expected counts fit the filled rows of four plus two: no item gives 2, five items give 2 +
  // 2 = 4. The highest TopRow is then RowCount - 3, here 1, which brings the row with the fifth
  // item to the top.
  EXPECT_EQ(window.RowCount, 4);
  // Three presses where only one can move the list, so that the stop at the last row is tested
  // too.
  for (int i = 0; i < 3; ++i) {
    window.FDownButton->FState = 0;
    Press(window.FDownButton);
  }
  EXPECT_EQ(window.TopRow, 1);
  EXPECT_EQ(window.FRowThumb->FTop, 305);
  // The page controls move nothing: there is one page.
  Press(window.FRightButton);
  EXPECT_EQ(window.Page, 1);
  EXPECT_EQ(window.FPageThumb->FLeft, 293);
}

TEST_F(HouseWindows, SlotsPastTheFurnitureListAreEmpty) {
  Tpelk_homeAttForm& window = Attributes();
  // The running number is stored as the durability, which makes each item recognisable: the codes
  // repeat after 22, the durability does not. Five items more than the list holds are added.
  for (int i = 0; i < 245; ++i) OwnRole->AddItem(uint16_t(49501 + i % 22), uint16_t(i), 0, 0);
  Paint();
  EXPECT_EQ(window.FurnitureCount, 240) << "the list keeps at most 240";
  // More presses than there are rows to move: 240 entries in rows of four make 60 rows, the last
  // one being row 59.
  for (int i = 0; i < 70; ++i) {
    window.FDownButton->FState = 0;
    Press(window.FDownButton);
  }
  EXPECT_EQ(window.TopRow, 59);
  uint16_t code = 0;
  int16_t durability = 0;
  uint8_t charges = 0;
  int32_t value = 0;
  window.FSlots[0]->ShownItem(code, durability, charges, value);
  EXPECT_EQ(durability, 236) << "row 59 starts at entry 236";
  // Slots 0 to 3 show the last entries, 236 to 239. Slot 4 would be entry 240 and slot 11 entry
  // 247, and both must read as empty instead of reaching past the list.
  for (int slot = 4; slot < 12; ++slot) {
    window.FSlots[slot]->ShownItem(code, durability, charges, value);
    EXPECT_EQ(code, 0) << "entry " << 236 + slot << " lies past the list";
  }
}

TEST_F(HouseWindows, AFurnitureItemStartsArrangingAndClosesTheWindow) {
  // The last two codes lie one past each end of the furniture range 49501 to 49522 and must give
  // category 0.
  struct Case {
    uint16_t Code;
    int32_t Category;
  } cases[] = {{49503, 8}, {49506, 3}, {49505, 22}, {49522, 17}, {49523, 0}, {49500, 0}};
  for (const Case& c : cases) EXPECT_EQ(FurnitureItemCategory(c.Code), c.Category) << c.Code;
  OwnRole->AddItem(49503, 0, 0, 0);
  Tpelk_homeAttForm& window = Attributes();
  window.FSlots[0]->MouseDown(0, 0, 0);
  EXPECT_EQ(Sent(), Strings{"9D 01"});
  EXPECT_FALSE(HomeAttForm);
  // An empty slot still asks, and closes.
  Tpelk_homeAttForm& again = Attributes();
  again.FSlots[5]->MouseDown(0, 0, 0);
  EXPECT_EQ(Sent(), Strings{"9D 01"});
  EXPECT_FALSE(HomeAttForm);
}

TEST_F(HouseWindows, TheTenantOpensTheWindowUnderHisOwnName) {
  HomeHandle->FPlots[0].OwnerId = 2002;
  HomeHandle->FPlots[0].TenantId = 1001;
  // The owner and the tenant were changed in the plot record only, so the house is loaded again
  // for the handle to follow.
  HomeHandle->LoadHouseForScene();
  Tpelk_homeAttForm& window = Attributes();
  EXPECT_EQ(MenuHandler->FModalForm, &window);
  EXPECT_EQ(window.Title(), "Hero" + GB("的家"));
  // The 8 is the title's length in GB bytes: four for the Latin name and two for each of the two
  // Chinese characters.
  EXPECT_EQ(window.TitleLeft(), 107);  // 79 + (168 - 14 x 8) / 2
  EXPECT_EQ(HomeHandle->FStyleName, GB(Rpelk_HomeStyle[3].Name));
  EXPECT_EQ(HomeHandle->FItemWindow, 1);
  EXPECT_EQ(HomeHandle->FItemsShown, 1);
  // The loan button's simplified picture stands two pixels higher.
  const int32_t type = ChineseType;
  // The window is closed and made again under each setting, so the button's place comes from the
  // ChineseType in force. That variable is global, hence the saved value put back after the loop.
  window.Close();
  for (const bool simplified : {false, true}) {
    ChineseType = simplified ? 0 : 1;
    Tpelk_homeAttForm& again = Attributes();
    EXPECT_EQ(again.FLoanButton->FTop, simplified ? 362 : 364);
    EXPECT_EQ(again.FRentButton->FTop, 364);
    again.Close();
  }
  ChineseType = type;
}

TEST_F(HouseWindows, AVisitorsPressOnAnEmptyBuyingStallSlot) {
  // A foreign owner id turns the own player into a visitor, whose left press means selling to the
  // stall.
  HomeHandle->FOwnerId = 2002;
  PelkRegraterForm = std::make_unique<Tpelk_RegraterForm>();
  // The last three numbers are what a press copies into FWantedQty, FWantedTotal and FWantedSlot.
  // The item code is still 0, so the press fills these fields but opens no confirmation.
  PelkRegraterForm->Slots[3] = {GB("铁剑"), 0, 0, 0, 0, 4, 900, 7};
  HomeHandle->FItemWindow = 2;
  HomeHandle->FItemsShown = 1;
  Tpelk_FurnitureItemImage slot(nullptr, 1, 1);  // stall slot 3
  slot.MouseDown(0, 0, 0);
  EXPECT_EQ(HomeHandle->FConfirmMode, 3);
  EXPECT_EQ(HomeHandle->FWantedSlot, 7);
  EXPECT_EQ(HomeHandle->FWantedQty, 4);
  EXPECT_EQ(HomeHandle->FWantedTotal, 900);
  EXPECT_FALSE(PelkOkCancelForm) << "nothing wanted: nothing to confirm";
  slot.RightMouseDown(0, 0, 0);
  EXPECT_EQ(TakeNotices(), Strings{GB("你不是收购摊主人 无法点选此栏位右键")});
  // With an item code in the slot the same press now opens the confirmation.
  PelkRegraterForm->Slots[3].ItemCode = 11003;
  slot.MouseDown(0, 0, 0);
  EXPECT_TRUE(PelkOkCancelForm);
}

TEST_F(HouseWindows, RentingOutAsksTheNameThenThePrice) {
  Tpelk_homeAttForm& window = Attributes();
  Press(window.FRentButton);
  ASSERT_TRUE(PelkInPutForm);
  Type(GB("甲一"));
  Press(PelkInPutForm->FOkButton);
  Flush();
  ASSERT_TRUE(PelkInPutForm) << "made again for the price";
  EXPECT_EQ(HomeHandle->FInputMode, 3);
  EXPECT_EQ(HomeHandle->FRentTenantId, 7001u);
  EXPECT_EQ(MenuHandler->FModalForm, PelkInPutForm.get());
  Type("5000");
  Press(PelkInPutForm->FOkButton);
  EXPECT_FALSE(PelkInPutForm);
  // After 9E 0B come the tenant's id 7001 (0x1B59) and the rent 5000 (0x1388), each in four bytes
  // with the lowest first.
  EXPECT_EQ(Sent(), Strings{"9E 0B 59 1B 00 00 88 13 00 00"});
}

// --- The input window -------------------------------------------------------

TEST_F(HouseWindows, PricesOfTheRentAndLandInputs) {
  HomeHandle->FRentTenantId = 7001;
  // The limit is the largest signed 32-bit number: 2147483647 passes and one more is refused.
  // 4294967296 is 2 to the power of 32, which would turn into 0 if it were cut to 32 bits, so it
  // must be refused before any narrowing.
  struct Case {
    uint8_t Mode;
    const char* Text;
    bool Sent;
  } cases[] = {{3, "abc", false}, {3, "-5", false}, {3, "2147483648", false}, {3, "4294967296", false},
               {3, "2147483647", true}, {8, "99999999999", false}, {8, "0", true},
               // Decimal only: no hexadecimal, sign or blanks the platform's conversion takes.
               {3, "$1F", false}, {3, "0x10", false}, {8, "+12", false}, {8, " 12", false}};
  for (const Case& c : cases) {
    Input(c.Mode, c.Text);
    EXPECT_EQ(!Sent().empty(), c.Sent) << c.Text;
    EXPECT_EQ(PelkInPutForm == nullptr, c.Sent) << "a refused price keeps the window: " << c.Text;
    // A refused price leaves its text in the editor; closing the window gives the next case an
    // empty one.
    if (PelkInPutForm) PelkInPutForm->Close();
  }
}

TEST_F(HouseWindows, FurnitureRightsNamesAndSignboards) {
  HomeHandle->FMenuKind = 3;
  HomeHandle->FGrantMode = 1;
  HomeHandle->FFurnitureSlot = 4;
  Input(2, "a,,b");
  // After 9D 0B comes furniture slot 4, then the names split at the commas, each behind its
  // length: 01 61 for a, 00 for the empty middle name, 01 62 for b.
  EXPECT_EQ(Sent(), Strings{"9D 0B 04 01 61 00 01 62"});
  HomeHandle->FGrantMode = 2;
  Input(2, "");
  EXPECT_TRUE(Sent().empty()) << "nothing typed: nothing sent";
  PelkInPutForm->Close();

  Tpelk_homeAttForm& window = Attributes();
  window.SignboardChoice = 2;
  // Seventeen letters, one more than the 16 bytes that eight Chinese characters take. The refused
  // text stays in the open window, so the test clears the editor before typing again.
  Input(4, "ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(TakeNotices(), Strings{GB("输入错误 最多8个中文字")});
  EXPECT_TRUE(PelkInPutForm);
  EXPECT_TRUE(Sent().empty());
  PelkInPutForm->FEditor->Clear();
  Type("ABCDEFGHIJKLMNOP");
  Press(PelkInPutForm->FOkButton);
  // The byte 03 is SignboardChoice 2 plus one; the sixteen letters follow without a length or an
  // end mark.
  EXPECT_EQ(Sent(), Strings{"9E 09 03 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50"});
  Input(4, "");
  EXPECT_EQ(Sent(), Strings{"9E 09 03"}) << "the kind byte alone, once";
  // Cancel with nothing typed still sets the signboard's kind; with a text
  // it only closes.
  HomeHandle->FInputMode = 4;
  OpenHouseInput();
  Press(PelkInPutForm->FCancelButton);
  EXPECT_EQ(Sent(), Strings{"9E 09 03"});
  OpenHouseInput();
  Type("X");
  Press(PelkInPutForm->FCancelButton);
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(PelkInPutForm);
}

TEST_F(HouseWindows, StallPricesNamesAndTheEditorsLimit) {
  HomeHandle->FSaleItem = 11003;
  HomeHandle->FSaleDurability = 30;
  HomeHandle->FSaleCharges = 5;
  HomeHandle->FSaleCount = 2;
  Input(5, "6000000");
  // After 9E 15 03 come the item 11003 (FB 2A), the durability 30 (1E 00), the charges 5 and the
  // price 6000000 (0x5B8D80), lowest byte first.
  EXPECT_EQ(Sent(), Strings{"9E 15 03 FB 2A 1E 00 05 80 8D 5B 00"});
  Input(5, "6000001");
  EXPECT_EQ(TakeNotices(), Strings{GB("贩卖摊单一物品最多卖6百万")});
  EXPECT_TRUE(Sent().empty());
  // A price above the limit closes the window, while text that is no number, as in the next case,
  // only empties the editor and leaves the window open.
  EXPECT_FALSE(PelkInPutForm);
  Input(5, "12a");
  EXPECT_EQ(TakeNotices(), Strings{GB("请输入正确数字")});
  EXPECT_EQ(PelkInPutForm->FEditor->FText, "") << "the editor cleared";
  PelkInPutForm->Close();
  HomeHandle->FFurnitureCategory = 22;
  HomeHandle->FFurnitureSlot = 9;
  Input(6, "300");
  EXPECT_EQ(Sent(), Strings{"9E 1F 2C 01 00 00"});
  // Setting this price also releases the chosen furniture slot, so slot 9 does not carry over to
  // the next action.
  EXPECT_EQ(HomeHandle->FFurnitureSlot, 0);

  Input(0, GB("乙二"));
  EXPECT_EQ(TakeNotices(), Strings{GB("查无此人或此人不在线上")});
  EXPECT_FALSE(PelkInPutForm);
  Input(7, "Hero");
  // Without the flush, a price window still waiting in the queue would go unseen and the check
  // below would pass for the wrong reason.
  Flush();
  EXPECT_EQ(TakeNotices(), Strings{GB("输入错误 不能卖地给自己")});
  EXPECT_FALSE(PelkInPutForm) << "no price asked";
  HomeHandle->FClickedMap = 21000;
  HomeHandle->FClickedPlot = 1;
  Input(7, GB("甲一"));
  Flush();
  ASSERT_TRUE(PelkInPutForm);
  EXPECT_EQ(HomeHandle->FInputMode, 8);
  Type("70000");
  Press(PelkInPutForm->FOkButton);
  // Map 21000 (08 52), plot 1, the buyer 7001 (59 1B 00 00) and the price 70000 (0x11170).
  EXPECT_EQ(Sent(), Strings{"9E 1A 08 52 01 59 1B 00 00 70 11 01 00"});

  HomeHandle->FInputMode = 0;
  OpenHouseInput();
  Type(std::string(33, '7'));
  EXPECT_EQ(PelkInPutForm->FEditor->FText, std::string(32, '7')) << "a 33rd byte refused";
}

// --- The house menus ----------------------------------------------------------

TEST_F(HouseWindows, RightsAndSignboardMenus) {
  Tpelk_homeAttForm& window = Attributes();
  Press(window.FGrantButton);
  ASSERT_TRUE(PelkPickUpForm);
  EXPECT_EQ(HomeHandle->FMenuKind, 0);
  // The player has no organisation yet, so the notice about the second floor shows that the floor
  // is checked before the membership.
  EnterFloor(23010);
  Choose(0, 1);
  EXPECT_EQ(TakeNotices(), Strings{GB("2楼无法授权给组织")});
  EXPECT_TRUE(Sent().empty());
  EnterFloor(23009);
  Choose(0, 1);
  EXPECT_EQ(TakeNotices(), Strings{GB("你并无任何组织 无法使用此指令")});
  OwnMan()->FPlayer->FOrgId = 12;
  Choose(0, 1);
  Choose(1, 3);
  Choose(1, 4);
  EXPECT_EQ(Sent(), (Strings{"9E 08 01", "9E 06", "9E 07"}));

  // SignboardChoice is the option less one. Option 7 sends kind 0 at once, while option 3 goes on
  // to the text input in mode 4 and sends nothing before its OK or cancel.
  Choose(2, 7);
  EXPECT_EQ(Sent(), Strings{"9E 09 00"});
  EXPECT_FALSE(PelkInPutForm) << "no signboard text asked";
  EXPECT_EQ(window.SignboardChoice, 6);
  Choose(2, 3);
  ASSERT_TRUE(PelkInPutForm);
  EXPECT_EQ(HomeHandle->FInputMode, 4);
  EXPECT_EQ(window.SignboardChoice, 2);
  EXPECT_EQ(MenuHandler->FModalForm, PelkInPutForm.get()) << "the input keeps its modal state";
  PelkInPutForm->Close();

  // A press above the options keeps menus 0, 1, 4 and 5 open and closes 2
  // and 3.
  for (uint8_t kind : {0, 1, 4, 5, 2, 3}) {
    HomeHandle->FMenuKind = kind;
    OpenHouseMenu();
    PelkPickUpForm->MouseDown(0, 300 + 20, 200 + 10);
    EXPECT_EQ(PelkPickUpForm != nullptr, kind != 2 && kind != 3) << int(kind);
    if (PelkPickUpForm) PelkPickUpForm->Close();
  }
}

TEST_F(HouseWindows, TheLandMenuTakesPressesThreePixelsHigher) {
  HomeHandle->FClickedIndex = PlotTableIndex(21000, 1);
  HomeHandle->FClickedMap = 21000;
  HomeHandle->FClickedPlot = 1;
  // Exactly the land tax is enough, and one less is refused further down. The house tax differs:
  // paid with money alone it is refused at the exact amount.
  OwnRole->FMoney = PlotTableRow(HomeHandle->FClickedIndex).LandTax;
  // Row 3 starts at 42 + 50 in the land menu, at 45 + 50 elsewhere.
  HomeHandle->FMenuKind = 5;
  OpenHouseMenu();
  EXPECT_EQ(PelkPickUpForm->OptionAt(320, 200 + 92), 3);
  EXPECT_EQ(PelkPickUpForm->OptionAt(320, 200 + 91), 0);
  // The open window is kept and only the kind changes: OptionAt reads it from HomeHandle on each
  // call.
  HomeHandle->FMenuKind = 0;
  EXPECT_EQ(PelkPickUpForm->OptionAt(320, 200 + 92), 0);
  EXPECT_EQ(PelkPickUpForm->OptionAt(320, 200 + 95), 3);
  PelkPickUpForm->Close();
  // The press lands at 45 + 50 - 2 = 93, inside the land menu's row 3, which starts at 92, but
  // above that row in a menu starting at 45.
  Choose(5, 3, -2);
  EXPECT_EQ(Sent(), Strings{"9E 1E 08 52 01"});
  // Its rows still end where the other menus' do: 61 + 50 for row 3.
  Choose(5, 3, 15);
  EXPECT_EQ(Sent(), Strings{"9E 1E 08 52 01"});
  // 45 + 50 + 16 = 111 is the first pixel past the row; the press before it, at 110, was the last
  // one inside.
  Choose(5, 3, 16);
  EXPECT_EQ(Sent(), Strings{});
  ASSERT_TRUE(PelkPickUpForm) << "a press beside the rows keeps the land menu";
  PelkPickUpForm->Close();
  OwnRole->FMoney -= 1;
  Choose(5, 3);
  EXPECT_EQ(TakeNotices(), Strings{GB("你的金钱不足, 缴税失败")});
  Choose(5, 1);
  // Option 1 goes through a confirmation, and its packet is read after the OK.
  OKCancelForm->OKClick();
  EXPECT_EQ(Sent(), Strings{"9E 19 08 52 01"});
}

// Adds the tax menu to the fixture. OwnPlots feeds in the list the menu is built from, and Tax()
// gives the house tax of style 3, so the tests can set FMoney exactly at a limit or one beside it.
class HouseTax : public HouseWindows {
protected:
  // The own plots: Plots as (plot, style) of map 21000.
  void OwnPlots(const std::vector<std::pair<uint8_t, uint8_t>>& Plots) {
    std::string fields;
    // Four bytes for each plot: the map with its low byte first, the plot and the style. Plot 5
    // with style 3 becomes 08 52 05 03.
    for (const auto& [plot, style] : Plots) fields += Le16(21000) + char(plot) + char(style);
    // The pending mark must be set before the list arrives, since the same message 188 then opens
    // the tax menu.
    HomeHandle->FTaxMenuPending = 1;
    Table.Dispatch(*StageCtrl, 188, std::string("\x1F") + fields);
  }
  uint32_t Tax() const { return uint32_t(Rpelk_HomeStyle[3].HouseTax); }
};

TEST_F(HouseTax, PaidWithMoneyAboveTheTax) {
  OwnPlots({{2, 0}, {5, 3}});
  ASSERT_TRUE(PelkPickUpForm);
  EXPECT_EQ(PelkPickUpForm->PlotCount, 2);
  // 47 is two pixels into row 1. Plot 2 with style 0 is bare land: it counts in PlotCount and
  // keeps its row, but cannot be chosen, so the house stays option 2.
  EXPECT_EQ(PelkPickUpForm->OptionAt(320, 200 + 47), 0) << "the land leaves its row empty";
  OwnRole->FMoney = Tax();
  Choose(4, 2);
  EXPECT_EQ(TakeNotices(), Strings{GB("你的金钱不足, 缴税失败")});
  EXPECT_FALSE(PelkPickUpForm);
  OwnPlots({{2, 0}, {5, 3}});
  OwnRole->FMoney = Tax() + 1;
  Choose(4, 2);
  // 88 9F is the key item 40840 and E1 59 the floor map 23009. Paying with money needs no key in
  // the inventory.
  EXPECT_EQ(Sent(), Strings{"9E 0F 88 9F E1 59 02"});
}

TEST_F(HouseTax, PaidWithTheTaxItemAndTheHousesKey) {
  OwnRole->AddItem(63063, 0, 0, 0);
  TaxByItem = true;
  OwnRole->FMoney = 12 * Tax();
  OwnPlots({{5, 3}});
  Choose(4, 1);
  EXPECT_EQ(TakeNotices(), Strings{GB("房贷尚未缴完前 不用缴税")});
  EXPECT_FALSE(TaxByItem) << "the menu's close ends the item's payment";
  // A key names its house by the map number in the item's second value. The wrong key is added
  // first, so a search by item code alone would stop at it.
  OwnRole->AddItem(40840, 23011, 0, 0);  // the key of plot 6
  OwnRole->AddItem(40840, 23009, 0, 0);
  TaxByItem = true;
  OwnPlots({{5, 3}});
  Choose(4, 1);
  // The first packet uses the tax item, 57 F6 being 63063; the second is the same one that a
  // payment with money sends.
  EXPECT_EQ(Sent(), (Strings{"0B 57 F6 00 00 00 01 00 00 00 00", "9E 0F 88 9F E1 59 02"}))
      << "the tax item used, the tax paid";
  TaxByItem = true;
  // With the tax item the player must own twelve times the tax. The exact amount passed above, one
  // less is refused here.
  OwnRole->FMoney = 12 * Tax() - 1;
  OwnPlots({{5, 3}});
  Choose(4, 1);
  EXPECT_EQ(TakeNotices(), Strings{GB("你的金钱不足, 缴税失败")});
}

// --- The offers -----------------------------------------------------------------

TEST_F(HouseWindows, AcceptingARentalTakesTheMoneyAndTheTenancy) {
  Table.Dispatch(*StageCtrl, 188, HouseBody(11, Le16(23009) + Le32(7001) + Le32(5000)));
  ASSERT_TRUE(PelkTradeAnsForm);
  EXPECT_EQ(PelkTradeAnsForm->OffererName, GB("甲一"));
  // The offer names the floor map 23009, but the address shown is that of the village plot the
  // floor belongs to.
  EXPECT_EQ(PelkTradeAnsForm->OfferAddress, PlotTableRow(PlotTableIndex(21000, 5)).Address);
  EXPECT_EQ(MenuHandler->FModalForm, PelkTradeAnsForm.get());
  Press(PelkTradeAnsForm->FOkButton);
  // The answer repeats the map, the offerer and the rent from the offer and ends with 01 for
  // accepted; a refusal ends with 02, as in the land offer test.
  EXPECT_EQ(Sent(), Strings{"9E 0C E1 59 59 1B 00 00 88 13 00 00 01"});
  EXPECT_EQ(OwnRole->FMoney, 0u);
  EXPECT_EQ(HomeHandle->FPlots[0].TenantId, 1001u);
  EXPECT_FALSE(PelkTradeAnsForm);

  HomeHandle->FPlots[0].TenantId = 0;
  // The first rent has used up all the money, so even a rent of 1 is now too high; the accepting
  // answer still goes out.
  Table.Dispatch(*StageCtrl, 188, HouseBody(11, Le16(23010) + Le32(7001) + Le32(1)));
  Press(PelkTradeAnsForm->FOkButton);
  EXPECT_EQ(Sent(), Strings{"9E 0C E2 59 59 1B 00 00 01 00 00 00 01"});
  EXPECT_EQ(OwnRole->FMoney, 0u) << "a rent above the money changes nothing here";
  EXPECT_EQ(HomeHandle->FPlots[0].TenantId, 0u);
}

TEST_F(HouseWindows, LandOffersUnknownOfferersAndBattles) {
  Table.Dispatch(*StageCtrl, 188, HouseBody(35, Le16(21000) + '\x04' + Le32(7001) + Le32(300)));
  ASSERT_TRUE(PelkTradeAnsForm);
  EXPECT_EQ(PelkTradeAnsForm->OffererName, GB("甲一"));
  // A second offer from someone the directory does not hold keeps the name.
  Table.Dispatch(*StageCtrl, 188, HouseBody(35, Le16(21000) + '\x04' + Le32(8888) + Le32(400)));
  EXPECT_EQ(PelkTradeAnsForm->OffererName, GB("甲一"));
  EXPECT_EQ(PelkTradeAnsForm->OffererId, 8888);
  Press(PelkTradeAnsForm->FCancelButton);
  // The answer carries the second offer's data: map 21000, plot 4, offerer 8888 (B8 22) and price
  // 400 (90 01), with 02 for refused.
  EXPECT_EQ(Sent(), Strings{"9E 1B 08 52 04 B8 22 00 00 90 01 00 00 02"});
  EXPECT_EQ(OwnRole->FMoney, 5000u);
  Flush();
  Table.Dispatch(*StageCtrl, 188, HouseBody(11, Le16(23009) + Le32(8888) + Le32(10)));
  ASSERT_TRUE(PelkTradeAnsForm);
  EXPECT_EQ(PelkTradeAnsForm->OffererName, "") << "a new window knows no name";
  DZ_Fight = std::make_unique<TDZ_Fight>();
  Paint();
  EXPECT_FALSE(PelkTradeAnsForm);
  EXPECT_TRUE(Sent().empty()) << "a battle drops the offer unanswered";
}

}  // namespace
