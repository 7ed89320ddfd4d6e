// The champion-king register and prize box.
#include "contests/king_windows.h"

#include <algorithm>
#include <string>

#include "chat/notice.h"
#include "frame/wb_controlform.h"
#include "items/item_list_popup.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "shell/wb_stage.h"
#include "ui/form_slot.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "world/wb_man.h"
#include "world/wb_party.h"

// Each slot owns the one open window. Close gives it up through DisposeFormSlot, after which the
// window object no longer exists.
std::unique_ptr<THOX_KingForm> KingForm;
std::unique_ptr<THOX_KingBox> KingBox;

namespace {

constexpr TColor565 KingWhite = 0xFFFF, KingYellow = 0xFFE0, KingRed = 0xF800, KingBlue = 0x001F;
constexpr TColor565 KingCaption = 0x07E0, KingHead = 0xFE04, KingTitle = 0x07FF;
constexpr TColor565 BoxTitle = 0xFC00, BoxText = 2113;
constexpr int32_t KingVisibleRows = 14;
// Row r covers 80 + 21r to 96 + 21r below the window's top, both ends included. The 4 pixels up to
// the next row belong to no row.
constexpr int32_t KingRowPitch = 21, KingRowHeight = 16, KingRowsTop = 80;
// The usual length of the shared input, and the password's.
constexpr int32_t InputLength = 16, PasswordLength = 8, AmountDigits = 3;
// Founding needs a party of at least four, the leader counted.
constexpr int32_t FoundingMembers = 4;
// The four captions under the register, at fixed screen places.
const char* const KingCaptions[4] = {"成立队伍", "加入队伍", "脱离队伍", "队员查询"};
// The captions start at 332, 446, 560 and 674 on the screen. They are not relative to the window,
// so they would stay behind if it moved.
constexpr int32_t CaptionLeft = 332, CaptionPitch = 114, CaptionTop = 444;

// Null until the stage controller exists, so callers go through KingTeam and test its result.
TKingTeamRecord* KingTeams() { return StageCtrl ? StageCtrl->FKingTeams : nullptr; }

// Team 1-20, or null.
const TKingTeamRecord* KingTeam(int32_t Index) {
  // Team numbers start at 1 and the table at 0, so team 20 sits in entry 19. Number 0 yields null,
  // which JoinTeam relies on when it asks for a captain.
  if (!KingTeams() || Index < 1 || Index > Twb_StageCtrl::KingTeamCount) return nullptr;
  return &KingTeams()[Index - 1];
}

// Empty when there is no own character. Callers must treat that as no name, because a free member
// slot also reads as an empty name.
std::string KingOwnName() { return wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->GetName() : std::string(); }

// Counts the filled slots wherever they stand, so a gap left between two members does no harm.
int32_t KingMemberCount(const TKingTeamRecord& Team) {
  int32_t n = 0;
  for (size_t m = 0; m < TKingTeamRecord::MemberCount; ++m) n += Team.Members[m][0] != 0 ? 1 : 0;
  return n;
}

// The first team (1-20) that lists Name among its members; 0 when none. A
// free slot names nobody.
int32_t TeamOfMember(const std::string& Name) {
  // Without this return a missing own character would match the first free slot and seem to belong
  // to a team.
  if (Name.empty()) return 0;
  for (int32_t k = 1; k <= Twb_StageCtrl::KingTeamCount; ++k)
    for (size_t m = 0; m < TKingTeamRecord::MemberCount; ++m)
      if (KingTeam(k) && KingTeam(k)->GetMember(m) == Name) return k;
  return 0;
}

// The text input is shared, so a length set here stays for whoever uses it next. The password and
// amount callbacks therefore set it back to 16 before doing anything else.
void KingInputLength(int32_t Length) {
  if (TextInputForm && TextInputForm->FEditor) TextInputForm->FEditor->SetMaxLength(Length);
}

// The answer with the filtered words taken out.
std::string KingFiltered(const std::string& Text) {
  return Twb_ControlForm::StripDirtyWords(Text, Twb_ControlForm::UpperCopy(Text));
}

// Used to right-align numbers at 8 pixels a digit: "9." starts at 72 - 8 = 64 and "10." at 72 - 16
// = 56, so the dots line up.
int32_t KingDigits(int32_t Value) { return int32_t(std::to_string(Value).size()); }

void KingRowText(int32_t X, int32_t Y, TColor565 Font, TColor565 Back, int32_t Wrap, const std::string& Text,
             bool Transparent) {
  DrawControlText(0, X, Y, 0, Font, Back, Wrap, 18, Text, Transparent);
}

Twb_Button* KingArrowButton(Twb_Form* Window, int32_t Left, int32_t Top, const char* Picture) {
  Twb_Button* button = new Twb_Button(Window);
  button->FPicture = MenuPictureNumber(Picture);
  button->SetBounds(Left, Top, 12, 12);
  button->FVisible = 1;
  button->FEnabled = 1;
  return button;
}

// First is both the starting top and the upper stop, so the thumb travels from First to Last. The
// row formulas in ThumbDragged and SyncThumb rely on these same limits.
Twb_ScrollButton* KingThumb(Twb_Form* Window, int32_t Left, int32_t First, int32_t Last) {
  Twb_ScrollButton* thumb = new Twb_ScrollButton(Window);
  thumb->FOrientation = 1;
  thumb->FPicture = MenuPictureNumber("cser_2");
  thumb->SetBounds(Left, First, 15, 27);
  thumb->SetMinPos(First);
  thumb->SetMaxPos(Last);
  thumb->FVisible = 1;
  thumb->FEnabled = 1;
  return thumb;
}

Twb_CloseButton* KingCloseButton(Twb_Form* Window, int32_t Left) {
  Twb_CloseButton* close = new Twb_CloseButton(Window);
  close->FPicture = MenuPictureNumber("cls002");
  close->SetBounds(Left, 5, 16, 16);
  close->FVisible = 1;
  close->FEnabled = 1;
  return close;
}

// Prize row 1-600; past the list's end a row reads as empty.
const TKingPrizeRecord& PrizeRow(int32_t Row) {
  // Static because a reference is returned: the empty row must outlive the call. Its item code of
  // 0 makes a click on it do nothing.
  static const TKingPrizeRecord none;
  if (!StageCtrl || Row < 1 || Row > Twb_StageCtrl::KingPrizeRows) return none;
  return StageCtrl->FKingPrizes[Row - 1];
}

}  // namespace

// --- the register ------------------------------------------------------------------------

THOX_KingForm::THOX_KingForm() {
  SetBounds(280, 40, 500, 450);
  SetBorderWidth(8);
  LoadFrameStyle2();
  FPicture = MenuPictureNumber("cser_1");
  FPanelPicture = MenuPictureNumber("cser_3");
  FUnderlinePicture = MenuPictureNumber("Life07");
  FPasswordMark = MenuPictureNumber("seaf75");
  FCloseButton = KingCloseButton(this, 452);
  FCloseButton->OnMouseDown = [this] { Close(); };
  FUpButton = KingArrowButton(this, 455, 32, "scr007");
  FUpButton->OnMouseDown = [this] { ScrollUp(); };
  FDownButton = KingArrowButton(this, 455, 370, "scr008");
  FDownButton->OnMouseDown = [this] { ScrollDown(); };
  FThumb = KingThumb(this, 453, ThumbFirst, ThumbLast);
  FThumb->OnChange = [this] { ThumbDragged(); };
  // Dragging leaves the thumb between two row positions, and letting go snaps it to the place of
  // the row now on top.
  FThumb->OnRelease = [this] { SyncThumb(); };
}

// FTopRow is left as it is, so an update of the register does not scroll the player's view.
void THOX_KingForm::Refresh() {
  FRowCount = Twb_StageCtrl::KingTeamCount;
  FVisibleRows = KingVisibleRows;
  if (MenuHandler) MenuHandler->FocusControl(this);
}

void THOX_KingForm::Close() {
  if (MouseCursor) MouseCursor->CancelMode();
  // This frees the window itself. Nothing after it, here or in a caller, may touch a member.
  DisposeFormSlot(KingForm, this);
}

// The result counts from the first visible row, not from team 1. Callers add FTopRow + 1 to get
// the team number.
int32_t THOX_KingForm::RowAt(int32_t X, int32_t Y) const {
  if (X < FLeft + 45 || X > FLeft + 450) return -1;
  // With the window's top at 40, row 0 takes Y 120 to 136 and row 1 takes 141 to 157, so a click
  // at 138 gives -1.
  for (int32_t r = 0; r < FVisibleRows; ++r) {
    const int32_t top = FTop + KingRowsTop + KingRowPitch * r;
    if (Y >= top && Y <= top + KingRowHeight) return r;
  }
  return -1;
}

void THOX_KingForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  // Scrolled down by 2, a click on visible row 3 means team 2 + 3 + 1 = 6. Rows are tried before
  // the captions, which lie below the last row.
  if (row >= 0) return JoinTeam(FTopRow + row + 1);
  for (int32_t j = 0; j < 4; ++j) {
    const int32_t left = CaptionLeft + CaptionPitch * j;
    if (X < left || X > left + 75 || Y < CaptionTop || Y > CaptionTop + 20) continue;
    if (j == 0) return RegisterTeam();
    if (j == 1) return JoinTeam(0);
    if (j == 2) return LeaveTeam();
    return ShowMembers();
  }
}

// Runs up to twice for one request: with 0 it asks for the captain's name, and OnCaptainName calls
// it again with the number found. Nothing is written to the register here; the request only goes
// out through MsgSender.
void THOX_KingForm::JoinTeam(int32_t Index) {
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (own && own->FGroup) return Notice("组队状况下,不能使用此指令");
  const TKingTeamRecord* team = KingTeam(Index);
  // A click on an unused row is ignored without a notice. Index 0 has no team and must pass, and
  // below its branch team is known not to be null.
  if (Index != 0 && (!team || !team->InUse())) return;
  if (TeamOfMember(KingOwnName()) != 0) return Notice("已报名过..");
  if (Index == 0) {
    if (!TextInputForm) return;
    KingInputLength(InputLength);
    TextInputForm->ShowTextInput(
        GB("请输入队长名称"), [this](bool OK, const std::string& Text) { OnCaptainName(OK, Text); },
        TDialogOwner(*this));
    return;
  }
  if (KingMemberCount(*team) >= int32_t(TKingTeamRecord::MemberCount)) return Notice("队伍已满");
  // An open team needs no prompt, so the request goes out at once with an empty password.
  if (team->Password[0] == 0) {
    if (MsgSender) MsgSender->SendKingJoin(uint8_t(Index), std::string());
    return;
  }
  if (!TextInputForm) return;
  KingInputLength(PasswordLength);
  // The callback receives only the typed text, so the chosen team has to be kept in the window
  // until the answer comes.
  FJoinIndex = Index;
  TextInputForm->ShowTextInput(
      GB("请输入密码"), [this](bool OK, const std::string& Text) { OnJoinPassword(OK, Text); },
      TDialogOwner(*this));
}

void THOX_KingForm::OnCaptainName(bool OK, const std::string& Text) {
  if (!OK) return;
  // The loop does not stop at a match, so if two teams had the same captain the higher number
  // would win.
  int32_t found = 0;
  for (int32_t k = 1; k <= Twb_StageCtrl::KingTeamCount; ++k)
    if (KingTeam(k) && KingTeam(k)->InUse() && KingTeam(k)->GetMember(0) == Text) found = k;
  if (found == 0) return Notice("无此队伍,请输入正确的队长名称");
  // Starting again with a real number applies the checks for a full team and a password, which the
  // name prompt had skipped. Found is at least 1 here, so the name is not asked twice.
  JoinTeam(found);
}

void THOX_KingForm::OnJoinPassword(bool OK, const std::string& Text) {
  // Done before the answer is looked at, so a cancelled prompt restores the length too.
  KingInputLength(InputLength);
  const std::string password = KingFiltered(Text);
  // The length is measured in bytes after filtering. A longer password is dropped without a
  // notice.
  if (!OK || password.size() > size_t(PasswordLength)) return;
  if (MsgSender) MsgSender->SendKingJoin(uint8_t(FJoinIndex), password);
}

// The checks run from the general to the personal: a free team, an own party, leadership, party
// size and an earlier registration. Only then is a password asked for.
void THOX_KingForm::RegisterTeam() {
  FTeamCount = 0;
  for (int32_t k = 1; k <= Twb_StageCtrl::KingTeamCount; ++k) FTeamCount += KingTeam(k) && KingTeam(k)->InUse();
  if (FTeamCount >= Twb_StageCtrl::KingTeamCount) return Notice("队伍已满");
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (!own || !own->FGroup) return Notice("你尚未组队无法报名");
  // An ordinary party member gets no notice; the click simply has no effect.
  if (!own->FIsGroupLeader) return;
  const Twb_Group* party = GroupManager ? GroupManager->FOwnGroup : nullptr;
  // FCount is taken without the leader, hence the + 1: a count of 3 makes 4 and passes, a count of
  // 2 makes 3 and is refused.
  if (!party || party->FCount + 1 < FoundingMembers) return Notice("人数不对");
  const std::string name = KingOwnName();
  // Only slot 0, the captain's, is compared here, whereas JoinTeam looks through all members.
  for (int32_t k = 1; k <= Twb_StageCtrl::KingTeamCount; ++k)
    if (KingTeam(k) && KingTeam(k)->InUse() && KingTeam(k)->GetMember(0) == name) return Notice("已报名过..");
  if (!TextInputForm) return;
  KingInputLength(PasswordLength);
  TextInputForm->ShowTextInput(
      GB("请输入密码,(空白将不设定密码)"),
      [this](bool OK, const std::string& Text) { OnRegisterPassword(OK, Text); }, TDialogOwner(*this));
}

void THOX_KingForm::OnRegisterPassword(bool OK, const std::string& Text) {
  KingInputLength(InputLength);
  const std::string password = KingFiltered(Text);
  if (!OK || password.size() > size_t(PasswordLength)) return;
  // An empty password, also one left empty by the filter, founds an open team at once, without the
  // confirmation.
  if (password.empty()) {
    if (MsgSender) MsgSender->SendKingFound(std::string());
    return;
  }
  SetVisible(false);
  if (!OKCancelForm) return;
  // The password goes along as the key and comes back to OnConfirmPassword, so the window does not
  // have to store it.
  OKCancelForm->ShowConfirmKey(
      password, GB("确定将密码设定为: 「") + password + GB("」？"),
      [this](bool Answer, const std::string& Key) { OnConfirmPassword(Answer, Key); }, TDialogOwner(*this));
}

void THOX_KingForm::OnConfirmPassword(bool OK, const std::string& Key) {
  // Shown again before the answer is tested, so a refusal also brings the register back.
  SetVisible(true);
  if (OK && MsgSender) MsgSender->SendKingFound(Key.substr(0, PasswordLength));
}

// Only sends the request. The player's name stays in the table until the table itself is changed
// elsewhere.
void THOX_KingForm::LeaveTeam() {
  const int32_t team = TeamOfMember(KingOwnName());
  if (team != 0 && MsgSender) MsgSender->SendKingLeave(uint8_t(team));
}

void THOX_KingForm::ShowMembers() {
  const int32_t index = TeamOfMember(KingOwnName());
  if (index == 0) return Notice("你尚未加入队伍");
  std::string text;
  for (size_t m = 0; m < TKingTeamRecord::MemberCount; ++m) {
    const std::string name = KingTeam(index)->GetMember(m);
    // Each name is padded to 16 bytes, so one of 6 bytes gets 10 blanks. Free slots are left out
    // and the names close up.
    if (!name.empty()) text += name + std::string(16 - name.size(), ' ');
  }
  OpenItemListPopup(0, 20, text);
  // Has to come last because it frees this window; the popup is opened before it.
  Close();
}

void THOX_KingForm::ScrollUp() {
  if (FTopRow >= 1) --FTopRow;
  SyncThumb();
}

// With 20 teams the last first row is 20 - 14 = 6, which shows teams 7 to 20.
void THOX_KingForm::ScrollDown() {
  if (FTopRow < FRowCount - KingVisibleRows) ++FTopRow;
  SyncThumb();
}

// Multiplies before dividing, since in whole numbers the fraction of the way would be 0 until the
// very end. Thumb at 143: 6 * 101 / 303 = row 2.
void THOX_KingForm::ThumbDragged() {
  if (FRowCount > KingVisibleRows)
    FTopRow = (FRowCount - KingVisibleRows) * (FThumb->FTop - ThumbFirst) / (ThumbLast - ThumbFirst);
}

// The reverse of ThumbDragged: row 2 gives 42 + 303 * 2 / 6 = 143. When all rows fit, the first
// branch also avoids dividing by 0.
void THOX_KingForm::SyncThumb() {
  FThumb->SetTop(FRowCount <= KingVisibleRows
                     ? ThumbFirst
                     : ThumbFirst + (ThumbLast - ThumbFirst) * FTopRow / (FRowCount - KingVisibleRows));
}

void THOX_KingForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawMenuPicture(FPanelPicture, FLeft + 24, FTop + 40, true);
  DrawControlText(2, 465, FTop + 15, 0, KingTitle, 0, 320, 18, GB("冠军王报名选单"), true);
  for (int32_t j = 0; j < 4; ++j) {
    // The same places are tested in MouseDown, so drawing and clicking must be changed together.
    const int32_t x = CaptionLeft + CaptionPitch * j;
    DrawControlText(0, x, CaptionTop, 1, KingCaption, 0, 320, 18, GB(KingCaptions[j]), true);
    DrawMenuPictureRect(FUnderlinePicture, x, 462, TRect{0, 0, 80, 2}, true);
  }
  const int32_t y = FTop + 55;
  DrawControlText(0, FLeft + 45, y, 1, KingHead, 0, 320, 18, GB("密码"), true);
  DrawControlText(0, FLeft + 110, y, 1, KingHead, 0, 320, 18, GB("队长名称"), true);
  DrawControlText(0, FLeft + 260, y, 1, KingHead, 0, 320, 18, GB("队伍成员"), true);
  DrawControlText(0, FLeft + 380, y, 1, KingHead, 0, 320, 18, GB("目前人数"), true);
}

// A hidden window returns at once and so never claims the hover. The rows are drawn in three
// passes, each painting over the one before, and the buttons come last.
void THOX_KingForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  FTeamCount = 0;
  for (int32_t k = 1; k <= Twb_StageCtrl::KingTeamCount; ++k) FTeamCount += KingTeam(k) && KingTeam(k)->InUse();
  const std::string own = KingOwnName();
  auto count = [](const TKingTeamRecord& Team) { return std::to_string(KingMemberCount(Team)) + "/10"; };
  // Keeps the slash of the count in one column: 9 members start at 426 - 8 = 418, 10 members at
  // 426 - 16 = 410.
  auto countX = [this](const TKingTeamRecord& Team) { return FLeft + 426 - 8 * KingDigits(KingMemberCount(Team)); };
  // Normal pass, then the own team's row marked.
  for (int32_t r = 0; r < FVisibleRows; ++r) {
    const int32_t k = FTopRow + r + 1;
    const int32_t y = FTop + KingRowsTop + KingRowPitch * r;
    KingRowText(FLeft + 72 - 8 * KingDigits(k), y, KingWhite, 0, 192, std::to_string(k) + ".", true);
    const TKingTeamRecord* team = KingTeam(k);
    // An unused team shows its number and nothing more.
    if (!team || !team->InUse()) continue;
    if (team->Password[0] != 0) DrawMenuPicture(FPasswordMark, FLeft + 36, y, true);
    KingRowText(FLeft + 91, y, KingWhite, 0, 192, team->GetMember(0), true);
    KingRowText(FLeft + 242, y, KingWhite, 0, 170, team->GetMember(1) + "...", false);
    KingRowText(countX(*team), y, KingWhite, 0, 192, count(*team), true);
  }
  for (int32_t r = 0; r < FVisibleRows; ++r) {
    const TKingTeamRecord* team = KingTeam(FTopRow + r + 1);
    // With an empty own name, any team with a free slot would be marked as the player's.
    if (!team || own.empty()) continue;
    bool listed = false;
    for (size_t m = 0; m < TKingTeamRecord::MemberCount; ++m) listed = listed || team->GetMember(m) == own;
    if (!listed) continue;
    const int32_t y = FTop + KingRowsTop + KingRowPitch * r;
    KingRowText(FLeft + 91, y, KingWhite, KingBlue, 192, team->GetMember(0), true);
    KingRowText(FLeft + 242, y, KingWhite, KingBlue, 170, team->GetMember(1) + "...", false);
  }
  // The hovered row in yellow on red, its members hanging down over the
  // rows below.
  const int32_t hovered = RowAt(Handler.FMouseX, Handler.FMouseY);
  if (hovered >= 0) {
    const int32_t k = FTopRow + hovered + 1;
    const int32_t y = FTop + KingRowsTop + KingRowPitch * hovered;
    KingRowText(FLeft + 72 - 8 * KingDigits(k), y, KingYellow, KingRed, 192, std::to_string(k) + ".", false);
    const TKingTeamRecord* team = KingTeam(k);
    if (team && team->InUse()) {
      if (team->Password[0] != 0) DrawMenuPicture(FPasswordMark, FLeft + 36, y, true);
      KingRowText(FLeft + 91, y, KingYellow, KingRed, 192, team->GetMember(0), false);
      // Counts the names found, not the slots, so the hanging list has no holes where a slot is
      // free.
      int32_t m = 0;
      for (size_t i = 0; i < TKingTeamRecord::MemberCount; ++i) {
        const std::string name = team->GetMember(i);
        if (name.empty()) continue;
        // The first name is skipped, as the captain is already drawn on the left. The second lands
        // on the hovered row itself, since 38 + 21 * 2 = 80, and each further one a row lower.
        if (++m >= 2) KingRowText(FLeft + 242, FTop + 38 + KingRowPitch * (hovered + m), KingYellow, KingRed, 170, name, false);
      }
      KingRowText(countX(*team), y, KingYellow, KingRed, 192, count(*team), false);
    }
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- the prize box -----------------------------------------------------------------------

THOX_KingBox::THOX_KingBox() {
  SetBounds(280, 120, 290, 340);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("child02");
  FCloseButton = KingCloseButton(this, 262);
  FCloseButton->OnMouseDown = [this] { Close(); };
  FUpButton = KingArrowButton(this, 260, 32, "scr007");
  FUpButton->OnMouseDown = [this] { ScrollUp(); };
  FDownButton = KingArrowButton(this, 260, 302, "scr008");
  FDownButton->OnMouseDown = [this] { ScrollDown(); };
  FThumb = KingThumb(this, 260, ThumbFirst, ThumbLast);
  FThumb->OnChange = [this] { ThumbDragged(); };
  FThumb->OnRelease = [this] { SyncThumb(); };
}

void THOX_KingBox::SetItemCount(int32_t Count) {
  // Stored before SyncThumb, which reads it. If row 15 was on top and only 12 entries remain, the
  // top falls back to 12 - 10 = 2.
  FItemCount = Count;
  // A shorter list pulls the first row back, so no row starts past its end.
  FTopRow = std::clamp(FTopRow, 0, std::max(0, Count - PageRows));
  FVisibleRows = std::min(Count, PageRows);
  SyncThumb();
  if (MenuHandler) MenuHandler->FocusControl(this);
}

void THOX_KingBox::Close() {
  if (MouseCursor) MouseCursor->CancelMode();
  DisposeFormSlot(KingBox, this);
}

// Same row heights as in the register, but a narrower span from 45 to 260. Fewer than ten entries
// leave the space below them dead.
int32_t THOX_KingBox::RowAt(int32_t X, int32_t Y) const {
  if (X < FLeft + 45 || X > FLeft + 260) return -1;
  for (int32_t r = 0; r < FVisibleRows; ++r) {
    const int32_t top = FTop + KingRowsTop + KingRowPitch * r;
    if (Y >= top && Y <= top + KingRowHeight) return r;
  }
  return -1;
}

void THOX_KingBox::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  if (row < 0) return;
  const TKingPrizeRecord& prize = PrizeRow(FTopRow + row + 1);
  // An item code of 0 marks an empty row, for which no amount is asked.
  if (prize.ItemCode == 0 || !TextInputForm) return;
  // The code is kept, not the row number, so the answer still finds the right prize if the list
  // has moved meanwhile.
  FSelectedCode = prize.ItemCode;
  KingInputLength(AmountDigits);
  TextInputForm->ShowNumberInput(
      GB("  请输入数量 1..") + std::to_string(prize.Quantity), 0,
      [this](bool OK, int32_t Amount) { OnWithdrawAmount(OK, Amount); }, TDialogOwner(*this));
}

void THOX_KingBox::OnWithdrawAmount(bool OK, int32_t Amount) {
  // Restores the shared input first, so that each of the returns below leaves it at its usual
  // length.
  KingInputLength(InputLength);
  const TKingPrizeRecord* prize = nullptr;
  // Stops at the first row with the code and searches the whole table, not just the visible page.
  // The quantity used below is therefore the present one, not the one shown in the prompt.
  for (int32_t k = 1; k <= Twb_StageCtrl::KingPrizeRows && !prize; ++k)
    if (PrizeRow(k).ItemCode == FSelectedCode) prize = &PrizeRow(k);
  // A cancelled prompt or a prize that has gone ends here silently, ahead of the notice about a
  // wrong number.
  if (!prize || !OK) return;
  if (Amount <= 0 || Amount > prize->Quantity) return Notice("请输入正确数字");
  if (MsgSender) MsgSender->SendKingPrizeWithdraw(FSelectedCode, uint16_t(Amount));
}

void THOX_KingBox::ScrollUp() {
  if (FTopRow >= 1) --FTopRow;
  SyncThumb();
}

// With 25 entries the top row stops at 15. With ten or fewer the limit is 0 or negative, so the
// list cannot move.
void THOX_KingBox::ScrollDown() {
  if (FTopRow < FItemCount - PageRows) ++FTopRow;
  SyncThumb();
}

// With 25 entries and the thumb at 116 this gives 15 * 74 / 222 = row 5. A list that fits one page
// keeps its top row.
void THOX_KingBox::ThumbDragged() {
  if (FItemCount > PageRows)
    FTopRow = (FItemCount - PageRows) * (FThumb->FTop - ThumbFirst) / (ThumbLast - ThumbFirst);
}

// For the same list row 5 gives 42 + 222 * 5 / 15 = 116, so both directions agree. The first
// branch keeps a ten-entry list from dividing by 0.
void THOX_KingBox::SyncThumb() {
  FThumb->SetTop(FItemCount <= PageRows
                     ? ThumbFirst
                     : ThumbFirst + (ThumbLast - ThumbFirst) * FTopRow / (FItemCount - PageRows));
}

void THOX_KingBox::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(2, 330, FTop + 15, 0, BoxTitle, 0, 320, 18, GB("请选择欲提领物品"), true);
}

void THOX_KingBox::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // Found once before the loop. The -1 for no row equals no r, so nothing is highlighted then.
  const int32_t hovered = RowAt(Handler.FMouseX, Handler.FMouseY);
  for (int32_t r = 0; r < FVisibleRows; ++r) {
    const int32_t k = FTopRow + r + 1;
    const int32_t y = FTop + KingRowsTop + KingRowPitch * r;
    const TKingPrizeRecord& prize = PrizeRow(k);
    // The number keeps its plain colour; only name and quantity change when the row is hovered.
    KingRowText(FLeft + 42 - 8 * KingDigits(k), y, BoxText, 0, 192, std::to_string(k) + ".", true);
    const TColor565 font = r == hovered ? KingYellow : BoxText, back = r == hovered ? KingRed : 0;
    KingRowText(FLeft + 50, y, font, back, 192, prize.ItemName, true);
    KingRowText(FLeft + 210, y, font, back, 192, "x" + std::to_string(prize.Quantity), true);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
