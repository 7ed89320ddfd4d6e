#pragma once
// The consignment auction: the handler with the picture of the four auction
// channels and the pieces selected for the next put-up, the auction window
// with its channel columns, the item selection window, the pop-up of the own
// auction items' ranks and the item cell they share; and the receive
// handlers of the channel (55), result (56), bid (58) and counter (60)
// messages and of the rank list (181/32).
//
// The server runs the auction and decides every result: the client reserves
// the pieces it puts up (bag-slot state 21), sends the requests and applies
// the results to the bags and the money. The command menu opens it; the
// abort of the player's activities and a PK fight close it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"
#include "ui/wb_menu_controls.h"

class Twb_StageCtrl;
class Twb_ScrollBar;

// One piece or auction item.
struct TSellsObjType {
  uint16_t ItemCode = 0;  // 0: the place is empty
  int16_t Durability = 0;
  uint8_t Charges = 0;
  uint8_t Number = 0;     // shown beside the name; 0 starts the rank update
  std::string Name;       // GB, from the item table
};

// One auction channel.
struct TChanelInfo {
  TSellsObjType Current;  // ItemCode 0: no item under the hammer
  std::string BidderName;
  uint8_t Counter = 0;
  int32_t Price = 0;
  std::array<TSellsObjType, 5> Queue{};
};

class TVW_SellsItemImage;

class TVW_SellsHandle {
public:
  static constexpr int32_t Columns = 4, Rows = 6, Places = Columns * Rows;
  static constexpr int32_t PriceLimit = 12000000;
  static constexpr uint8_t ReservedState = 21, ShortcutState = 20;
  static constexpr uint16_t WaistBag = 40943;

  TVW_SellsHandle();
  ~TVW_SellsHandle();
  TVW_SellsHandle(const TVW_SellsHandle&) = delete;
  TVW_SellsHandle& operator=(const TVW_SellsHandle&) = delete;

  uint8_t Channel = 0;  // 0-3
  // [column][row]; taken and scanned column by column.
  std::array<std::array<TSellsObjType, Rows>, Columns> Selection{};
  uint16_t BatchCode = 0;
  int16_t BatchDurability = 0;
  uint8_t BatchCharges = 0, BatchCount = 0;
  int32_t SelectedCount = 0;
  std::array<TChanelInfo, 5> Channels{};  // [1..4]; 0 unused
  std::array<TVW_SellsItemImage*, 4> ItemImages{};

  // The place Index (0-23) in scan order.
  TSellsObjType& Place(int32_t Index) { return Selection[size_t(Index / Rows)][size_t(Index % Rows)]; }
  void AskBid(uint8_t AChannel);
  void OnBidAnswer(bool OK, int32_t Amount);
  void OpenSelection(uint8_t AChannel);
  void CancelSelection();
  void ReleaseSelection();
  // The piece may join the selection: nothing is selected yet, or it equals
  // the first occupied place.
  bool IsSameBatch(uint16_t Code, int16_t Durability, uint8_t Charges);
  void ClearSelection();
  void OnPriceAnswer(bool OK, int32_t Price);

private:
  std::shared_ptr<const void> FLife;
};
extern std::unique_ptr<TVW_SellsHandle> VW_SellsHandle;

// An item cell: Mode 0 a bag cell of the selection window, 1 a selection
// place, 2 the auction item of channel Column + 1.
class TVW_SellsItemImage : public Twb_Image {
public:
  static constexpr uint32_t HintDelayMs = 400;
  TVW_SellsItemImage(Twb_GrBasic* Parent, int32_t Mode, int32_t Column, int32_t Row);
  int32_t Column = 0, Row = 0, Mode = 0;
  uint32_t FHoverStart = 0;
  bool FHovering = false;
  std::function<void(int32_t, int32_t)> OnRightClick;  // (bag, slot)

  // The piece the cell shows; ItemCode 0 when none.
  TSellsObjType Piece() const;
  // The bag slot of a bag cell, -1 for the other modes.
  int32_t Slot() const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

// The rows of the own auction items' ranks.
class TDorv_MySellPop : public TDorv_PopForm {
public:
  TDorv_MySellPop();
  void CreateScrollButtons() override;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};

class TVW_SellsMainForm : public Twb_Form {
public:
  static constexpr uint32_t RankQueryPauseMs = 3000;
  static constexpr int32_t RankNameWidth = 22;
  static constexpr size_t MaxRankLines = 200;  // per channel

  TVW_SellsMainForm();
  ~TVW_SellsMainForm() override;

  Twb_Button* CloseButton = nullptr;
  std::array<Twb_Button*, 4> BidButtons{};
  std::array<Twb_Button*, 4> PutUpButtons{};
  std::unique_ptr<TDorv_MySellPop> RankPop;
  std::array<std::vector<std::string>, 5> RankLists;  // [1..4]
  std::vector<std::string> CombinedList;
  std::array<int16_t, 5> SectionStart{-1, -1, -1, -1, -1};
  uint32_t LastRankQuery = 0;
  bool FRankQueried = false;

  void ShowModal();
  // Closes the auction: the server is told, the windows and the handler go.
  static void Close();
  void BidButtonClick(uint8_t AChannel);
  void PutUpButtonClick(uint8_t AChannel);
  void ShowMyItemRanks();
  void BuildMyItemList();
  // The ranks after a channel moved on (Name empty) or after an own item
  // came under the hammer (Name given).
  void UpdateMyItemRanks(uint8_t AChannel, const std::string& Name);
  // The index (1-4) of the one queued item of the channel named Name, 0
  // when none or several are.
  static int32_t FindQueuedItem(uint8_t AChannel, const std::string& Name);
  // A rank line: the name in 22 characters, the rank in 3.
  static std::string RankLine(const std::string& Name, int32_t Rank);
  // Adds a line of the rank answer; bounded per channel.
  void AddRankLine(uint8_t AChannel, const std::string& Line);
  bool RankPopVisible() const;
  void DrawChannels();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  void SetRowCount();
};
extern std::unique_ptr<TVW_SellsMainForm> VW_SellsMainForm;

class TVW_SellsSelectObjForm : public Twb_Form {
public:
  static constexpr int32_t CellColumns = 5, CellRows = 4;

  TVW_SellsSelectObjForm();

  Twb_Button* CloseButton = nullptr;
  Twb_Button* OkButton = nullptr;
  Twb_Button* CancelButton = nullptr;
  std::array<Twb_TabButton*, 4> Tabs{};
  std::array<int32_t, 5> TopRow{}, MaxTopRow{};  // [1..4]
  std::array<TVW_SellsItemImage*, CellColumns * CellRows> BagCells{};
  std::array<TVW_SellsItemImage*, TVW_SellsHandle::Places> SelectionCells{};
  Twb_ScrollBar* ScrollBar = nullptr;
  // The count question's piece, bag, maximum and candidate slots.
  uint16_t FAskCode = 0;
  int16_t FAskDurability = 0;
  uint8_t FAskCharges = 0;
  int32_t FAskBag = 0, FAskMaximum = 0;
  std::vector<int32_t> FCandidates;

  int32_t Bag() const { return FTag; }
  void TabClick(int32_t ABag);
  void UpdateScrollRange();
  void ScrollChanged();
  void CloseClick();
  void OkClick();
  void CancelClick();
  // The checks of a selection, then the piece takes the first free place
  // and its slot state 21.
  void SelectPiece(int32_t ABag, int32_t ASlot);
  void AddPiece(const TSellsObjType& Piece);
  // A cell dropped on the window: a bag cell selects, a selection place
  // gives its piece back.
  void OnCellDrop(const TVW_SellsItemImage& Cell);
  void AskCount(int32_t ABag, int32_t ASlot);
  void OnCountAnswer(bool OK, int32_t Answer);
  // The free slots of the bag holding the asked piece, at most 24.
  std::vector<int32_t> CollectPieces(int32_t ABag) const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TVW_SellsSelectObjForm> VW_SellsSelectObjForm;

// The command menu's auction: the handler and its window when none exists.
void OpenAuction();

// Receive handlers (codes 55, 56, 58, 60) and the rank list of 181/32.
void OnSellsChannel(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
void OnSellsResult(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
void OnSellsBid(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
void OnSellsCounter(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
void ReadMyItemRanks(const std::string& Body, size_t Offset);
