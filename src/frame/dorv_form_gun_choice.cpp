// The gun chosen in an NPC dialogue for loading its magazine.
#include "chat/notice.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "skills/advanced/GunBulletLoaded.h"

// Takes the row, counted from 1, of a gun in the NPC dialogue and shows the loading window, built
// on first use; carried or loaded bullets are enough, and only with neither does a notice refuse.
void TDorv_Form::GunLoadChoice(int32_t Row) {
  if (!CommandForm || Row < 1 || size_t(Row) > CommandForm->FGuns.size()) return;
  const Rpelk_GunInfo& gun = CommandForm->FGuns[size_t(Row - 1)];
  if (Tpelk_GunBulletLoaded::CarriedBullets() == 0 && gun.Loaded == 0) {
    Notice(GB("你身上没有子弹可装填, 这把枪也没有子弹可取出"), 0);
    return;
  }
  if (!GunBulletLoaded) {
    GunBulletLoaded = std::make_unique<Tpelk_GunBulletLoaded>(Row);
    if (MenuHandler) MenuHandler->AddForm(GunBulletLoaded.get());
  }
  GunBulletLoaded->Show();
}
