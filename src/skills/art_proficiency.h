#pragma once
// Message 93 sub-code 6: a martial art gained proficiency.
#include <string>

// Rest: the body after the sub-code.
void RecvArtProficiency(const std::string& Rest);
