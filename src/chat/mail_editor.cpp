#include "chat/mail_editor.h"

std::unique_ptr<TMirt_EditMailForm> Mirt_EditMailForm;
