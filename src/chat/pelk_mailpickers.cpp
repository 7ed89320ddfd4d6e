/*
 * Runs two modal pick windows for the mail editors: one toggles friends in the recipient list, the
 * other loads an archived letter into the editor's memo. MailRecipients, where a "," closes each
 * name, is the record of who is picked; FriendMarks only mirrors it by row and is rebuilt in Fill.
 * The archive window remembers the mail kind rather than the form and looks the form up at each
 * use, so it draws and answers clicks only while that form exists with its archive open.
 */
#include "chat/pelk_mailpickers.h"

#include <algorithm>

#include "chat/modal_forms.h"
#include "platform/gb_text.h"
#include "shell/wb_gameset.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_memo.h"

std::vector<uint8_t> FriendMarks;
std::string ArchiveText;
std::unique_ptr<Tpelk_FriListForm> FriListForm;
std::unique_ptr<Tpelk_MailListForm> MailListForm;

namespace {

using ChatForms::ShowModal;

constexpr TColor565 TitleColour = 0x07FF, Highlight = 0xFFE0, Plain = 0xFFFF;

// Both windows: place, frame, background, track, and the close, arrow and
// thumb parts at the places each gives (client coordinates).
void LayOut(TDorv_ScrollForm& Form, int32_t& Background, int32_t UpTop, int32_t ThumbTop, int32_t MinPos,
            int32_t MaxPos) {
  // The bounds come first because the down arrow is placed from FHeight: 350 - 32 = 318.
  Form.SetBounds(290, 85, 260, 350);
  Background = MenuPictureNumber("add010");
  Form.FTrackPicture = MenuPictureNumber("scr004");
  Form.FCloseButton->SetBounds(223, 5, 16, 16);
  Form.FUpButton->FPicture = MenuPictureNumber("scr007");
  Form.FUpButton->SetBounds(230, UpTop, 12, 12);
  Form.FDownButton->FPicture = MenuPictureNumber("scr008");
  Form.FDownButton->SetBounds(230, Form.FHeight - 32, 12, 12);
  Form.FThumb->FPicture = MenuPictureNumber("scr005");
  Form.FThumb->SetBounds(231, ThumbTop, 10, 10);
  Form.FThumb->SetMinPos(MinPos);
  Form.FThumb->SetMaxPos(MaxPos);
  Form.FVisibleRows = Tpelk_FriListForm::PageRows;
}

void DrawTitle(const Twb_Form& Form, const char* Title) {
  DrawControlText(2, Form.FLeft + 76, Form.FTop + 15, 0, TitleColour, 0, 224, 20, GB(Title), true);
}

// An entry of Name in a recipient text: at Start, closed by a ",".
bool EntryAt(const std::string& Text, size_t Start, const std::string& Name) {
  // The comma test keeps a name from matching the start of a longer one: in "Ann,Bobby," the name
  // Bob fits at 4 but is followed by "b". The length test before it keeps the index inside the
  // text.
  return Text.compare(Start, Name.size(), Name) == 0 && Start + Name.size() < Text.size() &&
         Text[Start + Name.size()] == ',';
}

}  // namespace

// --- The friend picker --------------------------------------------------------------

Tpelk_FriListForm::Tpelk_FriListForm() {
  FriendMarks.clear();
  LayOut(*this, FBackground, 60, 78, 78, FHeight - 50);
}

void Tpelk_FriListForm::Fill() {
  FNames = GameSet ? GameSet->FFriendNames : std::vector<std::string>();
  // A friend picked at an earlier opening is still among the recipients:
  // its row starts marked, so a click on it removes it.
  FriendMarks.assign(FNames.size(), 0);
  // RemoveName returns its text unchanged when the name is not in it, so a difference means the
  // friend is picked. Empty names are skipped because one would match a lone ",".
  for (size_t i = 0; i < FNames.size(); ++i)
    if (!FNames[i].empty() && RemoveName(MailRecipients, FNames[i]) != MailRecipients) FriendMarks[i] = 1;
  FRowCount = int32_t(FNames.size());
  FShownRows = FRowCount < FTopRow + PageRows ? FRowCount : PageRows;
  SyncThumb();
  ShowModal(*this);
}

std::string Tpelk_FriListForm::RemoveName(const std::string& Text, const std::string& Name) {
  // Only the starts of entries are tried, so Ann is not found inside "JoAnn,". Taking Bob out of
  // "Ann,Bob,Cat," matches at 4 and joins "Ann," to the text from 8 on, "Cat,".
  for (size_t start = 0; start < Text.size();) {
    if (EntryAt(Text, start, Name)) return Text.substr(0, start) + Text.substr(start + Name.size() + 1);
    const size_t comma = Text.find(',', start);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return Text;
}

void Tpelk_FriListForm::Close() {
  // FriListForm owns this window, so the lines after this one use globals only and no members.
  DisposeFormSlot(FriListForm, this);
  if (PersonalMailForm) {
    TMirt_Editor& editor = *PersonalMailForm->FRecipientEdit;
    // The recipient field takes typing only while it is empty; once it holds picked names they are
    // changed through this window.
    editor.FInputEnabled = editor.FText.empty() ? 1 : 0;
  }
}

TRect Tpelk_FriListForm::RowRect(int32_t Row) const {
  // Rows are 21 pixels apart and 16 high, so row 2 runs from 122 to 138 below the window's top.
  // Painting and clicking share this rectangle, so the lit row is the one a click takes.
  return MakeRect(FLeft + 10, FTop + 80 + 21 * Row, FLeft + 224, FTop + 96 + 21 * Row);
}

void Tpelk_FriListForm::Paint() {
  DrawMenuPicture(FBackground, FLeft, FTop, true);
  DrawMenuPictureRect(FTrackPicture, FLeft + 239, FTop + 85, MakeRect(0, 0, 10, 40), true);
  DrawMenuPictureRect(FTrackPicture, FLeft + 239, FTop + 125, MakeRect(0, 100, 10, 296), true);
  DrawTitle(*this, "线上好友");
  DrawControlText(0, FLeft + 64, FTop + 50, 0, Highlight, 0, 32, 20, GB("姓名"), true);
}

void Tpelk_FriListForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // On a short last page Fill sets FShownRows to the whole row count, and the second test is what
  // stops the loop at the last friend.
  for (int32_t r = 0; r < FShownRows && FTopRow + r < FRowCount; ++r) {
    const size_t i = size_t(FTopRow + r);
    // The archive window's constructor clears the global FriendMarks, so it can be shorter than
    // FNames.
    const bool marked = i < FriendMarks.size() && FriendMarks[i];
    const bool lit = RowRect(r).Contains(Handler.FMouseX, Handler.FMouseY) || marked;
    DrawControlText(0, FLeft + 18, FTop + 80 + 21 * r, 0, lit ? Highlight : Plain, 0, 128, 20, FNames[i], true);
    // The row clicked last is drawn again by its mark alone, so a friend just unmarked turns plain
    // even with the mouse still over it.
    if (int32_t(i) == FChosenRow)
      DrawControlText(0, FLeft + 18, FTop + 80 + 21 * r, 0, marked ? Highlight : Plain, 0, 128, 20,
                      FNames[i], true);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void Tpelk_FriListForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  int32_t row = -1;
  for (int32_t r = 0; r < FShownRows && FTopRow + r < FRowCount; ++r)
    if (RowRect(r).Contains(X, Y)) row = r;
  if (row < 0) return;
  const size_t i = size_t(FTopRow + row);
  if (i >= FriendMarks.size()) FriendMarks.resize(FNames.size(), 0);
  FChosenRow = int32_t(i);
  // The mark is flipped first and the branch below reads the new state: 1 adds the name, 0 removes
  // it. The comma added with the name is what RemoveName needs to find it again.
  FriendMarks[i] ^= 1;
  if (FriendMarks[i])
    MailRecipients += FNames[i] + ",";
  else
    MailRecipients = RemoveName(MailRecipients, FNames[i]);
  // The friend names are GB already, on either display; the editor's text is
  // what the letter is sent to.
  if (PersonalMailForm) PersonalMailForm->FRecipientEdit->SetText(MailRecipients);
}

// --- The archived letters -----------------------------------------------------------

Tpelk_MailListForm::Tpelk_MailListForm() {
  FriendMarks.clear();
  LayOut(*this, FBackground, 32, 35, 45, 306);
}

TMirt_EditMailForm* Tpelk_MailListForm::Owner() const {
  TMirt_EditMailForm* form = MailFormIn(FKind);
  return form && form->FArchiveOpen ? form : nullptr;
}

void Tpelk_MailListForm::Fill(TMailKind Kind) {
  FKind = Kind;
  // MailFormIn is used instead of Owner, so the letters are counted whether or not the form's
  // archive flag is set.
  const TMirt_EditMailForm* form = MailFormIn(Kind);
  const int32_t count = form ? int32_t(form->FArchiveSubjects.size()) : 0;
  // At most ten letters: they always fit on the one page.
  FRowCount = FTopRow + PageRows > count ? PageRows : count;
  // With no letters this is -1, and the paint and click loops do not run.
  FLastIndex = count - 1;
  ShowModal(*this);
}

void Tpelk_MailListForm::Close() {
  // FKind is a member, so the form is looked up before the slot owning this window is disposed.
  if (TMirt_EditMailForm* form = MailFormIn(FKind)) form->FArchiveOpen = 0;
  DisposeFormSlot(MailListForm, this);
}

TRect Tpelk_MailListForm::SubjectRect(int32_t Index) const {
  const TMirt_EditMailForm* form = Owner();
  // Index must be an existing subject, as it is used unchecked.
  const int32_t length = form ? int32_t(form->FArchiveSubjects[size_t(Index)].size()) : 0;
  // The right edge allows 10 pixels a byte from the window's left: a subject of 8 bytes can be
  // clicked from 10 to 80, and a longer one further across.
  return MakeRect(FLeft + 10, FTop + 70 + 20 * Index, FLeft + 10 * length, FTop + 88 + 20 * Index);
}

void Tpelk_MailListForm::Paint() {
  const TMirt_EditMailForm* form = Owner();
  if (!form) return;
  DrawMenuPicture(FBackground, FLeft, FTop, true);
  DrawMenuPicture(FTrackPicture, FLeft + 239, FTop + 43, true);
  DrawTitle(*this, "存档信件");
}

void Tpelk_MailListForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  const TMirt_EditMailForm* form = Owner();
  if (!FVisible || !form) return;
  Paint();
  // The form's list is measured again at each paint, so a list that has shrunk since Fill is not
  // read past its end.
  const int32_t last = std::min(FLastIndex, int32_t(form->FArchiveSubjects.size()) - 1);
  for (int32_t i = 0; i <= last; ++i) {
    const bool lit = SubjectRect(i).Contains(Handler.FMouseX, Handler.FMouseY);
    DrawControlText(0, FLeft + 10, FTop + 70 + 20 * i, 0, lit ? Highlight : Plain, 0, FWidth, 18,
                    form->FArchiveSubjects[size_t(i)], true);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void Tpelk_MailListForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const TMirt_EditMailForm* shown = Owner();
  if (!shown) return;
  const int32_t last = std::min(FLastIndex, int32_t(shown->FArchiveTexts.size()) - 1);
  for (int32_t i = 0; i <= last; ++i) {
    if (!SubjectRect(i).Contains(X, Y)) continue;
    ArchiveText = shown->FArchiveTexts[size_t(i)];
    // The form is looked up again because Owner's result is held as const here and the memo has to
    // be changed.
    if (TMirt_EditMailForm* form = MailFormIn(FKind); form && form->FArchiveOpen == 1)
      form->FTextMemo->SetText(ArchiveText);
    return;
  }
}
