/*
 * Runs a window in which items are dropped on three slots and then refined. The grids show the
 * items, while FSlotCodes separately records the codes that will be sent, so each path that
 * changes a slot has to keep the two in step. StartRefine checks the codes, announces the start
 * and sets FRefineStart; from then on every Paint calls Animate, which draws fire and smoke until
 * the time is up, sends the codes and clears the slots. FRefineStart is therefore both the start
 * time and the flag that a refining is running.
 */
#include "skills/advanced/StoneMaker.h"

#include "chat/notice.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "net/wb_msgsender.h"
#include "text/ChineseCharactersConvert.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "ui/dorv_grid.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"

std::unique_ptr<Tpelk_StoneMaker> StoneMaker;

namespace {

constexpr uint16_t RefineCursor = 15;
const char* const SlotCaptions[3] = {"StoneSlot1", "StoneSlot2", "StoneSlot3"};

// Both ends belong to the range.
struct TCodeRange {
  uint16_t First, Last;
};
const TCodeRange FirstCrystals{36031, 36040}, SecondCrystals{36051, 36060};
// The first two ranges repeat those of slots 1 and 2, so slot 3 takes both kinds of crystal too.
// The gaps are refused: 59230 and 59234 fit, 59231 does not.
const TCodeRange ThirdSlot[] = {{36031, 36040}, {36051, 36060}, {44015, 44022}, {44025, 44041},
                                {44068, 44068}, {44070, 44070}, {44157, 44161}, {44168, 44168},
                                {44170, 44170}, {59201, 59230}, {59234, 59264}, {59267, 59297},
                                {59401, 59430}, {59434, 59463}, {59467, 59496}};

bool In(const TCodeRange& R, uint16_t Code) { return Code >= R.First && Code <= R.Last; }

// Gives the slot number 1-3, or 0 for any other caption, which AcceptSlot treats as a drop from
// outside the slots.
int32_t SlotOfCaption(const std::string& Caption) {
  for (int32_t s = 0; s < 3; ++s)
    if (Caption == SlotCaptions[s]) return s + 1;
  return 0;
}

}  // namespace

bool Tpelk_StoneMaker::SlotAccepts(int32_t Slot, uint16_t Code) {
  switch (Slot) {
    case 1: return In(FirstCrystals, Code);
    case 2: return In(SecondCrystals, Code);
    case 3:
      for (const TCodeRange& r : ThirdSlot)
        if (In(r, Code)) return true;
      return false;
    default: return false;
  }
}

void DrawRefineFrame(const Twb_MemSur& Picture, const TRect& Frame, Surface& Target, int32_t X,
                     int32_t Y) {
  if (!Picture.Bits) return;
  const SurfaceLock lock = Target.Lock();
  if (lock.Bits)
    BlitPictureRect(Picture.Bits, Picture.Width, Picture.Height, Picture.Pitch, Frame, lock.Bits,
                    Target.Width(), Target.Height(), lock.Pitch, X, Y, true, Rgb555Display);
  Target.Unlock();
}

Tpelk_StoneMaker::Tpelk_StoneMaker() {
  SetBounds(140, 100, 516, 326);
  FPicture = MenuPictureNumber("MDan1");
  FEnabled = 1;
  {
    // The archive is needed only while the two pictures load, so its scope ends right after.
    // Animate skips a picture whose pointer is null.
    const auto archive = Twb_MrgFile::OpenOptional("pic\\ItemNpc5.mrg");
    FFire = LoadKeyedPicture(archive.get(), "DanFire");
    FSmoke = LoadKeyedPicture(archive.get(), "DanSmoke");
  }
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(490, 10, 16, 16);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->FEnabled = 1;
  FCloseButton->OnClick = [this](int32_t) { CloseForm(); };
  FRefineButton = new Twb_Button(this);
  FRefineButton->SetBounds(320, 254, 112, 36);
  FRefineButton->FPicture = MenuPictureNumber(IsSimplifiedChinese(false) ? "MDanB_s" : "MDanB");
  FRefineButton->FEnabled = 1;
  FRefineButton->OnClick = [this](int32_t) { StartRefine(); };
  FBagGrid = new TDorv_Grid(this);
  FBagGrid->SetBounds(24, 48, 232, 168);
  FBagGrid->SetPicture("market03");
  FBagGrid->SetupCells(0, 0, 0, 0);
  // Items come back from the slots only by right-click.
  FBagGrid->OnDropCheck = [](uint16_t, uint16_t, uint8_t, uint8_t, uint16_t, const std::string&) {
    return false;
  };
  const int32_t lefts[3] = {281, 354, 429};
  for (int32_t s = 0; s < 3; ++s) {
    TDorv_Grid* slot = new TDorv_Grid(this);
    slot->SetBounds(lefts[s], 135, 44, 44);
    slot->SetPicture("itmcell");
    slot->SetCaption(SlotCaptions[s]);
    slot->SetupCells(1, 1, 0, uint8_t(2 + s));
    // Only notes the code already in the slot and allows the exchange. It has to run before
    // OnDropCheck, because AcceptSlot reads the noted code to update the slot the item came from.
    slot->OnReplaceCheck = [this](uint16_t Code, uint16_t, uint8_t, uint8_t, uint16_t,
                                  const std::string&) {
      FDisplacedCode = Code;
      return true;
    };
    slot->OnDropCheck = [this, s](uint16_t Code, uint16_t Key, uint8_t Charges, uint8_t, uint16_t,
                                  const std::string& From) {
      return AcceptSlot(s + 1, Code, Key, Charges, From);
    };
    slot->OnCellRightClick = [this, s](uint16_t Code, uint16_t Key, uint8_t Charges, uint8_t,
                                       uint16_t, const std::string&) {
      ReturnSlot(s + 1, Code, Key, Charges);
    };
    FSlots[s] = slot;
  }
  SetVisible(true);
}

// Defined here because the header only forward-declares Twb_Mem8bit, and destroying the unique_ptr
// members needs the complete type.
Tpelk_StoneMaker::~Tpelk_StoneMaker() = default;

void Tpelk_StoneMaker::Show() {
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void Tpelk_StoneMaker::CloseForm() {
  // A refining cut short leaves the cursor as it is.
  if (MenuHandler) MenuHandler->SetModal(false, this);
  // A window that is no longer the global one just loses its modality. Otherwise release() gives
  // up ownership before the handler disposes of the form.
  if (StoneMaker.get() != this) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(StoneMaker.release());
  else
    StoneMaker.reset();
}

bool Tpelk_StoneMaker::AcceptSlot(int32_t Slot, uint16_t Code, uint16_t, uint8_t,
                                  const std::string& From) {
  // Taken and cleared before any check, so that a refused drop leaves no old code behind for the
  // next one.
  const uint16_t displacedCode = FDisplacedCode;
  FDisplacedCode = 0;
  if (Slot < 1 || Slot > 3) return false;
  if (!SlotAccepts(Slot, Code)) {
    Notice(GB("该栏位无法放置此物品"));
    return false;
  }
  FSlotCodes[Slot - 1] = Code;
  // From another slot: that slot now holds what this one held, if anything,
  // so the item is never recorded twice.
  if (const int32_t from = SlotOfCaption(From); from != 0 && from != Slot) {
    FSlotCodes[from - 1] = displacedCode;
  }
  return true;
}

// The item leaves the slot's grid, enters the bag grid and loses its recorded code; without the
// last step it would still be sent.
void Tpelk_StoneMaker::ReturnSlot(int32_t Slot, uint16_t Code, uint16_t Key, uint8_t Charges) {
  if (Slot < 1 || Slot > 3) return;
  FSlots[Slot - 1]->RemoveItem(Code, Key, Charges, 1, -1);
  FBagGrid->AddItem(Code, Key, Charges, 0, 1);
  FSlotCodes[Slot - 1] = 0;
}

void Tpelk_StoneMaker::StartRefine() {
  // Slot 3 is optional; when it is empty, its code goes out as 0.
  if (FSlotCodes[0] == 0 || FSlotCodes[1] == 0) {
    Notice(GB("晶炼资料不足喔"));
    return;
  }
  if (MsgSender) MsgSender->SendStoneMakerOpen();
  // Hidden until Animate finishes, so a second click cannot restart the time.
  FRefineButton->SetVisible(false);
  FLastFrame = FRefineStart = TickClock;
  if (MouseCursor) MouseCursor->SetActionCursor(1, RefineCursor, "cursor\\cur40_02.ani");
}

void Tpelk_StoneMaker::Animate() {
  // The end comes only after more than 5000 ms, so a paint at exactly 5000 still animates. The
  // codes must be sent before the loop below zeroes them.
  if (TickClock - FRefineStart > RefineMs) {
    if (MsgSender) MsgSender->SendStoneMaker(FSlotCodes[0], FSlotCodes[1], FSlotCodes[2]);
    if (MouseCursor) MouseCursor->SetLocked(false);
    // Stops Paint from calling Animate again, so the codes are sent once per refining.
    FRefineStart = 0;
    FRefineButton->SetVisible(true);
    // The slot cells are emptied outright, whatever count they show.
    for (int32_t s = 0; s < 3; ++s) {
      // Every field is zeroed except OriginMode, which is carried over from the old entry.
      for (TGridItemEntry& e : FSlots[s]->FPages[0]) e = TGridItemEntry{0, 0, 0, 0, 0, 0, e.OriginMode};
      FSlotCodes[s] = 0;
    }
    return;
  }
  if (TickClock - FLastFrame > FrameMs) {
    FLastFrame = TickClock;
    // Fire has 10 frames and smoke 14, advanced together, so the same pair returns after 70 steps.
    FFireFrame = uint8_t((FFireFrame + 1) % FireFrames);
    FSmokeFrame = uint8_t((FSmokeFrame + 1) % SmokeFrames);
  }
  // Frames are stacked downwards: fire frame 3 covers y 276 to 368.
  FFireRect = TRect{0, FireH * FFireFrame, FireW, FireH * FFireFrame + FireH};
  FSmokeRect = TRect{0, SmokeH * FSmokeFrame, SmokeW, SmokeH * FSmokeFrame + SmokeH};
  if (!BackSurface) return;
  // The positions are not added to FLeft and FTop. They suit the window's place at 140, 100, where
  // the fire starts 320 right of and 210 below its corner.
  if (FFire) DrawRefineFrame(*FFire, FFireRect, *BackSurface, FireX, FireY);
  if (FSmoke) DrawRefineFrame(*FSmoke, FSmokeRect, *BackSurface, SmokeX, SmokeY);
}

void Tpelk_StoneMaker::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  FBagGrid->Paint();
  for (TDorv_Grid* slot : FSlots) slot->Paint();
  // Comes last so that fire and smoke are drawn over the background and the grids.
  if (FRefineStart != 0) Animate();
}

void Tpelk_StoneMaker::PaintAndHitTest(Twb_MenuHandler& Handler) {
  // Refining advances only through Paint, so a window hidden here neither animates nor finishes.
  if (!FVisible) return;
  Paint();
  PaintChildren(Handler);
}

void OpenStoneMaker() {
  if (!StoneMaker) {
    StoneMaker = std::make_unique<Tpelk_StoneMaker>();
    if (MenuHandler) MenuHandler->AddForm(StoneMaker.get());
  }
  // A window that already exists keeps its slots and codes, as Show changes only visibility, focus
  // and modality.
  StoneMaker->Show();
}
