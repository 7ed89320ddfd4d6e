// Drawing of a scene's element layers and the element rules of particular
// scenes: the stage objects of the event maps, the house states the server
// sends, and the corrections made right after a load.
#include <algorithm>

#include "frame/wb_controlform.h"
#include "scene/TVW_Scene.h"
#include "scene/game_input.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

namespace {

// The window around the view origin in which objects are listed.
constexpr int32_t ListBefore = 1000, ListAfterX = 810, ListAfterY = 610;

// A position in map pixels. EventElementVisible copies it into an element's unsigned FX and FY, so
// table values must not be negative.
struct TSlot {
  int16_t X, Y;
};

// One range of stage-object numbers of an event-map group: the object's
// stage row is (n - Base) div Divisor, its last digit picks a slot (1..5).
struct TStageRange {
  // EventGroupOf turns the current map into this number, and a range is considered only when the
  // two are equal.
  int32_t Group;
  int32_t First, Last, Base, Divisor;
  TSlot Slots[5];  // X 0: no slot
  // Stage rows SortFirst to SortLast, both included, get the sort row stage row + SortAdd; other
  // rows keep the one they have.
  int32_t SortFirst, SortLast, SortAdd;
};

// The first range that fits decides, so ranges of one group must not overlap. Group 6 has two with
// the same Base: 17158031 to 17158103 give stage rows 3 to 10, and 17158111 to 17158225 give 11 to
// 22.
constexpr TStageRange StageRanges[] = {
    {0, 17152011, 17152204, 17152000, 10, {{516, 1059}, {766, 1059}, {1016, 1059}, {1266, 1059}, {0, 0}}, 5, 20, 75},
    {1, 171530101, 171532004, 171530000, 100, {{586, 901}, {836, 901}, {1083, 900}, {1333, 900}, {0, 0}}, 5, 20, 74},
    {2, 171540101, 171541203, 171540000, 100, {{1170, 708}, {1420, 708}, {1670, 708}, {0, 0}, {0, 0}}, 4, 12, 58},
    {3, 171550101, 171552004, 171550000, 100, {{787, 686}, {1037, 686}, {1287, 684}, {1520, 684}, {0, 0}}, 5, 20, 67},
    {4, 171560101, 171562004, 171560000, 100, {{678, 738}, {928, 738}, {1178, 738}, {1428, 738}, {0, 0}}, 1, 20, 67},
    {5, 17157011, 17157204, 17157000, 10, {{659, 698}, {909, 698}, {1159, 698}, {1409, 698}, {0, 0}}, 5, 20, 66},
    {6, 17158031, 17158103, 17158000, 10, {{155, 1155}, {405, 1155}, {655, 1155}, {0, 0}, {0, 0}}, 3, 10, 67},
    {6, 17158111, 17158225, 17158000, 10, {{483, 826}, {733, 826}, {983, 826}, {1233, 826}, {1483, 826}}, 5, 20, 67},
};

// The fixed corrections of house objects: when States[Entry] holds Value,
// object Object moves to (X, Y).
struct TStateCorrection {
  // Entry indexes the States list, while Object indexes the object layer.
  int32_t Entry, Value, Object, X, Y;
};
constexpr TStateCorrection StateCorrections[] = {
    {55, 2100608, 55, 250, 1192}, {45, 2100008, 45, 320, 880},  {48, 2100608, 48, 683, 1072},
    {17, 2200606, 17, 126, 461},  {17, 2200607, 17, 108, 460},  {17, 2200608, 17, 118, 462},
    {17, 2200609, 17, 108, 460},  {52, 2200008, 52, 1260, 990}, {54, 2200608, 54, 1638, 1328},
};

// Both ends count. A state in this span is itself the picture name, written in decimal.
constexpr int32_t FirstPictureState = 21002, LastPictureState = 2200806;

// The event-map group (0..6) of Map, or -1.
int32_t EventGroupOf(int32_t Map) {
  if (Map >= 17152 && Map <= 17158) return Map - 17152;
  // Twenty consecutive maps share a group: 17176 to 17195 give 0, and 17315 gives 139 / 20 = 6.
  if (Map >= 17176 && Map <= 17315) return (Map - 17176) / 20;
  return -1;
}

bool IsDecimal(const std::string& Text, int32_t& Value) {
  // Ten digits cannot overflow the 64-bit sum, but 4000000000 still exceeds an int32, hence the
  // later check. Value is untouched on failure.
  if (Text.empty() || Text.size() > 10) return false;
  int64_t v = 0;
  for (char c : Text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > INT32_MAX) return false;
  Value = int32_t(v);
  return true;
}

int32_t StateAt(const std::vector<int32_t>& States, int32_t I) {
  return I >= 0 && size_t(I) < States.size() ? States[size_t(I)] : 0;
}

}  // namespace

void TVW_SceneHandle::DrawGround(int32_t ViewX, int32_t ViewY, int32_t& Count, TPTarray& Objects) {
  if (FSceneLoaded) {
    FGround->Draw(ViewX, ViewY);
    for (int32_t i = 0; i < FElementCount[0]; ++i) {
      // These fields are shared with DrawObject, which leaves its last modes in them, so they are
      // cleared before a ground element is drawn.
      FCutMode = 0;
      FTintMode = 0;
      TElmHandle& e = Element(2, i);
      e.Draw(e.FX - ViewX, e.FY - ViewY);
    }
  }
  // Count restarts while Objects is only appended to, so Count is what this call added, not the
  // size of the list.
  Count = 0;
  if (!FShowObjects) return;
  for (int32_t i = 0; i < FElementCount[1]; ++i) {
    const TElmHandle& e = Element(3, i);
    // Only the element's own point is tested. With the view at (2000, 1000), X may run from 1000
    // to 2810 and Y from 0 to 1610.
    if (e.FX < ViewX - ListBefore || e.FX > ViewX + ListAfterX || e.FY < ViewY - ListBefore ||
        e.FY > ViewY + ListAfterY)
      continue;
    // Sort row 5 gives the key 5 * 20 + 20 = 120.
    Objects.push_back(TPTEntry{i, int32_t(e.FSortRow) * SceneCellSize + SceneCellSize});
    ++Count;
  }
}

void TVW_SceneHandle::DrawObject(int32_t ViewX, int32_t ViewY, int32_t Index, uint8_t CutMode,
                                 uint8_t TintMode) {
  FCutMode = CutMode;
  FTintMode = TintMode;
  TElmHandle& e = Element(3, Index);
  int32_t number = 0;
  // An object whose name is not a number is no stage object.
  if (EventGroupOf(OwnMapNo()) >= 0 && IsDecimal(e.FName, number) && !EventElementVisible(Index, number))
    return;
  // The position is read only now because EventElementVisible may just have moved the object.
  e.Draw(e.FX - ViewX, e.FY - ViewY);
}

void TVW_SceneHandle::DrawOverlay(int32_t ViewX, int32_t ViewY) {
  for (int32_t layer = FShowObjects ? 4 : 5; layer <= 5; ++layer)
    for (int32_t i = 0; i < FElementCount[size_t(layer - 2)]; ++i) {
      TElmHandle& e = Element(layer, i);
      e.Draw(e.FX - ViewX, e.FY - ViewY);
    }
}

void TVW_SceneHandle::GetObjectInfo(int32_t ViewX, int32_t ViewY, int32_t Index, int32_t& DX, int32_t& DY,
                                    std::string& Name, int32_t& Count) const {
  const TElmHandle& e = *FElements[1][size_t(Index)];
  DX = e.FX - ViewX;
  DY = e.FY - ViewY;
  // This is the whole object layer's count, not the number near the view that DrawGround reports.
  Count = FElementCount[1];
  Name = e.FName.empty() ? "0" : e.FName;
}

// Besides answering, this rewrites the object's position and sort row, even when the answer is
// false.
bool TVW_SceneHandle::EventElementVisible(int32_t Index, int32_t Number) {
  const int32_t group = EventGroupOf(OwnMapNo());
  TElmHandle& e = Element(3, Index);
  for (const TStageRange& range : StageRanges) {
    if (range.Group != group || Number < range.First || Number > range.Last) continue;
    // For 17152204 in group 0, 204 / 10 gives row 20 and the last digit 4 picks slot (1266, 1059);
    // the sort row becomes 20 + 75 = 95.
    const int32_t row = (Number - range.Base) / range.Divisor;
    const int32_t digit = Number % 10;
    if (digit >= 1 && digit <= 5 && range.Slots[digit - 1].X != 0) {
      e.FX = uint16_t(range.Slots[digit - 1].X);
      e.FY = uint16_t(range.Slots[digit - 1].Y);
    }
    // DrawGround copies the sort row into its list, so a change made while drawing takes effect at
    // the next listing.
    if (row >= range.SortFirst && row <= range.SortLast) e.FSortRow = int16_t(row + range.SortAdd);
    if (row < 1 || row > SceneEventMarkCount) return false;
    // LoadScene clears the marks at each request, even for the scene already shown, so stage
    // objects stay hidden until their row is marked again.
    return ControlForm && ControlForm->FEventMarks[size_t(row)];
  }
  return true;
}

void TVW_SceneHandle::ApplyElementStates(const std::vector<int32_t>& States, int32_t Last) {
  // Missing entries read as 0 (hidden); there are 200 objects.
  Last = std::min(Last, SceneLayerSlots - 1);
  for (int32_t i = 0; i <= Last; ++i) {
    const int32_t v = StateAt(States, i);
    TElmHandle& e = Element(3, i);
    if (v >= FirstPictureState && v <= LastPictureState) {
      // The corrections depend on States alone and set absolute positions, so repeating them for
      // each picture state does no harm. They can also move an object beyond Last.
      for (const TStateCorrection& c : StateCorrections)
        if (StateAt(States, c.Entry) == c.Value) {
          Element(3, c.Object).FX = uint16_t(c.X);
          Element(3, c.Object).FY = uint16_t(c.Y);
        }
      // The new name stays with the element, so a later state 2 loads this picture again.
      e.FName = std::to_string(v);
      e.FVisibility = 1;
      e.LoadPicture(e.FName);
    } else if (v == 2) {
      e.FVisibility = 1;
      e.LoadPicture(e.FName);
    } else {
      // Zero and any other state end here. Name and position are kept, which lets state 2 bring
      // the object back.
      e.FVisibility = 5;
      e.ClearPicture();
    }
  }
}

// Runs after CommitRecord has written fresh positions from the record, so the relative shifts
// below do not build up from one load to the next.
void TVW_SceneHandle::ApplyPostLoadRules() {
  int32_t g = 0;
  if (!IsDecimal(FGroundName, g)) return;  // battle grounds ("g...") and other names
  if (g >= 9900 && g <= 9904) {
    for (int32_t layer = 2; layer <= 5; ++layer)
      for (int32_t i = 0; i < FElementCount[size_t(layer - 2)]; ++i) {
        TElmHandle& e = Element(layer, i);
        if (g == 9900 && e.FName == "990009") e.FY = uint16_t(e.FY - 20);
        e.FPartHeight = e.FHeight;
        // For a height of 400, names starting with 9901 get 100, except 990107, which gets 200;
        // other names keep the full height.
        if (e.FName.rfind("9901", 0) == 0) e.FPartHeight = e.FName == "990107" ? e.FHeight / 2 : e.FHeight / 4;
      }
    return;
  }
  if ((g >= 21000 && g <= 21009) || (g >= 22000 && g <= 22006)) {
    // One pass per layer, each over the objects below that layer's count.
    for (int32_t layer = 2; layer <= 5; ++layer)
      for (int32_t i = 0; i < FElementCount[size_t(layer - 2)]; ++i) {
        TElmHandle& e = Element(3, i);
        if (e.FName == "2100008") {
          e.FX = uint16_t(e.FX - 60);
          e.FY = uint16_t(e.FY + 20);
        } else if (e.FName == "2100602") {
          e.FX = uint16_t(e.FX + 7);
          e.FY = uint16_t(e.FY + 2);
        }
      }
  }
}
