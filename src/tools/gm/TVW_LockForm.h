#pragma once
// The game masters' window of locked players, as far as message 154 fills
// it and message 156 of the game-master tools: its lines ("id reason
// time"), their count, and showing it.
#include <memory>
#include <string>

#include "tools/gm/gm_list_form.h"

class TVW_LockForm : public TGmListForm {
public:
  // The window, made and registered with the window manager when missing.
  static TVW_LockForm& Open();

protected:
  void PaintHeading() override;
};

extern std::unique_ptr<TVW_LockForm> VW_LockForm;

// Message 154 kind 4 (the body from the kind on): fills the window with the
// locked players and shows it; more than 41 reasons leave it as it was.
void ShowLockedPlayersList(const std::string& Body);
