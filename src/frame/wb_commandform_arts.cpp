// The martial-art and inner-force commands of the command menu: neili
// practice, the practice, neili-ratio and inner-force windows, making and
// removing the two kinds of talisman, and the self-castration.
#include <string>

#include "chat/notice.h"
#include "items/command_choices.h"
#include "frame/wb_commandform.h"
#include "frame/wb_commandform_util.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_inpower.h"
#include "role/wb_role.h"
#include "scene/B_JPG_Animation.h"
#include "scene/wb_scene.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/windows/DrillWugon.h"
#include "skills/windows/ThreeTurnRoleWugon.h"
#include "skills/windows/UseForce.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_cursor.h"

using namespace CommandMenu;

namespace {

constexpr int32_t InternalArtSlot = 5, BasicInnerSkill = 5;
constexpr uint32_t NeiliPracticeGap = 5000;
constexpr int32_t TalismanLevel = 60;
constexpr int32_t RemovePickShape = 6;

// A cursor shape is up or a timed cursor action runs (a talisman being
// made): the silent refusal of the practice commands.
bool CursorOrSceneBusy() {
  return (MouseCursor && MouseCursor->FShape != 0) || (SceneCtrl && SceneCtrl->FTimedAction);
}

bool InternalArtReadied() { return OwnRole && OwnRole->FReadiedArts[InternalArtSlot] != 0; }

// Jing and shen each at least half their maxima; a maximum of 0 or less
// never passes.
bool HalfJingAndShen() {
  if (OwnRole->FMaxJing <= 0 || OwnRole->FMaxShen <= 0) return false;
  return double(OwnRole->FJing) / OwnRole->FMaxJing >= 0.5 &&
         double(OwnRole->FShen) / OwnRole->FMaxShen >= 0.5;
}

void NeiliPractice() {
  if (InWideStaffRange() || CursorOrSceneBusy() || !OwnRole || !MouseCursor) return;
  if (TickClock - MouseCursor->FLastInnerForceTick < NeiliPracticeGap) return;
  if (!InternalArtReadied()) return Notice("请在武功灯笼先指定使用内功");
  if (SceneCtrl && (SceneCtrl->FSceneMode == TSceneMode::Battle ||
                    SceneCtrl->FSceneMode == TSceneMode::MiniGame))
    return Notice("战斗中不得执行本指令");
  if (OwnRole->FQi < 12) return Notice("气不足");
  if (!HalfJingAndShen()) return Notice("精或神比例不足");
  const TBasicSkillSlot& inner = OwnRole->FBasicSkills[BasicInnerSkill];
  if (inner.Level == 0 && inner.Exp == 0) return Notice("基本内功不足");
  MouseCursor->FLastInnerForceTick = TickClock;
  if (MsgSender) MsgSender->SendUseInnerForce(1, 0);
}

void ArtPractice() {
  if (SceneMap() == 10718) return Notice("此场景不得执行本指令！");
  if (InWideStaffRange()) return;
  if (SceneMap() == 1802) return Notice("此处无法修练武功");
  if (CursorOrSceneBusy()) return;
  if (OwnRole && OwnRole->FTransmigrated)
    OpenAutoPracticeChoice();
  else
    OpenPracticeWindow(0);
}

void InnerForce() {
  if (InWideStaffRange() || CursorOrSceneBusy()) return;
  if (OwnRole && OwnRole->FNeili < 20) return Notice("内力需20点以上");
  if (!InternalArtReadied()) return Notice("请在武功灯笼先指定使用内功");
  if (UseForce) return;
  OpenInnerForceWindow();
}

// The art a talisman kind needs (either of two at level 60); false with a
// refusal that names the first of them.
bool TalismanArt(bool SecondKind) {
  const int32_t first = SecondKind ? 1331 : 3607, second = SecondKind ? 1337 : 3616;
  if (OwnRole && (OwnRole->CheckSkillLevel(first, TalismanLevel, 2) ||
                  OwnRole->CheckSkillLevel(second, TalismanLevel, 2)))
    return true;
  Notice((KFManager ? KFManager->GetKFName(first) : std::string()) + GB("等级不足"));
  return false;
}

void MakeTalisman(bool SecondKind) {
  if (InWideStaffRange() || !TalismanArt(SecondKind)) return;
  if (OwnRole && OwnRole->FNeili < 30) return Notice("内力不足");
  // A timed cursor action: the scene tick sends the making when its time
  // is up and frees the cursor.
  if (MouseCursor) MouseCursor->SetActionCursor(2, SecondKind ? 41 : 40, "cursor\\cur31_02.ani");
}

void RemoveTalisman(bool SecondKind) {
  if (!TalismanArt(SecondKind)) return;
  if (OwnRole && OwnRole->FNeili < 40) return Notice("内力不足");
  PickTarget(RemovePickShape,
             SecondKind ? &Twb_CommandForm::OnArtTargetB : &Twb_CommandForm::OnArtTargetA);
}

void Castration() {
  if (InWideStaffRange()) return;
  if (IsSimplifiedChinese(false)) return ShowCastrateInfo();
  TB_JPGAnim::Show(0);
  if (JPGAnim) JPGAnim->OnEnd = [] { ShowCastrateInfo(); };
}

}  // namespace

void Twb_CommandForm::RunArtCommand(int32_t Command) {
  switch (Command) {
    case 3000: NeiliPractice(); break;
    case 3001: ArtPractice(); break;
    case 3002:
      if (!InWideStaffRange()) OpenInpowerWindow();
      break;
    case 3003: InnerForce(); break;
    case 3007: MakeTalisman(false); break;
    case 3008: RemoveTalisman(false); break;
    case 3009: MakeTalisman(true); break;
    case 3010: RemoveTalisman(true); break;
    case 3011: Castration(); break;
    default: break;
  }
}

void Twb_CommandForm::CastrationConfirmed(bool OK, int32_t) {
  if (OK) RunCommand(3011);
}
