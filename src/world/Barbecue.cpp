/*
 * Runs the campfire's grill window: it lists what the player can grill, draws the live fire and
 * turns drags and clicks into requests. Open loads the grill list, finds the campfire, collects
 * the grillable bag items and then takes the modal focus. The grid cells read those records
 * through FirstRow, which the scroll bar sets. Putting on and taking off only send a request; the
 * items shown on the grill change through SetGrillList, AddGrillItem and RemoveGrillItem. The
 * campfire is looked up again by its slot for drawing and for requests, because it may be gone by
 * then.
 */
#include "chat/notice.h"
#include "ui/form_slot.h"
#include "world/Barbecue.h"

#include <algorithm>

#include "engine/wb_bounded.h"
#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "frame/wb_commandform.h"
#include "items/wb_iteminfo.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_scroll.h"
#include "world/ItemNpc.h"

std::unique_ptr<TDorv_Barbecue> Barbecue;

namespace {

const TItemRecord& Item(uint16_t Code) {
  int row = 0;
  return GetItemRecord(Code, row);
}

// The info form is made on first use, registered with the menu handler and then reused by the grid
// cells and the grill slots alike.
void ShowInfo(uint16_t Code, uint16_t Durability, uint8_t Charges, int32_t X, int32_t Y) {
  if (!ItemInfoForm) {
    ItemInfoForm = std::make_unique<Twb_ItemInfoForm>();
    if (MenuHandler) MenuHandler->AddForm(ItemInfoForm.get());
  }
  ItemInfoForm->ShowItemInfo(Code, Durability, -1, X, Y, Charges);
}

// The right and bottom edges are outside: with Left 100, x 143 is in and 144 is not.
bool InSquare(int32_t X, int32_t Y, int32_t Left, int32_t Top) {
  return X >= Left && X < Left + 44 && Y >= Top && Y < Top + 44;
}

// The non-zero pixels of Picture inside Frame, with the frame's left edge at
// screen x FrameX and its top at screen y Top.
void DrawFrame(const Twb_Mem8bit& Picture, const TRect& Frame, int32_t FrameX, int32_t Top,
               const SurfaceLock& Lock, int32_t W, int32_t H) {
  for (int32_t i = std::max(Frame.Top, 0); i < std::min(Frame.Bottom, Picture.Height); ++i) {
    const int32_t y = Top + i;
    if (y < 0 || y >= H) continue;
    const uint16_t* src = Picture.ScanLine(i);
    // The pitch counts bytes, so the row is found on the byte pointer before the cast to 16-bit
    // pixels.
    auto* dst = reinterpret_cast<uint16_t*>(Lock.Bits + intptr_t(y) * Lock.Pitch);
    for (int32_t j = std::max(Frame.Left, 0); j < std::min(Frame.Right, Picture.Width); ++j) {
      // Column Frame.Left lands on FrameX: with Frame.Left 100 and FrameX 250, picture column 105
      // goes to screen x 255.
      const int32_t x = FrameX - Frame.Left + j;
      if (src[j] != 0 && x >= 0 && x < W) dst[x] = src[j];
    }
  }
}

}  // namespace

// --- Grid cells --------------------------------------------------------------------------

TDorv_BarbeImage::TDorv_BarbeImage(TDorv_Barbecue* Owner, int32_t C, int32_t R)
    : Twb_Image(Owner), Column(C), Row(R), FOwner(Owner) {
  // Cells are 36 pixels wide on a 40-pixel step, which leaves gaps of 4; the last column ends at
  // 496, short of the scroll bar at 501.
  SetBounds(300 + 40 * C, 130 + 40 * R, 36, 36);
}

// Row-major over five columns: with FirstRow 2, row 1 and column 3 the index is (2 + 1) * 5 + 3 =
// 18.
int32_t TDorv_BarbeImage::Index() const { return (FOwner->FirstRow + Row) * 5 + Column; }

void TDorv_BarbeImage::Paint() {
  // Leaving early during a drag keeps FEmpty and FPicture as they were when the item was picked
  // up; MouseUp relies on FEmpty.
  if (FDragging) return;
  const TPoint origin = ParentOrigin();
  const int32_t x = origin.X + FLeft, y = origin.Y + FTop;
  const int32_t index = Index();
  // The cell starts out empty on each paint and is filled again only for a free item, so scrolled,
  // requested and busy items need no separate clearing.
  SetEmpty(true);
  FPicture = 0;
  if (index < 0 || index >= FOwner->GrillableCount) return;
  const TDorv_Barbecue::TGrillable& g = FOwner->Grillables[index];
  if (g.ItemCode != 0 && g.Availability == 1 && (g.BagState & 0x7F) < 16) {
    if (ItemPicDB) ItemPicDB->DrawIcon(x, y, uint16_t(g.ItemCode), uint16_t(g.Durability), true);
    SetEmpty(false);
    FPicture = uint16_t(g.ItemCode);
  }
  // The info opens after more than 400 ms of hovering. Clearing Hovering makes it open once per
  // entry, until MouseEnter arms it again.
  if (!FEmpty && Hovering == 1 && TickClock - HoverTick > 400) {
    Hovering = 0;
    ShowInfo(uint16_t(g.ItemCode), uint16_t(g.Durability), g.Charges, x, y);
  }
}

void TDorv_BarbeImage::MouseEnter() {
  // A repeated enter must not restart the clock, or the 400 ms might never run out.
  if (Hovering) return;
  HoverTick = TickClock;
  Hovering = 1;
}

void TDorv_BarbeImage::MouseLeave() {
  Hovering = 0;
  if (MenuHandler) MenuHandler->ShowPopup(nullptr);
}

void TDorv_BarbeImage::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  Twb_Image::MouseDown(Shift, X, Y);
  // Cancels the pending info, so it does not pop up in the middle of a click or drag.
  Hovering = 0;
}

void TDorv_BarbeImage::MouseUp(uint8_t Shift, int32_t X, int32_t Y) {
  Twb_Image::MouseUp(Shift, X, Y);
  if (FEmpty) return;
  // The grill picture's place while the window stands at (110, 50).
  const bool onGrill = X >= 241 && X < 347 && Y >= 186 && Y < 329;
  // Which slot was hit does not matter: the request carries no slot number, so a drop on any slot
  // or on the grill picture does the same.
  if (FOwner->SlotAt(X, Y) != -1 || onGrill) FOwner->PutOnGrill(Index());
}

// --- The window --------------------------------------------------------------------------

TDorv_Barbecue::TDorv_Barbecue() {
  SetBorderWidth(0);
  FCaptionHeight = 0;
  SetBounds(Left0, Top0, 599, 422);
  FPicture = MenuPictureNumber("merc02");
  FTag = 4;
  PanelPic = MenuPictureNumber("merc08");
  ScrollPic = MenuPictureNumber("itmscrl");
  CellPic = MenuPictureNumber("itmcell");
  // Stored in the same row-major order that Index uses, four rows of five.
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) Cells[r * 5 + c] = new TDorv_BarbeImage(this, c, r);
  ScrollBar = new Twb_ScrollBar(this);
  ScrollBar->SetBounds(501, 128, 26, 166);
  SetUpBagGridBar(*ScrollBar);
  ScrollBar->OnChange = [this] { ScrollChanged(); };
  CloseButton = new Twb_CloseButton(this);
  CloseButton->FPicture = MenuPictureNumber("cls002");
  CloseButton->SetBounds(555, 28, 16, 16);
  CloseButton->OnMouseDown = [this] { Close(); };
}

TDorv_Barbecue::~TDorv_Barbecue() = default;

bool TDorv_Barbecue::IsGrillable(uint16_t ItemCode) { return TDorv_ItemNpcManager::IsGrillable(ItemCode); }

void TDorv_Barbecue::Open(const std::string& Body) {
  SetGrillList(Body);
  CampfireId = CommandForm ? CommandForm->FPlacedObjectId : 0;
  CampfireSlot = ItemNpcManager ? ItemNpcManager->IndexOf(CampfireId, CampfireKind) : -1;
  // The remembered id is used up here, so a later opening cannot pick up this campfire by
  // accident.
  if (CommandForm) CommandForm->FPlacedObjectId = 0;
  // Without its campfire the window has nothing to grill on.
  if (CampfireSlot < 0) {
    Close();
    // Close has already let go of the window; going on would make a closing form modal.
    return;
  }
  CollectGrillables();
  UpdateScroll();
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void TDorv_Barbecue::SetGrillList(const std::string& Body) {
  GrillItems.clear();
  GrillNames.clear();
  // The grill holds GrillSlots items: a longer list is read no further.
  for (size_t i = 0; i + 1 < Body.size() && GrillItems.size() < size_t(GrillSlots); i += 2) {
    // The low byte comes first: 0x31 0x9E gives 0x9E31, which is 40497. The casts to uint8_t stop
    // bytes above 127 from being sign-extended, and an odd last byte is ignored.
    const uint16_t code = uint16_t(uint8_t(Body[i]) | uint8_t(Body[i + 1]) << 8);
    GrillItems.push_back(code);
    GrillNames.push_back(Item(code).Name.Text());
  }
}

void TDorv_Barbecue::AddGrillItem(uint16_t ItemCode) {
  PushBounded(GrillItems, ItemCode, GrillSlots);
  // Both lists are pushed with the same limit, so a name keeps the index of its item even when the
  // oldest entry falls out.
  PushBounded(GrillNames, Item(ItemCode).Name.Text(), GrillSlots);
  // Rebuilding from the bag also drops the "requested" marks that PutOnGrill has set.
  CollectGrillables();
}

void TDorv_Barbecue::RemoveGrillItem(uint16_t ItemCode) {
  const auto at = std::find(GrillItems.begin(), GrillItems.end(), ItemCode);
  // An unknown code changes nothing; of several equal items only the first is removed.
  if (at == GrillItems.end()) return;
  // The name goes first, because its index is computed from the iterator, which erasing from
  // GrillItems would invalidate.
  GrillNames.erase(GrillNames.begin() + (at - GrillItems.begin()));
  GrillItems.erase(at);
}

void TDorv_Barbecue::Close() {
  if (CommandForm) CommandForm->FUseItemCode = 0;
  // Sent on each close, including the one Open makes when it finds no campfire.
  if (MsgSender) MsgSender->SendActivityCommand(19, std::string());
  GrillItems.clear();
  GrillNames.clear();
  // Closed from its own button or the manager's tick: freed at the flush.
  DisposeFormSlot(Barbecue, this);
}

// Copies the grillable items of bag 4 into a list without gaps, so a grid index is not a bag
// place. All records are reset first, which leaves nothing stale past the new count.
void TDorv_Barbecue::CollectGrillables() {
  for (TGrillable& g : Grillables) g = TGrillable{};
  GrillableCount = 0;
  const TBagSlot* bag = OwnRole ? OwnRole->GetBag(4) : nullptr;
  // FBagTop counts from 0, so entry 3 belongs to bag 4. The cap at BagPlaces keeps the loop inside
  // the bag whatever the stored top says.
  const int32_t top = OwnRole ? std::min(OwnRole->FBagTop[3], int32_t(Twb_Role::BagPlaces)) : 0;
  for (int32_t i = 0; bag && i < top && GrillableCount < MaxGrillables; ++i) {
    const TBagSlot& s = bag[i];
    if (s.ItemId == 0 || !IsGrillable(uint16_t(s.ItemId))) continue;
    TGrillable& g = Grillables[GrillableCount++];
    g.ItemCode = s.ItemId;
    g.Durability = int16_t(s.Durability);
    g.Charges = s.Charges;
    g.BagState = s.State;
    // States 0 and 128 both count as free; any other value marks the item busy, and its cell stays
    // empty.
    g.Availability = s.State != 0 && s.State != 128 ? 3 : 1;
  }
}

void TDorv_Barbecue::UpdateScroll() {
  // Rounds up to whole rows: 11 items make 3 rows and MaxRow 2, so the last row can be scrolled to
  // the top. No items give 0, not -1.
  const int32_t rows = (GrillableCount + 4) / 5;
  MaxRow = rows == 0 ? 0 : rows - 1;
  if (ScrollBar) {
    ScrollBar->SetMax(MaxRow);
    ScrollBar->SetPosition(FirstRow);
  }
}

void TDorv_Barbecue::ScrollChanged() {
  if (ScrollBar) FirstRow = ScrollBar->FPosition;
}

int32_t TDorv_Barbecue::SlotAt(int32_t X, int32_t Y) const {
  // The slot squares do not overlap, so the search order does not affect the answer. Numbers start
  // at 1, while GrillItems starts at 0.
  for (int32_t i = 1; i <= GrillSlots; ++i)
    if (InSquare(X, Y, FLeft + SlotPos[i].X, FTop + SlotPos[i].Y)) return i;
  return -1;
}

void TDorv_Barbecue::PutOnGrill(int32_t Index) {
  if (GrillItems.size() >= size_t(GrillSlots) || Index < 0 || Index >= GrillableCount) return;
  const TDorv_ItemNpc* campfire = ItemNpcManager ? ItemNpcManager->GetItem(CampfireSlot) : nullptr;
  // Checked before the item is marked, so a vanished campfire leaves it free in the grid.
  if (!campfire) return;
  TGrillable& g = Grillables[Index];
  // From now on the cell paints empty and MouseUp ignores it, which prevents a second request for
  // the same record until CollectGrillables runs again.
  g.Availability = 2;
  ItemNpcManager->SendGrill(campfire->Id, uint16_t(g.ItemCode), uint16_t(g.Durability), g.Charges);
}

void TDorv_Barbecue::DrawGrill() {
  const TDorv_ItemNpc* fire = ItemNpcManager ? ItemNpcManager->GetItem(CampfireSlot) : nullptr;
  if (!fire || !BackSurface) return;
  // Fire values 0 to 2 pick consecutive pictures from Fire on, and higher values draw no fire.
  // Likewise sub-kinds 1 to 5 map to Grill + 0 to Grill + 4.
  const Twb_Mem8bit* firePic =
      fire->Value <= 2 ? ItemNpcManager->Picture(ItemNpcPics::Fire + fire->Value) : nullptr;
  const Twb_Mem8bit* grillPic = fire->SubKind >= 1 && fire->SubKind <= 5
                                    ? ItemNpcManager->Picture(ItemNpcPics::Grill + fire->SubKind - 1)
                                    : nullptr;
  // With nothing to draw, the back surface is not locked at all.
  if (!firePic && !grillPic) return;
  const SurfaceLock lock = BackSurface->Lock();
  if (lock.Bits) {
    const int32_t w = BackSurface->Width(), h = BackSurface->Height();
    if (firePic) DrawFrame(*firePic, fire->FrameRectA, 250, fire->Value == 0 ? 210 : 258, lock, w, h);
    if (grillPic) DrawFrame(*grillPic, fire->FrameRectB, 230, 180, lock, w, h);
  }
  // Runs even when the lock gave no pixels, so Lock and Unlock stay paired.
  BackSurface->Unlock();
}

void TDorv_Barbecue::Paint() {
  // The order matters, since later pictures cover earlier ones: the background, the live fire and
  // grill on it, then the panel, the scroll bar and the slot cells.
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawGrill();
  DrawMenuPictureRect(PanelPic, FLeft + 297, FTop + 127, TRect{188, 32, 392, 200}, true);
  DrawMenuPicture(ScrollPic, FLeft + 500, FTop + 127, true);
  for (int32_t i = 1; i <= GrillSlots; ++i) DrawMenuPicture(CellPic, FLeft + SlotPos[i].X, FTop + SlotPos[i].Y, true);
}

void TDorv_Barbecue::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const int32_t mx = Handler.FMouseX, my = Handler.FMouseY;
  bool onSlot = false;
  // Bounds the index so that i + 1 stays inside the eleven entries of SlotPos.
  const int32_t shown = int32_t(std::min<size_t>(GrillItems.size(), GrillSlots));
  for (int32_t i = 0; i < shown; ++i) {
    const int32_t x = FLeft + SlotPos[i + 1].X, y = FTop + SlotPos[i + 1].Y;
    if (InSquare(mx, my, x, y)) {
      onSlot = true;
      // Opens the info once when the mouse enters a slot instead of on each frame it stays there.
      if (i != HoveredSlot) {
        ShowInfo(GrillItems[size_t(i)], 0, 200, x - 10, y - 144);
        HoveredSlot = i;
      }
    }
    if (ItemPicDB) ItemPicDB->DrawIcon(x + 3, y + 3, GrillItems[size_t(i)], 0, true);
  }
  // The same 204 x 168 area that Paint fills with the panel. A popup over it belongs to the grid
  // cells, which close it in MouseLeave, so the test below leaves it alone.
  const bool inGrid = mx >= FLeft + 297 && mx < FLeft + 501 && my >= FTop + 127 && my < FTop + 295;
  if (!onSlot && Handler.FPopup && !inGrid) {
    // Forgetting the slot lets the same one open its info again when the mouse returns.
    HoveredSlot = -1;
    Handler.ShowPopup(nullptr);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  Twb_Form::PaintAndHitTest(Handler);
}

void TDorv_Barbecue::MouseDown(uint8_t, int32_t X, int32_t Y) {
  SelectedSlot = -1;
  const int32_t shown = int32_t(std::min<size_t>(GrillItems.size(), GrillSlots));
  for (int32_t i = 0; i < shown; ++i)
    if (InSquare(X, Y, FLeft + SlotPos[i + 1].X, FTop + SlotPos[i + 1].Y)) {
      SelectedSlot = i;
      // The next paint shows the info afresh for whatever then lies under the mouse.
      HoveredSlot = -1;
      break;
    }
  // A click on an empty slot or elsewhere ends here, because the search covers filled slots only.
  if (SelectedSlot == -1 || !OwnRole) return;
  const uint16_t item = GrillItems[size_t(SelectedSlot)];
  const TItemRecord& rec = Item(item);
  // The limit is read as an unsigned 16-bit number, so a value above 32767 does not turn negative.
  // Reaching the limit exactly is allowed; only going over it is refused.
  if (int32_t(uint16_t(OwnRole->GetMaxLoad())) < OwnRole->GetLoad() + rec.Weight) {
    Notice(GB("负重不足"), 0);
    return;
  }
  // The item stays in GrillItems after the request and leaves the picture when RemoveGrillItem is
  // called or a new list is set.
  if (Twb_Role::BagOfKind(rec.Kind) == 3 && MsgSender)
    MsgSender->SendActivityCommand(21, Twb_MsgSender::IntToLEBytes4(CampfireId) +
                                           Twb_MsgSender::WordToLEBytes2(item));
}
