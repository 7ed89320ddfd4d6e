#pragma once
// The mail editor, at its least until mail is built: opened with a fixed
// recipient, it keeps the recipient and the texts it was opened with. Its
// fields, drawing and sending belong to mail's own work.
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class TMirt_EditMailForm : public Twb_Form {
public:
  void OpenTo(const std::string& Recipient, const std::string& Subject, const std::string& Text) {
    FRecipient = Recipient;
    FSubject = Subject;
    FText = Text;
    SetVisible(true);
  }
  std::string FRecipient, FSubject, FText;  // GB
};

// The pigeon's empty letter: the editor made and registered when absent,
// recipient and subject emptied, shown.
void OpenPersonalMail();

// Exists from its first opening.
extern std::unique_ptr<TMirt_EditMailForm> Mirt_EditMailForm;
