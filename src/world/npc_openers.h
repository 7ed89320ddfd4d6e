#pragma once
// The feature windows a press on a non-player character opens: the match
// server's contest window and the riddle lanterns' question window. The
// press keeps its own checks and order; where it reaches such a window it
// asks this table, filled by the window's owner at the composition point
// (RegisterAllNpcOpeners) at its first use. A key nobody registered opens
// nothing. Registering a key twice is an error.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Twb_NPC;

enum class TNpcOpener : uint8_t {
  // A press on the match server's contest characters (41246 the contest
  // window, 41247 the hall's page), after the match map's own request.
  MatchServer,
  // The riddle lantern's question (the lantern pictures 41379-41390).
  LanternQuestion,
};

class TNpcOpeners {
public:
  using Opener = std::function<void(const Twb_NPC& Npc)>;

  // Raises Exception when Key already has an opener.
  void Register(TNpcOpener Key, const std::string& Name, Opener Open);
  // The folder recorded with every entry registered from now on.
  void SetOwner(const std::string& Folder) { FOwner = Folder; }

  // Runs Key's opener for Npc; false when none is registered.
  bool Open(TNpcOpener Key, const Twb_NPC& Npc) const;

  // "<key> <name> <owner>" lines, in registration order.
  std::vector<std::string> List() const;

private:
  struct TEntry {
    TNpcOpener Key;
    std::string Name, Owner;
    Opener Open;
  };
  const TEntry* Find(TNpcOpener Key) const;

  std::string FOwner;
  std::vector<TEntry> FEntries;
};

// The client's table, filled by RegisterAllNpcOpeners at its first use.
const TNpcOpeners& NpcOpeners();

// Defined at the composition point: every owner's openers.
void RegisterAllNpcOpeners(TNpcOpeners& Openers);

namespace Contests { void RegisterNpcOpeners(TNpcOpeners& Openers); }  // src/contests
namespace Events { void RegisterNpcOpeners(TNpcOpeners& Openers); }    // src/events
