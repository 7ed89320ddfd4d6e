#pragma once
// The little ghost: a pet that lives only in its own window, with a name,
// hunger, HP, experience, a growth stage and a special skill, fed with food
// from the third bag. The server sends its values (message 183, sub-codes
// 50 and 51); the window sends the naming, feeding and abandon requests.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class TB_ItemGrid;
class TDorv_ScrollBar;
class Twb_Button;
class Twb_FixedLabel;
class Twb_StageCtrl;

class TB_DevilForm : public Twb_Form {
public:
  static constexpr int32_t HungerBarWidth = 167;
  static constexpr int32_t FirstSprite = 10550;
  static constexpr size_t NameBytes = 10;

  TB_DevilForm();

  int32_t FBackground = -1;  // "sghost01"
  TB_ItemGrid* FFoodGrid = nullptr;
  TDorv_ScrollBar* FScrollBar = nullptr;
  Twb_FixedLabel *FNameLabel = nullptr, *FStageLabel = nullptr, *FAttackLabel = nullptr, *FSkillLabel = nullptr,
                 *FHpLabel = nullptr, *FExpLabel = nullptr;
  Twb_Button *FCloseButton = nullptr, *FAbandonButton = nullptr, *FNameButton = nullptr;

  std::string FName;  // GB, at most NameBytes
  int32_t FMaxHp = 0, FHp = 0;
  uint8_t FHunger = 0;  // as the server sent it; the bar shows 0-24
  uint16_t FSprite = FirstSprite;
  uint8_t FFrame = 0;
  uint32_t FFrameTime = 0;
  uint8_t FStage = 0;         // 0 魂胎期, 1 成长期, 2 成熟期
  // 1 from its creation until the first name arrives: the item use then
  // asks for the first name, and the trade window reads it.
  uint8_t FUnnamed = 1;
  uint8_t FNamingRequested = 0;

  // The pixels of the hunger bar shown for the hunger value.
  static int32_t HungerBarPixels(uint8_t Hunger);

  void SetGrowth(uint16_t Growth);
  void SetHp(int32_t Hp);
  void SetHunger(uint8_t Hunger);
  void SetSpecialSkill(uint8_t Skill);
  void SetExp(int32_t Exp);
  void SetMaxHp(int32_t MaxHp);
  void SetName(const std::string& Name);
  // The answer to the name question, first or later.
  void OnNameEntered(bool OK, const std::string& Name);
  void NameClick();
  void AbandonClick();
  void FillFoodGrid();
  void FeedItem(int32_t Entry);
  void ShowModal();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  void ShowHp();
};
// The one ghost window; empty while there is none.
extern std::unique_ptr<TB_DevilForm> B_DevilForm;

// Made and registered with the window manager when missing, not shown.
TB_DevilForm& OpenGhostPetWindow();
// Modal off, out of the window manager, the global emptied; the window goes
// at the next flush (this may run inside one of its own handlers).
void CloseGhostPetWindow();
// Sub-codes 50 (a value by kind) and 51 (the name) of message 183; the body
// starts with the sub-code.
void HandleGhostPetMessage(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
