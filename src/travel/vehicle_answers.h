#pragma once
// The travel folder's answers to the vehicle state: read from the boat and
// cart managers at each question, so they hold exactly while the managers
// live and fall back to "nothing aboard" when one is freed.
namespace Travel {

// Installs the answers (travel's registration does it).
void InstallVehicleState();

}  // namespace Travel
