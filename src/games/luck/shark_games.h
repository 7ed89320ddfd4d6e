#pragma once
// The shark games of the scene's mini-game mode (kinds 57-59), at their
// least: each lives in its global once made and notes the operations the
// scene calls. Their care, races and pictures come with their own work.
#include <cstdint>
#include <memory>

#include "games/game_calls.h"

class Twb_MenuHandler;

class TSharkGameBase : public TGameCalls {
public:
  void Tick() { Note("Tick"); }
  void Draw(Twb_MenuHandler&) { Note("Draw"); }
};
class TGorp_TrainShark : public TSharkGameBase {
public:
  void MouseMove(uint8_t S, int32_t X, int32_t Y) { Note("MouseMove", {S, X, Y}); }
  void MouseDown(int32_t B, uint8_t S, int32_t X, int32_t Y) { Note("MouseDown", {B, S, X, Y}); }
};
class TGorp_SharkGame : public TSharkGameBase {
public:
  void MouseMove(uint8_t S, int32_t X, int32_t Y) { Note("MouseMove", {S, X, Y}); }
};
class TGorp_SharkRace : public TSharkGameBase {
public:
  // A race message of 172 (28, 31-33, 36, 37).
  void HandleMessage(uint8_t SubCode) { Note("HandleMessage", {SubCode}); }
};

extern std::unique_ptr<TGorp_TrainShark> TrainShark;
extern std::unique_ptr<TGorp_SharkGame> SharkGame;
extern std::unique_ptr<TGorp_SharkRace> SharkRace;
