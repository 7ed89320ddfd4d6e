// The per-character files at the orderly end.
#include <cstdio>

#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "role/wb_role.h"
#include "shell/wb_game.h"
#include "shell/wb_gameset.h"

namespace {

std::string Digits(int32_t Value, int Width) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%.*d", Width, Value);
  return buffer;
}

// Moves a file into another folder, across file systems too; a file that
// cannot be moved stays where it is.
void MoveFile(const std::string& From, const std::string& To) {
  if (!Files::FileExists(From)) return;
  if (Files::RenameFile(From, To)) return;
  if (Files::CopyFile(From, To)) Files::DeleteFile(From);
}

}  // namespace

void TForm1::SaveCharacterFiles() {
  const std::string folder = DataFolder + "prlfile";
  if (!Files::DirectoryExists(folder)) {
    if (!Files::CreateDirectory(folder)) throw Exception("Cannot create " + folder);
    // The block and friend lists of older versions lay in the working folder.
    if (Role) {
      const std::string block = "hox" + Digits(Role->FId, 10) + ".stp";
      const std::string friends = "hox" + Digits(Role->FId, 11) + ".frd";
      MoveFile(block, folder + "\\" + block);
      MoveFile(friends, folder + "\\" + friends);
    }
  }
  // The own character's settings then go to
  // folder + "\\gn3" + Digits(Role->FId, 10) + ".prl"; the settings object
  // cannot write its file yet, and no character exists before the game
  // world is entered.
}
