/*
 * Shows the letters held in MailRead and MailList in two windows and turns their buttons into
 * replies, deletions and scrolling. ShowMailLetter and ShowMailList make a window on first use and
 * refresh it afterwards, so the holder has to be filled before either is called. The global
 * pointers own the windows until Close hands one to MenuHandler for later disposal; a destructor
 * looks at its pointer to decide whether the holder goes too. Replies pass the sender and a
 * shortened subject to a compose form. In both windows the scroll position and the thumb are kept
 * in step by a pair of opposite conversions.
 */
#include "chat/mirt_mailwindows.h"

#include <algorithm>
#include <vector>

#include "chat/mirt_editmailform.h"
#include "chat/mirt_mail.h"
#include "chat/wb_birdbutton.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "text/CVCode.h"
#include "text/ChineseCharactersConvert.h"
#include "shell/wb_game.h"
#include "text/_DGL_DirtyWord.h"
#include "ui/wb_featurelists.h"
#include "ui/wb_memo.h"

std::unique_ptr<TMirt_ReadMailForm> ReadMailForm;
std::unique_ptr<TMirt_ListMailForm> ListMailForm;

// Each entry holds the lead byte in its high half, so the bytes A1 A3 are found as 0xA1A3. The
// entries are not in ascending order throughout, so a binary search would miss some.
const uint16_t SuspectCharTable[60] = {
    0xA0FF, 0xA140, 0xA144, 0xA14E, 0xA14F, 0xA152, 0xA1A3, 0xA1AB, 0xA1C6, 0xA1C8, 0xA1C9, 0xA1DF,
    0xA207, 0xA209, 0xA20A, 0xA220, 0xA258, 0xA3BB, 0xA3BC, 0xA3DE, 0xA3F8, 0xC6BF, 0xC6D9, 0xC73E,
    0xC73F, 0xC761, 0xC77B, 0xC803, 0xC81D, 0xF9FF, 0xFA40, 0xFA44, 0xFA4E, 0xFA4F, 0xFA52, 0xFAA3,
    0xFAAB, 0xFAC6, 0xFAC8, 0xFAC9, 0xFADF, 0xFB07, 0xFB09, 0xFB0A, 0xFB20, 0xFB58, 0xFCBB, 0xFCBC,
    0xFCDE, 0xFCF8, 0xFD1F, 0xFD39, 0xFFC4, 0xFFF9, 0xFFFA, 0xFFFF, 0xC858, 0xFD74, 0xFCAB, 0xFC61};

namespace {

// Counted in bytes and without the "Re:" put in front, so a reply subject has at most 30 bytes.
constexpr size_t ReplySubjectBytes = 27;
constexpr size_t ListSubjectBytes = 22, ListSenderBytes = 20;
// The six characters of the confession title at two GB bytes each; whatever follows them in the
// subject, such as padding, is not compared.
constexpr size_t ConfessionMarkBytes = 12;

// Without a filter object the text is shown unchanged.
std::string Filtered(const std::string& Text) { return DirtyWordFilter ? DirtyWordFilter->Filter(Text) : Text; }

Twb_Label* MakeLabel(Twb_Form* Parent, int32_t Left, int32_t Top, TColor565 Font, TColor565 Back) {
  auto* label = new Twb_Label(Parent);
  label->SetPosition(Left, Top);
  label->SetFontColor(Font);
  label->SetBackColor(Back);
  label->FTransparent = 1;
  return label;
}

// The name may stand anywhere in the sender, so a prefix or suffix around it still counts.
bool FromServiceDesk(const std::string& Sender) { return Sender.find(GB("客服中心")) != std::string::npos; }

std::string ReplySubject(const std::string& Subject) { return "Re:" + Subject.substr(0, ReplySubjectBytes); }

// A personal answer to Sender: the text cleared, the service-desk mark set
// for a letter of the service desk.
TMirt_EditMailForm& OpenPersonalReply(const std::string& Sender, const std::string& Subject) {
  TMirt_EditMailForm& form = MailFormOf(mkPersonal);
  form.FTextMemo->Clear();
  if (FromServiceDesk(Sender) && CommandForm) CommandForm->FMailToService = 1;
  form.SetRecipient(Sender, true);
  form.SetSubject(ReplySubject(Subject), true);
  return form;
}

}  // namespace

// --- The read window ----------------------------------------------------------------

TMirt_ReadMailForm::TMirt_ReadMailForm() {
  SetBounds(200, 60, 274, 315);
  FBackground = MailVariantPicture("bok006");
  FHeading = new TMirt_Image(this);
  FHeading->FPicture = MailVariantPicture("bok008");
  FHeading->SetBounds(27, 30, 80, 52);
  FSenderLabel = MakeLabel(this, 91, 31, 0xFFFF, 0x001F);
  FSubjectLabel = MakeLabel(this, 91, 63, 0x001F, 0);
  FReplyButton = AddMailButton(this, 79, 267, 48, 20, MailVariantPicture("bok001"), [this] { Reply(); });
  AddMailButton(this, 148, 267, 48, 20, MailVariantPicture("bok002"), [this] { Close(); });
  FTextMemo = new TMirt_Memo(this);
  FTextMemo->SetBounds(32, 101, 201, 153);
  FTextMemo->FReadOnly = 1;
  FThumb = AddMailThumb(this, 235, 111, 12, "scr005", 111, 233);
  // While dragged, the thumb moves the text; on release it is put back at the place that matches
  // the memo's position.
  FThumb->OnChange = [this] { ThumbDragged(); };
  FThumb->OnRelease = [this] { SyncThumb(); };
  AddMailButton(this, 234, 99, 12, 12, MenuPictureNumber("bok003"), [this] { ScrollUp(); });
  AddMailButton(this, 234, 245, 12, 12, MenuPictureNumber("bok004"), [this] { ScrollDown(); });
  // Comes last because it writes into the labels made above.
  ShowLetter();
}

TMirt_ReadMailForm::~TMirt_ReadMailForm() {
  // The slot is already null here when Close released it or reset() cleared it, as reset() empties
  // the pointer before deleting. If a new window was made before the old one's disposal, the slot
  // is filled and MailRead now serves that window, so it must stay.
  if (!ReadMailForm) MailRead.reset();
}

// The subject is filtered only for the label, while the text is overwritten in the holder itself.
// The memo is not touched here: ShowMailLetter copies the filtered text into it afterwards.
void TMirt_ReadMailForm::ShowLetter() {
  if (!MailRead || MailRead->FCount == 0) return;
  FSenderLabel->SetCaption(MarkNameEdges(MailRead->FNames[0]));
  FSubjectLabel->SetCaption(Filtered(MailRead->FSubjects[0]));
  MailRead->FTexts[0] = Filtered(MailRead->FTexts[0]);
}

std::string TMirt_ReadMailForm::MarkNameEdges(const std::string& Name) {
  std::string shown = Name;
  std::vector<size_t> starts;
  // Collects the start of each character, stepping two bytes from a byte of 0x80 or more, so a
  // trail byte is never taken for a character of its own. The cast matters because a plain char
  // may be signed and would then never reach 0x80.
  for (size_t i = 0; i < Name.size(); i += uint8_t(Name[i]) >= 0x80 ? 2 : 1) starts.push_back(i);
  const auto mark = [&](size_t At) {
    const uint8_t lead = uint8_t(Name[At]);
    if (lead < 0x80) {
      if (lead == 0 || lead == ' ') shown[At] = 0x0A;
    } else if (At + 1 < Name.size() && IsSuspectChar(lead, uint8_t(Name[At + 1]))) {
      shown[At] = char(0xA1);
      shown[At + 1] = char(0xB7);
    }
  };
  if (starts.empty()) return shown;
  mark(starts.front());
  // The last character counts only when it ends at the last byte.
  const size_t last = starts.back();
  const size_t end = last + (uint8_t(Name[last]) >= 0x80 ? 2 : 1);
  // For "ab" followed by A1 A3 the starts are 0, 1 and 2, the end is 4 and equals the size, so the
  // pair becomes A1 B7. For "ab" and a lone A1 the end would be 4 with a size of 3, and nothing is
  // marked. A name of one character was dealt with by the first call.
  if (last != starts.front() && end == Name.size()) mark(last);
  return shown;
}

bool TMirt_ReadMailForm::IsSuspectChar(uint8_t Lead, uint8_t Trail) {
  const uint16_t code = uint16_t(Lead << 8 | Trail);
  return std::find(std::begin(SuspectCharTable), std::end(SuspectCharTable), code) != std::end(SuspectCharTable);
}

void TMirt_ReadMailForm::Reply() {
  if (!MailRead || MailRead->FCount == 0) return;
  const std::string sender = MailRead->FNames[0], subject = MailRead->FSubjects[0];
  TMirt_EditMailForm* form;
  // compare() clamps the length, so a subject shorter than the mark, even an empty one, is simply
  // unequal and gets a personal reply.
  if (subject.compare(0, ConfessionMarkBytes, GB("情人节告白信")) == 0) {
    if (ForgetConfessionList) ForgetConfessionList();
    if (MsgSender) MsgSender->SendServiceDeskRequest(1);
    form = &MailFormOf(mkConfession);
    // The sender and subject came from the server in GB, as for any reply.
    form->SetRecipient(sender, false);
    form->SetSubject(ReplySubject(subject), false);
  } else {
    form = &OpenPersonalReply(sender, subject);
  }
  // Without a MenuHandler this destroys the window at once, and MailRead with it, so no member may
  // be used after it. The next line needs only the compose form and a global.
  Close();
  if (MenuHandler) MenuHandler->FocusControl(form->FTextMemo);
}

// Only the reading state 2 is changed, so a state set by another window survives. The slot test
// keeps a window that was already released from being disposed of twice.
void TMirt_ReadMailForm::Close() {
  // A letter read without the list leaves the reading state too.
  if (Twb_BirdButton* bird = MailBird(); bird && bird->FState == 2) bird->FState = ListMailForm ? 1 : 0;
  if (ReadMailForm.get() != this) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(ReadMailForm.release());
  else
    ReadMailForm.reset();
}

void TMirt_ReadMailForm::ScrollUp() {
  if (MemoPageUp(*FTextMemo)) SyncThumb();
}
void TMirt_ReadMailForm::ScrollDown() {
  if (MemoPageDown(*FTextMemo)) SyncThumb();
}
void TMirt_ReadMailForm::SyncThumb() { PlaceMemoThumb(*FTextMemo, *FThumb); }
void TMirt_ReadMailForm::ThumbDragged() { MemoFromThumb(*FTextMemo, *FThumb); }

void TMirt_ReadMailForm::Paint() { DrawMenuPicture(FBackground, FLeft, FTop, true); }

void TMirt_ReadMailForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // The background is drawn first so that the controls lie on top of it. FHovered is set before
  // the children run, so a value a child writes there replaces this one.
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- The mail list window -----------------------------------------------------------

TMirt_ListMailForm::TMirt_ListMailForm() {
  SetBounds(300, 60, 323, 186);
  FBackground = MailVariantPicture("bok015");
  FCountLabel = MakeLabel(this, 77, 29, 0xF800, 0);
  FUnreadLabel = MakeLabel(this, 77, 59, 0xF800, 0);
  FCloseButton = AddMailButton(this, 375, 20, 16, 16, MenuPictureNumber("cls002"), [this] { Close(); });
  AddMailButton(this, 109, 315, 48, 20, MailVariantPicture("bok009"), [this] { Reply(); });
  AddMailButton(this, 180, 315, 48, 20, MailVariantPicture("bok010"), [this] { DeleteMarked(); });
  FNewButton = AddMailButton(this, 251, 315, 48, 20, MailVariantPicture("bok011"), [this] { NewLetter(); });
  FLetters = new TMirt_ListBox(this);
  FLetters->SetAutoSize(false);
  FLetters->SetBounds(39, 116, 323, 186);
  FLetters->FPageRows = VisibleRows;
  AddMailButton(this, 362, 113, 12, 12, MenuPictureNumber("bok003"), [this] { ScrollUp(); });
  AddMailButton(this, 362, 292, 12, 12, MenuPictureNumber("bok004"), [this] { ScrollDown(); });
  FThumb = AddMailThumb(this, 364, 116, 10, "bok005", 126, 280);
  FThumb->OnChange = [this] { ThumbDragged(); };
  FThumb->OnRelease = [this] { SyncThumb(); };
  // Needs the list box and both count labels, so it follows their creation.
  Fill();
}

TMirt_ListMailForm::~TMirt_ListMailForm() {
  // The same slot test as in the read window, here guarding MailList against the late disposal of
  // an older window.
  if (!ListMailForm) MailList.reset();
}

void TMirt_ListMailForm::Fill() {
  FLetters->Clear();
  Twb_BirdButton* bird = MailBird();
  // Starts as all read and is cleared by the first unread letter, so an empty or absent list
  // counts as all read.
  if (bird) bird->FAllRead = 1;
  int32_t unread = 0;
  const int32_t count = MailList ? MailList->FCount : 0;
  for (int32_t i = 0; i < count; ++i) {
    const bool read = MailList->FReadFlags[size_t(i)] != 0;
    if (!read) {
      ++unread;
      if (bird) bird->FAllRead = 0;
    }
    // The subject and sender are cut first and filtered afterwards, so the filter sees only the
    // bytes meant for the row.
    FLetters->AddItem(" " + GB(read ? "已读" : "未读") + " " +
                      Filtered(MailList->FSubjects[size_t(i)].substr(0, ListSubjectBytes)) + "   " +
                      Filtered(MailList->FNames[size_t(i)].substr(0, ListSenderBytes)));
    // One flag per row keeps the row numbers of FLines, FFlags and MailList equal; DeleteMarked
    // uses one index for all of them.
    FLetters->FFlags.push_back("0");
  }
  FCountLabel->SetCaption(std::to_string(count));
  FUnreadLabel->SetCaption(std::to_string(unread));
}

void TMirt_ListMailForm::DeleteMarked() {
  std::vector<int32_t> marked;
  for (size_t i = 0; i < FLetters->FFlags.size(); ++i)
    if (FLetters->FFlags[i] == "1") marked.push_back(int32_t(i));
  // One byte carries each row: a marked row beyond 255 ends the delete.
  std::string rows;
  for (const int32_t row : marked) {
    // Checked for every marked row before anything is sent or removed, so a delete is never
    // carried out in part.
    if (row > 255) return;
    rows += char(row);
  }
  // Sent even when no row is marked, then with an empty row string.
  if (MsgSender) MsgSender->SendMailListChoice(rows);
  // Runs from the highest row down, because removing a letter shifts the later ones. With rows 0
  // and 2 marked, deleting 0 first would move letter 2 to row 1.
  for (auto it = marked.rbegin(); it != marked.rend(); ++it) {
    FLetters->FFlags[size_t(*it)] = "0";
    if (MailList) MailList->Delete(*it);
  }
  Fill();
}

void TMirt_ListMailForm::Reply() {
  const int32_t row = FLetters->FItemIndex;
  // Covers no selection (a negative index) as well as a row past the end of the holder.
  if (row < 0 || !MailList || row >= MailList->FCount) return;
  TMirt_EditMailForm& form = OpenPersonalReply(MailList->FNames[size_t(row)], MailList->FSubjects[size_t(row)]);
  if (MenuHandler) MenuHandler->FocusControl(form.FRecipientEdit);
}

void TMirt_ListMailForm::NewLetter() { OpenNewLetter(); }

void TMirt_ListMailForm::Close() {
  SetMailState(0);
  if (ListMailForm.get() != this) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(ListMailForm.release());
  else
    ListMailForm.reset();
}

void TMirt_ListMailForm::ScrollUp() {
  if (FLetters->FTopIndex < 1) return;
  FLetters->FTopIndex -= 1;
  SyncThumb();
}

void TMirt_ListMailForm::ScrollDown() {
  // With 12 rows the top row stops at 12 - 8 = 4; with 8 rows or fewer the limit is 0 or below and
  // nothing scrolls.
  if (FLetters->FTopIndex >= int32_t(FLetters->FLines.size()) - VisibleRows) return;
  FLetters->FTopIndex += 1;
  SyncThumb();
}

void TMirt_ListMailForm::SyncThumb() {
  const int32_t n = int32_t(FLetters->FLines.size());
  if (VisibleRows >= n) return;  // the thumb stays where it is
  // Maps the top row linearly onto the thumb's track. With 12 rows, a track of 126 to 280 and top
  // row 2 this gives 126 + 2 * 154 / 4 = 203. The return above keeps the divisor positive, and
  // multiplying first keeps the fraction until the end.
  FThumb->SetTop(FThumb->FMinPos + FLetters->FTopIndex * (FThumb->FMaxPos - FThumb->FMinPos) / (n - VisibleRows));
}

void TMirt_ListMailForm::ThumbDragged() {
  const int32_t n = int32_t(FLetters->FLines.size());
  const int32_t range = FThumb->FMaxPos - FThumb->FMinPos;
  // The reverse of SyncThumb, rounding down: with 12 rows a thumb at 203 gives 77 * 4 / 154 = 2,
  // one at 202 gives 1. On release SyncThumb then moves the latter to 164, the exact place of row
  // 1.
  FLetters->FTopIndex = VisibleRows < n && range > 0 ? (FThumb->FTop - FThumb->FMinPos) * (n - VisibleRows) / range : 0;
}

void TMirt_ListMailForm::Paint() { DrawMenuPicture(FBackground, FLeft, FTop, true); }

void TMirt_ListMailForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- Openers ------------------------------------------------------------------------

void ShowMailLetter() {
  if (!ReadMailForm) {
    ReadMailForm = std::make_unique<TMirt_ReadMailForm>();
    if (MenuHandler) MenuHandler->AddForm(ReadMailForm.get());
  } else {
    ReadMailForm->ShowLetter();
  }
  // Must follow ShowLetter, which the constructor or the refresh above has run, so that the memo
  // gets the filtered text. MailRead has to hold a letter here.
  ReadMailForm->FTextMemo->SetText(MailRead->FTexts[0]);
  ReadMailForm->SyncThumb();
  if (MenuHandler) MenuHandler->FocusControl(ReadMailForm.get());
  SetMailState(2);
}

void ShowMailList() {
  if (!ListMailForm) {
    ListMailForm = std::make_unique<TMirt_ListMailForm>();
    if (MenuHandler) MenuHandler->AddForm(ListMailForm.get());
  }
  // A new window was already filled by its constructor; Fill clears the rows first, so the second
  // run adds no duplicates.
  ListMailForm->Fill();
  if (MenuHandler) MenuHandler->FocusControl(ListMailForm.get());
  SetMailState(1);
}

void FreeMailWindows() {
  // The forms leave the handler before they are destroyed, so it keeps no pointer to a freed
  // window. The casts give both list elements the same type, which the braced list needs.
  for (Twb_Form* form : {static_cast<Twb_Form*>(ReadMailForm.get()), static_cast<Twb_Form*>(ListMailForm.get())})
    if (form && MenuHandler) MenuHandler->RemoveForm(form);
  ReadMailForm.reset();
  ListMailForm.reset();
}
