#pragma once
// Windows of the martial-arts subsystem that the toolkit's dialogs know.
//
// Least form until the subsystem is built: the study window, which closes
// itself, and what the password confirmation reads of the window that
// forgets life-skill levels. Their contents and drawing belong to the
// subsystem's own work.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

// The martial-art study window.
class TDorv_StudyWugon : public Twb_Form {};

// The window that forgets life-skill levels.
class TVW_DelSKillForm : public Twb_Form {
public:
  std::string FSkillText;              // may be empty
  uint8_t FSkillNumber = 0;            // 0..255
  std::vector<std::string> FLevelTexts;  // one per level to forget
};

extern std::unique_ptr<TVW_DelSKillForm> VW_DelSKillForm;
