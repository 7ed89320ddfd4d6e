#pragma once
// The colours the sample pictures share, so that the windows, buttons,
// lists, scroll bars, the control panel and the battle's panels read as one
// set: dark wood frames round paper, ink captions, dark wells for the
// fields the windows write light text in.
#include <algorithm>
#include <cstdint>

// A 5-6-5 colour of 8-bit red, green and blue, each clamped to 0-255.
constexpr uint16_t Rgb(int R, int G, int B) {
  R = std::clamp(R, 0, 255), G = std::clamp(G, 0, 255), B = std::clamp(B, 0, 255);
  return uint16_t(((R >> 3) << 11) | ((G >> 2) << 5) | (B >> 3));
}

constexpr uint16_t Wood = Rgb(96, 64, 40);
constexpr uint16_t WoodLight = Rgb(176, 136, 88);
constexpr uint16_t WoodDark = Rgb(48, 32, 16);
constexpr uint16_t Paper = Rgb(232, 216, 176);
constexpr uint16_t PaperGrain = Rgb(220, 200, 160);
constexpr uint16_t Ink = Rgb(40, 24, 8);
constexpr uint16_t Gold = Rgb(250, 220, 120);
// A button's face, raised and pressed.
constexpr uint16_t ButtonFace = Rgb(200, 160, 96);
constexpr uint16_t ButtonPressed = Rgb(150, 110, 64);
// The dark wells fields write light text in, and the light ones for ink.
constexpr uint16_t DarkWell = Rgb(24, 16, 8);
constexpr uint16_t FieldWell = Rgb(40, 28, 16);
constexpr uint16_t LightWell = Rgb(250, 244, 224);
// The night-blue ground of the chat and help windows' bright texts.
constexpr uint16_t NightWell = Rgb(16, 24, 40);
