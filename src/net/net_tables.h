#pragma once
// The protocol tables shared with the game server (data in
// protocol_tables.def): the substitution of outgoing request codes, the
// short-form and long-form frame markers, and the rule that picks the
// session's marker place from a four-byte seed.
#include <cstdint>
#include <string_view>

constexpr int kMarkerRows = 10;
constexpr int kMarkerColumns = 110;

// Wire code of a request code; code 0 stays 0.
uint8_t SubstituteCode(uint8_t Code);

// The marker at a row and column of the short-form (Form 1) or long-form
// (Form 2) table. A row, column or form outside the tables is a range error.
std::string_view MarkerAt(int Form, int Row, int Column);

// The session's marker place chosen by four seed bytes: the bytes as an
// unsigned 32-bit value, low byte first; row = seed mod 10,
// column = (seed div 10) mod 110.
void ChooseMarkerPlace(const uint8_t Seed[4], int& Row, int& Column);
