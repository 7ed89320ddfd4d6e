/*
 * Moves items and money between the character and his pet, and sends the pet on errands. The bag
 * window works on a copy of the pet's bag: each click changes that copy and the character's bag at
 * once and notes the move, then Commit sends the net moves while Cancel undoes them. The money
 * window lies over it and keeps its direction in the bag window's FWithdrawMode. The errand window
 * fills its lists for one mode, collects chosen pieces and sends them as one request. On closing,
 * each window gives its global up to the menu handler, so the next opening starts fresh.
 */
#include "pets/pet_bag_windows.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <limits>

#include "chat/notice.h"
#include "engine/groleuse.h"
#include "net/wb_msgsender.h"
#include "pets/pet_window_parts.h"
#include "world/pets.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "text/CVCode.h"
#include "text/ChineseCharactersConvert.h"
#include "items/item_transfer.h"
#include "ui/picture_button.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "world/wb_player.h"

// Null means not open: closing releases the pointer to the menu handler, so code that finds one of
// these set may treat the window as live.
std::unique_ptr<Tzov_PetBankForm> PetBankForm;
std::unique_ptr<Tzov_InputEditForm> PetInputEditForm;
std::unique_ptr<Tzov_PetLifeSkillForm> PetLifeSkillForm;

namespace {

constexpr TColor565 LoadColour = 0xFD55, MoneyColour = 0xF81F;
constexpr int32_t CellPitch = 40;
// The most money a pet may hold. The money window checks it on a deposit and the errand window on
// the expected proceeds of a sale.
constexpr uint32_t PetMoneyCap = 1000000;
// The number of items at which the character's bags count as full, compared with CountAllItems.
constexpr int32_t BagRoom = 300;

// Why the pet cannot carry: the first entries of the pet text table.
const char* const PetCarryRefusals[4] = {"宠物无足够负重！", "宠物生病了无法帮你背负物品！", "宠物太累了无法帮你背负物品！",
                                         "宠物难过中无法帮你背负物品！"};

int32_t Weight(uint16_t Code) { return ItemRow(Code).Weight; }

// The text must already be in GB bytes, which is why callers wrap literals in GB() and append
// plain digits.
void BagText(int32_t X, int32_t Y, const std::string& Gb, TColor565 Colour, int32_t Width = 250) {
  DrawControlText(0, X, Y, 0, Colour, 0, Width, 12, Gb, true);
}

Twb_Button* CloseButtonOf(Twb_Form* Window, int32_t Left, int32_t Top) {
  Twb_Button* button = PictureButton(Window, Left, Top, 16, 20, "cls002");
  button->FCursor = 9;
  return button;
}

// Arrows and thumb are as wide as the bar and 20 high. The range is not set here, so the caller
// has to call SetParams before the bar can scroll properly.
Twb_ScrollBar* ScrollBarOf(Twb_Form* Window, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                           const char* Up, const char* Down, const char* Thumb) {
  auto* bar = new Twb_ScrollBar(Window);
  bar->SetBounds(Left, Top, Width, Height);
  bar->FUpPicture = MenuPictureNumber(Up);
  bar->FDownPicture = MenuPictureNumber(Down);
  bar->FThumbPicture = MenuPictureNumber(Thumb);
  bar->FArrowWidth = bar->FThumbWidth = Width;
  bar->FArrowHeight = bar->FThumbHeight = 20;
  bar->FTrackLength = Twb_ScrollBar::TrackLengthFor(Height);
  bar->FVisible = 1;
  bar->FEnabled = 1;
  return bar;
}

// Compares exactly the three fields that PieceBytes sends, so two pieces that match here look the
// same in a message.
bool SameItemType(const Rtul_ItemType& A, const Rtul_ItemType& B) {
  return A.Item == B.Item && A.Durability == B.Durability && A.Charges == B.Charges;
}

// Withdrawals and deposits of the same piece cancel out, pair by pair.
void CancelPairs(std::vector<Rtul_ItemType>& Withdrawals, std::vector<Rtul_ItemType>& Deposits) {
  // Cancelled entries are blanked, not erased, so whoever walks the lists afterwards must skip
  // Item 0. With one withdrawal of a piece and two deposits of the same piece, one deposit is
  // left.
  for (Rtul_ItemType& out : Withdrawals) {
    if (out.Item == 0) continue;
    for (Rtul_ItemType& in : Deposits)
      if (in.Item != 0 && SameItemType(in, out)) {
        in = out = Rtul_ItemType{};
        // One withdrawal may use up only one deposit; going on would blank further deposits that
        // have no counterpart.
        break;
      }
  }
}

// Five bytes a piece: item and durability as words, low byte first, then the charges. Item 40322
// (0x9D82) with durability 100 and 1 charge gives 82 9D 64 00 01.
std::string PieceBytes(const Rtul_ItemType& E) {
  return Twb_MsgSender::WordToLEBytes2(E.Item) + Twb_MsgSender::WordToLEBytes2(E.Durability) + char(E.Charges);
}

// Both ends of each range count. 57700 lies between the last two ranges and is not a manual by
// this test.
bool IsSecretManual(uint16_t Code) {
  return (Code >= 33553 && Code <= 33557) || (Code >= 33624 && Code <= 33635) || (Code >= 56001 && Code <= 56999) ||
         (Code >= 57001 && Code <= 57699) || (Code >= 57701 && Code <= 57999);
}

// A piece is kept out by its code or by its item row: any row with UseType 10 is refused, whatever
// its number.
bool IsUnstorableInPetBag(uint16_t Code) {
  static constexpr uint16_t Codes[] = {28019, 28032, 28041, 28062, 35053, 40322, 40781, 40840, 40916, 43086};
  if (std::find(std::begin(Codes), std::end(Codes), Code) != std::end(Codes)) return true;
  return (Code >= 38101 && Code <= 38105) || (Code >= 45018 && Code <= 45027) || (Code >= 48005 && Code <= 48009) ||
         ItemRow(Code).UseType == 10;
}

}  // namespace

// --- The pet bag window ---------------------------------------------------------------

Tzov_PetBankForm::Tzov_PetBankForm() : Twb_Form(NoFrame{}) {
  SetBounds(100, 30, 549, 435);
  FPicture = MenuPictureNumber("ivt001");
  FTag = 1;
  FOKButton = PictureButton(this, 333, 342, 56, 30, "saf001");
  FOKButton->OnClick = [this](int32_t) { Commit(); };
  FCancelButton = PictureButton(this, 405, 342, 56, 30, "saf002");
  FCancelButton->OnClick = [this](int32_t) { Cancel(); };
  // The tags run from 1 to 4, as SelectTab and GetBag expect, while FTabs and the scroll arrays
  // count from 0.
  for (int32_t t = 0; t < 4; ++t) {
    auto* tab = new Twb_TabButton(this);
    tab->SetBounds(66 + 50 * t, 187, 56, 20);
    tab->FPicture = MenuPictureNumber(LocalisedPicture(("tab00" + std::to_string(t + 1)).c_str()));
    tab->FTag = t + 1;
    tab->FVisible = tab->FEnabled = 1;
    tab->OnClick = [this](int32_t Tag) { SelectTab(Tag); };
    FTabs[size_t(t)] = tab;
  }
  for (int32_t r = 0; r < BagShownRows; ++r)
    for (int32_t c = 0; c < BagColumns; ++c) {
      Ttul_PetItemImage* cell = MakePetItemCell(this, 66 + CellPitch * c, 210 + CellPitch * r, c, r, Ttul_PetItemImage::BagKind, 0);
      // Cells on both sides report to ItemClicked, which tells a deposit from a withdrawal by the
      // cell's paint kind.
      cell->OnDragDrop = [this](Twb_GrBasic* Sender, const THoveredRef&) { ItemClicked(Sender); };
      FBagCells[size_t(r * BagColumns + c)] = cell;
    }
  for (int32_t r = 0; r < PetShownRows; ++r)
    for (int32_t c = 0; c < PetColumns; ++c) {
      Ttul_PetItemImage* cell = MakePetItemCell(this, 320 + CellPitch * c, 80 + CellPitch * r, c, r, Ttul_PetItemImage::PetGridKind, 1);
      cell->OnDragDrop = [this](Twb_GrBasic* Sender, const THoveredRef&) { ItemClicked(Sender); };
      FPetCells[size_t(r * PetColumns + c)] = cell;
    }
  FBagScroll = ScrollBarOf(this, 269, 205, 26, 166, "scr001", "scr002", "scr003");
  FBagScroll->OnChange = [this] {
    // The position is stored under the current tab, so each bag page returns to the row where it
    // was left.
    if (FTag >= 1 && FTag <= 4) FScrollPositions[size_t(FTag - 1)] = FBagScroll->FPosition;
  };
  FPetScroll = ScrollBarOf(this, 480, 66, 20, 262, "seaf02", "seaf03", "seaf04");
  FPetScroll->OnChange = [this] { FPetScrollPosition = FPetScroll->FPosition; };
  FPetScroll->SetParams(0, PetRows - PetShownRows, 0);
  FCloseButton = CloseButtonOf(this, 484, 38);
  FCloseButton->OnClick = [this](int32_t) { Cancel(); };
  // These come last because SelectTab touches the tabs and both scroll bars, and Reset loads the
  // pet's bag and makes the window modal.
  SelectTab(1);
  Reset();
}

// The grid, the counts and the lists are emptied before LoadPetGrid, which adds to the count and
// load it finds. Without that, a second Reset would count the pet's pieces twice.
void Tzov_PetBankForm::Reset() {
  for (auto& column : FPetGrid) std::fill(std::begin(column), std::end(column), Rtul_ItemType{});
  FWithdrawList.clear();
  FDepositList.clear();
  FPetItemCount = 0;
  FPetLoad = 0;
  FDirection = 5;
  FFrameInterval = 150;
  FStepTime = TickClock;
  // A running copy of the character's load: deposits and withdrawals adjust it, and Withdraw
  // checks it against the greatest load.
  FCharacterLoad = OwnRole ? OwnRole->GetLoad() : 0;
  LoadPetGrid();
  FWithdrawMode = 0;
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void Tzov_PetBankForm::LoadPetGrid() {
  if (!StageCtrl) return;
  for (int32_t i = 0; i < PetColumns * PetRows; ++i) {
    const Rtul_ItemType& e = StageCtrl->FPetBag[i];
    // The stage's flat list fills the grid column by column: slot PetRows is the top of column 1.
    // It is copied, so clicks change the grid and leave the stage's bag as it was.
    FPetGrid[i / PetRows][i % PetRows] = e;
    if (e.Item == 0) continue;
    ++FPetItemCount;
    FPetLoad += Weight(e.Item);
  }
}

// Looks at the grid as staged, so a backpack put in but not yet confirmed already counts, and one
// taken out no longer does.
bool Tzov_PetBankForm::HoldsBackpack() const {
  for (const auto& column : FPetGrid)
    for (const Rtul_ItemType& e : column)
      if (e.Item == PetBackpackItem) return true;
  return false;
}

int32_t Tzov_PetBankForm::FirstRowOfPage(int32_t Page) const {
  return Page >= 1 && Page <= 4 ? FScrollPositions[size_t(Page - 1)] : 0;
}

void Tzov_PetBankForm::ComputeScrollMaxima() {
  // Rounds the used places up to rows of five and makes the last row the furthest start: 23 places
  // are 5 rows, giving 4. An empty page would give -1 and is held at 0.
  for (int32_t t = 0; t < 4; ++t)
    FScrollMaxima[size_t(t)] = std::max(0, ((OwnRole ? OwnRole->FBagTop[t] : 0) + 4) / 5 - 1);
}

// FTag is set before the bag bar, so that a change reported by the bar is stored under the new
// tab. The pet side goes back to its top row on every tab change.
void Tzov_PetBankForm::SelectTab(int32_t Tab) {
  if (Tab < 1 || Tab > 4) return;
  FTag = Tab;
  for (int32_t t = 0; t < 4; ++t) FTabs[size_t(t)]->SetSelected(t + 1 == Tab);
  ComputeScrollMaxima();
  FPetScrollPosition = 0;
  FPetScroll->SetParams(0, PetRows - PetShownRows, 0);
  FBagScroll->SetParams(0, FScrollMaxima[size_t(Tab - 1)], FScrollPositions[size_t(Tab - 1)]);
}

// Turns a visible cell into a place in the list. With five columns, first row 2, cell row 1 and
// column 3 give slot (2 + 1) * 5 + 3 = 18. A sender that is not an item cell is ignored.
void Tzov_PetBankForm::ItemClicked(Twb_GrBasic* Sender) {
  auto* cell = dynamic_cast<Ttul_PetItemImage*>(Sender);
  if (!cell) return;
  if (cell->FPaintKind == Ttul_PetItemImage::BagKind)
    DepositFromBag(FTag, (FirstRowOfPage(FTag) + cell->FRow) * BagColumns + cell->FColumn);
  else
    Withdraw(cell->FColumn, cell->FRow + FPetScrollPosition);
}

// Stages one piece for the pet. The pet's condition is checked first, then the piece, then room
// and weight, and the first failure ends the call with nothing changed. The bag entry is copied up
// front because RemoveItem at the end alters the bag it came from.
void Tzov_PetBankForm::DepositFromBag(int32_t Tab, int32_t Slot) {
  if (!OwnRole || Tab < 1 || Tab > 4 || Slot < 0 || Slot >= Twb_Role::BagPlaces) return;
  const TBagSlot piece = OwnRole->GetBag(Tab)[Slot];
  const uint16_t code = uint16_t(piece.ItemId);
  if (code == 0) return;
  const Twb_Role& role = *OwnRole;
  if (FPetLoad >= role.GetPetMaxLoad()) return Notice(PetCarryRefusals[0], 2);
  if (role.IsPetIll()) return Notice(PetCarryRefusals[1], 2);
  // Fatigue of exactly 200 can still carry; the refusal starts at 201.
  if (role.GetPetFatigue() > 200) return Notice(PetCarryRefusals[2], 2);
  if (role.GetPetEmotion() == 4) return Notice(PetCarryRefusals[3], 2);
  const bool bag3 = Tab == 3;
  // The backpack goes only onto a pet that carries nothing. Withdraw keeps the matching rule, that
  // it comes off last.
  if (bag3 && code == PetBackpackItem && FPetItemCount > 0)
    return Notice("放入宠物背包失败,请先清空宠物身上其他物品", 0);
  if (bag3 && (code == 48012 || code == 48013 || code == 48015)) return Notice("此物品不可存放", 0);
  if (bag3 && code == 40943 && role.HasWaistBagItems()) return Notice("请先卸下霹雳腰包上的东西", 0);
  if (!CanTransferItem(code, 0)) return Notice("此物品不可存放", 0);
  if (IsUnstorableInPetBag(code)) return Notice("此物品不可储存", 0);
  // A full pet is the one refusal without a notice.
  if (FPetItemCount >= PetItemCapacity) return;
  if (IsSecretManual(code)) return Notice("秘笈手札只能存放于书柜", 0);
  const int32_t weight = Weight(code);
  // Reaching the limit exactly is allowed: with 90 of 100 carried, a weight of 10 goes in and 11
  // is refused.
  if (role.GetPetMaxLoad() < FPetLoad + weight) return Notice("宠物负重量不足", 2);
  if (bag3 && code == PetBackpackItem && HoldsBackpack()) return Notice("宠物身上已背背包", 2);
  if (CheckItemActivated(code, piece.Durability, piece.Charges)) return;
  const Rtul_ItemType entry{code, piece.Durability, piece.Charges, 0};
  FDepositList.push_back(entry);
  // A lambda, so that one return leaves both loops. The first free cell is looked for row by row,
  // which also refills holes left by withdrawals.
  [&] {
    for (int32_t r = 0; r < PetRows; ++r)
      for (int32_t c = 0; c < PetColumns; ++c)
        if (FPetGrid[c][r].Item == 0) {
          FPetGrid[c][r] = entry;
          return;
        }
  }();
  FPetLoad += weight;
  FCharacterLoad -= weight;
  ++FPetItemCount;
  // The piece leaves the character at once, before anything is confirmed; FDepositList is what
  // lets Revert give it back.
  OwnRole->RemoveItem(code, piece.Durability, piece.Charges, 0);
}

// The reverse of DepositFromBag: the piece joins the character's bags at once and is noted in
// FWithdrawList, so that Revert can take it away again.
void Tzov_PetBankForm::Withdraw(int32_t Column, int32_t Row) {
  if (!OwnRole || Column < 0 || Column >= PetColumns || Row < 0 || Row >= PetRows) return;
  const Rtul_ItemType entry = FPetGrid[Column][Row];
  if (entry.Item == 0) return;
  // Taking the backpack off while other pieces remain does more than refuse: Cancel undoes every
  // move staged since the window opened and closes it.
  if (FPetItemCount > 1 && entry.Item == PetBackpackItem) {
    Notice("取下宠物背包失败,请先清空宠物身上其他物品", 2);
    return Cancel();
  }
  if (OwnRole->CountAllItems() >= BagRoom) return Notice("空间不足", 2);
  const int32_t weight = Weight(entry.Item);
  // Uses the running load, so pieces already moved in this session count as well.
  if (OwnRole->GetMaxLoad() < FCharacterLoad + weight) return Notice("玩家负重量不足", 2);
  if (--FPetItemCount < 0) {
    FPetItemCount = 0;
    return;
  }
  FPetLoad -= weight;
  FCharacterLoad += weight;
  OwnRole->AddItem(entry.Item, entry.Durability, entry.Charges, 0);
  FWithdrawList.push_back(entry);
  FPetGrid[Column][Row] = Rtul_ItemType{};
}

// Pairs that cancel need no work here, since putting a piece in and taking it out again already
// left the character as he was. Deposits are given back before withdrawals are taken away.
void Tzov_PetBankForm::Revert() {
  if (FWithdrawList.empty() && FDepositList.empty()) return;
  CancelPairs(FWithdrawList, FDepositList);
  // Every staged move that did not cancel out is undone, on both sides.
  if (!OwnRole) return;
  for (const Rtul_ItemType& in : FDepositList)
    if (in.Item != 0) OwnRole->AddItem(in.Item, in.Durability, in.Charges, 0);
  for (const Rtul_ItemType& out : FWithdrawList)
    if (out.Item != 0) OwnRole->RemoveItem(out.Item, out.Durability, out.Charges, 0);
}

// Sends only the net result. The character's bags already show it, so nothing is moved here; a
// piece that went in and came out again appears in neither message.
void Tzov_PetBankForm::Commit() {
  if (FWithdrawList.empty() && FDepositList.empty()) return Close();
  CancelPairs(FWithdrawList, FDepositList);
  Ttul_Pet* pet = OwnPetCompanion();
  std::string withdrawn, deposited;
  for (const Rtul_ItemType& out : FWithdrawList) {
    if (out.Item == 0) continue;
    withdrawn += PieceBytes(out);
    // FLargeBag follows the backpack, cleared when it is taken off and set below when it is put
    // on. A backpack moved both ways was cancelled above and leaves it unchanged.
    if (out.Item == PetBackpackItem && pet) pet->FLargeBag = 0;
  }
  for (const Rtul_ItemType& in : FDepositList) {
    if (in.Item == 0) continue;
    deposited += PieceBytes(in);
    if (in.Item == PetBackpackItem && pet) pet->FLargeBag = 1;
  }
  if (MsgSender) {
    // Withdrawals go out before deposits, each kind in one message, and an empty side sends none.
    if (!withdrawn.empty()) MsgSender->SendPetBankCommand(0x1D, withdrawn, 0);
    if (!deposited.empty()) MsgSender->SendPetBankCommand(0x1C, deposited, 0);
  }
  Close();
}

void Tzov_PetBankForm::Cancel() {
  Revert();
  Close();
}

void Tzov_PetBankForm::Close() {
  // Emptying the lists means that no later Revert can undo moves that were sent or have already
  // been undone.
  FWithdrawList.clear();
  FDepositList.clear();
  // Must come before this window gives up its modal state: the money window's Close hands focus
  // and modal state back to the bag window while PetBankForm is set.
  if (PetInputEditForm) PetInputEditForm->Close();
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->RemoveForm(this);
    // Close runs from the window's own button handlers, so the object is handed to the menu
    // handler and not deleted on the spot. The comparison keeps another window in the global from
    // being released by mistake.
    if (PetBankForm.get() == this) MenuHandler->ReleaseForm(PetBankForm.release());
  }
}

void Tzov_PetBankForm::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  // A screen rectangle over the money picture drawn at 415, 70. It does not follow FLeft and FTop,
  // so it must be changed together with that picture's place.
  if (X >= 417 && X <= 441 && Y >= 72 && Y <= 104) {
    if (!PetInputEditForm) {
      PetInputEditForm = std::make_unique<Tzov_InputEditForm>();
      if (MenuHandler) MenuHandler->AddForm(PetInputEditForm.get());
    }
    PetInputEditForm->Refocus();
  } else if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  Twb_Form::MouseDown(Shift, X, Y);
}

void Tzov_PetBankForm::DrawPet() {
  const Ttul_Pet* pet = OwnPetCompanion();
  FPetPicture = pet ? pet->FPicture : 0;
  if (FPetPicture <= 0) return;
  FFrameInterval = PetFrameInterval(FIll, FEmotion);
  // Eight frames are played in one direction before the pet turns to the next, so a full turn
  // takes 64 steps. The interval depends on illness and emotion.
  if (TickClock - FStepTime > FFrameInterval) {
    FStepTime = TickClock;
    if (++FFrame > 7) {
      FFrame = 0;
      if (++FDirection > 7) FDirection = 0;
    }
  }
  // One offset for each picture from 20500 to 20518, 19 in all: picture 20503 takes index 3, which
  // is 173, 135. Any other picture stands at 145, 145. A longer table needs the bounds below
  // widened with it.
  static constexpr int16_t Places[][2] = {{180, 132}, {180, 121}, {180, 137}, {173, 135}, {172, 137}, {178, 133}, {179, 125},
                                          {180, 125}, {185, 105}, {180, 142}, {185, 146}, {177, 163}, {183, 115}, {178, 105},
                                          {179, 130}, {180, 160}, {187, 103}, {180, 143}, {180, 155}};
  const bool known = FPetPicture >= 20500 && FPetPicture <= 20518;
  const int32_t dx = known ? Places[FPetPicture - 20500][0] : 145, dy = known ? Places[FPetPicture - 20500][1] : 145;
  if (MainRole && BackSurface)
    MainRole->DrawSpriteToSurface(FLeft + dx, FTop + dy, nullptr, FPetPicture, 1, FDirection, FFrame, *BackSurface, TRect{}, 0);
}

void Tzov_PetBankForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // Read afresh each frame and before DrawPet, which takes the animation speed from both.
  FEmotion = OwnRole ? uint8_t(OwnRole->GetPetEmotion()) : 0;
  FIll = OwnRole && OwnRole->IsPetIll() ? 1 : 0;
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawMenuPicture(MenuPictureNumber("pad023"), 150, 70, true);
  DrawMenuPicture(MenuPictureNumber("seaf18"), 445, 76, true);
  DrawMenuPicture(MenuPictureNumber("pad024"), 415, 70, true);
  // The pet bar's track in two parts: the picture's top, at most 170 rows,
  // from the bar's top arrow, and its lower end, at most 84 rows, from 274
  // down to the bar's foot at 358, so it stays within the bar whatever the
  // picture's height and is whole when it is tall enough.
  const int32_t track = MenuPictureNumber("seaf05");
  const int32_t height = MenuPictureHeight(track);
  // Where the lower part starts in the picture: height 262 gives 170, height 200 gives 116, and
  // height 50 gives 0 and not a negative row.
  const int32_t lowerFrom = std::min(170, std::max(0, height - 84));
  DrawMenuPictureRect(track, 580, 104, TRect{0, 0, 20, std::min(height, 170)}, true);
  DrawMenuPictureRect(track, 580, 274, TRect{0, lowerFrom, 20, std::min(height, lowerFrom + 84)}, true);
  const std::string money = std::to_string(OwnRole ? OwnRole->GetPetMoney() : 0);
  // Right-aligned at 538 with 8 pixels for each digit: 1000 starts at 506.
  BagText(538 - 8 * int32_t(money.size()), 80, money, PetTextYellow, 8 * int32_t(money.size()));
  BagText(142, 413, GB("请点选左键将装备,及金额 存放于宠物身上"), PetTextYellow, 300);
  BagText(450, 413, GB("宠物负重：") + std::to_string(FPetLoad) + "/" + std::to_string(OwnRole ? OwnRole->GetPetMaxLoad() : 0),
       LoadColour, 200);
  DrawPet();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildrenTabsFirst(Handler, FTabs);
}

// --- The money window -----------------------------------------------------------------

Tzov_InputEditForm::Tzov_InputEditForm() {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("add004");
  FEditor = new Twb_Editor(this);
  FEditor->SetBounds(18, 45, 140, 32);
  FEditor->FPicture = MenuPictureNumber("yes003");
  // Seven digits bound the amount at 9999999, which is what lets Confirm convert the text without
  // an overflow check.
  FEditor->SetMaxLength(7);
  FEditor->SetFontColor(0xFFE0);
  FEditor->SetBackColor(0);
  FEditor->FVisible = FEditor->FEnabled = 1;
  FEditor->OnEnter = [this](uint16_t&, uint8_t) { Confirm(); };
  FOKButton = PictureButton(this, 30, 102, 48, 20, LocalisedPicture("flw002").c_str());
  FOKButton->OnClick = [this](int32_t) { Confirm(); };
  FCancelButton = PictureButton(this, 112, 102, 48, 20, LocalisedPicture("flw003").c_str());
  FCancelButton->OnClick = [this](int32_t) { Close(); };
  FMarkPictures[0] = MenuPictureNumber("ash007");
  FMarkPictures[1] = MenuPictureNumber("ash008");
  FVisible = 1;
  // Each newly made money window starts on deposit, because Close gives the old one up and the
  // next opening runs this again.
  ChooseWithdraw(false);
}

void Tzov_InputEditForm::ChooseWithdraw(bool Withdraw) {
  if (!PetBankForm) return;
  PetBankForm->FWithdrawMode = Withdraw ? 1 : 0;
}

// Takes the keyboard back to the editor after a refusal or a press on a mark, so the player can
// type on without clicking.
void Tzov_InputEditForm::Refocus() {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(FEditor);
  MenuHandler->SetModal(true, this);
}

// Empty text gets a notice, and text with any character that is not a digit is cleared without
// one; both keep the window open. Neither balance is changed here: only a request is sent, and an
// amount of 0 closes without sending.
void Tzov_InputEditForm::Confirm() {
  const std::string text = FEditor->FText;
  if (text.empty()) {
    Notice("请输入正确数字", 2);
    return Refocus();
  }
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    FEditor->Clear();
    return Refocus();
  }
  if (!OwnRole || !PetBankForm) return Close();
  const int64_t amount = std::stoll(text);  // at most 7 digits
  // Held in 64 bits so that the sums with the amount cannot overflow before they are compared with
  // a cap.
  const int64_t petMoney = OwnRole->GetPetMoney(), money = OwnRole->FMoney;
  // Every failed limit ends here: the reason is shown, the entry is cleared and the window stays
  // open for another try.
  auto refuse = [this](const char* Why) {
    Notice(Why, 2);
    FEditor->Clear();
    Refocus();
  };
  if (PetBankForm->FWithdrawMode == 1) {
    int64_t cap = 6000000;
    const Twb_Man* own = OwnMan();
    const int32_t look = own ? own->GetLook() : 0;
    // The money cap level, sent as attribute 33, lifts the cap for these looks.
    const int32_t level = OwnRole->FFortune;
    if (IsMerchantCode(look) && level >= 10)
      cap = int64_t(level / 10) * 100000000;
    // The character's cap is 6000000 unless raised above: a merchant look with level 25 gives 25 /
    // 10 = 2, so 200000000. Reaching the cap exactly is allowed.
    if (amount + money > cap) return refuse("玩家金额上限已满");
    if (petMoney < amount) return refuse("宠物身上无那么多金额！");
    if (amount != 0 && MsgSender) MsgSender->SendPetBankCommand(0x20, std::string(), int32_t(amount));
    return Close();
  }
  // A pet holding 999990 can take 10 more but not 11.
  if (petMoney + amount > PetMoneyCap) return refuse("宠物金额上限已满");
  if (money < amount) return refuse("玩家身上无足够金额！");
  if (amount != 0 && MsgSender) MsgSender->SendPetBankCommand(0x1F, std::string(), int32_t(amount));
  Close();
}

void Tzov_InputEditForm::Close() {
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->RemoveForm(this);
    // After this the global no longer holds the window, and the rest uses globals only. The bag
    // window, if still open, gets focus and modal state back.
    if (PetInputEditForm.get() == this) MenuHandler->ReleaseForm(PetInputEditForm.release());
    if (PetBankForm) {
      MenuHandler->FocusControl(PetBankForm.get());
      MenuHandler->SetModal(true, PetBankForm.get());
    }
  }
}

void Tzov_InputEditForm::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  // The two boxes are screen rectangles around the marks, the left for withdrawing and the right
  // for depositing. A press elsewhere leaves the direction alone and still reaches the base class.
  if (X >= 331 && X <= 342 && Y >= 291 && Y <= 300) {
    ChooseWithdraw(true);
    Refocus();
  } else if (X >= 421 && X <= 432 && Y >= 291 && Y <= 300) {
    ChooseWithdraw(false);
    Refocus();
  }
  Twb_Form::MouseDown(Shift, X, Y);
}

void Tzov_InputEditForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const bool withdraw = PetBankForm && PetBankForm->FWithdrawMode == 1;
  // The second mark picture shows the chosen side, so the two places always show different
  // pictures.
  DrawMenuPicture(FMarkPictures[withdraw ? 1 : 0], MarkX[0], 290, true);
  DrawMenuPicture(FMarkPictures[withdraw ? 0 : 1], MarkX[1], 290, true);
  BagText(320, 215, GB("玩家身上:") + std::to_string(OwnRole ? OwnRole->FMoney : 0), PetTextPlain, 160);
  BagText(320, 234, GB("宠物身上:") + std::to_string(OwnRole ? OwnRole->GetPetMoney() : 0), PetTextPlain, 160);
  BagText(320, 290, GB("   提领       存放"), PetTextPlain, 160);
  if (MouseInside(Handler)) Handler.FHovered = this;
  Twb_Form::PaintAndHitTest(Handler);
}

// --- Prices and the town shop ------------------------------------------------------------

uint32_t PetBuyingPrice(int32_t Price) {
  // A tenth is added and the result rounded to the nearest whole number: 14 gives 15.4 and so 15,
  // 16 gives 17.6 and so 18. Zero or less gives 0.
  const long double v = std::nearbyint((long double)Price * 1.1L);
  return v <= 0 ? 0u : v >= (long double)std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max() : uint32_t(v);
}

uint32_t PetSellingPrice(int32_t Price) {
  // Seven tenths of the table price, rounded the same way: 14 gives 9.8 and so 10. Selling a piece
  // just bought therefore loses money.
  const long double v = std::nearbyint((long double)Price * 0.7L);
  return v <= 0 ? 0u : v >= (long double)std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max() : uint32_t(v);
}

namespace {

// Both ends belong to the range, and a single code is written with equal ends.
struct TCodeRange {
  uint16_t First, Last;
};
// The items a pet may buy in town.
constexpr TCodeRange PetShopRanges[] = {
    {11001, 11008}, {11026, 11026}, {11035, 11035}, {12001, 12006}, {12035, 12035}, {12041, 12041}, {13015, 13016},
    {14003, 14004}, {15012, 15015}, {16001, 16004}, {16006, 16006}, {16024, 16024}, {18001, 18004}, {22002, 22004},
    {22008, 22009}, {22016, 22016}, {22020, 22020}, {23001, 23001}, {23022, 23022}, {24001, 24001}, {25001, 25001},
    {25007, 25007}, {25012, 25012}, {25017, 25019}, {26001, 26005}, {27001, 27001}, {27007, 27007}, {27010, 27010},
    {27024, 27024}, {27036, 27036}, {27048, 27048}, {28005, 28005}, {28007, 28008}, {28021, 28021}, {28024, 28024},
    {28026, 28027}, {28043, 28043}, {28047, 28048}, {29001, 29001}, {29003, 29004}, {31001, 31003}, {31007, 31010},
    {31031, 31031}, {31061, 31061}, {31063, 31063}, {31070, 31072}, {32001, 32011}, {33001, 33002}, {34001, 34003},
    {37001, 37012}, {40295, 40295}, {40304, 40306}, {40717, 40718}, {44006, 44007}, {44013, 44014}, {44020, 44021},
    {44051, 44054}, {44101, 44106}, {44154, 44158}, {44201, 44209}, {44211, 44212}, {44218, 44220}, {44226, 44226},
    {44228, 44228}, {44231, 44231}, {44252, 44267}, {44301, 44302}, {44313, 44314}, {44317, 44318}, {44327, 44328},
    {44330, 44330}, {45001, 45007}, {45009, 45017}, {45295, 45295}, {54001, 54010}, {54012, 54017}, {55001, 55003},
    {55028, 55048},
};

// Built from the ranges on first use and kept, so that later lookups are one bit test. The 65536
// bits cover every 16-bit code, so no bounds check is needed, and the 32-bit counter could not
// wrap even at code 65535.
const std::bitset<65536>& PetShopCodes() {
  static const std::bitset<65536> codes = [] {
    std::bitset<65536> set;
    for (const TCodeRange& r : PetShopRanges)
      for (uint32_t c = r.First; c <= r.Last; ++c) set.set(c);
    return set;
  }();
  return codes;
}

bool SellableClass(uint16_t Code) {
  const uint8_t c = ItemRow(Code).UseType;
  return c == 1 || c == 2;
}

}  // namespace

bool IsPetShopItem(uint16_t Code) { return PetShopCodes().test(Code); }

// Gives the same answer as IsPetShopItem, since both read PetShopRanges, but walks the table on
// each call.
bool IsPetShopItemByRanges(uint16_t Code) {
  for (const TCodeRange& r : PetShopRanges)
    if (Code >= r.First && Code <= r.Last) return true;
  return false;
}

template <bool (*Listed)(uint16_t)>
static void FillShop(std::vector<TPetErrandEntry>& Shop, size_t Capacity) {
  // Rows are counted from 1 up to and including ItemRowCount, and the shop keeps their order until
  // the capacity is reached. A listed code still needs UseType 1 or 2. The plain table price is
  // stored; PetBuyingPrice adds the tenth when a piece is chosen.
  Shop.clear();
  for (int32_t row = 1; row <= ItemRowCount && Shop.size() < Capacity; ++row) {
    const TItemRecord& r = ItemTable[row];
    if (!Listed(r.Code) || (r.UseType != 1 && r.UseType != 2)) continue;
    Shop.push_back({r.Code, 0, r.FullCharges, r.Price});
  }
}

void FillPetShop(std::vector<TPetErrandEntry>& Shop, size_t Capacity) { FillShop<IsPetShopItem>(Shop, Capacity); }
void FillPetShopByRanges(std::vector<TPetErrandEntry>& Shop, size_t Capacity) {
  FillShop<IsPetShopItemByRanges>(Shop, Capacity);
}

// --- The errand window --------------------------------------------------------------------

namespace {

struct TErrandMode {
  uint8_t RequestKind;
  const char* Title;
  const char* Notice;
};
// Indexed by FMode, so the rows must stay in the order of the modes. The request kind is
// CompanionIndex plus one: buying is row 0 but kind 2, selling is row 1 but kind 1.
constexpr TErrandMode ErrandModes[Tzov_PetLifeSkillForm::ModeCount] = {
    {2, "去城内购买物品", "Q宝帮忙购买物品中...."}, {1, "去城内贩卖物品", "Q宝帮忙贩卖物品中...."},
    {3, "去钱庄寄放物品", "Q宝帮忙寄放物品中....."}, {4, "去钱庄修复物品", "Q宝帮忙修复物品中...."},
    {5, "送东西给朋友", "Q宝帮忙送东西中...."},      {6, "找寻朋友", "Q宝帮忙寻人中...."},
};

}  // namespace

int32_t Tzov_PetLifeSkillForm::LeftScrollMaximum(int32_t Mode) {
  // The furthest first row of the left list. The shop is much longer than the pet's bag, and a
  // search has no list to scroll.
  return Mode == Buy ? 74 : Mode == Search ? 1 : 28;
}

int32_t Tzov_PetLifeSkillForm::CompanionIndex(int32_t Mode) {
  // The pet's skill and errand arrays hold selling before buying, the other way round from the
  // modes; the rest agree. Every access to those arrays by mode has to go through here.
  return Mode == Buy ? 1 : Mode == Sell ? 0 : Mode;
}

Tzov_PetLifeSkillForm::Tzov_PetLifeSkillForm() : Twb_Form(NoFrame{}) {
  SetBounds(130, 10, 469, 465);
  FPicture = MenuPictureNumber("pad027");
  FCancelButton = PictureButton(this, 312, 396, 77, 34, "pad021");
  FCancelButton->OnClick = [this](int32_t) { Cancel(); };
  FOKButton = PictureButton(this, 110, 396, 77, 34, "pad020");
  FOKButton->OnClick = [this](int32_t) { Send(); };
  FPrevButton = PictureButton(this, 226, 150, 35, 20, "arr201");
  FPrevButton->OnClick = [this](int32_t) { PrevMode(); };
  FNextButton = PictureButton(this, 226, 176, 35, 20, "arr202");
  FNextButton->OnClick = [this](int32_t) { NextMode(); };
  FNameEditor = new Twb_Editor(this);
  FNameEditor->SetBounds(280, 61, 140, 32);
  FNameEditor->SetMaxLength(16);
  FNameEditor->SetFontColor(0xFFE0);
  FNameEditor->SetBackColor(0);
  FNameEditor->FVisible = FNameEditor->FEnabled = 1;
  FNameEditor->OnEnter = [this](uint16_t&, uint8_t) { Send(); };
  FLeftBar = ScrollBarOf(this, 195, 101, 26, 237, "scr001", "scr002", "seaf04");
  FLeftBar->OnChange = [this] { FLeftScroll = FLeftBar->FPosition; };
  FRightBar = ScrollBarOf(this, 400, 101, 26, 237, "scr001", "scr002", "seaf04");
  FRightBar->SetParams(0, 28, 0);
  FRightBar->OnChange = [this] { FRightScroll = FRightBar->FPosition; };
  FCloseButton = CloseButtonOf(this, 430, 36);
  FCloseButton->OnClick = [this](int32_t) { Close(); };
  for (int32_t group = 0; group < 2; ++group)
    for (int32_t r = 0; r < ShownRows; ++r)
      for (int32_t c = 0; c < Columns; ++c) {
        Ttul_PetItemImage* cell =
            MakePetItemCell(this, (group ? 276 : 68) + CellPitch * c, 106 + CellPitch * r, c, r,
                            group ? Ttul_PetItemImage::ErrandRightKind : Ttul_PetItemImage::ErrandLeftKind, group);
        cell->OnDragDrop = [this](Twb_GrBasic* Sender, const THoveredRef&) { ItemClicked(Sender); };
        // The left group fills the first half of the array and the right group the second, row by
        // row within each.
        FCells[size_t(group * Columns * ShownRows + r * Columns + c)] = cell;
      }
  FFriendButton = PictureButton(this, 411, 67, 17, 20, "ivt005");
  FFriendButton->OnClick = [this](int32_t) { OpenFriendList(); };
  // Runs last, because it clears the name editor, sets the left bar and hides the friend button,
  // all of which must exist by then.
  Init();
}

// Covers a window destroyed without Leave, which otherwise has already given the pop-up away and
// set the pointer to null.
Tzov_PetLifeSkillForm::~Tzov_PetLifeSkillForm() {
  if (FFriendPop) {
    if (MenuHandler) MenuHandler->RemoveForm(FFriendPop);
    delete FFriendPop;
  }
}

// A mode counts as learned when its skill has any experience, so without a pet none is. If the pet
// is already on an errand, the window opens on the first such mode; otherwise it opens on buying.
void Tzov_PetLifeSkillForm::Init() {
  ClearLists();
  const Ttul_Pet* pet = OwnPetCompanion();
  FMode = Buy;
  for (int32_t m = 0; m < ModeCount; ++m) FLearned[size_t(m)] = pet && pet->FLifeSkillExp[CompanionIndex(m)] > 0;
  if (pet)
    for (int32_t m = 0; m < ModeCount; ++m)
      if (pet->FErrands[CompanionIndex(m)]) {
        FMode = m;
        break;
      }
  FLeftBar->SetParams(0, LeftScrollMaximum(FMode), 0);
  FillMode();
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

// Empties the window's own copies only, so throwing away a half-made choice costs the pet nothing.
// The pet's load is not reset here; LoadPetBag works it out again.
void Tzov_PetLifeSkillForm::ClearLists() {
  for (auto* list : {&FBagList, &FChosenList})
    for (auto& column : *list) std::fill(std::begin(column), std::end(column), TPetErrandEntry{});
  for (auto& column : FShopList) std::fill(std::begin(column), std::end(column), TPetErrandEntry{});
  FBagCount = FChosenCount = 0;
  FPetMoney = FTotal = 0;
  FNameEditor->Clear();
}

// Steps back and wraps from the first mode to the last. Whatever was chosen in the old mode is
// dropped, since each mode builds its own lists.
void Tzov_PetLifeSkillForm::PrevMode() {
  FMode = FMode == 0 ? ModeCount - 1 : FMode - 1;
  ClearLists();
  FLeftBar->SetParams(0, LeftScrollMaximum(FMode), 0);
  FLeftScroll = 0;
  FillMode();
}

void Tzov_PetLifeSkillForm::NextMode() {
  FMode = FMode == ModeCount - 1 ? 0 : FMode + 1;
  ClearLists();
  FLeftBar->SetParams(0, LeftScrollMaximum(FMode), 0);
  FLeftScroll = 0;
  FillMode();
}

void Tzov_PetLifeSkillForm::FillMode() {
  FFriendButton->FVisible = FFriendButton->FEnabled = 0;
  // An unlearned mode keeps its lists empty, so there is nothing to click, and painting shows the
  // not-learned text.
  if (!FLearned[size_t(FMode)]) return;
  // A negative balance is raised to 0 first; converted directly it would become a huge unsigned
  // amount.
  const uint32_t petMoney = OwnRole ? uint32_t(std::max(0, OwnRole->GetPetMoney())) : 0;
  auto showEditor = [this](bool Show) {
    FNameEditor->FVisible = Show;
    if (Show && MenuHandler) MenuHandler->FocusControl(FNameEditor);
  };
  switch (FMode) {
    case Buy: {
      std::vector<TPetErrandEntry> shop;
      FillPetShop(shop, ShopCapacity);
      for (const TPetErrandEntry& e : shop) AddShopEntry(e.Code, e.Price, e.Charges);
      // Needed when buying too: it sets the pet's present load, to which LeftClicked adds the
      // weight of each purchase.
      LoadPetBag();
      FPetMoney = petMoney;
      showEditor(false);
      FTotal = 0;
      break;
    }
    case Sell:
      LoadPetBag();
      FPetMoney = petMoney;
      showEditor(false);
      break;
    case Deposit:
    case Repair:
      LoadPetBag();
      FPetMoney = petMoney;
      Notice("提醒！请确认宠物身上有足够的金额于钱庄 寄放&修复", 2);
      showEditor(false);
      break;
    case Deliver:
      LoadPetBag();
      FPetMoney = petMoney;
      showEditor(true);
      FFriendButton->FVisible = FFriendButton->FEnabled = 1;
      break;
    // A search takes only a friend's name, so no bag is loaded.
    default:
      showEditor(true);
      FFriendButton->FVisible = FFriendButton->FEnabled = 1;
      break;
  }
}

// Fills row by row, and the last row takes a single entry in its first column, so the list holds
// (ShopRows - 1) * Columns + 1. An entry that finds no free cell is dropped.
void Tzov_PetLifeSkillForm::AddShopEntry(uint16_t Code, int32_t Price, uint8_t Charges) {
  for (int32_t r = 0; r < ShopRows; ++r)
    for (int32_t c = 0; c < (r == ShopRows - 1 ? 1 : Columns); ++c)
      if (FShopList[c][r].Code == 0) {
        FShopList[c][r] = {Code, 0, Charges, Price};
        return;
      }
}

// Takes the first free cell, refilling holes left by pieces that were put back. The caller keeps
// FChosenCount, whereas AddBagEntry below counts for itself.
void Tzov_PetLifeSkillForm::AddChosenEntry(const TPetErrandEntry& Entry) {
  for (int32_t r = 0; r < BagRows; ++r)
    for (int32_t c = 0; c < Columns; ++c)
      if (FChosenList[c][r].Code == 0) {
        FChosenList[c][r] = Entry;
        return;
      }
}

void Tzov_PetLifeSkillForm::AddBagEntry(const TPetErrandEntry& Entry) {
  if (FBagCount >= PetItemCapacity) return;
  for (int32_t r = 0; r < BagRows; ++r)
    for (int32_t c = 0; c < Columns; ++c)
      if (FBagList[c][r].Code == 0) {
        FBagList[c][r] = Entry;
        ++FBagCount;
        return;
      }
}

void Tzov_PetLifeSkillForm::LoadPetBag() {
  FBagCount = 0;
  FPetLoad = 0;
  if (!StageCtrl) return;
  for (int32_t i = 0; i < Columns * BagRows; ++i) {
    const Rtul_ItemType& e = StageCtrl->FPetBagCopy[i];
    // Column by column, as in the bag window's grid. The price is looked up only for used places;
    // empty ones get 0.
    FBagList[i / BagRows][i % BagRows] = {e.Item, e.Durability, e.Charges, e.Item ? ItemRow(e.Item).Price : 0};
    if (e.Item == 0) continue;
    ++FBagCount;
    FPetLoad += Weight(e.Item);
  }
}

void Tzov_PetLifeSkillForm::ItemClicked(Twb_GrBasic* Sender) {
  auto* cell = dynamic_cast<Ttul_PetItemImage*>(Sender);
  if (!cell) return;
  if (cell->FGroup == 0)
    LeftClicked(cell->FColumn, FLeftScroll + cell->FRow);
  else
    RightClicked(cell->FColumn, FRightScroll + cell->FRow);
}

// Chooses a piece for the errand. Buying adds a copy and leaves the shop entry, so the same item
// can be chosen again; the other modes move the piece out of the bag list.
void Tzov_PetLifeSkillForm::LeftClicked(int32_t Column, int32_t Row) {
  if (Column < 0 || Column >= Columns || Row < 0 || FMode == Search) return;
  if (FMode == Buy) {
    if (Row >= ShopRows) return;
    const TPetErrandEntry& e = FShopList[Column][Row];
    if (e.Code == 0) return;
    if (FChosenCount >= PetItemCapacity) return Notice("已超过物品上限", 2);
    const uint32_t price = PetBuyingPrice(e.Price);
    if (FPetMoney == 0 || FPetMoney < price) return Notice("宠物身上无足够的金额", 2);
    const int32_t weight = Weight(e.Code);
    if (OwnRole && OwnRole->GetPetMaxLoad() < weight + FPetLoad) return Notice("欲购买物已超过宠物负重", 2);
    FPetLoad += weight;
    // Only the window's copy of the pet's money goes down, so each further purchase is measured
    // against what is left.
    FPetMoney -= price;
    FTotal += price;
    ++FChosenCount;
    AddChosenEntry({e.Code, 0, e.Charges, e.Price});
    return;
  }
  if (Row >= BagRows) return;
  TPetErrandEntry& e = FBagList[Column][Row];
  if (e.Code == 0) return;
  if (FMode == Sell) {
    if (!SellableClass(e.Code)) return Notice("此物品不能贩卖", 2);
    const uint32_t price = PetSellingPrice(e.Price);
    // Added in 64 bits so that the sum cannot wrap. With 900000 held and 90000 already expected, a
    // price of 10000 still passes and 10001 does not.
    if (uint64_t(FPetMoney) + FTotal + price > PetMoneyCap) return Notice("宠物金额上限已满,请先提领出宠物身上金额", 2);
    FTotal += price;
  }
  FPetLoad -= Weight(e.Code);
  ++FChosenCount;
  // The entry is copied across before it is blanked, because e refers to the bag cell itself.
  AddChosenEntry(e);
  e = TPetErrandEntry{};
  --FBagCount;
}

// Undoes a choice. Buying refunds the price and frees the weight; the other modes put the piece
// back in the bag list, provided it has room.
void Tzov_PetLifeSkillForm::RightClicked(int32_t Column, int32_t Row) {
  if (Column < 0 || Column >= Columns || Row < 0 || Row >= BagRows || FMode == Search) return;
  TPetErrandEntry& e = FChosenList[Column][Row];
  if (e.Code == 0) return;
  const int32_t weight = Weight(e.Code);
  if (FMode == Buy) {
    if (FChosenCount < 1 || FTotal == 0) return Notice("您未点选欲购买物", 2);
    // Worked out again from the same table price, so the refund equals what was charged.
    const uint32_t price = PetBuyingPrice(e.Price);
    FPetLoad -= weight;
    FPetMoney += price;
    // Taking off at most the total keeps the unsigned value from wrapping below zero.
    FTotal -= std::min(FTotal, price);
    FChosenCount = std::max(0, FChosenCount - 1);
    e = TPetErrandEntry{};
    return;
  }
  if (FBagCount >= PetItemCapacity) return;
  if (FMode == Sell) FTotal -= std::min(FTotal, PetSellingPrice(e.Price));
  FPetLoad += weight;
  FChosenCount = std::max(0, FChosenCount - 1);
  AddBagEntry(e);
  e = TPetErrandEntry{};
}

// Five bytes for each chosen piece, row by row with holes skipped. An empty result means that
// nothing was chosen, which is how Send tests for it.
std::string Tzov_PetLifeSkillForm::ChosenText() const {
  std::string text;
  for (int32_t r = 0; r < BagRows; ++r)
    for (int32_t c = 0; c < Columns; ++c) {
      const TPetErrandEntry& e = FChosenList[c][r];
      if (e.Code != 0) text += PieceBytes(Rtul_ItemType{e.Code, e.Durability, e.Charges, 0});
    }
  return text;
}

// Sends the request and marks the errand as running at once, without waiting for an answer. FMode
// must still be the mode sent, as it picks both the notice and the flag.
void Tzov_PetLifeSkillForm::StartErrand(uint8_t Kind, int32_t PlayerId, const std::string& Text) {
  if (MsgSender) MsgSender->SendPetLifeSkill(Kind, PlayerId, Text);
  Notice(ErrandModes[FMode].Notice, 2);
  if (SceneCtrl) SceneCtrl->FPetWorkTime = TickClock;
  if (Ttul_Pet* pet = OwnPetCompanion()) {
    pet->FErrands[CompanionIndex(FMode)] = 1;
    pet->FErrandElapsed = 0;
  }
}

void Tzov_PetLifeSkillForm::Send() {
  const uint8_t kind = ErrandModes[FMode].RequestKind;
  // Relies on the four modes without a recipient coming before Deliver and Search. With nothing
  // chosen no errand starts, yet the window still closes; a delivery with nothing chosen stays
  // open with a notice.
  if (FMode <= Repair) {
    const std::string text = ChosenText();
    if (!text.empty()) StartErrand(kind, 0, text);
  } else {
    const std::string& name = FNameEditor->FText;
    // An empty name or a missing player list counts as not found, so the lookup runs only with
    // something to look for.
    const int index = name.empty() || !PlayerManager ? -1 : PlayerManager->IndexOfName(name);
    const Twb_Player* player = index >= 0 ? PlayerManager->GetPlayer(index) : nullptr;
    if (!player) {
      Notice("名称输入错误，或此人不在线上，请重新输入！", 2);
      FNameEditor->Clear();
      return;
    }
    if (FMode == Deliver) {
      const std::string text = ChosenText();
      if (text.empty()) return Notice("你没点选物品", 2);
      StartErrand(kind, player->FId, text);
    } else {
      StartErrand(kind, player->FId, std::string());
    }
  }
  ClearLists();
  // Leave and not Close: Close would clear the errand flag that StartErrand has just set.
  Leave();
}

// Besides closing, this clears every errand flag of the pet and sends no message about it. Cancel
// does the same.
void Tzov_PetLifeSkillForm::Close() {
  ClearLists();
  FLearned.fill(0);
  if (Ttul_Pet* pet = OwnPetCompanion()) std::fill(std::begin(pet->FErrands), std::end(pet->FErrands), uint8_t(0));
  Leave();
}

void Tzov_PetLifeSkillForm::Cancel() { Close(); }

// The handler takes the pop-up over when there is one; otherwise it is deleted here. Setting the
// pointer to null keeps the destructor from freeing it a second time.
void Tzov_PetLifeSkillForm::FreeFriendPop() {
  if (!FFriendPop) return;
  if (MenuHandler) {
    MenuHandler->RemoveForm(FFriendPop);
    MenuHandler->ReleaseForm(FFriendPop);
  } else {
    delete FFriendPop;
  }
  FFriendPop = nullptr;
}

void Tzov_PetLifeSkillForm::Leave() {
  // Every way out frees the friend list: its presses name this window.
  FreeFriendPop();
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  MenuHandler->RemoveForm(this);
  MenuHandler->HideForm(this);
  // Kept last, since the global no longer owns the window afterwards and nothing here should touch
  // a member again.
  if (PetLifeSkillForm.get() == this) MenuHandler->ReleaseForm(PetLifeSkillForm.release());
}

void Tzov_PetLifeSkillForm::OpenFriendList() {
  // Any earlier pop-up goes first, so pressing the button repeatedly never leaves two of them.
  FreeFriendPop();
  FFriendPop = new Tpelk_SearchFriPop();
  if (MenuHandler) MenuHandler->AddForm(FFriendPop);
  FFriendPop->SetRowCount(GameSet ? int32_t(GameSet->FFriendNames.size()) : 0);
  FFriendPop->Popup(405, 100);
}

void Tzov_PetLifeSkillForm::SetFriendName(int32_t Index) {
  // The range check is needed because the pop-up can report a row below the last name.
  if (!GameSet || Index < 0 || Index >= int32_t(GameSet->FFriendNames.size())) return;
  const std::string& name = GameSet->FFriendNames[size_t(Index)];
  FNameEditor->SetText(IsSimplifiedChinese(false) ? Big5ToGB(name) : name);
}

void Tzov_PetLifeSkillForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // The pet runs one errand at a time: the first flag set stays.
  if (Ttul_Pet* pet = OwnPetCompanion()) {
    // Kept in mode order: with buying and repairing both flagged, buying stays and repairing is
    // cleared. As this runs in the paint, the pet's own flags are corrected on every visible
    // frame.
    bool kept = false;
    for (int32_t m = 0; m < ModeCount; ++m) {
      uint8_t& flag = pet->FErrands[CompanionIndex(m)];
      if (flag && !kept)
        kept = true;
      else
        flag = 0;
    }
  }
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  // The texts and pictures below stand at screen places, as the pet bag window's do.
  const int32_t strip = MenuPictureNumber("pad026");
  // The strip holds one 22 by 22 picture for each mode, with the simplified characters in the
  // second row: mode 3 is cut from x 66 to 88.
  const int32_t sy = IsSimplifiedChinese(false) ? 22 : 0;
  DrawMenuPictureRect(strip, 364, 120, TRect{FMode * 22, sy, FMode * 22 + 22, sy + 22}, true);
  if (OwnRole && OwnRole->FCurPet != 0) {
    // "让 <pet> <errand>": the character was once written as the BIG5 bytes
    // C5 FD (讓), which read as GB give 琵.
    const std::string title = GB("让 ") + OwnRole->GetPetName() + " " + GB(ErrandModes[FMode].Title);
    BagText(248, 372, title, PetTextPlain, 250);
  }
  if (!FLearned[size_t(FMode)]) {
    BagText(318, 52, GB("<<尚未学会>>"), PetTextRed);
  } else {
    const std::string total = std::to_string(FTotal);
    switch (FMode) {
      case Buy:
        BagText(202, 81, GB("宠物:") + std::to_string(FPetMoney) + GB(" 两"), MoneyColour);
        BagText(438, 81, GB("所需:") + total, PetTextPlain);
        break;
      case Sell:
        BagText(210, 81, GB("宠物装备:"), PetTextPlain);
        BagText(438, 81, GB("所得:") + total, PetTextPlain);
        break;
      case Deposit:
      case Repair: BagText(210, 81, GB("宠物装备:"), PetTextPlain); break;
      case Deliver:
        // Drawn before the base class paints the children, so the name editor comes out on top of
        // its background.
        DrawMenuPicture(MenuPictureNumber("yes003"), 400, 71, true);
        BagText(210, 81, GB("宠物装备:"), PetTextPlain);
        BagText(400, 53, GB("<<请输入朋友姓名>>"), PetTextPlain);
        break;
      default:
        BagText(400, 53, GB("<<请输入朋友姓名>>"), PetTextPlain);
        DrawMenuPicture(MenuPictureNumber("yes003"), 400, 71, true);
        break;
    }
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  Twb_Form::PaintAndHitTest(Handler);
  // The limit is set again and the position read back after the children have run, so the next
  // frame and click use a row within the mode's range.
  FLeftBar->SetMax(LeftScrollMaximum(FMode));
  FLeftScroll = FLeftBar->FPosition;
}

// --- The friend list pop-up -------------------------------------------------------------------

Tpelk_SearchFriPop::Tpelk_SearchFriPop() {
  SetBounds(90, 50, 140, 199);
  FPicture = MenuPictureNumber("pelk001");
  FTag = -1;
  CreateScrollButtons();
}

// Rows are 20 apart and 16 high: a point 45 below the top is in row 1, which spans 42 to 57, while
// 40 falls in the gap and gives -1.
int32_t Tpelk_SearchFriPop::RowAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < FShownRows; ++i)
    if (X >= FLeft + 4 && X < FLeft + 132 && Y >= FTop + 22 + 20 * i && Y < FTop + 38 + 20 * i) return i;
  return -1;
}

void Tpelk_SearchFriPop::Paint() {
  DrawMenuPictureRect(FPicture, FLeft, FTop, TRect{0, 0, 140, 199}, true);
  // The right-hand strip comes in two pieces that meet: at height 199 the first covers 150 rows
  // from 20 down, and the second starts at 170.
  DrawMenuPictureRect(FPicture, FLeft + FWidth - 15, FTop + 20, TRect{0, 0, 10, FHeight - 49}, true);
  DrawMenuPictureRect(FPicture, FLeft + FWidth - 15, FTop + FHeight - 29, TRect{0, 286, 10, 296}, true);
  const int32_t hovered = MenuHandler ? RowAt(MenuHandler->FMouseX, MenuHandler->FMouseY) : -1;
  for (int32_t i = 0; i < FShownRows; ++i) {
    const int32_t row = FTopRow + i;
    // The list may end before the shown rows do; the rows after it stay blank.
    if (!GameSet || row >= int32_t(GameSet->FFriendNames.size())) break;
    const bool under = i == hovered;
    DrawControlText(0, FLeft + 5, FTop + 22 + 20 * i, 0, under ? 0x07E0 : PetTextPlain, under ? PetTextRed : 0, 128, 15,
                    GameSet->FFriendNames[size_t(row)], !under);
  }
}

void Tpelk_SearchFriPop::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  TSolidForm::PaintAndHitTest(Handler);
}

void Tpelk_SearchFriPop::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  // RowAt knows nothing of how many names there are, so a press on a blank row passes here and is
  // turned away by SetFriendName's range check.
  const int32_t i = RowAt(X, Y);
  // The window is looked up by its global: the pop-up never outlives it, and
  // an answer to no window is dropped.
  if (i >= 0 && PetLifeSkillForm) PetLifeSkillForm->SetFriendName(FTopRow + i);
  TSolidForm::MouseDown(Shift, X, Y);
}
