#pragma once
// The player's choice between simplified and traditional characters, kept for
// the whole run and stored as "ChineseType" of section "ChineseTranslate" in
// "GameSetting.ini" of the program folder.
#include <cstdint>

// 0 simplified characters, 1 traditional. 0 until loaded.
extern int32_t ChineseType;

// Sets ChineseType to 0, then reads it from the file (a missing key or one
// that holds no integer reads as 0; any other value than 0 reads as 1). A
// missing file is created empty; a file that cannot be created is no error.
void LoadChineseType();
// Writes ChineseType into the file when it exists.
void SaveChineseType();
// Writes Value into the file when it exists; ChineseType is left as it is.
void WriteChineseType(int32_t Value);
