#pragma once
// The two read-only list windows about the headquarters: the own
// organisation's war news (TDorv_OrgsNews, message 173 sub-code 10) and the
// bids placed for one headquarters (TDorv_OrgCompetePrice, message 180
// sub-code 1). Both share the scrolled two-column list of the "alf001"
// frame; neither sends a request.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

// The name of headquarters 1-8 in GB; empty for any other number.
std::string HeadquartersName(int32_t Number);

class Twb_CloseButton;

class TDorv_ScrolledListWindow : public Twb_Form {
public:
  static constexpr int32_t VisibleRows = 11;
  static constexpr int32_t ThumbMin = 100, ThumbMax = 305;

  TDorv_ScrolledListWindow();

  std::vector<std::string> FColumn1, FColumn2;  // GB, the same length
  int32_t FRowCount = 0;
  int32_t FTopRow = 0;
  int32_t FVisibleRows = 0;
  int32_t FSelected = -1;
  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;
  Twb_ScrollButton* FThumb = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;

  void ScrollUp();
  void ScrollDown();
  void PlaceThumb();
  // The view row (0-10) whose hit rectangle holds the screen point, or -1.
  int32_t RowAt(int32_t X, int32_t Y) const;

  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  virtual void Close() = 0;

protected:
  // Row count and visible rows from the columns, then focus and modal.
  void ShowRows();
  void PaintRows(Twb_MenuHandler& Handler);
  // Draws the second column's entry of a row; the bidding list aligns it
  // right.
  virtual int32_t SecondColumnX(const std::string& Text) const;
  virtual void PaintHeaders() = 0;
};

class TDorv_OrgsNews : public TDorv_ScrolledListWindow {
public:
  static constexpr size_t RecordSize = 703;
  static constexpr int32_t Allies = 30;

  TDorv_OrgsNews();
  // The 703-byte news record; a shorter one reads as zero-filled.
  void Open(const std::string& Record);
  void Close() override;
  // Game time in ke as "M月D日" + double-hour + "时" + ke + "刻"; 0 empty.
  static std::string FormatWarEnd(int32_t Ke);

  std::string FRecord;
  int32_t FExtraPicture = -1;

protected:
  void PaintHeaders() override;
};
extern std::unique_ptr<TDorv_OrgsNews> Dorv_OrgsNews;

class TDorv_OrgCompetePrice : public TDorv_ScrolledListWindow {
public:
  TDorv_OrgCompetePrice() = default;
  // The bids for headquarters Index: repeated [name length][name][bid:8];
  // a record cut short ends the list. An index outside 1-8 fills nothing.
  void Open(int32_t Index, const std::string& Records);
  void Close() override;

  std::string FTitle;

protected:
  void PaintHeaders() override;
  int32_t SecondColumnX(const std::string& Text) const override;
};
extern std::unique_ptr<TDorv_OrgCompetePrice> Dorv_OrgCompetePrice;

// Message 173 sub-code 10: an open news window is freed, a new one is made,
// registered and filled with Record.
void ShowOrgsNews(const std::string& Record);
