#pragma once
// The panels that stand in for the control panel or hold the chat input in
// its place (the ship captain's panel, the ship parts panel, the war display,
// the board-game hall, the shark race menu): the chat window, the control
// panel, the command menu and the lists ask them first, in the order their
// owners registered, and the first that takes a question answers it; when
// none does, the control panel's own answer follows. Each owner answers from
// the state of its own window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TPanelOwner {
public:
  virtual ~TPanelOwner() = default;
  // A player picked as the talk target by a list or by the control panel.
  virtual bool TakeTalkTarget(int32_t) { return false; }
  virtual bool TakeTalkTargetByName(const std::string&) { return false; }
  // Another man pressed on the map while a press picks the whisper target.
  virtual bool TakePressedMan(int32_t) { return false; }
  // The chat window's own picks: the speaker of a line double-clicked, a
  // name typed into the talk-target input.
  virtual bool TakeChatLineSpeaker(int32_t) { return false; }
  virtual bool TakeTypedTalker(const std::string&) { return false; }
  // A row of the chat window's channel list (outside match mode).
  virtual bool TakeChannelRow(int32_t) { return false; }
  // The command menu's channel commands: a channel chosen, the next ticked
  // channel (outside match mode).
  virtual bool TakeChannel(int32_t) { return false; }
  virtual bool TakeNextChannel() { return false; }
  // F1 to F8 go to this panel's own buttons, not the control panel's cells.
  virtual bool HoldsCommandKeys() { return false; }
  // A spar invitation from the chat window is refused while this is open.
  virtual bool BlocksSparInvite() { return false; }
  // The chat lines of the war's speakers carry their camp's tag.
  virtual bool TagsWarChat() { return false; }
};

class TPanelOwners {
public:
  // Owner is asked after those registered before it; a name registered
  // twice is an error.
  void Register(std::string Name, std::unique_ptr<TPanelOwner> Owner);
  // Asks the owners in order; true when one took the question.
  template <class... Params, class... Args>
  bool Ask(bool (TPanelOwner::*Question)(Params...), Args&&... Arguments) const {
    for (const TEntry& e : FOwners)
      if (((*e.Owner).*Question)(Arguments...)) return true;
    return false;
  }
  // The owners' names in asking order.
  std::vector<std::string> List() const;
  void Clear() { FOwners.clear(); }

private:
  struct TEntry {
    std::string Name;
    std::unique_ptr<TPanelOwner> Owner;
  };
  std::vector<TEntry> FOwners;  // filled by code, never by data
};

// The one table of the program.
TPanelOwners& PanelOwners();

// Every owner's registration, in the order the panels are asked; called
// once at start (InstallGameSeams).
void RegisterAllPanelOwners(TPanelOwners& Owners);

namespace Travel { void RegisterPanelOwners(TPanelOwners& Owners); }      // src/travel
namespace Contests { void RegisterPanelOwners(TPanelOwners& Owners); }    // src/contests
namespace GameTables { void RegisterPanelOwners(TPanelOwners& Owners); }  // src/games/tables
namespace Pets { void RegisterPanelOwners(TPanelOwners& Owners); }        // src/pets
