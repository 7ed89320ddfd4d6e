#pragma once
// Scene numbers that more than one part of the frame tests.
#include <cstdint>

// The prison.
constexpr int32_t JailMap = 1802;
