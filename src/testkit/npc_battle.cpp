/*
 * Puts up a battle in the global and fight state, adds fighters to it on request and takes it down
 * again. The constructor seeds the generator, sets the map's size, lays out the cells and places
 * the own fighter in slot 0. Creature and Player fill further slots, and Merge has to follow them
 * for the joined list to include them.
 */
#include "testkit/npc_battle.h"

#include <cstring>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "net/wb_commute.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "role/wb_role.h"
#include "shell/tables/npc_table.h"
#include "testkit/battle_fixture.h"
#include "testkit/chat_window.h"
#include "testkit/request_builder_fixture.h"

namespace {

const std::vector<std::string> kOpen(21, std::string(21, '.'));

}  // namespace

// Members are initialised in declaration order, so the battle exists before F binds to it, and the
// old seed is saved before the body overwrites RandSeed.
NpcBattle::NpcBattle(uint8_t Kind, int32_t Map, uint32_t Seed)
    : FClock(std::make_unique<ScopedTestClock>()),
      FRequests(std::make_unique<ScopedRequestBuilder>()),
      FBattle(std::make_unique<BattleFixture>(Kind, Map, kOpen)),
      FSavedSeed(RandSeed),
      F(FBattle->Fight()) {
  RandSeed = Seed;
  Commute->FConnected = true;
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FId = OwnId;
  MakeChatWindow();
  F.FBattleKind = Kind;
  F.FMapId = Map;
  F.FMapWidth = 1200;
  F.FMapHeight = 336;
  F.LayoutCells();
  F.FHostFlag = 1;
  F.FMaxCamp = 2;
  Human& own = FBattle->CampOne(0, OwnId, 5, 5);
  own.FCharId = OwnId;
  own.FLife = own.FMaxLife = 100;
  own.FFacing = 0;
  own.FHomeX = own.FScreenX = F.Cell(5, 5).FPixelX - 81 - F.FViewX;
  own.FHomeY = own.FScreenY = F.Cell(5, 5).FPixelY - 91 - F.FViewY;
  F.OccupyCells(1, 5, 0, 1, 5);
  NpcTableA[NpcRow] = TNpcRecord();
}

NpcBattle::~NpcBattle() {
  NpcTableA[NpcRow] = TNpcRecord();
  FreeChatWindow();
  OwnRole.reset();
  // F refers to the fight obtained from this battle and must not be used from here on.
  FBattle.reset();
  FRequests.reset();
  FClock.reset();
  RandSeed = FSavedSeed;
}

Human& NpcBattle::Own() { return F.FFighters1[0]; }

TestClock& NpcBattle::Clock() { return **FClock; }

Human& NpcBattle::Creature(int32_t Index, int32_t Kind, uint8_t X, uint8_t Y, int Reach) {
  // The id combines slot and kind: index 2 with kind 37 gives 100200037, so equal kinds in
  // different slots keep different ids.
  Human& f = FBattle->CampTwo(Index, 100000000 + Index * 100000 + Kind, X, Y);
  f.FCharId = Kind;
  f.FManIndex = NpcRow;
  f.FMoveRange = 4;
  f.FReadiness = 43;
  f.FLife = f.FMaxLife = 100;
  f.FTargetIndex = -1;
  f.FOwnerIndex = -1;
  const TCellRd& cell = F.Cell(X, Y);
  f.FHomeX = f.FScreenX = cell.FPixelX - 81 - F.FViewX;
  f.FHomeY = f.FScreenY = cell.FPixelY - 91 - F.FViewY;
  // InitNpcAI runs first because the behaviour block is copied from F next; Reach then changes
  // only the fighter's copy, and 0 counts as a given value.
  InitNpcAI(Index);
  std::memcpy(f.FBehaviour, F.FBehaviourBlocks[Index], sizeof f.FBehaviour);
  if (Reach >= 0) f.FBehaviour[TNpcBehaviour::Reach] = uint8_t(Reach);
  F.OccupyCells(1, X, 0, 2, Y);
  return f;
}

Human& NpcBattle::Player(int32_t Index, int32_t Id, uint8_t X, uint8_t Y, uint8_t Camp) {
  Human& p = FBattle->CampOne(Index, Id, X, Y, Camp);
  p.FCharId = Id;
  p.FLife = p.FMaxLife = 100;
  const TCellRd& cell = F.Cell(X, Y);
  p.FHomeX = p.FScreenX = cell.FPixelX - 81 - F.FViewX;
  p.FHomeY = p.FScreenY = cell.FPixelY - 91 - F.FViewY;
  return p;
}

void NpcBattle::Merge() {
  // The total is set from both camps before the lists are merged; one fighter against two gives 3.
  F.FSlotCount = uint8_t(F.FSlotCount1 + F.FSlotCount2);
  F.MergeActorLists();
}

std::vector<std::string> NpcBattle::Sent() const { return FRequests->Queued(); }

std::vector<int> NpcBattle::SentCodes() const {
  std::vector<int> codes;
  // An empty request becomes -1, and the unsigned cast keeps high codes positive: byte 93 hex
  // gives 147, not -109.
  for (const std::string& r : FRequests->Queued()) codes.push_back(r.empty() ? -1 : uint8_t(r[0]));
  return codes;
}

void NpcBattle::ClearSent() { FRequests->Clear(); }
