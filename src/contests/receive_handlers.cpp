// Receive handlers of contests and the other battle modes. Not built yet but
// for the gush of code 169, the maze pieces (169/95), the control panel's
// two battle modes (169/107 and 169/108) and, of the war mode's code 252,
// the loading of its pictures: the other sub-codes have their named
// placeholders.
#include <string>

#include "battle/DZ_Unit.h"

#include "frame/wb_controlform.h"
#include "platform/errors.h"
#include "scene/gush_items.h"
#include "shell/receive_handlers.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "world/wb_man.h"

namespace {

constexpr uint8_t GushSubCode = 211;
constexpr uint8_t ModesWithValues = 107, Modes = 108;
constexpr uint8_t SideSubCode = 106, TrailSubCode = 184, IconSubCode = 185;
constexpr uint8_t MazeSubCode = 95;

// The two battle modes of the control panel at Offset of the body (after
// the sub-code), each byte read as a flag.
void StoreBattleModes(const std::string& Body, size_t Offset) {
  if (Body.size() < Offset + 2) throw ERangeError("battle modes without their two bytes");
  if (!ControlForm) return;
  ControlForm->FReinforceInBattle = Body[Offset] != 0;
  ControlForm->FActiveMode = Body[Offset + 1] != 0;
}

// 107: three int32 values and a byte (kept by the battle modes' own work,
// not built yet), then the two modes; 108: the two modes.
void OnBattleModes(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  StoreBattleModes(Body, uint8_t(Body[0]) == ModesWithValues ? 1 + 3 * 4 + 1 : 1);
}

// The maze pieces found: every flag of the control panel is cleared, then
// each byte after the sub-code names a piece 1-18 (other numbers are left
// out).
void OnMazePieces(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!ControlForm) return;
  for (uint8_t& piece : ControlForm->FMazePieces) piece = 0;
  for (size_t i = 1; i < Body.size(); ++i) {
    const uint8_t number = uint8_t(Body[i]);
    if (number >= 1 && number <= 18) ControlForm->FMazePieces[number - 1] = 1;
  }
}

// A gush bursts out: the shared manager is made when missing and starts the
// items of the body after the sub-code.
void OnGush(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!GushItemMrg) GushItemMrg = std::make_unique<TGorp_GushItemMrg>();
  GushItemMrg->AddFromMessage(Body.substr(1));
}

// 106, 184 and 185: [id:4][value] entries set the side sprite, the trail
// sprite or the head icon of each listed character on the map.
void OnSpriteSelectors(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = uint8_t(Body[0]);
  const size_t n = BodyRecords(Body, 1, 5);
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 1 + 5 * i;
    Twb_Man* man = wb_Mans ? wb_Mans->GetMan(wb_Mans->IndexOf(BodyInt32(Body, at))) : nullptr;
    if (!man) continue;
    const uint8_t value = BodyByte(Body, at + 4);
    (sub == SideSubCode ? man->FSideSprite : sub == TrailSubCode ? man->FTrailSprite : man->FHeadIcon) =
        value;
  }
}

// The war mode's messages, sub-code first. The line-up (4) and the own
// hero's re-entry on maps 17001-17003 (42) load the twelve-animal pictures
// and war marks; the rest waits for the war mode's own work.
void HandleWarkind19Message(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (Body.empty() || !DZ) return;
  const uint8_t sub = uint8_t(Body[0]);
  const int32_t map = wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->NowMap : 0;
  if (sub == 4 || (sub == 42 && map >= 17001 && map <= 17003)) DZ->LoadZodiacPictures();
}

}  // namespace

void Contests::RegisterHandlers(ReceiveTable& Table) {
  SubcodeTable& modes = Table.Split(169, "OnCode169");
  modes.Placeholder(0, MazeSubCode - 1, "OnCode169");
  modes.Register(MazeSubCode, MazeSubCode, "OnMazePieces", OnMazePieces);
  modes.Placeholder(MazeSubCode + 1, SideSubCode - 1, "OnCode169");
  modes.Register(SideSubCode, SideSubCode, "OnSpriteSelectors", OnSpriteSelectors);
  modes.Register(ModesWithValues, Modes, "OnBattleModes", OnBattleModes);
  modes.Placeholder(Modes + 1, TrailSubCode - 1, "OnCode169");
  modes.Register(TrailSubCode, IconSubCode, "OnSpriteSelectors", OnSpriteSelectors);
  modes.Placeholder(IconSubCode + 1, GushSubCode - 1, "OnCode169");
  modes.Register(GushSubCode, GushSubCode, "OnGush", OnGush);
  modes.Placeholder(GushSubCode + 1, 255, "OnCode169");
  Table.Register(252, "DispatchSpecialModeMessage", HandleWarkind19Message);
}
