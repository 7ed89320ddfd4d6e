// The tournament information pop-up: its tournament pages, the server's
// answer pages, the coin exchange, the task prompts and the headquarters
// entry pages.
#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/DZ_Unit.h"
#include "chat/notice.h"
#include "contests/WCGForm.h"
#include "contests/tournament_windows.h"
#include "engine/wb_db.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

// Runs one shared pop-up whose page number decides what is drawn, which options are offered and
// what a press sends to the server. ShowPage sets the page and option count, and PaintAndHitTest
// calls it again at each paint to hold the focus and the modal state. The tables below tie pages
// to options, headings and tasks, and OptionAt turns a pointer position into an option number,
// counted from 1, for hovering and pressing alike. MouseDown hands task and entry pages to
// TaskPress and EntryPress. Close can dispose of the form, so code running after it must not touch
// members before checking Pop5.
std::unique_ptr<Tzov_Pop_5> Pop5;

namespace {

constexpr TColor565 PopText = 0x0841, PopHeading = 0x001F, PopHoverBack = 0x07E0, PopAnswer = 0xF800;
constexpr TColor565 TaskNote = 0xA800;
// An option is drawn and hovered from 45 pixels below the top (then every
// 25); its click box starts 3 pixels higher.
constexpr int32_t HoverTop = 45;
constexpr uint8_t FirstAnswerPage = 252, LastAnswerPage = 254;
constexpr uint8_t ExchangePage = 251, NextMatchPage = 252, TopEightPage = 253, ResultsPage = 254,
                  QueryPage = 255;
constexpr uint8_t BothCartsPage = 11, SiegeCartPage = 12, CrossbowCartPage = 13;
// The page a talk would open for the task that ends at once: it shows
// nothing and answers no press, only its time runs out.
constexpr uint8_t SilentTaskPage = 16;
constexpr int32_t TaskSeconds = 180;
// CartOf reaches these two by adding the option number to 48036, so they must stay neighbours in
// this order.
constexpr uint16_t SiegeCart = 48038, CrossbowCart = 48039;
// The continued task's battle draws its random value below this bound,
// the headquarters battle below 65,535.
constexpr int32_t TaskBattleRandom = 113465536, HqBattleRandom = 65535;

using TOptionList = std::initializer_list<const char*>;
const TOptionList HeroLists = {"查询英雄榜《盟主》", "查询英雄榜《霸主》", "查询英雄榜《少主》"};
const TOptionList PrizeLists = {"兑换《武林盟主》奖项", "兑换《武林霸主》奖项", "兑换《武林少主》奖项"};
const TOptionList QueryMenu = {"查询《武林风云榜》", "查询《个人战绩》", "查询《比武大会》下一场对手",
                               "查询《比武大会》前八强", "查询《比武大会》历届排行"};
const TOptionList ExchangeOptions = {"1. 确定兑换？", "2. 取消"};
const TOptionList TaskOptions = {"1. 继续任务", "2. 结束任务"};
// One paragraph broken by hand to fit the panel; PaintTaskPage draws the pieces 20 pixels apart.
const TOptionList TaskLines = {"请于时间内决定是否 继续", "接受『任务』,若选择『结", "束任务』或时间终止,视同",
                               "任务失败！"};
const TOptionList BothCartsOptions = {"A.直接进入总坛", "B.使用攻城车", "C.使用强弩车"};
const TOptionList SiegeCartOptions = {"A.直接进入总坛", "B.使用攻城车"};
const TOptionList CrossbowCartOptions = {"A.直接进入总坛", "B.使用强弩车"};
// A named empty list, because OptionsOf returns a reference and needs an object that outlives the
// call.
const TOptionList NoOptions = {};
const char* const EditionsLink = "查询历届成绩";

// The task of a task page: its number in the task requests and the battle
// that continuing it starts; page 16 has none.
struct TTaskPage {
  uint8_t Page, Task;
  int32_t Battle;
};
// Pages of one task differ in the battle they start: 3 and 4 both send task 1 but start 430200 and
// 460000. A page listed here gets the timer, the two task options and the task requests; the entry
// pages 11-13 must stay out.
constexpr TTaskPage TaskPages[] = {
    {3, 1, 430200},   {4, 1, 460000},   {5, 2, 645500},   {6, 2, 645600},   {7, 3, 380300},
    {8, 3, 380900},   {9, 4, 127501},   {10, 4, 127502},  {14, 5, 491500},  {15, 5, 491600},
    {17, 6, 211400},  {18, 6, 211600},  {19, 7, 1713400}, {20, 7, 1713200}, {21, 7, 1713700},
    {22, 7, 1713300}, {23, 7, 1713300}, {24, 8, 251301},  {25, 8, 251601},  {26, 9, 1736603},
    {27, 9, 1736808}, {28, 10, 1739900}, {29, 10, 1740100},
};

// Gives null for a page without a task, page 16 included, so callers test the result even after
// IsTaskPage said yes.
const TTaskPage* TaskOf(uint8_t Page) {
  for (const TTaskPage& task : TaskPages)
    if (task.Page == Page) return &task;
  return nullptr;
}

// Relies on the three entry pages being numbered in a row.
bool IsEntryPage(uint8_t Page) { return Page >= BothCartsPage && Page <= CrossbowCartPage; }
bool IsTaskPage(uint8_t Page) { return Page == SilentTaskPage || TaskOf(Page); }
bool IsAnswerPage(uint8_t Page) { return Page >= FirstAnswerPage && Page <= LastAnswerPage; }

// Pages 0 and 1 share one list and differ in what MouseDown does with the choice. Pages with
// neither a case nor a task get the empty list.
const TOptionList& OptionsOf(uint8_t Page) {
  switch (Page) {
    case 0:
    case 1:
      return HeroLists;
    case 2:
      return PrizeLists;
    case ExchangePage:
      return ExchangeOptions;
    case QueryPage:
      return QueryMenu;
    case BothCartsPage:
      return BothCartsOptions;
    case SiegeCartPage:
      return SiegeCartOptions;
    case CrossbowCartPage:
      return CrossbowCartOptions;
    default:
      return TaskOf(Page) ? TaskOptions : NoOptions;
  }
}

// Option counts from 1 and is not checked here; callers keep it within ShownOptions, since a
// larger one would read past the list.
std::string OptionText(uint8_t Page, int32_t Option) { return GB(OptionsOf(Page).begin()[Option - 1]); }

// The cart an option of an entry page brings (0 none): page 11's options 2
// and 3, the second option of pages 12 and 13.
uint16_t CartOf(uint8_t Page, int32_t Option) {
  // Option 2 gives 48038, the siege cart, and option 3 gives 48039, the crossbow cart. Option 1
  // falls through to 0.
  if (Page == BothCartsPage && (Option == 2 || Option == 3)) return uint16_t(48036 + Option);
  if (Page == SiegeCartPage && Option == 2) return SiegeCart;
  if (Page == CrossbowCartPage && Option == 2) return CrossbowCart;
  return 0;
}

// The cart kind the headquarters battle request carries: 1 the siege cart,
// 2 the crossbow cart.
uint16_t CartKind(uint16_t Cart) { return Cart == SiegeCart ? 1 : Cart == CrossbowCart ? 2 : 0; }

struct THeading {
  uint8_t Page;
  const char* Text;
  int32_t Left, Wrap;
};
constexpr THeading Headings[] = {
    {0, "查询历届英雄", 60, 144}, {1, "查询本届赛程", 60, 144},    {2, "兑换武林盟主奖项", 60, 192},
    {QueryPage, "查询名次战绩", 60, 192}, {ExchangePage, "兑换青岚币还会送对对碰代币", 20, 312},
};

// The text is two raw bytes, not digits: answer 1 to continue or 2 to end, then the task number.
// Ending on page 14 sends the bytes 2 and 5.
void SendTask(uint8_t Answer, uint8_t Task) {
  if (MsgSender) MsgSender->SendTournamentCommand(0x1C, std::string{char(Answer), char(Task)});
}

bool AnyStatusActive() {
  if (!OwnRole) return false;
  // State 0 is not looked at, and the second bound keeps the index inside the array should
  // StateCount be below 28.
  for (int32_t s = 1; s <= 27 && s < Twb_Role::StateCount; ++s)
    if (OwnRole->FStates[s] != 0) return true;
  return false;
}

}  // namespace

Tzov_Pop_5::Tzov_Pop_5() {
  SetBounds(300, 200, 254, 240);
  SetBorderWidth(8);
  FBackground = MenuPictureNumber("ash002");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(223, 5, 16, 16);
  FCloseButton->FVisible = 1;
  FCloseButton->FEnabled = 1;
  FCloseButton->OnMouseDown = [this] { Close(); };
}

// At MaxLines the oldest line makes way, so the latest lines remain. The next-match page shows the
// first one as the opponent.
void Tzov_Pop_5::AddLine(const std::string& Line) {
  if (FLines.size() >= MaxLines) FLines.erase(FLines.begin());
  FLines.push_back(Line);
}

// Painting calls this again with the form's own values, so it must stay harmless to repeat. For
// the answer pages that also means position and size are set anew at each paint.
void Tzov_Pop_5::ShowPage(uint8_t Count, uint8_t Page) {
  FOptionCount = Count;
  FPage = Page;
  if (IsAnswerPage(Page)) {
    SetBounds(250, 80, 300, 400);
    FBackground = MenuPictureNumber("ash004");
    FCloseButton->SetBounds(264, 16, 16, 16);
  }
  if (!MenuHandler) return SetVisible(true);
  // Taken again every frame; a question asked before or meanwhile (a ring or
  // a summons) keeps the focus and the modal state until it is answered, the
  // pop-up shown beneath it.
  if (MenuHandler->FModal && MenuHandler->FModalForm && MenuHandler->FModalForm != this)
    return MenuHandler->ShowBeneathModal(this);
  MenuHandler->FocusControl(this);
  // The modal state is asked for just once, not again at each paint while the pop-up already holds
  // it.
  if (MenuHandler->FModalForm != this) MenuHandler->SetModal(true, this);
}

void Tzov_Pop_5::Close() {
  // The modal state is given up first, while the form still exists; otherwise the handler would
  // keep a modal form that is going away.
  if (MenuHandler && MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  // A form that is not the one in Pop5 is merely taken off the handler, since its owner is
  // elsewhere.
  if (Pop5.get() != this) {
    if (MenuHandler) MenuHandler->RemoveForm(this);
    return;
  }
  if (MenuHandler)
    MenuHandler->DisposeForm(Pop5.release());
  else
    Pop5.reset();
}

void Tzov_Pop_5::EditionEntered(bool OK, int32_t Value) {
  // Drawing resumes whether the entry was confirmed or cancelled; MouseDown stopped it when it
  // opened the input.
  FDrawGate = 1;
  // The number travels as 16 bits, so 65536 would arrive as 0. Edition 0 is the request the query
  // menu sends, hence the lower bound.
  if (OK && Value > 0 && Value <= 65535 && MsgSender) MsgSender->SendTournamentEdition(uint16_t(Value));
}

int32_t Tzov_Pop_5::ShownOptions() const {
  // The smaller of the requested count and the list's length: a count of 5 on a task page shows 2
  // options, and a page without a list shows none. This bound keeps OptionText inside its list.
  return std::min<int32_t>(FOptionCount, int32_t(OptionsOf(FPage).size()));
}

int32_t Tzov_Pop_5::OptionAt(int32_t X, int32_t Y, int32_t BoxTop) const {
  for (int32_t n = 1; n <= ShownOptions(); ++n) {
    const int32_t top = FTop + BoxTop + 25 * (n - 1);
    const int32_t right = FLeft + 12 * int32_t(OptionText(FPage, n).size());
    // BoxTop moves the upper edge alone; the lower edge stays at 61 plus 25 per option. With
    // HoverTop the second option covers 70 to 86, both included. The right edge is 12 pixels per
    // GB byte from the form's left, so "2. 取消" with 7 bytes reaches 84.
    if (X >= FLeft + 18 && X <= right && Y >= top && Y <= FTop + 61 + 25 * (n - 1)) return n;
  }
  return 0;
}

void Tzov_Pop_5::Paint() {
  if (IsAnswerPage(FPage)) return DrawMenuPicture(FBackground, FLeft, FTop, true);
  // A panel of 180 pixels: the picture's top without its last 140 rows,
  // then its last 80 rows.
  DrawMenuPictureRect(FBackground, FLeft, FTop, TRect{0, 0, FWidth, FHeight - 140}, true);
  // With a height of 240 the first piece is 100 rows and the second starts at row 160, so 60 rows
  // of the picture are skipped and 180 pixels are covered.
  DrawMenuPictureRect(FBackground, FLeft, FTop + 100, TRect{0, FHeight - 80, FWidth, FHeight}, true);
}

void Tzov_Pop_5::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // While the gate is shut an answer page also skips ShowPage, so it does not reach for the focus
  // while the number input is open.
  if (IsAnswerPage(FPage) && FDrawGate != 1) return;
  Paint();
  ShowPage(FOptionCount, FPage);
  if (IsTaskPage(FPage)) {
    PaintTaskPage();
    if (Pop5.get() != this) return;  // the time ran out
  } else if (IsAnswerPage(FPage)) {
    PaintAnswerPage();
  } else {
    // A page without an entry in the table, such as the entry pages, has no heading.
    for (const THeading& heading : Headings)
      if (heading.Page == FPage)
        DrawControlText(0, FLeft + heading.Left, FTop + 20, 0, PopHeading, 0, heading.Wrap, 12,
                        GB(heading.Text), true);
    if (IsEntryPage(FPage)) PaintEntryPage();
  }
  // The options (none on the pages without a list).
  const int32_t hovered = OptionAt(Handler.FMouseX, Handler.FMouseY, HoverTop);
  for (int32_t n = 1; n <= ShownOptions(); ++n) {
    const std::string text = OptionText(FPage, n);
    const bool over = n == hovered;
    DrawControlText(0, FLeft + 18, FTop + 45 + 25 * (n - 1), 0, over ? PopHeading : PopText,
                    over ? PopHoverBack : 0, 12 * int32_t(text.size()), 16, text, !over);
  }
  if (Handler.FMouseX >= FLeft && Handler.FMouseX < FLeft + FWidth && Handler.FMouseY >= FTop &&
      Handler.FMouseY < FTop + FHeight)
    Handler.FHovered = this;
  PaintChildren(Handler);
}

void Tzov_Pop_5::PaintTaskPage() {
  // The unsigned difference stays right when the tick counter wraps: opened at 4294967000 and read
  // at 704, it gives 1000 ticks, which is 1 second.
  const int64_t elapsed = int64_t(uint32_t(TickClock - FOpenTick)) / 1000;
  FRemaining = elapsed >= TaskSeconds ? 0 : int32_t(TaskSeconds - elapsed);
  if (FPage != SilentTaskPage) {
    // The colours change at 59 seconds left, that is once 121 have passed; at exactly 60 the calm
    // ones still show.
    const bool hurry = FRemaining < 60;
    DrawControlText(0, FLeft + 60, FTop + 20, 0, hurry ? TColor565(0xFFFF) : PopHeading,
                    hurry ? TColor565(0xF800) : PopHoverBack, 360, 16,
                    GB("剩余思考时间:") + std::to_string(FRemaining) + GB("秒"), false);
    // Starts at 1, so the four lines stand at 93, 113, 133 and 153, below the two options and
    // inside the 180-pixel panel.
    int32_t d = 1;
    for (const char* line : TaskLines) {
      const std::string text = GB(line);
      DrawControlText(0, FLeft + 40, FTop + 73 + 20 * d++, 0, TaskNote, 0, 12 * int32_t(text.size()), 12, text,
                      true);
    }
  }
  if (elapsed < TaskSeconds) return;
  // Letting the time run out ends the task.
  if (const TTaskPage* task = TaskOf(FPage)) SendTask(2, task->Task);
  Close();
}

void Tzov_Pop_5::PaintEntryPage() {
  if (!MenuHandler || !ItemPicDB) return;
  const int32_t over = OptionAt(MenuHandler->FMouseX, MenuHandler->FMouseY, HoverTop);
  // The first option and an empty spot both give cart 0, which draws no picture.
  if (const uint16_t cart = CartOf(FPage, over)) ItemPicDB->DrawLargePicture(424, 250, cart, 0);
}

void Tzov_Pop_5::PaintAnswerPage() {
  if (FPage == NextMatchPage) {
    DrawControlText(2, FLeft + 30, FTop + 40, 0, PopAnswer, 0, 320, 18, GB("下一场比赛对手与时间"), true);
    // Without a line from the server the label stands alone, with no opponent after it.
    DrawControlText(0, FLeft + 40, FTop + 120, 0, PopHeading, 0, 400, 12,
                    GB("下次比赛对手: ") + (FLines.empty() ? std::string() : FLines[0]), true);
    DrawControlText(0, FLeft + 40, FTop + 150, 0, PopHeading, 0, 12 * int32_t(FDateText.size()), 12, FDateText,
                    true);
  } else if (FPage == TopEightPage) {
    DrawControlText(2, FLeft + 50, FTop + 40, 0, PopAnswer, 0, 256, 18, GB("武林大会前 八 强"), true);
    // Counts from 1 so that i serves as the printed rank and the row offset: the first line stands
    // at 120.
    for (size_t i = 1; i <= FLines.size(); ++i)
      DrawControlText(0, FLeft + 40, FTop + 100 + 20 * int32_t(i), 0, PopHeading, 0, 400, 12,
                      std::to_string(i) + ". " + FLines[i - 1], true);
  } else {
    DrawControlText(2, FLeft + 40, FTop + 40, 0, PopAnswer, 0, 192, 18, GB("请点选查询项目"), true);
    const std::string link = GB(EditionsLink);
    // Without a handler the position becomes -1, which lies outside the link's box.
    const int32_t mx = MenuHandler ? MenuHandler->FMouseX - FLeft : -1;
    const int32_t my = MenuHandler ? MenuHandler->FMouseY - FTop : -1;
    // The link is 12 bytes in GB, so its box runs from 60 to 158 across and 80 to 96 down.
    // MouseDown tests the same numbers; change both together.
    const bool over = mx >= 60 && mx <= 62 + 8 * int32_t(link.size()) && my >= 80 && my <= 96;
    DrawControlText(0, FLeft + 60, FTop + 80, 0, over ? PopHeading : PopText, over ? PopHoverBack : 0,
                    8 * int32_t(link.size()) + 2, 18, link, !over);
    int32_t y = 150;
    for (const std::string& line : FLines) {
      DrawControlText(0, FLeft + 60, FTop + y, 0, PopHeading, 0, 256, 18, line, true);
      // Lines may differ in height, so the next position is carried along instead of worked out
      // from the index.
      y += AnswerLineHeight(line);
    }
  }
}

void Tzov_Pop_5::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t n = OptionAt(X, Y);
  // Handled before the test for n == 0, because this page has no option list and n is 0 for any
  // press on it.
  if (FPage == ResultsPage) {
    const int32_t x = X - FLeft, y = Y - FTop;
    if (x < 60 || x > 62 + 8 * int32_t(GB(EditionsLink).size()) || y < 80 || y > 96 || !TextInputForm) return;
    // Stops the page from being drawn until EditionEntered opens the gate again.
    FDrawGate = 0;
    TextInputForm->ShowNumberInput(
        GB("请输入查询届数"), 0,
        [](bool OK, int32_t Value) {
          // The answer comes later, when the pop-up may be closed or replaced, so it goes through
          // Pop5 and not a captured this.
          if (Pop5) Pop5->EditionEntered(OK, Value);
        },
        TDialogOwner(*this));
    return;
  }
  if (n == 0) return;
  if (IsTaskPage(FPage)) return TaskPress(n);
  if (IsEntryPage(FPage)) return EntryPress(n);
  switch (FPage) {
    case 0:
      if (OwnRole) OwnRole->FContestChoice = uint8_t(n);
      // Three raw bytes, two zeros and the option number: the second option sends 0, 0, 2.
      if (MsgSender) MsgSender->SendTournamentCommand(4, std::string{0, 0, char(n)});
      return Close();
    case 1:
      MadeAndRegistered(WugonRaceForm).Open(uint8_t(n));
      return Close();
    case 2:
      if (MsgSender) MsgSender->SendTournamentCommand(5, std::string(1, char(n)));
      return Close();
    case ExchangePage:
      // Cancelling closes the pop-up, while confirming leaves it open, so the exchange can be
      // pressed again.
      if (n == 2) return Close();
      if (MsgSender) MsgSender->SendTournamentCoins();
      return;
    case QueryPage:
      if (MsgSender) {
        if (n == 1) MsgSender->SendTournamentRecord(100);
        if (n == 2) MsgSender->SendTournamentRecord(0);
        if (n == 3) MsgSender->SendTournamentQuery(1);
        if (n == 4) MsgSender->SendTournamentQuery(2);
        // The fifth query asks for edition 0; a particular edition is asked for later through the
        // link on the results page.
        if (n == 5) MsgSender->SendTournamentEdition(0);
      }
      return Close();
    default:
      return;
  }
}

void Tzov_Pop_5::TaskPress(int32_t Option) {
  const TTaskPage* task = TaskOf(FPage);
  if (!task) return;  // the silent page answers nothing
  if (Option == 1) {
    // The answer goes out before the battle request. Continuing on page 5 sends the bytes 1 and 2,
    // then asks for battle 645500.
    SendTask(1, task->Task);
    static constexpr uint8_t Params[6] = {1, 1, 0, 14, 0, 0};
    if (MsgSender) MsgSender->SendStartBattle(0, Params, task->Battle, Random(TaskBattleRandom), 0, 0);
  } else {
    SendTask(2, task->Task);
  }
  Close();
}

void Tzov_Pop_5::EntryPress(int32_t Option) {
  const uint16_t cart = CartOf(FPage, Option);
  // Just the cart options are held back by an active state; going straight in stays possible. The
  // pop-up remains open for another choice.
  if (cart != 0 && AnyStatusActive()) return Notice("状态中无法使用");
  const int32_t map = MenuHandler ? MenuHandler->FSelectedMap : 0;
  uint16_t x = 0, y = 0;
  if (DZ) DZ->RandomHqSpot(2, x, y);
  // The scene change comes before the battle request, and both use the selected map. Where no spot
  // was picked, x and y are still 0.
  if (StageCtrl) StageCtrl->Sd_ChangeScene(map, x, y, 7);
  static constexpr uint8_t Params[6] = {1, 2, 1, 5, 0, 5};
  // The last value tells which cart was chosen: option 3 of page 11 gives cart 48039 and so kind
  // 2, and going straight in gives 0.
  if (MsgSender) MsgSender->SendStartBattle(0, Params, map, Random(HqBattleRandom), 0, CartKind(cart));
  if (SceneCtrl) SceneCtrl->FBattleRequested = 1;
  // The pop-up stays until the battle starts.
}
