#pragma once
// The confirmation of grave actions with the account password and the
// secret code (Twb_DeleteRoleForm): deleting the character, leaving the
// master or a player-founded sect, deleting a skill, self-castration,
// betraying the school, giving a child away, a map-script effect and a move
// to another server. Made when an action first needs it, freed after each
// submission; a Cancel only hides it.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_dialogs.h"

class Twb_DeleteRoleForm : public Twb_PromptForm {
public:
  // 250, 150, 254 x 240, picture "add002"; the password and secret-code
  // editors (132 x 32, at most 10 bytes each), OK "yes001" and Cancel
  // "yes002". Enter or Tab in the password editor go on to the secret code;
  // Enter there submits, Tab goes back.
  Twb_DeleteRoleForm();

  Twb_PasswdEditor* FPasswordEditor;
  Twb_PasswdEditor* FCodeEditor;
  Twb_ModalButton* FOKButton;
  Twb_ModalButton* FCancelButton;
  uint8_t FKind = 0;

  // Lays the window out for Kind (1 to 9; other kinds keep the previous
  // prompt), empties the editors and focuses the password editor, which
  // shows the window. It is not made modal.
  void SetMode(uint8_t Kind);
  // Sends the request of the kind with the typed texts in upper case, writes
  // filler over both editors and queues the window to be freed, clearing
  // DeleteRoleForm.
  void Submit();

  void Paint() override;
};

extern std::unique_ptr<Twb_DeleteRoleForm> DeleteRoleForm;

// The confirmation window: DeleteRoleForm, made and registered when absent.
Twb_DeleteRoleForm& PasswordConfirmForm();
