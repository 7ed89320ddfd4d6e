// The war mode of battle kind 19 end to end: the headless stage on the test
// clock against the local test gateway. "warkind19_lineup" moves the own man
// to map 17001, assigns and lines up two heroes (the client starts the
// battle itself), opens the shop on its cell, buys and sells, and notes a
// hero choice. "warkind19_battle" goes on from such a line-up, on the
// sample data's battle scene of map 17001, with the display's own updates,
// its command and skill buttons, the ability menu, the items and the chat
// line. Frames of the display and the shop are left in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "chat/wb_noteform.h"
#include "contests/WCGForm.h"
#include "contests/service_windows.h"
#include "battle/war_tables.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/own_man.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "ui/dorv_grid.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "platform/app.h"

namespace {

constexpr int32_t OwnHero = 1001, OtherHero = 2002;

std::string WarScenario(const char* Name) {
  return Files::ReadAll(Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/" + Name + ".json"));
}

class Warkind19Loopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();
    Files::ForceDirectories(DataFolder + "pic");
    MrgWriter grounds;
    for (const char* map : {"1000", "17001"})
      grounds.Add(map, PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    UseSampleItems();
    Files::ForceDirectories(DataFolder + "dat");
    // The sample hero tables (kind 5's skills), the shop of map 17001 and
    // the battle scenes with their grounds (scene 17001 among them).
    for (const char* name :
         {"dat/Dota.dat", "dat/Dota_Note.DAT", "dat/dthing.tbl", "dat/WSG2.dat", "pic/SceneBG2.mrg"}) {
      std::string target = name;
      std::replace(target.begin(), target.end(), '/', '\\');
      ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name), DataFolder + target)) << name;
    }
    DZ = std::make_unique<TDZ>();  // the battle controller, made at the game's start
  }
  void TearDown() override {
    if (DotaStore && MenuHandler) MenuHandler->RemoveForm(DotaStore.get());
    DotaStore.reset();
    if (Warkind19Form && MenuHandler) MenuHandler->RemoveForm(Warkind19Form.get());
    Warkind19Form.reset();
    if (DZ) DZ->EndBattle();
    WindowLoopback::TearDown();
    ClearDotaHeroSlots();
    GameSet.reset();
  }
  void Key(uint16_t Code) {
    MenuHandler->KeyDown(Code, 0);
    MenuHandler->KeyUp(Code, 0);
  }
  // The cell of the grid showing Code on its first page, null when none.
  static TDorv_GridImage* CellOf(TDorv_Grid& Grid, uint16_t Code) {
    for (auto& column : Grid.FCells)
      for (TDorv_GridImage* cell : column) {
        const TGridItemEntry* e = Grid.Entry(Grid.CurrentPage(), cell->EntryIndex());
        if (e && e->Code == Code) return cell;
      }
    return nullptr;
  }
};

}  // namespace

TEST_F(Warkind19Loopback, TheLineUpStartsTheBattleAndTheShopBuysAndSells) {
  GatewayProcess gateway(WarScenario("warkind19_lineup"));
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();

  // The arrival on 17001 puts up the war display; the line-up starts the
  // battle without a battle start from the gateway.
  ASSERT_TRUE(RunUntil([] { return Arrived(17001) && Warkind19Form; })) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return DZ_Fight && DZ_Fight->FFighters1[0].FId == OwnHero && Flushed(); }))
      << gateway.Output();
  EXPECT_EQ(DZ->FBattleKind, 19);
  EXPECT_EQ(DZ->FBattleNumber, 1700100);
  const Human& own = DZ_Fight->FFighters1[0];
  EXPECT_EQ(own.FLife, 800);
  EXPECT_EQ(own.FFigure, 10694);
  EXPECT_EQ(own.FHeroSlot, 1);
  EXPECT_EQ(std::make_pair(int(own.FCellX), int(own.FCellY)), std::make_pair(20, 21));
  const Human& enemy = DZ_Fight->FFighters1[1];
  EXPECT_EQ(enemy.FId, OtherHero);
  EXPECT_EQ(enemy.FCamp, 2);
  EXPECT_EQ(enemy.FHeroSlot, 8);
  EXPECT_EQ(Warkind19Form->FViewedSlot, 1);
  EXPECT_EQ(Warkind19Form->FOwnSlot, 1);
  WriteFrame("warkind19_lineup.png");

  // The own hero on the shop cell: the shop of kind 0 with the goods.
  ASSERT_TRUE(RunUntil([] { return DotaStore && Flushed(); })) << gateway.Output();
  TZov_DotaStore& shop = *DotaStore;
  EXPECT_EQ(Warkind19Form->FMode, 2);
  WriteFrame("warkind19_shop.png");
  TDorv_GridImage* good = CellOf(*shop.FGoods, 30005);
  ASSERT_TRUE(good);
  PressMiddle(*good);

  // Bought: the gateway puts it in place 1 and takes the price.
  ASSERT_TRUE(RunUntil([] { return DotaHeroSlots[1].Status.Gold == 80 && Flushed(); })) << gateway.Output();
  EXPECT_EQ(DotaHeroSlots[1].Items[0].ItemCode, 30005);
  TDorv_GridImage* item = CellOf(*DotaStore->FItems, 30005);
  ASSERT_TRUE(item);
  WriteFrame("warkind19_shop_item.png");
  PressMiddle(*DotaStore->FSellTab);
  // The goods grid's last row reaches over the item grid's first: the
  // item is pressed below it.
  const TRect cell = item->ScreenRect();
  Press(cell.Left + 18, cell.Bottom - 5);

  // The hero choices: the first ends at its id alone.
  ASSERT_TRUE(RunUntil([] { return OwnRole && OwnRole->FContestFlag == 1 && Flushed(); })) << gateway.Output();
  bool named = false;
  for (const TTickerNotice& notice : QueuedNotices())
    named = named || notice.Text == GB("Hero") + GB(" 选择了 ") + " " + GB(DotaHeroNames[5]);
  EXPECT_TRUE(named);

  // The close button lets go of the shop inside its own press; the window
  // manager frees it at its next flush. Off the sect-war maps the pending
  // command goes with it.
  ASSERT_TRUE(DotaStore);
  const Twb_GrBasic* closing = DotaStore.get();
  PressMiddle(*DotaStore->FCloseButton);
  EXPECT_FALSE(DotaStore);
  const std::vector<Twb_GrBasic*>& released = MenuHandler->FReleaseQueue;
  EXPECT_NE(std::find(released.begin(), released.end(), closing), released.end());
  EXPECT_EQ(Warkind19Form->FMode, 0);
  EXPECT_TRUE(RunUntil([&] { return std::find(released.begin(), released.end(), closing) == released.end(); }));
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

TEST_F(Warkind19Loopback, TheDisplayUpdatesCommandsItemsAndChat) {
  GatewayProcess gateway(WarScenario("warkind19_battle"));
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();
  // The line-up starts the battle on the sample scene 17001, whose battle
  // field is larger than the screen: heroes are pressed on their cells.
  ASSERT_TRUE(RunUntil([] {
    return Arrived(17001) && Warkind19Form && Warkind19Form->FCampMarks[0].PlayerId == OwnHero;
  })) << gateway.Output();
  Tzov_Warkind_19_Form& war = *Warkind19Form;
  ASSERT_TRUE(DZ_Fight);
  TDZ_Fight& fight = *DZ_Fight;
  Human& own = fight.FFighters1[0];
  EXPECT_EQ(own.FReady, 1);
  EXPECT_EQ(war.FStateIcons[1], 2);  // 4080 less the base of maps 17001-17003
  EXPECT_EQ(own.FLife, 600);
  EXPECT_EQ(DotaHeroSlots[1].Vitals.Qi, 600);
  EXPECT_EQ(DZ->FZoneValues[1], 3);  // building 1 is fighter 3 of camp 2
  EXPECT_EQ(fight.FFighters2[3].FCharId, 60328);
  EXPECT_EQ(fight.FFighters2[3].FLife, 900);
  EXPECT_EQ(DZ->FWarMarks[4][0], 60269);  // effect 4254 in ground slot 5
  EXPECT_EQ(std::make_pair(DZ->FWarMarks[4][4], DZ->FWarMarks[4][3]), std::make_pair(22, 22));
  EXPECT_EQ(std::make_pair(war.FCampMarks[0].MiniX, war.FCampMarks[0].MiniY), std::make_pair(719, 119));

  // Skill button 1: learned, with the neili, ready.
  Press(605 + 38 + 10, 530 + 10);
  EXPECT_EQ(war.FMode, 3);
  EXPECT_EQ(war.FSelectedSkill, 1);
  Frame();
  EXPECT_EQ(own.FArtCode, 421101);
  // The ability button opens the menu; its third skill asks to learn it.
  Press(605 + 38 * 4 + 10, 482 + 10);
  EXPECT_EQ(war.FLearnMode, 1);
  WriteFrame("warkind19_ability_menu.png");
  Press(605 + 38 * 3 + 10, 482 + 10);
  EXPECT_EQ(war.FLearnMode, 0);

  // Skill 2 used: its cooldown runs, the plain attack is armed again.
  ASSERT_TRUE(RunUntil([&war] { return war.FSkills[2].LastUseTick != 0 && Flushed(); })) << gateway.Output();
  EXPECT_EQ(war.FMode, 1);
  Later(500);
  WriteFrame("warkind19_cooldown.png");

  // An item used from place 1; the item of place 2 dropped on the own cell.
  Press(481 + 36 + 10, 486 + 10);
  MenuHandler->MouseMove(0, 481 + 72 + 10, 486 + 10);
  Frame();
  MenuHandler->MouseDown(mbRight, 0, 481 + 72 + 10, 486 + 10);
  MenuHandler->MouseUp(mbRight, 0, 481 + 72 + 10, 486 + 10);
  ASSERT_TRUE(OKCancelForm && OKCancelForm->FVisible);
  PressMiddle(*OKCancelForm->FOKButton);
  Later(300);
  Frame();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(OKCancelForm && OKCancelForm->FVisible);

  // The world line goes out and is echoed; a second within 2 s stays.
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  Later(2000);
  MenuHandler->FocusControl(war.FChatInput);
  for (const char c : std::string("hi")) MenuHandler->CharInput(uint8_t(c));
  Key(VK_RETURN);
  EXPECT_TRUE(war.FChatInput->FText.empty());
  ASSERT_GT(NoteForm->RowCount(), 0);
  EXPECT_NE(NoteForm->Row(NoteForm->RowCount() - 1).Text.find(GB("<全>Hero: hi")), std::string::npos);
  for (const char c : std::string("hi")) MenuHandler->CharInput(uint8_t(c));
  Key(VK_RETURN);
  EXPECT_EQ(war.FChatInput->FText, "hi");
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // Another's hero, watched: a right press on the field turns the display
  // back to choosing a hero, a left press on the other hero's cell watches it.
  const Human& other = fight.FFighters1[1];
  ASSERT_EQ(other.FId, OtherHero);
  MenuHandler->MouseMove(0, 400, 200);
  Frame();
  MenuHandler->MouseDown(mbRight, 0, 400, 200);
  MenuHandler->MouseUp(mbRight, 0, 400, 200);
  EXPECT_EQ(war.FMode, 2);
  int32_t x = 0, y = 0;
  TDZ::CellToPixel(x, y, other.FCellX, other.FCellY, fight.FViewX, fight.FViewY, fight.FMapWidth,
                   fight.FMapHeight);
  Press(x, y);
  EXPECT_EQ(war.FViewedSlot, 8);
  bool watched = false;
  for (const TTickerNotice& notice : QueuedNotices())
    watched = watched || notice.Text == GB("锁定观看") + other.FName.Str();
  EXPECT_TRUE(watched);
  WriteFrame("warkind19_watched.png");
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

// --- The display drawn with the sample pictures ------------------------------

namespace {

class Warkind19Drawing : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    PutOwnMan(17001, 0, 0, OwnHero);
    if (!OwnRole) OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = OwnHero;
    ClearDotaHeroSlots();
    DotaHeroSlots[1].PlayerId = OwnHero;
    DotaHeroSlots[1].Status.HeroKind = 5;
    DotaHeroSlots[1].Status.Level = 1;
    DotaHeroSlots[1].Vitals = {100, 100, 50, 50};
    Warkind19Form = std::make_unique<Tzov_Warkind_19_Form>();
    MenuHandler->AddForm(Warkind19Form.get());
    Warkind19Form->SetVisible(true);
    Warkind19Form->FOwnSlot = 1;
  }
  void TearDown() override {
    MenuHandler->RemoveForm(Warkind19Form.get());
    Warkind19Form.reset();
    ClearDotaHeroSlots();
    WindowLoopback::TearDown();
  }
  // The columns of the qi bar's row drawn in the sample qi strip's red.
  int32_t QiColumns() {
    Frame();
    int32_t columns = 0;
    for (int32_t x = 0; x < 800; ++x) columns += FFrame.Pixel(x, 540 + 8) == 0xF800;
    return columns;
  }
  // The pixels of the attack button's place, row by row.
  std::vector<uint16_t> AttackButtonPlace() {
    Frame();
    std::vector<uint16_t> pixels;
    for (int32_t y = 482; y < 482 + 36; ++y)
      for (int32_t x = 643; x < 643 + 36; ++x) pixels.push_back(FFrame.Pixel(x, y));
    return pixels;
  }
};

}  // namespace

TEST_F(Warkind19Drawing, BarsFollowTheirValuesAndOnlyTheViewedOwnHeroGetsButtons) {
  // No hero viewed: the background alone, no bar and no button.
  EXPECT_EQ(QiColumns(), 0);
  const std::vector<uint16_t> background = AttackButtonPlace();
  Warkind19Form->FViewedSlot = 1;
  struct Case {
    int32_t Qi, MaxQi, Columns;
  } cases[] = {{100, 100, 185}, {150, 100, 185}, {50, 100, 92}, {1, 185, 1}, {0, 100, 0}, {40, 0, 0}};
  for (const Case& c : cases) {
    DotaHeroSlots[1].Vitals.Qi = c.Qi;
    DotaHeroSlots[1].Vitals.MaxQi = c.MaxQi;
    EXPECT_EQ(QiColumns(), c.Columns) << c.Qi << " of " << c.MaxQi;
  }
  EXPECT_NE(AttackButtonPlace(), background);
  // The sect-war maps fight without the attack button.
  wb_Mans->MyRole->NowMap = 17011;
  EXPECT_EQ(AttackButtonPlace(), background);
}
