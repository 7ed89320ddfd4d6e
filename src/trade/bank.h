#pragma once
// The bank (钱庄) and its neighbours: the money account and the stored item
// stacks of one bank visit (TVW_BankHandle) with its two windows, the item
// pick-up box (TVW_BackHandle), the porter and NPC storage windows and the
// treasure box. The server decides every outcome; the client checks money
// and storability first, builds the requests and shows the answers.
//
// bank.cpp holds the handle, its answers (receive codes 38, 39, 40, 136)
// and the portable-bank charge; bank_windows.cpp the list and item windows;
// bank_pickup.cpp the pick-up box; bank_porter.cpp the porter and NPC
// storage windows; bank_jewelbox.cpp the treasure box.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_dialogs.h"
#include "ui/wb_menu.h"
#include "ui/wb_menu_controls.h"

class TDorv_Form;

class Twb_ScrollBar;
class Twb_CloseButton;
class Twb_StageCtrl;
class ReceiveTable;

namespace Trade {
// Receive codes 38, 39, 40 and 136.
void RegisterBankHandlers(ReceiveTable& Table);
}  // namespace Trade

// The state of a bag piece that lies on the shortcut bar.
constexpr uint8_t ShortcutBarState = 20;

// One piece of a bag as the bank names it.
struct TBankPiece {
  uint16_t ItemId = 0;
  uint16_t Durability = 0;
  uint8_t Charges = 0;
};

class TVW_BankReciveObjForm;
class TVW_BankItemForm;

class TVW_BankHandle {
public:
  // The stored stacks a message can list: the first ones in list order are
  // kept.
  static constexpr int32_t StackLimit = 1001;
  static constexpr uint32_t ClickPauseMs = 1000;
  struct TStack {
    uint16_t ItemId = 0;
    int32_t Count = 0;
    uint16_t Durability = 0;
    uint8_t Charges = 0;
  };

  // Makes the two windows (registered only when shown); nothing asked yet.
  TVW_BankHandle();
  // The windows go with the handle that made them.
  ~TVW_BankHandle();
  TVW_BankHandle(const TVW_BankHandle&) = delete;
  TVW_BankHandle& operator=(const TVW_BankHandle&) = delete;

  TBankPiece FPendingItem;
  // What the next account message opens: -1 nothing, 0 the withdrawal
  // prompt, 1 the stored stacks.
  int32_t FMode = -1;
  std::array<TStack, StackLimit> FStacks{};
  int32_t FStackCount = 0;
  std::string FRemitName;  // GB
  int32_t FPickedRow = -1;
  // The bag pieces chosen for a deposit, one entry per piece; a click walks
  // one bag, so at most its places.
  std::vector<TBankPiece> FSelection;
  uint32_t FClickStart = 0;  // the list's click stopwatch

  // The services.
  void AskDeposit();
  void AskWithdraw();
  void OpenItemWindow();
  void ShowStoredItems();
  // The stored-items list emptied, unregistered and hidden.
  void HideStoredItems();
  void RequestStorageFee(uint16_t ItemId, uint16_t Durability, uint8_t Charges);
  void AskRemitName();
  void TakeOne(int32_t Row);
  void TakeCountEntered(bool OK, int32_t N);
  void CloseAll();
  void ClearSelection() { FSelection.clear(); }

  // The account message's records: sorted by their key texts, equal records
  // once, the first StackLimit kept.
  void ReadAccount(const std::string& Body);

private:
  void DepositEntered(bool OK, const std::string& Text);
  void WithdrawEntered(bool OK, const std::string& Text);
  void RemitNameEntered(bool OK, const std::string& Text);
  void RemitAmountEntered(bool OK, int32_t Amount);
  const std::shared_ptr<const void> FLife = TDialogOwner::Token();
};

// The visit's handle, none between visits.
extern std::unique_ptr<TVW_BankHandle> VW_BankHandle;
// The two bank windows, made and freed with the handle.
extern std::unique_ptr<TVW_BankReciveObjForm> VW_BankReciveObjForm;
extern std::unique_ptr<TVW_BankItemForm> VW_BankItemForm;
// The balance kept at the bank, from the last account message.
extern int32_t BankBalance;
// The pieces the stored stacks hold: 0 exactly when none has a count.
extern int32_t BankPieceCount;
// The storage fee per piece, from the last fee answer.
extern int32_t BankFee;
// The item cell last clicked: true for the left button (one piece).
extern bool BankClickLeft;
// The pieces of the chosen item the player holds, at most 255.
extern int32_t BankQuantityLimit;

// The handle, made when missing.
TVW_BankHandle& GetBankHandle();
// Drops the visit's handle (and its windows) now.
void DropBankHandle();
// One of the used slots of bag 3 holds a portable bank bag.
bool HasPortableBankBag();
// While the portable-bank mark is set, one charge of the bag is used.
void UsePortableBankCharge();
// The fee question's count answer (right click).
void StorageCountEntered(Twb_StageCtrl* Stage, bool OK, int32_t N);

// The list control of the stored stacks; its twin below serves the pick-up
// box. Rows are drawn from the top row, 18 to a page.
class TVW_BankListBox : public Twb_GrBasic {
public:
  static constexpr int32_t PageRows = 18;
  static constexpr uint32_t HintDelayMs = 400;
  explicit TVW_BankListBox(Twb_GrBasic* Parent);

  std::vector<std::string> FRows;  // GB; as many as the table it shows
  int32_t FTopRow = 0;
  std::function<void(int32_t)> FOnRow;
  int32_t FHoverRow = -1;
  uint32_t FHoverStart = 0;
  bool FHovering = false;
  bool FHintShown = false;
  bool FItemHints = true;

  void AddLine(const std::string& Text) { FRows.push_back(Text); }
  void Clear();
  // The list draws in the small font: its character cell and row height.
  static constexpr int32_t CharWidth() { return 8; }
  static constexpr int32_t RowHeight() { return 15; }
  // The row whose text lies under the screen point, -1 for none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  void ScrollUp();
  void ScrollDown();

  void Paint() override {}
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseLeave() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

protected:
  // The piece a row's hint shows; false for none.
  virtual bool RowPiece(int32_t Row, TBankPiece& Piece) const;
};

// The stored stacks' window.
class TVW_BankReciveObjForm : public Twb_Form {
public:
  TVW_BankReciveObjForm();
  TVW_BankListBox* FList = nullptr;
  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;
  Twb_Button* FOKButton = nullptr;
  Twb_Button* FCloseButton = nullptr;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};

class TVW_BankItemImage : public Twb_Image {
public:
  TVW_BankItemImage(Twb_GrBasic* Parent, int32_t Col, int32_t Row);
  int32_t FCol = 0, FRow = 0;
  // A press on a cell showing a piece: the left button or the right.
  std::function<void(TVW_BankItemImage&, bool Left)> FOnCell;
  uint32_t FHoverStart = 0;
  bool FHovering = false;
  // The bag slot the cell shows on its window's page, -1 past the bag.
  int32_t Slot() const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

// The four bags as pages of 4 rows of 5 cells; the pick of a piece for the
// porter and NPC storage windows works on the same build.
class TBagPagesForm : public Twb_Form {
public:
  static constexpr int32_t Columns = 5, Rows = 4;
  TBagPagesForm(const char* Picture, int32_t Width, int32_t Height, bool SimplifiedTabs);
  int32_t FPage = 1;
  std::array<int32_t, 5> FTopRow{};
  std::array<int32_t, 5> FLastTopRow{};
  std::array<Twb_TabButton*, 4> FTabs{};
  std::array<TVW_BankItemImage*, Columns * Rows> FCells{};
  Twb_ScrollBar* FScrollBar = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;

  // The slot of a cell on the shown page (515 or more: past the bag).
  int32_t SlotOf(const TVW_BankItemImage& Cell) const;
  void UpdateScrollRanges();
  void SelectTab(int32_t Page);
  void ScrollChanged();
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};

class TVW_BankItemForm : public TBagPagesForm {
public:
  TVW_BankItemForm();
  void CellClick(TVW_BankItemImage& Cell);
  void AddToSelection(uint16_t ItemId, uint16_t Durability, uint8_t Charges);
  // The slot of the page's bag with the lowest charges below 255 holding the
  // item; false for none.
  bool FindLowestCharges(int32_t Page, uint16_t ItemId, uint16_t& Durability, uint8_t& Charges) const;
  void ConfirmStore(bool OK, int32_t N);
  void CloseClick();
  void Paint() override;
};

// --- The item pick-up box ---------------------------------------------------

class TVW_BackFormReciveObj;

class TVW_BackHandle {
public:
  static constexpr int EntryCount = 50;
  static constexpr uint32_t RefreshPauseMs = 60000;
  struct TEntry {
    uint32_t Key = 0;
    int32_t Spare = 0;  // carried by the server, not used
    int32_t ItemId = 0;
    int32_t Count = 0;
  };

  // The window is made and registered with the handle, hidden.
  TVW_BackHandle();
  ~TVW_BackHandle();
  TVW_BackHandle(const TVW_BackHandle&) = delete;
  TVW_BackHandle& operator=(const TVW_BackHandle&) = delete;

  // The list answer, read on from the shared field reader: a flag byte;
  // when it is set the box is emptied and refilled from a uint16 count of
  // WordLenStrings whose first 16 bytes are one entry each. Then the rows
  // are rebuilt.
  void ReadList();
  // The take answer, read on from the shared field reader: the key and a
  // spare byte. The entry with that key leaves the box with a notice.
  void ReadTakeResult();
  // Copies an entry into the first free place; dropped when none is free
  // and when it has no key or no item.
  void AddEntry(const TEntry& Entry);
  // 1-based place of the first used entry with that key; 0 when none.
  int32_t FindKey(uint32_t Key) const;
  // Clears every place holding the key and packs the rest; the number removed.
  int32_t RemoveKey(uint32_t Key);
  void Compact();
  // The rows of the window's list: item name, " X ", count; or the one
  // row "您没有任何物品".
  void ShowList();

  void Open();
  void Close();
  // A refresh, once a minute while 20 places are free.
  void TryRefresh();
  void Refresh() { TryRefresh(); }
  void SendRefresh(int32_t FreePlaces);
  void SendTake(uint32_t Key, int32_t Entry);
  // Seconds to the next allowed refresh; 0 once it is allowed.
  int32_t SecondsToRefresh() const;

  int32_t FCount = 0;
  TEntry FEntries[EntryCount + 1];  // 1..50 used
  uint32_t FRefreshTimer = 0;
  bool FRefreshed = false;  // no refresh asked yet: the first is allowed
  uint8_t FFirstOpen = 1;
  std::unique_ptr<TVW_BackFormReciveObj> FWindow;

private:
  static bool IsFree(const TEntry& Entry) { return Entry.Key == 0 || Entry.ItemId == 0; }
};

// Exists from the entry into the game stage.
extern std::unique_ptr<TVW_BackHandle> BackHandle;

class TVW_ListBoxBack : public TVW_BankListBox {
public:
  static constexpr uint32_t ClickPauseMs = 2000;
  using TVW_BankListBox::TVW_BankListBox;
  uint32_t FClickStart = 0;
  bool FClicked = false;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t, int32_t, int32_t) override {}

protected:
  bool RowPiece(int32_t Row, TBankPiece& Piece) const override;
};

class TVW_BackFormReciveObj : public Twb_Form {
public:
  static constexpr uint32_t RefreshPressPauseMs = 2000;
  TVW_BackFormReciveObj();
  TVW_ListBoxBack* FList = nullptr;
  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;
  Twb_Button* FCloseButton = nullptr;
  Twb_Button* FRefreshButton = nullptr;
  Twb_Button* FCrossButton = nullptr;
  uint32_t FRefreshStart = 0;
  bool FRefreshPressed = false;
  void RefreshClick();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};

// --- Porter and NPC storage -------------------------------------------------

struct Rpelk_SavingStuff {
  uint16_t ItemId = 0;
  uint16_t Durability = 0;
  uint8_t Charges = 0;
  int32_t Fee = 0;
  int32_t Count = 0;
  std::string Name;  // GB
};

// Picks pieces of the four bags for the porter (mode 1, carried to the bank
// or the safe-deposit box for a fee) or for the safe-deposit box (mode 0).
class Tpelk_SaveStuffForm : public TBagPagesForm {
public:
  static constexpr int32_t EntryLimit = 5000;
  static constexpr uint8_t NoCharges = 200;
  Tpelk_SaveStuffForm();
  void Open(int32_t Mode);

  Rpelk_SavingStuff FPending;
  std::vector<Rpelk_SavingStuff> FEntries;  // by id, durability and charges
  int32_t FPieces = 0;
  uint8_t FLowestCharges = NoCharges;
  uint8_t FPorterMode = 0;

  // Porter mode with a destination set.
  bool Carrying() const;
  // The refusal test of a chosen piece, with its notice; true when refused.
  static bool Refused(uint16_t ItemId);
  // The pieces of the id on the page's bag, collected into fresh entries.
  int32_t CollectStacks(uint16_t ItemId, int32_t Page);
  // The fee answer (code 185/37): the fee and the name, then the question.
  void FeeAnswered(uint16_t ItemId, int32_t Fee);
  virtual void CountEntered(bool OK, int32_t N);
  virtual void ConfirmStore(bool OK, int32_t N);
  virtual void CloseClick();
  virtual void CellLeft(TVW_BankItemImage& Cell);
  virtual void CellRight(TVW_BankItemImage& Cell);

  void Paint() override;

protected:
  // The payload of the collected entries for N pieces, each count one byte
  // (at most 255 pieces were offered).
  std::string EntriesPayload(int32_t N) const;
  void Dispose();
};
extern std::unique_ptr<Tpelk_SaveStuffForm> Pelk_SaveStuffForm;

// The NPC storage twin: no fee, request '1' 'y'.
class Tzov_SaveStuffForm : public Tpelk_SaveStuffForm {
public:
  void CountEntered(bool OK, int32_t N) override;
  void ConfirmStore(bool OK, int32_t N) override;
  void CloseClick() override;
  void CellLeft(TVW_BankItemImage& Cell) override;
  void CellRight(TVW_BankItemImage& Cell) override;
};
extern std::unique_ptr<Tzov_SaveStuffForm> Zov_SaveStuffForm;

// The porter's choice of destination (1 bank, 2 safe-deposit box) from the
// dialogue's list; opens the porter window.
void PorterStoreChoice(int32_t Row);
// The porter is hired: a destination is set.
bool PorterHired();
// The porter's places, destination and start cleared.
void DismissPorterState();

// --- Treasure box -----------------------------------------------------------

class TDorv_Grid;
class Twb_ScrollButton;

class Tpelk_JewelBox : public Twb_Form {
public:
  static constexpr int32_t RowsShown = 6;
  static constexpr int32_t ThumbTop = 280, ThumbBottom = 412;
  static constexpr int32_t MostPieces = 5;
  Tpelk_JewelBox();
  ~Tpelk_JewelBox() override;

  int32_t FEntries = 0;
  int32_t FTopEntry = 0;
  int32_t FRowsShown = 0;
  int32_t FChosen = -1;
  int32_t FChosenCount = 0;
  TDorv_Grid* FGrid = nullptr;
  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;
  Twb_ScrollButton* FThumb = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;

  void Open(const std::string& Contents);
  void ReadContents(const std::string& Contents);
  void GridItemClick(uint16_t ItemId);
  void DepositEntered(bool OK, int32_t N);
  void TakeEntered(bool OK, int32_t N);
  void ScrollUp();
  void ScrollDown();
  void ThumbDragged();
  void SyncThumb();
  void Close();
  // The row under the screen point, -1 for none.
  int32_t RowAt(int32_t X, int32_t Y) const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<Tpelk_JewelBox> Pelk_JewelBox;

// --- Portable service menus -------------------------------------------------

// The menus the portable bank, logistics and escort items open anywhere on
// the map: a title and a column of option lines on "alf001"; the option
// under the mouse is found by the menu itself. A click on an option runs it
// and closes the menu, unless the option is paced and the pacing refuses.
class TPortableMenu : public TSolidForm {
public:
  // Focused and modal.
  void Open();
  void Paint() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  // The 0-based option whose line holds the screen point; -1 none.
  int32_t OptionAt(int32_t X, int32_t Y) const;
  // Gives up the modal state, unregisters and frees the menu.
  virtual void Close() = 0;

  const char* FTitle;
  std::vector<const char*> FOptions;

protected:
  TPortableMenu(const char* Title, std::vector<const char*> Options);
  // What option Index does; empty when the pacing refuses it (the menu
  // stays). The menu closes before the action runs, so that a window the
  // action opens keeps the modal state.
  virtual std::function<void()> OptionAction(int32_t Index) = 0;
};

class Tpelk_VIBank : public TPortableMenu {
public:
  Tpelk_VIBank();
  void Close() override;

protected:
  std::function<void()> OptionAction(int32_t Index) override;
};
extern std::unique_ptr<Tpelk_VIBank> VIBank;

class Tpelk_VIExpress : public TPortableMenu {
public:
  Tpelk_VIExpress();
  void Close() override;

protected:
  std::function<void()> OptionAction(int32_t Index) override;
};
extern std::unique_ptr<Tpelk_VIExpress> VIExpress;

class Tpelk_VIBodyGuard : public TPortableMenu {
public:
  Tpelk_VIBodyGuard();
  void Close() override;

protected:
  std::function<void()> OptionAction(int32_t Index) override;
};
extern std::unique_ptr<Tpelk_VIBodyGuard> VIBodyGuard;

// Asks for the bank account; the answer opens what Mode names (see
// TVW_BankHandle::FMode).
void RequestBankAccountFor(int32_t Mode);

// --- Safe-deposit box ---------------------------------------------------------

class Twb_PasswdEditor;

// The code of the safe-deposit box in four modes: 0 rent a box, 1 take one
// stored piece out, 2 take a chosen quantity out, 3 stop renting. The code
// goes out as typed; the server checks it.
class Tpelk_ApplyStrongBox : public TSolidForm {
public:
  static constexpr int32_t CodeLimit = 10;
  // Made hidden; Open shows it.
  Tpelk_ApplyStrongBox();
  // Stores the mode, focuses the code editor and makes the window modal.
  void Open(uint8_t Mode);
  // OK or Enter: the request of the mode, then the window closes.
  void Confirm();
  // Cancel: gives up the modal state and frees the window; in mode 1 the
  // list window the entry came from takes the modal state back.
  void Close();
  void Paint() override;

  uint8_t FMode = 0;
  Twb_PasswdEditor* FCode = nullptr;
  Twb_Button* FOKButton = nullptr;
  Twb_Button* FCancelButton = nullptr;
};
extern std::unique_ptr<Tpelk_ApplyStrongBox> Pelk_ApplyStrongBox;

// The strongbox's withdrawal rows of the list window W (185/36, frame's
// StrongboxRows, set by InstallSeams; dorv_form_storage.cpp): a row opens the
// code window for one piece, a right click asks how many first.
void StrongboxTakeChoice(TDorv_Form& W, int32_t Row);
void StrongboxTakeAmount(TDorv_Form& W, int32_t Row);
