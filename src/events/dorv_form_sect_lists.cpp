// The player and sect lists of the shared list window: the player chosen to
// talk to (144, 185/46, 191/8, 255/101), the online mark of the sect roll
// (191/8), the trainees expelled (185/47), the sect storehouse taken from
// (191/17), the punished members pardoned (191/24), the warned members voted
// on (191/43) and the punishment list confirmed (191/49).
#include <algorithm>
#include <string>

#include "chat/notice.h"
#include "events/dorv_form.h"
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

// Cuts the name off a row that carries further columns behind it. Bytes counts bytes, not
// characters; a shorter row is taken whole.
std::string SectRowName(const std::string& Row, size_t Bytes) {
  return CleanNameText(Row.substr(0, Bytes));
}

// The item the storehouse row stands for, kept by the list as
// "code@key@byte" in decimal.
struct TSectStoreItem {
  // A field the text lacks stays 0.
  uint16_t Code = 0, Key = 0;
  uint8_t Byte = 0;
};

// Reads up to three decimal fields: "11001@8@100" gives Code 11001, Key 8 and Byte 100. Characters
// other than digits are skipped, and a field takes no more digits once it has reached 100000, so
// the sum cannot overflow.
TSectStoreItem ParseSectStoreText(const std::string& Text) {
  TSectStoreItem item;
  uint32_t values[3] = {};
  size_t at = 0;
  for (uint32_t& value : values) {
    // Without a further '@' the field runs to the end of the text; at then lands past the end and
    // the loop stops.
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

// The body is seven bytes: code, key, the single byte, then the count, with the words low byte
// first.
void SendSectTake(const TSectStoreItem& Item, int32_t Count) {
  if (!MsgSender) return;
  MsgSender->SendFactionCommand(SectTakeGoods, WordToLEBytes2(Item.Code) + WordToLEBytes2(Item.Key) +
                                                   std::string(1, char(Item.Byte)) +
                                                   WordToLEBytes2(Count));
}

// The count a text column holds (blanks around it); 0 for none.
int32_t SectColumnNumber(const std::string& Text) {
  // Digits are taken only while the value is below 100,000,000, so it ends at 999,999,999 at most
  // and fits an int32_t.
  int32_t value = 0;
  for (const char c : Text)
    if (c >= '0' && c <= '9' && value < 100000000) value = value * 10 + (c - '0');
  return value;
}

// May return null, so callers check before use.
const Twb_Player* SectListPlayerNamed(const std::string& Name) {
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(Name)) : nullptr;
}

}  // namespace

// Row counts from 1. Values is the size of the list kept beside FLines that the caller is about to
// index; both must reach the row. The test for 1 comes first because row 0 would pass the size
// checks and then index at -1.
bool TDorv_Form::HoldsRow(int32_t Row, size_t Values) const {
  return Row >= 1 && size_t(Row) <= FLines.size() && size_t(Row) <= Values;
}

// Run after a dialog over the list has been answered, to make the list modal again. A list closed
// in the meantime is left alone.
void TDorv_Form::RetakeModal() {
  if (FVisible && MenuHandler) MenuHandler->SetModal(true, this);
}

// The whole row is the name here; ChooseTalkTargetTrimmed serves rows with more columns behind it.
void TDorv_Form::ChooseTalkTarget(int32_t Row) {
  if (!HoldsRow(Row, FLines.size())) return;
  TalkToPlayerNamed(FLines[size_t(Row - 1)]);
}

void TDorv_Form::ChooseTalkTargetTrimmed(int32_t Row) {
  if (!HoldsRow(Row, FLines.size())) return;
  TalkToPlayerNamed(SectRowName(FLines[size_t(Row - 1)], SectRowNameBytes));
}

void TDorv_Form::TalkToPlayerNamed(const std::string& Name) {
  const Twb_Player* player = SectListPlayerNamed(Name);
  if (player && ControlForm) ControlForm->SetTalkTarget(player->FId);
}

// Row counts from 0 here, while FRowValues holds the numbers, counted from 1, of the rows to mark.
// It does not run parallel to the rows in this list, so it is searched, not indexed.
void TDorv_Form::DrawOnlineMark(int32_t Row) {
  if (std::find(FRowValues.begin(), FRowValues.end(), Row + 1) == FRowValues.end()) return;
  // The line is counted from the top visible row: with TopRow 5, row 7 is drawn two line heights
  // below the text top.
  DrawControlText(0, FLeft - OnlineMarkShift, FTop + FTextTop + FLineHeight * (Row - TopRow()), 0,
                  UiColour::White, 2113, OnlineMarkWrap, OnlineMarkLineHeight, GB("上线中"), false);
}

void TDorv_Form::ConfirmExpel(int32_t Row) {
  if (!HoldsRow(Row, FRowValues.size()) || !OKCancelForm) return;
  // The id is kept with the question, because the rows may change while the dialog is open.
  const int32_t id = FRowValues[size_t(Row - 1)];
  OKCancelForm->ShowConfirm(
      0, GB("确定要开除") + SectRowName(FLines[size_t(Row - 1)], SectRowWideNameBytes),
      [this, Row, id](bool OK, int32_t) {
        // Acts only if the row still carries the id that was asked about; otherwise another
        // trainee who moved into this row would be expelled.
        if (OK && RowStillHolds(Row, id)) {
          if (MsgSender) MsgSender->SendServiceCommand(std::string(1, ServiceExpelTrainee) + IntToLEBytes4(id));
          // RemoveRow counts from 0. The row goes at once, without waiting for an answer to the
          // request.
          RemoveRow(Row - 1);
        }
        RetakeModal();
      },
      TDialogOwner(*this));
}

// Works as ConfirmExpel does, but with the sect's pardon request and the shorter name column.
void TDorv_Form::ConfirmAmnesty(int32_t Row) {
  if (!HoldsRow(Row, FRowValues.size()) || !OKCancelForm) return;
  const int32_t id = FRowValues[size_t(Row - 1)];
  OKCancelForm->ShowConfirm(
      0, GB("确定要特赦") + SectRowName(FLines[size_t(Row - 1)], SectRowNameBytes),
      [this, Row, id](bool OK, int32_t) {
        if (OK && RowStillHolds(Row, id)) {
          if (MsgSender) MsgSender->SendFactionCommand(SectPardon, IntToLEBytes4(id));
          RemoveRow(Row - 1);
        }
        RetakeModal();
      },
      TDialogOwner(*this));
}

void TDorv_Form::ConfirmExpelVote(int32_t Row) {
  if (!HoldsRow(Row, std::min(FRowValues.size(), FRowTexts.size()))) return;
  const size_t i = size_t(Row - 1);
  // The row's text is the right to vote: "1" means the vote is still open.
  if (FRowTexts[i] != "1") return Notice(GB("此人已投过或无权投票"), 0);
  if (!OKCancelForm) return;
  const int32_t id = FRowValues[i];
  OKCancelForm->ShowConfirm(
      0, GB("确定要投同意开除") + SectRowName(FLines[i], SectRowWideNameBytes),
      [this, Row, id](bool OK, int32_t) {
        // RowStillHolds checks only FLines and FRowValues, so the size of FRowTexts is tested here
        // before it is indexed.
        if (OK && RowStillHolds(Row, id) && size_t(Row) <= FRowTexts.size()) {
          const size_t k = size_t(Row - 1);
          if (MsgSender) MsgSender->SendFactionCommand(SectExpelVote, IntToLEBytes4(id));
          // Uses up the vote, so choosing the row again ends in the notice above.
          FRowTexts[k] = "0";
          std::string& line = FLines[k];
          // A row shorter than 46 bytes has no full vote column and keeps its text.
          if (line.size() >= SectVoteColumn + SectVoteWidth) {
            const int32_t votes = SectColumnNumber(line.substr(SectVoteColumn, SectVoteWidth));
            // The new count is padded to the same six bytes, so the columns behind it stay in
            // place: "     9" becomes "    10".
            line = line.substr(0, SectVoteColumn) + PadLeft(std::to_string(votes + 1), SectVoteWidth) +
                   line.substr(SectVoteColumn + SectVoteWidth);
          }
        }
        RetakeModal();
      },
      TDialogOwner(*this));
}

void TDorv_Form::ConfirmPunishments() {
  CloseList();
  if (MsgSender) MsgSender->SendFactionCommand(SectConfirmPunishments, std::string());
}

// Comparing the value as well as the position shows whether the row is still the one asked about.
// The value is an id in the member lists and the remaining count in the storehouse.
bool TDorv_Form::RowStillHolds(int32_t Row, int32_t Value) const {
  return HoldsRow(Row, FRowValues.size()) && FRowValues[size_t(Row - 1)] == Value;
}

void TDorv_Form::TakeFromSectStore(int32_t Row) {
  if (!HoldsRow(Row, std::min(FRowValues.size(), FRowTexts.size()))) return;
  const size_t i = size_t(Row - 1);
  // Parsed into a copy before the row is changed, since the request goes out after the row may
  // have been removed.
  const TSectStoreItem item = ParseSectStoreText(FRowTexts[i]);
  const int32_t count = FRowValues[i];
  // A row the storehouse holds none of has nothing to take.
  if (count < 1) return;
  if (count == 1) {
    RemoveRow(Row - 1);
  } else {
    // Only the shown text and the count change: from 5 pieces the line ends in "x 4" and
    // FRowValues holds 4, from which the next take counts. FRowTexts keeps naming the item.
    FLines[i] = PadRight(ItemName(item.Code), 20) + "x " + std::to_string(count - 1);
    FRowValues[i] = count - 1;
  }
  SendSectTake(item, 1);
}

void TDorv_Form::AskSectStoreAmount(int32_t Row) {
  if (!HoldsRow(Row, std::min(FRowValues.size(), FRowTexts.size())) || !TextInputForm) return;
  const size_t i = size_t(Row - 1);
  // Text, count and name are copied for the answer, which arrives after this method has returned.
  const std::string text = FRowTexts[i];
  const int32_t count = FRowValues[i];
  const std::string name = ItemName(ParseSectStoreText(text).Code);
  // No row can be chosen while the number is being typed; the answer turns this back on, whether
  // OK or cancelled.
  FSelectable = 0;
  TextInputForm->ShowNumberInput(
      GB("请输入要提领「") + name + GB("」的数量") + "(1.." + std::to_string(count) + ")", 0,
      [this, Row, text, count, name](bool OK, int32_t Value) {
        FSelectable = 1;
        // The row asked about, unless the list changed under the input.
        const bool same = OK && RowStillHolds(Row, count) && size_t(Row) <= FRowTexts.size() &&
                          FRowTexts[size_t(Row - 1)] == text;
        // A number above the stock takes all of it: 50 typed for 12 pieces gives 12, and the row
        // goes. Zero or less sends nothing.
        const int32_t n = std::min(Value, count);
        if (same && n > 0) {
          if (n == count) {
            RemoveRow(Row - 1);
          } else {
            FLines[size_t(Row - 1)] = PadRight(name, 20) + "X" + std::to_string(count - n);
            FRowValues[size_t(Row - 1)] = count - n;
          }
          // Uses the copied text, as the row may just have been removed.
          SendSectTake(ParseSectStoreText(text), n);
        }
        RetakeModal();
      },
      TDialogOwner(*this));
}

// Row counts from 0 here, unlike in the choices above.
void TDorv_Form::ShowStoreItemHint(int32_t Row) {
  if (Row < 0 || size_t(Row) >= FRowTexts.size() || !ItemInfoForm) return;
  // With the hint already up for the hovered row there is nothing to rebuild.
  if (ItemInfoForm->FVisible && Row == FHoverRow) return;
  const TSectStoreItem item = ParseSectStoreText(FRowTexts[size_t(Row)]);
  ItemInfoForm->ShowItemInfo(item.Code, item.Key, item.Byte, 210, 80, -1);
}
