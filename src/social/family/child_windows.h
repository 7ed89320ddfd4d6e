#pragma once
// The child's windows, apart from children.h so that the users of the
// children on the map do not take in the window toolkit: the kids menu and
// the child menu's pages.
#include "social/family/child_menu.h"
#include "social/family/kids_menu.h"
