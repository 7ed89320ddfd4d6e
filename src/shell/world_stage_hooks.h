#pragma once
// What the world entry makes and its exit frees, what the program start
// makes and its close frees, and what a stage event of the world (a map
// change, the war frame) does: each owner registers its rows, and the core
// runs them in make order and in free order, so that a feature's object
// sits between the core's own steps where it always did. The core's own
// objects are rows too, which keeps the made-all-or-none order of the world
// entry in one list.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/wb_menu_type.h"

// One object, or one group of windows, of the world or the program.
struct TWorldObject {
  std::string Name;   // the key; also what the world trace shows
  int32_t MakeOrder = 0;
  int32_t FreeOrder = 0;
  // Makes the object; may throw, and the caller then frees what was made.
  // Empty: the object is made elsewhere (on the way) and only freed here.
  std::function<void()> Make;
  // Frees the object; true when there was one. Empty: nothing to free.
  std::function<bool()> Free;
  // Lasts past the exit to the program's end; freed only when the entry
  // itself fails.
  bool Kept = false;
};

using TWorldTrace = std::function<void(const std::string&)>;

class TWorldObjects {
public:
  explicit TWorldObjects(std::string Title) : FTitle(std::move(Title)) {}

  // Throws std::logic_error when Row's name is registered already.
  void Add(TWorldObject Row);

  // Makes every row in make order; Trace, when set, hears "+name" after each.
  void MakeAll(const TWorldTrace& Trace = {}) const;
  // Frees every row but the kept ones in free order; Trace hears "-name"
  // for each one that was there.
  void FreeAll(const TWorldTrace& Trace = {}) const;
  // The same for the rows whose make (free) order lies in [From, To): a
  // table whose rows are made and freed at more than one point of the core.
  void MakeBetween(int32_t From, int32_t To) const;
  void FreeBetween(int32_t From, int32_t To) const;
  // Frees the kept rows, in free order.
  void FreeKept(const TWorldTrace& Trace = {}) const;

  const std::string& Title() const { return FTitle; }
  // One line a row in make order: "name make N free M", "-" for a step the
  // row does not have, "kept" for a row that lasts to the program's end.
  std::vector<std::string> List() const;

private:
  void MakeRows(int32_t From, int32_t To, const TWorldTrace& Trace) const;
  void FreeRows(bool Kept, int32_t From, int32_t To, const TWorldTrace& Trace) const;

  std::string FTitle;
  std::vector<TWorldObject> FRows;
};

// An ordered list of steps that owners add to a stage event of the core.
// Order places a step among the core's own: the core runs the steps whose
// order lies between two of its marks at the point between its steps.
template <class... Args>
class TStageEvent {
public:
  explicit TStageEvent(std::string Title) : FTitle(std::move(Title)) {}

  // Throws std::logic_error when Name is registered already.
  void Add(std::string Name, int32_t Order, std::function<void(Args...)> Step) {
    for (const Row& row : FRows)
      if (row.Name == Name) throw std::logic_error(FTitle + " " + Name + " registered twice");
    auto at = FRows.begin();
    while (at != FRows.end() && at->Order <= Order) ++at;
    FRows.insert(at, Row{std::move(Name), Order, std::move(Step)});
  }

  // Runs the steps with From <= order < To, in order.
  void Run(int32_t From, int32_t To, Args... Values) const {
    for (const Row& row : FRows)
      if (row.Order >= From && row.Order < To) row.Step(Values...);
  }
  // Runs every step, in order.
  void Run(Args... Values) const {
    for (const Row& row : FRows) row.Step(Values...);
  }

  const std::string& Title() const { return FTitle; }
  // One line a step in order: "name order N".
  std::vector<std::string> List() const {
    std::vector<std::string> lines;
    for (const Row& row : FRows) lines.push_back(row.Name + " order " + std::to_string(row.Order));
    return lines;
  }

private:
  struct Row {
    std::string Name;
    int32_t Order;
    std::function<void(Args...)> Step;
  };
  std::string FTitle;
  std::vector<Row> FRows;
};

// The marks of the own character's map change: the core runs the steps
// before a mark at that point of its own.
namespace MapChangeMark {
// The war frame is shown or left; next the battle mode ends.
constexpr int32_t WarFrameSet = 100;
// The new scene is loaded and the hover reset; next the children follow.
constexpr int32_t SceneLoaded = 200;
// The core's own map steps are done.
constexpr int32_t Done = 300;
constexpr int32_t End = 400;
}  // namespace MapChangeMark

// The points of the login's account answers.
enum class TLoginStep : uint8_t {
  Accepted,          // the login is accepted; the earlier login's tables go next
  RealNameAsked,     // the server wants the real-name registration
  RealNameAccepted,  // the registration is accepted; the login is awaited again
  RealNameRefused,   // the player has read why the registration was refused
  TopUpAsked,        // the account's paid time is out; the login form is hidden
};

struct TStageEvents {
  // The own character changes map (old map, new map).
  TStageEvent<int32_t, int32_t> MapChange{"map change"};
  // The old map's objects go, after the men have left it and before the
  // scene's pending actions are dropped.
  TStageEvent<> OldMapReset{"old map reset"};
  // The war frame is shown in place of the control panel, after the panel
  // is hidden; and left, after the panel shows again.
  TStageEvent<> WarFrameShown{"war frame shown"};
  TStageEvent<> WarFrameLeft{"war frame left"};
  // The login's account answers.
  TStageEvent<TLoginStep> Login{"login"};
  // The own session ends: the server's notice of it, or the connection
  // broken while it lasted.
  TStageEvent<> SessionEnded{"session ended"};
  // A money button of the world stage is pressed (its tag).
  TStageEvent<int32_t> MoneyButton{"money button"};
  // Asks whether a window is up that a sect request must wait for: a step
  // sets the answer to true when its window is.
  TStageEvent<bool&> BusyWindowAsked{"busy window asked"};
  // The team's marks of the area map have come and are stored.
  TStageEvent<> AreaMapMarked{"area map marked"};
  // A scene loads (whether its map is a home map), after the old scene's
  // input is reset.
  TStageEvent<bool> SceneLoading{"scene loading"};
  // The own leader takes a map exit (its target map), before the exit is
  // turned on a home floor and checked.
  TStageEvent<int32_t> MapExitTaken{"map exit taken"};
};

// The marks of the main timer's tick.
namespace TickMark {
// The match server's log-in step is done; next the stage ticks.
constexpr int32_t MatchServerDone = 100;
// The stage has ticked; next the frame is drawn.
constexpr int32_t StageTicked = 200;
constexpr int32_t End = 300;
}  // namespace TickMark

// The per-tick work owners add to the core's ticks.
struct TTickHooks {
  // The main timer's tick, at the marks of TickMark.
  TStageEvent<> MainTimer{"main timer tick"};
  // The world stage's tick, after the scene's.
  TStageEvent<> WorldTick{"world tick"};
};

// The marks of the program objects' orders.
namespace ProgramMark {
// Made at the end of the main form's creation; freed in its close after the
// stage controller, and again with the form's objects.
constexpr int32_t FormObjects = 0;
// Made beside the main form after the second form; freed after the main
// form's close, before the second form.
constexpr int32_t Forms = 100;
constexpr int32_t End = 200;
}  // namespace ProgramMark

// The tables of the world's and the program's stages.
struct TWorldStageHooks {
  TWorldObjects SceneObjects{"world object"};   // SceneCtrl's MakeWorld / FreeWorld
  TWorldObjects WorldWindows{"world window"};   // CreateWorldState / FreeWorldState
  // Made first at the world stage's entry, freed after the world state.
  TWorldObjects GameObjects{"game object"};
  // The program's start and close, at the marks of ProgramMark.
  TWorldObjects ProgramObjects{"program object"};
  TStageEvents Events;
  TTickHooks Ticks;
};

// The tables every owner has registered in, filled on first use.
TWorldStageHooks& WorldStageHooks();
// Fills Hooks with every owner's rows, the core's first (src/compose).
void RegisterAllWorldStageHooks(TWorldStageHooks& Hooks);

// Rows for the usual shapes of object: one made in its slot, one window
// that leaves the window manager as it goes.
template <class T>
std::function<void()> MakeSlot(std::unique_ptr<T>& Slot) {
  // A world made again over a world never freed: the old object goes first,
  // so that what its destructor releases (the scene's shared picture
  // archives) is not what the new one has just opened.
  return [&Slot] {
    Slot.reset();
    Slot = std::make_unique<T>();
  };
}

template <class T>
std::function<bool()> FreeSlot(std::unique_ptr<T>& Slot) {
  return [&Slot] {
    if (!Slot) return false;
    Slot.reset();
    return true;
  };
}

template <class Window>
std::function<bool()> FreeWindowSlot(std::unique_ptr<Window>& Form) {
  return [&Form] {
    const bool there = Form != nullptr;
    if (Form && MenuHandler) MenuHandler->RemoveForm(Form.get());
    Form.reset();
    return there;
  };
}

// The owners' registrations.
namespace Scene { void RegisterWorldStageHooks(TWorldStageHooks& Hooks); }     // src/scene
namespace Shell { void RegisterWorldStageHooks(TWorldStageHooks& Hooks); }     // src/shell
namespace Travel { void RegisterWorldStageHooks(TWorldStageHooks& Hooks); }    // src/travel
namespace Contests { void RegisterWorldStageHooks(TWorldStageHooks& Hooks); }  // src/contests
namespace Events { void RegisterWorldStageHooks(TWorldStageHooks& Hooks); }    // src/events
namespace Games { void RegisterWorldStageHooks(TWorldStageHooks& Hooks); }     // src/games/luck
namespace Trade { void RegisterWorldStageHooks(TWorldStageHooks& Hooks); }     // src/trade
namespace Tools { void RegisterWorldStageHooks(TWorldStageHooks& Hooks); }     // src/tools
namespace Housing { void RegisterWorldStageHooks(TWorldStageHooks& Hooks); }   // src/housing
namespace Travel { void RegisterStageEvents(TStageEvents& Events); }    // src/travel
namespace Contests { void RegisterStageEvents(TStageEvents& Events); }  // src/contests
namespace Events { void RegisterStageEvents(TStageEvents& Events); }    // src/events
namespace Games { void RegisterStageEvents(TStageEvents& Events); }     // src/games/luck
namespace Trade { void RegisterStageEvents(TStageEvents& Events); }     // src/trade
namespace Tools { void RegisterStageEvents(TStageEvents& Events); }     // src/tools
namespace Housing { void RegisterStageEvents(TStageEvents& Events); }   // src/housing
