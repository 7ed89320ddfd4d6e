#pragma once
// The sect rules window (TDorv_FactionRule) and the sect chronicle
// (TDorv_MyFactionRecord), at their least until they are built: made by the
// sect messages with their mode and data, shown, focused and modal, closed
// by their close button.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class TDorv_FactionRule : public TSolidForm {
public:
  static constexpr size_t BlockBytes = 1570;
  // Mode 1: the own character is the master of the own sect; 2 otherwise.
  explicit TDorv_FactionRule(uint8_t Mode);
  // Keeps the rule block (at most BlockBytes); focused and modal.
  void Fill(const std::string& Block);
  void Close();
  uint8_t FMode = 2;
  std::string FBlock;
};
extern std::unique_ptr<TDorv_FactionRule> Dorv_FactionRule;

class TDorv_MyFactionRecord : public TSolidForm {
public:
  TDorv_MyFactionRecord();
  // Keeps the chronicle data; focused and modal.
  void Open(const std::string& Data);
  void Close();
  std::string FData;
};
extern std::unique_ptr<TDorv_MyFactionRecord> Dorv_MyFactionRecord;
