#pragma once
// What the world entry makes and its exit frees, and what the program start
// makes and its close frees: each owner registers its rows, and the core
// runs them in make order and in free order, so that a feature's object
// sits between the core's own steps where it always did. The core's own
// objects are rows too, which keeps the made-all-or-none order of the world
// entry in one list.
#include <cstdint>
#include <functional>
#include <memory>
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
  // Frees the kept rows, in free order.
  void FreeKept(const TWorldTrace& Trace = {}) const;

  const std::string& Title() const { return FTitle; }
  // One line a row in make order: "name make N free M", "-" for a step the
  // row does not have, "kept" for a row that lasts to the program's end.
  std::vector<std::string> List() const;

private:
  void FreeRows(bool Kept, const TWorldTrace& Trace) const;

  std::string FTitle;
  std::vector<TWorldObject> FRows;
};

// The tables of the world's and the program's stages.
struct TWorldStageHooks {
  TWorldObjects SceneObjects{"world object"};   // SceneCtrl's MakeWorld / FreeWorld
  TWorldObjects WorldWindows{"world window"};   // CreateWorldState / FreeWorldState
};

// The tables every owner has registered in, filled on first use.
TWorldStageHooks& WorldStageHooks();
// Fills Hooks with every owner's rows, the core's first.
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
