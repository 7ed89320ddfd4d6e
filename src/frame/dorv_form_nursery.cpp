// The midwife's and the nursery's lists of the shared list window: the
// midwife's services (255/110), the nursery's (255/116) and the grown-up
// children to take back (255/117), which the child card lists from the
// nursery's answer.
#include "chat/notice.h"
#include "frame/dorv_form.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "social/family/children.h"
#include "ui/wb_deleterole.h"
#include "ui/wb_dialogs.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_party.h"

namespace {

// Children requests (family 0xA4) of the midwife and the nursery.
constexpr uint8_t NurseryChildrenRequest = 6, NurseryTakeBackRequest = 7,
                  NurseryLeaveChildRequest = 24;
constexpr uint8_t MidwifeDeliveryRequest = 1, MidwifeCancelRequest = 2, MidwifeDueDateRequest = 3;
constexpr int32_t MidwifeNurseryRow = 2;
constexpr uint32_t MidwifeDeliveryFee = 500000;
// The password confirmation's kind that gives the own child away.
constexpr uint8_t GiveChildConfirmKind = 7;

bool NurseryOwnChildAlong() { return ChildManager && ChildManager->FOwnChild; }

}  // namespace

void TDorv_Form::MidwifeChoice(int32_t Row) {
  const auto refuse = [](const char* Text) { Notice(GB(Text), 0); };
  const bool woman = OwnRole && OwnRole->FGender == 2;
  const bool pregnant = OwnRole && OwnRole->FPregnantSince != 0;
  switch (Row) {
    case 1: {
      if (!woman) return refuse("别闹了！");
      if (!pregnant) return refuse("目前没有怀孕");
      if (OwnRole->FMoney < MidwifeDeliveryFee) return refuse("生育教养费用不足");
      const Twb_Group* team = wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->FGroup : nullptr;
      if (!team || team->FLeaderId != OwnRole->FSpouseId) return refuse("必须跟老公一起组队陪产");
      if (team->FCount + 1 > 2) return refuse("太多人陪产");
      if (MsgSender) MsgSender->SendChildCommand(MidwifeDeliveryRequest, std::string());
      return;
    }
    case MidwifeNurseryRow: return OpenServerListPopup(255, 116, std::string());
    case 3:
    case 4:
      if (!woman) return refuse("别闹了！");
      if (!pregnant) return refuse("目前没有怀孕");
      if (Row == 4) {
        if (MsgSender) MsgSender->SendChildCommand(MidwifeDueDateRequest, std::string());
      } else if (OKCancelForm) {
        OKCancelForm->ShowConfirm(
            0, GB("确定取消怀孕状态？"),
            [this](bool OK, int32_t Tag) { CancelPregnancyAnswer(OK, Tag); }, TDialogOwner(*this));
      }
      return;
    case 5:
      if (!NurseryOwnChildAlong()) return refuse("小孩必须带在身边");
      if (ChildManager->FRecord.GuardianId != OwnPlayerId()) return refuse("你不是监护人");
      if (OKCancelForm)
        OKCancelForm->ShowConfirm(
            0, GB("把小孩送给系统会扣小孩父母的名声、金钱和善恶值，确定不要小孩了吗？"),
            [this](bool OK, int32_t Tag) { GiveChildAnswer(OK, Tag); }, TDialogOwner(*this));
      return;
    default: return;
  }
}

void TDorv_Form::CancelPregnancyAnswer(bool OK, int32_t) {
  if (OK && MsgSender) MsgSender->SendChildCommand(MidwifeCancelRequest, std::string());
}

void TDorv_Form::GiveChildAnswer(bool OK, int32_t) {
  if (OK) PasswordConfirmForm().SetMode(GiveChildConfirmKind);
}

void TDorv_Form::NurseryChoice(int32_t Row) {
  if (Row == 1 || Row == 2) {
    // One child at a time: the own child along cannot be joined by another.
    if (Row == 2 && NurseryOwnChildAlong()) return Notice(GB("一次只能带一个"), 0);
    FTag = Row;
    if (MsgSender) MsgSender->SendChildCommand(NurseryChildrenRequest, std::string());
  } else if (Row == 3) {
    if (!NurseryOwnChildAlong()) return Notice(GB("小孩必须带在身边"), 0);
    if (MsgSender) MsgSender->SendChildCommand(NurseryLeaveChildRequest, std::string());
  }
}

void TDorv_Form::FetchChildChoice(int32_t Row) {
  if (Row < 1 || size_t(Row) > Rows.size() || size_t(Row) > RowValues.size()) return;
  const size_t i = size_t(Row - 1);
  if (i < RowTexts.size() && RowTexts[i] == "1") return Notice(Rows[i] + GB("已被接回"), 0);
  // The id goes out in two bytes: a row value no child id can be (the list
  // text is parsed from a message) asks for nobody.
  const int32_t id = RowValues[i];
  if (id < 0 || id > 0xFFFF) return;
  if (MsgSender) MsgSender->SendChildCommand(NurseryTakeBackRequest, WordToLEBytes2(id));
}
