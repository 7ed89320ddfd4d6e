// Inventory item use for cursor, placement and travel items: the use waits
// for a click (area fireworks, thrown items, placed objects, items aimed at
// a character) or a typed answer (firework text, wish, bounty target, travel
// place); the cursor's own handling or the shared placement answers finish
// it.
#include <string>

#include "battle/DZ_Fight_Unit_type.h"
#include "chat/notice.h"
#include "engine/wb_file.h"
#include "items/command_choices.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "items/item_placement.h"
#include "items/item_use.h"
#include "items/shortcut_use.h"
#include "items/wb_itemform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"

namespace {

// The inputs answer only while the command window lives.
TDialogOwner CommandOwner() { return CommandForm ? TDialogOwner(*CommandForm) : TDialogOwner(); }

// The answer handler is tied to the command window as its owner. Without a text input window the
// question is dropped and the handler is not called.
void AskText(const char* Prompt, TTextAnswer Answer) {
  if (TextInputForm) TextInputForm->ShowTextInput(GB(Prompt), std::move(Answer), CommandOwner());
}

void PlantItem(uint16_t Code) {
  // Level 4 is refused and 5 passes. The checks run from skill to membership to an object already
  // placed, and the first failure gives the notice.
  if (OwnRole->FLifeSkills[8].Level <= 4) {
    Notice("农夫技能等级必须5级以上");
    return;
  }
  if (OwnRole->GetOrgId() == 0) {
    Notice("你不是组织成员");
    return;
  }
  const bool pumpkin = Code == 44232;
  // Each role may have one of each plant: 44232 is looked up as object type 2, 44234 as type 5.
  if (OwnsPlacedObject(pumpkin ? 2 : 5)) {
    Notice(pumpkin ? "只能同时种一株南瓜" : "只能同时种一颗和平树");
    return;
  }
  LoadItemCursor(54, "cursor\\Cur44_01.ani");
  if (MouseCursor) MouseCursor->BeginTargetPick(pumpkin ? PlacePumpkin : PlacePeaceTree);
  // The code is kept for the placing step that follows the click. It is stored signed, so 44232
  // becomes -21304.
  if (CommandForm) CommandForm->FUseItemCode = int16_t(Code);
}

// The snowman and the sand castle are placed by the cursor's own click.
void BuildFigure(int32_t Shape, const char* PlaceRefusal) {
  if (OwnRole->GetOrgId() == 0) {
    Notice("你不是组织成员");
    return;
  }
  if (!IsOpenMapScene()) {
    Notice(PlaceRefusal);
    return;
  }
  LoadItemCursor(Shape, "cursor\\Cur61_02.ani");
  // No answer function is given, unlike for the plants, which pass their own placing function.
  if (MouseCursor) MouseCursor->BeginTargetPick(nullptr);
}

// Thrown items: refused riding, in a carriage, at sea or in another
// blocking state; else the throw waits for its click (shape 57).
void AimAtCharacter(uint16_t Code, int32_t Shape, const char* Cursor) {
  // Loads the given shape, then notes the item's code before the pick begins, so that the click
  // can tell which item is being aimed. Without a cursor no pick is started.
  LoadItemCursor(Shape, Cursor);
  if (!MouseCursor) return;
  MouseCursor->FItemCode = Code;
  MouseCursor->BeginTargetPick(nullptr);
}

void KeepTravelItem(const TInventoryUse& P) {
  if (CommandForm) CommandForm->FUseItemCharges = P.Charges;
}

// 58118: remember this place or use the travel art the item's row names.
void ShowTravelMenu(const TInventoryUse& P) {
  if (!Dorv_Form) return;
  // Without an art manager the name is empty; the menu still opens, with a blank title.
  const std::string art = KFManager ? KFManager->GetKFName(P.Row->TaughtArt) : std::string();
  TDorv_Form& list = *Dorv_Form;
  // The list window is shared, so an earlier user's layout is reset before this menu sets its own.
  list.ResetLayout();
  list.SetBounds(300, 200, 144, 196);
  list.BackPicture = "add004";
  list.Title = art;
  list.TitleColor = 1344;
  list.LargeTitle = 1;
  list.RowColor = 31;
  list.RowLeft = 40;
  list.AddLine(GB("1.记忆此地"));
  list.AddLine(GB("2.使用") + art);
  // The handler has to be in place before the list is shown.
  list.OnChoose = TravelMenuChosen;
  list.ShowList(1);
}

}  // namespace

// How a case leaves the switch decides what the player sees. A break hides the inventory and ends
// the press, return true ends it with the inventory left open, and return false passes it on.
bool UseCursorItem(const TInventoryUse& Press) {
  const uint16_t c = Press.Code;
  switch (c) {
    case 37007: case 37008: case 37009: case 37010: case 37011:
    case 37013: case 37014: case 37015:
      if (DZ_Fight) return true;
      if (MouseCursor) {
        MouseCursor->LoadDataCursor(44, "cursor\\cur46_01.ani");
        MouseCursor->SetAreaItem(int16_t(c), Press.Durability, Press.Charges);
        // The old mode is cancelled before the shape and the picking flag are set, so the new pick
        // starts from a clean cursor state.
        MouseCursor->CancelMode();
        MouseCursor->SetShape(44);
        MouseCursor->FPicking = 1;
      }
      break;
    case 37012:
      if (DZ_Fight) return true;
      AskText("请输入烟火要产生的字(最多8个字)", FireworkTextAnswered);
      break;
    case 37130: case 58422: case 58643:
      StartItemFireworks(true);
      Press.Use();
      break;
    case 45028:
      if (RefuseFire()) return true;
      // A second fire is refused with a break, so this refusal closes the inventory, while the
      // ones from RefuseFire keep it open.
      if (OwnsPlacedObject(1)) {
        Notice("你已经有一个营火堆");
        break;
      }
      Notice("找个好地方，起个火烤肉去罗");
      LoadItemCursor(51, "cursor\\Cur56_02.ani");
      if (MouseCursor) MouseCursor->BeginTargetPick(PlaceCampFire);
      break;
    case 45029:
      if (RefuseFire()) return true;
      Notice("放置营火堆上即可烤肉");
      if (MouseCursor) MouseCursor->LoadDataCursor(52, "cursor\\Cur58_02.ani");
      LoadItemCursor(51, "cursor\\Cur57_02.ani");
      if (MouseCursor) MouseCursor->BeginTargetPick(GrillMeatPicked);
      break;
    case 44232: case 44234: PlantItem(c); break;
    case 58106: BuildFigure(59, "此地不能堆雪人"); break;
    case 63012: BuildFigure(102, "此地不能堆沙堡"); break;
    case 58107: case 58109: case 58465:
      // The inventory closes whether the throw starts or is refused.
      if (!RefuseThrow(c)) StartThrow(c);
      break;
    case 58108:
      // The limit is set on the shared input's editor before the question opens it.
      if (TextInputForm) TextInputForm->FEditor->FMaxLength = 32;
      AskText("请输入你的许愿语", WishTextAnswered);
      break;
    case 37380: AimAtCharacter(c, 71, "cursor\\cur24_02.ani"); break;
    case 58590: AimAtCharacter(c, 70, "cursor\\cur62_02.ani"); break;
    case 40992: case 58215:
      LoadItemCursor(56, "cursor\\Cur59_02.ani");
      if (MouseCursor) MouseCursor->FPicking = 1;
      break;
    case 48036:
      // The piece is noted before the question, because the typed name arrives later without the
      // press that started it.
      OwnRole->FBountyItem = {c, Press.Durability, Press.Charges};
      AskText("输入要追杀的玩家名字", BountyTargetAnswered);
      if (MouseCursor) MouseCursor->FShortcutSlot = 255;
      break;
    case 48021:
      if (DZ_Fight) return false;
      if (CommandForm) CommandForm->FUseItemCharges = Press.Charges;
      AskText("请输入要寻找的人", SeekPlayerAnswer);
      break;
    case 48022:
    case 58117: {
      const Twb_Man* own = OwnMan();
      // The travel test is skipped for 58117 alone, and only in a battle on map 1624. 48022 on
      // that map, or 58117 there without a battle, is tested as usual.
      const bool skipTest = c == 58117 && DZ_Fight && own && own->NowMap == 1624;
      if (!skipTest && !OwnRole->CanUseTravelItem()) return true;
      AskTravelPlace(c);
      // The charges are kept for the later answer, since the press is gone by the time a place is
      // typed.
      KeepTravelItem(Press);
      Press.Hide();
      return false;
    }
    case 58118:
      if (!OwnRole->CanUseTravelItem()) return true;
      ShowTravelMenu(Press);
      KeepTravelItem(Press);
      Press.Hide();
      return false;
    default: return false;
  }
  Press.Hide();
  return true;
}
