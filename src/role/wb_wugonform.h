#pragma once
// The martial-arts window: the learned arts sorted into fifteen weapon and
// skill categories, the special techniques and the unique arts. Each
// non-empty list is a tab of the column on the left; the right side shows
// five entries of the current list. A click on an entry readies it for its
// category (or un-readies it) through the martial-art selection request.
// The battle reads the same lists for its function-key shortcuts.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu_controls.h"

class Twb_CloseButton;

// A tab of the column: a picture button that calls OnClick with its tag
// and draws its hint in a yellow box.
class Twb_CardButton : public Twb_Button {
public:
  using Twb_Button::Twb_Button;
  void PaintHint() override;
};

// An entry of the current list: its text in the normal or highlighted
// colour, white on red while hovered, with the marker picture left of it
// while highlighted (readied).
class Twb_WugonLabel : public Twb_Label {
public:
  explicit Twb_WugonLabel(Twb_GrBasic* Parent);
  uint8_t FHighlight = 0;
  static constexpr TColor565 FNormalColor = 2113, FHighlightColor = 0xF800;
  static constexpr TColor565 FHoverTextColor = 0xFFFF, FHoverBackColor = 0xF800;
  TTagEvent OnClickTag;
  static constexpr int32_t FLineChars = 16;
  int32_t FMarkerPicture = -1;

  void SetHighlight(bool On);
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  // Entered and not left: only then is the label drawn opaque.
  bool Hovered() const { return FTransparent == 0; }
};

// A picture button with a hover caption below it and a hint box, made by
// the stage controller (switching inside and outside, leaving the cart).
class TDorv_CartButton : public Twb_Button {
public:
  using Twb_Button::Twb_Button;
  void Paint() override;
  void PaintHint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};

class Twb_WugonForm : public Twb_Form {
public:
  static constexpr int32_t ListCount = 17;
  static constexpr int32_t SpecialList = 15, UniqueList = 16;
  static constexpr int32_t ListCapacity = 50;
  static constexpr uint8_t NoSlot = 255;

  Twb_WugonForm();

  int32_t FCurTab = 0;          // kept while the window is closed
  int32_t FTabPics[ListCount][2] = {};  // background, tab picture
  int32_t FFirstTab = 0;        // kept while the window is closed
  int32_t FNoArtsPic = -1;
  std::vector<int16_t> FSpecialReadied;
  int32_t FTabCount = 0;
  Twb_CardButton* FTabButtons[10] = {};
  uint8_t FTabs[ListCount] = {};
  int16_t FReadied[ListCount] = {};
  uint8_t FSelected[50] = {};
  uint8_t FListCounts[51] = {};
  int16_t FLists[51][ListCapacity] = {};
  uint8_t FEntryOffset[ListCount] = {};  // kept while the window is closed
  Twb_WugonLabel* FEntryLabels[5] = {};
  std::string FEntryTexts[ListCapacity];
  Twb_Button* FTabsUp = nullptr;
  Twb_Button* FTabsDown = nullptr;
  Twb_Button* FPrevCategory = nullptr;
  Twb_Button* FNextCategory = nullptr;
  Twb_Button* FEntriesUp = nullptr;
  Twb_Button* FEntriesDown = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;

  void RefreshSkillList();
  void TabClick(int32_t Index);
  void PrevCategory();
  void NextCategory();
  void SelectArt(int32_t Index);
  static uint8_t SpecialArtSlot(int32_t ArtId);
  // The list number of the current tab; -1 without tabs.
  int32_t CurrentList() const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  void SortArts();
  void ShowNoArts();
  void ShowCurrentTab();
  void UpdateTabButtons();
  void UpdateTabArrows();
  void UpdateCategoryArrows();
  void BuildEntryTexts();
  void UpdateEntryArrows();
  void UpdateEntryLabels();
  void ScrollTabs(int32_t Step);
  void ScrollEntries(int32_t Step);
};
// Exists while the world stage runs (hidden until opened).
extern std::unique_ptr<Twb_WugonForm> WugonForm;

// The stage's two cart buttons (switching inside and outside, leaving the
// cart), top-level controls made hidden with the world stage.
extern std::unique_ptr<TDorv_CartButton> CartSwitchButton;
extern std::unique_ptr<TDorv_CartButton> CartLeaveButton;
void CreateCartButtons();

// The martial-arts button of the game frame: refused to merchant figures;
// otherwise focuses and rebuilds the window.
void OpenWugonWindow();
