// The war display: its updates, its buttons, keys and items, the battle
// commands it arms, its chat line, and the combat events and ground objects
// of the war mode's messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "contests/WCGForm.h"
#include "battle/war_tables.h"
#include "contests/warkind19.h"
#include "engine/groleuse.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "platform/app.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/B_Weather.h"
#include "scene/Scene_Elm_Unit.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/npc_table.h"
#include "shell/wb_gameset.h"
#include "shell/key_owners.h"
#include "shell/wb_stage.h"
#include "testkit/battle_fixture.h"
#include "testkit/chat_window.h"
#include "testkit/font_fixtures.h"
#include "testkit/le_fields.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/sprite_writer.h"
#include "testkit/warkind19_bodies.h"
#include "ui/hot_keys.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

constexpr int32_t OwnId = 1001, AnnId = 2002;
constexpr int32_t HeroKind = 5;

// Writes skill s, level l of hero kind 5 into the loaded kinds table.
void PutSkill(int32_t Skill, int32_t Level, int32_t Code, uint8_t Mode, uint16_t Neili, uint16_t Cooldown,
              uint8_t Required = 1, uint8_t Target = 0, uint8_t Effect = 9) {
  TDotaSkillLevel& p = DotaHeroKinds[HeroKind - 1].Skills[Skill - 1][Level - 1];
  p = {};
  p.SkillCode = Code;
  p.SkillName.Assign(std::string("S") + char('0' + Skill));
  p.SkillMode = Mode;
  p.NeiliCost = Neili;
  p.Range = 3;
  p.Cooldown = Cooldown;
  p.RequiredLevel = Required;
  p.TargetKind = Target;
  p.EffectNumber = Effect;
}

class WarDisplay : public ::testing::Test {
protected:
  WarDisplay() {
    Contests::RegisterHandlers(Table);
    MakeChatWindow();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PlayerRecord(AnnId).SetName("Ann");
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = OwnId;
    PutOwnMan(17001, 0, 0, OwnId);
    ClearDotaHeroSlots();
    for (TDotaHeroKind& k : DotaHeroKinds) k = {};
    for (int32_t s = 1; s <= 4; ++s)
      for (int32_t l = 1; l <= 5; ++l) PutSkill(s, l, 4078 + 10 * s + l, 2, 10, 4);
    DotaHeroKinds[HeroKind - 1].AttackEffect = 6;  // the plain attack's range
    DotaHeroSlots[1].PlayerId = OwnId;
    DotaHeroSlots[1].Status = {};
    DotaHeroSlots[1].Status.HeroKind = HeroKind;
    DotaHeroSlots[1].Status.Level = 1;
    DotaHeroSlots[1].Status.SkillLevels[0] = DotaHeroSlots[1].Status.SkillLevels[1] = 1;
    DotaHeroSlots[1].Vitals = {100, 100, 50, 50};
    DotaHeroSlots[8].PlayerId = AnnId;
    DotaHeroSlots[8].Status.HeroKind = 9;
    TickClock = 100000;
    Warkind19Form = std::make_unique<Tzov_Warkind_19_Form>();
    Warkind19Form->FViewedSlot = Warkind19Form->FOwnSlot = 1;
    Warkind19Form->LoadHeroSkills();
  }
  ~WarDisplay() override {
    Warkind19Form.reset();
    wb_Mans.reset();
    OwnRole.reset();
    PlayerManager.reset();
    FreeChatWindow();
    ClearDotaHeroSlots();
    for (TDotaHeroKind& k : DotaHeroKinds) k = {};
    std::memset(DotaNotes, 0, sizeof DotaNotes);
    TickClock = 0;
  }
  void Receive(uint8_t Sub, const std::string& Rest = std::string()) {
    Table.Dispatch(*Stage, 252, std::string(1, char(Sub)) + Rest);
  }
  std::string LastNotice() const {
    return QueuedNotices().empty() ? std::string() : QueuedNotices().back().Text;
  }
  Tzov_Warkind_19_Form& W() { return *Warkind19Form; }
  std::unique_ptr<Twb_StageCtrl> Stage = std::make_unique<Twb_StageCtrl>();
  ReceiveTable Table;
};

// A battle of kind 19 with the own hero as ready fighter 0 at (40, 40).
class WarDisplayBattle : public WarDisplay {
protected:
  WarDisplayBattle() {
    Fight().FGridMax = 250;
    Human& own = Battle.CampOne(0, OwnId, 40, 40);
    own.FReady = 1;
  }
  TDZ_Fight& Fight() { return Battle.Fight(); }
  Human& Own() { return Fight().FFighters1[0]; }
  BattleFixture Battle{19, 1700100};
  ScopedRequestBuilder Requests;
};

}  // namespace

// --- Updates ---------------------------------------------------------------------

TEST_F(WarDisplay, SkillsLoadFromTheGivenLevelAndKeepTheHerosLevel) {
  DotaHeroSlots[1].Status.SkillLevels[2] = 0;
  DotaHeroSlots[1].Status.SkillLevels[1] = 3;
  W().SetSkillLevel(2, 3);
  W().SetSkillLevel(3, 1);
  EXPECT_EQ(W().FSkills[2].SkillCode, 4078 + 20 + 3);
  EXPECT_EQ(W().FSkills[2].Level, 3);
  EXPECT_EQ(W().FSkills[3].SkillCode, 4078 + 30 + 1);
  EXPECT_EQ(W().FSkills[3].Level, 0);
  // Outside the ranges nothing changes.
  W().SetSkillLevel(2, 6);
  W().SetSkillLevel(5, 1);
  EXPECT_EQ(W().FSkills[2].SkillCode, 4078 + 20 + 3);
  EXPECT_EQ(W().FSkills[1].Cooldown, 4);
}

TEST_F(WarDisplayBattle, EntriesGiveStateIconsAndEnableCommandsButTheFourReservedCodes) {
  TDotaSlotEntry* e = DotaHeroSlots[1].Entries;
  e[0] = {1, 4078 + 7, 0, {}};
  e[1] = {2, 32205, 5, {}};
  e[2] = {2, 32300, 6, {}};
  e[3] = {2, 32301, 7, {}};
  e[4] = {2, 32308, 9, {}};
  e[5] = {2, 32309, 10, {}};
  e[6] = {2, 32211, 75, {}};  // a command number outside 1-74
  Own().FWarFlags[20] = 1;
  W().LoadSlotEntries(1);
  EXPECT_EQ(W().FStateIcons[1], 7);
  EXPECT_EQ(W().FStateIcons[2], 0);
  std::vector<int> on;
  for (int k = 1; k <= 74; ++k)
    if (Own().FWarFlags[k]) on.push_back(k);
  EXPECT_EQ(on, std::vector<int>{5});
}

TEST_F(WarDisplay, CampMarksLandOnTheSmallMapOfTheirMap) {
  struct Case {
    int32_t Map, X, Y, MiniX, MiniY;
  } cases[] = {{17001, 19, 43, 719, 119}, {17002, 97, 86, 789, 119}, {17003, 16, 47, 729, 19}};
  for (const Case& c : cases) {
    W().FCampMarks[2] = {OwnId, c.X, c.Y, c.Map, 0, 0};
    W().PlaceCampMark(3);
    EXPECT_EQ(W().FCampMarks[2].MiniX, c.MiniX) << c.Map;
    EXPECT_EQ(W().FCampMarks[2].MiniY, c.MiniY) << c.Map;
  }
  // 44: a known id moves its mark; map byte 3 is map 17003.
  W().FCampMarks[0] = {AnnId, 1, 1, 17001, 5, 5};
  Receive(44, War19Le32(AnnId) + Bytes({16, 0, 47, 0, 3}));
  EXPECT_EQ(W().FCampMarks[0].MapCode, 17003);
  EXPECT_EQ(W().FCampMarks[0].MiniX, 729);
  EXPECT_EQ(W().FCampMarks[1].PlayerId, 0);
}

TEST_F(WarDisplayBattle, StructureLooksFollowTheThirdsOfTheBuildingsLife) {
  SceneHandle = std::make_unique<TVW_SceneHandle>();
  Battle.CampTwo(4, 100000000 + 4 * 100000 + 60329, 10, 10).FMaxLife = 90;
  Fight().FFighters2[4].FCharId = 60329;
  // Type 2's first element is layer 2 element 2; life exactly 90 div 3 is the middle.
  W().UpdateStructureLook(4, 30, 0);
  EXPECT_EQ(SceneHandle->Element(2, 2).FName, "1700216");
  W().UpdateStructureLook(4, 29, 0);
  EXPECT_EQ(SceneHandle->Element(2, 2).FName, "1700226");
  W().UpdateStructureLook(4, 60, 0);
  EXPECT_EQ(SceneHandle->Element(3, 9).FName, "1700215");
  W().UpdateStructureLook(4, 0, 0);
  EXPECT_EQ(SceneHandle->Element(2, 2).FVisibility, 5);
  EXPECT_EQ(SceneHandle->Element(3, 9).FVisibility, 5);
  // The headquarters (type 1): life 0 counts as low.
  W().UpdateStructureLook(0, 0, 1);
  EXPECT_EQ(SceneHandle->Element(3, 0).FName, "1700103");
  SceneHandle.reset();
}

TEST_F(WarDisplayBattle, ASkillReportStartsTheCooldownReArmsTheAttackAndSkill4132SelectsSkillTwo) {
  PutSkill(1, 1, 4132, 2, 10, 4);
  W().LoadHeroSkills();
  W().OnSkillUsed(4132 + 65536);  // the cooldown compares 16-bit codes
  EXPECT_EQ(W().FSkills[1].LastUseTick, 100000u);
  EXPECT_EQ(W().FMode, 1);  // the plain attack armed again
  EXPECT_EQ(W().FSelectedSkill, 0);
  // 4132 itself then selects skill 2, which is ready and learned.
  W().OnSkillUsed(4132);
  EXPECT_EQ(W().FSelectedSkill, 2);
  EXPECT_EQ(W().FMode, 3);
}

// --- Input and commands -----------------------------------------------------------

TEST_F(WarDisplayBattle, ASkillIsReadyOnlyAfterItsWholeCooldown) {
  W().FSkills[1].LastUseTick = 100000;
  TickClock = 104000;
  EXPECT_FALSE(W().IsSkillReady(1));
  TickClock = 104001;
  EXPECT_TRUE(W().IsSkillReady(1));
  Own().FReady = 0;
  EXPECT_FALSE(W().IsSkillReady(1));
}

TEST_F(WarDisplayBattle, SkillButtonArmsItsCodeAndTheDriverKeepsItRunning) {
  W().FMode = 2;
  W().MouseDown(0, 643 + 10, 530 + 10);  // skill button 1
  EXPECT_EQ(W().FMode, 3);
  EXPECT_EQ(W().FSelectedSkill, 1);
  Own().FAction = 3;  // an action underway: the driver waits
  W().DriveCommand();
  EXPECT_EQ(Fight().FAutoCommand, 0);
  Own().FAction = 0;
  W().DriveCommand();
  EXPECT_EQ(Fight().FAutoCommand, 1);
  EXPECT_EQ(Own().FArtCode, (4078 + 10 + 1) * 100 + 1);
  EXPECT_EQ(Own().FActionKind, 4);
  // Armed again next frame while the own fighter holds no action.
  Own().FArtCode = 0;
  W().DriveCommand();
  EXPECT_EQ(Own().FArtCode, (4078 + 10 + 1) * 100 + 1);
  // An unlearned skill (level 0) never arms, by button or key.
  W().FMode = 2;
  W().FSelectedSkill = 0;
  W().MouseDown(0, 719 + 10, 530 + 10);  // skill 3
  W().HotKey('F');
  EXPECT_EQ(W().FSelectedSkill, 0);
  // Too little neili: the notice, nothing armed.
  DotaHeroSlots[1].Vitals.Neili = 5;
  W().HotKey('S');
  EXPECT_EQ(LastNotice(), GB("内力不足,无法使用"));
  EXPECT_EQ(W().FSelectedSkill, 0);
}

TEST_F(WarDisplayBattle, ASkillArmsTheEffectOfItsOwnLevelWhateverTheHerosLevel) {
  PutSkill(2, 3, 4078 + 20 + 3, 2, 10, 4, 1, 0, 22);
  DotaHeroSlots[1].Status.Level = 12;
  DotaHeroSlots[1].Status.SkillLevels[1] = 3;
  W().LoadHeroSkills();
  W().FMode = 2;
  W().MouseDown(0, 681 + 10, 530 + 10);  // skill button 2
  W().DriveCommand();
  EXPECT_EQ(Own().FArtCode, (4078 + 20 + 1) * 100 + 1);
  EXPECT_EQ(Own().FAreaLevel, 22);
}

// A press on the battle's own attack button in battle kind 19: the art its
// list gives keeps the war window's shape, the plain attack's while the
// attack is armed, the chosen skill's while the window waits for a map
// click; watching another hero, the list's art keeps its own shape.
TEST_F(WarDisplayBattle, TheBattlesAttackButtonTakesTheWarWindowsShapeAgain) {
  struct Case {
    uint8_t Mode, Skill, ViewedSlot;
    int32_t ArtCode, ActionKind, RangeLevel, AreaLevel;
  } cases[] = {{1, 0, 1, 120101, 8, 6, 1},
               {2, 2, 1, (4078 + 20 + 1) * 100 + 1, 4, 3, 9},
               {2, 3, 1, 120101, 8, 0, 1},  // skill 3 not learned
               {1, 0, 8, 120101, 8, 0, 1}};
  Fight().FButtons[3].FChoiceCount = 1;
  Fight().FButtons[3].FChoices[1].FArtId = 1201;
  Own().FReadiness = 43;
  for (const Case& c : cases) {
    W().FMode = c.Mode;
    W().FSelectedSkill = c.Skill;
    W().FViewedSlot = c.ViewedSlot;
    Own().FRangeLevel = Own().FAreaLevel = 0;
    Own().FAction = 0;
    Fight().FCmd.FMenuOpen = Fight().FCmd.FMenuLevel = 1;
    Fight().FCmd.FHoverButton = 3;
    Fight().ClickMap(400, 300, 0);
    EXPECT_EQ(Own().FArtCode, c.ArtCode) << int(c.Mode) << " " << int(c.Skill);
    EXPECT_EQ(Own().FActionKind, c.ActionKind) << int(c.Mode) << " " << int(c.Skill);
    EXPECT_EQ(Own().FRangeLevel, c.RangeLevel) << int(c.Mode) << " " << int(c.Skill);
    EXPECT_EQ(Own().FAreaLevel, c.AreaLevel) << int(c.Mode) << " " << int(c.Skill);
  }
}

// The ability menu's hint over a skill shows the note of the level the
// skill was learned to, whatever the hero's own level: each note of hero
// kind 5's skill 2 is 20 bytes a level, so its block (white, fonts all
// ink) starts 15 rows higher a level.
TEST_F(WarDisplayBattle, TheLearnHintShowsTheNoteOfTheSkillsOwnLevel) {
  LoadedFonts fonts;
  Surface frame{800, 600};
  BackSurface = &frame;
  for (int32_t level = 1; level <= 5; ++level) {
    uint8_t* note = DotaNotes[20 * (HeroKind - 1) + 5 * (2 - 1) + level - 1];
    note[0] = uint8_t(20 * level);
    std::memset(note + 1, 'n', note[0]);
  }
  DotaHeroSlots[1].Status.Level = 4;
  DotaHeroSlots[1].Status.SkillLevels[1] = 3;
  DotaHeroSlots[1].Status.FreePoints = 1;
  W().MouseDown(0, 757 + 5, 485);  // hero abilities
  EXPECT_EQ(W().FLearnMode, 1);
  W().FSkills[2].IconPicture = 1;  // a picture of its own: no pictures are loaded here
  W().SetVisible(true);
  Twb_MenuHandler handler;
  handler.FMouseX = 681 + 5;  // over skill 2
  handler.FMouseY = 485;
  W().PaintAndHitTest(handler);
  int32_t top = -1;
  for (int32_t y = 300; y < 444 && top < 0; ++y)
    for (int32_t x = 640; x < 800 && top < 0; ++x)
      if (frame.Pixel(x, y) == 0xFFFF) top = y;
  const int32_t y0 = 464 - 15 * 3;  // the level-3 note: 60 bytes
  EXPECT_GE(top, y0);
  EXPECT_LT(top, y0 + 15);
  BackSurface = nullptr;
}

TEST_F(WarDisplayBattle, AttackAndStopButtonsActOnlyWhenTheyChangeSomething) {
  W().FMode = 2;
  W().MouseDown(0, 719 + 5, 490);  // stop while waiting: nothing
  EXPECT_EQ(W().FMode, 2);
  W().MouseDown(0, 643 + 5, 485);  // attack
  EXPECT_EQ(W().FMode, 1);
  EXPECT_EQ(Own().FArtCode, 801201);
  EXPECT_EQ(Own().FRangeLevel, 6);
  Own().FArtCode = 0;
  W().MouseDown(0, 643 + 5, 485);  // attack while armed: nothing
  EXPECT_EQ(Own().FArtCode, 0);
  // On map 17339 beyond column 97 the attack is refused with a notice.
  PutOwnMan(17339, 0, 0, OwnId);
  Own().FCellX = 100;
  W().FMode = 2;
  W().MouseDown(0, 643 + 5, 485);
  EXPECT_EQ(LastNotice(), GB("安全区域范围攻击无效"));
  EXPECT_EQ(W().FMode, 2);
}

TEST_F(WarDisplayBattle, TheAbilityMenuLearnsSkillsAndTheAllAbilityBonusUpToItsLimit) {
  DotaHeroSlots[1].Status.FreePoints = 1;
  W().MouseDown(0, 757 + 5, 485);  // hero abilities
  EXPECT_EQ(W().FLearnMode, 1);
  W().MouseDown(0, 681 + 5, 485);  // learn skill 2
  W().FLearnMode = 1;
  DotaHeroSlots[1].Status.AllAbilityPoints = 14;
  W().HotKey('I');
  EXPECT_EQ(Requests.Queued(), (std::vector<std::string>{Bytes({0xD1, 0x0B, 2}), Bytes({0xD1, 0x0B, 5})}));
  EXPECT_EQ(W().FLearnMode, 0);
  W().FLearnMode = 1;
  DotaHeroSlots[1].Status.AllAbilityPoints = 15;
  W().MouseDown(0, 643 + 5, 535);
  EXPECT_EQ(LastNotice(), GB("「全能力」投点已达上限！"));
  EXPECT_EQ(Requests.Queued().size(), 2u);
  EXPECT_EQ(W().FLearnMode, 0);
  // Escape in battle kind 19 closes the menu and goes on to the rows after.
  W().FLearnMode = 1;
  THotKeyTable keys;
  Contests::RegisterHotKeys(keys);
  EXPECT_FALSE(keys.Route(VK_ESCAPE, 0));
  EXPECT_EQ(W().FLearnMode, 0);
}

// On map 17339 the own fighter from column 98 on stands in the camp's safe
// zone: the skill buttons arm nothing and the ability menu (opened by its
// key, whose zone is smaller) learns nothing; column 97 is outside.
TEST_F(WarDisplayBattle, OnMap17339FromColumn98SkillsAndTheAbilityMenuDoNothing) {
  PutOwnMan(17339, 0, 0, OwnId);
  DotaHeroSlots[1].Status.FreePoints = 1;
  for (const uint8_t x : {97, 98, 120}) {
    SCOPED_TRACE(int(x));
    const bool outside = x < 98;
    Own().FCellX = x;
    W().FMode = 2;
    W().FSelectedSkill = 0;
    W().FLearnMode = 0;
    Requests.Clear();
    W().MouseDown(0, 643 + 10, 530 + 10);  // skill button 1
    EXPECT_EQ(W().FSelectedSkill, outside ? 1 : 0);
    EXPECT_EQ(W().FMode, outside ? 3 : 2);
    W().HotKey('O');
    EXPECT_EQ(W().FLearnMode, 1);
    W().MouseDown(0, 681 + 5, 485);  // learn skill 2
    EXPECT_EQ(Requests.Queued().size(), outside ? 1u : 0u);
    EXPECT_EQ(W().FLearnMode, outside ? 0 : 1);
  }
}

// On map 17339 the keys have their own, smaller safe zone: column 100 lies in
// the buttons' zone but outside the keys', (108, 60) inside both.
TEST_F(WarDisplayBattle, OnMap17339TheAttackAndSkillKeysStopOnlyInTheirOwnZone) {
  PutOwnMan(17339, 0, 0, OwnId);
  for (const uint8_t x : {100, 108}) {
    SCOPED_TRACE(int(x));
    const bool keysAct = x == 100;
    Own().FCellX = x;
    Own().FCellY = 60;
    Own().FArtCode = 0;
    W().FMode = 2;
    DZ->KeyDown('A');
    EXPECT_EQ(W().FMode, keysAct ? 1 : 2);
    EXPECT_EQ(Own().FArtCode, keysAct ? 801201 : 0);
    EXPECT_NE(LastNotice(), GB("安全区域范围攻击无效"));
    W().FMode = 2;
    W().FSelectedSkill = 0;
    DZ->KeyDown('S');
    EXPECT_EQ(W().FSelectedSkill, keysAct ? 1 : 0);
    EXPECT_EQ(W().FMode, keysAct ? 3 : 2);
  }
}

// The I key learns the all-ability bonus for a level-1 hero on a sect war
// map, where the menu's button holds him back.
TEST_F(WarDisplayBattle, TheIKeyLearnsTheAllAbilityBonusWhereTheButtonHoldsALowHeroBack) {
  PutOwnMan(17011, 0, 0, OwnId);
  DotaHeroSlots[1].Status.FreePoints = 1;
  W().FLearnMode = 1;
  W().MouseDown(0, 643 + 5, 535);
  EXPECT_TRUE(Requests.Queued().empty());
  EXPECT_EQ(W().FLearnMode, 0);
  W().FLearnMode = 1;
  DZ->KeyDown('I');
  EXPECT_EQ(Requests.Queued(), (std::vector<std::string>{Bytes({0xD1, 0x0B, 5})}));
  EXPECT_EQ(W().FLearnMode, 0);
}

TEST_F(WarDisplayBattle, AnItemClickUsesItAndARightClickDropsItOnAFreeCell) {
  DotaHeroSlots[1].Items[1] = {0x1234, 3};
  DotaHeroSlots[1].Items[4] = {0x2222, 199};
  W().MouseDown(0, 553 + 5, 490);  // slot 2
  W().MouseDown(0, 553 + 5, 540);  // slot 5: argument 199 is not used
  EXPECT_EQ(Requests.Queued(), (std::vector<std::string>{Bytes({0xD1, 0x06, 2, 0x34, 0x12, 0xE9, 0x03, 0, 0})}));
  Requests.Clear();
  OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  W().RightMouseDown(0, 553 + 5, 490);
  OKCancelForm->OKClick();
  OKCancelForm.reset();
  // The own cell (40, 40) holds an object: the first free diagonal cell.
  Fight().Cell(40, 40).ObjectKind = 7;
  W().FDropItemArg = 3;
  W().OnDropConfirm(true, 0x1234);
  EXPECT_EQ(Requests.Queued(), (std::vector<std::string>{Bytes({0xD1, 0x05, 2, 0x34, 0x12, 40, 0, 40, 0}),
                                                        Bytes({0xD1, 0x05, 2, 0x34, 0x12, 39, 0, 39, 0})}));
  Requests.Clear();
  for (int i = 1; i <= 5; ++i) Fight().Cell(40 - i, 40 - i).ObjectKind = 1;
  W().OnDropConfirm(true, 0x1234);
  EXPECT_TRUE(Requests.Queued().empty());
}

TEST_F(WarDisplayBattle, TheSmallMapItemTakesTheNextSmallMapClickAndARightPressDropsIt) {
  DotaHeroSlots[1].Items[1] = {32229, 3};
  W().MouseDown(0, 553 + 5, 490);  // slot 2 holds the small-map item
  EXPECT_EQ(LastNotice(), GB("请点选「小地图」"));
  EXPECT_EQ(W().FMode, 2);
  EXPECT_TRUE(Requests.Queued().empty());
  DZ->MouseDown(400, 300, mbLeft);  // the battle field is not the small map
  EXPECT_TRUE(Requests.Queued().empty());
  DZ->MouseDown(729 + 40, 19 + 60, mbLeft);
  std::vector<std::string> sent = Requests.Queued();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], Bytes({0xD1, 0x06, 2, 0xE5, 0x7D, 0xE9, 0x03, 0, 0}));
  EXPECT_EQ(sent[1].substr(0, 2), Bytes({0xD1, 0x07}));
  EXPECT_EQ(sent[2].substr(0, 2), Bytes({0xD1, 0x0E}));
  EXPECT_EQ(W().FMapItemSlot, 0);
  // Armed again and cancelled with the right button: the next small-map
  // click uses no item.
  Requests.Clear();
  W().MouseDown(0, 553 + 5, 490);
  DZ->MouseDown(400, 300, mbRight);
  EXPECT_EQ(W().FMapItemSlot, 0);
  DZ->MouseDown(729 + 40, 19 + 60, mbLeft);
  EXPECT_TRUE(Requests.Queued().empty());
}

TEST_F(WarDisplayBattle, KeysAndDropsWhileWatchingAnotherHeroDoNothing) {
  W().FViewedSlot = 8;
  W().FMode = 2;
  W().HotKey('A');
  W().HotKey('W');
  EXPECT_EQ(W().FMode, 2);
  // A right press on the watched hero's item asks no drop question.
  DotaHeroSlots[8].Items[1] = {0x1234, 3};
  OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  W().RightMouseDown(0, 553 + 5, 490);
  EXPECT_TRUE(OKCancelForm->FPrompt.empty());
  OKCancelForm.reset();
  W().FViewedSlot = 1;
  W().HotKey('A');
  EXPECT_EQ(W().FMode, 1);
}

namespace {

// Marks a cell as the engine's markers do: the flag and its note.
void MarkCell(TDZ_Fight& F, int32_t X, int32_t Y) {
  F.Cell(X, Y).InMoveRange = F.Cell(X, Y).InAttackRange = F.Cell(X, Y).InEffectArea = 1;
  F.NoteMarkedCell(X, Y);
}

int32_t MarkedCells(const TDZ_Fight& F) {
  int32_t n = 0;
  for (int32_t x = -1; x <= TDZ_Fight::kGridMax; ++x)
    for (int32_t y = -1; y <= TDZ_Fight::kGridMax; ++y) {
      const TCellRd& c = F.Cell(x, y);
      n += (c.InMoveRange != 0) + (c.InAttackRange != 0) + (c.InEffectArea != 0);
    }
  return n;
}

}  // namespace

TEST_F(WarDisplayBattle, ClearCellMarksStopsAtTheGridsLastCellWhateverTheSizeByteSays) {
  Fight().FGridMax = 255;
  MarkCell(Fight(), 250, 250);
  W().ClearCellMarks();
  EXPECT_EQ(Fight().Cell(250, 250).InAttackRange, 0);
}

// A map click that takes the war display out of its command clears the
// marks of the grid's cells only, whatever the size byte says: the records
// past the grid (the mined cells first) stay as they are.
TEST_F(WarDisplayBattle, AMapClickClearsTheMarksOfTheGridsCellsOnly) {
  W().FMode = 1;
  Fight().FGridMax = 255;
  MarkCell(Fight(), 250, 250);
  Fight().FMinedCells[0] = {7, 9};
  Fight().ClickMap(0, 0, 1);
  EXPECT_EQ(W().FMode, 2);
  EXPECT_EQ(Fight().Cell(250, 250).InMoveRange, 0);
  EXPECT_EQ(Fight().FMinedCells[0].X, 7);
  EXPECT_EQ(Fight().FMinedCells[0].Y, 9);
}

// The clear visits only the cells the engine marked; what it leaves must be
// what the walk of cells 0..size leaves, marked twice or beyond the size.
TEST_F(WarDisplayBattle, ClearCellMarksLeavesWhatTheWalkOfTheGridLeaves) {
  Fight().FGridMax = 100;
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{
           {0, 0}, {100, 100}, {7, 93}, {7, 93}, {101, 5}, {5, 101}, {250, 250}, {-1, 3}})
    MarkCell(Fight(), x, y);
  Fight().FCommandSubmitted = 1;
  W().ClearCellMarks();
  EXPECT_EQ(Fight().FCommandSubmitted, 0);
  // (101, 5), (5, 101), (250, 250) lie beyond the size; the border cell is
  // never cleared.
  EXPECT_EQ(MarkedCells(Fight()), 4 * 3);
  EXPECT_EQ(Fight().Cell(101, 5).InMoveRange, 1);
  EXPECT_EQ(Fight().Cell(-1, 3).InEffectArea, 1);
  // The same cell marked again after a clear is cleared again.
  MarkCell(Fight(), 7, 93);
  Fight().FGridMax = 250;
  W().ClearCellMarks();
  EXPECT_EQ(MarkedCells(Fight()), 3);  // the border cell alone
  // A list that could not take a cell clears by walking every cell.
  Fight().FMarkListFull = 1;
  Fight().Cell(30, 40).InAttackRange = 1;
  W().ClearCellMarks();
  EXPECT_EQ(Fight().Cell(30, 40).InAttackRange, 0);
  EXPECT_EQ(Fight().FMarkListFull, 0);
}

// --- Chat ------------------------------------------------------------------------

namespace {

class WarChat : public WarDisplay {
protected:
  WarChat() {
    GameSet = std::make_unique<Twb_GameSet>();
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    Requests = std::make_unique<ScopedRequestBuilder>();  // after the stage, which makes its own connection
    TickClock = 200000;
  }
  ~WarChat() override {
    Requests.reset();
    StageCtrl.reset();
    GameSet.reset();
  }
  size_t Sent() const { return Requests->Queued().size(); }
  void Type(const std::string& Text) {
    W().FChatInput->SetText(Text);
    W().SendChat();
  }
  std::unique_ptr<ScopedRequestBuilder> Requests;
};

}  // namespace

TEST_F(WarChat, AWorldLineIsSentAndEchoedAndASecondWithinTwoSecondsStays) {
  Type("hi");
  ASSERT_EQ(Sent(), 1u);
  EXPECT_EQ(NoteForm->Row(NoteForm->RowCount() - 1).Text.find(GB("<全>")), 0u);
  EXPECT_TRUE(W().FChatInput->FText.empty());
  TickClock += 1999;
  Type("again");
  EXPECT_EQ(Sent(), 1u);
  EXPECT_EQ(W().FChatInput->FText, "again");
  // Page Up shows the line just sent.
  W().HistoryPrev();
  EXPECT_EQ(W().FChatInput->FText, "hi");
}

TEST_F(WarChat, TheFourthSameWorldLineIsRefused) {
  for (int i = 0; i < 4; ++i) {
    TickClock += 2000;
    Type("same");
  }
  EXPECT_EQ(Sent(), 3u);
  EXPECT_EQ(LastNotice(), GB("换个话题吧"));
  EXPECT_EQ(W().FChatInput->FText, "same");
}

TEST_F(WarChat, TeamLinesUseWaterAndARefusalStillClearsTheEditor) {
  PutTeam(OwnId);
  W().SetChannel(5);
  OwnRole->FThirst = 1;
  Type("go");
  EXPECT_EQ(OwnRole->FThirst, 0);
  TickClock += 2000;
  Type("go2");
  EXPECT_EQ(LastNotice(), GB("饮水度不足"));
  EXPECT_EQ(Sent(), 1u);
  EXPECT_TRUE(W().FChatInput->FText.empty());
  // World lines need no water at battle experience 100 or less.
  W().SetChannel(0);
  TickClock += 2000;
  Type("w");
  EXPECT_EQ(Sent(), 2u);
}

// --- Combat events and ground objects -----------------------------------------------

TEST_F(WarDisplayBattle, LivesOfBuildingsNoticeTheHeadquartersAttackAtMostEveryTenSeconds) {
  const int32_t hq = 100000000 + 2 * 100000 + 60328;
  Human& b = Battle.CampTwo(2, hq, 10, 10);
  b.FCharId = 60328;
  b.FLife = b.FMaxLife = 900;
  const size_t before = QueuedNotices().size();
  Receive(8, War19Le32(hq) + War19Le32(800));
  Receive(8, War19Le32(hq) + War19Le32(850));  // rising: no notice
  TickClock += 10000;
  Receive(8, War19Le32(hq) + War19Le32(700));
  EXPECT_EQ(QueuedNotices().size(), before + 1);
  TickClock += 1;
  Receive(8, War19Le32(hq) + War19Le32(600));
  EXPECT_EQ(QueuedNotices().size(), before + 2);
  EXPECT_EQ(LastNotice(), GB("「总督府」遭受攻击！"));
  EXPECT_EQ(b.FLife, 600);
  // A fighter at life 0 takes no further lives.
  b.FLife = 0;
  Receive(8, War19Le32(hq) + War19Le32(500));
  EXPECT_EQ(b.FLife, 0);
}

TEST_F(WarDisplayBattle, TheOwnHerosMovementMovesNoFighterButItsMark) {
  Receive(22, War19Le32(OwnId) + Bytes({40, 0, 40, 0, 19, 0, 43, 0}));
  EXPECT_EQ(Own().FCellX, 40);
  EXPECT_EQ(W().FCampMarks[0].PlayerId, OwnId);
  EXPECT_EQ(W().FCampMarks[0].MiniX, 719);
}

TEST_F(WarDisplayBattle, SkillEffectsStartTheirWeatherAndOthersNothing) {
  Battle.CampOne(1, AnnId, 41, 41);
  WeatherManager.reset();
  Receive(24, War19Le32(AnnId) + Bytes({0x17, 0x10, 1, 0, 1, 0, 2, 0, 2, 0}));  // 4119
  EXPECT_FALSE(WeatherManager);
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  Receive(24, War19Le32(AnnId) + Bytes({0x16, 0x10, 1, 0, 1, 0, 2, 0, 2, 0}));  // 4118
  ASSERT_TRUE(WeatherManager);
  EXPECT_EQ(WeatherManager->FKind, 9);
  EXPECT_EQ(SceneCtrl->FThunder, 1);  // the scene's lightning flashes
  EXPECT_EQ(SceneCtrl->FThunderTime, TickClock);
  EXPECT_EQ(Fight().FFighters1[1].FArtCode, 4118 * 100 + 1);
  SceneCtrl.reset();
  WeatherManager.reset();
}

// The actions the server reports wait for their effect; a fighter that
// reacts counts its reaction again; the own fighter's action is its own.
TEST_F(WarDisplayBattle, ReportedActionsLeaveTheirEffectPendingAndResetClearsIt) {
  Human& ann = Battle.CampOne(1, AnnId, 41, 41);
  ann.FReactionFlag = 1;
  const int32_t unitId = 100000000 + 3 * 100000 + 40000;
  Human& unit = Battle.CampTwo(3, unitId, 20, 20);
  unit.FMoveKey = 7;
  Receive(24, War19Le32(AnnId) + Bytes({0x17, 0x10, 1, 0, 1, 0, 2, 0, 2, 0}));  // 4119
  EXPECT_EQ(ann.FEffectPending, 1);
  EXPECT_EQ(ann.FReactionCounter, 1);
  Receive(24, War19Le32(OwnId) + Bytes({0x17, 0x10, 1, 0, 1, 0, 2, 0, 2, 0}));
  EXPECT_EQ(Own().FEffectPending, 0);
  Receive(33, War19Le32(unitId) + Bytes({21, 0, 20, 0, 3}));
  EXPECT_EQ(unit.FEffectPending, 1);
  EXPECT_EQ(unit.FArtCode, 801201);
  EXPECT_TRUE(unit.FMoveKey >= 0 && unit.FMoveKey < 0.1);
  Fight().FSlotCount2 = 4;
  Receive(29, Bytes({1}));
  EXPECT_EQ(unit.FEffectPending, 0);
  EXPECT_EQ(unit.FTargetIndex, -1);
}

TEST_F(WarDisplayBattle, ACampTwoFighterEntersAndItsCommandsAreReplaced) {
  const int32_t id = 100000000 + 7 * 100000 + 40000;
  Fight().FAddNpc.FKind = 40000;  // the battle's summoned kind carries its own name
  Fight().FAddNpc.FName.Set("Summoned");
  Receive(35, War19Le32(id));
  Human& f = Fight().FFighters2[7];
  EXPECT_EQ(f.FPresent, 1);
  EXPECT_EQ(f.FId, id);
  EXPECT_EQ(f.FCellX, 0);
  EXPECT_EQ(f.FName.Str(), "Summoned");
  // With the rest of the body: its cell, speed and turn.
  const int32_t other = 100000000 + 8 * 100000 + 40001;
  Receive(35, War19Le32(other) + Bytes({2, 30, 31, 4, 0, 6}) + War19Le32(0) + War19Le32(500) +
                  std::string(4, '\0') + War19Le32(600) + std::string(8, '\0'));
  const Human& g = Fight().FFighters2[8];
  EXPECT_EQ(g.FCellX, 30);
  EXPECT_EQ(g.FMoveRange, 6);
  EXPECT_TRUE(g.FSpeedKey >= 6 && g.FSpeedKey < 6.1);
  EXPECT_EQ(g.FTurnCounter, 1);
  EXPECT_TRUE(g.FTurnKey >= 1 && g.FTurnKey < 1.1);
  EXPECT_EQ(g.FLife, 500);
  EXPECT_EQ(g.FMaxLife, 600);
  f.FWarFlags[3] = 1;
  Receive(43, War19Le32(id) + Bytes({9, 74, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(f.FWarFlags[3], 0);
  EXPECT_EQ(f.FWarFlags[9] + f.FWarFlags[74], 2);
  Receive(43, War19Le32(id) + std::string(12, '\0'));
  int on = 0;
  for (int k = 1; k <= 74; ++k) on += f.FWarFlags[k];
  EXPECT_EQ(on, 0);
}

// An entering camp-2 fighter takes the extents of its NPC row's size byte
// (kinds 50001-50005 their own 21 x 21), is on the grid again, and the
// battle checks its result on the next tick.
TEST_F(WarDisplayBattle, ACampTwoEntryTakesTheExtentsOfItsSizeAndRaisesTheRefreshFlags) {
  struct Case {
    int32_t Kind, Index;
    uint8_t Size, Footprint, Width, Height;
  } cases[] = {{40001, 8, 30, 3, 2, 2}, {40002, 9, 70, 0, 0, 0}, {50001, 10, 0, 4, 21, 21}};
  const TNpcRecord saved = NpcTableA[12];
  for (const Case& c : cases) {
    NpcTableA[12] = TNpcRecord();
    NpcTableA[12].Bytes47[7] = c.Size;
    const uint16_t savedRow = NpcIdMap[c.Kind];
    NpcIdMap[c.Kind] = 12;
    Human& f = Fight().FFighters2[c.Index];
    f.FOffGrid = 1;  // the record's last user was watching
    Fight().FDecisionDue = Fight().FCampsDirty = Fight().FSceneRefresh = Fight().FCamp2Moved = 0;
    Receive(35, War19Le32(100000000 + c.Index * 100000 + c.Kind) + Bytes({2, 30, 31, 4, 0, 6}) + War19Le32(0) +
                    War19Le32(500) + std::string(4, '\0') + War19Le32(600) + std::string(8, '\0'));
    NpcIdMap[c.Kind] = savedRow;
    EXPECT_EQ(f.FFootprint, c.Footprint) << c.Kind;
    EXPECT_EQ(f.FFootWidth, c.Width) << c.Kind;
    EXPECT_EQ(f.FFootHeight, c.Height) << c.Kind;
    EXPECT_EQ(f.FOffGrid, 0) << c.Kind;
    EXPECT_EQ(Fight().FDecisionDue + Fight().FCampsDirty, 2) << c.Kind;
    EXPECT_EQ(Fight().FSceneRefresh + Fight().FCamp2Moved, 0) << c.Kind;
  }
  NpcTableA[12] = saved;
}

// The server sets a camp-2 record on a cell whether it was present or not,
// and the battle checks its result on the next tick.
TEST_F(WarDisplayBattle, SetOnACellPlacesACampTwoRecordNotPresentAndRaisesTheRefreshFlags) {
  const int32_t id = 100000000 + 9 * 100000 + 40001;
  Human& f = Fight().FFighters2[9];
  ASSERT_EQ(f.FPresent, 0);
  Fight().FDecisionDue = Fight().FCampsDirty = Fight().FSceneRefresh = Fight().FCamp2Moved = 0;
  Receive(34, War19Le32(id) + Bytes({50, 0, 51, 0}));
  EXPECT_EQ(f.FPresent, 1);
  EXPECT_EQ(f.FCellX, 50);
  EXPECT_EQ(f.FCellY, 51);
  EXPECT_EQ(f.FHomeX, Fight().Cell(50, 51).FPixelX - 81 - Fight().FViewX);
  EXPECT_EQ(Fight().FDecisionDue + Fight().FCampsDirty, 2);
  EXPECT_EQ(Fight().FSceneRefresh + Fight().FCamp2Moved, 0);
  // An index past the 250 records names none.
  Receive(34, War19Le32(100000000 + 251 * 100000 + 40001) + Bytes({50, 0, 51, 0}));
}

// Cells past the 0-250 grid (the bytes 251-255 too) and kinds past the NPC
// map end their message before anything is placed or aimed.
TEST_F(WarDisplayBattle, CellsPastTheGridAndKindsPastTheNpcMapPlaceNothing) {
  Human& ann = Battle.CampOne(1, AnnId, 41, 41);
  const int32_t unit = 100000000 + 8 * 100000 + 40001;
  const std::string unitRest =
      War19Le32(0) + War19Le32(500) + std::string(4, '\0') + War19Le32(600) + std::string(8, '\0');
  const struct {
    uint8_t Sub;
    std::string Body;
  } cases[] = {
      {22, War19Le32(AnnId) + Bytes({41, 0, 41, 0, 255, 0, 41, 0})},            // a move to cell 255
      {22, War19Le32(AnnId) + Bytes({41, 0, 41, 0, 41, 0, 251, 0})},
      {24, War19Le32(AnnId) + Bytes({0x17, 0x10, 41, 0, 41, 0, 252, 0, 41, 0})},  // a skill aimed there
      {33, War19Le32(AnnId) + Bytes({255, 0, 41, 0, 3})},                       // a plain attack
      {34, War19Le32(AnnId) + Bytes({251, 0, 41, 0})},                          // set on a cell
      {35, War19Le32(unit) + Bytes({2, 30, 255, 4, 0, 6}) + unitRest},          // entering there
      {35, War19Le32(100000000 + 8 * 100000 + 76831)},                          // kind 76,831
      {42, Bytes({253, 0, 40, 0, 1})},                                          // the own hero re-enters
  };
  for (const auto& c : cases) {
    EXPECT_THROW(Receive(c.Sub, c.Body), ERangeError) << int(c.Sub);
    EXPECT_EQ(ann.FCellX, 41) << int(c.Sub);
    EXPECT_EQ(ann.FCellY, 41) << int(c.Sub);
    EXPECT_EQ(ann.FActionKind, 0) << int(c.Sub);
    EXPECT_EQ(Fight().FFighters2[8].FPresent, 0) << int(c.Sub);
    EXPECT_EQ(Own().FCellX, 40) << int(c.Sub);
    EXPECT_EQ(DotaHeroSlots[1].Place.CellX, 0) << int(c.Sub);
  }
  // The last cell of the grid is a cell.
  Receive(34, War19Le32(AnnId) + Bytes({250, 0, 250, 0}));
  EXPECT_EQ(ann.FCellX, 250);
  EXPECT_EQ(ann.FHomeX, Fight().Cell(250, 250).FPixelX - 81 - Fight().FViewX);
}

// The sprite marks of the ground effects stand on their own cell wherever it
// is, on the first row and the first column too; the zodiac effects need a
// row and a column above 0.
TEST_F(WarDisplayBattle, GroundEffectSpritesShowOnTheFirstRowAndColumn) {
  constexpr uint16_t Sprite41057 = 0x1000, Sprite44070 = 0x2000, Sprite41132 = 0x3000;
  SpriteDataFolder sprites;
  sprites.AddEntry("role\\NPC.mrg", "role\\41057a.cp", MarkerCpEntry(20, 4, 4, 0, 0, Sprite41057));
  sprites.AddEntry("role\\NPC.mrg", "role\\44070a.cp", MarkerCpEntry(20, 4, 4, 0, 0, Sprite44070));
  // 41132 is a single picture, without a motion letter.
  sprites.AddEntry("role\\NPC.mrg", "role\\41132.cp", MarkerCpEntry(20, 4, 4, 0, 0, Sprite41132));
  std::unique_ptr<Tmainrole> savedRole = std::move(MainRole);
  std::unique_ptr<Twb_PlainPic> savedBack = std::move(BackBuffer);
  MainRole = sprites.MakeComposer();
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  DZ->FPicChip2 = std::make_unique<TMyImage>("Chip2", 1, TPictureSearch{});
  TDZ_Fight& fight = Fight();
  auto placeCell = [&](int32_t Row, int32_t Col, int32_t X, int32_t Y) {
    fight.FTerrain[Row][Col][0] = 1;
    fight.Cell(Row, Col).FCursorX = X - fight.FViewX;
    fight.Cell(Row, Col).FCursorY = Y - fight.FViewY;
  };
  placeCell(0, 6, 200, 200);
  placeCell(6, 0, 400, 200);
  placeCell(0, 0, 300, 300);
  placeCell(6, 6, 500, 300);
  // Any frame of the sprite drawn anywhere on the frame.
  auto shown = [](uint16_t Base) {
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        if (const uint16_t c = BackBuffer->ScanLine(y)[x]; c > Base && c <= MarkerColour(Base, 8 * 20 - 1))
          return true;
    return false;
  };
  struct Case {
    uint16_t Code;
    uint8_t Row, Col;
    uint16_t Sprite;
    bool Shown;
  } cases[] = {
      {4102, 0, 6, Sprite41057, true},   // slot 2
      {4116, 6, 0, Sprite44070, true},   // slot 4
      {4254, 0, 0, Sprite41057, true},   // slot 5
      {4158, 6, 0, Sprite41057, true},   // slot 5
      {4086, 6, 6, Sprite41132, true},   // slot 1: a zodiac effect
      {4086, 0, 6, Sprite41132, false},
  };
  for (const Case& c : cases) {
    for (auto& mark : DZ->FWarMarks) std::fill(std::begin(mark), std::end(mark), 0);
    for (int32_t y = 0; y < 600; ++y) std::memset(BackBuffer->ScanLine(y), 0, 800 * 2);
    Receive(31, Bytes({c.Row, 0, c.Col, 0, uint8_t(c.Code & 0xFF), uint8_t(c.Code >> 8), 1}));
    DZ->FPicChip2->DrawMapMarks();
    EXPECT_EQ(shown(c.Sprite), c.Shown) << c.Code;
  }
  DZ->FPicChip2.reset();
  MainRole = std::move(savedRole);
  BackBuffer = std::move(savedBack);
}

TEST_F(WarDisplayBattle, GroundEffectsBuildingLivesAndPickUps) {
  Receive(31, Bytes({5, 0, 6, 0, 0x04, 0x10, 2}));  // 4100: no slot
  for (const auto& mark : DZ->FWarMarks) EXPECT_EQ(mark[0], 0);
  Receive(31, Bytes({5, 0, 6, 0, 0x9E, 0x10, 2}));  // 4254: slot 5
  EXPECT_EQ(DZ->FWarMarks[4][0], 60269);
  EXPECT_EQ(DZ->FWarMarks[4][4], 5);
  EXPECT_EQ(DZ->FWarMarks[4][3], 6);
  // 4086 (slot 1) draws a random start 0-29 when on; off keeps it.
  Receive(31, Bytes({7, 0, 8, 0, 0xF6, 0x0F, 1}));
  EXPECT_EQ(DZ->FWarMarks[0][0], 60267);
  EXPECT_LT(DZ->FKind19FrameB, 30);
  DZ->FKind19FrameB = 77;
  Receive(32, Bytes({7, 0, 8, 0, 0xF6, 0x0F}));
  EXPECT_EQ(DZ->FWarMarks[0][5], 0);
  EXPECT_EQ(DZ->FKind19FrameB, 77);
  // 38 on 17002 with building 3 alone alive: building 2 shown as (0, 0, 2),
  // building 3 with its index; the ground effects are cleared.
  PutOwnMan(17002, 0, 0, OwnId);
  SceneHandle = std::make_unique<TVW_SceneHandle>();
  const int32_t b3 = 100000000 + 6 * 100000 + 60330;
  Battle.CampTwo(6, b3, 10, 10).FCharId = 60330;
  Receive(38, War19Le32(b3) + War19Le32(90) + std::string(4, '\0') + War19Le32(90) + std::string(8, '\0'));
  EXPECT_EQ(SceneHandle->Element(2, 7).FName, "1700206");  // building 3 high
  EXPECT_EQ(SceneHandle->Element(2, 2).FVisibility, 5);    // building 2 at life 0
  EXPECT_EQ(DZ->FWarMarks[4][0], 0);
  SceneHandle.reset();
  // 28 for another hero clears the cell without a notice.
  Battle.CampOne(1, AnnId, 41, 41);
  Fight().Cell(9, 9).ObjectKind = 33;
  const size_t before = QueuedNotices().size();
  Receive(28, War19Le32(AnnId) + Bytes({1, 0, 9, 0, 9, 0}));
  EXPECT_EQ(Fight().Cell(9, 9).ObjectKind, 0);
  EXPECT_EQ(QueuedNotices().size(), before);
}
