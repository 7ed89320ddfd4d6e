// The shortcut-bar items of the advanced life skills: tools and seeds taken
// in hand, the cursor tools of the resource spots, exploring and restoring,
// and the items that open one of the composition windows on a category.
#include "chat/notice.h"
#include "frame/wb_commandform.h"
#include "items/ComChoose.h"
#include "items/code_ranges.h"
#include "items/shortcut_use.h"
#include "items/tool_items.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "shell/tables/item_table.h"
#include "shell/tables/sect_constants.h"
#include "skills/advanced/HighLevelSkill.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

// Replaces the low seven bits of the piece's state and keeps bit 7: a state of 0x84 set to 0
// becomes 0x80, and set to 17 becomes 0x91. A missing bag or a place outside the bag is ignored
// without a message.
void SetSlotState(int Bag, int Place, uint8_t State) {
  if (TBagSlot* pieces = OwnRole->GetBag(Bag))
    if (Place >= 0 && Place < Twb_Role::BagPlaces)
      pieces[Place].State = uint8_t((pieces[Place].State & 0x80) | State);
}

// The bag-3 slot a linked entry records, else the slot found.
int LinkedOrFound(const TShortcutUse& U, int Found) {
  // Entry is used as an index as it stands, so callers must pass a valid shortcut entry.
  const TShortcutSlot& slot = OwnRole->FShortcuts[U.Entry];
  // The recorded slot wins even when the search found the piece in another place.
  return slot.Linked ? slot.Bag3Slot : Found;
}

// The tool request, the character's tool kind set for the tool first.
void SendUseItem5F(const TShortcutUse& U) {
  // Each object has its own guard: without a message sender the work skill is still set, but no
  // request goes out.
  if (OwnRole) OwnRole->SetWorkSkill(U.Code);
  // The cast keeps the 16 bits but turns high codes negative: 45017 travels as -20519.
  if (MsgSender) MsgSender->SendUseItem5F(int16_t(U.Code), uint16_t(U.Key), U.Charges);
}

// A tool or seed of bag 4 goes into the hand; the entry is blanked.
void TakeBagFourTool(const TShortcutUse& U) {
  int bag = 0, place = 0;
  // When the piece is gone nothing goes into the hand, yet the entry is still blanked below.
  if (FindShortcutPiece(U, bag, place)) {
    SetSlotState(bag, place, 17);
    OwnRole->HoldWorkItem(U.Code, U.Key, U.Charges);
  }
  BlankShortcutEntry(U);
}

// A bag-3 tool goes into the hand (its slot held, state 4); the entry is
// blanked and marked.
void TakeBagThreeTool(const TShortcutUse& U) {
  int bag = 0, place = 0;
  if (FindShortcutPiece(U, bag, place)) {
    // The state always goes to bag 3, whichever bag the search reported; only the place comes from
    // the link or the search.
    SetSlotState(3, LinkedOrFound(U, place), 4);
    OwnRole->HoldWorkItem(U.Code, U.Key, U.Charges);
  }
  BlankShortcutEntry(U);
  MarkShortcutEntry(U);
}

// The piece is taken over for a composition window: its bag-3 slot held
// (state 4) and remembered as the second tool while the window opens, then
// freed. UseLink: a linked entry's recorded slot stands for the found one.
struct THandOver {
  // Stays -1 when no piece was found, which turns Release into a no-op.
  int Slot = -1;
};
THandOver HandOver(const TShortcutUse& U, bool UseLink) {
  THandOver h;
  int bag = 0, place = 0;
  // Leaves early with the second-tool fields untouched, so they still describe whatever was taken
  // over before.
  if (!FindShortcutPiece(U, bag, place)) return h;
  h.Slot = UseLink ? LinkedOrFound(U, place) : place;
  SetSlotState(3, h.Slot, 4);
  OwnRole->FWorkTool2 = U.Code;
  OwnRole->FWorkTool2Durability = U.Key;
  OwnRole->FWorkTool2Charges = U.Charges;
  return h;
}

// Ends the hold that HandOver set on the slot. The second-tool fields are not cleared, so they
// outlast the window's opening.
void Release(const THandOver& H) {
  if (H.Slot >= 0) SetSlotState(3, H.Slot, 0);
}

}  // namespace

// Needs OwnRole to exist. A break leads to Done, so most refusals count as handled; KindBranch
// comes back for a code that is no tool, for the invite and restore tools, and for the sect
// refusal.
TShortcutEnd UseShortcutTool(const TShortcutUse& U) {
  const uint16_t c = U.Code;
  switch (ToolItemKind(c)) {
    case TToolItem::None: return TShortcutEnd::KindBranch;
    case TToolItem::FishingHand:
      // The refusals come before the entry is touched, so a refused press leaves the bar as it
      // was.
      if (OwnRole->FTierThreeSkills[8].Level == 0) {
        Notice("技能等级不足..");
        break;
      }
      // Mode 3 holds only while the tool is taken in hand; mode 1 follows even if the piece was
      // not found.
      SetWorkMode(3);
      TakeBagFourTool(U);
      SetWorkMode(1);
      break;
    case TToolItem::HandTool: TakeBagFourTool(U); break;
    case TToolItem::Seed: {
      const Twb_Man* own = OwnMan();
      if (own && own->FGroupId != 0) {
        Notice("组队中 不能工作");
        break;
      }
      // The tier picks the base that is subtracted to get the seed number: 59640 is tier 2 and
      // seed 7, 59670 is tier 3 and seed 4.
      const int32_t tier = c <= 59630 ? 1 : c <= 59663 ? 2 : 3;
      const int32_t seed = c - (tier == 1 ? 59600 : tier == 2 ? 59633 : 59666);
      // Without the skill object the seed is refused as if the rank were too low.
      if (!HighLevelSkill || !HighLevelSkill->HasSeedRank(seed, 9, tier)) {
        Notice("此进阶技能等级不足 无法种植");
        break;
      }
      SetWorkMode(2);
      TakeBagFourTool(U);
      break;
    }
    case TToolItem::SpotTool:
      // A tool that is not allowed on the map is dropped without a notice. Map 0 stands in when
      // the own figure does not exist.
      if (!SpotToolAllowedOnMap(c, OwnMan() ? OwnMan()->NowMap : 0)) break;
      // For these three codes the counter restarts before the piece is looked up, so it is reset
      // even if the piece is gone.
      if (c == 45214 || c == 45269 || c == 45321) OwnRole->FWorkCounter = 0;
      TakeBagThreeTool(U);
      break;
    case TToolItem::Fishing:
      // The limit is exclusive: level 30 is refused and 31 passes.
      if (OwnRole->FLifeSkills[9].Level <= 30) {
        Notice("捕鱼技能等级不足");
        break;
      }
      TakeBagThreeTool(U);
      break;
    case TToolItem::WorkFishing:
      // Same limit as for the other fishing tools, but read from the tier-three skills instead of
      // the life skills.
      if (OwnRole->FTierThreeSkills[9].Level <= 30) {
        Notice("捕鱼技能等级不足");
        break;
      }
      TakeBagThreeTool(U);
      break;
    case TToolItem::SecondTool: {
      int bag = 0, place = 0;
      if (FindShortcutPiece(U, bag, place)) {
        // Unlike the composition windows, nothing here releases the slot again, so it keeps state
        // 4 when this call ends.
        SetSlotState(3, LinkedOrFound(U, place), 4);
        SendUseItem5F(U);
        ComposeWindowsHidden = true;
        OwnRole->BeginCompound(U.Code, U.Key, U.Charges);
      }
      BlankShortcutEntry(U);
      MarkShortcutEntry(U);
      break;
    }
    case TToolItem::CursorTool:
      // This fills the first work tool, not the second one HandOver uses, and does so without
      // looking the piece up in the bag.
      OwnRole->FWorkTool = c;
      OwnRole->FWorkToolDurability = U.Key;
      OwnRole->FWorkToolCharges = U.Charges;
      ClearOrBlankShortcutEntry(U);
      LoadItemCursor(63, SpotToolCursorFile(c, "cursor\\cur01_04.ani"));
      if (MouseCursor) MouseCursor->FPicking = 1;
      break;
    case TToolItem::InviteTool:
      Remember(U);
      ClearOrBlankShortcutEntry(U);
      if (MouseCursor) MouseCursor->SetShape(6);
      // Only these two codes raise the flag, and it is set before the target pick starts.
      if ((c == 45416 || c == 45436) && CommandForm) CommandForm->FArtInvitePending = 1;
      if (MouseCursor)
        MouseCursor->BeginTargetPick([] {
          // The pick ends after this call has returned, so the skill object is checked again at
          // that time.
          if (HighLevelSkill) HighLevelSkill->InviteTargetCallback();
        });
      return TShortcutEnd::KindBranch;
    case TToolItem::Explore: {
      if (OwnRole->FCartId != 0) {
        Notice("在渡轮上无法探勘");
        break;
      }
      Remember(U);
      // The entry is cleared before the code is looked up, so a code without an explore list still
      // loses its entry.
      ClearOrBlankShortcutEntry(U);
      uint8_t kind = 0, grade = 0;
      if (ExploreToolList(c, kind, grade) && HighLevelSkill)
        HighLevelSkill->ShowExploreList(kind, grade);
      break;
    }
    case TToolItem::Restore:
      Remember(U);
      ClearOrBlankShortcutEntry(U);
      if (HighLevelSkill) HighLevelSkill->ShowRestoreList(c, uint16_t(U.Key), U.Charges);
      return TShortcutEnd::KindBranch;
    case TToolItem::ClassWindow: {
      BlankShortcutEntry(U);
      const THandOver h = HandOver(U, true);
      // The window opens on the fixed code 45006, while the request sent below carries the item's
      // own code.
      OpenClassChoice(45006);
      Release(h);
      MarkShortcutEntry(U);
      SendUseItem5F(U);
      break;
    }
    case TToolItem::CategoryOne: {
      BlankShortcutEntry(U);
      // Here the slot the search found is held, even for a linked entry.
      const THandOver h = HandOver(U, false);
      OpenClassChoice(c);
      Release(h);
      MarkShortcutEntry(U);
      SendUseItem5F(U);
      break;
    }
    case TToolItem::CategoryTwoLinked: {
      BlankShortcutEntry(U);
      const THandOver h = HandOver(U, true);
      OpenComposition(int16_t(c));
      Release(h);
      MarkShortcutEntry(U);
      SendUseItem5F(U);
      break;
    }
    case TToolItem::CategoryTwo: {
      const int8_t record = ToolSkillRecord(c);
      // A negative record means the tool depends on no skill, so the level test is skipped.
      if (record >= 0 && OwnRole->FTierThreeSkills[record].Level == 0) {
        Notice("技能等级不足..");
        break;
      }
      BlankShortcutEntry(U);
      const THandOver h = HandOver(U, false);
      // Only this kind stops when the piece is gone: the entry is already blank, but no window
      // opens and nothing is marked or sent. The other kinds open their window regardless.
      if (h.Slot < 0) break;
      OpenComposition(int16_t(c));
      Release(h);
      MarkShortcutEntry(U);
      SendUseItem5F(U);
      break;
    }
    case TToolItem::Category45017:
    case TToolItem::Category40145: {
      BlankShortcutEntry(U);
      const THandOver h = HandOver(U, false);
      OpenComposition(int16_t(c));
      Release(h);
      // Only 45017 marks its entry, and neither code sends the tool request.
      if (c == 45017) MarkShortcutEntry(U);
      break;
    }
    case TToolItem::SectCategory: {
      const uint16_t sect = OwnRole->GetSectId();
      // Sect 19, sect 0 and numbers from 100 up pass; any other sect, such as 5, is refused.
      if (sect != 19 && sect != 0 && sect < 100) {
        Notice(GB("你不是") + GetSectName(19));
        return TShortcutEnd::KindBranch;
      }
      BlankShortcutEntry(U);
      const THandOver h = HandOver(U, false);
      OpenComposition(int16_t(uint16_t(58098)));
      Release(h);
      // Records the slot just found in the entry, so that LinkedOrFound will choose it from now
      // on. It is written after the entry was blanked and only when a piece was found.
      if (h.Slot >= 0) {
        TShortcutSlot& slot = OwnRole->FShortcuts[U.Entry];
        slot.Bag3Slot = uint16_t(h.Slot);
        slot.Linked = 1;
      }
      MarkShortcutEntry(U);
      break;
    }
    case TToolItem::PoisonCategory: {
      if (OwnRole->FBasicSkills[8].Level < 60) {
        Notice(GB("基毒等级未达六十级，不能使用") + ItemName(c));
        break;
      }
      int bag = 0, place = 0;
      // The piece is remembered without holding its slot, and the entry is neither blanked nor
      // marked. If the search fails, the window still opens with the previous second tool in
      // place.
      if (FindShortcutPiece(U, bag, place)) {
        OwnRole->FWorkTool2 = c;
        OwnRole->FWorkTool2Durability = U.Key;
        OwnRole->FWorkTool2Charges = U.Charges;
      }
      OpenComposition(int16_t(uint16_t(45031)));
      break;
    }
  }
  return TShortcutEnd::Done;
}
