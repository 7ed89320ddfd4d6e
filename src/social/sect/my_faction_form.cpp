/*
 * Shows a sect menu of three pages and carries out the entry that is clicked. MouseDown switches
 * the page or turns the position into a code, page * 100 + entry number, which RunCommand first
 * puts to Refusal. A permitted code sends a faction command, opens a list or asks something in a
 * dialog whose answer handler does the sending. The page is kept in CommandForm, so the next
 * window opens where the last one was left. Many commands close the window, after which its
 * members must not be used.
 */
#include "social/sect/my_faction_form.h"

#include "chat/notice.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "social/sect/sect_labels.h"
#include "social/sect/sect_mail.h"
#include "social/sect/sect_own.h"
#include "ui/dorv_textinput.h"
#include "ui/form_slot.h"
#include "ui/server_lists.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

// Owns the open window; Close gives it up through this slot.
std::unique_ptr<TDorv_MyFactionForm> Dorv_MyFactionForm;

namespace {

// These two tables belong together: a page's first label is the sum of the counts before it, 0, 13
// and 13 + 4 = 17. A changed count moves the labels of later pages, and the seven rows of two hold
// at most 14 entries.
constexpr int32_t EntryCounts[TDorv_MyFactionForm::Pages] = {13, 4, 11};
constexpr int32_t EntryFirstLabel[TDorv_MyFactionForm::Pages] = {0, 13, 17};
constexpr int32_t EntryRowTops[7] = {100, 135, 170, 205, 240, 275, 310};
constexpr int32_t SectEntryColumnLeft[2] = {58, 169}, SectEntryWidth = 64, SectEntryHeight = 16;
constexpr int32_t TabLeft[3] = {45, 115, 192}, TabRight[3] = {77, 163, 256};
constexpr int32_t TabTop = 65, TabBottom = 81;
constexpr TColor565 MenuInk = 2113, MenuRed = 0xF800, MenuWhite = 0xFFFF;
constexpr uint16_t FirstPlayerSect = 99;
// Play time is counted in ke of 75 seconds.
constexpr int64_t SecondsPerKe = 75, FoundingHours = 500;

const char* const TabCaptions[3] = {"掌门", "师兄姊", "门派人员"};

// Entries run left to right, then down: index 4 is the left column of the third row, from (58,
// 170) to (122, 186). The result is relative to the window, and Index must stay below 14.
TRect EntryRect(int32_t Index) {
  const int32_t left = SectEntryColumnLeft[Index % 2], top = EntryRowTops[Index / 2];
  return TRect{left, top, left + SectEntryWidth, top + SectEntryHeight};
}

int32_t BasicLevel(const Twb_Role& Role, size_t Index) { return Role.FBasicSkills[Index].Level; }
int32_t TierThreeLevel(const Twb_Role& Role, size_t Index) { return Role.FTierThreeSkills[Index].Level; }

// Without a MsgSender the command is dropped silently.
void SendSect(uint8_t Sub, const std::string& Payload = std::string()) {
  if (MsgSender) MsgSender->SendFactionCommand(Sub, Payload);
}

// Codes 104, 108, 109 and 201 send the same sub-code 36 without a payload, and 111 and 112 share
// one service command. The value stored here is what tells them apart on this side, so it is set
// before sending.
void SetSectPick(uint8_t Value) {
  if (CommandForm) CommandForm->FPendingSectCommand = Value;
}

}  // namespace

// Gives the first condition that isn't met, or an empty string if founding is allowed. With
// several unmet, the order of the checks decides which text the player sees.
std::string SectFoundingRefusal() {
  if (FactionManager && FactionManager->FOwnFounded != 0) return GB("你已经开创过门派了喔");
  const int64_t ke = StageCtrl ? StageCtrl->FOnlineTime : 0;
  // 500 hours are 24000 ke: 24000 * 75 / 3600 = 500. One ke less divides down to 499 and is
  // refused. Without a StageCtrl the time counts as 0 and is refused too.
  if (ke * SecondsPerKe / 3600 < FoundingHours) return GB("你在线时间还不够喔！");
  if (OwnSectId() != 0) return GB("你已经有门派或师承了！");
  // This check must stay ahead of the reference below; a missing role is reported like too little
  // fame.
  if (!OwnRole) return GB("名声不足");
  const Twb_Role& role = *OwnRole;
  if (role.FFame < 3000) return GB("名声不足");
  if (role.FWorldExp < 3000) return GB("江湖历练不足");
  if (role.FBattleExpLow < 8000000) return GB("实战经验不足");
  // 基本内功 is the sixth basic art; the two skills after it are the second
  // and third third-tier records.
  if (BasicLevel(role, 5) < 80) return GB("基本内功等级不足");
  if (TierThreeLevel(role, 1) < 80) return GB("闪躲踪跃等级不足");
  if (TierThreeLevel(role, 2) < 80) return GB("拆招卸力等级不足");
  if (role.CountCreatedArtsAtLevel(0) == 0) return GB("创立门派至少需自创一套武功");
  if (role.FMoney < TDorv_MyFactionForm::FoundingMoney) return GB("门派设立金需500万");
  if (role.CountApprentices() < 10) return GB("徒弟人数不足");
  if (role.FApprenticeSupport < 150) return GB("徒弟支持度不足");
  return std::string();
}

// The close button is the one child control. Tabs and entries are plain rectangles that TabAt and
// HitEntry test by position.
TDorv_MyFactionForm::TDorv_MyFactionForm() {
  SetBounds(275, 65, 300, 400);
  SetBorderWidth(0);
  FPicture = MenuPictureNumber("ash004");
  auto* close = new Twb_CloseButton(this);
  close->FPicture = MenuPictureNumber("cls002");
  close->SetBounds(270, 10, 16, 16);
  close->OnMouseDown = [this] { Close(); };
}

TDorv_MyFactionForm::~TDorv_MyFactionForm() = default;

void TDorv_MyFactionForm::Open() {
  // A remembered page outside 1-3 is ignored, and FPage keeps the value it has.
  if (CommandForm && CommandForm->FSectMenuPage >= 1 && CommandForm->FSectMenuPage <= Pages)
    FPage = CommandForm->FSectMenuPage;
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void TDorv_MyFactionForm::Close() {
  // The page is saved first because FPage belongs to the window being given up.
  if (CommandForm) CommandForm->FSectMenuPage = FPage;
  DisposeFormSlot(Dorv_MyFactionForm, this);
}

// Returns the code of the entry at a screen position, or 0 for none: the third entry of page 2 has
// k = 2 and gives 203. Right and bottom edges lie outside the entry. Button, if given, receives
// the corner of the entry's plate relative to the window, with the same offsets that DrawEntry
// uses.
int32_t TDorv_MyFactionForm::HitEntry(int32_t X, int32_t Y, TPoint* Button) const {
  if (FPage < 1 || FPage > Pages) return 0;
  const TPoint at{X - FLeft, Y - FTop};
  for (int32_t k = 0; k < EntryCounts[FPage - 1]; ++k) {
    const TRect r = EntryRect(k);
    if (at.X < r.Left || at.X >= r.Right || at.Y < r.Top || at.Y >= r.Bottom) continue;
    if (Button) *Button = TPoint{r.Left - 12, r.Top - 5};
    return FPage * 100 + k + 1;
  }
  return 0;
}

// Returns tab 1-3, or 0 for none. Unlike the entries, the tabs include their right and bottom
// edges.
int32_t TDorv_MyFactionForm::TabAt(int32_t X, int32_t Y) const {
  const int32_t x = X - FLeft, y = Y - FTop;
  if (y < TabTop || y > TabBottom) return 0;
  for (int32_t t = 0; t < Pages; ++t)
    if (x >= TabLeft[t] && x <= TabRight[t]) return t + 1;
  return 0;
}

void TDorv_MyFactionForm::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  if (const int32_t tab = TabAt(X, Y)) {
    FPage = uint8_t(tab);
    return;
  }
  // Saved before the command runs, since the command may close the window. For the same reason
  // nothing follows RunCommand here.
  if (CommandForm) CommandForm->FSectMenuPage = FPage;
  if (const int32_t code = HitEntry(X, Y)) return RunCommand(code);
  Twb_Form::MouseDown(Shift, X, Y);
}

// Returns the text of the first rule that forbids Code, or an empty string. The order goes from
// the player's situation to rank: jail, sect membership, mastership, post, trainee status.
std::string TDorv_MyFactionForm::Refusal(int32_t Code) const {
  const uint16_t sect = OwnSectId();
  const int32_t own = SectOwnId();
  const bool master = FactionManager && FactionManager->IsMaster(int16_t(sect), own);
  const Twb_Man* man = SectOwnMan();
  // In jail the one command left is 104, and only for the master. Without a man to look at, the
  // jail rule is skipped.
  if (man && Twb_CommandForm::IsJailMap(man->NowMap) && !(Code == 104 && master))
    return GB("在狱中无法执行指令");
  // Founding, 101, is the one command that needs no player-founded sect.
  if (Code != 101 && sect < FirstPlayerSect) return GB("你不是任何自创门派的弟子");
  if (Code >= 102 && Code <= 113 && !master) return GB("你不是掌门人");
  // Page 2 goes by post: code 202 needs post 2, for instance. The master may use all four without
  // holding the post.
  if (Code >= 201 && Code <= 204 && !master &&
      !(FactionManager && FactionManager->HoldsPost(int16_t(sect), own, Code - 200)))
    return GB("无权使用此指令");
  if (FactionManager && FactionManager->FOwnTrainee == 1 && (Code == 305 || Code == 306 || Code == 308))
    return GB("见习生无法使用此指令");
  return std::string();
}

// Sub is a copy and SendSect a free function, so nothing of the window is needed once Close has
// run.
void TDorv_MyFactionForm::CloseAndSend(uint8_t Sub) {
  Close();
  SendSect(Sub);
}

void TDorv_MyFactionForm::Found() {
  const std::string refusal = SectFoundingRefusal();
  // A refusal leaves the window open; it closes only when the request really goes out.
  if (!refusal.empty()) return Notice(refusal);
  Close();
  SendSect(31);
  if (!Dorv_OKCancelForm || !CommandForm) return;
  // The wait has no buttons: it ends when its count runs out.
  Twb_CommandForm* menu = CommandForm.get();
  // This window is already closed, so the command form serves as the dialog's owner and receives
  // the end of the wait.
  Dorv_OKCancelForm->ShowCountdown(
      0, GB("系统已经通知你的徒弟群们，请耐心等候它们的同意权"), 60,
      [menu](bool OK, int32_t Tag) { menu->SectFoundingWaitEnded(OK, Tag); }, TDialogOwner(*menu));
  Dorv_OKCancelForm->FShowCount = 1;
  Dorv_OKCancelForm->FOKButton->SetVisible(false);
  Dorv_OKCancelForm->FCancelButton->SetVisible(false);
}

// Codes of different pages may share a command, yet Refusal judges them by their own number: 102
// and 302 both send sub-code 8, but 102 is for the master and 302 is open to other members.
void TDorv_MyFactionForm::RunCommand(int32_t Code) {
  const std::string refusal = Refusal(Code);
  if (!refusal.empty()) return Notice(refusal);
  switch (Code) {
    case 101: return Found();
    case 102: case 302: return CloseAndSend(8);
    case 103: return CloseAndSend(37);
    case 104: SetSectPick(4); return CloseAndSend(36);
    // Sent without closing, so the window stays on screen.
    case 105: case 301: return SendSect(9);
    case 106: return CloseAndSend(22);
    case 107: return CloseAndSend(10);
    case 108: SetSectPick(1); return CloseAndSend(36);
    case 109: SetSectPick(2); return CloseAndSend(36);
    case 110: case 307: return CloseAndSend(24);
    case 111: case 112:
      SetSectPick(uint8_t(Code));
      Close();
      if (MsgSender) MsgSender->SendServiceCommand(std::string(1, '\x29'));
      return;
    case 113:
      // 113 sends the same sub-code 9 as 105 and 301. The flag marks the difference and lives in
      // this window, which therefore stays open.
      FMergeCheck = 1;
      return SendSect(9);
    case 201: SetSectPick(3); return CloseAndSend(36);
    case 202:
      // The window is gone by the time the answer comes, so the handler captures nothing and looks
      // at StageCtrl afresh.
      Close();
      if (OKCancelForm)
        OKCancelForm->ShowConfirm(
            0, GB("寄信给全门派人员，每人每封信需花费门派的钱一百两，确定要寄给全门派人员吗？"),
            [](bool OK, int32_t) {
              if (StageCtrl) OnSectMailAnswer(*StageCtrl, OK);
            });
      return;
    case 203: return CloseAndSend(23);
    case 204: case 304:
      Close();
      return OpenServerListPopup(255, 106, std::string());
    case 303:
      // Hidden, not closed: the answer handler is called on this window, and OnDonateAmount closes
      // it at the end. 306, 309 and 311 also keep the window alive for their answers.
      SetVisible(false);
      if (TextInputForm)
        TextInputForm->ShowNumberInput(GB("请输入要捐钱的数目"), 0,
                                       [this](bool OK, int32_t Amount) { OnDonateAmount(OK, Amount); },
                                       TDialogOwner(*this));
      return;
    case 305: return CloseAndSend(21);
    case 306: case 308: {
      const Twb_Faction* sect = SectRecord(OwnSectId());
      if (!sect) return;
      // Both commands are meant for a sect without a master, which is recorded as id 0. 308 then
      // sends at once, while 306 first asks for a name.
      if (sect->FMasterId != 0) {
        Notice("掌门尚在，勿轻举妄动");
        return Close();
      }
      if (Code == 308) return CloseAndSend(28);
      SetVisible(false);
      if (Dorv_TextInputForm) return;
      Dorv_TextInputForm = std::make_unique<TDorv_TextInputForm>(2);
      if (MenuHandler) MenuHandler->AddForm(Dorv_TextInputForm.get());
      Dorv_TextInputForm->ShowInput(GB("请输入门派弟子的姓名"),
                                    [this](bool OK, const std::string& Name) { OnNomineeName(OK, Name); },
                                    TDialogOwner(*this));
      return;
    }
    case 309:
      // The counterpart to the trainee rule in Refusal: a full member has nothing left to join.
      if (FactionManager && FactionManager->FOwnTrainee == 0) return Notice("你已经是正式门派人员了");
      SetVisible(false);
      if (OKCancelForm)
        OKCancelForm->ShowConfirm(0, GB("正式入门派乃大事一件，请考虑清楚，你确定现在要正式入门派吗？"),
                                  [this](bool OK, int32_t) { OnFormalJoinAnswer(OK); }, TDialogOwner(*this));
      return;
    case 310: return CloseAndSend(34);
    case 311:
      if (!OwnRole || OwnRole->FMergeVoteOpen == 0) return Notice("无并派状态 无法投票");
      if (OKCancelForm)
        OKCancelForm->ShowConfirm(0, GB("确定要并派吗?"), [this](bool OK, int32_t) { OnMergeVoteAnswer(OK); },
                                  TDialogOwner(*this));
      return;
    // HitEntry yields 101-113, 201-204 and 301-311, and each of these has a case above.
    default: return;
  }
}

// Closes the window whatever the answer. The amount must be positive before the cast to unsigned,
// which would turn -1 into 4294967295. Cancel or an amount of 0 closes without a notice.
void TDorv_MyFactionForm::OnDonateAmount(bool OK, int32_t Amount) {
  if (OK && Amount > 0) {
    if (OwnRole && OwnRole->FMoney >= uint32_t(Amount))
      SendSect(16, Twb_MsgSender::IntToLEBytes4(Amount));
    else
      Notice("金钱不足");
  }
  Close();
}

// The command carries the player's id, so the name must first be found among the known players,
// and that player must belong to the own sect. An empty name counts as a cancel.
void TDorv_MyFactionForm::OnNomineeName(bool OK, const std::string& Name) {
  if (OK && !Name.empty()) {
    const Twb_Player* player = SectPlayerByName(Name);
    if (!player)
      Notice("此人不在线上");
    else if (player->FSectId == OwnSectId())
      SendSect(27, Twb_MsgSender::IntToLEBytes4(player->FId));
    else
      Notice("此人非本门派");
  }
  Close();
}

void TDorv_MyFactionForm::OnFormalJoinAnswer(bool OK) {
  if (OK) SendSect(29);
  Close();
}

// Both answers are sent, 1 for yes and 2 for no, so declining casts a vote too. In
// OnFormalJoinAnswer, by contrast, a no sends nothing.
void TDorv_MyFactionForm::OnMergeVoteAnswer(bool OK) {
  if (MsgSender) MsgSender->SendFamily9E3C(std::string(1, OK ? '\x01' : '\x02'));
  Close();
}

// Index counts from 0 within the page: index 0 on page 3 shows label 17. FPage must be 1-3 because
// it selects the first label; both callers make sure of that.
void TDorv_MyFactionForm::DrawEntry(int32_t Index, bool Hovered) const {
  const TRect r = EntryRect(Index);
  const int32_t strip = MenuPictureNumber("myteam06");
  const TRect source = Hovered ? TRect{89, 0, 177, 24} : TRect{0, 0, 88, 24};
  DrawMenuPictureRect(strip, FLeft + r.Left - 12, FTop + r.Top - 5, source, true);
  const std::string& label = SectLabel(EntryFirstLabel[FPage - 1] + Index);
  if (Hovered)
    DrawControlText(0, FLeft + r.Left, FTop + r.Top, 0, MenuWhite, MenuInk, 100, 16, label, false);
  else
    DrawControlText(0, FLeft + r.Left, FTop + r.Top, 0, MenuInk, 0, 100, 16, label, true);
}

// A Back of 0 means no background, so the text is drawn transparently. Tab counts from 1.
void TDorv_MyFactionForm::DrawTabCaption(int32_t Tab, TColor565 Colour, TColor565 Back) const {
  DrawControlText(0, FLeft + TabLeft[Tab - 1], FTop + TabTop, 0, Colour, Back, 100, 16,
                  GB(TabCaptions[Tab - 1]), Back == 0);
}

void TDorv_MyFactionForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(2, FLeft + 118, FTop + 24, 0, MenuRed, 0, 100, 24, GB("门派"), true);
  const int32_t tabs = MenuPictureNumber("Life01");
  DrawMenuPictureRect(tabs, FLeft + 5, FTop + 55, TRect{0, 0, 265, 34}, true);
  // The tab bar is put together from two pieces, 265 and 23 wide, leaving out columns 265-299 of
  // the picture so that it fits the 300 wide window.
  DrawMenuPictureRect(tabs, FLeft + 270, FTop + 55, TRect{300, 0, 323, 34}, true);
  for (int32_t t = 1; t <= Pages; ++t) DrawTabCaption(t, MenuInk, 0);
  if (FPage >= 1 && FPage <= Pages)
    for (int32_t k = 0; k < EntryCounts[FPage - 1]; ++k) DrawEntry(k, false);
  // Drawn over the plain caption from the loop above, so it has to come after it.
  if (FPage >= 1 && FPage <= Pages) DrawTabCaption(FPage, MenuWhite, MenuRed);
}

// Paint draws everything in its normal state, and the hovered tab or entry is then drawn over it.
// The current tab is left out so that it keeps its own colours. code % 100 - 1 undoes HitEntry's
// numbering: 203 becomes index 2.
void TDorv_MyFactionForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const int32_t tab = TabAt(Handler.FMouseX, Handler.FMouseY);
  if (tab != 0 && tab != FPage) DrawTabCaption(tab, MenuInk, MenuRed);
  if (const int32_t code = HitEntry(Handler.FMouseX, Handler.FMouseY)) DrawEntry(code % 100 - 1, true);
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
