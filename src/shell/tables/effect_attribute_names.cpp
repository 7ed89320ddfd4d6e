// Attribute names of the effect lists; the index is the attribute number.
#include "shell/tables/effect_tables.h"

const char* const EffectAttributeNames[EffectAttributeCount] = {
    "nil",               // 0
    "NewKuangBaoDan",    // 1
    "SuperKuangBaoDan",  // 2
    "NewTieJiaDan",      // 3
    "SuperTieJiaDan",    // 4
    "AddMaxLife",        // 5
    "AddNowLife",        // 6
    "ChangeBody",        // 7
    "AddFightExpRate",   // 8
    "AddPotentRate",     // 9
    "JinGeTieMa",        // 10
    // Filler, generated: the name of key 11 comes with the game's effect
    // data; replace this entry when that name is known.
    "EffectKey11",                // 11
    "ChangeTrainWuGongState",     // 12
    "AddTrainWuGongExp",          // 13
    "ResistCondition",            // 14
    "OddsResistLv",               // 15
    "OddsResistValue",            // 16
    "ReliefDamageValue",          // 17
    "ReliefDamageRate",           // 18
    "ReliefDamageMaxValue",       // 19
    "KaiTypeAddDefendValue",      // 20
    "KaiTypeAddAttackValue",      // 21
    "Wugon_HuaXueValue",          // 22
    "Wugon_HuaXueRate",           // 23
    "Wugon_HuaneiValue",          // 24
    "Wugon_HuaneiRate",           // 25
    "CheckMaxLife",               // 26
    "CheckPlayTime",              // 27
    "CheckPlayTimeLowTo",         // 28
    "ResistConditionWuchangdan",  // 29
    "ResistConditionYulingsan",   // 30
};
