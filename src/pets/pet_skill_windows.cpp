/*
 * Shows two modal windows for a pet's life skills and turns a game time counted in ke into dates
 * and text. The skill window copies the experiences from OwnRole in Fill and paints that copy; a
 * press on a learned skill flags the errand on the pet and opens the errand window. The choice
 * window sends the number of an undeveloped skill to the server. In both, one position function
 * serves the press and the highlight, and Close hands the form to the menu handler, which empties
 * its global pointer. The time functions stand apart and use no window state.
 */
#include "pets/pet_skill_windows.h"

#include <algorithm>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "pets/pet_bag_windows.h"
#include "pets/pet_window_parts.h"
#include "world/pets.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/picture_button.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

std::unique_ptr<Tpelk_PetSkillForm> Pelk_PetSkillForm;
std::unique_ptr<Tpelk_SelSkillForm> Pelk_SelSkillForm;

namespace {

constexpr TColor565 TitleColour = 0xFC00;

// The index of a row is also the index into the pet's FLifeSkillExp and FErrands, and plus one it
// is the skill number used for the role and the server, so the rows cannot be reordered alone.
// Missing is appended to the pet's name in a notice.
struct TLifeSkill {
  const char* Name;
  const char* Choice;
  const char* Missing;
};
// Sell first, as the pet's experiences are kept.
constexpr TLifeSkill LifeSkills[PetLifeSkills] = {
    {"贩卖物品", "贩卖物品技能", "没有贩卖物品的生活技能"}, {"购买物品", "购买物品技能", "没有购买物品的生活技能"},
    {"寄放物品", "寄放物品技能", "没有寄放物品的生活技能"}, {"修复物品", "修复物品技能", "没有修复物品的生活技能"},
    {"送东西", "送东西技能", "没有送东西的生活技能"},         {"寻人", "寻人技能", "没有寻人的生活技能"},
};

// The width is 8 pixels a byte, 64 for the eight GB bytes of four Chinese characters, and stays at
// 8 for an empty text.
void SkillText(int32_t X, int32_t Y, const std::string& Gb, TColor565 Colour, TColor565 Back = 0, bool Transparent = true,
          int32_t LineHeight = 12) {
  DrawControlText(0, X, Y, 0, Colour, Back, std::max<int32_t>(8, 8 * int32_t(Gb.size())), LineHeight, Gb, Transparent);
}

// Right-aligned to Right, 8 pixels a byte.
void SkillRightText(int32_t Right, int32_t Y, const std::string& Gb, TColor565 Colour, TColor565 Back, bool Transparent) {
  SkillText(Right - 8 * int32_t(Gb.size()), Y, Gb, Colour, Back, Transparent);
}

}  // namespace

// --- The pet skill window -----------------------------------------------------------------

Tpelk_PetSkillForm::Tpelk_PetSkillForm() {
  SetBounds(290, 85, 290, 300);
  SetBorderWidth(8);
  LoadFrameStyle2();
  FPicture = MenuPictureNumber("add007");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(220, 5, 16, 16);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->FVisible = FCloseButton->FEnabled = 1;
  FCloseButton->OnClick = [this](int32_t) { Close(); };
}

// Without a role the numbers stay as they were, but the window is still shown and made modal.
void Tpelk_PetSkillForm::Fill() {
  if (OwnRole) {
    const Twb_Role& role = *OwnRole;
    FInnateSkill = role.GetPetLifeSkillItem();
    FInnateName.clear();
    Twb_Role::GetLifeSkillNameOfItem(uint16_t(FInnateSkill), FInnateName);
    FInnateExp = role.GetPetSkillExp();
    FInnateLevel = Twb_Role::GetPetSkillLevel(FInnateExp);
    for (int i = 0; i < PetLifeSkills; ++i) {
      FLifeExp[i] = role.GetPetSkillValue(i + 1);  // skills count from 1
      FLifeLevel[i] = Twb_Role::PetSkillValueToLevel(FLifeExp[i]);
    }
  }
  if (MenuHandler) {
    MenuHandler->SetFormVisible(this, true);
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void Tpelk_PetSkillForm::Close() {
  if (MouseCursor) MouseCursor->CancelMode();
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  MenuHandler->RemoveForm(this);
  // Released rather than deleted, because Close runs from the form's own button or mouse press.
  // The global is null afterwards, so the next opening makes a new form.
  if (Pelk_PetSkillForm.get() == this) MenuHandler->ReleaseForm(Pelk_PetSkillForm.release());
}

int32_t Tpelk_PetSkillForm::LineAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < PetLifeSkills; ++i) {
    // Lines are 21 pixels apart but 16 high, so a point in the 5 pixels between two lines gives
    // -1.
    const int32_t top = FTop + 120 + 21 * i;
    if (X >= FLeft + 10 && X < FLeft + 258 && Y >= top && Y < top + 16) return i;
  }
  return -1;
}

void Tpelk_PetSkillForm::PickLine(int32_t Line) {
  if (Line < 0 || Line >= PetLifeSkills) return;
  Ttul_Pet* pet = OwnPetCompanion();
  if (!pet) return;
  if (pet->FLifeSkillExp[Line] <= 0) {
    Notice(pet->FName + GB(LifeSkills[Line].Missing), 0);
    return;
  }
  pet->FErrands[Line] = 1;
  // From here on only the local pet pointer and globals are used, since the form is already handed
  // over. The errand flag is set before the check for an open errand window, so it stays set when
  // that window already exists.
  Close();
  if (PetLifeSkillForm) return;
  PetLifeSkillForm = std::make_unique<Tzov_PetLifeSkillForm>();
  if (MenuHandler) {
    MenuHandler->AddForm(PetLifeSkillForm.get());
    MenuHandler->SetFormVisible(PetLifeSkillForm.get(), true);
  }
  // Only the deliver and search errands name a friend.
  if (!pet->FErrands[4] && !pet->FErrands[5])
    PetLifeSkillForm->FFriendButton->FEnabled = PetLifeSkillForm->FFriendButton->FVisible = 0;
}

void Tpelk_PetSkillForm::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  // The line is found before the base class handles the press, and PickLine comes last because it
  // may close this window.
  const int32_t line = LineAt(X, Y);
  Twb_Form::MouseDown(Shift, X, Y);
  if (line >= 0) PickLine(line);
}

void Tpelk_PetSkillForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(2, FLeft + 60, FTop + 25, 0, TitleColour, 0, 200, 24, GB("宠物技能等级"), true);
  SkillText(FLeft + 157, FTop + 60, GB("等级/熟练度"), PetTextPlain);
  SkillText(FLeft + 10, FTop + 75, GB("职业技能:"), PetTextPlain);
  SkillRightText(FLeft + 120, FTop + 75, FInnateName, PetTextPlain, 0, true);
  SkillRightText(FLeft + 180, FTop + 75, std::to_string(FInnateLevel), PetTextPlain, 0, true);
  SkillRightText(FLeft + 245, FTop + 75, std::to_string(FInnateExp), PetTextPlain, 0, true);
  const int32_t hovered = LineAt(Handler.FMouseX, Handler.FMouseY);
  for (int32_t i = 0; i < PetLifeSkills; ++i) {
    const int32_t y = FTop + 120 + 21 * i;
    const bool under = i == hovered;
    const TColor565 colour = under ? PetTextYellow : PetTextPlain, back = under ? PetTextRed : 0;
    SkillText(FLeft + 10, y, GB("生活技能:"), colour, back, !under);
    SkillRightText(FLeft + 150, y, GB(LifeSkills[i].Name), colour, back, !under);
    SkillRightText(FLeft + 185, y, std::to_string(FLifeLevel[i]), colour, back, !under);
    SkillRightText(FLeft + 244, y, std::to_string(FLifeExp[i]), colour, back, !under);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  Twb_Form::PaintAndHitTest(Handler);
}

// --- The skill choice window -----------------------------------------------------------------

Tpelk_SelSkillForm::Tpelk_SelSkillForm() {
  SetBounds(300, 200, 254, 240);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("add002");
  FCancelButton =
      PictureButton(this, 90, 198, 48, 20, LocalisedPicture("flw003").c_str());
  FCancelButton->OnClick = [this](int32_t) { Close(); };
}

void Tpelk_SelSkillForm::Show() {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void Tpelk_SelSkillForm::Close() {
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  MenuHandler->RemoveForm(this);
  if (Pelk_SelSkillForm.get() == this) MenuHandler->ReleaseForm(Pelk_SelSkillForm.release());
}

// With 12 bytes of text the first choice takes presses from 28 to 143 pixels from the left edge;
// the last, with 8 bytes, from 28 to 95.
int32_t Tpelk_SelSkillForm::ChoiceAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < PetLifeSkills; ++i) {
    // The choice ends at left + 12 per byte of its text, measured from the
    // window's left edge.
    const int32_t right = FLeft + 12 * int32_t(GB(LifeSkills[i].Choice).size());
    const int32_t top = FTop + 45 + 23 * i;
    if (X >= FLeft + 28 && X < right && Y >= top && Y < top + 16) return i;
  }
  return -1;
}

// Refuses a skill that already has experience and keeps the window open for another choice.
// Otherwise it sends a single byte, the skill number counted from 1, so choice 2 sends 3, and
// closes without waiting for an answer.
void Tpelk_SelSkillForm::Choose(int32_t Choice) {
  if (Choice < 0 || Choice >= PetLifeSkills) return;
  if (OwnRole && OwnRole->GetPetSkillValue(Choice + 1) > 0) return Notice("你的Q宝已开发过此生活技能", 0);
  if (MsgSender) MsgSender->SendPetSkillChoice(std::string(1, char(Choice + 1)));
  Close();
}

void Tpelk_SelSkillForm::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  const int32_t choice = ChoiceAt(X, Y);
  Twb_Form::MouseDown(Shift, X, Y);
  if (choice >= 0) Choose(choice);
}

void Tpelk_SelSkillForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + 38, FTop + 20, 0, PetTextPlain, 0, 252, 12, GB("请选择Q宝要开发的技能"), true);
  const int32_t hovered = ChoiceAt(Handler.FMouseX, Handler.FMouseY);
  for (int32_t i = 0; i < PetLifeSkills; ++i)
    DrawControlText(0, FLeft + 28, FTop + 45 + 23 * i, 0, i == hovered ? PetTextRed : PetTextPlain, 0, 200, 16,
                    GB(LifeSkills[i].Choice), true);
  if (MouseInside(Handler)) Handler.FHovered = this;
  Twb_Form::PaintAndHitTest(Handler);
}

// --- Game time ---------------------------------------------------------------------------

namespace {
constexpr int32_t KePerYear = 34560, KePerMonth = 2880, KePerDay = 96;
}

// Year counts from 0, month and day from 1: 3072 ke is year 0, month 2, day 3, as 3072 - 2880
// leaves 192, two whole days. The year is limited before the cast, which would otherwise wrap at
// 256.
TGameTime SplitGameDate(int32_t Ke) {
  // A negative count reads as the first day; the year is kept to a byte.
  const int32_t ke = std::max(Ke, 0);
  TGameTime t;
  t.Year = uint8_t(std::min(ke / KePerYear, 255));
  t.Month = uint8_t(ke % KePerYear / KePerMonth + 1);
  t.Day = uint8_t(ke % KePerYear % KePerMonth / KePerDay + 1);
  return t;
}

std::string FormatTwoDigits(int32_t N) { return (N <= 9 ? " " : "") + std::to_string(N); }

std::string FormatGameTime(int32_t Ke, int32_t Kind) {
  static constexpr const char* Hours[12] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
  const int32_t ke = std::max(Ke, 0);
  const TGameTime t = SplitGameDate(ke);
  // A day of 96 ke has twelve double-hours of 8, so hour is 0 to 11 and fits the name table. At
  // 3117 ke, 45 into the day, hour is 5 and part is 5, which the default branch writes as " 2月
  // 3日巳时5刻".
  const int32_t hour = ke % KePerDay / 8, part = ke % 8;
  switch (Kind) {
    case 1: return FormatTwoDigits(t.Month) + GB("月") + FormatTwoDigits(t.Day) + GB("日");
    case 2: return std::to_string(t.Year);
    case 3: return FormatTwoDigits(t.Month);
    case 4: return FormatTwoDigits(t.Day);
    case 5: return FormatTwoDigits(hour);
    case 6: return FormatTwoDigits(part);
    default:
      return FormatTwoDigits(t.Month) + GB("月") + FormatTwoDigits(t.Day) + GB("日") + GB(Hours[hour]) + GB("时") +
             std::to_string(part) + GB("刻");
  }
}
