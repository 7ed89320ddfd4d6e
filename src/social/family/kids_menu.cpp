/*
 * Shows twelve entries for the player's own child and carries out the one pressed. A press goes
 * from MouseDown through EntryAt to Choose, which checks the child's state in ChildManager and
 * then opens a page, a server list or a prompt, or sends a request. Renaming and picking a nanny
 * finish later: the prompt calls RenameAnswer through the global KidsMenu, the cursor calls the
 * static PickNanny. Close normally gives the form away for disposal, so nothing may use the menu
 * after it.
 */
#include "social/family/kids_menu.h"

#include <cmath>

#include "chat/wb_noteform.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "social/family/child_menu.h"
#include "social/family/children.h"
#include "ui/server_lists.h"
#include "ui/ui_colours.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

// Owns the open menu until Close. It stays set while the rename prompt is up, though the menu is
// hidden then.
std::unique_ptr<TDorv_KidsMenu> KidsMenu;

namespace {

// The entries, in menu order; also the child menu's page titles.
const char* const kChildFunctionNames[TDorv_KidsMenu::Entries] = {
    "小孩状况", "装备物品", "贩卖物品", "练习技能", "放置物品", "更改名字",
    "技能列表", "购买物品", "战斗辅助", "保留资源", "取出物品", "更换保姆"};

constexpr int32_t kColumnLeft[2] = {45, 175};
constexpr int32_t kEntryTop = 80, kEntryStep = 50, kEntryWidth = 93, kEntryHeight = 42;
constexpr int32_t kSkillListRequest = 13, kRenameRequest = 12, kNannyRequest = 22;
constexpr int32_t kNoControlMap = 1802;
constexpr int32_t kTargetCursor = 6;
constexpr TColor565 kEntryColour = 0x07FF, kHoverBack = 0x001F;

void KidsNotice(const char* Text) {
  if (NoteForm) NoteForm->AddNotice(GB(Text), 0);
}

// The item pages show the child's bag without its gaps.
void CompactOwnChildBag() {
  if (ChildManager) ChildManager->CompactBag();
}

// Entries that the child riding or aboard, or the map barring it, refuses.
bool AllowedWhileCarried(int32_t N) { return N == 1 || N == 2 || N == 6 || N == 7; }
// Entries that need the child free of any work or outing.
bool NeedsFreeChild(int32_t N) {
  // Entry 2 is also among those allowed while carried, so aboard a ship it passes that check and
  // can still be refused here.
  return N == 2 || N == 3 || N == 5 || N == 8 || N == 11 || N == 12;
}

}  // namespace

TDorv_KidsMenu::TDorv_KidsMenu() {
  SetBounds(280, 65, 317, 449);
  SetBorderWidth(0);
  FPicture = MenuPictureNumber("lote04");
  FButtonPicture = MenuPictureNumber("Child01");
  CloseButton = new Twb_CloseButton(this);
  CloseButton->FPicture = MenuPictureNumber("cls002");
  CloseButton->SetBounds(289, 12, 16, 16);
  CloseButton->OnMouseDown = [this] { Close(); };
}

// The captions are filled here, not in the constructor. Without a handler the menu gets its texts
// but isn't shown.
void TDorv_KidsMenu::Open() {
  for (int32_t k = 0; k < Entries; ++k) FTexts[k] = GB(kChildFunctionNames[k]);
  if (!MenuHandler) return;
  MenuHandler->ShowForm(this);
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

// Modality is lifted before the form goes. When the global owns this menu, release() empties
// KidsMenu before DisposeForm gets the raw pointer, so later checks see it closed at once. A menu
// held by someone else is only taken off the handler and stays with its owner.
void TDorv_KidsMenu::Close() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  SetVisible(false);
  if (KidsMenu.get() == this) {
    if (MenuHandler)
      MenuHandler->DisposeForm(KidsMenu.release());
    else
      KidsMenu.reset();
  } else if (MenuHandler) {
    MenuHandler->RemoveForm(this);
  }
}

// Works in client coordinates, with both edges of a button included. Point 268, 372 gives y = 372
// - 80 = 292: row 5, remainder 42, right column, so 6 + 5 + 1 = 12. The test for y < 0 must come
// first, as -1 / 50 is 0 and would count as the first row.
int32_t TDorv_KidsMenu::EntryAt(int32_t X, int32_t Y) const {
  const TPoint o = GetClientOrigin();
  const int32_t x = X - o.X, y = Y - o.Y - kEntryTop;
  if (y < 0 || y % kEntryStep > kEntryHeight || y / kEntryStep >= Entries / 2) return 0;
  for (int32_t column = 0; column < 2; ++column)
    if (x >= kColumnLeft[column] && x <= kColumnLeft[column] + kEntryWidth)
      return column * (Entries / 2) + y / kEntryStep + 1;
  return 0;
}

void TDorv_KidsMenu::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t n = EntryAt(X, Y);
  if (n) Choose(n);
}

void TDorv_KidsMenu::Choose(int32_t N) {
  const TDorv_ChildMan* child = ChildManager ? ChildManager->FOwnChild : nullptr;
  // The menu reads the own child's state; with the child gone from the map
  // there is nothing to act on.
  if (!child) return Close();
  const bool carried = child->CartId != 0 || child->BoatId != 0 ||
                       (SceneCtrl && SceneCtrl->FMapNo == kNoControlMap);
  if (carried && !AllowedWhileCarried(N)) {
    KidsNotice("目前状态，无法使用此指令");
    return Close();
  }
  if (NeedsFreeChild(N) && child->Mode >= 1 && child->Mode <= 7) {
    KidsNotice(child->Mode == 7 ? "请先停止小孩做技能状态" : "目前状态，无法使用此指令");
    return Close();
  }
  if (N == 6) {
    // Only hidden: the rename answer closes the menu.
    SetVisible(false);
    // The menu must stop being modal before the prompt opens, but it must stay alive to receive
    // the answer.
    if (MenuHandler) MenuHandler->SetModal(false, this);
    if (TextInputForm)
      TextInputForm->ShowTextInput(GB("请输入小孩的名字"), [](bool OK, const std::string& Text) {
        if (KidsMenu) KidsMenu->RenameAnswer(OK, Text);
      });
    return;
  }
  // From here on only N is used, because the menu may be gone. Closing first also clears the way
  // for the window or the target pick that follows.
  Close();
  switch (N) {
    case 1: OpenChildMenuPage(1); break;
    case 2: CompactOwnChildBag(); OpenChildMenuPage(3); break;
    case 3: CompactOwnChildBag(); OpenChildMenuPage(4); break;
    case 4: OpenServerListPopup(255, 112, std::string()); break;
    case 5: OpenChildMenuPage(5); break;
    case 7: if (MsgSender) MsgSender->SendChildCommand(kSkillListRequest, std::string()); break;
    case 8: OpenServerListPopup(255, 111, std::string()); break;
    case 9: OpenServerListPopup(255, 113, std::string()); break;
    case 10: OpenChildMenuPage(7); break;
    case 11: CompactOwnChildBag(); OpenChildMenuPage(6); break;
    case 12:
      if (MouseCursor) {
        MouseCursor->SetShape(kTargetCursor);
        MouseCursor->BeginTargetPick([] { TDorv_KidsMenu::PickNanny(); });
      }
      break;
    default: break;
  }
}

void TDorv_KidsMenu::RenameAnswer(bool OK, const std::string& Text) {
  if (OK && !Text.empty()) {
    // With no stage controller to judge the name, it counts as refused.
    if (StageCtrl && StageCtrl->IsNameAllowed(Text)) {
      if (MsgSender) MsgSender->SendChildCommand(kRenameRequest, Text);
    } else {
      KidsNotice("请输入适当的文字");
    }
  }
  Close();
}

void TDorv_KidsMenu::PickNanny() {
  const Twb_Man* man = MenuHandler ? dynamic_cast<Twb_Man*>(MenuHandler->FHovered.MapObject()) : nullptr;
  const Twb_Man* own = OwnMan();
  if (!man || !own || !OwnRole) return;
  const double dx = man->FPosX - own->FPosX, dy = man->FPosY - own->FPosY;
  // Rounded before the comparison: 150.4 becomes 150 and is near enough, 151 is too far. The
  // spouse check comes first, so a distant stranger gets the spouse notice.
  const double distance = std::nearbyint(std::sqrt(dx * dx + dy * dy));
  if (man->FId != OwnRole->FSpouseId) return KidsNotice("对方不是你的配偶");
  if (distance > NannyReach) return KidsNotice("距离太远");
  std::string payload;
  RecordWriter(payload).I32(man->FId);
  if (MsgSender) MsgSender->SendChildCommand(kNannyRequest, payload);
  if (CommandForm) CommandForm->FTargetPlayerId = man->FId;
}

void TDorv_KidsMenu::Paint() {
  const TPoint o = GetClientOrigin();
  // The background is 449 high but drawn as 400: its top 350 rows, then rows 399 to 448 directly
  // below, leaving out the 49 between.
  DrawMenuPictureRect(FPicture, o.X, o.Y, TRect{0, 0, FWidth, 350}, false);
  DrawMenuPictureRect(FPicture, o.X, o.Y + 350, TRect{0, 399, FWidth, 449}, false);
  const int32_t title = MenuPictureNumber("Life01");
  DrawMenuPictureRect(title, o.X + 69, o.Y + 27, TRect{0, 0, 150, 40}, true);
  DrawMenuPictureRect(title, o.X + 219, o.Y + 27, TRect{300, 0, 324, 40}, true);
  DrawControlText(0, o.X + 112, o.Y + 37, 0, UiColour::Yellow, 0, 200, 16, GB("小孩功能表"), true);
}

void TDorv_KidsMenu::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  const int32_t hovered =
      Handler.FHovered.Control() == this ? EntryAt(Handler.FMouseX, Handler.FMouseY) : 0;
  const TPoint o = GetClientOrigin();
  for (int32_t n = 1; n <= Entries; ++n) {
    // The inverse of EntryAt, so both must change together: entry 8 gives column 7 / 6 = 1 and row
    // 7 % 6 = 1, which is 175, 130.
    const int32_t x = o.X + kColumnLeft[(n - 1) / (Entries / 2)];
    const int32_t y = o.Y + kEntryTop + kEntryStep * ((n - 1) % (Entries / 2));
    const int32_t frame = n == hovered ? kEntryWidth : 0;
    DrawMenuPictureRect(FButtonPicture, x, y, TRect{frame, 0, frame + kEntryWidth, kEntryHeight}, true);
    DrawControlText(0, x + 16, y + 13, 0, kEntryColour, n == hovered ? kHoverBack : 0, 200, 16,
                    FTexts[n - 1], n != hovered);
  }
  PaintChildren(Handler);
}
