#include "travel/shipyard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/wb_noteform.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "engine/wb_graph.h"
#include "testkit/menu_pictures.h"
#include "testkit/own_man.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/ship_files.h"
#include "testkit/stage_fixture.h"
#include "testkit/toolkit_harness.h"
#include "testkit/wire_frames.h"
#include "shell/tables/item_table.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

constexpr int32_t Own = 77, OldCaptain = 88;

TShipItemRecord Part(uint8_t Code, uint8_t Kind, const char* Name) {
  TShipItemRecord r;
  r.Code = Code;
  r.HullKind = Kind;
  r.Name = GB(Name);
  return r;
}

// The own character (id 77) at the shipyard with 200000 money, a
// builder whose part table knows parts of each kind, ship slot 5.
class ShipConstruction : public ::testing::Test {
protected:
  void SetUp() override {
    CommandForm = std::make_unique<Twb_CommandForm>();
    OKCancelForm = std::make_unique<Twb_OKCancelForm>();
    ControlForm = std::make_unique<Twb_ControlForm>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = Own;
    OwnRole->FMoney = 200000;
    BuildShip = std::make_unique<TDorv_BuildShip>();
    BuildShip->ShipItems = {Part(11, 1, "桅"), Part(21, 2, "帆"), Part(22, 2, "大帆"), Part(40, 6, "舱"),
                            Part(41, 6, "大舱"), Part(50, 5, "炮")};
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    for (Twb_GrBasic* w : {(Twb_GrBasic*)DoShipItem.get(), (Twb_GrBasic*)BuildStock.get()})
      if (w && MenuHandler) MenuHandler->RemoveForm(w);
    DoShipItem.reset();
    BuildStock.reset();
    BackBuffer.reset();
    wb_Mans.reset();
    BuildShip.reset();
    OwnRole.reset();
    PlayerManager.reset();
    SceneCtrl.reset();
    ControlForm.reset();
    OKCancelForm.reset();
    CommandForm.reset();
  }
  TDorv_BuildShip& B() { return *BuildShip; }
  // Enters kind Kind on ship slot 5 as the captain, with the triples.
  void Enter(uint8_t Kind, const std::string& Triples = "") {
    B().OwnerId = Own;
    B().HandleMessage(Hex("04 05") + std::string(1, char(Kind)) + Hex("02 41 42") + Triples);
  }
  std::vector<uint16_t> PageCodes(int32_t Page) {
    std::vector<uint16_t> codes;
    for (const auto& e : B().Stock[size_t(Page)])
      if (e.Filled == 1) codes.push_back(e.Code);
    return codes;
  }
  // Count pieces of an item in the first bag (items unknown to the item
  // table live there).
  void GiveItems(uint16_t Code, int32_t Count) {
    for (int32_t n = 0; n < Count; ++n) {
      TBagSlot& slot = OwnRole->FBag1[OwnRole->FBagTop[0]++];
      slot = TBagSlot{};
      slot.ItemId = int16_t(Code);
      slot.Charges = 200;
      slot.Present = 1;
    }
    OwnRole->FBagItemCount[0] += Count;
  }
  int32_t CountItems(uint16_t Code) {
    int32_t n = 0;
    for (int32_t k = 0; k < OwnRole->FBagTop[0]; ++k) n += uint16_t(OwnRole->FBag1[k].ItemId) == Code;
    return n;
  }
  void AddPlayer(int32_t Id, const char* Name) {
    PlayerManager->GetPlayer(PlayerManager->Add(Id))->SetName(GB(Name));
  }

  ToolkitHarness H;
  FakeToolkitGame Toolkit;
  ScopedRequestBuilder Requests;
};

}  // namespace

TEST_F(ShipConstruction, AcceptedShipTakesThePendingKindAndPaysOnlyWithEnoughMoney) {
  GiveItems(44153, 21);
  GiveItems(44152, 10);
  GiveItems(44019, 20);
  CommandForm->FPendingValue = 3;
  B().HandleMessage(Hex("01 01"));
  EXPECT_EQ(B().ShipKind, 3);
  EXPECT_EQ(B().OwnerId, Own);
  EXPECT_EQ(CommandForm->FPendingValue, 0);
  EXPECT_EQ(OwnRole->FMoney, 50000u);
  EXPECT_EQ(CountItems(44153), 1);
  EXPECT_EQ(CountItems(44152), 0);
  EXPECT_EQ(CountItems(44019), 0);

  // Too little money for kind 4: nothing paid; a kind outside the tables
  // pays nothing either.
  for (int32_t kind : {4, 0, 7, 255}) {
    CommandForm->FPendingValue = kind;
    B().HandleMessage(Hex("01 01"));
    EXPECT_EQ(OwnRole->FMoney, 50000u) << kind;
  }
}

TEST_F(ShipConstruction, EnteringEnablesTheKindsPositionsAndTheCabin) {
  struct Case {
    uint8_t Kind;
    std::vector<int32_t> Enabled;
  } cases[] = {
      {1, {5, 9, 10, 13, 14, 15, 16, 17}},
      {6, {1, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
           28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38}},
  };
  for (const Case& c : cases) {
    ControlForm->SetVisible(true);
    Enter(c.Kind, Hex("0D 28 50"));  // the triples name the cabin too
    std::vector<int32_t> enabled;
    for (int32_t p = 1; p <= 42; ++p)
      if (B().Positions[size_t(p)].Flag == 1) enabled.push_back(p);
    EXPECT_EQ(enabled, c.Enabled) << int(c.Kind);
    EXPECT_EQ(B().Positions[13].Code, 99);
    EXPECT_EQ(B().Positions[13].Picture, "B070");
    EXPECT_EQ(B().Positions[4].Kind, 2);
    EXPECT_EQ(B().Positions[9].Kind, 4);
    EXPECT_EQ(B().ShipName, "AB");
    EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::ShipBuilding);
    EXPECT_FALSE(ControlForm->FVisible);
  }
  // A kind outside the tables ends the message before any layout.
  B().Positions[5].Flag = 0;
  EXPECT_ANY_THROW(B().HandleMessage(Hex("04 05 09 00")));
  EXPECT_EQ(B().Positions[5].Flag, 0);
}

TEST_F(ShipConstruction, StockIsPagedByCodeGroupAndRangesEndTheList) {
  Enter(3);
  B().HandleMessage(Hex("06 15 50 28 64 16 3C 29 5A"));  // (21,80) (40,100) (22,60) (41,90)
  EXPECT_EQ(PageCodes(1), (std::vector<uint16_t>{21, 22}));
  EXPECT_EQ(PageCodes(2), (std::vector<uint16_t>{40, 41}));
  EXPECT_EQ(B().CurrentEntry[1], 1);
  EXPECT_EQ(B().CurrentEntry[2], 1);
  EXPECT_EQ(B().FirstPage, 1);
  EXPECT_TRUE(B().StockNotFull);
  // Texts sort as texts: part 100 comes before part 21.
  B().HandleMessage(Hex("06 15 50 64 01"));
  // Entries the list does not reach keep what they had.
  EXPECT_EQ(PageCodes(1), (std::vector<uint16_t>{100, 22}));
  EXPECT_EQ(PageCodes(2), (std::vector<uint16_t>{21, 41}));

  // Fifty parts fill the stock.
  std::string fifty = Hex("06");
  for (int k = 0; k < 50; ++k) fifty += std::string{char(21), char(k + 1)};
  B().HandleMessage(fifty);
  EXPECT_FALSE(B().StockNotFull);
  // A first code below 10; a 51st entry on a page.
  EXPECT_ANY_THROW(B().HandleMessage(Hex("06 05 01")));
  std::string fiftyOne = fifty + Hex("15 FF");
  EXPECT_ANY_THROW(B().HandleMessage(fiftyOne));
}

TEST_F(ShipConstruction, TheStockPagesAndStepsThroughItsEntries) {
  Enter(3);
  B().HandleMessage(Hex("06 15 50 28 64 16 3C 29 5A"));
  TDorv_BuildStock stock;
  stock.PageLeft();
  EXPECT_EQ(B().FirstPage, 1);
  for (int k = 0; k < 7; ++k) stock.PageRight();
  EXPECT_EQ(B().FirstPage, 6);  // pages 6-12 are the last seven

  // The second slot shows page 2 from the first page on.
  stock.PageLeft();
  stock.PageLeft();
  stock.PageLeft();
  stock.PageLeft();
  stock.PageLeft();
  B().SelectedSlot = 2;
  stock.NextEntry();
  EXPECT_EQ(B().CurrentEntry[2], 2);
  stock.NextEntry();  // no third part on page 2
  EXPECT_EQ(B().CurrentEntry[2], 2);
  EXPECT_EQ(B().ShownEntry, 2);
  stock.PreviousEntry();
  stock.PreviousEntry();
  EXPECT_EQ(B().CurrentEntry[2], 1);
  EXPECT_EQ(B().ShownEntry, 1);
  stock.PageRight();  // the second slot now shows page 3
  EXPECT_EQ(B().ShownEntry, 1);
}

TEST_F(ShipConstruction, PlacingChecksTheKindHoldsTheOccupantAndTheAnswerSwapsThem) {
  Enter(3, Hex("04 16 3C"));  // part 22 already on position 4
  B().HandleMessage(Hex("06 15 50 28 64"));
  Requests.Clear();

  // Ship part 40 (kind 6) on position 1 (kind 1): refused, nothing sent.
  B().CurrentEntry[2] = 1;
  B().Drag = 2;
  EXPECT_FALSE(B().PlacePart(2, 1));
  EXPECT_EQ(Toolkit.Notices, std::vector<std::string>{GB("装错位置")});
  EXPECT_EQ(B().Drag, 0);
  EXPECT_TRUE(Requests.Queued().empty());

  // Ship part 21 onto the occupied position 4.
  B().Drag = 1;
  EXPECT_TRUE(B().PlacePart(1, 4));
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("9C 06 05 04 15 50")});
  EXPECT_TRUE(B().HeldValid);
  EXPECT_EQ(B().Held.Code, 22);
  EXPECT_EQ(B().Drag, 1);

  B().HandleMessage(Hex("0B 04 15 50"));
  EXPECT_EQ(B().Positions[4].Code, 21);
  EXPECT_EQ(B().Positions[4].Kind, 2);
  EXPECT_EQ(PageCodes(1), (std::vector<uint16_t>{22}));  // the old occupant, back in its group's page
  EXPECT_FALSE(B().HeldValid);
  EXPECT_EQ(B().Drag, 0);
}

TEST_F(ShipConstruction, RemovingAStockEntryPacksThePage) {
  Enter(3);
  B().HandleMessage(Hex("06 15 01 15 02 15 03"));
  B().RemoveStockEntry(1, 2);
  EXPECT_EQ(B().Stock[1][1].Durability, 1);
  EXPECT_EQ(B().Stock[1][2].Durability, 3);
  EXPECT_EQ(B().Stock[1][3].Filled, 0);
  EXPECT_EQ(B().CurrentEntry[1], 1);

  B().SelectedSlot = 1;
  B().RemoveStockEntry(1, 1);
  B().RemoveStockEntry(1, 1);
  EXPECT_TRUE(PageCodes(1).empty());
  EXPECT_EQ(B().SelectedSlot, 0);

  std::string fifty = Hex("06");
  for (int k = 0; k < 50; ++k) fifty += std::string{char(21), char(k + 1)};
  B().HandleMessage(fifty);
  B().RemoveStockEntry(1, 50);
  EXPECT_EQ(PageCodes(1).size(), 49u);
  EXPECT_TRUE(B().StockNotFull);
}

TEST_F(ShipConstruction, DiscardRefundsBelowTheCapAndTakesThePartAway) {
  Enter(3, Hex("04 16 3C"));
  B().HandleMessage(Hex("06 15 50 15 51"));
  B().HandleMessage(Hex("0A 10 27 00 00 00 15 51"));  // 10000 for the stock part (21, 81)
  EXPECT_EQ(OwnRole->FMoney, 210000u);
  EXPECT_EQ(B().Stock[1][1].Durability, 0x50);
  EXPECT_EQ(B().Stock[1][2].Filled, 0);
  B().HandleMessage(Hex("0A 00 00 00 00 04 16 3C"));
  EXPECT_EQ(B().Positions[4].Filled, 0);
  EXPECT_EQ(B().Positions[4].Flag, 1);
  EXPECT_EQ(Toolkit.Notices.back(), GB("船长已成功丢弃") + GB("大帆"));

  OwnRole->FMoney = 5990000;
  B().HandleMessage(Hex("0A 10 27 00 00 00 15 50"));
  EXPECT_EQ(OwnRole->FMoney, 5990000u);
}

TEST_F(ShipConstruction, HireInvitationAndRefusal) {
  AddPlayer(OldCaptain, "老船长");
  B().HandleMessage(Hex("02 58 00 00 00 15 88 13 00 00 05 09"));
  EXPECT_EQ(B().OwnerId, OldCaptain);
  EXPECT_EQ(OKCancelForm->FAnswerTag, 21);
  OKCancelForm->CancelClick();
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("9C 03 58 00 00 00 05 02 09")});
  EXPECT_EQ(B().OwnerId, -1);

  // A captain missing from the directory shows nothing.
  Requests.Clear();
  B().HandleMessage(Hex("02 59 00 00 00 15 88 13 00 00 05 09"));
  EXPECT_EQ(B().OwnerId, -1);
  // A hire value above 127 ends the message.
  EXPECT_ANY_THROW(B().HandleMessage(Hex("02 58 00 00 00 15 88 13 00 00 05 80")));
}

TEST_F(ShipConstruction, OwnFinishedPartLeavesTheSceneAndOthersGoToTheStock) {
  Enter(3);
  AddPlayer(OldCaptain, "老船长");
  B().HandleMessage(Hex("05 02 58 00 00 00 15"));  // the captain makes part 21 in slot 2
  EXPECT_EQ(B().Builders[2].Maker, GB("老船长"));
  B().HandleMessage(Hex("09 58 00 00 00 02 46"));
  EXPECT_EQ(PageCodes(1), (std::vector<uint16_t>{21}));
  EXPECT_EQ(B().Stock[1][1].Durability, 0x46);
  EXPECT_EQ(B().Builders[2].Filled, 0);

  // A hired builder who is the own character leaves through Reset.
  ControlForm->SetVisible(false);
  B().OwnerId = OldCaptain;
  B().HandleMessage(Hex("07 4D 00 00 00 03 16"));
  B().HandleMessage(Hex("09 4D 00 00 00 03 46"));
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::Town);
  EXPECT_TRUE(ControlForm->FVisible);
  EXPECT_TRUE(PageCodes(1).empty());
  EXPECT_EQ(B().CurrentEntry[1], 0);
  EXPECT_TRUE(BuildShip);
}

TEST_F(ShipConstruction, OnlyTheOwnCharactersPartsTakeHisMaterials) {
  BuildShip->ShipItems[1].MaterialItem[0] = 44019;
  BuildShip->ShipItems[1].MaterialCount[0] = 2;
  GiveItems(44019, 4);
  Enter(3);
  B().HandleMessage(Hex("07 58 00 00 00 01 15"));  // another player makes part 21
  B().HandleMessage(Hex("09 58 00 00 00 01 46"));
  EXPECT_EQ(CountItems(44019), 4);
  B().HandleMessage(Hex("07 4D 00 00 00 02 15"));  // the captain himself
  EXPECT_EQ(B().OwnMakingSlot, 2);
  B().HandleMessage(Hex("09 4D 00 00 00 02 46"));
  EXPECT_EQ(CountItems(44019), 2);
  EXPECT_EQ(PageCodes(1), (std::vector<uint16_t>{21, 21}));
}

TEST_F(ShipConstruction, RefusedTakeOutDropsTheHeldCopy) {
  Enter(3, Hex("04 16 3C"));
  B().HoldPart(1, 4, 0);
  B().HandleMessage(Hex("28 04 02"));
  EXPECT_EQ(Toolkit.Notices, std::vector<std::string>{GB("仓库已满")});
  EXPECT_FALSE(B().HeldValid);
  // The next confirmed placement stores no duplicate of part 22.
  B().HandleMessage(Hex("06 15 50"));
  B().HandleMessage(Hex("0B 05 15 50"));
  EXPECT_TRUE(PageCodes(1).empty());
  EXPECT_EQ(B().Positions[4].Code, 22);

  B().HandleMessage(Hex("28 04 01"));
  EXPECT_EQ(B().Positions[4].Filled, 0);
}

TEST_F(ShipConstruction, TheEndFreesTheBuilderForAllAndTwelveForTheCrew) {
  Enter(3);
  EXPECT_FALSE(ControlForm->FVisible);
  EXPECT_FALSE(B().HandleMessage(Hex("0C")));  // the captain stays
  B().OwnerId = OldCaptain;
  EXPECT_TRUE(B().HandleMessage(Hex("0C")));
  EXPECT_TRUE(B().HandleMessage(Hex("0D 01")));
  EXPECT_EQ(Toolkit.Notices.back(), GB("恭喜你建造「") + "AB" + GB("」号，大功告成"));
  FreePictures();
  EXPECT_FALSE(BuildShip);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::Town);
  EXPECT_TRUE(ControlForm->FVisible);
}

// --- The scene and its mouse ---

namespace {

// The centre of hull rectangle R, stock slot S and builder slot H.
TPoint RectCentre(int32_t R) {
  const TPoint p = TDorv_BuildShip::PositionRects[R - 1];
  return {p.X + 30, p.Y + 30};
}
TPoint StockCentre(int32_t S) {
  const TPoint p = TDorv_BuildShip::StockRects[S - 1];
  return {p.X + 30, p.Y + 30};
}
TPoint BuilderCentre(int32_t H) {
  const TPoint p = TDorv_BuildShip::BuilderRects[H - 1];
  return {p.X + 30, p.Y + 30};
}
constexpr TPoint Discard{720, 550};

}  // namespace

TEST_F(ShipConstruction, OnlyTheCaptainsPressesActAndAnOccupiedBuilderSlotDoesNothing) {
  Enter(6, Hex("04 16 3C 0E 28 50"));  // part 22 on position 4, part 40 on 14
  B().HandleMessage(Hex("06 15 50"));
  B().HandleMessage(Hex("05 01 58 00 00 00 15"));
  const TPoint presses[] = {StockCentre(1), RectCentre(4), RectCentre(1), RectCentre(14), BuilderCentre(2)};
  B().OwnerId = OldCaptain;
  for (const TPoint& p : presses) {
    Toolkit.Notices.clear();
    B().MouseDown(p.X, p.Y);
    EXPECT_EQ(Toolkit.Notices, std::vector<std::string>{GB("你不是船长，无法使用")}) << p.X << "," << p.Y;
  }
  Toolkit.Notices.clear();
  for (const TPoint& p : {BuilderCentre(1), RectCentre(7), RectCentre(13)}) B().MouseDown(p.X, p.Y);
  EXPECT_TRUE(Toolkit.Notices.empty());

  // The captain drags from a stock slot and from a filled position only;
  // the cabin's rectangle never starts one.
  B().OwnerId = Own;
  B().MouseDown(StockCentre(1).X, StockCentre(1).Y);
  EXPECT_EQ(B().Drag, 1);
  EXPECT_EQ(B().SelectedSlot, 1);
  B().Drag = 0;
  B().MouseDown(RectCentre(4).X, RectCentre(4).Y);
  EXPECT_EQ(B().Drag, 104);
  B().Drag = 0;
  for (const TPoint& p : {RectCentre(1), RectCentre(13)}) B().MouseDown(p.X, p.Y);
  EXPECT_EQ(B().Drag, 0);
}

TEST_F(ShipConstruction, ReleasesPlaceDiscardOrTakeOutTheDraggedPart) {
  Enter(6, Hex("04 16 3C"));
  B().HandleMessage(Hex("06 15 50 28 64"));
  Requests.Clear();
  const auto drag = [&](TPoint From, TPoint To) {
    B().MouseDown(From.X, From.Y);
    B().MouseUp(To.X, To.Y);
  };
  // Onto the first upper rectangle: the cabin while the row starts at 13.
  drag(StockCentre(2), RectCentre(13));
  EXPECT_EQ(B().Drag, 0);
  EXPECT_TRUE(Requests.Queued().empty());
  B().UpperFirst = 14;
  drag(StockCentre(2), RectCentre(13));
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("9C 06 05 0E 28 64")});
  B().Drag = 0;
  Requests.Clear();
  // A hull part on another position: nothing, the drag ends.
  drag(RectCentre(4), RectCentre(5));
  EXPECT_TRUE(Requests.Queued().empty());
  EXPECT_EQ(B().Drag, 0);
  // The discard area: a stock part with position 0, a hull part with its own.
  drag(StockCentre(1), Discard);
  drag(RectCentre(4), Discard);
  EXPECT_EQ(Requests.Queued(), (std::vector<std::string>{Hex("9C 05 05 00 15 50"), Hex("9C 05 05 04 16 3C")}));
  Requests.Clear();
  // A hull part onto a stock slot: held and asked to be taken out.
  drag(RectCentre(4), StockCentre(3));
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("9C 14 05 04")});
  EXPECT_TRUE(B().HeldValid);
  EXPECT_EQ(B().Held.Code, 22);
  // A hired builder's releases do nothing.
  Requests.Clear();
  B().Drag = 1;
  B().OwnerId = OldCaptain;
  B().MouseUp(Discard.X, Discard.Y);
  EXPECT_TRUE(Requests.Queued().empty());
  EXPECT_EQ(B().Drag, 1);
}

TEST_F(ShipConstruction, AFullStockRefusesTheMakingWindow) {
  Enter(3);
  std::string fifty = Hex("06");
  for (int k = 0; k < 50; ++k) fifty += std::string{char(21), char(k + 1)};
  B().HandleMessage(fifty);
  B().MouseDown(BuilderCentre(1).X, BuilderCentre(1).Y);
  EXPECT_EQ(Toolkit.Notices, std::vector<std::string>{GB("仓库已满，无法建造")});
  EXPECT_FALSE(DoShipItem);
  EXPECT_FALSE(B().MakingOpen);
}

TEST_F(ShipConstruction, BuildersAnimateAndTheSceneDrawsFinishedParts) {
  WriteConstructionArchive({21, 35, 12, 150});
  H.Advance(50000);
  Enter(6, Hex("02 96 50 01 15 50"));  // part 150 on position 2, part 21 on position 1
  B().HandleMessage(Hex("07 4D 00 00 00 01 23"));  // part 35 in slot 1
  B().HandleMessage(Hex("07 4D 00 00 00 02 0C"));  // part 12 in slot 2
  struct Step {
    uint32_t Advance;
    int32_t Frame;
    const char* Figure;
  } steps[] = {{0, 1, "P003"}, {10000, 1, "P003"}, {1, 2, "P001"}, {10001, 3, "P002"}, {20000, 3, "P002"}};
  for (const Step& s : steps) {
    H.Advance(s.Advance);
    B().Tick();
    EXPECT_EQ(B().PartFrame[1], s.Frame) << s.Advance;
    EXPECT_EQ(B().Figures[1], s.Figure);
    EXPECT_EQ(B().Figures[2], "P004");
  }
  B().Draw();
  const auto pixel = [](int32_t X, int32_t Y) { return BackBuffer->ScanLine(Y)[X]; };
  EXPECT_EQ(pixel(1, 1), ConstructionBackground);
  EXPECT_EQ(pixel(335, 89), ConstructionPartColour(150, 3));       // drawn whole
  EXPECT_EQ(pixel(148, 101), ConstructionPartColour(21, 3));       // the strip's finished frame
  EXPECT_EQ(pixel(736, 83), ConstructionPartColour(35, 3));        // the builder's part frame 3
  EXPECT_EQ(pixel(744, 95), ConstructionFigureColour(2, B().FigureFrame[1]));  // and his figure
  EXPECT_EQ(pixel(387, 141), ConstructionEmpty);                   // the enabled frame around part 150
}

// The captain's cabin has a code but no filled part: scrolling the upper
// row away and back by its buttons brings its picture back.
TEST_F(ShipConstruction, TheCabinComesBackWhenTheUpperRowScrollsBack) {
  // The arrows' pictures, so that a press finds them; then the scene's
  // pictures in the same data folder.
  const std::string strip = BuildCachePicEntry(32, 16, std::vector<uint16_t>(32 * 16, 0x07E0));
  const ScopedMenuPictures pictures({}, {{"seaf27", strip}, {"seaf28", strip}});
  WriteConstructionArchive({21});
  Enter(6, Hex("01 15 50"));  // part 21 on position 1; position 13 not named
  const TPoint cabin = TDorv_BuildShip::PositionRects[12];
  const auto cabinPixel = [&] {
    B().Draw();
    return BackBuffer->ScanLine(cabin.Y + 20)[cabin.X + 20];
  };
  ASSERT_EQ(cabinPixel(), ConstructionPartColour(70, 3));
  const auto press = [&](const Twb_GrBasic& Button) {
    const TRect r = Button.ScreenRect();
    H.Move(r.Left + r.Width() / 2, r.Top + r.Height() / 2);
    H.Frame();
    H.Press();
    H.Release();
  };
  press(*BuildStock->FUpperRightButton);
  ASSERT_EQ(B().UpperFirst, 14);
  press(*BuildStock->FUpperLeftButton);
  ASSERT_EQ(B().UpperFirst, 13);
  EXPECT_EQ(cabinPixel(), ConstructionPartColour(70, 3));
}

// --- The parts panel ---

TEST_F(ShipConstruction, PanelButtonsHideThemselvesAtTheEnds) {
  Enter(2);
  TDorv_BuildStock& p = *BuildStock;
  p.PageLeft();
  EXPECT_FALSE(p.FPageLeftButton->FVisible);
  for (int k = 0; k < 6; ++k) p.PageRight();
  EXPECT_EQ(B().FirstPage, 6);
  EXPECT_FALSE(p.FPageRightButton->FVisible);
  EXPECT_TRUE(p.FPageLeftButton->FVisible);
  // Kind 2's lower row holds 28-30: it cannot scroll past 28.
  p.LowerRowRight();
  EXPECT_EQ(B().LowerFirst, 28);
  EXPECT_FALSE(p.FLowerRightButton->FVisible);
  // Nothing moves while a part is dragged.
  B().Drag = 1;
  p.PageLeft();
  EXPECT_EQ(B().FirstPage, 6);
}

TEST_F(ShipConstruction, SmallShipsKeepTheLowerRowButtonsHidden) {
  Enter(1);
  TDorv_BuildStock& p = *BuildStock;
  EXPECT_FALSE(p.FLowerLeftButton->FVisible);
  EXPECT_FALSE(p.FLowerRightButton->FVisible);
  p.FLowerRightButton->SetVisible(true);
  p.FChannelButton->MouseDown(0, 0, 0);
  EXPECT_FALSE(p.FLowerRightButton->FVisible);
  B().MouseDown(BuilderCentre(1).X, BuilderCentre(1).Y);
  ASSERT_TRUE(DoShipItem);
  DoShipItem->Close();
  EXPECT_FALSE(p.FLowerRightButton->FVisible);
  EXPECT_TRUE(p.FUpperRightButton->FVisible);
  EXPECT_FALSE(B().MakingOpen);
}

TEST_F(ShipConstruction, PartHintsShowWhatTheTableKnows) {
  B().ShipItems[1].Capacity = 3;
  B().ShipItems[1].Power = -2;
  TShipPartRecord part;
  part.Code = 21;
  part.Name = GB("帆");
  part.Durability = 80;
  EXPECT_EQ(TDorv_BuildStock::PartHintLines(part),
            (std::vector<std::string>{GB("帆"), GB("耐久度：80"), GB("置入量：3"), GB("影响动力：-2"), GB("射程：中程")}));
  part.Code = 41;
  EXPECT_EQ(TDorv_BuildStock::PartHintLines(part).back(), GB("防御：迅雷弹"));
  // No power: its line stays blank and the range keeps its place.
  B().ShipItems[1].Power = 0;
  part.Code = 21;
  EXPECT_EQ(TDorv_BuildStock::PartHintLines(part),
            (std::vector<std::string>{GB("帆"), GB("耐久度：80"), GB("置入量：3"), "", GB("射程：中程")}));
  // A code the table lacks: no capacity or power, but its range or defence.
  part.Code = 23;
  EXPECT_EQ(TDorv_BuildStock::PartHintLines(part),
            (std::vector<std::string>{GB("帆"), GB("耐久度：80"), "", GB("射程：短程")}));
  part.Code = 45;
  EXPECT_EQ(TDorv_BuildStock::PartHintLines(part).back(), GB("防御：雷火弹,火炎弹"));
}

TEST_F(ShipConstruction, AFullBarIsReportedOnceByTheCaptainOrTheSlotsMaker) {
  H.Advance(1000);
  Enter(3);
  AddPlayer(OldCaptain, "老船长");
  for (bool captain : {true, false}) {
    // Another player makes part 21 in slot 3: the captain's client follows
    // his bar; another crew member's gets none from the message.
    B().OwnerId = captain ? Own : OldCaptain;
    B().HandleMessage(ConstructionBuilderBody(OldCaptain, 3, 21));
    EXPECT_EQ(bool(BuildStock->TimeBars[3]), captain);
    if (!captain) BuildStock->StartTimeBar(3);
    Requests.Clear();
    H.Advance(119000);
    BuildStock->UpdateTimeBars();
    EXPECT_TRUE(Requests.Queued().empty());
    H.Advance(2000);
    BuildStock->UpdateTimeBars();
    BuildStock->UpdateTimeBars();
    EXPECT_EQ(Requests.Queued(), captain ? std::vector<std::string>{Hex("9C 04 05 03")} : std::vector<std::string>{});
    EXPECT_FALSE(BuildStock->TimeBars[3]);
    EXPECT_EQ(B().PartFrame[3], 0);
  }
}

TEST_F(ShipConstruction, AHiredBuildersBarIsReportedByHisOwnClient) {
  H.Advance(1000);
  AddPlayer(Own, "阿水");
  PutOwnMan(1201, 100, 100, Own);
  Enter(3);
  B().OwnerId = OldCaptain;
  B().HandleMessage(ConstructionBuilderBody(Own, 2, 21));
  ASSERT_TRUE(BuildStock->TimeBars[2]);
  EXPECT_EQ(B().Builders[2].Maker, GB("阿水"));
  Requests.Clear();
  H.Advance(121000);
  BuildStock->UpdateTimeBars();
  BuildStock->UpdateTimeBars();
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("9C 04 05 02")});
}

TEST_F(ShipConstruction, FinishAsksOnlyForTheCaptainOutsideTheMakingWindow) {
  Enter(3);
  Requests.Clear();
  B().MakingOpen = true;
  BuildStock->OnFinishClick();
  B().MakingOpen = false;
  B().OwnerId = OldCaptain;
  BuildStock->OnFinishClick();
  EXPECT_TRUE(Requests.Queued().empty());
  B().OwnerId = Own;
  BuildStock->OnFinishClick();
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("9C 07 05")});
}

// --- The making window ---

TEST_F(ShipConstruction, TheMakingListPagesMakeableParts) {
  Enter(3);
  TShipItemRecord worn = Part(40, 6, "舱");
  B().ShipItems = {Part(0, 1, "无"), Part(21, 2, "帆"), Part(66, 1, "锚"), worn};
  B().ShipItems[1].NewDurability = 80;
  B().ShipItems[2].NewDurability = 80;
  B().OpenMaking();
  ASSERT_TRUE(DoShipItem);
  ASSERT_EQ(DoShipItem->Parts.size(), 1u);
  EXPECT_EQ(DoShipItem->Parts[0].Code, 21);
  DoShipItem->Close();

  B().ShipItems.clear();
  for (int k = 0; k < 27; ++k) {
    B().ShipItems.push_back(Part(uint8_t(10 + k), 1, "件"));
    B().ShipItems.back().NewDurability = 50;
  }
  B().OpenMaking();
  TDorv_DoShipItem& w = *DoShipItem;
  const std::vector<int32_t> tops = {0, 13, 26, 26, 13, 0, 0};
  const char moves[] = "ddduuu";
  for (size_t k = 0; k < tops.size(); ++k) {
    EXPECT_EQ(w.TopRow, tops[k]) << k;
    if (k + 1 < tops.size()) moves[k] == 'd' ? w.PageDown() : w.PageUp();
  }
}

TEST_F(ShipConstruction, MakingChecksTheCaptainsSlotAndMaterials) {
  Enter(3);
  B().ShipItems[1].NewDurability = 80;
  B().ShipItems[1].MaterialItem[0] = 44019;
  B().ShipItems[1].MaterialCount[0] = 3;
  GiveItems(44019, 2);
  B().OpenMaking();
  TDorv_DoShipItem& w = *DoShipItem;
  w.MouseDown(0, w.FLeft + 56, w.FTop + 81);  // the first row: part 21
  ASSERT_EQ(w.Chosen, 0);
  Requests.Clear();
  B().OwnMakingSlot = 2;
  w.OnMakeClick();
  EXPECT_TRUE(Toolkit.Notices.empty());
  B().OwnMakingSlot = 0;
  w.OnMakeClick();
  EXPECT_EQ(Toolkit.Notices.back(), ItemName(44019) + GB("原料不够"));
  EXPECT_TRUE(Requests.Queued().empty());
  GiveItems(44019, 1);
  w.OnMakeClick();
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("9C 02 4D 00 00 00 05 15 00 00 00 00")});
  EXPECT_FALSE(B().MakingOpen);
}

// A part that needs no materials but a life skill: the skill's row comes
// below the materials row, and the skill is named by its life skill.
TEST_F(ShipConstruction, ASkillOnlyPartShowsAndNamesItsSkillOnItsOwnRow) {
  Enter(3);
  TShipItemRecord& part = B().ShipItems[1];
  part.NewDurability = 80;
  part.LifeSkill[0] = 10;  // fishing
  part.LifeSkillLevel[0] = 5;
  B().OpenMaking();
  TDorv_DoShipItem& w = *DoShipItem;
  w.MouseDown(0, w.FLeft + 56, w.FTop + 81);
  ASSERT_EQ(w.Chosen, 0);
  H.Frame();
  // Right of the labels' column only the values are drawn.
  auto inkInRow = [&](int32_t Top) {
    for (int32_t y = w.FTop + Top; y < w.FTop + Top + 16; ++y)
      for (int32_t x = w.FLeft + 260; x < w.FLeft + 400; ++x)
        if (H.Pixel(x, y) != 0) return true;
    return false;
  };
  EXPECT_FALSE(inkInRow(228));
  EXPECT_TRUE(inkInRow(248));
  w.OnMakeClick();
  ASSERT_FALSE(Toolkit.Notices.empty());
  EXPECT_EQ(Toolkit.Notices.back(), GB("捕鱼技能不足"));
  EXPECT_TRUE(DoShipItem);
}

TEST_F(ShipConstruction, CommissioningNeedsSomeoneNearAndAKnownName) {
  Enter(3);
  B().ShipItems[1].NewDurability = 80;
  B().OpenMaking();
  TDorv_DoShipItem& w = *DoShipItem;
  w.Chosen = 0;
  w.OnHireClick();
  EXPECT_EQ(Toolkit.Notices.back(), GB("码头附近无人可邀请"));
  AddPlayer(2000, "阿水");
  Requests.Clear();
  w.HireName = GB("无名");
  w.OnHireSalary(true, 300);
  EXPECT_TRUE(Requests.Queued().empty());
  ASSERT_TRUE(DoShipItem);
  w.HireName = GB("阿水");
  w.OnHireSalary(true, 300);
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("9C 02 D0 07 00 00 05 15 2C 01 00 00")});
  EXPECT_FALSE(B().MakingOpen);
}

// --- The channel button and pop-up ---

TEST_F(ShipConstruction, TheChannelButtonCyclesAndMirrorsTheControlPanel) {
  Enter(3);
  TDorv_DlgButton& b = *BuildStock->FChannelButton;
  for (uint8_t master : {0, 1}) {
    OwnRole->FGameMaster = master;
    b.FChannel = 6;
    std::vector<int32_t> seen;
    for (int k = 0; k < 2; ++k) {
      b.MouseDown(0, 0, 0);
      seen.push_back(b.FChannel);
    }
    EXPECT_EQ(seen, master ? (std::vector<int32_t>{7, 0}) : (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(ControlForm->FChannelButton->FChannel, b.FChannel);
    EXPECT_EQ(ControlForm->FChannelButton->FCaption, b.FCaption);
  }
}

TEST_F(ShipConstruction, ThePopupsRowsSelectThePanelsChannel) {
  SelectTalkerForm = std::make_unique<Twb_SelectTalkerForm>();
  MenuHandler->AddForm(SelectTalkerForm.get());
  Enter(3);
  TDorv_ChannelPop& pop = *BuildStock->FChannelPop;
  const struct {
    int32_t Dy, Channel;
  } cases[] = {{14, 0}, {14 + 18 * 7, 7}, {14 + 18 * 2, 2}, {13, 2}};
  for (const auto& c : cases) {
    pop.MouseDown(0, pop.FLeft + 20, pop.FTop + c.Dy);
    EXPECT_EQ(BuildStock->FChannelButton->FChannel, c.Channel) << c.Dy;
  }
  EXPECT_NE(MenuHandler->FFocused, SelectTalkerForm->FNameEditor);
  pop.MouseDown(0, pop.FLeft + 20, pop.FTop + 14 + 18);
  EXPECT_EQ(BuildStock->FChannelButton->FChannel, 1);
  EXPECT_EQ(MenuHandler->FFocused, SelectTalkerForm->FNameEditor);
  MenuHandler->RemoveForm(SelectTalkerForm.get());
  SelectTalkerForm.reset();
}

TEST_F(ShipConstruction, LeavingTheSceneLeavesAnotherDialogModal) {
  Enter(3);
  TestWindow dialog(300, 200, 100, 80);
  MenuHandler->AddForm(&dialog);
  MenuHandler->SetModal(true, &dialog);
  EXPECT_TRUE(B().HandleMessage(Hex("0D 01")));
  FreePictures();
  EXPECT_EQ(MenuHandler->FModalForm, &dialog);
  EXPECT_TRUE(MenuHandler->FModal);
  MenuHandler->SetModal(false, &dialog);
  MenuHandler->RemoveForm(&dialog);
}

TEST_F(ShipConstruction, TheCommandMenusChannelsGoToThePanelWhileItExists) {
  Enter(3);
  ControlForm->SetVisible(true);
  CommandForm->RunChatCommand(1004);
  EXPECT_EQ(BuildStock->FChannelButton->FChannel, 4);
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 4);
  EXPECT_EQ(MenuHandler->FFocused, BuildStock->FChatInput);
}

namespace {

class ShipConstructionMessages : public StageFixture {
protected:
  void TearDown() override {
    BuildShip.reset();
    StageFixture::TearDown();
  }
};

}  // namespace

TEST_F(ShipConstructionMessages, TheShipTableMakesTheBuilderAndTheEndFreesIt) {
  Stage->Dispatch(186, Hex("04 05 03 00"));  // nothing to enter without a builder
  Stage->Dispatch(186, Hex("01 02"));
  Stage->Dispatch(186, Hex("01 03"));
  EXPECT_FALSE(BuildShip);
  Stage->Dispatch(186, Hex("01 01"));
  ASSERT_TRUE(BuildShip);
  Stage->Dispatch(186, Hex("04 05 03 00"));
  EXPECT_EQ(BuildShip->Positions[13].Code, 99);
  Stage->Dispatch(186, Hex("28 04 01"));
  EXPECT_TRUE(BuildShip);
  Stage->Dispatch(186, Hex("0D 00"));
  EXPECT_FALSE(BuildShip);
  // A hire invitation makes one again.
  Stage->Dispatch(186, Hex("02 58 00 00 00 15 88 13 00 00 05 09"));
  EXPECT_TRUE(BuildShip);
}

// Ship pieces made alike arrive as equal pairs: each is an entry of its own, and
// fifty of them fill the stock, so the builder slots open no making window.
TEST_F(ShipConstructionMessages, PiecesMadeAlikeAreEachAStockEntry) {
  FakeToolkitGame toolkit;
  Stage->Dispatch(186, Hex("01 01"));
  ASSERT_TRUE(BuildShip);
  Stage->Dispatch(186, Hex("04 05 03 00"));
  Stage->Dispatch(186, Hex("06 15 50 15 50 28 64 15 50"));  // (21,80) three times, (40,100)
  const auto filled = [](int32_t Page) {
    int32_t n = 0;
    for (const auto& e : BuildShip->Stock[size_t(Page)]) n += e.Filled == 1 && e.Code == (Page == 1 ? 21 : 40);
    return n;
  };
  EXPECT_EQ(filled(1), 3);
  EXPECT_EQ(filled(2), 1);
  EXPECT_TRUE(BuildShip->StockNotFull);

  std::string fifty = Hex("06");
  for (int k = 0; k < 50; ++k) fifty += Hex("15 50");
  Stage->Dispatch(186, fifty);
  EXPECT_EQ(filled(1), 50);
  EXPECT_FALSE(BuildShip->StockNotFull);
  const TPoint builder = BuilderCentre(1);
  BuildShip->MouseDown(builder.X, builder.Y);
  EXPECT_EQ(toolkit.Notices, std::vector<std::string>{GB("仓库已满，无法建造")});
  EXPECT_FALSE(BuildShip->MakingOpen);
}
