// The text input with suggestions and the numeric editor.
#include "ui/dorv_textinput.h"

#include <algorithm>

#include "engine/wb_file.h"
#include "platform/ascii_text.h"
#include "platform/convert.h"
#include "platform/files.h"

TTextInputSources TextInputSources;
std::unique_ptr<TDorv_TextInputForm> Dorv_TextInputForm;
std::function<void(int32_t Tag)> SupplyFieldPressed;

namespace {

constexpr int32_t PopRows = 8;

std::vector<std::string> FromSource(const std::function<std::vector<std::string>()>& Source) {
  // Calling an empty std::function throws, so an unassigned source is answered here with an empty
  // list.
  return Source ? Source() : std::vector<std::string>();
}

// The player's item look-up file, its first lines each cut to their first
// bytes; nothing when it is missing or unreadable.
std::vector<std::string> LookUpItems() {
  const std::string path = DataFolder + "prlfile\\LookUpItem.txt";
  if (!Files::FileExists(path)) return {};
  try {
    // An exception from reading or splitting the file ends in the handler below, so a bad file
    // costs the player only the suggestions.
    return LookUpLines(Files::ReadAll(path));
  } catch (const std::exception&) {
    return {};
  }
}

// Where the category labels of kind 5 stand on the screen.
constexpr TPoint CategoryPlaces[PlaceCategoryCount] = {{327, 226}, {370, 226}, {413, 226},
                                                       {456, 226}, {350, 256}, {456, 256}};

}  // namespace

std::vector<std::string> LookUpLines(const std::string& FileText) {
  std::vector<std::string> lines = Files::SplitTextLines(FileText);
  // Shrinks only: resize on a shorter list would add empty lines, and on a shorter line below it
  // would add zero bytes.
  if (lines.size() > MaxLookUpItems) lines.resize(MaxLookUpItems);
  for (std::string& line : lines)
    if (line.size() > LookUpItemBytes) line.resize(LookUpItemBytes);
  return lines;
}

// --- The suggestion list ---------------------------------------------------------------

TDorv_TextInputPop::TDorv_TextInputPop() {
  SetBounds(90, 50, 140, 199);
  FPicture = MenuPictureNumber("hsu001");
  // The arrows at (122, 4) and (122, 180), the thumb at (125, 20) between
  // 20 and 168; 8 rows.
  CreateScrollButtons();
}

// Leaves FTopRow alone, so a caller that swaps in another list has to reset it itself.
void TDorv_TextInputPop::SetItemCount(int32_t Count) {
  FRowCount = Count;
  FShownRows = std::min(Count, PopRows);
}

TRect TDorv_TextInputPop::SlotRect(int32_t I, int32_t Left) const {
  // Slots are 20 pixels apart but 16 high, so a press in the gap between two rows hits neither.
  // With the pop-up at top 50, slot 1 runs from 92 to 108.
  return MakeRect(FLeft + Left, FTop + 22 + 20 * I, FLeft + 132, FTop + 38 + 20 * I);
}

void TDorv_TextInputPop::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPictureRect(FPicture, FLeft, FTop, MakeRect(0, 0, 140, 199), true);
  DrawMenuPictureRect(FHighlightPicture, FLeft + 125, FTop + 20, MakeRect(0, 0, 10, 150), true);
  DrawMenuPictureRect(FHighlightPicture, FLeft + 125, FTop + 170, MakeRect(0, 286, 10, 296), true);
  // The rows belong to the shared dialog, not to the pop-up. Without a dialog or its list, only
  // the background, the track and the children are painted.
  const std::vector<std::string>* list =
      Dorv_TextInputForm && Dorv_TextInputForm->FList ? Dorv_TextInputForm->FList.get() : nullptr;
  for (int32_t i = FFirstShown; list && i < FShownRows; ++i) {
    const int32_t index = FTopRow + i;
    // FShownRows was counted when the list was set, so the index is checked against the list as it
    // is now. With 75 names and top row 67, slot 7 shows index 74, the last.
    if (index < 0 || index >= int32_t(list->size())) break;
    const bool hovered = SlotRect(i, 5).Contains(Handler.FMouseX, Handler.FMouseY);
    DrawControlText(0, FLeft + 5, FTop + 22 + 20 * i, 0, hovered ? 0x07E0 : 31,
                    hovered ? 0xF800 : 0, 128, 15, (*list)[size_t(index)], true);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TDorv_TextInputPop::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (!Dorv_TextInputForm) return;
  // Only filled slots are tested, so a press below the last suggestion does nothing. Slot 2 with
  // top row 67 chooses index 69.
  for (int32_t i = FFirstShown; i < FShownRows; ++i)
    if (SlotRect(i, 4).Contains(X, Y)) {
      Dorv_TextInputForm->Choose(FTopRow + i);
      return;
    }
}

// --- The dialog --------------------------------------------------------------------------

TDorv_TextInputForm::TDorv_TextInputForm(uint8_t Kind) : FKind(Kind) {
  SetBounds(300, 170, 254, 240);
  SetBorderWidth(8);
  LoadFrameStyle3();
  FPicture = MenuPictureNumber("ash002");
  FEditorFrame = MenuPictureNumber("yes003");
  FSuggestButton = new Twb_Button(this);
  FSuggestButton->SetBounds(182, 126, 17, 20);
  FSuggestButton->FPicture = MenuPictureNumber("ivt005");
  FSuggestButton->OnMouseDown = [this] { OpenSuggestions(); };
  FOKButton = new Twb_ModalButton(this);
  FOKButton->SetBounds(55, 180, 48, 20);
  FOKButton->FPicture = MenuPictureNumber("yes001");
  FOKButton->SetFontColor(0xFFE0);
  FOKButton->OnMouseDown = [this] { OK(); };
  FCancelButton = new Twb_ModalButton(this);
  FCancelButton->SetBounds(137, 180, 48, 20);
  FCancelButton->FPicture = MenuPictureNumber("yes002");
  FCancelButton->SetFontColor(0xFFE0);
  FCancelButton->OnMouseDown = [this] { Cancel(); };
  FEditor = new Twb_Editor(this);
  FEditor->SetBounds(43, 120, 150, 32);
  FEditor->SetFontColor(0xFFE0);
  FEditor->FCaretPicture = MenuPictureNumber("crt007");
  // Kind 4 allows 30, the same as LookUpItemBytes, so a whole look-up line fits the editor.
  FEditor->SetMaxLength(Kind == 4 ? 30 : 16);
  FEditor->OnEnter = [this](uint16_t&, uint8_t) { PressOK(); };
  // FillList writes through FList, so the list must exist first; the row count can be set only
  // once the pop-up has been made.
  FList = std::make_unique<std::vector<std::string>>();
  FillList();
  FPopup = new TDorv_TextInputPop;
  // The pop-up is a form of its own, registered here. The dialog itself is registered by whoever
  // creates it.
  if (MenuHandler) MenuHandler->AddForm(FPopup);
  FPopup->SetItemCount(int32_t(FList->size()));
}

TDorv_TextInputForm::~TDorv_TextInputForm() {
  // Close sets FPopup to null, so this runs only for a dialog destroyed without Close. The pop-up
  // is unregistered before it is deleted, so that the handler keeps no pointer to freed memory.
  if (!FPopup) return;
  if (MenuHandler) MenuHandler->RemoveForm(FPopup);
  delete FPopup;
}

void TDorv_TextInputForm::FillList() {
  // FList is used unchecked: call this only before Close has dropped the list.
  std::vector<std::string>& list = *FList;
  switch (FKind) {
    case 1: list = FromSource(TextInputSources.Organisations); break;
    case 2: list = FromSource(TextInputSources.Friends); break;
    case 3: list = FromSource(TextInputSources.NearbyPlayers); break;
    case 4: list = LookUpItems(); break;
    case 5: list = PlaceCategoryNames(FCategory); break;
    case 6: list = FromSource(TextInputSources.LifeSkillNames); break;
    default: list.clear(); break;
  }
  // Kind 4 is already cut by LookUpLines; the remaining kinds keep whatever length they supply.
  if (FKind == 1 && list.size() > 700) list.resize(700);
}

void TDorv_TextInputForm::ShowInput(const std::string& Prompt, TTextAnswer Callback,
                                    TDialogOwner Owner) {
  FEditor->SetAlignment(0);
  FEditor->SetNumbersOnly(0);
  FEditor->Clear();
  if (MenuHandler) MenuHandler->FocusControl(FEditor);
  OnText.Set(std::move(Callback), std::move(Owner));
  FPrompt = Prompt;
  const int32_t length = int32_t(Prompt.size());
  // Centres the prompt at 8 pixels a byte, so each missing byte moves it by 4. A prompt of 8 bytes
  // starts at 18 + 12 * 4 = 66; from 20 bytes on it starts at 18.
  FCaptionX = length < FPromptIndent ? 18 + (FPromptIndent - length) * 4 : 18;
  FCaptionY = 24;
  FOKButton->FState = 0;
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void TDorv_TextInputForm::OK() {
  // Without a callback OK leaves the dialog open, whereas Cancel closes it regardless.
  if (!OnText.Call) return;
  // Close clears OnText and can delete this object, so the callback and the text are copied to
  // locals first and no member is touched afterwards. Answering after Close also means the
  // callback finds the global empty and can open the next question.
  const TDialogCallback<TTextAnswer> answer = OnText;
  const std::string text = FEditor->FText;
  Close();
  answer(true, text);
}

void TDorv_TextInputForm::Cancel() {
  // Copied before Close for the same reason as in OK.
  const TDialogCallback<TTextAnswer> answer = OnText;
  Close();
  answer(false, std::string());
}

// Goes through the button, so Enter takes the same path as a mouse press.
void TDorv_TextInputForm::PressOK() { FOKButton->MouseDown(0, 0, 0); }

void TDorv_TextInputForm::OpenSuggestions() {
  if (!FPopup || !FList) return;
  // Placed anew at each opening, so the list follows the dialog's position.
  FPopup->FLeft = FLeft + 51;
  FPopup->FTop = FTop + 153;
  if (MenuHandler) MenuHandler->ShowPopup(FPopup);
  // The other kinds keep the list filled by the constructor and their scroll position.
  if (FKind != 5) return;
  // The new category can be shorter: a top row of 67 from a list of 75 names would lie beyond one
  // of 8.
  FPopup->FTopRow = 0;
  FillList();
  // Puts the first name of the category into the editor at once, replacing what was typed.
  Choose(0);
  FPopup->SetItemCount(int32_t(FList->size()));
}

void TDorv_TextInputForm::Choose(int32_t Index) {
  // An index outside the list leaves the editor's text as it is.
  if (FList && Index >= 0 && Index < int32_t(FList->size())) FEditor->SetText((*FList)[size_t(Index)]);
}

void TDorv_TextInputForm::Close() {
  // A missing list marks the dialog as closed, so a second call does nothing.
  if (!FList) return;
  FList.reset();
  OnText = {};
  if (MenuHandler) {
    // Another form may have become modal by now, and its state must not be dropped.
    if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
    MenuHandler->DisposeForm(FPopup);
  } else {
    delete FPopup;
  }
  // Keeps the destructor from removing and deleting the pop-up a second time.
  FPopup = nullptr;
  // The dialog may be running one of its own operations: it goes at the
  // next flush.
  if (Dorv_TextInputForm.get() == this) {
    // release empties the global at once without destroying the object that is still running. From
    // here the handler, or the delete below, is what frees it.
    TDorv_TextInputForm* self = Dorv_TextInputForm.release();
    if (MenuHandler)
      MenuHandler->DisposeForm(self);
    else
      delete self;
  }
}

TRect TDorv_TextInputForm::CategoryRect(int32_t Category) const {
  const TPoint p = CategoryPlaces[Category];
  // Labels are 8 pixels wide a byte, so one of 4 bytes takes 32. The places are screen
  // coordinates, so FLeft and FTop are not added and the labels do not move with the dialog.
  const int32_t width = 8 * int32_t(PlaceCategoryLabel(Category).size());
  return MakeRect(p.X, p.Y, p.X + width, p.Y + 14);
}

void TDorv_TextInputForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawMenuPictureRect(FEditorFrame, FLeft + 43, FTop + 128, MakeRect(0, 0, 130, 32), true);
  // The frame is joined from two pieces: 130 pixels from its left end, then the 40 from 118 to
  // 158, placed at 43 + 130 = 173. Together they are 170 wide.
  DrawMenuPictureRect(FEditorFrame, FLeft + 173, FTop + 128, MakeRect(118, 0, 158, 32), true);
  DrawControlText(0, FLeft + FCaptionX, FTop + FCaptionY, 0, FPromptColor, FPromptBackColor, 208,
                  18, FPrompt, true);
  if (FKind != 5 || !MenuHandler) return;
  for (int32_t c = 0; c < PlaceCategoryCount; ++c) {
    const std::string& label = PlaceCategoryLabel(c);
    const TRect r = CategoryRect(c);
    const bool chosen = c == FCategory;
    // The chosen label keeps its own colours under the mouse.
    const bool hovered = !chosen && r.Contains(MenuHandler->FMouseX, MenuHandler->FMouseY);
    const TColor565 font = chosen || hovered ? 31 : 0x0841;
    const TColor565 back = chosen ? 0x07E0 : hovered ? 0xFFE0 : 0;
    DrawControlText(0, r.Left, r.Top, 0, font, back, r.Width(), 14, label, back == 0);
  }
}

void TDorv_TextInputForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TDorv_TextInputForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (FKind != 5) return;
  for (int32_t c = 0; c < PlaceCategoryCount; ++c)
    if (CategoryRect(c).Contains(X, Y)) {
      // Set before OpenSuggestions, whose FillList reads the category.
      FCategory = uint8_t(c);
      OpenSuggestions();
      return;
    }
}

// --- The numeric editor ----------------------------------------------------------------

void TDorv_Editor::SetText(const std::string& Text) {
  Twb_Editor::SetText(Text);
  UpdateValue();
}

void TDorv_Editor::KeyPress(uint8_t Char) {
  // Everything but digits is dropped, control characters included; Backspace takes effect through
  // KeyDown.
  if (Char < '0' || Char > '9') return;
  Twb_Editor::KeyPress(Char);
  UpdateValue();
}

void TDorv_Editor::KeyDown(uint16_t& Key, uint8_t Shift) {
  Twb_Editor::KeyDown(Key, Shift);
  UpdateValue();
}

void TDorv_Editor::UpdateValue() {
  const std::string text = Trim(FText);
  if (text.empty()) {
    FValue = 0;
    return;
  }
  int32_t value = 0;
  // The conversion goes into a local, so a failed one cannot disturb FValue. Typing 4294967295
  // leaves 429496729, the last prefix that fits.
  if (TryStrToInt(text, value)) FValue = value;
}

void TDorv_Editor::MouseDown(uint8_t, int32_t, int32_t) {
  // Empty while no window has installed it, and calling it then would throw.
  if (SupplyFieldPressed) SupplyFieldPressed(FTag);
}
