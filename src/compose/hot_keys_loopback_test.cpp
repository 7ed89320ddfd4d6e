// The global hot keys end to end: the headless stage plays the gateway
// scenario "hot_keys" after the world entry. Each key goes through the main
// form's key-down to the key its owner registered; the gateway checks every
// request byte for byte, so a key that sends nothing where it should, or
// something where it should not, breaks the order. A frame of each step is
// written as a picture.
#include <gtest/gtest.h>

#include <string>

#include "chat/wb_noteform.h"
#include "engine/F_IniUnit.h"
#include "engine/wb_graph.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysbutton.h"
#include "frame/wb_sysform.h"
#include "frame/wb_tagbutton.h"
#include "items/wb_itemform.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "role/wb_infoform.h"
#include "role/wb_role.h"
#include "role/wb_wugonform.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_game.h"
#include "testkit/gateway_process.h"
#include "testkit/window_loopback.h"
#include "tools/assistant/plug_in.h"
#include "skills/advanced/HighLevelSkill.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

constexpr uint16_t Medicine = 31001, Pick = 45001;

class HotKeysLoopback : public WindowLoopback {
protected:
  void TearDown() override {
    HighLevelSkill.reset();
    WindowLoopback::TearDown();
  }
  void Key(uint16_t Key, uint8_t Shift = 0) { Form1->FormKeyDown(Key, Shift); }
  // The step's requests went out and its frame is written.
  void Step(GatewayProcess& Gateway, const std::string& Name) {
    ASSERT_TRUE(RunUntil(Flushed)) << Gateway.Output();
    WriteFrame("hot_keys_" + Name + ".png");
  }
  // The bag-3 place of the Nth piece of Code (from 0); -1 when there is none.
  static int PlaceOf(uint16_t Code, int Nth) {
    for (int place = 0; place < Twb_Role::BagPlaces; ++place)
      if (uint16_t(OwnRole->FBag3[place].ItemId) == Code && Nth-- == 0) return place;
    return -1;
  }
  // The commands the player allows himself are counted per second: a step
  // of many starts on a fresh second.
  static void NextSecond() { TickClock += 1001; }
};

TEST_F(HotKeysLoopback, EveryKeyFromPressToRequestOrWindow) {
  GatewayProcess gateway(GatewayScenario("hot_keys"));
  UseSampleItems();
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] {
    return OwnRole->CountItem(Medicine) == 7 && OwnRole->CountItem(Pick) == 1;
  })) << gateway.Output();
  ASSERT_TRUE(OwnRole && ControlForm && ControlForm->FVisible && wb_Mans && wb_Mans->MyRole);

  // Ctrl+M: the world map and its query; any key closes it again.
  Key('M', ssCtrl);
  EXPECT_EQ(MenuHandler->FMapShown, 1);
  Step(gateway, "01_world_map");
  Key('A');
  EXPECT_EQ(MenuHandler->FMapShown, 0);

  // F1 ... F8 press the command cells, each holding a command that sends
  // its request at once: the refuse-receive list (2025), the house tax
  // (2023), the book boy dismissed and hired (2037, 2036), the porter
  // dismissed (2034), then three more of the first two. A cell keeps the
  // code before the tab's remapping.
  const int32_t cells[Twb_ControlForm::CellCount] = {2022, 2030, 2027, 2026,
                                                     2025, 2030, 2022, 2030};
  for (int i = 0; i < Twb_ControlForm::CellCount; ++i)
    ControlForm->FCommandCells[i]->SetCode(cells[i]);
  OwnRole->FBookBoyHired = 1;
  EXPECT_EQ(OwnRole->FMoney, 5000u);  // from the world entry (123)
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  HighLevelSkill->FPorterTarget = 1;  // the porter carries to the bank
  NextSecond();
  for (uint16_t key = VK_F1; key < VK_F1 + 4; ++key) Key(key);
  NextSecond();
  for (uint16_t key = VK_F1 + 4; key <= VK_F8; ++key) Key(key);
  for (int i = 0; i < Twb_ControlForm::CellCount; ++i)
    EXPECT_EQ(ControlForm->FCommandCells[i]->FState, 1) << "F" << i + 1;
  Step(gateway, "02_command_cells");

  // Alt+1 ... Alt+8 use the shortcut cells: six medicines, the pick (taken
  // in hand for a work spot: no request), a medicine. A right press then
  // cancels the work cursor and the pick goes back to the bag.
  for (int i = 0; i < Twb_ControlForm::CellCount; ++i) {
    const int place = i == 6 ? PlaceOf(Pick, 0) : PlaceOf(Medicine, i < 6 ? i : 6);
    ASSERT_GE(place, 0) << i;
    OwnRole->SetShortcut(i, 3, place);
  }
  for (uint16_t key = '1'; key <= '8'; ++key) {
    NextSecond();
    Key(key, ssAlt);
  }
  const int pick = PlaceOf(Pick, 0);
  EXPECT_EQ(OwnRole->FWorkTool, Pick);
  EXPECT_EQ(OwnRole->FBag3[pick].State, 4);
  EXPECT_EQ(MouseCursor->FShape, 20);
  Step(gateway, "03_shortcut_cells");
  MenuHandler->MouseDown(mbRight, 0, 400, 120);
  MenuHandler->MouseUp(mbRight, 0, 400, 120);
  EXPECT_EQ(OwnRole->FBag3[pick].State, 0);
  EXPECT_EQ(MouseCursor->FShape, 0);

  // Ctrl+1 ... Ctrl+5 press the system buttons: the arts, the character,
  // the inventory, the command menu and the system menu.
  // A window may be made on its first opening: each is looked up after
  // its key.
  const auto window = [](uint16_t Key) -> const Twb_GrBasic* {
    switch (Key) {
      case '1': return WugonForm.get();
      case '2': return InfoForm.get();
      case '3': return ItemForm.get();
      case '4': return CommandForm.get();
      default: return SysForm.get();
    }
  };
  for (uint16_t key = '1'; key <= '5'; ++key) {
    TickClock += 300;
    Key(key, ssCtrl);
    MenuHandler->FlushQueues();
    const Twb_GrBasic* shown = window(key);
    ASSERT_TRUE(shown) << "Ctrl+" << char(key);
    EXPECT_TRUE(shown->FVisible) << "Ctrl+" << char(key);
    Step(gateway, std::string("04_system_button_") + char(key));
  }
  MenuHandler->HideForm(SysForm.get());
  MenuHandler->FlushQueues();

  // Alt+Space steps the chat window's display mode.
  const uint8_t mode = NoteForm->FDisplayMode;
  Key(VK_SPACE, ssAlt);
  EXPECT_EQ(NoteForm->FDisplayMode, mode % 3 + 1);

  // Alt+J with the leap item worn arms the jump; the next frame draws its
  // range and a press on the ground three cells above him, clear of the
  // chat window, leaps there. The sample scene is a town: the leap needs
  // the ground of an open map.
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  OwnRole->FEquipment[3].ItemId = int16_t(uint16_t(45307));
  Key('J', ssAlt);
  EXPECT_EQ(wb_Mans->JumpMode, 1);
  if (!BackBuffer) {
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  MenuHandler->BeginFrame();
  SceneCtrl->Draw();
  EXPECT_EQ(wb_Mans->JumpRange, 12);
  const int32_t leapX = wb_Mans->MyRole->FPosX - (MapCtrl ? MapCtrl->FViewLeft : 0);
  const int32_t leapY = wb_Mans->MyRole->FPosY - 3 * 16 - (MapCtrl ? MapCtrl->FViewTop : 0);
  Press(leapX, leapY);
  EXPECT_EQ(wb_Mans->JumpMode, 0);
  Step(gateway, "05_leap");

  // Alt+P: the screenshot, in the program folder.
  Key('P', ssAlt);
  EXPECT_TRUE(Files::FileExists(ProgramFolder + "bmp10001.bmp"));

  // A game master: F12 reads the changed settings file again and shows the
  // assistant; End asks for the headquarters scene that Home then sends;
  // Alt+Z repeats the last game-master command.
  OwnRole->FGameMaster = 1;
  OwnRole->FId = 1;
  Files::CreateDirectory("setting");
  Files::WriteAllAtomic("setting\\Setting.ini", "[SpWugon]\r\nSp_Wugon_Open=1\r\n");
  const bool savedOpen = SpWugonOpen;
  SpWugonOpen = false;
  Form3 = std::make_unique<TForm3>();  // as the main block makes it
  Key(VK_F12);
  EXPECT_TRUE(SpWugonOpen);
  // The server did not switch the assistant on: only its notice.
  EXPECT_FALSE(Form3->Visible());
  EXPECT_TRUE(Noticed("内挂功能暂时未开放"));
  SpWugonOpen = savedOpen;
  Form3.reset();
  Key(VK_END);
  ASSERT_TRUE(TextInputForm && TextInputForm->FVisible);
  TextInputForm->FEditor->SetText("9607-60");
  PressMiddle(*TextInputForm->FOKButton);
  Key(VK_HOME);
  Step(gateway, "06_headquarters");
  MenuHandler->FGmTarget = 42;
  MenuHandler->FGmCommand = 5;
  MenuHandler->FGmValue = 300;
  Key('Z', ssAlt);
  Step(gateway, "07_gm_repeat");

  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
