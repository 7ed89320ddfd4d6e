// The global hot keys and cursor tools as the running client has them: the
// keys reach the owners' registrations through the main form's key-down.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_MenuUnit.h"
#include "battle/DZ_Unit.h"
#include "chat/wb_noteform.h"
#include "contests/WCGForm.h"
#include "battle/war_tables.h"
#include "engine/F_IniUnit.h"
#include "engine/wb_file.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysbutton.h"
#include "frame/wb_tagbutton.h"
#include "items/wb_itemform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "scene/world_map.h"
#include "shell/tables/item_table.h"
#include "shell/wb_game.h"
#include "text/CommonIni.h"
#include "testkit/chat_window.h"
#include "testkit/native_windows_recorder.h"
#include "testkit/own_man.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/stage_fixture.h"
#include "testkit/temp_folder.h"
#include "testkit/working_folder.h"
#include "testkit/wire_frames.h"
#include "tools/assistant/plug_in.h"
#include "tools/gm/gm_staff_classes.h"
#include "ui/cursor_tools.h"
#include "ui/hot_keys.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_player.h"

namespace {

constexpr uint8_t Alt = ssAlt, Ctrl = ssCtrl;

class WorldHotKeys : public StageFixture {
protected:
  void SetUp() override {
    StageFixture::SetUp();
    FSavedProgramFolder = ProgramFolder;
    ProgramFolder = Shots.Path();
    EnterWorld();
  }
  void TearDown() override {
    ProgramFolder = FSavedProgramFolder;
    StageFixture::TearDown();
  }
  void Key(uint16_t Key, uint8_t Shift = 0) { Form1->FormKeyDown(Key, Shift); }
  // The requests queued since the last call, in the order queued per queue.
  std::vector<std::string> Queued() {
    std::vector<std::string> all(Commute->FPriorityQueue.begin(), Commute->FPriorityQueue.end());
    all.insert(all.end(), Commute->FThrottledQueue.begin(), Commute->FThrottledQueue.end());
    Commute->FPriorityQueue.clear();
    Commute->FThrottledQueue.clear();
    return all;
  }
  void MakeGameMaster() {
    if (!OwnRole) OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FGameMaster = 1;
    OwnRole->FId = 1;
  }
  std::string LastNotice() {
    return QueuedNotices().empty() ? std::string() : QueuedNotices().back().Text;
  }

  TempFolder Shots;
  std::string FSavedProgramFolder;
};

}  // namespace

TEST_F(WorldHotKeys, EscFoldsAndUnfoldsTheInterface) {
  ASSERT_TRUE(ControlForm);
  ASSERT_TRUE(SysButtons[0]);
  EXPECT_FALSE(ControlForm->FGaugeFolded);
  Key(VK_ESCAPE);
  EXPECT_TRUE(ControlForm->FGaugeFolded);
  EXPECT_TRUE(ControlForm->FBarFolded);
  EXPECT_TRUE(SysButtons[0]->FFolded);
  Key(VK_ESCAPE);
  EXPECT_FALSE(ControlForm->FGaugeFolded);
}

// In a battle of kind 19 Esc closes the war display's ability menu and
// folds the interface all the same.
TEST_F(WorldHotKeys, EscInAWarBattleClosesTheAbilityMenuAndFoldsTheInterface) {
  ASSERT_TRUE(ControlForm && SysButtons[0]);
  DZ_Fight = std::make_unique<TDZ_Fight>();
  DZ_Fight->FBattleKind = 19;
  PutOwnMan(17001);
  DotaHeroSlots[1].PlayerId = OwnCharacterId();  // the own hero is shown
  Warkind19Form = std::make_unique<Tzov_Warkind_19_Form>();
  Warkind19Form->FViewedSlot = 1;
  Warkind19Form->FLearnMode = 1;
  Key(VK_ESCAPE);
  EXPECT_EQ(Warkind19Form->FLearnMode, 0);
  EXPECT_TRUE(SysButtons[0]->FFolded);
  EXPECT_TRUE(ControlForm->FGaugeFolded);
  EXPECT_TRUE(ControlForm->FBarFolded);
  Warkind19Form.reset();
  ClearDotaHeroSlots();
  DZ_Fight.reset();
}

TEST_F(WorldHotKeys, ScreenshotCopiesTheFramePresentedLast) {
  std::string error;
  ASSERT_TRUE(Application->InitializeDisplay(error)) << error;
  Display& display = *Application->GetDisplay();
  display.Frame().Fill(0xF800);  // red, presented
  display.Present();
  display.Frame().Fill(0x001F);  // blue, drawn after the flip
  Key('P', Alt);
  const std::string bytes = Files::ReadAll(ProgramFolder + "bmp10001.bmp");
  ASSERT_EQ(bytes.size(), 54u + 600 * 2400);
  // Pixel (400, 300), an even column: blue odd, green even, red odd.
  const size_t at = 54 + size_t(599 - 300) * 2400 + 400 * 3;
  EXPECT_EQ(uint8_t(bytes[at]), 1);
  EXPECT_EQ(uint8_t(bytes[at + 1]), 0);
  EXPECT_EQ(uint8_t(bytes[at + 2]), 255);
  // The information file went beside it.
  EXPECT_TRUE(Files::FileExists(ProgramFolder + "bmp10001.psf"));
}

// Names are held in GB whatever characters the player shows: the file
// keeps them as held (a BIG5-to-GB pass would turn 中国 into other
// characters), and only its head record tells the display setting.
TEST_F(WorldHotKeys, ScreenshotInformationKeepsTheNamesAsHeldInBothDisplaySettings) {
  std::string error;
  ASSERT_TRUE(Application->InitializeDisplay(error)) << error;
  ASSERT_TRUE(PlayerManager && SceneCtrl);
  const std::string own = GB("少侠"), npcName = GB("中国");
  PlayerRecord(1001).FName = own;
  PutOwnMan(1201, 400, 300).FPlayer = &PlayerRecord(1001);
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  if (!NPCManager) NPCManager = std::make_unique<Twb_NPCManager>();
  Twb_NPC& npc = *NPCManager->GetNpc(NPCManager->AddNpc(1, 300, npcName));
  npc.FPosX = 420;
  npc.FPosY = 310;
  npc.FVisible = 1;
  const int32_t savedType = ChineseType;
  for (const int32_t type : {0, 1}) {
    SCOPED_TRACE(type);
    ChineseType = type;
    for (const char* made : {"bmp10001.bmp", "bmp10001.psf"}) Files::DeleteFile(ProgramFolder + made);
    Key('P', Alt);
    const std::string info = Files::ReadAll(ProgramFolder + "bmp10001.psf");
    ASSERT_EQ(info.size(), 9472u);
    auto name = [&info](size_t Record) {
      const size_t at = Record * 37 + 12;
      const std::string stored = info.substr(at + 1, uint8_t(info[at]));
      return std::string(stored.rbegin(), stored.rend());
    };
    EXPECT_EQ(uint8_t(info[8]), type == 0 ? 202 : 193);
    EXPECT_EQ(name(4), own);
    EXPECT_EQ(name(5), npcName);
  }
  ChineseType = savedType;
}

TEST_F(WorldHotKeys, GameMasterRepeatAndHeadquartersKeysSendTheirRequests) {
  // Only for staff: another character's keys send nothing.
  MenuHandler->FGmTarget = 42;
  MenuHandler->FGmCommand = 5;
  MenuHandler->FGmValue = 300;
  Key('Z', Alt);
  Key(VK_HOME);
  EXPECT_TRUE(Queued().empty());

  MakeGameMaster();
  Key('Z', Alt);
  EXPECT_EQ(Queued(), std::vector<std::string>{Hex("73 2A 00 00 00 05 2C 01 01")});
  EXPECT_EQ(LastNotice(), GB("使用了GM 特异功能 锁帐号"));
  // Watching a battle again asks for it in the watching set-up.
  MenuHandler->FGmCommand = 17;
  ASSERT_FALSE(DZ);
  DZ = std::make_unique<TDZ>();
  Key('Z', Alt);
  DZ.reset();
  const std::vector<std::string> watch = Queued();
  ASSERT_EQ(watch.size(), 1u);
  EXPECT_EQ(watch[0].substr(0, 11), Hex("30 2A 00 00 00 01 06 02") + watch[0].substr(8, 1) + Hex("01 00"));
  EXPECT_EQ(LastNotice(), GB("使用了GM 特异功能 观战"));

  // Home: the headquarters defaults 9602 and 300 s, then what End stored.
  MenuHandler->FHqScene = 9500;
  MenuHandler->FHqSeconds = 0;
  Key(VK_HOME);
  EXPECT_EQ(Queued(), std::vector<std::string>{Hex("95 02 2C 01")});
  Key(VK_END);
  ASSERT_TRUE(TextInputForm && TextInputForm->FVisible);
  TextInputForm->FEditor->SetText("9607-60");
  TextInputForm->OKClick();
  Key(VK_HOME);
  EXPECT_EQ(Queued(), std::vector<std::string>{Hex("95 07 3C 00")});
}

// Command 19 repeated switches what the ground view of the command window
// switches: staff outside the view staff get the notice alone, view staff
// the men's name labels, inspectors also the scene's objects and the staff
// NPCs at once; a second time switches them back.
TEST_F(WorldHotKeys, GameMasterCommand19SwitchesTheGroundViewAsTheCommandWindowDoes) {
  ASSERT_TRUE(NPCManager && SceneHandle);
  const TGmStaffClasses savedClasses = GmStaffClasses;
  GmStaffClasses.ViewStaff = {{1, 5}, {401, 420}};
  GmStaffClasses.Inspectors = {{401, 420}};
  Twb_NPC& staff = *NPCManager->GetNpc(NPCManager->AddNpc(1, 41005, "staff"));
  Twb_NPC& other = *NPCManager->GetNpc(NPCManager->AddNpc(2, 30000, "other"));
  staff.FVisible = other.FVisible = 1;
  GmNameLabelsLow = 0;
  MenuHandler->FGmCommand = 19;
  MenuHandler->FGmTarget = 42;
  MakeGameMaster();
  struct Case {
    int32_t Id;
    uint8_t LabelsLow, StaffVisible;
    bool ShowObjects;
  };
  const Case cases[] = {
      {30, 0, 1, true},    // staff, neither view staff nor inspector
      {3, 1, 1, true},     // view staff: the labels only
      {3, 0, 1, true},     // and back
      {405, 1, 0, false},  // an inspector: all three
      {405, 0, 1, true},   // and back
  };
  for (const Case& c : cases) {
    OwnRole->FId = c.Id;
    Key('Z', Alt);
    EXPECT_EQ(LastNotice(), GB("使用了GM 特异功能 地表透明")) << c.Id;
    EXPECT_TRUE(Queued().empty()) << c.Id;
    EXPECT_EQ(GmNameLabelsLow, c.LabelsLow) << c.Id;
    EXPECT_EQ(staff.FVisible, c.StaffVisible) << c.Id;
    EXPECT_EQ(other.FVisible, 1) << c.Id;
    EXPECT_EQ(SceneHandle->FShowObjects, c.ShowObjects) << c.Id;
  }
  GmStaffClasses = savedClasses;
}

TEST_F(WorldHotKeys, F10AsksAGameMasterWhereToJumpAndSendsTheJump) {
  Key(VK_F10);  // not staff: no input
  EXPECT_FALSE(TextInputForm && TextInputForm->FVisible);
  MakeGameMaster();
  SceneCtrl->FSceneChangePending = 0;
  Key(VK_F10);
  ASSERT_TRUE(TextInputForm && TextInputForm->FVisible);
  TextInputForm->FEditor->SetText("1299-100-120");
  TextInputForm->OKClick();
  EXPECT_EQ(Queued(), std::vector<std::string>{Hex("9B 39 13 05 64 00 78 00")});
  EXPECT_EQ(SceneCtrl->FSceneChangePending, 1);
}

// F11 asks a game master for an event number; outside a battle that ends
// the key, in a battle the key goes on to the battle's menu handle as well.
TEST_F(WorldHotKeys, F11AsksAGameMasterForAnEventAndInABattleGoesOn) {
  DZ_Handle = std::make_unique<TDZ_Handle>();
  MakeGameMaster();
  Key(VK_F11);
  ASSERT_TRUE(TextInputForm && TextInputForm->FVisible);
  EXPECT_EQ(TextInputForm->FPrompt, "EvtNO:");
  EXPECT_EQ(DZ_Handle->FKey, 0);
  TextInputForm->CancelClick();
  DZ_Fight = std::make_unique<TDZ_Fight>();
  Key(VK_F11);
  EXPECT_TRUE(TextInputForm->FVisible);
  EXPECT_EQ(DZ_Handle->FKey, VK_F11);
  TextInputForm->CancelClick();
  DZ_Fight.reset();
  DZ_Handle.reset();
}

TEST_F(WorldHotKeys, CtrlMOpensTheWorldMapAndAnyKeyClosesIt) {
  Key('M', Ctrl);
  EXPECT_EQ(MenuHandler->FMapShown, 1);
  EXPECT_EQ(Queued(), std::vector<std::string>{"z"});
  Key('A');
  EXPECT_EQ(MenuHandler->FMapShown, 0);
  EXPECT_TRUE(Queued().empty());

  SceneCtrl->FMapNo = 9512;  // a farm
  Key('M', Ctrl);
  EXPECT_EQ(MenuHandler->FMapShown, 0);
  EXPECT_EQ(LastNotice(), GB("农场内无法使用地图"));
}

TEST_F(WorldHotKeys, AltSpaceStepsTheChatDisplayMode) {
  ASSERT_TRUE(NoteForm);
  const uint8_t before = NoteForm->FDisplayMode;
  Key(VK_SPACE, Alt);
  EXPECT_EQ(NoteForm->FDisplayMode, before % 3 + 1);
}

TEST_F(WorldHotKeys, FunctionKeysPressTheCommandCellsWhenTheCursorIsIdle) {
  ASSERT_TRUE(ControlForm && ControlForm->FChannelButton);
  Twb_TagButton& cell = *ControlForm->FCommandCells[0];
  cell.SetCode(1003);  // channel 3
  ControlForm->FVisible = true;
  MouseCursor->SetShape(22);  // the work cursor: only the free commands
  Key(VK_F1);
  EXPECT_NE(ControlForm->FChannelButton->FChannel, 3);
  cell.FState = 0;
  MouseCursor->SetShape(0);
  Key(VK_F1);
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 3);
}

TEST_F(WorldHotKeys, CtrlDigitsPressTheSystemButtons) {
  ASSERT_TRUE(SysButtons[2]);
  Key('3', Ctrl);
  EXPECT_EQ(SysButtons[2]->FFrame, 2);
  EXPECT_EQ(SysButtons[0]->FFrame, 0);
}

TEST_F(WorldHotKeys, AltJArmsTheLeapWithInnerPowerOnly) {
  ASSERT_TRUE(wb_Mans && wb_Mans->MyRole && OwnRole);
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  OwnRole->FNeili = 4;
  Key('J', Alt);
  EXPECT_EQ(LastNotice(), GB("内力不足"));
  EXPECT_EQ(wb_Mans->JumpMode, 0);
  OwnRole->FNeili = 5;
  Key('J', Alt);
  EXPECT_EQ(wb_Mans->JumpMode, 1);
}

TEST_F(WorldHotKeys, F12TogglesTheAssistantAndAGameMasterRereadsTheSettings) {
  ScopedNativeWindowsRecorder desktop;
  Form3 = std::make_unique<TForm3>();  // as the main block makes it
  AssistantEnabled = 1;
  TempFolder work;
  ScopedWorkingFolder cwd(work.Native());
  Files::CreateDirectory("setting");
  Files::WriteAllAtomic("setting\\Setting.ini", "[SpWugon]\r\nSp_Wugon_Open=1\r\n");
  SpWugonOpen = false;
  Key(VK_F12);
  EXPECT_TRUE(Form3->Visible());
  EXPECT_FALSE(SpWugonOpen);
  MakeGameMaster();
  Key(VK_F12);
  EXPECT_FALSE(Form3->Visible());
  EXPECT_TRUE(SpWugonOpen);
  SpWugonOpen = false;
  Form3.reset();
  AssistantEnabled = 0;
}

TEST_F(WorldHotKeys, AKeyAndAToolRegisteredByATestFolder) {
  // A feature outside the toolkit adds its key and its tool here alone.
  std::vector<std::string> seen;
  const THotKeyTable keys = HotKeys();
  const TCursorTools tools = CursorTools();
  HotKeys().Register({"test key", THotKeyRow::Later, 'Q', 'Q', Alt, [&](uint16_t, uint8_t) {
                        seen.push_back("key");
                        return THotKeyResult::Stop;
                      }});
  CursorTools().Register(95, {"test tool",
                              [&](int32_t, int32_t) {
                                seen.push_back("pick");
                                return true;
                              },
                              [&] { seen.push_back("cancel"); }});
  Key('Q', Alt);
  MouseCursor->SetShape(95);
  MouseCursor->BeginTargetPick(nullptr);
  MouseCursor->Pick(1, 0, 100, 100);
  MouseCursor->SetShape(95);
  MouseCursor->CancelPick();
  HotKeys() = keys;
  CursorTools() = tools;
  EXPECT_EQ(seen, (std::vector<std::string>{"key", "pick", "cancel"}));
}

TEST_F(WorldHotKeys, TheSeaDeparturePickGoesToTheCommandMenu) {
  ASSERT_TRUE(wb_Mans && wb_Mans->MyRole);
  MouseCursor->SetShape(49);
  MouseCursor->BeginTargetPick(nullptr);
  // The mouse more than 300 pixels from the own man.
  MenuHandler->FMouseX = 0;
  MenuHandler->FMouseY = 0;
  wb_Mans->MyRole->FPosX = (MapCtrl ? MapCtrl->FViewLeft : 0) + 500;
  wb_Mans->MyRole->FPosY = (MapCtrl ? MapCtrl->FViewTop : 0) + 500;
  MouseCursor->Pick(1, 0, 0, 0);
  EXPECT_EQ(LastNotice(), GB("距离太远，无法出海"));
  EXPECT_EQ(MouseCursor->FShape, 0);
}

TEST_F(WorldHotKeys, TheIntimacyPickSendsTheLoveMessageAndPicksAgainUntilItEnds) {
  ASSERT_TRUE(wb_Mans && wb_Mans->MyRole && CommandForm && OwnRole);
  Twb_Man& own = *wb_Mans->MyRole;
  Twb_Man& spouse = *wb_Mans->GetMan(wb_Mans->AddMan(2002));
  own.SetLook(1);
  spouse.SetLook(130);  // a woman
  spouse.FPosX = own.FPosX + 60;
  spouse.FPosY = own.FPosY;
  OwnRole->FSpouseId = 2002;
  // The server's answer to the intimacy start arms the pick.
  MouseCursor->SetShape(61);
  CommandForm->StartTargetPick();
  ASSERT_TRUE(MouseCursor->FPicking);
  MenuHandler->FHovered = &spouse;
  MouseCursor->FPicking = 0;  // as the press routing takes the pick
  MouseCursor->Pick(1, 0, 0, 0);
  EXPECT_EQ(Queued(), std::vector<std::string>{Hex("A3 09 D2 07 00 00")});
  EXPECT_EQ(MouseCursor->FShape, 61);
  EXPECT_TRUE(MouseCursor->FPicking);
  // A right press ends the action at the server and leaves the pick.
  MouseCursor->FPicking = 0;
  MouseCursor->CancelPick();
  EXPECT_EQ(Queued(), std::vector<std::string>{Hex("A3 0B")});
  EXPECT_EQ(MouseCursor->FShape, 0);
  EXPECT_EQ(MouseCursor->FLastPickShape, 0);
  // Armed again, a click on nobody ends the action: the end request, no
  // pick again.
  MouseCursor->SetShape(61);
  CommandForm->StartTargetPick();
  MenuHandler->FHovered = nullptr;
  MouseCursor->FPicking = 0;
  MouseCursor->Pick(1, 0, 0, 0);
  EXPECT_EQ(Queued(), std::vector<std::string>{Hex("A3 0B")});
  EXPECT_EQ(MouseCursor->FShape, 0);
  EXPECT_FALSE(MouseCursor->FPicking);
}

TEST_F(WorldHotKeys, APendingSharedListItemForgetsThePickAndTheRestTimeHidesTheInventory) {
  ASSERT_TRUE(Dorv_Form && ItemForm);
  for (const int32_t pending : {0, 3}) {
    Dorv_Form->FPendingSlot = pending;
    MouseCursor->SetShape(6);
    MouseCursor->BeginTargetPick(nullptr);
    MouseCursor->Pick(1, 0, 0, 0);
    EXPECT_EQ(MouseCursor->FLastPickShape, pending ? 0 : 6) << pending;
  }
  Dorv_Form->FPendingSlot = 0;
  MenuHandler->FocusControl(ItemForm.get());
  MenuHandler->FlushQueues();
  ASSERT_TRUE(ItemForm->FVisible);
  MouseCursor->SetShape(15);
  MouseCursor->ActionTimeUp();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(ItemForm->FVisible);
}

TEST_F(WorldHotKeys, AnItemAimedAtAnotherCharacterGoesOnHimAndLeavesTheBarAndTheBags) {
  ASSERT_TRUE(wb_Mans && wb_Mans->MyRole && OwnRole);
  Twb_Man& other = *wb_Mans->GetMan(wb_Mans->AddMan(2002));
  struct Case {
    int32_t Shape;
    uint16_t Item;
    bool OnOther;
    const char* Request;
  };
  // Their rows give the full charges the request carries.
  const ScopedItemRow firework(58590, 3001, 0, ""), ring(37380, 3002, 0, "");
  ItemTable[3001].FullCharges = 5;
  ItemTable[3002].FullCharges = 9;
  for (const Case& c : {Case{70, 58590, true, "98 96 0B 00 05 D2 07 00 00"},
                        Case{71, 37380, true, "98 96 12 00 09 D2 07 00 00"},
                        Case{70, 58590, false, nullptr}}) {
    OwnRole->FShortcuts[2].ItemId = int16_t(c.Item);
    MouseCursor->SetShape(c.Shape);
    MouseCursor->BeginTargetPick(nullptr);
    MouseCursor->FItemCode = c.Item;
    MouseCursor->FShortcutSlot = 2;
    MenuHandler->FHovered = c.OnOther ? static_cast<TMapObject*>(&other) : nullptr;
    MouseCursor->Pick(1, 0, 0, 0);
    EXPECT_EQ(Queued(), c.Request ? std::vector<std::string>{Hex(c.Request)}
                                  : std::vector<std::string>{})
        << c.Shape;
    EXPECT_EQ(OwnRole->FShortcuts[2].ItemId, c.OnOther ? 0 : int16_t(c.Item)) << c.Shape;
    EXPECT_EQ(MouseCursor->FShape, 0);
    EXPECT_EQ(MouseCursor->FLastPickShape, 0);
  }
  MenuHandler->FHovered = nullptr;
}

TEST_F(WorldHotKeys, TheGrillPickReachesOnlyANearFire) {
  ASSERT_TRUE(wb_Mans && wb_Mans->MyRole);
  const int32_t left = MapCtrl ? MapCtrl->FViewLeft : 0, top = MapCtrl ? MapCtrl->FViewTop : 0;
  wb_Mans->MyRole->FPosX = left + 60;
  wb_Mans->MyRole->FPosY = top + 80;
  for (const int32_t x : {0, 1}) {  // 100 pixels away, then 101
    QueuedNotices().clear();
    MouseCursor->SetShape(52);
    MouseCursor->BeginTargetPick(nullptr);
    MouseCursor->Pick(1, 0, 0, x == 0 ? 0 : -1);
    EXPECT_EQ(LastNotice(), x == 0 ? std::string() : GB("距离太远"));
    EXPECT_EQ(MouseCursor->FShape, 0);
    EXPECT_EQ(MouseCursor->FLastPickShape, 0);
  }
}
