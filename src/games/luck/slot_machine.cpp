// The reel slot machine: three reels of nine item symbols, a lever, a title,
// a status line and the prize table. The server draws the prize; the window
// asks for a spin, lets the reels run and stop on the prize and announces it.
#include "games/luck/slot_machine.h"

#include <string>

#include "chat/notice.h"
#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "items/wb_iteminfo.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "ui/form_slot.h"
#include "ui/ui_colours.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"

// Shows a modal slot machine whose spins are asked from the server and only played out here. Open
// fixes the kind and its nine symbols, a click on the lever goes through Pull to the server, and
// ShowSpinResult turns the result into a stop for each reel. Paint then steps the reels through
// AnimateReels until all three have stopped and the prize is announced. FSpinning, FIdle and
// FAnnounced hold the phase, while FKind10Result and FPendingBonus say whether another spin may
// follow.
std::unique_ptr<TDorv_Laba> Dorv_Laba;

namespace {

// One event kind; kind K is row K - 1. Reels holds the nine symbols, NoLine the results shown
// without a line, where 0 marks an unused entry.
struct TLabaKind {
  const char* Title;
  uint16_t Ticket;
  uint16_t Reels[9];
  uint16_t NoLine[6];
};

#define LABA_REEL_TABLES
#include "games/luck/slot_machine_tables.def"
#undef LABA_REEL_TABLES

constexpr int32_t SymbolSize = 120, LeverFrameWidth = 49, LeverHeight = 257;

// Text is centred at 8 pixels per byte, so a two-byte character counts as 16.
int32_t TextBytes(const std::string& Text) { return int32_t(Text.size()); }

// Reads a little-endian word. Offset counts from the start of the record, while Carried472 begins
// at 472, so 490 reads its bytes 18 and 19.
uint16_t RowWord(const TItemRecord& Row, size_t Offset) {
  return uint16_t(Row.Carried472[Offset - 472] | Row.Carried472[Offset - 471] << 8);
}

// Free for the lever's use: a bag-3 piece of Code up to the bag's used length.
int32_t FirstTicketSlot(uint16_t Code) {
  if (!OwnRole || Code == 0) return -1;
  const int32_t top = OwnRole->FBagTop[2];
  for (int32_t s = 0; s < top && s < Twb_Role::BagPlaces; ++s)
    if (uint16_t(OwnRole->FBag3[s].ItemId) == Code) return s;
  return -1;
}

void HideItemInfoPanel() {
  if (!ItemInfoForm) return;
  ItemInfoForm->SetVisible(false);
  if (MenuHandler) MenuHandler->RemoveFromShowQueue(ItemInfoForm.get());
}

void PutIntoBag(uint16_t Item) {
  if (OwnRole) OwnRole->AddItem(Item, 0, ItemRow(Item).FullCharges, 0);
}

}  // namespace

TDorv_Laba::TDorv_Laba() {
  SetBounds(Left, Top, Width, Height);
  SetBorderWidth(0);
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(592, 13, 16, 16);
  FCloseButton->OnClick = [this](int32_t) { CloseAndAward(); };
  for (auto& picture : FReelPics) {
    picture = std::make_unique<Twb_PlainPic>();
    picture->SetSize(SymbolSize, SymbolSize);
  }
  SetPictures(false);
  FStatus = GB("开奖中...");
}

TDorv_Laba::~TDorv_Laba() = default;

void TDorv_Laba::SetPictures(bool Bonus) {
  FBackPicture = MenuPictureNumber(Bonus ? "Laba01n" : "Laba01");
  FLeverPicture = MenuPictureNumber(Bonus ? "Laba02n" : "Laba02");
}

void TDorv_Laba::Open(int32_t Value) {
  // FKind must be set before Setup, which reads it. Any other value leaves it at 0 in a new
  // window, and Setup then makes it 10.
  if (Value >= 1 && Value <= 9) {
    FKind = uint8_t(Value);
    Setup(LabaKinds[Value - 1].Ticket);
  } else {
    Setup(uint16_t(Value));
  }
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void TDorv_Laba::Setup(uint16_t Item) {
  FTicketItem = Item;
  if (FKind >= 1 && FKind <= 9) {
    FTitle = GB(LabaKinds[FKind - 1].Title);
    if (FKind == 9) SetPictures(true);
  } else {
    FKind = 10;
    FTitle = ItemName(Item);
  }
  LoadReelItems();
  ShuffleReels();
}

void TDorv_Laba::LoadCodes(const uint16_t* Codes) {
  for (int32_t s = 0; s < 9; ++s) {
    FReelItems[s] = TReelItem{Codes[s], ItemRow(Codes[s]).FullCharges};
    FReelNames[s] = ItemName(Codes[s]);
  }
}

void TDorv_Laba::LoadReelItems() {
  if (FKind != 10) {
    LoadCodes(LabaKinds[FKind - 1].Reels);
    return;
  }
  // A kind 10 item carries its own reel set: nine words at 472 to 488, followed at 490 by the
  // result that shows no line.
  const TItemRecord& row = ItemRow(FTicketItem);
  uint16_t codes[9];
  for (int32_t s = 0; s < 9; ++s) codes[s] = RowWord(row, size_t(472 + 2 * s));
  FNoLineItem = RowWord(row, 490);
  LoadCodes(codes);
}

void TDorv_Laba::ShuffleReels() {
  // Each strip becomes a random order of the symbol indexes 0 to 8, redrawing those already used.
  // Each index is thus on each strip exactly once, which lets FindStop find any symbol of the set
  // on any reel.
  for (auto& strip : FStrips) {
    bool drawn[9] = {};
    for (int32_t placed = 0; placed < 9;) {
      const int32_t s = Random(9);
      if (drawn[s]) continue;
      drawn[s] = true;
      strip[placed++] = uint8_t(s);
    }
  }
  // The symbols' pictures are decoded once per reel set; a shuffle of the
  // same set only reorders the strips.
  bool sameSet = true;
  for (int32_t s = 0; s < 9; ++s) sameSet = sameSet && FLoadedCodes[s] == FReelItems[s].Code;
  // Without ItemPicDB the codes are not noted as loaded, so a later shuffle tries again.
  if (!sameSet && ItemPicDB) {
    for (int32_t s = 0; s < 9; ++s) {
      ItemPicDB->LoadLargePicture(FReelItems[s].Code, *FReelPics[s]);
      FLoadedCodes[s] = FReelItems[s].Code;
      ++FReelDecodes;
    }
  }
  // Position 1 and Current 0 belong together, and the stop arithmetic in ShowSpinResult relies on
  // that start. Stopped is not cleared here; the callers that prepare another spin do it.
  for (TReel& reel : FReels) {
    reel.Offset = 5;
    reel.Position = 1;
    reel.Interval = 40;
    reel.Current = 0;
    reel.Speed = 5;
  }
}

bool TDorv_Laba::IsNoLineResult(uint16_t Item) const {
  if (FKind == 10) return Item == FNoLineItem;
  if (FKind < 1 || FKind > 9) return true;
  for (uint16_t noLine : LabaKinds[FKind - 1].NoLine)
    if (noLine != 0 && noLine == Item) return true;
  return false;
}

int32_t TDorv_Laba::FindStop(int32_t Reel, uint16_t Item) {
  // In kind 5 several symbols can stand for one result. The choice is made for reel 1 and kept in
  // FKind5Symbol for reels 2 and 3, so reel 1 must be asked first or the line would not match.
  if (FKind == 5 && Reel == 1) {
    FKind5Symbol = 0;
    int32_t m = 0;
    for (int32_t j = 0; j < 9; ++j) {
      if (LabaKind5Symbols[j] != Item) continue;
      // A later symbol of the same result replaces the first with the
      // weight the machine always gave it.
      if (m == 0 || Random(100 / m) > 50 / m) FKind5Symbol = FReelItems[j].Code;
      ++m;
    }
  }
  const uint16_t wanted = FKind == 5 && FKind5Symbol != 0 ? FKind5Symbol : Item;
  for (int32_t p = 0; p < 9; ++p)
    if (FReelItems[FStrips[Reel - 1][p]].Code == wanted) return p + 1;
  // 0 means the symbol is not on the strip; real stops start at 1.
  return 0;
}

void TDorv_Laba::ShowSpinResult(uint16_t Item) {
  FPrizeName = ItemName(Item);
  // The event kinds get the item before the reels run. For kind 10 nothing is put into the bag
  // here.
  if (FKind >= 1 && FKind <= 9) PutIntoBag(Item);
  int32_t stops[3] = {};
  bool threeDifferent = IsNoLineResult(Item);
  if (!threeDifferent) {
    for (int32_t k = 1; k <= 3; ++k) stops[k - 1] = FindStop(k, Item);
    // A result on none of the reels has no stop: it shows as a result
    // without a line, and is announced and awarded as usual.
    threeDifferent = stops[0] == 0 || stops[1] == 0 || stops[2] == 0;
  }
  if (threeDifferent) {
    // Three different symbols are drawn, one for each reel, so the reels cannot end on a line.
    int32_t s[3];
    s[0] = Random(9);
    do s[1] = Random(9); while (s[1] == s[0]);
    do s[2] = Random(9); while (s[2] == s[0] || s[2] == s[1]);
    for (int32_t k = 1; k <= 3; ++k) stops[k - 1] = FindStop(k, FReelItems[s[k - 1]].Code);
  }
  // 45 steps are five full turns of nine symbols. For stop 3 the target is 48: from position 1 the
  // reel moves 47 symbols, and 47 % 9 = 2 is the index of the third place. Targets thus run from
  // 46 to 54.
  for (int32_t k = 0; k < 3; ++k) FReels[k].Target = uint8_t(stops[k] + 45);
  FSpinning = 1;
  FIdle = 0;
  // Kind 10 may be closed in mid-spin, so its result is kept for CloseAndAward to announce. The
  // other kinds lose the close button until the reels stop.
  if (FKind == 10)
    FKind10Result = Item;
  else
    FCloseButton->SetVisible(false);
  const uint32_t now = TickClock;
  // Starting all the clocks now makes the first step wait a full interval.
  for (TReel& reel : FReels) reel.LastTick = now;
}

// Pixels per step: the reel speeds up to 50 and slows again from position 42, so that it arrives
// at targets 46 to 54 at 30 or less.
uint8_t TDorv_Laba::SetReelSpeed(uint16_t Position) {
  if (Position >= 1 && Position <= 3) return 10;
  if (Position >= 4 && Position <= 6) return 20;
  if (Position >= 7 && Position <= 9) return 30;
  if (Position >= 10 && Position <= 12) return 40;
  if (Position >= 13 && Position <= 41) return 50;
  if (Position >= 42 && Position <= 44) return 40;
  if (Position >= 45 && Position <= 47) return 30;
  if (Position >= 48 && Position <= 50) return 20;
  if (Position >= 51 && Position <= 54) return 10;
  return 50;
}

void TDorv_Laba::AnimateReels() {
  const uint32_t now = TickClock;
  for (TReel& reel : FReels) {
    if (reel.Stopped || now - reel.LastTick <= reel.Interval) continue;
    // Offset is at most 120 before the step and Speed at most 50, so the sum of 170 still fits the
    // byte.
    reel.Offset = uint8_t(reel.Offset + reel.Speed);
    // The pixels beyond the symbol are dropped. At speed 10 a symbol takes 13 steps from 0, at
    // speed 50 three.
    if (reel.Offset > SymbolSize) {
      reel.Offset = 0;
      ++reel.Position;
      reel.Current = uint8_t((reel.Current + 1) % 9);
      if (reel.Position >= reel.Target) reel.Stopped = 1;
    }
    reel.Speed = SetReelSpeed(reel.Position);
    reel.LastTick = now;
  }
  // FAnnounced keeps the later paints from announcing the prize again.
  if (!FReels[0].Stopped || !FReels[1].Stopped || !FReels[2].Stopped || FAnnounced) return;
  Notice(GB("获得") + FPrizeName);
  FStatus = GB("获得") + FPrizeName;
  FAnnounced = 1;
  FCloseButton->SetVisible(true);
  // Without a kind 10 result or a waiting bonus FIdle stays 0, so MouseDown ignores further clicks
  // and only closing is left.
  if (FKind10Result != 0 || FPendingBonus != 0) PrepareNextSpin();
}

void TDorv_Laba::PrepareNextSpin() {
  if (FKind == 4) {
    SetPictures(true);
    // The codes must be loaded before the shuffle, which compares them with the decoded set and
    // loads the new pictures.
    LoadCodes(LabaBonusReelItems);
    FTitle = GB("拉霸加码送");
    ShuffleReels();
  }
  if (FKind == 10) LoadReelItems();
  // Kind 10 keeps its stopped reels and status on show; MouseDown resets them at the next click.
  if (FKind != 10) {
    for (TReel& reel : FReels) reel.Stopped = 0;
    FAnnounced = 0;
    FLeverDone = 0;
    FSpinning = 0;
    FStatus = GB("开奖中...");
  }
  // Lets clicks through again and rewinds the lever for the next pull.
  FIdle = 1;
  FLeverCount = 0;
  FLeverBack = 4;
}

void TDorv_Laba::CloseAndAward() {
  uint16_t award = FPendingBonus;
  // A kind 10 result counts only while unannounced, so closing after the reels have stopped does
  // not announce it twice.
  if (FAnnounced == 0 && FKind10Result != 0) award = FKind10Result;
  if (award != 0) {
    FPrizeName = ItemName(award);
    Notice(GB("获得") + FPrizeName);
    if (FKind >= 1 && FKind <= 9) PutIntoBag(award);
  }
  if (FHoverCell >= 0) HideItemInfoPanel();
  DisposeFormSlot(Dorv_Laba, this);
}

// Only asks for a spin; the reels start when ShowSpinResult is called with the result. Kinds 4, 9
// and 10 have their own requests, the rest use up a ticket from the bag.
void TDorv_Laba::Pull() {
  switch (FKind) {
    case 4:
      if (MsgSender) MsgSender->SendSlotBonusPull();
      return;
    case 9:
      if (MsgSender) MsgSender->SendSlotLuckyPull();
      return;
    case 10:
      if (OwnRole && OwnRole->CompareItemCount(FTicketItem, 0, 1)) {
        if (MsgSender) MsgSender->SendSlotItemSpin(FTicketItem);
      } else {
        Notice(GB("拉霸券不足!"));
      }
      return;
    default: break;
  }
  if (FKind == 5 && OwnRole && OwnRole->FSlotEventClosed != 0) {
    CloseAndAward();
    return;
  }
  const int32_t slot = FirstTicketSlot(FTicketItem);
  // A slot of 0 or more also means that OwnRole is not null, which the lines below rely on.
  if (slot < 0) return;
  const TBagSlot piece = OwnRole->FBag3[slot];
  if (piece.State == 20)
    OwnRole->ClearShortcutForPiece(uint16_t(piece.ItemId), piece.Durability, slot, piece.Charges);
  if (MsgSender) MsgSender->SendUseItem(piece.ItemId, piece.Durability, piece.Charges, 1, 0);
}

void TDorv_Laba::MouseDown(uint8_t, int32_t X, int32_t Y) {
  // Clicks are ignored from the start of a spin until PrepareNextSpin sets FIdle.
  if (FSpinning == 1 && FIdle == 0) return;
  const int32_t x = X - FLeft, y = Y - FTop;
  const bool onLever = x >= LeverLeft && x < LeverRight && y >= LeverTop && y < LeverBottom;
  if (onLever && FPendingBonus != 0) {
    const uint16_t bonus = FPendingBonus;
    ShowSpinResult(bonus);
    // Cleared because ShowSpinResult has already awarded it: otherwise closing would award it
    // again, and the end of this spin would prepare yet another.
    FPendingBonus = 0;
    return;
  }
  // Any click, not just one on the lever, clears the last kind 10 result. A click on the lever
  // goes on to ask for the next spin.
  if (FKind10Result != 0) {
    ShuffleReels();
    for (TReel& reel : FReels) reel.Stopped = 0;
    FAnnounced = 0;
    FLeverDone = 0;
    FSpinning = 0;
    FStatus = GB("开奖中...");
    FKind10Result = 0;
  }
  if (onLever) Pull();  // may free the window (kind 5 while its event is closed)
}

// Cells are 40 by 40 pixels, 200 apart across and 56 down. The point 230, 340 in the window falls
// in column 1 and row 1, which gives cell 4, also the index into FReelItems.
int32_t TDorv_Laba::PrizeCellAt(int32_t X, int32_t Y) const {
  const int32_t x = X - FLeft, y = Y - FTop;
  for (int32_t c = 0; c < 3; ++c)
    for (int32_t r = 0; r < 3; ++r)
      if (x >= 25 + 200 * c && x < 65 + 200 * c && y >= 280 + 56 * r && y < 320 + 56 * r) return 3 * c + r;
  return -1;
}

void TDorv_Laba::DrawLever(int32_t Frame) {
  DrawMenuPictureRect(FLeverPicture, FLeft + Width, FTop + 30,
                      TRect{LeverFrameWidth * Frame, 0, LeverFrameWidth * Frame + LeverFrameWidth, LeverHeight}, true);
}

void TDorv_Laba::DrawLeverIdle() {
  // Swings between the first and last frame to draw attention while a pull is possible.
  if (TickClock.Due(FLeverTick, 150)) {
    FLeverCount = FLeverCount == 0 ? 1 : 0;
    FLeverTick = TickClock;
  }
  DrawLever(FLeverCount == 0 ? 0 : 4);
}

void TDorv_Laba::DrawLeverPull() {
  if (FLeverDone == 0 && TickClock.Due(FLeverTick, 150)) {
    // The step that brings the count to 4 also takes FLeverBack to 3, so from 0 the frames run 1,
    // 2, 3, 3, 2, 1, 0 and then rest.
    if (FLeverCount < 4) ++FLeverCount;
    if (FLeverCount >= 4 && FLeverBack > 0) --FLeverBack;
    if (FLeverBack == 0) FLeverDone = 1;
    FLeverTick = TickClock;
  }
  DrawLever(FLeverCount < 4 ? FLeverCount : FLeverBack);
}

void TDorv_Laba::DrawReels() {
  if (!ItemPicDB) return;
  for (int32_t k = 0; k < 3; ++k) {
    const TReel& reel = FReels[k];
    const int32_t x = FLeft + 40 + 210 * k, y = FTop + 80;
    const int32_t off = reel.Offset > SymbolSize ? SymbolSize : reel.Offset;
    const Twb_PlainPic& current = *FReelPics[FStrips[k][reel.Current % 9]];
    const Twb_PlainPic& next = *FReelPics[FStrips[k][(reel.Current + 1) % 9]];
    // The two parts always fill the 120 pixel window. At offset 30 the top 90 rows of the current
    // symbol are drawn 30 lower, and the bottom 30 rows of the next one above them.
    if (off < SymbolSize) ItemPicDB->DrawPicRect(x, y + off, TRect{0, 0, SymbolSize, SymbolSize - off}, current);
    if (off > 0) ItemPicDB->DrawPicRect(x, y, TRect{0, SymbolSize - off, SymbolSize, SymbolSize}, next);
  }
}

void TDorv_Laba::Paint() {
  DrawMenuPicture(FBackPicture, FLeft, FTop, false);
  DrawControlText(0, FLeft + 200 + (220 - 8 * TextBytes(FTitle)) / 2, FTop + 35, 0, UiColour::Yellow, 0, 192, 30, FTitle, true);
  if (FSpinning == 1) {
    // The reels advance only from here, at most one step per paint, so they stand still while the
    // window is not painted.
    AnimateReels();
    DrawReels();
    DrawControlText(0, FLeft + (Width - 8 * TextBytes(FStatus)) / 2, FTop + 236, 0, UiColour::Yellow, 0, 192, 30, FStatus, true);
  }
  for (int32_t c = 0; c < 3; ++c)
    for (int32_t r = 0; r < 3; ++r) {
      const int32_t s = 3 * c + r;
      if (ItemPicDB) ItemPicDB->DrawIcon(FLeft + 20 + 200 * c, FTop + 275 + 56 * r, FReelItems[s].Code, 0, true);
      DrawControlText(0, FLeft + 75 + 200 * c, FTop + 288 + 56 * r, 0, UiColour::White, 0, 192, 30, FReelNames[s], true);
    }
  if (FIdle == 1)
    DrawLeverIdle();
  else
    DrawLeverPull();
}

void TDorv_Laba::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const int32_t cell = PrizeCellAt(Handler.FMouseX, Handler.FMouseY);
  // The panel is filled only when the mouse enters another cell, not at each paint.
  if (cell >= 0 && cell != FHoverCell && ItemInfoForm) {
    const int32_t c = cell / 3, r = cell % 3;
    ItemInfoForm->ShowItemInfo(FReelItems[cell].Code, 0, FReelItems[cell].Charges, FLeft + 15 + 200 * c - 50,
                               FTop + 270 + 56 * r - 50, -1);
  }
  if (cell < 0 && FHoverCell >= 0) HideItemInfoPanel();
  // Stored after both tests above, which need the cell of the previous paint.
  FHoverCell = cell;
  const int32_t x = Handler.FMouseX - FLeft, y = Handler.FMouseY - FTop;
  if (FSpinning == 0 && x >= LeverLeft && x < LeverRight && y >= LeverTop && y < LeverBottom)
    DrawControlText(0, FLeft + Width + 6, FTop + 75, 0, 0x841, UiColour::Yellow, 192, 30, GB("开始!"), false);
  // The lever is drawn to the right of the window, so the hover area is wider by its 49 pixels;
  // its press rectangle lies in that strip.
  if (x >= 0 && x < Width + 49 && y >= 0 && y < Height) Handler.FHovered = this;
  PaintChildren(Handler);
}
