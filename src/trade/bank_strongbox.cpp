// The safe-deposit box's code window: renting, taking out and giving up the
// box all ask for the box's code and send it as typed.
#include <string>

#include "chat/note_text.h"
#include "chat/notice.h"
#include "frame/dorv_form.h"
#include "net/wb_netcommon.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "shell/wb_stage.h"
#include "text/ChineseCharactersConvert.h"
#include "trade/bank.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"

std::unique_ptr<Tpelk_ApplyStrongBox> Pelk_ApplyStrongBox;

namespace {

constexpr TColor565 StrongBoxPromptColour = 0x001F;
// The notice of a piece taken out is held to this many bytes.
constexpr int32_t StrongBoxNoticeBytes = 33;

// The withdrawal row the list window picked; nullptr when the pick lies
// outside the list.
const Twb_StageCtrl::TStoredItemRecord* PickedBoxRow() {
  if (!StageCtrl) return nullptr;
  const int32_t pick = StageCtrl->StoredRow;
  if (pick < 1 || size_t(pick) > StageCtrl->FWithdrawList.size()) return nullptr;
  return &StageCtrl->FWithdrawList[size_t(pick - 1)];
}

// The code and the picked row as a withdrawal names them.
std::string BoxTakeHead(const std::string& Code, const Twb_StageCtrl::TStoredItemRecord& Row) {
  return char(uint8_t(Code.size())) + Code + WordToLEBytes2(Row.Code) + WordToLEBytes2(Row.Durability) +
         char(Row.Charges);
}

}  // namespace

Tpelk_ApplyStrongBox::Tpelk_ApplyStrongBox() {
  SetBounds(300, 200, 238, 150);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("add006");
  FCode = new Twb_PasswdEditor(this);
  FCode->SetBounds(43, 71, 140, 32);
  SetUpEditor(*FCode, CodeLimit);
  FCode->SetBackColor(0);
  FCode->OnEnter = [this](uint16_t&, uint8_t) { Confirm(); };
  const bool simplified = IsSimplifiedChinese(false);
  FOKButton = new Twb_Button(this);
  FOKButton->FPicture = MenuPictureNumber(simplified ? "flw002s" : "flw002");
  FOKButton->SetBounds(45, 110, 48, 20);
  FOKButton->OnMouseDown = [this] { Confirm(); };
  FCancelButton = new Twb_Button(this);
  FCancelButton->FPicture = MenuPictureNumber(simplified ? "flw003s" : "flw003");
  FCancelButton->SetBounds(127, 110, 48, 20);
  FCancelButton->OnMouseDown = [this] { Close(); };
  SetVisible(false);
}

void Tpelk_ApplyStrongBox::Open(uint8_t Mode) {
  FMode = Mode;
  if (!MenuHandler) return;
  MenuHandler->FocusControl(FCode);
  MenuHandler->SetModal(true, this);
}

void Tpelk_ApplyStrongBox::Confirm() {
  const std::string code = FCode->FText;
  if (MsgSender) {
    if (FMode == 0) {
      MsgSender->SendStrongBoxApply(code);
    } else if (FMode == 1) {
      if (const auto* row = PickedBoxRow()) {
        Notice(CutToWidth(GB("已成功提领出:") + row->Name, StrongBoxNoticeBytes));
        MsgSender->SendStrongBox26(BoxTakeHead(code, *row) + char(1));
      }
    } else if (FMode == 2) {
      // The quantity goes out as one byte: a count it cannot hold is not
      // sent rather than sent wrapped.
      const auto* row = PickedBoxRow();
      const int32_t count = StageCtrl ? StageCtrl->StoredAmount : -1;
      if (row && count >= 0 && count <= 255) MsgSender->SendStrongBox26(BoxTakeHead(code, *row) + char(count));
    } else if (FMode == 3) {
      MsgSender->SendStrongBox2C(code);
    }
  }
  Close();
}

void Tpelk_ApplyStrongBox::Close() {
  const uint8_t mode = FMode;
  DisposeFormSlot(Pelk_ApplyStrongBox, this);
  // The list cleared its highlight when the row was chosen; it takes the
  // modal state back with its rows lighting under the mouse again.
  if (mode != 1 || !Dorv_Form) return;
  if (MenuHandler) MenuHandler->SetModal(true, Dorv_Form.get());
  Dorv_Form->HoverHighlight = 1;
}

void Tpelk_ApplyStrongBox::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  struct TPrompt {
    const char* Text;
    int32_t X, Y, Wrap;
  };
  static const TPrompt prompts[] = {
      {"申请保险箱需要300万 月租费1万 每次使用还要收手续费 若要申请请输入暗码", 12, 14, 210},
      {"提领物品请输入暗码", 22, 36, 210},
      {"提领物品请输入暗码", 22, 36, 210},
      {"不续租保险箱,请输入保险箱暗码", 42, 18, 160},
  };
  if (FMode > 3) return;
  const TPrompt& p = prompts[FMode];
  DrawControlText(0, FLeft + p.X, FTop + p.Y, 0, StrongBoxPromptColour, 0, p.Wrap, 20, GB(p.Text), true);
}
