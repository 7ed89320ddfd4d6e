// The battle request builder: the entry, the rules every request shares and
// the requests built here (the simple command 222, the step 226, the answer
// 237, the game-master byte 245 and the escape 249); the start reports and
// the movement requests are built in DZ_ConnectUnit_reports.cpp. The other
// codes of the catalogue send nothing until their requests are built.
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "chat/wb_noteform.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "skills/skill_windows.h"

namespace {

std::string Byte(uint8_t Value) { return std::string(1, char(Value)); }

std::string SequenceValue() {
  return Twb_MsgSender::IntToLEBytes4(int32_t(MsgSender->NextRequestSequence()));
}

// Before a ready-bound own request: in a group battle a fighter still in the
// ready state (1) goes back to the state the state message gave it.
void RestoreStateBeforeReady(Human& Own) {
  if (IsGroupBattle() && Own.FState == 1) Own.FState = Own.FSavedState;
}

// One move, action, simple command or escape per ready message in a group
// battle; the ready flag is spent either way.
bool SpendReady(Human& Own) {
  const bool allowed = !IsGroupBattle() || Own.FReady;
  Own.FReady = 0;
  return allowed;
}

Human& CampTwo(TDZ_Fight& Fight, int32_t Index) {
  if (Index < 0 || Index >= TDZ_Fight::kCampSlots) throw ERangeError("battle request: fighter index");
  return Fight.FFighters2[Index];
}

std::string SimpleCommandPayload(const Human& Fighter) {
  return Twb_MsgSender::IntToLEBytes4(Fighter.FId) + Byte(Fighter.FActionDone) + SequenceValue() +
         Byte(DZSessionValue());
}

void SendSimpleCommand(TDZ_Fight& Fight, uint8_t Mode, int32_t Value) {
  if (Mode == 0) {
    Human& own = Fight.FFighters1[0];
    RestoreStateBeforeReady(own);
    if (!SpendReady(own)) return;
    MsgSender->SendCodeAndPayload(222, SimpleCommandPayload(own));
    return;
  }
  if (Mode != 1) return;
  const Human& fighter = CampTwo(Fight, Value);
  if (Fight.FBattleKind == 14 && fighter.FActionDone == 9 && fighter.FId % 100000 == 58120) return;
  MsgSender->SendCodeAndPayload(222, SimpleCommandPayload(fighter));
}

void SendEscape(TDZ_Fight& Fight) {
  Human& own = Fight.FFighters1[0];
  RestoreStateBeforeReady(own);
  const uint16_t scene = SceneCtrl ? SceneCtrl->FMapNo : 0;
  if (scene == 1750 || scene == 1751) {
    Fight.FEscaped = 0;
    return;
  }
  if (Fight.FBattleKind == 15 && own.FCellX != 93) {
    Fight.FEscaped = 0;
    if (NoteForm) NoteForm->AddNotice(GB("此处非逃离点"), 0);
    return;
  }
  const bool allowed = SpendReady(own);
  Fight.FEscaped = 0;
  if (allowed) MsgSender->SendCodeAndPayload(249, std::string());
}

void SendRequest(TDZ_Fight& Fight, uint8_t Code, uint8_t Mode, int32_t Value) {
  switch (Code) {
    case 210: DZSendGridSize(Fight); break;
    case 211: DZSendOwnMove(Fight, Mode, uint8_t(Value)); break;
    case 212: DZSendCampTwoMove(Fight, Value); break;
    case 214: DZSendCampChange(Fight, Mode, Value); break;
    case 217: DZSendStartCells(Fight); break;
    case 218: DZSendRoster(Fight); break;
    case 219: DZSendStartMark(Fight); break;
    case 227: DZSendCellAndFacing(Fight, Mode, Value); break;
    case 228: DZSendPickUp(Fight); break;
    case 231: DZSendFacing(Fight, Mode, Value); break;
    case 238: DZSendOpeningMark(); break;
    case 222: SendSimpleCommand(Fight, Mode, Value); break;
    case 226: MsgSender->SendCodeAndPayload(226, std::string()); break;
    case 237: MsgSender->SendCodeAndPayload(237, Byte(Fight.FPeakLevel)); break;
    case 245: MsgSender->SendCodeAndPayload(245, Byte(Mode)); break;
    case 249: SendEscape(Fight); break;
    default: break;
  }
}

}  // namespace

void DZSendRequest(uint8_t Code, uint8_t Mode, int32_t Value) {
  if (!DZ_Fight || !MsgSender) return;
  if (Code < 210 || Code > 249) return;
  try {
    SendRequest(*DZ_Fight, Code, Mode, Value);
  } catch (const std::exception&) {
    // A request that fails its checks goes out not at all.
  }
}
