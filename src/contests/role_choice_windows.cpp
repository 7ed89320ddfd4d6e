// The role choice windows of the famous-role events: the layout they share,
// the camp event's and bride contest's choice, the grand duel's choice and
// the sect battle's role shop.
#include <string>

#include "battle/DZ_ConnectUnit.h"
#include "chat/notice.h"
#include "shell/tables/role_tables.h"
#include "contests/service_windows.h"
#include "engine/groleuse.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "ui/form_slot.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "world/wb_man.h"

// Three modal windows let the player pick a role from a table, page by page. They share one base
// form, which turns screen rows into table rows, paints the list and the moving figure, and
// handles presses on arrows and rows. Each window supplies its own role names, texts and requests
// to the server. A press stores the table row in FChosen, and painting reads it again to mark the
// row and show the role's details. Each window sits in one of these global slots and leaves it
// through its Close, after which the code here no longer touches the window.
std::unique_ptr<TEminentFight_SelectNpc> EminentFight_SelectNpc;
std::unique_ptr<Tzov_SelectNpcRole> Zov_SelectNpcRole;
std::unique_ptr<Tzov_FamousSelNpc> Zov_FamousSelNpc;

namespace {

// Colours are RGB565, with five bits of red, six of green and five of blue; 0xFFE0 is full red and
// full green, hence yellow.
constexpr TColor565 RoleRed = 0xF800, RoleYellow = 0xFFE0, RoleWhite = 0xFFFF, RoleGreen = 0x07E0;
constexpr TColor565 RoleOrange = 0xFD55, RoleBlue = 0x001F;
// Arrows and figure are placed in screen coordinates, not relative to the window. They fit the
// bounds set in the form's constructor and must change together with them.
constexpr int32_t ArrowX = 640, UpArrowY = 140, DownArrowY = 380, ArrowSize = 25;
constexpr int32_t FigureX = 525, FigureY = 300, FigureDirection = 4, FigureFrames = 7;
// Milliseconds of TickClock. Seven frames at a little over 150 each make one round last just over
// a second.
constexpr uint32_t FigureStep = 150;
// The tournament command's sub-codes of the role choices.
constexpr uint8_t EventRoleCommand = 0x1A, GrandDuelRoleCommand = 15, GrandDuelLeaveCommand = 19;
// Role codes of the sect battle shop: 57999 + the row.
constexpr uint16_t FamousRoleCodeBase = 57999;
// The bride contest's rows follow the camp event's 21.
constexpr int32_t BrideFirstRow = 22;
// The grand duel's role slots of the scene (id:4, role:4 each) and the
// roles an individual contest refuses.
constexpr int32_t GrandDuelSlots = 5, GrandDuelSlotBytes = 8, GrandDuelRoles = 36;
constexpr int32_t FirstTeamOnlyRole = 34;

// Index 0 is a filler, so the types 1 to 6 index the table directly. Callers check the range
// first.
const char* const RoleTypeNames[7] = {"", "攻击型", "防御型", "暗器攻击型", "暗器含毒型", "暗器范围型", "医疗型"};

// Takes the back colour before the font colour, while DrawControlText wants the font colour first;
// the two are swapped in the call.
void RoleText(int32_t X, int32_t Y, int32_t Line, int32_t Wrap, TColor565 Back, TColor565 Font,
              const std::string& Text, int32_t Style = 0) {
  DrawControlText(0, X, Y, Style, Font, Back, Wrap, Line, Text, true);
}

void LargeRoleText(int32_t X, int32_t Y, int32_t Line, int32_t Wrap, TColor565 Back, TColor565 Font,
                   const std::string& Text) {
  DrawControlText(2, X, Y, 0, Font, Back, Wrap, Line, Text, true);
}

// Both buttons share top edge and size, so callers give just the picture and the left edge. The
// press handler is left unset here.
Twb_Button* RoleChoiceButton(Twb_Form* Window, const char* Picture, int32_t Left) {
  Twb_Button* button = new Twb_Button(Window);
  button->FPicture = MenuPictureNumber(Picture);
  button->SetBounds(Left, 350, 56, 30);
  button->FVisible = 1;
  button->FEnabled = 1;
  return button;
}

int32_t RoleChoiceOwnId() { return wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->FId : 0; }

// Without an own role the spoils count as 0, so the shop refuses any role that costs more than
// that.
int32_t RoleShopSpoils() { return OwnRole ? OwnRole->FSpoils : 0; }

// Row r (1-based) of the family's layout.
int32_t RoleRowY(const Twb_GrBasic& Window, int32_t R) { return Window.FTop + 80 + 25 * R; }

template <class Form>
void ShowRoleChoiceModal(Form& Window) {
  Window.SetVisible(true);
  // Without a menu handler the window is merely made visible and gets neither focus nor the modal
  // state.
  if (!MenuHandler) return;
  MenuHandler->FocusControl(&Window);
  MenuHandler->SetModal(true, &Window);
}

}  // namespace

// --- the family ------------------------------------------------------------

TRoleChoiceForm::TRoleChoiceForm() : Twb_Form(NoFrame{}) {
  SetBounds(100, 60, 599, 422);
  FVisible = 1;
  FEnabled = 1;
  FBackground = MenuPictureNumber("merc02");
  FUpArrow = MenuPictureNumber("map013");
  FDownArrow = MenuPictureNumber("map014");
  // Derived constructors run after this one and attach what the two buttons do.
  FOKButton = RoleChoiceButton(this, "saf001", 165);
  FCancelButton = RoleChoiceButton(this, "saf002", 365);
}

// Turns a place on the current page into a table row; page 2 begins at RowsPerPage + 1. The result
// 0 means that no row is there, as on the free places of a part-filled last page, so table rows
// have to count from 1.
int32_t TRoleChoiceForm::RowOnPage(int32_t R) const {
  if (R < 1 || R > RowsPerPage) return 0;
  const int32_t row = (FPage - 1) * RowsPerPage + R;
  return row <= TableRows() ? row : 0;
}

// The hit area is 16 pixels wide per byte of the name and 16 high. Rows are 25 apart, so a press
// in the 9 pixels between two rows hits neither.
bool TRoleChoiceForm::RowHit(int32_t R, int32_t X, int32_t Y) const {
  const int32_t row = RowOnPage(R);
  if (row == 0) return false;
  const int32_t left = FLeft + 80, top = RoleRowY(*this, R);
  const int32_t width = 16 * int32_t(RoleName(row).size());
  return X >= left && X < left + width && Y >= top && Y < top + 16;
}

void TRoleChoiceForm::PaintFrame() {
  DrawMenuPicture(FBackground, FLeft, FTop, true);
  DrawMenuPictureRect(FUpArrow, ArrowX, UpArrowY, TRect{0, 0, ArrowSize, ArrowSize}, true);
  DrawMenuPictureRect(FDownArrow, ArrowX, DownArrowY, TRect{0, 0, ArrowSize, ArrowSize}, true);
  RoleText(586, 155, 12, 40, 0, RoleWhite, std::to_string(FPage) + "/" + std::to_string(PageCount()));
}

// Draws whatever it is given. The callers first check that FChosen lies in their table, because
// they index it to get the art's name.
void TRoleChoiceForm::PaintChosen(const std::string& Name, const std::string& Art) {
  LargeRoleText(390, 170, 20, 12 * int32_t(Name.size()), 0, RoleGreen, Name);
  LargeRoleText(460, 340, 20, 12 * int32_t(Art.size()), 0, RoleOrange, Art);
  RoleText(400, 320, 20, 96, 0, RoleOrange, GB("比武特技"));
}

// Paints one page and calls Second, if there is one, after each name. Second receives the table
// row, not the place on the page, so it can index a table directly.
void TRoleChoiceForm::PaintRows(const Twb_MenuHandler& Handler,
                                const std::function<void(int32_t Row, int32_t Y)>& Second) {
  for (int32_t r = 1; r <= RowsPerPage; ++r) {
    const int32_t row = RowOnPage(r);
    if (row == 0) continue;
    const std::string name = RoleName(row);
    const bool hovered = RowHit(r, Handler.FMouseX, Handler.FMouseY);
    RoleText(FLeft + 80, RoleRowY(*this, r), 12, 16 * int32_t(name.size()), 0, hovered ? RoleRed : RoleYellow, name);
    // The chosen row is drawn a second time in red over the first text, so it stays marked when
    // the mouse is elsewhere.
    if (row == FChosen) RoleText(FLeft + 80, RoleRowY(*this, r), 12, 16 * int32_t(name.size()), 0, RoleRed, name);
    if (Second) Second(row, RoleRowY(*this, r));
  }
}

void TRoleChoiceForm::PaintFigure(int32_t Picture) {
  // One call moves the figure on by at most one frame, however long the last painting was ago. The
  // index runs from 0 to 6 and then starts over.
  if (TickClock - FFrameTick > FigureStep) {
    FFrameIndex = FFrameIndex + 1 >= FigureFrames ? 0 : FFrameIndex + 1;
    FFrameTick = TickClock;
  }
  if (MainRole && BackSurface && Picture > 0)
    MainRole->DrawSpriteToSurface(FigureX, FigureY, nullptr, Picture, 1, FigureDirection, FFrameIndex, *BackSurface,
                                  TRect{}, 0);
}

// Returns whether an arrow was hit. Paging goes round: down from the last page leads to page 1,
// and up from page 1 leads to the last.
bool TRoleChoiceForm::PressArrows(int32_t X, int32_t Y) {
  const auto in = [X, Y](int32_t Top) {
    return X >= ArrowX && X < ArrowX + ArrowSize && Y >= Top && Y < Top + ArrowSize;
  };
  if (in(DownArrowY)) {
    FPage = FPage >= PageCount() ? 1 : uint8_t(FPage + 1);
    return true;
  }
  if (in(UpArrowY)) {
    FPage = FPage <= 1 ? uint8_t(PageCount()) : uint8_t(FPage - 1);
    return true;
  }
  return false;
}

// A press beside the names leaves the earlier choice as it is. RowHit has already ruled out row 0,
// so a hit stores a real table row.
bool TRoleChoiceForm::PressRows(int32_t X, int32_t Y) {
  for (int32_t r = 1; r <= RowsPerPage; ++r)
    if (RowHit(r, X, Y)) {
      FChosen = uint8_t(RowOnPage(r));
      return true;
    }
  return false;
}

// --- the camp event and the bride contest ----------------------------------

TEminentFight_SelectNpc::TEminentFight_SelectNpc() {
  FOKButton->OnMouseDown = [this] { Confirm(); };
  FCancelButton->OnMouseDown = [this] { Close(); };
}

int32_t TEminentFight_SelectNpc::RowOnPage(int32_t R) const {
  if (FMode != 1) return TRoleChoiceForm::RowOnPage(R);
  // In bride mode places 1 and 2 stand for table rows 22 and 23, whatever the page; the other
  // places are empty.
  return R >= 1 && R <= 2 ? BrideFirstRow - 1 + R : 0;
}

std::string TEminentFight_SelectNpc::RoleName(int32_t Row) const {
  return Row >= 1 && Row <= 23 ? GB(Eminent_Fight[Row].Name) : std::string();
}

void TEminentFight_SelectNpc::Show(uint8_t Camp, uint8_t Mode) {
  FMode = Mode;
  FCamp = Camp;
  ShowRoleChoiceModal(*this);
}

// Mode 0 reports the role together with the camp, and mode 1 reports the bride contest's role. Any
// other mode sends nothing, but the window closes all the same.
void TEminentFight_SelectNpc::Confirm() {
  if (FMode == 0) {
    // The braces build a string of exactly three bytes, so a role or camp of 0 still takes up its
    // byte. The last byte is 1 here and 2 in the bride contest.
    if (MsgSender) MsgSender->SendTournamentCommand(EventRoleCommand, {char(FChosen), char(FCamp), 1});
    if (FCamp == 1 || FCamp == 2) Notice(GB("加入了《") + GB(EventCampNames[FCamp]) + GB("》"));
  } else if (FMode == 1) {
    // The sent number is the table row plus 19: row 22 goes out as 41 and row 23 as 42.
    if (MsgSender) MsgSender->SendTournamentCommand(EventRoleCommand, {char(FChosen + 19), 1, 2});
    if (FChosen == 22 || FChosen == 23) Notice(GB("您扮演 ") + RoleName(FChosen));
  }
  Close();
}

void TEminentFight_SelectNpc::Close() { DisposeFormSlot(EminentFight_SelectNpc, this); }

void TEminentFight_SelectNpc::Paint() { PaintFrame(); }

void TEminentFight_SelectNpc::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // The frame comes first because its background picture would cover any text drawn before it.
  Paint();
  if (FMode == 0) {
    LargeRoleText(FLeft + 180, FTop + 50, 20, 240, 0, RoleYellow,
                  GB(EventCampNames[1]) + " VS " + GB(EventCampNames[2]));
  } else {
    RoleText(FLeft + 120, FTop + 35, 20, 384, 0, RoleYellow,
             GB("比武招亲 - ") + GB(BrideSuitorNames[1]) + "," + GB(BrideSuitorNames[2]) + " vs " + GB(BrideName));
  }
  RoleText(FLeft + 420, FTop + 60, 20, 240, 0, RoleGreen, GB("(请选择欲扮演的角色)"));
  if (FChosen >= 1 && FChosen <= 23) {
    const TEminentRole& role = Eminent_Fight[FChosen];
    PaintChosen(GB(role.Name), GB(role.ArtName));
    RoleText(460, 370, 20, 200, 0, RoleWhite, "HP:" + std::to_string(role.HP));
    RoleText(530, 370, 20, 200, 0, RoleGreen,
             GB("攻距:") + std::to_string(role.AttackRange) + GB("速度:") + std::to_string(role.Speed));
  }
  RoleText(FLeft + 182, FTop + 90, 12, 128, 0, RoleOrange, GB("人物类型"));
  PaintRows(Handler, [this](int32_t Row, int32_t Y) {
    const uint8_t type = Eminent_Fight[Row].RoleType;
    // The type comes from the table and is checked before it indexes the seven names; a row with
    // another type shows no type text.
    if (type >= 1 && type <= 6) RoleText(FLeft + 190, Y, 12, 100, 0, RoleWhite, GB(RoleTypeNames[type]));
  });
  if (FChosen >= 1 && FChosen <= 23) PaintFigure(Eminent_Fight[FChosen].Picture);
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TEminentFight_SelectNpc::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (FMode == 1) {
    // Both bride rows stand on one page, so the arrows are not asked and the page stays at 1.
    FPage = 1;
  } else {
    PressArrows(X, Y);
  }
  PressRows(X, Y);
}

// --- the grand duel --------------------------------------------------------

Tzov_SelectNpcRole::Tzov_SelectNpcRole() {
  FChosen = 0;
  // The time limit runs from the making of the window, not from Show.
  FOpenTick = TickClock;
  // Both buttons just close, because MouseDown has already sent the choice.
  FOKButton->OnMouseDown = [this] { Close(); };
  FCancelButton->OnMouseDown = [this] { Close(); };
}

std::string Tzov_SelectNpcRole::RoleName(int32_t Row) const {
  return Row >= 1 && Row <= GrandDuelRoles ? GB(ZOV_NpcMartial[Row].Name1) : std::string();
}

void Tzov_SelectNpcRole::Show(uint8_t Individual) {
  // A value other than 1 leaves the flag as it was.
  if (Individual == 1) FIndividual = 1;
  ShowRoleChoiceModal(*this);
}

// The leave command goes out whichever way the window closes: by either button or by the time
// running out.
void Tzov_SelectNpcRole::Close() {
  if (MsgSender) MsgSender->SendTournamentCommand(GrandDuelLeaveCommand, "");
  DisposeFormSlot(Zov_SelectNpcRole, this);
}

void Tzov_SelectNpcRole::Paint() { PaintFrame(); }

void Tzov_SelectNpcRole::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  LargeRoleText(FLeft + 240, FTop + 50, 20, 168, 0, RoleYellow, GB("青岚众英大对决"));
  if (FChosen >= 1 && FChosen <= GrandDuelRoles)
    PaintChosen(RoleName(FChosen), GB(ZOV_NpcMartial[FChosen].Name2));
  const uint32_t elapsed = (TickClock - FOpenTick) / 1000;
  // The subtraction is unsigned, so it is made only while time is left; otherwise it would wrap to
  // a huge number.
  const uint32_t left = elapsed < LimitSeconds ? LimitSeconds - elapsed : 0;
  RoleText(570, 410, 20, 200, 0, RoleYellow,
           GB("剩余: ") + (left < 10 ? "0" : "") + std::to_string(left) + GB("秒"));
  // The window stays one second longer than the limit, so that 00 can be seen. The check runs
  // during painting, and the return keeps the rest of the method away from the closed window.
  if (elapsed >= LimitSeconds + 1) {
    Close();
    return;
  }
  // The players holding roles: a slot names a role only in 1-36.
  FTaken.clear();
  // One place more than there are roles, so that a role number from 1 to 36 is its own index.
  std::string holders[GrandDuelRoles + 1];
  const int32_t own = RoleChoiceOwnId();
  for (int32_t k = 0; SceneCtrl && k < GrandDuelSlots; ++k) {
    const uint8_t* slot = &SceneCtrl->FBattleList1[size_t(GrandDuelSlotBytes * k)];
    // Both numbers are stored low byte first: E9 03 00 00 is 1001. Slot 1 begins at byte 8, with
    // its id in bytes 8 to 11 and its role in 12 to 15.
    const int32_t id = int32_t(uint32_t(slot[0]) | uint32_t(slot[1]) << 8 | uint32_t(slot[2]) << 16 |
                               uint32_t(slot[3]) << 24);
    const int32_t role = int32_t(uint32_t(slot[4]) | uint32_t(slot[5]) << 8 | uint32_t(slot[6]) << 16 |
                                 uint32_t(slot[7]) << 24);
    if (role < 1 || role > GrandDuelRoles || !wb_Mans) continue;
    const Twb_Man* man = wb_Mans->FindMan(id);
    if (!man) continue;
    // The player's own role is not listed as taken, yet the own name is still shown beside it.
    if (id != own) FTaken.push_back(std::to_string(role));
    holders[role] = man->GetName();
  }
  // Capturing the local array by reference works because PaintRows calls the function before it
  // returns and does not keep it.
  PaintRows(Handler, [&holders](int32_t Row, int32_t Y) {
    const std::string& name = holders[Row];
    if (!name.empty()) RoleText(250, Y, 12, 16 * int32_t(name.size()), RoleWhite, RoleBlue, name);
  });
  if (FChosen >= 1 && FChosen <= GrandDuelRoles) PaintFigure(ZOV_NpcPictures[FChosen]);
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void Tzov_SelectNpcRole::MouseDown(uint8_t, int32_t X, int32_t Y) {
  PressArrows(X, Y);
  PressRows(X, Y);
  // Roles 34 to 36 end here with a notice, before anything is sent.
  if (FIndividual == 1 && FChosen >= FirstTeamOnlyRole && FChosen <= GrandDuelRoles) {
    Notice(GB("个人赛不能使用此角色"));
    return;
  }
  if (MsgSender) MsgSender->SendTournamentCommand(GrandDuelRoleCommand, std::string(1, char(FChosen)));
  // The role numbers were stored as decimal text, so the choice is compared as text. The loop
  // stops at the first match to give the notice once.
  for (const std::string& taken : FTaken)
    if (taken == std::to_string(FChosen)) {
      Notice(GB("此角色已有人使用"));
      break;
    }
}

// --- the sect battle's role shop -------------------------------------------

Tzov_FamousSelNpc::Tzov_FamousSelNpc() {
  FOKButton->OnMouseDown = [this] { Confirm(); };
  FCancelButton->OnMouseDown = [this] { Close(); };
}

std::string Tzov_FamousSelNpc::RoleName(int32_t Row) const {
  return Row >= 1 && Row <= 20 ? GB(Famous_NpcMartial[Row].Name) : std::string();
}

void Tzov_FamousSelNpc::Show() { ShowRoleChoiceModal(*this); }

// Without a choice, or with too few spoils, the window stays open. Spoils equal to the price are
// enough.
void Tzov_FamousSelNpc::Confirm() {
  if (FChosen < 1 || FChosen > 20) return;
  if (RoleShopSpoils() < Famous_NpcMartial[FChosen].Price) {
    Notice(GB("战利金金额不足"));
    return;
  }
  // Row 1 is sent as 58000 and row 20 as 58019, both within 16 bits.
  if (MsgSender) MsgSender->SendBuySpoilsRole(uint16_t(FamousRoleCodeBase + FChosen));
  Close();
}

void Tzov_FamousSelNpc::Close() { DisposeFormSlot(Zov_FamousSelNpc, this); }

void Tzov_FamousSelNpc::Paint() {
  PaintFrame();
  // The amount is read anew at each painting, so the total follows changes while the window is
  // open.
  RoleText(540, 420, 12, 100, 0, RoleGreen, GB("累计战利金:") + std::to_string(RoleShopSpoils()));
}

void Tzov_FamousSelNpc::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  LargeRoleText(FLeft + 240, FTop + 50, 20, 132, 0, RoleYellow, GB("名 门 之 战"));
  const bool chosen = FChosen >= 1 && FChosen <= 20;
  if (chosen) PaintChosen(RoleName(FChosen), GB(Famous_NpcMartial[FChosen].ArtName));
  RoleText(FLeft + 170, FTop + 92, 12, 176, 0, RoleOrange, GB("所需战利金:"));
  PaintRows(Handler, [this](int32_t Row, int32_t Y) {
    RoleText(FLeft + 190, Y, 12, 100, 0, RoleWhite, std::to_string(Famous_NpcMartial[Row].Price));
  });
  if (chosen) {
    PaintFigure(Famous_NpcMartial[FChosen].Picture);
    RoleText(460, 370, 20, 200, 0, RoleWhite, "HP:" + std::to_string(Famous_NpcMartial[FChosen].HP));
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// A press changes just the page or the choice; the purchase waits for Confirm.
void Tzov_FamousSelNpc::MouseDown(uint8_t, int32_t X, int32_t Y) {
  PressArrows(X, Y);
  PressRows(X, Y);
}
