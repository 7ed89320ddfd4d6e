/*
 * Picks the battle a clicked camp fighter starts, tells which event map group a map is in, and
 * deals the guessing event's NPCs new places. The first two are look-ups in constant tables,
 * matched against the camp or event kind that ControlForm holds, while the shuffle rewrites
 * positions directly in NPCManager's NPCs. Without ControlForm no battle starts and no map counts
 * as the event's.
 */
#include "world/event_npcs.h"

#include <string>

#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/random.h"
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
// The filler spans {0, -1} end before they begin, so no map number, not even 0, falls into them.
constexpr TEventMapGroup EventMapGroups[] = {
    {1, {{3300, 3305}, {3307, 3307}, {3309, 3317}, {3320, 3321}, {0, -1}}},
    {2, {{1300, 1306}, {1309, 1317}, {0, -1}, {0, -1}, {0, -1}}},
    {3, {{2800, 2805}, {2822, 2829}, {0, -1}, {0, -1}, {0, -1}}},
    {4, {{8100, 8107}, {8115, 8117}, {8120, 8124}, {0, -1}, {0, -1}}},
};

// The battle kinds of the camp fighters: a camp, a code range and the
// kind; a range whose Pair is set adds the random 0 or 1 to its kind.
struct TCampBattle {
  uint8_t Camp;
  uint16_t First, Last;
  int32_t Kind;
  bool Pair;
};
constexpr TCampBattle CampBattles[] = {
    {2, 60028, 60028, 18003, false}, {2, 60029, 60029, 18004, false}, {2, 60032, 60034, 18011, true},
    {2, 60035, 60037, 18014, true},  {2, 60044, 60053, 18018, false}, {1, 60030, 60030, 18001, false},
    {1, 60031, 60031, 18002, false}, {1, 60038, 60040, 18005, true},  {1, 60041, 60043, 18008, true},
    {1, 60054, 60063, 18017, false}};

constexpr int32_t MostShufflePlaces = 5;

bool InShuffleSet(int32_t Set, uint16_t Id) {
  return Set == 1 ? Id == 41231 : Id == 41073 || Id == 41074;
}

}  // namespace

void StartCampBattle(uint16_t NpcCode, uint16_t PosA, uint8_t Mode, uint16_t PosB) {
  // The random pick comes first, whether a kind is found or not.
  const int32_t second = Random(2);
  const uint8_t camp = ControlForm ? ControlForm->EventCamp : 0;
  for (const TCampBattle& row : CampBattles) {
    if (row.Camp != camp || NpcCode < row.First || NpcCode > row.Last) continue;
    // Code 60033 in camp 2 gives 18011 or 18012, depending on the first draw.
    const int32_t kind = row.Kind + (row.Pair ? second : 0);
    const uint8_t params[6] = {1, 1, uint8_t(NpcCode & 0xFF), 3, uint8_t(NpcCode >> 8), Mode};
    const int32_t draw = Random(99999);
    if (MsgSender) MsgSender->SendStartBattle(0, params, kind, draw, PosA, PosB);
    return;
  }
}

int32_t EventMapGroup(int32_t Map) {
  for (const TEventMapGroup& group : EventMapGroups)
    for (const TMapSpan& span : group.Spans)
      if (Map >= span.First && Map <= span.Last) return group.Group;
  return 0;
}

bool IsOnEventMapGroup() {
  const int32_t group = EventMapGroup(OwnMapNo());
  // Group 0 has to be ruled out, since on a map of no group it would equal an event kind of 0.
  return group != 0 && ControlForm && ControlForm->FEventKind == group;
}

void ShuffleEventNpcs(int32_t Set) {
  if ((Set != 1 && Set != 2) || !NPCManager) return;
  const int32_t places = Set == 1 ? 4 : MostShufflePlaces;
  std::string order;
  RandomPermutationText(uint8_t(places), 0, order);
  struct TPlace {
    bool Filled = false;
    // Slots are read from 1 up, hence the one extra element.
    int32_t X = 0, Y = 0;
  } taken[MostShufflePlaces + 1];
  // This pass saves the places before the next one moves anyone, so no NPC is given an already
  // changed position. With the order 3142 the first NPC's place goes into slot 3 and the second's
  // into slot 1, so the first NPC then moves to where the second stood.
  int32_t k = 0;
  for (int32_t i = 0; i < NPCManager->FUsedCount && k < places; ++i) {
    const Twb_NPC* npc = NPCManager->GetNpc(i);
    if (!npc || !InShuffleSet(Set, npc->FNpcId)) continue;
    const int32_t place = order[size_t(k++)] - '0';
    taken[place] = {true, npc->FPosX, npc->FPosY};
  }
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
