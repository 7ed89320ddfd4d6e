#pragma once
// The mailbox the server keeps, shown: the mail list window lists the
// letters of the last mail list with their read state, marks letters for
// deletion, opens or answers one and starts a new letter; the read window
// shows one letter and answers it. Their data are the letter holders
// MailList and MailRead.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class TMirt_ListBox;
class TMirt_Memo;
class TMirt_Image;

// The two-byte characters (lead byte first) a shown name may not begin or
// end with; other subsystems' name checks use the same table.
extern const uint16_t SuspectCharTable[60];

class TMirt_ReadMailForm : public Twb_Form {
public:
  // Made for letter 0 of MailRead: its sender and subject shown, its text
  // replaced by its filtered form.
  TMirt_ReadMailForm();
  // Frees MailRead when no other read window took the slot.
  ~TMirt_ReadMailForm() override;

  TMirt_Image* FHeading = nullptr;
  Twb_Label* FSenderLabel = nullptr;
  Twb_Label* FSubjectLabel = nullptr;
  Twb_Button* FReplyButton = nullptr;
  TMirt_Memo* FTextMemo = nullptr;
  Twb_ScrollButton* FThumb = nullptr;
  int32_t FBackground = -1;

  // Sender, subject and letter 0's text again from MailRead.
  void ShowLetter();
  // A confession letter is answered as a confession, any other as a
  // personal letter; the read window closes.
  void Reply();
  // Released at the next flush; the pigeon goes back to the list's state
  // when a list window is open, else to idle.
  void Close();

  // Name with a blank or NUL first or last byte shown as 0x0A, and a
  // suspect first or last character as A1 B7; the middle never changes.
  static std::string MarkNameEdges(const std::string& Name);
  static bool IsSuspectChar(uint8_t Lead, uint8_t Trail);

  void ScrollUp();
  void ScrollDown();
  void SyncThumb();
  void ThumbDragged();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MemoChanged() override { SyncThumb(); }
};

class TMirt_ListMailForm : public Twb_Form {
public:
  static constexpr int32_t VisibleRows = 8;

  TMirt_ListMailForm();
  // Frees MailList when no other list window took the slot.
  ~TMirt_ListMailForm() override;

  Twb_Label* FCountLabel = nullptr;
  Twb_Label* FUnreadLabel = nullptr;
  Twb_Button* FCloseButton = nullptr;
  Twb_Button* FNewButton = nullptr;
  TMirt_ListBox* FLetters = nullptr;
  Twb_ScrollButton* FThumb = nullptr;
  int32_t FBackground = -1;

  // A row per letter of MailList ("已读" / "未读", subject, sender), none
  // marked or selected; the counts shown; the pigeon's all-read flag set.
  void Fill();
  // Deletes the marked rows on the server and from MailList, then fills.
  void DeleteMarked();
  // The selected letter answered in the personal compose window.
  void Reply();
  void NewLetter();
  void Close();

  void ScrollUp();
  void ScrollDown();
  void SyncThumb();
  void ThumbDragged();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};

extern std::unique_ptr<TMirt_ReadMailForm> ReadMailForm;
extern std::unique_ptr<TMirt_ListMailForm> ListMailForm;

// The read window for the letter MailRead holds: made and registered when
// absent, else refreshed; focused, the pigeon reading.
void ShowMailLetter();
// The list window for MailList: made and registered when absent, filled,
// focused, the pigeon in the list's state.
void ShowMailList();
// Frees both windows (the end of the world stage).
void FreeMailWindows();
