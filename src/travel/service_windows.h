#pragma once
// The travel windows that NPC services and feature commands open, at their
// least until the travel subsystem is built: the carriage ticket and
// timetable windows (opened on a route kind).
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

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
