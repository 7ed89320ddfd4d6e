// Feeds the fuzz bytes to the per-character settings as one of their files
// (the first byte picks which), then loads the settings and saves them back.
// No list may hold more entries than the file has bytes for.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/wb_file.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysbutton.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"
#include "testkit/temp_folder.h"
#include "world/wb_player.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

const char* const FileNames[] = {"gn30000000007.prl", "hox0000000007.stp",  "hox00000000007.frd",
                                 "hox0000000007.txt", "hox00000000007.txt", "Die0000000007.note",
                                 "music7.set",        "Menu7.set",          "bk0000000007.txt"};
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
  return 0;
}
