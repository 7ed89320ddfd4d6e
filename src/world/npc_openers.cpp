// The table of the feature windows a character press opens.
#include "world/npc_openers.h"

#include <utility>

#include "platform/errors.h"

// Both Register overloads build an entry that fills just one of the two opener slots and hand it
// to Add, which admits a key once. Open and IsOpen look the key up through Find and answer false
// where the slot they need is empty. NpcOpeners builds the shared table on its first call and
// gives it out as const.
void TNpcOpeners::Register(TNpcOpener Key, const std::string& Name, Opener Open) {
  Add({Key, Name, FOwner, std::move(Open), {}, {}});
}

void TNpcOpeners::Register(TNpcOpener Key, const std::string& Name, TalkOpener Open, OpenQuery IsOpen) {
  Add({Key, Name, FOwner, {}, std::move(Open), std::move(IsOpen)});
}

// Both kinds share one key space, so a press opener and a talk opener under the same key also
// collide. The throw comes before the push, leaving the table unchanged.
void TNpcOpeners::Add(TEntry Entry) {
  if (const TEntry* taken = Find(Entry.Key))
    throw Exception("npc opener " + std::to_string(int(Entry.Key)) + " registered twice (" + taken->Name + ", " +
                    Entry.Name + ")");
  FEntries.push_back(std::move(Entry));
}

// The pointer goes into FEntries, so a later Add may invalidate it.
const TNpcOpeners::TEntry* TNpcOpeners::Find(TNpcOpener Key) const {
  for (const TEntry& entry : FEntries)
    if (entry.Key == Key) return &entry;
  return nullptr;
}

bool TNpcOpeners::Open(TNpcOpener Key, const Twb_NPC& Npc) const {
  const TEntry* entry = Find(Key);
  // A key registered with a talk opener has an empty Open here; calling it would throw
  // std::bad_function_call.
  if (!entry || !entry->Open) return false;
  entry->Open(Npc);
  return true;
}

bool TNpcOpeners::Open(TNpcOpener Key, const TTalkEnd& End) const {
  const TEntry* entry = Find(Key);
  if (!entry || !entry->OpenFromTalk) return false;
  entry->OpenFromTalk(End);
  return true;
}

bool TNpcOpeners::IsOpen(TNpcOpener Key) const {
  const TEntry* entry = Find(Key);
  // Also false for an entry registered without a query, even while its window is up.
  return entry && entry->IsOpen && entry->IsOpen();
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
    auto* filled = new TNpcOpeners;
    // Registration must use the reference passed in: calling NpcOpeners() from there would
    // re-enter this static's initialization, which is undefined.
    RegisterAllNpcOpeners(*filled);
    return filled;
  }();
  return *openers;
}
