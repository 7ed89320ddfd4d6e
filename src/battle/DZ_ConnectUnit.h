#pragma once
// The battle protocol: the field routines of battle messages and requests,
// the battle request builder and the battle message receiver.
//
// Implementation: DZ_ConnectUnit_fields.cpp (fields, status flags, the
// pick-up gate, the trace log, the session values), DZ_ConnectUnit_send.cpp
// (DZSendRequest), DZ_ConnectUnit_reports.cpp (the start reports and the
// movement requests), DZ_ConnectUnit_receive.cpp (DZReceiveMessage),
// DZ_ConnectUnit_lists.cpp (the fighter join and list messages),
// DZ_ConnectUnit_updates.cpp (actions, lives and fighter updates),
// DZ_ConnectUnit_leaving.cpp (leaving, escape and the end countdown),
// DZ_ConnectUnit_effects.cpp (events and the joint light over fighters),
// DZ_ConnectUnit_entering.cpp (computer-controlled fighters entering),
// DZ_ConnectUnit_buildings.cpp (items on cells, buildings and battle objects),
// DZ_ConnectUnit_tables.cpp (the role tables).
#include <cstdint>
#include <string>

class TDZ_Fight;
struct Human;

// --- Fields ----------------------------------------------------------------
// Readers take the field's bytes (a short string copied out of the body) and
// never look past them.

std::string DZBoolToStr(bool Value);
// True when the first byte is 1; an empty text raises ERangeError, which ends
// the message handler that read it.
bool DZReadBool(const std::string& Text);
// Little-endian; fewer bytes than the width give 0.
uint16_t DZReadWord16(const std::string& Text);
int32_t DZReadInt32(const std::string& Text);
// Count bytes of Body from the 0-based Offset, as far as the body reaches.
std::string DZField(const std::string& Body, size_t Offset, size_t Count);
// The byte at Offset; past the body end it raises ERangeError (the handler
// ends there), where the wider reads above give 0.
uint8_t DZReadByte(const std::string& Body, size_t Offset);
// The writers of a request's fields: one byte; a 4-byte integer,
// little-endian (DZ_ConnectUnit_send.cpp).
inline std::string DZByteToStr(uint8_t Value) { return std::string(1, char(Value)); }
std::string DZInt32ToStr(int32_t Value);
// Camp-2 record Index of a request; outside 0..249 it raises ERangeError
// (DZ_ConnectUnit_send.cpp).
Human& DZCampTwoFighter(TDZ_Fight& Fight, int32_t Index);

// The flag of status number Status in a fighter's packed status word
// (statuses 1-16) or byte (21-27); other statuses have no bit.
bool DZStatusFlag(int32_t Status, int32_t Flags);

// Whether the pick-up request (228) may go out.
bool IsCellReportAllowed();

// The game-master characters whose battles write the battle trace log.
constexpr int32_t BattleTraceIds[3] = {1, 2, 3};
// Whether a trace line is written now: the own character is a game master,
// the main form's trace switch is on and the own fighter is one of
// BattleTraceIds.
bool DZTraceAllowed();
// Appends Text, a blank and the time to "ab198.txt" in the working folder. A
// line that cannot be written is dropped: the handler goes on.
void WriteBattleTrace(const std::string& Text);

// --- Session values ----------------------------------------------------------
// The values the server checks a battle's requests by, all chosen here (the
// test gateway computes the same):
// - the session value (one byte): the low byte of the battle id (TDZ.FBattleId)
//   exclusive-or its high byte, exclusive-or 0x5A;
// - the mask of a masked field: a byte field is sent exclusive-or the
//   session value, a 4-byte field exclusive-or DZFieldMask (the session value
//   in all four bytes);
// - the sequence value: the request builder's request sequence counter,
//   1 for the first request that carries one on a connection, then +1;
// - FEscapeCheck, set with every result code: (code x 40503 + battle id) in
//   16 bits.
uint8_t DZSessionValue();
uint32_t DZFieldMask();
uint16_t DZEscapeCheck(uint16_t ResultCode);
// Sets FResultCode and FEscapeCheck together.
void DZSetResultCode(TDZ_Fight& Fight, uint16_t ResultCode);

// --- Requests and messages -----------------------------------------------------

// The target list requests 216 and 223 (fighters hit: Mode 0 the own
// fighter, 1 camp-2 record Value), 246 (objects), 242 (buildings or the
// tally), 241 (Mode 3 tower, 5 trap: building Value; 4 camp-2 record Value)
// and 243 (building Value's state), in DZ_ConnectUnit_hits.cpp.
void DZSendHitList(TDZ_Fight& Fight, uint8_t Code, uint8_t Mode, int32_t Value);

// The direct form of request 236: a special art placed (its code; 0 takes
// the placed one back), the session value and the byte 1.
void DZSendPlacedFormation(int32_t Code);

// The pacing of the own action requests (215), for the whole program run:
// whether one went out and when (monotonic milliseconds), and the too-soon
// mark of the last one refused; the hit reports read them.
extern bool DZActionStamped;
extern uint64_t DZLastActionMs;
extern bool DZActionTooSoon;

// Builds and sends battle request Code (210-249) for Mode and Value. Nothing
// without a battle state or outside the range; a request that fails its
// checks (an index outside its array) sends nothing and raises nothing.
void DZSendRequest(uint8_t Code, uint8_t Mode, int32_t Value);

// The requests of DZSendRequest built in DZ_ConnectUnit_reports.cpp: the
// start reports 217, 210, 218, 219 and 238, and the movement and position
// requests 211 (to X, Y), 212 (camp-2 Index), 214, 227 and 231 (Mode 0 the
// own fighter, 1 camp-2 record Value) and 228. An index outside its camp
// raises ERangeError, which DZSendRequest swallows.
void DZSendStartCells(TDZ_Fight& Fight);
void DZSendGridSize(TDZ_Fight& Fight);
void DZSendRoster(TDZ_Fight& Fight);
void DZSendStartMark(TDZ_Fight& Fight);
void DZSendOpeningMark();
void DZSendOwnMove(TDZ_Fight& Fight, uint8_t X, uint8_t Y);
void DZSendCampTwoMove(TDZ_Fight& Fight, int32_t Index);
void DZSendCampChange(TDZ_Fight& Fight, uint8_t Mode, int32_t Value);
void DZSendCellAndFacing(TDZ_Fight& Fight, uint8_t Mode, int32_t Value);
void DZSendPickUp(TDZ_Fight& Fight);
void DZSendFacing(TDZ_Fight& Fight, uint8_t Mode, int32_t Value);

// Messages 219 (players join camp 1 off the grid) and 220 (the fighter
// list); a count of 0 or entries shorter than their fields change nothing.
void DZOnPlayersJoin(TDZ_Fight& Fight, const std::string& Body);
void DZOnFighterList(TDZ_Fight& Fight, const std::string& Body);
// Message 221: fighters join one camp of a running battle (players into
// the record holding their id, else the first free one; camp-2 fighters
// only into a free record). A count of 0 or entries under 11 bytes change
// nothing.
void DZOnFightersJoin(TDZ_Fight& Fight, const std::string& Body);
// Messages 230 (a fighter leaves; the own fighter with more than 4 bytes
// stays as a watcher), 244 (the end countdown) and 249 (the escape answer),
// in DZ_ConnectUnit_leaving.cpp.
void DZOnFighterLeaves(TDZ_Fight& Fight, const std::string& Body);
void DZOnEndCountdown(TDZ_Fight& Fight, const std::string& Body);
void DZOnEscapeAnswer(TDZ_Fight& Fight, const std::string& Body);
// Messages 239 (events over fighters: floating texts, effect slots,
// notices, turns, horse events; 5-byte entries) and 229 (the joint
// martial-art light over a camp-1 fighter), in DZ_ConnectUnit_effects.cpp.
void DZOnEvents(TDZ_Fight& Fight, const std::string& Body);
void DZOnJointArt(TDZ_Fight& Fight, const std::string& Body);
// Messages 211 and 212 (a fighter of camp 1 or 2 moves to a cell) and 213
// (fighter states and ranges), in DZ_ConnectUnit_moves.cpp.
void DZOnCampOneMove(TDZ_Fight& Fight, const std::string& Body);
void DZOnCampTwoMove(TDZ_Fight& Fight, const std::string& Body);
void DZOnFighterStates(TDZ_Fight& Fight, const std::string& Body);

// Messages 226 (placed formations: 7-byte entries), 236 (formation arts:
// 8-byte entries) and 238 (readied arts: 14-byte entries), in
// DZ_ConnectUnit_formations.cpp.
void DZOnPlacedFormations(TDZ_Fight& Fight, const std::string& Body);
void DZOnFormationArts(TDZ_Fight& Fight, const std::string& Body);
void DZOnReadiedArts(TDZ_Fight& Fight, const std::string& Body);

// Messages 215 (a fighter's action), 216 (lives: a leading byte, then
// 8-byte entries) and the fighter updates 222 (action byte), 223 (own
// readiness), 224 (extra values), 225 (statuses), 227 (put down on a cell),
// 231 (facings), 245 (tally holder) and 246 (refusal for want of
// energies), in DZ_ConnectUnit_updates.cpp.
void DZOnAction(TDZ_Fight& Fight, const std::string& Body);
void DZOnLives(TDZ_Fight& Fight, const std::string& Body);
void DZOnActionDone(TDZ_Fight& Fight, const std::string& Body);
void DZOnOwnReadiness(TDZ_Fight& Fight, const std::string& Body);
void DZOnExtraValues(TDZ_Fight& Fight, const std::string& Body);
void DZOnStatuses(TDZ_Fight& Fight, const std::string& Body);
void DZOnPutDown(TDZ_Fight& Fight, const std::string& Body);
void DZOnFacings(TDZ_Fight& Fight, const std::string& Body);
void DZOnTallyHolder(TDZ_Fight& Fight, const std::string& Body);
void DZOnEnergyRefusal(TDZ_Fight& Fight, const std::string& Body);
// Messages 228 (items put on cells: 4-byte entries) and 232 (an item picked
// up), 235 (the client that drives towers and traps), 240 (the zone's
// building list, its owner and health), 241 (the building number of the
// links), 242 (building health), 243 (a tower's or trap's shot), 250 (battle
// objects set) and 251 (their life), in DZ_ConnectUnit_buildings.cpp.
void DZOnCellItems(TDZ_Fight& Fight, const std::string& Body);
void DZOnItemPickedUp(TDZ_Fight& Fight, const std::string& Body);
void DZOnHostFlag(TDZ_Fight& Fight, const std::string& Body);
void DZOnZoneBuildings(TDZ_Fight& Fight, const std::string& Body);
void DZOnBuildingNumber(TDZ_Fight& Fight, const std::string& Body);
void DZOnBuildingHealth(TDZ_Fight& Fight, const std::string& Body);
void DZOnBuildingShot(TDZ_Fight& Fight, const std::string& Body);
void DZOnBattleObjects(TDZ_Fight& Fight, const std::string& Body);
void DZOnObjectLives(TDZ_Fight& Fight, const std::string& Body);

// Messages 233 (a fighter of an NPC kind enters), 234 (a player's
// mercenary enters), 247 (a fighter's behaviour mode) and 248 (mercenaries'
// levels and modes: 7-byte entries), in DZ_ConnectUnit_entering.cpp.
void DZOnNpcEnters(TDZ_Fight& Fight, const std::string& Body);
void DZOnMercenaryEnters(TDZ_Fight& Fight, const std::string& Body);
void DZOnBehaviourMode(TDZ_Fight& Fight, const std::string& Body);
void DZOnMercenaryLevels(TDZ_Fight& Fight, const std::string& Body);

// Applies battle message Code with its body to the battle state. Every code
// marks the merged list dirty and clears the camp-refresh and decision flags;
// a handler that meets a short body or a bad index stops there silently.
void DZReceiveMessage(uint8_t Code, const std::string& Body);

// The fighter a battle message names: camp 1 by scanning the used slots,
// camp 2 (ids from 100,000,000) by the index in the id. Camp is 1 or 2 on
// return; nullptr when no present fighter has the id. An index of 250 or
// more raises ERangeError (the message ends).
struct Human;
Human* DZFindFighter(TDZ_Fight& Fight, int32_t Id, int32_t& Camp);

// --- Role tables -------------------------------------------------------------

// The campaign battles' (kind 13) role table is Eminent_Fight
// (shell/tables/role_tables.h).

// A row of role table A (the NPC tournament, kind 11), rows 1..36.
struct TNpcMartialRole {
  const char* Name1;
  const char* Name2;
  int32_t Number;
  uint8_t Group, Range;
};
extern const TNpcMartialRole ZOV_NpcMartial[37];

// The qi of a fighter of the NPC tournament by its role number; Current
// for role 0 and roles above 36.
int32_t NpcTournamentQi(int32_t RoleNo, int32_t Current);

// The scene's role lists of the current battle: the role number of the ten
// (fighter id, role number) pairs, and the role number and value of the 80
// campaign entries (kind 13); the first match, false when none has the id.
bool FindRolePair(int32_t Id, int32_t& RoleNo);
bool FindCampaignRole(int32_t Id, int32_t& RoleNo, uint16_t& RoleValue);
// The control panel's life value for the companions (NPC kinds 60236 and
// 60237) of owner LinkId: the last of its ten pairs with that non-zero id;
// false when none.
bool FindCompanionLife(int32_t LinkId, int32_t& Life);
