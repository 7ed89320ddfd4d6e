// RunCommand: the remapping of the cell codes and the common refusals every
// command passes, in their order, then the command's family.
#include <algorithm>
#include <iterator>

#include "chat/notice.h"
#include "frame/command_table.h"
#include "frame/frame_scenes.h"
#include "frame/wb_commandform.h"
#include "frame/wb_commandform_util.h"
#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "skills/windows/DrillWugon.h"
#include "world/wb_man.h"

using namespace CommandMenu;

namespace {

// The remap tables: a cell index to the command index of tabs 2, 3 and 6.
constexpr int32_t Tab2Remap[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                 16, 17, 18, 19, 20, 24, 25, 27, 33, 34, 36, 37, 35, 22, 23};
constexpr int32_t Tab3Remap[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// Tab 6's last three cells run commands past the others (the sect help
// pages before the master's teaching, alone, and before the sect menu).
constexpr int32_t Tab6Remap[] = {0,  1,  2,  3,  4,  5,  6,  8,  11, 14, 16, 17, 19, 20,
                                 23, 22, 30, 29, 32, 21, 33, 34, 35, 36, 37, 38, 39, 40};

// Scenes where every command is refused with a notice, and those where it
// does nothing.
constexpr TRange NoticeScenes[] = {{1741, 1743}, {6457, 6457}, {15904, 15933}, {15935, 15949}};
constexpr TRange SilentScenes[] = {{17004, 17004}, {17011, 17090}};
// What passes in a battle.
constexpr TRange BattleCommands[] = {{1000, 1007}, {1010, 1010}, {2002, 2003}, {3002, 3002}};
// Refused while unconscious.
constexpr TRange UnconsciousCommands[] = {{1011, 4024}, {8000, 8000}};
// Refused on a ferry or cart (but 2001, 2011, 2012 and 2017).
constexpr TRange VehicleCommands[] = {{1011, 3999}, {5001, 7999}};
constexpr int32_t VehicleAllowed[] = {2001, 2011, 2012, 2017};
// The only commands of the jail map 1802.
constexpr int32_t JailMapCommands[] = {1008, 2023, 2024, 5003, 8008, 8011};
// Refused to merchants.
constexpr TRange MerchantCommands[] = {
    {1005, 1005}, {2000, 2016}, {2019, 2020}, {3000, 3011}, {8000, 8000}};
// Nothing in match mode; outside scene 15049 also the team commands.
constexpr TRange MatchCommands[] = {{1003, 1004}, {1006, 1006}, {1008, 1009}, {1012, 1012},
                                    {2000, 2000}, {2003, 2006}, {2013, 2025}, {3004, 3006},
                                    {3009, 3011}, {5000, 5028}};
constexpr TRange MatchTeamCommands[] = {{2008, 2012}};
constexpr int32_t MatchTeamScene = 15049;

constexpr uint8_t LeapingState = 4;

// The jail maps' notices of the commands a prisoner may not use.
struct TJailNotice {
  int32_t Command;
  const char* Text;
};
constexpr TJailNotice JailNotices[] = {
    {2000, "被关在监狱内的玩家，不可使用战斗指令"},
    {2014, "被关在监狱内的玩家，不可使用抓拿公敌指令"},
    {8002, "被关在监狱内的玩家，不可使用拍卖指令"},
    {8004, "被关在监狱内的玩家，不可使用安全交易指令"}};

// Shows the refusal's notice; false, the command does not run.
bool Refused(const char* Text) {
  Notice(Text);
  return false;
}

template <size_t N>
bool OneOf(const int32_t (&Values)[N], int32_t Value) {
  return std::find(std::begin(Values), std::end(Values), Value) != std::end(Values);
}

}  // namespace

int32_t Twb_CommandForm::RemapCommand(int32_t Code) {
  const int32_t base = Code / 1000 * 1000, index = Code % 1000;
  const auto remap = [&](const auto& Table) {
    return index < int32_t(std::size(Table)) ? base + Table[index] : -1;
  };
  switch (base) {
    case 2000: return remap(Tab2Remap);
    case 3000: return remap(Tab3Remap);
    case 8000: return remap(Tab6Remap);
    default: return Code;
  }
}

bool Twb_CommandForm::PassesRefusals(int32_t Command) {
  const int32_t scene = SceneCtrl ? SceneCtrl->FMapNo : 0;
  const TSceneMode mode = SceneCtrl ? SceneCtrl->FSceneMode : TSceneMode::OpenMap;
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (InRanges(NoticeScenes, scene)) return Refused("特殊场景不能使用此指令");
  if (InRanges(SilentScenes, scene)) return false;
  if (own && own->FActionState == LeapingState) return Refused("轻功跳跃中,不得使用此指令");
  if (MenuHandler && MenuHandler->FModal && Command != 1010) return false;
  if (Commands().Shown(TFeatureWindow::Casino) && Command > 1007 && Command != 1010) return false;
  if (DrillWugon && Command != 1010 && Command != 2024) return false;
  if (mode == TSceneMode::ArtPreview) return false;
  if (mode == TSceneMode::MiniGame && Command > 1007 && Command != 1010) return false;
  if (OwnRole && !OwnRole->ThrottleAction()) return false;
  if (mode == TSceneMode::Battle && !InRanges(BattleCommands, Command))
    return Refused("战斗中，不得执行本指令");
  if (OwnRole && OwnRole->FStates[9] > 70 && InRanges(UnconsciousCommands, Command))
    return Refused("昏迷中......");
  if (OwnRole && OwnRole->FCartId != 0 && InRanges(VehicleCommands, Command) &&
      !OneOf(VehicleAllowed, Command)) {
    const int32_t hundreds = OwnRole->FCartId / 100 % 10;
    return Refused(hundreds == 5 || hundreds == 6 ? "在渡轮上，不得执行本指令"
                                                 : "在马车上，不得执行本指令");
  }
  if (IsJailMap(scene))
    for (const TJailNotice& jail : JailNotices)
      if (jail.Command == Command) return Refused(jail.Text);
  if (scene == JailMap && !OneOf(JailMapCommands, Command)) return Refused("狱中不能使用任何指令");
  if (own && IsMerchantCode(own->GetFigure()) && InRanges(MerchantCommands, Command))
    return Refused("商人,不能使用此指令");
  if (MatchMode() && (InRanges(MatchCommands, Command) ||
                      (scene != MatchTeamScene && InRanges(MatchTeamCommands, Command))))
    return false;
  return true;
}

void Twb_CommandForm::RunCommand(int32_t Code) {
  if (Commands().Shown(TFeatureWindow::Quiz) || (OwnRole && OwnRole->FInQuizEvent == 1)) {
    Notice("「智力大挑战活动尚未结束」");
    return;
  }
  if (Commands().Shown(TFeatureWindow::SectBattle)) return;
  const int32_t command = RemapCommand(Code);
  if (command < 0 || !PassesRefusals(command)) return;
  if ((command >= 1000 && command <= 1012) || (command >= 2008 && command <= 2012) ||
      command == 2016 || (command >= 4000 && command <= 4025))
    RunChatCommand(command);
  else if ((command >= 2000 && command <= 2007) || (command >= 2013 && command <= 2015) ||
           command == 2020)
    RunFightCommand(command);
  else if (command == 2027 || (command >= 3004 && command <= 3006))
    RunMarriageCommand(command);
  else if ((command >= 2017 && command <= 2019) || (command >= 2022 && command <= 2025) ||
           (command >= 2033 && command <= 2037))
    RunHouseholdCommand(command);
  else if ((command >= 3000 && command <= 3003) || (command >= 3007 && command <= 3011))
    RunArtCommand(command);
  else if ((command >= 5000 && command <= 5028) || command == 8000 ||
           (command >= 8038 && command <= 8040))
    RunOrgCommand(command);
  else if (command >= 8001 && command <= 8037)
    RunAccountCommand(command);
}
