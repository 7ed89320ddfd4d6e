#pragma once
// The scene modes a feature plays, and the windows that take a press ahead
// of the scene's own steps. The scene keeps the order of its tick, drawing
// and input routing; where that order reaches a mode or a window a feature
// owns, it asks these tables, filled by the owners at the composition point
// (RegisterAllSceneModes). A mode nobody registered gets the plain scene's
// steps: nothing is drawn or fed for it and its queries answer "absent".
// Registering a mode or an input owner twice is an error.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Surface;
class Twb_GrBasic;
class Twb_MenuHandler;
enum class TSceneMode : uint8_t;

// One numbered game of the mini-game mode: how its game objects are made
// into their slots, stepped, painted, fed with the mouse and the keys, and
// freed. The owner keeps one row per kind; the scene reaches every game
// through its row alone.
struct TMiniGameKind {
  // Makes the kind's objects (the arguments the kind gives worked out here).
  void (*Create)(int32_t Kind) = nullptr;
  // Per tick and per frame; the mouse point in screen coordinates, each row
  // converting it to what its game takes.
  void (*Step)(int32_t MouseX, int32_t MouseY) = nullptr;
  void (*Paint)(int32_t MouseX, int32_t MouseY) = nullptr;
  // Presses, the left release, moves and keys (screen coordinates).
  void (*LeftPress)(uint8_t Shift, int32_t X, int32_t Y) = nullptr;
  void (*RightPress)(uint8_t Shift, int32_t X, int32_t Y) = nullptr;
  void (*LeftRelease)(uint8_t Shift, int32_t X, int32_t Y) = nullptr;
  void (*Move)(uint8_t Shift, int32_t X, int32_t Y) = nullptr;
  void (*KeyDown)(uint16_t Key, uint8_t Shift) = nullptr;
  void (*KeyUp)(uint16_t Key, uint8_t Shift) = nullptr;
  // The game takes Esc itself: in the mini-game mode the key then reaches
  // KeyDown in place of folding the interface.
  bool TakesEscape = false;
  // Drawn over the finished frame on the display surface.
  void (*SecondLayer)(Surface& Target) = nullptr;
  // What the end's evaluation reads of the object itself, for the kinds
  // whose evaluation reads it rather than MiniGameWon alone: the needle
  // tattoo's win (1 or 0), fishing's score with its catches (kind 11 counts
  // each catch three times), the fruit count, the duel's GetResult (-1
  // without an object).
  int64_t (*ObjectResult)() = nullptr;
  // Frees the kind's objects, clears their slots and empties their lists.
  void (*Free)() = nullptr;

  // A kind without a game object.
  bool Empty() const { return Create == nullptr; }
};

// What the scene asks of a mode where its routing reaches it; a step left
// empty is not called. X and Y are frame points; Button 0 left, 1 right.
struct TSceneModeSteps {
  // The mode's object exists (the scene lights the frame fully for it).
  std::function<bool()> Present;
  std::function<void()> Draw;
  std::function<void(int32_t Button, uint8_t Shift, int32_t X, int32_t Y)> Press;
  std::function<void(int32_t Button, uint8_t Shift, int32_t X, int32_t Y)> Release;
  std::function<void(uint8_t Shift, int32_t X, int32_t Y)> Move;
  // An arrow key (VK_LEFT..VK_DOWN) the scene hands to the mode.
  std::function<void(uint16_t Key)> ArrowKey;
  // A mode playing numbered games (the mini-game mode): the row of a kind.
  const TMiniGameKind& (*KindOf)(int32_t Kind) = nullptr;
};

// A feature window with a say in the scene's input routing. Each hook is
// asked at its own place in the chain; where several owners set one, they
// are asked in registration order and the first that answers true ends it.
struct TInputOwner {
  // A press on one of its controls is its own, not a waiting action's (the
  // game-kind menu and the hall).
  std::function<bool(const Twb_GrBasic* Hovered)> TakesActionPress;
  // While it is open, a press off its controls stops (unless a shared
  // dialog or the text input is up): the war display's party choice.
  std::function<bool(const Twb_GrBasic* Hovered)> GatesPress;
  // The compose work was broken off by a press: what it had hired goes (the
  // bank's porter).
  std::function<void()> ComposeBroken;
  // A key before the focused control, after the battle's; true ends the key
  // (the ship panel).
  std::function<bool(Twb_MenuHandler& M, uint16_t& Key, uint8_t Shift)> KeyBeforeFocus;
  // Hovered is a map window a press hides while a map is shown.
  std::function<bool(const Twb_GrBasic* Hovered)> IsMapWindow;
  // The area map shown in place of the world map on a town map of Map's
  // hundreds group: made and added to the windows the first time it is
  // asked, then shown when it covers Map; true when it shows.
  std::function<bool(int32_t Map)> ShowAreaMap;
  // The world map closed: its area map is hidden when shown.
  std::function<void(Twb_MenuHandler& M)> HideAreaMap;
  // The world map freed: its area map goes with it.
  std::function<void()> FreeAreaMap;
};

class TSceneModeTable {
public:
  // Raises Exception when Mode already has an entry.
  void Register(TSceneMode Mode, const std::string& Name, TSceneModeSteps Steps);
  // Appends an input owner; owners are asked in registration order. Raises
  // Exception for a name given twice.
  void RegisterInputOwner(const std::string& Name, TInputOwner Owner);
  // The folder recorded with every entry registered from now on.
  void SetOwner(const std::string& Folder) { FOwner = Folder; }

  // The steps of Mode; the plain scene's (all empty) when nobody registered it.
  const TSceneModeSteps& Steps(TSceneMode Mode) const;
  // The mode's object exists; false for an unregistered mode.
  bool Present(TSceneMode Mode) const;
  // Kind's row of Mode's games; an empty row when the mode plays none.
  const TMiniGameKind& Kind(TSceneMode Mode, int32_t Kind) const;
  // The input owners' hooks, each asked of the owners in order; false (or
  // nothing done) when no owner sets it.
  bool TakesActionPress(const Twb_GrBasic* Hovered) const;
  bool GatesPress(const Twb_GrBasic* Hovered) const;
  void ComposeBroken() const;
  bool KeyBeforeFocus(Twb_MenuHandler& M, uint16_t& Key, uint8_t Shift) const;
  bool IsMapWindow(const Twb_GrBasic* Hovered) const;
  bool ShowAreaMap(int32_t Map) const;
  void HideAreaMap(Twb_MenuHandler& M) const;
  void FreeAreaMap() const;

  // "scene mode <number> <name> <owner>" and "input owner <n> <name>
  // <owner>" lines, in the table's order.
  std::vector<std::string> List() const;

private:
  struct TModeEntry {
    TSceneMode Mode;
    std::string Name, Owner;
    TSceneModeSteps Steps;
  };
  struct TOwnerEntry {
    std::string Name, Owner;
    TInputOwner Hooks;
  };
  // Whether an owner's Hook answers true for Hovered, in order.
  bool AnyOwner(std::function<bool(const Twb_GrBasic*)> TInputOwner::*Hook,
                const Twb_GrBasic* Hovered) const;
  const TModeEntry* Find(TSceneMode Mode) const;

  std::string FOwner;
  std::vector<TModeEntry> FModes;
  std::vector<TOwnerEntry> FInputOwners;
};

// The client's table, filled by RegisterAllSceneModes at its first use.
const TSceneModeTable& SceneModes();

// Defined at the composition point: every owner's registrations, in order.
void RegisterAllSceneModes(TSceneModeTable& Table);

namespace Games { void RegisterSceneModes(TSceneModeTable& Table); }      // src/games/action
namespace GameTables { void RegisterSceneModes(TSceneModeTable& Table); } // src/games/tables
namespace Contests { void RegisterSceneModes(TSceneModeTable& Table); }   // src/contests
namespace Trade { void RegisterSceneModes(TSceneModeTable& Table); }      // src/trade
namespace Travel { void RegisterSceneModes(TSceneModeTable& Table); }     // src/travel
namespace Events { void RegisterSceneModes(TSceneModeTable& Table); }     // src/events
