#pragma once
// `MailWindows`: the read and list windows on the mail windows' fixture,
// letters received and a press on a row of the list.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "testkit/mail_bodies.h"
#include "testkit/mail_windows_fixture.h"
#include "text/CVCode.h"
#include "ui/wb_featurelists.h"

class MailWindows : public MailWindowsFixture {
protected:
  void TwoLetters() {
    Receive(62, MailBodies::ListRecord(GB("甲一"), 0, MailBodies::Padded("one")) + MailBodies::ListRecord(GB("乙二"), 1, MailBodies::Padded("two")));
  }
  void ALetter(const std::string& Sender, const std::string& Subject, const std::string& Text = "text  ") {
    Receive(70, MailBodies::LetterRecord(Sender, Subject, Text));
  }
  // A press on row Row of the list box: in its mark column or on its text.
  void PressRow(int32_t Row, bool Mark) {
    TMirt_ListBox& box = *ListMailForm->FLetters;
    const TPoint origin = ListMailForm->GetClientOrigin();
    const int32_t y = origin.Y + box.FTop + 10 + (Row - box.FTopIndex) * box.FLineHeight + 2;
    box.MouseDown(0, origin.X + box.FLeft + (Mark ? 5 : 45), y);
  }
};
