#pragma once
// The mail compose window: a recipient, a subject of at most 30 bytes and a
// text of several lines. One class serves four kinds of letter, each kind
// with its own slot: personal letters (replies and letters to the
// customer-service desk among them), letters to every member of the own
// organisation, to every member of the own sect, and confession letters.
// Sending archives the letter, sends the request of the window's kind and
// closes the window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class TMirt_Editor;
class TMirt_Memo;
class Twb_StageCtrl;

// The kinds of letter, numbered as the archived-letters list keeps them.
enum TMailKind : uint8_t { mkNone = 0, mkPersonal = 1, mkOrganisation = 2, mkSect = 3, mkConfession = 4 };

class TMirt_EditMailForm : public Twb_Form {
public:
  TMirt_EditMailForm();

  TMirt_Editor* FRecipientEdit = nullptr;
  TMirt_Editor* FSubjectEdit = nullptr;
  Twb_Button* FAddressButton = nullptr;
  Twb_Button* FSendButton = nullptr;
  Twb_Button* FCloseButton = nullptr;
  Twb_Button* FArchiveButton = nullptr;
  TMirt_Memo* FTextMemo = nullptr;
  Twb_ScrollButton* FThumb = nullptr;
  int32_t FBackground = -1;     // "bok006s" / "bok006"
  int32_t FFooterPicture = -1;  // "rea002"

  uint8_t FArchiveOpen = 0;      // 1 while its archived-letters list is open
  uint8_t FMultiRecipients = 0;  // the friend picker was opened from it
  std::vector<std::string> FArchiveSubjects;
  std::vector<std::string> FArchiveTexts;  // unscrambled

  // The slot that holds this window, mkNone for none.
  TMailKind Kind() const;

  // Archives the letter, sends the request of the window's kind and closes
  // the window; an archive that cannot be written ends the send before any
  // request, the window open with its text.
  void Send();
  // Empties the recipients and the kept text, clears the editors, hands the
  // window to the deferred release and clears all four slots; the pigeon
  // leaves the writing state.
  void Close();
  // The friend picker, for a personal letter only.
  void OpenAddressBook();
  // The archived letters: read the archive and open their list.
  void OpenArchive();
  void FocusSubject();
  void FocusText();

  // The memo's page and its thumb.
  void ScrollUp();
  void ScrollDown();
  void SyncThumb();
  void ThumbDragged();

  // The recipient's name on the editor, typing in it on or off, and the
  // subject, laid out.
  void SetRecipient(const std::string& Name, bool Typing);
  void SetSubject(const std::string& Subject, bool Typing);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MemoChanged() override { SyncThumb(); }

private:
  // The recipients as the send addresses them: the editor's text as one
  // name, or, once the friend picker was opened, the pieces closed by ",".
  std::vector<std::string> RecipientNames() const;
  // Sends the letter as a confession; a new confession without the item
  // and the money it needs only shows a notice.
  void SendConfession(const std::string& Subject, const std::vector<std::string>& Names,
                      const std::string& Block, const std::string& Letter);
};

// The four slots, each holding at most one compose window.
extern std::unique_ptr<TMirt_EditMailForm> PersonalMailForm;
extern std::unique_ptr<TMirt_EditMailForm> OrganisationMailForm;
extern std::unique_ptr<TMirt_EditMailForm> SectMailForm;
extern std::unique_ptr<TMirt_EditMailForm> ConfessionMailForm;
// The names picked in the friend picker, each followed by ",".
extern std::string MailRecipients;
// The text of the letter being sent; a compose window starts with it.
extern std::string MailSavedText;

// The interface picture of Name in the display variant: the simplified
// characters' variant carries an "s".
int32_t MailVariantPicture(const std::string& Name);
// A picture button of a mail window; a press runs Action.
Twb_Button* AddMailButton(Twb_Form* Parent, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                          int32_t Picture, TNotifyEvent Action);
// The square vertical scroll thumb of a mail window, of picture Picture,
// moving between MinPos and MaxPos.
Twb_ScrollButton* AddMailThumb(Twb_Form* Parent, int32_t Left, int32_t Top, int32_t Size, const char* Picture,
                               int32_t MinPos, int32_t MaxPos);

// The page of a mail memo and its thumb: a line up or down (the caret
// stays on its line; false at the end), the thumb at the page's share of
// its positions, the page from the dragged thumb.
bool MemoPageUp(TMirt_Memo& Memo);
bool MemoPageDown(TMirt_Memo& Memo);
void PlaceMemoThumb(const TMirt_Memo& Memo, Twb_ScrollButton& Thumb);
void MemoFromThumb(TMirt_Memo& Memo, const Twb_ScrollButton& Thumb);

// The window of a slot, made and registered when the slot is empty.
TMirt_EditMailForm& MailFormOf(TMailKind Kind);
// The window a slot holds, nullptr for none (or for mkNone).
TMirt_EditMailForm* MailFormIn(TMailKind Kind);
// Frees the compose windows, those the slots let go of, and the friend
// picker and archived-letters list.
void FreeMailForms();

// The pigeon's empty letter: the personal window with the recipient and the
// subject emptied (the text kept), the recipient focused.
void OpenPersonalMail();
// The new-letter button of the mail list: the same with the text cleared.
void OpenNewLetter();
// The command menu's letter to the customer-service desk: the recipient
// "客服中心" fixed, the address book and the archive off, the subject focused.
void OpenServiceDeskMail();
// The answer to the sect mail question: a new sect window to "全门派人员".
void OpenSectMail();
// The confession service: the confession window, subject "情人节告白信".
void OpenConfessionMail();

// What the confession letters ask of the confession board (events), set by
// its InstallSeams. Unset, the board lists nobody and holds no list.
// An entry posted by Poster to Addressed with its flag set.
extern bool (*ConfessionBoardListsPair)(const std::string& Poster, const std::string& Addressed);
// Empties the board's second list before the reply asks for it anew.
extern void (*ForgetConfessionList)();

// 152: kind 1 opens the organisation window, kind 2 refuses, kind 3 reports
// how many the letter reached.
void RecvOrgMassMail(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
