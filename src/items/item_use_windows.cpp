// Inventory item use for feature windows, list pop-ups and requests: the
// list pop-ups of their codes, the treasure chests and their keys, the
// guardian gods of the shrines, the bonus windows and the feature requests
// of the activity items.
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "chat/wb_noteform.h"
#include "events/dorv_form.h"
#include "frame/wb_commandform.h"
#include "items/code_ranges.h"
#include "items/item_answers.h"
#include "items/item_list_popup.h"
#include "items/item_use.h"
#include "net/request_codes.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/item_table.h"
#include "shell/wb_stage.h"
#include "trade/bonus_window.h"
#include "travel/ships.h"
#include "ui/server_lists.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu.h"

namespace {


bool InRange(uint16_t Code, uint16_t Low, uint16_t High) { return Code >= Low && Code <= High; }

int32_t SceneMap() { return SceneCtrl ? SceneCtrl->FMapNo : 0; }

// Item code and durability (2 bytes each, little-endian) and the charges.
std::string ItemFields(const TInventoryUse& P) {
  const uint16_t d = uint16_t(P.Durability);
  return std::string{char(P.Code & 0xFF), char(P.Code >> 8), char(d & 0xFF), char(d >> 8),
                     char(P.Charges)};
}

void Remember(const TInventoryUse& P) {
  if (!CommandForm) return;
  CommandForm->FUseItemCode = int16_t(P.Code);
  CommandForm->FUseItemDurability = P.Durability;
  CommandForm->FUseItemCharges = P.Charges;
}

// --- List pop-ups ------------------------------------------------------------

bool RefusedInBattle() {
  if (!DZ_Fight) return false;
  ItemUseNotice("战斗中不能使用此物品");
  return true;
}

bool UseListPopupItem(const TInventoryUse& P) {
  const uint16_t c = P.Code;
  const std::string slot = std::to_string(P.Slot);
  if (InRange(c, 28299, 28305)) {
    OpenItemListPopup(0, uint8_t(37 + c - 28299), std::to_string(c));
  } else if (c == 37136 || c == 37137) {
    OpenItemListPopup(0, c == 37136 ? 27 : 28, slot);
  } else if (InRange(c, 37122, 37124)) {
    if (RefusedInBattle()) return true;
    OpenItemListPopup(0, 25, std::to_string(c));
  } else if (c == 58521) {
    if (RefusedInBattle()) return true;
    OpenItemListPopup(0, 2, slot);
  } else if (c == 63011) {
    OpenItemListPopup(0, 10, std::string());
  } else if (c == 63036) {
    OpenItemListPopup(0, 11, std::to_string(P.Charges) + "@" + slot);
  } else if (c == 63534) {
    // The team refusal is the stage-five gate's.
    OpenItemListPopup(0, 17, std::string());
  } else if (c == 58276) {
    if (RefusedInBattle()) return true;
    if (SceneMap() == 1744 || SceneMap() == 1755) {
      ItemUseNotice("特殊场景不能使用此物品");
      return true;
    }
    OpenServerListPopup(255, 121, std::string());
  } else {
    return false;
  }
  P.Hide();
  return true;
}

// --- Treasure chests and keys --------------------------------------------------

bool UseTreasureItem(const TInventoryUse& P) {
  uint16_t key = 0;
  TTagAnswer answer;
  int32_t tag = 0;
  switch (P.Code) {
    case 37158: key = 37156, answer = OnConfirmTreasureBox, tag = 0; break;
    case 37257: key = 37156, answer = OnConfirmTreasureBox, tag = 1; break;
    case 37198: case 37199: key = 37197, answer = OnConfirmTreasureBoxMode1; break;
    case 37333: key = 37197, answer = OnConfirmTreasureBoxMode3; break;
    case 37254: key = 37255; break;
    default: return false;
  }
  if (!OwnRole->CompareItemCount(key, 0, 1)) {
    ItemUseNotice(GB("需要") + ItemNameOf(key) + GB("才能使用"));
  } else if (!answer) {
    P.Use();
  } else if (OKCancelForm) {
    OKCancelForm->ShowConfirm(tag, GB("确定使用「") + ItemNameOf(P.Code) + GB("」吗？"), answer);
  }
  P.Hide();
  return true;
}

// --- Guardian gods ----------------------------------------------------------------

// The first shrine (1 or 2) holding God (any god for 0); 0 none.
int32_t ShrineOf(uint8_t God) {
  if (!StageCtrl) return 0;
  for (int32_t shrine = 1; shrine <= 2; ++shrine) {
    const uint8_t held = StageCtrl->FGuardians[shrine - 1].Set;
    if (held != 0 && (God == 0 || held == God)) return shrine;
  }
  return 0;
}

// True when the row took the press; false when it goes on to the later
// stages.
bool UseGuardianItem(const TInventoryUse& P) {
  const uint16_t c = P.Code;
  if (c == 37162) {
    if (StageCtrl && StageCtrl->FGuardians[0].Set != 0 && StageCtrl->FGuardians[1].Set != 0) {
      ItemUseNotice("守护神数量已达上限");
      return true;
    }
    P.Use();
    if (MsgSender) MsgSender->SendItemListChoice(Request::GuardianSummon, std::string());
    P.Hide();
    return true;
  }
  if (c == 37163) {
    if (ShrineOf(0) == 0) return false;
    OpenItemListPopup(0, 36, std::string());
    P.Hide();
    return true;
  }
  if (InRange(c, 37186, 37191)) {
    if (RefusedInBattle()) return true;
    const int32_t shrine = ShrineOf(uint8_t(c - 37185));
    if (shrine == 0) return false;
    if (StageCtrl->FGuardians[shrine - 1].Date != 0) {
      ItemUseNotice("守护神寄祀中...");
    } else {
      StageCtrl->FCurShrine = uint8_t(shrine);
    }
    P.Hide();
    return true;
  }
  if (c == 37284 || c == 37338) {
    if (Dorv_Form) c == 37284 ? Dorv_Form->ShowGodDevotion() : Dorv_Form->ShowGodLevel();
    P.Hide();
    return true;
  }
  return false;
}

// --- Requests ---------------------------------------------------------------------

// The activity items that send their kind byte and the charges, then lose
// one piece.
constexpr TCodeRule<uint8_t> kActivityItems[] = {
    {31161, 31161, 10}, {37268, 37268, 17}, {48019, 48019, 8},  {58011, 58011, 1},
    {58425, 58425, 9},  {63018, 63018, 12}, {63019, 63019, 16}, {63020, 63020, 13},
    {63021, 63021, 15}, {63022, 63022, 14}};

// The captain of the boat the own character is aboard.
bool IsOwnBoatCaptain() {
  return BoatManager && BoatManager->FSeaMode && OwnRole->FBoatId != 0 &&
         BoatManager->FCaptainId == OwnRole->FId;
}

bool UseRequestItem(const TInventoryUse& P) {
  const uint16_t c = P.Code;
  if (const uint8_t kind = FindCodeRule(kActivityItems, c, uint8_t(0))) {
    if (MsgSender) MsgSender->SendUseActivityItem(std::string{char(kind), 0, char(P.Charges)});
    OwnRole->RemoveItem(c, uint16_t(P.Durability), P.Charges, 0);
    P.Hide();
    return true;
  }
  switch (c) {
    case 37180:
    case 41014:
      if (MsgSender) MsgSender->SendActivityCommand(8, ItemFields(P));
      Remember(P);
      break;
    case 48009:
      if (!IsOwnBoatCaptain()) {
        ItemUseNotice("在船上是船长才能使用");
        return true;
      }
      if (MsgSender) MsgSender->SendActivityCommand(10, ItemFields(P));
      break;
    case 40787:
      if (MsgSender) MsgSender->SendActivityCommand(4, std::string());
      break;
    case 40386:
      if (!CommandForm) return true;
      if (CommandForm->FLastItemTick != 0 && TickClock - CommandForm->FLastItemTick < 5000) return true;
      if (MsgSender) MsgSender->SendFamily8AItem(c, uint16_t(P.Durability), P.Charges);
      CommandForm->FLastItemTick = TickClock;
      break;
    default: return false;
  }
  P.Hide();
  return true;
}

// --- Feature windows ----------------------------------------------------------------

bool UseBonusItem(const TInventoryUse& P) {
  int32_t mode = 0;
  switch (P.Code) {
    case 58116: mode = 6; break;
    case 58136: mode = 7; break;
    case 58006: mode = 5; break;
    default: return false;
  }
  if (!Dorv_Bonus) {
    Dorv_Bonus = std::make_unique<TDorv_Bonus>();
    if (MenuHandler) MenuHandler->AddForm(Dorv_Bonus.get());
    Dorv_Bonus->Open(mode, std::string());
  }
  P.Hide();
  return true;
}

}  // namespace

bool UseWindowItem(const TInventoryUse& P) {
  return UseListPopupItem(P) || UseTreasureItem(P) || UseGuardianItem(P) || UseRequestItem(P) ||
         UseBonusItem(P);
}
