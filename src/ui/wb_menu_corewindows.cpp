// The core windows: made once, at the first surface set-up, and freed at
// the end of the program.
#include "ui/gorp_unit.h"
#include "ui/toolkit_game.h"
#include "ui/tul_textinput.h"
#include "ui/wb_cursor.h"
#include "ui/wb_deleterole.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu.h"
#include "ui/wb_menu_corewindows.h"

namespace {

template <typename T>
void CreateRegistered(std::unique_ptr<T>& Window) {
  Window = std::make_unique<T>();
  MenuHandler->AddForm(Window.get());
}

}  // namespace

void CreateCoreWindows() {
  MouseCursor = std::make_unique<Twb_Cursor>();
  MessageForm = std::make_unique<Twb_MessageForm>();
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  MenuHandler->AddForm(MessageForm.get());
  CreateRegistered(TextInputForm);
  CreateRegistered(OKCancelForm);
  if (ToolkitGame) ToolkitGame->CreateCoreWindows();
  CreateRegistered(Dorv_OKCancelForm);
  CreateRegistered(Tul_TextInputForm);
  CreateRegistered(Gorp_SelectForm);
}

void FreeCoreWindows() {
  // The windows the dialogs made when first needed go with them.
  DeleteRoleForm.reset();
  Gorp_ShowHint.reset();
  Gorp_SelectForm.reset();
  Tul_TextInputForm.reset();
  Dorv_OKCancelForm.reset();
  if (ToolkitGame) ToolkitGame->FreeCoreWindows();
  OKCancelFormBig.reset();
  OKCancelForm.reset();
  TextInputForm.reset();
  MessageForm.reset();
  MenuHandler.reset();
  MouseCursor.reset();
}
