// The global hot keys that the key-down event tests before the focused
// control, in their fixed order, and the screenshot of Alt+P.
#include <string>

#include "engine/wb_file.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/bitmap24.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "text/ChineseCharactersConvert.h"
#include "text/wb_tpu_chin.h"
#include "ui/hot_key_game.h"
#include "ui/toolkit_game.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"

THotKeyGame* HotKeyGame = nullptr;

namespace {

// The name the screenshots carry for the match server.
const char* const MatchServerName = "VOV_IDEriraz";

void Notice(const std::string& Text) {
  if (ToolkitGame) ToolkitGame->Notice(Text);
}

bool IsFunctionKey(uint16_t Key) { return Key >= VK_F1 && Key <= VK_F12; }

// The first of ProgramFolder + Prefix + n + ".bmp" (n from 10001 to 99999)
// that does not exist; empty when all do.
std::string FreeScreenshotName(const std::string& Prefix) {
  for (int32_t n = 10001; n <= 99999; ++n) {
    const std::string name = Prefix + std::to_string(n) + ".bmp";
    if (!Files::FileExists(name)) return name;
  }
  return std::string();
}

// The two texts in blue over the picture, through the bitmap fonts.
void DrawBlueText(Bitmap24& Picture, int32_t Y, const std::string& Text) {
  if (!ChineseRenderer || Text.empty()) return;
  Surface scratch(Picture.Width(), 16);
  ChineseRenderer->DrawText(0, 0, 0, 0x001F, 0, Picture.Width(), 16, Text, scratch, true);
  for (int32_t y = 0; y < scratch.Height(); ++y)
    for (int32_t x = 0; x < scratch.Width(); ++x)
      if (scratch.Pixel(x, y) != 0)
        if (uint8_t* p = Picture.Pixel(x, Y + y)) p[0] = 255, p[1] = 0, p[2] = 0;
}

// The mark: in every row the pixels alternate, from column 0, between blue
// odd, green even, red odd and the reverse. A byte is made odd by adding 1
// to an even value and even by taking 1 from an odd one, so none overflows.
void MarkParity(Bitmap24& Picture) {
  const auto odd = [](uint8_t& V) { if (!(V & 1)) ++V; };
  const auto even = [](uint8_t& V) { if (V & 1) --V; };
  for (int32_t y = 0; y < Picture.Height(); ++y)
    for (int32_t x = 0; x < Picture.Width(); ++x) {
      uint8_t* p = Picture.Pixel(x, y);
      if (x % 2 == 0) {
        odd(p[0]), even(p[1]), odd(p[2]);
      } else {
        even(p[0]), odd(p[1]), even(p[2]);
      }
    }
}

void TakeScreenshot(THotKeyGame& Game) {
  const bool named = Game.IsGameMaster() && Game.GmKeyAllowed(TGmKey::Screenshot) &&
                     Game.InBattle() && Game.BattleKind() == 6;
  const LocalTime now = CurrentClock().Now();
  const std::string address = Game.OnMatchServer() ? MatchServerName : Game.GameServerAddress();
  std::string file;
  if (named) {
    std::string server;
    if (Game.OnMatchServer()) {
      server = MatchServerName;
    } else if (MenuHandler) {
      // A missing or unreadable server list means no name; the screenshot
      // is still taken.
      try {
        MenuHandler->FindServerName(address, server);
      } catch (const Exception&) {
        server.clear();
      }
    }
    const std::string folder = std::to_string(now.Month) + "-" + std::to_string(now.Day) + "-" +
                               server + "-" + std::to_string(Game.BattleNumber());
    Files::ForceDirectories(ProgramFolder + folder);
    file = FreeScreenshotName(ProgramFolder + folder + "\\" + folder + "_");
  } else {
    file = FreeScreenshotName(ProgramFolder + "bmp");
  }
  if (file.empty()) return;

  const double stamp = EncodeDateTime(now);
  Bitmap24 picture = Game.PresentedFrame();
  DrawBlueText(picture, 0, DateTimeToDisplayText(stamp));
  DrawBlueText(picture, 16, address);
  MarkParity(picture);
  Game.ScreenshotTaken(file, Game.InBattle() ? 2 : 1, stamp);
  picture.SaveToFile(file);
}

// Alt+Z: the last game-master command again.
void RepeatGmCommand(Twb_MenuHandler& M, THotKeyGame& Game) {
  const std::string notice = GB("使用了GM 特异功能 ") + Game.GmCommandName(M.FGmCommand);
  if (MsgSender &&
      MsgSender->SendGmRepeat(M.FGmCommand, M.FGmTarget, uint16_t(M.FGmValue), M.FGmText,
                              M.FGmChar, Game.GmKeyAllowed(TGmKey::AltZInner))) {
    Notice(notice);
    return;
  }
  switch (M.FGmCommand) {
    case 10:
      Notice(notice);
      if (MsgSender) MsgSender->SendGmCommandWithValue(M.FGmTarget, 10, uint16_t(M.FGmValue));
      break;
    case 17:
      Notice(notice);
      Game.GmStartBattle(M.FGmTarget);
      break;
    case 19:
      Notice(notice);
      Game.GmToggleHidden(Game.GmKeyAllowed(TGmKey::AltZInner));
      break;
    default:
      break;
  }
}

}  // namespace

bool Twb_MenuHandler::HotKeyDown(uint16_t& Key, uint8_t Shift) {
  if (!HotKeyGame) return false;
  THotKeyGame& game = *HotKeyGame;
  if (game.KeysBlocked()) return true;
  const int32_t stage = game.Stage();
  if (stage == 0) {
    game.LeaveOpening();
    return true;
  }
  if (FMapShown) {
    FMapShown = 0;
    game.HideWorldMap();
    return true;
  }
  if (FShowMapShown) {
    FShowMapShown = 0;
    game.HideMazeMap();
    return true;
  }
  if (game.AssistantKeyHook(Key, Shift)) return true;
  if (Key == VK_ESCAPE) {
    if (stage == 3) game.FoldInterface();
    return true;
  }

  const bool alt = Shift & ssAlt, ctrl = Shift & ssCtrl;
  const bool battle = game.InBattle();
  const bool gm = game.IsGameMaster();
  Twb_Cursor* cursor = MouseCursor.get();

  if (alt && Key == VK_F4) game.SetClosingByAltF4();
  if (alt && Key == VK_SPACE) {
    game.StepChatMode();
    return true;
  }
  if (ctrl && Key == 'M' && !battle) {
    const int32_t map = game.MapCode();
    if (map >= 0 && map / 100 == 95) {
      Notice(GB("农场内无法使用地图"));
    } else {
      FMapShown = 1;
      game.OpenWorldMap();
      if (MsgSender) MsgSender->SendFamily7A();
    }
    return true;
  }
  if (alt && Key == 'P' && game.SceneExists()) {
    TakeScreenshot(game);
    return true;
  }
  if (alt && Key == 'J') {
    const bool picking = cursor && cursor->FPicking;
    if (game.CanLeap() && !FModal && !picking) {
      if (game.HasLeapPower())
        game.ArmLeap();
      else
        Notice(GB("内力不足"));
      return true;
    }
  }
  if (alt && Key == 'T' && gm && game.SceneExists()) {
    game.GmCommandOnTarget();
    return true;
  }
  if (alt && Key == 'Z' && gm && game.GmKeyAllowed(TGmKey::AltZ)) RepeatGmCommand(*this, game);
  if (Key == VK_CONTROL && cursor && cursor->FShape == 10) {
    cursor->SetShape(2);
    return true;
  }
  if (alt && IsFunctionKey(Key) && battle) {
    game.UseSkillHotkey(Key);
    return true;
  }
  if (ctrl && IsFunctionKey(Key) && battle) {
    game.UseArtHotkey(Key);
    return true;
  }
  if (Key >= VK_F1 && Key <= VK_F8) {
    const int32_t slot = Key - VK_F1 + 1;
    const int32_t item = game.ShortcutItem(slot);
    const bool free = item == 1010 || item == 2024;
    const bool idle = cursor && !cursor->FPicking && !cursor->FLocked && !FModal &&
                      cursor->FShape != 22 && game.ControlPanelShown();
    if (free || idle) game.PressShortcut(slot);
    return true;
  }
  if (Key == VK_F9 && gm && game.GmKeyAllowed(TGmKey::F9)) {
    game.OpenGmWindow();
    return true;
  }
  if (Key == VK_F10 && gm && game.SceneExists() && game.GmKeyAllowed(TGmKey::F10)) {
    game.AskJumpToScene();
    return true;
  }
  if (Key == VK_F11 && gm && game.SceneExists() && game.GmKeyAllowed(TGmKey::F11)) {
    game.AskRunEvent();
    if (!battle) return true;
  }
  if (Key == VK_F12 && stage == 3) {
    game.ToggleAssistant(gm);
    return true;
  }
  if (alt && Key >= '1' && Key <= '8' && stage == 3 && game.ControlPanelShown()) {
    // Alt+1 to Alt+6: slots 9 to 14; Alt+7 and Alt+8: the extra buttons.
    game.RightPressPanelSlot(Key - '1' + 9);
    return true;
  }
  if (ctrl && Key >= '1' && Key <= '5' && !battle && !game.PracticeWindowOpen() && !FModal) {
    game.PressSystemButton(Key - '1' + 1);
    return true;
  }
  const bool hqKeys = gm && game.GmKeyAllowed(TGmKey::EndHome) && !battle;
  if (Key == VK_END && hqKeys) game.AskHqScene();
  if (Key == VK_HOME && hqKeys) {
    if (FHqScene < 9601 || FHqScene > 9613) FHqScene = 9602;
    if (FHqSeconds <= 0) FHqSeconds = 300;
    if (MsgSender) MsgSender->SendGmHqScene(FHqScene, uint16_t(FHqSeconds));
    game.SetWaitingForHq();
  }
  return false;
}
