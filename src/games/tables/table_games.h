#pragma once
// The table games of the scene's mini-game mode that the mode frees when a
// game ends, at their least: the cake game and mahjong.
#include <memory>

class TZOV_WantCake {};
class TZOV_Mj {};

extern std::unique_ptr<TZOV_WantCake> WantCake;
extern std::unique_ptr<TZOV_Mj> ZovMj;
