// Inventory item use for tools, work and crafting: tools taken in hand or as
// the second tool, the cursor tools of the resource spots, exploring,
// restoring and invitation tools, seeds, the items that open a composition
// window on a category, the poison pairing box, the imp, the alchemy
// explanation and the profession list.
#include <memory>
#include <string>

#include "battle/DZ_Fight_Unit_type.h"
#include "chat/notice.h"
#include "items/command_choices.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "items/ComChoose.h"
#include "items/dorv_itemform.h"
#include "items/item_use.h"
#include "items/shortcut_use.h"
#include "items/tool_items.h"
#include "net/wb_msgsender.h"
#include "items/item_use_table.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "shell/tables/item_table.h"
#include "shell/tables/sect_constants.h"
#include "skills/advanced/GoldStoveForm.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/advanced/StoneMaker.h"
#include "skills/rules/skill_helpers.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

bool InPlayerTeam() {
  const Twb_Man* own = OwnMan();
  return own && own->FGroupId != 0;
}

TBagSlot* PressedSlot(const TInventoryUse& P) {
  if (!OwnRole || P.Slot < 0 || P.Slot >= Twb_Role::BagPlaces) return nullptr;
  TBagSlot* bag = OwnRole->GetBag(P.Bag);
  return bag ? &bag[P.Slot] : nullptr;
}

// The slot's state, its top bit kept.
void MarkSlot(const TInventoryUse& P, uint8_t State) {
  if (TBagSlot* slot = PressedSlot(P)) slot->State = uint8_t((slot->State & 0x80) | State);
}

// The tool request, the character's tool kind set for the tool first.
void SendUseItem5F(const TInventoryUse& P) {
  if (OwnRole) OwnRole->SetWorkSkill(P.Code);
  if (MsgSender) MsgSender->SendUseItem5F(int16_t(P.Code), uint16_t(P.Durability), P.Charges);
}

// The tool goes into the hand, its slot held (state 4) until the server
// rewrites it.
void TakeInHand(const TInventoryUse& P) {
  MarkSlot(P, 4);
  OwnRole->HoldWorkItem(P.Code, P.Durability, P.Charges);
  P.Hide();
}

enum class TWindow : uint8_t { ClassChoice, Composition };

// The slot is held while the window opens on Category with the item
// remembered as the second tool; the inventory hides, the tool request goes
// when Send is set, and the slot's state byte is cleared.
void OpenWindowWith(const TInventoryUse& P, TWindow Window, int32_t Category, bool Send) {
  MarkSlot(P, 4);
  OwnRole->FWorkTool2 = P.Code;
  OwnRole->FWorkTool2Durability = P.Durability;
  OwnRole->FWorkTool2Charges = P.Charges;
  if (Window == TWindow::ClassChoice)
    OpenClassChoice(Category);
  else
    OpenComposition(int16_t(Category));
  P.Hide();
  if (Send) SendUseItem5F(P);
  if (TBagSlot* slot = PressedSlot(P)) slot->State = 0;
}

// The record a composition tool needs; the inventory reads 45411 and 45431
// at the spinning record 4.
int8_t NeededRecord(uint16_t Code) {
  if (Code == 45411 || Code == 45431) return 4;
  return ToolSkillRecord(Code);
}

// 58098: sects 1-99 other than 19 are refused; the window opens for the
// others. The inventory hides and the slot's state byte is cleared either
// way.
void UseSectCompositionItem(const TInventoryUse& P) {
  const uint16_t sect = OwnRole->GetSectId();
  if (sect >= 1 && sect <= 99 && sect != 19) {
    Notice(GB("你不是") + GetSectName(19));
    P.Hide();
    if (TBagSlot* slot = PressedSlot(P)) slot->State = 0;
    return;
  }
  OpenWindowWith(P, TWindow::Composition, 58098, false);
}

// The tool and seed rows; false passes the press on to the later stages.
bool UseToolRow(const TInventoryUse& P, TToolItem Kind) {
  const uint16_t c = P.Code;
  switch (Kind) {
    case TToolItem::None:
    case TToolItem::FishingHand:  // kind 34: the rule by kind
      return false;
    case TToolItem::SpotTool: {
      const Twb_Man* own = OwnMan();
      if (!SpotToolAllowedOnMap(c, own ? own->NowMap : 0)) return true;
      if (c == 45214 || c == 45269 || c == 45321) OwnRole->FWorkCounter = 0;
      TakeInHand(P);
      if (c == 45018 || c == 45021 || c == 45023 || c == 45026) SendUseItem5F(P);
      return true;
    }
    case TToolItem::Fishing:
      if (OwnRole->FLifeSkills[9].Level <= 30) {
        Notice("捕鱼技能等级不足");
        return true;
      }
      TakeInHand(P);
      return true;
    case TToolItem::WorkFishing:
      if (OwnRole->FTierThreeSkills[9].Level == 0) {
        Notice("捕鱼技能等级不足");
        return true;
      }
      TakeInHand(P);
      return true;
    case TToolItem::SecondTool:
      MarkSlot(P, 4);
      SendUseItem5F(P);
      OwnRole->BeginCompound(c, P.Durability, P.Charges);
      P.Hide();
      return true;
    case TToolItem::HandTool:
      OwnRole->HoldWorkItem(c, P.Durability, P.Charges);
      P.Hide();
      SetWorkMode(1);
      return true;
    case TToolItem::CursorTool:
      OwnRole->FWorkTool = c;
      OwnRole->FWorkToolDurability = P.Durability;
      OwnRole->FWorkToolCharges = P.Charges;
      LoadItemCursor(63, SpotToolCursorFile(c, "cursor\\cur01_03.ani"));
      if (MouseCursor) MouseCursor->FPicking = 1;
      P.Hide();
      return true;
    case TToolItem::Explore: {
      if (OwnRole->FCartId != 0) {
        Notice("在渡轮上无法探勘");
        return true;
      }
      P.Remember();
      uint8_t kind = 0, grade = 0;
      ExploreToolList(c, kind, grade);
      // The fishing-spot tools ask for the list of any grade here.
      if (kind == 10) grade = 0;
      if (HighLevelSkill) HighLevelSkill->ShowExploreList(kind, grade);
      P.Hide();
      return true;
    }
    case TToolItem::Restore:
      if (HighLevelSkill) HighLevelSkill->ShowRestoreList(c, uint16_t(P.Durability), P.Charges);
      P.Hide();
      return false;
    case TToolItem::InviteTool:
      P.Remember();
      if (MouseCursor) MouseCursor->SetShape(6);
      if ((c == 45416 || c == 45436) && CommandForm) CommandForm->FArtInvitePending = 1;
      if (MouseCursor)
        MouseCursor->BeginTargetPick([] {
          if (HighLevelSkill) HighLevelSkill->InviteTargetCallback();
        });
      P.Hide();
      return false;
    case TToolItem::ClassWindow: OpenWindowWith(P, TWindow::ClassChoice, 45006, true); return true;
    case TToolItem::CategoryOne: OpenWindowWith(P, TWindow::ClassChoice, c, true); return true;
    case TToolItem::CategoryTwoLinked: OpenWindowWith(P, TWindow::Composition, c, true); return true;
    case TToolItem::Category45017:
    case TToolItem::Category40145: OpenWindowWith(P, TWindow::Composition, c, false); return true;
    case TToolItem::PoisonCategory:
      if (OwnRole->FBasicSkills[8].Level <= 59) {
        Notice(GB("基毒等级未达六十级，不能使用") + ItemName(c));
        return true;
      }
      OpenWindowWith(P, TWindow::Composition, 45031, false);
      return true;
    case TToolItem::CategoryTwo: {
      const int8_t record = NeededRecord(c);
      if (record >= 0 && OwnRole->FTierThreeSkills[record].Level == 0) {
        Notice("技能等级不足..");
        return true;
      }
      OpenWindowWith(P, TWindow::Composition, c, true);
      return true;
    }
    case TToolItem::SectCategory: UseSectCompositionItem(P); return true;
    case TToolItem::Seed: {
      if (InPlayerTeam()) {
        Notice("组队中 不能工作");
        return true;
      }
      const int32_t tier = c <= 59630 ? 1 : c <= 59663 ? 2 : 3;
      const int32_t seed = c - (tier == 1 ? 59600 : tier == 2 ? 59633 : 59666);
      if (!Tpelk_HighLevelSkill::HasSeedRank(seed, 9, uint8_t(tier))) {
        Notice("此进阶技能等级不足 无法种植");
        return true;
      }
      MarkSlot(P, 17);
      OwnRole->HoldWorkItem(c, P.Durability, P.Charges);
      P.Hide();
      SetWorkMode(2);
      return true;
    }
  }
  return false;
}

// 48033: the professions of the tool box.
void ShowProfessionList(const TInventoryUse& P) {
  if (!Dorv_Form) return;
  TDorv_Form& list = *Dorv_Form;
  list.ResetLayout();
  list.SetBounds(280, 140, 326, 295);
  list.BackPicture = "cwugon2";
  list.Title = GB("职业种类");
  list.TitleColor = 2113;
  list.TitleTop = 42;
  list.RowColor = 31;
  for (int32_t trade = 0; trade < 11; ++trade) list.AddLine(CraftName(trade));
  TDorv_Form* form = &list;
  list.OnChoose = [form](int32_t Row) {
    if (Dorv_Form.get() == form) form->OnProfessionChosen(Row);
  };
  list.SetLineHeight(20);
  list.SetTextTop(58);
  list.ShowList(2);
  list.FSourceSlot = P.Slot;
  P.Hide();
}

}  // namespace

bool UseCraftItem(const TInventoryUse& Press) {
  const TToolItem kind = ToolItemKind(Press.Code);
  if (kind != TToolItem::None) return UseToolRow(Press, kind);
  if (const TItemUse* row = ItemUses().Find(TItemUseStage::Crafting, Press.Code)) return row->Inventory(Press);
  switch (Press.Code) {
    case 45016:
      if (OwnRole->FBasicSkills[8].Level <= 19) {
        Notice("基本毒术需达20级以上");
        return true;
      }
      if (!Dorv_ItemForm) {
        Dorv_ItemForm = std::make_unique<TDorv_ItemForm>(2);
        if (MenuHandler) MenuHandler->AddForm(Dorv_ItemForm.get());
        Dorv_ItemForm->Open(std::string());
      }
      Press.Hide();
      return true;
    case 58256:
      if (!ExplainForm) {
        ExplainForm = std::make_unique<Tpelk_ExplainForm>();
        if (MenuHandler) MenuHandler->AddForm(ExplainForm.get());
      }
      ExplainForm->Show();
      Press.Hide();
      return true;
    case 48033: ShowProfessionList(Press); return true;
    case 58384: ShowOwlOrders(); return true;
    case 45032:
      OpenStoneMaker();
      Press.Hide();
      return true;
    default: return false;
  }
}
