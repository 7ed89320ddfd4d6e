// The shortcut-bar items whose use waits for a click: area fireworks and the
// firework with a text, fireworks at the mouse, items thrown at a point or
// at another character, and the placed objects. The click is the cursor's
// own handling of its shape or a placement answer.
#include "battle/DZ_Fight_Unit_type.h"
#include "chat/notice.h"
#include "engine/wb_file.h"
#include "frame/wb_commandform.h"
#include "items/item_placement.h"
#include "items/shortcut_use.h"
#include "items/wb_itemform.h"
#include "platform/gb_text.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/ItemNpc.h"

namespace {

// Aimed at another character: shape 70 or 71 with the item kept.
void AimAtCharacter(const TShortcutUse& U, int32_t Shape, const char* Cursor) {
  LoadItemCursor(Shape, Cursor);
  if (MouseCursor) {
    MouseCursor->FItemCode = U.Code;
    MouseCursor->BeginTargetPick(nullptr);
  }
  MarkShortcutEntry(U);
}

void PlantItem(const TShortcutUse& U) {
  if (OwnRoleLifeSkills()[8].Level < 5) {
    Notice("农夫技能等级必须5级以上");
    return;
  }
  if (OwnRoleOrgId() == 0) {
    Notice("你不是组织成员");
    return;
  }
  const bool pumpkin = U.Code == 44232;
  if (OwnsPlacedObject(pumpkin ? 2 : 5)) {
    Notice(pumpkin ? "只能同时种一株南瓜" : "只能同时种一颗和平树");
    return;
  }
  MarkShortcutEntry(U);
  LoadItemCursor(54, "cursor\\Cur44_01.ani");
  if (MouseCursor) {
    MouseCursor->BeginTargetPick(pumpkin ? PlacePumpkin : PlacePeaceTree);
    // The pick clears the marked entry; the placement answers read it.
    MarkShortcutEntry(U);
  }
  if (CommandForm) CommandForm->FUseItemCode = int16_t(U.Code);
}

// The snowman and the sand castle: placed by the cursor's own click.
void BuildFigure(const TShortcutUse& U, int32_t Shape, const char* PlaceRefusal) {
  if (OwnRoleOrgId() == 0) {
    Notice("你不是组织成员");
    return;
  }
  if (!IsOpenMapScene()) {
    Notice(PlaceRefusal);
    return;
  }
  ClearShortcutEntry(U);
  LoadItemCursor(Shape, "cursor\\Cur61_02.ani");
  if (MouseCursor) MouseCursor->BeginTargetPick(nullptr);
  // The pick forgets the entry; the placement answer reads it to end the
  // cursor mode of a use from the bar.
  MarkShortcutEntry(U);
}

}  // namespace

TShortcutEnd UseShortcutCursorItem(const TShortcutUse& U) {
  const uint16_t c = U.Code;
  switch (c) {
    case 37007: case 37008: case 37009: case 37010: case 37011:
    case 37013: case 37014: case 37015: {
      if (DZ_Fight) break;
      int bag = 0, place = 0;
      if (FindShortcutPiece(U, bag, place) && MouseCursor) {
        ClearShortcutEntry(U);
        MouseCursor->LoadDataCursor(44, "cursor\\cur46_01.ani");
        MouseCursor->SetAreaItem(int16_t(c), U.Key, U.Charges);
        MouseCursor->CancelMode();
        MouseCursor->SetShape(44);
        MouseCursor->FPicking = 1;
      }
      BlankShortcutEntry(U);
      MarkShortcutEntry(U);
      break;
    }
    case 37012: {
      if (DZ_Fight) break;
      int bag = 0, place = 0;
      if (!FindShortcutPiece(U, bag, place)) break;
      if (TextInputForm) TextInputForm->ShowTextInput(GB("请输入烟火要产生的字(最多8个字)"), FireworkTextAnswered);
      BlankShortcutEntry(U);
      MarkShortcutEntry(U);
      break;
    }
    case 37130: case 58422: case 58643:
      // The bursts start whether or not the piece is still there.
      UseShortcutPieceFromBag3(U);
      StartItemFireworks(true);
      break;
    case 58107: case 58109: case 58465:
      // The entry is cleared before the throw waits for its click.
      if (RefuseThrow(c)) break;
      ClearShortcutEntry(U);
      StartThrow(c);
      break;
    case 37380: AimAtCharacter(U, 71, "cursor\\cur24_02.ani"); break;
    case 58590: AimAtCharacter(U, 70, "cursor\\Cur62_02.ani"); break;
    case 40992: case 58215:
      MarkShortcutEntry(U);
      LoadItemCursor(56, "cursor\\Cur59_02.ani");
      if (MouseCursor) MouseCursor->FPicking = 1;
      break;
    case 58106: BuildFigure(U, 59, "此地不能堆雪人"); break;
    case 63012: BuildFigure(U, 102, "此地不能堆沙堡"); break;
    case 44232: case 44234: PlantItem(U); break;
    case 45028:
      if (RefuseFire()) break;
      if (OwnsPlacedObject(1)) {
        Notice("你已经有一个营火堆");
        break;
      }
      Notice("找个好地方，起个火烤肉去罗");
      LoadItemCursor(51, "cursor\\Cur56_02.ani");
      if (MouseCursor) MouseCursor->BeginTargetPick(PlaceCampFire);
      break;
    case 45029:
      if (RefuseFire()) break;
      Notice("放置营火堆上即可烤肉");
      if (MouseCursor) MouseCursor->LoadDataCursor(52, "cursor\\Cur58_02.ani");
      LoadItemCursor(51, "cursor\\Cur57_02.ani");
      if (MouseCursor) MouseCursor->BeginTargetPick(GrillMeatPicked);
      break;
    default: return TShortcutEnd::KindBranch;
  }
  return TShortcutEnd::Done;
}
