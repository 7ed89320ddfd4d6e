// The table of the feature windows a character press opens.
#include "world/npc_openers.h"

#include <utility>

#include "platform/errors.h"

void TNpcOpeners::Register(TNpcOpener Key, const std::string& Name, Opener Open) {
  // The check comes before the push, so a refused key leaves the table as it was.
  if (const TEntry* taken = Find(Key))
    throw Exception("npc opener " + std::to_string(int(Key)) + " registered twice (" + taken->Name + ", " +
                    Name + ")");
  // The owner is copied now, so SetOwner must be called before the entries it is meant for.
  FEntries.push_back({Key, Name, FOwner, std::move(Open)});
}

const TNpcOpeners::TEntry* TNpcOpeners::Find(TNpcOpener Key) const {
  for (const TEntry& entry : FEntries)
    if (entry.Key == Key) return &entry;
  return nullptr;
}

bool TNpcOpeners::Open(TNpcOpener Key, const Twb_NPC& Npc) const {
  const TEntry* entry = Find(Key);
  // An entry can hold an empty function, and calling that would throw; it counts as not
  // registered.
  if (!entry || !entry->Open) return false;
  entry->Open(Npc);
  return true;
}

std::vector<std::string> TNpcOpeners::List() const {
  std::vector<std::string> lines;
  for (const TEntry& entry : FEntries)
    lines.push_back(std::to_string(int(entry.Key)) + " " + entry.Name + " " +
                    (entry.Owner.empty() ? "-" : entry.Owner));
  return lines;
}

const TNpcOpeners& NpcOpeners() {
  // Never destroyed, like the other tables the program's end may still ask.
  static const TNpcOpeners* const openers = [] {
    // The table is filled before the pointer is set, so callers see it complete. A key registered
    // twice makes the first call of NpcOpeners throw.
    auto* filled = new TNpcOpeners;
    RegisterAllNpcOpeners(*filled);
    return filled;
  }();
  return *openers;
}
