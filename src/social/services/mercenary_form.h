#pragma once
// The mercenary window and its action-mode list. The window has four pages:
// the own current mercenary (0: dismiss it or change its action mode), the
// mercenaries offered for hire (1), those waiting to be collected (2), and
// the purchase of a house on a town-map plot (6), which browses the house
// styles instead. Both windows are made once, then shown and hidden; the
// window is hidden before a scene change or a battle.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "ui/wb_menu.h"

class Twb_Button;
class Twb_CloseButton;

// One browsed mercenary.
struct Ttul_Mercenary {
  int32_t Kind = 0;  // 43001-43010
  std::string Name;  // GB, at most 10 bytes
  uint16_t Level = 0;
  int32_t Experience = 0, Qi = 0, MaxQi = 0;
  uint8_t Mode = 0;    // action mode 0-7
  int32_t Price = 0;   // hire page only
};

// The eight action modes: name and the description page 0 shows.
struct TMercenaryMode {
  const char* Name;  // UTF-8
  const char* Description;
};
constexpr int MercenaryModeCount = 8;
extern const TMercenaryMode MercenaryModes[MercenaryModeCount];

// One entry of the action-mode list: the mode and its name (GB).
struct Ttul_ListContent {
  uint8_t Mode = 0;
  std::string Name;
};

// The action-mode list: 238 x 150 at 300, 150, hidden when made; eight
// entries in two columns of four. Open shows it for a list mode (0: a pick
// sets the current mercenary's mode) with the current mode marked.
class Ttul_ListForm : public TSolidForm {
public:
  Ttul_ListForm();
  void Open(uint8_t ListMode);
  // The entry under a screen point, -1 none.
  int EntryAt(int32_t X, int32_t Y) const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  std::vector<Ttul_ListContent> FContents;
  std::vector<std::string> FNames;  // refilled from FContents by Open
  uint8_t FListMode = 0;
  uint8_t FCurrentMode = 0;
  Twb_CloseButton* FCloseButton = nullptr;
  int32_t FPicture = -1;
};

class Ttul_MercenaryForm : public TSolidForm {
public:
  // 599 x 422 at 120, 50, visible when made, with its controls and the
  // registered action-mode list.
  Ttul_MercenaryForm();

  // Shows Page focused and modal. Pages 0-2 browse FEntries from 0 to the
  // last entry and open only with one; page 6 browses styles 1-20 from the
  // style the caller set.
  void Open(uint8_t Page);
  void UpdateArrows();
  // A new list of entries. An open browsing page keeps inside it; an empty
  // one closes the page, which has nothing left to show.
  void SetEntries(std::vector<Ttul_Mercenary> Entries);
  // The server closed the page: the modal state ends, the window hides.
  void CloseByServer();
  void PrevEntry();
  void NextEntry();
  // The OK button: hire (1), collect (2) or buy the house (6).
  void Confirm();
  void OnHireAnswer(bool OK);
  void OnHireName(bool OK, const std::string& Name);
  void OnCollectAnswer(bool OK);
  void OnDismissAnswer(bool OK);
  // Hides the window (after a request or by the cancel button).
  void Dismiss();

  // Description index of a kind (kind - 43001, 0 at or below 43001); the
  // figure picture of a kind, 0 outside 43001-43010.
  static int KindIndex(int32_t Kind);
  static int32_t FigureOfKind(int32_t Kind);
  // The bytes of the next line of Text broken at Limit: up to and including
  // the first character that ends beyond the limit (a double-byte character
  // counted whole).
  static size_t CutLength(const std::string& Text, size_t Limit);
  static std::vector<std::string> BreakLines(const std::string& Text, size_t Limit);
  // The 170 x 113 cell of "home07" for house style s (1-20).
  static TRect HouseCellOf(int32_t Style);
  // The first and last style of the plot class of a town-map plot (A 1-6,
  // B 7-11, C 12-16, D 17-20); false for a plot of no class.
  static bool PlotStyles(int32_t PlotIndex, int32_t& First, int32_t& Last);
  // The browsing position page 1 or 6 shows, empty on the other pages.
  std::string PositionText() const;
  // The shown mercenary: the own current one (page 0) or the current entry.
  Ttul_Mercenary Shown() const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  uint8_t FPage = 0;
  uint8_t FRequestedPage = 0;
  uint8_t FFirst = 0, FLast = 0;
  int32_t FCurrent = 0;
  std::vector<Ttul_Mercenary> FEntries;
  TRect FHouseCell{};
  int32_t FFrame = 0;
  uint32_t FFrameTime = 0;
  std::unique_ptr<Ttul_ListForm> FModeList;
  Twb_Button* FOKButton = nullptr;
  Twb_Button* FCancelButton = nullptr;
  Twb_Button* FPrevButton = nullptr;
  Twb_Button* FNextButton = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;
  int32_t FPicture = -1;
};

extern std::unique_ptr<Ttul_MercenaryForm> MercenaryForm;

// The town-map plot the house purchase page is for: its index and its plot
// number, set by the house plots when they open the page (housing). Unset,
// or while no plot was clicked, false, and no style fits.
struct TClickedPlot {
  int32_t Index = 0;
  int16_t Plot = 0;
};
extern bool (*ClickedHousePlot)(TClickedPlot& Out);
