/*
 * Builds a popup window whose kind, fixed at creation, selects its picture, controls and content,
 * and draws its texts from stored text records. The setters only fill those records and flags, and
 * Paint reads them on the next frame. For the inner pill, a button click checks the stage's record
 * and the own role, asks through a dialog where needed and sends a request. Nothing here changes
 * the record itself, so RefreshPill has to run before new values appear in the lines. The
 * countdown has no timer: it advances and closes the window from PaintAndHitTest.
 */
#include "events/Gorp_NormalForm.h"

#include <algorithm>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "ui/form_slot.h"
#include "ui/gorp_unit.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_markup.h"
#include "ui/wb_menu_pictures.h"

std::unique_ptr<TGorp_NormalForm> NormalForm;

namespace {

const char* const ElementNames[6] = {"无", "金", "木", "土", "水", "火"};
// Strengthening level 0-12: the attack added and the bonus text.
const char* const StrengthAttack[13] = {"0", "10", "20", "30", "40", "50", "70",
                                        "90", "110", "130", "170", "210", "250"};
// The empty entries keep the index equal to the level: level 4 shows no bonus, level 5 the first
// one. Both tables need 13 entries, so level 10 reads "170" and "(+12%)".
const char* const StrengthBonus[13] = {"", "", "", "", "", "(+6%)", "(+6%)", "(+6%)", "(+6%)",
                                       "(+12%)", "(+12%)", "(+12%)", "(+18%)"};
// A row is a group and a column is a slot: column i is shown at StatueImagePlaces[i], so the two
// tables must keep the same order.
const uint16_t StatueGroups[3][8] = {
    {34727, 34667, 34847, 34487, 34461, 34547, 34607, 34787},
    {34744, 34684, 34864, 34504, 34462, 34564, 34624, 34804},
    {34766, 34706, 34886, 34526, 34463, 34586, 34646, 34826}};
const TPoint StatueImagePlaces[8] = {{322, 129}, {371, 132}, {379, 220}, {325, 249},
                                     {327, 188}, {399, 177}, {398, 260}, {392, 300}};
const char* const ButtonHints[6] = {"修炼内丹等级", "存蓄内丹值", "聚集内劲效果",
                                    "卸除内劲效果", "使用定性珠强化", "使用菩提珠强化"};
constexpr uint16_t PillItemBase = 37308;  // + element 1-5

// A table's entry, or an empty text outside it: the record's bytes come
// from the server.
template <size_t N>
std::string TableText(const char* const (&Table)[N], int32_t Index) {
  // The sign is tested before the cast, since a negative index would become a huge size_t. N comes
  // from the array itself, so the bound follows the table's length.
  return Index >= 0 && size_t(Index) < N ? GB(Table[Index]) : std::string();
}

// Counts bytes, not characters: a Chinese character is two bytes in GB and so takes 16 pixels in
// the small font, a digit 8.
int32_t TextWidth(const std::string& Text, bool Large) { return (Large ? 12 : 8) * int32_t(Text.size()); }

// The width is measured in the small font, which fits because Large stays false. The minimum of 8
// keeps one cell for an empty text.
TNormalFormText Line(std::string Text, int32_t X, int32_t Y, TColor565 Colour) {
  TNormalFormText t;
  t.Text = std::move(Text);
  t.X = X;
  t.Y = Y;
  t.Width = std::max<int32_t>(8, TextWidth(t.Text, false));
  t.LineHeight = 18;
  t.Colour = Colour;
  return t;
}

}  // namespace

TInnerPillView InnerPill() {
  TInnerPillView v;
  if (!StageCtrl) return v;
  const uint8_t* p = StageCtrl->FInnerPill;
  v.Element = p[4];
  // The multi-byte values are low byte first: bytes 0x2C and 0x01 give 300, which is level 3 with
  // 0 percent.
  v.LevelValue = uint16_t(p[5] | p[6] << 8);
  v.EffectPercent = p[7];
  v.PillValue = int32_t(uint32_t(p[8]) | uint32_t(p[9]) << 8 | uint32_t(p[10]) << 16 | uint32_t(p[11]) << 24);
  v.Gathered = p[12];
  v.Strength = p[17];
  return v;
}

TGorp_NormalForm::TGorp_NormalForm(uint8_t Kind) : FKind(Kind) {
  // Made for every kind, even where it is hidden, because SetText reads its left edge to find the
  // wrapping width.
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(0, 0, 16, 16);
  // Captures nothing: it closes whatever window NormalForm holds, so a window kept elsewhere would
  // not be closed by its own button.
  FCloseButton->OnMouseDown = [] { Close(); };
  FLevelMarkPic = MenuPictureNumber("Suit002");
  switch (Kind) {
    case 1:
      SetBounds(160, 20, 480, 133);
      FPicture = MenuPictureNumber("add009");
      // The quiz window has no close button to click; it goes away when its countdown ends or an
      // opener replaces it.
      FCloseButton->SetVisible(false);
      break;
    case 2:
      SetBounds(150, 30, 523, 458);
      FPicture = MenuPictureNumber("frm004");
      FCloseButton->SetBounds(432, 70, 16, 16);
      for (int j = 0; j < 4; ++j) FTabPics[j] = MenuPictureNumber("tab00" + std::to_string(j + 1));
      for (int i = 0; i < 8; ++i) {
        FItemImages[i] = new TGorp_ItemImage(this);
        FItemImages[i]->SetBounds(StatueImagePlaces[i].X, StatueImagePlaces[i].Y, 36, 36);
      }
      break;
    case 3:
      SetBounds(199, 190, 401, 260);
      FPicture = MenuPictureNumber("Back001");
      FCloseButton->SetBounds(379, 6, 16, 16);
      AddButtons(4);
      break;
    case 4:
      SetBounds(149, 150, 450, 300);
      FPicture = MenuPictureNumber("Back002");
      FCloseButton->SetBounds(427, 6, 16, 16);
      AddButtons(6);
      break;
    default: break;
  }
  // The pill's picture stays empty until ShowPillLines or ShowPillLines6 has read the element.
  if (Kind == 3 || Kind == 4) {
    FItemImages[0] = new TGorp_ItemImage(this);
    FItemImages[0]->SetBounds(59, 99, 36, 36);
    FItemImages[0]->SetEmpty(true);
  }
}

void TGorp_NormalForm::AddButtons(int32_t Count) {
  // Indexed by tag - 1, and the lower row is not in tag order: from left to right it holds tags 5,
  // 6 and 4.
  const TPoint kind4[6] = {{50, 210}, {186, 210}, {323, 210}, {323, 250}, {50, 250}, {186, 250}};
  const char* const pictures[6] = {"Btn201", "Btn202", "Btn203", "Btn204", "Btn209", "Btn210"};
  for (int32_t n = 1; n <= Count; ++n) {
    Twb_Button* b = new Twb_Button(this);
    b->FPicture = MenuPictureNumber(pictures[n - 1]);
    // Kind 3 has a single row with a step of 97: x is 16, 113, 210 and 307, and the last button
    // ends at 384 inside the width of 401.
    const TPoint at = FKind == 3 ? TPoint{16 + 97 * (n - 1), 205} : kind4[n - 1];
    b->SetBounds(at.X, at.Y, 77, 29);
    b->FTag = n;
    b->SetShowHint(true);
    b->SetHint(GB(ButtonHints[n - 1]));
    // The tag is captured by value, so each button keeps its own number after the loop has moved
    // on.
    b->OnMouseDown = [this, n] { ButtonClick(n); };
  }
}

void TGorp_NormalForm::Close() {
  if (NormalForm) DisposeFormSlot(NormalForm, NormalForm.get());
}

void TGorp_NormalForm::ShowTip(const std::string& Text) {
  // Closing comes before the test for an empty text, so an empty tip serves to close the open
  // window.
  Close();
  if (Text.empty()) return;
  NormalForm = std::make_unique<TGorp_NormalForm>(0);
  NormalForm->SetBounds(280, 112, 316, 288);
  NormalForm->FPicture = MenuPictureNumber("add014");
  // The tip in yellow from (10, 10), wrapped before the close button.
  NormalForm->FCloseButton->SetBounds(292, 8, 16, 16);
  // Needs the close button's final place: the wrapping width is its left edge minus X, here 292 -
  // 10 = 282. Called before SetBounds, it would take the constructor's 0 and get no width.
  NormalForm->SetText(Text, 0xFFE0, false, 10, 10);
  if (!MenuHandler) return;
  MenuHandler->AddForm(NormalForm.get());
  MenuHandler->ShowForm(NormalForm.get());
  MenuHandler->SetModal(true, NormalForm.get());
}

void TGorp_NormalForm::ShowQuestion(const std::string& Text) {
  if (FKind == 1) {
    FMainText = TNormalFormText{"Q:" + Text, 12, 32, 456, 30, 0x841, true};
    FCountdownText = TNormalFormText{std::string(), 400, 66, 64, 16, 0xF800, true};
    // Must follow the assignment of FCountdownText, which would otherwise wipe the text that
    // SetCountdown writes into it.
    SetCountdown(QuizSeconds);
    if (MenuHandler) MenuHandler->FocusControl(this);
    return;
  }
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

std::string TGorp_NormalForm::QuizReward(int32_t Number) {
  // One amount serves both rewards: question 12 gives 40 of each, question 30 gives 200 of each.
  const char* piece = Number >= 1 && Number <= 10   ? "20"
                      : Number >= 11 && Number <= 20 ? "40"
                      : Number >= 21 && Number <= 25 ? "60"
                      : Number == 26                 ? "100"
                      : Number == 27                 ? "120"
                      : Number == 28                 ? "140"
                      : Number == 29                 ? "160"
                      : Number == 30                 ? "200"
                                                     : nullptr;
  if (!piece) return std::string();
  return GB("名声") + ":" + piece + " " + GB("江湖历练") + ":" + piece;
}

void TGorp_NormalForm::SetQuestionTitle(int32_t Number, uint8_t Double) {
  const std::string title = GB("第") + std::to_string(Number) + GB("题");
  FTitleText = TNormalFormText{title, 15, -2, 128, 20, 0x001F, false};
  if (Double != 0) {
    FDoubleFlag = Double;
    // Placed 17 pixels after the title: for question 5 the title is 5 bytes, 40 pixels wide, so
    // the mark starts at x 57.
    FDoubleText = TNormalFormText{GB("(奖励加倍)"), TextWidth(title, false) + 17, -2, 128, 24, 0xFC00, false};
  }
  const std::string reward = QuizReward(Number);
  // Right-aligned to x 470: the reward of question 1 is 19 bytes, 152 pixels, so it starts at 318.
  // Outside 1-30 the text is empty and DrawText skips it.
  FRewardText = TNormalFormText{reward, 470 - TextWidth(reward, false), -2, 256, 20, 0x001F, false};
  FRewardShown = 1;
}

void TGorp_NormalForm::SetCountdown(int32_t Seconds) {
  // Zero and negative values both become 0, which makes the next PaintAndHitTest close the window.
  FRemaining = Seconds < 1 ? 0 : Seconds;
  FCountdownStart = TickClock;
  FCountdownText.Text = GB("倒数") + std::to_string(FRemaining);
  FCountdownOn = 1;
}

void TGorp_NormalForm::ShowItemGroup(int32_t Group) {
  if (Group < 1 || Group > 3) return;
  for (int i = 0; i < 8; ++i) {
    // Only kind 2 fills all eight slots, so in other kinds the missing images are passed over.
    if (!FItemImages[i]) continue;
    const uint16_t code = StatueGroups[Group - 1][i];
    FItemImages[i]->SetItem(code, 0, ItemRow(code).FullCharges, 0, 0);
  }
}

void TGorp_NormalForm::ShowPillLines() {
  const TInnerPillView p = InnerPill();
  FLines.clear();
  // The level value splits at 100: 357 is shown as level 3 and 57%.
  const std::string lines[4] = {
      GB("内丹属性:") + TableText(ElementNames, p.Element),
      GB("内丹等级:") + std::to_string(p.LevelValue / 100) + GB("级") + std::to_string(p.LevelValue % 100) + "%",
      GB("内丹效果:") + GB("增加攻击威力") + std::to_string(p.EffectPercent) + "%",
      GB("内丹值:") + std::to_string(p.PillValue)};
  for (int i = 0; i < 4; ++i) FLines.push_back(Line(lines[i], 164, 55 + 30 * i, 0xFFFF));
  if (FItemImages[0]) {
    // An element outside 1-5 sets item 0 instead of a number outside the pill items; element 3
    // gives 37311.
    const bool known = p.Element >= 1 && p.Element <= 5;
    FItemImages[0]->SetItem(known ? uint16_t(PillItemBase + p.Element) : 0, 0, 0, 0, 0);
  }
}

void TGorp_NormalForm::ShowPillLines6() {
  const TInnerPillView p = InnerPill();
  FLines.clear();
  const std::string first[3] = {
      GB("内丹属性:") + TableText(ElementNames, p.Element),
      GB("内丹等级:") + std::to_string(p.LevelValue / 100) + GB("级") + std::to_string(p.LevelValue % 100) + "%",
      GB("内丹效果:") + GB("增加攻击威力") + std::to_string(p.EffectPercent) + "%"};
  for (int i = 0; i < 3; ++i) FLines.push_back(Line(first[i], 164, 43 + 27 * i, 0xFFFF));
  // A level outside 0-12 names no attack: the lines show an empty text.
  const std::string attack = TableText(StrengthAttack, p.Strength);
  FLines.push_back(Line(attack.empty() ? std::string() : GB("增加攻") + attack, 236, 43 + 27 * 3, 0xFFE0));
  FLines.push_back(Line(GB("内丹值:") + std::to_string(p.PillValue), 164, 43 + 27 * 4, 0xFFFF));
  // Shares the row of the effect line and starts where that text ends: with an effect of 5% the
  // line is 23 bytes, 184 pixels, so the bonus begins at x 348. Its place therefore has to be
  // worked out again whenever the percentage changes.
  FLines.push_back(Line(TableText(StrengthBonus, p.Strength), 164 + TextWidth(first[2], false), 43 + 27 * 2, 0xFFE0));
  if (FItemImages[0]) {
    const bool known = p.Element >= 1 && p.Element <= 5;
    FItemImages[0]->SetItem(known ? uint16_t(PillItemBase + p.Element) : 0, 0, 0, 0, 0);
  }
  // Lets Paint draw the strengthening marks from now on.
  FSixLinesBuilt = 1;
}

void TGorp_NormalForm::RefreshPill() {
  if (FKind == 3) ShowPillLines();
  if (FKind == 4) ShowPillLines6();
}

void TGorp_NormalForm::SetText(const std::string& Text, TColor565 Colour, bool LargeFont, int32_t X, int32_t Y) {
  int32_t cellWidth = 0, cellHeight = 0;
  GetFontCellSize(LargeFont ? 2 : 0, cellWidth, cellHeight);
  // Replaces the whole record, line height included. The width is held at 0 when X lies right of
  // the close button.
  FMainText = TNormalFormText{Text, X, Y, std::max(0, FCloseButton->FLeft - X), cellHeight, Colour, LargeFont};
}

// Has to come after SetText, which puts the font's cell height back.
void TGorp_NormalForm::SetTextSpacing(int32_t Value) { FMainText.LineHeight = Value; }

void TGorp_NormalForm::ButtonClick(int32_t Tag) {
  if (FKind != 3 && FKind != 4) return;
  const TInnerPillView p = InnerPill();
  // Passed to the dialogs as their owner, because the answer callbacks capture this and the window
  // can be closed while a dialog is still open.
  std::weak_ptr<const void> life = LifeToken();
  switch (Tag) {
    case 1:
      // The limit of 1000 is level 10 with 0 percent.
      if (p.LevelValue >= MaxLevelValue) return Notice("等级已达上限");
      if (!OwnRole || OwnRole->FKnowledgePoints <= 0) return Notice("学识点数不足");
      if (TextInputForm)
        TextInputForm->ShowNumberInput(GB("请输入要修炼的学识点数"), 0,
                                       [this](bool OK, int32_t Value) { TrainAnswer(OK, Value); },
                                       TDialogOwner(life));
      return;
    case 2:
      if (p.PillValue >= MaxPillValue) return Notice("内丹值已满");
      if (!OwnRole || OwnRole->FLearnPoints == 0) return Notice("学点不足");
      if (TextInputForm)
        TextInputForm->ShowNumberInput(GB("请输入要转换的学点数"), 0,
                                       [this](bool OK, int32_t Value) { StoreAnswer(OK, Value); },
                                       TDialogOwner(life));
      return;
    case 3:
      // A request goes out only when the state would change, but the window closes either way.
      if (p.Gathered == 0 && MsgSender) MsgSender->SendInnerPillGather();
      return Close();
    case 4:
      if (p.Gathered == 1 && MsgSender) MsgSender->SendInnerPillRelease();
      return Close();
    case 5:
    case 6: {
      // AddButtons gives tags 5 and 6 to kind 4 alone; this keeps a direct call on kind 3 from
      // strengthening.
      if (FKind != 4) return;
      if (p.Gathered != 0) return Notice("卸劲状态下才可强化");
      if (p.Strength >= 12) return Notice("已达最大上限");
      const uint16_t pearl = Tag == 5 ? StonePearl : BodhiPearl;
      if (!OwnRole || OwnRole->CountItem(pearl) <= 0) return Notice(Tag == 5 ? "无足够定性珠" : "无足够菩提珠");
      if (OKCancelForm)
        OKCancelForm->ShowConfirm(
            Tag, GB(Tag == 5 ? "是否要用定性珠强化" : "是否要用菩提珠精化"),
            [](bool OK, int32_t Answer) {
              // Uses nothing of the window: the pearl is chosen again from Answer, compared with
              // the tag 5 that was passed to the dialog.
              if (OK && MsgSender) MsgSender->SendInnerPillStrengthen(Answer == 5 ? StonePearl : BodhiPearl);
            },
            TDialogOwner(life));
      return;
    }
    default: return;
  }
}

// The typed amount is cut so that the level value does not pass its limit;
// a limit reached while the input was open sends nothing.
void TGorp_NormalForm::TrainAnswer(bool OK, int32_t Value) {
  if (!OK || !OwnRole) return;
  // Checked again here, since the points may have changed between the click and the answer.
  if (OwnRole->FKnowledgePoints < Value) return Notice("学识点数不足");
  // The record is read afresh for the room left: at 950 a typed 200 is cut to 50. The 64-bit type
  // keeps the subtraction from overflowing.
  const int64_t n = std::min<int64_t>(Value, int64_t(MaxLevelValue) - InnerPill().LevelValue);
  if (n < 0 || !MsgSender) return;
  MsgSender->SendInnerPillTrain(uint16_t(std::min<int64_t>(n, 65535)));
}

void TGorp_NormalForm::StoreAnswer(bool OK, int32_t Value) {
  if (!OK || !OwnRole) return;
  if (OwnRole->FLearnPoints < Value) return Notice("学点不足");
  // Cut to the room left as in training: with 4999000 stored, a typed 3000 becomes 1000.
  const int64_t n = std::min<int64_t>(Value, int64_t(MaxPillValue) - InnerPill().PillValue);
  if (n < 0 || !MsgSender) return;
  MsgSender->SendInnerPillStore(uint16_t(n));
}

void TGorp_NormalForm::DrawText(const TNormalFormText& Text) const {
  if (Text.Text.empty()) return;
  // Text places are relative to the window, so they follow it when its bounds change. The minimums
  // give the drawing call at least one small cell of width and a line height of 1.
  DrawControlText(Text.Large ? 2 : 0, FLeft + Text.X, FTop + Text.Y, 0, Text.Colour, 0, std::max(8, Text.Width),
                  std::max(1, Text.LineHeight), Text.Text, true);
}

void TGorp_NormalForm::Paint() {
  if (FKind == 1) {
    // "add009" in three pieces: its left 194 pixels, its middle from x 20
    // and its right end from x 14.
    DrawMenuPictureRect(FPicture, FLeft, FTop, TRect{0, 0, 194, 139}, true);
    // The pieces overlap and later ones cover earlier ones: the left spans 0-194, the middle
    // 174-368 and the right 300-480 at the width of 480.
    DrawMenuPictureRect(FPicture, FLeft + 174, FTop, TRect{20, 0, 214, 139}, true);
    DrawMenuPictureRect(FPicture, FLeft + FWidth - 180, FTop, TRect{14, 0, 194, 139}, true);
  } else {
    DrawMenuPicture(FPicture, FLeft, FTop, true);
  }
  if (FKind == 2)
    for (int j = 0; j < 4; ++j) DrawMenuPictureRect(FTabPics[j], FLeft + 78 + 50 * j, FTop + 139, TRect{0, 0, 56, 20}, true);
  // The strengthening marks once the six lines are built from pill data.
  if (FKind == 4 && FSixLinesBuilt) {
    // Read from the record on each paint, unlike the lines. At strength 3, marks 1-3 take the
    // picture's part from x 19 and marks 4-12 the part from x 0.
    const uint8_t strength = InnerPill().Strength;
    for (int i = 1; i <= 12; ++i)
      DrawMenuPictureRect(FLevelMarkPic, FLeft + 39 + 32 * (i - 1), FTop + 185,
                          TRect{strength >= i ? 19 : 0, 0, strength >= i ? 38 : 19, 20}, true);
  }
  // Texts come after the pictures so that they lie on top; those a kind never sets are empty and
  // draw nothing.
  DrawText(FTitleText);
  DrawText(FMainText);
  DrawText(FCountdownText);
  if (FDoubleFlag) DrawText(FDoubleText);
  if (FRewardShown) DrawText(FRewardText);
  for (const TNormalFormText& line : FLines) DrawText(line);
}

void TGorp_NormalForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // Set before the children paint, so that a control under the mouse can still take the hover from
  // the window.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
  if (!FCountdownOn) return;
  // The countdown runs from the window's own paint and closes it at 0.
  const uint32_t elapsed = TickClock - FCountdownStart;
  // The unsigned difference stays right when the tick clock wraps round.
  if (FRemaining > 0 && elapsed > 1000) {
    // Takes off whole seconds and restarts the clock: 2300 ms after a long frame lowers 5 to 3. On
    // reaching 0 the window stays for one more paint, which shows the 0 and then closes it.
    SetCountdown(FRemaining - int32_t(elapsed / 1000));
  } else if (FRemaining == 0) {
    // Nothing may use the window's state after this, as the global no longer holds it.
    Close();
  }
}
