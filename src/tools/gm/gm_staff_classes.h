#pragma once
// Who the game-master tools take for staff: the six classes of staff
// characters by id and the office machine's address. These are settings of
// an installation, not of the game: the values built in below are filler
// (no real staff ids, a placeholder LAN address) for the operator to replace;
// tests set their own.
#include <cstdint>
#include <string>
#include <vector>

#include "shell/tables/staff_ids.h"

struct TGmStaffClasses {
  // The three list classes; they do not overlap.
  std::vector<TIdRange> Senior;
  std::vector<TIdRange> Support;
  std::vector<TIdRange> Assistant;
  // Inspectors are assistant staff, observers are inspectors.
  std::vector<TIdRange> Inspectors;
  std::vector<TIdRange> Observers;
  // The name-label switch and the battle-slot command.
  std::vector<TIdRange> ViewStaff;
  // On the machine with this address no command is refused.
  std::string OfficeAddress;

  bool IsSenior(int32_t Id) const { return In(Senior, Id); }
  bool IsSupport(int32_t Id) const { return In(Support, Id); }
  bool IsAssistant(int32_t Id) const { return In(Assistant, Id); }
  bool IsInspector(int32_t Id) const { return In(Inspectors, Id); }
  bool IsObserver(int32_t Id) const { return In(Observers, Id); }
  bool IsViewStaff(int32_t Id) const { return In(ViewStaff, Id); }
  // A member of one of the list classes: the command window opens for him.
  bool InListClass(int32_t Id) const { return IsSenior(Id) || IsSupport(Id) || IsAssistant(Id); }

  static bool In(const std::vector<TIdRange>& Ranges, int32_t Id) {
    for (const TIdRange& range : Ranges)
      if (range.Contains(Id)) return true;
    return false;
  }
};

// The classes in force; FillerGmStaffClasses() at start.
extern TGmStaffClasses GmStaffClasses;
TGmStaffClasses FillerGmStaffClasses();
