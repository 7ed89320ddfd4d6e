#pragma once
// What the game objects of the scene's mini-game mode share while their own
// work is not built: every operation the scene calls on them is noted in
// order ("MouseDown 0 1 200 300"), so the mode's routing can be followed.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class TGameCalls {
public:
  void Note(const char* Name, std::initializer_list<int64_t> Values = {}) {
    std::string call = Name;
    for (const int64_t value : Values) call += " " + std::to_string(value);
    FCalls.push_back(call);
  }
  std::vector<std::string> FCalls;
};
