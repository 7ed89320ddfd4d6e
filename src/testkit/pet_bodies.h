#pragma once
// Bodies of message 183 for the pet tests: the sub-code byte first, then the
// fields a test names. The short rows are written with BodyBuilder.
#include <cstdint>
#include <string>
#include <vector>

#include "testkit/world_bodies.h"

// One pet of the slot lists (12, 22) and, without the foster value and the
// name's length byte, of the state message (24).
struct TPetFields {
  uint16_t Kind = 52001;
  std::string Name = "Q";  // GB
  uint8_t Tameness = 0;
  uint32_t Growth = 0;
  uint8_t Satiety = 0, Fatigue = 0, Learning = 0, Strength = 0, Stamina = 0, Speed = 0, Mood = 50, Ill = 0,
          GrowthPoints = 0;
  int32_t Foster = 0;
  uint32_t SkillExp = 0;
  uint32_t LifeExp[6] = {};
};

// 12, 22: the count (the pets' number unless given), then the pet entries.
std::string PetListBody(uint8_t Sub, const std::vector<TPetFields>& Pets, int Count = -1);
// 24: the current pet's state.
std::string PetStateBody(const TPetFields& Pet);
// 35, 36, 37 (and the errand results' lists): 5-byte item entries after the
// given head bytes.
std::string PetItemsBody(uint8_t Sub, const std::vector<TItemPiece>& Items, const std::string& Head = {});
// 38: the errand result of a sell, buy, deposit or repair errand.
std::string PetErrandResultBody(uint8_t Errand, uint8_t Ok, int32_t PetMoney, const std::vector<TItemPiece>& Items);
// 38, errand 6: a person found.
std::string PetSearchFoundBody(int32_t PlayerId, uint16_t Map, int32_t X, int32_t Y);
