#include "frame/wb_commandform.h"

std::unique_ptr<Twb_CommandForm> CommandForm;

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
}
