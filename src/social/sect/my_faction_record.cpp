/*
 * Shows the fifteen chronicle entries of a sect, lets the master change them in memory and sends
 * the differences in a single request when the window closes. LoadEntries keeps each entry twice,
 * as received in FEntries and split into FTitles and FTexts; edits touch the split copy, and
 * BuildChanges compares the two. The title prompt, the delete question and the editor work on the
 * entry FSelected names, and each hands the modal state back to the chronicle when it ends.
 * Lengths are in GB bytes, and line layout keeps double-byte characters whole.
 */
#include "social/sect/my_faction_record.h"

#include <algorithm>

#include "net/wb_msgsender.h"
#include "platform/ascii_text.h"
#include "platform/gb_text.h"
#include "social/sect/sect_own.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_memo.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"

std::unique_ptr<TDorv_MyFactionRecord> Dorv_MyFactionRecord;

namespace {

// The longest entry is 116 bytes: the 117 of its slot less the length byte, or 16 of title and 100
// of text.
constexpr TColor565 ChronicleText = 2113, ChronicleWhite = 0xFFFF, ChronicleRed = 0xF800;
constexpr int32_t TitleListLeft = 365, TitleListTop = 110, TitleRowPitch = 20;
constexpr size_t EntryLengthMost = 116;
// The master buttons' rectangles in the window.
constexpr TRect EditButtonRect{363, 355, 427, 371}, DeleteButtonRect{457, 355, 521, 371};

// Meaningful only at the start of a character, since the second byte of a double-byte one can be
// 0x80 or more too. Callers therefore walk from the beginning of the text and step by 1 or 2.
bool ChronicleLeadByte(char C) { return uint8_t(C) >= 0x80; }

// Text cut into lines of whole characters, each ending once it holds Bytes
// bytes (one more when its last character is a double-byte one), while more
// than Bytes bytes remain; the rest is the last line. At most Most lines.
std::vector<std::string> ChronicleLines(const std::string& Text, size_t Bytes, size_t Most) {
  // The result has at least one line, an empty one for empty text, so callers may use back(). With
  // Bytes 31 and Most 4, 100 single-byte characters give 31, 31, 31 and 7.
  std::vector<std::string> lines;
  size_t at = 0;
  // The + 1 keeps a place for the rest, which is added uncut after the loop and may be longer than
  // Bytes when Most is reached.
  while (Text.size() - at > Bytes && lines.size() + 1 < Most) {
    size_t end = at;
    while (end < Text.size() && end - at < Bytes) end += ChronicleLeadByte(Text[end]) ? 2 : 1;
    // A lead byte at the very end of Text steps one past it. Without the clamp, at would pass the
    // size and the unsigned subtraction in the loop condition would wrap.
    end = std::min(end, Text.size());
    lines.push_back(Text.substr(at, end - at));
    at = end;
  }
  lines.push_back(Text.substr(at));
  return lines;
}

// At most Bytes bytes of Text, never half a character.
std::string ChronicleCutWhole(const std::string& Text, size_t Bytes) {
  size_t i = 0;
  while (i < Text.size()) {
    const size_t step = ChronicleLeadByte(Text[i]) ? 2 : 1;
    // A double-byte character that would cross the limit is left out whole: with 99 bytes taken
    // and a limit of 100 the result stays at 99.
    if (i + step > Bytes) break;
    i += step;
  }
  return Text.substr(0, std::min(i, Text.size()));
}

bool InChronicleRect(const TRect& R, int32_t X, int32_t Y) { return X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom; }

// Ends a detour through the editor or a dialog by making the chronicle the modal form again.
void ChronicleModal(Twb_Form* Window) {
  if (MenuHandler) MenuHandler->SetModal(true, Window);
}

}  // namespace

const std::string& EmptyChronicleTitle() {
  static const std::string title = GB("新记事");
  return title;
}

// --- The text editor -----------------------------------------------------------

TDorv_EditMemo::TDorv_EditMemo(TDorv_MyFactionRecord& Owner) : FOwner(Owner) {
  SetBounds(380, 200, 353, 217);
  SetBorderWidth(0);
  FPicture = MenuPictureNumber("amuse21");
  auto* ok = new Twb_Button(this);
  ok->FPicture = MenuPictureNumber("yes001");
  ok->SetBounds(118, 170, 48, 20);
  ok->OnMouseDown = [this] { Confirm(); };
  auto* cancel = new Twb_Button(this);
  cancel->FPicture = MenuPictureNumber("yes002");
  cancel->SetBounds(187, 170, 48, 20);
  cancel->OnMouseDown = [this] { Cancel(); };
  FMemo = new TDorv_Memo(this);
  FMemo->SetBounds(56, 57, 265, 102);
  FMemo->SetMaxLength(int32_t(MostBytes));
}

void TDorv_EditMemo::Open(const std::string& Text) {
  if (MenuHandler) {
    // The memo takes the keyboard while the editor as a whole becomes modal, so the chronicle
    // below waits until Confirm or Cancel.
    MenuHandler->FocusControl(FMemo);
    MenuHandler->SetModal(true, this);
  }
  // Shorter than 31 bytes the text stays one line.
  std::vector<std::string> lines =
      Text.size() >= 31 ? ChronicleLines(Text, 29, MostBytes) : std::vector<std::string>{Text};
  FMemo->FLines = lines;
  FMemo->FCaretLine = int32_t(lines.size()) - 1;
  FMemo->FTopLine = 0;
  FMemo->SetText(lines.back());
}

std::string TDorv_EditMemo::EditedText() const {
  std::string joined;
  // Blanks at both ends of a line are dropped before joining: " written " and "here" become
  // "writtenhere".
  for (const std::string& line : FMemo->FLines) joined += Trim(line);
  return ChronicleCutWhole(joined, MostBytes);
}

void TDorv_EditMemo::Confirm() {
  // The text goes into the chronicle's arrays only; nothing is sent before the chronicle closes.
  FOwner.SetSelectedText(EditedText());
  if (MenuHandler) MenuHandler->HideForm(this);
  ChronicleModal(&FOwner);
}

// The entry's text stays as it was. A title given just before the editor opened stays as well, and
// goes out on closing.
void TDorv_EditMemo::Cancel() {
  if (MenuHandler) MenuHandler->HideForm(this);
  ChronicleModal(&FOwner);
}

void TDorv_EditMemo::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawMenuPicture(MenuPictureNumber("amuse22"), FLeft + 46, FTop + 50, true);
}

void TDorv_EditMemo::MouseDown(uint8_t, int32_t X, int32_t Y) {
  FDragging = 1;
  // Keeps the distance from the window's corner to the mouse, so that dragging does not make the
  // corner jump to the pointer.
  FGrabX = X - FLeft;
  FGrabY = Y - FTop;
}

void TDorv_EditMemo::MouseDrag(uint8_t, int32_t X, int32_t Y) {
  if (!FDragging) return;
  // Off the screen on any side while dragged; pulled back on release.
  FLeft = X - FGrabX;
  FTop = Y - FGrabY;
}

void TDorv_EditMemo::MouseUp(uint8_t, int32_t, int32_t) {
  // A window wholly past an edge comes back until 20 pixels show. With width 353, a left of -510
  // becomes -333, which puts the right edge at 20; one that still shows a single pixel is left
  // alone.
  FDragging = 0;
  if (FLeft >= 800) FLeft = 780;
  if (FLeft + FWidth <= 0) FLeft = 20 - FWidth;
  if (FTop >= 600) FTop = 580;
  if (FTop + FHeight <= 0) FTop = 20 - FHeight;
}

// --- The chronicle window ------------------------------------------------------

TDorv_MyFactionRecord::TDorv_MyFactionRecord() {
  SetBounds(125, 80, 599, 422);
  SetBorderWidth(0);
  FPicture = MenuPictureNumber("merc02");
  auto* close = new Twb_CloseButton(this);
  close->FPicture = MenuPictureNumber("cls002");
  close->SetBounds(560, 27, 16, 16);
  close->OnMouseDown = [this] { Close(); };
  FScroll = new TDorv_ScrollBar(this);
  FScroll->SetUpButtonPicture("scr001");
  FScroll->SetDownButtonPicture("scr002");
  FScroll->SetThumbPicture("scr003");
  FScroll->SetTrackPicture("vscrBG1");
  FScroll->SetBounds(516, 88, 15, 240);
  FScroll->SetUpButtonBounds(516, 88, 15, 15);
  FScroll->SetDownButtonBounds(516, 88 + 240 - 15, 15, 15);
  FScroll->FPageRows = ShownTitles;
  // Gives each title the empty mark before any data is loaded, because the edit, delete and change
  // checks all compare with it.
  for (int32_t k = 0; k < Entries; ++k) FTitles[k] = EmptyChronicleTitle();
}

TDorv_MyFactionRecord::~TDorv_MyFactionRecord() {
  // The handler was given a bare pointer to the editor, so it must drop it before FEditor frees
  // the object. After Close there is no editor left and this does nothing.
  if (FEditor && MenuHandler) MenuHandler->RemoveForm(FEditor.get());
}

void TDorv_MyFactionRecord::Open(const std::string& Data) {
  // Decided once on opening; the buttons, their clicks and the sending in Close all follow this
  // value.
  FIsMaster = OwnIsSectMaster() ? 1 : 0;
  LoadEntries(Data);
  FScroll->SetItemCount(Entries);
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void TDorv_MyFactionRecord::LoadEntries(const std::string& Data) {
  for (int32_t k = 0; k < Entries; ++k) {
    FEntries[k].clear();
    FTitles[k] = EmptyChronicleTitle();
    FTexts[k].clear();
    const size_t at = size_t(k) * EntryBytes;
    // Slots start at k * 117, so entry 1 begins at byte 117. One that starts past the data keeps
    // the cleared values set above.
    if (at >= Data.size()) continue;
    // A length byte past the entry's room is cut to it; a short data block
    // gives what it holds.
    const size_t length = std::min<size_t>(uint8_t(Data[at]), EntryLengthMost);
    // at is below the size here, so the subtraction cannot wrap; if the length byte is the last
    // byte, the entry is empty. Of 128 bytes, entry 1 can take at most 10.
    FEntries[k] = Data.substr(at + 1, std::min(length, Data.size() - at - 1));
    const std::string title = Trim(FEntries[k].substr(0, TitleBytes));
    // Without a title the entry counts as empty and its text is not shown, but FEntries still
    // holds the received bytes.
    if (title.empty()) continue;
    FTitles[k] = title;
    // The size check is needed because substr throws when it starts past the end, as it would for
    // a 10-byte entry.
    FTexts[k] = FEntries[k].size() > TitleBytes ? FEntries[k].substr(TitleBytes) : std::string();
  }
  Select(0);
}

void TDorv_MyFactionRecord::Select(int32_t K) {
  if (K < 0 || K >= Entries) return;
  FSelected = K;
  // The shown title and preview are copies, so code that changes the selected entry must refresh
  // them itself.
  FShownTitle = FTitles[K];
  SetPreview(FTexts[K]);
}

void TDorv_MyFactionRecord::SetPreview(const std::string& Text) {
  // Cleared first, or a shorter text would leave lines of the previous one below it.
  for (std::string& line : FPreview) line.clear();
  const std::vector<std::string> lines =
      Text.size() >= 33 ? ChronicleLines(Text, 31, PreviewLines) : std::vector<std::string>{Text};
  for (size_t i = 0; i < lines.size() && i < size_t(PreviewLines); ++i) FPreview[i] = lines[i];
}

void TDorv_MyFactionRecord::OnEditPressed() {
  if (!FIsMaster) return;
  // An entry that has a title goes straight to its text; only an empty one is asked for a title
  // first.
  if (FTitles[FSelected] != EmptyChronicleTitle()) return EditText();
  if (TextInputForm)
    TextInputForm->ShowTextInput(GB("请输入记事的标题"),
                                 [this](bool OK, const std::string& Title) { OnTitleEntered(OK, Title); },
                                 TDialogOwner(*this));
}

void TDorv_MyFactionRecord::OnTitleEntered(bool OK, const std::string& Title) {
  const std::string title = Trim(Title).substr(0, TitleBytes);
  // The empty mark is refused as a title because BuildChanges would take such an entry for a
  // deleted one. A refused or cancelled title leaves the entry unchanged.
  if (!OK || title.empty() || title == EmptyChronicleTitle()) return ChronicleModal(this);
  FTitles[FSelected] = title;
  FShownTitle = title;
  EditText();
}

void TDorv_MyFactionRecord::OnDeletePressed() {
  if (!FIsMaster || FTitles[FSelected] == EmptyChronicleTitle()) return;
  if (OKCancelForm)
    OKCancelForm->ShowConfirm(FSelected, GB("确定要删除") + FTitles[FSelected] + GB("标题"),
                              [this](bool OK, int32_t Tag) { OnDeleteAnswer(OK, Tag); }, TDialogOwner(*this));
}

void TDorv_MyFactionRecord::OnDeleteAnswer(bool OK, int32_t) {
  if (OK) {
    // FEntries is left alone: its received title is how BuildChanges later knows there is
    // something to delete.
    FTitles[FSelected] = EmptyChronicleTitle();
    FTexts[FSelected].clear();
    Select(FSelected);
  }
  ChronicleModal(this);
}

void TDorv_MyFactionRecord::EditText() {
  // One editor serves all entries; it is made and registered once, then shown again and filled
  // anew by Open.
  if (!FEditor) {
    FEditor = std::make_unique<TDorv_EditMemo>(*this);
    if (MenuHandler) MenuHandler->AddForm(FEditor.get());
  }
  if (MenuHandler) MenuHandler->ShowForm(FEditor.get());
  FEditor->Open(FTexts[FSelected]);
}

void TDorv_MyFactionRecord::SetSelectedText(const std::string& Text) {
  FTexts[FSelected] = Text;
  SetPreview(Text);
}

std::string TDorv_MyFactionRecord::BuildChanges() const {
  std::string payload;
  for (int32_t k = 0; k < Entries; ++k) {
    std::string form;
    if (FTitles[k] != EmptyChronicleTitle()) {
      // Built in the layout of the received entry, so that a plain comparison finds changes. The
      // min keeps the unsigned pad count from wrapping.
      form = FTitles[k] + std::string(TitleBytes - std::min(TitleBytes, FTitles[k].size()), ' ') + FTexts[k];
    } else {
      // The server keeps what it holds unless told: an entry the master
      // deleted goes out as its blank title.
      if (Trim(FEntries[k].substr(0, TitleBytes)).empty()) continue;
      form = std::string(TitleBytes, ' ');
    }
    if (form == FEntries[k]) continue;
    // Entries are numbered from 1 in the request. The length fits one byte: "new" with an 11-byte
    // text gives 3, 27 and then 27 bytes.
    payload += char(k + 1);
    payload += char(uint8_t(form.size()));
    payload += form;
  }
  return payload;
}

void TDorv_MyFactionRecord::Close() {
  if (FIsMaster) {
    const std::string changes = BuildChanges();
    if (!changes.empty() && MsgSender) MsgSender->SendFactionCommand(25, changes);
  }
  if (FEditor) {
    if (MenuHandler) MenuHandler->RemoveForm(FEditor.get());
    FEditor.reset();
  }
  // Comes last because the slot passed here owns this window; no member may be used after it.
  DisposeFormSlot(Dorv_MyFactionRecord, this);
}

int32_t TDorv_MyFactionRecord::TitleRowAt(int32_t X, int32_t Y) const {
  const int32_t x = X - FLeft, y = Y - FTop;
  for (int32_t r = 0; r < ShownTitles; ++r) {
    const int32_t k = FScroll->FTopIndex + r;
    if (k >= Entries) break;
    // Rows are 20 pixels apart but only 16 take the mouse. With FTopIndex 3, a point 132 below the
    // window's top falls in row 1 (130 to 145) and gives entry 4.
    const int32_t top = TitleListTop + TitleRowPitch * r;
    const int32_t width = 8 * int32_t(FTitles[k].size()) + 5;
    if (x >= TitleListLeft && x < TitleListLeft + width && y >= top && y < top + 16) return k;
  }
  return -1;
}

void TDorv_MyFactionRecord::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t row = TitleRowAt(X, Y);
  // Titles can be picked by every reader; the button areas below are for the master only.
  if (row >= 0) return Select(row);
  if (!FIsMaster) return;
  const int32_t x = X - FLeft, y = Y - FTop;
  if (InChronicleRect(EditButtonRect, x, y)) return OnEditPressed();
  if (InChronicleRect(DeleteButtonRect, x, y)) return OnDeletePressed();
}

void TDorv_MyFactionRecord::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawMenuPicture(MenuPictureNumber("teach04"), FLeft + 350, FTop + 80, true);
  DrawControlText(2, FLeft + 236, FTop + 50, 0, ChronicleText, 0, 200, 24, GB("门派记事"), true);
  DrawControlText(0, FLeft + 404, FTop + 90, 0, ChronicleText, 0, 100, 16, GB("记事标题"), true);
  DrawControlText(0, FLeft + 85, FTop + 100, 0, ChronicleText, 0, 100, 16, GB("标题_"), true);
  DrawControlText(0, FLeft + 133, FTop + 100, 0, ChronicleText, 0, 200, 16, FShownTitle, true);
  DrawControlText(0, FLeft + 85, FTop + 120, 0, ChronicleText, 0, 100, 16, GB("内容_"), true);
  for (int32_t i = 0; i < PreviewLines; ++i)
    DrawControlText(0, FLeft + 85, FTop + 140 + 20 * i, 0, ChronicleText, 0, 270, 16, FPreview[i], true);
  for (int32_t r = 0; r < ShownTitles; ++r) {
    const int32_t k = FScroll->FTopIndex + r;
    if (k >= Entries) break;
    const int32_t y = FTop + TitleListTop + TitleRowPitch * r;
    const bool selected = k == FSelected;
    // Hover and selection are independent, so an entry can be red and carry the selected
    // background value together.
    const TColor565 colour = k == FHoveredRow ? ChronicleRed : ChronicleText;
    DrawControlText(0, FLeft + TitleListLeft, y, 0, colour, selected ? ChronicleWhite : 0, 140, 16, FTitles[k],
                    !selected);
  }
  if (!FIsMaster) return;
  const int32_t plates = MenuPictureNumber("myteam06");
  DrawMenuPictureRect(plates, FLeft + 351, FTop + 350, TRect{0, 0, 88, 24}, true);
  DrawMenuPictureRect(plates, FLeft + 445, FTop + 350, TRect{0, 0, 88, 24}, true);
  DrawControlText(0, FLeft + EditButtonRect.Left, FTop + EditButtonRect.Top, 0, ChronicleWhite, 0, 80, 16,
                  GB("掌门编辑"), true);
  DrawControlText(0, FLeft + DeleteButtonRect.Left, FTop + DeleteButtonRect.Top, 0, ChronicleWhite, 0, 80, 16,
                  GB("删除记事"), true);
}

void TDorv_MyFactionRecord::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // Set before the base call, so that painting done there already uses the row under the mouse in
  // this pass.
  FHoveredRow = TitleRowAt(Handler.FMouseX, Handler.FMouseY);
  TSolidForm::PaintAndHitTest(Handler);
}
