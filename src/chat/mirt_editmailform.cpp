/*
 * Runs the letter-writing windows, from opening them to sending the letter and letting the window
 * go. One class serves four kinds of letter: the slot that holds a window decides its kind, and
 * the Open functions fill and lock its fields to suit. Send builds the letter, archives a copy,
 * picks the request by kind and ends in Close. Close empties all the slots, so the kind has to be
 * read before it. MailRecipients and MailSavedText are shared by the windows, and closing one
 * window clears both.
 */
#include "chat/mirt_editmailform.h"

#include <algorithm>
#include <vector>

#include "chat/mirt_mail.h"
#include "chat/notice.h"
#include "chat/pelk_mailpickers.h"
#include "chat/wb_birdbutton.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role_type.h"
#include "shell/message_body.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_memo.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"

std::unique_ptr<TMirt_EditMailForm> PersonalMailForm;
std::unique_ptr<TMirt_EditMailForm> OrganisationMailForm;
std::unique_ptr<TMirt_EditMailForm> SectMailForm;
std::unique_ptr<TMirt_EditMailForm> ConfessionMailForm;
std::string MailRecipients;
std::string MailSavedText;
// May be null; SendConfession then takes the pair as not listed.
bool (*ConfessionBoardListsPair)(const std::string& Poster, const std::string& Addressed) = nullptr;
void (*ForgetConfessionList)() = nullptr;

namespace {

constexpr int32_t ThumbMinPos = 111, ThumbMaxPos = 233;
constexpr uint16_t ConfessionItem = 37280;
constexpr uint32_t ConfessionMoney = 100000;
// A confession answer's subject begins with these 15 bytes.
constexpr size_t ConfessionAnswerPrefix = 15;

// Windows a close let go of from their slots: they stay open and send as
// personal letters, and free themselves when closed.
std::vector<std::unique_ptr<TMirt_EditMailForm>> UnslottedMailForms;

// The order must match TMailKind: Kind() returns the index plus 1 and MailFormOf looks up Kind -
// 1, so mkPersonal is 1 and mkConfession 4.
std::unique_ptr<TMirt_EditMailForm>* const Slots[] = {&PersonalMailForm, &OrganisationMailForm,
                                                      &SectMailForm, &ConfessionMailForm};

TMirt_Editor* MakeEditor(Twb_Form* Parent, int32_t Left, int32_t Top, int32_t Width, int32_t MaxLength) {
  auto* editor = new TMirt_Editor(Parent);
  editor->SetBounds(Left, Top, Width, 20);
  editor->SetMaxLength(MaxLength);
  editor->SetFontColor(0x001F);
  editor->SetBackColor(0);
  editor->FTransparent = 1;
  return editor;
}

void LeaveWritingState() {
  Twb_BirdButton* bird = MailBird();
  // Only state 3, which OpenGroupMail sets, is undone; a pigeon in another state is left as it is.
  if (bird && bird->FState == 3) bird->FState = 0;
}

void Focus(Twb_GrBasic* Control) {
  if (MenuHandler) MenuHandler->FocusControl(Control);
}

}  // namespace

int32_t MailVariantPicture(const std::string& Name) {
  // On a simplified display "bok006" becomes "bok006s"; otherwise the plain name is looked up.
  return MenuPictureNumber(IsSimplifiedChinese(false) ? Name + "s" : Name);
}

Twb_Button* AddMailButton(Twb_Form* Parent, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                          int32_t Picture, TNotifyEvent Action) {
  auto* button = new Twb_Button(Parent);
  button->FPicture = Picture;
  button->SetBounds(Left, Top, Width, Height);
  // The action runs as the mouse button goes down, inside the button's own handler, which is why
  // Close must not free its window on the spot.
  button->OnMouseDown = std::move(Action);
  return button;
}

Twb_ScrollButton* AddMailThumb(Twb_Form* Parent, int32_t Left, int32_t Top, int32_t Size, const char* Picture,
                               int32_t MinPos, int32_t MaxPos) {
  auto* thumb = new Twb_ScrollButton(Parent);
  thumb->FPicture = MenuPictureNumber(Picture);
  thumb->FOrientation = 1;
  thumb->SetBounds(Left, Top, Size, Size);
  thumb->SetMinPos(MinPos);
  thumb->SetMaxPos(MaxPos);
  return thumb;
}

TMirt_EditMailForm::TMirt_EditMailForm() {
  SetBounds(400, 60, 274, 315);
  FBackground = MailVariantPicture("bok006");
  FFooterPicture = MenuPictureNumber("rea002");
  FRecipientEdit = MakeEditor(this, 89, 31, 128, 16);
  // Enter leads from the recipient to the subject, and from there to the text.
  FRecipientEdit->OnEnter = [this](uint16_t&, uint8_t) { FocusSubject(); };
  FSubjectEdit = MakeEditor(this, 89, 63, 155, 30);
  FSubjectEdit->OnEnter = [this](uint16_t&, uint8_t) { FocusText(); };
  FAddressButton = AddMailButton(this, 221, 32, 24, 24, MenuPictureNumber("scr003"), [this] { OpenAddressBook(); });
  FSendButton = AddMailButton(this, 45, 267, 48, 20, MailVariantPicture("bok007"), [this] { Send(); });
  FCloseButton = AddMailButton(this, 113, 267, 48, 20, MailVariantPicture("bok002"), [this] { Close(); });
  FArchiveButton = AddMailButton(this, 181, 267, 48, 20, MailVariantPicture("rea001"), [this] { OpenArchive(); });
  FTextMemo = new TMirt_Memo(this);
  FTextMemo->SetBounds(32, 101, 201, 153);
  FThumb = AddMailThumb(this, 235, ThumbMinPos, 12, "bok005", ThumbMinPos, ThumbMaxPos);
  FThumb->OnChange = [this] { ThumbDragged(); };
  // A drag can stop between two line positions; on release the thumb snaps to the place that
  // belongs to the top line reached.
  FThumb->OnRelease = [this] { SyncThumb(); };
  AddMailButton(this, 234, 99, 12, 12, MenuPictureNumber("bok003"), [this] { ScrollUp(); });
  AddMailButton(this, 234, 245, 12, 12, MenuPictureNumber("bok004"), [this] { ScrollDown(); });
  // A new window starts with the shared saved text, so an opener that wants an empty letter has to
  // clear the memo itself.
  FTextMemo->SetText(ToDisplayText(MailSavedText));
}

TMailKind TMirt_EditMailForm::Kind() const {
  for (size_t i = 0; i < 4; ++i)
    if (Slots[i]->get() == this) return TMailKind(i + 1);
  // A window held aside by another window's Close is in no slot and ends here.
  return mkNone;
}

void TMirt_EditMailForm::SetRecipient(const std::string& Name, bool Typing) {
  FRecipientEdit->SetText(Name);
  FRecipientEdit->FInputEnabled = Typing ? 1 : 0;
  FRecipientEdit->Layout();
}

void TMirt_EditMailForm::SetSubject(const std::string& Subject, bool Typing) {
  FSubjectEdit->SetText(Subject);
  FSubjectEdit->FInputEnabled = Typing ? 1 : 0;
  FSubjectEdit->Layout();
}

void TMirt_EditMailForm::FocusSubject() { Focus(FSubjectEdit); }
void TMirt_EditMailForm::FocusText() { Focus(FTextMemo); }

std::vector<std::string> TMirt_EditMailForm::RecipientNames() const {
  const std::string& text = FRecipientEdit->FText;
  // Without the address book the whole field is one name, commas included, and an empty field
  // still gives one empty name.
  if (!FMultiRecipients) return {text};
  std::vector<std::string> names;
  size_t start = 0;
  // Each name has to end in a comma: "A,B," gives A and B, while text after the last comma is not
  // taken.
  for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
    names.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return names;
}

void TMirt_EditMailForm::Send() {
  // One-byte lengths carry at most 255 names of at most 255 bytes: a
  // recipient list beyond that is not sent, and nothing else changes.
  std::string block;
  const std::vector<std::string> names = RecipientNames();
  // This check stands before the clearing below, so a refused list leaves the shared texts and the
  // window untouched.
  if (!MailRecipientBlock(names, block)) return;
  MailRecipients.clear();
  MailSavedText.clear();
  std::string subject = FSubjectEdit->FText;
  // The client's own texts and the names it holds are GB already: the BIG5
  // table would turn them into other characters on the simplified display.
  if (subject.empty()) subject = GB("无标题");
  subject = PadMailSubject(subject);
  const std::string text = JoinMemoLines(FTextMemo->FLines);
  // If the archive write fails, Close is not reached and this copy stays for a window made later.
  MailSavedText = text;
  try {
    // The archive comes before the request, so no letter goes out without its copy being written.
    ArchiveSentLetter(subject, text + " ");
  } catch (const EInOutError&) {
    return;  // nothing sent, the window keeps its text
  }
  const std::string letter =
      MailLetterBytes(subject, text, DateTimeToDisplayText(EncodeDateTime(CurrentClock().Now())));
  const TMailKind kind = Kind();
  if (MsgSender) {
    // The organisation, sect and service desk requests carry the letter alone; only the personal
    // and confession paths pass the recipient block. A window held aside has kind mkNone and so
    // falls through to the last two branches.
    if (kind == mkOrganisation) {
      MsgSender->SendFamily55(letter);
    } else if (kind == mkSect) {
      MsgSender->SendFactionCommand(14, letter);
    } else if (kind == mkConfession) {
      SendConfession(subject, names, block, letter);
    } else if (CommandForm && CommandForm->FMailToService) {
      MsgSender->SendMailBox03(letter);
      // The mark covers one letter; left set, it would send the next personal letter to the
      // service desk too.
      CommandForm->FMailToService = 0;
    } else {
      MsgSender->SendMail(block, letter);
    }
  }
  // This must stay the last step: without a MenuHandler the window is destroyed as Close returns,
  // so no member may be touched after it.
  Close();
}

// Uses MsgSender unchecked, so it may be called only where Send has already tested it.
void TMirt_EditMailForm::SendConfession(const std::string& Subject, const std::vector<std::string>& Names,
                                        const std::string& Block, const std::string& Letter) {
  const std::string answerPrefix = "Re:" + GB("情人节告白信");
  // "Re:" is 3 bytes and the six GB characters are 12, together the 15 compared. Looking only at
  // the prefix lets the padding behind the subject pass.
  if (Subject.compare(0, ConfessionAnswerPrefix, answerPrefix, 0, ConfessionAnswerPrefix) == 0) {
    const std::string poster = Names.empty() ? std::string() : Names[0];
    // The extra request goes out first, unless the board already lists this poster with the
    // player's own name.
    if (!(ConfessionBoardListsPair && ConfessionBoardListsPair(poster, OwnManName()))) MsgSender->SendServiceDesk02(2);
    MsgSender->SendMail(Block, Letter);
    return;
  }
  // The conditions are tested before either request, so a refused confession sends nothing. Money
  // of exactly 100000 is enough; 99999 is not.
  if (!OwnRole || !OwnRoleCompareItemCount(ConfessionItem, 0, 1) ||
      OwnRoleMoney() < ConfessionMoney) {
    Notice(GB("您的条件不符合，请参考月老的刊登告白教学。"));
    return;
  }
  MsgSender->SendServiceDesk02(1);
  MsgSender->SendMail(Block, Letter);
}

void TMirt_EditMailForm::Close() {
  MailRecipients.clear();
  MailSavedText.clear();
  FRecipientEdit->Clear();
  FTextMemo->Clear();
  // The window itself goes at the next flush; the others the slots held
  // stay open, held aside.
  std::unique_ptr<TMirt_EditMailForm> self;
  // Closing the personal window while the organisation window is open moves the latter to
  // UnslottedMailForms, and the next MailFormOf call for that kind makes a new window.
  for (auto* slot : Slots) {
    if (!*slot) continue;
    if (slot->get() == this)
      self = std::move(*slot);
    else
      UnslottedMailForms.push_back(std::move(*slot));
  }
  // A window held aside earlier is found here instead. The erase invalidates the iterator, so the
  // loop has to stop at once.
  for (auto it = UnslottedMailForms.begin(); it != UnslottedMailForms.end(); ++it)
    if (it->get() == this) {
      self = std::move(*it);
      UnslottedMailForms.erase(it);
      break;
    }
  // Ownership passes to the handler, which frees the window later; Close usually runs from a
  // button of this very window, which must outlive the call.
  if (self && MenuHandler) MenuHandler->DisposeForm(self.release());
  LeaveWritingState();
  if (CommandForm) CommandForm->FMailToService = 0;
}

void TMirt_EditMailForm::OpenAddressBook() {
  // Only the window in the personal slot may pick friends, and only one picker is open at a time.
  if (Kind() != mkPersonal || FriListForm) return;
  FRecipientEdit->FInputEnabled = 0;
  // From here RecipientNames splits the field at commas; typing is off so the list comes from the
  // picker alone.
  FMultiRecipients = 1;
  FriListForm = std::make_unique<Tpelk_FriListForm>();
  if (MenuHandler) MenuHandler->AddForm(FriListForm.get());
  FriListForm->Fill();
}

void TMirt_EditMailForm::OpenArchive() {
  FArchiveOpen ^= 1;
  std::vector<TArchivedLetter> letters;
  try {
    letters = ReadMailArchive();
  } catch (const EInOutError&) {
    letters.clear();  // an unreadable archive lists nothing
  }
  FArchiveSubjects.clear();
  FArchiveTexts.clear();
  // Both lists grow in step, so one index finds a letter's subject and its text.
  for (const TArchivedLetter& letter : letters) {
    FArchiveSubjects.push_back(letter.Subject);
    FArchiveTexts.push_back(letter.Text);
  }
  const TMailKind kind = Kind();
  if (MailListForm || kind == mkNone) return;
  MailListForm = std::make_unique<Tpelk_MailListForm>();
  if (MenuHandler) MenuHandler->AddForm(MailListForm.get());
  MailListForm->Fill(kind);
}

void TMirt_EditMailForm::ScrollUp() {
  if (MemoPageUp(*FTextMemo)) SyncThumb();
}

void TMirt_EditMailForm::ScrollDown() {
  if (MemoPageDown(*FTextMemo)) SyncThumb();
}

void TMirt_EditMailForm::SyncThumb() { PlaceMemoThumb(*FTextMemo, *FThumb); }
void TMirt_EditMailForm::ThumbDragged() { MemoFromThumb(*FTextMemo, *FThumb); }

// Moves the view by one line, not a page, and returns false at the top so that the caller leaves
// the thumb alone.
bool MemoPageUp(TMirt_Memo& Memo) {
  if (Memo.FTopLine <= 0) return false;
  Memo.FTopLine -= 1;
  Memo.FCaretRow += 1;  // the caret stays on its line
  return true;
}

bool MemoPageDown(TMirt_Memo& Memo) {
  // With 19 lines and 9 rows the top line runs from 0 to 10. A text shorter than the view gives a
  // negative limit and never scrolls.
  if (Memo.FTopLine >= Memo.FLineCount - Memo.FRowsPerPage) return false;
  Memo.FTopLine += 1;
  // The caret row counts from the top line, so it may turn negative once its line has scrolled out
  // above.
  Memo.FCaretRow -= 1;
  return true;
}

void PlaceMemoThumb(const TMirt_Memo& Memo, Twb_ScrollButton& Thumb) {
  const int32_t n = Memo.FLineCount, v = Memo.FRowsPerPage;
  const int32_t range = Thumb.FMaxPos - Thumb.FMinPos;
  Thumb.SetTop(v >= n ? Thumb.FMinPos : Thumb.FMinPos + Memo.FTopLine * range / (n - v));
}

void MemoFromThumb(TMirt_Memo& Memo, const Twb_ScrollButton& Thumb) {
  const int32_t n = Memo.FLineCount, v = Memo.FRowsPerPage;
  const int32_t range = Thumb.FMaxPos - Thumb.FMinPos;
  // Nothing to scroll, or a thumb without travel; the second test also guards the division below.
  if (v >= n || range <= 0) {
    Memo.FTopLine = 0;
    return;
  }
  const int32_t old = Memo.FTopLine;
  // In the same text a thumb at 150 gives 39 * 10 / 122 = 3, rounded down; releasing it there
  // moves it to 111 + 3 * 122 / 10 = 147.
  Memo.FTopLine = (Thumb.FTop - Thumb.FMinPos) * (n - v) / range;
  Memo.FCaretRow += old - Memo.FTopLine;
}

void TMirt_EditMailForm::Paint() {
  DrawMenuPicture(FBackground, FLeft, FTop, true);
  DrawMenuPicture(FFooterPicture, FLeft + 18, FTop + 255, true);
}

void TMirt_EditMailForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// Returns the slot's window, making and registering it when the slot is empty. Kind must be one of
// the four letter kinds, since mkNone would index before the array.
TMirt_EditMailForm& MailFormOf(TMailKind Kind) {
  std::unique_ptr<TMirt_EditMailForm>& slot = *Slots[Kind - 1];
  if (!slot) {
    slot = std::make_unique<TMirt_EditMailForm>();
    if (MenuHandler) MenuHandler->AddForm(slot.get());
  }
  return *slot;
}

// Looks without creating: an empty slot, mkNone or a value out of range gives null.
TMirt_EditMailForm* MailFormIn(TMailKind Kind) {
  return Kind >= mkPersonal && Kind <= mkConfession ? Slots[Kind - 1]->get() : nullptr;
}

// The handler holds plain pointers to windows owned here, so each is taken off its list before
// being freed.
void FreeMailForms() {
  for (auto* slot : Slots) {
    if (*slot && MenuHandler) MenuHandler->RemoveForm(slot->get());
    slot->reset();
  }
  for (auto& form : UnslottedMailForms)
    if (MenuHandler) MenuHandler->RemoveForm(form.get());
  UnslottedMailForms.clear();
  if (FriListForm && MenuHandler) MenuHandler->RemoveForm(FriListForm.get());
  FriListForm.reset();
  if (MailListForm && MenuHandler) MenuHandler->RemoveForm(MailListForm.get());
  MailListForm.reset();
}

// Leaves the memo alone, so a text already in the window or restored by the constructor stays.
void OpenPersonalMail() {
  TMirt_EditMailForm& form = MailFormOf(mkPersonal);
  form.SetRecipient(std::string(), true);
  form.SetSubject(std::string(), true);
  Focus(form.FRecipientEdit);
}

void OpenNewLetter() {
  TMirt_EditMailForm& form = MailFormOf(mkPersonal);
  form.FTextMemo->Clear();
  OpenPersonalMail();
}

void OpenServiceDeskMail() {
  // Makes Send use the service desk request; sending or closing takes the mark off again.
  if (CommandForm) CommandForm->FMailToService = 1;
  TMirt_EditMailForm& form = MailFormOf(mkPersonal);
  form.SetRecipient(GB("客服中心"), false);
  form.SetSubject(std::string(), true);
  form.FAddressButton->SetEnabled(false);
  form.FArchiveButton->SetEnabled(false);
  Focus(form.FSubjectEdit);
}

namespace {

// The organisation and sect windows: the text cleared, the recipient fixed
// and disabled, the subject empty and focused, the pigeon writing.
void OpenGroupMail(TMirt_EditMailForm& Form, const char* Recipient) {
  Form.FTextMemo->Clear();
  Form.SetRecipient(GB(Recipient), true);
  Form.FRecipientEdit->SetEnabled(false);
  Form.SetSubject(std::string(), true);
  Focus(Form.FSubjectEdit);
  SetMailState(3);
}

}  // namespace

void OpenSectMail() {
  // Always a new window; one the slot held before stays open, held aside.
  if (SectMailForm) UnslottedMailForms.push_back(std::move(SectMailForm));
  OpenGroupMail(MailFormOf(mkSect), "全门派人员");
}

void OpenConfessionMail() {
  TMirt_EditMailForm& form = MailFormOf(mkConfession);
  form.SetRecipient(std::string(), true);
  // The subject is GB for every reader: the reply's reader recognises a
  // confession by these very bytes, and a BIG5 look-up of GB text would
  // garble it.
  form.SetSubject(GB("情人节告白信"), false);
  Focus(form.FRecipientEdit);
}

void RecvOrgMassMail(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  // Byte 0 is the kind and the four bytes from byte 1 a number: a cost for kinds 1 and 2, a count
  // of people for kind 3. Other kinds do nothing.
  const uint8_t kind = BodyByte(Body, 0);
  const int32_t amount = BodyInt32(Body, 1);
  // Rejected before the kind is looked at, so a bad message opens no window and shows no notice.
  if (amount < 0) throw ERangeError("negative organisation mail amount");
  const std::string figure = std::to_string(amount);
  if (kind == 1) {
    // Unlike the sect letter, this reuses a window still in its slot and clears its text.
    OpenGroupMail(MailFormOf(mkOrganisation), "全组织人员");
    Notice(GB("寄信给全组织人员，共需花费：") + figure);
  } else if (kind == 2) {
    Notice(GB("组织里的钱不够，需花费：") + figure);
    LeaveWritingState();
  } else if (kind == 3) {
    Notice(GB("已经成功寄给") + figure + GB("人"));
  }
}
