#include "items/item_answers.h"

#include "chat/wb_noteform.h"
#include "frame/wb_commandform.h"
#include "games/luck/treasure_pictures.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"

namespace {

// The bag-3 piece of the slot is used; false without the character.
bool UseBag3(int32_t Slot) {
  if (!OwnRole) return false;
  OwnRole->UseSlotItem(3, Slot, 0);
  return true;
}

}  // namespace

void OnConfirmStoreEvilAura(bool OK, int32_t Value) {
  if (OK && UseBag3(Value)) OwnRole->FEvilAura -= 500000;
}

void OnConfirmTakeEvilAura(bool OK, int32_t Value) {
  if (OK && UseBag3(Value)) OwnRole->FEvilAura += 500000;
}

void OnConfirmUseCommandSlot(bool OK, int32_t) {
  if (OK && CommandForm) UseBag3(CommandForm->FUseItemSlot);
}

void OnConfirmTreasureBox(bool OK, int32_t Value) {
  if (!OK) return;
  TZov_ShowBmp& window = TreasurePictures();
  if (Value == 0) window.Show(0);
  if (Value == 1) window.Show(2);
}

void OnConfirmTreasureBoxMode1(bool OK, int32_t) {
  if (OK) TreasurePictures().Show(1);
}

void OnConfirmTreasureBoxMode3(bool OK, int32_t) {
  if (!OK) return;
  TreasurePictures().Show(3);
  if (OwnRole) OwnRole->FBoxKeyItem = static_cast<int16_t>(uint16_t{37333});
}

void OnConfirmSwapLearnPoints(bool OK, int32_t Value) {
  if (!OK || !UseBag3(Value)) return;
  uint16_t& points = OwnRole->FLearnPoints;
  if (points == 0)
    points = 65200;
  else if (points >= 65200)
    points = 0;
}

void OnConfirmStore10000Points(bool OK, int32_t Value) {
  if (OK && UseBag3(Value) && OwnRole->FLearnPoints >= 10000) OwnRole->FLearnPoints -= 10000;
}

void OnConfirmTake10000Points(bool OK, int32_t Value) {
  if (OK && UseBag3(Value) && OwnRole->FLearnPoints <= 55535) OwnRole->FLearnPoints += 10000;
}

void OnConfirmStore25000Points(bool OK, int32_t Value) {
  if (OK && UseBag3(Value) && OwnRole->FLearnPoints >= 25000) OwnRole->FLearnPoints -= 25000;
}

void OnConfirmTake25000Points(bool OK, int32_t Value) {
  if (OK && UseBag3(Value) && OwnRole->FLearnPoints <= 40535) OwnRole->FLearnPoints += 25000;
}

void OnConfirmUseItem(bool OK, int32_t Value) {
  if (OK) UseBag3(Value);
}

void OnRenameAnswer(bool OK, const std::string& Name, int32_t Value) {
  if (!OK) return;
  const bool dirty = StageCtrl && StageCtrl->HasDirtyWord(Name);
  if (dirty || Name.empty() || !Twb_CommandForm::IsNameWithoutBlanks(Name)) {
    if (NoteForm) NoteForm->AddNotice(GB("不正确的新名称"), 0);
    return;
  }
  if (MsgSender) MsgSender->SendRenameItem(uint16_t(Value), Name);
}

void OnBoxChoice(uint16_t BoxCode, int32_t Index) {
  if (MsgSender) MsgSender->SendBoxChoice(BoxCode, uint8_t(Index));
}
