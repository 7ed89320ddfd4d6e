/*
 * Turns map clicks, text answers and menu choices into item actions: placing objects, fireworks,
 * wishes, bounties, travel and throwing. Each placement function hands a constant table entry to
 * one shared routine, which checks ground, spacing and distance before sending a request. The
 * answer functions run once an input form or menu has a result, and act on the own role, the
 * message sender or the cursor. The global cursor ties these steps together, since its marked
 * shortcut slot tells which entry the item came from, with 255 meaning none.
 */
#include "items/item_placement.h"

#include <cstdlib>

#include "chat/notice.h"
#include "engine/wb_file.h"
#include "frame/wb_commandform.h"
#include "text/trim_text.h"
#include "items/shortcut_use.h"
#include "items/wb_itemform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/game_input.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// A thrown item's refusals by blocking state 1-4 and its cursor.
struct TThrownItem {
  uint16_t Code;
  const char* Refusals[4];
  const char* Cursor;
};

constexpr TThrownItem kThrownItems[] = {
    {58107, {"骑马不能进行雪球pk", "坐马车不能进行雪球pk", "航海不能进行雪球pk", "目前状态不能进行雪球pk"},
     "cursor\\cur60_02.ani"},
    {58109, {"骑马不能放鞭炮", "坐马车不能放鞭炮", "航海不能放鞭炮", "目前状态不能放鞭炮"}, "cursor\\cur63_02.ani"},
    {58465, {"骑马不能丢水球", "坐马车不能丢水球", "航海不能丢水球", "目前状态不能丢水球"}, "cursor\\cur68_02.ani"},
};

// Returns a pointer into the constant table, so it stays valid for the whole run; an unknown code
// gives nullptr.
const TThrownItem* FindThrownItem(uint16_t Code) {
  for (const TThrownItem& t : kThrownItems)
    if (t.Code == Code) return &t;
  return nullptr;
}

// One kind of placed object: its notices and request. The spacing test
// counts every placed object, whatever its kind.
struct TPlacement {
  const char* PlaceRefusal;    // a blocked ground cell
  const char* SpacingRefusal;  // too close to another placed object
  bool BothAxesFar;            // too far only when both offsets exceed 100
  uint8_t SubCode;
  enum TEnd : uint8_t { EndCursor, ClearMarkedThenEnd, ClearMarkedEndAlways } End;
};

constexpr TPlacement kCampFire{"此地不能生火", "此地不能生火", true, 16, TPlacement::EndCursor};
constexpr TPlacement kPumpkin{"此地不能种南瓜", "南瓜之间不能太靠近", false, 90,
                              TPlacement::ClearMarkedThenEnd};
constexpr TPlacement kPeaceTree{"此地不能种", "树之间不能太靠近", false, 90,
                                TPlacement::ClearMarkedEndAlways};
constexpr TPlacement kSnowman{"此地不能堆雪人", "雪人之间不能太靠近", false, 90,
                              TPlacement::ClearMarkedThenEnd};
constexpr TPlacement kSandCastle{"此地不能堆沙堡", "沙堡之间不能太靠近", false, 90,
                                 TPlacement::ClearMarkedThenEnd};

void EndCursorMode() {
  if (MouseCursor) MouseCursor->CancelMode();
}

// The clicked point in map pixels: the map view's offset plus the mouse.
void ClickedPoint(int32_t& X, int32_t& Y) {
  X = (MapCtrl ? MapCtrl->FViewLeft : 0) + (MenuHandler ? MenuHandler->FMouseX : 0);
  Y = (MapCtrl ? MapCtrl->FViewTop : 0) + (MenuHandler ? MenuHandler->FMouseY : 0);
}

// Ground cells are 16 pixels; the division truncates toward zero. Without a
// ground every cell counts as blocked.
bool CellBlocked(int32_t CellX, int32_t CellY) {
  return !MirtDraw || MirtDraw->IsCellBlocked(CellX, CellY);
}

// Runs its checks in a fixed order and stops at the first refusal, which shows one notice and ends
// the cursor mode. Nothing is sent and no shortcut is cleared unless all checks pass.
void Place(const TPlacement& What) {
  int32_t x = 0, y = 0;
  ClickedPoint(x, y);
  const int32_t cx = x / 16, cy = y / 16;
  // Tests a strip one cell wide and six high, starting with the clicked cell. A click at y = 330
  // gives cy = 20, so rows 18 to 23 must all be free.
  for (const int32_t dy : {0, -2, -1, 1, 2, 3}) {
    if (CellBlocked(cx, cy + dy)) {
      Notice(What.PlaceRefusal);
      EndCursorMode();
      return;
    }
  }
  // Spacing is tested on the pixel position, not the cell.
  if (ItemNpcManager && ItemNpcManager->IsPointBlocked(x, y)) {
    Notice(What.SpacingRefusal);
    EndCursorMode();
    return;
  }
  const Twb_Man* own = OwnMan();
  // Widening to 64 bits before subtracting keeps the difference from overflowing. Without an own
  // figure both offsets are 0, so the distance check passes.
  const int64_t dx = own ? std::llabs(int64_t(own->GetX()) - x) : 0;
  const int64_t dy = own ? std::llabs(int64_t(own->GetY()) - y) : 0;
  // With dx = 150 and dy = 40 a camp fire is still accepted, while the other kinds are refused as
  // too far. An offset of exactly 100 is near enough for either rule.
  const bool far = What.BothAxesFar ? dx > 100 && dy > 100 : dx > 100 || dy > 100;
  if (far) {
    Notice("距离太远");
    EndCursorMode();
    return;
  }
  // The payload holds only the point, so the four kinds sharing sub-code 90 send the same bytes
  // for the same click.
  if (MsgSender)
    MsgSender->SendActivityCommand(
        What.SubCode, Twb_MsgSender::WordToLEBytes2(x) + Twb_MsgSender::WordToLEBytes2(y));
  // Copied before the cursor mode ends, so the clearing below uses the slot that was marked for
  // this placement.
  const uint8_t marked = MouseCursor ? MouseCursor->FShortcutSlot : 255;
  switch (What.End) {
    case TPlacement::EndCursor: EndCursorMode(); return;
    case TPlacement::ClearMarkedThenEnd:
      // From the inventory (no marked entry) the cursor mode stays.
      if (marked == 255) return;
      if (OwnRole) OwnRole->ClearShortcut(marked);
      EndCursorMode();
      return;
    case TPlacement::ClearMarkedEndAlways:
      if (marked != 255 && OwnRole) OwnRole->ClearShortcut(marked);
      EndCursorMode();
      return;
  }
}

}  // namespace

void PlaceCampFire() { Place(kCampFire); }
void GrillMeatPicked() {}
void PlacePumpkin() { Place(kPumpkin); }
void PlacePeaceTree() { Place(kPeaceTree); }
void PlaceSnowman() { Place(kSnowman); }
void PlaceSandCastle() { Place(kSandCastle); }

// Cancelling writes the firework back into its marked shortcut slot; confirming with text uses the
// item with the same code, durability 0 and 200 charges.
void FireworkTextAnswered(bool OK, const std::string& Text) {
  if (!OK) {
    const uint8_t marked = MouseCursor ? MouseCursor->FShortcutSlot : 255;
    if (marked < Twb_Role::ShortcutSlots && OwnRole) {
      TShortcutSlot& slot = OwnRole->FShortcuts[marked];
      // The slot field is signed 16-bit, so 37012 is stored as -28524; compare it through
      // uint16_t.
      slot.ItemId = int16_t(uint16_t(37012));
      slot.Durability = 0;
      slot.Charges = 200;
      slot.Set = 1;
    }
    return;
  }
  if (Text.empty() || !CommandForm) return;
  // Stored first so the text is already in place when UseAreaItem runs.
  CommandForm->FFireworkText = Text;
  CommandForm->UseAreaItem(37012, 0, 200);
}

// A confirmed wish is stored, its marked shortcut cleared and target picking started. Cancelling
// only sets the editor's length limit back to 16.
void WishTextAnswered(bool OK, const std::string& Text) {
  const auto restoreLength = [] {
    if (TextInputForm) TextInputForm->FEditor->FMaxLength = 16;
  };
  if (!OK) {
    restoreLength();
    return;
  }
  if (TrimGameText(Text).empty()) return;
  // Trimming serves only the blank test above: the stored wish keeps its outer spaces and is cut
  // to 32 bytes, not characters.
  if (CommandForm) CommandForm->FWishText = Text.substr(0, 32);
  const uint8_t marked = MouseCursor ? MouseCursor->FShortcutSlot : 255;
  if (marked < Twb_Role::ShortcutSlots && OwnRole) OwnRole->ClearShortcut(marked);
  LoadItemCursor(58, "cursor\\Cur62_02.ani");
  if (MouseCursor) MouseCursor->BeginTargetPick(nullptr);
  restoreLength();
}

// Naming oneself is ignored without a notice. The name must be found in PlayerManager, because the
// request carries the player's id rather than the name; otherwise the offline notice appears.
void BountyTargetAnswered(bool OK, const std::string& Name) {
  if (!OK || !OwnRole) return;
  const Twb_Man* own = OwnMan();
  if (own && own->GetName() == Name) return;
  if (PlayerManager) {
    const int index = PlayerManager->IndexOfName(Name);
    if (const Twb_Player* player = index >= 0 ? PlayerManager->GetPlayer(index) : nullptr) {
      const Twb_Role::TBountyItem& item = OwnRole->FBountyItem;
      if (MsgSender)
        MsgSender->SendFamily9E(87, Twb_MsgSender::IntToLEBytes4(player->FId) +
                                        Twb_MsgSender::WordToLEBytes2(item.Code) +
                                        Twb_MsgSender::WordToLEBytes2(item.Key) + char(item.Charges));
      return;
    }
  }
  Notice(Name + GB("不在线上..."));
}

// Row 1 asks to remember the current map, row 2 sends the teleport command, and other rows do
// nothing.
void TravelMenuChosen(int32_t Row) {
  if (Row == 1) {
    const int32_t map = SceneCtrl ? SceneCtrl->FMapNo : 0;
    if (!Twb_Role::CanRememberPlace(map)) {
      Notice("无法记忆这个地点");
      return;
    }
    if (OKCancelForm && OwnRole) {
      Twb_Role* role = OwnRole.get();
      OKCancelForm->ShowConfirm(1, GB("您想记忆这个地点吗？"),
                                [role](bool Answer, int32_t Tag) {
                                  // The answer can come after the role was replaced, so the
                                  // captured pointer is compared with the current role before use
                                  // and a stale answer is dropped.
                                  if (OwnRole.get() == role) role->AnswerRememberPlace(Answer, Tag);
                                });
    }
    return;
  }
  if (Row == 2 && MsgSender) MsgSender->SendTeleportCommand(32, 0);
}

// The place input of the travel items 48022 and 58117.
void AskTravelPlace(uint16_t Code) {
  // The form is created on first use and then reused. The global keeps ownership; the menu handler
  // receives a plain pointer.
  if (!Dorv_TextInputForm) {
    Dorv_TextInputForm = std::make_unique<TDorv_TextInputForm>(5);
    if (MenuHandler) MenuHandler->AddForm(Dorv_TextInputForm.get());
  }
  Twb_Role* role = OwnRole.get();
  // Both items share one form, so the code is reduced to a flag that picks the role's answer
  // method later.
  const bool fromScroll = Code == 58117;
  Dorv_TextInputForm->ShowInput(GB("请选择欲到达之地点"), [role, fromScroll](bool OK, const std::string& Place) {
    if (OwnRole.get() != role) return;
    if (fromScroll)
      role->AnswerTeleportPlace(OK, Place);
    else
      role->AnswerTeleportPlaceMode3(OK ? 1 : 0, Place);
  });
}

// A missing scene controller counts as the open map.
bool IsOpenMapScene() { return !SceneCtrl || SceneCtrl->FSceneMode == TSceneMode::OpenMap; }

bool OwnsPlacedObject(uint8_t Kind) {
  return ItemNpcManager && OwnRole && ItemNpcManager->IndexOf(OwnRole->FId, Kind) >= 0;
}

// Returns true when the fire is refused, with the notice already shown. OwnRole must exist before
// the call, as the cart and boat test reads it directly.
bool RefuseFire() {
  if (!IsOpenMapScene()) {
    Notice("此地不能生火");
    return true;
  }
  if (OwnRole->FCartId != 0 || OwnRole->FBoatId != 0) {
    Notice("目前状态无法生火");
    return true;
  }
  return false;
}

// True means the throw must not go on. An unknown code is refused without a notice. States 1 to 4
// pick text state - 1, so state 3 with 58109 shows "航海不能放鞭炮"; other states let the throw through.
bool RefuseThrow(uint16_t Code) {
  const TThrownItem* item = FindThrownItem(Code);
  if (!item) return true;
  const int32_t state = ItemForm ? ItemForm->GetBlockingState(1) : 0;
  if (state < 1 || state > 4) return false;
  Notice(item->Refusals[state - 1]);
  return true;
}

// Does not look at the blocking state itself, so a caller that needs that check has to call
// RefuseThrow first.
void StartThrow(uint16_t Code) {
  const TThrownItem* item = FindThrownItem(Code);
  if (!item) return;
  LoadItemCursor(57, item->Cursor);
  if (MouseCursor) MouseCursor->BeginTargetPick(nullptr);
}
