#pragma once
// What most callers need of the own character without the whole of
// wb_role.h: the class's name and its global.
#include <memory>

class Twb_Role;

// Exists from the world entry on.
extern std::unique_ptr<Twb_Role> OwnRole;
