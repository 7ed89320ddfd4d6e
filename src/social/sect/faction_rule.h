#pragma once
// The fifteen written rules and five punishment items of a player-founded
// sect (TDorv_FactionRule), opened by message 191/6 with the sect's rule
// block. The master edits the rules one at a time in the organisations' rule
// editor and sets the punishments (their kind chosen in TDorv_PunishPop);
// OK sends what changed (request 0xA1 sub-codes 2, 4 and 3). Every other
// member reads the rules, five a page, and a fourth page of punishments.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class Twb_AddButton;
class Twb_Button;
class Twb_Editor;
class Twb_EditOrgRule;
class Twb_FixedLabel;
class TDorv_FactionRule;

// One punishment item as the block and the requests carry it (11 bytes).
struct TSectPunishment {
  static constexpr size_t Bytes = 11;
  uint8_t Ticked = 0;
  int32_t Lower = 0, Upper = 0;
  uint8_t Kind = 0;  // 2 may not learn martial arts, 3 may not use the sect channel
  uint8_t Minutes = 0;
  static TSectPunishment Read(const std::string& Record);
  std::string Bytes11() const;
};

// The kind chooser: one row per kind name, 20 pixels apart.
class TDorv_PunishPop : public Twb_PopForm {
public:
  explicit TDorv_PunishPop(TDorv_FactionRule& Owner);
  // The row (1-based) under the screen point, 0 none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  TDorv_FactionRule& FOwner;
  int32_t FHoveredRow = 0;
};

class TDorv_FactionRule : public TSolidForm {
public:
  static constexpr size_t BlockBytes = 1570;
  static constexpr int32_t Rules = 15, Items = 5, RulesPerPage = 5;
  static constexpr size_t RuleBytes = 100;
  static constexpr size_t PunishmentsAt = 1515;
  // The punishment page of the view mode is marked by rules 12-16.
  static constexpr uint8_t PunishPageFirst = 12, PunishPageLast = 16;

  // Mode 1: the own character is the master of the own sect (editing);
  // 2 view only: the tabs, OK, restore, the edit buttons and the choosers
  // are not made, the range editors take no input.
  explicit TDorv_FactionRule(uint8_t Mode);
  ~TDorv_FactionRule() override;

  // A shorter block fills only its length, the rest reads zero. Lays out
  // the rules, loads the punishments, names the own sect, focused and modal.
  void Fill(const std::string& Block);
  // The received text of rule n (1-15).
  std::string BlockRule(int32_t N) const;
  TSectPunishment BlockPunishment(int32_t I) const;
  // Each rule split into its two display lines, "N." before line 1.
  void FormatRules();
  void LoadPunishments();
  void OnRulesTab();
  void OnPunishTab();
  void PrevPage();
  void NextPage();
  // Edit button K (1-5) of the shown page: its rule into the rule editor.
  void EditRule(int32_t K);
  void OnRuleEdited(bool OK, const std::string& Text);
  void ChooseItem(int32_t K);
  void ChoosePunishment(int32_t Row);
  void OnPunishMinutes(bool OK, int32_t Minutes);
  // Item I (1-5) ticked or not; unticking clears its kind and minutes and
  // writes "0" into its range editors.
  void SetTicked(int32_t I, bool Ticked);
  void Apply();
  void Restore();
  // The first failure focuses its editor, tells the player and stops.
  bool Validate();
  // [n][length][text] of every rule whose shown text differs from the block.
  std::string BuildChangedRules() const;
  // The rule's shown text: line 1 without its "N." prefix, then line 2.
  std::string ShownRule(int32_t N) const;
  void Close();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  uint8_t FMode = 2;
  uint8_t FFirstRule = 1, FLastRule = 5;
  uint8_t FPunishPage = 0;
  uint8_t FRuleEditing = 0;
  std::string FBlock;
  std::string FRuleLines[Rules][2];  // GB
  uint8_t FTicked[Items] = {}, FKinds[Items] = {}, FMinutes[Items] = {};
  uint8_t FPendingKind = 0;
  uint8_t FCurrentItem = 0;
  std::vector<std::string> FPunishNames;  // "2.无法学习武功", "3.无法使用门频"
  // Range editors 1-6: PK lower and upper, 煞气 lower and upper, 善恶值
  // lower and upper.
  Twb_Editor* FEditors[6] = {};
  Twb_Button* FRulesTab = nullptr;
  Twb_Button* FPunishTab = nullptr;
  Twb_Button* FOKButton = nullptr;
  Twb_Button* FRestoreButton = nullptr;
  Twb_Button* FEditButtons[RulesPerPage] = {};
  Twb_AddButton* FChoosers[Items] = {};
  Twb_Button* FPrevButton = nullptr;
  Twb_Button* FNextButton = nullptr;
  Twb_FixedLabel* FNameLabel = nullptr;
  std::unique_ptr<TDorv_PunishPop> FPop;
  std::unique_ptr<Twb_EditOrgRule> FRuleEditor;

private:
  // The controls shown for the page and mode.
  void ShowControls();
  void DrawRulesPage();
  void DrawPunishPage();
  // The range editors of item I (1, 4 or 5): lower and upper, or nullptr.
  Twb_Editor* LowerEditor(int32_t I) const;
  Twb_Editor* UpperEditor(int32_t I) const;
  bool Refuse(Twb_Editor* Editor, const char* Text);
  int32_t FBackground, FTitle, FRulesTabPicture, FPunishTabPicture;
};
// While the window is open.
extern std::unique_ptr<TDorv_FactionRule> Dorv_FactionRule;
