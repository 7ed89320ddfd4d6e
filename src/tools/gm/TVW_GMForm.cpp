// The game master's command window, its prompts, the list of the scene's
// men, the picker of the attribute window and the watch of a battle.
#include <algorithm>
#include <iterator>

#include "battle/DZ_Unit.h"
#include "chat/notice.h"
#include "engine/CommonUtils.h"
#include "platform/app.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role_type.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_scene.h"
#include "shell/tables/staff_ids.h"
#include "shell/wb_game.h"
#include "text/ChineseCharactersConvert.h"
#include "tools/gm/TVW_GM_Unit.h"
#include "tools/gm/gm_staff_classes.h"
#include "ui/hot_keys.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "world/wb_npc.h"

// These globals own the forms, while the menu handler gets raw pointers through AddForm. Releasing
// a form moves the pointer out of its global, so an empty global means the form has to be made and
// registered again.
std::unique_ptr<TVW_GMForm> GMForm;
std::unique_ptr<TZOV_SelForm> ZOV_SelForm;
std::unique_ptr<Twb_TextInputForm> GmTextInputs[3];
// Carries the player id from the first prompt to the second for commands 5, 8 and 10. It lies
// outside GmState, so a new command window does not reset it.
int32_t GmTargetId = 0;
// Keeps the item code between the code prompt and the count prompt, because the request goes out
// only once both are known.
uint16_t GmItemCode = 0;

// Indexed by command number minus one, not by window row: command 19 is entry 18, "地表透明", though
// the window shows it as row 20. Command 22 has no entry, so readers must check the range first.
const char* const GmCommandNames[21] = {
    "禁言",     "解言",         "跳到玩家身边", "断线",     "锁帐号",   "查玩家IP",
    "抓某人到身边", "帮玩家改名字", "查询玩家被锁状况", "关人", "放人",     "要物品",
    "删组织",   "查玩家ID",     "查玩家属性",   "查玩家被关状况", "观战", "解锁",
    "地表透明", "战斗插槽",     "查询实战经验"};

namespace {

constexpr int32_t RowCount = 22;
// The order is fixed by MouseDown, where index 0 jumps and index 1 watches. The length of each
// text also sets how wide its clickable area is in ChoiceAt.
const char* const GmPickerChoices[2] = {"1.跳到玩家身边", "2.观战"};

// The captions by row and class (senior, support, assistant). Rows 19 and
// 21 keep their captions exactly as the staff know them.
struct TRowCaptions {
  const char* Senior;
  const char* Support;
  const char* Assistant;
};
// Entry i is the caption of row i + 1, so moving a line here also means changing RunCommand's
// numbering and Refused's row lists. The captions are text only: whether a row runs is decided by
// Refused, whatever the caption says.
const TRowCaptions RowCaptions[RowCount] = {
    {"禁言", "禁言", "禁言(无此权限)"},
    {"解言", "解言", "解言(无此权限)"},
    {"跳到身边", "跳到身边", "跳到身边"},
    {"断线", "断线", "断线"},
    {"锁帐号", "锁帐号", "锁帐号(无此权限)"},
    {"查询同场景玩家ID", "查询同场景玩家ID", "查询同场景玩家ID"},
    {"查玩家IP", "查玩家IP", "查玩家IP"},
    {"抓某人到身边", "抓某人到身边", "抓某人到身边"},
    {"帮玩家改名字(无此权限)", "帮玩家改名字", "帮玩家改名字(无此权限)"},
    {"查询玩家被锁状况", "查询玩家被锁状况", "查询玩家被锁状况(无此权限)"},
    {"关人", "关人", "关人(无此权限)"},
    {"放人", "放人", "放人(无此权限)"},
    {"要物品", "无", "无"},
    {"删组织", "无", "无"},
    {"查玩家ID", "查玩家ID", "查玩家ID"},
    {"查玩家属性", "查玩家属性", "查玩家属性"},
    {"查玩家被关状况", "查玩家被关状况", "查玩家被关状况"},
    {"观战", "观战", "观战"},
    {"秆玛", "秆玛", "秆玛(无此权限)"},
    {"地表透明", "地表透明", "地表透明"},
    {"驹矮础佳", "驹矮础佳", "驹矮础佳"},
    {"查询实战经验", "查询实战经验", "查询实战经验"},
};

// Gives 0 when there is no own role, so the staff class checks can still be asked.
int32_t OwnId() { return OwnRole ? OwnRoleId() : 0; }

bool RowIn(int32_t Row, std::initializer_list<int32_t> Rows) {
  return std::find(Rows.begin(), Rows.end(), Row) != Rows.end();
}

// A prompt of the tools' own (1-3), made and registered when missing.
Twb_TextInputForm& GmInput(int Number) {
  // Number is 1 to 3 and is not checked; anything else would index outside GmTextInputs.
  std::unique_ptr<Twb_TextInputForm>& input = GmTextInputs[Number - 1];
  if (!input) {
    input = std::make_unique<Twb_TextInputForm>();
    if (MenuHandler) MenuHandler->AddForm(input.get());
  }
  return *input;
}

// The men of the own map in the directory's slot order, the own man
// included.
std::vector<Twb_Man*> MenOfOwnMap() {
  std::vector<Twb_Man*> men;
  const Twb_Man* own = OwnMan();
  if (!wb_Mans || !own) return men;
  for (int i = 0; i < wb_Mans->UsedCount; ++i) {
    Twb_Man* man = wb_Mans->GetMan(i);
    if (man && man->NowMap == own->NowMap) men.push_back(man);
  }
  return men;
}

void FreeAttributeWindow() {
  if (!VW_ShowAtrForm) return;
  if (MenuHandler) {
    MenuHandler->SetFormVisible(VW_ShowAtrForm.get(), false);
    // The global is emptied at once and the handler takes over the ownership, so a second call
    // returns at the first line.
    MenuHandler->ReleaseForm(std::unique_ptr<Twb_GrBasic>(VW_ShowAtrForm.release()));
  } else {
    VW_ShowAtrForm.reset();
  }
}

}  // namespace

TVW_GMForm::TVW_GMForm() : TGmListForm(223) {
  GetLocalIpAddress(FLocalAddress);
  const int32_t id = OwnId();
  const TGmStaffClasses& staff = GmStaffClasses;
  for (const TRowCaptions& row : RowCaptions) {
    // Senior is tested before support, so an id in both classes gets the senior captions; one in
    // neither gets the assistant's.
    const char* caption = staff.IsSenior(id) ? row.Senior : staff.IsSupport(id) ? row.Support : row.Assistant;
    AddLine(GB(caption));
  }
  // Taken once, when the window is made. RunCommand uses this copy for commands 15 and 22, while
  // Refused looks the classes up again at each press.
  FInspector = staff.IsInspector(id) ? 1 : 0;
  // A fresh window starts the settings that outlive it over.
  GmState = TGmState();
  for (int n = 1; n <= 3; ++n) GmInput(n);
}

void TVW_GMForm::PaintHeading() {
  DrawControlText(2, FLeft + 35, FTop + 15, 0, 0x07FF, 0, 300, 20, GB("青岚GM特异功能"), true);
}

// Takes the window row, not the command number: row 19 is the unlock row, which becomes command 18
// in RunCommand. A known local address equal to the office address lifts the class limits; an
// empty one goes on to the class checks.
bool TVW_GMForm::Refused(int32_t Row) const {
  if (!FLocalAddress.empty() && FLocalAddress == GmStaffClasses.OfficeAddress) return false;
  const int32_t id = OwnId();
  const TGmStaffClasses& staff = GmStaffClasses;
  // An observer's other rows do nothing, without a word.
  if (staff.IsObserver(id)) return !RowIn(Row, {3, 6, 7, 16});
  const bool refused = staff.IsSupport(id) ? RowIn(Row, {1, 2, 5, 10, 11, 12, 19})
                                           : RowIn(Row, {1, 2, 5, 9, 10, 11, 12, 19});
  if (refused) Notice("无此权限", 0);
  return refused;
}

// Answer is a member function called with the prompt's result, including a cancelled one, so each
// handler has to test OK itself. Without the shared prompt form nothing is asked and the command
// ends.
void TVW_GMForm::AskId(const char* Prompt, void (TVW_GMForm::*Answer)(bool, int32_t)) {
  if (!TextInputForm) return;
  TextInputForm->ShowNumberInput(
      GB(Prompt), 0, [this, Answer](bool OK, int32_t Value) { (this->*Answer)(OK, Value); },
      TDialogOwner(*this));
}

void TVW_GMForm::RunCommand(int32_t Index) {
  const int32_t row = Index + 1;
  if (row < 1 || row > RowCount || Refused(row)) return;
  // Row 6, the scene list, is extra in the window and gets number 22, and the rows after it move
  // down by one. So row 5 gives 5, row 6 gives 22, row 7 gives 6 and row 22 gives 21.
  const uint8_t command = uint8_t(row <= 5 ? row : row == 6 ? 22 : row - 1);
  FCommand = command;
  switch (command) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 10: case 11: case 18: case 21:
      // IdEntered sends FCommand as the request byte, so the unlock row goes out as 17 and not 18.
      // Watching, which is command 17 itself, never passes through IdEntered.
      if (command == 18) FCommand = 17;
      AskId("请输入玩家ID", &TVW_GMForm::IdEntered);
      break;
    case 9:
    case 16:
      // No player is asked for here, so the command number also fills the id argument.
      if (MsgSender) MsgSender->SendGmCommand(command, command);
      // Without a menu handler this destroys the window at once, so no member may be touched after
      // it.
      Release();
      break;
    case 12:
      AskId("请输入ID", &TVW_GMForm::ItemReceiverEntered);
      break;
    case 13:
    case 14:
      if (TextInputForm)
        TextInputForm->ShowTextInput(
            GB(command == 13 ? "请输入组织名称" : "请输入玩家姓名"),
            [this, command](bool OK, const std::string& Name) {
              command == 13 ? OrgNameEntered(OK, Name) : NameEntered(OK, Name);
            },
            TDialogOwner(*this));
      break;
    case 15:
      if (FInspector)
        AskId("请输入监控时间(分钟)", &TVW_GMForm::MonitorMinutesEntered);
      else
        AskId("请输入玩家ID", &TVW_GMForm::MonitorIdEntered);
      break;
    case 17:
      // Watch is static, so this callback needs no pointer to the window.
      if (TextInputForm)
        TextInputForm->ShowNumberInput(GB("请输入玩家ID"), 0, [](bool OK, int32_t Id) { Watch(OK, Id); },
                                       TDialogOwner(*this));
      break;
    case 19:
      GroundView();
      break;
    case 20:
      if (GmStaffClasses.IsViewStaff(OwnId())) AskId("请输入场次号码", &TVW_GMForm::BattleNumberEntered);
      break;
    case 22:
      if (FInspector) ListSceneMen();
      break;
    default:
      break;
  }
}

// Continues the command kept in FCommand by RunCommand. Commands 5, 8 and 10 need a second answer,
// so they store the id and open another prompt; the others send at once. An id of 0 is accepted, a
// negative one is dropped.
void TVW_GMForm::IdEntered(bool OK, int32_t Id) {
  if (!OK || !MsgSender || Id < 0) return;
  switch (FCommand) {
    case 3:
      // Remembered so that Alt+T can repeat the jump without asking again.
      GmState.FJumpTarget = Id;
      MsgSender->SendGmCommand(Id, 3);
      break;
    case 5:
      GmTargetId = Id;
      AskId("请输入锁帐号时间(分钟)", &TVW_GMForm::LockMinutesEntered);
      break;
    case 8:
      GmTargetId = Id;
      GmInput(1).ShowTextInput(
          GB("请输入新名字"), [this](bool OK, const std::string& Name) { NameEntered(OK, Name); },
          TDialogOwner(*this));
      break;
    case 10:
      GmTargetId = Id;
      AskId("请输入天数(3 or 7)", &TVW_GMForm::DaysEntered);
      break;
    case 21:
      // The battle experience asks with the battle slot's byte.
      MsgSender->SendGmCommand(Id, 20);
      break;
    default:
      MsgSender->SendGmCommand(Id, FCommand);
      break;
  }
}

void TVW_GMForm::LockMinutesEntered(bool OK, int32_t Minutes) {
  // The limit keeps the cast below from wrapping: 65535 passes, while 65536 would go out as 0
  // minutes.
  if (!OK || !MsgSender || Minutes < 0 || Minutes > 65535 || GmTargetId < 0) return;
  MsgSender->SendGmCommandWithValue(GmTargetId, 5, uint16_t(Minutes));
}

void TVW_GMForm::DaysEntered(bool OK, int32_t Days) {
  // The days travel in one byte, so 256 would become 0. The prompt suggests 3 or 7, but any value
  // from 0 to 255 is sent.
  if (!OK || !MsgSender || Days < 0 || Days > 255 || GmTargetId < 0) return;
  MsgSender->SendGmJail(GmTargetId, 10, uint8_t(Days));
}

// First of three steps: receiver, item code, count. A negative receiver is kept here and refused
// only in CountEntered, before anything is sent.
void TVW_GMForm::ItemReceiverEntered(bool OK, int32_t Id) {
  if (!OK) return;
  FItemReceiver = Id;
  GmInput(3).ShowNumberInput(
      GB("请输入物品名称"), 0, [this](bool OK, int32_t Code) { ItemCodeEntered(OK, Code); },
      TDialogOwner(*this));
}

void TVW_GMForm::ItemCodeEntered(bool OK, int32_t Code) {
  if (!OK || Code < 0 || Code > 65535) return;
  GmItemCode = uint16_t(Code);
  GmInput(2).ShowNumberInput(
      GB("请选择数量"), 0, [this](bool OK, int32_t Count) { CountEntered(OK, Count); }, TDialogOwner(*this));
}

void TVW_GMForm::CountEntered(bool OK, int32_t Count) {
  // The code was range checked one prompt earlier; here the count must fit a byte, so 255 is the
  // largest that is sent.
  if (!OK || !MsgSender || Count < 0 || Count > 255 || FItemReceiver < 0) return;
  MsgSender->SendGmCommandWithValueByte(FItemReceiver, 12, GmItemCode, uint8_t(Count));
}

void TVW_GMForm::MonitorMinutesEntered(bool OK, int32_t Minutes) {
  // No number (or a negative one) is no interval: the flow ends here, before
  // the monitor is aimed or anything is sent.
  if (!OK || Minutes < 0) return;
  GmState.FMonitorMinutes = Minutes;
  GmInput(2).ShowNumberInput(
      GB("    请输入玩家ID        （Monitor）"), 0, [this](bool OK, int32_t Id) { MonitorIdEntered(OK, Id); },
      TDialogOwner(*this));
}

void TVW_GMForm::MonitorIdEntered(bool OK, int32_t Id) {
  if (!OK) return;
  // The monitor is on and aimed before a broken id is refused.
  if (Form1) Form1->FGmReportOn = 1;
  GmState.FMonitorTarget = Id;
  if (MsgSender && Id >= 0) MsgSender->SendGmCommand(Id, 15);
}

void TVW_GMForm::BattleNumberEntered(bool OK, int32_t Number) {
  if (!OK || !MsgSender || Number < 0 || Number > 65535) return;
  // The battle number takes the place of the player id in this request, and the query for the same
  // battle follows it.
  MsgSender->SendGmCommand(Number, 20);
  MsgSender->SendBattleInfoQuery(3, Number);
}

void TVW_GMForm::NameEntered(bool OK, const std::string& Name) {
  if (!OK || !MsgSender || GmTargetId < 0) return;
  // The request below carries only the target and the command, so the name has to be stored first.
  GmState.FText = Name;
  MsgSender->SendGmCommand(GmTargetId, FCommand);
}

void TVW_GMForm::OrgNameEntered(bool OK, const std::string& Name) {
  if (!OK || !MsgSender || GmTargetId < 0) return;
  MsgSender->SendGmCommandText(GmTargetId, 13, Name);
}

void TVW_GMForm::GroundView() {
  // Recorded because nothing is sent for this command; Alt+Z reads the number here and calls
  // ToggleGroundView again.
  if (MenuHandler) MenuHandler->FGmCommand = 19;
  ToggleGroundView();
}

// Two independent rights: view staff switch the name labels, inspectors the scene objects and
// ground NPCs, and an id in both classes switches all of them. Each call inverts the present
// state, so a second call restores it.
void ToggleGroundView() {
  const int32_t id = OwnId();
  if (GmStaffClasses.IsViewStaff(id)) GmNameLabelsLow = GmNameLabelsLow ? 0 : 1;
  if (!GmStaffClasses.IsInspector(id)) return;
  if (SceneHandle) SceneHandle->FShowObjects = !SceneHandle->FShowObjects;
  GmHideGroundNpcs = GmHideGroundNpcs ? 0 : 1;
  if (NPCManager) NPCManager->RefreshVisibility();
}

void TVW_GMForm::ListSceneMen() {
  TVW_ShowAtrForm& form = TVW_ShowAtrForm::Open();
  // Open may be called while the window still holds an earlier list, so the old lines go first;
  // otherwise row numbers would no longer match positions in MenOfOwnMap.
  form.ClearLines();
  for (Twb_Man* man : MenOfOwnMap())
    form.AddLine(GB("玩家ID:") + std::to_string(man->FId) + GB("  际嘿:") + man->GetName());
  form.ShowWindow();
}

void TVW_GMForm::Watch(bool OK, int32_t PlayerId) {
  if (!OK) return;
  if (MenuHandler) {
    // Kept so that Alt+Z can start the same watch again, through the branch for command 17 in
    // RepeatGmCommand.
    MenuHandler->FGmTarget = PlayerId;
    MenuHandler->FGmCommand = 17;
  }
  // PrepareBattle works on a copy, so the message below carries the id that was asked for.
  int32_t target = PlayerId;
  if (SceneCtrl) SceneCtrl->PrepareBattle(target, 1, 6, 2, 1, 0);
  if (!MsgSender) return;
  uint8_t setUp[6] = {};
  int32_t number = 0, seed = 0;
  if (DZ) {
    // Read after PrepareBattle, so the message reports the battle's values as that call leaves
    // them. The bytes go out in this order, so it must not change; without a battle unit they all
    // stay 0, as do number and seed.
    const uint8_t values[6] = {DZ->FReqFlag,   DZ->FReqOption,  DZ->FReqTargetIsPlayer,
                               DZ->FBattleKind, DZ->FReqSubKind, DZ->FReqMode};
    std::copy(std::begin(values), std::end(values), setUp);
    number = DZ->FBattleNumber;
    seed = DZ->FBattleSeed;
  }
  MsgSender->SendStartBattle(PlayerId, setUp, number, seed, 0, 0);
}

void TVW_GMForm::Release() {
  if (!GMForm) return;
  if (MenuHandler) {
    MenuHandler->SetFormVisible(GMForm.get(), false);
    // Freed at the next flush: the release may come from the window's own
    // press.
    MenuHandler->ReleaseForm(std::unique_ptr<Twb_GrBasic>(GMForm.release()));
  } else {
    GMForm.reset();
  }
}

void OpenGmWindow() {
  // Switched off at every opening, also when the window already exists; MonitorIdEntered switches
  // it on again.
  if (Form1) Form1->FGmReportOn = 0;
  if (!GMForm) {
    GMForm = std::make_unique<TVW_GMForm>();
    if (MenuHandler) MenuHandler->AddForm(GMForm.get());
  }
  GMForm->ShowWindow();
}

// --- The attribute window's picker -------------------------------------------

void TVW_ShowAtrForm::RowClicked(int32_t Index) {
  if (!ZOV_SelForm) {
    ZOV_SelForm = std::make_unique<TZOV_SelForm>();
    if (MenuHandler) MenuHandler->AddForm(ZOV_SelForm.get());
  }
  const std::vector<Twb_Man*> men = MenOfOwnMap();
  // An index outside the list leaves the earlier target in place, and the picker still opens.
  if (Index >= 0 && size_t(Index) < men.size()) GmState.FPickTarget = men[size_t(Index)]->FId;
  ZOV_SelForm->ShowWindow();
}

TZOV_SelForm::TZOV_SelForm() {
  SetBounds(330, 150, 196, 144);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("add004");
  FCloseButton = new Twb_Button(this);
  FCloseButton->FPicture = MenuPictureNumber(IsSimplifiedChinese(false) ? "flw003s" : "flw003");
  // The 8 taken off equals the border width set above, which puts the button at 58, 92.
  FCloseButton->SetBounds(66 - 8, 100 - 8, 48, 20);
  FCloseButton->OnMouseDown = [this] { Close(); };
}

void TZOV_SelForm::ShowWindow() {
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  // Close has to undo this before the form is handed over for release.
  MenuHandler->SetModal(true, this);
}

// Coordinates are absolute and made relative to the form here. The choices cover y 45 to 61 and 68
// to 84, so the gap between them gives -1. Paint draws at the same offsets, so both must change
// together.
int32_t TZOV_SelForm::ChoiceAt(int32_t X, int32_t Y) const {
  const int32_t x = X - FLeft, y = Y - FTop;
  for (int32_t i = 0; i < 2; ++i) {
    // Twelve pixels per byte, counted from the form's left edge and not from the text's start at
    // 28. With two bytes per Chinese character, "2.观战" has 6 bytes and ends at x 72.
    const int32_t right = 12 * int32_t(GB(GmPickerChoices[i]).size());
    if (x >= 28 && x <= right && y >= 45 + 23 * i && y <= 61 + 23 * i) return i;
  }
  return -1;
}

void TZOV_SelForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t choice = ChoiceAt(X, Y);
  const int32_t target = GmState.FPickTarget;
  if (choice == 0 && MsgSender && target >= 0) MsgSender->SendGmCommand(target, 3);
  if (choice == 1) TVW_GMForm::Watch(true, target);
  // With or without a choice the picker, the attribute window and the
  // command window all go.
  Close();
  FreeAttributeWindow();
  TVW_GMForm::Release();
}

void TZOV_SelForm::Close() {
  // Once released, the global no longer points here, so a repeated call does nothing instead of
  // handing the form over twice.
  if (ZOV_SelForm.get() != this) return;
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->SetFormVisible(this, false);
    MenuHandler->ReleaseForm(std::unique_ptr<Twb_GrBasic>(ZOV_SelForm.release()));
  } else {
    ZOV_SelForm.reset();
  }
}

void TZOV_SelForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, false);
  DrawControlText(0, FLeft + 38, FTop + 20, 0, 31, 0, 192, 12, GB("请选择此特殊功能"), true);
  // Uses the same test as a press, so the highlighted line is the one a click would take. Without
  // a menu handler -1 matches no line.
  const int32_t hovered = MenuHandler ? ChoiceAt(MenuHandler->FMouseX, MenuHandler->FMouseY) : -1;
  for (int32_t i = 0; i < 2; ++i)
    DrawControlText(0, FLeft + 28, FTop + 45 + 23 * i, 0, i == hovered ? 0xF800 : 31, 0, 196, 16,
                    GB(GmPickerChoices[i]), true);
}

// --- Keys ----------------------------------------------------------------------

namespace {

// F9: a game master of a list class opens the command window.
THotKeyResult GmWindowKey(uint16_t, uint8_t) {
  if (!GmKeyAllowed() || !GmStaffClasses.InListClass(OwnId())) return THotKeyResult::Pass;
  OpenGmWindow();
  return THotKeyResult::Stop;
}

// Alt+T: the last jump again, while the command window lives.
THotKeyResult JumpAgainKey(uint16_t, uint8_t) {
  if (!OwnRole || !OwnRoleGameMaster() || !SceneCtrl) return THotKeyResult::Pass;
  // A target of 0 means no jump yet. Making a new window clears it, and the key is still consumed
  // when nothing is sent.
  if (GMForm && GmState.FJumpTarget != 0 && MsgSender) MsgSender->SendGmCommand(GmState.FJumpTarget, 3);
  return THotKeyResult::Stop;
}

// Alt+Z: the last game-master request again, as the window manager keeps
// it, named in the notice by the command's name.
THotKeyResult RepeatGmCommand(uint16_t, uint8_t) {
  if (!GmKeyAllowed() || !MenuHandler) return THotKeyResult::Pass;
  Twb_MenuHandler& m = *MenuHandler;
  const uint8_t command = m.FGmCommand;
  std::string notice = GB("使用了GM 特异功能 ");
  // Only numbers 1 to 21 have a name; for 0 or 22 the notice would hold just its opening words.
  if (command >= 1 && command <= std::size(GmCommandNames)) notice += GB(GmCommandNames[command - 1]);
  // SendGmRepeat gets the first try. Only when it returns false, or there is no sender, do the
  // branches below handle 10, 17 and 19 here; other commands then end without a notice.
  if (MsgSender && MsgSender->SendGmRepeat(command, m.FGmTarget, uint16_t(m.FGmValue), m.FGmText,
                                           m.FGmChar, GmKeyAllowed(true))) {
    Notice(notice, 2);
  } else if (command == 10) {
    Notice(notice, 2);
    if (MsgSender) MsgSender->SendGmCommandWithValue(m.FGmTarget, 10, uint16_t(m.FGmValue));
  } else if (command == 17) {
    Notice(notice, 2);
    TVW_GMForm::Watch(true, m.FGmTarget);
  } else if (command == 19) {
    Notice(notice, 2);
    ToggleGroundView();
  }
  return THotKeyResult::Continue;
}

}  // namespace

// The handlers check the rights at each press, so the keys can be registered before any role
// exists.
void RegisterGmHotKeys(THotKeyTable& Keys) {
  Keys.Register({"gm window", THotKeyRow::F9, VK_F9, VK_F9, 0, GmWindowKey});
  Keys.Register({"gm jump again", THotKeyRow::AltT, 'T', 'T', ssAlt, JumpAgainKey});
  Keys.Register({"repeat gm command", THotKeyRow::AltZ, 'Z', 'Z', ssAlt, RepeatGmCommand});
}
