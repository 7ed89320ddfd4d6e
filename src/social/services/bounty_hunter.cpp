/*
 * Checks and sends the bounty hunter requests. Posting a bounty is a chain of callbacks: the
 * shared text input leads to OnTargetName, which opens the handler's own number input, which leads
 * to OnAmount. The name waits in FTargetName between the two, and a cancel at either step ends the
 * chain.
 */
#include "social/services/bounty_hunter.h"

#include <algorithm>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

std::unique_ptr<TVW_PrizeHunterHandle> VW_PrizeHunterHandle;

namespace {

// Above 32767, so the bag search compares item ids as unsigned 16-bit values.
constexpr uint16_t HunterLicenceItem = 40147;

bool CarriesLicence() {
  // The clamp keeps the search inside the bag whatever the stored top says.
  const int top = std::clamp(OwnRole->FBagTop[2], 0, Twb_Role::BagPlaces);
  for (int slot = 0; slot < top; ++slot)
    if (uint16_t(OwnRole->FBag3[slot].ItemId) == HunterLicenceItem) return true;
  return false;
}

}  // namespace

TVW_PrizeHunterHandle::TVW_PrizeHunterHandle() : FAmountInput(std::make_unique<Twb_TextInputForm>()) {
  if (MenuHandler) MenuHandler->AddForm(FAmountInput.get());
}

TVW_PrizeHunterHandle::~TVW_PrizeHunterHandle() {
  if (MenuHandler) MenuHandler->RemoveForm(FAmountInput.get());
}

void TVW_PrizeHunterHandle::RequestLicence() {
  // CarriesLicence reads OwnRole without a check of its own and relies on this one.
  if (!OwnRole) return;
  if (OwnRole->FPkValue != 0) return Notice("您的PK值需为零");
  if (CarriesLicence()) return Notice("您身上已经有赏金猎人执照了");
  if (MsgSender) MsgSender->RequestBountyList();
}

void TVW_PrizeHunterHandle::PostBounty() {
  if (!TextInputForm) return;
  // The callback holds this, so the handler must outlive the open input.
  TextInputForm->ShowTextInput(GB("请输入悬赏对象姓名"),
                               [this](bool OK, const std::string& Name) { OnTargetName(OK, Name); });
}

void TVW_PrizeHunterHandle::OnTargetName(bool OK, const std::string& Name) {
  if (!OK) return;
  FTargetName = Name;
  FAmountInput->ShowNumberInput(GB("请输入悬赏金额"), 0,
                                [this](bool Done, int32_t Amount) { OnAmount(Done, Amount); });
}

void TVW_PrizeHunterHandle::OnAmount(bool OK, int32_t Amount) {
  if (!OK) return;
  FAmount = uint32_t(Amount);
  // Equal money is enough: 500 covers 500 but not 501.
  if (OwnRole && OwnRole->FMoney >= FAmount) {
    if (MsgSender) MsgSender->SendBountyPost(FTargetName, int32_t(FAmount));
  } else {
    Notice("您的钱不够喔");
  }
}
