#pragma once
// The list of places the assistant window can move the character to, read
// from "dat\PlugIn_MoveMap.dat": an int32 record count and 414-byte records.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/record_bytes.h"

constexpr int MoveMapPlaceSize = 414;

struct TMoveMapPlace {
  uint8_t Kind = 0;        // 0: non-zero = a group heading, 0 = a place of the last group
  int32_t Index = 0;       // 1, set to the record's position when the list is shown
  TShortString<255> Name;  // 5, GB; converted for display after loading
  int32_t MapNo = 0;       // 261
  int32_t X = 0;           // 265
  int32_t Y = 0;           // 269
  uint8_t Carried273[141] = {};
};

void ReadMoveMapPlace(const uint8_t* bytes, TMoveMapPlace& Rec);
void WriteMoveMapPlace(const TMoveMapPlace& Rec, std::string& Out);

class TPlugIn_Common {
public:
  // Always True. A missing file is reported in a message box and leaves the
  // list unchanged; otherwise the list becomes the file's records (as many
  // as the file holds, at most its count) with every name converted for the
  // system locale.
  bool Load(const std::string& FileName);

  std::vector<TMoveMapPlace> FPlaces;
};

// The one list, made by the assistant window's creation.
extern std::unique_ptr<TPlugIn_Common> PlugInCommon;
