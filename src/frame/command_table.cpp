/*
 * Keeps commands and feature windows in two maps and answers lookups on them. Register and
 * Placeholder both go through Free, which finds or creates the entry and throws on a clash, and
 * then overwrite that entry whole, with the owner last given to SetOwner. SetOwner therefore has
 * to come before the registrations it covers. Commands composes the shared table on its first
 * call.
 */
#include "frame/command_table.h"

#include <utility>

#include "platform/errors.h"

namespace {

// The entry of Command for a registration, or an error naming the number
// when it is already taken.
CommandEntry& Free(std::map<int32_t, CommandEntry>& Entries, int32_t Command,
                   const std::string& Name, bool ForPlaceholder) {
  // Indexing inserts an Empty entry for a new number, which passes the check below and is then
  // filled by the caller.
  CommandEntry& entry = Entries[Command];
  if (entry.Kind == CommandEntryKind::Command ||
      (ForPlaceholder && entry.Kind == CommandEntryKind::Placeholder))
    throw Exception("command " + std::to_string(Command) + " registered twice (" + entry.Name +
                    ", " + Name + ")");
  return entry;
}

}  // namespace

void TCommandTable::Register(int32_t Command, const std::string& Name, CommandAction Action) {
  // Tested before Free, so a refused action leaves no Empty entry behind that Run would find and
  // answer true to.
  if (!Action) throw Exception("command " + Name + " is empty");
  CommandEntry& entry = Free(FEntries, Command, Name, false);
  entry = {CommandEntryKind::Command, Name, FOwner, std::move(Action)};
}

void TCommandTable::Placeholder(int32_t Command, const std::string& Name) {
  CommandEntry& entry = Free(FEntries, Command, Name, true);
  entry = {CommandEntryKind::Placeholder, Name, FOwner, nullptr};
}

bool TCommandTable::Run(int32_t Command, Twb_CommandForm& Menu) const {
  const auto found = FEntries.find(Command);
  if (found == FEntries.end()) return false;
  // A placeholder's action is null, and calling an empty std::function would throw.
  if (found->second.Action) found->second.Action(Menu);
  return true;
}

const CommandEntry& TCommandTable::Entry(int32_t Command) const {
  static const CommandEntry empty;
  const auto found = FEntries.find(Command);
  return found == FEntries.end() ? empty : found->second;
}

void TCommandTable::RegisterWindow(TFeatureWindow Key, const std::string& Name,
                                   std::function<bool()> Shown, std::function<Twb_Form*()> Window) {
  if (!Shown) throw Exception("feature window " + Name + " is empty");
  const auto [entry, added] =
      FWindows.try_emplace(Key, FeatureWindowEntry{Name, FOwner, std::move(Shown), std::move(Window)});
  if (!added)
    throw Exception("feature window registered twice (" + entry->second.Name + ", " + Name + ")");
}

bool TCommandTable::Shown(TFeatureWindow Key) const {
  const auto found = FWindows.find(Key);
  return found != FWindows.end() && found->second.Shown();
}

Twb_Form* TCommandTable::Window(TFeatureWindow Key) const {
  const auto found = FWindows.find(Key);
  return found != FWindows.end() && found->second.Window ? found->second.Window() : nullptr;
}

TCommandTable& Commands() {
  // The lambda runs once. RegisterAllCommands must fill its argument and not call Commands, which
  // would re-enter this initialisation.
  static TCommandTable table = [] {
    TCommandTable composed;
    RegisterAllCommands(composed);
    return composed;
  }();
  return table;
}
