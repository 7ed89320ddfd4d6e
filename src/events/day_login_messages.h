#pragma once
// The daily login answers of message 93 (4/1, 4/2), each given the rest of
// the body after its two sub-code bytes; registered by the events folder.
#include <string>

void RecvDailyLoginState(const std::string& Rest);    // 4/1
void RecvDailyRewardResult(const std::string& Rest);  // 4/2

// Opens the daily login window, making it the first time.
void OpenDayLogin();
