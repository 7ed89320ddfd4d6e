/*
 * Lists life skills, high-level skills and martial arts as rows to tick, and packs the ticked rows
 * into the payload of a forgetting request. A press on a life-skill row opens the level picker,
 * which writes the number of levels into that row's flag and hands control back. DeleteClick then
 * fills Selection and HighSkillPicks, hides the window and starts the password confirmation, while
 * the window object lives on with its payload. Rows are tied to the character's records by
 * position alone, so the list has to be refilled whenever those records move. Mode decides how
 * rows are read and must agree with the tab that is listed.
 */
#include "skills/windows/VW_DelSkill.h"

#include <algorithm>

#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_deleterole.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_scroll.h"
#include "skills/rules/skill_helpers.h"

std::unique_ptr<TVW_DelSKillForm> VW_DelSKillForm;
std::unique_ptr<Tpelk_PickSkillPtForm> PickSkillPtForm;

namespace {

constexpr int32_t kListLeft = 39, kListTop = 116, kListWidth = 323, kListHeight = 186;
// Eleven rows of 15 pixels below the top margin of 10 use 175 of the list's 186 pixels.
constexpr int32_t kRowsShown = 11;
// The rows are 15 pixels high, in the normal font.
constexpr int32_t kRowHeight = 15, kRowFont = 0;
constexpr int32_t kRowTextLeft = 30, kRowTextTop = 10, kTickLeft = 2, kTickTop = 12;
constexpr int32_t kPressLeft = 20, kPressRight = 300;
// A mode of the shared confirmation form, not to be mixed up with the window's own Mode, which has
// a value 3 as well.
constexpr uint8_t kSkillDeletingMode = 3;
constexpr int32_t kPickerPickLeft[2] = {10, 90};
constexpr int32_t kPickerFirstY = 45, kPickerStep = 20, kPickerWidth = 72, kPickerHeight = 16;

const char* const kLifeRowNames[11] = {"伐木技能", "工匠技能", "织布技能", "裁缝技能",
                                       "猎人技能", "采矿技能", "打铁技能", "铸剑技能",
                                       "农夫技能", "捕鱼技能", "厨师技能"};
// The grade prefixes of high-level skill kinds 1..3.
const char* const kGradePrefixes[3] = {"日", "月", "星"};

const char* Picture(const char* Plain, const char* Simplified) {
  return IsSimplifiedChinese(false) ? Simplified : Plain;
}

// Capped at the size of the art table, so that loops over FArts stay inside it, and 0 without a
// role.
int32_t LearnedArtCount() {
  return OwnRole ? std::min<int32_t>(OwnRole->FArtCount, Twb_Role::ArtCount) : 0;
}

// Ids run from 1 to 11, and another id gives an empty name. Kind 1 with id 4 gives the fourth
// skill name with the first grade in brackets before it, while kind 0 gives the bare name.
std::string HighSkillName(const THighSkillSlot& Skill) {
  if (Skill.Id < 1 || Skill.Id > 11) return std::string();
  const std::string name = GB(LifeSkillNames[Skill.Id - 1]);
  if (Skill.Kind >= 1 && Skill.Kind <= 3)
    return "(" + GB(kGradePrefixes[Skill.Kind - 1]) + ")" + name;
  return name;
}

}  // namespace

// ---------------------------------------------------------------------------
// The rows
// ---------------------------------------------------------------------------

TVW_DelSkillListBox::TVW_DelSkillListBox(TVW_DelSKillForm* Window, TDorv_ScrollBar* ScrollBar)
    : Twb_GrBasic(Window), FWindow(Window), FScrollBar(ScrollBar) {
  FTickPicture = MenuPictureNumber("Skl007");
}

void TVW_DelSkillListBox::AddRow(const std::string& Text) {
  // The flag table has a fixed size. Dropping the row here keeps each text in FRows paired with a
  // flag.
  if (FRowCount >= MaxRows) return;
  FRows.push_back(Text);
  FFlags[FRowCount] = TRowFlag{};
  ++FRowCount;
}

// The ticks go together with the rows, so changing tabs forgets what was ticked.
void TVW_DelSkillListBox::Clear() {
  FRows.clear();
  FRowCount = 0;
  std::fill(std::begin(FFlags), std::end(FFlags), TRowFlag{});
}

// Turns a screen point into a row by way of the list's origin and the scroll position. For a point
// 48 pixels below the origin, (48 - 10) / 15 is 2, and with top row 2 that makes row 4.
int32_t TVW_DelSkillListBox::RowAt(int32_t X, int32_t Y) const {
  const TPoint origin = GetClientOrigin();
  const int32_t x = X - origin.X, y = Y - origin.Y - kRowTextTop;
  // A negative y has to be refused before the division, which rounds towards zero and would turn
  // -5 into row 0.
  if (x < kPressLeft || x > kPressRight || y < 0) return -1;
  const int32_t shown = y / kRowHeight;
  const int32_t row = (FScrollBar ? FScrollBar->FTopIndex : 0) + shown;
  if (shown >= kRowsShown || row >= FRowCount) return -1;
  return row;
}

void TVW_DelSkillListBox::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  if (row < 0) return;
  // A left press only ever sets the tick, and pressing again does not take it off; that is what
  // the right button is for.
  FFlags[row].Ticked = 1;
  // The picker finds the row it has to change through ClickedRow, so this is set before the picker
  // opens.
  FWindow->ClickedRow = row;
  // The art tab has rows below 11 too, so the row number alone is not enough and Mode must say
  // that life skills are listed.
  if (row < TVW_DelSKillForm::LifeSkillRows && FWindow->Mode == 1) FWindow->OpenLevelPicker();
}

void TVW_DelSkillListBox::RightMouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  // Levels keeps its old value, which does no harm because DeleteClick reads it for ticked rows
  // only.
  if (row >= 0) FFlags[row].Ticked = 0;
}

void TVW_DelSkillListBox::Paint() {
  const TPoint origin = GetClientOrigin();
  FillControlRect(TRect{origin.X, origin.Y, origin.X + FWidth, origin.Y + FHeight}, 0x31E0);
  const int32_t top = FScrollBar ? FScrollBar->FTopIndex : 0;
  // Uses the same RowAt as a press, so the highlighted row is the one a press would hit.
  const int32_t hovered = MenuHandler ? RowAt(MenuHandler->FMouseX, MenuHandler->FMouseY) : -1;
  for (int32_t row = top; row < FRowCount && row < top + kRowsShown; ++row) {
    const int32_t y = origin.Y + kRowHeight * (row - top);
    DrawControlText(kRowFont, origin.X + kRowTextLeft, y + kRowTextTop, 0,
                    row == hovered ? 0x07E0 : 0xFFFF, 0, 800, kRowHeight, FRows[size_t(row)], true);
    // Both states lie side by side in one picture: the empty box in columns 0 to 10, the ticked
    // one in 11 to 22.
    const TRect box = FFlags[row].Ticked ? TRect{11, 0, 23, 12} : TRect{0, 0, 11, 12};
    DrawMenuPictureRect(FTickPicture, origin.X + kTickLeft, y + kTickTop, box, true);
  }
}

void TVW_DelSkillListBox::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
}

// ---------------------------------------------------------------------------
// The window
// ---------------------------------------------------------------------------

TVW_DelSKillForm::TVW_DelSKillForm() {
  SetLeft(150);
  SetTop(50);
  SetWidth(200);
  SetHeight(200);
  SetBorderWidth(0);
  FPicture = MenuPictureNumber(Picture("skl001", "skl001s"));
  // Made before the list box, which is handed this pointer and reads the top row from it.
  ScrollBar = new TDorv_ScrollBar(this);
  ScrollBar->SetBounds(kListLeft + kListWidth, kListTop - 3, 12, 193);
  ScrollBar->SetUpButtonPicture("bok003");
  ScrollBar->SetDownButtonPicture("bok004");
  ScrollBar->SetThumbPicture("scr005");
  ScrollBar->FPageRows = kRowsShown;
  ListBox = new TVW_DelSkillListBox(this, ScrollBar);
  ListBox->SetBounds(kListLeft, kListTop, kListWidth, kListHeight);
  DeleteButton = new Twb_Button(this);
  DeleteButton->FPicture = MenuPictureNumber(Picture("Skl004", "Skl004s"));
  DeleteButton->SetBounds(180, 315, 48, 20);
  DeleteButton->OnMouseDown = [this] { DeleteClick(); };
  LifeTab = new Twb_TabButton(this);
  LifeTab->FPicture = MenuPictureNumber(Picture("skl002", "skl002s"));
  LifeTab->SetBounds(100, 45, 80, 20);
  LifeTab->SetSelected(true);
  LifeTab->OnMouseDown = [this] { ShowLifeTab(); };
  ArtTab = new Twb_TabButton(this);
  ArtTab->FPicture = MenuPictureNumber(Picture("Skl003", "Skl003s"));
  ArtTab->SetBounds(230, 45, 80, 20);
  ArtTab->OnMouseDown = [this] { ShowArtTab(); };
  CloseButton = new Twb_CloseButton(this);
  CloseButton->FPicture = MenuPictureNumber("cls002");
  CloseButton->SetBounds(372, 20, 16, 16);
  CloseButton->OnMouseDown = [this] { Close(); };
  RebuildArtNames();
  FillLifeTab();
  // Matches the life tab listed just above, since presses and DeleteClick interpret the rows by
  // Mode.
  Mode = 1;
}

void OpenForgetSkillsWindow() {
  // A window left hidden by a cancelled confirmation is given up first.
  if (VW_DelSKillForm) {
    // Releasing the pointer hands the old window to the handler and leaves the slot empty, so
    // there is a single owner at each moment.
    if (MenuHandler)
      MenuHandler->DisposeForm(VW_DelSKillForm.release());
    else
      VW_DelSKillForm.reset();
  }
  VW_DelSKillForm = std::make_unique<TVW_DelSKillForm>();
  if (!MenuHandler) return;
  MenuHandler->AddForm(VW_DelSKillForm.get());
  MenuHandler->SetFormVisible(VW_DelSKillForm.get(), true);
  MenuHandler->SetModal(true, VW_DelSKillForm.get());
}

// Builds one name for each learned art, in table order. Without KFManager the names are empty but
// still counted, so row r remains art r.
void TVW_DelSKillForm::RebuildArtNames() {
  ArtNames.clear();
  for (int32_t r = 0; r < LearnedArtCount(); ++r)
    ArtNames.push_back(KFManager ? KFManager->GetKFName(OwnRole->FArts[r].Id, 0) : std::string());
}

// Appends to the list without clearing it, so a caller has to empty the list first. The
// constructor can skip that because its list is new.
void TVW_DelSKillForm::FillLifeTab() {
  LifeRowNames.clear();
  HighSkillRows.clear();
  for (const char* name : kLifeRowNames) LifeRowNames.push_back(GB(name));
  if (OwnRole)
    for (int32_t k = 0; k < 16; ++k) {
      const THighSkillSlot& skill = OwnRole->FHighSkills[k];
      // Empty slots get no row, so the row number no longer gives the slot and HighSkillRows has
      // to remember it. With slots 2 and 7 in use, rows 11 and 12 map to 2 and 7.
      if (skill.Id == 0) continue;
      LifeRowNames.push_back(HighSkillName(skill));
      HighSkillRows.push_back(k);
    }
  const std::string blanks(25, ' ');
  for (size_t i = 0; i < LifeRowNames.size(); ++i) {
    int32_t level = 0;
    // The first eleven rows index FLifeSkills directly. Later ones go through the slot map: row 12
    // takes entry 1 of HighSkillRows.
    if (OwnRole)
      level = i < size_t(LifeSkillRows) ? OwnRole->FLifeSkills[i].Level
                                        : OwnRole->FHighSkills[HighSkillRows[i - LifeSkillRows]].Level;
    ListBox->AddRow(LifeRowNames[i] + blanks + std::to_string(level));
  }
  ScrollBar->SetItemCount(ListBox->FRowCount);
}

void TVW_DelSKillForm::ShowLifeTab() {
  HighSkillPicks.clear();
  HighSkillRows.clear();
  Mode = 1;
  LifeTab->SetSelected(true);
  ArtTab->SetSelected(false);
  ListBox->Clear();
  FillLifeTab();
  ScrollBar->ScrollToTop();
}

void TVW_DelSKillForm::ShowArtTab() {
  Mode = 2;
  ArtTab->SetSelected(true);
  LifeTab->SetSelected(false);
  ListBox->Clear();
  // Names are rebuilt from the current table on each showing, so that the levels read below by the
  // same index belong to them.
  RebuildArtNames();
  for (size_t r = 0; r < ArtNames.size(); ++r) {
    const std::string& name = ArtNames[r];
    // Pads by bytes, and a Chinese character takes two in GB. A name of three characters has 6
    // bytes and gets 25 blanks, and one of 31 bytes or more gets none.
    const size_t pad = name.size() < 31 ? 31 - name.size() : 0;
    ListBox->AddRow(name + std::string(pad, ' ') + std::to_string(OwnRole->FArts[r].Level));
  }
  ScrollBar->SetItemCount(ListBox->FRowCount);
  ScrollBar->ScrollToTop();
}

void TVW_DelSKillForm::Refresh() {
  // Packing comes before listing, because art rows index FArts directly and gaps would shift them.
  if (OwnRole) OwnRole->PackArts();
  ListBox->Clear();
  if (Mode == 2)
    ShowArtTab();
  else
    FillLifeTab();
}

void TVW_DelSKillForm::OpenLevelPicker() {
  // While the picker is up Mode is not 1, so another press on a row cannot open it again.
  Mode = 3;
  if (!PickSkillPtForm) {
    PickSkillPtForm = std::make_unique<Tpelk_PickSkillPtForm>();
    if (MenuHandler) MenuHandler->AddForm(PickSkillPtForm.get());
  }
  if (!MenuHandler) return;
  MenuHandler->FocusControl(PickSkillPtForm.get());
  // The modal state moves to the picker, whose Close gives it back to this window.
  MenuHandler->SetModal(true, PickSkillPtForm.get());
}

// Packs the ticked rows for the mode in force and passes on to the password. A life skill takes
// three bytes, the row as a little-endian word and then the levels: row 4 with 100 levels gives 04
// 00 64. An art takes just the two bytes of its id. With nothing ticked the password is still
// asked for, with an empty Selection.
void TVW_DelSKillForm::DeleteClick() {
  Selection.clear();
  if (Mode == 1) {
    Mode = 3;
    for (int32_t row = 0; row < LifeSkillRows && row < ListBox->FRowCount; ++row) {
      if (!ListBox->FFlags[row].Ticked) continue;
      Selection += WordToLEBytes2(uint16_t(row));
      Selection += char(ListBox->FFlags[row].Levels);
    }
    for (int32_t row = LifeSkillRows; row < ListBox->FRowCount; ++row) {
      if (!ListBox->FFlags[row].Ticked || !OwnRole) continue;
      const THighSkillSlot& skill = OwnRole->FHighSkills[HighSkillRows[size_t(row - LifeSkillRows)]];
      // High-level skills are given up whole, so a pick holds kind and id without a level, and is
      // kept apart from Selection.
      HighSkillPicks.push_back(std::string{char(skill.Kind), char(skill.Id)});
    }
  } else if (Mode == 2) {
    // The second bound keeps the index inside the learned arts should the table have become
    // shorter than the list.
    for (int32_t row = 0; row < ListBox->FRowCount && row < LearnedArtCount(); ++row)
      if (ListBox->FFlags[row].Ticked) Selection += WordToLEBytes2(OwnRole->FArts[row].Id);
  }
  Twb_DeleteRoleForm& confirm = PasswordConfirmForm();
  if (MenuHandler) {
    // Removed from the handler but not disposed of, because the payload has to outlast the
    // password prompt. If the prompt is abandoned, the next opening frees the window.
    MenuHandler->RemoveForm(this);
    SetVisible(false);
  }
  confirm.SetMode(kSkillDeletingMode);
}

void TVW_DelSKillForm::Close() {
  ArtNames.clear();
  LifeRowNames.clear();
  HighSkillRows.clear();
  HighSkillPicks.clear();
  // The modal state is given up while the form still exists, before it is passed on for disposal.
  if (MenuHandler) MenuHandler->SetModal(false, this);
  SetVisible(false);
  // Only the window in the global slot is released and disposed of; another instance is just taken
  // off the handler. No member may be touched after the disposal.
  if (VW_DelSKillForm.get() == this) {
    if (MenuHandler)
      MenuHandler->DisposeForm(VW_DelSKillForm.release());
    else
      VW_DelSKillForm.reset();
  } else if (MenuHandler) {
    MenuHandler->RemoveForm(this);
  }
}

void TVW_DelSKillForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

// ---------------------------------------------------------------------------
// The level picker
// ---------------------------------------------------------------------------

Tpelk_PickSkillPtForm::Tpelk_PickSkillPtForm() {
  SetLeft(300);
  SetTop(200);
  SetWidth(200);
  SetHeight(200);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("add001");
  auto* close = new Twb_Button(this);
  close->FPicture = MenuPictureNumber(Picture("flw003", "flw003s"));
  // Child bounds count from inside the border, so its 8 pixels are taken off both coordinates.
  close->SetBounds(71 - 8, 154 - 8, 48, 20);
  close->OnMouseDown = [this] { Close(); };
}

// Choices run down the left column as 1 to 5 and down the right one as 6 to 10. A point at 95, 70
// falls in the right column and its second entry, top 65, which gives 5 + 1 + 1 = 7. The 4-pixel
// gaps between entries give 0.
int32_t Tpelk_PickSkillPtForm::ChoiceAt(int32_t X, int32_t Y) const {
  const int32_t x = X - FLeft, y = Y - FTop;
  for (int32_t column = 0; column < 2; ++column)
    for (int32_t i = 0; i < 5; ++i) {
      const int32_t left = kPickerPickLeft[column], top = kPickerFirstY + kPickerStep * i;
      if (x >= left && x < left + kPickerWidth && y >= top && y < top + kPickerHeight)
        return 5 * column + i + 1;
    }
  return 0;
}

void Tpelk_PickSkillPtForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t choice = ChoiceAt(X, Y);
  if (choice != 0) Choose(choice);
}

void Tpelk_PickSkillPtForm::Choose(int32_t Choice) {
  TVW_DelSKillForm* window = VW_DelSKillForm.get();
  // The window may be gone or no row pressed yet, so both are checked before the flag table is
  // indexed. The largest value stored is 100, which fits the byte.
  if (window && window->ClickedRow >= 0 && window->ClickedRow < TVW_DelSkillListBox::MaxRows)
    window->ListBox->FFlags[window->ClickedRow].Levels = uint8_t(10 * Choice);
  // Has to be set before Close, which would otherwise take the row's tick off.
  Chosen = 1;
  Close();
}

void Tpelk_PickSkillPtForm::Close() {
  // Kept in a local, because the picker may be freed further down and the last steps must do
  // without its members.
  TVW_DelSKillForm* window = VW_DelSKillForm.get();
  // Closing without a choice would leave a ticked row with no chosen number of levels, so the tick
  // is withdrawn.
  if (window && !Chosen && window->ClickedRow >= 0 &&
      window->ClickedRow < TVW_DelSkillListBox::MaxRows)
    window->ListBox->FFlags[window->ClickedRow].Ticked = 0;
  if (MenuHandler) MenuHandler->SetModal(false, this);
  if (PickSkillPtForm.get() == this) {
    if (MenuHandler)
      MenuHandler->DisposeForm(PickSkillPtForm.release());
    else
      PickSkillPtForm.reset();
  }
  if (!window) return;
  // Back to the life tab's mode, without which neither a row press nor the delete button would
  // treat the rows as life skills.
  window->Mode = 1;
  if (MenuHandler) MenuHandler->SetModal(true, window);
}

void Tpelk_PickSkillPtForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + 21, FTop + 20, 0, 0x001F, 0, 800, 15, GB("请选择想删除级数"), true);
  const int32_t hovered = MenuHandler ? ChoiceAt(MenuHandler->FMouseX, MenuHandler->FMouseY) : 0;
  for (int32_t k = 1; k <= 10; ++k) {
    // The reverse of ChoiceAt: entry 7 is drawn in column 1 at index 1. Both must change together.
    const int32_t column = (k - 1) / 5, i = (k - 1) % 5;
    DrawControlText(0, FLeft + kPickerPickLeft[column], FTop + kPickerFirstY + kPickerStep * i, 0,
                    k == hovered ? 0xF800 : 0x001F, 0, 800, 15,
                    std::to_string(10 * k) + GB("个等级"), true);
  }
}
