// What the tools answer in the game's seams: the payment QR pictures of the
// picture cache, the open game-master window's text for the requests, the
// information file beside a screenshot and the locked-players window.
#include "engine/wb_db.h"
#include "shell/game_seams.h"
#include "tools/account/qrenc.h"
#include "tools/gm/TVW_GM_Unit.h"
#include "tools/gm/TVW_LockForm.h"
#include "tools/gm/ZOV_PhCamera.h"

void Tools::InstallSeams() {
  RegisterCachePicProvider(QRcodeCachePictures());
  // Without a command window no text goes with a command.
  GmWindowTextSource = [] { return GMForm ? GmState.FText : std::string(); };
  ScreenshotInfoWriter = &WriteScreenshotInfo;
  LockedPlayersList = &ShowLockedPlayersList;
}
