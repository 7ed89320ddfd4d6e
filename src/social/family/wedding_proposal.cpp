/*
 * Puts a marriage proposal to the player and sends the answer back as one 8A request. FProposerId
 * names the partner in that request, so it must be set before an answer goes out. Accepting goes
 * through the marriage and sect checks first; a sect that would be betrayed hands the decision to
 * a confirm dialog, whose callback sends and closes later. The paint call doubles as the timer
 * that refuses an unanswered proposal.
 */
#include "social/family/wedding_proposal.h"

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/ascii_text.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "world/wb_player.h"

std::unique_ptr<TDorv_AskMarry> Dorv_AskMarry;

namespace {

// Sects whose members need exactly one piece of an item to marry: sect 10
// may not marry at all without it, sects 19 and 23 betray their sect.
constexpr uint16_t ProposalLaySect = 10, ProposalLayToken = 50060;
constexpr uint16_t BetrayalSectA = 19, BetrayalTokenA = 50521;
constexpr uint16_t BetrayalSectB = 23, BetrayalTokenB = 50606;
constexpr int32_t ProposalCompareEqual = 2;

// Two pieces fail just as none does, and without OwnRole the token counts as not held.
bool ProposalHoldsExactlyOne(uint16_t Code) {
  return OwnRole && OwnRole->CompareItemCount(Code, ProposalCompareEqual, 1);
}

}  // namespace

TDorv_AskMarry::TDorv_AskMarry() {
  SetBounds(222, 100, 352, 255);
  FPicture = MenuPictureNumber("mag008");
  FAcceptButton = new Twb_Button(this);
  FAcceptButton->FPicture = MenuPictureNumber("Buy002");
  FAcceptButton->SetBounds(83, 182, 56, 30);
  FAcceptButton->OnMouseDown = [this] { OnAccept(); };
  FRefuseButton = new Twb_Button(this);
  FRefuseButton->FPicture = MenuPictureNumber("Buy003");
  FRefuseButton->SetBounds(217, 182, 56, 30);
  FRefuseButton->OnMouseDown = [this] { OnRefuse(); };
}

void TDorv_AskMarry::Open(const std::string& Text) {
  FText = Text;
  // Set before the MenuHandler check, so the answer time is counted even when no handler is there
  // to focus the window.
  FOpenTime = TickClock;
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TDorv_AskMarry::Close() { DisposeFormSlot(Dorv_AskMarry, this); }

// The body is sub-code 7, the proposer id in four little-endian bytes, then the answer: accepting
// id 7 gives 07 07 00 00 00 01.
void TDorv_AskMarry::SendAnswer(uint8_t Answer) {
  if (MsgSender)
    MsgSender->SendFamily8A(std::string(1, char(AnswerSubCode)) + IntToLEBytes4(FProposerId) + char(Answer));
}

void TDorv_AskMarry::OnAccept() {
  // Either mark is enough, a spouse id or a name that is not blank. The proposer gets no answer on
  // this path.
  if (OwnRole && (OwnRole->FSpouseId != 0 || !Trim(OwnRole->FSpouseName).empty())) {
    Notice("你已婚");
    return Close();
  }
  const uint16_t sect = OwnSectId();
  if (sect == ProposalLaySect && !ProposalHoldsExactlyOne(ProposalLayToken)) {
    Notice("俗家弟子才能结婚");
    return Close();
  }
  if ((sect == BetrayalSectA && !ProposalHoldsExactlyOne(BetrayalTokenA)) ||
      (sect == BetrayalSectB && !ProposalHoldsExactlyOne(BetrayalTokenB))) {
    // Nothing is sent and the window stays; OnBetrayalAnswer does both once the dialog is
    // answered.
    if (OKCancelForm)
      OKCancelForm->ShowConfirm(
          0, GB("贵门派结婚会触发叛派，确定要结婚吗？"), [this](bool OK, int32_t) { OnBetrayalAnswer(OK); },
          TDialogOwner(*this));
    return;
  }
  SendAnswer(Accept);
  Close();
}

void TDorv_AskMarry::OnRefuse() {
  SendAnswer(Refuse);
  Close();
}

void TDorv_AskMarry::OnBetrayalAnswer(bool OK) {
  SendAnswer(OK ? Accept : Refuse);
  Close();
}

void TDorv_AskMarry::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + 170, FTop + 48, 0, 0xFFE0, 0, 144, 20, FText, true);
}

void TDorv_AskMarry::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // At exactly 300000 ms the window still waits, at 300001 it refuses. The return matters: Close
  // gives the window up, so nothing may be painted after it.
  if (TickClock - FOpenTime > AnswerTimeMs) {
    SendAnswer(Refuse);
    return Close();
  }
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
