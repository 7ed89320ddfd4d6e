#pragma once
// The computer-controlled fighters of camp 2: their behaviour set-up, their
// turn (whether they act, whom they go for), their actions and wandering,
// and the small services of the auto-battle proxy and of fleeing horses.
// Fighter arguments are camp-2 record indices (0..249) unless said
// otherwise; every routine works on the current battle state (DZ_Fight) and
// does nothing without one.
//
// Implementation: DZ_AiUnit.cpp (set-up), DZ_AiUnit_turn.cpp (turn and
// target), DZ_AiUnit_actions.cpp (attacks, wandering), DZ_AiUnit_proxy.cpp
// (proxy and horses). The move and the per-step pass are operations of the
// battle state (DZ_Fight_Unit_npc.cpp).
#include <cstdint>

struct Human;

// The 32-byte behaviour record of a camp-2 fighter, kept as bytes (the
// battle state's FBehaviourBlocks, the fighter's FBehaviour and the entries
// of rol\Beh.mrg share the layout): the offsets of its bytes.
struct TNpcBehaviour {
  static constexpr int SearchRange = 0;     // distance at which a target is picked
  static constexpr int Roams = 1;           // wanders without a target
  static constexpr int Reach = 2;           // attacks up to this distance
  static constexpr int OpeningCommand = 3;  // 0: 2 or 3 at random
  static constexpr int HoldsPosition = 4;   // never moves
  static constexpr int Passive = 5;         // never attacks
  static constexpr int PicksTargets = 8;    // 0: never keeps a target
  static constexpr int AttackRule = 9;      // 0 free, 1 only while hurt, else never
  static constexpr int ChaseRange = 10;     // a target farther away is dropped
  static constexpr int Rooted = 11;         // like HoldsPosition
  static constexpr int Spare12 = 12;
  static constexpr int Size = 32;
};

// The battle state owns one for the length of a battle; it holds nothing.
class TNpcCtrl {};

// --- Set-up ------------------------------------------------------------------
// Computes entry Index of FBehaviourBlocks from the defaults, the fighter's
// NPC row, its kind, the battle kind and map, and its behaviour mode; may
// set the fighter's FBehaviourMode and FMoveRange. The caller copies the 32
// bytes into the fighter's FBehaviour.
void InitNpcAI(int32_t Index);

// --- Turn and target -----------------------------------------------------------
// The whole turn: whether the fighter may and does act now, leaving, the
// target, then NpcDecide or NpcWander; stores the target in FTargetIndex.
void RunNpcTurn(int32_t Fighter);
// The dice roll of this step.
bool NpcWillAct(int32_t Fighter);
// An entry of FAllFighters or -1; sets FTargetMode to 1 (camp-1 list) or 2.
// Distance gets the last accepted distance (SearchRange when none).
int32_t PickNpcTarget(int32_t Fighter, int32_t& Distance);
// A battle object (FObjects) or -1; sets FTargetMode to 4.
int32_t NearestEnemyObject(int32_t Fighter, int32_t& Distance);
bool ProxyWantsToLeave(int32_t Fighter);
bool NpcWantsToLeave(int32_t Fighter);
// Withdraws the fighter (request 222 with command 9).
void NpcLeaveBattle(int32_t Fighter);

// The cell of target Index read by Mode: an entry of FAllFighters in modes
// 1 and 2, a building in mode 3, a battle object in mode 4; false when Index
// names none of them.
bool NpcTargetCell(int32_t Mode, int32_t Index, int32_t& X, int32_t& Y);
// The kind a fighter of kind Kind goes for in the scripted pairs of battle
// kind 14 on Map; 0 none.
int32_t ScriptedPairKind(int32_t Map, int32_t Kind);
// The used entries of FAllFighters: both camps' used slots.
int32_t MergedFighterCount();
// Whether a fighter stands on the grid: present, not dead, not off it.
bool IsFighterStanding(const Human& C);

// --- Actions -------------------------------------------------------------------
// Attacks target Target (by FTargetMode) at Distance with request 215, turns
// toward it, or moves toward it.
void NpcDecide(int32_t Fighter, int32_t Target, int32_t Distance);
// A random nearby cell for a fighter without a target.
void NpcWander(int32_t Fighter);

// --- The auto-battle proxy (kind 38179) and fleeing horses ----------------------
// Links a proxy to its owner in camp 1 and takes the hidden one off the grid.
void LinkCompanionToOwner(int32_t Index);
// Puts the proxy of camp-1 fighter Index on its owner's cell.
void MoveAttachedCompanion(int32_t Index);
// The proxy of camp-2 record Index ends: the own character's proxy hands the
// own fighter its place back; every proxy leaves its owner.
void SetOwnBattleActor(int32_t Index);
// The own fighter stands where its proxy Index stands.
void OwnFollowsProxy(int32_t Index);
// Ends the automatic mode when a proxy plays the own fighter (not while the
// own fighter is confused): notice "自动功能取消".
void CancelAutoBattle();
// A fleeing horse runs to its escape cell: (X, Y) and Handled 1.
void HorseFleeTarget(int32_t Index, uint8_t& Handled, int32_t& X, int32_t& Y);
// A fleeing horse nobody owns leaves the battle on an escape cell.
void CheckHorseEscaped(int32_t Index);
