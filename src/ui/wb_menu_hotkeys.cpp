// The key-down's first tests: the stage, then the hot keys their owners
// registered (ui/hot_keys.h); the toolkit's own Ctrl key; the screenshot
// that Alt+P takes.
#include <string>

#include "engine/wb_file.h"
#include "platform/app.h"
#include "platform/bitmap24.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "text/ChineseCharactersConvert.h"
#include "text/wb_tpu_chin.h"
#include "ui/hot_key_game.h"
#include "ui/hot_keys.h"
#include "ui/screenshot.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"

THotKeyGame* HotKeyGame = nullptr;

namespace {

// The name the screenshots carry for the match server.
const char* const MatchServerName = "VOV_IDEriraz";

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

}  // namespace

void TakeScreenshot(TScreenshot& Shot) {
  const LocalTime now = CurrentClock().Now();
  const std::string address = Shot.OnMatchServer ? MatchServerName : Shot.ServerAddress;
  std::string file;
  if (Shot.Named) {
    std::string server;
    if (Shot.OnMatchServer) {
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
                               server + "-" + std::to_string(Shot.BattleNumber);
    Files::ForceDirectories(ProgramFolder + folder);
    file = FreeScreenshotName(ProgramFolder + folder + "\\" + folder + "_");
  } else {
    file = FreeScreenshotName(ProgramFolder + "bmp");
  }
  if (file.empty()) return;

  const double stamp = EncodeDateTime(now);
  Bitmap24& picture = Shot.Frame;
  DrawBlueText(picture, 0, DateTimeToDisplayText(stamp));
  DrawBlueText(picture, 16, address);
  MarkParity(picture);
  if (Shot.Taken) Shot.Taken(file, Shot.InBattle ? 2 : 1, stamp);
  picture.SaveToFile(file);
}

void RegisterToolkitHotKeys(THotKeyTable& Keys) {
  // Ctrl held over the PK cursor shows shape 2; releasing Ctrl restores 10.
  Keys.Register({"ctrl cursor", THotKeyRow::CtrlKey, VK_CONTROL, VK_CONTROL, 0,
                 [](uint16_t, uint8_t) {
                   Twb_Cursor* cursor = MouseCursor.get();
                   if (!cursor || cursor->FShape != 10) return THotKeyResult::Pass;
                   cursor->SetShape(2);
                   return THotKeyResult::Stop;
                 }});
}

bool Twb_MenuHandler::HotKeyDown(uint16_t& Key, uint8_t Shift) {
  if (!HotKeyGame) return false;
  THotKeyGame& game = *HotKeyGame;
  if (game.KeysBlocked()) return true;
  if (game.Stage() == 0) {
    game.LeaveOpening();
    return true;
  }
  return HotKeys().Route(Key, Shift);
}
