#pragma once
// A test of the dice tables on the scene of the map-script effects: the
// window manager with the amount input and the OK/Cancel question, the
// system buttons, the frame picture the tables draw into, and messages
// given as the receive drain gives them (a failing handler loses only its
// message).
#include <cstdint>
#include <string>
#include <vector>

#include "testkit/effect_fixture.h"
#include "testkit/temp_folder.h"

class DiceFixture : public EffectFixture {
protected:
  DiceFixture();
  ~DiceFixture() override;

  void Receive(uint8_t Code, const std::string& Body);
  // A press and release at (X, Y) as the scene routes them in dice mode.
  void PressAt(int32_t X, int32_t Y, bool Right = false);
  // Answers the amount input with Text (OK, or Cancel).
  void Answer(const std::string& Text, bool Ok = true);
  // One frame of the scene in dice mode.
  void Frame();
  // The tick clock on by Ms, then a frame.
  void Later(uint32_t Ms);
  bool Noticed(const char* Utf8) const;
  void ClearNotices();
  // The tables' pictures in the data folder; tables opened afterwards
  // show them.
  void UseDicePictures();
  uint16_t BackPixel(int32_t X, int32_t Y) const;

  TempFolder Data;
  std::string FSavedDataFolder;
};
