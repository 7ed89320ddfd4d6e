/*
 * Shows an organisation's fifteen rules five to a page and lets the leader change them one by one
 * in a small modal editor. Open unpacks the server's entries into pairs of display lines, and
 * those pairs are the only store of the rules. An edit joins a pair, passes it through the editor
 * and comes back by callback to ApplyRule, which splits it again and sets FModified. Leaving by
 * the close button or to the rank list packs the pairs into a request if FModified is set, then
 * Finish calls the opener's callback and gives the window up.
 */
#include "social/org/org_rule_form.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "chat/wb_noteform.h"
#include "net/wb_msgsender.h"
#include "platform/ascii_text.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "social/org/org_rank_list_form.h"
#include "social/org/wb_orgrankform.h"
#include "text/ChineseCharactersConvert.h"
#include "text/CVCode.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_memo.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_org.h"

// Owns the open window. RecvOrgRules drops a rules message while this is set, so every path that
// closes the window must empty it, or it could not be opened again.
std::unique_ptr<Twb_OrgRuleForm> OrgRuleForm;

namespace {

// Where the characters that start within the first Limit bytes of Text
// from At end: a byte of 128 or more starts a two-byte character.
size_t CharactersWithin(const std::string& Text, size_t At, size_t Limit) {
  size_t i = At;
  while (i < Text.size() && i - At < Limit) i += uint8_t(Text[i]) >= 0x80 ? 2 : 1;
  return std::min(i, Text.size());
}

// At most Bytes bytes of Text from At, never half a character.
std::string WholeCharacters(const std::string& Text, size_t At, size_t Bytes) {
  size_t i = At;
  while (i < Text.size()) {
    const size_t step = uint8_t(Text[i]) >= 0x80 ? 2 : 1;
    // Unlike CharactersWithin, a character that would end past Bytes is left out whole.
    if (i + step - At > Bytes) break;
    i += step;
  }
  return Text.substr(At, std::min(i, Text.size()) - At);
}

// The rule number a rule text starts with, before its first point; 0 none.
int32_t RuleNumberOf(const std::string& Text) {
  const size_t point = Text.find('.');
  if (point == std::string::npos || point == 0 || point > 2) return 0;
  for (size_t i = 0; i < point; ++i)
    if (Text[i] < '0' || Text[i] > '9') return 0;
  return std::atoi(Text.substr(0, point).c_str());
}

// RuleStep equals the 50 pixels between the edit buttons placed in the constructor; change both
// together or the buttons drift away from their rules.
constexpr int32_t RuleTextLeft = 125, FirstRuleY = 165, RuleStep = 50, SecondLineDown = 25;
constexpr size_t MemoLineBytes = 30;

}  // namespace

// --- The rule editor ----------------------------------------------------------

Twb_EditOrgRule::Twb_EditOrgRule(uint8_t Variant) {
  SetBounds(214, 209, 353, 217);
  FPicture = OrgPicture("org016");
  if (Variant == 1) FBadge = MenuPictureNumber(IsSimplifiedChinese(false) ? "myteam08" : "myteam07");
  FOKButton = new Twb_ModalButton(this);
  FOKButton->FPicture = OrgPicture("org007");
  FOKButton->SetBounds(120, 169, 48, 20);
  FOKButton->OnMouseDown = [this] { OnOK(); };
  FCancelButton = new Twb_ModalButton(this);
  FCancelButton->FPicture = OrgPicture("org008");
  FCancelButton->SetBounds(189, 169, 48, 20);
  FCancelButton->OnMouseDown = [this] { OnCancel(); };
  FMemo = new TDorv_Memo(this);
  FMemo->SetBounds(49, 57, 252, 100);
  FMemo->SetMaxLength(int32_t(MostBytes));
  // The same width Edit cuts its lines to, so text loaded into the memo and text typed there
  // follow one limit.
  FMemo->FWrapBytes = uint8_t(MemoLineBytes);
}

void Twb_EditOrgRule::Edit(const std::string& Text, TAnswer Callback, Twb_Form* Owner) {
  if (MenuHandler) {
    MenuHandler->FocusControl(FMemo);
    MenuHandler->SetModal(true, this);
  }
  // The rule comes as the server keeps it, in GB: taking it for BIG5 on the
  // simplified display would turn it into other characters.
  const std::string& text = Text;
  const size_t point = text.find('.');
  // The number is kept out of the memo, so the user cannot change it and EditedText can put it
  // back for ApplyRule to find the rule. Text without a point becomes the number as a whole and
  // leaves the memo empty.
  FRuleNumber = text.substr(0, point);
  std::string rest = point == std::string::npos ? std::string() : text.substr(point + 1);
  std::vector<std::string> lines;
  // Exactly 30 bytes stay on one line. Longer text is cut while 30 or more remain: 70 bytes of
  // two-byte characters give lines of 30, 30 and 10, and 60 bytes give 30, 30 and an empty last
  // line.
  if (rest.size() > MemoLineBytes)
    while (rest.size() >= MemoLineBytes) {
      const size_t piece = CharactersWithin(rest, 0, MemoLineBytes - 1);
      lines.push_back(rest.substr(0, piece));
      rest.erase(0, piece);
    }
  lines.push_back(rest);
  FMemo->FLines = lines;
  FMemo->FCaretLine = int32_t(lines.size()) - 1;
  FMemo->SetText(lines.back());
  FCallback = std::move(Callback);
  FOwner = Owner;
}

std::string Twb_EditOrgRule::EditedText() const {
  std::string joined;
  for (const std::string& line : FMemo->FLines) joined += Trim(line);
  // The limit covers the number and point too, so rule 12 has 97 bytes left for its text.
  return WholeCharacters(FRuleNumber + "." + joined, 0, MostBytes);
}

void Twb_EditOrgRule::OnOK() {
  const std::string text = EditedText();
  if (FCallback) FCallback(true, text);
  if (MenuHandler && FOwner) MenuHandler->SetModal(true, FOwner);
}

void Twb_EditOrgRule::OnCancel() {
  if (FCallback) FCallback(false, std::string());
  if (MenuHandler && FOwner) MenuHandler->SetModal(true, FOwner);
}

void Twb_EditOrgRule::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  // FBadge stays -1 for any variant but 1, and then nothing is drawn here.
  if (FBadge >= 0) DrawMenuPictureRect(FBadge, FLeft + 172, FTop + 17, TRect{0, 0, 62, 40}, true);
}

void Twb_EditOrgRule::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void Twb_EditOrgRule::MouseDown(uint8_t, int32_t X, int32_t Y) {
  // Keeps the distance from the window's corner to the pointer, so the window does not jump when
  // dragged: grabbed at X 250 with FLeft 214 the offset is 36, and moving to X 300 puts the left
  // edge at 264.
  FGrabX = X - FLeft;
  FGrabY = Y - FTop;
  FDragging = true;
}

void Twb_EditOrgRule::MouseDrag(uint8_t, int32_t X, int32_t Y) {
  if (!FDragging) return;
  SetLeft(X - FGrabX);
  SetTop(Y - FGrabY);
}

void Twb_EditOrgRule::MouseUp(uint8_t, int32_t, int32_t) {
  FDragging = false;
  // Pulled back so that its corner stays on the 800 x 600 screen.
  if (FLeft >= 800) SetLeft(780);
  if (FTop >= 600) SetTop(580);
}

// --- The rules window ------------------------------------------------------------

Twb_OrgRuleForm::Twb_OrgRuleForm() {
  SetBounds(65, 37, 692, 500);
  SetBorderWidth(8);
  LoadFrameStyle2();
  FPicture = OrgPicture("org001");
  const auto button = [](Twb_Button* B, const char* Picture, int32_t Left, int32_t Top, int32_t Width,
                             int32_t Height, std::function<void()> Press) {
    B->FPicture = Picture ? OrgPicture(Picture) : -1;
    B->SetBounds(Left, Top, Width, Height);
    B->OnMouseDown = std::move(Press);
    return B;
  };
  button(new Twb_ModalButton(this), "org002", 183, 426, 148, 28, [this] { OnViewRank(); });
  button(new Twb_ModalButton(this), "org003", 353, 426, 148, 28, [this] { OnEdit(); });
  FPrevButton = button(new Twb_Button(this), "arr201", 236, 390, 36, 20, [this] { PrevPage(); });
  FNextButton = button(new Twb_Button(this), "arr202", 406, 390, 36, 20, [this] { NextPage(); });
  FCloseButton = button(new Twb_CloseButton(this), nullptr, 640, 28, 16, 16, [this] { OnClose(); });
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  // Each button captures its place on the page, not a rule number, so the same five serve all
  // three pages; OnEditRule adds FFirstRule.
  for (int32_t i = 1; i <= RulesPerPage; ++i)
    FEditButtons[i - 1] =
        button(new Twb_Button(this), "org014", 60, 50 * i + 67, 48, 20, [this, i] { OnEditRule(i); });
  FNameLabel = new Twb_FixedLabel(this);
  FNameLabel->SetBounds(266, 40, 144, 16);
  FNameLabel->SetFontColor(0xFFFF);
  FNameLabel->SetBackColor(0);
  FRulePicture = OrgPicture("org014");
  FEmptyRulePicture = OrgPicture("org015");
}

Twb_OrgRuleForm::~Twb_OrgRuleForm() {
  // The handler was given a plain pointer by AddForm, so the editor is taken off it before the
  // unique_ptr member frees it.
  if (FRuleEditor && MenuHandler) MenuHandler->RemoveForm(FRuleEditor.get());
}

void Twb_OrgRuleForm::SplitRule(const std::string& Text, std::string& Line1, std::string& Line2) {
  if (Text.size() < LineBytes) {
    Line1 = Text;
    Line2.clear();
    return;
  }
  // With "3." before two-byte characters the first line takes 50 bytes, with "12." it takes 49, as
  // the next character would start at byte 49. Whatever exceeds the second line is dropped.
  const size_t first = CharactersWithin(Text, 0, LineBytes - 1);
  Line1 = Text.substr(0, first);
  Line2 = WholeCharacters(Text, first, LineBytes);
}

void Twb_OrgRuleForm::SetRule(int32_t N, const std::string& Text) {
  if (N < 1 || N > Rules) return;
  SplitRule(Text, FLine1[N - 1], FLine2[N - 1]);
}

void Twb_OrgRuleForm::Open(const std::string& Data, TAnswer Callback) {
  FIsLeader = OrgManager && OrgManager->GetMyRank() == 1 ? 1 : 0;
  std::string name;
  if (OrgManager && OwnRole)
    if (const Twb_Organization* org = OrgManager->GetOrg(OrgManager->IndexOf(int16_t(OwnRole->GetOrgId()))))
      name = org->FName;
  FNameLabel->SetCaption(name);
  FNameLabel->SetLeft(CentredInBox(266, 144, name.size()));
  // The bytes 3, 4, "abcd" store "3.abcd" as rule 3 and move on by 6. A single byte left at the
  // end is ignored.
  for (size_t at = 0; at + 2 <= Data.size();) {
    const int32_t number = uint8_t(Data[at]);
    const size_t length = uint8_t(Data[at + 1]);
    if (number < 1 || number > Rules || at + 2 + length > Data.size()) break;
    SetRule(number, std::to_string(number) + "." + Data.substr(at + 2, length));
    at += 2 + length;
  }
  for (int32_t n = 1; n <= Rules; ++n)
    if (FLine1[n - 1].empty()) {
      FLine1[n - 1] = std::to_string(n) + ".";
      FLine2[n - 1].clear();
    }
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  FCallback = std::move(Callback);
}

void Twb_OrgRuleForm::PrevPage() {
  if (FFirstRule == 11) {
    FFirstRule = 6;
    FLastRule = 10;
  } else {
    FFirstRule = 1;
    FLastRule = 5;
  }
}

void Twb_OrgRuleForm::NextPage() {
  // Indexes 5 and 10 are rules 6 and 11, the first of the following pages. Once Open has filled
  // the first lines these tests pass.
  if (FFirstRule == 1 && !FLine1[5].empty()) {
    FFirstRule = 6;
    FLastRule = 10;
  } else if (FFirstRule == 6 && !FLine1[10].empty()) {
    FFirstRule = 11;
    FLastRule = 15;
  }
}

bool Twb_OrgRuleForm::RuleEmpty(int32_t N) const {
  const std::string& line1 = FLine1[N - 1];
  const size_t point = line1.find('.');
  // Spaces are not trimmed here, so a rule of blanks counts as filled.
  return (point == std::string::npos || point + 1 == line1.size()) && FLine2[N - 1].empty();
}

std::string Twb_OrgRuleForm::RulesBody() const {
  std::string body;
  // All fifteen rules go out, empty ones with length 0, in the layout Open reads. The number comes
  // from the index, not from the text before the point.
  for (int32_t n = 1; n <= Rules; ++n) {
    const std::string& line1 = FLine1[n - 1];
    const size_t point = line1.find('.');
    const std::string text =
        Trim(point == std::string::npos ? line1 : line1.substr(point + 1)) + Trim(FLine2[n - 1]);
    body += char(n);
    body += char(uint8_t(text.size()));  // two lines of at most 50 bytes
    body += text;
  }
  return body;
}

void Twb_OrgRuleForm::OnEdit() {
  if (OrgManager && OrgManager->GetMyRank() == 1) {
    // PaintAndHitTest shows the edit buttons from the next painting on.
    FEditMode = 1;
    return;
  }
  if (NoteForm) NoteForm->AddNotice(GB("第一位阶才能修改"), 0);
  if (MenuHandler) MenuHandler->SetModal(false, this);
  // The window gives itself up here without calling FCallback. After this block the object may be
  // gone, so only globals may be used.
  if (OrgRuleForm.get() == this) {
    if (MenuHandler)
      MenuHandler->DisposeForm(OrgRuleForm.release());
    else
      OrgRuleForm.reset();
  }
  if (MsgSender) MsgSender->SendOptionSwitch(5, 1);
}

void Twb_OrgRuleForm::OnEditRule(int32_t I) {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  // Button 3 on the page starting at rule 6 means rule 8.
  const int32_t n = FFirstRule + I - 1;
  if (n < 1 || n > Rules) return;
  // The editor is made and added to the handler once, then reused for later edits.
  if (!FRuleEditor) {
    FRuleEditor = std::make_unique<Twb_EditOrgRule>(0);
    if (MenuHandler) MenuHandler->AddForm(FRuleEditor.get());
  }
  // The first line still carries "N.", which Edit splits off. Capturing this is sound because the
  // form owns the editor.
  FRuleEditor->Edit(Trim(FLine1[n - 1]) + Trim(FLine2[n - 1]),
                    [this](bool OK, const std::string& Text) { ApplyRule(OK, Text); }, this);
}

void Twb_OrgRuleForm::ApplyRule(bool OK, const std::string& Text) {
  if (!OK) return;
  const int32_t n = RuleNumberOf(Text);
  if (n < 1 || n > Rules) return;
  // Compared before FModified is set, so confirming an unchanged rule causes no request on
  // leaving.
  if (Text == FLine1[n - 1] + FLine2[n - 1]) return;
  FModified = 1;
  SetRule(n, Text);
}

void Twb_OrgRuleForm::Finish(bool OK, const std::string& Text) {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  // The callback runs while the window still exists; once it is disposed of below, no member may
  // be touched.
  if (FCallback) FCallback(OK, Text);
  if (OrgRuleForm.get() == this) {
    if (MenuHandler)
      MenuHandler->DisposeForm(OrgRuleForm.release());
    else
      OrgRuleForm.reset();
  }
  if (MsgSender) MsgSender->SendOptionSwitch(5, 1);
}

void Twb_OrgRuleForm::OnViewRank() {
  // FModified is tested first, so leaving without edits does not call ThrottleAction. The body
  // must be built before Finish, which may free the lines it reads.
  if (FModified && OwnRole && OwnRole->ThrottleAction() && MsgSender) MsgSender->SendOrgRules(RulesBody());
  Finish(true, "ViewRank");
}

void Twb_OrgRuleForm::OnClose() {
  // Unthrottled: the edits must not be lost on the way out.
  if (FModified && MsgSender) MsgSender->SendOrgRules(RulesBody());
  Finish(false, std::string());
}

void Twb_OrgRuleForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  for (int32_t n = FFirstRule; n <= FLastRule; ++n) {
    const int32_t y = FirstRuleY + RuleStep * (n - FFirstRule);
    DrawControlText(0, FLeft + RuleTextLeft, y, 0, 0xFFFF, 0, 500, 20, FLine1[n - 1], true);
    // As wide in characters as "3." or "10.", to set the second line under the rule's text rather
    // than under its number.
    const std::string indent(n <= 9 ? 2 : 3, ' ');
    DrawControlText(0, FLeft + RuleTextLeft, y + SecondLineDown, 0, 0xFFFF, 0, 500, 20, indent + FLine2[n - 1],
                    true);
  }
}

void Twb_OrgRuleForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  FPrevButton->FVisible = FFirstRule != 1;
  FNextButton->FVisible = FFirstRule != 11;
  // A leader sees the buttons at once, without pressing edit first.
  const bool editing = FEditMode || FIsLeader;
  for (int32_t i = 1; i <= RulesPerPage; ++i) {
    FEditButtons[i - 1]->FVisible = editing;
    FEditButtons[i - 1]->FPicture = RuleEmpty(FFirstRule + i - 1) ? FEmptyRulePicture : FRulePicture;
  }
  PaintChildren(Handler);
}
