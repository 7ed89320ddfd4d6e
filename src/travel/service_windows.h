#pragma once
// The travel windows that NPC services and feature commands open, at their
// least until the travel subsystem is built: the shipyard menu (made with
// two mode bytes), the carriage ticket and timetable windows (opened on a
// route kind).
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class TDorv_MainSelForm : public TSolidForm {
public:
  TDorv_MainSelForm(uint8_t Mode1, uint8_t Mode2) : FMode1(Mode1), FMode2(Mode2) {}
  uint8_t FMode1, FMode2;
  // Fills the menu from Data (none for the NPC services).
  void Fill(const void* Data) {
    (void)Data;
    ++FFills;
  }
  int32_t FFills = 0;
};
extern std::unique_ptr<TDorv_MainSelForm> Dorv_MainSelForm;

class TDorv_CartTicket : public TSolidForm {
public:
  void Open(int32_t Route) { FRoute = Route; }
  int32_t FRoute = -1;
};
extern std::unique_ptr<TDorv_CartTicket> Dorv_CartTicket;

class TDorv_CartSchedule : public TSolidForm {
public:
  void Open(int32_t Route) { FRoute = Route; }
  int32_t FRoute = -1;
};
extern std::unique_ptr<TDorv_CartSchedule> Dorv_CartSchedule;
