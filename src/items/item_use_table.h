#pragma once
// The item-use rows of the features. A feature whose window an item opens
// or asks registers a row for the codes, at the stage of the inventory
// dispatcher (and of the shortcut bar's) where the code is handled, so the
// chain keeps its order; the dispatchers ask the table at each stage. The
// information panel, the cells and the bar ask the feature's state through
// the hooks below. Owners register in their RegisterItemUses, called by the
// composition point (RegisterAllItemUses).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "items/item_use.h"
#include "items/shortcut_use.h"

// Where the inventory dispatcher asks the rows, in chain order (all in S9).
enum class TItemUseStage : uint8_t {
  None,            // the row has no inventory use
  GuardianGods,    // among the guardian gods' rows
  BonusWindows,    // after the requests, before the feature windows
  FeatureWindows,  // the feature windows, after their flower, lantern and disguise rows
  Crafting,        // the tools, work and crafting items, after the tool families
};

// Where the shortcut bar asks the rows.
enum class TShortcutStage : uint8_t {
  None,     // the row has no bar use
  Windows,  // the window family, after its disguise, flower and lantern rows
};

struct TItemUse {
  std::string Name;   // unique; listed by --list-handlers
  std::string Owner;  // the folder that registers it
  uint16_t First = 0, Last = 0;
  // The inventory press: true ends it; false passes it on as the code did.
  TItemUseStage Stage = TItemUseStage::None;
  std::function<bool(const TInventoryUse&)> Inventory;
  // The shortcut bar's press, where the bar handles the code.
  TShortcutStage BarStage = TShortcutStage::None;
  std::function<TShortcutEnd(const TShortcutUse&)> Bar;
};

// The features' state and windows the item code asks outside a code row.
// Each starts with the answer of an absent window until its feature
// installs it.
struct TItemFeatureHooks {
  // The shark race's exclusive mode: the shortcut bar does nothing.
  std::function<bool()> InExclusiveMode = [] { return false; };
  // A lottery ticket in bag 3 (the lottery service's question).
  std::function<bool()> CarriesLotteryTicket = [] { return false; };
  // The slot machine is open: its prize values stand in the information panel.
  std::function<bool()> SlotMachineShown = [] { return false; };
  // The mall is shown: its price colour stands in the information panel.
  std::function<bool()> MallShown = [] { return false; };
  // The bonus window of the quick menu's count (4) unless one is open.
  std::function<void(const std::string& Prompt)> AskBonusCount = [](const std::string&) {};
  // The slot machine of a use-class-1 item with parameter 3.
  std::function<void(uint16_t Code)> OpenSlotMachine = [](uint16_t) {};
  // The card system of the kind-44 items.
  std::function<void()> OpenCardSystem = [] {};
  // The treasure pictures in the given mode (0-3).
  std::function<void(int32_t Mode)> OpenTreasurePictures = [](int32_t) {};
};

class TItemUseTable {
public:
  // A second row of the same name, a row without a use, or a row whose codes
  // meet another's at the same stage is an error.
  void Register(TItemUse Row);
  // The row of Code at the stage; nullptr when none.
  const TItemUse* Find(TItemUseStage Stage, uint16_t Code) const;
  const TItemUse* FindOnBar(TShortcutStage Stage, uint16_t Code) const;
  // A row's answer at its stage; false when no row takes the code.
  bool Use(TItemUseStage Stage, const TInventoryUse& Press) const;
  // "owner name first-last stage bar-stage" lines in registration order.
  std::vector<std::string> List() const;

  TItemFeatureHooks Hooks;

private:
  std::vector<TItemUse> FRows;  // filled by code, never by data
};

// The program's table, filled by the composition point on first use.
TItemUseTable& ItemUses();

void RegisterAllItemUses(TItemUseTable& Table);

namespace Trade { void RegisterItemUses(TItemUseTable& Table); }   // src/trade
namespace Pets { void RegisterItemUses(TItemUseTable& Table); }    // src/pets
namespace Games { void RegisterItemUses(TItemUseTable& Table); }   // src/games/luck
namespace Events { void RegisterItemUses(TItemUseTable& Table); }  // src/events
namespace Housing { void RegisterItemUses(TItemUseTable& Table); }  // src/housing
