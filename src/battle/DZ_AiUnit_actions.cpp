// The second half of a computer-controlled fighter's turn: the scripted
// targets, then an attack (request 215), a turn toward the target or a move
// toward it; and the wandering of a fighter without a target.
#include "battle/DZ_AiUnit.h"
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_ids.h"
#include "engine/wb_range.h"
#include "platform/random.h"
#include "role/wb_role_type.h"
#include "shell/tables/npc_table.h"
#include "skills/kungfu/TVW_KF_Unit.h"

namespace {

using B = TNpcBehaviour;

// An FManIndex outside the table falls back to row 0, so the returned reference names a real row
// whatever the fighter holds.
const TNpcRecord& RowOf(const Human& F) {
  return NpcTableA[F.FManIndex >= 0 && F.FManIndex < NpcTableRows ? F.FManIndex : 0];
}
// Art entry Slot (0..2) of an NPC row: the art number and its level.
int32_t RowArt(const TNpcRecord& Row, int32_t Slot) { return int32_t(Row.Longs123[Slot] & 0xFFFF); }
// One value packs both parts: the art in the low 16 bits, the level in the high 16. For 130 << 16
// | 1000, RowArt gives 1000 and this gives 130.
int32_t RowArtLevel(const TNpcRecord& Row, int32_t Slot) { return int32_t(Row.Longs123[Slot] >> 16); }

// The own side's art list: the martial-art command's choices 1..count.
int32_t OwnArtCount(const TDZ_Fight& Fight) {
  // The cap keeps a draw of Random(count) + 1 within choices 1..16. An empty list gives 0, and
  // ChooseAttack then avoids drawing at all.
  const uint8_t n = Fight.FButtons[3].FChoiceCount;
  return n < 16 ? n : 16;
}

// Step 1: the scripted targets of particular battles.
void ScriptedTargets(TDZ_Fight& Fight, Human& F) {
  // The rules below run in order and each match overwrites the target, so the last one that
  // applies decides. A rule that finds nobody normally leaves the picker's target standing.
  const int32_t n = F.FCharId, map = Fight.FMapId, battle = Fight.FBattleKind;
  const int32_t count = MergedFighterCount();
  const int32_t n1 = Fight.FSlotCount1 < TDZ_Fight::kCampSlots ? Fight.FSlotCount1 : TDZ_Fight::kCampSlots;
  const Human* all = Fight.FAllFighters;
  auto aim = [&F](int32_t Index, uint8_t Mode) {
    F.FTargetIndex = Index;
    F.FTargetMode = Mode;
  };
  if (battle == 13 && map == 136 && F.FCamp != 1 && n != 58130) aim(0, 1);
  if ((n == 60236 || n == 60237) && !F.FFacesOwn) {
    // The owner is found by FId over both camps. Mode 1 is set even for an entry in camp 2's part,
    // which does no harm to the lookup: NpcTargetCell reads modes 1 and 2 alike.
    for (int32_t i = 0; i < count; ++i)
      if (!all[i].FDead && all[i].FId == F.FLinkId) {
        aim(i, 1);
        break;
      }
  }
  // Index -1 makes NpcTargetCell fail, so NpcDecide returns before these two kinds could attack
  // 60445.
  if ((n == 60442 || n == 60443) && (F.FTargetMode == 1 || F.FTargetMode == 2) &&
      InRange(F.FTargetIndex, 0, count - 1) && all[F.FTargetIndex].FCharId == 60445)
    F.FTargetIndex = -1;
  if (battle == 23 || battle == 31) {
    for (int32_t i = 0; i < count; ++i)
      if (IsFighterStanding(all[i]) && all[i].FCamp != F.FCamp && all[i].FId < 100000000) {
        aim(i, 1);
        break;
      }
  }
  if (battle == 14 && F.FCamp != 1) {
    if (map == 380200 || map == 380300 || map == 380900) {
      // The highest FActionCount in camp 1 wins, and a tie keeps the earlier entry. Until a count
      // has been accepted, kinds 56963..56968 serve as a fallback. With entries of count 0, kind
      // 56965, count 3 and count 2, the target goes to the second entry and then to the third,
      // where it stays.
      int32_t best = 0;
      for (int32_t i = 0; i < n1; ++i) {
        const Human& c = all[i];
        if (!IsFighterStanding(c)) continue;
        if (best == 0 && InRange(c.FCharId, 56963, 56968)) {
          aim(i, 2);
        } else if (c.FActionCount > best) {
          aim(i, 1);
          best = c.FActionCount;
        }
      }
    }
    if (map == 1713400) {
      // Without such a fighter there is no target.
      F.FTargetIndex = -1;
      for (int32_t i = 0; i < n1; ++i)
        if (IsFighterStanding(all[i]) && InRange(all[i].FCharId, 60725, 60734)) {
          aim(i, 2);
          break;
        }
    }
  }
  if (battle == 3 && (map == 19002 || map == 19003) && F.FCamp != 1) {
    for (int32_t i = 0; i < count; ++i)
      if (all[i].FPresent && !all[i].FDead && all[i].FTallyHolder) {
        aim(i, 1);
        break;
      }
  }
  // ScriptedPairKind also has pairs for map 1739900, but those take effect in PickNpcTarget alone.
  if (battle == 14 && map != 1739900) {
    if (const int32_t kind = ScriptedPairKind(map, n)) {
      const int32_t t = Fight.FindLivingByCharId(kind);
      if (t != -1) aim(t, 2);
    }
  }
  if (battle == 14 && map == 1713200 && InRange(n, 60720, 60723)) {
    // Kinds 60720..60723 read lists 0..3, so 60722 follows the leader of list 2. A LeadingId of 0
    // means no leader, and the loop does not run.
    const int32_t leader = Fight.FKindScoreLists[n - 60720].LeadingId;
    for (int32_t i = 0; i < count && leader != 0; ++i)
      if (all[i].FPresent && !all[i].FDead && all[i].FCharId == leader) {
        aim(i, 1);
        break;
      }
  }
}

// The attribute row of an art code; a neutral row for codes the table does
// not know.
const TKFAttrRecord& AttrRow(int32_t ArtCode) {
  // Static, so the reference handed back outlives the call.
  static const TKFAttrRecord neutral;
  const int32_t i = KFManager ? KFManager->IndexOfKF(ArtCode) : -1;
  return i >= 0 && size_t(i) < KFAttrTable.size() ? KFAttrTable[size_t(i)] : neutral;
}

// Step 5.9: the art of one slot tried; true when it may be used.
bool TryArtSlot(TDZ_Fight& Fight, int32_t Index, bool OwnArts) {
  // The art fields of the fighter are written before the verdict, so a refused art stays in them
  // until the next try or ChooseAttack replaces it.
  Human& f = Fight.FFighters2[Index];
  const TNpcRecord& row = RowOf(f);
  const int32_t n = f.FCharId;
  if (OwnArts) {
    // The slot number plays no part here: each try is a fresh draw from the own side's list and
    // may hit the same art again.
    const WugonRd& entry = Fight.FButtons[3].FChoices[Random(OwnArtCount(Fight)) + 1];
    const int32_t art = entry.FArtId;
    // An art code is the art number times 100 plus its stage: art 3010 at stage 1 gives 301001.
    f.FArtCode = art * 100 + (KFManager ? KFManager->GetOwnEffectStage(art) : 1);
    f.FArtLevel = uint16_t(OwnRole ? OwnRoleSkillLevel(art) : 0);
  } else if ((InRange(n, 44003, 44999) && n != 44008) || InRange(n, 41391, 41399)) {
    // These kinds use the row's first art on every try, whatever FArtSlot says.
    const int32_t art = RowArt(row, 0), level = RowArtLevel(row, 0);
    f.FArtCode = art * 100 + (KFManager ? KFManager->GetEffectStage(art, level) : 1);
    f.FArtLevel = uint16_t(level);
  } else {
    // An empty slot falls back to the first art, which ChooseAttack has already made sure exists
    // before it tries any.
    if (RowArt(row, f.FArtSlot) == 0) f.FArtSlot = 0;
    const int32_t art = RowArt(row, f.FArtSlot), level = RowArtLevel(row, f.FArtSlot);
    const int32_t form = TDZ_Fight::IsArenaScene() || !KFManager ? 1 : KFManager->GetEffectStage(art, level);
    f.FArtCode = art * 100 + form;
    f.FArtLevel = uint16_t(level);
  }
  int32_t effectKind = 0;
  if (KFManager) KFManager->LoadKFEffect(f.FArtCode, effectKind, 0, Index + 1000);
  // Codes up to 999999 come from art numbers up to 9999 and are looked up in the attribute table.
  // Larger ones are created arts: their use is set to 1, so they pass the test below.
  if (f.FArtCode <= 999999) {
    const TKFAttrRecord& attr = AttrRow(f.FArtCode);
    f.FArtUse = attr.BattleByte;
    f.FArtClass = attr.Category1;
  } else {
    f.FArtUse = 1;
    f.FArtClass = KFManager ? KFManager->GetCreatedArtCategory(f.FArtCode) : 0;
  }
  // Code 301001 is accepted whatever its table row says about its use.
  return f.FArtCode == 301001 || f.FArtUse == 1;
}

// Step 5: the command of an attack, its art and its cells.
void ChooseAttack(TDZ_Fight& Fight, int32_t Index, int32_t D, int32_t TX, int32_t TY) {
  Human& f = Fight.FFighters2[Index];
  const Human& own = Fight.FFighters1[0];
  const TNpcRecord& row = RowOf(f);
  const int32_t n = f.FCharId;
  const bool ownProxyKind = (n == kProxyKind || n == 38520) && f.FLinkId == own.FId;
  const int32_t arts = OwnArtCount(Fight);
  f.FActionFrame = 0;
  const uint8_t opening = f.FBehaviour[B::OpeningCommand];
  // Action 2 is a plain attack and 3 a martial art. The conditions that follow may each replace
  // this first choice, and the later ones outrank the earlier.
  f.FAction = opening != 0 ? opening : uint8_t(Random(2) + 2);
  // A target more than 2 cells away calls for an art, unless it is a building (mode 3).
  if (f.FBehaviour[B::Reach] > 2 && D > 2 && f.FTargetMode != 3) f.FAction = 3;
  if (n == 44001 || n == 44002) f.FAction = 2;
  if (n == kProxyKind && f.FLinkId == own.FId) {
    const bool ownerSpent = InRange(f.FOwnerIndex, 0, TDZ_Fight::kCampSlots - 1) &&
                            Fight.FFighters1[f.FOwnerIndex].FNeili <= 0;
    if (arts == 0 || ownerSpent) f.FAction = 2;
    // While the own fighter is confused, three draws in four (0, 1 or 2 out of 0..3) turn the
    // proxy to plain attacks.
    if (own.FStatus[10] != 0 && Random(4) <= 2) f.FAction = 2;
  }
  // Placed before the status test on purpose of order: a fighter of kind 44005 gets 3 here, but
  // with FStatus[2] set it still ends at 2.
  if (InRange(n, 44003, 44999) || InRange(n, 41391, 41399)) f.FAction = 3;
  if (f.FStatus[2] != 0) f.FAction = 2;
  // Neither the proxy nor the own companion of kind 38520 draws from an
  // empty art list.
  if (ownProxyKind && arts == 0) f.FAction = 2;
  // Last word on the action: without a first art in the row there is nothing for TryArtSlot to
  // fall back on.
  if (RowArt(row, 0) == 0) f.FAction = 2;
  bool art = false;
  if (f.FAction == 3)
    for (int32_t t = 0; t < 3 && !art; ++t) {
      f.FArtSlot = uint8_t(t);
      art = TryArtSlot(Fight, Index, ownProxyKind);
    }
  if (!art) {
    // Without an art, the largest of three row skills picks the action, and on a tie the later
    // line wins. Values 40, 40 and 20 for Words93[8], [13] and [14] give 5 and then, for kinds up
    // to 56000, 2. This also replaces a plain attack chosen above. A kind above 56000 whose
    // Words93[13] is strictly the largest keeps its action.
    const int32_t s8 = row.Words93[8], s13 = row.Words93[13], s14 = row.Words93[14];
    if (s8 >= s13 && s8 >= s14) f.FAction = 5;
    if (s14 >= s13 && s14 >= s8) f.FAction = 4;
    if (n <= 56000 && s13 >= s8 && s13 >= s14) f.FAction = 2;
    switch (f.FAction) {
      case 2:
        // The own proxy strikes with what the player's own character has equipped; other fighters
        // use the weapon byte of their row.
        f.FArtCode = n == kProxyKind && f.FLinkId == own.FId
                         ? TDZ_Fight::PlainAttackArt(
                               false, OwnRole ? uint16_t(OwnRoleEquipment()[6].ItemId) : 0)
                         : TDZ_Fight::PlainAttackArt(true, row.Bytes79[2]);  // the weapon byte 81
        break;
      case 4: f.FArtCode = 801401; break;
      case 5: f.FArtCode = 800901; break;
      case 6: f.FArtCode = 801001; break;
      default: break;
    }
  }
  Fight.SelectActionShape(1, Index);
  // The attack spends the readiness; RunNpcTurn lets the fighter act again from 43 on.
  f.FReadiness = 0;
  f.FActionArg = 1;
  f.FAimX = f.FThirdX = uint8_t(TX);
  f.FAimY = f.FThirdY = uint8_t(TY);
  // An art is centred on the fighter's own cell, while the aim fields keep the target's. From (5,
  // 5) against (7, 5), action 3 stores FTargetX 5 and FAimX 7; a plain attack stores 7 in both.
  f.FTargetX = f.FAction == 3 ? f.FCellX : uint8_t(TX);
  f.FTargetY = f.FAction == 3 ? f.FCellY : uint8_t(TY);
}

// Step 6: turn toward the target and report a pending attack.
void FaceTarget(TDZ_Fight& Fight, int32_t Index, int32_t TX, int32_t TY) {
  Human& f = Fight.FFighters2[Index];
  if (f.FTargetMode == 1 || f.FTargetMode == 2) {
    // The index is within the array here, because NpcTargetCell has accepted it in NpcDecide.
    const Human& t = Fight.FAllFighters[f.FTargetIndex];
    f.FFacing = BattleDirection8(f.FHomeX, f.FHomeY, f.FFacing, t.FHomeY, t.FHomeX);
  } else if (TX <= TDZ_Fight::kGridMax && TY <= TDZ_Fight::kGridMax) {
    const TCellRd& cell = Fight.Cell(TX, TY);
    // A fighter is drawn 81 pixels left of and 91 above its cell's point. Adding these back and
    // taking the view origin off the cell puts both points in the same coordinates.
    f.FFacing = BattleDirection8(f.FHomeX + 81, f.FHomeY + 91, f.FFacing, cell.FPixelY - Fight.FViewY,
                                 cell.FPixelX - Fight.FViewX);
  }
  // Actions 2..6 are attacks. One still pending from an earlier turn is reported too, even when
  // ChooseAttack did not run this time; with action 0 or 1 the fighter just turns.
  if (InRange(f.FAction, 2, 6)) DZSendRequest(215, 1, Index);
}

// A cell coordinate taken modulo 256, as the byte it is sent in.
uint8_t Wrap(int32_t V) { return uint8_t(uint32_t(V) & 0xFF); }

}  // namespace

void NpcDecide(int32_t Fighter, int32_t Target, int32_t Distance) {
  if (!DZ_Fight || Fighter < 0 || Fighter >= TDZ_Fight::kCampSlots) return;
  TDZ_Fight& fight = *DZ_Fight;
  Human& f = fight.FFighters2[Fighter];
  // The picker set the target's mode; the scripted battles may replace both.
  f.FTargetIndex = Target;
  // Must come before the cell, the distance and the target's mode are read, since it may change
  // both the index and the mode. RunNpcTurn puts the picker's values back afterwards.
  ScriptedTargets(fight, f);
  int32_t tx = 0, ty = 0;
  if (!NpcTargetCell(f.FTargetMode, f.FTargetIndex, tx, ty)) return;
  const int32_t d = TDZ_Fight::CellDistance(f.FCellX, f.FCellY, ty, tx);
  (void)Distance;  // measured again from the target's cell
  const bool fighterTarget = f.FTargetMode == 1 || f.FTargetMode == 2;
  const int32_t reach = f.FBehaviour[B::Reach];
  const int32_t k = fight.FBattleKind;
  const bool safeRules = k == 5 || k == 11 || k == 13 || k == 15 || k == 19 || InRange(k, 22, 26) || k == 31;
  // In these battle kinds an attack is ruled out when the attacker stands in the safe area or a
  // fighter it targets does. Buildings and objects are not tested.
  const bool inSafe = safeRules && (InSafeArea(f.FCellX) || (fighterTarget && InSafeArea(tx)));
  const bool pointRange = f.FActionKind == 0 || f.FActionKind == 5;
  // Action kinds 0 and 5 reach any cell from distance 1 up to Reach. The others need a fighter in
  // the same row or column: from (5, 5) a target on (7, 5) qualifies, one on (7, 6) makes the
  // fighter move instead. FFleeing and the safe area count in the first form alone.
  const bool inRange = (d <= reach && d > 0 && f.FFleeing == 0 && !inSafe && pointRange) ||
                       (d <= reach && !pointRange && fighterTarget && (ty == f.FCellY || tx == f.FCellX));
  if (!inRange) {
    // Fighters that hold their place do nothing about a target out of range; they do not even
    // turn.
    if (f.FBehaviour[B::HoldsPosition] || f.FBehaviour[B::Rooted]) return;
    // Each axis shifts by -1, 0 or 1, so the move heads for one of the nine cells around and on
    // the target. Column 0 shifted by -1 is sent as 255.
    const int32_t x = tx + Random(3) - 1;
    const int32_t y = ty + Random(3) - 1;
    fight.MoveComputerFighter(uint8_t(Fighter), Wrap(x), Wrap(y));
    return;
  }
  const uint8_t rule = f.FBehaviour[B::AttackRule];
  // Rule 1 lets a fighter attack once it is hurt. A pending action is not replaced. A fighter that
  // may not attack still turns to its target below.
  const bool mayAttack = !f.FBehaviour[B::Passive] && (rule == 0 || (rule == 1 && f.FHurt)) && f.FAction == 0;
  if (mayAttack) ChooseAttack(fight, Fighter, d, tx, ty);
  FaceTarget(fight, Fighter, tx, ty);
}

void NpcWander(int32_t Fighter) {
  if (!DZ_Fight || Fighter < 0 || Fighter >= TDZ_Fight::kCampSlots) return;
  TDZ_Fight& fight = *DZ_Fight;
  Human& f = fight.FFighters2[Fighter];
  if (f.FBehaviour[B::HoldsPosition] || f.FBehaviour[B::Rooted] || !f.FBehaviour[B::Roams]) return;
  const int32_t n = f.FCharId;
  int32_t x = f.FCellX;
  // Kind 50001 wanders along y alone.
  if (n != 50001) {
    // The step is a length of 0..FMoveRange-1 times -1, 0 or 1. With a range of 4 the cell changes
    // by -3..3, and half of the rolls leave this axis as it was.
    const int32_t r = Random(f.FMoveRange);
    x += r * (Random(3) - 1);
  }
  const int32_t r = Random(f.FMoveRange);
  int32_t y = f.FCellY + r * (Random(3) - 1);
  // These kinds drop the random x and advance by their full range toward lower x, with y still
  // random. RunNpcTurn sends them here every time they act.
  if (InRange(n, 60725, 60734)) x = f.FCellX - f.FMoveRange;
  fight.MoveComputerFighter(uint8_t(Fighter), Wrap(x), Wrap(y));
}
