// The global hot keys end to end: the headless stage plays the gateway
// scenario "hot_keys" after the world entry. Each key goes through the main
// form's key-down to the key its owner registered; the gateway checks every
// request byte for byte. A frame of each step is written as a picture.
#include <gtest/gtest.h>

#include <string>

#include "engine/F_IniUnit.h"
#include "frame/wb_controlform.h"
#include "frame/wb_tagbutton.h"
#include "platform/app.h"
#include "platform/files.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_game.h"
#include "testkit/gateway_process.h"
#include "testkit/window_loopback.h"
#include "tools/assistant/plug_in.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

class HotKeysLoopback : public WindowLoopback {
protected:
  void Key(uint16_t Key, uint8_t Shift = 0) { Form1->FormKeyDown(Key, Shift); }
  // The step's requests went out and its frame is written.
  void Step(GatewayProcess& Gateway, const std::string& Name) {
    ASSERT_TRUE(RunUntil(Flushed)) << Gateway.Output();
    WriteFrame("hot_keys_" + Name + ".png");
  }
};

TEST_F(HotKeysLoopback, MapCommandCellLeapSettingsHeadquartersAndGameMasterRepeat) {
  GatewayProcess gateway(GatewayScenario("hot_keys"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  UseSampleLooks();
  ASSERT_TRUE(OwnRole && ControlForm && wb_Mans && wb_Mans->MyRole);

  // Ctrl+M: the world map and its query; any key closes it again.
  Key('M', ssCtrl);
  EXPECT_EQ(MenuHandler->FMapShown, 1);
  Step(gateway, "1_world_map");
  Key('A');
  EXPECT_EQ(MenuHandler->FMapShown, 0);

  // F1: the first command cell, holding the command 2025.
  ControlForm->FCommandCells[0]->SetCode(2025);
  Key(VK_F1);
  EXPECT_EQ(ControlForm->FCommandCells[0]->FState, 1);  // pressed
  Step(gateway, "2_command_cell");

  // Alt+J with the leap item worn arms the jump for the next ground click.
  // The sample scene is a town: the leap needs the ground of an open map.
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  OwnRole->FEquipment[3].ItemId = int16_t(uint16_t(45307));
  Key('J', ssAlt);
  EXPECT_EQ(wb_Mans->JumpMode, 1);
  Step(gateway, "3_leap");

  // A game master: F12 reads the changed settings file again and shows the
  // assistant; Home and Alt+Z send their requests.
  OwnRole->FGameMaster = 1;
  OwnRole->FId = 1;
  Files::CreateDirectory("setting");
  Files::WriteAllAtomic("setting\\Setting.ini", "[SpWugon]\r\nSp_Wugon_Open=1\r\n");
  const bool savedOpen = SpWugonOpen;
  SpWugonOpen = false;
  Form3 = std::make_unique<TForm3>();  // as the main block makes it
  Key(VK_F12);
  EXPECT_TRUE(SpWugonOpen);
  EXPECT_TRUE(Form3->FVisible);
  SpWugonOpen = savedOpen;
  Form3.reset();
  MenuHandler->FHqScene = 0;
  MenuHandler->FHqSeconds = 0;
  Key(VK_HOME);
  Step(gateway, "4_headquarters");
  MenuHandler->FGmTarget = 42;
  MenuHandler->FGmCommand = 5;
  MenuHandler->FGmValue = 300;
  Key('Z', ssAlt);
  Step(gateway, "5_gm_repeat");

  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
