/*
 * Counts three item codes in bag 3 and, when at least one is there, asks before the conversion
 * request is sent. Open stores the new object in ClrLearnPt before it runs Check, so the global is
 * set while the question is put up. Answer is static and looks at the global again, because the
 * object may be gone by then.
 */
#include "items/clr_learnpt.h"

#include <string>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "ui/wb_dialogs.h"

std::unique_ptr<TClrLearnPt> ClrLearnPt;

void TClrLearnPt::Open() {
  if (ClrLearnPt) return;
  ClrLearnPt = std::make_unique<TClrLearnPt>();
  ClrLearnPt->Check();
}

// The counts are added to and not cleared first, so this relies on the zeros of a new object.
void TClrLearnPt::Check() {
  static constexpr uint16_t kConvertible[3] = {58182, 58265, 63524};
  if (OwnRole)
    for (int32_t i = 0; i < OwnRole->FBagTop[2] && i < Twb_Role::BagPlaces; ++i)
      for (int k = 0; k < 3; ++k)
        if (uint16_t(OwnRole->FBag3[i].ItemId) == kConvertible[k]) ++FCounts[k];
  if (FCounts[0] + FCounts[1] + FCounts[2] == 0) {
    Notice("未持有该道具");
    return;
  }
  if (OKCancelForm)
    OKCancelForm->ShowConfirmKey(std::string(), GB("确定要转换?"),
                                 [](bool OK, const std::string&) { Answer(OK); });
}

void TClrLearnPt::Answer(bool OK) {
  if (!OK) {
    Notice("取消转换");
    return;
  }
  if (MsgSender) MsgSender->SendSeaBuildingA5(1, std::string());
  Notice("开始转换");
  if (ClrLearnPt) ClrLearnPt->FConverted = 1;
}

void TClrLearnPt::Close() { ClrLearnPt.reset(); }
