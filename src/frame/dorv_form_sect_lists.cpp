// The player and sect lists of the shared list window: the player chosen to
// talk to (144, 185/46, 191/8, 255/101), the online mark of the sect roll
// (191/8), the trainees expelled (185/47), the sect storehouse taken from
// (191/17), the punished members pardoned (191/24), the warned members voted
// on (191/43) and the punishment list confirmed (191/49).
#include <algorithm>
#include <string>

#include "chat/notice.h"
#include "frame/dorv_form.h"
#include "frame/wb_controlform.h"
#include "items/wb_iteminfo.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage_type.h"
#include "ui/ui_colours.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "world/wb_player.h"

namespace {

// Sect requests (family 0xA1) of these lists.
constexpr uint8_t SectConfirmPunishments = 5, SectPardon = 15, SectTakeGoods = 18,
                  SectExpelVote = 35;
// The service request that expels a trainee: the byte '*' and the id.
constexpr char ServiceExpelTrainee = '*';
// The name bytes at the front of a row that the choices read.
constexpr size_t SectRowNameBytes = 16, SectRowWideNameBytes = 20;
// The vote column of the warning list: bytes 41 to 46 of its row.
constexpr size_t SectVoteColumn = 40, SectVoteWidth = 6;
// Where the sect roll's online mark stands: left of the row, partly
// outside the window.
constexpr int32_t OnlineMarkShift = 23, OnlineMarkWrap = 150, OnlineMarkLineHeight = 18;

std::string SectRowName(const std::string& Row, size_t Bytes) {
  return CleanNameText(Row.substr(0, Bytes));
}

// The item the storehouse row stands for, kept by the list as
// "code@key@byte" in decimal.
struct TSectStoreItem {
  uint16_t Code = 0, Key = 0;
  uint8_t Byte = 0;
};

TSectStoreItem ParseSectStoreText(const std::string& Text) {
  TSectStoreItem item;
  uint32_t values[3] = {};
  size_t at = 0;
  for (uint32_t& value : values) {
    const size_t end = std::min(Text.find('@', at), Text.size());
    for (size_t i = at; i < end; ++i)
      if (Text[i] >= '0' && Text[i] <= '9' && value < 100000) value = value * 10 + uint32_t(Text[i] - '0');
    at = end + 1;
    if (at > Text.size()) break;
  }
  item.Code = uint16_t(values[0]);
  item.Key = uint16_t(values[1]);
  item.Byte = uint8_t(values[2]);
  return item;
}

void SendSectTake(const TSectStoreItem& Item, int32_t Count) {
  if (!MsgSender) return;
  MsgSender->SendFactionCommand(SectTakeGoods, WordToLEBytes2(Item.Code) + WordToLEBytes2(Item.Key) +
                                                   std::string(1, char(Item.Byte)) +
                                                   WordToLEBytes2(Count));
}

// The count a text column holds (blanks around it); 0 for none.
int32_t SectColumnNumber(const std::string& Text) {
  int32_t value = 0;
  for (const char c : Text)
    if (c >= '0' && c <= '9' && value < 100000000) value = value * 10 + (c - '0');
  return value;
}

const Twb_Player* SectListPlayerNamed(const std::string& Name) {
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(Name)) : nullptr;
}

}  // namespace

bool TDorv_Form::HoldsRow(int32_t Row, size_t Values) const {
  return Row >= 1 && size_t(Row) <= Rows.size() && size_t(Row) <= Values;
}

void TDorv_Form::RetakeModal() {
  if (FVisible && MenuHandler) MenuHandler->SetModal(true, this);
}

void TDorv_Form::TalkToListedPlayer(int32_t Row) {
  if (!HoldsRow(Row, Rows.size())) return;
  TalkToPlayerNamed(Rows[size_t(Row - 1)]);
}

void TDorv_Form::TalkToNamedRow(int32_t Row) {
  if (!HoldsRow(Row, Rows.size())) return;
  TalkToPlayerNamed(SectRowName(Rows[size_t(Row - 1)], SectRowNameBytes));
}

void TDorv_Form::TalkToPlayerNamed(const std::string& Name) {
  const Twb_Player* player = SectListPlayerNamed(Name);
  if (player && ControlForm) ControlForm->SetTalkTarget(player->FId);
}

void TDorv_Form::MarkOnlineRow(int32_t Row) {
  if (std::find(RowValues.begin(), RowValues.end(), Row + 1) == RowValues.end()) return;
  DrawControlText(0, FLeft - OnlineMarkShift, FTop + TextTop + LineHeight * (Row - TopRow()), 0,
                  UiColour::White, 2113, OnlineMarkWrap, OnlineMarkLineHeight, GB("上线中"), false);
}

void TDorv_Form::AskExpelTrainee(int32_t Row) {
  if (!HoldsRow(Row, RowValues.size()) || !OKCancelForm) return;
  const int32_t id = RowValues[size_t(Row - 1)];
  OKCancelForm->ShowConfirm(
      0, GB("确定要开除") + SectRowName(Rows[size_t(Row - 1)], SectRowWideNameBytes),
      [this, Row, id](bool OK, int32_t) { ExpelTraineeAnswer(OK, Row, id); }, TDialogOwner(*this));
}

void TDorv_Form::ExpelTraineeAnswer(bool OK, int32_t Row, int32_t Id) {
  if (OK && RowStillHolds(Row, Id)) {
    if (MsgSender) MsgSender->SendServiceCommand(std::string(1, ServiceExpelTrainee) + IntToLEBytes4(Id));
    RemoveRow(Row - 1);
  }
  RetakeModal();
}

void TDorv_Form::AskPardon(int32_t Row) {
  if (!HoldsRow(Row, RowValues.size()) || !OKCancelForm) return;
  const int32_t id = RowValues[size_t(Row - 1)];
  HoverRow = Row - 1;
  OKCancelForm->ShowConfirm(
      0, GB("确定要特赦") + SectRowName(Rows[size_t(Row - 1)], SectRowNameBytes),
      [this, Row, id](bool OK, int32_t) { PardonAnswer(OK, Row, id); }, TDialogOwner(*this));
}

void TDorv_Form::PardonAnswer(bool OK, int32_t Row, int32_t Id) {
  if (OK && RowStillHolds(Row, Id)) {
    if (MsgSender) MsgSender->SendFactionCommand(SectPardon, IntToLEBytes4(Id));
    RemoveRow(Row - 1);
  }
  RetakeModal();
}

void TDorv_Form::AskExpelVote(int32_t Row) {
  if (!HoldsRow(Row, std::min(RowValues.size(), RowTexts.size()))) return;
  const size_t i = size_t(Row - 1);
  if (RowTexts[i] != "1") return Notice(GB("此人已投过或无权投票"), 0);
  if (!OKCancelForm) return;
  const int32_t id = RowValues[i];
  OKCancelForm->ShowConfirm(
      0, GB("确定要投同意开除") + SectRowName(Rows[i], SectRowWideNameBytes),
      [this, Row, id](bool OK, int32_t) { ExpelVoteAnswer(OK, Row, id); }, TDialogOwner(*this));
}

void TDorv_Form::ExpelVoteAnswer(bool OK, int32_t Row, int32_t Id) {
  if (OK && RowStillHolds(Row, Id) && size_t(Row) <= RowTexts.size()) {
    const size_t k = size_t(Row - 1);
    if (MsgSender) MsgSender->SendFactionCommand(SectExpelVote, IntToLEBytes4(Id));
    RowTexts[k] = "0";
    // A row too short to hold the vote column keeps its text.
    std::string& line = Rows[k];
    if (line.size() >= SectVoteColumn + SectVoteWidth) {
      const int32_t votes = SectColumnNumber(line.substr(SectVoteColumn, SectVoteWidth));
      line = line.substr(0, SectVoteColumn) + PadLeft(std::to_string(votes + 1), SectVoteWidth) +
             line.substr(SectVoteColumn + SectVoteWidth);
    }
  }
  RetakeModal();
}

void TDorv_Form::ConfirmPunishList() {
  Close();
  if (MsgSender) MsgSender->SendFactionCommand(SectConfirmPunishments, std::string());
}

bool TDorv_Form::RowStillHolds(int32_t Row, int32_t Value) const {
  return HoldsRow(Row, RowValues.size()) && RowValues[size_t(Row - 1)] == Value;
}

void TDorv_Form::TakeOneSectItem(int32_t Row) {
  if (!HoldsRow(Row, std::min(RowValues.size(), RowTexts.size()))) return;
  const size_t i = size_t(Row - 1);
  const TSectStoreItem item = ParseSectStoreText(RowTexts[i]);
  const int32_t count = RowValues[i];
  // A row the storehouse holds none of has nothing to take.
  if (count < 1) return;
  if (count == 1) {
    RemoveRow(Row - 1);
  } else {
    Rows[i] = PadRight(ItemName(item.Code), 20) + "x " + std::to_string(count - 1);
    RowValues[i] = count - 1;
  }
  SendSectTake(item, 1);
}

void TDorv_Form::AskSectItemCount(int32_t Row) {
  if (!HoldsRow(Row, std::min(RowValues.size(), RowTexts.size())) || !TextInputForm) return;
  const size_t i = size_t(Row - 1);
  const std::string text = RowTexts[i];
  const int32_t count = RowValues[i];
  const std::string name = ItemName(ParseSectStoreText(text).Code);
  HoverHighlight = 0;
  TextInputForm->ShowNumberInput(
      GB("请输入要提领「") + name + GB("」的数量") + "(1.." + std::to_string(count) + ")", 0,
      [this, Row, text, count](bool OK, int32_t Value) { TakeSectItemCount(OK, Value, Row, text, count); },
      TDialogOwner(*this));
}

void TDorv_Form::TakeSectItemCount(bool OK, int32_t Value, int32_t Row, const std::string& Text,
                                   int32_t Count) {
  HoverHighlight = 1;
  // The row asked about, unless the list changed under the input: a row
  // gone sends nothing.
  const bool same = OK && RowStillHolds(Row, Count) && size_t(Row) <= RowTexts.size() &&
                    RowTexts[size_t(Row - 1)] == Text;
  const int32_t n = std::min(Value, Count);
  if (same && n > 0) {
    const TSectStoreItem item = ParseSectStoreText(Text);
    if (n == Count) {
      RemoveRow(Row - 1);
    } else {
      Rows[size_t(Row - 1)] = PadRight(ItemName(item.Code), 20) + "X" + std::to_string(Count - n);
      RowValues[size_t(Row - 1)] = Count - n;
    }
    SendSectTake(item, n);
  }
  RetakeModal();
}

void TDorv_Form::ShowSectItemInfo(int32_t Row) {
  if (Row < 0 || size_t(Row) >= RowTexts.size() || !ItemInfoForm) return;
  if (ItemInfoForm->FVisible && Row == HoverRow) return;
  const TSectStoreItem item = ParseSectStoreText(RowTexts[size_t(Row)]);
  ItemInfoForm->ShowItemInfo(item.Code, item.Key, item.Byte, 210, 80, -1);
}
