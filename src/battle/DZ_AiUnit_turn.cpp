// The turn of a computer-controlled fighter: whether it may and does act in
// this step, whether it withdraws, and whom it goes for.
#include <algorithm>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_ids.h"
#include "engine/wb_range.h"
#include "platform/random.h"
#include "role/wb_role_type.h"

namespace {

using B = TNpcBehaviour;

// CellDistance takes the second cell as y before x.
int32_t Distance(const Human& A, const Human& B) {
  return TDZ_Fight::CellDistance(A.FCellX, A.FCellY, B.FCellY, B.FCellX);
}

// A candidate the picker may take: standing, of another non-zero camp, not
// in the safe area, and alive enough for the end mode.
bool Usable(const TDZ_Fight& Fight, const Human& F, const Human& C) {
  // Camp 0 takes no part on either side: such a fighter neither picks nor is picked. The safe area
  // is judged by the column alone.
  if (!IsFighterStanding(C) || C.FCamp == 0 || F.FCamp == 0 || C.FCamp == F.FCamp || InSafeArea(C.FCellX)) return false;
  const uint8_t endMode = Fight.EndMode();
  // In end mode 1 a fighter at 1 life counts as beaten. In any other non-zero mode nobody is
  // usable.
  return endMode == 0 || (endMode == 1 && C.FLife > 1);
}

// Fighters the gate guards never go for.
bool GuardIgnores(const Human& C) {
  const int32_t n = C.FCharId;
  // Applies to records with an id above kFirstCampTwoId; anyone else is fair game. Kind 44008,
  // itself a guard, is left out of the ranges and so can be attacked.
  return C.FId > kFirstCampTwoId && (n == kProxyKind || n == 38286 || InRange(n, 44003, 44007) ||
                                     InRange(n, 44009, 44999) || InRange(n, 41391, 41399));
}

// The first present, not dead entry matching Test; -1 none.
template <typename Test>
int32_t FirstEntry(const TDZ_Fight& Fight, Test Match) {
  // Match alone decides, so each caller's test has to check presence and death itself.
  const int32_t n = MergedFighterCount();
  for (int32_t i = 0; i < n; ++i)
    if (Match(Fight.FAllFighters[i])) return i;
  return -1;
}

}  // namespace

// The own fighter fails this test while its proxy plays it, because FOffGrid is set; enemies then
// go for the proxy.
bool IsFighterStanding(const Human& C) { return C.FPresent && !C.FDead && !C.FOffGrid; }

int32_t ScriptedPairKind(int32_t Map, int32_t Kind) {
  struct Pair {
    int32_t Map, From, To, Target;
  };
  // Each row maps a range of kinds on one map to the kind it hunts, and the first matching row is
  // used. On map 211600 kind 60705 falls in 60704..60706 and gets 60698, while 60702 is in no row
  // and gets 0.
  static constexpr Pair kPairs[] = {
      {127501, 58189, 58189, 58191}, {127501, 58191, 58191, 58192}, {127501, 58192, 58192, 58190},
      {127502, 58189, 58189, 58197}, {127502, 58204, 58204, 58197}, {127502, 58203, 58203, 58198},
      {127505, 58189, 58189, 58198}, {211600, 60703, 60703, 60696}, {211600, 60704, 60706, 60698},
      {211600, 60712, 60716, 60701}, {1739900, 25038, 25038, 34024}, {1739900, 34024, 34024, 25038},
  };
  for (const Pair& p : kPairs)
    if (p.Map == Map && InRange(Kind, p.From, p.To)) return p.Target;
  return 0;
}

namespace {

// The life ratio test of leaving: Roll + 1 < maximum life div (life + 1); a
// life below 0 counts as 0.
bool WeakEnoughToLeave(int32_t Roll, const Human& F) {
  // The lower the life, the more rolls pass, and the added 1 keeps the divisor above 0. With a
  // maximum of 1000, life 249 gives 4, so rolls 0..2 pass; life 99 gives 10, so rolls up to 8
  // pass; life 500 gives 1, and none does.
  return Roll + 1 < F.FMaxLife / (std::max(F.FLife, 0) + 1);
}

}  // namespace

int32_t MergedFighterCount() {
  if (!DZ_Fight) return 0;
  // Each camp is capped on its own, so the sum stays within the 2 * kCampSlots entries that
  // NpcTargetCell accepts.
  return std::min<int32_t>(DZ_Fight->FSlotCount1, TDZ_Fight::kCampSlots) +
         std::min<int32_t>(DZ_Fight->FSlotCount2, TDZ_Fight::kCampSlots);
}

bool NpcTargetCell(int32_t Mode, int32_t Index, int32_t& X, int32_t& Y) {
  // The outputs are left alone whenever the answer is false; an index of -1 for no target ends
  // here.
  if (!DZ_Fight || Index < 0) return false;
  const TDZ_Fight& fight = *DZ_Fight;
  if (Mode == 1 || Mode == 2) {
    if (Index >= 2 * TDZ_Fight::kCampSlots) return false;
    X = fight.FAllFighters[Index].FCellX;
    Y = fight.FAllFighters[Index].FCellY;
  } else if (Mode == 3) {
    if (Index >= 1501) return false;
    X = fight.FBuildings[Index].X;
    Y = fight.FBuildings[Index].Y;
  } else if (Mode == 4) {
    if (Index >= 256) return false;
    X = fight.FObjects[Index].ObjX;
    Y = fight.FObjects[Index].ObjY;
  } else {
    return false;
  }
  return true;
}

bool NpcWillAct(int32_t Fighter) {
  if (!DZ_Fight || Fighter < 0 || Fighter >= TDZ_Fight::kCampSlots) return false;
  const TDZ_Fight& fight = *DZ_Fight;
  const int32_t n = fight.FFighters2[Fighter].FCharId, map = fight.FMapId;
  // The chance is 2 in range, so the more slots camp 2 uses, the less often each fighter acts: 30
  // slots give 30 / 10 + 5 = 8, one step in four. The special kinds below replace the range with a
  // fixed one.
  int32_t range = fight.FSlotCount2 / 10 + 5;
  switch (fight.FBattleKind) {
    case 14:
      if (n == 38779 && map == 1739900) return false;
      if (InRange(n, 60735, 60738) && map == 1713400) range = 8;
      // A range of 3 lets these kinds act in two steps out of three.
      if (InRange(n, 60725, 60734) && map == 1713400) range = 3;
      break;
    case 19:
      if (n == 60266 || n == 60268 || n == 60272) range = 8;
      if (InRange(n, 60318, 60326)) range = 20;
      break;
    case 20:
    case 27:
      if (InRange(n, 60393, 60399) || n == 60979) range = 8;
      break;
    case 21:
      if (InRange(n, 60450, 60455)) range = 8;
      break;
    case 29:
      // No dice in this battle kind: 60991 acts at every chance, the others not at all.
      return n == 60991;
    default:
      break;
  }
  return Random(range) < 2;
}

int32_t PickNpcTarget(int32_t Fighter, int32_t& Dist) {
  Dist = 0;
  if (!DZ_Fight || Fighter < 0 || Fighter >= TDZ_Fight::kCampSlots) return -1;
  TDZ_Fight& fight = *DZ_Fight;
  Human& f = fight.FFighters2[Fighter];
  const Human* all = fight.FAllFighters;
  const int32_t count = MergedFighterCount();
  const int32_t n1 = std::min<int32_t>(fight.FSlotCount1, TDZ_Fight::kCampSlots);
  const int32_t kind = f.FCharId, map = fight.FMapId, battle = fight.FBattleKind;
  // Starts as the search limit and shrinks to the distance of the best candidate so far. As the
  // tests use <=, equal distances go to the entry looked at later.
  int32_t best = f.FBehaviour[B::SearchRange];
  int32_t choice = -1;
  // 1-2. The nearest usable candidate.
  if (kind == 44001 || kind == 44002 || kind == 44008) {
    // Runs backwards, so camp 2's entries are looked at before camp 1's. Once a choice stands, the
    // first usable entry at or below FSlotCount1 ends the scan.
    for (int32_t i = count - 1; i >= 0; --i) {
      const Human& c = all[i];
      if (!Usable(fight, f, c)) continue;
      if (!GuardIgnores(c)) {
        const int32_t d = Distance(f, c);
        if (d <= best) {
          choice = i;
          best = d;
        }
      }
      if (i <= fight.FSlotCount1 && choice != -1) break;
    }
  } else if (f.FBehaviourMode == 1 || f.FBehaviourMode == 2) {
    // Mode 1 prefers low life, mode 2 high life, but a later candidate must be no farther as well.
    // In mode 1, after one at distance 5 with life 100, another at distance 6 with life 10 is
    // passed over.
    const bool weakest = f.FBehaviourMode == 1;
    int32_t life = weakest ? 999999999 : 0;
    for (int32_t i = 0; i < count; ++i) {
      const Human& c = all[i];
      if (!Usable(fight, f, c)) continue;
      const int32_t d = Distance(f, c);
      if (d <= best && (weakest ? c.FLife <= life : c.FLife >= life)) {
        choice = i;
        best = d;
        life = c.FLife;
      }
    }
  } else {
    for (int32_t i = 0; i < count; ++i) {
      const Human& c = all[i];
      if (!Usable(fight, f, c) || IsStripCell(c.FCellX, c.FCellY)) continue;
      int32_t d = Distance(f, c);
      // The large fighters count as nearer than they stand.
      if (c.FCharId == 50001 || c.FCharId == 50002) d -= 8;
      if (c.FCharId == 50003) d -= 3;
      if (d <= best) {
        choice = i;
        best = d;
      }
    }
  }
  // 3. The campaign's map 136 sends everyone after the player.
  if (battle == 13 && map == 136 && f.FCamp != 1 && kind != 58130) {
    const int32_t own = fight.FFighters1[0].FCharId;
    // Neither the search range nor the safe area matters for this pick, but the chase range
    // further down still does.
    const int32_t i = FirstEntry(fight, [own](const Human& c) { return IsFighterStanding(c) && c.FCharId == own; });
    if (i != -1) {
      choice = i;
      best = Distance(f, all[i]);
    }
  }
  // 4. A player's horse follows its owner.
  if ((kind == 60236 || kind == 60237) && !f.FFacesOwn) {
    const int32_t owner = f.FLinkId;
    // The owner replaces whatever was found before, without regard to camp; the distance reported
    // stays that of the search above.
    for (int32_t i = 0; i < count; ++i)
      if (!all[i].FDead && all[i].FId == owner) {
        choice = i;
        break;
      }
  }
  // 5. Battles where only players are fought.
  if (battle == 23 || battle == 27 || battle == 28 || battle == 29 || battle == 31) {
    const uint8_t camp = f.FCamp;
    // The first match replaces the nearest candidate, whatever its distance. Ids up to 99999999
    // are the players'.
    const int32_t i = FirstEntry(fight, [camp](const Human& c) {
      return c.FPresent && !c.FDead && c.FCamp != camp && c.FId <= 99999999;
    });
    if (i != -1) choice = i;
  }
  // 6. The escorts keep near the one they escort.
  if (kind == 60442 || kind == 60443) {
    const int32_t t = fight.FindLivingByCharId(60445);
    const bool near = t != -1 && Distance(f, all[t]) < 9;
    // With 60445 less than 9 away the escort may attack and keeps its own choice; farther off, or
    // with 60445 gone, it turns passive.
    const uint8_t passive = near ? 0 : 1;
    f.FBehaviour[B::Passive] = passive;
    // Written to the battle state's block as well, so that the two copies of the behaviour agree.
    fight.FBehaviourBlocks[Fighter][B::Passive] = passive;
    if (!near) choice = t;
  }
  if (kind == 60444) {
    const int32_t t = fight.FindLivingByCharId(60442);
    if (t != -1) choice = t;
  }
  // 7-9. Scripted battles.
  if (battle == 14) {
    if (const int32_t target = ScriptedPairKind(map, kind)) {
      const int32_t t = fight.FindLivingByCharId(target);
      if (t != -1) choice = t;
    }
    if (f.FCamp != 1 && (map == 380200 || map == 380300 || map == 380900)) {
      // The last entry with a positive count is enough here, since ScriptedTargets settles on the
      // highest count when the fighter acts.
      for (int32_t i = 0; i < n1; ++i)
        if (IsFighterStanding(all[i]) && all[i].FActionCount > 0) choice = i;
    }
    if (f.FCamp != 1 && (map == 645500 || map == 645600 || map == 819100) &&
        (kind == 58153 || kind == 58158 || kind == 58161)) {
      for (int32_t i = 0; i < count; ++i)
        if (Usable(fight, f, all[i]) && all[i].FCharId == 58143) {
          choice = i;
          break;
        }
    }
    // These kinds advance by wandering. RunNpcTurn discards their target once more, because a
    // remembered one could come back just below.
    if (map == 1713400 && InRange(kind, 60725, 60734)) choice = -1;
  }
  if (battle == 3 && (map == 19002 || map == 19003) && f.FCamp != 1) {
    const int32_t i = FirstEntry(fight, [](const Human& c) { return c.FPresent && !c.FDead && c.FTallyHolder; });
    if (i != -1) choice = i;
  }
  // 10. Keeping and dropping.
  const bool fighterTarget = (f.FTargetMode == 1 || f.FTargetMode == 2) && InRange(f.FTargetIndex, 0, count - 1);
  // With nobody new in sight the fighter sticks to its old target, as long as that one is present
  // and not dead.
  if (choice == -1 && fighterTarget) {
    const Human& kept = all[f.FTargetIndex];
    if (kept.FPresent && !kept.FDead) choice = f.FTargetIndex;
  }
  // The death of the remembered target also voids a new choice, so this pick ends empty and the
  // next one starts afresh.
  if (fighterTarget && all[f.FTargetIndex].FDead) {
    f.FTargetIndex = -1;
    choice = -1;
  }
  // These two limits come last, so they bind scripted targets as well as found ones.
  if (f.FBehaviour[B::PicksTargets] == 0) choice = -1;
  if (choice != -1 && Distance(f, all[choice]) > f.FBehaviour[B::ChaseRange]) choice = -1;
  // 11.
  Dist = best;
  // Camp 1's entries come first in the merged list, so the index tells the camp. Without a choice
  // the old mode stays.
  if (choice != -1) f.FTargetMode = choice < fight.FSlotCount1 ? 1 : 2;
  return choice;
}

int32_t NearestEnemyObject(int32_t Fighter, int32_t& Dist) {
  Dist = 0;
  if (!DZ_Fight || Fighter < 0 || Fighter >= TDZ_Fight::kCampSlots) return -1;
  TDZ_Fight& fight = *DZ_Fight;
  Human& f = fight.FFighters2[Fighter];
  int32_t best = f.FBehaviour[B::SearchRange];
  int32_t choice = -1;
  for (int32_t i = 0; i < 256; ++i) {
    const ObjectRd& o = fight.FObjects[i];
    // Objects in state 2 and those bearing the fighter's own camp mark are no targets.
    if (!o.ObjPresent || o.ObjState == 2 || o.ObjMark == f.FCamp) continue;
    const int32_t d = TDZ_Fight::CellDistance(f.FCellX, f.FCellY, o.ObjY, o.ObjX);
    if (d <= best) {
      choice = i;
      best = d;
    }
  }
  const bool remembered = f.FTargetMode == 4 && InRange(f.FTargetIndex, 0, 255);
  if (choice == -1 && remembered) {
    const ObjectRd& o = fight.FObjects[f.FTargetIndex];
    // A remembered object out of search range is kept in eight cases out of nine; the ninth lets
    // the fighter turn to something else.
    if (o.ObjPresent && o.ObjState != 2 && Random(9) > 0) choice = f.FTargetIndex;
  }
  if (remembered && fight.FObjects[f.FTargetIndex].ObjState == 2) f.FTargetIndex = -1;
  Dist = best;
  // The chase range is compared with best, which is still the full search range when a remembered
  // object was kept. A search range of 60 with a chase range of 10 thus drops that object, while
  // 20 and 20 keep it.
  if (!f.FBehaviour[B::PicksTargets] || f.FBehaviour[B::ChaseRange] < best) choice = -1;
  if (choice != -1) f.FTargetMode = 4;
  return choice;
}

bool ProxyWantsToLeave(int32_t Fighter) {
  if (!DZ_Fight || Fighter < 0 || Fighter >= TDZ_Fight::kCampSlots) return false;
  const TDZ_Fight& fight = *DZ_Fight;
  const Human& f = fight.FFighters2[Fighter];
  const Human& own = fight.FFighters1[0];
  if (f.FCharId != kProxyKind) return false;
  // The own proxy goes at once when the own fighter is not confused. All that follows concerns the
  // time of confusion.
  if (f.FLinkId == own.FId && f.FOwnerIndex != -1 && own.FStatus[10] == 0) return true;
  // One step in ten gets past this line, and the coin toss below halves that again.
  if (own.FStatus[10] == 0 || Random(10) != 0) return false;
  if (OwnRole) {
    // Below a fifth of the maximum counts as low: 199 of 1000 does, 200 does not. A maximum of 0
    // also counts as low, which avoids the division. Either value being low keeps the proxy in the
    // battle.
    const auto low = [](uint16_t V, uint16_t Max) { return Max == 0 || double(V) / Max < 0.2; };
    if (low(OwnRoleJing(), OwnRoleMaxJing()) || low(OwnRoleShen(), OwnRoleMaxShen())) return false;
  }
  if (Random(2) != 0) return false;
  // An owner outside camp 1 never makes it leave.
  if (!InRange(f.FOwnerIndex, 0, TDZ_Fight::kCampSlots - 1)) return false;
  // The owner's life decides, not the proxy's.
  return WeakEnoughToLeave(Random(5), fight.FFighters1[f.FOwnerIndex]);
}

bool NpcWantsToLeave(int32_t Fighter) {
  if (!DZ_Fight || Fighter < 0 || Fighter >= TDZ_Fight::kCampSlots) return false;
  const Human& f = DZ_Fight->FFighters2[Fighter];
  const int32_t n = f.FCharId;
  // The last test covers kinds 40000..40999, and with them the wild horses, which leave through
  // CheckHorseEscaped instead.
  if (n == kProxyKind || n == 48004 || InRange(n, 44003, 44007) || InRange(n, 44009, 44999) ||
      InRange(n, 41391, 41399) || n / 1000 == 40)
    return false;
  if (f.FStatus[2] != 0 || f.FStatus[8] != 0) return false;
  // Behaviour mode 3 skips the one-in-six gate, so such fighters consider leaving on every turn
  // they act.
  if (f.FBehaviourMode != 3 && Random(6) != 0) return false;
  return WeakEnoughToLeave(Random(9), f);
}

void NpcLeaveBattle(int32_t Fighter) {
  if (!DZ_Fight || Fighter < 0 || Fighter >= TDZ_Fight::kCampSlots) return;
  TDZ_Fight& fight = *DZ_Fight;
  Human& f = fight.FFighters2[Fighter];
  const int32_t n = f.FCharId;
  if (n == kProxyKind) {
    Human& own = fight.FFighters1[0];
    // For a proxy the request goes out in the own fighter's name. Command 9 is set just for the
    // call and cleared right after, so that it is not taken for a finished action later.
    own.FActionDone = 9;
    DZSendRequest(222, 0, 0);
    own.FActionDone = 0;
    f.FReadiness = 0;
    own.FReadiness = 0;
    return;
  }
  // These fighters stay and keep their readiness, but RunNpcTurn still ends their turn.
  if (n == 44001 || n == 44002 || n == 44008 || fight.FBattleKind == 19) return;
  f.FActionDone = 9;
  DZSendRequest(222, 1, Fighter);
  f.FActionDone = 0;
  f.FReadiness = 0;
}

void RunNpcTurn(int32_t Fighter) {
  if (!DZ_Fight || Fighter < 0 || Fighter >= TDZ_Fight::kCampSlots) return;
  TDZ_Fight& fight = *DZ_Fight;
  Human& f = fight.FFighters2[Fighter];
  const Human& own = fight.FFighters1[0];
  const int32_t n = f.FCharId;
  // 1-3. Who may act on this client and under the end mode.
  if (f.FManual || n == 42102 || fight.FResultCode == 6) return;
  const bool ownProxy = n == kProxyKind && f.FLinkId == own.FId && own.FLife >= 2;
  // A client without the host flag runs its own proxy and nothing else. The host runs all the
  // computer fighters except other players' proxies, so no fighter is played twice.
  if (fight.FHostFlag == 0 ? !ownProxy : n == kProxyKind && !ownProxy) return;
  const uint8_t endMode = fight.EndMode();
  if (endMode == 1) {
    const uint16_t r = fight.FResultCode;
    // In end mode 1 a beaten fighter rests, and these result codes stop everyone.
    if (f.FLife <= 1 || r == 11 || r == 22 || r == 111 || r == 222) return;
  } else if (endMode != 0) {
    return;
  }
  // 4-5. Ready, the dice, leaving.
  if (f.FReadiness < 43 || !NpcWillAct(Fighter)) return;
  if (ProxyWantsToLeave(Fighter) || NpcWantsToLeave(Fighter)) {
    NpcLeaveBattle(Fighter);
    return;
  }
  // 6-7. The target.
  int32_t d = 0, e = -1;
  // The kind sets the order of search: these guards prefer buildings, 47001..49999 prefer
  // fighters, and 50001..50005 prefer battle objects. The second search runs when the first finds
  // nothing, and the distance is then its own.
  if (n == 44001 || n == 44002 || n == 44008) {
    e = NearestEnemyBuilding(Fighter, d);
    if (e == -1) e = PickNpcTarget(Fighter, d);
  } else if (InRange(n, 47001, 49999)) {
    e = PickNpcTarget(Fighter, d);
    if (e == -1) e = NearestEnemyBuilding(Fighter, d);
  } else if (InRange(n, 50001, 50005)) {
    e = NearestEnemyObject(Fighter, d);
    if (e == -1) e = PickNpcTarget(Fighter, d);
  } else {
    e = PickNpcTarget(Fighter, d);
  }
  if (InRange(n, 60725, 60734)) e = -1;
  // 8. A scripted target of the decision lasts for this turn only: the
  // picker's target and its mode are what the fighter keeps.
  const uint8_t mode = f.FTargetMode;
  if (e != -1) {
    NpcDecide(Fighter, e, d);
    f.FTargetMode = mode;
  } else {
    NpcWander(Fighter);
  }
  // Stores -1 as well, so a fighter without a target forgets the old one; after NpcDecide it
  // undoes any scripted index.
  f.FTargetIndex = e;
}
