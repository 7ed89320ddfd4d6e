/*
 * Builds the global objects that the harbour windows work with, and offers helpers that play the
 * user and collect what came of it. SetUp makes the dialogs, the stage controller, the request
 * recorder and the own character; TearDown frees the windows first and then the objects behind
 * them. Sent and Notices empty their record as they hand it over.
 */
#include "testkit/harbour_fixture.h"

#include <memory>

#include "frame/wb_commandform.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "travel/shipyard.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

namespace {

template <typename T>
void FreeWindow(std::unique_ptr<T>& Window) {
  // The window leaves the manager before it is destroyed, so that the manager is not left holding
  // a pointer to freed memory.
  if (Window && MenuHandler) MenuHandler->RemoveForm(Window.get());
  Window.reset();
}

}  // namespace

void HarbourFixture::SetUp() {
  CommandForm = std::make_unique<Twb_CommandForm>();
  TextInputForm = std::make_unique<Twb_TextInputForm>();
  OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  // MenuHandler is used but not made here, so it has to exist before SetUp runs.
  MenuHandler->AddForm(TextInputForm.get());
  MenuHandler->AddForm(OKCancelForm.get());
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  Requests = std::make_unique<ScopedRequestBuilder>();
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FId = 1000;
}

void HarbourFixture::TearDown() {
  MenuHandler->FlushQueues();
  FreeWindow(Dorv_MainSelForm);
  FreeWindow(SelReBuildShip);
  FreeWindow(DoNewBoat);
  FreeWindow(SeaSupply);
  FreeWindow(InvitManGetOnShip);
  FreeWindow(CtrlBoat);
  FreeWindow(TextInputForm);
  FreeWindow(OKCancelForm);
  MenuHandler->FlushQueues();
  BuildShip.reset();
  BoatManager.reset();
  // From here on the order is the reverse of SetUp, with the request recorder going before the
  // stage controller.
  OwnRole.reset();
  Requests.reset();
  StageCtrl.reset();
  CommandForm.reset();
}

void HarbourFixture::Click(int32_t X, int32_t Y) {
  H.Move(X, Y);
  H.Frame();
  H.Press();
  H.Release();
}

std::vector<std::string> HarbourFixture::Sent() {
  std::vector<std::string> sent = Requests->Queued();
  Requests->Clear();
  return sent;
}

std::vector<std::string> HarbourFixture::Notices() {
  std::vector<std::string> notices = std::move(Toolkit.Notices);
  // A moved-from vector has no guaranteed content; clearing it makes sure that the next call
  // starts from nothing.
  Toolkit.Notices.clear();
  return notices;
}

void HarbourFixture::AnswerInput(const std::string& Text, bool OK) {
  TextInputForm->FEditor->SetText(Text);
  if (OK)
    TextInputForm->OKClick();
  else
    TextInputForm->CancelClick();
}

void HarbourFixture::AnswerConfirm(bool OK) {
  if (OK)
    OKCancelForm->OKClick();
  else
    OKCancelForm->CancelClick();
}

void HarbourFixture::GiveItems(uint16_t Code, int32_t Count) {
  for (int32_t n = 0; n < Count; ++n) {
    // Each piece takes a slot of its own at the bag's top: with the top at 5, three pieces fill
    // slots 5 to 7 and leave it at 8. The bag must have room for Count more.
    TBagSlot& slot = OwnRole->FBag1[OwnRole->FBagTop[0]++];
    slot = TBagSlot{};
    slot.ItemId = int16_t(Code);
    slot.Charges = 200;
    slot.Present = 1;
  }
  OwnRole->FBagItemCount[0] += Count;
}

void HarbourFixture::SetFishing(uint8_t Level) { OwnRole->FLifeSkills[FishingSkill].Level = Level; }

// FModalForm counts only while FModal is set.
const void* HarbourFixture::Modal() const { return MenuHandler->FModal ? MenuHandler->FModalForm : nullptr; }
