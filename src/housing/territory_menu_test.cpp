// The gang territory: the menu of a headquarters building, the necklace
// attribute upgrade and the holy beast's windows.
#include "social/org/territory_menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "housing/KDraw.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "social/org/holy_beast.h"
#include "testkit/font_fixtures.h"
#include "testkit/menu_pictures.h"
#include "testkit/own_man.h"
#include "testkit/own_role_fixture.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/tab_strips.h"
#include "testkit/toolkit_harness.h"
#include "ui/dorv_grid.h"
#include "ui/ui_colours.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

namespace {

class Territory : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    MsgSender = std::make_unique<Twb_MsgSender>(*Commute);
    wb_Mans = std::make_unique<Twb_ManManager>();
    wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(7));
    OrgManager = std::make_unique<Twb_OrgManager>();
    for (THolyBeastRecord& r : HolyBeastZones) r = {};
  }
  void TearDown() override {
    ZoneCompoundPop.reset();
    ZoneCompound.reset();
    NewHoly.reset();
    HolyGrowItem.reset();
    InputEditForm.reset();
    MenuHandler.reset();
    OrgManager.reset();
    StageCtrl.reset();
    OwnRoleFixture::TearDown();
  }
  void OnMap(uint16_t Map) { wb_Mans->MyRole->SetMapId(Map); }
  // Keys for the focused editor, as the window manager gets them.
  static void Type(const std::string& Text) {
    for (const char c : Text) MenuHandler->CharInput(uint8_t(c));
  }
  static void Enter() {
    uint16_t key = 13;
    MenuHandler->KeyDown(key, 0);
  }
  // A screen for the frames a test draws, the back surface while it lives.
  struct Screen {
    Screen() : Saved(BackSurface) { BackSurface = &Back; }
    ~Screen() { BackSurface = Saved; }
    Surface Back{800, 600};
    Surface* Saved;
  };
  void Menu() {
    OpenTerritoryMenu(93);
    MenuHandler->FlushQueues();
  }
  // The own character 7 in organisation 5, its leader or not.
  void Leader(bool Leads) {
    if (!PlayerManager) PlayerManager = std::make_unique<Twb_PlayerManager>();
    if (OrgManager->IndexOf(5) < 0) OrgManager->Add(5);
    OrgManager->GetOrg(OrgManager->IndexOf(5))->FMembers[0] = {7, Leads ? 1 : 2};
    PlayerRecord(7).FOrgId = 5;
  }
};

TEST(TerritoryMaps, HeadquartersMapsShareTheirTerritory) {
  const std::pair<int32_t, int32_t> cases[] = {{9601, 1}, {9606, 1}, {9605, 5}, {9607, 2}, {9610, 5},
                                               {9611, 6}, {9612, 7}, {9613, 8}, {9600, 0}, {9614, 0},
                                               {2000, 0}};
  for (const auto& [map, territory] : cases) EXPECT_EQ(TerritoryOfMap(map), territory) << map;
}

TEST_F(Territory, AHeadquartersBuildingOfAMenuKindOpensTheMenu) {
  InstallGameSeams();
  TMirt_NPCModule building(92);
  building.MapPress(0, 0);
  EXPECT_FALSE(ZoneCompoundPop);
  building.Kind = 161;
  building.MapPress(0, 0);
  ASSERT_TRUE(ZoneCompoundPop);
  EXPECT_EQ(ZoneCompoundPop->FBuildingKind, 161);
  EXPECT_TRUE(MenuHandler->IsRegistered(ZoneCompoundPop.get()));
}

// A press on a guardian building opens no second beast window: none over the
// feeding window, and an open menu keeps the building it was opened for.
TEST_F(Territory, AGuardianBuildingOpensNoMenuOverAnotherBeastWindow) {
  InstallGameSeams();
  TMirt_NPCModule building(93);
  HolyGrowItem = std::make_unique<Tzov_HolyGrowItem>();
  building.MapPress(0, 0);
  EXPECT_FALSE(ZoneCompoundPop) << "not over the feeding window";
  HolyGrowItem.reset();
  building.MapPress(0, 0);
  ASSERT_TRUE(ZoneCompoundPop);
  TMirt_NPCModule other(95);
  other.MapPress(0, 0);
  EXPECT_EQ(ZoneCompoundPop->FBuildingKind, 93);
}

TEST_F(Territory, UpgradeEntryIsTheLeadersAndKeepsTheMenuOpen) {
  Leader(false);
  Menu();
  ZoneCompoundPop->DoAction(2);
  MenuHandler->FlushQueues();
  EXPECT_EQ(LastNotice(), GB("您不是帮主,无法使用此指令"));
  EXPECT_FALSE(ZoneCompoundPop);
  EXPECT_TRUE(Sent().empty());
  Leader(true);
  Menu();
  ZoneCompoundPop->DoAction(2);
  MenuHandler->FlushQueues();
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9B\x1F\x03", 3)});
  EXPECT_TRUE(ZoneCompoundPop);
  PlayerManager.reset();
}

TEST_F(Territory, BeastEntryReadsTheTerritoryOfTheMap) {
  OnMap(9607);
  Menu();
  ZoneCompoundPop->DoAction(3);
  MenuHandler->FlushQueues();
  EXPECT_EQ(LastNotice(), GB("圣兽尚未升级"));
  EXPECT_FALSE(ZoneCompoundPop);
  HolyBeastZones[1] = {1, 3, 30000, 44031};
  Menu();
  ZoneCompoundPop->DoAction(3);
  MenuHandler->FlushQueues();
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9B\x21", 2)});
  ASSERT_TRUE(NewHoly);
  EXPECT_EQ(NewHoly->FTerritory, 2);
  EXPECT_EQ(NewHoly->FExp, 30000);
  // Off the territory nothing happens and the menu stays.
  NewHoly.reset();
  ClearSent();
  OnMap(2000);
  Menu();
  ZoneCompoundPop->DoAction(3);
  MenuHandler->FlushQueues();
  EXPECT_TRUE(ZoneCompoundPop);
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(NewHoly);
  // A press beside the entries closes the menu.
  ZoneCompoundPop->MouseDown(0, ZoneCompoundPop->FLeft + 200, ZoneCompoundPop->FTop + 230);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(ZoneCompoundPop);
}

TEST_F(Territory, EntriesAreHitByTheirTextWidth) {
  Menu();
  // "2. 升级装备" is 11 bytes: x 18 to 132.
  EXPECT_EQ(ZoneCompoundPop->EntryAt(100, 45 + 25 + 5), 1);
  EXPECT_EQ(ZoneCompoundPop->EntryAt(140, 45 + 25 + 5), -1);
  EXPECT_EQ(ZoneCompoundPop->EntryAt(30, 42), 0);
  EXPECT_EQ(ZoneCompoundPop->EntryAt(30, 45 + 25 * 4 + 16), 4);
}

TEST_F(Territory, TheUpgradeWindowListsTheZonesPiecesAndSendsBoth) {
  OnMap(9603);
  Put(2, 0, 24036, 500, 0);
  Put(2, 1, 24035, 9, 0);
  Put(4, 0, 44039, 1, 3);
  Put(4, 1, 44038, 1, 3);
  Menu();
  ZoneCompoundPop->DoAction(1);
  MenuHandler->FlushQueues();
  ASSERT_TRUE(ZoneCompound);
  const auto codes = [](int32_t Page) {
    std::vector<uint16_t> out;
    for (const TGridItemEntry& e : ZoneCompound->FSource->FPages[size_t(Page - 1)])
      if (e.Code != 0) out.push_back(e.Code);
    return out;
  };
  EXPECT_EQ(codes(2), std::vector<uint16_t>{24036});
  EXPECT_EQ(codes(4), std::vector<uint16_t>{44039});
  EXPECT_EQ(MenuHandler->FModalForm, ZoneCompound.get());
  // A zone necklace of another map is still taken; a stone is no necklace.
  EXPECT_TRUE(ZoneCompound->NecklaceDrop(24035, 9, 0));
  EXPECT_FALSE(ZoneCompound->NecklaceDrop(44039, 1, 3));
  EXPECT_EQ(LastNotice(), GB("属性不合"));
  EXPECT_TRUE(ZoneCompound->NecklaceDrop(24036, 500, 0));
  EXPECT_TRUE(ZoneCompound->StoneDrop(44039, 1, 3));
  ZoneCompound->Compose();
  MenuHandler->FlushQueues();
  EXPECT_EQ(Sent(), std::vector<std::string>{
                        std::string("\x96\xC8\xE4\x5D\xF4\x01\x00\x07\xAC\x01\x00\x03", 12)});
  EXPECT_FALSE(ZoneCompound);
}

TEST_F(Territory, ComposeWithAPieceTakenBackSendsNothing) {
  OnMap(9603);
  Menu();
  ZoneCompoundPop->DoAction(1);
  ZoneCompound->NecklaceDrop(24036, 500, 0);
  ZoneCompound->StoneDrop(44039, 1, 3);
  EXPECT_TRUE(ZoneCompound->SourceDrop(44039, 1, 3));
  ZoneCompound->Compose();
  EXPECT_TRUE(Sent().empty());
  // Away from the territory the source stays empty.
  OnMap(2000);
  Menu();
  ZoneCompoundPop->DoAction(1);
  MenuHandler->FlushQueues();
  ASSERT_TRUE(ZoneCompound);
  for (const auto& page : ZoneCompound->FSource->FPages)
    for (const TGridItemEntry& e : page) EXPECT_NE(e.Code, 24036);
}

TEST(HolyBeastGauge, WidthByLevelAndExperience) {
  struct Case {
    int32_t Level, Experience, Width;
  } cases[] = {{1, 1500, 229}, {1, 1482, 228}, {3, 30000, 92}, {2, 0, 0}, {4, -5, 0},
               {5, 0, 229},    {6, 99999, 0},  {0, 99, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(Tzov_NewHoly::GaugeWidth(c.Level, c.Experience), c.Width) << c.Level << " " << c.Experience;
  EXPECT_EQ(Tzov_NewHoly::LevelText(3), GB("等级：三级"));
  EXPECT_EQ(Tzov_NewHoly::LevelText(12), GB("等级：") + "12" + GB("级"));
  EXPECT_EQ(Tzov_NewHoly::BeastPosition(44060).X, 350);
  EXPECT_EQ(Tzov_NewHoly::BeastPosition(44016).X, 0);
}

// The feeding unit amount as the gang leader gives it: digits typed into the
// editor, then the OK button pressed or Enter.
TEST_F(Territory, FeedingUnitAmountAcceptsDigitsUpToTenThousand) {
  const ScopedMenuPictures pictures({}, SolidButtonStrips({"flw002", "flw002s", "flw003", "flw003s"}, 48, 20));
  Screen screen;
  InstallGameSeams();  // Enter passes the game's hot keys first
  StageCtrl->FStage = TStage::World;
  struct Case {
    const char* Text;
    std::string Request;  // empty: nothing sent
    const char* Note;
    bool Open, Emptied;
  } cases[] = {
      {"00012", std::string("\x9B\x20\x0C\x00\x00\x00", 6), "", false, false},
      {"12a", "", "", true, true},
      {"0", "", "", true, false},
      {"", "", "请输入正确数字", true, false},
      {"10001", "", "喂养单位值不可大于 1 万", true, true},
      {"10000", std::string("\x9B\x20\x10\x27\x00\x00", 6), "", false, false},
  };
  for (const bool byEnter : {false, true})
    for (const Case& c : cases) {
      const std::string what = std::string(c.Text) + (byEnter ? " Enter" : " OK");
      InputEditForm = std::make_unique<TInputEditForm>();
      MenuHandler->AddForm(InputEditForm.get());
      InputEditForm->Open();
      Type(c.Text);
      ClearSent();
      const size_t notices = Notices().size();
      if (byEnter)
        Enter();
      else
        PressMiddleOf(*InputEditForm->FChildren.Items(0));  // OK
      MenuHandler->FlushQueues();
      EXPECT_EQ(Sent(), c.Request.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Request})
          << what;
      EXPECT_EQ(Notices().size() > notices ? LastNotice() : std::string(), *c.Note ? GB(c.Note) : "") << what;
      EXPECT_EQ(bool(InputEditForm), c.Open) << what;
      if (InputEditForm) {
        EXPECT_EQ(InputEditForm->FEditor->FText.empty(), c.Emptied || !*c.Text) << what;
        MenuHandler->RemoveForm(InputEditForm.get());
        InputEditForm.reset();
      }
    }
}

// The amount is typed into a framed box in yellow, as every number input.
TEST_F(Territory, FeedingUnitAmountIsTypedInYellowIntoTheFramedBox) {
  constexpr uint16_t boxColour = 0x0410;
  const ScopedMenuPictures pictures(
      {}, {{"yes003", BuildCachePicEntry(140, 32, std::vector<uint16_t>(140 * 32, boxColour))}});
  const LoadedFonts fonts;
  Screen screen;
  InputEditForm = std::make_unique<TInputEditForm>();
  MenuHandler->AddForm(InputEditForm.get());
  InputEditForm->Open();
  Type("88888");
  MenuHandler->BeginFrame();
  MenuHandler->Paint();
  const TRect box = InputEditForm->FEditor->ScreenRect();
  int framed = 0, yellow = 0;
  for (int32_t y = box.Top; y < box.Bottom; ++y)
    for (int32_t x = box.Left; x < box.Right; ++x) {
      framed += screen.Back.Pixel(x, y) == boxColour;
      yellow += screen.Back.Pixel(x, y) == UiColour::Yellow;
    }
  EXPECT_GT(framed, 140 * 32 / 2);
  EXPECT_GT(yellow, 20);
}

// The feeding quantity as the player gives it: the piece chosen in the grid,
// the number typed into the shared input and its OK button pressed.
TEST_F(Territory, FeedingCountsEveryUsedSlotOfTheFourthBag) {
  std::vector<std::pair<std::string, std::string>> shown = TabStripPictures();
  for (auto& strip : SolidButtonStrips({"yes001", "yes002"}, 48, 20)) shown.push_back(strip);
  const ScopedMenuPictures pictures({}, shown);
  Screen screen;
  OnMap(9606);
  Item(50001, 4).Attr1Kind = 8004;  // food of every beast
  Put(4, 0, 50001, 7);
  Put(4, 300, 50001, 7);
  Put(4, 400, 50001, 7);
  Put(4, 401, 50001, 8);
  EXPECT_EQ(Tzov_HolyGrowItem::CountPieces(50001, 7), 3);
  TextInputForm = std::make_unique<Twb_TextInputForm>();
  MenuHandler->AddForm(TextInputForm.get());
  HolyGrowItem = std::make_unique<Tzov_HolyGrowItem>();
  MenuHandler->AddForm(HolyGrowItem.get());
  const auto answer = [&](const std::string& Typed) {
    ASSERT_EQ(HolyGrowItem->FGrid->FTabs.size(), 4u);
    PressMiddleOf(*HolyGrowItem->FGrid->FTabs[3]);  // the fourth bag
    PressMiddleOf(*HolyGrowItem->FGrid->FCells[0][0]);
    EXPECT_EQ(HolyGrowItem->FMaxCount, 3);
    EXPECT_EQ(HolyGrowItem->FWaiting, 1);
    Type(Typed);
    PressMiddleOf(*TextInputForm->FOKButton);
    MenuHandler->FlushQueues();
  };
  answer("4");
  EXPECT_EQ(LastNotice(), GB("请输入正确数量"));
  ASSERT_TRUE(HolyGrowItem);
  EXPECT_EQ(HolyGrowItem->FWaiting, 0);
  EXPECT_TRUE(Sent().empty());
  answer("3");
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9B\x22\x51\xC3\x03\x00", 6)});
  EXPECT_FALSE(HolyGrowItem);
  MenuHandler->RemoveForm(TextInputForm.get());
  TextInputForm.reset();
}

}  // namespace

namespace {

// The territory menu drawn headless: "ash002" 300 rows high, each row of its
// own colour, and the synthetic fonts, whose cells leave their top-left
// pixel to the back colour.
class TerritoryMenuFrame : public ::testing::Test {
protected:
  static constexpr int32_t PictureHeight = 300;
  static uint16_t RowColour(int32_t Row) { return uint16_t(0x8000 + Row); }
  static std::string Ash002() {
    std::vector<uint16_t> pixels;
    for (int32_t y = 0; y < PictureHeight; ++y)
      for (int32_t x = 0; x < 254; ++x) pixels.push_back(RowColour(y));
    return BuildCachePicEntry(254, PictureHeight, pixels);
  }
  TerritoryMenuFrame() : FPictures({}, {{"ash002", Ash002()}}) {
    wb_Mans = std::make_unique<Twb_ManManager>();
    wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(7));
    InstallGameSeams();
    // The guardian's building pressed on the map.
    TMirt_NPCModule building(93);
    building.MapPress(0, 0);
  }
  ~TerritoryMenuFrame() override {
    ZoneCompoundPop.reset();
    ZoneCompound.reset();
    wb_Mans.reset();
  }
  ToolkitHarness H;
  ScopedMenuPictures FPictures;
};

}  // namespace

TEST_F(TerritoryMenuFrame, TheLowerHalfIsThePicturesLast110Rows) {
  ASSERT_TRUE(ZoneCompoundPop);
  const int32_t left = ZoneCompoundPop->FLeft, top = ZoneCompoundPop->FTop;
  H.Frame();
  EXPECT_EQ(H.Pixel(left + 5, top + 109), RowColour(109));
  EXPECT_EQ(H.Pixel(left + 5, top + 110), RowColour(PictureHeight - 110));
  EXPECT_EQ(H.Pixel(left + 5, top + 219), RowColour(PictureHeight - 1));
}

// The highlight of an entry starts at its text, 3 pixels below where a press
// on it is taken.
TEST_F(TerritoryMenuFrame, AnEntryIsHighlightedFromItsTextDown) {
  ASSERT_TRUE(ZoneCompoundPop);
  const int32_t left = ZoneCompoundPop->FLeft, top = ZoneCompoundPop->FTop;
  const int32_t textX = left + 18, secondY = top + 45 + 25;
  for (const auto& [dy, lit] : {std::pair{-3, false}, {-1, false}, {0, true}, {16, true}}) {
    H.Move(textX + 20, secondY + dy);
    H.Frame();
    EXPECT_EQ(H.Pixel(textX, secondY) == 0x07E0, lit) << dy;
  }
  // A press 3 pixels above the text still takes the entry: the necklace
  // upgrade opens in place of the menu.
  H.Move(textX + 20, secondY - 3);
  H.Frame();
  H.Press();
  H.Release();
  H.Tick();
  EXPECT_FALSE(ZoneCompoundPop);
  EXPECT_TRUE(ZoneCompound);
}
