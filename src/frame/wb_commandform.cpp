#include "frame/wb_commandform.h"

#include "shell/wb_stage.h"
#include "skills/windows/DrillWugon.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu.h"

std::unique_ptr<Twb_CommandForm> CommandForm;

Twb_CommandForm::Twb_CommandForm() {
  if (MenuHandler) MenuHandler->FOnModalChange = ClosePracticeForModalWindow;
}

Twb_CommandForm::~Twb_CommandForm() {
  if (MenuHandler) MenuHandler->FOnModalChange = nullptr;
}

void ClosePracticeForModalWindow(Twb_Form* Window) {
  if (!OKCancelForm || !CommandForm || !DrillWugon) return;
  const int32_t tag = OKCancelForm->FAnswerTag;
  if (tag == 0 || tag != CommandForm->FPracticeTag) return;
  // The message box leaves the practice alone, as do the game-table menus
  // once they exist.
  if (Window == MessageForm.get()) return;
  DrillWugon->Close();
}

bool Twb_CommandForm::IsNameWithoutBlanks(const std::string& Name) {
  for (char c : Name)
    if (uint8_t(c) <= ' ') return false;
  return true;
}

void Twb_CommandForm::AnswerChallenge(bool OK, int32_t Tag) {
  FLastAnswer = OK;
  FLastAnswerTag = Tag;
}

void Twb_CommandForm::AnswerPkAgreement(bool OK, int32_t Tag) {
  FLastAnswer = OK;
  FLastAnswerTag = Tag;
  if (OK) FPkAgreed = 1;
}

void Twb_CommandForm::RoleDeletedClosed() {
  if (StageCtrl) StageCtrl->QuitGame();
}
