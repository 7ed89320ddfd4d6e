// The battle start reports (217, 210, 218, 219, 238) and the movement and
// position requests (211, 212, 214, 227, 228, 231).
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_ids.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "role/wb_role_type.h"
#include "shell/wb_game.h"
#include "skills/group_battle.h"

namespace {

// Low byte first: a battle id of 0x0102 goes out as 02 01.
std::string Word2(int32_t Value) { return Twb_MsgSender::WordToLEBytes2(Value); }

// Mode 0 takes the own fighter and ignores Value; mode 1 takes Value as a camp-two slot. A bad
// slot or another mode throws, and DZSendRequest then ends the request with nothing sent.
Human& ChosenFighter(TDZ_Fight& Fight, uint8_t Mode, int32_t Value) {
  if (Mode == 0) return Fight.FFighters1[0];
  if (Mode == 1) return DZCampTwoFighter(Fight, Value);
  throw ERangeError("battle request: mode");
}

// The war move of battle kind 19, queued whole on the connection.
void QueueWarMove(int32_t Id, const Human& Fighter) {
  if (Id < 0) throw ERangeError("battle request: war move of a negative id");
  if (!Commute) return;
  // This bypasses SendCodeAndPayload, so both leading bytes are written here. Nine bytes follow
  // them (4 for the id, 2 and 2 for the cell, 1 for the facing), matching the 0x09; a change of
  // fields has to keep the two in step.
  Commute->QueueMessage("\xD1\x09" + DZInt32ToStr(Id) + Word2(Fighter.FCellX) + Word2(Fighter.FCellY) +
                        DZByteToStr(Fighter.FFacing));
}

// Undoes the state 1 that message 198 stores. A second call changes nothing more, which lets
// DZSendOwnMove call it twice for kind 19.
void RestoreBeforeReady(Human& Own) {
  if (IsGroupBattle() && Own.FState == 1) Own.FState = Own.FSavedState;
}

}  // namespace

void DZSendStartCells(TDZ_Fight& Fight) {
  if (Fight.FBattleKind == 14 && Fight.FMapId == 1739700) return;
  std::string cells;
  // FGridMax is the last index and not the size, hence the inclusive bounds: 3 scans 4 by 4 cells.
  // With y outside, start cells (3,2) and (1,1) are listed as 1 1 3 2.
  for (int32_t y = 0; y <= Fight.FGridMax; ++y)
    for (int32_t x = 0; x <= Fight.FGridMax; ++x)
      if (Fight.FTerrain[x][y][0] && IsStartCell(x, y) && Fight.FTerrain[x][y][2] == 1)
        cells += DZByteToStr(uint8_t(x)) + DZByteToStr(uint8_t(y));
  const uint16_t battle = DZ ? DZ->FBattleId : 0;
  MsgSender->SendCodeAndPayload(217, Word2(battle) + DZByteToStr(DZSessionValue()) + cells);
}

void DZSendGridSize(TDZ_Fight& Fight) {
  const uint16_t battle = DZ ? DZ->FBattleId : 0;
  // The battle id takes four bytes here, against two in request 217, and the last index 3 is sent
  // as the size 4.
  MsgSender->SendCodeAndPayload(210, DZInt32ToStr(battle) + DZByteToStr(uint8_t(Fight.FGridMax + 1)));
}

// Sends a four-byte checksum, then the block it covers: the count, the session value and ten bytes
// for each present camp-two fighter.
void DZSendRoster(TDZ_Fight& Fight) {
  if (Fight.FBattleKind == 28) return;
  std::string entries;
  uint8_t n = 0;
  for (int32_t k = 0; k < Fight.FSlotCount2 && k < TDZ_Fight::kCampSlots; ++k) {
    const Human& f = Fight.FFighters2[k];
    // Empty slots are passed over, so the count can differ from the slot count and is put in front
    // after the loop.
    if (!f.FPresent) continue;
    ++n;
    entries += DZInt32ToStr(f.FId) + DZByteToStr(f.FCamp) + DZByteToStr(f.FDestX) + DZByteToStr(f.FDestY) +
               DZByteToStr(DZSessionValue()) + Word2(f.FEventObjNo);
  }
  const std::string block = DZByteToStr(n) + DZByteToStr(DZSessionValue()) + entries;
  uint32_t sum = 0;
  // The cast matters where char is signed: a byte such as 0xF7 would otherwise lower the sum.
  // Count and session value are summed too, so an empty roster's checksum equals the session
  // value.
  for (char c : block) sum += uint8_t(c);
  MsgSender->SendCodeAndPayload(218, DZInt32ToStr(int32_t(sum)) + block);
}

void DZSendStartMark(TDZ_Fight& Fight) {
  if (Fight.FBattleKind == 19 || Fight.FBattleKind == 28) return;
  MsgSender->SendCodeAndPayload(219, DZByteToStr(Fight.FStartMark));
}

void DZSendOpeningMark() { MsgSender->SendCodeAndPayload(238, DZByteToStr(DZSessionValue())); }

// Settles the cell and the style, spends the ready flag and then sends, if allowed. Kind 19 has
// its own message and does not reach the send of 211.
void DZSendOwnMove(TDZ_Fight& Fight, uint8_t X, uint8_t Y) {
  const uint8_t kind = Fight.FBattleKind;
  if (kind == 6 || kind == 10) return;
  Human& own = Fight.FFighters1[0];
  if (kind == 19) {
    RestoreBeforeReady(own);
    if (IsGroupBattle() && own.FReady == 1) {
      // The war move carries the fighter's current cell, not X and Y, and names it by FCharId,
      // where DZSendCampTwoMove uses FId.
      QueueWarMove(own.FCharId, own);
      own.FReady = 0;
      return;
    }
  }
  // With status 10 set, the requested cell gives way to the one the fighter stands on.
  if (own.FStatus[10] != 0) {
    X = own.FCellX;
    Y = own.FCellY;
  }
  // Style 0 means that no style byte is sent. Command 18 or a set FMoveStyle gives 1, or 2 when
  // the readied art at index 7 is 1005.
  uint8_t style = 0;
  if (Fight.FCmd.FCommand == 18 || own.FMoveStyle != 0)
    style = OwnRole && OwnRoleReadiedArts()[7] == 1005 ? 2 : 1;
  RestoreBeforeReady(own);
  // Read before the flag is cleared on the next line. The flag is spent even when nothing goes
  // out.
  const bool send = kind != 19 && (!IsGroupBattle() || own.FReady);
  own.FReady = 0;
  if (!send) return;
  std::string payload =
      DZByteToStr(X) + DZByteToStr(Y) + DZByteToStr(DZSessionValue()) + DZInt32ToStr(int32_t(SystemTickCount()));
  if (style) payload += DZByteToStr(style);
  MsgSender->SendCodeAndPayload(211, payload);
}

// Eleven bytes, or twelve with a move style, aimed at the destination cell. In kind 19 the queued
// war move takes the current cell and facing instead.
void DZSendCampTwoMove(TDZ_Fight& Fight, int32_t Index) {
  const Human& f = DZCampTwoFighter(Fight, Index);
  if (Fight.FBattleKind == 19) {
    QueueWarMove(f.FId, f);
    return;
  }
  std::string payload = DZInt32ToStr(f.FId) + DZByteToStr(f.FDestX) + DZByteToStr(f.FDestY) + DZByteToStr(DZSessionValue()) +
                        DZInt32ToStr(int32_t(SystemTickCount()));
  if (f.FMoveStyle) payload += DZByteToStr(f.FMoveStyle);
  MsgSender->SendCodeAndPayload(212, payload);
}

// Sends FCamp as it stands, so a new camp has to be stored in the fighter before the call.
void DZSendCampChange(TDZ_Fight& Fight, uint8_t Mode, int32_t Value) {
  const Human& f = ChosenFighter(Fight, Mode, Value);
  MsgSender->SendCodeAndPayload(214, DZInt32ToStr(f.FId) + DZByteToStr(f.FCamp) + DZByteToStr(DZSessionValue()));
}

void DZSendCellAndFacing(TDZ_Fight& Fight, uint8_t Mode, int32_t Value) {
  const uint8_t kind = Fight.FBattleKind;
  if (Fight.FSubKind == 6 || kind == 19 || (kind >= 23 && kind <= 27) || kind == 30) return;
  const Human& f = ChosenFighter(Fight, Mode, Value);
  // The own fighter is reported where it stands, a camp-two fighter at its destination.
  const uint8_t x = Mode == 0 ? f.FCellX : f.FDestX;
  const uint8_t y = Mode == 0 ? f.FCellY : f.FDestY;
  MsgSender->SendCodeAndPayload(227, DZInt32ToStr(f.FId) + DZByteToStr(x) + DZByteToStr(y) + DZByteToStr(f.FFacing) +
                                         DZByteToStr(DZSessionValue()));
}

void DZSendPickUp(TDZ_Fight& Fight) {
  if (Fight.FBattleKind == 12 && OnHeadquartersMap(Fight.FMapId)) return;
  if (!IsCellReportAllowed()) return;
  const Human& own = Fight.FFighters1[0];
  MsgSender->SendCodeAndPayload(228, DZByteToStr(own.FCellX) + DZByteToStr(own.FCellY));
}

// Unlike 214 and 227, this request carries no session value.
void DZSendFacing(TDZ_Fight& Fight, uint8_t Mode, int32_t Value) {
  const Human& f = ChosenFighter(Fight, Mode, Value);
  MsgSender->SendCodeAndPayload(231, DZInt32ToStr(f.FId) + DZByteToStr(f.FFacing));
}
