#pragma once
// The character sprite composer, as far as the program start uses it: one
// object made at the first display initialisation, whose three cache budgets
// the shell sets right after by the memory class.
#include <cstdint>
#include <memory>

class Tmainrole {
public:
  int32_t FBodyLimit = 0;      // byte budget of the body cache
  int32_t FLayerLimit = 0;     // byte budget of the layer cache
  int32_t FCreatureLimit = 0;  // byte budget of the creature cache
};

// The one sprite composer, kept for the run.
extern std::unique_ptr<Tmainrole> MainRole;
