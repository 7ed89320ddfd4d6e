#pragma once
// Bodies of message 172 for the horse and shark tests: the sub-code byte
// first, then the fields. The short rows are written with BodyBuilder.
#include <cstdint>
#include <string>
#include <vector>

#include "testkit/world_bodies.h"

// The own horse record (22 bytes) and one stable entry (22 bytes).
struct THorseFields {
  uint8_t Slot = 0;         // the stable slot (the record's first byte)
  uint8_t KindPlusOne = 2;  // 0 none
  std::string Name = "Swift";
  int32_t Life = 0;  // the own record; a stable entry has none
  uint16_t Stamina = 0, StaminaMax = 0;
  uint8_t Last = 0;  // attack (own record) or tameness (stable entry)
};
// 9: the own horse record.
std::string OwnHorseBody(const THorseFields& Horse);
// 8: the stable entries.
std::string StableListBody(const std::vector<THorseFields>& Horses);

// One record of 7: a man, his ride action, his horse.
struct TRideFields {
  int32_t Id = 0;
  uint8_t Ride = 0, KindPlusOne = 0;
  std::string Name;
};
std::string HorsesAndRidersBody(const std::vector<TRideFields>& Records);

// 14: the pet shark record (74 bytes).
struct TSharkFields {
  std::string Name = "Fin";
  int32_t SharkId = 1;
  uint8_t Strength = 0, Speed = 0, Stamina = 0, Burst = 0, Satiety = 0, Look = 1;
  uint16_t Training = 0;
  uint8_t FreePoints = 0, TrainingsToday = 0, GamesToday = 0;
  double TimeC = 0;
};
std::string SharkRecordBody(const TSharkFields& Shark);
