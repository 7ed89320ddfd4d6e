/*
 * Lets the player recolour the eight chat channels through two modal windows. The list window
 * paints each channel name in its current colour; pressing a row opens the chooser on that row's
 * index, and the reset text restores all eight at once. The chooser works on its own copy of the
 * colour, fed by the picture or by three number fields, and writes it to GameSet only on OK.
 * Closing the chooser makes the list modal again.
 */
#include "chat/chat_colours.h"

#include "chat/modal_forms.h"
#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "platform/gb_text.h"
#include "platform/rect.h"
#include "shell/wb_gameset.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"

std::unique_ptr<TDorv_SetNoteColor> Dorv_SetNoteColor;
std::unique_ptr<TDorv_SelectColor> Dorv_SelectColor;

namespace {

using ChatForms::ShowModal;

// The row number indexes these names, ResetColours and GameSet's FChatColors alike, so the three
// must keep the same order.
const char* const RowNames[8] = {"千里传音", "传音入密", "轻声细语", "门派交谈",
                                 "组织交谈", "队伍交谈", "好友交谈", "拍卖资讯"};
// Not the first-start colours: words 6 and 7 start as 0xF800 and 0xFFE0.
constexpr TColor565 ResetColours[8] = {0x07FE, 0x07D2, 0x07E0, 0x9FE0,
                                       0xFE04, 0xF01F, 0xFFE0, 0xF816};

// The editor's text as a number 0..99; false for a text that is no number.
bool EditorNumber(const Twb_Editor& Editor, int32_t& Value) {
  // An empty text succeeds as 0. There is no overflow check: the editors hold at most two
  // characters, so the value cannot pass 99.
  Value = 0;
  if (Editor.FText.empty()) return true;
  for (const char c : Editor.FText) {
    if (c < '0' || c > '9') return false;
    Value = Value * 10 + (c - '0');
  }
  return true;
}

Twb_Editor* MakeEditor(Twb_Form& Form, int32_t Top) {
  auto* editor = new Twb_Editor(&Form);
  editor->SetBounds(225, Top, 65, 18);
  editor->SetFontColor(0x001F);
  editor->FCaretPicture = MenuPictureNumber("crt005");
  editor->SetMaxLength(2);
  return editor;
}

Twb_Button* MakeButton(Twb_Form& Form, const char* Picture, int32_t Left) {
  auto* button = new Twb_Button(&Form);
  button->FPicture = MenuPictureNumber(Picture);
  button->SetBounds(Left, 332, 97, 30);
  return button;
}

}  // namespace

std::string ChatColourRowName(int32_t Row) {
  return Row >= 0 && Row < 8 ? GB(RowNames[Row]) : std::string();
}

TColor565 ResetChatColour(int32_t Row) { return Row >= 0 && Row < 8 ? ResetColours[Row] : 0; }

// The form is built and handed to the menu handler only when its slot is empty; otherwise the
// existing one is shown again.
void OpenChatColours() {
  if (!Dorv_SetNoteColor) {
    Dorv_SetNoteColor = std::make_unique<TDorv_SetNoteColor>();
    if (MenuHandler) MenuHandler->AddForm(Dorv_SetNoteColor.get());
  }
  Dorv_SetNoteColor->Open();
}

// --- The colour list ---------------------------------------------------------------

TDorv_SetNoteColor::TDorv_SetNoteColor() {
  SetBounds(290, 110, 260, 350);
  FPicture = MenuPictureNumber("add011");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(264, 10, 16, 16);
  FCloseButton->OnMouseDown = [this] { Close(); };
}

void TDorv_SetNoteColor::Open() { ShowModal(*this); }

void TDorv_SetNoteColor::Close() { DisposeFormSlot(Dorv_SetNoteColor, this); }

// Rows are 20 pixels apart from 72 below the form's top, so with the top at 110 row 3 starts at
// 242. Paint uses the same offsets, and the two must change together.
int32_t TDorv_SetNoteColor::RowAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < 8; ++i)
    if (TRect{FLeft + 110, FTop + 72 + 20 * i, FLeft + 206, FTop + 92 + 20 * i}.Contains(X, Y)) return i;
  return -1;
}

bool TDorv_SetNoteColor::OnReset(int32_t X, int32_t Y) const {
  return TRect{FLeft + 240, FTop + 55, FLeft + 272, FTop + 70}.Contains(X, Y);
}

void TDorv_SetNoteColor::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(2, FLeft + 45, FTop + 25, 0, 0xFFE0, 0, 256, 18, GB("设定频道字型颜色"), true);
  const int32_t mouseX = MenuHandler ? MenuHandler->FMouseX : -1;
  const int32_t mouseY = MenuHandler ? MenuHandler->FMouseY : -1;
  const int32_t hovered = RowAt(mouseX, mouseY);
  for (int32_t i = 0; i < 8; ++i) {
    const TColor565 colour = GameSet ? GameSet->FChatColors[i] : 0;
    const int32_t y = FTop + 72 + 20 * i;
    // The hovered row swaps the two colour arguments, so the channel's colour moves from the text
    // to the background.
    if (i == hovered)
      DrawControlText(0, FLeft + 110, y, 0, 0, colour, 256, 18, ChatColourRowName(i), false);
    else
      DrawControlText(0, FLeft + 110, y, 0, colour, 0, 256, 18, ChatColourRowName(i), true);
  }
  if (OnReset(mouseX, mouseY))
    DrawControlText(0, FLeft + 240, FTop + 55, 0, 0, 0xFFFF, 32, 18, GB("重设"), false);
  else
    DrawControlText(0, FLeft + 240, FTop + 55, 0, 0xFFFF, 0, 32, 18, GB("重设"), true);
}

void TDorv_SetNoteColor::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  // Children come last, so they are drawn over the form and can take the hover from it.
  PaintChildren(Handler);
}

void TDorv_SetNoteColor::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  if (row >= 0) {
    // The handler was given a raw pointer, so an old chooser has to be removed from it before the
    // assignment below destroys the form.
    if (Dorv_SelectColor && MenuHandler) MenuHandler->RemoveForm(Dorv_SelectColor.get());
    Dorv_SelectColor = std::make_unique<TDorv_SelectColor>();
    if (MenuHandler) MenuHandler->AddForm(Dorv_SelectColor.get());
    Dorv_SelectColor->Open(uint8_t(row));
  } else if (OnReset(X, Y) && GameSet) {
    // Takes effect in the settings immediately, without a confirmation.
    for (int32_t i = 0; i < 8; ++i) GameSet->FChatColors[i] = ResetColours[i];
  }
}

// --- The chooser -------------------------------------------------------------------

TDorv_SelectColor::TDorv_SelectColor() {
  SetBounds(150, 70, 577, 412);
  FPicture = MenuPictureNumber("clr001");
  FRedEditor = MakeEditor(*this, 251);
  FGreenEditor = MakeEditor(*this, 275);
  FBlueEditor = MakeEditor(*this, 300);
  FOKButton = MakeButton(*this, "clr002", 132);
  FOKButton->OnMouseDown = [this] { Accept(); };
  FCancelButton = MakeButton(*this, "clr003", 347);
  FCancelButton->OnMouseDown = [this] { Close(); };
}

void TDorv_SelectColor::Open(uint8_t Index) {
  FIndex = Index;
  // An index outside the settings' colours, or absent settings, starts the chooser at 0, which is
  // black.
  FColor = GameSet && Index < Twb_GameSet::ChatColorCount ? GameSet->FChatColors[Index] : 0;
  ShowComponents();
  ShowModal(*this);
}

// The chooser's only write to the settings, so Cancel needs no undo.
void TDorv_SelectColor::Accept() {
  if (GameSet && FIndex < Twb_GameSet::ChatColorCount) GameSet->FChatColors[FIndex] = FColor;
  Close();
}

void TDorv_SelectColor::Close() {
  // This may end the object's life, so the code after it uses globals and no members.
  DisposeFormSlot(Dorv_SelectColor, this);
  if (MenuHandler && Dorv_SetNoteColor) MenuHandler->SetModal(true, Dorv_SetNoteColor.get());
}

// Splits the 5-6-5 word and fills the fields to match: 0xFE04 gives red 31, green 48, blue 4. With
// the texts equal to the components, CheckEditors finds nothing to read back.
void TDorv_SelectColor::ShowComponents() {
  FRed = uint8_t(FColor >> 11);
  FGreen = uint8_t((FColor >> 5) & 63);
  FBlue = uint8_t(FColor & 31);
  FRedEditor->SetText(std::to_string(FRed));
  FGreenEditor->SetText(std::to_string(FGreen));
  FBlueEditor->SetText(std::to_string(FBlue));
}

// Takes all three fields or none: one bad or too large value leaves the colour as it was. An empty
// field counts as 0.
void TDorv_SelectColor::ReadComponents() {
  int32_t red = 0, green = 0, blue = 0;
  if (!EditorNumber(*FRedEditor, red) || !EditorNumber(*FGreenEditor, green) ||
      !EditorNumber(*FBlueEditor, blue) || red > 31 || green > 63 || blue > 31)
    return;
  FRed = uint8_t(red);
  FGreen = uint8_t(green);
  FBlue = uint8_t(blue);
  // The reverse of ShowComponents: 31, 48 and 4 give 63488 + 1536 + 4 = 65028, which is 0xFE04.
  FColor = TColor565(red * 2048 + green * 32 + blue);
}

// Called on every paint, as typing is noticed by comparing each text with its component. A number
// at or over its limit is cleared: green keeps 63 but loses 64.
void TDorv_SelectColor::CheckEditors() {
  struct Part {
    Twb_Editor* Editor;
    uint8_t Component;
    int32_t Limit;
  };
  for (const Part part : {Part{FRedEditor, FRed, 32}, Part{FGreenEditor, FGreen, 64},
                          Part{FBlueEditor, FBlue, 32}}) {
    // Lets the player empty a field before typing a new number; the colour stays until another
    // field changes.
    if (part.Editor->FText.empty()) continue;
    int32_t value = 0;
    if (EditorNumber(*part.Editor, value) && value >= part.Limit)
      part.Editor->Clear();
    else if (part.Editor->FText != std::to_string(part.Component))
      ReadComponents();
  }
}

void TDorv_SelectColor::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(2, FLeft + 135, FTop + 30, 0, 0x0841, 0, 150, 15, ChatColourRowName(FIndex), true);
  DrawControlText(0, FLeft + 165, FTop + 251, 0, 0xF800, 0, 72, 15, GB("红0-31"), true);
  DrawControlText(0, FLeft + 165, FTop + 275, 0, 0x0540, 0, 72, 15, GB("绿") + "0-63", true);
  DrawControlText(0, FLeft + 165, FTop + 300, 0, 0x001F, 0, 72, 15, GB("蓝") + "0-31", true);
  // On a 5-5-5 display the preview shows the colour converted; the colour
  // itself stays 5-6-5.
  const TColor565 fill =
      Rgb555Display ? TColor565((FRed << 10) + ((FGreen >> 1) << 5) + FBlue) : FColor;
  // In the 5-5-5 form green loses its lowest bit: 31, 48 and 4 become 31744 + 768 + 4 = 32516.
  FillControlRect(MakeRect(FLeft + 72, FTop + 255, FLeft + 150, FTop + 309), fill);
}

void TDorv_SelectColor::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // Runs after Paint, so a typed change reaches the preview on the next frame.
  CheckEditors();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// Accepts the large colour field or one of 30 swatches, five across and six down, each 33 pixels
// wide on a 40 pixel pitch. Presses in the gaps do nothing.
void TDorv_SelectColor::MouseDown(uint8_t, int32_t X, int32_t Y) {
  bool hit = TRect{FLeft + 75, FTop + 71, FLeft + 277, FTop + 230}.Contains(X, Y);
  for (int32_t c = 0; c < 5 && !hit; ++c)
    for (int32_t r = 0; r < 6 && !hit; ++r)
      hit = TRect{FLeft + 310 + 40 * c, FTop + 70 + 40 * r, FLeft + 343 + 40 * c,
                  FTop + 103 + 40 * r}.Contains(X, Y);
  if (!hit) return;
  // The colour is sampled from the window's own picture, so the hit areas above must match its
  // artwork. Subtracting the form's corner turns screen coordinates into picture ones.
  FColor = CachePicDB && FPicture >= 0 ? CachePicDB->GetPixel(FPicture, X - FLeft, Y - FTop) : 0;
  ShowComponents();
}
