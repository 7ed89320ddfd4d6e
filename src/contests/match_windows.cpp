// The match server's windows of the contests: the game table list, the
// camp window of the own table, the ranking history and the tournament
// pop-up's lines.
#include <algorithm>
#include <string>

#include "contests/WCGForm.h"
#include "platform/gb_text.h"
#include "shell/wb_stage.h"
#include "ui/wb_menu_pictures.h"
#include "ui/form_slot.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

std::unique_ptr<TZov_WCGHistoryForm> WCGHistoryForm;

namespace {

constexpr TColor565 WindowGround = 0x2104;
constexpr TColor565 TitleColour = 0xFFE0;
constexpr TColor565 RowColour = 0xFFFF;
constexpr int32_t RowHeight = 16;

void Centre(Twb_GrBasic& Window, int32_t Width, int32_t Height) {
  Window.SetBounds((800 - Width) / 2, (600 - Height) / 2, Width, Height);
}

void DrawLine(int32_t X, int32_t Y, int32_t Width, const std::string& Text, TColor565 Colour) {
  DrawControlText(0, X, Y, 0, Colour, 0, Width, RowHeight, Text, true);
}

// The own man's table, nullptr when he sits at none.
const TMatchTable* OwnTable() {
  const Twb_Man* own = OwnMan();
  if (!StageCtrl || !own || own->FTableIndex < 1 || own->FTableIndex > TMatchTableStore::Count) return nullptr;
  return &StageCtrl->FTables.At(own->FTableIndex);
}

std::string RankingLine(const TRankingRow& Row) {
  const std::string rank = Row.Rank < 1 ? GB("并未排上名次") : GB("名次：") + std::to_string(Row.Rank);
  return Twb_StageCtrl::ShortenName(Row.Server) + " " + Row.Name + "  " + rank + "  " + GB("胜利场数") +
         std::to_string(Row.Wins) + "  " + std::to_string(Row.Second);
}

}  // namespace

void TZov_WCGSelParty::Open() {
  Centre(*this, 420, 380);
  if (MenuHandler) MenuHandler->FocusControl(this);
}

void TZov_WCGSelParty::LoadSeats() {
  const TMatchTable* table = OwnTable();
  if (!table) return;
  FState = table->State;
  for (int32_t k = 0; k < TMatchTable::Seats; ++k) {
    TSeat& seat = FSeats[k];
    const Twb_Man* man = table->Seat[k].Id != 0 && wb_Mans ? wb_Mans->FindMan(table->Seat[k].Id) : nullptr;
    if (!man) {
      seat.Name.clear();
      seat.Tag.clear();
      seat.Score1 = seat.Score2 = seat.Rank = 0;
      continue;
    }
    seat.Name = man->GetName();
    seat.Score1 = man->FMatchScore1;
    seat.Score2 = man->FMatchScore2;
    seat.Rank = man->FMatchRank;
    seat.Tag = Twb_StageCtrl::ShortenName(man->FServerTag);
  }
}

void TZov_WCGSelParty::Close() {
  if (WCGSelParty.get() == this) DisposeFormSlot(WCGSelParty, this);
}

void TZov_WCGSelParty::Paint() {
  FillControlRect(TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight}, WindowGround);
  DrawLine(FLeft + 12, FTop + 8, FWidth - 24, FState == 1 ? GB("『状态免除』") : GB("『一般状态』"), TitleColour);
  // Camp one on the left, camp two on the right, each in seat order.
  int32_t rows[2] = {0, 0};
  for (const TSeat& seat : FSeats) {
    const int32_t camp = seat.Camp == 1 ? 1 : 0;
    const int32_t x = FLeft + 12 + camp * (FWidth / 2), y = FTop + 34 + RowHeight * 2 * rows[camp]++;
    if (seat.Name.empty()) continue;
    DrawLine(x, y, FWidth / 2 - 16, seat.Tag + " " + seat.Name, RowColour);
    DrawLine(x, y + RowHeight, FWidth / 2 - 16,
             std::to_string(seat.Score1) + "/" + std::to_string(seat.Score2) + " " + GB("名次：") +
                 std::to_string(seat.Rank),
             RowColour);
  }
}

TZov_WCGForm::TZov_WCGForm() { Centre(*this, 460, 400); }

void TZov_WCGForm::RefreshList() {
  FRows.clear();
  if (!StageCtrl) return;
  for (int32_t i = 1; i <= TMatchTableStore::Count; ++i) {
    const TMatchTable& table = StageCtrl->FTables.At(i);
    if (table.Creator == 0) continue;
    FRows.push_back(table.Display + "  " + table.Name + "  " + std::to_string(table.Players) + "/" +
                    std::to_string(table.Limit));
  }
}

void TZov_WCGForm::Paint() {
  FillControlRect(TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight}, WindowGround);
  const size_t shown = size_t(std::max(0, (FHeight - 40) / RowHeight));
  for (size_t i = 0; i < FRows.size() && i < shown; ++i)
    DrawLine(FLeft + 12, FTop + 32 + RowHeight * int32_t(i), FWidth - 24, FRows[i], RowColour);
}

TZov_WCGHistoryForm::TZov_WCGHistoryForm() { Centre(*this, 520, 440); }

void TZov_WCGHistoryForm::ShowRanking(int32_t Mode, int32_t Limit) {
  FMode = Mode;
  FLimit = std::clamp(Limit, 0, RankingRows);
  FLines.clear();
  if (StageCtrl)
    for (const TRankingRow& row : StageCtrl->FRanking) {
      if (int32_t(FLines.size()) >= FLimit) break;
      if (row.Id != 0) FLines.push_back(RankingLine(row));
    }
  if (MenuHandler) MenuHandler->FocusControl(this);
}

void TZov_WCGHistoryForm::ShowRows(int32_t Count, const std::string& Rows) {
  // Only whole rows that are there, and never more than a ranking holds.
  const int32_t count = std::min({Count, int32_t(Rows.size() / TRankingRow::WireSize), RankingRows});
  FLines.clear();
  for (int32_t i = 0; i < count; ++i) {
    const TRankingRow row = TRankingRow::Read(Rows.data() + size_t(i) * TRankingRow::WireSize);
    if (row.Id != 0) FLines.push_back(RankingLine(row));
  }
  FLimit = count;
  if (MenuHandler) MenuHandler->FocusControl(this);
}

void TZov_WCGHistoryForm::Paint() {
  FillControlRect(TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight}, WindowGround);
  const size_t shown = size_t(std::max(0, (FHeight - 40) / RowHeight));
  for (size_t i = 0; i < FLines.size() && i < shown; ++i)
    DrawLine(FLeft + 12, FTop + 32 + RowHeight * int32_t(i), FWidth - 24, FLines[i], RowColour);
}
