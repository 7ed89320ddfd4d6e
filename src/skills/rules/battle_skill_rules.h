#pragma once
// The martial-art rules of the battle: the class byte and the costs of the
// special arts 5500-5532, the check of the special battle items 58603-58635,
// the duration of an art's animation from the timing table (or a
// self-created art's lights) and the weather of a battle start. Whether the
// own character counts as being in a battle is IsRoleInBattle of the battle
// state (battle/DZ_Fight_Unit.h).
#include <cstdint>
#include <string>

// Replaces ClassByte with the weapon class of a special art; other ids
// (5506 among them) leave it as it is.
void GetSpecialArtClass(uint8_t& ClassByte, int16_t ArtId);

struct TSpecialArtCosts {
  int32_t MinLevel = 600;
  int32_t EnergyBase = 0, EnergyStep = 0;
  int32_t AuraBase = 0, AuraStep = 0;
};
TSpecialArtCosts GetSpecialArtCosts(int32_t ArtId);

// Result: empty when the special art may be used, else "等级不符",
// "内力不足" or "煞气不足" (the aura text wins when both fall short). Empty
// outside a battle.
void CheckSpecialArtCost(int32_t ArtId, int32_t Level, std::string& Result);
// Result for a special battle item 58603-58635: empty, or the first of
// "门派比武,无法使用", "内力不足", "煞气不足", "手上武器不符". Empty outside
// a battle.
void CheckBattleArtItemUse(int32_t Code, std::string& Result);

struct TArtTiming {
  int32_t Frames = 0;
  int32_t Pace = 0;
  int32_t Held = 0;
};
// The timing table's row of an art code; (0, 0, 0) for a code it lacks.
TArtTiming GetArtTiming(int32_t Code);
// Milliseconds of an art's animation at Slowness 0-10, 0..65500; the frame
// length comes from the main timer's measured frame rate.
int32_t GetArtAnimationTime(int32_t Code, int32_t Slowness);
// The same at a given frame rate.
int32_t GetArtAnimationTimeAt(int32_t Code, int32_t Slowness, int32_t FrameRate);
// Frames of a self-created art by its four lights (12 above 80, else 6);
// 0 when the art is not in the table.
int32_t GetCreatedArtFrameCount(uint16_t ArtId);
int32_t GetSlownessByLevel(int32_t Level);
// Art 3004 is among the learned arts.
bool HasPaceArt();
bool IsUnslowedArt(int32_t Code);
// 3 for a battle against the event NPCs 5625-5640, else 0.
int32_t GetBattleStartWeather();
