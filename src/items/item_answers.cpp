/*
 * Carries out what the player answered to an item's question. A dispatcher looks up an item's row
 * with FindItemStore, tests whether it is refused, asks its question and hands the row's answer
 * function to the dialog. Most answers first use up the bag-3 piece through UseBag3 and then
 * change the own character's evil aura or learning points; others open the treasure pictures or
 * send a request. Cancel leaves everything as it was.
 */
#include "items/item_answers.h"

#include "chat/notice.h"
#include "frame/wb_commandform.h"
#include "items/item_use_table.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "ui/wb_dialogs.h"

namespace {

// The bag-3 piece of the slot is used; false without the character.
bool UseBag3(int32_t Slot) {
  // A true result also tells the callers that OwnRole is set, so they read its fields after &&
  // without a test of their own.
  if (!OwnRole) return false;
  OwnRole->UseSlotItem(3, Slot, 0);
  return true;
}

}  // namespace

// At exactly 500000 the store is allowed and leaves 0.
void OnConfirmStoreEvilAura(bool OK, int32_t Value) {
  if (OK && UseBag3(Value)) OwnRole->FEvilAura -= 500000;
}

void OnConfirmTakeEvilAura(bool OK, int32_t Value) {
  if (OK && UseBag3(Value)) OwnRole->FEvilAura += 500000;
}

void OnConfirmUseCommandSlot(bool OK, int32_t) {
  if (OK && CommandForm) UseBag3(CommandForm->FUseItemSlot);
}

void AskCastration(int32_t Tag) {
  if (!OKCancelForm || !CommandForm) return;
  Twb_CommandForm* menu = CommandForm.get();
  // The callback keeps a plain pointer to the menu, so it may run only while that menu lives; the
  // menu is also named as the dialog's owner.
  OKCancelForm->ShowConfirm(Tag, GB("欲练此功，必先自宫。确定要使用吗？"),
                            [menu](bool OK, int32_t Answer) { menu->CastrationConfirmed(OK, Answer); },
                            TDialogOwner(*menu));
}

void OnConfirmTreasureBox(bool OK, int32_t Value) {
  if (!OK) return;
  // Other values open nothing; modes 1 and 3 have their own answers below.
  if (Value == 0) ItemUses().Hooks.OpenTreasurePictures(0);
  if (Value == 1) ItemUses().Hooks.OpenTreasurePictures(2);
}

void OnConfirmTreasureBoxMode1(bool OK, int32_t) {
  if (OK) ItemUses().Hooks.OpenTreasurePictures(1);
}

void OnConfirmTreasureBoxMode3(bool OK, int32_t) {
  if (!OK) return;
  ItemUses().Hooks.OpenTreasurePictures(3);
  if (OwnRole) OwnRole->FTreasureKey = 37333;
}

// Serves both the storing and the taking items; the points held at the answer decide the
// direction. 0 becomes 65200, 65200 or more becomes 0, and anything between stays.
void OnConfirmSwapLearnPoints(bool OK, int32_t Value) {
  if (!OK || !UseBag3(Value)) return;
  uint16_t& points = OwnRole->FLearnPoints;
  if (points == 0)
    points = 65200;
  else if (points >= 65200)
    points = 0;
}

void OnConfirmStore10000Points(bool OK, int32_t Value) {
  // The points are 16-bit and unsigned: without the test 9999 - 10000 would wrap to 65535.
  if (OK && UseBag3(Value) && OwnRole->FLearnPoints >= 10000) OwnRole->FLearnPoints -= 10000;
}

void OnConfirmTake10000Points(bool OK, int32_t Value) {
  // 55535 + 10000 = 65535, the most the field can hold. The table below is stricter and refuses
  // above 55200, so that the sum stays within 65200.
  if (OK && UseBag3(Value) && OwnRole->FLearnPoints <= 55535) OwnRole->FLearnPoints += 10000;
}

void OnConfirmStore25000Points(bool OK, int32_t Value) {
  if (OK && UseBag3(Value) && OwnRole->FLearnPoints >= 25000) OwnRole->FLearnPoints -= 25000;
}

void OnConfirmTake25000Points(bool OK, int32_t Value) {
  // The same limit for the larger step: 40535 + 25000 = 65535.
  if (OK && UseBag3(Value) && OwnRole->FLearnPoints <= 40535) OwnRole->FLearnPoints += 25000;
}

void OnConfirmUseItem(bool OK, int32_t Value) {
  if (OK) UseBag3(Value);
}

void OnRenameAnswer(bool OK, const std::string& Name, int32_t Value) {
  if (!OK) return;
  const bool dirty = StageCtrl && StageCtrl->HasDirtyWord(Name);
  // Checked before anything is sent, so a refused name costs no request.
  if (dirty || Name.empty() || !Twb_CommandForm::IsNameWithoutBlanks(Name)) {
    Notice("不正确的新名称");
    return;
  }
  if (MsgSender) MsgSender->SendRenameItem(uint16_t(Value), Name);
}

void OnBoxChoice(uint16_t BoxCode, int32_t Index) {
  // The row goes out as one byte, so it has to lie in 0-255.
  if (MsgSender) MsgSender->SendBoxChoice(BoxCode, uint8_t(Index));
}

namespace {

// Refused returns true when the item may not be used, the reverse of what the text beside it
// demands: 48026 asks for 65200 points and refuses below that. Codes with the same rule share an
// answer function.
const TItemStore kStores[] = {
    {58399, [](const Twb_Role& R) { return R.FEvilAura < 500000; }, "煞气需大于500000才能储存",
     "确定现在要储存煞气吗？", OnConfirmStoreEvilAura},
    {58400, [](const Twb_Role& R) { return R.FEvilAura > 500000; }, "煞气需小于500000才能使用",
     "确定现在要把煞气取出？", OnConfirmTakeEvilAura},
    {48026, [](const Twb_Role& R) { return R.FLearnPoints < 65200; }, "学点为65200才能记忆",
     "确定现在要记忆学点吗？", OnConfirmSwapLearnPoints},
    {58181, [](const Twb_Role& R) { return R.FLearnPoints < 65200; }, "学点为65200才能记忆",
     "确定现在要记忆学点吗？", OnConfirmSwapLearnPoints},
    {48027, [](const Twb_Role& R) { return R.FLearnPoints != 0; }, "学点为零才能使用",
     "确定现在要把学点取出？", OnConfirmSwapLearnPoints},
    {58182, [](const Twb_Role& R) { return R.FLearnPoints != 0; }, "学点为零才能使用",
     "确定现在要把学点取出？", OnConfirmSwapLearnPoints},
    {58264, [](const Twb_Role& R) { return R.FLearnPoints < 10000; }, "学点为10000以上才能记忆",
     "确定现在要记忆学点吗？", OnConfirmStore10000Points},
    {58265, [](const Twb_Role& R) { return R.FLearnPoints > 55200; }, "学点为55200以下才能记忆",
     "确定现在要把学点取出？", OnConfirmTake10000Points},
    {63523, [](const Twb_Role& R) { return R.FLearnPoints < 25000; }, "学点为25000以上才能记忆",
     "确定现在要记忆学点吗？", OnConfirmStore25000Points},
    {63524, [](const Twb_Role& R) { return R.FLearnPoints > 40200; }, "学点为40200以下才能记忆",
     "确定现在要把学点取出？", OnConfirmTake25000Points}};

}  // namespace

// The codes are distinct, so the first match is the only one. The pointer leads into the constant
// table and stays valid; callers do not own it.
const TItemStore* FindItemStore(uint16_t Code) {
  for (const TItemStore& s : kStores)
    if (s.Code == Code) return &s;
  return nullptr;
}
