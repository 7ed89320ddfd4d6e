#pragma once
// The lists behind the child menu's settings pages: the resources the
// working child keeps (page 7, at most 10 marked over four tabs), the items
// it picks up in battle (page 8, at most 10) and the player's own filter of
// gathered resources (page 9, whose extra codes ride along unshown).
#include <cstdint>
#include <string>
#include <vector>

struct TChildMarkList {
  std::vector<uint16_t> Codes;
  std::vector<uint8_t> Marks;  // parallel to Codes: 1 marked
  int32_t Shown = 0;           // the first Shown codes are listed; the rest are extra
};

// The four tabs (logging, mining, farming, fishing) of page 7 (Page 7) or
// page 9 (Page 9, with the extra codes), all unmarked.
void BuildResourceTabs(int32_t Page, TChildMarkList (&Tabs)[4]);
// Page 7: each non-zero kept code marks its entry in every tab that holds
// it; answers the number of non-zero codes (the count of marks).
int32_t MarkKeptCodes(TChildMarkList (&Tabs)[4], const uint16_t (&Kept)[10]);
// Page 8: the 90 codes, unmarked; a pick-up code among them marks its first
// entry, one that is not goes on top marked. Answers the count of marks.
int32_t BuildPickupList(TChildMarkList& List, const uint16_t (&Picked)[10]);
// A row press on entry Row: an unmarked entry is marked unless Limit marks
// are already counted (false: refused); a marked one is unmarked. Limit 0:
// no limit.
bool ToggleMark(TChildMarkList& List, int32_t Row, int32_t Counted, int32_t Limit);
int32_t CountMarks(const TChildMarkList* Lists, int32_t Count);
// The first 10 marked codes of the lists in order, 0 after them.
void FirstMarkedCodes(const TChildMarkList* Lists, int32_t Count, uint16_t (&Codes)[10]);
// The payload of the list requests: 10 codes, u16 little-endian each.
std::string MarkedCodesPayload(const uint16_t (&Codes)[10]);
