/*
 * Keeps named handlers in a fixed range of numbers and runs them by number. Register and
 * Placeholder both go through Free, which checks the range and what the slot already holds before
 * they overwrite it. Run finds the slot by the same offset from the first number and calls its
 * handler, if it has one.
 */
#include "scene/service_table.h"

#include <utility>

#include "platform/errors.h"
#include "scene/effect_services.h"

// Both ends count, so 100 to 237 gives 138 entries; a Last below First gives none.
ServiceTable::ServiceTable(std::string Title, int32_t First, int32_t Last)
    : FTitle(std::move(Title)), FFirst(First), FLast(Last),
      FEntries(size_t(Last >= First ? Last - First + 1 : 0)) {}

namespace {

// The entry of Number for a registration, or an error naming the table and
// the number when it lies outside or is already taken.
ServiceEntry& Free(ServiceTable& Table, std::vector<ServiceEntry>& Entries, int32_t Number,
                   const std::string& Name, bool ForPlaceholder) {
  if (!Table.Holds(Number))
    throw Exception(Table.Title() + " " + std::to_string(Number) + " lies outside the table (" +
                    Name + ")");
  // The range check above keeps this index valid: number 137 in a table starting at 100 is entry
  // 37.
  ServiceEntry& entry = Entries[size_t(Number - Table.First())];
  if (entry.Kind == ServiceEntryKind::Service ||
      (ForPlaceholder && entry.Kind == ServiceEntryKind::Placeholder))
    throw Exception(Table.Title() + " " + std::to_string(Number) + " registered twice (" +
                    entry.Name + ", " + Name + ")");
  return entry;
}

}  // namespace

void ServiceTable::Register(int32_t Number, const std::string& Name, ServiceHandler Handler) {
  // Refused here, so that an entry of kind Service has a handler for Run to call.
  if (!Handler) throw Exception("service " + Name + " is empty");
  ServiceEntry& entry = Free(*this, FEntries, Number, Name, false);
  entry = {ServiceEntryKind::Service, Name, FOwner, std::move(Handler)};
}

void ServiceTable::Placeholder(int32_t Number, const std::string& Name) {
  ServiceEntry& entry = Free(*this, FEntries, Number, Name, true);
  entry = {ServiceEntryKind::Placeholder, Name, FOwner, nullptr};
}

TEffectEnd ServiceTable::Run(int32_t Number, const TServiceCall& Call) const {
  if (!Holds(Number)) return TEffectEnd::Now;
  const ServiceEntry& entry = Entry(Number);
  return entry.Handler ? entry.Handler(Call) : TEffectEnd::Now;
}

ServiceTables::ServiceTables()
    : Npc("NPC service", 0, 99), Event("event service", 100, 237), Feature("feature command", 0, 99),
      Handover("effect hand-over", 0, 99) {}
