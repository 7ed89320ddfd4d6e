/*
 * Sorts an item code into a delivery job group by testing fixed code ranges, group by group.
 */
#include "shell/tables/job_item_groups.h"

#include "engine/wb_range.h"

TJobItemGroup JobItemGroup(uint16_t Code) {
  // No code lies in two groups, so the order of these tests is free.
  if (InRanges({{47001, 47036}, {47091, 47114}, {47163, 47163}}, Code)) return TJobItemGroup::Parcel;
  if (InRanges({{47037, 47072}, {47085, 47090}, {47115, 47138}, {47147, 47161}}, Code))
    return TJobItemGroup::EscortGoods;
  if (InRanges({{47073, 47084}, {47139, 47146}, {47162, 47162}}, Code)) return TJobItemGroup::Letter;
  if (InRanges({{51019, 51054}, {51204, 51209}, {51283, 51320}, {51501, 51501}}, Code))
    return TJobItemGroup::Protection;
  return TJobItemGroup::None;
}
