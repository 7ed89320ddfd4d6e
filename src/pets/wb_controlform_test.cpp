// The control panel: folds, saved pages, command and shortcut cells, the
// drawing helpers and the team-independent hover rules.
#include <gtest/gtest.h>

#include "chat/wb_noteform.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "battle/DZ_Fight_Unit.h"
#include "chat/wb_birdbutton.h"
#include "battle/DZ_Unit.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "items/wb_itemform.h"
#include "pets/shark_rooms.h"
#include "platform/app.h"
#include "platform/display.h"
#include "role/wb_infoform.h"
#include "testkit/data_folder.h"
#include "testkit/font_fixtures.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/test_paths.h"
#include "shell/tables/item_table.h"
#include "world/ItemNpc.h"
#include "items/wb_iteminfo.h"
#include "items/wb_shortcutimage.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/own_man.h"
#include "ui/wb_menu_pictures.h"
#include "world/wb_man.h"
#include "shell/wb_gameset.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"

namespace {

class PanelTest : public ::testing::Test {
protected:
  PanelTest() {
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    GameSet = std::make_unique<Twb_GameSet>();
    OwnRole = std::make_unique<Twb_Role>();
    CommandForm = std::make_unique<Twb_CommandForm>();
    // Every cell of the command menu has a picture: its place in the table.
    for (int32_t i = 0; i < Twb_CommandForm::CellTotal; ++i) CommandForm->FCellPictures[i] = 100 + i;
    ControlForm = std::make_unique<Twb_ControlForm>();
    MenuHandler->AddForm(ControlForm.get());
    ControlForm->SetVisible(true);
    GameSet->FShortcutPage = 1;
    GameSet->FCommandPage = 1;
  }
  ~PanelTest() override {
    MenuHandler->RemoveForm(ControlForm.get());
    ControlForm.reset();
    CommandForm.reset();
    ItemInfoForm.reset();
    OwnRole.reset();
    GameSet.reset();
    MenuHandler.reset();
  }
  Twb_ControlForm& P() { return *ControlForm; }
  // A frame: mouse at (X, Y), enter and leave notifications, drawing.
  void Frame(int32_t X, int32_t Y) {
    MenuHandler->FMouseX = X;
    MenuHandler->FMouseY = Y;
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
  }
  static TShortcutSlot Slot(int16_t Item) {
    TShortcutSlot slot;
    slot.ItemId = Item;
    slot.Durability = 3;
    slot.Charges = 2;
    slot.Set = 1;
    return slot;
  }
};

TEST_F(PanelTest, ShortcutPagesWrapAndSaveTheBarFirst) {
  struct Case {
    uint16_t From;
    bool Next;
    uint16_t To;
  } cases[] = {{50, true, 1}, {1, false, 50}, {7, true, 8}, {7, false, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.From);
    GameSet->FShortcutPage = c.From;
    GameSet->FShortcutPages[c.To - 1][0] = Slot(900);
    OwnRole->FShortcuts[0] = Slot(int16_t(c.From));
    if (c.Next)
      P().NextShortcutPage();
    else
      P().PreviousShortcutPage();
    EXPECT_EQ(GameSet->FShortcutPage, c.To);
    EXPECT_EQ(GameSet->FShortcutPages[c.From - 1][0].ItemId, c.From);  // saved
    EXPECT_EQ(OwnRole->FShortcuts[0].ItemId, 900);                       // loaded
  }
}

TEST_F(PanelTest, CtrlPageKeysFindTheUsedPages) {
  // All pages empty: both searches give 1, Ctrl+Page Up on page 1 stays.
  EXPECT_EQ(P().FindUsedShortcutPage(1), 1);
  EXPECT_EQ(P().FindUsedShortcutPage(2), 1);
  P().FirstShortcutPage();
  EXPECT_EQ(GameSet->FShortcutPage, 1);
  // Only page 7 used: both searches give 7; another direction gives 1.
  GameSet->FShortcutPages[6][3] = Slot(5);
  EXPECT_EQ(P().FindUsedShortcutPage(1), 7);
  EXPECT_EQ(P().FindUsedShortcutPage(2), 7);
  EXPECT_EQ(P().FindUsedShortcutPage(3), 1);
  P().FirstShortcutPage();  // from page 1 to the first used page
  EXPECT_EQ(GameSet->FShortcutPage, 7);
  EXPECT_EQ(OwnRole->FShortcuts[3].ItemId, 5);
  P().FirstShortcutPage();  // elsewhere to page 1
  EXPECT_EQ(GameSet->FShortcutPage, 1);
  P().LastShortcutPage();
  EXPECT_EQ(GameSet->FShortcutPage, 50);
  MouseCursor = std::make_unique<Twb_Cursor>();
  MouseCursor->FShortcutSlot = 3;
  P().LastShortcutPage();  // from page 50 to the last used page
  EXPECT_EQ(GameSet->FShortcutPage, 7);
  EXPECT_EQ(MouseCursor->FShortcutSlot, 255);
  MouseCursor.reset();
}

TEST_F(PanelTest, PagesOutsideTheirRangesCopyNothing) {
  GameSet->FShortcutPage = 0;
  OwnRole->FShortcuts[0] = Slot(4);
  P().SaveShortcutPage();
  P().LoadShortcutPage();
  EXPECT_EQ(OwnRole->FShortcuts[0].ItemId, 4);
  GameSet->FShortcutPage = 51;
  P().SaveShortcutPage();
  for (const auto& page : GameSet->FShortcutPages) EXPECT_EQ(page[0].ItemId, 0);
  // A restored command page outside 1 to 9 shows page 1.
  GameSet->FCommandPage = 12;
  GameSet->FCommandPages[0][2] = 2001;
  P().ShowCommandPage();
  EXPECT_EQ(GameSet->FCommandPage, 1);
  EXPECT_EQ(P().FCommandCells[2]->FCode, 2001);
}

TEST_F(PanelTest, CommandPagesStopAtTheirEnds) {
  GameSet->FCommandPages[8][0] = 4000;
  GameSet->FCommandPage = 9;
  P().NextCommandPage();
  EXPECT_EQ(GameSet->FCommandPage, 9);
  GameSet->FCommandPage = 1;
  P().PreviousCommandPage();
  EXPECT_EQ(GameSet->FCommandPage, 1);
  GameSet->FCommandPage = 8;
  P().NextCommandPage();
  EXPECT_EQ(GameSet->FCommandPage, 9);
  EXPECT_EQ(P().FCommandCells[0]->FCode, 4000);
  EXPECT_FALSE(P().FCommandCells[0]->FEmpty);
  EXPECT_TRUE(P().FCommandCells[1]->FEmpty);
}

TEST_F(PanelTest, AddCommandCodeFillsTheFirstFreeCellFromTheCurrentPage) {
  for (auto& page : GameSet->FCommandPages)
    for (int16_t& code : page) code = 1000;
  GameSet->FCommandPages[0][5] = -1;  // before the current page: not used
  GameSet->FCommandPage = 3;
  P().AddCommandCode(2003);
  for (int p = 2; p < 9; ++p)
    for (int16_t code : GameSet->FCommandPages[p]) EXPECT_EQ(code, 1000);
  EXPECT_EQ(GameSet->FCommandPages[0][5], -1);
  EXPECT_EQ(GameSet->FCommandPage, 9);  // the full pages were turned
  GameSet->FCommandPages[5][4] = -1;
  GameSet->FCommandPage = 3;
  P().AddCommandCode(2003);
  EXPECT_EQ(GameSet->FCommandPages[5][4], 2003);
  EXPECT_EQ(GameSet->FCommandPage, 6);
  EXPECT_EQ(P().FCommandCells[4]->FCode, 2003);
}

TEST_F(PanelTest, CellPicturesByTab) {
  struct Case {
    int32_t Code;
    bool GameMaster;
    int32_t Picture;  // -1: the cell stays empty
  } cases[] = {
      {1000, false, 100},
      {1012, false, -1},           // the game masters' channel
      {1012, true, 100 + 12},
      {2030, false, 100 + 13 + 30},
      {8000, false, 100 + 111},    // tab 8 is the menu's tab 6
      {8024, false, 100 + 135},
      {8027, false, 100 + 138},    // the sect command, last of all
      {8028, false, -1},           // beyond the tab
      {3020, false, -1},           // kept by the menu, no picture at index 20
      {7001, false, -1},
      {-1, false, -1},
  };
  Twb_TagButton& cell = *P().FCommandCells[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    OwnRole->FGameMaster = c.GameMaster;
    cell.SetTag(c.Code);
    EXPECT_EQ(cell.FPicture, c.Picture);
    EXPECT_EQ(cell.FEmpty, c.Picture == -1);
  }
}

TEST_F(PanelTest, AnEmptyCommandCellTakesNoClickDragOrHint) {
  Twb_TagButton& cell = *P().FCommandCells[0];
  cell.SetTag(-1);
  cell.MouseDown(0, 0, 0);
  EXPECT_EQ(CommandForm->FEmoteCode, 0);
  cell.RightMouseDown(0, 0, 0);
  EXPECT_FALSE(cell.FDragging);
  EXPECT_EQ(MenuHandler->FDragSource, nullptr);
  cell.SetTag(4005);  // an emote: the command runs and waits for its target
  cell.MouseDown(0, 0, 0);
  EXPECT_EQ(CommandForm->FEmoteCode, 5);
  EXPECT_EQ(CommandHintText(2001), GB("评估"));
  EXPECT_EQ(CommandHintText(2031), "");  // beyond table 2
  EXPECT_EQ(CommandHintText(6000), "");
  EXPECT_EQ(CommandHintText(3011), GB("自宫"));
  EXPECT_EQ(CommandHintText(8024), GB("丹药时效显示"));
  EXPECT_EQ(CommandHintText(8025), "");  // beyond table 8: the sect and teaching commands
}

TEST_F(PanelTest, DraggedCommandsCarryTheFirstFrameOfTheirPictureOnTheDragIcon) {
  ScopedDataFolder data;
  // A strip of two 36-pixel frames for the panel cell, one frame for the
  // menu button: only the first 36 x 36 pixels travel.
  const std::vector<uint16_t> strip = PatternPixels(72, 36, 3);
  const std::vector<uint16_t> single = PatternPixels(36, 36, 9);
  WriteDataArchive("pic\\menu.mrg",
                   {{"strip", BuildCachePicEntry(72, 36, strip)}, {"single", BuildCachePicEntry(36, 36, single)}});
  CachePicDB = std::make_unique<Twb_CachePicDB>(DataFolder + "pic\\menu.mrg");
  CreateDragSurface();
  DragSurface->Fill(0x1111);

  Twb_TagButton& cell = *P().FCommandCells[0];
  cell.SetTag(2001);
  cell.FPicture = CachePicDB->GetPicture("strip");
  cell.RightMouseDown(0, 0, 0);
  ASSERT_TRUE(cell.FDragging);
  EXPECT_EQ(DragSurface->Pixel(0, 0), strip[0]);
  EXPECT_EQ(DragSurface->Pixel(35, 35), strip[35 * 72 + 35]);
  EXPECT_EQ(DragSurface->Pixel(36, 0), 0x1111);
  MenuHandler->FHovered = THoveredRef(&cell);
  cell.RightMouseUp(0, 0, 0);

  Twb_CommandButton& button = *CommandForm->FButtons[0];
  button.FTag = 2002;
  button.FPicture = CachePicDB->GetPicture("single");
  button.RightMouseDown(0, 0, 0);
  ASSERT_TRUE(button.FDragging);
  EXPECT_EQ(DragSurface->Pixel(35, 35), single[35 * 36 + 35]);
  MenuHandler->FDragSource = nullptr;
  FreeDragSurface();
  CachePicDB.reset();
}

TEST_F(PanelTest, DroppedCommandCellsEmptyOrSwapAndTheStoredPageFollows) {
  GameSet->FCommandPages[0][0] = 2001;
  GameSet->FCommandPages[0][1] = 4005;
  P().ShowCommandPage();
  Twb_TagButton& a = *P().FCommandCells[0];
  Twb_TagButton& b = *P().FCommandCells[1];
  a.RightMouseDown(0, 0, 0);
  ASSERT_TRUE(a.FDragging);
  MenuHandler->FHovered = &b;
  a.RightMouseUp(0, 0, 0);
  EXPECT_EQ(a.FCode, 4005);
  EXPECT_EQ(b.FCode, 2001);
  // The swap survives a page turn away and back.
  P().NextCommandPage();
  P().PreviousCommandPage();
  EXPECT_EQ(P().FCommandCells[0]->FCode, 4005);
  EXPECT_EQ(P().FCommandCells[1]->FCode, 2001);
  // Dropped on nothing: empty, and -1 in the page.
  P().CommandCellDropped(P().FCommandCells[1], THoveredRef());
  EXPECT_TRUE(P().FCommandCells[1]->FEmpty);
  EXPECT_EQ(GameSet->FCommandPages[0][1], -1);
  // Dropped on a filled cell from an empty one... an empty cell never drags;
  // on itself nothing happens.
  P().CommandCellDropped(P().FCommandCells[0], THoveredRef(P().FCommandCells[0]));
  EXPECT_EQ(GameSet->FCommandPages[0][0], 4005);
}

TEST_F(PanelTest, ACommandCellReleasedOverADrawnCharacterLeavesTheBar) {
  GameSet->FCommandPages[0][0] = 2001;
  P().ShowCommandPage();
  Twb_TagButton& cell = *P().FCommandCells[0];
  const TRect rect = cell.ScreenRect();
  Frame(rect.Left + 3, rect.Top + 3);
  MenuHandler->MouseDown(mbRight, 0, rect.Left + 3, rect.Top + 3);
  ASSERT_TRUE(cell.FDragging);

  // A character without a figure, drawn as a marker above his foot at
  // screen (300, 250) while the mouse rests on it.
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  std::unique_ptr<Twb_PlainPic> saved = std::move(BackBuffer);
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  Twb_Man man(5);
  man.FPosX = 1300;
  man.FPosY = 1250;
  MenuHandler->FMouseX = 300;
  MenuHandler->FMouseY = 230;
  MenuHandler->BeginFrame();
  man.Draw(1000, 1000);
  MenuHandler->Paint();
  ASSERT_EQ(MenuHandler->FHovered.MapObject(), &man);
  MenuHandler->MouseUp(mbRight, 0, 300, 230);

  EXPECT_FALSE(cell.FDragging);
  EXPECT_TRUE(cell.FEmpty);
  EXPECT_EQ(cell.FCode, -1);
  EXPECT_EQ(GameSet->FCommandPages[0][0], -1);
  BackBuffer = std::move(saved);
  SceneCtrl.reset();
}

TEST_F(PanelTest, ShortcutCellsSwapOrClearOnDrop) {
  OwnRole->FShortcuts[0] = Slot(700);
  OwnRole->FShortcuts[2] = Slot(800);
  P().ShortcutCellDropped(P().FShortcutCells[0], THoveredRef(P().FShortcutCells[2]));
  EXPECT_EQ(OwnRole->FShortcuts[0].ItemId, 800);
  EXPECT_EQ(OwnRole->FShortcuts[2].ItemId, 700);
  P().ShortcutCellDropped(P().FShortcutCells[2], THoveredRef());
  EXPECT_EQ(OwnRole->FShortcuts[2].ItemId, 0);
  P().ShortcutCellDropped(P().FShortcutCells[0], THoveredRef(P().FCommandCells[0]));
  EXPECT_EQ(OwnRole->FShortcuts[0].ItemId, 800);  // another target: nothing
}

TEST_F(PanelTest, TheInformationPanelOpensOncePerVisitAfter400ms) {
  OwnRole->FShortcuts[1] = Slot(720);
  Twb_ShortCutImage& cell = *P().FShortcutCells[1];
  const TRect rect = cell.ScreenRect();
  TickClock = 10000;
  Frame(rect.Left + 3, rect.Top + 3);  // found under the mouse
  Frame(rect.Left + 3, rect.Top + 3);  // entered
  ASSERT_TRUE(cell.FHovering);
  ItemInfoForm = std::make_unique<Twb_ItemInfoForm>();
  MenuHandler->AddForm(ItemInfoForm.get());
  TickClock += 400;
  Frame(rect.Left + 3, rect.Top + 3);
  EXPECT_EQ(MenuHandler->FPopup, nullptr);
  TickClock += 1;
  Frame(rect.Left + 3, rect.Top + 3);
  EXPECT_EQ(MenuHandler->FPopup, ItemInfoForm.get());
  EXPECT_EQ(ItemInfoForm->FCode, 720);
  EXPECT_EQ(ItemInfoForm->FDurability, 3);
  EXPECT_EQ(ItemInfoForm->FCharges, 2);
  // Shown once per visit.
  ItemInfoForm->FCode = 0;
  TickClock += 5000;
  Frame(rect.Left + 3, rect.Top + 3);
  EXPECT_EQ(ItemInfoForm->FCode, 0);
  MenuHandler->RemoveForm(ItemInfoForm.get());
  // An empty entry opens nothing.
  Frame(0, 0);
  Frame(0, 0);
  EXPECT_FALSE(cell.FHovering);
}

TEST_F(PanelTest, ReturningPiecesFromThePagesIsCutToTheMaximum) {
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  TextInputForm = std::make_unique<Twb_TextInputForm>();
  OwnRole->FShortcuts[0] = Slot(720);
  for (int p = 0; p < 5; ++p) GameSet->FShortcutPages[p][0] = Slot(720);
  SceneCtrl->FMapNo = 1750;
  P().FShortcutCells[0]->DblClick();
  EXPECT_EQ(P().FReturnItemCode, 0);  // nothing on map 1750
  SceneCtrl->FMapNo = 1201;
  P().FShortcutCells[0]->DblClick();
  EXPECT_EQ(P().FReturnItemCode, 720);
  P().FReturnMaximum = 2;
  P().ShortcutReturnCountAnswered(true, 0);
  int left = 0;
  for (const auto& page : GameSet->FShortcutPages) left += page[0].ItemId == 720;
  EXPECT_EQ(left, 5);
  P().ShortcutReturnCountAnswered(true, 9);  // cut to the maximum 2
  left = 0;
  for (const auto& page : GameSet->FShortcutPages) left += page[0].ItemId == 720;
  EXPECT_EQ(left, 3);
  TextInputForm.reset();
  SceneCtrl.reset();
}

// Of an item of special kind 1 only the pieces like the clicked entry count
// and come back; the fish-fight room's exclusive mode blocks the return.
TEST_F(PanelTest, ReturningASpecialItemCountsOnlyPiecesLikeTheClickedOne) {
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->FMapNo = 1201;
  TextInputForm = std::make_unique<Twb_TextInputForm>();
  ItemForm = std::make_unique<Twb_ItemForm>();
  const uint16_t row = 121;
  ASSERT_EQ(GetSpecialItemKind(11178), 1);
  ItemCodeMap[11178] = row;
  ItemTable[row] = TItemRecord{};
  ItemTable[row].Code = 11178;
  ItemTable[row].Kind = 34;
  TShortcutSlot other = Slot(11178);
  other.Durability = 4;
  for (int place = 0; place < 3; ++place) {
    const bool like = place != 1;
    OwnRole->FBag4[place] = TBagSlot{};
    OwnRole->FBag4[place].ItemId = 11178;
    OwnRole->FBag4[place].Durability = like ? 3 : 4;
    OwnRole->FBag4[place].Charges = 2;
    OwnRole->FBag4[place].State = 20;
  }
  OwnRole->FBagTop[3] = 3;
  GameSet->FShortcutPages[1][0] = Slot(11178);
  GameSet->FShortcutPages[2][0] = other;
  GameSet->FShortcutPages[3][0] = Slot(11178);
  OwnRole->FShortcuts[0] = Slot(11178);

  Gorp_SharkRaceMenu = std::make_unique<TGorp_SharkRaceMenu>();
  Gorp_SharkRaceMenu->FRoomWindow = std::make_unique<TGorp_SmallMenu>();
  Gorp_SharkRaceMenu->FRoomWindow->FMode = 1;
  P().FShortcutCells[0]->DblClick();
  EXPECT_EQ(P().FReturnItemCode, 0) << "the room's exclusive mode";
  Gorp_SharkRaceMenu.reset();

  P().FShortcutCells[0]->DblClick();
  EXPECT_EQ(P().FReturnItemCode, 11178);
  EXPECT_EQ(P().FReturnMaximum, 2);
  EXPECT_EQ(ItemForm->FQuickId, 11178);
  EXPECT_EQ(ItemForm->FQuickDurability, 3);
  // Cut to the two pieces like it: the bar's entry and page 2's go; page
  // 3 holds another piece, page 4's is past the maximum.
  P().ShortcutReturnCountAnswered(true, 9);
  EXPECT_EQ(GameSet->FShortcutPages[0][0].ItemId, 0);
  EXPECT_EQ(GameSet->FShortcutPages[1][0].ItemId, 0);
  EXPECT_EQ(GameSet->FShortcutPages[2][0].ItemId, 11178);
  EXPECT_EQ(GameSet->FShortcutPages[3][0].ItemId, 11178);
  ItemCodeMap[11178] = 0;
  ItemTable[row] = TItemRecord{};
  ItemForm.reset();
  TextInputForm.reset();
  SceneCtrl.reset();
}

TEST_F(PanelTest, FoldsMoveTheirButtonsAndHideTheBar) {
  P().ToggleGaugePanel();
  EXPECT_EQ(P().FGaugeFoldButton->FTop, -58);
  P().ToggleGaugePanel();
  EXPECT_EQ(P().FGaugeFoldButton->FTop, -166);
  P().ToggleShortcutBar();
  EXPECT_EQ(P().FBarFoldButton->FTop, -53);
  EXPECT_FALSE(P().FShortcutCells[0]->FVisible);
  EXPECT_FALSE(P().FNextCommandPageButton->FVisible);
  P().ToggleShortcutBar();
  EXPECT_EQ(P().FBarFoldButton->FTop, -139);
  EXPECT_TRUE(P().FCommandCells[7]->FVisible);
  // The second window's states: 0 shown, 1 and 2 hidden; 2 steps to 0.
  NoteForm2 = std::make_unique<Twb_NoteForm2>();
  NoteForm2->FTop = 430;
  const uint8_t steps[] = {1, 2, 0, 1};
  for (uint8_t want : steps) {
    P().CycleNoteForm2();
    EXPECT_EQ(P().FNoteForm2State, want);
    EXPECT_EQ(NoteForm2->FVisible, want == 0);
    EXPECT_EQ(P().FNoteForm2Button->FTop, want == 0 ? 430 - 657 : -57);
  }
  NoteForm2.reset();
}

TEST_F(PanelTest, TheChannelButtonCyclesWithinItsNames) {
  Twb_DlgButton& button = *P().FChannelButton;
  EXPECT_EQ(button.FCaption, GB("千里传音"));
  button.SetChannel(6);
  button.MouseDown(0, 0, 0);
  EXPECT_EQ(button.FChannel, 0);
  // Channels 7 and 8 step back to 0 instead of past the names.
  button.SetChannel(7);
  EXPECT_EQ(button.FCaption, GB("客服中心"));
  button.MouseDown(0, 0, 0);
  EXPECT_EQ(button.FChannel, 0);
  // Without the game-master flag the ninth name is missing: 8 becomes 0.
  button.SetChannel(8);
  EXPECT_EQ(button.FChannel, 0);
  // Restored indexes outside the channels become 0.
  for (int32_t restored : {-1, 9, 200}) {
    P().RestoreChannel(restored);
    EXPECT_EQ(button.FChannel, 0);
  }
  P().RestoreChannel(5);
  EXPECT_EQ(button.FCaption, GB("队伍交谈"));
}

TEST(PanelDrawing, GaugeWidths) {
  struct Case {
    int64_t Value, Maximum;
    int32_t Width, Columns;
  } cases[] = {
      {0, 0, 136, 0},        {50, 0, 136, 0},        {250, 1000, 136, 34},
      {1000, 1000, 136, 136}, {5000, 1000, 31, 31},   {-5, 1000, 136, 0},
      {999, 1000, 31, 30},   {2000000000, 2100000000, 136, 129},  // past 32 bits
      {1, 1000, 136, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Value);
    EXPECT_EQ(Twb_ControlForm::GaugeWidth(c.Value, c.Maximum, c.Width), c.Columns);
  }
}

TEST(PanelDrawing, CoordinatesAndCalendar) {
  EXPECT_EQ(Twb_ControlForm::CoordinatesText(7, 12345), "    7,12345");
  EXPECT_EQ(Twb_ControlForm::CoordinatesText(100000, 99), "100000,   99");
  // Month index 8 and day index 4 at double-hour 0, ke 3.
  EXPECT_EQ(Twb_ControlForm::CalendarText(8 * 2880 + 4 * 96 + 3),
            " 9" + GB("月") + "  5" + GB("日") + " " + GB("子时") + " 3" + GB("刻"));
  EXPECT_EQ(Twb_ControlForm::CalendarText(34560 + 9 * 2880 + 20 * 96 + 11 * 8 + 7),
            "10" + GB("月") + " 21" + GB("日") + " " + GB("亥时") + " 7" + GB("刻"));
}

TEST_F(PanelTest, StateTextWithoutStatesIsNone) {
  EXPECT_EQ(Twb_ControlForm::GetStateText(), GB("无"));
  EXPECT_FALSE(Twb_ControlForm::HasAnyState());
  OwnRole->FStates[0] = 5;  // not a status value
  EXPECT_FALSE(Twb_ControlForm::HasAnyState());
  OwnRole->FStates[27] = 1;
  EXPECT_TRUE(Twb_ControlForm::HasAnyState());
  EXPECT_NE(Twb_ControlForm::GetStateText(), GB("无"));
}

// The score lines of the special battles, each drawn in a frame with fonts
// whose glyphs are all ink: the line's colour shows in its place, nowhere
// else in the top rows, and the frame is kept under the build folder.
TEST_F(PanelTest, EventScoreLinesOfEachBattle) {
  LoadedFonts fonts;
  Surface frame{800, 600};
  BackSurface = &frame;
  DZ = std::make_unique<TDZ>();
  DZ_Fight = std::make_unique<TDZ_Fight>();
  OwnRole->FKillScore = 17;
  OwnRole->FKillRanking[1] = {"Abe", 9};
  OwnRole->FSectKillRanking[1] = {3, 4};
  P().FKillCounter = 5;
  P().FScore = 300;
  P().FEventPhaseStart = TickClock.Peek();
  P().FTimedText = {"Go", 60, TickClock.Peek()};
  P().FCamps[0] = {"A", 1};
  P().FCamps[1] = {"B", 2};
  P().FCamps[2] = {"C", 3};
  P().FRanking[0] = {"Top", 99};
  P().FScoreRows[1] = {"Row", 3, 40};
  DZ->FEventCount1 = 2;
  DZ->FEventCount3 = 7;
  DZ->FLiveCount = 11;
  struct Case {
    uint8_t Kind;
    int32_t Code;
    TColor565 Colour;
    TRect Where;  // where that colour must show
  } cases[] = {
      {5, 9606, 0xFFE0, {700, 14, 790, 29}},       // own kill score
      {5, 9606, 0xFFE0, {600, 200, 700, 215}},     // rank 1
      {14, 211200, 0xFC00, {460, 14, 700, 38}},
      {14, 211400, 0xFFE0, {460, 14, 700, 38}},
      {14, 211400, 0xF800, {430, 240, 450, 255}},  // seconds since the start
      {14, 251200, 0xF800, {580, 14, 700, 29}},
      {14, 1713300, 0xFFE0, {255, 14, 300, 38}},   // the timed text
      {14, 1713400, 0xFFE0, {260, 14, 500, 38}},
      {14, 1713400, 0xF800, {580, 14, 790, 29}},
      {14, 1736404, 0xFFE0, {700, 14, 790, 29}},
      {14, 1736603, 0xFFE0, {634, 14, 790, 29}},
      {23, 0, 0xFC00, {350, 14, 420, 29}},
      {31, 0, 0x07FF, {580, 14, 650, 29}},
      {25, 0, 0xFFE0, {650, 200, 750, 215}},
      {25, 0, 0xFFE0, {650, 350, 750, 365}},       // the sect line
      {26, 0, 0xFFE0, {420, 6, 700, 21}},
      {28, 1739000, 0xFFE0, {10, 5, 200, 20}},
      {28, 1739000, 0xFFE0, {10, 53, 200, 68}},
      {29, 0, 0xFC00, {596, P().FBirdLookButton->FTop + 550, 790, P().FBirdLookButton->FTop + 574}},
  };
  const auto count = [&](TColor565 Colour, const TRect& R) {
    int n = 0;
    for (int32_t y = R.Top; y < R.Bottom; ++y)
      for (int32_t x = R.Left; x < R.Right; ++x) n += frame.Pixel(x, y) == Colour;
    return n;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Kind) << " " << c.Code);
    DZ_Fight->FBattleKind = c.Kind;
    DZ->FBattleNumber = c.Code;
    frame.Fill(0);
    Frame(0, 0);
    EXPECT_GT(count(c.Colour, c.Where), 0);
    WriteSurfacePng(frame, false,
                    TestBuildDir() + "panel_scores_" + std::to_string(c.Kind) + "_" +
                        std::to_string(c.Code) + ".png");
  }
  // Kind 5 away from its maps and kind 14 on another code draw no score.
  for (const Case& c : {Case{5, 1201, 0xFFE0, {}}, Case{14, 999, 0xFFE0, {}}}) {
    DZ_Fight->FBattleKind = c.Kind;
    DZ->FBattleNumber = c.Code;
    frame.Fill(0);
    Frame(0, 0);
    for (TColor565 colour : {TColor565(0xFFE0), TColor565(0xFC00), TColor565(0xF800)})
      EXPECT_EQ(count(colour, {0, 0, 800, 60}), 0) << c.Code;
  }
  DZ_Fight.reset();
  DZ.reset();
  BackSurface = nullptr;
}

// In the headquarters battles the gauges show the own fighter's battle
// values, and the gauge numbers stand on narrower plates.
TEST_F(PanelTest, HeadquartersBattlesGaugeTheOwnFightersBattleValues) {
  ScopedDataFolder data;
  // The big gauges by picture: shen, neili, jing, qi; one colour each.
  const TColor565 colour[4] = {0x0841, 0x1082, 0x18C3, 0x2104};  // jing, qi, shen, neili
  const auto solid = [](TColor565 C) { return BuildCachePicEntry(136, 15, std::vector<uint16_t>(136 * 15, C)); };
  WriteDataArchive("pic\\menu.mrg", {{"yu014", solid(colour[2])}, {"yu015", solid(colour[3])},
                                     {"yu016", solid(colour[0])}, {"yu017", solid(colour[1])}});
  CachePicDB = std::make_unique<Twb_CachePicDB>(DataFolder + "pic\\menu.mrg");
  // The panel takes its picture numbers when it is made.
  MenuHandler->RemoveForm(ControlForm.get());
  ControlForm = std::make_unique<Twb_ControlForm>();
  MenuHandler->AddForm(ControlForm.get());
  ControlForm->SetVisible(true);
  Surface frame{800, 600};
  BackSurface = &frame;
  Twb_Role& r = *OwnRole;
  r.FJing = 0, r.FMaxJing = 100, r.FQi = 50, r.FMaxQi = 100, r.FShen = 0, r.FMaxShen = 100;
  r.FNeili = 0, r.FMaxNeili = 100;
  DZ_Fight = std::make_unique<TDZ_Fight>();
  Human& own = DZ_Fight->FFighters1[0];
  const int32_t T = P().FTop;
  struct Case {
    uint8_t Kind;
    int32_t Life, MaxLife, Neili;
    uint8_t RoleNo;
    int32_t Widths[4];  // jing, qi, shen, neili
  } cases[] = {{14, 500, 1000, 250, 0, {0, 68, 0, 0}},  // not a headquarters battle: the role's values
               {11, 500, 1000, 250, 0, {136, 68, 136, 34}},
               {13, 300, 600, 500, 1, {136, 68, 136, 34}},  // role 1 starts with 2000 neili
               {13, 300, 600, 500, 0, {136, 68, 136, 0}},
               {15, 250, 9000, 0, 0, {136, 34, 136, 136}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.Kind) << " role " << int(c.RoleNo));
    DZ_Fight->FBattleKind = c.Kind;
    own.FLife = c.Life, own.FMaxLife = c.MaxLife, own.FNeili = c.Neili, own.FRoleNo = c.RoleNo;
    P().FShowGaugeNumbers = 0;
    frame.Fill(0);
    Frame(0, 0);
    for (int k = 0; k < 4; ++k) {
      int32_t n = 0;
      for (int32_t x = 0; x < 200; ++x) n += frame.Pixel(x, T - 97 + 23 * k + 7) == colour[k];
      EXPECT_EQ(n, c.Widths[k]) << k;
    }
    // The jing number's plate: 160 wide, 120 in a headquarters battle.
    P().FShowGaugeNumbers = 1;
    frame.Fill(0);
    Frame(0, 0);
    int32_t plate = 0;
    for (int32_t x = 0; x < 200; ++x) plate += frame.Pixel(x, T - 97) == 1344;
    EXPECT_EQ(plate, c.Kind == 14 ? 160 : 120);
  }
  DZ_Fight.reset();
  BackSurface = nullptr;
  CachePicDB.reset();
}

// The game master's line names the scene the scene handler holds.
TEST_F(PanelTest, TheGameMastersLineNamesTheLoadedScene) {
  ScopedDataFolder data;
  LoadedFonts fonts;
  Surface frame{800, 600};
  BackSurface = &frame;
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  StageCtrl->FOwnId = 1;
  OwnRole->FGameMaster = 1;
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  PutOwnMan(1201, 100, 100, 1);
  SceneHandle = std::make_unique<TVW_SceneHandle>();
  const int32_t T = P().FTop, after = 192 + ControlTextWidth(0, GB("驹:"), 0);
  const auto red = [&] {
    int32_t n = 0;
    for (int32_t y = T - 70; y < T - 55; ++y)
      for (int32_t x = after; x < after + 60; ++x) n += frame.Pixel(x, y) == 0xF800;
    return n;
  };
  for (const char* name : {"", "1201"}) {
    SceneHandle->FSceneName = name;
    frame.Fill(0);
    Frame(0, 0);
    EXPECT_EQ(red() > 0, *name != 0) << name;
  }
  SceneHandle.reset();
  wb_Mans.reset();
  SceneCtrl.reset();
  StageCtrl.reset();
  BackSurface = nullptr;
}

TEST_F(PanelTest, StateTextAddsTheResistancesAndThePregnancy) {
  InfoForm = std::make_unique<Twb_InfoForm>();
  InfoForm->FPoisonResist = GB("抗一般毒");
  OwnRole->FPregnantSince = 45000.5;
  EXPECT_EQ(Twb_ControlForm::GetStateText(), GB("抗一般毒") + " " + GB("怀孕中"));
  InfoForm.reset();
}

TEST_F(PanelTest, BirdLookButtonCyclesTheTwoLooksOnly) {
  struct Case {
    uint8_t From, To;
    const char* Picture;
  } cases[] = {{0, 1, "yu029"}, {1, 2, "yu030"}, {2, 1, "yu029"}, {3, 3, "old"}};
  for (const Case& c : cases) {
    P().FMailBird->FFlight = c.From;
    P().FMailBird->FPictureName = "old";
    P().FMailBird->FFrame = 4;
    P().ToggleBirdStyle();
    EXPECT_EQ(P().FMailBird->FFlight, c.To) << int(c.From);
    EXPECT_EQ(P().FMailBird->FPictureName, c.Picture) << int(c.From);
    EXPECT_EQ(P().FMailBird->FFrame, 0);
  }
}

TEST_F(PanelTest, ShortcutDropsOnAGrillAnInventoryCellOrUnderTheFishMenu) {
  ItemNpcManager = std::make_unique<TDorv_ItemNpcManager>();
  // A campfire (placed object) of the own id at a cell nearby.
  const int32_t index = ItemNpcManager->AddItem(77, 1, 10, 10, 0, 0);
  ASSERT_GE(index, 0);
  TDorv_ItemNpc* fire = ItemNpcManager->GetItem(index);
  ASSERT_NE(fire, nullptr);
  // Grill meat, an item of a bag-4 kind.
  const uint16_t row = 120;
  ItemCodeMap[44051] = row;
  ItemTable[row] = TItemRecord{};
  ItemTable[row].Code = 44051;
  ItemTable[row].Kind = 34;
  ASSERT_EQ(Twb_Role::BagOfItem(44051), 4);
  OwnRole->FShortcuts[0] = Slot(int16_t(44051));
  OwnRole->FShortcuts[1] = Slot(int16_t(44051));
  OwnRole->FShortcuts[2] = Slot(700);

  Gorp_SharkRaceMenu = std::make_unique<TGorp_SharkRaceMenu>();
  Gorp_SharkRaceMenu->SetVisible(true);
  P().ShortcutCellDropped(P().FShortcutCells[0], THoveredRef(fire));
  EXPECT_EQ(uint16_t(OwnRole->FShortcuts[0].ItemId), 44051) << "the fish-fight menu holds the bar";
  Gorp_SharkRaceMenu.reset();

  P().ShortcutCellDropped(P().FShortcutCells[0], THoveredRef(fire));
  EXPECT_EQ(OwnRole->FShortcuts[0].ItemId, 0);
  EXPECT_EQ(P().FShortcutCells[0]->FEmpty, 1);
  P().ShortcutCellDropped(P().FShortcutCells[2], THoveredRef(fire));
  EXPECT_EQ(OwnRole->FShortcuts[2].ItemId, 700) << "not food: nothing";

  Twb_ItemImage cell(ControlForm.get());
  P().ShortcutCellDropped(P().FShortcutCells[1], THoveredRef(&cell));
  EXPECT_EQ(OwnRole->FShortcuts[1].ItemId, 0);
  ItemNpcManager.reset();
  ItemCodeMap[44051] = 0;
  ItemTable[row] = TItemRecord{};
}

}  // namespace

