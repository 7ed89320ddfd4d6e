#pragma once
// The learning conditions of one taught art: 26 minimum values an apprentice
// must meet (the basic arts, reading, seven attributes, fame, world and
// battle experience), each at most the master's own, with the presets and
// checks the art's strength and kill moves demand. One at a time, in
// LearnRestriction while it exists.
#include <cstdint>
#include <memory>
#include <string>

#include "skills/kungfu/teach_block.h"
#include "ui/wb_menu.h"

class Twb_Editor;

class Tpelk_LearnRestriction : public TSolidForm {
public:
  Tpelk_LearnRestriction();

  void Open(uint16_t Code, const std::string& Name);
  void SaveConditions();
  void ResetConditions();
  void Close();
  void FocusNextEditor();
  // The mouse at (X, Y), window-relative: the editor under it becomes current.
  void OnEditorMouseEnter(int32_t X, int32_t Y);
  // The refusal of value V for condition I; empty when it is allowed.
  static std::string CheckCondition(int32_t I, int32_t V);

  void Paint() override;

  std::string FTitle;  // GB
  uint16_t FCode = 0;
  double FStrength = 0;
  int32_t FRecord = -1;  // the art's condition record; -1 none free
  int32_t FCurrent = 0;
  int32_t FBaseEditor = 0;      // of the strength presets
  int32_t FKillBaseEditor = 0;  // of a kill move
  Twb_Editor* FEditors[LearnConditionCount] = {};
  Twb_Button* FCloseButton = nullptr;
  Twb_Button* FSaveButton = nullptr;
  Twb_Button* FResetButton = nullptr;
};

extern std::unique_ptr<Tpelk_LearnRestriction> LearnRestriction;

bool IsKillMove(int32_t Code);
// The basic art (0-14) an art builds on; -1 when none is known.
int32_t BaseBasicArt(int32_t Code);
// The master's menu choice "武功条件" on a teaching row: a basic art only
// tells that the system sets its conditions; any other opens the window.
void OpenLearnConditions(uint16_t Code, const std::string& Name);
