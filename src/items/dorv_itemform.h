#pragma once
// The item transfer window (TDorv_ItemForm) and its cells: pieces leave the
// bags for another store. Mode 1 donates materials to the organisation
// headquarters, mode 2 pairs two pieces for the poison art, mode 3 puts
// medicinal materials into the medicine box, mode 4 deposits pieces in the
// player sect's storehouse. A grid of 5 x 4 bag cells (TDorv_ItemImage)
// shows a copy of the bags in up to four pages; modes 1-3 put pieces into
// storage cells (TDorv_PutOnImage) before a confirm, mode 4 deposits
// through a count prompt. The window only marks what it sent in its own
// copy; the server's answers change the bags.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu_controls.h"

class Twb_CloseButton;
class Twb_ScrollBar;
class TDorv_ItemForm;

// The mark of a page entry: 1 available, 2 lying in a storage cell, 3 busy
// (never shown), 4 transferred (never shown again while the window lives).
enum TTransferMark : uint8_t { tmAvailable = 1, tmInCell = 2, tmBusy = 3, tmTransferred = 4 };

struct TTransferEntry {
  int16_t Code = 0;  // 0 empty
  int16_t Durability = 0;
  uint8_t Charges = 0;
  uint8_t State = 0;
  uint8_t Mark = 0;
};

// What both cells share: the information panel after 400 ms of rest.
class TTransferCell : public Twb_Image {
public:
  using Twb_Image::Twb_Image;
  uint8_t FHintPending = 0;
  uint32_t FEnterTime = 0;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

protected:
  TDorv_ItemForm* Window() const;
  void Hint(uint16_t Code, uint16_t Durability, uint8_t Charges);
};

// A bag cell: entry (scroll position + row) x 5 + column of the page shown.
class TDorv_ItemImage : public TTransferCell {
public:
  TDorv_ItemImage(TDorv_ItemForm* Window, int32_t Col, int32_t Row);
  int32_t FCol = 0, FRow = 0;
  // The entry index on the page shown; -1 without a page.
  int32_t EntryIndex() const;
  void Paint() override;
  void MouseUp(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

// A storage cell holding one piece put aside for the confirm.
class TDorv_PutOnImage : public TTransferCell {
public:
  TDorv_PutOnImage(TDorv_ItemForm* Window, int32_t Row, int32_t Col);
  uint16_t FItemId = 0;
  int16_t FDurability = 0;
  uint8_t FSourcePage = 0;
  uint8_t FCharges = 0;
  int32_t FRow = 0, FCol = 0;
  void Clear();
  void Paint() override;
  // The held piece goes back to its page.
  void MouseUp(uint8_t Shift, int32_t X, int32_t Y) override;
};

class TDorv_ItemForm : public Twb_Form {
public:
  static constexpr int32_t PageSize = 310;
  static constexpr int32_t Columns = 5, Rows = 4;
  static constexpr uint8_t NoSelection = 255;

  // Create (Mode): the window and its controls for the mode.
  explicit TDorv_ItemForm(uint8_t Mode);
  ~TDorv_ItemForm() override;

  uint8_t FMode = 1;
  TTransferEntry FPages[4][PageSize];
  int16_t FPageCounts[5] = {};   // pages 1-4
  int32_t FScrollPos[5] = {};
  int32_t FScrollMax[5] = {};
  TDorv_ItemImage* FBagCells[Columns][Rows] = {};
  std::vector<std::vector<TDorv_PutOnImage*>> FStoreCells;  // [row][column]
  uint8_t FSelRow = NoSelection, FSelCol = 0;
  struct {
    uint16_t Code = 0;
    int16_t Durability = 0;
    uint8_t Charges = 0;
  } FSelItem;
  uint64_t FTotals[4] = {};   // wood, stone, steel, charcoal
  int64_t FDonations[4] = {};
  uint32_t FLastConfirm = 0;
  std::vector<uint16_t> FDonatable;
  std::vector<Twb_TabButton*> FTabs;
  Twb_ScrollBar* FScrollBar = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;
  Twb_Button* FConfirmButton = nullptr;
  Twb_Button* FReturnButton = nullptr;
  int32_t FSecondPicture = -1;

  // Fills and shows: compacts the bags (modes 1, 3, 4), reads the totals,
  // fills the pages and scroll ranges, focuses without modality.
  void Open(const std::string& Data);
  // Up to four unsigned 32-bit totals; a shorter remainder is ignored.
  void SetTotals(const std::string& Data);
  void CloseClick();

  // The page of a piece for the poison art's pairing; -1 not listed.
  static int32_t PoisonPageOf(int32_t Kind, uint16_t Code);
  void FillPages();
  void UpdateScrollRanges();
  // Entry Index of page Page (1-4) within the page count, else null.
  TTransferEntry* EntryAt(int32_t Page, int32_t Index);
  bool IsEntryListed(int32_t Page, int32_t Index);
  bool IsEntryAvailable(int32_t Page, int32_t Index);

  void TabClick();
  void ScrollChanged();
  void PutIntoCell(int32_t Row, int32_t Col, int32_t Page, int32_t Index);
  // The click or drag rule of a bag cell over entry Index of the page shown.
  void PlaceEntry(int32_t Index);
  bool CanPutFromPage(int32_t Page);
  void BagCellDragDrop(Twb_GrBasic* Sender, const THoveredRef& Target);
  void ReturnEntry(uint16_t Id, int16_t Durability, uint8_t Charges, uint8_t Page, uint8_t NewMark);
  void ReturnPoisonEntry(uint16_t Id, int16_t Durability, uint8_t Charges, uint8_t Page,
                         uint8_t NewMark);
  void AddDonation(uint16_t Code, int8_t Count);
  // The right-click count prompt for entry Index of the page shown.
  void CountPrompt(int32_t Index);
  void DonationCountEntered(bool OK, int32_t Count);
  void MedicineCountEntered(bool OK, int32_t Count);
  void SectCountEntered(bool OK, int32_t Count);
  void MarkSelectedForDeposit(int32_t N);
  void ConfirmClick();
  void ReturnAllClick();
  void ClearStorageCells();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  // Available entries equal to FSelItem on Page, marked 4 up to N of them;
  // how many were marked.
  int32_t MarkEqual(int32_t Page, int32_t N, bool Donate);
  int32_t CountEqual(int32_t Page);
  TDorv_PutOnImage* Cell(int32_t Row, int32_t Col);
};

// The one transfer window while it exists.
extern std::unique_ptr<TDorv_ItemForm> Dorv_ItemForm;
