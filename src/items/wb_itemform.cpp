/*
 * Runs the inventory window: four bags behind tabs that share one scrolling grid, the equipment
 * and waist-bag cells, and the checks made before a manual or training book is read. The cells
 * read and draw their items themselves and ask the form only for the shown bag (FTag) and its
 * scrolled rows (FScrollPos), which CellSlot turns into a bag slot. Drops end in the drag
 * handlers, which pass the move on to OwnRole. Open has to compact the bags before it works out
 * the scroll ranges and the layout. The manual checks spend the player's points only once every
 * condition holds.
 */
#include "items/wb_itemform.h"

#include <algorithm>
#include <span>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "chat/notice.h"
#include "engine/wb_util_grid.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "items/item_preconditions.h"
#include "items/item_use.h"
#include "items/wb_shortcutimage.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_infoform.h"
#include "role/wb_infoform2.h"
#include "role/wb_role.h"
#include "role/wb_wugonform.h"
#include "scene/game_input.h"
#include "scene/ground_items.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/tables/item_table.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "social/family/children.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/server_lists.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_scroll.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"

std::unique_ptr<Twb_ItemForm> ItemForm;

namespace {

// Equipment cells: slot and its place in layout 2 (layout 1 is 35 higher).
struct TEquipPlace {
  int32_t Slot, Left, Top;
};
// Slot 5 has no cell. The slot number, not the position in this array, becomes the cell's tag, and
// that is what Equip and Unequip receive.
constexpr TEquipPlace kEquipPlaces[Twb_ItemForm::EquipCellCount] = {
    {1, 322, 129}, {2, 371, 132}, {3, 379, 220}, {4, 325, 249},
    {6, 327, 188}, {7, 399, 177}, {8, 398, 260}, {9, 392, 300}};

int32_t GridTopOf(int32_t Mode) { return Mode == 1 ? 126 : 139; }

}  // namespace

Twb_ItemForm::Twb_ItemForm() {
  SetBounds(150, 30, 523, 458);
  FPicture = MenuPictureNumber("frm004");
  const bool simplified = IsSimplifiedChinese(false);
  // Tabs count from 1 like the bags, so entry 0 of FTabs stays unused.
  for (int32_t k = 1; k <= 4; ++k) {
    auto* tab = new Twb_TabButton(this);
    tab->FTag = k;
    std::string name = "tab00" + std::to_string(k);
    // Simplified Chinese has its own tab pictures, named with a trailing s: tab001 becomes
    // tab001s.
    if (simplified) name += "s";
    tab->FPicture = MenuPictureNumber(name);
    tab->OnClick = [this](int32_t) { TabClick(); };
    FTabs[k] = tab;
  }
  for (int32_t t = 0; t < CellCount; ++t) {
    auto* cell = new Twb_ItemImage(this);
    cell->FTag = t;
    cell->FEmpty = 1;
    cell->OnDblClick = [this](int32_t Tag) { CellDblClick(Tag); };
    cell->OnDragDrop = [this](Twb_GrBasic* S, const THoveredRef& T) { CellDragDrop(S, T); };
    FCells[t] = cell;
  }
  FScrollBar = new Twb_ScrollBar(this);
  SetUpBagGridBar(*FScrollBar);
  FScrollBar->OnChange = [this] { ScrollChanged(); };
  FSortButton = new Twb_Button(this);
  FSortButton->FPicture = MenuPictureNumber("scr009");
  FSortButton->SetCaption("s");
  FSortButton->OnClick = [](int32_t) {
    if (OwnRole) OwnRole->SortBags();
  };
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(432, 70, 16, 16);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->OnClick = [this](int32_t) { CloseClick(); };
  for (int32_t e = 0; e < EquipCellCount; ++e) {
    auto* cell = new Twb_EquipImage(this);
    cell->FTag = kEquipPlaces[e].Slot;
    cell->FEmpty = 1;
    cell->OnDragDrop = [this](Twb_GrBasic* S, const THoveredRef& T) { EquipDragDrop(S, T); };
    FEquipCells[e] = cell;
  }
  for (int32_t j = 0; j < WaistCellCount; ++j) {
    auto* cell = new TDorv_PocketImage(this);
    cell->FTag = j;
    cell->FEmpty = 1;
    cell->OnDragDrop = [this](Twb_GrBasic* S, const THoveredRef& T) { WaistDragDrop(S, T); };
    FWaistCells[j] = cell;
  }
  FStorageButton = new Twb_Button(this);
  FStorageButton->SetBounds(260, 345, 36, 36);
  FStorageButton->FPicture = MenuPictureNumber("btn176");
  FStorageButton->OnClick = [this](int32_t) { StorageButtonClick(); };
  // Any value but 0 makes Paint draw the storage bag's name under the button; leaving sets it back
  // to 0.
  FStorageButton->OnMouseEnter = [this] { FStorageHint = -1; };
  FStorageButton->OnMouseLeave = [this] { FStorageHint = 0; };
  // Layout 2 without placing the sort button; opening applies the layout
  // that fits the waist bag.
  const int32_t sortLeft = FSortButton->FLeft, sortTop = FSortButton->FTop;
  SetLayoutMode(2);
  FSortButton->SetBounds(sortLeft, sortTop, 12, 12);
  FTag = 1;
  FTabs[1]->SetSelected(true);
}

// The scroll position counts rows of five cells: three rows down, cell 7 shows slot 3 * 5 + 7 =
// 22. The clamp keeps the index valid when FTag is not a bag number. The result is not checked
// against the size of the bag; GetCellItem does that.
int32_t Twb_ItemForm::CellSlot(int32_t Tag) const {
  const int32_t tab = std::clamp(FTag, 1, 4);
  return FScrollPos[tab] * 5 + Tag;
}

// Only moves the controls; ApplyLayout also changes the background and records the mode. Between
// the modes the grid moves by 13 (139 to 126) and the equipment by 35. Modes other than 1 and 2
// are ignored.
void Twb_ItemForm::SetLayoutMode(int32_t Mode) {
  if (Mode != 1 && Mode != 2) return;
  FGridTop = GridTopOf(Mode);
  // Tabs are 56 wide but start 50 apart: tab 1 runs from 78 to 134 while tab 2 starts at 128. This
  // overlap of 6 is why the painting order of the tabs matters.
  for (int32_t k = 1; k <= 4; ++k) FTabs[k]->SetBounds(28 + 50 * k, FGridTop, 56, 20);
  for (int32_t t = 0; t < CellCount; ++t) {
    TPoint cell;
    IndexToColRow(5, uint32_t(t + 1), cell);  // five cells to a row
    FCells[t]->SetBounds(81 + 40 * cell.X, FGridTop + 24 + 40 * cell.Y, 36, 36);
  }
  FScrollBar->SetBounds(281, FGridTop + 20, 26, 166);
  FSortButton->SetBounds(288, FGridTop + 4, 12, 12);
  // In layout 1 the equipment moves up: the cell of slot 1 goes from 129 to 94.
  const int32_t lift = Mode == 1 ? 35 : 0;
  for (int32_t e = 0; e < EquipCellCount; ++e)
    FEquipCells[e]->SetBounds(kEquipPlaces[e].Left, kEquipPlaces[e].Top - lift, 36, 36);
}

void Twb_ItemForm::ApplyLayout(int32_t Mode) {
  FPicture = MenuPictureNumber(Mode == 1 ? "Nfrm004" : "frm004");
  SetLayoutMode(Mode);
  // Paint reads the recorded mode each time to place the waist cells and the storage button, so it
  // has to match the positions set above.
  FLayoutMode = uint8_t(Mode);
}

void Twb_ItemForm::ApplyWaistBagLayout() {
  // Layout 1 is the one with room for the waist cells. A missing role counts as carrying no waist
  // bag.
  const bool carried = OwnRole && OwnRole->CompareItemCount(WaistPack, 0, 1);
  ApplyLayout(carried ? 1 : 2);
}

void Twb_ItemForm::UpdateItem62803Flag() {
  // A stored answer, as fresh as the last call; Open renews it.
  FHasItem62803 = OwnRole && OwnRole->CountItem(62803) > 0 ? 1 : 0;
}

void Twb_ItemForm::SetVisible(bool Visible) {
  Twb_Form::SetVisible(Visible);
  // Hidden first and shown again only when the storage bag is carried, so a button left visible
  // earlier doesn't outlast the bag. The bag is looked for only when the visibility is set.
  FStorageButton->SetVisible(false);
  if (OwnRole && OwnRole->CompareItemCount(StorageBag, 0, 1)) FStorageButton->SetVisible(Visible);
}

void Twb_ItemForm::RefreshScrollRanges() {
  const int32_t map = SceneCtrl ? SceneCtrl->FMapNo : 0;
  // On these two maps bags 3 and 4 are not shown and the window falls back to bag 1.
  if ((map == 1750 || map == 1751) && (FTag == 3 || FTag == 4)) FTag = 1;
  for (int32_t k = 1; k <= 4; ++k) {
    // Rounds up to whole rows: 12 places give (12 + 4) / 5 = 3 rows, so the last row is 2, while
    // 10 places give 2 rows. FBagTop counts bags from 0, the tabs from 1.
    const int32_t rows = OwnRole ? (OwnRole->FBagTop[k - 1] + 4) / 5 : 0;
    FLastRow[k] = rows > 0 ? rows - 1 : 0;
    // A bag that has shrunk pulls its scroll position back, so the grid doesn't start below the
    // last row.
    if (FLastRow[k] < FScrollPos[k]) FScrollPos[k] = FLastRow[k];
  }
  const int32_t tab = std::clamp(FTag, 1, 4);
  FScrollBar->SetParams(0, FLastRow[tab], FScrollPos[tab]);
}

void Twb_ItemForm::Open() {
  // Must come before RefreshScrollRanges, which works out the rows from the bag tops that
  // compacting leaves.
  if (OwnRole) OwnRole->CompactBags();
  RefreshScrollRanges();
  if (MenuHandler) MenuHandler->FocusControl(this);
  if (MenuHandler) {
    if (CommandForm) MenuHandler->HideForm(CommandForm.get());
    if (InfoForm) MenuHandler->HideForm(InfoForm.get());
    if (InfoForm2) MenuHandler->HideForm(InfoForm2.get());
    if (WugonForm) MenuHandler->HideForm(WugonForm.get());
  }
  ApplyWaistBagLayout();
  UpdateItem62803Flag();
  if (HighLevelSkill) {
    HighLevelSkill->ResetAdvancedState();
    HighLevelSkill->ResetAdvancedState();
  }
}

// Expects FTag to hold the newly chosen bag already; it only brings the tab highlight and the
// scroll bar in line with it.
void Twb_ItemForm::TabClick() {
  for (int32_t k = 1; k <= 4; ++k) FTabs[k]->SetSelected(k == FTag);
  RefreshScrollRanges();
  const int32_t tab = std::clamp(FTag, 1, 4);
  FScrollBar->SetParams(0, FLastRow[tab], FScrollPos[tab]);
}

// One bar serves all four bags, so its position is saved under the shown one, and each bag comes
// back at its own row.
void Twb_ItemForm::ScrollChanged() { FScrollPos[std::clamp(FTag, 1, 4)] = FScrollBar->FPosition; }

void Twb_ItemForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  if (HighLevelSkill)
    HighLevelSkill->DrawBonusTotals(FLeft, FTop, FStorageButton->FVisible != 0, FLayoutMode);
  if (FStorageHint != 0) {
    int row = 0;
    const std::string name = GetItemRecord(StorageBag, row).Name.Text();
    const int32_t left = FLeft + FStorageButton->FLeft, top = FTop + FStorageButton->FTop + 38;
    // The box allows 8 per byte of the name plus 4 for the margins, so a name of 6 bytes gets a
    // width of 52.
    FillControlRect(TRect{left, top, left + 8 * int32_t(name.size()) + 4, top + 19}, 0xFFE0);
    DrawControlText(0, left + 2, top + 2, 0, 2113, 0xFFE0, 8 * int32_t(name.size()) + 4, 19, name,
                    true);
  }
  // Placed on every paint, so a change of layout needs no extra step. In layout 2 the cells shrink
  // to nothing instead of being hidden; in layout 1 they stand 40 apart, at 119, 159 and so on.
  for (int32_t j = 0; j < WaistCellCount; ++j) {
    if (FLayoutMode == 1)
      FWaistCells[j]->SetBounds(119 + 40 * j, 335, 36, 36);
    else
      FWaistCells[j]->SetBounds(0, 0, 0, 0);
  }
  FStorageButton->SetBounds(FLayoutMode == 1 ? 410 : 260, FLayoutMode == 1 ? 337 : 345, 36, 36);
}

void Twb_ItemForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  const int32_t map = SceneCtrl ? SceneCtrl->FMapNo : 0;
  // Checked on each paint too, because the map can change while the window stays open.
  if ((map == 1750 || map == 1751) && (FTag == 3 || FTag == 4)) FTag = 1;
  Paint();
  // The form claims the mouse before its children are painted, so a cell or button under the
  // pointer can take the claim over.
  if (MouseInside(Handler)) Handler.FHovered = this;
  // The tab of the shown bag over the neighbours it overlaps.
  PaintChildrenTabsFirst(Handler, std::span(FTabs).subspan(1));
}

// Keeps the code of the last double-clicked cell, which CanPutLastOnShortcut then judges.
void Twb_ItemForm::CellDblClick(int32_t Tag) {
  if (Tag < 0 || Tag >= CellCount) return;
  FLastDblClickId = GetCellItem(*FCells[Tag]).Code;
}

bool Twb_ItemForm::CanPutLastOnShortcut() const {
  return MayPutOnShortcutBar(uint16_t(FLastDblClickId));
}

// Walks the item's bag from the first place and adds up to Count matching pieces to the shortcut
// bar, using the FQuick fields left by the last double-click. Does nothing when the question was
// cancelled or the count is not positive.
void Twb_ItemForm::PutOnShortcutBar(bool OK, int32_t Count) {
  if (!OK || Count <= 0 || !OwnRole) return;
  // The answer can be higher than the offer: 9 asked with 4 counted places 4 at most.
  Count = std::min(Count, FQuickCount);
  // Remembered here and put back between saving and loading, so the player ends on the page that
  // was shown before.
  const uint16_t page = GameSet ? GameSet->FShortcutPage : 1;
  const int bag = Twb_Role::BagOfItem(FQuickId);
  if (bag < 1 || bag > 4) return;
  const TBagSlot* slots = OwnRole->GetBag(bag);
  const bool likeOnly = (bag == 1 || bag == 2) && GetSpecialItemKind(FQuickId) == 1;
  // The bag's top may not lead past the array, hence the second limit.
  const int32_t top = std::min(OwnRole->FBagTop[bag - 1], int32_t(Twb_Role::BagPlaces));
  int32_t placed = 0;
  for (int32_t place = 0; place < top && placed < Count; ++place) {
    const TBagSlot& s = slots[place];
    const uint8_t state = s.State & 0x7F;
    if (uint16_t(s.ItemId) != FQuickId || s.ItemId == 0) continue;
    // The top bit of State is ignored here, so 0x80 passes like 0. Bag 3 also accepts exactly 4,
    // compared with the full byte, so 0x84 does not pass.
    if (!(state == 0 || (bag == 3 && s.State == 4))) continue;
    // For items of special kind 1 in bags 1 and 2 the code is not enough: only pieces with the
    // clicked one's durability and charges are taken.
    if (likeOnly && (s.Durability != uint16_t(FQuickDurability) || s.Charges != FQuickCharges))
      continue;
    OwnRole->AddToShortcutBar(bag, place);
    ++placed;
  }
  if (!ControlForm) return;
  ControlForm->SaveShortcutPage();
  if (GameSet) GameSet->FShortcutPage = page;
  ControlForm->LoadShortcutPage();
}

// What lies under the pointer decides: something on the map ends the drag without effect, a
// control may take the item, and only when there is neither does the item go to the ground.
void Twb_ItemForm::CellDragDrop(Twb_GrBasic* Sender, const THoveredRef& Target) {
  if (!Sender || !OwnRole) return;
  const int32_t tab = std::clamp(FTag, 1, 4);
  const int32_t slot = FScrollPos[tab] * 5 + Sender->FTag;
  if (Target.MapObject()) return;  // a character (or anything else on the map)
  Twb_GrBasic* target = Target.Control();
  if (!target) {
    DropOnGround(tab, slot);
    return;
  }
  if (auto* equip = dynamic_cast<Twb_EquipImage*>(target)) {
    OwnRole->Equip(equip->FTag, tab, slot);
  } else if (auto* waist = dynamic_cast<TDorv_PocketImage*>(target)) {
    // The waist cells exist in both layouts, so the bag itself has to be checked before anything
    // is put in.
    if (OwnRole->CompareItemCount(WaistPack, 0, 1)) OwnRole->PutIntoWaistBag(waist->FTag, tab, slot);
  } else if (auto* shortcut = dynamic_cast<Twb_ShortCutImage*>(target)) {
    // The cast relies on the constructor, which binds this handler to the grid cells.
    const TCellItem item = GetCellItem(*static_cast<Twb_ItemImage*>(Sender));
    if (MayPutOnShortcutBar(uint16_t(item.Code))) OwnRole->SetShortcut(shortcut->FTag, tab, slot);
  }
}

// Needs OwnRole, which CellDragDrop has already checked. The tests run one after another and stop
// at the first refusal, so the player gets at most one notice.
void Twb_ItemForm::DropOnGround(int32_t Tab, int32_t Slot) {
  if (DZ_Fight) return;
  const Twb_Man* own = OwnMan();
  if (own && Twb_CommandForm::IsJailMap(own->NowMap)) {
    Notice("被关在监狱内的玩家，请维护狱中环境清洁，谢谢合作");
    return;
  }
  if (OwnRole->FCartId != 0) {
    Notice("为维护公共卫生，请勿乱丢东西");
    return;
  }
  if (own && own->FShipId != 0) {
    Notice("为维护公共卫生，请勿在船上乱丢东西");
    return;
  }
  if (!CanDropOnGround(1)) {
    Notice("地上物太多，暂时无法丢弃");
    return;
  }
  // Nothing is dropped into a stall place; other placed objects do not matter.
  if (ItemNpcManager && own && ItemNpcManager->IsPointBlocked(own->GetX(), own->GetY(), StallKind)) {
    Notice("请留口饭给别人吧");
    return;
  }
  // The two summon tokens stay in bag 2 without a notice. The slot is compared with the bag size
  // before it is used as an index.
  if (Tab == 2 && Slot < Twb_Role::BagPlaces) {
    const uint16_t code = uint16_t(OwnRole->FBag2[Slot].ItemId);
    if (code == 23045 || code == 23046) return;
  }
  // Asked last, so a drop refused by a rule above never reaches the throttle.
  if (!OwnRole->ThrottleAction()) return;
  OwnRole->DropSlotItem(Tab, Slot);
}

void Twb_ItemForm::EquipDragDrop(Twb_GrBasic* Sender, const THoveredRef& Target) {
  auto* cell = dynamic_cast<Twb_ItemImage*>(Target.Control());
  // The empty grid cell only shows that the player wants to take the piece off; its position is
  // not passed on, so the piece need not land there.
  if (!Sender || !cell || !cell->FEmpty || !OwnRole) return;
  OwnRole->Unequip(uint8_t(Sender->FTag));
}

void Twb_ItemForm::WaistDragDrop(Twb_GrBasic* Sender, const THoveredRef& Target) {
  auto* cell = dynamic_cast<Twb_ItemImage*>(Target.Control());
  if (!Sender || !cell || !cell->FEmpty || !OwnRole) return;
  OwnRole->TakeFromWaistBag(Sender->FTag);
}

// The limits are strict: on the open map 698 items plus one more is still allowed, 699 plus one is
// not. Town maps whose number divides by 100 hold far more than the others. Without a scene, or in
// other scene modes, nothing is limited, and a missing item manager counts as no items.
bool Twb_ItemForm::CanDropOnGround(int32_t Count) const {
  const int32_t n = GdItemManager ? GdItemManager->FCount : 0;
  if (!SceneCtrl) return true;
  switch (SceneCtrl->FSceneMode) {
    case TSceneMode::OpenMap: return n + Count < 700;
    case TSceneMode::Town: return n + Count < (SceneCtrl->FMapNo % 100 == 0 ? 360 : 80);
    default: return true;
  }
}

// Kind 1 looks at riding, cart, boat and scene, kind 2 at companions, escort goods and team. The
// first match wins, so the order is the priority. A number means something only together with its
// kind: 3 is the boat for kind 1 but the pet for kind 2. 0 means nothing blocks, or an unknown
// kind.
int32_t Twb_ItemForm::GetBlockingState(int32_t Kind) const {
  const Twb_Man* own = OwnMan();
  if (Kind == 1) {
    if (own && own->FRiding) return 1;
    if (OwnRole && OwnRole->FCartId != 0) return 2;
    if (OwnRole && OwnRole->FBoatId != 0) return 3;
    if (SceneCtrl && SceneCtrl->FSceneMode != TSceneMode::OpenMap &&
        SceneCtrl->FSceneMode != TSceneMode::Town)
      return 4;
    return 0;
  }
  if (Kind == 2) {
    if (ChildManager && ChildManager->FOwnChild) return 1;
    if (own && own->FHorse) return 2;
    if (OwnRole && OwnRole->FCurPet != 0) return 3;
    if (OwnRole && OwnRole->FCurMercenary != 0) return 4;
    if (OwnRole && OwnRole->HasEscortGoods()) return 5;
    if (own && own->FGroupId != 0) return 6;
  }
  return 0;
}

namespace {

struct TTranscript {
  uint16_t Item;
  uint16_t Sect;
};
constexpr TTranscript kTranscripts[] = {
    {33542, 27}, {33617, 14}, {33781, 13}, {58184, 10}, {58185, 11}, {58186, 12},
    {58187, 15}, {58188, 23}, {58189, 25}, {58190, 19}, {58191, 32}, {58192, 36},
    {58193, 33}, {58194, 26}, {64806, 21}, {64807, 22}};

// The four basic skills the manuals ask for and their refusals.
struct TBasicNeed {
  int Skill;
  const char* Refusal;
};
// Tested in this order, and only the first skill below level 100 is reported. The numbers index
// FBasicSkills.
constexpr TBasicNeed kManualSkills[] = {{5, "基本内功等级不足"},
                                        {7, "基本轻功等级不足"},
                                        {13, "拆招卸力等级不足"},
                                        {12, "闪躲踪跃等级不足"}};

bool BasicSkillsReady(const Twb_Role& Role) {
  for (const TBasicNeed& need : kManualSkills)
    if (Role.FBasicSkills[need.Skill].Level < 100) {
      Notice(need.Refusal);
      return false;
    }
  return true;
}

// Both values must equal their maximum exactly; jing is tested first, so it is reported first when
// both fall short.
bool JingShenFull(const Twb_Role& Role) {
  if (Role.FJing != Role.FMaxJing) {
    Notice("精需要全满");
    return false;
  }
  if (Role.FShen != Role.FMaxShen) {
    Notice("神需要全满");
    return false;
  }
  return true;
}

// All readings share one cursor file and differ by Shape: 65 for the art manual, 67 for the
// lifelong sect manual, 47 for the training books.
void ReadingCursor(int32_t Shape) {
  if (MouseCursor) MouseCursor->SetActionCursor(1, Shape, "cursor\\cur50_02.ani");
}

}  // namespace

// Item and sect must match in the same row: 33542 passes only for sect 27. Without a role the sect
// is 0, which no row has, so the notice follows.
void Twb_ItemForm::CheckSectTranscript(uint16_t ItemCode) {
  const uint16_t sect = OwnRole ? OwnRole->GetSectId() : 0;
  for (const TTranscript& t : kTranscripts)
    if (t.Item == ItemCode && t.Sect == sect) {
      if (MsgSender) MsgSender->SendFamilyA3(1, std::string());
      return;
    }
  Notice("此抄本非所属门派的物品");
}

// Each failed test shows its own notice and returns before anything is changed, so a refusal costs
// the player nothing.
bool Twb_ItemForm::CheckArtManual(int32_t ArtId) {
  if (!OwnRole) return false;
  Twb_Role& r = *OwnRole;
  if (!r.CheckSkillLevel(ArtId, 1, 3)) {
    Notice(ArtName(ArtId) + GB("等级不足"));
    return false;
  }
  if (r.FBattleExpLow < 10000000) {
    Notice("实战不足");
    return false;
  }
  // The waiver lifts only the demand for learn points; the other conditions stay. Without the
  // dialog form there is no waiver.
  const bool waived = OKCancelForm && OKCancelForm->FLearnPointWaiver != 0;
  if (r.FLearnPoints < 65200 && !waived) {
    Notice("学点不足");
    return false;
  }
  if (r.FMaxJing < 888) {
    Notice("精最大值不够喔");
    return false;
  }
  if (r.FMaxQi < 8888) {
    Notice("气最大值不够喔");
    return false;
  }
  if (r.FMaxShen < 888) {
    Notice("神最大值不够喔");
    return false;
  }
  if (!JingShenFull(r) || !BasicSkillsReady(r)) return false;
  if (r.FSectSkillLevel < 100) {
    Notice("门派技能等级不足");
    return false;
  }
  // Both values were required to be full and are now spent completely.
  r.FJing = 0;
  r.FShen = 0;
  ReadingCursor(65);
  return true;
}

// Built like CheckArtManual, but open only to lifelong members of an NPC sect. It asks for half
// the battle experience, knows no waiver of learn points and sets no minimum for the maximum
// values.
bool Twb_ItemForm::CheckLifelongSectManual(int32_t ArtId) {
  if (!OwnRole) return false;
  Twb_Role& r = *OwnRole;
  if (!r.FLifelongNpcSect) {
    Notice("你不是NPC门派终身制人员");
    return false;
  }
  if (!r.CheckSkillLevel(ArtId, 100, 2)) {
    Notice(ArtName(ArtId) + GB("等级不足"));
    return false;
  }
  if (r.FSectSkillLevel < 100) {
    Notice("门派技能等级不足");
    return false;
  }
  if (r.FBattleExpLow < 5000000) {
    Notice("实战经验不足");
    return false;
  }
  if (r.FLearnPoints < 65200) {
    Notice("学点不足");
    return false;
  }
  if (!BasicSkillsReady(r) || !JingShenFull(r)) return false;
  r.FJing = 0;
  r.FShen = 0;
  ReadingCursor(67);
  return true;
}

bool Twb_ItemForm::CheckTrainingBook(int32_t Grade) {
  struct TGrade {
    uint16_t Points;
    // Percentage of the maximum jing and shen that is both required and spent.
    int32_t Share;
    uint16_t Reading;
    // Battle experience in units of ten thousand, as the notice words it: 500 means 5,000,000.
    int32_t TenThousands;
  };
  static constexpr TGrade kGrades[3] = {{1000, 100, 20, 30}, {2000, 80, 40, 500}, {6000, 50, 70, 1000}};
  if (Grade < 0 || Grade > 2 || !OwnRole) return false;
  const TGrade& g = kGrades[Grade];
  Twb_Role& r = *OwnRole;
  // Whole-number division rounds down: at grade 2 a maximum of 255 gives 255 * 50 / 100 = 127.
  const int32_t jingNeed = r.FMaxJing * g.Share / 100;
  const int32_t shenNeed = r.FMaxShen * g.Share / 100;
  if (r.FLearnPoints < g.Points) {
    Notice("学习点数不足");
    return false;
  }
  if (r.FJing < jingNeed) {
    Notice(GB("「精」必须") + std::to_string(jingNeed) + GB("以上"));
    return false;
  }
  if (r.FShen < shenNeed) {
    Notice(GB("「神」必须") + std::to_string(shenNeed) + GB("以上"));
    return false;
  }
  if (r.FReadingLevel < g.Reading) {
    Notice(GB("读书识字必须") + std::to_string(g.Reading) + GB("级以上"));
    return false;
  }
  // Both sides are widened first, so neither the product nor the type of the stored experience can
  // upset the comparison.
  if (int64_t(r.FBattleExpLow) < int64_t(g.TenThousands) * 10000) {
    Notice(GB("实战经验必须") + std::to_string(g.TenThousands) + GB("万以上"));
    return false;
  }
  if (Twb_ControlForm::HasAnyState()) {
    Notice(Twb_ControlForm::GetStateText() + GB("不能修练"));
    return false;
  }
  const Twb_Man* own = OwnMan();
  // Any of the low six bits of FKindFlags blocks reading, as do a fight and a cart.
  if (DZ_Fight || (own && (own->FKindFlags & 0x3F) != 0) || r.FCartId != 0) {
    Notice("目前状态无法修练");
    return false;
  }
  // Can't fall below zero, since both values were compared with the same needs above. The learn
  // points are only a condition and are not reduced here.
  r.FJing = uint16_t(r.FJing - jingNeed);
  r.FShen = uint16_t(r.FShen - shenNeed);
  ReadingCursor(47);
  return true;
}

// Only cancels a pending fight command; the window is not hidden by this handler.
void Twb_ItemForm::CloseClick() {
  if (DZ_Fight) DZ_Fight->CancelCommand();
}

void Twb_ItemForm::StorageButtonClick() {
  // Asked again on the click, because the button's visibility was settled when the window was
  // shown and the bag may have gone since.
  if (!OwnRole || !OwnRole->CompareItemCount(StorageBag, 0, 1)) return;
  const int32_t map = SceneCtrl ? SceneCtrl->FMapNo : 0;
  if (map == 1744 || map == 1755) {
    Notice("特殊场景不能使用此物品");
    return;
  }
  OpenServerListPopup(255, 121, std::string());
  if (MenuHandler) MenuHandler->HideForm(this);
}
