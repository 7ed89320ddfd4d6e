#pragma once
// What the battle asks of a battle kind a feature owns, and the feature
// windows that close or hide when a battle starts. The owners register their
// entries; the battle asks the table and names no feature.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_buildings.h"

class TDZ_Fight;

// A battle kind's own rules. Each answer's default is the plain battle's.
class TBattleMode {
public:
  virtual ~TBattleMode() = default;
  // Message 209 started a battle of this kind.
  virtual void OnMessageStart() {}
  // The right button on the battle map, after the plain battle's cancels.
  virtual void RightPress(TDZ_Fight&) {}
  // The left button on the battle map, after the plain battle acted on it.
  virtual void LeftPress(TDZ_Fight&, int32_t /*X*/, int32_t /*Y*/) {}
  // May the pending aimed action be committed on the cell?
  virtual bool TargetAllowed(const TDZ_Fight&, int32_t /*X*/, int32_t /*Y*/) { return true; }
  // May the own fighter start a move?
  virtual bool MoveAllowed(const TDZ_Fight&) { return true; }
  // The own fighter's attack shape was chosen; the kind may replace it.
  virtual void AttackShape(TDZ_Fight&) {}
  // A key the kind takes for itself; true when it took it.
  virtual bool Key(uint16_t /*Key*/) { return false; }
};

// Where a battle-start hook runs, in the order a battle starts.
enum class TBattleStartPoint : uint8_t {
  AfterHolyBeast,    // message 209, once the holy beast window is closed
  AfterPractice,     // message 209, once the practice window is closed
  AfterTextInput,    // message 209, once the name input is answered Cancel
  AfterChat,         // the battle's start, once the chat window lost its background
  AfterComposition,  // the battle's start, once the composition is let go
  Panels,            // the battle's start and end: the panels beside the battle
};

struct TBattleStartHook {
  std::string Name;
  TBattleStartPoint Point = TBattleStartPoint::AfterChat;
  std::function<void()> Start;
  std::function<void()> End;  // at the battle's end; may be empty
};

class TBattleModes {
public:
  // Registering a kind twice, or a hook's name twice, is an error.
  void Register(uint8_t Kind, std::string Name, std::unique_ptr<TBattleMode> Mode);
  void RegisterStart(TBattleStartHook Hook);
  // The join of a headquarters battle was refused: its window shows why.
  void RegisterJoinRefusal(std::string Name, std::function<void(int32_t Refusal)> Show);
  // The headquarters battles' buildings.
  void RegisterBuildings(std::string Name, std::unique_ptr<TBattleBuildings> Buildings);

  // The kind's entry, or the plain battle's.
  TBattleMode& For(uint8_t Kind);
  // The hooks of one point in order, each on its own: one that fails keeps
  // neither the others nor the battle from going on.
  void RunStart(TBattleStartPoint Point) const;
  void RunEnd() const;
  void ShowJoinRefusal(int32_t Refusal) const;
  // The registered buildings, or the answers of none.
  TBattleBuildings& Buildings() { return FBuildings ? *FBuildings : FNoBuildings; }

  std::vector<std::string> List() const;
  // The registered buildings' name; empty while none are.
  const std::string& BuildingsName() const { return FBuildingsName; }

private:
  struct TKindEntry {
    std::string Name;
    std::unique_ptr<TBattleMode> Mode;
  };
  std::map<uint8_t, TKindEntry> FKinds;
  std::vector<TBattleStartHook> FStart;
  std::string FJoinRefusalName;
  std::function<void(int32_t)> FJoinRefusal;
  std::string FBuildingsName;
  std::unique_ptr<TBattleBuildings> FBuildings;
  TBattleBuildings FNoBuildings;
  TBattleMode FPlain;
};

// The client's table, filled once at the composition point.
TBattleModes& BattleModes();
