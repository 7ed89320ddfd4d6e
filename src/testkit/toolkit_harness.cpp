/*
 * Runs the window toolkit without a real screen or player. The constructor points the globals at a
 * temporary data folder, synthetic fonts and small generated pictures, and the destructor takes
 * them down again. Tests then act as the user: Move sets the mouse, Frame paints and finds the
 * hovered control, and Press, Release and Key send events to the hovered, pressed or focused
 * control. Hover is found while painting, so a test calls Frame between Move and Press.
 */
#include "testkit/toolkit_harness.h"


#include <algorithm>
#include <utility>

#include "engine/mmxutil.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "shell/wb_gameset.h"
#include "testkit/chat_window.h"
#include "testkit/font_fixtures.h"
#include "testkit/picture_fill.h"
#include "testkit/picture_cache_fixtures.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_cursor.h"
#include "ui/wb_deleterole.h"
#include "ui/wb_menu_type.h"

namespace {

// The synthetic fonts, drawn once per test program.
const TFontImage& SyntheticFontImage() {
  static const TFontImage image = [] {
    using Ink = SyntheticGlyphInk;
    TFontImage drawn;
    // The 94 printable ASCII characters after the space get the same filled box in both sizes, so
    // a test can work out where ink falls without knowing glyph shapes.
    for (int code = 0x21; code <= 0x7E; ++code) {
      for (int r = Ink::SmallTop; r <= Ink::SmallBottom; ++r)
        for (int c = Ink::SmallLeft; c <= Ink::SmallRight; ++c) drawn.SetSmallHalf(uint8_t(code), c, r);
      for (int r = Ink::LargeTop; r <= Ink::LargeBottom; ++r)
        for (int c = Ink::LargeLeft; c <= Ink::LargeRight; ++c) drawn.SetLargeHalf(uint8_t(code), c, r);
    }
    return drawn;
  }();
  return image;
}

// The menu archive and the item archive of the harness, in DataFolder.
void WriteHarnessPictures() {
  using P = HarnessPictures;
  // Two faces side by side in one picture, normal on the left and pressed on the right, stored row
  // by row.
  std::vector<uint16_t> strip(size_t(2 * P::StripWidth * P::StripHeight));
  for (int32_t y = 0; y < P::StripHeight; ++y)
    for (int32_t x = 0; x < 2 * P::StripWidth; ++x) {
      const bool pressed = x >= P::StripWidth;
      // The remainder repeats the corner in both faces: x = StripWidth gives 0 again, the pressed
      // face's own left edge.
      const bool corner = x % P::StripWidth < P::StripCorner && y < P::StripCorner;
      strip[size_t(y * 2 * P::StripWidth + x)] =
          corner ? 0 : pressed ? P::StripPressed : P::StripNormal;
    }
  std::vector<uint16_t> solid(size_t(P::SolidWidth * P::SolidHeight), P::SolidColour);
  solid[0] = 0;
  ArchiveEntries menu = {{"strip", BuildCachePicEntry(2 * P::StripWidth, P::StripHeight, strip)},
                         {"solid", BuildCachePicEntry(P::SolidWidth, P::SolidHeight, solid)}};
  // Gives brd001 to brd008, brd201 to brd211 and brd301 to brd311. Each is one pixel whose colour
  // is its number, so a painted pixel tells which picture it came from: brd207 has colour 207.
  for (const int32_t set : {0, 200, 300})
    for (int32_t i = 1; i <= 11; ++i) {
      if (set == 0 && i > 8) break;
      const std::string number = std::to_string(set + i);
      // Pads to three digits: "7" gets two zeros and becomes brd007.
      menu.emplace_back("brd" + std::string(3 - number.size(), '0') + number,
                        BuildCachePicEntry(1, 1, {uint16_t(set + i)}));
    }
  std::vector<uint16_t> caret(2 * 24, 0x0001);
  // Index y * 2 is the left column; the right one keeps 0x0001.
  for (int32_t y = 0; y < 24; ++y) caret[size_t(y * 2)] = P::CaretColour;
  menu.emplace_back("crt003", BuildCachePicEntry(2, 24, caret));
  menu.emplace_back("npg001", BuildCachePicEntry(15, 15, std::vector<uint16_t>(15 * 15, P::PartColour)));
  menu.emplace_back("npg002", BuildCachePicEntry(15, 15, std::vector<uint16_t>(15 * 15, P::PartColour)));
  menu.emplace_back("scr005", BuildCachePicEntry(10, 10, std::vector<uint16_t>(10 * 10, P::PartColour)));
  menu.emplace_back("ash011", BuildCachePicEntry(1, 1, {P::PartColour}));
  // The picture scroll bar: arrows and thumb of PartColour, a track whose
  // row y has the colour TrackRowColour(y).
  menu.emplace_back("cwugon22", BuildCachePicEntry(15, 15, std::vector<uint16_t>(15 * 15, P::PartColour)));
  menu.emplace_back("cwugon23", BuildCachePicEntry(15, 15, std::vector<uint16_t>(15 * 15, P::PartColour)));
  menu.emplace_back("cwugon24", BuildCachePicEntry(13, 13, std::vector<uint16_t>(13 * 13, P::PartColour)));
  std::vector<uint16_t> track(size_t(P::TrackWidth * P::TrackLength));
  // A different colour by row lets a test see which part of the track was drawn at a given height.
  for (int32_t y = 0; y < P::TrackLength; ++y)
    for (int32_t x = 0; x < P::TrackWidth; ++x) track[size_t(y * P::TrackWidth + x)] = P::TrackRowColour(y);
  menu.emplace_back("cwugon21", BuildCachePicEntry(P::TrackWidth, P::TrackLength, track));
  // The data folder starts empty, so pic must be made before the archives are written.
  Files::ForceDirectories(DataFolder + "pic");
  WriteDataArchive("pic\\menu.mrg", menu);

  std::vector<uint16_t> icon(36 * 36, P::IconColour);
  icon[0] = 0;
  ItemArchiveBuilder().Icon(P::IconItem, icon).Write("pic\\items.mrg");
}

}  // namespace

int32_t ToolkitHarness::Picture(const std::string& Name) { return MenuPictureNumber(Name); }

ToolkitHarness::ToolkitHarness() : Back(800, 600) {
  InstallSurfaceKernels();  // as the client's start-up does
  // Saved before the lines below replace them, for the destructor to put back.
  FSavedDataFolder = DataFolder;
  FSavedVariant = FontVariant;
  LoadFontImage(SyntheticFontImage());
  // Must come before WriteHarnessPictures, which writes under DataFolder; the archives in turn
  // must be there before the picture databases are created.
  DataFolder = Folder.Path();
  Rgb555Display = false;
  InitializeTextSurfaces(2);
  WriteHarnessPictures();
  CreateDragSurface();
  CreateCachePicDB(0, 2);
  FIconRow = std::make_unique<ScopedItemRow>(HarnessPictures::IconItem, HarnessPictures::IconItem,
                                             HarnessPictures::IconItem, "");
  CreateItemPicDB(2, &Back, &Back);
  BackSurface = &Back;
  // A fixed start keeps times the same from run to run.
  TickClock = 432000;
  MouseCursor = std::make_unique<Twb_Cursor>();
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  MakeChatWindow();
}

// Undoes the constructor roughly backwards: windows first, then the pictures and surfaces they
// draw with, and the data folder's path last. BackSurface is cleared here because Back, a member,
// is destroyed after this body.
ToolkitHarness::~ToolkitHarness() {
  FreeChatWindow();
  MenuHandler.reset();
  MouseCursor.reset();
  BackSurface = nullptr;
  TickClock = 0;
  FreeItemPicDB();
  FIconRow.reset();
  FreeCachePicDB();
  FreeDragSurface();
  FinalizeTextSurfaces();
  FreeFonts();
  DataFolder = FSavedDataFolder;
  FontVariant = FSavedVariant;
}

void ToolkitHarness::Move(int32_t X, int32_t Y) {
  MenuHandler->RememberMouse(X, Y);
  // Drags go to the control that took the press, wherever the mouse is now, and only while the
  // left button is down.
  if ((MenuHandler->FButtons & 1) && AsControl(FPressed)) FPressed->MouseDrag(0, X, Y);
}

void ToolkitHarness::Frame() {
  MenuHandler->BeginFrame();
  FillFrame(Back, 0);
  MenuHandler->Paint();
}

void ToolkitHarness::Tick() { MenuHandler->FlushQueues(); }

// Button 1 is the right button, kept as bit 4 of FButtons; it changes neither the focus nor
// FPressed. Any other value counts as the left button, kept as bits 3.
void ToolkitHarness::Press(int Button, uint8_t Shift) {
  Twb_MenuHandler& m = *MenuHandler;
  if (Button == 1) {
    m.FButtons |= 4;
    if (Twb_GrBasic* control = m.FHovered.Control())
      control->RightMouseDown(Shift, m.FMouseX, m.FMouseY);
    return;
  }
  m.FocusHovered();
  FPressed = m.FHovered.Control();
  // A press on empty ground leaves the left button's bits unset, so later moves do not drag.
  if (!FPressed) return;
  m.FButtons |= 3;
  FPressed->MouseDown(Shift, m.FMouseX, m.FMouseY);
}

void ToolkitHarness::Release(int Button, uint8_t Shift) {
  Twb_MenuHandler& m = *MenuHandler;
  if (Button == 1) {
    m.FButtons &= uint8_t(~4);
    if (Twb_GrBasic* control = m.FHovered.Control())
      control->RightMouseUp(Shift, m.FMouseX, m.FMouseY);
    return;
  }
  // Clears the left button alone: 7 becomes 4 if the right one is still held.
  m.FButtons &= uint8_t(~3);
  Twb_GrBasic* pressed = AsControl(FPressed);
  // Forgotten before MouseUp runs, so that the handler finds no press pending. The release goes to
  // the control pressed, not to the one now hovered.
  FPressed = nullptr;
  if (pressed) pressed->MouseUp(Shift, m.FMouseX, m.FMouseY);
}

void ToolkitHarness::Key(uint16_t VirtualKey, uint8_t Shift) {
  if (Twb_GrBasic* focused = MenuHandler->FFocused) {
    uint16_t key = VirtualKey;
    focused->KeyDown(key, Shift);
    // KeyDown takes the key by reference and may change it or close the control, so the control is
    // checked again and KeyUp gets the original key.
    if (AsControl(focused)) {
      key = VirtualKey;
      focused->KeyUp(key, Shift);
    }
  }
}

// Both clocks move by the same step, so code reading either sees the same time pass.
void ToolkitHarness::Advance(uint32_t Ms) {
  Clock->Advance(Ms);
  TickClock += Ms;
}

TestBox::TestBox(Twb_GrBasic* Parent, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                 TColor565 Colour)
    : Twb_GrBasic(Parent) {
  SetBounds(Left, Top, Width, Height);
  FBackColor = Colour;
  FVisible = 1;
  FEnabled = 1;
}

void TestBox::Paint() { FillControlRect(ScreenRect(), FBackColor); }

void TestBox::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // A control painted later overwrites this, so the topmost one under the mouse ends up hovered.
  if (MouseInside(Handler)) Handler.FHovered = this;
}

void TestBox::KeyDown(uint16_t& Key, uint8_t) { Keys.push_back(Key); }

TestWindow::TestWindow(int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                       TColor565 Colour) {
  SetBounds(Left, Top, Width, Height);
  FBackColor = Colour;
  FVisible = 1;
}

void TestWindow::Paint() { FillControlRect(ScreenRect(), FBackColor); }

void TestWindow::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  // Children come after the window's own hit test, so a child under the mouse takes the hover from
  // it.
  PaintChildren(Handler);
}

void SubmitPasswordConfirm(uint8_t Kind, const std::string& Password, const std::string& Code) {
  Twb_DeleteRoleForm& form = PasswordConfirmForm();
  form.SetMode(Kind);
  form.FPasswordEditor->SetText(Password);
  form.FCodeEditor->SetText(Code);
  // Calls the button directly, bypassing Press, so no hover, focus or button state is set by the
  // harness.
  form.FOKButton->MouseDown(0, 0, 0);
}

void FakeToolkitGame::CreateCoreWindows() {
  CoreWindow = std::make_unique<TestWindow>(0, 0, 10, 10);
  // TestWindow's constructor makes it visible, so this must follow it.
  CoreWindow->FVisible = 0;  // made hidden, as core windows are
  MenuHandler->AddForm(CoreWindow.get());
}

bool FakeToolkitGame::ClosesItself(const Twb_GrBasic& Window) {
  // Compares addresses: a test lists the very window objects.
  return std::find(SelfClosing.begin(), SelfClosing.end(), &Window) != SelfClosing.end();
}

std::string FakeToolkitGame::TakeServerMoveAddress() {
  // Hands the address out once and leaves an empty string for the next call.
  return std::exchange(ServerAddress, std::string());
}
