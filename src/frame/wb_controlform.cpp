/*
 * Builds the bottom panel with its buttons and cells, and handles what the player does with them.
 * Shortcuts live in the role's slots, and turning a page copies them into GameSet, changes the
 * page number and copies the new page back. Command codes have no such working copy: the cells
 * show the current GameSet page, and edits write to the cells and that page together. The
 * remaining functions answer questions about the own character's states and reset the event battle
 * fields.
 */
#include "frame/wb_controlform.h"

#include <algorithm>
#include <cstdio>

#include "chat/wb_birdbutton.h"
#include "chat/wb_noteform.h"
#include "frame/command_table.h"
#include "frame/wb_commandform.h"
#include "items/wb_itemform.h"
#include "items/wb_shortcutimage.h"
#include "platform/gb_text.h"
#include "role/role_helpers.h"
#include "role/wb_infoform.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"
#include "ui/wb_cursor.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"

std::unique_ptr<Twb_ControlForm> ControlForm;

namespace {

int32_t Picture(const char* Name) { return MenuPictureNumber(Name); }

// "yu" and the number in three digits.
int32_t YuPicture(int Number) {
  // "yu", three digits and the closing zero take 6 of the 8 bytes; 8 gives "yu008".
  char name[8];
  std::snprintf(name, sizeof name, "yu%03d", Number);
  return MenuPictureNumber(name);
}

Twb_Button* MakeButton(Twb_GrBasic* Parent, int32_t X, int32_t Y, int32_t W, int32_t H,
                       const char* PictureName, std::function<void()> Action) {
  auto* button = new Twb_Button(Parent);
  button->SetBounds(X, Y, W, H);
  button->FPicture = Picture(PictureName);
  button->SetVisible(true);
  button->OnMouseDown = std::move(Action);
  return button;
}

// Page numbers start at 1 but the arrays in GameSet at 0, so code that passes this test indexes
// with the page minus 1.
bool ValidCommandPage(int32_t Page) {
  return Page >= 1 && Page <= Twb_ControlForm::CommandPageCount;
}
bool ValidShortcutPage(int32_t Page) {
  return Page >= 1 && Page <= Twb_ControlForm::ShortcutPageCount;
}

void ForgetPendingShortcut() {
  // 255 lies outside the cell indices 0 to 7. The page turns call this because a slot number
  // remembered from the old page would point at a different entry on the new one.
  if (MouseCursor) MouseCursor->FShortcutSlot = 255;
}

}  // namespace

Twb_ControlForm::Twb_ControlForm() : Twb_Form(NoFrame{}) {
  FEnabled = 1;
  // The qualified name calls the base version directly, without virtual dispatch.
  Twb_GrBasic::SetBounds(0, 600, 800, 170);
  FPictures.Yu001 = YuPicture(1);
  FPictures.Yu002 = YuPicture(2);
  FPictures.Yu003 = YuPicture(3);
  FPictures.Yu008 = YuPicture(8);
  FPictures.Yu009 = YuPicture(9);
  FPictures.Yu010 = YuPicture(10);
  FPictures.Yu022 = YuPicture(22);
  FPictures.Yu023 = YuPicture(23);
  for (int k = 0; k < 4; ++k) {
    FPictures.BigGauges[k] = YuPicture(14 + k);
    FPictures.SmallGauges[k] = YuPicture(18 + k);
  }
  for (int k = 0; k < 7; ++k) FPictures.Icons[k] = YuPicture(41 + k);
  for (int k = 0; k < 10; ++k) FPictures.Alternatives[k] = YuPicture(48 + k);
  FPicture = FPictures.Yu003;

  // The first places of this button and the next are repeated in ToggleGaugePanel and
  // PlaceBarControls as the unfolded ones, so both must change together. The two after them match
  // PlaceNoteForm2Buttons for a window top of 492.
  FGaugeFoldButton = MakeButton(this, 20, -166, 19, 19, "yu011", [this] { ToggleGaugePanel(); });
  FBarFoldButton = MakeButton(this, 344, -139, 21, 31, "yu004", [this] { ToggleShortcutBar(); });
  FNoteForm2Button = MakeButton(this, 761, -165, 19, 19, "yu007", [this] { CycleNoteForm2(); });
  FBirdLookButton = MakeButton(this, 743, -160, 18, 19, "yu006", [this] { ToggleBirdStyle(); });

  FChatInput = new Twb_Editor(this);
  FChatInput->SetBounds(259, -20, 277, 20);
  FChatInput->SetMaxLength(84);
  FChatInput->SetVisible(true);
  FChatInput->OnEnter = [this](uint16_t&, uint8_t) { SendChatLine(); };
  FChatInput->OnPageUp = [this](uint16_t&, uint8_t) { PreviousHistoryLine(); };
  FChatInput->OnPageDown = [this](uint16_t&, uint8_t) { NextHistoryLine(); };

  FChannelPopButton = MakeButton(this, 164, -20, 18, 18, "yu026", [this] { OpenChannelPopup(); });
  FPreviousCommandPageButton =
      MakeButton(this, 528, -105, 17, 18, "yu024", [this] { PreviousCommandPage(); });
  FNextCommandPageButton = MakeButton(this, 528, -85, 17, 18, "yu025", [this] { NextCommandPage(); });
  FPreviousShortcutPageButton =
      MakeButton(this, 530, -60, 13, 11, "yu027", [this] { PreviousShortcutPage(); });
  FNextShortcutPageButton =
      MakeButton(this, 530, -38, 13, 11, "yu028", [this] { NextShortcutPage(); });
  FChannelButton = new Twb_DlgButton(this);

  for (int i = 0; i < CellCount; ++i) {
    auto* cell = new Twb_TagButton(this);
    // Cells are 36 wide in steps of 42, so 6 pixels separate them. The last starts at 190 + 42 * 7
    // = 484 and ends at 520, left of the page buttons at 528.
    cell->SetBounds(190 + 42 * i, -102, 36, 36);
    // The tag is the cell's index in the row and in the saved page; CommandCellDropped uses it to
    // find the stored code.
    cell->FTag = i;
    cell->SetVisible(true);
    cell->OnClick = [this](int32_t Code) { CommandCellClicked(Code); };
    cell->OnDrop = [this](Twb_TagButton* Cell, const THoveredRef& Target) {
      CommandCellDropped(Cell, Target);
    };
    FCommandCells[i] = cell;
  }
  for (int i = 0; i < CellCount; ++i) {
    auto* cell = new Twb_ShortCutImage(this, i);
    cell->SetBounds(190 + 42 * i, -62, 36, 36);
    cell->SetVisible(true);
    cell->OnDragDrop = [this](Twb_GrBasic* Sender, const THoveredRef& Target) {
      ShortcutCellDropped(Sender, Target);
    };
    FShortcutCells[i] = cell;
  }
  FMailBird = new Twb_BirdButton(this);
  FMailBird->SetBounds(0, 0, Twb_BirdButton::FrameWidth, Twb_BirdButton::FrameHeight);
  FMailBird->SetVisible(true);
}

Twb_ControlForm::~Twb_ControlForm() = default;

// --- Folds --------------------------------------------------------------------

void Twb_ControlForm::ToggleGaugePanel() {
  FGaugeFolded = !FGaugeFolded;
  FGaugeFoldButton->SetBounds(20, FGaugeFolded ? -58 : -166, 19, 19);
}

void Twb_ControlForm::ToggleShortcutBar() {
  FBarFolded = !FBarFolded;
  PlaceBarControls();
}

void Twb_ControlForm::PlaceBarControls() {
  FBarFoldButton->SetBounds(344, FBarFolded ? -53 : -139, 21, 31);
  // The panel's own visibility counts too, so toggling the bar while the panel is hidden does not
  // bring up single cells.
  const bool shown = !FBarFolded && FVisible;
  for (Twb_Button* button : {FPreviousCommandPageButton, FNextCommandPageButton,
                             FPreviousShortcutPageButton, FNextShortcutPageButton})
    button->FVisible = shown;
  for (int i = 0; i < CellCount; ++i) {
    FCommandCells[i]->FVisible = shown;
    FShortcutCells[i]->FVisible = shown;
  }
}

void Twb_ControlForm::CycleNoteForm2() {
  const uint8_t before = FNoteForm2State;
  FNoteForm2State = uint8_t(before + 1);
  // The window shows only on the step from 2, which becomes 3 here and wraps to 0 below; the steps
  // 0 to 1 and 1 to 2 hide it. The wrap must precede the placing, which tests for state 0.
  if (NoteForm2) NoteForm2->SetVisible(before == 2);
  if (FNoteForm2State > 2) FNoteForm2State = 0;
  PlaceNoteForm2Buttons();
}

void Twb_ControlForm::PlaceNoteForm2Buttons() {
  if (FNoteForm2State == 0 && NoteForm2) {
    // The window's top is a screen position, while the buttons count from the panel's top at 600.
    // Subtracting 657 puts the button 57 pixels above the window: top 492 gives -165, which is 435
    // on the screen.
    const int32_t top = NoteForm2->FTop;
    FNoteForm2Button->SetBounds(761, top - 657, 19, 19);
    FBirdLookButton->SetBounds(743, top - 652, 18, 19);
  } else {
    FNoteForm2Button->SetBounds(761, -57, 19, 19);
    FBirdLookButton->SetBounds(743, -52, 18, 19);
  }
}

void Twb_ControlForm::ToggleBirdStyle() {
  // Looks above 2 belong to the mail flights (a letter on its way, the
  // organisation letter): the button leaves those alone.
  if (FMailBird->FFlight == 1) {
    FMailBird->FFlight = 2;
    FMailBird->FPictureName = "yu030";
  } else if (FMailBird->FFlight == 0 || FMailBird->FFlight == 2) {
    FMailBird->FFlight = 1;
    FMailBird->FPictureName = "yu029";
  }
  FMailBird->FFrame = 0;
}

void Twb_ControlForm::OpenChannelPopup() {
  // Made at the first click and reused afterwards.
  if (!ChannelPop) ChannelPop = std::make_unique<Twb_ChannelPop>();
  ChannelPop->Popup(0, 0);
}

// --- Shortcut pages -------------------------------------------------------------

void Twb_ControlForm::SaveShortcutPage() {
  // An invalid page number or a missing role leaves the saved pages untouched, so the index below
  // stays within the array.
  if (!GameSet || !OwnRole || !ValidShortcutPage(GameSet->FShortcutPage)) return;
  for (int i = 0; i < CellCount; ++i)
    GameSet->FShortcutPages[GameSet->FShortcutPage - 1][i] = OwnRole->FShortcuts[i];
}

void Twb_ControlForm::LoadShortcutPage() {
  if (!GameSet || !OwnRole || !ValidShortcutPage(GameSet->FShortcutPage)) return;
  for (int i = 0; i < CellCount; ++i)
    OwnRole->FShortcuts[i] = GameSet->FShortcutPages[GameSet->FShortcutPage - 1][i];
}

void Twb_ControlForm::NextShortcutPage() {
  if (!GameSet) return;
  // Must run before the page number changes, since it writes to the current page; afterwards the
  // old page's slots would overwrite the new page. The other page turns keep the same order.
  SaveShortcutPage();
  uint16_t& page = GameSet->FShortcutPage;
  // The pages form a ring: 50 is followed by 1, and PreviousShortcutPage goes from 1 to 50.
  page = page >= ShortcutPageCount ? 1 : uint16_t(page + 1);
  LoadShortcutPage();
  ForgetPendingShortcut();
}

void Twb_ControlForm::PreviousShortcutPage() {
  if (!GameSet) return;
  SaveShortcutPage();
  uint16_t& page = GameSet->FShortcutPage;
  page = page < 2 ? uint16_t(ShortcutPageCount) : uint16_t(page - 1);
  LoadShortcutPage();
  ForgetPendingShortcut();
}

void Twb_ControlForm::FirstShortcutPage() {
  if (!GameSet) return;
  SaveShortcutPage();
  uint16_t& page = GameSet->FShortcutPage;
  // Goes to page 1 first; pressed again there, it jumps to the first page in use. With only pages
  // 4 and 9 filled, page 9 leads to 1 and then to 4. The save above lets the search see the latest
  // slots of page 1.
  page = page == 1 ? uint16_t(FindUsedShortcutPage(1)) : uint16_t(1);
  LoadShortcutPage();
  ForgetPendingShortcut();
}

void Twb_ControlForm::LastShortcutPage() {
  if (!GameSet) return;
  SaveShortcutPage();
  uint16_t& page = GameSet->FShortcutPage;
  // The mirror of FirstShortcutPage: page 50 first, then the last page in use. When no page has an
  // entry the search returns 1, so a press on page 50 leads to page 1.
  page = page == ShortcutPageCount ? uint16_t(FindUsedShortcutPage(2)) : uint16_t(ShortcutPageCount);
  LoadShortcutPage();
  ForgetPendingShortcut();
}

int32_t Twb_ControlForm::FindUsedShortcutPage(uint8_t Direction) const {
  if (!GameSet || (Direction != 1 && Direction != 2)) return 1;
  // Taking the page as a reference to an array keeps its length, which the loop over the entries
  // needs.
  const auto used = [](const TShortcutSlot (&Page)[Twb_GameSet::SlotsPerPage]) {
    for (const TShortcutSlot& entry : Page)
      if (entry.ItemId != 0) return true;
    return false;
  };
  for (int32_t n = 0; n < ShortcutPageCount; ++n) {
    // Direction 1 visits 1, 2, 3 and so on, direction 2 visits 50, 49, 48, so the first hit is the
    // page nearest that end.
    const int32_t page = Direction == 1 ? n + 1 : ShortcutPageCount - n;
    if (used(GameSet->FShortcutPages[page - 1])) return page;
  }
  return 1;
}

// --- Command pages -------------------------------------------------------------

void Twb_ControlForm::ShowCommandPage() {
  if (!GameSet) return;
  // The corrected number is stored back, so paging, adding and dropping start from a valid page
  // afterwards.
  if (!ValidCommandPage(GameSet->FCommandPage)) GameSet->FCommandPage = 1;
  for (int i = 0; i < CellCount; ++i)
    FCommandCells[i]->SetTag(GameSet->FCommandPages[GameSet->FCommandPage - 1][i]);
}

void Twb_ControlForm::PreviousCommandPage() {
  // Command pages stop at both ends instead of wrapping, and a number outside the range is left as
  // it is.
  if (!GameSet || GameSet->FCommandPage < 2 || GameSet->FCommandPage > CommandPageCount) return;
  --GameSet->FCommandPage;
  ShowCommandPage();
}

void Twb_ControlForm::NextCommandPage() {
  if (!GameSet || GameSet->FCommandPage >= CommandPageCount || GameSet->FCommandPage < 1) return;
  ++GameSet->FCommandPage;
  ShowCommandPage();
}

void Twb_ControlForm::AddCommandCode(int32_t Code) {
  if (!GameSet) return;
  // Each full page is turned with NextCommandPage, so the loop advances and the player ends up on
  // the page that took the code. If page 1 is full and page 2 has cells 0 to 2 taken, the code
  // goes to cell 3 of page 2. Earlier pages are not searched, and when the rest are full page 9
  // stays on show.
  while (ValidCommandPage(GameSet->FCommandPage)) {
    int16_t* codes = GameSet->FCommandPages[GameSet->FCommandPage - 1];
    for (int i = 0; i < CellCount; ++i) {
      // -1 marks a free place in the saved pages.
      if (codes[i] != -1) continue;
      codes[i] = int16_t(Code);
      FCommandCells[i]->SetTag(Code);
      return;
    }
    if (GameSet->FCommandPage >= CommandPageCount) return;
    NextCommandPage();
  }
}

// --- Cells ---------------------------------------------------------------------

bool Twb_ControlForm::FishFightMenuShown() {
  return Commands().Shown(TFeatureWindow::FishFightMenu);
}

void Twb_ControlForm::CommandCellClicked(int32_t Code) {
  if (FishFightMenuShown()) return;
  if (CommandForm) CommandForm->RunCommand(Code);
}

void Twb_ControlForm::CommandCellDropped(Twb_TagButton* Cell, const THoveredRef& Target) {
  if (!Cell || !GameSet || !ValidCommandPage(GameSet->FCommandPage)) return;
  int16_t* codes = GameSet->FCommandPages[GameSet->FCommandPage - 1];
  const int32_t index = Cell->FTag;
  if (index < 0 || index >= CellCount) return;
  // Released over no control (open ground, or a character, NPC or item
  // drawn on the map): the command leaves the bar.
  if (!Target.Control()) {
    Cell->FCode = -1;
    Cell->FPicture = -1;
    Cell->FEmpty = 1;
    codes[index] = -1;
    return;
  }
  auto* other = dynamic_cast<Twb_TagButton*>(Target.Control());
  // A drop on another kind of control, or back on the same cell, changes nothing.
  if (!other || other == Cell || other->FTag < 0 || other->FTag >= CellCount) return;
  // Code, empty mark and picture move together so that each cell still matches its stored code.
  // Dragging code 12 from cell 2 to the empty cell 5 leaves -1 at index 2 and 12 at index 5.
  std::swap(Cell->FCode, other->FCode);
  std::swap(Cell->FEmpty, other->FEmpty);
  std::swap(Cell->FPicture, other->FPicture);
  codes[index] = int16_t(Cell->FEmpty ? -1 : Cell->FCode);
  codes[other->FTag] = int16_t(other->FCode);
}

void Twb_ControlForm::ShortcutCellDropped(Twb_GrBasic* Cell, const THoveredRef& Target) {
  if (FishFightMenuShown()) return;
  auto* cell = dynamic_cast<Twb_ShortCutImage*>(Cell);
  if (!cell || !OwnRole || cell->FTag < 0 || cell->FTag >= CellCount) return;
  if (auto* other = dynamic_cast<Twb_ShortCutImage*>(Target.Control())) {
    if (other == cell || other->FTag < 0 || other->FTag >= CellCount) return;
    // The cells hold their own empty mark and picture, so these are exchanged along with the
    // role's slots.
    OwnRole->SwapShortcuts(cell->FTag, other->FTag);
    std::swap(cell->FEmpty, other->FEmpty);
    std::swap(cell->FPicture, other->FPicture);
    return;
  }
  if (TMapObject* object = Target.MapObject()) {
    // Food (the bag-4 kinds) dropped on a placed object goes on its grill;
    // the manager refuses what cannot be grilled.
    auto* placed = dynamic_cast<TDorv_ItemNpc*>(object);
    const TShortcutSlot slot = OwnRole->FShortcuts[cell->FTag];
    const uint16_t code = uint16_t(slot.ItemId);
    // Another kind of map object, an empty slot or an item outside bag 4 ends the drop here, with
    // the shortcut kept.
    if (!placed || code == 0 || Twb_Role::BagOfItem(code) != 4) return;
    if (ItemNpcManager)
      ItemNpcManager->SendGrill(placed->Id, code, uint16_t(slot.Durability), slot.Charges);
    OwnRole->ClearShortcut(cell->FTag);
    cell->FEmpty = 1;
    return;
  }
  // Dropping on nothing or on an item image removes the shortcut; other controls leave it in
  // place.
  if (Target.Empty() || dynamic_cast<Twb_ItemImage*>(Target.Control())) {
    cell->FEmpty = 1;
    OwnRole->ClearShortcut(cell->FTag);
  }
}

void Twb_ControlForm::ShortcutReturnCountAnswered(bool OK, int32_t Count) {
  if (!OK || Count < 1 || !OwnRole) return;
  // The answer is cut to the maximum kept for the prompt: 9 with a maximum of 5 removes 5. A
  // maximum of 0 makes the count 0, which is why it is tested again.
  if (Count > FReturnMaximum) Count = FReturnMaximum;
  if (Count < 1) return;
  OwnRole->RemoveFromShortcutPages(int16_t(FReturnItemCode), Count);
}

// --- States --------------------------------------------------------------------

bool Twb_ControlForm::IsEvent4Active() const {
  if (FEventKind != 4 || !wb_Mans || !wb_Mans->MyRole) return false;
  const int32_t map = wb_Mans->MyRole->NowMap;
  // Map 3306 is left out of the range.
  return (map >= 3301 && map <= 3305) || map == 3307;
}

bool Twb_ControlForm::HasAnyState() {
  if (!OwnRole) return false;
  // States are numbered from 1, so index 0 is not looked at. GetStateText walks the same range.
  for (int32_t n = 1; n <= 27; ++n)
    if (OwnRole->FStates[n] != 0) return true;
  return false;
}

std::string Twb_ControlForm::GetStateText() {
  std::string text;
  // Each active state adds its name and a space, in order of number.
  if (OwnRole)
    for (int32_t n = 1; n <= 27; ++n)
      if (OwnRole->FStates[n] != 0) text += StatusName(n) + " ";
  // The character window's two resistance texts, then the pregnancy.
  if (InfoForm) text += InfoForm->FPoisonResist + " " + InfoForm->FItemPoisonResist;
  if (OwnRole && OwnRole->FPregnantSince != 0) text += GB("怀孕中");
  // The space between the two resistance texts is added even when both are empty, so a plain test
  // for an empty string would miss that case. The search for a space byte is sound in GB text,
  // whose double-byte characters never contain one.
  if (text.find_first_not_of(' ') == std::string::npos) return GB("无");
  return text;
}

void Twb_ControlForm::ClearEventBattleScores() {
  FKillCounter = 0;
  FThresholdIndex = 0;
  FScore = 0;
  FSelectedRow = 0;
  // The arrays become plain pointers in this list and lose their length, so the 15 repeats the
  // size declared in the header and must change with it.
  for (TEventCell* list : {FEventCellsA, FEventCellsB, FEventCellsC, FEventCellsD})
    std::fill(list, list + 15, TEventCell{});
  FEventPhase = 0;
  FEventPhaseStart = 0;
  FEventPhaseOpen = 0;
  FEventState = 0;
}
