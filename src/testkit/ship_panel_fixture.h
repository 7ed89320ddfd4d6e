#pragma once
// `ScopedShipPanel`: the captain's ship panel of a ship kind, which the core
// reads through the vehicle state travel installs; freed at the end.
#include <cstdint>

class ScopedShipPanel {
public:
  explicit ScopedShipPanel(uint8_t ShipKind);
  ~ScopedShipPanel();
  // The panel's anchor flag set.
  void SetAnchored(bool Anchored);
  ScopedShipPanel(const ScopedShipPanel&) = delete;
  ScopedShipPanel& operator=(const ScopedShipPanel&) = delete;
};

// The ship panel freed, made or not.
void FreeShipPanel();
