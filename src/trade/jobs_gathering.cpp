// The gathering, farming and tool messages (100-103, 105, 106, 108, 109):
// the server reports each step's outcome; the work state itself belongs to
// the advanced skills and the own character.
#include <string>

#include "chat/note_text.h"
#include "chat/notice.h"
#include "items/ComChoose.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "shell/tables/item_table.h"
#include "skills/advanced/HighLevelSkill.h"
#include "text/ChineseCharactersConvert.h"
#include "shell/game_seams.h"
#include "trade/jobs.h"
#include "ui/wb_cursor.h"

namespace {

// Item codes whose gathering results the client ignores.
bool IgnoredGatherItem(uint16_t Code) {
  // Both ends of a range count: 11180 and 11184 are ignored, 11185 is not.
  const auto in = [Code](uint16_t Low, uint16_t High) { return Code >= Low && Code <= High; };
  return in(11180, 11184) || in(12181, 12185) || in(13105, 13109) || in(14095, 14099) ||
         in(15119, 15123) || in(18120, 18124);
}

// The tools of the advanced-skill work, which another piece replaces when
// one wears out.
bool AdvancedSkillTool(uint16_t Code) {
  for (uint16_t tool : {45204, 45211, 45251, 45259, 45266, 45302, 45311, 45318, 45354})
    if (Code == tool) return true;
  return false;
}

constexpr uint16_t ItemRowLimit = 30000;

// The item's name, or false when its row lies beyond the table's rows the
// client shows.
bool GatherItemName(uint16_t Code, std::string& Name) {
  // A row of exactly 30000 still passes. On false, Name keeps its old value, and callers use the
  // result to drop a notice or a whole message.
  if (GetItemRow(Code) > ItemRowLimit) return false;
  Name = ItemName(Code);
  return true;
}

void SetShape(int32_t Shape) {
  if (MouseCursor) MouseCursor->SetShape(Shape);
}

// The own work is no longer shown: the plain cursor, no work state, the
// ground stops drawing it.
void EndWorkDisplay() {
  SetShape(0);
  if (OwnRole) OwnRole->FWorkState = 0;
  if (MirtDraw) MirtDraw->FWorkHover = 0;
}

// The work flag of (Kind, Index); false when the index lies outside the
// kind's table, which ends the message.
bool ApplyWorkFlag(uint8_t Kind, uint8_t Index, uint32_t Value) {
  // Index counts from 1 while GroupSizes counts from 0, hence Kind - 1. Other kinds have no table
  // here, so they skip the check and store nothing, yet a zero value still ends the work display
  // below.
  if (Kind >= 1 && Kind <= 3) {
    if (Index < 1 || Index > TMirt_Work::GroupSizes[Kind - 1]) return false;
    if (MirtWork) MirtWork->SetAreaFlag(Kind, Index, uint16_t(Value));
  }
  if (Value == 0) EndWorkDisplay();
  return true;
}

}  // namespace

void OnGatherResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  // The fixed layout takes 9 bytes: the code at 0-1, count at 2, skill at 3, level at 4 and
  // experience at 5-8.
  if (Body.size() < 9 || !OwnRole) return;
  const uint16_t code = BodyWord(Body, 0);
  const uint8_t count = BodyByte(Body, 2), skill = BodyByte(Body, 3), level = BodyByte(Body, 4);
  const int32_t experience = BodyInt32(Body, 5);
  if (IgnoredGatherItem(code)) return;
  if (count != 0) {
    std::string name;
    // An item without a showable name ends the message here, so the bags and skill values are not
    // updated either.
    if (!GatherItemName(code, name)) return;
    Notice(CutToWidth(GB("得到 ") + name, 69));
    if (MirtWork) MirtWork->HandleGatherResult(code, count, experience, level, skill);
    if (MouseCursor && MouseCursor->FShape == 0) OwnRole->RefreshShortcut(MouseCursor->FShortcutSlot);
    if (OwnRole->FAutoWorkMode == 1 && OwnRole->FWorkState == 0) OwnRole->StartAutoWork(1);
    return;
  }
  // A count of 0 means the step failed, and the current work kind picks the text. Without MirtWork
  // the kind is -1, which lands in the default branch.
  switch (MirtWork ? MirtWork->FWorkKind : -1) {
    case 1: Notice("好硬的木头,手都长水泡了..."); break;
    case 2: Notice("鱼都不吃饵,等到快睡着..."); break;
    case 3: Notice("好难挖,手都长水泡了..."); break;
    case 4:
      if (MouseCursor && MouseCursor->FWorkKind == 4) {
        Notice("采集种子失败");
      } else {
        Notice("耕种失败");
        if (code == 44201)
          OwnRole->ContinueAutoWork(true);
        else
          OwnRole->StartAutoWork(1);
      }
      break;
    default:
      Notice("工作失败");
      if (CompoundJobFailed) CompoundJobFailed();
      break;
  }
  // Code and count are 0 because nothing was obtained, but the experience, level and skill of a
  // failed step are still passed on.
  if (MirtWork) MirtWork->HandleGatherResult(0, 0, experience, level, skill);
}

void OnWorkFlagValues(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  // Each record has 6 bytes: kind, index, then a 32-bit value. Record 1 has them at offsets 6, 7
  // and 8.
  const size_t n = BodyRecords(Body, 0, 6);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t kind = BodyByte(Body, 6 * i), index = BodyByte(Body, 6 * i + 1);
    const int32_t value = BodyInt32(Body, 6 * i + 2);
    // ApplyWorkFlag narrows the value to 16 bits, where 65536 would turn into 0. A value out of
    // range ends the message; records already applied stay.
    if (value < 0 || value > 65535) return;
    if (!ApplyWorkFlag(kind, index, uint32_t(value))) return;
    if (value != 0) continue;
    // The own work cannot go on.
    if (MirtWork) MirtWork->StopWork();
    if (!OwnRole) continue;
    if (OwnRole->FAutoWorkMode != 0) OwnRole->ContinueAutoWork(true);
    OwnRole->RefreshShortcut(MouseCursor ? MouseCursor->FShortcutSlot : 255);
  }
}

void OnPlantResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (Body.size() < 8) return;
  const int32_t player = BodyInt32(Body, 0);
  const uint8_t area = BodyByte(Body, 4), result = BodyByte(Body, 7);
  const uint16_t seed = BodyWord(Body, 5);
  // Any other result shows the notice before the area or player is looked at.
  if (result != 1 && result != 3) return Notice("播种失败!");
  if (area < 1 || area > TMirt_Work::PlotCount) return;
  if (result == 3) {
    if (MirtWork) MirtWork->MarkAreaDone(area);
    return;
  }
  // The plot's worker is recorded for every player; only the own character's planting goes on to
  // the automatic work and the notice.
  if (MirtWork) MirtWork->SetAreaWorker(player, area, seed);
  // A negative FId is ruled out first, so that a player value of -1 cannot match it.
  if (!OwnRole || OwnRole->FId < 0 || player != OwnRole->FId) return;
  OwnRole->StartAutoWork(2);
  std::string name;
  if (GatherItemName(seed, name)) Notice(CutToWidth(GB("种下") + name, 68));
}

void OnAreaStates(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const size_t n = BodyRecords(Body, 0, 2);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t area = BodyByte(Body, 2 * i);
    if (area < 1 || area > TMirt_Work::PlotCount) return;
    if (MirtWork) MirtWork->SetAreaState(area, BodyByte(Body, 2 * i + 1));
  }
}

void OnAreaTimers(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const size_t n = BodyRecords(Body, 0, 4);
  for (size_t i = 0; i < n; ++i) {
    // The message carries no area numbers; the position gives them. Record 2 starts at byte 8 and
    // describes area 3.
    const int32_t area = int32_t(i) + 1;
    if (area > TMirt_Work::PlotCount) return;
    const size_t at = 4 * i;
    if (MirtWork) MirtWork->SetPlot(area, BodyByte(Body, at), BodyWord(Body, at + 1), BodyByte(Body, at + 3));
  }
}

void OnWorkFlags(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  size_t at = 0;
  // The body is a run of groups: kind, count, then count pairs of index and value. The bytes 1, 2,
  // 1, 5, 2, 0 set flag 1 of kind 1 to 5 and flag 2 to 0, if that kind has two flags. A count of 0
  // leads straight to the next group.
  while (at + 2 <= Body.size()) {
    const uint8_t kind = BodyByte(Body, at), count = BodyByte(Body, at + 1);
    at += 2;
    for (uint8_t k = 0; k < count; ++k, at += 2) {
      if (at + 2 > Body.size()) return;
      // A zero value here only ends the work display; unlike OnWorkFlagValues, this handler does
      // not stop the work itself.
      if (!ApplyWorkFlag(kind, BodyByte(Body, at), BodyByte(Body, at + 1))) return;
    }
  }
}

void OnToolWear(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (Body.size() < 6 || !OwnRole) return;
  const uint16_t code = BodyWord(Body, 0), durability = BodyWord(Body, 2);
  const uint8_t oldCharges = BodyByte(Body, 4), newCharges = BodyByte(Body, 5);
  // Charges are left, so the tool is only worn: the bag piece and its shortcut both take the new
  // number. The calls expect the new charges before the old, the reverse of the message's order.
  if (newCharges != 0) {
    OwnRole->SetPieceCharges(code, durability, newCharges, oldCharges);
    OwnRole->SetShortcutCharges(code, durability, newCharges, oldCharges);
    return;
  }
  // Read before the cursor is reset below, since the removal state of item 48036 depends on it: 0
  // when the slot is 255, otherwise 20.
  const uint8_t shortcut = MouseCursor ? MouseCursor->FShortcutSlot : 255;
  if (code == 48036) {
    OwnRole->RemoveItem(code, durability, oldCharges, shortcut == 255 ? 0 : 20);
    if (MouseCursor) {
      MouseCursor->CancelMode();
      MouseCursor->FShortcutSlot = 255;
    }
    return;
  }
  std::string name;
  if (!GatherItemName(code, name)) return;
  Notice(CutToWidth(name + GB(" 坏掉了!"), 72));
  // The states are tried in this order and the first successful removal ends the loop, so one
  // message removes at most one piece. This runs before the search for a spare, which should not
  // find the broken tool again.
  for (uint8_t state : {4, 0, 20})
    if (OwnRole->RemoveItem(code, durability, oldCharges, state)) break;
  OwnRole->FWorkState = 0;
  // Work that repeats by itself runs in the cursor's work state 2.
  const bool repeating = MouseCursor && MouseCursor->FWorkState == 2;
  // Repeating work keeps its cursor mode, because RepeatWork further down continues from it.
  if (ItemRow(code).Kind == 35 && code != 45005 && !repeating && MouseCursor) {
    MouseCursor->CancelMode();
    MouseCursor->FShortcutSlot = 255;
  }
  if (AdvancedSkillTool(code)) {
    int16_t spareDurability = 0;
    uint8_t spareCharges = 0;
    // With a spare in the bag, the work resumes on the same resource kind and area, using the
    // spare's charges and durability. Without one, the target and display are cleared and the work
    // mode goes back to 1.
    if (HighLevelSkill && Tpelk_HighLevelSkill::FindToolInBag(code, spareDurability, spareCharges)) {
      SetShape(63);
      if (SceneCtrl) {
        SceneCtrl->FTimedActionTime = TickClock;
        SceneCtrl->FTimedAction = 1;
      }
      HighLevelSkill->StartAutoWork(HighLevelSkill->FResourceKind, HighLevelSkill->FWorkArea, spareCharges,
                                    spareDurability, int32_t(OwnRole->FWorkTool));
      return;
    }
    OwnRole->ClearWorkTarget();
    EndWorkDisplay();
    if (HighLevelSkill) HighLevelSkill->SetWorkMode(1);
    return;
  }
  if (repeating) {
    // MouseCursor needs no check here, as repeating is true only when it exists. The state cleared
    // is the cursor's own; the character's was reset above.
    if (!MouseCursor->RepeatWork(1)) MouseCursor->FWorkState = 0;
    return;
  }
  // Other tools try to restart the automatic work, and the target and display are cleared only if
  // that fails.
  if (!OwnRole->StartAutoWork(2)) {
    OwnRole->ClearWorkTarget();
    EndWorkDisplay();
  }
}

// The tool-use answer ends the wait the shortcut bar began; result 2 is a
// failure, which keeps the composition windows hidden until the next answer.
void OnToolUseResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  // Every answer clears both flags before the result is read, so after a failure only
  // ToolUseFailed is set.
  ComposeWindowsHidden = false;
  ToolUseFailed = false;
  if (BodyByte(Body, 5) != 2) return;
  ToolUseFailed = true;
  Notice("使用工具失败");
}
