#pragma once
// The computer-controlled fighters. At its least: the companion control
// object that the battle state owns for the length of a battle, and the
// set-up of a camp-2 fighter's behaviour, which leaves the prepared
// behaviour record (the battle state's FBehaviourBlocks) as it is.
#include <cstdint>

class TNpcCtrl {};

inline void InitNpcAI(int32_t Index) { (void)Index; }

// Ends the automatic mode when a proxy of kind 38179 plays the own fighter
// (not while the own fighter is confused): notice "自动功能取消".
void CancelAutoBattle();

// The proxy of kind 38179 in camp-2 record Index ends: the own character's
// proxy hands the own fighter its place back; every proxy leaves its owner.
void SetOwnBattleActor(int32_t Index);
