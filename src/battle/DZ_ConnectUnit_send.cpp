// The battle request builder: the entry, the rules every request shares and
// the requests built here (the simple command 222, the step 226, the results
// 229 and 230, the formation reports 232 and 236, the answer 237, the
// game-master byte 245, the escape 249 and the unsent 220, 233-235); the
// start reports and the movement requests are built in
// DZ_ConnectUnit_reports.cpp. The other
// codes of the catalogue send nothing until their requests are built.
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "chat/wb_noteform.h"
#include "events/EventPack.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/random.h"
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

// The result byte of requests 229 and 230 (sent masked) from the battle
// result code; random values where the code names no result.
uint8_t PlainResult(const TDZ_Fight& Fight, uint8_t Code) {
  const int32_t r = Fight.FResultCode % 10;
  if (Code == 229) return r == 1 || r == 6 ? 0 : r == 2 ? 1 : uint8_t(4 + Random(4));
  uint8_t result = r == 1 ? 2 : r == 2 || r == 3 ? 0 : r == 6 ? 1 : uint8_t(3 + Random(4));
  if (Fight.FEndMode == 1 && result == 2) result = 0;
  return result;
}

void SendResult(TDZ_Fight& Fight, uint8_t Code) {
  const uint8_t result = PlainResult(Fight, Code);
  if (result == (Code == 229 ? 0 : 1) && Fight.FEndMode != 1 && EventPack)
    EventPack->ClearPendingBattleEvent();
  MsgSender->SendCodeAndPayload(Code, Byte(result ^ DZSessionValue()) + SequenceValue() +
                                          Byte(DZSessionValue()));
}

// Mode 1 lists the camp-1 fighters that lay out record Value's formation
// with it: same camp, same readied formation, standing on a formation cell.
void SendFormationReport(TDZ_Fight& Fight, uint8_t Mode, int32_t Value) {
  std::string payload = Byte(Mode) + Byte(DZSessionValue());
  if (Mode == 1) {
    if (Value < 0 || Value >= TDZ_Fight::kCampSlots) throw ERangeError("battle request: fighter index");
    const Human& lead = Fight.FFighters1[Value];
    for (int32_t i = 0; i < Fight.FSlotCount1 && i < TDZ_Fight::kCampSlots; ++i) {
      const Human& f = Fight.FFighters1[i];
      if (i == Value || f.FCamp != lead.FCamp || f.FReadiedFormation != lead.FReadiedFormation) continue;
      if (f.FCellX > Fight.FGridMax || f.FCellY > Fight.FGridMax) continue;
      if (Fight.Cell(f.FCellX, f.FCellY).InFormation) payload += Twb_MsgSender::IntToLEBytes4(f.FId);
    }
  }
  MsgSender->SendCodeAndPayload(232, payload);
}

void SendFighterMark(TDZ_Fight& Fight, uint8_t Mode, int32_t Value) {
  if (Value < 0 || Value >= TDZ_Fight::kCampSlots || Mode > 1) throw ERangeError("battle request: fighter index");
  const Human& f = Mode == 0 ? Fight.FFighters1[Value] : Fight.FFighters2[Value];
  MsgSender->SendCodeAndPayload(234, Twb_MsgSender::IntToLEBytes4(f.FId) + Byte(f.FOffGrid) +
                                         SequenceValue() + Byte(DZSessionValue()));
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
    case 220: MsgSender->SendCodeAndPayload(220, std::string()); break;
    case 229: case 230: SendResult(Fight, Code); break;
    case 232: SendFormationReport(Fight, Mode, Value); break;
    case 233:
      MsgSender->SendCodeAndPayload(233, Twb_MsgSender::IntToLEBytes4(Fight.FAddNpc.FKind) + Byte(Mode) +
                                             Byte(0) + Byte(0) + Byte(Fight.FFighters1[0].FFacing) +
                                             SequenceValue() + Byte(DZSessionValue()));
      break;
    case 234: SendFighterMark(Fight, Mode, Value); break;
    case 235:
      MsgSender->SendCodeAndPayload(235, DZBoolToStr(Fight.FHostFlag != 0) + Byte(DZSessionValue()));
      break;
    case 236:
      MsgSender->SendCodeAndPayload(236, Twb_MsgSender::IntToLEBytes4(Fight.FFighters1[0].FFormationArt) +
                                             Byte(DZSessionValue()));
      break;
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
