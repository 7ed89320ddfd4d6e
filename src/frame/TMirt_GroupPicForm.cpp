/*
 * Draws the own team's portraits afresh at each paint from the group, man and battle state,
 * keeping no list of its own. For each slot the paint looks the man up by id, draws his portrait,
 * in battle a health bar, and tests the mouse against the slot's cell. A hit stores the man's name
 * in FHint, which PaintHint shows next to the mouse. Without a team nothing is drawn or hit.
 */
#include "frame/TMirt_GroupPicForm.h"

#include <algorithm>

#include "battle/DZ_Fight_Unit.h"
#include "engine/wb_db.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "world/wb_man.h"
#include "world/wb_party.h"

std::unique_ptr<TMirt_GroupPicForm> GroupPicForm;

namespace {

const Twb_Group* PanelTeam() {
  return GroupManager ? GroupManager->FOwnGroup : nullptr;
}

const Twb_Man* ManOf(int32_t Id) { return wb_Mans ? wb_Mans->FindMan(Id) : nullptr; }

// The portrait of a figure: set 1 and figure - 127 from 128 on, else set 0
// and the figure; -1 for figures the portrait table does not hold.
int32_t PortraitOf(uint8_t Figure) {
  const int32_t set = Figure >= 128 ? 1 : 0;
  // Figure 130 gives set 1 and index 3; figure 20 gives index 20, past the 16 portraits, and so
  // -1.
  const int32_t index = Figure >= 128 ? Figure - 127 : Figure;
  if (!CachePicDB || index < 1 || index > 16) return -1;
  return CachePicDB->GetRolePicture(set, 2, index);
}

bool BattleShown() { return SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::Battle; }

}  // namespace

TMirt_GroupPicForm::TMirt_GroupPicForm() : Twb_Form(NoFrame{}) {
  SetBounds(0, 0, 0, 0);
  FShowHint = 1;
}

int32_t TMirt_GroupPicForm::FighterHealthWidth(int32_t ManId) {
  if (!DZ_Fight) return 0;
  int32_t width = 0;
  for (const auto* camp : {DZ_Fight->FFighters1, DZ_Fight->FFighters2})
    for (int i = 0; i < TDZ_Fight::kCampSlots; ++i) {
      const Human& fighter = camp[i];
      if (!fighter.FPresent || fighter.FId != ManId || fighter.FMaxLife < 0) continue;
      // The 1 added keeps the divisor above 0 for a maximum of 0; 1000 of 1000 gives 36000 / 1001
      // = 35. The 64-bit product cannot overflow.
      width = int32_t(int64_t(fighter.FLife) * 36 / (int64_t(fighter.FMaxLife) + 1));
    }
  return width;
}

TColor565 TMirt_GroupPicForm::HealthColour(int32_t Width) {
  if (Width >= 27) return 2016;
  if (Width >= 10) return 0xFFE0;
  return 0xF800;
}

bool IsEventCommander(int32_t) { return false; }

void TMirt_GroupPicForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  const Twb_Group* team = PanelTeam();
  if (!team) return;
  const bool battle = BattleShown();
  // Slot 0 is the leader, slot n + 1 member n.
  const int32_t members = std::min<int32_t>(team->FCount, MostMembers);
  for (int32_t slot = 0; slot <= members; ++slot) {
    const int32_t id = slot == 0 ? team->FLeaderId : team->FMembers[slot - 1];
    const Twb_Man* man = ManOf(id);
    const int32_t x = 2 + Spacing * slot;
    if (man && man->GetFigure() != 0 && BackSurface && CachePicDB) {
      const int32_t portrait = PortraitOf(man->GetFigure());
      if (portrait >= 0) CachePicDB->Draw(portrait, *BackSurface, x, 2, false);
    }
    // The leader's bar needs no man on the map, a member's needs one with a figure.
    if (battle && (slot == 0 || (man && man->GetFigure() != 0))) {
      // Life above the maximum would run past 36, so the bar is cut there.
      const int32_t width = std::min<int32_t>(FighterHealthWidth(id), 36);
      if (width > 0) FillControlRect(TRect{x, 40, x + width, 44}, HealthColour(width));
      if (IsEventCommander(id))
        DrawControlText(0, 20 + Spacing * slot, 21, 0, 0xF800, 0, 0, 15, GB("令"), true);
    }
    // Every slot keeps its hover cell, also one without a figure.
    const int32_t mx = Handler.FMouseX, my = Handler.FMouseY;
    // Cells are 36 pixels wide with 2 between them: slot 1 takes x 40 to 75.
    if (mx >= 2 + Spacing * slot && mx < Spacing * (slot + 1) && my >= 2 && my < 38) {
      Handler.FHovered = this;
      FHint = man ? man->GetName() : std::string();
    }
  }
}

void TMirt_GroupPicForm::PaintHint() {
  if (!MenuHandler || FHint.empty()) return;
  DrawControlText(0, MenuHandler->FMouseX + 10, MenuHandler->FMouseY + 20, 0, 0xFFE0, 0, 160, 15,
                  FHint, true);
}
