// The travel's scene modes: the shipyard's ship builder and the sea-zone
// editor; and the ship panel's keys.
#include <utility>

#include "platform/app.h"
#include "scene/scene_modes.h"
#include "scene/wb_scene.h"
#include "travel/seazone.h"
#include "travel/ship_windows.h"
#include "travel/shipyard.h"
#include "ui/wb_menu_type.h"

namespace {

TSceneModeSteps ShipBuilderSteps() {
  TSceneModeSteps steps;
  steps.Present = [] { return BuildShip != nullptr; };
  steps.Press = [](int32_t, uint8_t, int32_t X, int32_t Y) {
    if (BuildShip) BuildShip->MouseDown(X, Y);
  };
  steps.Release = [](int32_t, uint8_t, int32_t X, int32_t Y) {
    if (BuildShip) BuildShip->MouseUp(X, Y);
  };
  steps.Move = [](uint8_t, int32_t X, int32_t Y) {
    if (BuildShip) BuildShip->MouseMove(X, Y);
  };
  // The arrows page the stock list.
  steps.ArrowKey = [](uint16_t Key) {
    if (!BuildStock) return;
    if (Key == VK_UP) BuildStock->PreviousEntry();
    if (Key == VK_DOWN) BuildStock->NextEntry();
    if (Key == VK_LEFT) BuildStock->PageLeft();
    if (Key == VK_RIGHT) BuildStock->PageRight();
  };
  return steps;
}

TSceneModeSteps SeaZoneEditor() {
  TSceneModeSteps steps;
  steps.Present = [] { return SeaZoneEdit != nullptr; };
  // The left press marks the map, the right one goes to the build window.
  steps.Press = [](int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
    if (Button == mbRight) {
      if (SeaBuild) SeaBuild->RightMouseDown(Shift, X, Y);
    } else if (SeaZoneEdit) {
      SeaZoneEdit->FMapPressed = true;
      SeaZoneEdit->MapMouseDown(X, Y);
    }
  };
  steps.Release = [](int32_t, uint8_t, int32_t, int32_t) {
    if (SeaZoneEdit) SeaZoneEdit->FMapPressed = false;
  };
  steps.Move = [](uint8_t, int32_t X, int32_t Y) {
    if (SeaZoneEdit) SeaZoneEdit->SetMousePos(X, Y);
  };
  steps.ArrowKey = [](uint16_t Key) {
    if (!SeaZoneEdit) return;
    if (Key == VK_UP) SeaZoneEdit->ScrollUp();
    if (Key == VK_DOWN) SeaZoneEdit->ScrollDown();
    if (Key == VK_LEFT) SeaZoneEdit->ScrollLeft();
    if (Key == VK_RIGHT) SeaZoneEdit->ScrollRight();
  };
  return steps;
}

}  // namespace

namespace Travel {

void RegisterSceneModes(TSceneModeTable& Table) {
  Table.Register(TSceneMode::ShipBuilding, "ship builder", ShipBuilderSteps());
  Table.Register(TSceneMode::SeaZoneEditor, "sea-zone editor", SeaZoneEditor());
  // The shown ship panel sees every key; it keeps the key when it has the focus.
  TInputOwner panel;
  panel.KeyBeforeFocus = [](Twb_MenuHandler& M, uint16_t& Key, uint8_t Shift) {
    if (!CtrlBoat || !CtrlBoat->FVisible) return false;
    CtrlBoat->KeyDown(Key, Shift);
    return M.FFocused == CtrlBoat.get();
  };
  Table.RegisterInputOwner("ship panel", std::move(panel));
}

}  // namespace Travel
