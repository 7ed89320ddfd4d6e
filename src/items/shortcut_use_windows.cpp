// The shortcut-bar items that open a feature window or dialog, send a
// feature request of their own, or need a weapon, a sect or a place: the
// feature windows, the text inputs, the weapon items, the request items and
// the manuals.
#include <string>

#include "battle/DZ_Fight_Unit_type.h"
#include "chat/gift_windows.h"
#include "chat/notice.h"
#include "engine/wb_range.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "items/clr_learnpt.h"
#include "items/code_ranges.h"
#include "items/dorv_itemform.h"
#include "items/item_answers.h"
#include "items/item_list_popup.h"
#include "items/item_placement.h"
#include "items/item_use_table.h"
#include "items/shortcut_use.h"
#include "items/wb_itemform.h"
#include "items/weapon_items.h"
#include "items/zov_beatifycard.h"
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
#include "shell/tables/sect_constants.h"
#include "skills/advanced/GoldStoveForm.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/rules/skill_helpers.h"
#include "world/vehicle_state.h"
#include "ui/dorv_textinput.h"
#include "ui/form_slot.h"
#include "ui/server_lists.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"

namespace {

// The piece's bag-3 slot leaves the bar's state (0); false when it is gone.
bool FreeBagThreePiece(const TShortcutUse& U) {
  // Uses the bag and place the search returns and writes the whole state byte, so no bit of the
  // old state survives.
  int bag = 0, place = 0;
  if (!FindShortcutPiece(U, bag, place)) return false;
  if (TBagSlot* pieces = OwnRole->GetBag(bag)) pieces[place].State = 0;
  return true;
}

// Refused while the role counts item 40785, with the entry left alone. Otherwise the entry is
// blanked even if the window could not open.
void UseFaceChange(const TShortcutUse& U) {
  if (OwnRole->CompareItemCount(40785, 0, 1)) {
    Notice(GB("请先卸下") + ItemName(40785));
    return;
  }
  const Twb_Man* own = OwnMan();
  // The order of the test matters: without an own figure the piece is not freed, because the
  // window needs that figure's shape and look.
  if (own && FreeBagThreePiece(U)) MadeAndRegistered(FaceOffForm).Open(own->GetFigure(), own->GetLook(), 1);
  BlankShortcutEntry(U);
}

// The charges are left on the command form for the travel step that follows, and the entry is
// marked instead of cleared. Callers run this only after CanUseTravelItem passed or was skipped.
void KeepTravelItem(const TShortcutUse& U) {
  if (CommandForm) CommandForm->FUseItemCharges = U.Charges;
  MarkShortcutEntry(U);
}

// The travel art is the one the item's row names.
void ShowTravelMenu(const TShortcutUse& U) {
  if (!Dorv_Form) return;
  // Reads the item's table row, so U.Row must be set. Without the art manager the name is empty
  // and the menu still opens.
  const std::string art = KFManager ? KFManager->GetKFName(U.Row->TaughtArt) : std::string();
  TDorv_Form& list = *Dorv_Form;
  // The list form is shared by other menus, so its layout is reset before this menu's bounds,
  // picture and lines are set.
  list.ResetLayout();
  list.SetBounds(300, 200, 144, 196);
  list.BackPicture = "add004";
  list.Title = art;
  list.AddLine(GB("1.记忆此地"));
  list.AddLine(GB("2.") + art);
  list.OnChoose = TravelMenuChosen;
  list.ShowList(1);
}

// Joins the code, the key and one raw byte of charges. The charges are appended as a character, so
// a zero still takes its byte and the length does not change.
std::string ItemPayload(const TShortcutUse& U) {
  return Twb_MsgSender::WordToLEBytes2(U.Code) + Twb_MsgSender::WordToLEBytes2(U.Key) + char(U.Charges);
}

// The manuals of the lifelong sect arts.
void UseSectManual(const TShortcutUse& U) {
  const int32_t art = U.Row->TaughtArt;
  const int32_t level = OwnRole->GetSkillLevel(art);
  const std::string name = KFManager ? KFManager->GetKFName(art) : std::string();
  // Levels 1 to 199 may use the manual: 0 and 200 both get a notice and keep the piece.
  if (level < 1) {
    Notice(name + GB("等级不足"));
    return;
  }
  if (level >= 200) {
    Notice(name + GB("等级超过200级"));
    return;
  }
  // The item form has the last word; if it is missing or refuses, the piece is not used and
  // nothing is remembered.
  if (!ItemForm || !ItemForm->CheckLifelongSectManual(art)) return;
  UseShortcutPiece(U);
  Remember(U);
}

void UseCastrationManual(const TShortcutUse& U) {
  const Twb_Role& r = *OwnRole;
  // Someone who already has art 3004 is turned away before any requirement is looked at.
  if (r.HasArt(3004)) {
    Notice(GB("已有") + (KFManager ? KFManager->GetKFName(3004) : std::string()) + GB("武功"));
    return;
  }
  // All five tests are worked out here, but only the first failing row is reported. With courage
  // 30 and insight 39, the notice names insight, whatever the later rows say.
  const struct {
    bool Short;
    const char* Refusal;
  } checks[] = {{r.FCourage < 30, "胆识不足"},
                {r.FInsight < 40, "悟性不足"},
                {r.FAgility < 50, "机敏不足"},
                {r.FWorldExp < 46000, "江湖历练不足"},
                {r.FBasicSkills[5].Level < 100, "基本内功不足"}};
  for (const auto& check : checks)
    if (check.Short) {
      Notice(check.Refusal);
      return;
    }
  // The question is asked only of a role not yet castrated; otherwise the piece is used at once.
  if (r.FCastrated) {
    UseShortcutPieceFromBag3(U);
    return;
  }
  AskCastration(0);
}

}  // namespace

// Returns true when the request was let through and false when it was held back, which lets the
// caller leave the entry alone.
bool SendInvitationItem(uint16_t Code, uint16_t Key, uint8_t Charges) {
  if (!CommandForm) return false;
  // A reference, so the assignment below updates the command form's own field and the wait lasts
  // across calls.
  uint32_t& last = CommandForm->FLastItemTick;
  // Zero means nothing was sent yet. After a send at tick 10000, a press at 14999 is refused and
  // one at 15000 passes.
  if (last != 0 && TickClock - last < 5000) return false;
  if (MsgSender) MsgSender->SendFamily8AItem(Code, Key, Charges);
  last = TickClock;
  return true;
}

// Answer to the confirm dialog opened for item 37114, with the entry number carried through it.
// The answer comes later, so the role and the entry range are checked again.
void RestoreDollShortcutConfirm(bool OK, int32_t Entry) {
  if (!OK || !OwnRole || Entry < 0 || Entry >= Twb_Role::ShortcutSlots) return;
  TShortcutUse u;
  u.Entry = Entry;
  // The use is rebuilt from fixed values, not read back from the entry, so this callback suits
  // only item 37114.
  u.Code = 37114;
  u.Key = 0;
  u.Charges = 200;
  UseShortcutPiece(u);
}

// Tries the code ranges first, then the item table, then the switches, and the first match ends
// the search. Needs OwnRole to exist. A code that nothing here claims falls through to KindBranch.
TShortcutEnd UseShortcutWindowItem(const TShortcutUse& U) {
  const uint16_t c = U.Code;
  const bool battle = DZ_Fight != nullptr;
  // --- Feature windows ---
  if (InRange(c, 58012, 58016)) {
    OpenDisguiseList(c, U.Charges, uint8_t(U.Entry), 0);
    MarkShortcutEntry(U);
    return TShortcutEnd::Done;
  }
  if (InRange(c, 40304, 40306) || InRange(c, 58509, 58512)) {
    // The flower opens only if its piece could be freed, but the entry is blanked either way.
    if (FreeBagThreePiece(U)) UseFlowerItem(c);
    BlankShortcutEntry(U);
    return TShortcutEnd::Done;
  }
  if (InRange(c, 40497, 40499)) {
    if (FreeBagThreePiece(U)) UseSkyLanternItem(c);
    BlankShortcutEntry(U);
    return TShortcutEnd::Done;
  }
  // A table row takes precedence over every case below, so adding a row for one of those codes
  // makes its case unreachable. The ranges above are tested before the table.
  if (const TItemUse* row = ItemUses().FindOnBar(TShortcutStage::Windows, c)) return row->Bar(U);
  switch (c) {
    case 40759: UseFaceChange(U); return TShortcutEnd::Done;
    case 37125:
    case 58423:
      // Outside battle with a card already open, neither branch runs and the press is ignored
      // without a notice.
      if (!battle && !ReadBeatifyCard) {
        OpenGreetingCard(-1);
        UseShortcutPieceFromBag3(U);
      } else if (battle) {
        Notice("战斗中不能使用");
      }
      return TShortcutEnd::Done;
    case 45016:
      if (OwnRole->FBasicSkills[8].Level < 20) {
        Notice("基本毒术需达20级以上");
        return TShortcutEnd::Done;
      }
      // Only one such form exists at a time: while it is there, a further press does nothing. A
      // new one is registered with the menu handler before it opens.
      if (!Dorv_ItemForm) {
        Dorv_ItemForm = std::make_unique<TDorv_ItemForm>(2);
        if (MenuHandler) MenuHandler->AddForm(Dorv_ItemForm.get());
        Dorv_ItemForm->Open(std::string());
      }
      return TShortcutEnd::Done;
    case 58256:
      ClearOrBlankShortcutEntry(U);
      MadeAndRegistered(ExplainForm).Show();
      return TShortcutEnd::KindBranch;
    case 48035: {
      const Twb_Man* own = OwnMan();
      // Without an own figure, figure 0 is tested.
      if (!IsMerchantCode(own ? own->GetFigure() : 0)) {
        Notice("使用条件不符");
        return TShortcutEnd::KindBranch;
      }
      int bag = 0, place = 0;
      // The bag and place are kept from before the entry is cleared, because the deletion below
      // still needs them.
      const bool found = FindShortcutPiece(U, bag, place);
      if (found) ClearShortcutEntry(U);
      TClrLearnPt::Open();
      // The result has to be read between Open and Close. The item is deleted only if the piece
      // was found and the conversion took place.
      if (found && ClrLearnPt && ClrLearnPt->FConverted) OwnRole->DeleteSlotItem(bag, place);
      TClrLearnPt::Close();
      return TShortcutEnd::KindBranch;
    }
    case 63011: OpenItemListPopup(0, 10, std::string()); return TShortcutEnd::Done;
    case 58099: {
      const uint16_t sect = OwnRole->GetSectId();
      // The same sect rule as for the sect category tool, but this refusal returns Done.
      if (sect != 19 && sect != 0 && sect < 100) {
        Notice(GB("你不是") + GetSectName(19));
        return TShortcutEnd::Done;
      }
      if (OwnRole->FBasicSkills[9].Level < 80) {
        Notice("基本医术必须80级以上");
        return TShortcutEnd::Done;
      }
      OpenServerListPopup(255, 102, std::string());
      return TShortcutEnd::Done;
    }
    // --- Text inputs ---
    case 58108:
      if (TextInputForm) {
        // The length limit is set on the shared input form before it is shown. The bounty input
        // below sets none of its own.
        TextInputForm->FEditor->FMaxLength = 32;
        TextInputForm->ShowTextInput(GB("请输入你的许愿语"), WishTextAnswered);
      }
      MarkShortcutEntry(U);
      return TShortcutEnd::Done;
    case 48036:
      // The name is answered after this call returns, so the item's code, key and charges are
      // stored on the role first.
      OwnRole->FBountyItem = {c, U.Key, U.Charges};
      if (TextInputForm) TextInputForm->ShowTextInput(GB("输入要追杀的玩家名字"), BountyTargetAnswered);
      MarkShortcutEntry(U);
      return TShortcutEnd::Done;
    case 48022:
    case 58117: {
      // Only 58117, in battle and on map 1624, gets past the travel check; 48022 always has to
      // pass it.
      const bool skipCheck = c == 58117 && battle && OwnMan() && OwnMan()->NowMap == 1624;
      if (!skipCheck && !OwnRole->CanUseTravelItem()) return TShortcutEnd::Done;
      AskTravelPlace(c);
      KeepTravelItem(U);
      return TShortcutEnd::KindBranch;
    }
    case 58118:
      if (!OwnRole->CanUseTravelItem()) return TShortcutEnd::Done;
      ShowTravelMenu(U);
      KeepTravelItem(U);
      return TShortcutEnd::KindBranch;
    default: break;
  }
  // --- Weapon items ---
  if (InRange(c, 44048, 44050) || InRange(c, 37111, 37116) || c == 44097) {
    // In battle only 44097 goes on; the other weapon items end here without a notice.
    if (battle && c != 44097) return TShortcutEnd::Done;
    if (InRange(c, 44048, 44050)) {
      if (!WearsAttributeWeapon())
        Notice("请先装备属性武器");
      else
        UseShortcutPiece(U);
    } else if (c == 44097) {
      // This one needs no worn weapon. Codes that reach the next test are 37111 to 37116, which
      // all need an ancient weapon.
      ShowAncientWeaponAttributes();
    } else if (!WearsAncientWeapon()) {
      Notice("请先装备上古武器");
    } else if (c == 37114) {
      // Nothing is used yet: the entry number goes into the dialog and comes back to
      // RestoreDollShortcutConfirm.
      if (OKCancelForm)
        OKCancelForm->ShowConfirm(U.Entry, GB("确定使用") + ItemName(c) + "?",
                                  RestoreDollShortcutConfirm);
    } else if (c == 37116) {
      OpenItemListPopup(0, 24, std::string());
    } else {
      UseShortcutPiece(U);
    }
    return TShortcutEnd::Done;
  }
  // --- Request items ---
  switch (c) {
    case 40774: case 31062: case 58110: case 31080: {
      int bag = 0, place = 0;
      // The entry is cleared only if the piece is found, but the request and the fireworks follow
      // in either case.
      if (FindShortcutPiece(U, bag, place)) ClearShortcutEntry(U);
      // The value 3 is left out here because item 40917 sends it in its own case below.
      const char value = c == 40774 ? 1 : c == 31062 ? 2 : c == 58110 ? 4 : 5;
      if (MsgSender) MsgSender->SendActivityCommand(3, std::string(1, value));
      StartItemFireworks(false);
      return TShortcutEnd::Done;
    }
    case 40917:
      if (MsgSender) MsgSender->SendActivityCommand(3, std::string(1, char(3)));
      Notice("祝端午节愉快...");
      StartItemFireworks(false);
      return TShortcutEnd::Done;
    case 40787:
      if (MsgSender) MsgSender->SendActivityCommand(4, std::string());
      return TShortcutEnd::Done;
    case 37180:
    case 41014:
      if (MsgSender) MsgSender->SendActivityCommand(8, ItemPayload(U));
      Remember(U);
      return TShortcutEnd::Done;
    case 48009: {
      // All three must hold: at sea, the role has a boat, and the ship in the vehicle state
      // belongs to this role.
      const bool captain =
          VehicleState().AtSea() && OwnRole->FBoatId != 0 && VehicleState().OwnShipId() == OwnRole->FId;
      if (!captain)
        Notice("在船上是船长才能使用");
      else if (MsgSender)
        MsgSender->SendActivityCommand(10, ItemPayload(U));
      return TShortcutEnd::Done;
    }
    case 48013:
    case 48014:
      if (battle) return TShortcutEnd::Done;
      // The request depends on the entry having been cleared: if that reports false, nothing is
      // sent.
      if (ClearOrBlankShortcutEntry(U) && MsgSender) (c == 48013 ? MsgSender->SendRest05() : MsgSender->SendRest06());
      return TShortcutEnd::Done;
    case 40386:
      // A press held back by the waiting time returns Done and leaves the entry untouched.
      if (!SendInvitationItem(c, uint16_t(U.Key), U.Charges)) return TShortcutEnd::Done;
      return TShortcutEnd::KindBranch;
    case 58449:
      if (MsgSender) MsgSender->SendFamily9E40();
      return TShortcutEnd::KindBranch;
    case 40420: {
      if (battle) {
        Notice("战斗中不能使用");
        return TShortcutEnd::Done;
      }
      if (OwnRole->GetSectId() != 26) {
        Notice(GB("你不是") + GetSectName(26));
        return TShortcutEnd::Done;
      }
      const Twb_Man* own = OwnMan();
      // Only map numbers divisible by 1000 pass: 2000 is accepted, while 1201 leaves 201 and is
      // refused.
      if (!own || own->NowMap % 1000 != 0) {
        Notice("必须在野外才能使用");
        return TShortcutEnd::Done;
      }
      if (MsgSender) MsgSender->SendFamily94(4, 0, 0, std::string());
      return TShortcutEnd::Done;
    }
    case 58011: case 37268: case 58425: case 31161:
    case 63018: case 63019: case 63020: case 63021: case 63022: {
      // Each case label above has its row here. A label added without a row would send the
      // fallback sub-code 0.
      static constexpr TCodeRule<uint8_t> kSubCodes[] = {
          {31161, 31161, 10}, {37268, 37268, 17}, {58011, 58011, 1},  {58425, 58425, 9},
          {63018, 63018, 12}, {63019, 63019, 16}, {63020, 63020, 13}, {63021, 63021, 15},
          {63022, 63022, 14}};
      // Three bytes go out: for 58425 they are 9, 0 and the charges. The braces build the string
      // from single characters, so the zero in the middle is kept.
      if (MsgSender)
        MsgSender->SendUseActivityItem(
            std::string{char(FindCodeRule(kSubCodes, c, uint8_t(0))), char(0), char(U.Charges)});
      // The entry and the item are removed locally right after sending, without waiting for an
      // answer and even if there is no message sender.
      ClearShortcutEntry(U);
      OwnRole->RemoveItem(c, uint16_t(U.Key), U.Charges, 0);
      return TShortcutEnd::Done;
    }
    // --- Manuals ---
    case 33618: case 33619: case 33782: case 33783: case 33784: UseSectManual(U); return TShortcutEnd::Done;
    case 58005: UseCastrationManual(U); return TShortcutEnd::Done;
    default: break;
  }
  // Both ends of a range belong to it, so a single code is written as a range with equal ends.
  static constexpr TCodeRange kSectTranscripts[] = {
      {33542, 33542}, {33617, 33617}, {33781, 33781}, {58184, 58194}, {64806, 64807}};
  if (InCodeRanges(kSectTranscripts, c)) {
    // Without the item form nothing is checked, yet the code still counts as handled.
    if (ItemForm) ItemForm->CheckSectTranscript(c);
    return TShortcutEnd::Done;
  }
  return TShortcutEnd::KindBranch;
}
