// The scene-mode table and the input owners.
#include "scene/scene_modes.h"

#include <utility>

#include "platform/errors.h"
#include "scene/wb_scene.h"

void TSceneModeTable::Register(TSceneMode Mode, const std::string& Name, TSceneModeSteps Steps) {
  if (const TModeEntry* taken = Find(Mode))
    throw Exception("scene mode " + std::to_string(int(Mode)) + " registered twice (" + taken->Name +
                    ", " + Name + ")");
  // The entry takes a copy of the current FOwner, so SetOwner has to come before the registrations
  // it names and a later SetOwner leaves this row alone. Growing FModes can move its entries, so a
  // reference got from Steps must not be held across another Register.
  FModes.push_back({Mode, Name, FOwner, std::move(Steps)});
}

void TSceneModeTable::RegisterInputOwner(const std::string& Name, TInputOwner Owner) {
  // The name alone must be unique, even between two folders; the check runs before the append, so
  // a refused owner leaves the list as it was.
  for (const TOwnerEntry& entry : FInputOwners)
    if (entry.Name == Name) throw Exception("input owner " + Name + " registered twice");
  FInputOwners.push_back({Name, FOwner, std::move(Owner)});
}

const TSceneModeTable::TModeEntry* TSceneModeTable::Find(TSceneMode Mode) const {
  for (const TModeEntry& entry : FModes)
    if (entry.Mode == Mode) return &entry;
  return nullptr;
}

const TSceneModeSteps& TSceneModeTable::Steps(TSceneMode Mode) const {
  // Static because the function returns a reference, which has to stay valid after the call.
  static const TSceneModeSteps plainScene;
  const TModeEntry* entry = Find(Mode);
  return entry ? entry->Steps : plainScene;
}

bool TSceneModeTable::Present(TSceneMode Mode) const {
  const TSceneModeSteps& steps = Steps(Mode);
  // Calling an empty std::function throws, so the step is tested before it is asked.
  return steps.Present && steps.Present();
}

const TMiniGameKind& TSceneModeTable::Kind(TSceneMode Mode, int32_t Kind) const {
  static const TMiniGameKind noGame;
  const TSceneModeSteps& steps = Steps(Mode);
  // The row may have no steps set, as noGame has none, so a caller tests a step's pointer before
  // calling it.
  return steps.KindOf ? steps.KindOf(Kind) : noGame;
}

// Hook names which bool member of TInputOwner to ask, so one walk serves the three queries about
// the hovered control.
bool TSceneModeTable::AnyOwner(std::function<bool(const Twb_GrBasic*)> TInputOwner::*Hook,
                               const Twb_GrBasic* Hovered) const {
  for (const TOwnerEntry& entry : FInputOwners)
    if (const auto& hook = entry.Hooks.*Hook; hook && hook(Hovered)) return true;
  return false;
}

bool TSceneModeTable::TakesActionPress(const Twb_GrBasic* Hovered) const {
  return AnyOwner(&TInputOwner::TakesActionPress, Hovered);
}

bool TSceneModeTable::GatesPress(const Twb_GrBasic* Hovered) const {
  return AnyOwner(&TInputOwner::GatesPress, Hovered);
}

bool TSceneModeTable::IsMapWindow(const Twb_GrBasic* Hovered) const {
  return AnyOwner(&TInputOwner::IsMapWindow, Hovered);
}

bool TSceneModeTable::ShowAreaMap(int32_t Map) const {
  for (const TOwnerEntry& entry : FInputOwners)
    if (entry.Hooks.ShowAreaMap && entry.Hooks.ShowAreaMap(Map)) return true;
  return false;
}

void TSceneModeTable::HideAreaMap(Twb_MenuHandler& M) const {
  // There is no early end here, unlike ShowAreaMap: each owner that sets the hook is called.
  for (const TOwnerEntry& entry : FInputOwners)
    if (entry.Hooks.HideAreaMap) entry.Hooks.HideAreaMap(M);
}

void TSceneModeTable::FreeAreaMap() const {
  for (const TOwnerEntry& entry : FInputOwners)
    if (entry.Hooks.FreeAreaMap) entry.Hooks.FreeAreaMap();
}

void TSceneModeTable::ComposeBroken() const {
  for (const TOwnerEntry& entry : FInputOwners)
    if (entry.Hooks.ComposeBroken) entry.Hooks.ComposeBroken();
}

bool TSceneModeTable::KeyBeforeFocus(Twb_MenuHandler& M, uint16_t& Key, uint8_t Shift) const {
  // Key is passed by reference, so a change made by an owner that answers false is seen by the
  // next owner and by the caller.
  for (const TOwnerEntry& entry : FInputOwners)
    if (entry.Hooks.KeyBeforeFocus && entry.Hooks.KeyBeforeFocus(M, Key, Shift)) return true;
  return false;
}

std::vector<std::string> TSceneModeTable::List() const {
  std::vector<std::string> lines;
  const auto owner = [](const std::string& Folder) { return Folder.empty() ? std::string("-") : Folder; };
  for (const TModeEntry& entry : FModes)
    lines.push_back("scene mode " + std::to_string(int(entry.Mode)) + " " + entry.Name + " " + owner(entry.Owner));
  // Owners are numbered from 1 in the order they are asked, so the entry at index 0 prints as
  // "input owner 1".
  for (size_t i = 0; i < FInputOwners.size(); ++i)
    lines.push_back("input owner " + std::to_string(i + 1) + " " + FInputOwners[i].Name + " " +
                    owner(FInputOwners[i].Owner));
  return lines;
}

const TSceneModeTable& SceneModes() {
  // Never destroyed: the world map is freed by globals that go at the
  // program's end too, in no order known here, and its free asks the owners.
  static const TSceneModeTable* const table = [] {
    // The fill runs once, inside the static's initialisation, so a registration function must not
    // call SceneModes() itself.
    auto* filled = new TSceneModeTable;
    RegisterAllSceneModes(*filled);
    return filled;
  }();
  return *table;
}
