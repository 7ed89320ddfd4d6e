/*
 * Runs one window that shows the own mercenary, browses lists of others or sells house styles,
 * depending on FPage, plus a small list for picking an action mode. Entries arrive through
 * SetEntries, Open sets the browsing range, the arrows move FCurrent inside it, and Paint and
 * Confirm both work from that position. For pages 0 to 2 the entries must be in place before Open,
 * which ignores a page without them. Confirm and the text actions of page 0 ask first; the answer
 * handlers send the request and hide the window. House purchases depend on the ClickedHousePlot
 * hook, which tells which plot is being bought.
 */
#include "social/services/mercenary_form.h"

#include <algorithm>

#include "chat/notice.h"
#include "engine/groleuse.h"
#include "shell/tables/home_styles.h"
#include "net/wb_msgsender.h"
#include "shell/tables/mercenary_kinds.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "ui/picture_button.h"
#include "ui/ui_colours.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

std::unique_ptr<Ttul_MercenaryForm> MercenaryForm;
// Null until set elsewhere, so every use tests the pointer before the call. Without it the arrows
// browse styles unrestricted and Confirm refuses the purchase.
bool (*ClickedHousePlot)(TClickedPlot& Out) = nullptr;

// The position in this table is the mode number: the list sends the index of the clicked row, and
// page 0 looks up the role's mode by it. Reordering the rows would change what a click requests.
const TMercenaryMode MercenaryModes[MercenaryModeCount] = {
    {"主动攻击型", "不顾后果的攻击,先攻击最靠近的敌人,完全不管防御"},
    {"弱点攻击型", "先攻击最弱的敌人,不考虑防御"},
    {"台柱攻击型", "先攻击最强的敌人,不考虑防御"},
    {"回避攻击型", "挑落单的敌人攻击,不敌时会退后防御"},
    {"完全防御型", "战斗从始至终都在防御..."},
    {"保护雇主型", "会挡在雇主面前战斗,同时承受雇主所受的攻击"},
    {"退后防御型", "退到战线最后方战斗,通常是为了逃跑时先采取的战略"},
    {"走为上策型", "逃跑,逃跑,逃跑,三十六计走为上策"},
};

namespace {

constexpr int32_t FirstMercenaryKind = 43001;
// Ordered by kind, starting at FirstMercenaryKind: 43001 has figure 10136, 43004 has 10317. Paint
// compares some of these numbers to place the figure, so a changed figure may need a change there
// too.
constexpr int32_t KindFigures[MercenaryKindRows] = {10136, 10020, 10215, 10317, 10320,
                                                    10238, 10291, 10078, 10386, 10058};
// Each kind's description: our own wording of the game's ten texts.
#define MERCENARY_DESCRIPTION(text) text,
// The macro turns each entry of the included list into one array element, so the list must follow
// the kind order of KindFigures. An entry too many fails to compile, while one too few would leave
// a null pointer at the end.
constexpr const char* KindDescriptions[MercenaryKindRows] = {
#include "social/services/mercenary_descriptions.def"
};
#undef MERCENARY_DESCRIPTION

constexpr uint8_t HousePage = 6;
constexpr int32_t FirstStyle = 1, LastStyle = 20;
constexpr int32_t HouseCellWidth = 170, HouseCellHeight = 113;
constexpr uint32_t FrameStepMs = 150;
constexpr int32_t FigureFrames = 7;
using UiColour::Red;
using UiColour::White;
using UiColour::Yellow;
constexpr TColor565 Green = 2016;
// Limits for BreakLines in bytes, not characters: 30 bytes are 15 double-byte characters. A line
// may run one character over its limit.
constexpr size_t ModeLineBytes = 30, DescriptionLineBytes = 20;

// The plot classes: style range and the plot index runs they hold.
struct TPlotRun {
  // Both ends belong to the run.
  int16_t First, Last;
};
struct TPlotClass {
  int32_t FirstStyle, LastStyle;
  std::vector<TPlotRun> Runs;
};
// Together the runs cover the plot indices 1 to 384 without gap or overlap, so the order of the
// search does not matter. Index 20 lies in 19-23 and takes styles 7 to 11; index 385 belongs to no
// class.
const TPlotClass PlotClasses[] = {
    {1, 6, {{1, 18}, {24, 41}, {47, 64}, {70, 87}, {93, 110}, {116, 133}, {139, 156}, {162, 179},
            {273, 290}, {296, 313}}},
    {7, 11, {{19, 23}, {42, 46}, {65, 69}, {88, 92}, {111, 115}, {134, 138}, {157, 161},
             {180, 184}, {291, 295}, {314, 318}}},
    {12, 16, {{185, 196}, {207, 218}, {229, 240}, {251, 262}, {319, 330}, {341, 352}, {363, 374}}},
    {17, 20, {{197, 206}, {219, 228}, {241, 250}, {263, 272}, {331, 340}, {353, 362}, {375, 384}}},
};

// Rows 0 to 2 match the page numbers; the house page, number 6, uses row 3. Each character is
// drawn separately, 100 pixels apart.
const char* const PageTitles[4][4] = {
    {"佣", "兵", "属", "性"}, {"雇", "用", "佣", "兵"}, {"领", "取", "佣", "兵"}, {"购", "买", "房", "屋"}};

// The two text actions of page 0 (window positions) and the list entries.
constexpr TRect DismissAction{140, 350, 204, 370};
constexpr TRect ModeAction{340, 350, 436, 370};

// All four edges count as inside, so a spot from 0 to 80 takes 81 pixel columns.
bool Inside(const TRect& R, int32_t X, int32_t Y) {
  return X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom;
}

// Draws GB text without a background. Captions written as UTF-8 literals must pass through GB()
// first, while names held by the entries are passed on as they are.
void Text(int32_t X, int32_t Y, TColor565 Colour, const std::string& Gb, int32_t FontSize = 0) {
  DrawControlText(FontSize, X, Y, 0, Colour, 0, 600, 20, Gb, true);
}

}  // namespace

// --- The action-mode list ----------------------------------------------------

Ttul_ListForm::Ttul_ListForm() {
  SetBounds(300, 150, 238, 150);
  FPicture = MenuPictureNumber("add006");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(212, 10, 16, 16);
  // The row number doubles as the mode number, and EntryAt relies on the same order.
  for (int mode = 0; mode < MercenaryModeCount; ++mode)
    FContents.push_back({uint8_t(mode), GB(MercenaryModes[mode].Name)});
  SetVisible(false);
}

// Reads the role's mode once, at opening. The red mark therefore does not move while the list
// stays open, even if the role's mode changes. Without an own role, mode 0 is marked.
void Ttul_ListForm::Open(uint8_t ListMode) {
  FListMode = ListMode;
  FCurrentMode = uint8_t(OwnRole ? OwnRole->GetMercenaryMode() : 0);
  FNames.clear();
  for (const Ttul_ListContent& entry : FContents) FNames.push_back(entry.Name);
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

// Takes screen coordinates. Entries 0 to 3 form the left column and 4 to 7 the right one, 21
// pixels apart: entry 5 starts at 130, 64 from the window's corner. The spots are shorter than the
// row spacing, so a point between two rows hits nothing.
int Ttul_ListForm::EntryAt(int32_t X, int32_t Y) const {
  for (int k = 0; k < MercenaryModeCount; ++k) {
    const int32_t left = FLeft + (k < 4 ? 30 : 130);
    const int32_t top = FTop + 43 + 21 * (k % 4);
    if (Inside(TRect{left, top, left + 80, top + 13}, X, Y)) return k;
  }
  return -1;
}

void Ttul_ListForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, false);
  Text(FLeft + 46, FTop + 15, 2113, GB("请点选佣兵行动模式"));
}

void Ttul_ListForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const int hovered = EntryAt(Handler.FMouseX, Handler.FMouseY);
  for (int k = 0; k < int(FNames.size()) && k < MercenaryModeCount; ++k) {
    // Must stay the same formula as in EntryAt, or the highlighted row and the clicked row drift
    // apart.
    const int32_t x = FLeft + (k < 4 ? 30 : 130), y = FTop + 43 + 21 * (k % 4);
    // Hovering wins over the mark of the current mode, so the current entry also turns yellow on
    // red under the mouse.
    if (k == hovered)
      DrawControlText(0, x, y, 0, Yellow, Red, 80, 20, FNames[size_t(k)], false);
    else
      Text(x, y, k == FCurrentMode ? Red : TColor565(31), FNames[size_t(k)]);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// A click beside the entries goes to the base class. A click on an entry in any list mode but 0 is
// swallowed: nothing is sent and the list stays open.
void Ttul_ListForm::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  const int k = EntryAt(X, Y);
  if (k < 0) return TSolidForm::MouseDown(Shift, X, Y);
  if (FListMode != 0) return;
  // Only requests the mode; neither the role nor FCurrentMode is changed here.
  if (MsgSender) MsgSender->SendPetListCommand(1, uint16_t(k), "");
  // The list's own close button hides it when its pressed time is over.
  FCloseButton->MouseDown(Shift, FCloseButton->FLeft, FCloseButton->FTop);
}

// --- The mercenary window ------------------------------------------------------

Ttul_MercenaryForm::Ttul_MercenaryForm() : FModeList(std::make_unique<Ttul_ListForm>()) {
  // The window is not hidden here, unlike the mode list. The OK, cancel and arrow buttons get
  // their visibility from PaintAndHitTest, according to the page.
  SetBounds(120, 50, 599, 422);
  FPicture = MenuPictureNumber("alf001");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(552, 30, 16, 16);
  FOKButton = HiddenPictureButton(this, 165, 350, 56, 30, "saf001");
  FOKButton->OnMouseDown = [this] { Confirm(); };
  FCancelButton = HiddenPictureButton(this, 365, 350, 56, 30, "saf002");
  FCancelButton->OnMouseDown = [this] { Dismiss(); };
  FPrevButton = HiddenPictureButton(this, 30, 310, 25, 25, "map011");
  FPrevButton->OnMouseDown = [this] { PrevEntry(); };
  FNextButton = HiddenPictureButton(this, 545, 310, 25, 25, "map012");
  FNextButton->OnMouseDown = [this] { NextEntry(); };
  // The handler receives a plain pointer; the list itself stays owned by FModeList and lives as
  // long as this window does.
  if (MenuHandler) MenuHandler->AddForm(FModeList.get());
}

// Kinds below the first are raised to index 0, but there is no upper limit: 43011 gives 10, one
// past the last row. Callers must compare the result with MercenaryKindRows before indexing.
int Ttul_MercenaryForm::KindIndex(int32_t Kind) { return std::max(0, Kind - FirstMercenaryKind); }

// Unlike KindIndex it checks both ends, and Paint takes the result 0 as no figure to draw.
int32_t Ttul_MercenaryForm::FigureOfKind(int32_t Kind) {
  const int32_t index = Kind - FirstMercenaryKind;
  return index >= 0 && index < int32_t(MercenaryKindRows) ? KindFigures[index] : 0;
}

size_t Ttul_MercenaryForm::CutLength(const std::string& Text, size_t Limit) {
  size_t at = 0;
  while (at < Text.size()) {
    // A byte of 128 or more starts a double-byte character, so both bytes are stepped over
    // together and a character is never split. With a limit of 20, eleven double-byte characters
    // give 22 bytes, since the tenth ends exactly at 20 and does not yet stop the loop.
    at += uint8_t(Text[at]) >= 128 ? 2 : 1;
    if (at > Limit) break;
  }
  // A lone lead byte at the end of the text counts as two and would run past the end without this.
  return std::min(at, Text.size());
}

std::vector<std::string> Ttul_MercenaryForm::BreakLines(const std::string& Text, size_t Limit) {
  std::vector<std::string> lines;
  std::string rest = Text;
  while (!rest.empty()) {
    // CutLength returns at least 1 for a text that is not empty, so each round shortens the rest
    // and the loop ends. An empty text gives no lines.
    const size_t n = rest.size() < Limit ? rest.size() : CutLength(rest, Limit);
    lines.push_back(rest.substr(0, n));
    rest.erase(0, n);
  }
  return lines;
}

// The picture holds seven cells in each of the first two rows, styles 1-7 and 8-14, and the styles
// from 15 on in the third. Style 10 is column 2 of row 1, the rectangle 340, 113 to 510, 226.
// Styles below 1 fall back to the first cell.
TRect Ttul_MercenaryForm::HouseCellOf(int32_t Style) {
  int32_t column = 0, row = 0;
  if (Style >= 15) {
    column = Style - 15;
    row = 2;
  } else if (Style >= 8) {
    column = Style - 8;
    row = 1;
  } else {
    column = std::max(0, Style - 1);
  }
  const int32_t left = column * HouseCellWidth, top = row * HouseCellHeight;
  return TRect{left, top, left + HouseCellWidth, top + HouseCellHeight};
}

// First and Last are written only on success; callers start them at 0.
bool Ttul_MercenaryForm::PlotStyles(int32_t PlotIndex, int32_t& First, int32_t& Last) {
  for (const TPlotClass& plotClass : PlotClasses)
    for (const TPlotRun& run : plotClass.Runs)
      if (PlotIndex >= run.First && PlotIndex <= run.Last) {
        First = plotClass.FirstStyle;
        Last = plotClass.LastStyle;
        return true;
      }
  return false;
}

void Ttul_MercenaryForm::Open(uint8_t Page) {
  // Besides leaving nothing to show, an empty list would make size() - 1 below wrap around to a
  // huge number.
  if (Page != HousePage && FEntries.empty()) return;
  FPage = Page;
  if (Page == HousePage) {
    // FCurrent and FHouseCell are left as they were, so the opener has to set them for the wanted
    // style beforehand. UpdateArrows already reads FCurrent a few lines on.
    FFirst = FirstStyle;
    FLast = LastStyle;
  } else {
    FFirst = 0;
    // FLast is a single byte, so the index is capped instead of cut off: 300 entries give 255, not
    // 43.
    FLast = uint8_t(std::min<size_t>(FEntries.size() - 1, 255));
    FCurrent = FFirst;
  }
  UpdateArrows();
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void Ttul_MercenaryForm::SetEntries(std::vector<Ttul_Mercenary> Entries) {
  FEntries = std::move(Entries);
  // While hidden or on the house page the list is only stored; the next Open works out the range
  // from it.
  if (!FVisible || FPage == HousePage) return;
  if (FEntries.empty()) return CloseByServer();
  FLast = uint8_t(std::min<size_t>(FEntries.size() - 1, 255));
  // Keeps the position valid when the list shrinks: at index 4 with three entries left, FLast and
  // FCurrent both become 2.
  FCurrent = std::min<int32_t>(FCurrent, FLast);
  UpdateArrows();
}

// Disables the arrow at each end of the range; with a single entry both are off.
void Ttul_MercenaryForm::UpdateArrows() {
  FPrevButton->SetEnabled(FCurrent != FFirst);
  FNextButton->SetEnabled(FCurrent != FLast);
}

// The modal state is ended before the form is hidden. Without a menu handler there is no modal
// state to end, so hiding is enough.
void Ttul_MercenaryForm::CloseByServer() {
  if (!MenuHandler) return SetVisible(false);
  MenuHandler->SetModal(false, this);
  MenuHandler->HideForm(this);
}

void Ttul_MercenaryForm::Dismiss() {
  if (!MenuHandler) return SetVisible(false);
  MenuHandler->SetModal(false, this);
  MenuHandler->HideForm(this);
}

// Stops at the first entry instead of wrapping round.
void Ttul_MercenaryForm::PrevEntry() {
  FCurrent = std::max<int32_t>(FFirst, FCurrent - 1);
  UpdateArrows();
  if (FPage == HousePage) {
    // Only the styles of the plot's class can be built there.
    int32_t first = 0, last = 0;
    // On a plot for styles 7 to 11, stepping back from 7 gives 6, which the clamp returns to 7. A
    // plot without a class, or no clicked plot, leaves the full range open for browsing.
    TClickedPlot plot;
    if (ClickedHousePlot && ClickedHousePlot(plot) && PlotStyles(plot.Index, first, last))
      FCurrent = std::clamp(FCurrent, first, last);
    // Taken after the clamp, so that the picture shows the style finally chosen.
    FHouseCell = HouseCellOf(FCurrent);
  }
}

// The mirror of PrevEntry: on a plot for styles 7 to 11, a step from 11 to 12 is brought back to
// 11.
void Ttul_MercenaryForm::NextEntry() {
  FCurrent = std::min<int32_t>(FLast, FCurrent + 1);
  UpdateArrows();
  if (FPage == HousePage) {
    int32_t first = 0, last = 0;
    TClickedPlot plot;
    if (ClickedHousePlot && ClickedHousePlot(plot) && PlotStyles(plot.Index, first, last))
      FCurrent = std::clamp(FCurrent, first, last);
    FHouseCell = HouseCellOf(FCurrent);
  }
}

// Returns a copy, so later changes of the list do not touch it. Page 0 ignores FEntries and reads
// the own role, leaving Price at 0. Without a role, or with a position outside the list, the
// result is an empty mercenary of kind 0.
Ttul_Mercenary Ttul_MercenaryForm::Shown() const {
  Ttul_Mercenary shown;
  if (FPage == 0) {
    if (!OwnRole) return shown;
    shown.Kind = OwnRole->GetMercenaryKind();
    shown.Name = OwnRole->GetMercenaryName();
    shown.Level = uint16_t(OwnRole->GetMercenaryLevel());
    shown.Experience = OwnRole->GetMercenaryExp();
    shown.Qi = OwnRole->GetMercenaryQi();
    shown.MaxQi = OwnRole->GetMercenaryMaxQi();
    shown.Mode = uint8_t(OwnRole->GetMercenaryMode());
    return shown;
  }
  if (FCurrent >= 0 && size_t(FCurrent) < FEntries.size()) shown = FEntries[size_t(FCurrent)];
  return shown;
}

std::string Ttul_MercenaryForm::PositionText() const {
  // Entries count from 0 and are shown from 1, so index 0 of five reads "1/5". Styles already
  // count from 1 and are shown unchanged.
  if (FPage == 1) return std::to_string(FCurrent + 1) + "/" + std::to_string(FLast + 1);
  if (FPage == HousePage) return std::to_string(FCurrent) + "/" + std::to_string(FLast);
  return std::string();
}

// On pages 1 and 2 this only asks; the request goes out from the answer handlers. Those look at
// FCurrent and FEntries again when the answer comes, not at the copy taken here, which serves the
// wording of the question.
void Ttul_MercenaryForm::Confirm() {
  const Ttul_Mercenary shown = Shown();
  if (FPage == 1) {
    if (OKCancelForm)
      OKCancelForm->ShowConfirm(0, GB("是否花费") + std::to_string(shown.Price) + GB("雇用佣兵"),
                                [this](bool OK, int32_t) { OnHireAnswer(OK); }, TDialogOwner(*this));
  } else if (FPage == 2) {
    if (OKCancelForm)
      OKCancelForm->ShowConfirm(0, GB("是否领取佣兵-") + shown.Name,
                                [this](bool OK, int32_t) { OnCollectAnswer(OK); }, TDialogOwner(*this));
  } else if (FPage == HousePage) {
    // FCurrent indexes the style table next and may hold whatever the opener set.
    if (FCurrent < FirstStyle || FCurrent > LastStyle) return;
    const THomeStyle& style = Rpelk_HomeStyle[FCurrent];
    int32_t first = 0, last = 0;
    TClickedPlot plot;
    // The order matters: the hook must exist before it is called, and it fills plot before the
    // class is looked up. The check is needed although the arrows clamp, because Open accepts the
    // preset style untested. For plot index 20, style 6 is refused and style 7 accepted.
    const bool fits = ClickedHousePlot && ClickedHousePlot(plot) && PlotStyles(plot.Index, first, last) &&
                      style.StyleId >= first && style.StyleId <= last;
    if (!fits) return Notice("此房屋款式不能在此空地建造 请注意家的种类及家的方向");
    const uint16_t map = SceneCtrl ? SceneCtrl->FMapNo : 0;
    std::string payload;
    // Four bytes: the map number with its low byte first, the plot, the style. Map 300, plot 5 and
    // style 10 give 2C 01 05 0A.
    payload += char(map & 0xFF);
    payload += char(map >> 8);
    payload += char(plot.Plot & 0xFF);
    payload += char(style.StyleId);
    // Money equal to the down payment is enough, and a negative down payment skips the money test.
    // Without an own role, any other price counts as not covered.
    if (style.DownPayment < 0 || (OwnRole && int64_t(OwnRole->FMoney) >= style.DownPayment)) {
      Dismiss();
      if (MsgSender) MsgSender->SendFamily9E02(payload);
    } else {
      Notice("你的金钱不足, 购买失败");
    }
  }
}

// A no leaves the window open for further browsing. A yes leads on to the name, and nothing is
// sent until that is given.
void Ttul_MercenaryForm::OnHireAnswer(bool OK) {
  if (!OK || !TextInputForm) return;
  TextInputForm->ShowTextInput(GB("请输入佣兵姓名后按下确定(以后不能修改)"),
                               [this](bool Done, const std::string& Name) { OnHireName(Done, Name); },
                               TDialogOwner(*this));
}

// Sends the table row of the kind, not the kind number or the list position; a row of 0 or less
// sends nothing. The window closes in each case, even when the name input was cancelled.
void Ttul_MercenaryForm::OnHireName(bool OK, const std::string& Name) {
  if (OK) {
    const int row = MercenaryKindRow(Shown().Kind);
    if (row > 0 && MsgSender) MsgSender->SendPetSelect(uint8_t(row), Name);
  }
  Dismiss();
}

void Ttul_MercenaryForm::OnCollectAnswer(bool OK) {
  if (!OK) return;
  // The request counts the waiting mercenaries from 1, so the entry at index 2 is sent as 3.
  if (MsgSender) MsgSender->SendPetChoice04(uint8_t(FCurrent + 1));
  Dismiss();
}

void Ttul_MercenaryForm::OnDismissAnswer(bool OK) {
  if (!OK) return;
  // Identifies the mercenary by the role's own FCurMercenary, since page 0 does not use the
  // browsing position.
  if (MsgSender && OwnRole) MsgSender->SendPetChoice05(uint8_t(OwnRole->FCurMercenary));
  Dismiss();
}

// The two actions of page 0 are drawn text, not buttons, so their clicks are caught here in window
// coordinates. All other clicks go on to the base class.
void Ttul_MercenaryForm::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  if (FPage == 0) {
    const int32_t x = X - FLeft, y = Y - FTop;
    if (Inside(DismissAction, x, y)) {
      if (OKCancelForm)
        OKCancelForm->ShowConfirm(0, GB("是否解雇佣兵-") + Shown().Name + "?",
                                  [this](bool OK, int32_t) { OnDismissAnswer(OK); }, TDialogOwner(*this));
      return;
    }
    if (Inside(ModeAction, x, y)) {
      if (FModeList) FModeList->Open(0);
      return;
    }
  }
  TSolidForm::MouseDown(Shift, X, Y);
}

void Ttul_MercenaryForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const int titleRow = FPage == HousePage ? 3 : std::min<int>(FPage, 2);
  for (int i = 0; i < 4; ++i) Text(FLeft + 136 + 100 * i, FTop + 20, Yellow, GB(PageTitles[titleRow][i]), 2);
  std::string description;
  if (FPage == HousePage) {
    // Clamped because Paint may run with any position; the table must therefore have rows 0 to 20.
    const THomeStyle& style = Rpelk_HomeStyle[std::clamp<int32_t>(FCurrent, 0, LastStyle)];
    Text(FLeft + 80, FTop + 100, Yellow, GB("房屋种类"));
    Text(FLeft + 160, FTop + 100, White, GB(style.Name));
    Text(FLeft + 80, FTop + 140, Yellow, GB("楼层"));
    Text(FLeft + 120, FTop + 140, White, std::to_string(style.Floors));
    Text(FLeft + 80, FTop + 180, Yellow, GB("房屋税金"));
    Text(FLeft + 160, FTop + 180, White, std::to_string(style.HouseTax) + GB(" 两"));
    Text(FLeft + 80, FTop + 260, Yellow, GB("房屋头款"));
    Text(FLeft + 160, FTop + 260, White, std::to_string(style.DownPayment) + " " + GB(" 两"));
    Text(FLeft + 80, FTop + 300, Yellow, GB("房屋总价"));
    Text(FLeft + 160, FTop + 300, White, std::to_string(style.TotalPrice) + " " + GB(" 两"));
    description = GB(style.Description);
  } else {
    const Ttul_Mercenary shown = Shown();
    Text(FLeft + 80, FTop + 100, Yellow, GB("姓名"));
    Text(FLeft + 120, FTop + 100, White, shown.Name);
    Text(FLeft + 80, FTop + 130, Yellow, GB("等级"));
    Text(FLeft + 120, FTop + 130, White, std::to_string(uint8_t(shown.Level)));
    Text(FLeft + 80, FTop + 160, Yellow, GB("经验值"));
    Text(FLeft + 140, FTop + 160, White, std::to_string(shown.Experience));
    Text(FLeft + 80, FTop + 190, Yellow, GB("气/气Max"));
    Text(FLeft + 100, FTop + 210, White, std::to_string(shown.Qi) + "/" + std::to_string(shown.MaxQi));
    if (FPage == 0) {
      Text(FLeft + 80, FTop + 240, Yellow, GB("行动模式"));
      // A mode the list does not know has no text.
      if (shown.Mode < MercenaryModeCount) {
        const TMercenaryMode& mode = MercenaryModes[shown.Mode];
        int32_t y = FTop + 260;
        // Name and description are joined before breaking, so the name shares its first line with
        // the start of the description.
        for (const std::string& line :
             BreakLines(GB(mode.Name) + "(" + GB(mode.Description) + ")", ModeLineBytes)) {
          Text(FLeft + 100, y, White, line);
          y += 20;
        }
      }
    }
    if (FPage == 1) {
      Text(FLeft + 80, FTop + 300, Yellow, GB("价钱"));
      Text(FLeft + 120, FTop + 300, White, std::to_string(shown.Price) + " " + GB("两"));
    }
    // A kind outside the table has no description.
    if (KindIndex(shown.Kind) < int(MercenaryKindRows)) description = GB(KindDescriptions[KindIndex(shown.Kind)]);
  }
  Text(FLeft + (FPage == HousePage ? 260 : 220), FTop + 100, Yellow, GB("说明"));
  int32_t y = FTop + 120;
  for (const std::string& line : BreakLines(description, DescriptionLineBytes)) {
    Text(FLeft + 260, y, White, line);
    y += 20;
  }
  const std::string position = PositionText();
  // Right-aligned at 515 by reckoning 8 pixels per character: "10/20" starts at 475, "1/5" at 491.
  if (!position.empty()) Text(FLeft + 515 - 8 * int32_t(position.size()), FTop + 90, White, position);
  if (FPage == 1 || FPage == 2) {
    // Moves on by at most one frame per paint, however long the pause was. After frame 6 comes
    // frame 0.
    if (TickClock - FFrameTime > FrameStepMs) {
      FFrame = (FFrame + 1) % FigureFrames;
      FFrameTime = TickClock;
    }
    const int32_t figure = FigureOfKind(Shown().Kind);
    // The height depends on the figure: those of kinds 43002, 43004, 43005 and 43006 are drawn 15
    // pixels lower than the rest, that of 43009 ten pixels higher.
    int32_t figureY = 250;
    if (figure == 10020 || figure == 10238 || figure == 10317 || figure == 10320) figureY = 265;
    if (figure == 10386) figureY = 240;
    if (figure != 0 && MainRole && BackSurface)
      MainRole->DrawSpriteToSurface(FLeft + 430, FTop + figureY, nullptr, figure, 1, 4, FFrame, *BackSurface,
                                    TRect{}, 3);
  } else if (FPage == HousePage) {
    DrawMenuPictureRect(MenuPictureNumber("home07"), FLeft + 330, FTop + 210, FHouseCell, true);
  }
}

void Ttul_MercenaryForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const bool ownPage = FPage == 0;
  // Open only changes FPage, so the buttons are matched to the page here, before PaintChildren
  // draws them. The close button is left out and stays available on page 0.
  for (Twb_Button* button : {FOKButton, FCancelButton, FPrevButton, FNextButton}) button->SetVisible(!ownPage);
  if (ownPage) {
    const int32_t x = Handler.FMouseX - FLeft, y = Handler.FMouseY - FTop;
    const struct {
      TRect Spot;
      const char* Caption;
      int32_t Wrap;
    } actions[] = {{DismissAction, "解雇佣兵", 160}, {ModeAction, "更改行动模式", 240}};
    // Uses the same rectangles as MouseDown, so the text that lights up is the one a click would
    // trigger.
    for (const auto& action : actions) {
      // A hovered action turns red on an opaque black ground; otherwise it
      // is green over the window's picture.
      const bool hovered = Inside(action.Spot, x, y);
      DrawControlText(0, FLeft + action.Spot.Left, FTop + action.Spot.Top, 0, hovered ? Red : Green, 0, action.Wrap,
                      20, GB(action.Caption), !hovered);
    }
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
