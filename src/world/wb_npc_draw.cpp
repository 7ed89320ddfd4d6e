// NPCs drawn on the map: the figure, then the say text and the speech, then
// the labels (sect, name, statue places, level markers).
#include <string>

#include "engine/groleuse.h"
#include "engine/hit_target.h"
#include "engine/wb_graph.h"
#include "engine/wb_range.h"
#include "world/event_npcs.h"
#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "role/wb_role_type.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "ui/wb_menu_type.h"
#include "world/wb_faction.h"
#include "world/wb_npc.h"
#include "world/world_colours.h"

namespace {

using WorldColour::Cyan;
using WorldColour::Green;
using WorldColour::Red;
using WorldColour::White;
using WorldColour::Yellow;
// Passed to the sprite calls in DrawBody: FWalkState 1 selects the first value, every other state
// the second.
constexpr uint8_t WalkAction = 1, StandAction = 2;

// Event phase 2 on a map of the event's kind hides names and figures.
bool NamesHidden() {
  // Without ControlForm the phase can't be read, and names and figures count as shown.
  return ControlForm && ControlForm->FCityEventPhase == 2 && IsOnEventMapGroup();
}

// DrawBody swaps the picture and DrawName the name on this one test, so figure and label change
// together.
bool GoldenPigShown(uint16_t Id) {
  return InRange(Id, 60028, 60063) && ControlForm && ControlForm->FEventKind == 3;
}

void Text(int32_t X, int32_t Y, TColor565 Colour, int32_t LineHeight, int32_t Wrap,
          const std::string& Line) {
  // The last two measures change places here: Text takes the line height before the wrap width,
  // DrawControlText the wrap width first.
  DrawControlText(0, X, Y, 0, Colour, 0, Wrap, LineHeight, Line, true);
}

// The sect label of a sect byte: ids 10-37 and, through the same table,
// 52-54 (entries 28-30); empty for other bytes.
std::string NpcSectName(uint8_t Sect) {
  if (InRange(Sect, 10, 37)) return Twb_FactionManager::GetTableSectName(Sect);
  // Taking off 14 turns 52, 53 and 54 into 38, 39 and 40, the values right after 37, so both
  // ranges form one unbroken run of arguments.
  if (InRange(Sect, 52, 54)) return Twb_FactionManager::GetTableSectName(Sect - 14);
  return std::string();
}

// Without MapCtrl the origin is (0, 0), and map positions are then used as screen positions.
void ViewOrigin(int32_t& X, int32_t& Y) {
  X = MapCtrl ? MapCtrl->FViewLeft : 0;
  Y = MapCtrl ? MapCtrl->FViewTop : 0;
}

}  // namespace

uint16_t GoodEvilColour(int32_t GoodEvil) {
  // Both bounds are strict: 350 and -350 are still yellow, 351 is white and -351 cyan.
  if (GoodEvil > 350) return White;
  if (GoodEvil < -350) return Cyan;
  return Yellow;
}

// Mode 0 draws the small figure and returns before the hiding, picture and battle-text rules;
// modes 1, 6 and 8 go through them, and other modes draw nothing.
void Twb_NPC::DrawBody(int32_t ViewX, int32_t ViewY) {
  if (!MainRole || !BackBuffer) return;
  const int32_t mode = SceneModeNo();
  const int32_t x = FPosX - ViewX, y = FPosY - ViewY;
  const uint8_t action = FWalkState == 1 ? WalkAction : StandAction;
  // The mouse position must be stored before the sprite calls below, so that a hit test made while
  // drawing uses the current one.
  if (MenuHandler) {
    SpriteHitX = MenuHandler->FMouseX;
    SpriteHitY = MenuHandler->FMouseY;
  }
  if (mode == 0) {
    MainRole->DrawSpriteSmall(x, y, this, PictureId(), action, FDirection, FFrame, *BackBuffer, 0,
                              false, 1, 1, 0, 0);
    return;
  }
  if (mode != 1 && mode != 6 && mode != 8) return;
  if (SceneCtrl && SceneCtrl->FSmallFigures) {
    MainRole->DrawSpriteSmall(x, y, this, PictureId(), action, FDirection, FFrame, *BackBuffer, 0,
                              false, 1, 1, 0, 0);
  } else {
    // Only the full-size figure is hidden. The return also skips the battle text at the end.
    if (NamesHidden()) return;
    int32_t picture = PictureId();
    // This test comes first, so picture 20435 wins over FBasePictureId when both conditions hold.
    if (GoldenPigShown(FNpcId))
      picture = 20435;
    else if (ControlForm && ControlForm->IsEvent4Active())
      picture = FBasePictureId;
    MainRole->DrawSprite(x, y, this, picture, action, FDirection, FFrame, *BackBuffer, 0, false, 1,
                         1, 0, 0);
  }
  // Indoors a running battle is shown with either figure size.
  if (FBattleFlag == 1) DrawControlText(0, x - 40, y - 60, 0, Red, 0, 300, 15, GB("战役进行中"), true);
}

void Twb_NPC::DrawName(int32_t ViewX, int32_t ViewY) {
  const int32_t x = FPosX - ViewX - 40, y = FPosY - ViewY;
  const bool hidden = NamesHidden();
  const TColor565 colour = GoodEvilColour(GoodEvil());
  if (!hidden) {
    const std::string sect = NpcSectName(Sect());
    if (!sect.empty()) Text(x, y - 100, Green, 15, 200, sect);
  }
  // The row for the name. The statue texts below move it down by 36, and the press rectangle and
  // the number text use the moved value.
  int32_t line = y - 82;
  // Counts 8 pixels for each byte, not each character: a name of four bytes is 32 pixels wide.
  const int32_t nameWidth = 8 * int32_t(FName.size());
  if (!hidden) {
    if (GoldenPigShown(FNpcId)) {
      Text(x, line, colour, 15, 200, GB("黄金猪"));
    } else {
      // The id goes at the right end of the name, which is why the width is needed before drawing.
      if (StageCtrl && StageCtrl->IsGmCharacter(0))
        Text(x + nameWidth, line, colour, 15, 200, std::to_string(FNpcId));
      Text(x, line, colour, 15, 200, FName);
    }
  }
  if (FNpcId == 41288) {
    static const char* const Places[3] = {"冠军", "亚军", "季军"};
    // The place indexes both Places and FStatueHolders, so this order (38, 39, 36) has to match
    // PlaceOfStatue in the visibility rules.
    const int32_t place = FNumber == 38 ? 0 : FNumber == 39 ? 1 : FNumber == 36 ? 2 : -1;
    if (place >= 0) {
      Text(x, line, colour, 15, 200, GB(Places[place]));
      if (StageCtrl) Text(x, line + 18, Yellow, 18, 160, StageCtrl->FStatueHolders[place].Name);
      line += 36;
    } else if ((FNumber == 13 || FNumber == 14 || FNumber == 37) && RankUnion &&
               !RankUnion->FOrgName.empty() && !RankUnion->FName.empty() &&
               RankUnion->FPlayerId != 0) {
      Text(x, line, colour, 50, 300, RankUnion->FOrgName + "-" + RankUnion->FName);
      line += 36;
    }
  }
  // Painting the label is also its hit test: with the mouse in this 15-pixel-high row the NPC
  // reports itself. The test must stay after the statue block, which settles the row.
  if (MenuHandler && TRect{x, line, x + nameWidth, line + 15}.Contains(MenuHandler->FMouseX,
                                                                      MenuHandler->FMouseY))
    ReportHit(this);
  if (OwnRole && OwnRoleGameMaster() && (FNpcId == 41073 || FNpcId == 41074 || FNpcId == 41231))
    Text(x, line + 18, colour, 15, 200, GB("原先编号:") + std::to_string(FNumber));
  if (InRange(FNpcId, 56660, 56665) && !hidden) {
    static const char* const Markers[6] = {"适合实战10万玩家",  "适合实战500万玩家",
                                           "适合实战1千万玩家", "适合实战5千万玩家",
                                           "适合实战1亿玩家",   "适合实战1亿5千万玩家"};
    // The id minus 56660 is the index, so 56663 takes entry 3, and the range test keeps it within
    // 0-5. The position starts from FPosX because x is already shifted by 40.
    Text(FPosX - ViewX - 60, FPosY - ViewY - 60, Yellow, 18, 160, GB(Markers[FNpcId - 56660]));
  }
}

void Twb_NPC::DrawSpeech(int32_t ViewX, int32_t ViewY) {
  const int32_t x = FPosX - ViewX, y = FPosY - ViewY;
  if (!FSpeech.empty()) Text(x - 80, y - 170, Yellow, 18, 160, FSpeech);
  if (!InRange(FNpcId, 56660, 56665)) return;
  // Slot values start at 1; a slot outside 1-24 or a missing ControlForm gives 0.
  const uint16_t value =
      ControlForm && FMarkerSlot >= 1 && FMarkerSlot <= 24 ? ControlForm->FSpotValues[FMarkerSlot] : 0;
  // Drawing changes state here: each pass sets the visibility of NPCs 56660-56665 from their
  // value, overriding what was set before.
  FVisible = value != 0;
  if (value != 0)
    DrawControlText(0, x - 15, y - 20, 0, 0x001F, Green, 160, 18, std::to_string(value), false);
}

void Twb_NPC::DrawSayText(int32_t ViewX, int32_t ViewY) {
  if (FSayText.empty()) return;
  Text(FPosX + FSayOffsetX - ViewX + 20, FPosY + FSayOffsetY - ViewY + 10, Yellow, 18, 160,
       FSayText);
}

void Twb_NPC::PaintLabel() {
  int32_t x, y;
  ViewOrigin(x, y);
  DrawName(x, y);
}

void Twb_NPC::PaintOverlayA() {
  int32_t x, y;
  ViewOrigin(x, y);
  DrawSayText(x, y);
}

// Besides drawing the speech, this pass refreshes FVisible of the marker NPCs through DrawSpeech.
void Twb_NPC::PaintOverlayB() {
  int32_t x, y;
  ViewOrigin(x, y);
  DrawSpeech(x, y);
}
