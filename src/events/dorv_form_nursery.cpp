// The nursery's lists of the shared list window: the midwife's way in
// (255/110), the nursery's services (255/116) and the grown-up children to
// take back (255/117), which the child card lists from the nursery's answer.
#include "chat/notice.h"
#include "events/dorv_form.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "social/family/children.h"

namespace {

// Children requests (family 0xA4) of the nursery.
constexpr uint8_t NurseryChildrenRequest = 6, NurseryTakeBackRequest = 7,
                  NurseryLeaveChildRequest = 24;
constexpr int32_t MidwifeNurseryRow = 2;

bool NurseryOwnChildAlong() { return ChildManager && ChildManager->FOwnChild; }

}  // namespace

void TDorv_Form::ChooseMidwifeService(int32_t Row) {
  if (Row == MidwifeNurseryRow) OpenServerListPopup(255, 116, std::string());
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

void TDorv_Form::ChooseChildToFetch(int32_t Row) {
  if (Row < 1 || size_t(Row) > FLines.size() || size_t(Row) > FRowValues.size()) return;
  const size_t i = size_t(Row - 1);
  if (i < FRowTexts.size() && FRowTexts[i] == "1") return Notice(FLines[i] + GB("已被接回"), 0);
  // The id goes out in two bytes: a row value no child id can be (the list
  // text is parsed from a message) asks for nobody.
  const int32_t id = FRowValues[i];
  if (id < 0 || id > 0xFFFF) return;
  if (MsgSender) MsgSender->SendChildCommand(NurseryTakeBackRequest, WordToLEBytes2(id));
}
