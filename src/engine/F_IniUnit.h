#pragma once
// The start-up settings file "setting\Setting.ini" under the working folder:
// two test overrides of the game logic, read at start-up and again when a game
// master asks for a reload; and a writer of one integer key into an ini file.
#include <cstdint>
#include <string>

// Switch of the fixed duration of the scene's long timed work.
extern bool SpWugonOpen;
// That duration in milliseconds (seconds in the file), 0 to 2,147,483,647.
extern int32_t SpWugonProcessTime;
// Switch of the fixed martial-art practice speed level.
extern bool KongFuTestOpen;
extern int32_t KongFuTestSpeedLevel;

// Reads the four values when the file exists (a missing key gives 0 / off);
// without the file changes nothing.
void LoadSettingIni();

// Writes Value as Key of Section when the file FileName exists; never creates
// the file. Raises EInOutError when the write fails.
void WriteIniInteger(const std::string& FileName, const std::string& Section,
                     const std::string& Key, int32_t Value);
