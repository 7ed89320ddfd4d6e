// The portable bank, logistics and escort menus: one design, three option
// tables.
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/effect_services.h"
#include "skills/advanced/HighLevelSkill.h"
#include "trade/bank.h"
#include "trade/jobs.h"
#include "ui/form_slot.h"
#include "ui/wb_menu_pictures.h"

// Shows three text menus that differ only in title, option texts and actions. TPortableMenu draws
// the lines, finds the one under the mouse and handles the click; each derived class turns an
// option index into an action through OptionAction and gives up its own global slot in Close. A
// click fetches the action first, then closes the menu and runs the action, so the actions work
// only on global handles and never on the menu.
std::unique_ptr<Tpelk_VIBank> VIBank;
std::unique_ptr<Tpelk_VIExpress> VIExpress;
std::unique_ptr<Tpelk_VIBodyGuard> VIBodyGuard;

namespace {

constexpr int32_t PortableLineLeft = 80, PortableLineTop = 100, PortableLineStep = 28;
constexpr TColor565 PortableTitleColour = 0x07E0, PortableHover = 0xF800, PortableLine = 0xFFFF;

// The option texts are GB at run time; their widths count GB bytes.
int32_t PortableLineBytes(const char* Utf8) { return int32_t(GB(Utf8).size()); }

// The paced options run only while the own character's pacing allows.
bool PortablePaceAllows() { return OwnRole && OwnRole->ThrottleAction(); }

// The express storage's players, with the permission mode the answer reads.
void AskDepositPlayers(uint8_t Mode) {
  // Adding, cancelling and listing authorised players all send this same request; the mode 1, 2 or
  // 3 kept in HighLevelSkill is what tells them apart when the answer arrives.
  if (MsgSender) MsgSender->RequestDepositPlayers();
  if (HighLevelSkill) HighLevelSkill->FDepositMode = Mode;
}

}  // namespace

// Taking out money (0) and collecting stored items (1) send the same account request, and only
// FMode separates them.
void RequestBankAccountFor(int32_t Mode) {
  if (MsgSender) MsgSender->RequestBankAccount();
  GetBankHandle().FMode = Mode;
}

// Keeps the bare pointers, so the title and option texts have to outlive the menu, as string
// literals do. They are converted to GB at each use.
TPortableMenu::TPortableMenu(const char* Title, std::vector<const char*> Options)
    : FTitle(Title), FOptions(std::move(Options)) {
  SetBounds(92, 12, 599, 422);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("alf001");
  SetVisible(false);
}

void TPortableMenu::Open() {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

// The clickable width follows the text at 10 pixels per GB byte. The bank's second option has 20
// bytes, so it reaches from FLeft + 80 to FLeft + 270 and from FTop + 128 to FTop + 141, both ends
// included. The space between two lines gives -1.
int32_t TPortableMenu::OptionAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < int32_t(FOptions.size()); ++i) {
    const int32_t top = FTop + PortableLineTop + PortableLineStep * i;
    const int32_t right = FLeft + 70 + 10 * PortableLineBytes(FOptions[size_t(i)]);
    if (X >= FLeft + PortableLineLeft && X <= right && Y >= top && Y <= top + 13) return i;
  }
  return -1;
}

void TPortableMenu::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(2, FLeft + 221, FTop + 50, 0, PortableTitleColour, 0, 154, 16, GB(FTitle), true);
  // Paint and MouseDown share OptionAt, so the coloured line is the one a click will run.
  const int32_t hovered = MenuHandler ? OptionAt(MenuHandler->FMouseX, MenuHandler->FMouseY) : -1;
  for (int32_t i = 0; i < int32_t(FOptions.size()); ++i) {
    const std::string text = GB(FOptions[size_t(i)]);
    DrawControlText(0, FLeft + PortableLineLeft, FTop + PortableLineTop + PortableLineStep * i, 0,
                    i == hovered ? PortableHover : PortableLine, 0, 10 * int32_t(text.size()), 16, text,
                    true);
  }
}

void TPortableMenu::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t option = OptionAt(X, Y);
  if (option < 0) return;
  // Has to be fetched before Close, which disposes of this menu. The local copy stays valid
  // afterwards, but no member may be touched once Close has run.
  const std::function<void()> action = OptionAction(option);
  // An empty function means refused for now, and the menu stays open. The leave options return a
  // lambda that does nothing, which isn't empty, so they do close the menu.
  if (!action) return;
  Close();
  action();
}

Tpelk_VIBank::Tpelk_VIBank()
    : TPortableMenu("便 利 钱 庄",
                    {"1. 我想把辛苦赚的钱存起来.", "2. 我想提领一些现金.", "3. 我想寄放物品到钱庄",
                     "4. 我想领取寄放的物品", "5. 我想汇钱给别人", "6. 我想要离开"}) {}

// Index is the position in the constructor's option list, counted from 0, so the cases must follow
// any change of order there. The default takes the last option, leaving.
std::function<void()> Tpelk_VIBank::OptionAction(int32_t Index) {
  switch (Index) {
    case 0: return [] { GetBankHandle().AskDeposit(); };
    case 1: return [] { RequestBankAccountFor(0); };
    case 2:
      if (!PortablePaceAllows()) return nullptr;
      return [] { GetBankHandle().OpenItemWindow(); };
    case 3:
      if (!PortablePaceAllows()) return nullptr;
      return [] { RequestBankAccountFor(1); };
    case 4: return [] { GetBankHandle().AskRemitName(); };
    default: return [] {};
  }
}

void Tpelk_VIBank::Close() { DisposeFormSlot(VIBank, this); }

Tpelk_VIExpress::Tpelk_VIExpress()
    : TPortableMenu("随 身 物 流",
                    {"1. 存放物品.", "2. 授权可领取物品的玩家.", "3. 取消授权可领取物品的玩家",
                     "4. 领取其他玩家寄放的物品", "5. 查询已寄放物品", "6. 查询授权人名单",
                     "7. 我想要离开"}) {}

// None of these options asks the pacing test, so each click closes the menu and runs its action.
std::function<void()> Tpelk_VIExpress::OptionAction(int32_t Index) {
  switch (Index) {
    case 0: return [] { if (MsgSender) MsgSender->SendDepositItems(); };
    case 1: return [] { AskDepositPlayers(1); };
    case 2: return [] { AskDepositPlayers(2); };
    case 3: return [] { if (MsgSender) MsgSender->SendCollectDepositedItems(); };
    case 4: return [] { if (MsgSender) MsgSender->RequestDepositedItems(); };
    case 5: return [] { AskDepositPlayers(3); };
    default: return [] {};
  }
}

void Tpelk_VIExpress::Close() { DisposeFormSlot(VIExpress, this); }

Tpelk_VIBodyGuard::Tpelk_VIBodyGuard()
    : TPortableMenu("随 身 镖 局",
                    {"1. 我想托镖 可以帮我处理一下吗?", "2. 请问有托运给我的物品吗?", "3. 我想要离开"}) {}

std::function<void()> Tpelk_VIBodyGuard::OptionAction(int32_t Index) {
  switch (Index) {
    case 0:
      if (!PortablePaceAllows()) return nullptr;
      return [] {
        // Cleared before the consign window opens, and only on this path; asking for goods leaves
        // the flag alone.
        if (CommandForm) CommandForm->FItemWindowAllowed = 0;
        CreateWhenMissing(VW_BodyGaurdHandle, uint8_t(1)).OpenConsign();
      };
    case 1:
      if (!PortablePaceAllows()) return nullptr;
      // Uses the same handle slot as consigning but passes 2 where that passes 1.
      return [] { CreateWhenMissing(VW_BodyGaurdHandle, uint8_t(2)).RequestGoods(); };
    default: return [] {};
  }
}

void Tpelk_VIBodyGuard::Close() { DisposeFormSlot(VIBodyGuard, this); }
