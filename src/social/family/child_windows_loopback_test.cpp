// The own child's windows end to end: the headless stage plays the gateway
// scenario "child_windows" after the world entry on map 1301, the own child
// in mode 0 beside the player holding a small pack, a hat and a medicine,
// the player's wife Lin 120 px away. The kids menu opens on a press on the
// child; its entries open the child menu's pages, rename the child, ask
// for its skills and choose a nanny; the nursery's visit choice brings the
// child card. The gateway checks every request byte for byte; the test
// checks what the windows show and writes them as pictures into the build
// folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/groleuse.h"
#include "frame/dorv_form.h"
#include "frame/wb_settingsform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "social/family/child_windows.h"
#include "social/family/children.h"
#include "social/family/view_child.h"
#include "testkit/gateway_process.h"
#include "testkit/main_role.h"
#include "testkit/window_loopback.h"
#include "testkit/test_paths.h"
#include "ui/dorv_grid.h"
#include "ui/server_lists.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

constexpr int32_t WifeId = 7;
constexpr uint16_t KidHat = 13031, Medicine = 31001, BigMedicine = 31002;

class ChildWindowsLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();  // the world entry sends its switches
    UseSampleItems();
    // The card's children are drawn from the sample creature pictures.
    LinkSampleFigures(DataFolder);
    MakeMainRole();
  }
  void TearDown() override {
    ViewChild.reset();  // the child card the test left open
    WindowLoopback::TearDown();
    MainRole.reset();
  }
  // A press on kids menu entry N (1 to 12): left column 1 to 6, right 7 to 12.
  void PressEntry(int32_t N) {
    ASSERT_TRUE(KidsMenu);
    const int32_t column = (N - 1) / 6, row = (N - 1) % 6;
    Press(KidsMenu->FLeft + (column ? 175 : 45) + 20, KidsMenu->FTop + 80 + 50 * row + 20);
  }
  // The press on the own child that opens its menu.
  void OpenKidsMenu() {
    ASSERT_TRUE(ChildManager && ChildManager->FOwnChild);
    ChildManager->FOwnChild->MapPress(0, 0);
    ASSERT_TRUE(KidsMenu);
  }
  // Opens the page of kids menu entry N.
  void OpenPage(int32_t N, int32_t Page) {
    OpenKidsMenu();
    PressEntry(N);
    ASSERT_TRUE(RunUntil([] { return !KidsMenu && Flushed(); }));
    ASSERT_TRUE(ChildMenu);
    ASSERT_EQ(ChildMenu->FPageMode, Page);
  }
  // The page's close button, then the window gone.
  void ClosePage() {
    ASSERT_TRUE(ChildMenu);
    ChildMenu->Close();
    ASSERT_TRUE(RunUntil([] { return !ChildMenu && Flushed(); }));
  }
  // A press at the child menu's window point (X, Y).
  void PressInMenu(int32_t X, int32_t Y) {
    const TPoint o = ChildMenu->GetClientOrigin();
    Press(o.X + X, o.Y + Y);
  }
  // As a player right-clicks an item: the grid's tab Tab pressed (a grid
  // without tabs has one page), then a right press in the middle of the
  // first cell that shows Code.
  void RightClick(TDorv_Grid& Grid, int32_t Tab, uint16_t Code) {
    if (!Grid.FTabs.empty()) {
      ASSERT_LT(size_t(Tab - 1), Grid.FTabs.size());
      PressMiddle(*Grid.FTabs[size_t(Tab - 1)]);
      ASSERT_EQ(Grid.CurrentPage(), Tab - 1);
    }
    for (const auto& column : Grid.FCells)
      for (TDorv_GridImage* cell : column) {
        const TGridItemEntry* e = Grid.Entry(Grid.CurrentPage(), cell->EntryIndex());
        if (!e || e->Code != Code || !cell->FVisible) continue;
        const TRect r = cell->ScreenRect();
        const int32_t x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
        MenuHandler->MouseMove(0, x, y);
        Frame();
        MenuHandler->MouseDown(mbRight, 0, x, y);
        MenuHandler->MouseUp(mbRight, 0, x, y);
        MenuHandler->FlushQueues();
        return;
      }
    ADD_FAILURE() << "no cell shows " << Code << " on tab " << Tab;
  }
  static int32_t CountIn(TDorv_Grid& Grid, uint16_t Code) {
    int32_t n = 0;
    for (const auto& page : Grid.FPages)
      for (const TGridItemEntry& e : page) n += e.Code == Code ? 1 : 0;
    return n;
  }
  // A press on row Row (1-based) of the shared list window.
  void ChooseListRow(int32_t Row) {
    ASSERT_TRUE(Dorv_Form && Dorv_Form->FVisible);
    const TPoint p = Dorv_Form->RowPoint(Row - 1, Row - 1);
    Press(p.X + 1, p.Y + 1);
  }
};

TEST_F(ChildWindowsLoopback, TheKidsMenuItsPagesAndTheChildCard) {
  GatewayProcess gateway(GatewayScenario("child_windows"));
  ASSERT_TRUE(EnteredWorld(gateway, 1301));
  ASSERT_TRUE(RunUntil([] {
    return ChildManager && ChildManager->FOwnChild && wb_Mans->FindMan(WifeId) && OwnRole->FSpouseId == WifeId &&
           Flushed();
  })) << gateway.Output();

  OpenKidsMenu();
  EXPECT_EQ(KidsMenu->FTexts[11], GB("更换保姆"));
  WriteFrame("child_kids_menu.png");

  // Status: the own child's portrait, name, parents and load.
  PressEntry(1);
  ASSERT_TRUE(RunUntil([] { return !KidsMenu && ChildMenu && Flushed(); }));
  EXPECT_EQ(ChildMenu->FPortrait, "hbd102");
  EXPECT_EQ(ChildMenu->FName, "Kid");
  EXPECT_EQ(ChildMenu->FGuardianName, "Lin");
  EXPECT_EQ(ChildMenu->FItemCountText, "3");
  EXPECT_EQ(ChildMenu->FLoadText.substr(ChildMenu->FLoadText.find('/')), "/200");
  WriteFrame("child_menu_page1.png");
  ClosePage();

  // Equipment: the hat right-clicked, then put on by the answer.
  OpenPage(2, 3);
  RightClick(*ChildMenu->FLeftGrid, 1, KidHat);
  ASSERT_TRUE(RunUntil([] { return CountIn(*ChildMenu->FSlotGrids[0], KidHat) == 1; })) << gateway.Output();
  EXPECT_EQ(CountIn(*ChildMenu->FLeftGrid, KidHat), 0);
  WriteFrame("child_menu_page3.png");
  // Its slot right-clicked after the pause: taken off, back in the bag.
  TickClock += 600;
  RightClick(*ChildMenu->FSlotGrids[0], 1, KidHat);
  ASSERT_TRUE(RunUntil([] { return CountIn(*ChildMenu->FLeftGrid, KidHat) == 1; })) << gateway.Output();
  EXPECT_EQ(CountIn(*ChildMenu->FSlotGrids[0], KidHat), 0);
  ClosePage();

  // Putting both medicines on the child.
  OpenPage(5, 5);
  RightClick(*ChildMenu->FLeftGrid, 3, Medicine);
  RightClick(*ChildMenu->FLeftGrid, 3, BigMedicine);
  EXPECT_EQ(CountIn(*ChildMenu->FRightGrid, Medicine) + CountIn(*ChildMenu->FRightGrid, BigMedicine), 2);
  WriteFrame("child_menu_page5.png");
  PressInMenu(170 + 37, 332 + 16);  // "pad020"
  ASSERT_TRUE(RunUntil([] { return !ChildMenu && Flushed(); })) << gateway.Output();

  // Selling the child's medicine on its route.
  OpenPage(3, 4);
  RightClick(*ChildMenu->FLeftGrid, 3, Medicine);
  WriteFrame("child_menu_page4.png");
  PressInMenu(160 + 28, 310 + 15);  // "Buy002"
  ASSERT_TRUE(RunUntil([] { return !ChildMenu && Flushed(); })) << gateway.Output();

  // Taking items back: the page as it opens.
  OpenPage(11, 6);
  WriteFrame("child_menu_page6.png");
  ClosePage();

  // The skill list: its answer opens page 2, whose kept names are ten.
  OpenKidsMenu();
  PressEntry(7);
  ASSERT_TRUE(RunUntil([] { return ChildMenu && ChildMenu->FPageMode == 2 && Flushed(); })) << gateway.Output();
  EXPECT_EQ(ChildManager->FWorkSkills[0].Level, 3);
  EXPECT_EQ(ChildMenu->FKeptNames.size(), 10u);
  WriteFrame("child_menu_page2.png");
  PressMiddle(*ChildMenu->FRightArrow);
  EXPECT_EQ(ChildMenu->FSubPage, 2);
  WriteFrame("child_menu_page2_kept.png");
  Later(600);  // not a double click
  PressMiddle(*ChildMenu->FRightArrow);
  EXPECT_EQ(ChildMenu->FSubPage, 3);
  EXPECT_FALSE(ChildMenu->FRightArrow->FVisible);
  PressMiddle(*ChildMenu->FLeftArrow);
  EXPECT_EQ(ChildMenu->FSubPage, 2);
  EXPECT_TRUE(ChildMenu->FRightArrow->FVisible);
  ClosePage();

  // The rename, typed.
  OpenKidsMenu();
  PressEntry(6);
  ASSERT_TRUE(TextInputForm && TextInputForm->FVisible);
  TextInputForm->FEditor->FText = GB("小明");
  PressMiddle(*TextInputForm->FOKButton);
  ASSERT_TRUE(RunUntil([] { return !KidsMenu && Flushed(); })) << gateway.Output();

  // The nanny: Lin picked on the map, 120 px away.
  OpenKidsMenu();
  PressEntry(12);
  ASSERT_TRUE(RunUntil([] { return !KidsMenu && Flushed(); }));
  Twb_Man* lin = wb_Mans->FindMan(WifeId);
  ASSERT_TRUE(lin && MouseCursor->FPicking);
  // The click lands on her: the map's hover names her.
  MenuHandler->FHovered = THoveredRef(static_cast<TMapObject*>(lin));
  MenuHandler->MouseDown(0, 0, 400, 300);
  MenuHandler->MouseUp(0, 0, 400, 300);
  EXPECT_FALSE(MouseCursor->FPicking);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // Resources kept: ten already, an eleventh refused.
  OpenPage(10, 7);
  EXPECT_EQ(ChildMenu->FMarkCount, 10);
  ChildMenu->SelectTab(3);
  Press(ChildMenu->FLeft + 40, ChildMenu->FTop + 140 + 5);
  EXPECT_TRUE(Noticed("最多只能设定10项"));
  WriteFrame("child_menu_page7.png");
  ClosePage();

  // The battle help's first row: the pick-up page, the code outside the
  // list marked on top.
  OpenKidsMenu();
  PressEntry(9);
  ASSERT_TRUE(RunUntil([] { return !KidsMenu && Flushed(); }));
  ChooseListRow(1);
  ASSERT_TRUE(ChildMenu && ChildMenu->FPageMode == 8);
  EXPECT_EQ(ChildMenu->FPickup.Codes[0], 44151);
  EXPECT_EQ(ChildMenu->FPickup.Marks[0], 1);
  WriteFrame("child_menu_page8.png");
  ClosePage();

  // The option window's option 26: the player's own filter; OK sends nothing.
  if (!SpecialForm) SpecialForm = std::make_unique<Twb_SpecialForm>();
  SpecialForm->FSwitches[26] = 0;
  SpecialForm->MouseDown(0, SpecialForm->FLeft + 20 + 110 + 5, SpecialForm->FTop + 25 + 20 * 12 + 5);
  ASSERT_TRUE(ChildMenu && ChildMenu->FPageMode == 9);
  WriteFrame("child_menu_page9.png");
  PressMiddle(*ChildMenu->FOkButton);
  ASSERT_TRUE(RunUntil([] { return !ChildMenu && Flushed(); }));

  // The nursery's visit choice: the card of the two minor children.
  OpenServerListPopup(255, 116, std::string());
  ChooseListRow(1);
  ASSERT_TRUE(RunUntil([] { return ViewChild && !ViewChild->FVisits.empty() && Flushed(); })) << gateway.Output();
  ASSERT_EQ(ViewChild->FChildren.size(), 2u);
  EXPECT_EQ(ViewChild->FChildren[size_t(ViewChild->FIndex)].Name, "Ming");
  EXPECT_EQ(ViewChild->FFatherIntimacy, "62 %");
  EXPECT_FALSE(ViewChild->FFatherVisit.empty());
  // The stage-3 boy spins in place, a turn every 800 ms: the frames differ.
  Frame();
  const Surface first = FFrame;
  for (int32_t k = 0; k < 3; ++k) {
    TickClock += 900;
    WriteFrame("child_card_" + std::to_string(k) + ".png");
  }
  int32_t changed = 0;
  const TRect yard = ViewChild->ScreenRect();
  for (int32_t y = yard.Top; y < yard.Bottom; ++y)
    for (int32_t x = yard.Left; x < yard.Right; ++x) changed += FFrame.Pixel(x, y) != first.Pixel(x, y);
  EXPECT_GT(changed, 20) << "the child is drawn and moves";
  ViewChild->ShowNext();
  EXPECT_EQ(ViewChild->FChildren[size_t(ViewChild->FIndex)].Name, "Hua");
  EXPECT_EQ(ViewChild->FSexText, GB("女"));
  WriteFrame("child_card_next.png");

  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

}  // namespace
