/*
 * Builds and fills the window of people permitted to work in a resource area, then starts the pick
 * that authorises another. ShowPermitList makes the global window if needed, stores the area id in
 * CommandForm, copies the ids into the area's worker slots and shows the window as modal. The
 * authorise button hands over to the mouse cursor and closes the window, so the pick finishes
 * through global objects rather than through the form.
 */
#include "skills/advanced/PermitWorkerForm.h"

#include "chat/notice.h"
#include "engine/wb_bounded.h"
#include "frame/wb_commandform.h"
#include "text/ChineseCharactersConvert.h"
#include "platform/gb_text.h"
#include "skills/advanced/HighLevelSkill.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/ItemNpc.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

std::unique_ptr<Tpelk_PermitWorkerForm> PermitWorkerForm;

namespace {
constexpr int32_t ResourceObjectKind = 21;
}  // namespace

Tpelk_PermitWorkerForm::Tpelk_PermitWorkerForm() {
  SetBounds(300, 200, 238, 200);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("add003");
  FEnabled = 1;
  FAuthoriseButton = new Twb_Button(this);
  FAuthoriseButton->SetBounds(88, 158, 48, 20);
  FAuthoriseButton->FPicture = MenuPictureNumber(IsSimplifiedChinese(false) ? "home03s" : "home03");
  FAuthoriseButton->FEnabled = 1;
  FAuthoriseButton->OnClick = [this](int32_t) { StartAuthorise(); };
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(205, 0, 16, 16);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->FEnabled = 1;
  FCloseButton->OnClick = [this](int32_t) { CloseForm(); };
  SetVisible(true);
}

void Tpelk_PermitWorkerForm::Show() {
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void Tpelk_PermitWorkerForm::StartAuthorise() {
  if (GroupManager && GroupManager->FOwnGroup) {
    Notice(GB("组队中 无法授权"));
  } else if (MouseCursor) {
    MouseCursor->SetShape(6);
    MouseCursor->BeginTargetPick([] {
      // Captures nothing from the form, because the form is closed before a target is picked;
      // HighLevelSkill is looked up when the callback runs.
      if (HighLevelSkill) HighLevelSkill->AuthoriseWorkerCallback();
    });
  }
  CloseForm();
}

// Only the instance held by PermitWorkerForm is disposed of; release() gives up ownership first,
// so the form is not deleted twice. Without a MenuHandler the form deletes itself here, so callers
// must not touch its members afterwards.
void Tpelk_PermitWorkerForm::CloseForm() {
  FNames.clear();
  if (MenuHandler) MenuHandler->SetModal(false, this);
  if (PermitWorkerForm.get() != this) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(PermitWorkerForm.release());
  else
    PermitWorkerForm.reset();
}

void Tpelk_PermitWorkerForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void Tpelk_PermitWorkerForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  DrawControlText(0, FLeft + 63, FTop + 22, 0, 0x001F, 0, 140, 16, GB("资源区授权人员"), true);
  // Rows are 33 pixels apart, so the third name is drawn at FTop + 116. The width allows 9 pixels
  // per byte, or 18 for a two-byte GB character.
  for (size_t i = 0; i < FNames.size(); ++i)
    DrawControlText(0, FLeft + 30, FTop + 50 + 33 * int32_t(i), 0, 0x841, 0,
                    9 * int32_t(FNames[i].size()), 16, FNames[i], true);
  PaintChildren(Handler);
}

void ShowPermitList(uint16_t Area, const std::vector<int32_t>& Ids) {
  if (!PermitWorkerForm) {
    PermitWorkerForm = std::make_unique<Tpelk_PermitWorkerForm>();
    if (MenuHandler) MenuHandler->AddForm(PermitWorkerForm.get());
  }
  // The authorise pick works on the area of the window.
  if (CommandForm) CommandForm->FPlacedObjectId = Area;
  TDorv_ItemNpc* area = nullptr;
  if (ItemNpcManager) area = ItemNpcManager->GetItem(ItemNpcManager->IndexOf(Area, ResourceObjectKind));
  for (size_t i = 0; i < Ids.size() && i < Tpelk_PermitWorkerForm::WorkerSlots; ++i) {
    // An id the player directory does not know still takes its slot but adds no name, so a name's
    // row can differ from its slot.
    if (area) area->Workers[i] = Ids[i];
    if (!PlayerManager) continue;
    if (const Twb_Player* p = PlayerManager->GetPlayer(PlayerManager->IndexOf(Ids[i])))
      PushBounded(PermitWorkerForm->FNames, p->GetDisplayName(),
                  Tpelk_PermitWorkerForm::WorkerSlots);
  }
  PermitWorkerForm->Show();
}
