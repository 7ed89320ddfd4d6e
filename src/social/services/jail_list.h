#pragma once
// The list of the players in one jail with their release times. In bail-out
// mode (0) a click on a prisoner asks whether to pay for his release; in
// view mode (2) the list is only shown, the own row marked. Made on first
// use, registered and kept: hidden, never freed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class Twb_Button;
class Twb_CloseButton;
class Twb_ScrollButton;

struct TJailEntry {
  int32_t PlayerId = 0;
  std::string Name;         // GB, at most 16 bytes
  int32_t ReleaseTime = 0;  // game time in ke
};

class Ttul_PureListForm : public Twb_Form {
public:
  static constexpr uint8_t BailOutMode = 0, ViewMode = 2;
  // The jail keepers set the list modes before they ask for a list. A list
  // that finds no window answered no keeper: the window it makes is in
  // escape mode, where a list is the check of the own release time before
  // the escape battle, never shown.
  static constexpr uint8_t EscapeMode = 3;

  // 260 x 300 at 290, 85: close button, the arrows and the thumb; first
  // row 0, no visible rows, nothing selected.
  Ttul_PureListForm();

  // Shows FPrisoners in Mode, focused and modal. The first row stays where
  // it was as far as the new count allows.
  void Fill(uint8_t Mode);
  void ScrollUp();
  void ScrollDown();
  // The first row the dragged thumb stands for; the thumb at the first row.
  void OnThumbDrag();
  void SyncThumb();
  void OnRescueAnswer(bool OK);
  // The visible row under a screen point, -1 none.
  int32_t RowAt(int32_t X, int32_t Y) const;

  // The jail map of a jail keeper's index: -1 for an index without a jail,
  // 0 for an unknown one.
  static int32_t JailMapOfIndex(int32_t Index);
  // " 4月15日巳时7刻": month and day (a blank before one digit), the
  // double-hour and the ke of a release time.
  static std::string ReleaseTimeText(int32_t Time);
  static std::string PadTwo(int32_t Value);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  uint8_t FMode = 0;
  // One entry per 8-byte record of message 175/1: a body of at most 65,535
  // bytes bounds it to 8,191.
  std::vector<TJailEntry> FPrisoners;
  std::vector<std::string> FNames, FTimes;  // GB, made by Fill
  int32_t FCount = 0;
  int32_t FPageSize = 10;
  int32_t FVisibleRows = 0;
  int32_t FFirst = 0;
  int32_t FSelected = -1;
  int32_t FJailMap = 0;
  std::string FTitle;        // GB
  std::string FRescuedName;  // GB
  Twb_CloseButton* FCloseButton = nullptr;
  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;
  Twb_ScrollButton* FThumb = nullptr;
  int32_t FPicture = -1, FTrackPicture = -1;
};
extern std::unique_ptr<Ttul_PureListForm> PureListForm;
