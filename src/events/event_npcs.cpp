/*
 * Sorts map numbers into event groups and shuffles the event's NPCs among the positions they
 * already hold. A map counts as an event map only while the control form's event kind equals its
 * group.
 */
#include "events/event_npcs.h"

#include <string>

#include "frame/wb_controlform.h"
#include "skills/rules/skill_helpers.h"
#include "world/wb_npc.h"

namespace {

struct TMapSpan {
  int32_t First, Last;
};
struct TEventMapGroup {
  int32_t Group;
  TMapSpan Spans[5];
};
// Unused spans are {0, -1}, which no number fits, not even map 0.
constexpr TEventMapGroup EventMapGroups[] = {
    {1, {{3300, 3305}, {3307, 3307}, {3309, 3317}, {3320, 3321}, {0, -1}}},
    {2, {{1300, 1306}, {1309, 1317}, {0, -1}, {0, -1}, {0, -1}}},
    {3, {{2800, 2805}, {2822, 2829}, {0, -1}, {0, -1}, {0, -1}}},
    {4, {{8100, 8107}, {8115, 8117}, {8120, 8124}, {0, -1}, {0, -1}}},
};

constexpr int32_t MostShufflePlaces = 5;

bool InShuffleSet(int32_t Set, uint16_t Id) {
  return Set == 1 ? Id == 41231 : Id == 41073 || Id == 41074;
}

}  // namespace

int32_t EventMapGroup(int32_t Map) {
  for (const TEventMapGroup& group : EventMapGroups)
    for (const TMapSpan& span : group.Spans)
      if (Map >= span.First && Map <= span.Last) return group.Group;
  return 0;
}

bool IsOnEventMapGroup() {
  const int32_t group = EventMapGroup(OwnMapNo());
  // Without the test for 0, an event kind of 0 would match every map outside the groups.
  return group != 0 && ControlForm && ControlForm->FEventKind == group;
}

void ShuffleEventNpcs(int32_t Set) {
  if ((Set != 1 && Set != 2) || !NPCManager) return;
  const int32_t places = Set == 1 ? 4 : MostShufflePlaces;
  std::string order;
  RandomPermutationText(uint8_t(places), 0, order);
  struct TPlace {
    bool Filled = false;
    int32_t X = 0, Y = 0;
  } taken[MostShufflePlaces + 1];
  int32_t k = 0;
  for (int32_t i = 0; i < NPCManager->FUsedCount && k < places; ++i) {
    const Twb_NPC* npc = NPCManager->GetNpc(i);
    if (!npc || !InShuffleSet(Set, npc->FNpcId)) continue;
    // With order "2413" the first NPC's position goes to place 2, which the second NPC takes
    // below.
    const int32_t place = order[size_t(k++)] - '0';
    taken[place] = {true, npc->FPosX, npc->FPosY};
  }
  // Positions are written only now, after all were copied; the same filter and order keep k on the
  // same NPC.
  k = 0;
  for (int32_t i = 0; i < NPCManager->FUsedCount && k < places; ++i) {
    Twb_NPC* npc = NPCManager->GetNpc(i);
    if (!npc || !InShuffleSet(Set, npc->FNpcId)) continue;
    const TPlace& place = taken[++k];
    // With fewer NPCs than places a place may stay empty: its NPC stays.
    if (!place.Filled) continue;
    npc->FPosX = npc->FHomeX = place.X;
    npc->FPosY = npc->FHomeY = place.Y;
  }
}
