#pragma once
// The portraits of the own team in the top-left corner of the screen: the
// leader first, then up to six members, each with a health bar while a
// battle is shown; hovering a portrait shows the man's name.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class TMirt_GroupPicForm : public Twb_Form {
public:
  static constexpr int32_t Spacing = 38;
  static constexpr int32_t MostMembers = 6;

  // At (0, 0), hints on.
  TMirt_GroupPicForm();

  // Health bar width 0 to 36 of the fighter with this id: qi x 36 / (maximum
  // qi + 1) of the last present fighter with the id and a maximum of 0 or
  // more; 0 when none.
  static int32_t FighterHealthWidth(int32_t ManId);
  // Green from 27, yellow from 10, red below.
  static TColor565 HealthColour(int32_t Width);

  void Paint() override {}
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void PaintHint() override;
};

// True only in battle kind 14 with code 1739700 for the marked ids; the
// battle state keeps no marks yet.
bool IsEventCommander(int32_t ManId);

// Exists while the game world stage runs.
extern std::unique_ptr<TMirt_GroupPicForm> GroupPicForm;
