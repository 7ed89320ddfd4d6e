// The map control's view and draw list.
#include "scene/wb_mapctrl.h"

#include <algorithm>
#include <cstring>

#include "engine/CommonUtils.h"
#include "engine/wb_db.h"
#include "shell/wb_gameset.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

std::unique_ptr<Twb_MapCtrl> MapCtrl;

namespace {

// The own man's walking direction 0..7 while he walks; 8 (none) while he
// stands or when there is no own man.
constexpr int32_t NoDirection = 8;

int32_t OwnWalkDirection() {
  const int32_t walking = wb_Mans ? wb_Mans->GetMyWalkDirection() : -1;
  return walking < 0 ? NoDirection : walking;
}

bool CameraLeads() { return GameSet && GameSet->CameraLead() != 0; }

// Start and bounds of one axis of CenterOn: a map narrower than the view
// stays centred with a dark band on both sides.
void CentreAxis(int32_t Point, int32_t Extent, int32_t View, int32_t& Start, int32_t& Min,
                int32_t& Max) {
  Start = Point - View / 2;
  const int32_t end = Point + View / 2;
  if (Extent < View) {
    Start = -((View - Extent) / 2);
    Min = Max = Start;
    return;
  }
  Min = 0;
  Max = Extent - View;
  if (Start < 0)
    Start = 0;
  else if (Extent < end)
    Start = Extent - View;
}

void Clamp(int32_t& Value, int32_t Min, int32_t Max) {
  if (Value < Min)
    Value = Min;
  else if (Value > Max)
    Value = Max;
}

bool IsLower(const TDrawEntry& A, const TDrawEntry& B) {
  return A.Depth < B.Depth || (A.Depth == B.Depth && A.SubKey < B.SubKey);
}

}  // namespace

Twb_MapCtrl::Twb_MapCtrl() : FCelebrationTimer(std::make_unique<TvwTime>()) {
  if (CachePicDB) FCelebrationPics = {CachePicDB->GetPicture("wbbd001"), CachePicDB->GetPicture("wbbd002")};
  ResetCelebration();
}
Twb_MapCtrl::~Twb_MapCtrl() = default;

void Twb_MapCtrl::SetMapSize(int32_t Width, int32_t Height) {
  FMapWidth = Width;
  FMapHeight = Height;
}

void Twb_MapCtrl::CenterOn(int32_t X, int32_t Y) {
  SetCenter(X, Y);
  CentreAxis(X, FMapWidth, ViewWidth, FViewLeft, FMinLeft, FMaxLeft);
  CentreAxis(Y, FMapHeight, ViewHeight, FViewTop, FMinTop, FMaxTop);
}

void Twb_MapCtrl::FollowRole(int32_t X, int32_t Y) {
  const int32_t d = OwnWalkDirection();
  const bool lead = CameraLeads();
  const int32_t mouseX = MenuHandler ? MenuHandler->FMouseX : ViewWidth / 2;
  const int32_t mouseY = MenuHandler ? MenuHandler->FMouseY : ViewHeight / 2;

  // The lead margins: walking toward an edge keeps more of the map ahead of
  // the man in view.
  if (FMapWidth > ViewWidth) {
    int32_t s = X - FViewLeft;
    if (s < 40)
      s = d >= 5 ? 40 : 100;
    else if (s > 760)
      s = (d == 0 || (d >= 4 && d <= 7)) ? 700 : 760;
    FViewLeft = lead ? X - s : X - ViewWidth / 2;
    if ((mouseX <= 5 || FScrollKey == 4) && s < 720) {
      if (lead) FViewLeft -= 32;
    } else if ((mouseX >= 795 || FScrollKey == 2) && s > 80) {
      if (lead) FViewLeft += 32;
    }
    Clamp(FViewLeft, FMinLeft, FMaxLeft);
  }
  if (FMapHeight > ViewHeight) {
    int32_t s = Y - FViewTop;
    if (s < 100)
      s = (d <= 2 || d == 6 || d == 7) ? 160 : 100;
    else if (s > 440)
      s = (d >= 2 && d <= 6) ? 380 : 440;
    FViewTop = lead ? Y - s : Y - ViewHeight / 2;
    if ((mouseY <= 5 || FScrollKey == 3) && s < 400) {
      if (lead) FViewTop -= 32;
    } else if ((mouseY >= 595 || FScrollKey == 1) && s > 140) {
      if (lead) FViewTop += 32;
    }
    Clamp(FViewTop, FMinTop, FMaxTop);
  }
  SetCenter(X, Y);
  AdvanceFireworks();
}

void Twb_MapCtrl::AddToDrawList(TMapObject* Obj, int32_t Piece, int32_t SubKey, int32_t Depth) {
  if (FDrawCount >= DrawListCapacity) return;
  const TDrawEntry entry{SubKey, Depth, Obj, Piece};
  TDrawEntry* const list = FDrawList.data();
  int32_t at;
  if (FDrawCount == 0 || IsLower(entry, list[0]))
    at = 0;
  else if (IsLower(list[FDrawCount - 1], entry))
    at = FDrawCount;
  else
    // Before the first entry from entry 1 on that is not lower: an entry
    // equal to entry 0 goes after it, one equal to later entries before them.
    at = int32_t(std::lower_bound(list + 1, list + FDrawCount, entry, IsLower) - list);
  std::memmove(list + at + 1, list + at, size_t(FDrawCount - at) * sizeof(TDrawEntry));
  list[at] = entry;
  ++FDrawCount;
}

// Added one by one, an entry lower than entry 0 becomes entry 0 and moves
// the one there to place 1; any other goes before the first entry from
// place 1 on that is not lower. So entry 0 is always a lowest entry, and the
// others stay sorted with equal keys in the reverse order of joining them,
// a former entry 0 joining when it was moved. The entries of the list
// joined before every added one: equal keys put the added ones first.
void Twb_MapCtrl::AddAllToDrawList(const TDrawEntry* Entries, int32_t Count) {
  Count = std::min(Count, DrawListCapacity - FDrawCount);
  if (Count <= 0) return;
  TDrawEntry* const list = FDrawList.data();
  // Which entry ends first, and which join the others and when: the entry
  // made to join by added entry i waits at place i.
  const bool hadFirst = FDrawCount > 0;
  TDrawEntry first = hadFirst ? list[0] : Entries[0];
  int32_t joining = 0;
  for (int32_t i = hadFirst ? 0 : 1; i < Count; ++i) {
    if (IsLower(Entries[i], first)) {
      FJoining[size_t(i)] = first;
      first = Entries[i];
    } else {
      FJoining[size_t(i)] = Entries[i];
    }
    // The signed keys flipped into unsigned ones of the same order.
    const TDrawEntry& e = FJoining[size_t(i)];
    FJoinKeys[size_t(joining++)] = {uint64_t(uint32_t(e.Depth) ^ 0x80000000u) << 32 | (uint32_t(e.SubKey) ^ 0x80000000u),
                                    uint64_t(~uint32_t(i))};
  }
  std::sort(FJoinKeys.begin(), FJoinKeys.begin() + joining);
  // Merged from the back into the list behind its entry 0: on equal keys
  // the list's own entry lies after the joining one.
  int32_t own = FDrawCount - 1;  // the last of the list's entries from place 1 on
  int32_t added = joining - 1;
  for (int32_t to = FDrawCount + Count - 1; added >= 0; --to) {
    const TDrawEntry& next = FJoining[size_t(~uint32_t(FJoinKeys[size_t(added)].Later))];
    if (own >= 1 && !IsLower(list[own], next)) {
      list[to] = list[own--];
    } else {
      list[to] = next;
      --added;
    }
  }
  list[0] = first;
  FDrawCount += Count;
}
