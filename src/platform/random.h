#pragma once
// The program-wide pseudo-random generator with the class library's own
// sequence: RandSeed := RandSeed * 134775813 + 1 (mod 2^32), and a draw below
// a range is the high 32 bits of RandSeed * range. Code that must reproduce a
// sequence saves RandSeed, sets it, draws and puts it back.
#include <cstdint>

extern uint32_t RandSeed;

// Steps the generator and returns a value in 0 .. Range - 1 (0 when Range <= 0).
int32_t Random(int32_t Range);
// Steps the generator and returns a real in [0, 1): the new seed / 2^32.
double RandomReal();
// Reseeds the generator from the time of day of the platform clock, in
// milliseconds since midnight (a test clock seeds it reproducibly).
void Randomize();
