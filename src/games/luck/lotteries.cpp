/*
 * Builds the lotto results window and turns the server's replies into rows of its one list.
 * Opening it fills the draw combo from the number window's state and asks for the results of the
 * draws that have one. A query clears the list and the player's own prize counts and sends its
 * requests; the replies then append their rows through AddTicketList and ShowPrizePool. Order
 * matters: the draw results must be stored before the winners' reply prints them, and the ticket
 * lists must have added up the own counts before the prize pool is shared out. A claim stores the
 * chosen kind and opens the prize choice window.
 */
#include "games/luck/lotteries.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "chat/notice.h"
#include "engine/rounding.h"
#include "games/luck/lotto_texts.h"
#include "games/luck/lotto_window.h"
#include "games/luck/prize_choice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/b_combo.h"
#include "ui/b_listbox.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"

// Owns the window from Open until Close, and is null when there is none.
std::unique_ptr<TB_Num_Gift_Form> B_Num_Gift_Form;

namespace {

// A smart ticket is 5 priority bytes and 48 usable ones, 53 in all; a combination ticket is 2
// leading bytes and two groups of 48, 98 in all.
constexpr size_t TicketGroupBytes = 6, FullWheelBytes = 49, SmartWheelBytes = 53, CombinationBytes = 98;
constexpr size_t SmartPriorityBytes = 5;
constexpr int32_t GiftButtonWidth = 86, GiftButtonHeight = 30, GiftCloseCursor = 9;
constexpr TColor565 LabelColour = 2113;
// The ordinary tier pays a fixed amount a group.
constexpr int64_t OrdinaryPrize = 2000;

// The prize-count slots of the tiers.
constexpr size_t OrdinarySlot = 3, FourthSlot = 4, ThirdSlot = 5, FirstSlot = 6, SecondSlot = 7;

// Reads four bytes, lowest first, so 10 27 00 00 (hex) gives 10000. Nothing is checked here: the
// caller must know that all four are there. The cast to uint8_t keeps a byte above 127 from
// spreading its sign into the higher bits.
uint32_t Le32(const std::string& Bytes, size_t Offset) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value |= uint32_t(uint8_t(Bytes[Offset + i])) << (8 * i);
  return value;
}

int64_t Le64(const std::string& Bytes, size_t Offset) {
  // Gathered unsigned, because shifting into the sign bit is best kept out of signed arithmetic; a
  // set top bit comes out as a negative amount.
  uint64_t value = 0;
  for (size_t i = 0; i < 8; ++i) value |= uint64_t(uint8_t(Bytes[Offset + i])) << (8 * i);
  return int64_t(value);
}

// The lists grow only while they have room; rows past the bound are dropped.
void AddRow(TB_ListBox& List, const std::string& Text) {
  if (List.FCount < MaxLottoListRows) List.AddItem(Text);
}

// Numbers are listed with two digits.
void AppendNumber(std::string& Row, uint8_t Number) {
  // The tens are cut to one digit so that a number takes exactly two characters: 7 gives 07, and
  // an out-of-range 123 gives 23.
  Row += char('0' + Number / 10 % 10);
  Row += char('0' + Number % 10);
}

// The non-zero bytes of a ticket's number field, kept without allocating:
// listing thousands of tickets a message is a hot path.
struct TNumbers {
  std::array<uint8_t, 49> N{};
  size_t Size = 0;
};

// Zero bytes are skipped and do not end the field: 5, 0, 9 gives 5 and 9. The array's 49 places
// cover the longest field, a full wheel.
TNumbers Numbers(const std::string& Bytes, size_t Offset, size_t Size) {
  TNumbers numbers;
  for (size_t i = 0; i < Size && numbers.Size < numbers.N.size(); ++i)
    if (const uint8_t n = uint8_t(Bytes[Offset + i])) numbers.N[numbers.Size++] = n;
  return numbers;
}

// Numbers in rows of First, then Further each; a comma behind every number
// but the last of the list. No numbers, no row.
void NumberRows(TB_ListBox& List, const TNumbers& Numbers, size_t First, size_t Further) {
  std::string row;
  row.reserve(3 * std::max(First, Further));
  size_t inRow = 0, rowSize = First;
  for (size_t i = 0; i < Numbers.Size; ++i) {
    AppendNumber(row, Numbers.N[i]);
    if (i + 1 < Numbers.Size) row += ',';
    // A row is written when it is full or when the list ends, so a part-filled last row is not
    // lost. With First 9 and Further 8, 17 numbers make a row of nine, ending in a comma, and a
    // row of eight.
    if (++inRow == rowSize || i + 1 == Numbers.Size) {
      AddRow(List, row);
      row.clear();
      inRow = 0;
      rowSize = Further;
    }
  }
}

std::string Num(int64_t Value) { return std::to_string(Value); }

// The own share of a tier: the pool split among its winning groups, times
// the own groups. A pool the server sends beyond any real amount must not
// overflow: the share then stops at the largest amount.
int64_t Share(int64_t Pool, int64_t Winners, int64_t Own) {
  // No winning groups means no share, and keeps the division below from dividing by zero.
  if (Winners == 0) return 0;
  int64_t share = 0;
  // Divides before multiplying, so the remainder is dropped for each group: a pool of 1000000 with
  // 3 winning groups and 2 own ones gives 333333 * 2 = 666666.
  if (__builtin_mul_overflow(Pool / Winners, Own, &share)) return Pool < 0 ? INT64_MIN : INT64_MAX;
  return share;
}

const char* const KindNames[5] = {"玩家选号", "电脑选号", "连碰包牌", "聪明包牌", "组合包牌"};

// The default stands for kind 5 alone, since ListTickets turns away kinds outside 1 to 5 before
// asking.
size_t TicketBytes(uint8_t Kind) {
  switch (Kind) {
    case 1: case 2: return TicketGroupBytes;
    case 3: return FullWheelBytes;
    case 4: return SmartWheelBytes;
    default: return CombinationBytes;
  }
}

// Appends one ticket that starts at At. The whole ticket must lie inside P, which ListTickets
// checks before each call. Number counts from 1 and appears only in the headings of kinds 3 to 5.
void ListTicket(TB_ListBox& List, uint8_t Kind, size_t Number, const std::string& P, size_t At) {
  switch (Kind) {
    case 1: case 2: {
      std::string row;
      for (size_t i = 0; i < TicketGroupBytes; ++i) {
        if (i) row += ',';
        AppendNumber(row, uint8_t(P[At + i]));
      }
      AddRow(List, row);
      return;
    }
    case 3: {
      // Here the first zero byte ends the ticket, and m is both the count shown and the length
      // listed. The bound is tested before the byte, so a ticket with all 49 places filled is not
      // read past its end.
      size_t m = 0;
      while (m < FullWheelBytes && P[At + m] != 0) ++m;
      AddRow(List, GB("第") + Num(int64_t(Number)) + GB("组有") + Num(int64_t(m)) + GB("个数字："));
      NumberRows(List, Numbers(P, At, m), 8, 8);
      return;
    }
    case 4: {
      // Statics, so these texts are fetched only for the first ticket of this kind and not again
      // for each of a long list.
      static const std::string& ticket = GB("第");
      static const std::string& numbersOf = GB("组号码：");
      static const std::string& priorityCount = GB("优先使用的号码数：");
      static const std::string& usableCount = GB("其他可使用的号码数：");
      const TNumbers priority = Numbers(P, At, SmartPriorityBytes);
      const TNumbers usable = Numbers(P, At + SmartPriorityBytes, SmartWheelBytes - SmartPriorityBytes);
      AddRow(List, ticket + Num(int64_t(Number)) + numbersOf);
      AddRow(List, priorityCount + Num(int64_t(priority.Size)));
      NumberRows(List, priority, SmartPriorityBytes, SmartPriorityBytes);
      AddRow(List, usableCount + Num(int64_t(usable.Size)));
      NumberRows(List, usable, 9, 8);
      AddRow(List, "");
      return;
    }
    default: {
      // Byte 0 holds the use count shown for the first group and byte 1 is not read; the groups'
      // numbers start at bytes 2 and 50.
      const TNumbers group1 = Numbers(P, At + 2, 48);
      const TNumbers group2 = Numbers(P, At + 50, 48);
      AddRow(List, GB("第") + Num(int64_t(Number)) + GB("组号码："));
      AddRow(List, GB("第一组数字数:") + Num(int64_t(group1.Size)) + GB("个:"));
      AddRow(List, GB("第一组数字使用数:") + Num(uint8_t(P[At])));
      NumberRows(List, group1, 9, 8);
      AddRow(List, GB("第二组数字数:") + Num(int64_t(group2.Size)) + GB("个:"));
      NumberRows(List, group2, 9, 8);
      AddRow(List, "");
      return;
    }
  }
}

// With simplified Chinese the picture name gets an s at its end: lote12 becomes lote12s.
int32_t GiftButtonPicture(const std::string& Name) {
  return MenuPictureNumber(IsSimplifiedChinese(false) ? Name + "s" : Name);
}

// Opens the number window first, because the current draw and the sales state are read from it and
// the global must not be null when dereferenced.
TB_SelectNumForm& LottoState() {
  TB_SelectNumForm::Open();
  return *B_SelectNumForm;
}

}  // namespace

TLottoPrizeCounts ReadPrizeCounts(const std::string& Bytes, size_t Offset) {
  TLottoPrizeCounts counts{};
  for (size_t i = 0; i < counts.size(); ++i) counts[i] = Le32(Bytes, Offset + 4 * i);
  return counts;
}

TLottoWinner ReadWinner(const std::string& Bytes, size_t Offset) {
  TLottoWinner winner;
  const size_t length = std::min<size_t>(uint8_t(Bytes[Offset]), TLottoWinner::MaxName);
  winner.Name = Bytes.substr(Offset + 1, length);
  // The count sits at bytes 17 and 18 however short the name is, behind the length byte and the 16
  // name places.
  winner.Count = uint16_t(uint8_t(Bytes[Offset + 17]) | uint8_t(Bytes[Offset + 18]) << 8);
  return winner;
}

void ListTickets(TB_ListBox& List, uint8_t ListKind, uint16_t Count, const std::string& Payload,
                 TLottoPrizeCounts* Prizes) {
  // Also guards the KindNames index below, which is the kind less 1.
  if (ListKind < 1 || ListKind > 5) return;
  // Shows the announced Count, which may exceed the tickets listed: a Count of 3 with 8 bytes of
  // payload says three groups and lists one.
  AddRow(List, GB("您所购买的") + GB(KindNames[ListKind - 1]) + GB("共有") + Num(Count) + GB("组_"));
  const size_t size = TicketBytes(ListKind);
  for (size_t i = 0; i < Count; ++i) {
    // A short payload ends the listing after the last whole ticket.
    if (size * (i + 1) > Payload.size()) return;
    ListTicket(List, ListKind, i + 1, Payload, size * i);
  }
  // The prize block follows the last announced ticket. Two tickets of 6 bytes put it at byte 12,
  // so the payload must hold at least 44 bytes for it to be read. Without the block the tickets
  // stay listed and *Prizes is unchanged.
  const size_t block = size * Count;
  if (Prizes && Count > 0 && block + LottoPrizeCountsBytes <= Payload.size()) {
    const TLottoPrizeCounts counts = ReadPrizeCounts(Payload, block);
    AddRow(List, GB("您所购买的") + GB(KindNames[ListKind - 1]) + GB("中奖情形："));
    AddRow(List, GB("头奖 x") + Num(counts[FirstSlot]));
    AddRow(List, GB("二奖 x") + Num(counts[SecondSlot]));
    AddRow(List, GB("三奖 x") + Num(counts[ThirdSlot]));
    AddRow(List, GB("四奖 x") + Num(counts[FourthSlot]));
    AddRow(List, GB("普奖 x") + Num(counts[OrdinarySlot]));
    // Added in 64 bits so that two large 32-bit counts cannot wrap before the sum is narrowed
    // again.
    for (size_t s = 0; s < counts.size(); ++s) (*Prizes)[s] = ClampToUInt32(int64_t((*Prizes)[s]) + counts[s]);
  }
  AddRow(List, "");
}

TB_Num_Gift_Form::TB_Num_Gift_Form() {
  SetBounds(Left, Top, Width, Height);
  FPicture = MenuPictureNumber("lote04");
  FDrawLabel = new Twb_Label(this);
  FDrawLabel->SetBounds(55, 25, 40, 20);
  FDrawLabel->SetFontColor(LabelColour);
  FDrawLabel->SetBackColor(0);
  FDrawLabel->SetCaption(GB("期数"));
  FDrawCombo = new TB_ComboBox(this);
  FDrawCombo->MoveBy(100, 20);
  // Makes a button that calls a method of this window. The action is captured by value because the
  // handler runs long after the constructor has returned; the captured window pointer ties the
  // handler to the window's lifetime.
  auto button = [this](const char* Picture, int32_t X, void (TB_Num_Gift_Form::*Action)()) {
    auto* b = new Twb_Button(this);
    b->FPicture = GiftButtonPicture(Picture);
    b->SetBounds(X, 63, GiftButtonWidth, GiftButtonHeight);
    b->OnClick = [this, Action](int32_t) { (this->*Action)(); };
    return b;
  };
  FQueryButton = button("lote12", 40, &TB_Num_Gift_Form::QueryClick);
  FClaimButton = button("lote11", 190, &TB_Num_Gift_Form::ClaimClick);
  FCloseButton = new Twb_Button(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(292, 9, 16, 16);
  FCloseButton->FCursor = GiftCloseCursor;
  FCloseButton->OnClick = [this](int32_t) { Close(); };
  FList = new TB_ListBox(this);
  FList->MoveTo(29, 103);
  SetVisible(false);
}

void TB_Num_Gift_Form::Open() {
  // A window already there keeps the draws it was offered; a newer current draw appears only after
  // Close and another Open.
  if (B_Num_Gift_Form) return;
  B_Num_Gift_Form = std::make_unique<TB_Num_Gift_Form>();
  if (MenuHandler) MenuHandler->AddForm(B_Num_Gift_Form.get());
  B_Num_Gift_Form->OfferDraws();
}

void TB_Num_Gift_Form::OfferDraws() {
  const TB_SelectNumForm& numbers = LottoState();
  const int32_t current = numbers.FCurrentDraw;
  // With no current draw yet, draw 1 is offered alone; the result vectors stay empty and nothing
  // is requested.
  if (current == 0) {
    FDrawCombo->AddItem("1");
    return;
  }
  // Offers at most the last four draws: 10 gives 7 to 10, and 2 gives 1 and 2.
  const int32_t first = current > 3 ? current - 3 : 1;
  for (int32_t d = first; d <= current; ++d) FDrawCombo->AddItem(std::to_string(d));
  // The current draw has a result only once its sales closed.
  const int32_t last = numbers.FSalesClosed ? current : current - 1;
  // Entry i belongs to the draw at combo index i, as both start at first. With draw 10 still on
  // sale there are four choices but three entries, so index 3 has no result. The entries are zero
  // until the reply arrives.
  FDrawResults.assign(size_t(last - first + 1), TLottoDrawResult{});
  FDrawStats.assign(size_t(last - first + 1), TLottoPrizeCounts{});
  if (MsgSender) MsgSender->SendLottoPrizes(uint16_t(first), uint16_t(last));
}

void TB_Num_Gift_Form::Show() {
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TB_Num_Gift_Form::Close() {
  // Made hidden by a ticket list, the window holds no effect: a draw then
  // must not end whatever effect is running.
  if (SceneCtrl && WindowUp(*this)) SceneCtrl->EndEffect();
  if (!MenuHandler) {
    // Destroys this object at once, so no member may be touched afterwards.
    if (B_Num_Gift_Form.get() == this) B_Num_Gift_Form.reset();
    return;
  }
  // Dropped only when this window holds the modal state, so closing it leaves another modal window
  // as it is.
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  // Freed after the press that closes it has finished.
  if (B_Num_Gift_Form.get() == this) MenuHandler->DisposeForm(B_Num_Gift_Form.release());
}

void TB_Num_Gift_Form::SetDrawResults(uint16_t N, const std::string& Records) {
  // A reply for another number of draws could not be matched to the combo's entries, so it is
  // ignored whole.
  if (N != FDrawResults.size()) return;
  // All the 7-byte results come first, then all the 32-byte prize blocks. Three draws need 21 + 96
  // = 117 bytes, and the third block starts at 21 + 64 = 85. Nothing is stored if the records are
  // shorter.
  const size_t stats = size_t(N) * 7;
  if (Records.size() < stats + size_t(N) * LottoPrizeCountsBytes) return;
  for (size_t i = 0; i < N; ++i) {
    for (size_t k = 0; k < 7; ++k) FDrawResults[i][k] = uint8_t(Records[7 * i + k]);
    FDrawStats[i] = ReadPrizeCounts(Records, stats + LottoPrizeCountsBytes * i);
  }
}

int32_t TB_Num_Gift_Form::ChosenDraw() const {
  const std::string text = FDrawCombo->GetText();
  // Typed text that is not one of the choices stops here; OfferDraws adds only decimal numbers, so
  // the conversion below has digits to read.
  if (FDrawCombo->IndexOf(text) < 0) return -1;
  return std::stoi(text);
}

void TB_Num_Gift_Form::QueryClick() {
  const int32_t draw = ChosenDraw();
  if (draw < 0) return Notice("请选择期数");
  // Ticket replies add to these counts, so they must start from zero; otherwise the previous
  // query's prizes would be counted into this draw's winnings.
  FOwnPrizeCounts = {};
  // Remembered at the query, so that a reply is shown for the queried draw even if the combo's
  // text has changed since.
  FDrawIndex = FDrawCombo->IndexOf(FDrawCombo->GetText());
  FList->Clear();
  if (!MsgSender) return;
  MsgSender->SendLotto1B(uint16_t(draw));
  const TB_SelectNumForm& numbers = LottoState();
  if (draw <= numbers.FCurrentDraw || numbers.FSalesClosed) MsgSender->SendLotto1D(uint16_t(draw));
}

void TB_Num_Gift_Form::Row(const std::string& Text) { AddRow(*FList, Text); }

void TB_Num_Gift_Form::AddTicketList(uint8_t ListKind, uint16_t Count, const std::string& Payload) {
  // Kinds 1 to 5 are tickets, whose prize blocks add up in FOwnPrizeCounts. Kind 6 carries ten
  // winner records of 19 bytes instead; its Count is not used, and fewer than 190 bytes are
  // ignored.
  if (ListKind != 6) return ListTickets(*FList, ListKind, Count, Payload, &FOwnPrizeCounts);
  if (Payload.size() < LottoWinnersBytes) return;
  for (size_t i = 0; i < FWinners.size(); ++i) FWinners[i] = ReadWinner(Payload, TLottoWinner::Bytes * i);
  ShowDrawResult();
}

void TB_Num_Gift_Form::ShowDrawResult() {
  // Nothing is listed before the first query, or for a draw still on sale, whose index lies past
  // the stored results.
  if (FDrawIndex < 0 || size_t(FDrawIndex) >= FDrawResults.size()) return;
  std::string d;
  FDrawCombo->GetItem(FDrawIndex, d);
  const TLottoDrawResult& r = FDrawResults[size_t(FDrawIndex)];
  const TLottoPrizeCounts& s = FDrawStats[size_t(FDrawIndex)];
  Row(GB("第") + d + GB("期的开奖号码："));
  std::string numbers;
  // The first six bytes are the drawn numbers; the seventh is the special number and follows its
  // own label.
  for (size_t i = 0; i < 6; ++i) {
    AppendNumber(numbers, r[i]);
    numbers += ',';
  }
  numbers += GB("特别号:");
  AppendNumber(numbers, r[6]);
  Row(numbers);
  Row("");
  Row(GB("第") + d + GB("期所有玩家中奖总组数："));
  Row(GB("头奖：共") + Num(s[FirstSlot]) + GB("组_"));
  for (const TLottoWinner& w : FWinners)
    if (!w.Name.empty()) Row(GB("由") + w.Name + GB("获得") + Num(w.Count) + GB("组_"));
  Row(GB("二奖：共") + Num(s[SecondSlot]) + GB("组_"));
  Row(GB("三奖：共") + Num(s[ThirdSlot]) + GB("组_"));
  Row(GB("四奖：共") + Num(s[FourthSlot]) + GB("组_"));
  Row(GB("普奖：共") + Num(s[OrdinarySlot]) + GB("组_"));
  Row("");
}

void TB_Num_Gift_Form::ShowPrizePool(uint16_t Draw, const std::string& Pool) {
  if (Pool.size() < LottoPrizePoolBytes) return;
  const bool setA = StageCtrl && Draw == StageCtrl->FLottoDraw;
  const int64_t total = Le64(Pool, 0);
  int64_t pools[4], winners[4];
  for (size_t t = 0; t < 4; ++t) {
    // Behind the 8-byte total lie four tiers of 12 bytes, an 8-byte pool and a 4-byte count of
    // winning groups: the second tier's pool is at 20 and its count at 28. That makes 8 + 48 = 56
    // bytes.
    pools[t] = Le64(Pool, 8 + 12 * t);
    winners[t] = Le32(Pool, 16 + 12 * t);
  }
  // A total above zero lists only the carried-over pools and ends here; the player's own winnings
  // are listed only in the other case.
  if (total > 0) {
    Row(GB("总奖金：") + Num(total));
    Row(GB("上期累积奖金如下："));
    static const char* const Tiers[4] = {"头奖：共：", "二奖：共：", "三奖：共：", "四奖：共："};
    for (size_t t = 0; t < 4; ++t) Row(GB(Tiers[t]) + Num(pools[t]));
    return;
  }
  Row(GB("本期乐透总彩金分布:"));
  static const char* const Pools[4] = {"头奖:", "二奖:", "三奖:", "四奖:"};
  for (size_t t = 0; t < 4; ++t) Row(GB(Pools[t]) + Num(pools[t]) + GB("元"));
  Row("");
  Row(GB("您各奖所中的数量："));
  // Picks the slots in the order of the pools, first to fourth tier, which is not the slot order
  // (6, 7, 5, 4).
  const int64_t own[4] = {FOwnPrizeCounts[FirstSlot], FOwnPrizeCounts[SecondSlot], FOwnPrizeCounts[ThirdSlot],
                          FOwnPrizeCounts[FourthSlot]};
  int64_t share[4];
  for (size_t t = 0; t < 4; ++t) share[t] = Share(pools[t], winners[t], own[t]);
  const std::string yuan = GB("元"), piece = std::string(" ") + GB("个");
  const TLottoPrizeTexts& texts = LottoPrizeTexts(setA);
  // A tier in which the player has no winning group gets no rows, here and below.
  if (own[0] > 0) {
    Row(GB("头奖："));
    if (setA) {
      Row(texts.First + "X" + Num(own[0]) + piece);
      Row(Num(share[0]) + yuan);
    } else {
      Row(texts.First + "X" + Num(own[0]) + piece + Num(share[0]) + yuan);
    }
    Row("");
  }
  if (own[1] > 0) {
    Row(GB("二奖："));
    // The sets differ in items for each group as well as in texts. Three own groups give X12, or
    // the alternative with X6 extras, in set A, and X6 in the other.
    if (setA) {
      Row(texts.Second + "X" + Num(4 * own[1]));
      Row(GB("或") + texts.SecondOr);
      Row("+" + texts.SecondExtra + "X" + Num(2 * own[1]) + piece + Num(share[1]) + yuan);
    } else {
      Row(texts.Second + "X" + Num(2 * own[1]) + piece + Num(share[1]) + yuan);
    }
    Row("");
  }
  if (own[2] > 0) {
    Row(GB("三奖："));
    // Six items a group in set A, three in the other: two own groups give X12 or X6.
    if (setA) {
      Row(texts.Third + "X" + Num(6 * own[2]) + piece);
      Row(Num(share[2]) + yuan);
    } else {
      Row(texts.Third + "X" + Num(3 * own[2]) + piece + Num(share[2]) + yuan);
    }
    Row("");
  }
  if (own[3] > 0) {
    Row(GB("四奖："));
    Row(Num(share[3]) + yuan);
    Row("");
  }
  // Takes no part in the pool: three groups pay 3 * 2000 = 6000, however many others won.
  const int64_t ordinary = FOwnPrizeCounts[OrdinarySlot];
  if (ordinary > 0) {
    Row(GB("普奖："));
    Row(Num(ordinary * OrdinaryPrize) + yuan);
    Row("");
  }
}

void TB_Num_Gift_Form::ClaimClick() {
  const int32_t draw = ChosenDraw();
  if (draw < 0) return Notice("请选择期数");
  const TB_SelectNumForm& numbers = LottoState();
  // Only the current draw can be refused here, while its sales are open; earlier draws go on to
  // the choice.
  if (draw == numbers.FCurrentDraw && !numbers.FSalesClosed) return Notice("本期尚未开奖");
  InitChooseForm();
  ChooseForm->ShowChoice(GB("请选择兑奖项目"),
                         [](bool OK, int32_t Index) {
                           // Goes through the global and not a captured pointer, since the window
                           // may have been closed before the answer comes.
                           if (B_Num_Gift_Form) B_Num_Gift_Form->ClaimChoiceAnswer(OK, Index);
                         },
                         TDialogOwner(*this));
  // The order is part of the claim: ClaimChoiceAnswer sends on the index plus 1 as the kind, so
  // moving an entry changes what is claimed.
  for (const char* choice : {"仅兑换自选号码", "仅兑换电脑选号", "仅兑换连碰包牌", "仅兑换聪明包牌",
                             "仅兑换组合包牌", "全部兑换"})
    ChooseForm->AddChoice(GB(choice));
}

void TB_Num_Gift_Form::ClaimChoiceAnswer(bool Confirmed, int32_t Index) {
  if (!Confirmed) return;
  // Confirmed without a valid choice: the earlier claim kind stays and no prize window opens.
  if (Index < 0) return Notice("请选择选项");
  // The third choice, index 2, becomes kind 3, the full wheel of the ticket lists; the last, index
  // 5, becomes 6 and stands for all kinds.
  FClaimKind = uint8_t(Index + 1);
  TZov_Lotto2::Open();
}

void TB_Num_Gift_Form::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void TB_Num_Gift_Form::PaintAndHitTest(Twb_MenuHandler& Handler) { TSolidForm::PaintAndHitTest(Handler); }
