/*
 * Unpacks a sect's rule block into a window, lets it be edited there and sends the result as
 * requests. Fill stores the block in FBlock, from which FormatRules and LoadPunishments derive the
 * working copies: rule lines, ticks, kinds, minutes and range editors. Edits touch only those
 * copies, so FBlock stays as received and serves both as the source for Restore and as the
 * yardstick for BuildChangedRules. FMode, FPunishPage and FRuleEditing together decide what
 * ShowControls shows and what Apply sends. A kind is chosen in steps, ChooseItem,
 * ChoosePunishment, OnPunishMinutes, which share FCurrentItem and FPendingKind.
 */
#include "social/sect/faction_rule.h"

#include <algorithm>
#include <cstdlib>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/ascii_text.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role_type.h"
#include "shell/wb_newrole.h"
#include "social/org/org_rule_form.h"
#include "social/sect/sect_labels.h"
#include "social/sect/sect_own.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/dorv_textinput.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_faction.h"

// Owns the window. Close passes this slot on for disposal, so a plain pointer to the window must
// not be kept beyond that.
std::unique_ptr<TDorv_FactionRule> Dorv_FactionRule;

namespace {

// 5-6-5 colours: 0xF800 is full red, 0xFFE0 red plus green, which gives yellow, and 2113 (0x0841)
// is nearly black.
constexpr TColor565 SectRuleTextColour = 2113, PunishRangeColour = 0xF800, PunishKindColour = 0xFFE0, SectRuleWhite = 0xFFFF;
// Drawing and hit testing of the tick boxes both use these, so a changed value moves the picture
// and its click area together.
constexpr int32_t PunishRowTop = 150, PunishRowPitch = 50, TickBoxLeft = 90, TickBoxSize = 16;
// Rows of the pop-up, relative to its own top edge; RowAt and Paint share them for the same
// reason.
constexpr int32_t PunishPopRowTop = 5, PunishPopRowPitch = 20;
// The kinds the pop-up offers, numbered as the records carry them.
constexpr const char* PunishKindNames[2] = {"2.无法学习武功", "3.无法使用门频"};
// Kind = index in the name list + FirstKind, so index 0 is kind 2. ChoosePunishment reaches the
// same number from its 1-based row as Row + 1.
constexpr uint8_t FirstKind = 2;

// Top of item I, counted from 1, relative to the window: item 1 is at 150, item 4 at 150 + 50 * 3
// = 300. The constructor writes the tops of the range editors out as 150, 300 and 350, so they
// have to change along with these constants.
int32_t PunishRowY(int32_t I) { return PunishRowTop + PunishRowPitch * (I - 1); }

// The "N." prefix of rule n: 2 bytes for rules 1-9, 3 for 10-15.
size_t RulePrefixBytes(int32_t N) { return N < 10 ? 2 : 3; }

// A bound as a number: the PK and 煞气 editors keep theirs; the 善恶 ones,
// which may start with "-", are read from their text (empty or "-" alone
// read 0).
int32_t PunishRangeValue(const Twb_Editor* Editor) {
  // The cast gives null for a null Editor as well as for a plain one, so both go on to the text
  // below; null then reads 0, which is what items without a range send.
  if (const auto* digits = dynamic_cast<const TDorv_Editor*>(Editor)) return digits->FValue;
  const std::string text = Editor ? Trim(Editor->FText) : std::string();
  // The clamp comes before the narrowing, so a number too long for 32 bits ends at the nearest
  // limit instead of wrapping to an unrelated value.
  return int32_t(std::clamp(std::strtoll(text.c_str(), nullptr, 10), -2147483648LL, 2147483647LL));
}

// Needed beside PunishRangeValue, which cannot tell a blank editor from a typed "0".
bool PunishRangeEmpty(const Twb_Editor* Editor) { return !Editor || Trim(Editor->FText).empty(); }

// Shows Value in a bound's editor; a digits-only editor takes its number with it.
void SetPunishRange(Twb_Editor* Editor, int32_t Value) {
  // Items 2 and 3 have no range editors, and callers that loop over all items pass their nullptr
  // straight in.
  if (!Editor) return;
  if (auto* digits = dynamic_cast<TDorv_Editor*>(Editor))
    digits->SetText(std::to_string(Value));
  else
    Editor->SetText(std::to_string(Value));
}

// Sets up a freshly made button and returns it, so making and storing it fit in one expression.
// The picture is looked up by name here; the two tabs replace it afterwards with the one chosen
// for the character set.
Twb_Button* SectRuleButton(Twb_Button* Button, const char* Picture, int32_t Left, int32_t Top, int32_t Width,
                       int32_t Height, std::function<void()> Press) {
  Button->FPicture = MenuPictureNumber(Picture);
  Button->SetBounds(Left, Top, Width, Height);
  Button->OnMouseDown = std::move(Press);
  return Button;
}

// Line 1 as the organisations' rules split it (the characters that start
// within its first 49 bytes); line 2 the rest. A rule holds at most 100
// bytes, so line 2 never passes 51: cut to 50, the last byte of a full rule
// would be lost and sent back shortened with the next rule change.
void SplitSectRule(const std::string& Text, std::string& Line1, std::string& Line2) {
  // Only Line1 is kept from this call. Line2 is cut again from the original text at Line1's
  // length, so the two lines joined always give Text back byte for byte, which BuildChangedRules
  // depends on.
  Twb_OrgRuleForm::SplitRule(Text, Line1, Line2);
  Line2 = Text.substr(Line1.size());
}

}  // namespace

// --- Punishment records ------------------------------------------------------

TSectPunishment TSectPunishment::Read(const std::string& Record) {
  // A short record is padded with zeros to 11 bytes and a longer one is cut, so the reads below
  // always have their full length. BlockPunishment relies on the cut: it passes everything from
  // its item to the end of the block.
  std::string bytes(Bytes, '\0');
  bytes.replace(0, std::min(Bytes, Record.size()), Record, 0, Bytes);
  RecordReader r(bytes);
  TSectPunishment p;
  // The order of the reads is the layout: tick at byte 0, bounds at 1 and 5, kind at 9, minutes at
  // 10. Bytes11 writes the same order, and the two must change together.
  p.Ticked = r.U8();
  p.Lower = r.I32();
  p.Upper = r.I32();
  p.Kind = r.U8();
  p.Minutes = r.U8();
  return p;
}

// Inverse of Read: 1 + 4 + 4 + 1 + 1 bytes, the bounds with their low byte first. A lower bound of
// -1000 goes out as 18 FC FF FF.
std::string TSectPunishment::Bytes11() const {
  // Bounds of 善恶值 may be negative: they go out in two's complement.
  return std::string(1, char(Ticked)) + IntToLEBytes4(Lower) + IntToLEBytes4(Upper) + char(Kind) +
         char(Minutes);
}

// --- The kind chooser --------------------------------------------------------

TDorv_PunishPop::TDorv_PunishPop(TDorv_FactionRule& Owner) : FOwner(Owner) {
  SetBounds(90, 50, 129, 118);
  SetBorderWidth(0);
  FPicture = MenuPictureNumber("cwugon6");
}

// Turns the screen point into one relative to the form, then tries each row in turn. A row answers
// for 17 pixels of its pitch of 20: row 1 covers y 5 to 21, row 2 covers 25 to 41, and the gap
// between them gives 0. With no names loaded there are no rows to hit.
int32_t TDorv_PunishPop::RowAt(int32_t X, int32_t Y) const {
  const int32_t x = X - FLeft, y = Y - FTop;
  if (x < 4 || x > 132) return 0;
  for (int32_t r = 1; r <= int32_t(FOwner.FPunishNames.size()); ++r) {
    const int32_t top = PunishPopRowTop + PunishPopRowPitch * (r - 1);
    if (y >= top && y <= top + 16) return r;
  }
  return 0;
}

// Draws one line per name in the owner's list, swapping the colours of the row in FHoveredRow.
// That row must be up to date before the call, which PaintAndHitTest sees to.
void TDorv_PunishPop::Paint() {
  DrawMenuPictureRect(FPicture, FLeft, FTop, TRect{5, 0, 134, 118}, false);
  for (int32_t r = 1; r <= int32_t(FOwner.FPunishNames.size()); ++r) {
    const int32_t y = FTop + PunishPopRowTop + PunishPopRowPitch * (r - 1);
    const bool hovered = r == FHoveredRow;
    DrawControlText(0, FLeft + 5, y, 0, hovered ? SectRuleTextColour : PunishRangeColour, hovered ? PunishRangeColour : 0, 200,
                    16, FOwner.FPunishNames[size_t(r - 1)], !hovered);
  }
}

void TDorv_PunishPop::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // Worked out before painting, so the highlight follows the mouse position of this same pass and
  // not that of the one before.
  FHoveredRow = RowAt(Handler.FMouseX, Handler.FMouseY);
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
}

// Finds the row again from the click's own position instead of trusting FHoveredRow, which dates
// from the last paint. A click between rows or beside them does nothing.
void TDorv_PunishPop::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (const int32_t row = RowAt(X, Y)) FOwner.ChoosePunishment(row);
}

// --- The rules window ----------------------------------------------------------

TDorv_FactionRule::TDorv_FactionRule(uint8_t Mode) : FMode(Mode == 1 ? 1 : 2) {
  SetBounds(65, 37, 692, 500);
  SetBorderWidth(0);
  const bool simplified = IsSimplifiedChinese(false);
  FBackground = MenuPictureNumber(simplified ? "org001s" : "org001");
  FTitle = MenuPictureNumber(simplified ? "myteam04" : "myteam03");
  FRulesTabPicture = MenuPictureNumber(simplified ? "myteam02" : "myteam01");
  FPunishTabPicture = MenuPictureNumber(simplified ? "myteam10" : "myteam09");
  // Lower and upper editor of items 1, 4 and 5, in the order LowerEditor and UpperEditor index
  // them. The byte limits fit the longest value Validate accepts: "250" takes 3, "1000000" takes 7
  // and "-1000" takes 5.
  const struct {
    int32_t Left, Top, Width, Bytes;
  } ranges[6] = {{216, 150, 30, 3}, {281, 150, 30, 3}, {216, 300, 70, 7},
                 {313, 300, 70, 7}, {216, 350, 48, 5}, {295, 350, 48, 5}};
  for (int32_t e = 0; e < 6; ++e) {
    // The PK and 煞气 bounds take digits only; 善恶值 may start with "-".
    Twb_Editor* editor = e < 4 ? new TDorv_Editor(this) : new Twb_Editor(this);
    if (e < 4) editor->SetNumbersOnly(1);
    editor->SetBounds(ranges[e].Left, ranges[e].Top, ranges[e].Width, 16);
    editor->SetMaxLength(ranges[e].Bytes);
    editor->SetFontColor(PunishRangeColour);
    editor->FInputEnabled = FMode == 1 ? 1 : 0;
    FEditors[e] = editor;
  }
  if (FMode == 1) {
    FRulesTab = SectRuleButton(new Twb_Button(this), "myteam01", 191, 433, 148, 28, [this] { OnRulesTab(); });
    FRulesTab->FPicture = FRulesTabPicture;
    FPunishTab = SectRuleButton(new Twb_Button(this), "myteam09", 362, 433, 148, 28, [this] { OnPunishTab(); });
    FPunishTab->FPicture = FPunishTabPicture;
    FOKButton = SectRuleButton(new Twb_Button(this), "yes001", 290, 398, 48, 20, [this] { Apply(); });
    FRestoreButton = SectRuleButton(new Twb_Button(this), "yes002", 362, 398, 48, 20, [this] { Restore(); });
    for (int32_t k = 1; k <= RulesPerPage; ++k)
      FEditButtons[k - 1] =
          SectRuleButton(new Twb_Button(this), "org014", 68, 75 + 50 * k, 48, 20, [this, k] { EditRule(k); });
    for (int32_t k = 1; k <= Items; ++k) {
      auto* chooser = new Twb_AddButton(this);
      chooser->FPicture = MenuPictureNumber("ivt005");
      chooser->SetBounds(545, 98 + 50 * k, 17, 20);
      // The tag carries the item number to the shared click handler, which passes it to
      // ChooseItem.
      chooser->FTag = k;
      chooser->OnClick = [this](int32_t Tag) { ChooseItem(Tag); };
      FChoosers[k - 1] = chooser;
    }
    FPop = std::make_unique<TDorv_PunishPop>(*this);
    // The handler receives a bare pointer while FPop keeps ownership, so the form has to be taken
    // off the handler again before it is destroyed.
    if (MenuHandler) MenuHandler->AddForm(FPop.get());
  }
  FPrevButton = SectRuleButton(new Twb_Button(this), "arr201", 191, 398, 36, 20, [this] { PrevPage(); });
  FNextButton = SectRuleButton(new Twb_Button(this), "arr202", 474, 398, 36, 20, [this] { NextPage(); });
  auto* close = new Twb_CloseButton(this);
  SectRuleButton(close, "cls002", 648, 36, 16, 16, [this] { Close(); });
  FNameLabel = new Twb_FixedLabel(this);
  FNameLabel->SetBounds(274, 48, 144, 20);
  FNameLabel->SetFontColor(SectRuleWhite);
  FNameLabel->SetBackColor(0);
  FNameLabel->SetFontSize(0);
  // BlockRule indexes FBlock without checking its size, so the block has its full length from the
  // start, even before Fill runs.
  FBlock.assign(BlockBytes, '\0');
  // Has to follow the making of the arrow buttons, which it uses without a null check.
  ShowControls();
}

// Takes the two child forms off the menu handler while they still exist; the members that own them
// are destroyed only after this body has run. FRuleEditor may be null, since it is made at the
// first edit.
TDorv_FactionRule::~TDorv_FactionRule() {
  if (MenuHandler) {
    if (FPop) MenuHandler->RemoveForm(FPop.get());
    if (FRuleEditor) MenuHandler->RemoveForm(FRuleEditor.get());
  }
}

void TDorv_FactionRule::Fill(const std::string& Block) {
  // Clearing first means nothing of an earlier block survives behind a shorter one. The full
  // length is 15 rules of 101 bytes plus 5 items of 11 bytes, 1515 + 55 = 1570; bytes beyond that
  // are dropped.
  FBlock.assign(BlockBytes, '\0');
  FBlock.replace(0, std::min(BlockBytes, Block.size()), Block, 0, BlockBytes);
  FormatRules();
  LoadPunishments();
  std::string name;
  if (FactionManager)
    if (const Twb_Faction* sect = FactionManager->GetFaction(FactionManager->IndexOf(int16_t(OwnSectId()))))
      name = sect->FName;
  FNameLabel->SetCaption(name);
  // Centres the name in the 144-pixel label by counting 8 pixels per byte, thus 16 for a two-byte
  // character. A name of 4 bytes is 32 pixels wide and starts at 277 + 56 = 333.
  FNameLabel->SetLeft(277 + (144 - 8 * int32_t(name.size())) / 2);
  // Emptied first so that a second Fill does not list the kinds twice; the pop-up's row count is
  // the size of this list.
  FPunishNames.clear();
  for (const char* kind : PunishKindNames) FPunishNames.push_back(GB(kind));
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  ShowControls();
}

// Each rule takes 101 bytes, one for the length and 100 for text, so rule 12 starts at 11 * 101 =
// 1111. The length byte is read unsigned and capped at 100, so a larger value cannot draw in bytes
// of the next rule. An N outside 1 to 15 gives an empty text.
std::string TDorv_FactionRule::BlockRule(int32_t N) const {
  if (N < 1 || N > Rules) return std::string();
  const size_t at = size_t(N - 1) * (RuleBytes + 1);
  const size_t length = std::min<size_t>(uint8_t(FBlock[at]), RuleBytes);
  return FBlock.substr(at + 1, length);
}

// Item 5 starts at 1515 + 44 = 1559 and ends exactly with the block. An item number out of range
// gives a record of zeros.
TSectPunishment TDorv_FactionRule::BlockPunishment(int32_t I) const {
  if (I < 1 || I > Items) return TSectPunishment();
  return TSectPunishment::Read(FBlock.substr(PunishmentsAt + TSectPunishment::Bytes * size_t(I - 1)));
}

void TDorv_FactionRule::FormatRules() {
  for (int32_t n = 1; n <= Rules; ++n) {
    std::string* lines = FRuleLines[n - 1];
    SplitSectRule(BlockRule(n), lines[0], lines[1]);
    lines[0] = std::to_string(n) + "." + lines[0];
  }
}

// Items 2 and 3 get nullptr: they have no range, only a tick, a kind and minutes.
Twb_Editor* TDorv_FactionRule::LowerEditor(int32_t I) const {
  return I == 1 ? FEditors[0] : I == 4 ? FEditors[2] : I == 5 ? FEditors[4] : nullptr;
}

Twb_Editor* TDorv_FactionRule::UpperEditor(int32_t I) const {
  return I == 1 ? FEditors[1] : I == 4 ? FEditors[3] : I == 5 ? FEditors[5] : nullptr;
}

// Overwrites every unsent change to the punishments with the values of the block, which is how
// Restore undoes them.
void TDorv_FactionRule::LoadPunishments() {
  for (int32_t i = 1; i <= Items; ++i) {
    const TSectPunishment p = BlockPunishment(i);
    FTicked[i - 1] = p.Ticked;
    FKinds[i - 1] = p.Kind;
    FMinutes[i - 1] = p.Minutes;
    SetPunishRange(LowerEditor(i), p.Lower);
    SetPunishRange(UpperEditor(i), p.Upper);
  }
}

// The two tabs set opposite flags, so OK and restore act on one page at a time. FFirstRule is left
// alone, so the master returns to the same five rules. Until a tab is pressed both flags are 0,
// and then the edit buttons are hidden and Apply sends nothing.
void TDorv_FactionRule::OnRulesTab() {
  FPunishPage = 0;
  FRuleEditing = 1;
  ShowControls();
}

void TDorv_FactionRule::OnPunishTab() {
  FPunishPage = 1;
  FRuleEditing = 0;
  ShowControls();
}

void TDorv_FactionRule::PrevPage() {
  // Tested first because FFirstRule is 12 on this page: it matches neither branch meant for the
  // rules and would end up on page 1.
  if (FMode == 2 && FPunishPage) {
    FPunishPage = 0;
    FFirstRule = 11;
    FLastRule = 15;
  } else if (FFirstRule == 11) {
    FFirstRule = 6;
    FLastRule = 10;
  } else {
    FFirstRule = 1;
    FLastRule = 5;
  }
  ShowControls();
}

// Steps 1, 6, 11 and, in mode 2 only, on to the punishments. There FFirstRule is 12, which matches
// no branch, so a further call stays on that page.
void TDorv_FactionRule::NextPage() {
  if (FFirstRule == 1) {
    FFirstRule = 6;
    FLastRule = 10;
  } else if (FFirstRule == 6) {
    FFirstRule = 11;
    FLastRule = 15;
  } else if (FMode == 2 && FFirstRule == 11) {
    FPunishPage = 1;
    FFirstRule = PunishPageFirst;
    FLastRule = PunishPageLast;
  }
  ShowControls();
}

void TDorv_FactionRule::EditRule(int32_t K) {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  // Button 2 on the page starting at rule 11 means rule 12.
  const int32_t n = FFirstRule + K - 1;
  if (K < 1 || K > RulesPerPage || n < 1 || n > Rules) return;
  // Made at the first edit and reused afterwards, so it is registered with the menu handler only
  // once.
  if (!FRuleEditor) {
    FRuleEditor = std::make_unique<Twb_EditOrgRule>(1);
    if (MenuHandler) MenuHandler->AddForm(FRuleEditor.get());
  }
  // The editor makes this window modal again when it answers.
  FRuleEditor->Edit(Trim(FRuleLines[n - 1][0]) + Trim(FRuleLines[n - 1][1]),
                    [this](bool OK, const std::string& Text) { OnRuleEdited(OK, Text); }, this);
}

// Finds the rule by the number before the point, not by the page shown, so the answer reaches the
// right rule whatever FFirstRule is by then. One or two digits from 1 to 15 are accepted; "12.abc"
// changes rule 12, while "16.abc" or a text without a point is dropped.
void TDorv_FactionRule::OnRuleEdited(bool OK, const std::string& Text) {
  if (!OK) return;
  const size_t point = Text.find('.');
  if (point == std::string::npos || point == 0 || point > 2) return;
  for (size_t i = 0; i < point; ++i)
    if (Text[i] < '0' || Text[i] > '9') return;
  const int32_t n = std::atoi(Text.substr(0, point).c_str());
  if (n < 1 || n > Rules) return;
  std::string* lines = FRuleLines[n - 1];
  // EditRule sent the lines trimmed, so they are compared trimmed. An answer without changes
  // leaves the stored lines alone; otherwise spaces lost at the line ends would make the rule
  // count as changed.
  if (Text == Trim(lines[0]) + Trim(lines[1])) return;
  // The text keeps its "N." prefix: it is split as it stands.
  SplitSectRule(Text, lines[0], lines[1]);
}

// First step of choosing a kind. FCurrentItem remembers the item for OnPunishMinutes, which is not
// told which one it is for. The pop-up opens 18 pixels below the top of the item's row: for item 4
// at 168 + 150 = 318, the row being at 300.
void TDorv_FactionRule::ChooseItem(int32_t K) {
  if (K < 1 || K > Items) return;
  if (!FTicked[K - 1]) return Notice("请先勾选此处罚");
  FCurrentItem = uint8_t(K);
  if (FPop) FPop->Popup(FLeft + 417, FTop + 168 + 50 * (K - 1));
}

void TDorv_FactionRule::ChoosePunishment(int32_t Row) {
  if (Row < 1 || Row > int32_t(FPunishNames.size())) return;
  // Kept aside until the minutes are confirmed, so a cancelled input leaves the item's earlier
  // kind in place.
  FPendingKind = uint8_t(Row + 1);
  const std::string& name = FPunishNames[size_t(Row - 1)];
  const size_t point = name.find('.');
  // Drops the number, so the prompt reads the name alone; a name without a point is used whole.
  const std::string bare = point == std::string::npos ? name : name.substr(point + 1);
  if (TextInputForm)
    TextInputForm->ShowNumberInput(GB("请输入处罚") + bare + GB("(最长120分钟)"), 0,
                                   [this](bool OK, int32_t Minutes) { OnPunishMinutes(OK, Minutes); },
                                   TDialogOwner(*this));
}

void TDorv_FactionRule::OnPunishMinutes(bool OK, int32_t Minutes) {
  // Kind and minutes are stored together or not at all, so an item never pairs a new kind with old
  // minutes. Cancelling, 0 or 121 leaves both as they were.
  if (OK && Minutes >= 1 && Minutes <= 120 && FCurrentItem >= 1 && FCurrentItem <= Items) {
    FKinds[FCurrentItem - 1] = FPendingKind;
    FMinutes[FCurrentItem - 1] = uint8_t(Minutes);
  }
  // Runs for every answer, including a cancelled or rejected one, so this window is modal again in
  // any case.
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void TDorv_FactionRule::SetTicked(int32_t I, bool Ticked) {
  if (I < 1 || I > Items) return;
  FTicked[I - 1] = Ticked ? 1 : 0;
  // Ticking alone fills in nothing. An item unticked and ticked again has kind 0, which Validate
  // refuses until a kind is chosen.
  if (Ticked) return;
  FKinds[I - 1] = 0;
  FMinutes[I - 1] = 0;
  SetPunishRange(LowerEditor(I), 0);
  SetPunishRange(UpperEditor(I), 0);
}

// Joins the two lines again without the prefix, so it does not matter where the split fell: an
// edited rule is split with its "N." and a received one without. N must be 1 to 15. The min keeps
// substr within a line shorter than the prefix.
std::string TDorv_FactionRule::ShownRule(int32_t N) const {
  const std::string& line1 = FRuleLines[N - 1][0];
  const size_t prefix = std::min(RulePrefixBytes(N), line1.size());
  return line1.substr(prefix) + FRuleLines[N - 1][1];
}

std::string TDorv_FactionRule::BuildChangedRules() const {
  std::string payload;
  for (int32_t n = 1; n <= Rules; ++n) {
    const std::string text = ShownRule(n);
    if (text == BlockRule(n)) continue;
    payload += char(n);
    // The length is one byte, so length and text are both cut at 255; were only one of them cut,
    // the reader would lose its place in the records after it. A rule emptied by the master goes
    // out as its number and a 0.
    payload += char(uint8_t(std::min<size_t>(text.size(), 255)));
    payload += text.substr(0, 255);
  }
  return payload;
}

// Returns false every time, so Validate can report and stop in one statement. A null Editor gives
// the notice without moving the focus.
bool TDorv_FactionRule::Refuse(Twb_Editor* Editor, const char* Text) {
  if (MenuHandler && Editor) MenuHandler->FocusControl(Editor);
  Notice(Text);
  return false;
}

// Checks only ticked items, cheapest mistakes first. The form of item 5's text is tested before
// any number is taken from it, because unreadable text would read 0 and pass as a value.
bool TDorv_FactionRule::Validate() {
  const auto ticked = [this](int32_t I) { return FTicked[I - 1] != 0; };
  // A run of digits after one leading "-", of which four are looked at.
  const auto goodAndEvil = [](const Twb_Editor* Editor) {
    std::string text = Trim(Editor->FText);
    if (!text.empty() && text[0] == '-') text = text.substr(1, 4);
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char C) { return C >= '0' && C <= '9'; });
  };
  if (ticked(5))
    for (Twb_Editor* editor : {FEditors[4], FEditors[5]})
      if (!goodAndEvil(editor)) return Refuse(editor, "善恶数值不对");
  // Only the upper bound is held against the maximum here: the later test that lower is less than
  // upper keeps the lower one under it as well.
  if (ticked(1) && PunishRangeValue(FEditors[1]) > 250) return Refuse(FEditors[1], "PK值不能大于250");
  if (ticked(4) && PunishRangeValue(FEditors[3]) >= 1000001) return Refuse(FEditors[3], "煞气数值不能大于1百万");
  if (ticked(5))
    for (Twb_Editor* editor : {FEditors[4], FEditors[5]}) {
      const int32_t value = PunishRangeValue(editor);
      if (value < -1000 || value > 1000) return Refuse(editor, "善恶值范围在-1000与1000之间");
    }
  for (const int32_t i : {1, 4, 5}) {
    if (!ticked(i)) continue;
    Twb_Editor* lower = LowerEditor(i);
    Twb_Editor* upper = UpperEditor(i);
    // Blank editors are caught before the comparison, since a blank lower bound reads 0 and would
    // pass against an upper bound of 20.
    if (PunishRangeEmpty(lower)) return Refuse(lower, "处罚范围不能空白");
    if (PunishRangeEmpty(upper)) return Refuse(upper, "处罚范围不能空白");
    if (PunishRangeValue(lower) >= PunishRangeValue(upper)) return Refuse(lower, "左边的范围数值不能大于或等于右边数值");
  }
  // Covers all five items, so 2 and 3, which have no range, still need a kind. No editor belongs
  // to this choice, hence the nullptr.
  for (int32_t i = 1; i <= Items; ++i)
    if (ticked(i) && FKinds[i - 1] == 0) return Refuse(nullptr, "请选择处罚的项目");
  return true;
}

// Sends what belongs to the open tab: changed rules in one command 2, or the punishments as a
// command 4 for each unticked item and a single command 3 for all ticked ones. Validate runs
// before the loop, so a refused page sends nothing at all, not even the removals.
void TDorv_FactionRule::Apply() {
  if (FMode != 1) return;
  if (FRuleEditing) {
    const std::string payload = BuildChangedRules();
    if (!payload.empty()) {
      if (MsgSender) MsgSender->SendFactionCommand(2, payload);
      Notice("修定成功");
    }
  }
  if (!FPunishPage || !Validate()) return;
  std::string payload;
  for (int32_t i = 1; i <= Items; ++i) {
    if (!FTicked[i - 1]) {
      // The items taken off go first, each on its own.
      if (MsgSender) MsgSender->SendFactionCommand(4, std::string(1, char(i)));
      continue;
    }
    TSectPunishment p;
    p.Ticked = FTicked[i - 1];
    p.Lower = PunishRangeValue(LowerEditor(i));
    p.Upper = PunishRangeValue(UpperEditor(i));
    p.Kind = FKinds[i - 1];
    p.Minutes = FMinutes[i - 1];
    // Twelve bytes per ticked item: its number, then the 11-byte record. Items 2 and 3 have null
    // editors, so their bounds go out as 0.
    payload += char(i) + p.Bytes11();
  }
  // With all items unticked the removals have already gone out, and neither command 3 nor its
  // notice follows.
  if (payload.empty()) return;
  if (MsgSender) MsgSender->SendFactionCommand(3, payload);
  Notice("设定处罚成功");
}

// Rebuilds the working copies of the open page from FBlock. On the rules page this drops the edits
// of all fifteen rules, not just the five in view.
void TDorv_FactionRule::Restore() {
  if (FPunishPage)
    LoadPunishments();
  else if (FRuleEditing)
    FormatRules();
}

void TDorv_FactionRule::Close() {
  FPunishNames.clear();
  if (FPop) {
    if (MenuHandler) MenuHandler->RemoveForm(FPop.get());
    FPop->SetVisible(false);
  }
  // Stays last: it works on the slot that owns this window, so no member is used after it.
  DisposeFormSlot(Dorv_FactionRule, this);
}

// Derives the visibility of the controls from FMode, FPunishPage, FRuleEditing and the rule range,
// so a method that changes one of these needs no more than this call. Choosers and edit buttons
// are null in mode 2, hence the checks. The range editors exist there too but stay hidden, their
// numbers being drawn as text.
void TDorv_FactionRule::ShowControls() {
  const bool master = FMode == 1;
  for (Twb_Editor* editor : FEditors) editor->SetVisible(master && FPunishPage);
  for (Twb_AddButton* chooser : FChoosers)
    if (chooser) chooser->SetVisible(master && FPunishPage);
  for (Twb_Button* edit : FEditButtons)
    if (edit) edit->SetVisible(master && FRuleEditing && !FPunishPage);
  // The arrows page the rules: the member's fourth page (the punishments)
  // goes back to them, the master's punishment tab shows none.
  FPrevButton->SetVisible(FFirstRule != 1 && !(master && FPunishPage));
  // The master's pages end at rule 15, while in mode 2 the arrow stays on rules 11-15, because the
  // punishments follow.
  FNextButton->SetVisible(master ? FLastRule != 15 && !FPunishPage : !FPunishPage);
}

void TDorv_FactionRule::DrawRulesPage() {
  for (int32_t n = FFirstRule; n <= FLastRule && n <= Rules; ++n) {
    const int32_t y = FTop + 128 + 50 * (n - FFirstRule);
    DrawControlText(0, FLeft + 125, y, 0, SectRuleTextColour, 0, 500, 20, FRuleLines[n - 1][0], true);
    // Line 2 lines up under the text after "N.".
    const std::string indent(RulePrefixBytes(n), ' ');
    DrawControlText(0, FLeft + 125, y + 25, 0, SectRuleTextColour, 0, 500, 20, indent + FRuleLines[n - 1][1], true);
  }
  if (FMode != 1 || !FRuleEditing) return;
  for (int32_t k = 1; k <= RulesPerPage; ++k) {
    // Stays within 1 to 15: only mode 1 gets here, and its pages start at 1, 6 or 11.
    const int32_t n = FFirstRule + k - 1;
    const std::string& line1 = FRuleLines[n - 1][0];
    // An empty rule still has its prefix, "12." for example, so the length is measured against the
    // prefix. The button's picture then tells an empty rule from a written one.
    const bool empty = line1.size() <= RulePrefixBytes(n) && FRuleLines[n - 1][1].empty();
    FEditButtons[k - 1]->FPicture = MenuPictureNumber(empty ? "org015" : "org014");
  }
}

void TDorv_FactionRule::DrawPunishPage() {
  const char* heads[3] = {"处罚范围", "处罚项目", "处罚时间"};
  const int32_t headX[3] = {216, 380, 470};
  for (int32_t h = 0; h < 3; ++h)
    DrawControlText(0, FLeft + headX[h], FTop + 115, 0, SectRuleWhite, SectRuleTextColour, 200, 16, GB(heads[h]), false);
  const int32_t boxes = MenuPictureNumber("market06"), cells = MenuPictureNumber("yes003");
  const int32_t ticked = MenuPictureNumber("ash010"), unticked = MenuPictureNumber("ash009");
  for (int32_t i = 1; i <= Items; ++i) {
    const int32_t y = FTop + PunishRowY(i);
    DrawMenuPicture(FTicked[i - 1] ? ticked : unticked, FLeft + TickBoxLeft, y, true);
    DrawControlText(0, FLeft + 115, y, 0, SectRuleTextColour, 0, 100, 16, SectRuleItemName(i), true);
    // Items without a range skip this part. The frames are taken from the editors' own positions,
    // 2 pixels larger on each side, so they follow an editor that is moved.
    if (Twb_Editor* lower = LowerEditor(i)) {
      Twb_Editor* upper = UpperEditor(i);
      DrawMenuPictureRect(boxes, FLeft + lower->FLeft - 2, y - 2, TRect{0, 0, lower->FWidth + 4, 20}, true);
      DrawMenuPictureRect(boxes, FLeft + upper->FLeft - 2, y - 2, TRect{0, 0, upper->FWidth + 4, 20}, true);
      DrawControlText(0, FLeft + upper->FLeft - 14, y, 0, SectRuleTextColour, 0, 16, 16, "?", true);
      // In mode 1 the visible editors show the numbers themselves; here they are hidden, so the
      // bounds come straight from the block.
      if (FMode == 2) {
        const TSectPunishment p = BlockPunishment(i);
        DrawControlText(0, FLeft + lower->FLeft, y, 0, PunishRangeColour, 0, 80, 16, std::to_string(p.Lower), true);
        DrawControlText(0, FLeft + upper->FLeft, y, 0, PunishRangeColour, 0, 80, 16, std::to_string(p.Upper), true);
      }
    }
    DrawMenuPictureRect(cells, FLeft + 380, y - 2, TRect{0, 0, 160, 20}, true);
    // Only kinds 2 and 3 have names; another kind shows none.
    const int32_t kind = FKinds[i - 1];
    // The upper limit is the size of the name list, so nothing is drawn while that list is empty.
    // Kind 3 takes index 1.
    if (kind >= FirstKind && kind - FirstKind < int32_t(FPunishNames.size()))
      DrawControlText(0, FLeft + 384, y, 0, PunishKindColour, 0, 160, 16, FPunishNames[size_t(kind - FirstKind)], true);
    if (FMinutes[i - 1] != 0)
      DrawControlText(0, FLeft + 580, y, 0, PunishRangeColour, 0, 80, 16, std::to_string(FMinutes[i - 1]) + GB("分"),
                      true);
  }
}

void TDorv_FactionRule::Paint() {
  DrawMenuPicture(FBackground, FLeft, FTop, true);
  DrawMenuPicture(FTitle, FLeft + 289, FTop + 76, true);
  DrawMenuPicture(MenuPictureNumber("myteam05"), FLeft + 190, FTop + 432, true);
  if (FPunishPage)
    DrawPunishPage();
  else
    DrawRulesPage();
}

void TDorv_FactionRule::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // Brought up to date on each pass before the controls are drawn and hit-tested, so both work
  // with the present page.
  ShowControls();
  TSolidForm::PaintAndHitTest(Handler);
}

// Handles the tick boxes, which are drawn pictures and not controls. Each is a square of 16 pixels
// with its far edges excluded: for item 4, x 90 to 105 and y 300 to 315. Mode 2 and the rules page
// ignore the click.
void TDorv_FactionRule::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (FMode != 1 || !FPunishPage) return;
  const int32_t x = X - FLeft, y = Y - FTop;
  for (int32_t i = 1; i <= Items; ++i)
    if (x >= TickBoxLeft && x < TickBoxLeft + TickBoxSize && y >= PunishRowY(i) && y < PunishRowY(i) + TickBoxSize)
      return SetTicked(i, !FTicked[i - 1]);
}
