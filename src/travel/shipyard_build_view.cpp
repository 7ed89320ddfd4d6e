// The construction scene: its pictures, its drawing into the back buffer,
// the builders' animation and the mouse on the hull, the builder slots and
// the stock slots.
#include <string>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "travel/shipyard.h"
#include "ui/toolkit_game.h"
#include "ui/wb_menu.h"

// Top left corners, read with a slot number less one, because slots count from 1 while these
// tables count from 0.
const TPoint TDorv_BuildShip::BuilderRects[BuilderSlots] = {{730, 77}, {730, 181}, {730, 286}, {730, 386}};
const TPoint TDorv_BuildShip::StockRects[StockSlots] = {{77, 529},  {160, 529}, {243, 529}, {326, 529},
                                                        {409, 529}, {492, 529}, {575, 529}};
// Rectangles 1 to 12 are fixed hull positions, 13 to 17 the upper row at y 367 and 18 to 21 the
// lower row at y 433. Rectangle numbers equal position numbers only up to 12; the two rows scroll,
// so go through ShownPosition for them.
const TPoint TDorv_BuildShip::PositionRects[HullRects] = {
    {143, 96},  {330, 84},  {487, 150}, {108, 202}, {328, 190}, {523, 226}, {22, 110},
    {610, 110}, {81, 296},  {563, 296}, {36, 422},  {609, 422}, {162, 367}, {241, 367},
    {320, 367}, {399, 367}, {478, 367}, {193, 433}, {276, 433}, {359, 433}, {442, 433}};

namespace {

// Part strips put their frames side by side, 52 pixels apart; figure strips stack theirs
// downwards, 50 apart.
constexpr int32_t FrameSize = 52, FigureSize = 50;
// Frame 3 of a part strip: the finished part.
constexpr TRect FinishedFrame{2 * FrameSize, 0, 3 * FrameSize, FrameSize};
// The first upper-row rectangle and the first lower-row one.
constexpr int32_t UpperRect = 13, LowerRect = 18;

// A position of the upper or lower row shows its part's picture when it has
// a code: the captain's cabin has one without being filled, and keeps its
// picture when the row scrolls away and back.
bool RowShowsPart(const TShipPartRecord& Position) { return Position.Code != 0; }

void ShipNotice(const char* Text) {
  if (ToolkitGame) ToolkitGame->Notice(GB(Text));
}

// Gives a holder a real object before anything is loaded, so a failed load still leaves something
// HasPixels can test.
std::unique_ptr<Twb_Mem8bit> EmptyPicture() {
  auto p = std::make_unique<Twb_Mem8bit>();
  p->SetColorKeyed(true);
  return p;
}

bool HasPixels(const std::unique_ptr<Twb_Mem8bit>& P) { return P && P->Width > 0 && P->Height > 0; }

// A part picture at a slot's inner corner: a strip's finished frame for a
// code below 100, the whole picture otherwise.
void DrawPart(Twb_PlainPic& Target, int32_t X, int32_t Y, uint16_t Code, const std::unique_ptr<Twb_Mem8bit>& P) {
  if (Code == 0 || !HasPixels(P)) return;
  // Code 45, for example, is drawn from x 104 to 156 of its strip, while code 100 is drawn whole.
  if (Code >= 100)
    Target.Draw(X + 5, Y + 5, *P, false);
  else
    Target.DrawRect(X + 5, Y + 5, *P, FinishedFrame, false);
}

}  // namespace

// Replaces the holder only when the archive has the name and the picture decodes to some pixels.
// On failure it returns false and the holder keeps its earlier picture, which callers ignoring the
// result rely on.
bool TDorv_BuildShip::LoadPicture(std::unique_ptr<Twb_Mem8bit>& Holder, const std::string& Name) {
  if (!FArchive) return false;
  const int32_t index = FArchive->IndexOf(Name);
  if (index < 0) return false;
  // Decoding goes into a separate picture so that a bad entry can't spoil the one now shown.
  auto loaded = EmptyPicture();
  FArchive->Seek(index, 0);
  loaded->LoadFromMrg(*FArchive, index);
  if (!HasPixels(loaded)) return false;
  loaded->SetKeyColor(0);
  Holder = std::move(loaded);
  return true;
}

// Opens the archive once, gives the holders it lists an object and loads the fixed pictures.
// Pictures already held survive a second call, but the builder, position and stock records are
// wiped, so it has to run before those are filled in.
void TDorv_BuildShip::LoadPictures() {
  Loaded = true;
  if (!FArchive) FArchive = Twb_MrgFile::OpenOptional("pic\\DorvBoat.mrg");
  for (auto* holder : {&FBackground, &FNamePlate, &FEmpty, &FEmptyPage, &FMakingBack})
    if (!*holder) *holder = EmptyPicture();
  LoadPicture(FBackground, "bsea001");
  LoadPicture(FEmpty, "Empty");
  LoadPicture(FEmptyPage, "Empty03");
  LoadPicture(FNamePlate, "bname");
  LoadPicture(FMakingBack, "bcomp1");
  for (auto* row : {&FFigurePics, &FBuilderPics})
    for (auto& p : *row)
      if (!p) p = EmptyPicture();
  for (auto& p : FPositionPics)
    if (!p) p = EmptyPicture();
  for (auto& p : FUpperPics)
    if (!p) p = EmptyPicture();
  for (auto& p : FLowerPics)
    if (!p) p = EmptyPicture();
  for (auto& p : FStockPics)
    if (!p) p = EmptyPicture();
  for (auto& b : Builders) b = {};
  for (auto& p : Positions) p = {};
  for (auto& page : Stock)
    for (auto& e : page) e = {};
  // Every page starts on its entry 1, the index the drawing and drag code use to pick the page's
  // part.
  CurrentEntry.fill(1);
  PartFrame.fill(0);
  // Zero is a mark as well as a time: Tick takes it as due at once.
  PartTime.fill(0);
  FigureFrame.fill(0);
}

// Puts both rows back to their first position and the stock to page 1, then switches the scene to
// an 800 by 600 buffer.
void TDorv_BuildShip::EnterView() {
  UpperFirst = FirstUpper;
  LowerFirst = FirstLower;
  FirstPage = 1;
  if (SceneCtrl) SceneCtrl->FSceneMode = TSceneMode::ShipBuilding;
  if (BackBuffer) BackBuffer->SetSize(800, 600);
  if (ControlForm) ControlForm->SetVisible(false);
  // The form is made on the first entry and reused later. This object keeps ownership and the menu
  // handler gets a plain pointer, so it is registered just once; the two calls below need it to
  // exist.
  if (!BuildStock) {
    BuildStock = std::make_unique<TDorv_BuildStock>();
    if (MenuHandler) MenuHandler->AddForm(BuildStock.get());
  }
  BuildStock->FocusChat();
  BuildStock->HideLowerRowOfSmallShip();
}

// A filled position gets its own picture and an unfilled one with Flag 1 gets the empty frame;
// with neither, the holder is left alone. Rows are reloaded from their first positions.
void TDorv_BuildShip::LoadHullPictures() {
  for (int32_t p = 1; p <= 12; ++p) {
    const TShipPartRecord& pos = Positions[size_t(p)];
    if (pos.Filled == 1)
      LoadPicture(FPositionPics[size_t(p)], pos.Picture);
    else if (pos.Flag == 1)
      LoadPicture(FPositionPics[size_t(p)], "Empty");
  }
  UpperFirst = FirstUpper;
  LowerFirst = FirstLower;
  // This must come before the cabin's picture is loaded, because it writes upper slot 1 as well
  // and would replace the fixed picture.
  ReloadUpperRow(UpperFirst);
  ReloadLowerRow(LowerFirst);
  // The cabin's picture is fixed.
  LoadPicture(FUpperPics[1], "B070");
}

// Slot k shows position First + k - 1, so with First 14 slot 3 shows position 16. Draw reads the
// records through UpperFirst, so First has to match it or pictures and records drift apart.
void TDorv_BuildShip::ReloadUpperRow(int32_t First) {
  for (int32_t k = 1; k <= UpperSlots; ++k) {
    const int32_t p = First + k - 1;
    // Draw skips the same positions, so the old picture left in the slot isn't shown.
    if (p < 1 || p > PositionCount) continue;
    const TShipPartRecord& pos = Positions[size_t(p)];
    LoadPicture(FUpperPics[size_t(k)], RowShowsPart(pos) ? pos.Picture : "Empty");
  }
}

// Same mapping as the upper row, with LowerFirst as the value that has to match.
void TDorv_BuildShip::ReloadLowerRow(int32_t First) {
  for (int32_t k = 1; k <= LowerSlots; ++k) {
    const int32_t p = First + k - 1;
    if (p < 1 || p > PositionCount) continue;
    const TShipPartRecord& pos = Positions[size_t(p)];
    LoadPicture(FLowerPics[size_t(k)], RowShowsPart(pos) ? pos.Picture : "Empty");
  }
}

// Slot j stands for page StartPage + j - 1 and shows that page's current entry, so it must be
// called again when either the page or the entry changes.
void TDorv_BuildShip::ReloadStockSlots(int32_t StartPage) {
  for (int32_t j = 1; j <= StockSlots; ++j) {
    const int32_t page = StartPage + j - 1;
    if (page < 1 || page > Pages) continue;
    const TShipPartRecord& e = Stock[size_t(page)][CurrentEntry[size_t(page)]];
    if (e.Filled == 1)
      LoadPicture(FStockPics[size_t(j)], e.Picture);
    else if (j == SelectedSlot)
      SelectedSlot = 0;
  }
}

void TDorv_BuildShip::ReloadBuilderPictures() {
  for (int32_t a = 1; a <= BuilderSlots; ++a)
    LoadPicture(FBuilderPics[size_t(a)], Builders[size_t(a)].Filled == 1 ? Builders[size_t(a)].Picture : "BEmpty");
}

// LoadPictures doesn't create this holder, so it is made on demand. An unknown name leaves the
// last picture in place.
void TDorv_BuildShip::LoadMakingPicture(const std::string& Name) {
  if (!FMakingPicture) FMakingPicture = EmptyPicture();
  LoadPicture(FMakingPicture, Name);
}

// Returns the number of the first rectangle hit, counted from 1, or -1. Left and top edges belong
// to a rectangle, right and bottom edges don't: (730, 77) hits builder slot 1.
int32_t TDorv_BuildShip::HitTest(const TPoint* Rects, int32_t Count, int32_t X, int32_t Y) {
  for (int32_t i = 0; i < Count; ++i)
    if (X >= Rects[i].X && X < Rects[i].X + RectSize && Y >= Rects[i].Y && Y < Rects[i].Y + RectSize) return i + 1;
  return -1;
}

// An area 32 pixels wide and 44 high, with the right and bottom edges outside.
bool TDorv_BuildShip::InDiscardArea(int32_t X, int32_t Y) { return X >= 716 && X < 748 && Y >= 540 && Y < 584; }

// Turns a rectangle number into the position it shows now: with UpperFirst 14, rectangle 15 gives
// 16. The lower row has to be tested first, since its numbers also pass the upper row's test.
int32_t TDorv_BuildShip::ShownPosition(int32_t R) const {
  if (R >= LowerRect) return LowerFirst + R - LowerRect;
  if (R >= UpperRect) return UpperFirst + R - UpperRect;
  return R;
}

bool TDorv_BuildShip::IsCaptain() const { return OwnerId == (OwnRole ? OwnRole->FId : 0); }

// Paints from back to front, so the order of the blocks decides what covers what. It does nothing
// until LoadPictures has run.
void TDorv_BuildShip::Draw() {
  if (!Loaded || !BackBuffer) return;
  Twb_PlainPic& t = *BackBuffer;
  if (HasPixels(FBackground)) t.Draw(0, 0, *FBackground, false);
  if (HasPixels(FNamePlate)) t.Draw(32, 12, *FNamePlate, true);
  for (int32_t a = 1; a <= BuilderSlots; ++a) {
    const TPoint r = BuilderRects[a - 1];
    // Frame 0 means Tick hasn't started this builder yet, so nothing is drawn. Frame 2 takes x 52
    // to 104 of the strip.
    const int32_t f = PartFrame[size_t(a)];
    if (Builders[size_t(a)].Filled != 1 || f < 1 || f > 3) continue;
    if (HasPixels(FBuilderPics[size_t(a)]))
      t.DrawRect(r.X + 5, r.Y + 5, *FBuilderPics[size_t(a)], TRect{FrameSize * (f - 1), 0, FrameSize * f, FrameSize},
                 false);
    // Counts from 0 and picks downwards: frame 3 takes y 150 to 200.
    const int32_t g = FigureFrame[size_t(a)];
    if (HasPixels(FFigurePics[size_t(a)]))
      t.DrawRect(r.X + 13, r.Y + 17, *FFigurePics[size_t(a)], TRect{0, FigureSize * g, FigureSize, FigureSize * (g + 1)},
                 true);
  }
  for (int32_t p = 1; p <= 12; ++p) {
    const TPoint r = PositionRects[p - 1];
    const TShipPartRecord& pos = Positions[size_t(p)];
    // The empty frame goes first so that a part covers it.
    if (pos.Flag == 1 && HasPixels(FEmpty)) t.Draw(r.X, r.Y, *FEmpty, false);
    DrawPart(t, r.X, r.Y, pos.Code, FPositionPics[size_t(p)]);
  }
  // Both k and FirstRect count from 1, hence the 2 taken off: slot 1 of the upper row reads index
  // 12, the thirteenth rectangle. Unlike DrawPart, a row takes the finished frame whatever the
  // code.
  const auto drawRow = [&](int32_t First, int32_t Count, int32_t FirstRect, auto& Pics) {
    for (int32_t k = 1; k <= Count; ++k) {
      const int32_t p = First + k - 1;
      if (p < 1 || p > PositionCount) continue;
      const TPoint r = PositionRects[FirstRect + k - 2];
      const TShipPartRecord& pos = Positions[size_t(p)];
      if (pos.Flag == 1 && HasPixels(FEmpty)) t.Draw(r.X, r.Y, *FEmpty, false);
      if (RowShowsPart(pos) && HasPixels(Pics[size_t(k)]))
        t.DrawRect(r.X + 5, r.Y + 5, *Pics[size_t(k)], FinishedFrame, false);
    }
  };
  drawRow(UpperFirst, UpperSlots, UpperRect, FUpperPics);
  drawRow(LowerFirst, LowerSlots, LowerRect, FLowerPics);
  for (int32_t i = 1; i <= StockSlots; ++i) {
    const int32_t page = FirstPage + i - 1;
    // Pages rise with the slots, so once one is past the end the rest are too.
    if (page > Pages) break;
    const TPoint r = StockRects[i - 1];
    DrawPart(t, r.X, r.Y, Stock[size_t(page)][CurrentEntry[size_t(page)]].Code, FStockPics[size_t(i)]);
  }
  // Drawn last, so the making panel lies over the hull and the slots.
  if (MakingOpen) {
    if (HasPixels(FMakingBack)) t.Draw(200, 25, *FMakingBack, true);
    if (HasPixels(FMakingPicture)) t.Draw(385, 90, *FMakingPicture, false);
  }
}

// Runs two clocks for each filled builder: a slow one for the part's three frames and a quick one
// for the figure's eight.
void TDorv_BuildShip::Tick() {
  if (!Loaded) return;
  const uint32_t now = TickClock;
  for (int32_t a = 1; a <= BuilderSlots; ++a) {
    const TShipPartRecord& b = Builders[size_t(a)];
    if (b.Filled != 1) continue;
    // The unsigned difference stays right when the tick counter wraps. From a reset, frame 1 comes
    // at once, and frames 2 and 3 each after more than 10000 further ticks.
    if (now - PartTime[size_t(a)] > 10000 || PartTime[size_t(a)] == 0) {
      if (PartFrame[size_t(a)] < 3) {
        ++PartFrame[size_t(a)];
        // Codes 10 to 19 and 60 to 69 keep the figure they have; the others change it as the part
        // reaches frames 2 and 3.
        const int32_t group = b.Code / 10;
        if (group != 1 && group != 6) {
          if (PartFrame[size_t(a)] == 2) Figures[size_t(a)] = "P001";
          if (PartFrame[size_t(a)] == 3) Figures[size_t(a)] = "P002";
          if (PartFrame[size_t(a)] >= 2) LoadPicture(FFigurePics[size_t(a)], Figures[size_t(a)]);
        }
      }
      PartTime[size_t(a)] = now;
    }
    if (now - FigureTime[size_t(a)] > 60) {
      FigureFrame[size_t(a)] = uint8_t((FigureFrame[size_t(a)] + 1) % 8);
      FigureTime[size_t(a)] = now;
    }
  }
}

// Call it when a slot's work changes. The zero time makes the next Tick move a filled slot to
// frame 1 without waiting.
void TDorv_BuildShip::ResetBuilderAnimation(int32_t Slot) {
  if (Slot < 1 || Slot > BuilderSlots) return;
  PartFrame[size_t(Slot)] = 0;
  FigureFrame[size_t(Slot)] = 0;
  PartTime[size_t(Slot)] = 0;
}

// An unfilled builder slot opens the making form for the captain; any other press is tried as the
// start of a drag.
void TDorv_BuildShip::MouseDown(int32_t X, int32_t Y) {
  if (MakingOpen) return;
  const int32_t h = HitTest(BuilderRects, BuilderSlots, X, Y);
  if (h > 0 && Builders[size_t(h)].Filled != 1) {
    if (!IsCaptain())
      ShipNotice("你不是船长，无法使用");
    else
      OpenMaking();
    return;
  }
  BeginDrag(X, Y);
}

// Drag holds what was picked up: 0 for nothing, the slot number for stock, 100 plus the rectangle
// number for a hull part. MouseUp decodes these ranges.
void TDorv_BuildShip::BeginDrag(int32_t X, int32_t Y) {
  if (MakingOpen) return;
  const int32_t s = HitTest(StockRects, StockSlots, X, Y);
  // A miss makes this a meaningless page, so s > 0 has to stay the first test below.
  const int32_t page = FirstPage + s - 1;
  if (s > 0 && page <= Pages && Stock[size_t(page)][CurrentEntry[size_t(page)]].Filled == 1) {
    if (!IsCaptain()) return ShipNotice("你不是船长，无法使用");
    Drag = s;
    // Pressing the slot already selected leaves ShownEntry as it is.
    if (s != SelectedSlot) {
      if (BuildStock) {
        BuildStock->FPreviousButton->SetVisible(true);
        BuildStock->FNextButton->SetVisible(true);
      }
      ShownEntry = CurrentEntry[size_t(page)];
    }
    SelectedSlot = uint8_t(s);
    return;
  }
  const int32_t r = HitTest(PositionRects, HullRects, X, Y);
  // Rectangles 7, 8 and 13 never start a drag.
  if (r < 0 || r == 7 || r == 8 || r == UpperRect) return;
  if (!IsCaptain()) return ShipNotice("你不是船长，无法使用");
  const int32_t p = ShownPosition(r);
  if (p >= 1 && p <= PositionCount && Positions[size_t(p)].Filled == 1) Drag = 100 + r;
}

// Tries the targets in turn: a hull part on a stock slot comes off, a stock part on the hull is
// placed, either on the discard area is thrown away. A drop elsewhere only ends the drag.
void TDorv_BuildShip::MouseUp(int32_t X, int32_t Y) {
  if (MakingOpen || Drag == 0 || !IsCaptain()) return;
  // Position 0 tells the server that the part comes from the stock. Just the low byte of the code
  // is sent.
  const auto discard = [this](uint8_t Position, const TShipPartRecord& Part) {
    std::string payload{char(ShipSlot), char(Position), char(Part.Code & 0xFF), char(Part.Durability)};
    if (MsgSender) MsgSender->SendShipCommand(5, payload);
  };
  if (HitTest(StockRects, StockSlots, X, Y) > 0 && Drag >= 101) {
    const int32_t p = ShownPosition(Drag - 100);
    HoldPart(1, p, 0);
    if (MsgSender) MsgSender->SendShipCommand(20, std::string{char(ShipSlot), char(p)});
    Drag = 0;
    return;
  }
  const int32_t r = HitTest(PositionRects, HullRects, X, Y);
  // With FirstPage 3 and Drag 2 the part comes from page 4. The position must have Flag 1 and not
  // be the first of the upper row. Drag is still set when PlacePart is called.
  if (r > 0 && r != 7 && r != 8 && Drag >= 1 && Drag <= 9) {
    const int32_t p = ShownPosition(r);
    if ((r == UpperRect && UpperFirst == FirstUpper) || p < 1 || p > PositionCount || Positions[size_t(p)].Flag != 1)
      Drag = 0;
    else
      PlacePart(FirstPage + Drag - 1, p);
    return;
  }
  if (InDiscardArea(X, Y)) {
    if (Drag >= 1 && Drag <= 9) {
      const int32_t page = FirstPage + Drag - 1;
      if (page <= Pages) discard(0, Stock[size_t(page)][CurrentEntry[size_t(page)]]);
    } else if (Drag >= 101) {
      const int32_t p = ShownPosition(Drag - 100);
      if (p >= 1 && p <= PositionCount) discard(uint8_t(p), Positions[size_t(p)]);
    }
    Drag = 0;
    return;
  }
  Drag = 0;
}

void TDorv_BuildShip::MouseMove(int32_t, int32_t) {}

// An existing DoShipItem means the form is already there, so a second one is never made.
// MakingOpen stops the mouse handlers and makes Draw show the panel.
void TDorv_BuildShip::OpenMaking() {
  if (!StockNotFull) return ShipNotice("仓库已满，无法建造");
  if (DoShipItem) return;
  if (!FMakingPicture) FMakingPicture = EmptyPicture();
  MakingOpen = true;
  DoShipItem = std::make_unique<TDorv_DoShipItem>();
  if (MenuHandler) MenuHandler->AddForm(DoShipItem.get());
  DoShipItem->Open();
}
