#pragma once
// Windows of the martial-arts subsystem that the toolkit's dialogs know.
//
// The study window, the forgetting window that the password confirmation
// reads and the rebirth window have modules of their own (windows/).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skills/windows/StudyWugon.h"
#include "skills/windows/VWTransmigration.h"
#include "skills/windows/VW_DelSkill.h"
#include "ui/wb_menu_type.h"
