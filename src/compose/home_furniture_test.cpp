// The furniture of house floors: the floor load from the stored layout, the
// block grids, placing under the room rules, the registry's undo and
// commit, the furniture clicks, and the arranging messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/hit_target.h"
#include "engine/wb_graph.h"
#include "housing/KDraw.h"
#include "housing/home_furniture.h"
#include "housing/home_handle.h"
#include "housing/home_storage.h"
#include "housing/house_windows.h"
#include "housing/home_work_form.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/hq_layout_writer.h"
#include "testkit/own_man.h"
#include "testkit/scoped_item_table.h"
#include "testkit/service_fixture.h"
#include "trade/playertrade.h"
#include "world/wb_man.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_scroll.h"

namespace {

// Kinds of 1 x 1 cells with one picture each, but the tables (49..52) of
// 2 x 2, the carpets (69..72) of 2 x 2 on the floor layer and the beds
// (25..28) of 1 x 2.
std::vector<THqKindLayout> FurnitureKinds() {
  std::vector<THqKindLayout> kinds(78);
  for (int32_t k = 1; k < 78; ++k) {
    THqKindLayout& kind = kinds[size_t(k)];
    kind.Parts = {{uint16_t(100 + k), 0, 0}};
    if (k >= 49 && k <= 52) kind.Width = kind.Depth = 2;
    if (k >= 69 && k <= 72) kind.Width = kind.Depth = 2, kind.Class = 7;
    if (k >= 25 && k <= 28) kind.Depth = 2;
  }
  return kinds;
}

class HomeFurniture : public ServiceFixture {
protected:
  HomeFurniture() {
    RegisterAllHandlers(Table);
    Files::WriteAllAtomic(Data.Path() + "pic\\Zov_Kcbs.pkb", HqLayoutFileBytes(FurnitureKinds()));
    Files::WriteAllAtomic(Data.Path() + "pic\\Zov_Kbjs.pkb", HqPictureTableBytes({101}));
    HomeHandle = std::make_unique<Tpelk_homeHandle>();
    HomeLayout = std::make_unique<TZOV_KDraw>();
    OwnRole->FId = 1001;
    EnterFloor(23009, 3);
  }
  ~HomeFurniture() override {
    PlayerBoxItemForm.reset();
    PlayerBookItemForm.reset();
    HomeWorkForm.reset();
    HomeStoreForm.reset();
    HomeLayout.reset();
    HomeHandle.reset();
  }
  // The own man on floor Map of a house of style Style, its layout sent.
  void EnterFloor(uint16_t Map, uint8_t Style, const std::string& Triples = "") {
    PutOwnMan(Map, 0, 0, 1001);
    HomeHandle->FStyle = Style;
    SceneCtrl->FSceneMode = TSceneMode::HomeGrounds;
    Send(std::string("\x03", 1) + char(Style) + char(0) + Triples);
  }
  void Send(const std::string& Body) { Table.Dispatch(*StageCtrl, 187, Body); }
  // Arranging granted with Count pieces of every category.
  void Grant(uint16_t Map, uint8_t Count, const std::string& Filled = "") {
    std::string body = {1, char(Map & 0xFF), char(Map >> 8), 1, 22};
    for (int c = 1; c <= 22; ++c) body += {char(c), char(Count), 0};
    Send(body + Filled);
  }
  void Place(int32_t Kind, int32_t Cx, int32_t Cy) {
    HomeLayout->SelectBuildingKind(Kind);
    HomeLayout->PlaceAt(Cx, Cy);
  }
  int32_t Working() const { return HomeBuildings->WorkingCount; }
  ScopedDataFolder Data;
  ReceiveTable Table;
};

TEST_F(HomeFurniture, TheStoredLayoutPicksRoomSceneAndEventMapAndBlocksStandingPiecesOnly) {
  // Style 3 on village house 9: the wide first floor.
  EnterFloor(23009, 3, std::string{1, 20, 20, 69, 19, 22});
  EXPECT_EQ(HomeLayout->SceneName, "23004");
  EXPECT_EQ(HomeLayout->RoomKind, 4);
  EXPECT_EQ(StageCtrl->FHomeEventMap, 23004);
  EXPECT_EQ(HomeBuildings->CurrentLayout, 18);
  EXPECT_EQ(HomeBuildings->StoredCounts[18], 2);
  EXPECT_TRUE(HomeLayout->IsCellBlocked(20, 20));
  for (auto [x, y] : {std::pair{19, 22}, {18, 21}, {21, 21}}) EXPECT_FALSE(HomeLayout->IsCellBlocked(x, y)) << x << "," << y;
  EXPECT_TRUE(HomeLayout->IsCellBlocked(16, 21)) << "outside the room";
  EXPECT_TRUE(HomeBuildings->Modules[0].Clickable);
  EXPECT_FALSE(HomeBuildings->Modules[1].Clickable) << "a carpet";
  EXPECT_TRUE(HomeLayout->IsPixelBlocked(-5000, 90000));
  // The cell of a pixel and back.
  int32_t x, y, cx, cy;
  HomeLayout->CellToPixel(20, 21, x, y);
  HomeLayout->PixelToCell(x, y, cx, cy);
  EXPECT_EQ(cx, 20);
  EXPECT_EQ(cy, 21);

  // Upstairs of style 9 the event map is the group's second floor.
  EnterFloor(23010, 9);
  EXPECT_EQ(StageCtrl->FHomeEventMap, 23038);
  EXPECT_EQ(HomeBuildings->CurrentLayout, 20);
}

TEST_F(HomeFurniture, ADrawerMadeOverALiveOneKeepsItsOwnRegistry) {
  // The new drawer is made before the old one goes, as a plain assignment
  // does: the old one's going must not take the new registry along.
  HomeLayout = std::make_unique<TZOV_KDraw>();
  ASSERT_NE(HomeBuildings, nullptr);
  EXPECT_TRUE(HomeLayout->IsCellBlocked(19, 20)) << "no floor loaded yet";
  EnterFloor(23009, 3, std::string{1, 20, 20});
  EXPECT_EQ(HomeBuildings->StoredCounts[18], 1);
  EXPECT_TRUE(HomeLayout->IsCellBlocked(20, 20));
  EXPECT_FALSE(HomeLayout->IsCellBlocked(19, 20));
  HomeLayout.reset();
  EXPECT_EQ(HomeBuildings, nullptr) << "the registry goes with the drawer that made it";
}

TEST_F(HomeFurniture, FixedCellsFollowTheDoorAndTheStairsCloseOnlyWhileArranging) {
  struct Case {
    uint8_t Door;
    bool Blocked1119, Blocked1120, Blocked1221;
  } cases[] = {{2, true, true, false}, {1, false, false, false}};
  for (const Case& c : cases) {
    PutOwnMan(24021);
    HomeLayout->FloorMap = 24021;  // town house 21: r below 25, first floor
    HomeLayout->RoomKind = 7;
    HomeLayout->DoorState = c.Door;
    HomeLayout->RebuildBlockGridStored();
    EXPECT_EQ(HomeLayout->IsCellBlocked(11, 19), c.Blocked1119) << int(c.Door);
    EXPECT_EQ(HomeLayout->IsCellBlocked(11, 20), c.Blocked1120) << int(c.Door);
    EXPECT_EQ(HomeLayout->IsCellBlocked(12, 21), c.Blocked1221) << int(c.Door);
  }
  EnterFloor(23009, 1);  // style 1: the stairs at 17..18 x 24..25
  EXPECT_FALSE(HomeLayout->IsCellBlocked(17, 24));
  HomeLayout->RebuildBlockGrid();
  EXPECT_TRUE(HomeLayout->IsCellBlocked(17, 24));
}

TEST_F(HomeFurniture, PlacingKeepsToTheRoomTheLayersTheStairsAndTheStallRules) {
  EnterFloor(23009, 1);  // room 17..23 x 18..25
  Grant(23009, 3);
  ASSERT_EQ(SceneCtrl->FSceneMode, TSceneMode::HomeLayoutEditing);
  TakeNotices();
  struct Case {
    const char* What;
    int32_t Kind, Cx, Cy;
    bool Placed;
  } cases[] = {
      {"a table one cell past the left edge", 49, 17, 19, false},
      {"a table on the edge", 49, 18, 19, true},
      {"a carpet under it", 69, 19, 20, true},
      {"a second carpet on the first", 70, 20, 20, false},
      {"a chair on the table", 57, 18, 19, false},
      {"a chair on the stairs", 57, 17, 24, false},
      {"a chair beside them", 57, 19, 24, true},
  };
  for (const Case& c : cases) {
    const int32_t before = Working();
    Place(c.Kind, c.Cx, c.Cy);
    EXPECT_EQ(Working(), before + (c.Placed ? 1 : 0)) << c.What;
  }
  EXPECT_TRUE(TakeNotices().empty()) << "the room rules refuse silently";
  Place(17, 21, 21);
  Place(17, 22, 22);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("一楼收购摊只能布置一个")});
  EXPECT_EQ(HomeLayout->BuyingStalls, 1);

  // Upstairs the stairs do not count and no stall stands.
  EnterFloor(23010, 1);
  Grant(23010, 3);
  TakeNotices();
  Place(57, 17, 24);
  EXPECT_EQ(Working(), 1);
  Place(17, 20, 20);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("二楼不能布置收购摊")});
  EXPECT_EQ(Working(), 1);
}

// A facing that must turn is tested with the footprint it had: the turned
// facing's wider cells are not held against the neighbour.
TEST_F(HomeFurniture, ATurnedFacingIsTestedWithTheFootprintItHadBeforeTheTurn) {
  std::vector<THqKindLayout> kinds = FurnitureKinds();
  kinds[53].Class = 2;   // 1 x 1, turned on the cursor
  kinds[54].Width = 2;   // the next facing, 2 x 1
  Files::WriteAllAtomic(Data.Path() + "pic\\Zov_Kcbs.pkb", HqLayoutFileBytes(kinds));
  HomeLayout = std::make_unique<TZOV_KDraw>();
  EnterFloor(23009, 1);  // room 17..23 x 18..25
  Grant(23009, 3);
  Place(57, 19, 20);
  ASSERT_EQ(Working(), 1);
  Place(53, 20, 20);
  EXPECT_EQ(Working(), 2);
  EXPECT_EQ(HomeLayout->SelectedKind, 54);
}

TEST_F(HomeFurniture, AHeldPressPlacesUntilTheCountRunsOutAndTheHundredTwentyFirstIsRefused) {
  Grant(23009, 2);
  HomeWorkForm->ChooseCategory(15);  // the chairs
  ASSERT_TRUE(HomeLayout->Placing);
  HomeLayout->PressScene();
  for (int32_t cy = 18; cy <= 21; ++cy) {
    int32_t x, y;
    HomeLayout->CellToPixel(20, cy, x, y);
    HomeLayout->SetMousePos(x - HomeLayout->ViewX, y - HomeLayout->ViewY);
    HomeLayout->ProcessClick();
  }
  EXPECT_EQ(Working(), 2);
  EXPECT_EQ(HomeLayout->SelectedKind, 0) << "the empty category clears the cursor";

  // A full working list gives the piece back.
  for (int32_t i = 0; i < 120; ++i) HomeBuildings->WorkingList[size_t(i)].Kind = 75;
  HomeBuildings->WorkingList[0].Kind = 0;
  HomeBuildings->AddWorking(75, 200, 200, 1, 1);
  HomeLayout->Categories[19].Available = 1;
  TakeNotices();
  Place(75, 19, 24);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("布置物不能超过120件物品")});
  EXPECT_EQ(HomeLayout->Categories[19].Available, 1);
}

TEST_F(HomeFurniture, UndoSwapsWithTheBackupAndTheCommitKeepsGapsAndFootprints) {
  Grant(23009, 5);
  HomeBuildings->SaveBackup();
  Place(57, 19, 19);
  HomeBuildings->SaveBackup();
  Place(57, 20, 19);
  HomeBuildings->UndoToBackup();
  EXPECT_EQ(Working(), 1);
  HomeBuildings->UndoToBackup();
  EXPECT_EQ(Working(), 2);

  Place(49, 22, 22);
  Place(57, 19, 22);
  HomeBuildings->RemoveWorking(1);
  Send(std::string{2, 1});
  const auto& stored = HomeBuildings->StoredLayouts[18];
  EXPECT_EQ(stored[1].Kind, 0);
  EXPECT_EQ(HomeBuildings->StoredCounts[18], 3);
  // Before the floor loads again the living grid comes from the copy.
  HomeLayout->RebuildBlockGridStored();
  EXPECT_TRUE(HomeLayout->IsCellBlocked(21, 21)) << "the table's footprint";

  // The snapshot of the next entry holds the pieces compacted.
  HomeBuildings->SnapshotStored();
  EXPECT_EQ(HomeBuildings->SnapshotCount, 3);
  EXPECT_EQ(HomeBuildings->Snapshot[1].Kind, 49);
}

TEST_F(HomeFurniture, DeletingSkipsFurnitureHoldingItemsAndTheCommitSendsTheList) {
  EnterFloor(23009, 3, std::string{1, 20, 20});
  Grant(23009, 1, std::string{1, 20, 20});
  TakeNotices();
  HomeWorkForm->DeleteButton->OnMouseDown();
  HomeLayout->DeleteAt(20, 20);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("此家俱内尚有物品,不能删除")});
  EXPECT_EQ(Working(), 1);
  // The buying stalls (kind 17): a press on their row goes back to placing.
  const TRect list = HomeWorkForm->CategoryList->ScreenRect();
  HomeWorkForm->CategoryList->MouseDown(0, list.Left + 4, list.Top + 10 + 4 * 18 + 4);
  EXPECT_EQ(HomeWorkForm->WorkMode, 0);
  EXPECT_EQ(HomeLayout->SelectedKind, 17);
  Place(17, 22, 19);
  Sent();
  HomeWorkForm->CommitButton->OnMouseDown();
  OKCancelForm->OKClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{"9D 02 01 14 14 11 16 13"});
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::HomeGrounds);
  Send(std::string{2, 1});
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("布置玩家的家成功")});
}

TEST_F(HomeFurniture, KeeperAndVisitorUseBedsAndTheGameBoard) {
  EnterFloor(23009, 3, std::string{25, 20, 20, 77, 22, 22});
  struct Case {
    uint32_t Owner;
    int32_t Slot;
    std::vector<std::string> Requests;
  } cases[] = {{1001, 1, {}}, {2002, 0, {"9E 22"}}, {2002, 1, {"9E 21"}}};
  for (const Case& c : cases) {
    HomeHandle->FOwnerId = c.Owner;
    Sent();
    HomeBuildings->Modules[size_t(c.Slot)].Click();
    EXPECT_EQ(Sent(), c.Requests) << c.Owner << " slot " << c.Slot;
  }
  HomeHandle->FOwnerId = 1001;
  HomeBuildings->Modules[0].Click();
  OKCancelForm->OKClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{"9E 23"});

  // A character numbered above 1900 uses nothing while a player trade is
  // open; without the trade the board answers.
  HomeHandle->FOwnerId = 2002;
  const int32_t ownId = wb_Mans->MyRole->FId;
  wb_Mans->MyRole->FId = 1901;
  PlayerTradeHandle = std::make_unique<TVW_PlayerTradeHandle>();
  HomeBuildings->Modules[1].Click();
  EXPECT_TRUE(Sent().empty());
  PlayerTradeHandle.reset();
  HomeBuildings->Modules[1].Click();
  EXPECT_EQ(Sent(), std::vector<std::string>{"9E 21"});
  wb_Mans->MyRole->FId = ownId;

  // A visitor is asked the fee the server names; OK pays for the rest or
  // the game, Cancel sends nothing.
  const struct {
    uint8_t Subcode;
    const char* Question;
    bool Ok;
    std::vector<std::string> Requests;
  } fees[] = {{39, "休息要花银两 500 两是否要休息？", true, {"9E 23"}},
              {38, "小游戏,需要要花银两 500 两是否要使用？", true, {"9E 24"}},
              {38, "小游戏,需要要花银两 500 两是否要使用？", false, {}}};
  for (const auto& f : fees) {
    Table.Dispatch(*StageCtrl, 188, std::string{char(f.Subcode), char(0xF4), 1, 0, 0});
    EXPECT_EQ(OKCancelForm->FPrompt, GB(f.Question));
    f.Ok ? OKCancelForm->OKClick() : OKCancelForm->CancelClick();
    EXPECT_EQ(Sent(), f.Requests) << int(f.Subcode);
  }
}

// Cabinets and bookcases: opening one replaces the handle of its sort, the
// contents fill the 5 x 8 grid row by row, storing and taking out name the
// item, the permit list shows for the pieces that carry one; a slot
// outside 1..120 or a 41st entry stops the message.
TEST_F(HomeFurniture, CabinetsAndBookcasesFillFromTheInteriorMessages) {
  ScopedItemTable items;
  ItemTable[7] = TItemRecord{};
  ItemTable[7].Code = 3001;
  ItemTable[7].Name.Assign(GB("秘笈"));
  ItemCodeMap[3001] = 7;
  EnterFloor(23009, 3, std::string{1, 20, 20, 9, 22, 22, 25, 24, 24});
  auto item = [](uint16_t Code, uint16_t Durability, uint8_t Charges) {
    return std::string{char(Code & 0xFF), char(Code >> 8), char(Durability & 0xFF), char(Durability >> 8),
                       char(Charges)};
  };
  Send(std::string{5, 1, 1});
  ASSERT_TRUE(PlayerBoxHandle);
  EXPECT_EQ(StageCtrl->FStorageFurniture, 1);
  std::string seven;
  for (int i = 0; i < 7; ++i) seven += item(uint16_t(3001 + i), 50, 1);
  Send(std::string{6, 1} + seven);
  EXPECT_EQ(PlayerBoxHandle->Count, 7);
  EXPECT_EQ(PlayerBoxHandle->Items[0][4].Code, 3005);
  EXPECT_EQ(PlayerBoxHandle->Items[1][1].Code, 3007);
  EXPECT_EQ(PlayerBoxHandle->Items[1][2].Code, 0);
  ASSERT_TRUE(PlayerBoxItemForm);
  EXPECT_EQ(PlayerBoxItemForm->FStoredBar->FMax, 4) << "kinds 1-4 reach eight rows";

  Send(std::string{5, 2, 1});
  Send(std::string{6, 2} + item(3001, 10, 0));
  Send(std::string{5, 2, 1});
  EXPECT_EQ(PlayerBookHandle->Count, 0) << "the second opening starts a new bookcase";
  Send(std::string{6, 2} + item(3001, 10, 0));
  TakeNotices();
  Send(std::string{8, 2} + item(3001, 10, 2));
  EXPECT_EQ(PlayerBookHandle->Count, 0);
  EXPECT_EQ(PlayerBookHandle->Candidates[0].Charges, 2);
  Send(std::string{7, 2} + item(3001, 10, 0).substr(0, 4));
  EXPECT_EQ(TakeNotices(), (std::vector<std::string>{GB("您已经成功提出秘笈"), GB("您已经成功存入秘笈")}));

  Send(std::string{9, 1, 1, 3, 'A', 'n', 'n', 2, 'B', 'o'});
  ASSERT_TRUE(PelkPermitFriListForm);
  EXPECT_EQ(PelkPermitFriListForm->FNames, (std::vector<std::string>{"Ann", "Bo"}));
  EXPECT_TRUE(PelkPermitFriListForm->FVisible);
  EXPECT_EQ(PelkPermitFriListForm->OrgAuthorised, 1);

  const int32_t before = PlayerBoxHandle->Count;
  std::string many;
  for (int i = 0; i < 41; ++i) many += item(3001, 1, 0);
  for (const std::string& broken : {std::string{5, 0, 1}, std::string{5, 121, 1}, std::string{6, 1} + many})
    EXPECT_THROW(Send(broken), ERangeError);
  EXPECT_EQ(PlayerBoxHandle->Count, before + 40) << "the 41st entry stops the message";
  PlayerBoxHandle.reset();
  PlayerBookHandle.reset();
  PelkPermitFriListForm.reset();
}

// The messages about one piece name it by its slot: a slot outside 1..120
// or none at all stops the message before it tells the player anything; a
// slot alone on 187/7 is no storing to tell of.
TEST_F(HomeFurniture, PieceMessagesWithABadOrMissingSlotTellNothing) {
  ScopedItemTable items;
  ItemTable[7] = TItemRecord{};
  ItemTable[7].Code = 3001;
  ItemTable[7].Name.Assign(GB("秘笈"));
  ItemCodeMap[3001] = 7;
  const std::string item = {char(3001 & 0xFF), char(3001 >> 8), 10, 0};
  TakeNotices();
  const std::pair<std::string, const char*> good[] = {
      {std::string{7, 1} + item, "您已经成功存入秘笈"},
      {std::string{10, 1, 0, 3, 'A', 'n', 'n'}, "授权给Ann成功"},
      {std::string{11, 120, 0, 2, 'B', 'o'}, "取消授权给Bo成功"},
      {std::string{13, 1}, "取消授权给组织使用此家俱成功"}};
  for (const auto& [body, notice] : good) {
    SCOPED_TRACE(int(body[0]));
    Send(body);
    EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB(notice)});
  }
  Send(std::string{7, 0});
  EXPECT_TRUE(TakeNotices().empty());
  for (const std::string& broken :
       {std::string{7}, std::string{7, 0} + item, std::string{7, 121} + item, std::string{10, 121, 0, 3, 'A', 'n', 'n'},
        std::string{11, 0, 0, 2, 'B', 'o'}, std::string{13}, std::string{13, char(121)}}) {
    SCOPED_TRACE(testing::PrintToString(broken));
    EXPECT_THROW(Send(broken), ERangeError);
    EXPECT_TRUE(TakeNotices().empty());
  }
}

TEST_F(HomeFurniture, TheStorageListNamesCategoriesByTheirFirstKind) {
  Send(std::string{4, char(23009 & 0xFF), char(23009 >> 8), 5, 3, 0, 6, 1, 0});
  ASSERT_TRUE(HomeStoreForm);
  const std::string total = "3             ";
  EXPECT_EQ(HomeStoreForm->List->FLines, std::vector<std::string>{GB("小型木柜") + "            " + total + total});
}

}  // namespace

namespace {

// The furniture shape files as the house drawer reads them.
TEST(FurnitureShapeFiles, PictureRecordsLayoutOffsetsAndTheExchangedPictures) {
  ScopedDataFolder data;
  std::string pictures = HqPictureTableBytes({{25, 0, 3, 10}, {113, 1, 0, 20}, {443, 1, 0, 0}});
  Files::WriteAllAtomic(data.Path() + "pic\\Zov_Kbjs.pkb", pictures + "\x07\x00\x01");  // a partial record
  std::vector<THqKindLayout> kinds(2);
  kinds[1] = {.Class = 7, .Width = 3, .Depth = 2, .Parts = {{443, 0, 0}, {444, -1, 0}, {25, 0, -1}}};
  Files::WriteAllAtomic(data.Path() + "pic\\Zov_Kcbs.pkb", HqLayoutFileBytes(kinds));
  TZOV_KDraw drawer;
  ASSERT_EQ(drawer.Shapes.PictureTable.size(), 3u);
  EXPECT_EQ(drawer.Shapes.Picture(25).Frames, 3);
  EXPECT_EQ(drawer.Shapes.Picture(113).BaseHeight, 36) << "raised by 16";
  EXPECT_EQ(drawer.Shapes.Picture(7).Number, 25) << "an unnamed kind answers record 0";

  drawer.ReadLayout(1);
  EXPECT_EQ(drawer.LayoutClass, 7);
  EXPECT_EQ(drawer.FootprintX, 3);
  EXPECT_EQ(drawer.FootprintY, 2);
  ASSERT_EQ(drawer.PartCount, 3);
  EXPECT_EQ(drawer.Parts[0].Picture, 444);
  EXPECT_EQ(drawer.Parts[1].Picture, 443);
  EXPECT_EQ(drawer.Parts[2].Dy, -1);
  // A kind the file does not hold, and one whose record lies past the end.
  drawer.ReadLayout(2);
  EXPECT_EQ(drawer.PartCount, 0);
  EXPECT_EQ(drawer.FootprintX, 0);
  std::string cut = HqLayoutFileBytes(kinds);
  Files::WriteAllAtomic(data.Path() + "pic\\Zov_Kcbs.pkb", cut.substr(0, cut.size() - 5));
  drawer.LoadLayoutFiles();
  drawer.ReadLayout(1);
  EXPECT_EQ(drawer.PartCount, 0);
}

TEST(FurnitureShapeFiles, RecordOffsetsFollowTheSizes) {
  ScopedDataFolder data;
  // Kind 1's record of two parts (33 + 2 x 11 bytes) ends the file at 105.
  std::string header{2, 0, 40, 0, 0, 0, 55, 0, 0, 0};
  std::string second(55, '\0');
  second[32] = 2;
  second[33] = 7;
  second[44] = 8;
  const std::string file = header + std::string(40, '\0') + second;
  ASSERT_EQ(file.size(), 105u);
  Files::WriteAllAtomic(data.Path() + "pic\\Zov_Kbjs.pkb", HqPictureTableBytes({1}));
  Files::WriteAllAtomic(data.Path() + "pic\\Zov_Kcbs.pkb", file);
  TZOV_KDraw drawer;
  EXPECT_EQ(drawer.Shapes.KindOffsets, (std::vector<int64_t>{10, 50}));
  drawer.ReadLayout(1);
  ASSERT_EQ(drawer.PartCount, 2);
  EXPECT_EQ(drawer.Parts[1].Picture, 8);
  // One byte short, the record is no record.
  Files::WriteAllAtomic(data.Path() + "pic\\Zov_Kcbs.pkb", file.substr(0, 104));
  drawer.LoadLayoutFiles();
  drawer.ReadLayout(1);
  EXPECT_EQ(drawer.PartCount, 0);
}

TEST(FurniturePictureCache, TheFiftyFirstPictureTakesSlotZeroAndTheMemoKeepsEachPicture) {
  ScopedDataFolder data;
  // Picture kind k is k pixels wide, so a slot shows which picture it holds.
  ArchiveEntries entries;
  for (int32_t k = 1; k <= 52; ++k)
    entries.push_back({TKZOV_CachePic::PictureName(k), BuildPic8FromPixels(k, 2, std::vector<uint16_t>(size_t(k) * 2, 0x1234))});
  WriteDataArchive("pic\\HomeObj.mrg", entries);
  TKZOV_CachePic cache;
  for (int32_t k = 1; k <= 50; ++k) ASSERT_EQ(cache.Slot(uint16_t(k)), k - 1);
  EXPECT_EQ(cache.Slot(51), 0);
  EXPECT_EQ(cache.SlotPicture(0).Width, 51);
  EXPECT_EQ(cache.Slot(50), 49) << "still held";
  // Picture 1 comes back from the memo into the next slot, over picture 2.
  EXPECT_EQ(cache.Slot(1), 1);
  EXPECT_EQ(cache.SlotPicture(1).Width, 1);
  EXPECT_EQ(cache.Slot(2), 2) << "slot 2 held picture 3; picture 2 takes it";
  EXPECT_EQ(cache.SlotPicture(2).Width, 2);
  // A picture the archive lacks takes its slot and shows what it held.
  EXPECT_EQ(cache.Slot(900), 3);
  EXPECT_EQ(cache.SlotPicture(3).Width, 4);
}

}  // namespace

namespace {

THitTarget* LastHit = nullptr;
void RememberHit(THitTarget* Target) { LastHit = Target; }

// The drawing of a floor on a blank frame: pictures of HomeObj.mrg of one
// colour each (picture 700 has a transparent left half).
class FurnitureDrawing : public HomeFurniture {
protected:
  FurnitureDrawing() {
    auto solid = [](int32_t W, int32_t H, uint16_t Colour) {
      return BuildPic8FromPixels(W, H, std::vector<uint16_t>(size_t(W * H), Colour));
    };
    std::vector<uint16_t> half(96 * 40, 0x07E0);
    for (int32_t y = 0; y < 40; ++y)
      for (int32_t x = 0; x < 48; ++x) half[size_t(y * 96 + x)] = 0;
    // The blocked-cell mark (rows 33..65) is the cell's diamond in 0xF800.
    std::vector<uint16_t> mark(96 * 66, 0);
    for (int32_t y = 33; y < 66; ++y)
      for (int32_t x = 0; x < 96; ++x)
        if (std::abs(x - 48) + 3 * std::abs(y - 33 - 16) <= 44) mark[size_t(y * 96 + x)] = 0xF800;
    WriteDataArchive("pic\\HomeObj.mrg", {{"Mark12", BuildPic8FromPixels(96, 66, mark)},
                                          {"t00500", solid(120, 40, 0x2104)},
                                          {"t00600", solid(40, 40, 0x0011)},
                                          {"t00601", solid(40, 40, 0x0022)},
                                          {"t00602", solid(40, 40, 0x0033)},
                                          {"t00700", BuildPic8FromPixels(96, 40, half)}});
    Files::WriteAllAtomic(Data.Path() + "pic\\Zov_Kbjs.pkb",
                          HqPictureTableBytes({{500, 0}, {600, 1, 3}, {700, 1}, {501, 1}, {502, 1}}));
    HomeLayout.reset();  // its registry goes with it
    HomeLayout = std::make_unique<TZOV_KDraw>();
    EnterFloor(23009, 3);
    FPrevious = std::move(BackBuffer);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    Clear();
    SetHitReport(RememberHit);
  }
  ~FurnitureDrawing() override {
    SetHitReport(nullptr);
    BackBuffer = std::move(FPrevious);
  }
  void Clear() { std::fill_n(BackBuffer->ScanLine(0), 800 * 600, uint16_t(0)); }
  // The leftmost column of row Y holding colour Colour, -1 when none does.
  int32_t LeftmostOf(int32_t Y, uint16_t Colour) const {
    for (int32_t x = 0; x < 800; ++x)
      if (BackBuffer->ScanLine(Y)[x] == Colour) return x;
    return -1;
  }
  std::unique_ptr<Twb_PlainPic> FPrevious;
};

TEST_F(FurnitureDrawing, PartsOfEqualDepthGoByTheirXKeyThenByTheirAdding) {
  TZOV_KDraw& d = *HomeLayout;
  d.ClearDrawLists();
  // Cells (20, 20) and (21, 21) lie on one row of the diamond grid when
  // their anchor pixels share y; compare two cells of one pixel row.
  int32_t ax, ay, bx, by;
  d.CellToPixel(21, 20, ax, ay);
  d.CellToPixel(20, 21, bx, by);
  ASSERT_EQ(ay, by);
  const bool aLeft = ax < bx;
  d.AddDrawEntry(1, 501, aLeft ? 20 : 21, aLeft ? 21 : 20, 1);  // the right one first
  d.AddDrawEntry(1, 501, aLeft ? 21 : 20, aLeft ? 20 : 21, 2);
  d.AddDrawEntry(1, 502, aLeft ? 21 : 20, aLeft ? 20 : 21, 3);  // same keys as the second
  ASSERT_EQ(d.StandingList.size(), 3u);
  EXPECT_EQ(d.StandingList[0].Owner, 2);
  EXPECT_EQ(d.StandingList[1].Owner, 3);
  EXPECT_EQ(d.StandingList[2].Owner, 1);
}

TEST_F(FurnitureDrawing, WidePicturesCentreAndAnimatedPartsStepEverySecondPaint) {
  TZOV_KDraw& d = *HomeLayout;
  SceneCtrl->FSceneMode = TSceneMode::HomeLayoutEditing;
  d.ViewX = d.ViewY = 0;
  int32_t sx, sy;
  d.CellToPixel(20, 20, sx, sy);
  d.DrawPart(0, 0, 0, 0, 500, 1, 20, 20);
  EXPECT_EQ(LeftmostOf(sy, 0x2104), sx - 60 - 48) << "120 wide, anchor 0";
  Clear();
  d.DrawPart(0, 0, 0, 1, 500, 1, 20, 20);
  EXPECT_EQ(LeftmostOf(sy, 0x2104), -1);
  EXPECT_EQ(LeftmostOf(sy, 0x7104), sx - 60 - 48) << "tinted dark red";

  d.AnimBytes[0] = 0;
  std::vector<uint16_t> shown;
  for (uint8_t frame : {2, 3, 4, 5}) {
    Clear();
    d.FrameCounter = frame;
    d.AnimCursor = 0;
    d.DrawPart(0, 0, 0, 0, 600, 1, 20, 20);
    shown.push_back(BackBuffer->ScanLine(sy)[sx + 5]);
  }
  EXPECT_EQ(shown, (std::vector<uint16_t>{0x0022, 0x0022, 0x0033, 0x0033}));
}

TEST_F(FurnitureDrawing, AStandingPieceBeforeTheOwnManIsMeshedButACarpetNever) {
  TZOV_KDraw& d = *HomeLayout;
  SceneCtrl->FSceneMode = TSceneMode::HomeGrounds;
  d.ViewX = d.ViewY = 0;
  int32_t sx, sy;
  d.CellToPixel(20, 20, sx, sy);
  // Picture 500 (120 x 40, anchor 0) covers x sx - 108 .. sx + 11, y sy - 24 .. sy + 15.
  auto drawn = [&](uint8_t Layer) {
    Clear();
    d.Cache->SeeThrough = false;
    d.DrawPart(0, 0, 0, 0, 500, Layer, 20, 20);
    int32_t n = 0;
    for (int32_t y = sy - 24; y < sy + 16; ++y)
      for (int32_t x = sx - 108; x < sx + 12; ++x) n += BackBuffer->ScanLine(y)[x] == 0x2104;
    return n;
  };
  struct Case {
    int32_t ManX, ManY;
    uint8_t Layer;
    bool Meshed;
  } cases[] = {{sx - 50, sy - 10, 1, true},    // behind a standing piece
               {sx - 50, sy - 10, 0, false},   // on a carpet
               {sx - 50, sy + 10, 1, false},   // below the piece's lower rows
               {sx + 20, sy - 10, 1, false}};  // beside it
  for (const Case& c : cases) {
    PutOwnMan(23009, c.ManX, c.ManY, 1001);
    const int32_t n = drawn(c.Layer);
    EXPECT_EQ(n < 120 * 40, c.Meshed) << c.ManX - sx << "," << c.ManY - sy << " layer " << int(c.Layer) << ": " << n;
    EXPECT_GT(n, 120 * 40 / 3);
  }
}

TEST_F(FurnitureDrawing, EveryBlockedCellOnTheScreenShowsItsMarkToTheEdges) {
  TZOV_KDraw& d = *HomeLayout;
  for (const auto& [vx, vy] : {std::pair{0, 0}, {300, 100}, {700, 424}}) {
    Clear();
    d.ViewX = vx;
    d.ViewY = vy;
    d.UpdateViewCell();
    d.PaintBlockedCells();
    // Each cell whose centre lies on the screen: marked when blocked (all
    // but the room's), clear when open.
    int32_t marked = 0, open = 0;
    for (int32_t cx = 0; cx < 80; ++cx)
      for (int32_t cy = 0; cy < 80; ++cy) {
        int32_t sx, sy;
        d.CellToPixel(cx, cy, sx, sy);
        sx -= vx;
        sy -= vy;
        if (sx < 0 || sx >= 800 || sy < 0 || sy >= 600) continue;
        const bool blocked = d.IsCellBlocked(cx, cy);
        ASSERT_EQ(BackBuffer->ScanLine(sy)[sx] == 0xF800, blocked) << cx << "," << cy << " view " << vx << "," << vy;
        (blocked ? marked : open)++;
      }
    EXPECT_GT(marked, 100);
    if (vx == 300) { EXPECT_GT(open, 20) << "the room in view"; }
  }
}

TEST_F(FurnitureDrawing, OnlyOpaquePixelsHoverAPiece) {
  EnterFloor(23009, 3, std::string{25, 20, 20});
  TZOV_KDraw& d = *HomeLayout;
  SceneCtrl->FSceneMode = TSceneMode::HomeGrounds;
  TZOV_NPCModule& bed = HomeBuildings->Modules[0];
  ASSERT_TRUE(bed.Clickable);
  int32_t sx, sy;
  d.CellToPixel(20, 20, sx, sy);
  d.ViewX = d.ViewY = 0;
  d.Cache->SeeThrough = false;
  for (const auto& [x, hovered] : {std::pair{sx + 60, true}, std::pair{sx + 10, false}}) {
    LastHit = nullptr;
    d.SetMousePos(x, sy - 10);
    d.DrawPart(0, 0, 0, 0, 700, 0, 20, 20);
    EXPECT_EQ(LastHit == &bed, hovered) << x - sx;
  }
}

}  // namespace
