#pragma once
// The horse windows: the stable list (Twb_HorseForm, opened by message
// 172/8), one page per kept horse, which takes the shown horse out for its
// fee; and the horse menu (Twb_HorseNameForm, a right click on the own
// horse), which renames or discards the horse the character has with him.
// Each exists at most once, in its global, once made.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Twb_Button;
class Twb_ModalButton;

class Twb_HorseForm : public Twb_Form {
public:
  static constexpr size_t EntryBytes = 22, MostEntries = 4;
  // 120, 50, 599 x 422, "alf001"; take "saf001" and cancel "saf002" (modal
  // buttons), previous "map011" and next "map012".
  Twb_HorseForm();
  // The entries of a stable list: 22 bytes each, at most four.
  void Fill(const std::string& Body);
  // Page 0, focused.
  void Show();
  // The take button: the shown horse for its fee.
  void TakeHorse();
  void PrevHorse();
  void NextHorse();
  // The slot byte of the shown entry's kind + 1 byte is 1-6.
  bool ShownKindKnown() const;
  // The horse picture of the shown entry, -1 for an unknown kind.
  int32_t ShownPicture() const;
  // "1/1": current page + 1 and last page + 1.
  std::string PageText() const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  int32_t FCount = 0;
  uint8_t FEntries[MostEntries][EntryBytes] = {};
  // The stable value of each entry's kind with the zero word after it; -1
  // for an entry of an unknown kind.
  int32_t FFees[MostEntries] = {};
  uint8_t FFirstPage = 0, FLastPage = 0;
  int32_t FCurPage = 0;
  uint32_t FAnimTime = 0;
  int32_t FAnimFrame = 0;
  Twb_Button* FPrevButton = nullptr;
  Twb_Button* FNextButton = nullptr;
  Twb_ModalButton* FTakeButton = nullptr;
  Twb_ModalButton* FCancelButton = nullptr;
};

class Twb_HorseNameForm : public Twb_Form {
public:
  // 290, 180, 238 x 210, "add005"; OK "yes001" and cancel "yes002".
  Twb_HorseNameForm();
  // Focus to the OK button.
  void Show();
  // The OK button: rename (item 0) or discard (item 1) the horse.
  void Confirm();
  // The item under a screen point, -1 none.
  int32_t ItemAt(int32_t X, int32_t Y) const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  int32_t FChosen = 0;
  int32_t FHoveredItem = -1;
  Twb_ModalButton* FOkButton = nullptr;
  Twb_ModalButton* FCancelButton = nullptr;
};

extern std::unique_ptr<Twb_HorseForm> HorseForm;
extern std::unique_ptr<Twb_HorseNameForm> HorseNameForm;
// Shows the horse menu, making it the first time (world's HorseMenuOpener).
void OpenHorseNameWindow();
