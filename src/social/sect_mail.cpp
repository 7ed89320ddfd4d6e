/*
 * Carries a yes from the sect window's question to OpenSectMail.
 */
#include "social/sect_mail.h"

#include "chat/mirt_editmailform.h"

void AnswerSectMail(Twb_StageCtrl&, bool OK) {
  if (OK) OpenSectMail();
}
