#pragma once
// The advanced life skills, the alchemy furnace and the gathering work, at
// their least: the state the input routing reads and clears.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Tpelk_HighLevelSkill {
public:
  uint8_t FWorkMode = 1;      // 0 waiting for a work spot, 1 normal
  int32_t FWorkValue = 0;     // the current work
  uint8_t FPending = 0;
  uint8_t FPorter = 0;        // a porter is hired
  int32_t FComposeValue = 0;  // the composition under way
  // Who may be chosen for the advanced life skills: mode 1 the friends,
  // otherwise the five authorised players held here (empty: none).
  uint8_t FAuthMode = 0;
  std::string FAuthNames[5];
  // Completes the pending spot action at the own character's position; the
  // spots come with the advanced skills' work.
  void FinishSpot() {}
};
extern std::unique_ptr<Tpelk_HighLevelSkill> HighLevelSkill;

// The alchemy furnace window.
class Tpelk_GoldStoveForm : public TSolidForm {
public:
  Tpelk_GoldStoveForm() = default;
  uint8_t FWorking = 0;
};
extern std::unique_ptr<Tpelk_GoldStoveForm> GoldStoveForm;

// The gathering work; stopping it sends the stop request with the work.
class TMirt_Work {
public:
  void StopWork() { FWorking = 0; }
  uint8_t FWorking = 0;
};
extern std::unique_ptr<TMirt_Work> MirtWork;
