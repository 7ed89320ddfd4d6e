#include "tools/gm/gm_staff_classes.h"

// FILLER: placeholder ranges inside the staff ranges the server reserves
// (shell/tables/staff_ids.h) and a placeholder private address. Replace them
// with the installation's own before a release that staff will use.
TGmStaffClasses FillerGmStaffClasses() {
  TGmStaffClasses c;
  c.Senior = {{1, 20}};
  c.Support = {{21, 45}};
  c.Assistant = {{46, 70}, {401, 420}};
  c.Inspectors = {{401, 420}};
  c.Observers = {{416, 420}};
  c.ViewStaff = {{1, 5}, {21, 25}, {46, 70}, {401, 420}};
  c.OfficeAddress = "192.168.254.254";
  return c;
}

TGmStaffClasses GmStaffClasses = FillerGmStaffClasses();
