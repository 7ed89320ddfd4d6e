#pragma once
// The screenshot of Alt+P: the presented frame with the time and the server
// in blue and the parity mark, saved under the first free number. The owner
// of the key (the stage) fills in what the picture carries.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/bitmap24.h"

struct TScreenshot {
  // A game master's shot of a kind-6 battle goes to a folder of its own.
  bool Named = false;
  bool OnMatchServer = false;
  std::string ServerAddress;  // the game socket's address
  int32_t BattleNumber = 0;
  bool InBattle = false;
  Bitmap24 Frame = Bitmap24(800, 600);  // the frame as last presented
  // The information file's writer (file, kind 2 in battle else 1, stamp).
  std::function<void(const std::string& File, int32_t Kind, double Stamp)> Taken;
};

// Writes the shot; nothing when every number is taken.
void TakeScreenshot(TScreenshot& Shot);
