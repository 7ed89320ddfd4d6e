#pragma once
// The NPC shop's data object, at its least: the shop effect makes a new one
// as the current shop before it asks for the shop's goods; the goods, the
// shop window and its close come with trade's own work.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class TMirt_Store {
public:
  // 1 once the shop may take the next purchase: a purchase refused for
  // lack of bag space or load frees the shop for another try.
  uint8_t FReady = 0;
};

// The current NPC shop, none outside a shop visit.
extern std::unique_ptr<TMirt_Store> MirtStore;

// The NPC shop window, at its least: while one exists the player is trading
// and other windows (a team invitation) keep out of the way.
class TMirt_Store_Form : public Twb_Form {};
extern std::unique_ptr<TMirt_Store_Form> MirtStoreForm;
