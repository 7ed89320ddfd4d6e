#pragma once
// The fifteen rules of the own organisation (message 89), five a page, two
// lines each; the leader edits them one at a time in the rule editor, and
// the edited rules go to the server when the window closes. The rule
// editor serves the sect rules too. Both exist only while the rules window
// is open.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Twb_Button;
class Twb_FixedLabel;
class TDorv_Memo;

// The editor of one rule: a memo of at most 100 bytes in lines of 30, OK
// and Cancel; dragged by its empty area.
class Twb_EditOrgRule : public TSolidForm {
public:
  using TAnswer = std::function<void(bool OK, const std::string& Text)>;
  static constexpr size_t MostBytes = 100;
  // 214, 209, 353 x 217, picture "org016"; OK "org007" at 120, 169, Cancel
  // "org008" at 189, 169; the memo at 49, 57, 252 x 100. Variant 1 (the
  // sect's) shows the top of "myteam08" ("myteam07" with traditional
  // characters) at 172, 17.
  explicit Twb_EditOrgRule(uint8_t Variant);
  // Text: the rule number, a point, the rule. The rule is laid into the
  // memo in lines of 29 or 30 bytes (a character starting within the first
  // 29), the rest last with the caret at its end; focused and modal. Owner,
  // the window that opened the editor, is made modal again when it closes;
  // it outlives the editor, which it frees with itself.
  void Edit(const std::string& Text, TAnswer Callback, Twb_Form* Owner);
  // The rule number, ".", the memo's lines trimmed and joined, at most 100
  // bytes.
  std::string EditedText() const;
  void OnOK();
  void OnCancel();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseDrag(uint8_t Shift, int32_t X, int32_t Y) override;

  std::string FRuleNumber;
  TDorv_Memo* FMemo;
  Twb_Button* FOKButton;
  Twb_Button* FCancelButton;
  TAnswer FCallback;
  Twb_Form* FOwner = nullptr;
  bool FDragging = false;
  int32_t FGrabX = 0, FGrabY = 0;

private:
  int32_t FBadge = -1;
};

class Twb_OrgRuleForm : public TSolidForm {
public:
  using TAnswer = std::function<void(bool OK, const std::string& Text)>;
  static constexpr int Rules = 15, RulesPerPage = 5;
  // A rule's first line holds 49 or 50 bytes, its second at most 50.
  static constexpr size_t LineBytes = 50;

  // 65, 37, 692 x 500, picture "org001", page 1-5; "org002" (to the rank
  // list) at 183, 426, "org003" (edit) at 353, 426, the arrows "arr201" at
  // 236, 390 and "arr202" at 406, 390, close at 640, 28, five rule edit
  // buttons at 60, 50 i + 67.
  Twb_OrgRuleForm();
  ~Twb_OrgRuleForm() override;
  // Entries [rule number 1-15][length][text] while data remains: a number
  // outside 1-15 or a text past the body ends them, the rules before stay;
  // every rule not sent reads "N.". Focused and modal.
  void Open(const std::string& Data, TAnswer Callback);
  // "N." and the text as the window shows them: shorter than 50 bytes on
  // one line; else the characters starting within the first 49 bytes, then
  // at most 50 more.
  static void SplitRule(const std::string& Text, std::string& Line1, std::string& Line2);
  // Stores Text as rule N (1-15), split.
  void SetRule(int32_t N, const std::string& Text);
  void PrevPage();
  void NextPage();
  // The leader may edit; anybody else is told and the window closes.
  void OnEdit();
  // Edit button I (1-5) of the page: its rule into the editor.
  void OnEditRule(int32_t I);
  // The editor's answer: the rule named before the point, kept when
  // changed.
  void ApplyRule(bool OK, const std::string& Text);
  void OnViewRank();
  void OnClose();
  // The rules request's body: each rule's number, length and text (the
  // first line after its point and the second, both trimmed).
  std::string RulesBody() const;
  // Nothing after the point of rule N.
  bool RuleEmpty(int32_t N) const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  std::string FLine1[Rules], FLine2[Rules];  // GB
  uint8_t FFirstRule = 1, FLastRule = 5;
  uint8_t FModified = 0, FIsLeader = 0, FEditMode = 0;
  Twb_FixedLabel* FNameLabel;
  Twb_Button* FPrevButton;
  Twb_Button* FNextButton;
  Twb_Button* FCloseButton;
  Twb_Button* FEditButtons[RulesPerPage];
  std::unique_ptr<Twb_EditOrgRule> FRuleEditor;
  TAnswer FCallback;

private:
  void Finish(bool OK, const std::string& Text);
  int32_t FRulePicture, FEmptyRulePicture;  // "org014", "org015"
};
extern std::unique_ptr<Twb_OrgRuleForm> OrgRuleForm;
