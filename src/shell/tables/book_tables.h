#pragma once
// The book tables the binding and composing of books read: which secret
// manuals cannot be bound and which manual each canon needs.
#include <cstdint>

// The secret manuals that cannot be bound (unbindable_manuals.def).
bool IsUnbindableManual(uint16_t Code);
// The secret manual a canon needs to be bound (canon_manuals.def); 0 for
// any other code.
uint16_t GetCanonManual(uint16_t Code);
