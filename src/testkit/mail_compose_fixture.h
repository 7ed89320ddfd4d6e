#pragma once
// `MailCompose`: the compose window on the mail windows' fixture, a letter
// written and the one request it sends.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "chat/pelk_mailpickers.h"
#include "net/wb_netcommon.h"
#include "platform/errors.h"
#include "social/sect/sect_mail.h"
#include "testkit/mail_bodies.h"
#include "testkit/mail_windows_fixture.h"
#include "testkit/table_writers.h"
#include "text/CVCode.h"
#include "text/CommonIni.h"

class MailCompose : public MailWindowsFixture {
protected:
  // The personal window with a recipient text, a subject and typed text.
  TMirt_EditMailForm& Write(const std::string& Recipient, const std::string& Subject, const std::string& Text,
                            TMailKind Kind = mkPersonal) {
    TMirt_EditMailForm& form = MailFormOf(Kind);
    form.FRecipientEdit->SetText(Recipient);
    form.FSubjectEdit->SetText(Subject);
    Type(*form.FTextMemo, Text);
    return form;
  }
  // The one request sent, checked to end in the letter of Subject and Text.
  std::string SentLetterRequest(const std::string& Subject, const std::string& Text) {
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(sent.size(), 1u);
    if (sent.size() != 1) return {};
    const std::string letter = MailBodies::Padded(Subject) + Text + " " + "  ";
    const size_t at = sent[0].find(letter);
    EXPECT_NE(at, std::string::npos) << sent[0];
    EXPECT_EQ(sent[0].back(), ' ');
    return at == std::string::npos ? std::string() : sent[0].substr(0, at);
  }
};
