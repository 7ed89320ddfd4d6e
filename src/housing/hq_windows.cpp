// The headquarters windows: the work window of the arranging mode with the
// altar schemes, the storage window and the cabinet menu.
#include "housing/hq_windows.h"

#include <algorithm>
#include <functional>

#include "chat/notice.h"
#include "engine/wb_file.h"
#include "housing/KDraw.h"
#include "net/wb_msgsender.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "text/CVCode.h"
#include "text/ChineseCharactersConvert.h"
#include "shell/game_seams.h"
#include "ui/b_combo.h"
#include "ui/form_slot.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"

// An empty pointer means the window is not open, so code reaching a window through its slot tests
// the pointer first. The windows close themselves by passing their slot and themselves to
// DisposeFormSlot.
std::unique_ptr<TMirt_ZoneWorkForm> ZoneWorkForm;
std::unique_ptr<TMirt_ZoneStoreForm> ZoneStoreForm;
std::unique_ptr<TMirt_BoxSelectMenu> BoxSelectMenu;

namespace {

// A picture button of a headquarters window; the lettered pictures have a
// simplified-character twin ending in "s".
Twb_Button* HqButton(Twb_GrBasic* Parent, const char* Picture, bool Lettered, int32_t Left, int32_t Top,
                     int32_t Width, int32_t Height, std::function<void()> Press) {
  auto* b = new Twb_Button(Parent);
  // With Lettered set and simplified text in use, "Pelk002" becomes "Pelk002s"; the arrows and the
  // closing cross pass false and keep their plain name.
  b->FPicture = MenuPictureNumber(std::string(Picture) + (Lettered && IsSimplifiedChinese(false) ? "s" : ""));
  b->SetBounds(Left, Top, Width, Height);
  b->OnMouseDown = std::move(Press);
  return b;
}

// Pads with spaces to Width bytes, so that the number appended next starts in the same column on
// each row. An 8-byte name padded to 12 gets four spaces; a text already longer is left whole and
// pushes the number right.
std::string HqPadded(std::string Text, size_t Width) {
  if (Text.size() < Width) Text.resize(Width, ' ');
  return Text;
}

void SetHqSceneMode(TSceneMode Mode) {
  if (SceneCtrl) SceneCtrl->FSceneMode = Mode;
}

// While the scheme dialog is open, the delete, marks, close, save and load handlers return at
// once, so the dialog keeps its window and a second one cannot replace it.
bool ChoosingScheme() { return ChooseForm != nullptr; }

std::string AltarPath() { return DataFolder + "prlfile\\Altar.dat"; }

// The name typed into the scheme dialog, taken when its OK is pressed: the
// dialog is gone by the time it answers.
std::string TypedSchemeName;

}  // namespace

// --- The altar schemes file ------------------------------------------------------------

TAltarSchemes::TAltarSchemes() : Names(size_t(Maps * SlotsPerMap), GB("清除总坛布置")), Layouts(size_t(Maps * SlotsPerMap)) {}

// Names come first, each slot a length byte followed by NameBytes bytes of text; the layouts
// follow, six bytes an entry. The exact size check is what keeps the offsets below inside the
// buffer.
bool TAltarSchemes::Parse(const std::string& Bytes) {
  // Any other size is no file of ours.
  if (Bytes.size() != size_t(FileSize)) return false;
  for (size_t s = 0; s < Names.size(); ++s) {
    const size_t at = s * (NameBytes + 1);
    // A length byte larger than the slot is cut to NameBytes, so a damaged value cannot pull in
    // the next slot's bytes.
    const size_t length = std::min<size_t>(uint8_t(Bytes[at]), NameBytes);
    Names[s] = Bytes.substr(at + 1, length);
  }
  for (size_t s = 0; s < Layouts.size(); ++s)
    for (size_t e = 0; e < size_t(Entries); ++e) {
      // Entries run scheme by scheme: entry 2 of scheme 1 starts at NamesSize + (Entries + 2) * 6.
      // Each field is 16 bits with the low byte first, so the bytes 65, 0 give kind 65.
      const uint8_t* p = reinterpret_cast<const uint8_t*>(Bytes.data()) + NamesSize + (s * Entries + e) * 6;
      Layouts[s][e] = {uint16_t(p[0] | p[1] << 8), uint16_t(p[2] | p[3] << 8), uint16_t(p[4] | p[5] << 8)};
    }
  return true;
}

// Starts from the defaults, so a missing file or one of the wrong size leaves the default names
// and layouts. Parsing goes into a separate object, and this one is replaced after a full success.
void TAltarSchemes::Read(const std::string& Path) {
  *this = TAltarSchemes();
  if (!Files::FileExists(Path) || Files::FileSize(Path) != FileSize) return;
  TAltarSchemes read;
  if (read.Parse(Files::ReadAll(Path))) *this = std::move(read);
}

// The exact reverse of Parse. The buffer starts as zeros at the full file size, so the bytes
// behind a short name stay zero and the result passes Parse's size check.
std::string TAltarSchemes::FileBytes(const TAltarSchemes& Schemes) {
  std::string bytes(size_t(FileSize), '\0');
  for (size_t s = 0; s < Schemes.Names.size(); ++s) {
    const std::string& name = Schemes.Names[s];
    const size_t length = std::min<size_t>(name.size(), NameBytes);
    bytes[s * (NameBytes + 1)] = char(length);
    std::copy_n(name.begin(), length, bytes.begin() + long(s * (NameBytes + 1) + 1));
  }
  for (size_t s = 0; s < Schemes.Layouts.size(); ++s)
    for (size_t e = 0; e < size_t(Entries); ++e) {
      const TEntry& entry = Schemes.Layouts[s][e];
      char* p = bytes.data() + NamesSize + (s * Entries + e) * 6;
      // Writes kind, column and row in that order, low byte first: the value 0x0141 is stored as
      // 0x41, 0x01.
      for (int i = 0; i < 3; ++i) {
        const uint16_t v = i == 0 ? entry.Kind : i == 1 ? entry.CellX : entry.CellY;
        p[2 * i] = char(v & 0xFF);
        p[2 * i + 1] = char(v >> 8);
      }
    }
  return bytes;
}

void TAltarSchemes::Write(const std::string& Path) const {
  // The first save makes the file, and its folder when the data has none.
  const size_t folder = Path.find_last_of('\\');
  if (folder != std::string::npos) Files::ForceDirectories(Path.substr(0, folder));
  Files::WriteAllAtomic(Path, FileBytes(*this));
}

// --- The work window ---------------------------------------------------------------------

TMirt_ZoneWorkForm::TMirt_ZoneWorkForm() {
  SetBounds(660, 70, 140, 260);
  FPicture = MenuPictureNumber("Pelk001");
  CategoryList = new TMirt_ListBox5(this, this);
  CategoryList->SetAutoSize(false);
  CategoryList->SetLineHeight(18);
  CategoryList->SetBounds(10, 0, 250, 180);
  // Decided once, when the window is built. On an altar map the two middle buttons save and load
  // schemes instead, so UndoButton and PickUpButton then hold those, and the scroll arrows are
  // hidden.
  const bool altar = TMirt_KDraw::IsAltarMap(TMirt_KDraw::OwnMap());
  ScrollUpButton = HqButton(this, "Scr001", false, 119, 200, 17, 20, [this] { ScrollUp(); });
  ScrollDownButton = HqButton(this, "Scr002", false, 119, 220, 17, 20, [this] { ScrollDown(); });
  CommitButton = HqButton(this, "Pelk002", true, 5, 200, 57, 20, [this] { OnCommit(); });
  if (altar) {
    UndoButton = HqButton(this, "Btn_AR", true, 62, 200, 57, 20, [this] { OnSaveScheme(); });
    PickUpButton = HqButton(this, "Btn_AL", true, 62, 220, 57, 20, [this] { OnLoadScheme(); });
  } else {
    UndoButton = HqButton(this, "Pelk003", true, 62, 200, 57, 20, [this] { OnUndo(); });
    PickUpButton = HqButton(this, "Pelk005", true, 62, 220, 57, 20, [this] { OnPickUpMode(); });
  }
  HqButton(this, "Pelk004", true, 5, 220, 57, 20, [this] { OnDeleteMode(); });
  MarksButton = HqButton(this, "Pelk006", true, 5, 240, 130, 20, [this] { OnToggleGrid(); });
  HqButton(this, "cls002", false, 123, 0, 17, 17, [this] { OnClose(); });
  SetVisible(true);
  ScrollUpButton->SetVisible(!altar);
  ScrollDownButton->SetVisible(!altar);
  FillList();
  // Read afresh for each new window, which picks up the schemes an earlier window saved.
  Schemes.Read(AltarPath());
}

TMirt_ZoneWorkForm::~TMirt_ZoneWorkForm() = default;

void TMirt_ZoneWorkForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

// The background goes first, because the children are drawn over it.
void TMirt_ZoneWorkForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  PaintChildren(Handler);
}

// Items are added in table order, one for each row, with the count behind the name. Whatever
// changes Available has to call this again, since the list holds plain text and not a link to the
// table.
void TMirt_ZoneWorkForm::FillList() {
  CategoryList->Clear();
  if (!HqLayout) return;
  const int32_t t = TMirt_KDraw::ActiveTable();
  int32_t rows = 0;
  const BuildingCategory* table = HqLayout->Table(t, rows);
  for (int32_t r = 0; r < rows; ++r)
    CategoryList->AddItem(HqPadded(TMirt_KDraw::CategoryName(t, r), 12) + std::to_string(table[r].Available));
}

void TMirt_ZoneWorkForm::OnCategoryClick(int32_t Row) {
  if (!HqLayout) return;
  int32_t rows = 0;
  const BuildingCategory* table = HqLayout->Table(TMirt_KDraw::ActiveTable(), rows);
  if (Row < 0 || Row >= rows) return;
  const BuildingCategory& c = table[Row];
  // Choosing the category already in hand changes nothing, so its variant offset is kept.
  if (c.FirstKind == HqLayout->CategoryKind) return;
  // With none left, the selection is set to kind 0 and placing is not switched on.
  if (c.Available == 0) return HqLayout->SelectBuildingKind(0);
  HqLayout->Placing = true;
  HqLayout->CategoryKind = int16_t(c.FirstKind);
  HqLayout->SelectBuildingKind(c.FirstKind);
  HqLayout->VariantOffset = 0;
}

// Count replaces the old number and is not added to it. All three tables are searched, so the
// count arrives even for a table that is not on show.
void TMirt_ZoneWorkForm::SetAvailable(uint8_t KindLetter, uint16_t Count) {
  if (!HqLayout) return;
  // The server counts the gates by their closed kinds.
  const int32_t kind = KindLetter == 75 ? 76 : KindLetter == 77 ? 78 : KindLetter;
  for (int32_t t = 0; t < 3; ++t) {
    int32_t rows = 0;
    BuildingCategory* table = HqLayout->Table(t, rows);
    for (int32_t r = 0; r < rows; ++r)
      if (table[r].FirstKind == kind) table[r].Available = Count;
  }
  FillList();
}

// Takes one building from the stock of the active table and tells whether there was one. Kind has
// to be the first kind of its row. With 2 available the call leaves 1 and returns true; at 0 it
// returns false and the unsigned count cannot wrap.
bool TMirt_ZoneWorkForm::TakeOne(int32_t Kind) {
  if (!HqLayout) return false;
  int32_t rows = 0;
  BuildingCategory* table = HqLayout->Table(TMirt_KDraw::ActiveTable(), rows);
  for (int32_t r = 0; r < rows; ++r) {
    if (table[r].FirstKind != Kind) continue;
    if (table[r].Available == 0) return false;
    --table[r].Available;
    FillList();
    return true;
  }
  FillList();
  return false;
}

// The counterpart of TakeOne, searching the same active table; a kind that has no row there
// changes no count.
void TMirt_ZoneWorkForm::ReturnOne(int32_t Kind) {
  if (!HqLayout) return;
  int32_t rows = 0;
  BuildingCategory* table = HqLayout->Table(TMirt_KDraw::ActiveTable(), rows);
  for (int32_t r = 0; r < rows; ++r)
    if (table[r].FirstKind == Kind) {
      ++table[r].Available;
      break;
    }
  FillList();
}

// TopRow stops at 0. The chosen row is dropped on each press, even when the list cannot move
// further.
void TMirt_ZoneWorkForm::ScrollUp() {
  if (TopRow > 0) --TopRow;
  CategoryList->FItemIndex = -1;
}

void TMirt_ZoneWorkForm::ScrollDown() {
  ++TopRow;
  CategoryList->FItemIndex = -1;
}

// Shared by the commit button and by both scheme actions. The form is disposed of first, so
// everything after it works through globals and must not touch a member. The layout is sent last,
// once the block grid is rebuilt, placing is off and the scene is back in map mode.
void TMirt_ZoneWorkForm::Finish() {
  DisposeFormSlot(ZoneWorkForm, this);
  if (HqLayout) {
    HqLayout->RebuildEditBlockGrid();
    HqLayout->Placing = false;
  }
  SetHqSceneMode(TSceneMode::HqMap);
  if (HqLayout) HqLayout->SendLayout();
}

void TMirt_ZoneWorkForm::OnCommit() { Finish(); }

void TMirt_ZoneWorkForm::OnUndo() {
  if (HqBuildings) HqBuildings->UndoToBackup();
}

void TMirt_ZoneWorkForm::OnDeleteMode() {
  if (ChoosingScheme()) return;
  // Mode is one field for all the tools: 1 deletes, 2 picks up, 4 saves a scheme and 5 loads one.
  // Entering one therefore ends the other.
  Mode = 1;
  if (HqLayout) HqLayout->Placing = true;
}

void TMirt_ZoneWorkForm::OnPickUpMode() {
  Mode = 2;
  if (HqLayout) HqLayout->Placing = true;
}

void TMirt_ZoneWorkForm::OnToggleGrid() {
  if (ChoosingScheme() || !HqLayout) return;
  // Rebuilt before the switch, so the marks appear with the blocked cells as they are now.
  HqLayout->RebuildEditBlockGrid();
  HqLayout->ShowBlockedCells = !HqLayout->ShowBlockedCells;
}

// Leaves without sending the layout, unlike Finish: the server gets command 7 and the stored
// buildings are shown again. Here too no member may be used after the disposal.
void TMirt_ZoneWorkForm::OnClose() {
  if (ChoosingScheme()) return;
  DisposeFormSlot(ZoneWorkForm, this);
  SetHqSceneMode(TSceneMode::HqMap);
  if (HqLayout) HqLayout->Placing = false;
  if (MsgSender) MsgSender->SendHeadquartersCommand(7, 0, std::string());
  if (HqBuildings) HqBuildings->ShowStored();
}

// --- The altar schemes ----------------------------------------------------------------------

int32_t TMirt_ZoneWorkForm::SchemeIndex(int32_t Row) {
  const int32_t map = TMirt_KDraw::OwnMap() - 9606;
  if (map < 0 || map >= TAltarSchemes::Maps || Row < 0 || Row >= TAltarSchemes::SlotsPerMap) return -1;
  return map * TAltarSchemes::SlotsPerMap + Row;
}

void TMirt_ZoneWorkForm::OnSaveScheme() {
  if (!ChoosingScheme()) OpenSchemeDialog(true);
}

void TMirt_ZoneWorkForm::OnLoadScheme() {
  if (!ChoosingScheme()) OpenSchemeDialog(false);
}

void TMirt_ZoneWorkForm::OpenSchemeDialog(bool Save) {
  static const char* const kPlaces[TAltarSchemes::Maps] = {
#include "housing/hq_altar_places.inc"
  };
  // Set before the dialog is shown, because the row and answer handlers read Mode to tell saving
  // from loading. A slot of -1 means no row chosen yet, and ApplyScheme then does nothing.
  Mode = Save ? 4 : 5;
  SchemeSlot = -1;
  if (HqLayout) HqLayout->Placing = false;
  InitChooseForm();
  // The clamp keeps the title lookup inside kPlaces. It does not decide where a scheme is stored;
  // SchemeIndex does its own range check.
  const int32_t map = std::clamp(TMirt_KDraw::OwnMap() - 9606, 0, TAltarSchemes::Maps - 1);
  TypedSchemeName.clear();
  ChooseForm->ShowChoice(GB(Save ? "储存总坛布置:" : "读取总坛布置:") + GB(kPlaces[map]),
                         [](bool OK, int32_t Row) {
                           // Goes through the global slot and not a captured pointer, since the
                           // window may be gone by the time the dialog answers.
                           if (ZoneWorkForm) ZoneWorkForm->OnSchemeAnswer(OK, Row);
                         },
                         TDialogOwner(*this));
  ChooseForm->ShowRecord(Save ? 1 : 2, [](int32_t Row) {
    if (ZoneWorkForm) ZoneWorkForm->OnSchemeRow(Row);
  }, TDialogOwner(*this));
  TB_ChooseForm* form = ChooseForm.get();
  form->FOKButton->OnClick = [form](int32_t) {
    TypedSchemeName = form->FNameEditor->FText;
    form->OK();
  };
}

// Runs as a row is chosen, before any answer. Saving puts the slot's present name into the editor;
// loading shows the name and previews what would be left of each category. The buildings
// themselves are not changed here.
void TMirt_ZoneWorkForm::OnSchemeRow(int32_t Row) {
  const int32_t index = SchemeIndex(Row);
  if (index < 0) return;
  const std::string& name = Schemes.Names[size_t(index)];
  if (Mode == 4 && ChooseForm)
    ChooseForm->FNameEditor->SetText(IsSimplifiedChinese(false) ? Big5ToGB(name) : name);
  if (Mode == 5) {
    if (ChooseForm) {
      ChooseForm->FNameLabel->SetCaption(name);
      // Centres the name on 127 at 8 pixels a byte: a 12-byte name starts at 127 - 48 = 79.
      ChooseForm->FNameLabel->SetLeft(127 - 4 * int32_t(name.size()));
    }
    // Each count starts at what the server allows: table A, then C, then B.
    if (HqLayout) {
      for (int32_t r = 0; r < TMirt_KDraw::RowsA; ++r) SchemeCounts[size_t(r)] = int16_t(HqLayout->TableA[r].Available);
      for (int32_t r = 0; r < TMirt_KDraw::RowsC; ++r)
        SchemeCounts[size_t(TMirt_KDraw::RowsA + r)] = int16_t(HqLayout->TableC[r].Available);
      for (int32_t r = 0; r < TMirt_KDraw::RowsB; ++r)
        SchemeCounts[size_t(TMirt_KDraw::RowsA + TMirt_KDraw::RowsC + r)] = int16_t(HqLayout->TableB[r].Available);
    }
    // Loading replaces the present buildings, so they are given back before the scheme's are
    // taken. With 1 available, 2 standing and 4 in the scheme, the count is 1 + 2 - 4 = -1, and
    // ApplyScheme will refuse it.
    if (HqBuildings)
      for (const BuildingRecord& r : HqBuildings->WorkingList)
        if (r.Kind != 0) AddKindCount(r.Kind, +1);
    for (const TAltarSchemes::TEntry& e : Schemes.Layouts[size_t(index)])
      if (e.Kind != 0) AddKindCount(e.Kind, -1);
    FillSchemeCounts();
  }
  SchemeSlot = Row;
}

// A row of -1 keeps the slot chosen earlier. Cancelling a load refills the list, because the
// preview has replaced the real counts in it.
void TMirt_ZoneWorkForm::OnSchemeAnswer(bool OK, int32_t Row) {
  if (Row != -1) SchemeSlot = Row;
  if (OK) ApplyScheme();
  else if (Mode == 5) FillList();
}

bool TMirt_ZoneWorkForm::IsSchemeBuilding(int32_t Slot) const { return HqLayout && HqLayout->IsSentBuilding(Slot); }

// Rows are matched by first kind, and a kind found in no table is ignored. The offsets must follow
// the order A, C, B used where the counts are filled and shown.
void TMirt_ZoneWorkForm::AddKindCount(int32_t Kind, int32_t Delta) {
  if (!HqLayout) return;
  for (int32_t r = 0; r < TMirt_KDraw::RowsA; ++r)
    if (HqLayout->TableA[r].FirstKind == Kind) SchemeCounts[size_t(r)] = int16_t(SchemeCounts[size_t(r)] + Delta);
  for (int32_t r = 0; r < TMirt_KDraw::RowsC; ++r)
    if (HqLayout->TableC[r].FirstKind == Kind && Kind != 0)
      SchemeCounts[size_t(TMirt_KDraw::RowsA + r)] = int16_t(SchemeCounts[size_t(TMirt_KDraw::RowsA + r)] + Delta);
  for (int32_t r = 0; r < TMirt_KDraw::RowsB; ++r) {
    const size_t at = size_t(TMirt_KDraw::RowsA + TMirt_KDraw::RowsC + r);
    if (HqLayout->TableB[r].FirstKind == Kind) SchemeCounts[at] = int16_t(SchemeCounts[at] + Delta);
  }
}

void TMirt_ZoneWorkForm::FillSchemeCounts() {
  CategoryList->Clear();
  const int32_t t = TMirt_KDraw::ActiveTable();
  // The counts are not in table number order: table 0 starts at 0, table 2 behind it at RowsA, and
  // table 1 last at RowsA + RowsC.
  const int32_t first = t == 0 ? 0 : t == 2 ? TMirt_KDraw::RowsA : TMirt_KDraw::RowsA + TMirt_KDraw::RowsC;
  int32_t rows = 0;
  if (HqLayout) HqLayout->Table(t, rows);
  for (int32_t r = 0; r < rows; ++r)
    CategoryList->AddItem(HqPadded(TMirt_KDraw::CategoryName(t, r), 12) + std::to_string(SchemeCounts[size_t(first + r)]));
}

// Saving and loading both end in OnCommit, which disposes of this window. It has to stay the last
// step, as the layout reference points into a member.
void TMirt_ZoneWorkForm::ApplyScheme() {
  const int32_t index = SchemeIndex(SchemeSlot);
  if (SchemeSlot == -1 || index < 0) return;
  auto& layout = Schemes.Layouts[size_t(index)];
  if (Mode == 4) {
    // Cleared first, so that a smaller arrangement leaves no entries of the old one behind. The
    // buildings that qualify are then packed from the front, without the gaps of the working list.
    layout.fill({});
    size_t next = 0;
    if (HqBuildings)
      for (int32_t i = 0; i < TMirt_KBuildingNPC::ListSize; ++i)
        if (IsSchemeBuilding(i)) {
          const BuildingRecord& r = HqBuildings->WorkingList[size_t(i)];
          layout[next++] = {r.Kind, r.CellX, r.CellY};
        }
    Schemes.Names[size_t(index)] = TypedSchemeName.substr(0, TAltarSchemes::NameBytes);
    Schemes.Write(AltarPath());
    return OnCommit();
  }
  if (Mode != 5) return;
  // Checked before the working list is touched: one category short refuses the whole scheme, and
  // the window stays open with the real counts back in its list.
  for (int16_t count : SchemeCounts)
    if (count < 0) {
      FillList();
      Notice(GB("原料不够"), 0);
      return;
    }
  if (HqBuildings) {
    HqBuildings->WorkingList.fill({});
    HqBuildings->WorkingCount = 0;
    // Entries keep their index, with empty ones left as cleared records, so WorkingCount is
    // counted up and not taken from the size.
    for (size_t i = 0; i < layout.size(); ++i)
      if (layout[i].Kind != 0) {
        BuildingRecord& r = HqBuildings->WorkingList[i];
        r.Kind = layout[i].Kind;
        r.CellX = layout[i].CellX;
        r.CellY = layout[i].CellY;
        ++HqBuildings->WorkingCount;
      }
  }
  OnCommit();
}

// --- The storage window ------------------------------------------------------------------

TMirt_ZoneStoreForm::TMirt_ZoneStoreForm() {
  SetBounds(67, 68, 599, 422);
  FPicture = MenuPictureNumber("alf001");
  List = new TMirt_ListBox6(this, this);
  List->SetAutoSize(false);
  List->SetBounds(120, 100, 350, 100);
  HqButton(this, "Scr001", false, 516, 85, 17, 20, [this] { ScrollUp(); });
  HqButton(this, "Scr002", false, 516, 305, 17, 20, [this] { ScrollDown(); });
  HqButton(this, "cls002", false, 559, 25, 17, 17, [this] { Close(); });
  SetVisible(true);
}

void TMirt_ZoneStoreForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void TMirt_ZoneStoreForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  PaintChildren(Handler);
}

// Kind 0 and anything beyond MaxEntries are dropped silently. The list on screen does not change
// until FillList is called.
void TMirt_ZoneStoreForm::AddEntry(int32_t Kind, int32_t Count, int32_t Used) {
  if (Kind != 0 && Entries.size() < MaxEntries) Entries.push_back({Kind, Count, Used});
}

// The gate kinds 75 and 77 are looked up as 76 and 78, as in SetAvailable. An empty result means
// no table has the kind, and FillList then leaves the entry out.
std::string TMirt_ZoneStoreForm::KindName(int32_t Kind) {
  if (Kind == 75) Kind = 76;
  if (Kind == 77) Kind = 78;
  // Table B first, then A, then C.
  for (int32_t t : {1, 0, 2}) {
    if (!HqLayout) break;
    int32_t rows = 0;
    const BuildingCategory* table = HqLayout->Table(t, rows);
    for (int32_t r = 0; r < rows; ++r)
      if (table[r].FirstKind == Kind) return TMirt_KDraw::CategoryName(t, r);
  }
  return std::string();
}

void TMirt_ZoneStoreForm::FillList() {
  List->Clear();
  for (const TEntry& e : Entries) {
    const std::string name = KindName(e.Kind);
    if (name.empty()) continue;
    // Three columns, starting at bytes 0, 20 and 34: name, total, and what is not in use. A count
    // of 5 with 2 used shows 5 and 3.
    List->AddItem(HqPadded(name, 20) + HqPadded(std::to_string(e.Count), 14) +
                  HqPadded(std::to_string(e.Count - e.Used), 14));
  }
}

void TMirt_ZoneStoreForm::ScrollUp() {
  if (TopRow > 0) --TopRow;
  List->FItemIndex = -1;
}

void TMirt_ZoneStoreForm::ScrollDown() {
  ++TopRow;
  List->FItemIndex = -1;
}

void TMirt_ZoneStoreForm::Close() { DisposeFormSlot(ZoneStoreForm, this); }

// --- The cabinet menu -------------------------------------------------------------------------

TMirt_BoxSelectMenu::TMirt_BoxSelectMenu() {
  FPicture = MenuPictureNumber("ivt006");
  // The menu opens where the mouse was last seen by the layout, or at the top left corner when
  // there is none.
  const int32_t x = HqLayout ? HqLayout->MouseX : 0, y = HqLayout ? HqLayout->MouseY : 0;
  SetBounds(x, y, 120, 100);
  List = new TMirt_ListBox7(this, this);
  List->SetBounds(20, 20, 100, 80);
  for (const char* row : {"储存物品", "领取物品", "取消"}) List->AddItem(GB(row));
  SetVisible(true);
}

void TMirt_BoxSelectMenu::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void TMirt_BoxSelectMenu::OpenBankStore() {
  // The opener is a hook set elsewhere; while it is unset, the choice does nothing.
  if (BankItemWindowOpener) BankItemWindowOpener();
}

void TMirt_BoxSelectMenu::RequestBox() {
  // The payload is one byte in either case: 1 for a locked box, 0 for an unlocked one or when
  // there is no layout.
  if (MsgSender)
    MsgSender->SendHeadquartersCommand(10, 0, std::string(1, char(HqLayout && HqLayout->BoxLocked ? 1 : 0)));
}

void TMirt_BoxSelectMenu::ReleaseBoxMenu() { DisposeFormSlot(BoxSelectMenu, this); }
