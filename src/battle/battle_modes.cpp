/*
 * Stores what the features register and answers the battle's questions from it. Registering throws
 * on a missing callable or a duplicate, whereas asking is lenient: a kind without an entry gets
 * the plain battle's answers, and a refusal without a window does nothing. The hooks share one
 * vector sorted by start point, which the start, the end and the listing all walk.
 */
#include "battle/battle_modes.h"

#include <algorithm>

#include "platform/app.h"
#include "platform/errors.h"

namespace {

const char* PointName(TBattleStartPoint Point) {
  switch (Point) {
    case TBattleStartPoint::AfterHolyBeast: return "after-holy-beast";
    case TBattleStartPoint::AfterPractice: return "after-practice";
    case TBattleStartPoint::AfterTextInput: return "after-text-input";
    case TBattleStartPoint::AfterChat: return "after-chat";
    case TBattleStartPoint::AfterComposition: return "after-composition";
    case TBattleStartPoint::Panels: return "panels";
  }
  return "?";
}

}  // namespace

void TBattleModes::Register(uint8_t Kind, std::string Name, std::unique_ptr<TBattleMode> Mode) {
  if (!Mode) throw Exception("battle kind " + std::to_string(Kind) + " has no entry");
  // Checked here because emplace would silently keep the old entry and drop the new one.
  if (FKinds.count(Kind)) throw Exception("battle kind " + std::to_string(Kind) + " registered twice");
  FKinds.emplace(Kind, TKindEntry{std::move(Name), std::move(Mode)});
}

void TBattleModes::RegisterStart(TBattleStartHook Hook) {
  if (!Hook.Start) throw Exception("battle-start hook " + Hook.Name + " has no step");
  // Names are unique across all points, so "bank" after the chat also bars a "bank" among the
  // panels.
  if (std::any_of(FStart.begin(), FStart.end(), [&](const TBattleStartHook& H) { return H.Name == Hook.Name; }))
    throw Exception("battle-start hook " + Hook.Name + " registered twice");
  // After every hook of its point and the points before it.
  const auto at = std::upper_bound(FStart.begin(), FStart.end(), Hook.Point,
                                   [](TBattleStartPoint P, const TBattleStartHook& H) { return P < H.Point; });
  // Equal points keep their registration order: with hooks at points 1, 3, 3 and 5, a new 3 goes
  // in at index 3. The insert can move the vector's storage, so a hook must not register another
  // while the hooks run.
  FStart.insert(at, std::move(Hook));
}

void TBattleModes::RegisterJoinRefusal(std::string Name, std::function<void(int32_t)> Show) {
  if (!Show) throw Exception("join refusal " + Name + " has no window");
  if (FJoinRefusal) throw Exception("join refusal registered twice");
  FJoinRefusalName = std::move(Name);
  FJoinRefusal = std::move(Show);
}

void TBattleModes::RegisterBuildings(std::string Name, std::unique_ptr<TBattleBuildings> Buildings) {
  if (!Buildings) throw Exception("battle buildings " + Name + " have no entry");
  if (FBuildings) throw Exception("battle buildings registered twice");
  FBuildingsName = std::move(Name);
  FBuildings = std::move(Buildings);
}

// Looks up with find, since operator[] would add an empty entry for an unknown kind. The reference
// stays valid as later kinds are added, because each mode lives on the heap.
TBattleMode& TBattleModes::For(uint8_t Kind) {
  const auto it = FKinds.find(Kind);
  return it == FKinds.end() ? FPlain : *it->second.Mode;
}

void TBattleModes::RunStart(TBattleStartPoint Point) const {
  for (const TBattleStartHook& hook : FStart)
    if (hook.Point == Point) App::Guarded(hook.Start);
}

// Goes through every point in start order, not in reverse.
void TBattleModes::RunEnd() const {
  for (const TBattleStartHook& hook : FStart)
    if (hook.End) App::Guarded(hook.End);
}

void TBattleModes::ShowJoinRefusal(int32_t Refusal) const {
  if (FJoinRefusal) FJoinRefusal(Refusal);
}

// Kinds come in ascending number, hooks in the order they run.
std::vector<std::string> TBattleModes::List() const {
  std::vector<std::string> out;
  for (const auto& [kind, entry] : FKinds) out.push_back("kind " + std::to_string(kind) + " " + entry.Name);
  for (const TBattleStartHook& hook : FStart)
    out.push_back(std::string("start ") + PointName(hook.Point) + " " + hook.Name + (hook.End ? " +end" : ""));
  if (FJoinRefusal) out.push_back("join refusal " + FJoinRefusalName);
  return out;
}

TBattleModes& BattleModes() {
  static TBattleModes table;
  return table;
}
