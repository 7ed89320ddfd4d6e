#pragma once
// Messages of the start-up tables about missing or damaged files: shown in a
// message box converted for the system locale, and the start goes on.
#include <string>

void ShowStartMessage(const std::string& Text);
