// What the tools answer in the game's seams: the payment QR pictures of the
// picture cache, the open game-master window's text for the requests, the
// information file beside a screenshot, the locked-players window, the batch
// top-up's results and the assistant's failure count; and the
// world entry's switches.
#include "engine/wb_db.h"
#include "role/role_hooks.h"
#include "shell/game_seams.h"
#include "tools/account/plug_in_batchrecharge.h"
#include "tools/account/qrenc.h"
#include "tools/assistant/plug_in.h"
#include "tools/gm/TVW_GM_Unit.h"
#include "tools/gm/TVW_LockForm.h"
#include "tools/gm/ZOV_PhCamera.h"

void Tools::InstallSeams() {
  RegisterCachePicProvider(QRcodeCachePictures());
  // Without a command window no text goes with a command.
  GmWindowTextSource = [] { return GMForm ? GmState.FText : std::string(); };
  ScreenshotInfoWriter = &WriteScreenshotInfo;
  EnterSwitchesRead = [] {
    // The assistant follows the switch just read: the character's settings
    // are loaded now, the window stays as it is.
    if (Form3) Form3->ToggleVisible(false);
    // Any payment path open: the payment pages' QR pictures are made now, so
    // that the mobile payment window has them at hand.
    if (PaymentOptions != 0 && QRcodeManager && QRcodeManager->PreparePaths() &&
        QRcodeManager->MakePictures())
      QRcodeManager->LoadPictures();
  };
  LockedPlayersList = &ShowLockedPlayersList;
  BatchTopUpResult = [](const std::string& Card, uint8_t Result) {
    if (!Form4 || !Form4->IsWaiting()) return false;
    Form4->AddResult(Card, Result);
    Form4->SetState(1);
    return true;
  };
  CompoundJobFailed = [] {
    if (Form3) Form3->CountCompoundFailure();
  };
}
