#pragma once
// The disguise list, opened by the use of a disguise item: seven lists of
// figures, one shown; the chosen one is previewed and OK sends it and takes
// the used piece out of the own bags. And the warning shown before the
// self-castration, whose confirm hands over to the password dialog. Both
// are modal and freed when they close.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rect.h"
#include "ui/wb_menu.h"

class Tpelk_CutBBInfoForm : public TSolidForm {
public:
  static constexpr int32_t Categories = 7, MaxEntries = 13;

  Tpelk_CutBBInfoForm();

  Twb_Button* FOKButton = nullptr;
  Twb_Button* FCancelButton = nullptr;
  uint32_t FFrameTime = 0;
  int32_t FFrame = 0;
  uint8_t FPlace = 0;     // 0 the own character's item use, 10 the use on the own child
  uint8_t FCategory = 1;  // the list shown, 1-7
  uint8_t FSelected = 0;  // the chosen entry, 1 .. the list's count; 0 none

  // Category 1-5, 100 (becomes 6) or 200 (becomes 7); place 0 or 10.
  void Open(uint8_t Category, uint8_t Place);
  void ConfirmClick();
  void Close();

  // The entries of a category, its entry text (GB), preview id and the
  // entry under a screen point (0 none).
  static int32_t EntryCount(int32_t Category);
  static std::string EntryText(int32_t Category, int32_t Entry);
  static uint16_t PreviewId(int32_t Category, int32_t Entry);
  // Where the text of an entry stands, relative to the window.
  static TPoint EntryPlace(int32_t Category, int32_t Entry);
  int32_t EntryAt(int32_t X, int32_t Y) const;

  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<Tpelk_CutBBInfoForm> CutBBInfoForm;

class Tpelk_CastrateInfo : public TSolidForm {
public:
  Tpelk_CastrateInfo();
  Twb_Button* FConfirmButton = nullptr;
  Twb_Button* FCancelButton = nullptr;
  void Open();
  void ConfirmClick();
  void Close();
  void Paint() override;
};
extern std::unique_ptr<Tpelk_CastrateInfo> CastrateInfo;

// The use of a disguise item (58012-58016, 48018) with its charges, from the
// inventory or a shortcut-bar slot (255 none), on the own character (place
// 0) or the own child (place 10).
void OpenDisguiseList(uint16_t ItemCode, uint8_t Charges, uint8_t ShortcutSlot, uint8_t Place);
