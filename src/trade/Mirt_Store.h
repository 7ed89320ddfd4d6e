#pragma once
// The NPC shop's data object, at its least: the shop effect makes a new one
// as the current shop before it asks for the shop's goods; the goods, the
// shop window and its close come with trade's own work.
#include <memory>

class TMirt_Store {};

// The current NPC shop, none outside a shop visit.
extern std::unique_ptr<TMirt_Store> MirtStore;
