// The combo box, its drop-down list and the choice dialog of the
// small-widget set.
#include "engine/rounding.h"
#include "ui/b_combo.h"

#include <algorithm>
#include <cmath>

#include "platform/gb_text.h"

// Builds, draws and drives a scrolling list, the combo box that opens it and a modal dialog around
// that combo box. A click on a row stores its text and index in the list and fires the list's
// OnChoose, which puts the text into the editor; OK or Cancel later looks that text up again and
// answers with its index. InitChooseForm must create the shared dialog first, and ShowRecord has
// to follow ShowChoice, which clears the choices and hides the record controls. An answer releases
// the dialog, so the next use starts again with InitChooseForm.
std::unique_ptr<TB_ChooseForm> ChooseForm;

namespace {

// Halves go to the even neighbour.

template <class T>
T* AddPart(Twb_GrBasic* Parent, const char* Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  // The part belongs to its parent; the pointer returned is only for reaching it.
  auto* part = new T(Parent);
  part->FPicture = MenuPictureNumber(Picture);
  part->SetBounds(X, Y, W, H);
  part->FVisible = 1;
  part->FEnabled = 1;
  return part;
}

// Sets no bounds: the combo box places its editor at once, the dialog's name editor gets its place
// in ShowRecord.
Twb_Editor* AddChoiceEditor(Twb_GrBasic* Parent) {
  auto* editor = new Twb_Editor(Parent);
  editor->SetFontColor(0xFFE0);
  editor->SetMaxLength(16);
  editor->FCaretPicture = MenuPictureNumber("crt007");
  editor->FPicture = MenuPictureNumber("yes003");
  editor->FVisible = 1;
  editor->FEnabled = 1;
  return editor;
}

// Leaves bounds and visibility to the caller, unlike AddPart.
Twb_Label* AddLabel(Twb_GrBasic* Parent, TColor565 Back, TColor565 Font) {
  auto* label = new Twb_Label(Parent);
  label->SetBackColor(Back);
  label->SetFontColor(Font);
  label->FEnabled = 1;
  return label;
}

}  // namespace

// --- TB_SelectForm --------------------------------------------------------------------

TB_SelectForm::TB_SelectForm() {
  SetBounds(0, 32, 140, 199);
  FPicture = MenuPictureNumber("hsu001");
  // Nine rows of 20 from y 8: the first spans 8 to 28, the last 168 to 188, within the height of
  // 199.
  for (int32_t i = 0; i < 9; ++i)
    FRowRects[i] = MakeRect(8, 8 + RowHeight * i, 8 + RowWidth, 8 + RowHeight * (i + 1));
  FUpButton = AddPart<Twb_Button>(this, "cwugon22", 140, 0, 15, 15);
  FUpButton->OnClick = [this](int32_t) { LineUp(); };
  FDownButton = AddPart<Twb_Button>(this, "cwugon23", 140, 185, 15, 15);
  FDownButton->OnClick = [this](int32_t) { LineDown(); };
  // The thumb is made before the track, so it is drawn over it.
  FThumb = AddPart<TB_Image>(this, "cwugon24", 140, 15, 13, 13);
  FThumb->OnMouseDown = [this](int32_t) { StartDrag(); };
  FThumb->OnMouseUp = [this](int32_t) { EndDrag(); };
  FTrack = AddPart<TB_Image>(this, "cwugon21", 140, 0, 15, 200);
}

// The top row must go back to 0 with the items, or a shorter new list could start past its end and
// show nothing. Index -1 means no choice.
void TB_SelectForm::Clear() {
  FItems.clear();
  FTopRow = 0;
  FChosenText.clear();
  FChosenIndex = -1;
}

std::string TB_SelectForm::GetItem(int32_t Index) const {
  return Index >= 0 && Index < Count() ? FItems[size_t(Index)] : std::string();
}

// Equal texts all give the index of the first. A position too large for the 16-bit result counts
// as not found.
int16_t TB_SelectForm::IndexOf(const std::string& Text) const {
  const auto it = std::find(FItems.begin(), FItems.end(), Text);
  if (it == FItems.end() || it - FItems.begin() > INT16_MAX) return -1;
  return int16_t(it - FItems.begin());
}

// Stops once the last item shows: with 12 items the top row goes no further than 3, and lists of
// up to nine never scroll.
void TB_SelectForm::LineDown() {
  if (FTopRow + FVisibleRows >= Count()) return;
  FTopRow += 1;
  SyncThumb();
}

void TB_SelectForm::LineUp() {
  // The top row is unsigned, so going below 0 would wrap to 65535.
  if (FTopRow == 0) return;
  FTopRow -= 1;
  SyncThumb();
}

// Places the thumb in proportion to the rows scrolled past. With 12 items 3 are hidden, so top row
// 1 gives 15 + round(157 / 3) = 67. When nothing is hidden it returns early, which also avoids
// dividing by zero.
void TB_SelectForm::SyncThumb() {
  const int32_t hidden = Count() - FVisibleRows;
  if (hidden <= 0) return;
  const int32_t top = FThumbMin + RoundToInt(double(FTopRow) * (FThumbMax - FThumbMin) / hidden);
  // The inner max keeps the upper bound from falling below the lower one, which clamp requires; a
  // list height under 30 would do that.
  FThumb->FTop = std::clamp(top, FThumbMin, std::max(FThumbMin, FThumbMax));
}

// The inverse of SyncThumb: a thumb at 67 among 12 items is 52 / 157 of the way, times 3 hidden
// rows, rounded to top row 1.
void TB_SelectForm::ThumbDragged() {
  const int32_t range = FThumbMax - FThumbMin;
  if (Count() < FVisibleRows || range <= 0) return;
  const double share = double(FThumb->FTop - FThumbMin) / range;
  FTopRow = uint16_t(std::max(0, RoundToInt(share * (Count() - FVisibleRows))));
}

void TB_SelectForm::StartDrag() {
  FDragging = true;
  // How far below the thumb's top edge it was grabbed. Paint subtracts this, so the thumb does not
  // jump to the pointer: list at 100, thumb at 15 and mouse at 120 give 5.
  FGrab = (MenuHandler ? MenuHandler->FMouseY : 0) - FTop - FThumb->FTop;
}

// Fits only the scroll bar; the list's own bounds are set separately. For 106 the thumb travels
// from 15 to 91 and, being 13 high, ends just above the down button at 106.
void TB_SelectForm::SetListHeight(int32_t H) {
  FThumbMax = H + FThumbMin - 30;
  FDownButton->SetBounds(140, H, FDownButton->FWidth, FDownButton->FHeight);
  FTrack->SetBounds(FTrack->FLeft, FTrack->FTop, FTrack->FWidth, H);
}

// Takes screen coordinates, while the row rectangles are relative to the list. Slots past the last
// item do not count.
int32_t TB_SelectForm::SlotAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < FVisibleRows && FTopRow + i < Count(); ++i)
    if (FRowRects[i].Contains(X - FLeft, Y - FTop)) return i;
  return -1;
}

// Index must be valid, as both callers ensure. Text and index are stored before OnChoose fires,
// because handlers read them from the list.
void TB_SelectForm::Choose(int32_t Index) {
  FChosenText = FItems[size_t(Index)];
  FChosenIndex = Index;
  if (OnChoose) OnChoose();
}

void TB_SelectForm::Select(int32_t Index) {
  if (Index >= FTopRow && Index < FTopRow + FVisibleRows && Index < Count()) Choose(Index);
}

void TB_SelectForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t slot = SlotAt(X, Y);
  // A slot counts from the top row: slot 2 with top row 3 is item 5.
  if (slot >= 0) Choose(FTopRow + slot);
}

void TB_SelectForm::Paint() {
  DrawMenuPictureRect(FPicture, FLeft, FTop, MakeRect(0, 0, FWidth, FHeight), true);
  // A shortened list keeps the picture's lower edge.
  if (FHeight <= 198)
    DrawMenuPictureRect(FPicture, FLeft, FTop + 20, MakeRect(0, 219 - FHeight, FWidth, 199), true);
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX : -1;
  const int32_t my = MenuHandler ? MenuHandler->FMouseY : -1;
  for (int32_t i = 0; i < FVisibleRows && FTopRow + i < Count(); ++i) {
    const TRect& r = FRowRects[i];
    const TColor565 back = r.Contains(mx - FLeft, my - FTop) ? FHoverColor : FBackColor;
    DrawControlText(0, FLeft + r.Left, FTop + r.Top, 0, FTextColor, back, RowWidth, RowHeight,
                    FItems[size_t(FTopRow + i)], back == 0);
  }
  if (!FDragging) return;
  // A drag advances here, once per paint, by reading the mouse position. The rows above are
  // already drawn, so a new top row shows at the next paint.
  FThumb->FTop = std::clamp(my - FGrab - FTop, FThumbMin, std::max(FThumbMin, FThumbMax));
  ThumbDragged();
}

void TB_SelectForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // Set before the children are visited, so that a child claiming the hover afterwards wins over
  // the list.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- TB_ComboBox ----------------------------------------------------------------------

TB_ComboBox::TB_ComboBox(Twb_GrBasic* Parent) : Twb_GrBasic(Parent) {
  FVisible = 1;
  FArrowButton = AddPart<Twb_Button>(Parent, "ivt005", 136, 6, 17, 20);
  // The arrow belongs to the window and may outlive the combo box.
  FArrowButton->OnClick = [this, life = LifeToken()](int32_t) {
    if (!life.expired()) Toggle();
  };
  FEditor = AddChoiceEditor(Parent);
  FEditor->SetBounds(5, 0, 150, 32);
  FList = new TB_SelectForm();
  // The default handler; ShowRecord replaces it with ChoiceMade.
  FList->OnChoose = [this] { FEditor->SetText(FList->FChosenText); };
  if (MenuHandler) MenuHandler->AddForm(FList);
}

TB_ComboBox::~TB_ComboBox() {
  // The list stays registered while the combo box lives; with it, it is
  // unregistered (leaving the pop-up slot) and freed at the next flush, as
  // it may be inside one of its own operations.
  if (MenuHandler)
    MenuHandler->DisposeForm(FList);
  else
    delete FList;
  FList = nullptr;
}

void TB_ComboBox::HideList() {
  if (FList->FVisible && MenuHandler) MenuHandler->HideForm(FList);
}

void TB_ComboBox::Toggle() {
  if (FList->FVisible)
    HideList();
  else
    FList->Popup(FLeft, FTop);
}

// Moves add up. The arrow and editor are relative to the window, but the list is in screen
// coordinates, so the window's corner is added to it on each call, not just the first. ShowRecord
// therefore sets the list's bounds afresh after its own call.
void TB_ComboBox::MoveBy(int32_t DX, int32_t DY) {
  for (Twb_GrBasic* part : {static_cast<Twb_GrBasic*>(FArrowButton),
                            static_cast<Twb_GrBasic*>(FEditor)})
    part->SetBounds(part->FLeft + DX, part->FTop + DY, part->FWidth, part->FHeight);
  const int32_t px = FParent ? FParent->FLeft : 0, py = FParent ? FParent->FTop : 0;
  FList->SetBounds(FList->FLeft + DX + px, FList->FTop + DY + py, FList->FWidth, FList->FHeight);
}

void TB_ComboBox::SetShown(bool Visible) {
  FArrowButton->SetVisible(Visible);
  FEditor->SetVisible(Visible);
  if (!Visible) HideList();
}

// Draws only the open list; the arrow and editor are the window's children, not this control's.
void TB_ComboBox::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (FList->FVisible) FList->PaintAndHitTest(Handler);
}

// --- TB_ChooseForm --------------------------------------------------------------------

TB_ChooseForm::TB_ChooseForm() : Twb_Form(NoFrame{}) {
  SetBounds(300, 170, 254, 240);
  FPicture = MenuPictureNumber("ash002");
  FCombo = new TB_ComboBox(this);
  FTitle = AddLabel(this, 0, 31);
  FOKButton = AddPart<Twb_Button>(this, "yes001", 50, 149, 48, 20);
  FOKButton->OnClick = [this](int32_t) { OK(); };
  FCancelButton = AddPart<Twb_Button>(this, "yes002", 150, 149, 48, 20);
  FCancelButton->OnClick = [this](int32_t) { Cancel(); };
  FNameLabel = AddLabel(this, 31, 0xF800);
  FNameEditor = AddChoiceEditor(this);
  FRecordLabel = AddLabel(this, 0, 31);
  for (Twb_GrBasic* hidden : {static_cast<Twb_GrBasic*>(FNameLabel),
                              static_cast<Twb_GrBasic*>(FNameEditor),
                              static_cast<Twb_GrBasic*>(FRecordLabel)})
    hidden->SetVisible(false);
  // Needs the dialog's bounds set above: the list goes from (0, 32) to (350, 272), just under the
  // editor, which ends at 170 + 70 + 32 = 272.
  FCombo->MoveBy(50, 70);
}

// Does nothing while a dialog exists. The window manager gets a plain pointer; ChooseForm stays
// the owner.
void InitChooseForm() {
  if (ChooseForm) return;
  ChooseForm = std::make_unique<TB_ChooseForm>();
  if (MenuHandler) MenuHandler->AddForm(ChooseForm.get());
}

void TB_ChooseForm::ShowChoice(const std::string& Title, TChoiceAnswer Callback,
                               TDialogOwner Owner) {
  // Drops earlier choices, so the caller must add its own after this call.
  FCombo->Clear();
  OnAnswer.Set(std::move(Callback), std::move(Owner));
  FTitle->SetAutoSize(false);
  FTitle->SetCaption(Title.empty() ? std::string() : GB("《") + Title + GB("》"));
  // Eight pixels a byte, plus 32 for the two brackets of two bytes each: a title of 4 bytes is 64
  // wide and starts at 95.
  const int32_t width = 8 * int32_t(Title.size()) + 32;
  FTitle->SetBounds((254 - width) / 2, 25, width, 20);
  if (MenuHandler) {
    MenuHandler->SetFormVisible(this, true);
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  // Showing the window showed every child.
  for (Twb_GrBasic* hidden : {static_cast<Twb_GrBasic*>(FNameEditor),
                              static_cast<Twb_GrBasic*>(FNameLabel),
                              static_cast<Twb_GrBasic*>(FRecordLabel)})
    hidden->SetVisible(false);
}

// Layout 1 shows an editor for the name, any other value a label. Meant for a freshly opened
// dialog, since the combo box is moved relative to where it stands.
void TB_ChooseForm::ShowRecord(int32_t Layout, TChoiceEvent Callback, TDialogOwner Owner) {
  OnChoose.Set(std::move(Callback), std::move(Owner));
  TB_SelectForm& list = *FCombo->FList;
  // From here a choice both fills the editor and reports to the caller, through ChoiceMade.
  list.OnChoose = [this] { ChoiceMade(); };
  for (const char* bay : {"材1舱", "材2舱", "材3舱", "材4舱", "材5舱"})
    FCombo->AddItem(GB(bay));
  FTitle->SetTop(5);
  FRecordLabel->SetCaption(GB("纪录名称"));
  FRecordLabel->SetVisible(true);
  const bool first = Layout == 1;
  FCombo->MoveBy(0, first ? -10 : 50);
  list.SetBounds(FLeft + 50, FTop + (first ? 60 : 120), list.FWidth, 120);
  list.SetListHeight(106);
  // The thumb cannot be dragged in these layouts.
  list.FThumb->OnMouseDown = nullptr;
  list.FThumb->OnMouseUp = nullptr;
  if (first) {
    FRecordLabel->SetBounds(95, 103, 256, 24);
    FNameEditor->SetBounds(55, 125, 150, 32);
    FNameEditor->SetVisible(true);
  } else {
    FRecordLabel->SetBounds(95, 63, 256, 24);
    FNameLabel->SetBounds(57, 90, 150, 32);
    FNameLabel->SetVisible(true);
  }
  FOKButton->SetBounds(50, 179, FOKButton->FWidth, FOKButton->FHeight);
  FCancelButton->SetBounds(150, 179, FCancelButton->FWidth, FCancelButton->FHeight);
  // Ends at 5 + 30 = 35 in both layouts.
  FTitle->SetTop(FTitle->FTop + 30);
  // Runs through ChoiceMade, so the caller's callback is already called with index 0 before this
  // method returns.
  list.Select(0);
}

void TB_ChooseForm::ChoiceMade() {
  const TB_SelectForm& list = *FCombo->FList;
  if (list.FChosenIndex == -1) return;
  // The bay names are GB texts already: no BIG5 conversion, which would
  // garble them.
  FCombo->SetText(list.GetItem(list.FChosenIndex));
  OnChoose(list.FChosenIndex);
}

// The index comes from the editor's text, not from the row last clicked, so a text matching no
// choice gives -1. Cancel passes the index too, with false.
void TB_ChooseForm::Answer(bool OK) {
  FChosenIndex = FCombo->IndexOf(FCombo->GetText());
  // Released before the answer: the owner may open the dialog again.
  const TDialogCallback<TChoiceAnswer> answer = OnAnswer;
  // A local copy, because without a window manager Release frees this object at once and no member
  // may be read after it.
  const int32_t index = FChosenIndex;
  Release();
  answer(OK, index);
}

void TB_ChooseForm::OK() { Answer(true); }
void TB_ChooseForm::Cancel() { Answer(false); }

void TB_ChooseForm::Release() {
  if (!ChooseForm) return;
  // Empties the shared pointer first, so InitChooseForm can build a new dialog while the old one
  // still waits to be freed. A second release finds nothing and returns.
  TB_ChooseForm* form = ChooseForm.release();
  // It may be inside its own button's press: freed at the next flush.
  if (MenuHandler)
    MenuHandler->DisposeForm(form);
  else
    delete form;
}

void TB_ChooseForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void TB_ChooseForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
