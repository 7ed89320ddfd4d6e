#pragma once
// The character attribute window: a portrait with the name under it, a
// status picture on which a dot wanders, and eleven pages of captioned
// values (pools, attributes, relations, skills, statuses) that two arrows
// page through. The resistance page gives points back; page 3 opens the
// attribute choice of an attribute weapon. The labels are filled on each
// opening (Refresh); the status picture and the drawn lines are live.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class Twb_AddButton;
class Twb_CloseButton;
class Twb_RandomPath;
class TDorv_ScrollBar;

// The own character's portrait picture from the own man's figure (a
// merchant's figure takes the merchants' portraits), -1 when the gender or
// the figure lies outside the portrait table; the attribute window and the
// mall show it.
int32_t OwnPortraitPicture();

// What the two attribute windows share.
namespace InfoWindow {
constexpr int32_t Width = 523, Height = 458, Left = 150, Top = 30;
constexpr TColor565 Yellow = 0xFFE0, White = 0xFFFF, Red = 0xF800;
// The status entries in list order: statuses 1-27 but 13 and 14, then 14
// and 13, then 101 and 102 for the two resistance texts, 103 and 104 while
// pregnant, 105 with a fertility date.
std::vector<int32_t> BuildStatusList(const std::string& PoisonResist,
                                     const std::string& ItemPoisonResist);
// The text of one status entry (GB).
std::string StatusText(int32_t Entry, const std::string& PoisonResist,
                       const std::string& ItemPoisonResist);
// A value's decimal digits.
std::string Num(int64_t Value);
// The rank texts 一阶 to 四阶 for ranks 1-4, else 无.
std::string RankText(int32_t Rank);
// The caption and value labels of one page row.
Twb_FixedLabel* AddLabel(Twb_GrBasic* Window, std::vector<Twb_GrBasic*>& Page, int32_t X,
                         int32_t Y, int32_t Width, TColor565 Colour, uint8_t Alignment,
                         const std::string& Text);
// One captioned row of a page: caption at (X, Y, Width), value at
// (ValueX, ValueY, ValueWidth) with its alignment.
struct TRow {
  const char* Caption;
  int32_t X, Y, Width, ValueX, ValueY, ValueWidth;
  uint8_t Alignment;
};
// Page 0 of both windows: gender, birthday, nickname and the pools.
extern const TRow IdentityRows[8];
// The yellow captions and the white value labels of Count rows; the value
// labels go to Values in row order.
void AddRows(Twb_GrBasic* Window, std::vector<Twb_GrBasic*>& Page, Twb_FixedLabel** Values,
             const TRow* Table, size_t Count);
// Shared drawing: background, portrait, status picture with its dot.
void PaintBody(const Twb_GrBasic& Window, const int32_t (&StatePics)[8], Twb_RandomPath& Path);
// The window is hovered where its background is opaque.
void HitTestBody(Twb_GrBasic& Window, Twb_MenuHandler& Handler);
// Name, birthday, gender, nickname and the pools (page 0, the name label).
struct TIdentityLabels {
  Twb_FixedLabel *Name, *Gender, *Birthday, *Nickname, *Pools[5];
};
void FillIdentity(const TIdentityLabels& Labels);
// The organisation name, rank and title labels.
void FillOrganisation(Twb_FixedLabel* Name, Twb_FixedLabel* Rank, Twb_FixedLabel* Title);
// The close button's click: the pending battle command is cancelled.
void CancelBattleCommand();
}  // namespace InfoWindow

class Twb_InfoForm : public Twb_Form {
public:
  static constexpr int32_t PageCount = 11;
  static constexpr int32_t Rows = 16;

  Twb_InfoForm();
  ~Twb_InfoForm() override;

  int32_t FStatePics[8] = {};
  uint8_t FHighSkillPages = 0;  // 0 none, 1 page 6, 2 pages 6 and 7
  uint8_t FHasTierThree = 0;
  int32_t FPage = 0;            // kept while the window is closed
  int32_t FLastPage = 9;
  std::vector<int32_t> FStatusList;
  std::string FPoisonResist;      // set by the resistance-effect message
  std::string FItemPoisonResist;
  std::unique_ptr<Twb_RandomPath> FPath;
  Twb_Button* FPrevButton = nullptr;
  Twb_Button* FNextButton = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;
  TDorv_ScrollBar* FScrollBar = nullptr;
  Twb_AddButton* FResistButtons[5] = {};
  Twb_AddButton* FAttrPointButton = nullptr;
  Twb_FixedLabel* FNameLabel = nullptr;
  // The value label of each row of pages 0-3 (in the order of their tables);
  // on pages 5-10 the row's name, level and experience labels.
  Twb_FixedLabel* FValues[PageCount][Rows] = {};
  Twb_FixedLabel* FGrid[PageCount][12][3] = {};
  Twb_FixedLabel* FStatusLines[4] = {};
  std::vector<Twb_GrBasic*> FPageControls[PageCount];

  void Refresh();
  void PrevPage();
  void NextPage();
  void ShowPage();
  // The own value of the kind (1 煞气, 3 PK值, 4 善恶度) breaks the sect's rule.
  bool BreaksSectRule(int32_t Sect, int32_t Kind) const;
  // The resistance button i (1-5): asks before giving the points back.
  void ResistanceClick(int32_t Resistance);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  void BuildPages();
  void FillRelations();
  void FillSect(uint16_t Sect);
  void FillSkills();
  void FillHighSkills();
  void FillStatusLines();
  void PaintAttributeWeapon();
  void PaintResistances();
};
// Exists while the world stage runs (hidden until opened).
extern std::unique_ptr<Twb_InfoForm> InfoForm;

// The attribute button of the game frame: the merchant window for a
// merchant figure, else this one; focused, refreshed, and the command,
// system and inventory windows hidden.
void OpenAttributeWindow();
