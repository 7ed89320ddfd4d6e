/*
 * Turns a yes into OpenSectMail; the stage argument is not used.
 */
#include "social/sect/sect_mail.h"

#include "chat/mirt_editmailform.h"

void OnSectMailAnswer(Twb_StageCtrl&, bool OK) {
  if (OK) OpenSectMail();
}
