// Feeds the fuzz bytes to the per-character settings as one of their files
// (the first byte picks which), then loads the settings and saves them back,
// places the money buttons from their file and fills the item look-up
// suggestions from theirs. No list may hold more entries than the file has
// bytes for, or than its bound; no button may leave the screen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/wb_file.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysbutton.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/temp_folder.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_menu_controls.h"
#include "world/wb_player.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

const char* const FileNames[] = {"gn30000000007.prl", "hox0000000007.stp",  "hox00000000007.frd",
                                 "hox0000000007.txt", "hox00000000007.txt", "Die0000000007.note",
                                 "music7.set",        "Menu7.set",          "bk0000000007.txt",
                                 "MoneyBtn7.prl",     "LookUpItem.txt"};
constexpr int FileCount = sizeof FileNames / sizeof FileNames[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TempFolder folder;
  static const bool made = Files::ForceDirectories(folder.Path() + "prlfile");
  (void)made;
  if (size < 1) return 0;
  DataFolder = folder.Path();
  // No connection: the switches are not sent (a connection left in a global
  // would outlive the socket registry at exit).
  if (!OwnRole) {
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 7;
    ControlForm = std::make_unique<Twb_ControlForm>();
    for (int32_t i = 0; i < SysButtonCount; ++i) SysButtons[i] = std::make_unique<Twb_SysButton>(i);
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PlayerManager->GetPlayer(PlayerManager->Add(250))->FName = "gm";
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    StageCtrl->FOwnId = 7;
    StageCtrl->CreateMoneyButtons();
    std::atexit([] { StageCtrl.reset(); });
  }
  const std::string prl = folder.Path() + "prlfile\\";
  for (const char* name : FileNames) Files::DeleteFile(prl + name);
  const int which = data[0] % FileCount;
  const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
  Files::WriteAllAtomic(prl + FileNames[which], file);
  const size_t bytes = file.size();

  GameSet = std::make_unique<Twb_GameSet>();
  try {
    GameSet->Load(prl + FileNames[0]);
    Check(GameSet->FDeathList.size() <= bytes / 256);
    Check(GameSet->FBlockIds.size() <= bytes / 2 + 1);
    Check(GameSet->FFriendNames.size() <= bytes / 2 + 1);
    Check(GameSet->FCommandPage >= 1 && GameSet->FCommandPage <= 9);
    GameSet->Save(prl + FileNames[0]);
    Check(Files::FileSize(prl + FileNames[0]) == GameSetFileSize);
  } catch (const Exception&) {
    // A refused file is a correct answer.
  }
  StageCtrl->LoadMoneyButtons();
  for (const auto& button : StageCtrl->FMoneyButtons) {
    const TRect place = button->ScreenRect();
    Check(place.Left >= 0 && place.Top >= 0 && place.Right <= 800 && place.Bottom <= 600);
  }
  TDorv_TextInputForm lookUp(4);
  Check(lookUp.FList->size() <= MaxLookUpItems && lookUp.FList->size() <= bytes + 1);
  return 0;
}
