// Inventory item use for feature windows, list pop-ups and requests: the
// list pop-ups of their codes, the treasure chests and their keys, the
// guardian gods of the shrines, the bonus windows and the feature requests
// of the activity items.
#include <algorithm>
#include <string>

#include "battle/DZ_Fight_Unit_type.h"
#include "chat/gift_windows.h"
#include "chat/notice.h"
#include "engine/wb_range.h"
#include "items/command_choices.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "items/clr_learnpt.h"
#include "items/code_ranges.h"
#include "items/item_answers.h"
#include "items/item_list_popup.h"
#include "items/item_use.h"
#include "items/item_use_table.h"
#include "items/shortcut_use.h"
#include "items/wb_itemform.h"
#include "items/zov_beatifycard.h"
#include "items/zov_showmap.h"
#include "net/request_codes.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/disguise.h"
#include "role/face_off.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/windows/ZovOkCancelForm.h"
#include "social/service_windows.h"
#include "world/vehicle_state.h"
#include "ui/form_slot.h"
#include "ui/server_lists.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

// Item code and durability (2 bytes each, little-endian) and the charges.
std::string ItemFields(const TInventoryUse& P) {
  // Durability is cut to its low 16 bits before it is split. Code 37180 (0x913C) with durability 7
  // and 2 charges gives the bytes 3C 91 07 00 02. The braced list makes a string of exactly five
  // characters, so zero bytes stay in it.
  const uint16_t d = uint16_t(P.Durability);
  return std::string{char(P.Code & 0xFF), char(P.Code >> 8), char(d & 0xFF), char(d >> 8),
                     char(P.Charges)};
}

// --- List pop-ups ------------------------------------------------------------

bool RefusedInBattle() {
  // Test and notice in one: callers return true at once on a refusal, which takes the press but
  // skips their closing P.Hide, so the inventory stays open.
  if (!DZ_Fight) return false;
  Notice("战斗中不能使用此物品");
  return true;
}

// The last argument of the pop-up differs by row: the item code, the bag slot, charges with slot,
// or nothing. A row that gets through falls to the shared P.Hide at the end; an early return true
// leaves the inventory open, and false offers the press to the next group.
bool UseListPopupItem(const TInventoryUse& P) {
  const uint16_t c = P.Code;
  const std::string slot = std::to_string(P.Slot);
  if (InRange(c, 28299, 28305)) {
    // Seven codes in a row map to seven consecutive lists: 28299 opens list 37, 28302 opens 40 and
    // 28305 opens 43.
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
  } else if (c == PetMerchantScroll) {
    // Charges come first, then the slot: 3 charges in slot 12 make "3@12".
    OpenItemListPopup(0, 11, std::to_string(P.Charges) + "@" + slot);
  } else if (c == 63534) {
    // The team refusal is the stage-five gate's.
    OpenItemListPopup(0, 17, std::string());
  } else if (c == 58276) {
    if (RefusedInBattle()) return true;
    if (SceneMap() == 1744 || SceneMap() == 1755) {
      Notice("特殊场景不能使用此物品");
      return true;
    }
    OpenServerListPopup(255, 121, std::string());
  } else if (c == 58414) {
    // Unlike the rows above, a battle gives no notice here; the press is passed on as if the code
    // were not in this group.
    if (DZ_Fight) return false;
    OpenServerListPopup(255, 110, std::string());
    P.Use();
  } else {
    return false;
  }
  P.Hide();
  return true;
}

// --- Treasure chests and keys --------------------------------------------------

bool UseTreasureItem(const TInventoryUse& P) {
  // Each row sets the item that must be held as key and, if the use is to be confirmed, the answer
  // function. The tag is handed to the dialog, so 37158 and 37257 can share one answer and still
  // be told apart by 0 and 1.
  uint16_t key = 0;
  TTagAnswer answer;
  int32_t tag = 0;
  switch (P.Code) {
    case 37158: key = 37156, answer = OnConfirmTreasureBox, tag = 0; break;
    case 37257: key = 37156, answer = OnConfirmTreasureBox, tag = 1; break;
    case 37198: case 37199: key = 37197, answer = OnConfirmTreasureBoxMode1; break;
    case 37333: key = 37197, answer = OnConfirmTreasureBoxMode3; break;
    // No answer is set for this code, so it is used at once when its key is held.
    case 37254: key = 37255; break;
    default: return false;
  }
  // The key is checked before anything else, and the notice names the missing one. All three
  // outcomes then hide the inventory.
  if (!OwnRole->CompareItemCount(key, 0, 1)) {
    Notice(GB("需要") + ItemName(key) + GB("才能使用"));
  } else if (!answer) {
    P.Use();
  } else if (OKCancelForm) {
    // Nothing is used by this press itself; it only puts the question, and the rest is left to the
    // answer function.
    OKCancelForm->ShowConfirm(tag, GB("确定使用「") + ItemName(P.Code) + GB("」吗？"), answer);
  }
  P.Hide();
  return true;
}

// --- Guardian gods ----------------------------------------------------------------

// True when the row took the press; false when it goes on to the later
// stages.
bool UseGuardianItem(const TInventoryUse& P) {
  const uint16_t c = P.Code;
  if (c == 37162) {
    // The limit counts only when both shrines hold a god; with one of them empty the summon goes
    // ahead.
    if (StageCtrl && StageCtrl->FShrines[0].Kind != 0 && StageCtrl->FShrines[1].Kind != 0) {
      Notice("守护神数量已达上限");
      P.Hide();
      return true;
    }
    P.Use();
    if (MsgSender) MsgSender->SendItemListChoice(Request::GuardianSummon, std::string());
    P.Hide();
    return true;
  }
  if (c == 37163) {
    // God 0 asks for any guardian at all. With none in either shrine the press is passed on and
    // the inventory stays open.
    if (ShrineOf(0) == 0) return false;
    OpenItemListPopup(0, 36, std::string());
    P.Hide();
    return true;
  }
  // The row's own result is returned, so a table row can act and still let the press go on to the
  // later groups.
  if (const TItemUse* row = ItemUses().Find(TItemUseStage::GuardianGods, c)) return row->Inventory(P);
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
  return VehicleState().AtSea() && OwnRole->FBoatId != 0 && VehicleState().OwnShipId() == OwnRole->FId;
}

bool UseRequestItem(const TInventoryUse& P) {
  const uint16_t c = P.Code;
  // Kind 0 doubles as "not in the table", so a row added to kActivityItems must have a kind other
  // than 0.
  if (const uint8_t kind = FindCodeRule(kActivityItems, c, uint8_t(0))) {
    // The zero in the middle is a real byte of the message, not an end mark: 58011 with 3 charges
    // sends 01 00 03.
    if (MsgSender) MsgSender->SendUseActivityItem(std::string{char(kind), 0, char(P.Charges)});
    OwnRole->RemoveItem(c, uint16_t(P.Durability), P.Charges, 0);
    P.Hide();
    return true;
  }
  // In this switch a break reaches the shared P.Hide, even after a refusal notice, while return
  // true takes the press and leaves the inventory open. Choose between them with care when adding
  // a code.
  switch (c) {
    case 37180:
    case 41014:
      if (MsgSender) MsgSender->SendActivityCommand(8, ItemFields(P));
      P.Remember();
      break;
    case 48009:
      if (!IsOwnBoatCaptain()) {
        Notice("在船上是船长才能使用");
        break;
      }
      if (MsgSender) MsgSender->SendActivityCommand(10, ItemFields(P));
      break;
    case 40787:
      if (MsgSender) MsgSender->SendActivityCommand(4, std::string());
      break;
    case 40774: case 31062: case 40917: case 58110: case 31080: {
      // The request carries only this number from 1 to 5, not the item's code, so the order of the
      // codes here is part of the message.
      const char value = c == 40774 ? 1 : c == 31062 ? 2 : c == 40917 ? 3 : c == 58110 ? 4 : 5;
      if (MsgSender) MsgSender->SendActivityCommand(3, std::string(1, value));
      StartItemFireworks(false);
      if (c == 40917) Notice("祝端午节愉快...");
      break;
    }
    case 48013:
    case 48014:
      if (DZ_Fight) return true;
      if (MsgSender) c == 48013 ? MsgSender->SendRest05() : MsgSender->SendRest06();
      break;
    case 58449:
      if (MsgSender) MsgSender->SendFamily9E40();
      break;
    case 58526:
      // Twenty dolls merge into a doll cart; the answer sends this piece.
      if (OwnRole->CountItem(40270) < 20) {
        Notice("身上需有20只替身娃娃");
        break;
      }
      if (CommandForm) {
        // The confirmation captures nothing from this press, so the piece is stored in CommandForm
        // first. The answer looks CommandForm up again because it may be gone by the time the
        // dialog is closed.
        CommandForm->FDollItem = {c, uint16_t(P.Durability), P.Charges};
        if (OKCancelForm)
          OKCancelForm->ShowConfirm(0, GB("确定要将替身娃娃集合为娃娃车吗?"), [](bool OK, int32_t Tag) {
            if (CommandForm) CommandForm->DollCartConfirmed(OK, Tag);
          });
      }
      break;
    case 58212: {
      // The ship repair: only the captain, outside battles, not a ghost ship.
      const Twb_Man* own = OwnMan();
      if (!own || OwnRole->FBoatId != own->FId) {
        Notice("你不是船长，无法使用");
      } else if (DZ_Fight) {
        Notice("战斗中不能使用");
      } else if (VehicleState().CurrentShipKind() == 7) {
        Notice("幽灵船不能修复");
      } else {
        P.Use();
      }
      break;
    }
    case 40386:
      // When the invitation is not sent the press still counts as taken, but the inventory stays
      // open.
      if (!SendInvitationItem(c, uint16_t(P.Durability), P.Charges)) return true;
      break;
    default: return false;
  }
  P.Hide();
  return true;
}

// --- Feature windows ----------------------------------------------------------------

uint8_t OwnLook() {
  const Twb_Man* own = OwnMan();
  return own ? own->GetLook() : 0;
}

// Figure and look are read separately because the merchant checks differ: 63065 tests the figure,
// the other merchant items test the look.
uint8_t OwnFigure() {
  const Twb_Man* own = OwnMan();
  return own ? own->GetFigure() : 0;
}

// A piece whose slot is busy (state other than 0) opens nothing.
bool SlotBusy(const TInventoryUse& P) { return (P.State & 0x7F) != 0; }

// True when the row took the press; false when it goes on to the later
// stages (some rows after acting).
bool UseFeatureWindowItem(const TInventoryUse& P) {
  const uint16_t c = P.Code;
  const bool battle = DZ_Fight != nullptr;
  if (InRange(c, 40304, 40306) || InRange(c, 58509, 58512)) {
    // The press is swallowed without a notice, so it does not reach the later groups either.
    if (SlotBusy(P)) return true;
    P.Hide();
    UseFlowerItem(c);
    return true;
  }
  if (InRange(c, 40497, 40499)) {
    if (SlotBusy(P)) return true;
    P.Hide();
    UseSkyLanternItem(c);
    return true;
  }
  if (c == 48018 || InRange(c, 58012, 58016)) {
    OpenDisguiseList(c, P.Charges, 255, 0);
    P.Hide();
    return true;
  }
  if (const TItemUse* row = ItemUses().Find(TItemUseStage::FeatureWindows, c)) return row->Inventory(P);
  switch (c) {
    case 41004: OpenMazeMap(); break;
    case 58204:
      if (battle) {
        Notice("战斗中不能使用");
        break;
      }
      // With a talk window already open, this press only hides the inventory; the stored charges
      // stay those of the earlier press.
      if (!Dorv_NpcTalk) {
        MadeAndRegistered(Dorv_NpcTalk, uint8_t(5)).Open();
        if (CommandForm) CommandForm->FUseItemCharges = P.Charges;
      }
      break;
    case 37125:
    case 58423:
      if (battle) {
        Notice("战斗中不能使用");
        return true;
      }
      // A card that is already open takes the press before P.Use, so a second press does not use
      // another piece.
      if (ReadBeatifyCard) return true;
      OpenGreetingCard(-1);
      P.Use();
      break;
    case 40759: {
      if (OwnRole->CompareItemCount(40785, 0, 1)) {
        Notice(GB("请先卸下") + ItemName(40785));
        return true;
      }
      if (SlotBusy(P)) return true;
      Ttul_FaceOffForm& window = MadeAndRegistered(FaceOffForm);
      P.Hide();
      window.Open(OwnFigure(), OwnLook(), 1);
      return true;
    }
    case 48035:
      if (!IsMerchantCode(OwnLook())) {
        Notice("使用条件不符");
        // Refused with a notice, yet false is returned, so the press still goes on to the merchant
        // items and from there back to the caller.
        return false;
      }
      TClrLearnPt::Open();
      P.Hide();
      // The piece is deleted only if the window reports a conversion. The flag is read from the
      // window, so this must come before Close.
      if (ClrLearnPt && ClrLearnPt->FConverted) OwnRole->DeleteSlotItem(P.Bag, P.Slot);
      TClrLearnPt::Close();
      return true;
    case 58464:
      P.Hide();
      if (CommandForm) CommandForm->FLocalPlay = 1;
      if (SceneCtrl) SceneCtrl->StartMiniGame(50);
      return true;
    default: return false;
  }
  P.Hide();
  return true;
}

// The merchant items: by the own man's look (63065 by the figure).
bool UseMerchantItem(const TInventoryUse& P) {
  const uint16_t c = P.Code;
  static constexpr TCodeRange kNotForMerchants[] = {{58638, 58640}, {58642, 58642}, {63023, 63023},
                                                    {63522, 63522}, {63533, 63533}, {63583, 63584}};
  // Their refusal hides the inventory; their use leaves it open.
  if (InCodeRanges(kNotForMerchants, c)) {
    if (IsMerchantCode(OwnLook())) {
      Notice("此角色无法使用...");
      P.Hide();
    } else {
      P.Use();
    }
    return true;
  }
  // 58593 and 63065 break out to the shared use and hide below once their checks pass. 58641 does
  // both steps itself and returns, which leaves the inventory open.
  switch (c) {
    case 58593:
      if (OwnRole->FEffectInUse == 1) {
        Notice("已经在使用中...");
        return true;
      }
      if (!IsMerchantCode(OwnLook())) {
        Notice("非商人不能用...");
        return true;
      }
      break;
    case 63065:
      // Either sign blocks the item: the effect flag, or item 23062 worn in equipment place 8.
      if (OwnRole->FEffectInUse == 1 || OwnRole->FEquipment[8].ItemId == 23062) {
        Notice("已经在使用中...");
        return true;
      }
      if (!IsMerchantCode(OwnFigure())) {
        Notice("非商人不能用...");
        return true;
      }
      break;
    case 58641:
      if (!IsMerchantCode(OwnLook())) {
        Notice("此角色无法使用...");
        return true;
      }
      if (OwnRole->FEffectInUse == 1) {
        Notice("已经在使用中...");
        return true;
      }
      P.Use();
      // Set right here, so a second press of 58641, or one of 58593 or 63065, is refused as
      // already in use.
      OwnRole->FEffectInUse = 1;
      return true;
    default: return false;
  }
  P.Use();
  P.Hide();
  return true;
}

}  // namespace

// Returns a shrine number counted from 1, or 0 for none, while FShrines is indexed from 0. God 0
// matches any held god, and the lower shrine wins. With kinds 0 and 5, asking for 0 or 5 gives 2
// and asking for 3 gives 0.
int32_t ShrineOf(uint8_t God) {
  if (!StageCtrl) return 0;
  for (int32_t shrine = 1; shrine <= 2; ++shrine) {
    const uint8_t held = StageCtrl->FShrines[shrine - 1].Kind;
    if (held != 0 && (God == 0 || held == God)) return shrine;
  }
  return 0;
}

bool UseCompanionItem(const TInventoryUse& P) {
  // These two codes open the choice and then fail the range test below, so the function still
  // returns false for them.
  if (P.Code == 63026 || P.Code == 63027) OpenPanelModesChoice();
  if (!InRange(P.Code, 40788, 40797) || DZ_Fight || !ControlForm ||
      ControlForm->FCompanionMaxWound == 0)
    return false;
  // The companion's food: how many of the unlocked pieces like this one.
  P.Remember();
  // The offered range stops at 250: with 300 matching pieces the prompt reads 1..250.
  const int32_t held = std::min(
      OwnRole->CountFreeItemsLike(P.Code, uint16_t(P.Durability), P.Charges), int32_t{250});
  if (TextInputForm && CommandForm)
    TextInputForm->ShowNumberInput(GB("请输入『") + ItemName(P.Code) + GB("』的喂养数量") +
                                       " 1.." + std::to_string(held),
                                   0, BeastFeedAmount, TDialogOwner(*CommandForm));
  return true;
}

// The groups are tried from left to right and the first true ends the chain. A group may show a
// notice or act and still return false, so changing the order can change what one press does.
bool UseWindowItem(const TInventoryUse& P) {
  return UseListPopupItem(P) || UseTreasureItem(P) || UseGuardianItem(P) || UseRequestItem(P) ||
         ItemUses().Use(TItemUseStage::BonusWindows, P) || UseFeatureWindowItem(P) || UseMerchantItem(P);
}
