#pragma once
// Message 189 for the advanced-skill windows: the radar (sub-codes 1 and
// 5), the permit list (9), the repair deal (11-17) and the alchemy stove
// (34-36). Body is the message after its code, the sub-code first; a body
// shorter than its fixed fields is dropped.
#include <string>

void HandleMsg189Events(const std::string& Body);
