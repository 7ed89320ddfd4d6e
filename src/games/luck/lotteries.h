#pragma once
// The lotto's results window: for one of the last draws the player's own
// tickets with their prize counts, the draw result with the first-tier
// winners and the winning groups of all players, and the prize pool with
// the player's winnings; from it the player starts a prize claim. All
// output goes into one list; the window computes nothing but the own
// shares of the prize pool.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/luck/lotto_draw.h"
#include "ui/wb_menu.h"

class TB_ComboBox;
class TB_ListBox;

// Eight 32-bit slots: 3 ordinary tier, 4 fourth, 5 third, 6 first, 7 second
// (0-2 are carried and not read).
using TLottoPrizeCounts = std::array<uint32_t, 8>;

// A first-tier winner: the name (at most 16 bytes) and the player's groups.
struct TLottoWinner {
  static constexpr size_t Bytes = 19, MaxName = 16;
  std::string Name;
  uint16_t Count = 0;
};

// The rows a ticket or result list keeps: the server may send ticket lists
// at will, and what no player scrolls through is not kept.
constexpr int64_t MaxLottoListRows = 65536;

constexpr size_t LottoPrizeCountsBytes = 32, LottoPrizePoolBytes = 56, LottoWinnersBytes = 10 * TLottoWinner::Bytes;

// The prize block at Offset of Bytes (LottoPrizeCountsBytes must be there).
TLottoPrizeCounts ReadPrizeCounts(const std::string& Bytes, size_t Offset);
// A winner record at Offset: a name length byte above 16 takes 16 bytes, so
// the name never reaches into the count or the next record.
TLottoWinner ReadWinner(const std::string& Bytes, size_t Offset);

// Lists a ticket list of kind 1-5 into List, as the results window and the
// draw's ticket list show it: the header, the whole tickets the payload
// holds (a short payload ends the listing after the last whole one), and,
// with Prizes given and every ticket read, the prize block's rows with the
// block added to *Prizes; then a blank row. Other kinds list nothing.
void ListTickets(TB_ListBox& List, uint8_t ListKind, uint16_t Count, const std::string& Payload,
                 TLottoPrizeCounts* Prizes);

class TB_Num_Gift_Form : public TSolidForm {
public:
  static constexpr int32_t Left = 300, Top = 50, Width = 317, Height = 449;

  TB_Num_Gift_Form();
  // Made hidden and registered when missing; a new window offers the last
  // draws and asks for their results.
  static void Open();
  // Visible, focused and modal.
  void Show();
  // Ends the map effect, drops the modal state, unregisters and frees it.
  void Close();

  // The draw results of the draw list, taken only when N matches it.
  void SetDrawResults(uint16_t N, const std::string& Records);
  void AddTicketList(uint8_t ListKind, uint16_t Count, const std::string& Payload);
  void ShowPrizePool(uint16_t Draw, const std::string& Pool);
  // The result of the queried draw, when it has one.
  void ShowDrawResult();

  void QueryClick();
  void ClaimClick();
  void ClaimChoiceAnswer(bool Confirmed, int32_t Index);

  TB_ComboBox* FDrawCombo = nullptr;
  int32_t FDrawIndex = -1;
  std::vector<TLottoDrawResult> FDrawResults;
  std::vector<TLottoPrizeCounts> FDrawStats;
  TLottoPrizeCounts FOwnPrizeCounts{};
  std::array<TLottoWinner, 10> FWinners{};
  uint8_t FClaimKind = 0;

  Twb_Label* FDrawLabel = nullptr;
  Twb_Button* FQueryButton = nullptr;
  Twb_Button* FClaimButton = nullptr;
  Twb_Button* FCloseButton = nullptr;
  TB_ListBox* FList = nullptr;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  // The draw the combo's text names, -1 when it is none of its choices.
  int32_t ChosenDraw() const;
  // Fills the draw list from the number window's state and asks for results.
  void OfferDraws();
  void Row(const std::string& Text);
};
extern std::unique_ptr<TB_Num_Gift_Form> B_Num_Gift_Form;
