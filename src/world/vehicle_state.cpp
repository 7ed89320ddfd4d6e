/*
 * Keeps a borrowed pointer to the installed answers and falls back on one shared default object.
 */
#include "world/vehicle_state.h"

namespace {

TVehicleState NothingAboard;
TVehicleState* Installed = nullptr;

}  // namespace

TVehicleState& VehicleState() { return Installed ? *Installed : NothingAboard; }

void InstallVehicleState(TVehicleState* State) { Installed = State; }
