// The whisper target: the history of whisper partners and the name entry.
#include <algorithm>

#include "chat/wb_noteform.h"
#include "frame/panel_owner.h"
#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "text/ChineseCharactersConvert.h"
#include "world/wb_player.h"

// Keeps a list of recent whisper partners and a dialog for entering the name to whisper to.
// ShowHistory opens the list, and a press there only fills FNameEditor, so the name can still be
// changed. Enter and the OK button both end in Accept, which offers the name to the panel owners
// first and then to ControlForm. The two windows reach each other through these globals and check
// them for null.
std::unique_ptr<Twb_TalkerPop> TalkerPop;
std::unique_ptr<Twb_SelectTalkerForm> SelectTalkerForm;

Twb_TalkerPop::Twb_TalkerPop() {
  SetBounds(341, 222, 106, 200);
  FPicture = MenuPictureNumber("ivt006");
}

// The oldest partner is at index 0. A known id returns early and keeps its place and first name.
// With ids 1 to 10 filling the list, adding 11 drops 1 and leaves 2 to 11.
void Twb_TalkerPop::AddTalker(int32_t Id, const std::string& Name) {
  for (int32_t i = 0; i < FCount; ++i)
    if (FIds[i] == Id) return;
  if (FCount == MaxTalkers) {
    // Both arrays must shift together, as one index pairs a name with its id.
    std::move(FNames + 1, FNames + MaxTalkers, FNames);
    std::move(FIds + 1, FIds + MaxTalkers, FIds);
    --FCount;
  }
  FNames[FCount] = Name;
  FIds[FCount] = Id;
  ++FCount;
}

// Counts from 0 and gives -1 for no entry. With FTop at 222, entry 0 covers y 234 to 249, 250 and
// 251 hit nothing, and entry 1 starts at 252.
int32_t Twb_TalkerPop::EntryAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < FCount; ++i) {
    const int32_t top = FTop + 12 + 18 * i;
    if (X >= FLeft + 8 && X < FLeft + 96 && Y >= top && Y < top + 16) return i;
  }
  return -1;
}

std::string Twb_TalkerPop::ShownName(const std::string& Name) {
  if (Name.size() < 12) return Name;
  // Char may be signed, so the test against 128 needs the cast. Twelve letters are cut to 11
  // bytes, ten letters and a double-byte character to 10.
  return Name.substr(0, uint8_t(Name[10]) >= 128 ? 10 : 11);
}

void Twb_TalkerPop::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPicture(FPicture, FLeft, FTop, false);
  const int32_t hovered = EntryAt(Handler.FMouseX, Handler.FMouseY);
  for (int32_t i = 0; i < FCount; ++i) {
    const int32_t y = FTop + 12 + 18 * i;
    if (i == hovered) {
      FillControlRect(TRect{FLeft + 8, y, FLeft + 96, y + 16}, 0xF800);
      DrawControlText(0, FLeft + 8, y, 0, 0x07E0, 0xF800, 200, 15, ShownName(FNames[i]), true);
    } else {
      DrawControlText(0, FLeft + 8, y, 0, 0x0841, 0, 200, 15, ShownName(FNames[i]), true);
    }
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void Twb_TalkerPop::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t entry = EntryAt(X, Y);
  if (entry < 0 || !SelectTalkerForm) return;
  SelectTalkerForm->FNameEditor->Clear();
  // Takes the stored name, not the one ShownName cuts.
  SelectTalkerForm->FNameEditor->SetText(FNames[entry]);
}

namespace {

template <class Button>
Button* MakeButton(Twb_Form& Form, const std::string& Picture, int32_t X, int32_t Y, int32_t W,
                   int32_t H) {
  auto* button = new Button(&Form);
  button->FPicture = MenuPictureNumber(Picture);
  button->SetBounds(X, Y, W, H);
  return button;
}

// The simplified-characters variant of a button picture when the player
// reads simplified characters.
std::string Variant(const char* Name) {
  return IsSimplifiedChinese(false) ? std::string(Name) + "s" : std::string(Name);
}

}  // namespace

Twb_SelectTalkerForm::Twb_SelectTalkerForm() {
  SetBounds(300, 150, 205, 142);
  FPicture = MenuPictureNumber("ivt002");
  FNameEditor = new Twb_Editor(this);
  FNameEditor->SetBounds(43, 50, 100, 20);
  FNameEditor->SetMaxLength(16);
  // FOkButton is read only when Enter is pressed, so it can be assigned after this.
  FNameEditor->OnEnter = [this](uint16_t&, uint8_t) { FOkButton->MouseDown(0, 0, 0); };
  FOkButton = MakeButton<Twb_ModalButton>(*this, Variant("ivt003"), 46, 93, 48, 20);
  FOkButton->OnClick = [this](int32_t) { Accept(); };
  MakeButton<Twb_ModalButton>(*this, Variant("ivt004"), 115, 93, 48, 20);
  FHistoryButton = MakeButton<Twb_Button>(*this, "ivt005", 148, 50, 17, 20);
  FHistoryButton->OnClick = [this](int32_t) { ShowHistory(); };
}

void Twb_SelectTalkerForm::BeginInput() {
  FNameEditor->Clear();
  if (MenuHandler) MenuHandler->FocusControl(FNameEditor);
}

void Twb_SelectTalkerForm::ShowHistory() {
  if (TalkerPop) TalkerPop->Popup(0, 0);
}

void Twb_SelectTalkerForm::Accept() {
  const std::string name = FNameEditor->FText;
  // An owner that takes the name ends the matter, and ControlForm is not told.
  if (PanelOwners().Ask(&TPanelOwner::TakeTypedTalker, name)) return;
  if (ControlForm && ControlForm->FVisible) ControlForm->SetTalkTargetByName(true, name);
}

void Twb_SelectTalkerForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + 40, FTop + 24, 0, 0x0841, 0, 200, 18, GB("请输入传音对象"), true);
}

void Twb_SelectTalkerForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // The picture test wants coordinates relative to the form, and only opaque pixels claim the
  // mouse.
  if (MenuPictureOpaqueAt(FPicture, Handler.FMouseX - FLeft, Handler.FMouseY - FTop))
    Handler.FHovered = this;
  PaintChildren(Handler);
}
