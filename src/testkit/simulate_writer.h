#pragma once
// Writes the sect help pages file (dat\Simulate.dat) for tests and the sample
// data.
#include <cstdint>
#include <string>
#include <vector>

// dat\Simulate.dat: the page count (the number of pages unless Count is
// given) and the 1799-byte pages.
struct TSimulatePageFields {
  std::string Text;
  std::vector<std::string> Choices;  // up to five
  std::vector<uint8_t> Links;        // per choice; missing ones are 0
  std::string Example;
};
std::string SimulateFileBytes(const std::vector<TSimulatePageFields>& Pages);
std::string SimulateFileBytes(const std::vector<TSimulatePageFields>& Pages, int32_t Count);

