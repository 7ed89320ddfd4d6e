/*
 * Builds the owner table on first use and appends to it in call order; an empty owner or a
 * repeated name throws before the table changes.
 */
#include "frame/panel_owner.h"

#include "platform/errors.h"

TPanelOwners& PanelOwners() {
  static TPanelOwners owners;
  return owners;
}

void TPanelOwners::Register(std::string Name, std::unique_ptr<TPanelOwner> Owner) {
  if (!Owner) throw Exception("panel owner " + Name + " is empty");
  for (const TEntry& e : FOwners)
    if (e.Name == Name) throw Exception("panel owner " + Name + " registered twice");
  FOwners.push_back(TEntry{std::move(Name), std::move(Owner)});
}

std::vector<std::string> TPanelOwners::List() const {
  std::vector<std::string> names;
  for (const TEntry& e : FOwners) names.push_back(e.Name);
  return names;
}
