#pragma once
// The pet skill window (the innate skill and the six life skills; a press on
// a learned life skill starts its errand window), the skill choice window
// (the next life skill to develop), and the helpers that live with them.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Twb_Button;
class Twb_CloseButton;

// The six life skills in the order of the pet's experiences: sell, buy,
// deposit, repair, deliver, search.
constexpr int PetLifeSkills = 6;

class Tpelk_PetSkillForm : public Twb_Form {
public:
  Tpelk_PetSkillForm();
  int32_t FInnateSkill = 0;
  std::string FInnateName;
  int32_t FInnateExp = 0, FInnateLevel = 0;
  int32_t FLifeExp[PetLifeSkills] = {};
  uint8_t FLifeLevel[PetLifeSkills] = {};
  Twb_CloseButton* FCloseButton = nullptr;

  void Fill();
  void Close();
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  // The life skill line under the screen point, -1 for none.
  int32_t LineAt(int32_t X, int32_t Y) const;
  void PickLine(int32_t Line);
};
extern std::unique_ptr<Tpelk_PetSkillForm> Pelk_PetSkillForm;

class Tpelk_SelSkillForm : public Twb_Form {
public:
  Tpelk_SelSkillForm();
  Twb_Button* FCancelButton = nullptr;
  void Show();
  void Close();
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  // The choice under the screen point, -1 for none.
  int32_t ChoiceAt(int32_t X, int32_t Y) const;
  void Choose(int32_t Choice);
};
extern std::unique_ptr<Tpelk_SelSkillForm> Pelk_SelSkillForm;

// A game date from a count of ke (96 a day, 30 days a month, 12 months a
// year).
struct TGameTime {
  uint8_t Year = 0, Month = 0, Day = 0;
};
TGameTime SplitGameDate(int32_t Ke);
// The decimal text of N, a blank before a single digit.
std::string FormatTwoDigits(int32_t N);
// A game time as text (GB): kind 1 month and day (each two characters wide,
// as the fostered pet list shows them), 2-6 the year, month, day,
// double-hour and ke numbers, any other kind the month, day, double-hour
// name and ke.
std::string FormatGameTime(int32_t Ke, int32_t Kind);
