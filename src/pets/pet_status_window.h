#pragma once
// The window of the player's current pet (the "Q宝"): its picture, name and
// status values, the fodder carried in bag 3 (a right press feeds it), and
// the care commands; and the growth-point window it opens. Every command is
// a request: the pet messages change the pet record, which the window reads
// again on every frame.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "role/wb_role_records.h"
#include "ui/wb_menu.h"
#include "ui/wb_menu_controls.h"

class Ttul_PetItemImage;
class Twb_CloseButton;

// Item codes 54001-54017.
bool IsFodderCode(uint16_t Code);

// The growth-point window: the current pet's growth points spent one at a
// time on learning, strength, stamina and speed; OK sends every increase in
// one request.
class Ttul_PetPointForm : public Twb_Form {
public:
  static constexpr int Attributes = 4;  // learning, strength, stamina, speed
  Ttul_PetPointForm();

  uint8_t FPoints = 0;
  std::array<uint8_t, Attributes> FLoaded{}, FValues{}, FMaximum{};
  Twb_CloseButton* FCloseButton = nullptr;
  std::array<Twb_Button*, Attributes> FPlus{}, FMinus{};
  Twb_Button* FOKButton = nullptr;
  Twb_Button* FCancelButton = nullptr;

  void Open();
  void Reset();
  void Increase(int Attribute);
  void Decrease(int Attribute);
  void Confirm();
  void Cancel();
  void Close();

  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  void DrawValues();
};

class Ttul_PetForm : public Twb_Form {
public:
  static constexpr int32_t FodderCapacity = 350;
  static constexpr int32_t Columns = 4, ShownRows = 3;
  // The thumb of the fodder rows runs from 250 to 308, the page thumb from
  // 293 to 448.
  static constexpr int32_t RowThumbTop = 250, RowThumbTravel = 58;
  static constexpr int32_t PageThumbLeft = 293, PageThumbTravel = 155;

  struct TPetFodderEntry {
    int16_t Code = 0;
    int16_t Durability = 0;
    uint8_t Charges = 0;
    int32_t Value = 0;
  };

  Ttul_PetForm();
  ~Ttul_PetForm() override;

  int32_t FBackground = -1;  // "pad001"
  uint8_t FDirection = 5;
  uint32_t FFrameTime = 0;
  uint16_t FFrameInterval = 150;
  int32_t FPicture = 0;  // the pet's creature picture (the window's own picture is unused)
  uint8_t FFrame = 0;
  TQPetSlot FPet;
  uint8_t FPage = 1, FPageCount = 1;
  std::unique_ptr<Ttul_PetPointForm> FPointForm;
  // Scold, punish, abandon, rename, skills, growth points, pet bag, action.
  std::array<Twb_Button*, 8> FButtons{};
  Twb_CloseButton* FCloseButton = nullptr;
  Twb_Button *FRowUp = nullptr, *FRowDown = nullptr, *FPageBack = nullptr, *FPageForward = nullptr;
  Twb_ScrollButton *FRowThumb = nullptr, *FPageThumb = nullptr;
  int32_t FFirstRow = 0;
  int32_t FRowLimit = 0;
  uint8_t FVisibleRows = ShownRows;
  std::array<Ttul_PetItemImage*, Columns * ShownRows> FCells{};
  int32_t FFodderCount = 0;
  std::array<TPetFodderEntry, FodderCapacity> FFodder{};

  void Reset();
  void Open();
  void Close();
  void RefreshFodder();
  void AddFodder(const TPetFodderEntry& Entry);
  void ClearFodder();
  void Feed(uint8_t Entry);
  void LoadPet();

  void ScoldClick();
  void PunishClick();
  void AbandonClick();
  void RenameClick();
  void RenameAnswer(bool OK, const std::string& Text);
  void SkillsClick();
  void PointsClick();
  void BagClick();
  void ActionClick();

  void RowsUp();
  void RowsDown();
  void PageBack();
  void PageForward();

  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  // The colours of the status values.
  static TColor565 TamenessColour(int32_t Tameness);
  static TColor565 SatietyColour(int32_t Satiety);
  static TColor565 FatigueColour(int32_t Fatigue);
  // The mood kind's text ("" for kinds without one) and colour.
  static const char* MoodText(int32_t Kind);

private:
  int32_t LastFirstRow() const { return FRowLimit - FVisibleRows; }
  void PlaceRowThumb();
  void PlacePageThumb();
  void RowThumbMoved();
  void PageThumbMoved();
  // The status window leaves the window manager and its global lets go of
  // it; it is freed at the next flush.
  void DropWindow();
  void DrawPet();
  void DrawStatus();
};
// The one status window, made by the pet status command.
extern std::unique_ptr<Ttul_PetForm> PetForm;
