#pragma once
// The feature windows a press on a non-player character opens: the match
// server's contest window and the riddle lanterns' question window; and
// those the character's talk window opens at an answer: the merchant's shop
// and a story's contest pop-up. The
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
  // The talk window's merchant answer: the shop whose goods list the talk
  // then asks for.
  MerchantShop,
  // A story talk's last page: the contest pop-up on the story group's page.
  StoryContest,
};

// What a talk window's answer hands the window it opens: the talk's open
// tick and the seconds left of its limit, and the story's group.
struct TTalkEnd {
  uint32_t OpenTick = 0;
  int32_t Remaining = 0;
  uint8_t Group = 0;
};

class TNpcOpeners {
public:
  using Opener = std::function<void(const Twb_NPC& Npc)>;
  using TalkOpener = std::function<void(const TTalkEnd& End)>;
  using OpenQuery = std::function<bool()>;

  // Raises Exception when Key already has an opener.
  void Register(TNpcOpener Key, const std::string& Name, Opener Open);
  // A talk window's opener, with the query whether its window is up.
  void Register(TNpcOpener Key, const std::string& Name, TalkOpener Open, OpenQuery IsOpen = {});
  // The folder recorded with every entry registered from now on.
  void SetOwner(const std::string& Folder) { FOwner = Folder; }

  // Runs Key's opener for Npc; false when none is registered.
  bool Open(TNpcOpener Key, const Twb_NPC& Npc) const;
  // Runs Key's talk opener with End; false when none is registered.
  bool Open(TNpcOpener Key, const TTalkEnd& End) const;
  // Whether Key's window is up; false when none is registered.
  bool IsOpen(TNpcOpener Key) const;

  // "<key> <name> <owner>" lines, in registration order.
  std::vector<std::string> List() const;

private:
  struct TEntry {
    TNpcOpener Key;
    std::string Name, Owner;
    Opener Open;
    TalkOpener OpenFromTalk;
    OpenQuery IsOpen;
  };
  void Add(TEntry Entry);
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
namespace Trade { void RegisterNpcOpeners(TNpcOpeners& Openers); }     // src/trade
