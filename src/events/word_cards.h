#pragma once
// Message 151, sub-codes 11-30: the lottery characters' count lists, the
// stored ball cards, the exchange results and the character trade's steps
// (13, 21 and 23-30 are ignored). The ball-card trade switch decides which
// window a count list fills.
#include <string>

void HandleWordCardMessage(const std::string& Body);
