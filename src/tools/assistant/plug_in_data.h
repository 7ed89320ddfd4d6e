#pragma once
// The assistant's item tables: what each of its lists offers, in list order.
#include <array>
#include <cstdint>

// The battle rules' and the timed rules' items.
inline constexpr std::array<uint16_t, 6> AssistantLifeItems{31011, 31165, 31906, 31908, 31909, 31910};
inline constexpr std::array<uint16_t, 10> AssistantNeiliItems{31094, 31165, 31032, 31035, 31037,
                                                              31039, 31158, 31159, 31160, 31101};
inline constexpr std::array<uint16_t, 6> AssistantEvilAuraItems{31122, 31123, 31124, 31139, 31140, 58400};
inline constexpr std::array<uint16_t, 3> AssistantJingItems{31165, 31909, 31101};
inline constexpr std::array<uint16_t, 2> AssistantShenItems{31165, 31909};
inline constexpr std::array<uint16_t, 2> AssistantTimedItems{28254, 28196};

// The headquarters items of the compound list: 49053-49063 (offered, never
// compounded), 49009-49022, 49025, 49026, 49064-49070.
inline constexpr std::array<uint16_t, 34> CompoundItemIds{
    49053, 49054, 49055, 49056, 49057, 49058, 49059, 49060, 49061, 49062, 49063, 49009,
    49010, 49011, 49012, 49013, 49014, 49015, 49016, 49017, 49018, 49019, 49020, 49021,
    49022, 49025, 49026, 49064, 49065, 49066, 49067, 49068, 49069, 49070};
inline constexpr uint16_t FirstOfferedOnly = 49053, LastOfferedOnly = 49063;

// The building materials of the donation list: their texts and items.
struct TDonationMaterial {
  const char* Name;  // UTF-8 here, GB where shown
  uint16_t ItemId;
};
inline constexpr std::array<TDonationMaterial, 4> DonationMaterialNames{
    {{"木材", 37155}, {"石头", 37152}, {"钢铁", 37154}, {"炭火", 37153}}};
