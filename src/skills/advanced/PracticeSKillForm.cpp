/*
 * Runs the trade practice window and the porter's deposit and authorisation prompts. The window
 * works out its lines once, in the constructor, from the series levels of the own role; painting
 * and mouse presses then use those stored rectangles. A deposit takes two steps that share
 * PendingDeposit: the amount step checks the chosen row and packs the bytes, and the confirm step
 * checks the money and sends them. StageCtrl->StoredRow must therefore be set before an amount is
 * entered.
 */
#include "skills/advanced/PracticeSKillForm.h"

#include "chat/notice.h"
#include "items/ComChoose.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "ui/wb_dialogs.h"
#include "world/wb_player.h"

std::unique_ptr<TB_PracticeSKillForm> PracticeSKillForm;

namespace {

// Knows the same five trades as Category. The null for other trades stops the constructor's loop,
// which leaves a window without lines.
const char* TradeName(uint8_t Trade) {
  switch (Trade) {
    case 2: return "工匠";
    case 3: return "织布";
    case 4: return "裁缝";
    case 7: return "打铁";
    case 8: return "铸剑";
    default: return nullptr;
  }
}

}  // namespace

// Each series takes the next 30 numbers: trade 8, series 3 gives 61262 + 60 = 61322. That is above
// the int16_t maximum and comes out as -4214, so compare results with values cast the same way.
// Series is not range-checked.
int16_t TB_PracticeSKillForm::Category(uint8_t Trade, int Series) {
  int32_t first = 0;
  switch (Trade) {
    case 2: first = 61442; break;
    case 3: first = 61634; break;
    case 4: first = 61352; break;
    case 7: first = 61544; break;
    case 8: first = 61262; break;
    default: return 0;
  }
  return int16_t(first + 30 * (Series - 1));
}

TB_PracticeSKillForm::TB_PracticeSKillForm(uint8_t Trade) : FTrade(Trade) {
  SetBounds(250, 100, 238, 150);
  FPicture = MenuPictureNumber("add006");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(217, 5, 16, 16);
  FCloseButton->OnMouseDown = [this] { CloseForm(); };
  const char* name = TradeName(Trade);
  static const char* const kSeries[3] = {"练习日系进阶", "练习月系进阶", "练习星系进阶"};
  for (int g = 1; g <= 3 && name && OwnRole; ++g) {
    // A missing series leaves its line empty but keeps its row, so the moon series is at FTop + 80
    // even when it is the only one.
    if (OwnRole->GetHighSkillLevel(uint8_t(g), Trade) == 0) continue;
    TLine& line = FLines[g - 1];
    line.Text = GB(kSeries[g - 1]) + GB(name);
    line.Left = FLeft + 55;
    line.Top = FTop + 50 + 30 * (g - 1);
    line.Height = 20;
    // The width counts the text's bytes.
    const int32_t per = Trade == 4 || Trade == 7 ? 8 : 16;
    // A series text and a trade name make 8 GB characters, 16 bytes: 16 * 16 + 8 = 264 pixels, or
    // 8 * 16 + 8 = 136 for trades 4 and 7. MouseDown and the hover colour both use this width.
    line.Width = per * int32_t(line.Text.size()) + 8;
  }
}

void TB_PracticeSKillForm::Open(uint8_t Trade) {
  if (PracticeSKillForm) return;
  PracticeSKillForm = std::make_unique<TB_PracticeSKillForm>(Trade);
  if (MenuHandler) MenuHandler->AddForm(PracticeSKillForm.get());
}

void TB_PracticeSKillForm::Show() {
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

// Ends the modal state for any instance, but frees only the one the global pointer owns. The
// object may be gone on return, so this has to be a caller's last use of it.
void TB_PracticeSKillForm::CloseForm() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  if (PracticeSKillForm.get() != this) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(PracticeSKillForm.release());
  else
    PracticeSKillForm.reset();
}

void TB_PracticeSKillForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + 47, FTop + 20, 0, 21, 0, 160, 20, GB("请选择欲练习之技能"), true);
  for (const TLine& line : FLines) {
    if (line.Text.empty()) continue;
    const TColor565 colour = line.Contains(FMouseX, FMouseY) ? 0xFFFF : 0;
    DrawControlText(0, line.Left, line.Top, 0, colour, 0, 200, 20, line.Text, true);
  }
}

// The level is read again at the press, so a change since the window was built counts. At 100 or
// more the notice appears and the window stays open; below that the composition opens first, while
// FTrade can still be read, and then the window closes.
void TB_PracticeSKillForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  for (int g = 1; g <= 3; ++g) {
    if (!FLines[g - 1].Contains(X, Y)) continue;
    if (OwnRole && OwnRole->GetHighSkillLevel(uint8_t(g), FTrade) > 99) {
      Notice(GB("技能等级已是最高级，无需再练习"));
      return;
    }
    OpenComposition(Category(FTrade, g));
    CloseForm();
    return;
  }
}

void TB_PracticeSKillForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // Stored before Paint, which compares them with each line to draw the hovered one in white.
  FMouseX = Handler.FMouseX;
  FMouseY = Handler.FMouseY;
  if (MouseInside(Handler)) Handler.FHovered = this;
  Paint();
  PaintChildren(Handler);
}

// --- The porter's prompts ------------------------------------------------------

namespace {

void ReleaseModal() {
  if (MenuHandler) MenuHandler->SetModal(false, nullptr);
}

void PorterNotice(const std::string& Gb) {
  Notice(Gb);
}

// The goods' item code, key and amount a confirmed deposit sends.
std::string PendingDeposit;

// The amount typed for the chosen row of one of the two lists: checked
// against the goods' count, remembered, and asked to be confirmed.
void DepositAmountEntered(bool OK, int32_t Amount, bool ForTarget, void (*Confirmed)(bool)) {
  // 0 and -1 end the prompt without a notice, as a cancel does; other negative amounts reach the
  // count check below and get the notice.
  if (!OK || Amount == 0 || Amount == -1 || !StageCtrl || !HighLevelSkill) return ReleaseModal();
  const auto& goods = ForTarget ? HighLevelSkill->FOtherLogisticsItems : HighLevelSkill->FBankItems;
  const int32_t row = StageCtrl->StoredRow;
  // StoredRow counts from 1, so with two goods rows 1 and 2 pass and 0 or 3 ends the prompt.
  if (row < 1 || size_t(row) > goods.size()) return ReleaseModal();
  const Tpelk_HighLevelSkill::TStorageEntry& g = goods[size_t(row - 1)];
  if (Amount < 0 || Amount > g.Count) {
    PorterNotice(GB("您没有那么多 ") + g.Name + GB(" 请重新输入"));
    return ReleaseModal();
  }
  // The answer of the move takes this quantity off the row.
  if (HighLevelSkill) HighLevelSkill->FMoveQuantity = uint16_t(Amount);
  // Each value is two bytes, low byte first: code 0x1234, key 5 and amount 30 become 34 12 05 00
  // 1E 00. The string stays until the next accepted amount replaces it.
  PendingDeposit = Twb_MsgSender::WordToLEBytes2(g.ItemCode) + Twb_MsgSender::WordToLEBytes2(g.ItemKey) +
                   Twb_MsgSender::WordToLEBytes2(Amount);
  if (OKCancelForm)
    OKCancelForm->ShowConfirm(0, g.Name + GB("请问您愿意储存吗"), [Confirmed](bool Answer, int32_t) { Confirmed(Answer); });
}

// The deposit is paid for: at least 10000 money sends it.
bool DepositPaid() {
  // Only checks the balance and deducts nothing. A missing own role counts as too little money.
  if (OwnRole && OwnRole->FMoney >= 10000) return true;
  PorterNotice(GB("金钱不够 交易失败"));
  return false;
}

void AuthoriseNameEntered(bool OK, const std::string& Name, uint8_t Action) {
  if (!OK) return;
  const Twb_Player* player =
      PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(Name)) : nullptr;
  // The comparison is by id, so it needs the directory to know the name. A name it does not know
  // is sent as typed.
  if (player && OwnRole && player->FId == OwnRole->FId) return PorterNotice(GB("不能授权给自己"));
  if (MsgSender) MsgSender->SendLifeSkill2B(Action, Name);
  if (StageCtrl) StageCtrl->FLogisticsUserMode = Action;
}

}  // namespace

void PorterDepositAmountEntered(bool OK, int32_t Amount) {
  DepositAmountEntered(OK, Amount, false, PorterDepositConfirmed);
}

void PorterDepositForAmountEntered(bool OK, int32_t Amount) {
  DepositAmountEntered(OK, Amount, true, PorterDepositForConfirmed);
}

void PorterDepositConfirmed(bool OK) {
  if (!OK || !DepositPaid()) return;
  if (MsgSender) MsgSender->SendLifeSkill29(PendingDeposit);
}

void PorterDepositForConfirmed(bool OK) {
  if (!OK || !DepositPaid()) return;
  // The target player's id goes in front as four bytes, low byte first; this is the only
  // difference in content from an own deposit.
  const std::string target = Twb_MsgSender::IntToLEBytes4(HighLevelSkill ? int32_t(HighLevelSkill->FLogisticsOwnerId) : 0);
  if (MsgSender) MsgSender->SendLifeSkill2E(target + PendingDeposit);
}

void PorterGrantNameEntered(bool OK, const std::string& Name) { AuthoriseNameEntered(OK, Name, 1); }

void PorterWithdrawNameEntered(bool OK, const std::string& Name) { AuthoriseNameEntered(OK, Name, 2); }
