#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/toolkit_harness.h"
#include "testkit/wire_frames.h"
#include "ui/hot_key_game.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"

namespace {

constexpr uint8_t Alt = ssAlt, Ctrl = ssCtrl;

// The game as the hot-key tests set it up: the world stage on map 9612,
// no battle; what the keys asked is recorded in order.
class FakeHotKeyGame : public THotKeyGame {
public:
  FakeHotKeyGame() { HotKeyGame = this; }
  ~FakeHotKeyGame() override { HotKeyGame = nullptr; }

  int32_t StageNumber = 3;
  int32_t Map = 9612;
  bool Battle = false;
  int32_t Kind = 0;
  bool Gm = false;
  bool PanelShown = true;
  int32_t SlotItem = 0;
  std::vector<std::string> Calls;

  bool KeysBlocked() override { return false; }
  int32_t Stage() override { return StageNumber; }
  bool SceneExists() override { return StageNumber == 3; }
  bool InBattle() override { return Battle; }
  int32_t BattleKind() override { return Kind; }
  int32_t BattleNumber() override { return 321; }
  int32_t MapCode() override { return Map; }
  bool IsGameMaster() override { return Gm; }
  bool GmKeyAllowed(TGmKey) override { return Gm; }
  bool ControlPanelShown() override { return PanelShown; }
  int32_t ShortcutItem(int32_t) override { return SlotItem; }
  bool CanLeap() override { return true; }
  std::string GameServerAddress() override { return "10.0.0.1"; }
  std::string GmCommandName(uint8_t Command) override { return "cmd" + std::to_string(Command); }

  void HideWorldMap() override { Calls.push_back("hide map"); }
  void OpenWorldMap() override { Calls.push_back("open map"); }
  void FoldInterface() override { Calls.push_back("fold"); }
  void SetClosingByAltF4() override { Calls.push_back("closing"); }
  void PressShortcut(int32_t Slot) override { Calls.push_back("slot " + std::to_string(Slot)); }
  void AskRunEvent() override { Calls.push_back("event"); }
  void GmStartBattle(int32_t Target) override { Calls.push_back("battle " + std::to_string(Target)); }
  void SetWaitingForHq() override { Calls.push_back("waiting"); }
  void ScreenshotTaken(const std::string&, int32_t Kind, double) override {
    Calls.push_back("info " + std::to_string(Kind));
  }
};

class HotKeyTest : public ::testing::Test {
protected:
  HotKeyTest() {
    FSavedProgramFolder = ProgramFolder;
    ProgramFolder = H.Folder.Path();
  }
  ~HotKeyTest() override { ProgramFolder = FSavedProgramFolder; }

  bool Press(uint16_t Key, uint8_t Shift = 0) { return MenuHandler->HotKeyDown(Key, Shift); }
  // The blue, green and red bytes of pixel (X, Y) of a bottom-up 24-bit BMP.
  static std::vector<int> BmpPixel(const std::string& Bytes, int32_t X, int32_t Y) {
    const size_t row = 54 + size_t(599 - Y) * 2400 + size_t(X) * 3;
    return {uint8_t(Bytes[row]), uint8_t(Bytes[row + 1]), uint8_t(Bytes[row + 2])};
  }

  ToolkitHarness H;
  FakeToolkitGame Toolkit;
  FakeHotKeyGame Game;
  ScopedRequestBuilder Requests;
  std::string FSavedProgramFolder;
};

}  // namespace

TEST_F(HotKeyTest, AnyKeyClosesTheOpenedMapAndDoesNothingElse) {
  struct Case {
    uint16_t Key;
    uint8_t Shift;
  } cases[] = {{'A', 0}, {VK_ESCAPE, 0}, {VK_F1, 0}, {'P', Alt}, {'M', Ctrl}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key);
    MenuHandler->FMapShown = 1;
    Game.Calls.clear();
    EXPECT_TRUE(Press(c.Key, c.Shift));
    EXPECT_EQ(MenuHandler->FMapShown, 0);
    EXPECT_EQ(Game.Calls, std::vector<std::string>{"hide map"});
    EXPECT_TRUE(Requests.Queued().empty());
  }
}

TEST_F(HotKeyTest, EscFoldsOnlyInTheWorld) {
  Game.StageNumber = 1;
  EXPECT_TRUE(Press(VK_ESCAPE));
  EXPECT_TRUE(Game.Calls.empty());
  Game.StageNumber = 3;
  EXPECT_TRUE(Press(VK_ESCAPE));
  EXPECT_EQ(Game.Calls, std::vector<std::string>{"fold"});
}

TEST_F(HotKeyTest, CtrlMOpensTheMapExceptOnFarmsAndInBattle) {
  Game.Map = 9512;
  EXPECT_TRUE(Press('M', Ctrl));
  EXPECT_EQ(Toolkit.Notices, std::vector<std::string>{GB("农场内无法使用地图")});
  EXPECT_EQ(MenuHandler->FMapShown, 0);
  EXPECT_TRUE(Requests.Queued().empty());

  Game.Map = 9612;
  EXPECT_TRUE(Press('M', Ctrl));
  EXPECT_EQ(MenuHandler->FMapShown, 1);
  EXPECT_EQ(Game.Calls, std::vector<std::string>{"open map"});
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{"z"});

  MenuHandler->FMapShown = 0;
  Game.Battle = true;
  EXPECT_FALSE(Press('M', Ctrl));
  EXPECT_EQ(MenuHandler->FMapShown, 0);
}

TEST_F(HotKeyTest, ScreenshotTakesTheNextFreeNumberAndMarksThePixels) {
  Files::CreateEmptyFile(ProgramFolder + "bmp10001.bmp");
  Files::CreateEmptyFile(ProgramFolder + "BMP10002.bmp");
  EXPECT_TRUE(Press('P', Alt));
  ASSERT_TRUE(Files::FileExists(ProgramFolder + "bmp10003.bmp"));
  EXPECT_EQ(Game.Calls, std::vector<std::string>{"info 1"});

  // The frame is black: below the texts the rows alternate between the two
  // patterns from column 0.
  const std::string bytes = Files::ReadAll(ProgramFolder + "bmp10003.bmp");
  ASSERT_EQ(bytes.size(), 54u + 600 * 2400);
  for (int32_t y : {40, 599})
    for (int32_t x : {0, 2, 798}) {
      EXPECT_EQ(BmpPixel(bytes, x, y), (std::vector<int>{1, 0, 1})) << x << "," << y;
      EXPECT_EQ(BmpPixel(bytes, x + 1, y), (std::vector<int>{0, 1, 0})) << x + 1 << "," << y;
    }
  // The date and time are written in blue at the top.
  int32_t blue = 0;
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 200; ++x) blue += BmpPixel(bytes, x, y)[0] >= 254;
  EXPECT_GT(blue, 0);
}

TEST_F(HotKeyTest, NamedScreenshotWithoutServerListIsStillSaved) {
  // A game master's screenshot during a battle of kind 6 goes to a folder
  // named by date, server and battle; a missing server list names no server.
  Game.Gm = true;
  Game.Battle = true;
  Game.Kind = 6;
  EXPECT_TRUE(Press('P', Alt));
  const LocalTime now = CurrentClock().Now();
  const std::string folder =
      std::to_string(now.Month) + "-" + std::to_string(now.Day) + "--321";
  EXPECT_TRUE(Files::FileExists(ProgramFolder + folder + "\\" + folder + "_10001.bmp"));
  EXPECT_EQ(Game.Calls, std::vector<std::string>{"info 2"});
}

TEST_F(HotKeyTest, GameMasterRepeatAndHeadquartersKeysGoOn) {
  Game.Gm = true;
  MenuHandler->FGmCommand = 5;
  MenuHandler->FGmTarget = 42;
  MenuHandler->FGmValue = 300;
  EXPECT_FALSE(Press('Z', Alt));  // the key goes on to the generic path
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("73 2A 00 00 00 05 2C 01 01")});
  EXPECT_EQ(Toolkit.Notices, std::vector<std::string>{GB("使用了GM 特异功能 ") + "cmd5"});

  Requests.Clear();
  MenuHandler->FGmCommand = 17;
  EXPECT_FALSE(Press('Z', Alt));
  EXPECT_TRUE(Requests.Queued().empty());
  EXPECT_EQ(Game.Calls, std::vector<std::string>{"battle 42"});

  // Home: the headquarters defaults 9602 and 300 s.
  Game.Calls.clear();
  MenuHandler->FHqScene = 9500;
  MenuHandler->FHqSeconds = 0;
  EXPECT_FALSE(Press(VK_HOME));
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("95 02 2C 01")});
  EXPECT_EQ(MenuHandler->FHqScene, 9602);
  EXPECT_EQ(MenuHandler->FHqSeconds, 300);
  EXPECT_EQ(Game.Calls, std::vector<std::string>{"waiting"});

  Requests.Clear();
  MenuHandler->FHqScene = 9607;
  MenuHandler->FHqSeconds = 60;
  Press(VK_HOME);
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("95 07 3C 00")});

  // Not for other characters.
  Requests.Clear();
  Game.Gm = false;
  EXPECT_FALSE(Press(VK_HOME));
  EXPECT_FALSE(Press('Z', Alt));
  EXPECT_TRUE(Requests.Queued().empty());
}

TEST_F(HotKeyTest, AltF4FallsThroughToShortcutFourAndF11GoesOnInBattle) {
  EXPECT_TRUE(Press(VK_F4, Alt));
  EXPECT_EQ(Game.Calls, (std::vector<std::string>{"closing", "slot 4"}));

  Game.Calls.clear();
  Game.Gm = true;
  EXPECT_TRUE(Press(VK_F11));
  Game.Battle = true;
  EXPECT_FALSE(Press(VK_F11));
  EXPECT_EQ(Game.Calls, (std::vector<std::string>{"event", "event"}));
}

TEST_F(HotKeyTest, ShortcutKeysWaitForAnIdleCursorUnlessTheItemIsAlwaysUsable) {
  MouseCursor->SetShape(22);  // the work cursor
  EXPECT_TRUE(Press(VK_F1));
  EXPECT_TRUE(Game.Calls.empty());
  for (int32_t item : {1010, 2024}) {
    Game.SlotItem = item;
    Press(VK_F1);
  }
  EXPECT_EQ(Game.Calls, (std::vector<std::string>{"slot 1", "slot 1"}));

  Game.Calls.clear();
  Game.SlotItem = 0;
  MouseCursor->SetShape(0);
  Press(VK_F1 + 7);
  EXPECT_EQ(Game.Calls, std::vector<std::string>{"slot 8"});
}

TEST_F(HotKeyTest, LeapWithoutInnerPowerAndTheCtrlPointer) {
  EXPECT_TRUE(Press('J', Alt));
  EXPECT_EQ(Toolkit.Notices, std::vector<std::string>{GB("内力不足")});

  MouseCursor->SetShape(10);
  EXPECT_TRUE(Press(VK_CONTROL, Ctrl));
  EXPECT_EQ(MouseCursor->FShape, 2);
  EXPECT_FALSE(Press(VK_CONTROL, Ctrl));  // only the shape 10 swaps
}
