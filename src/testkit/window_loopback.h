#pragma once
// The world stage end to end with the game's windows drawn: the sample
// interface pictures and fonts, frames of the windows drawn over black so
// that the window manager knows what lies under the mouse, presses at screen
// points, and frames written as pictures to look at. Inline: the sample data
// and build folders are known to the test programs that use it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/item_rows.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "frame/wb_sysbutton.h"
#include "items/wb_itemform.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/sound_device.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "shell/tables/item_table.h"
#include "shell/wb_game.h"
#include "testkit/chat_window.h"
#include "testkit/picture_fill.h"
#include "testkit/world_loopback.h"
#include "text/wb_tpu_chin.h"
#include "testkit/test_paths.h"
#include "ui/map_object.h"
#include "ui/wb_menu_type.h"

// The sample data's archives of the board, card and dice tables.
inline const std::vector<std::string>& SampleTablePictures() {
  static const std::vector<std::string> names = {"pic/GorpGame.mrg", "pic/DorvGame4.mrg", "pic/DorvGB3.mrg",
                                                 "pic/Gamble1.mrg",  "pic/Gamble2.mrg",   "pic/GambleBG.mrg",
                                                 "pic/GambleB2.mrg"};
  return names;
}

class WindowLoopback : public WorldLoopback {
protected:
  void TearDown() override {
    if (FSampleItems) {
      std::fill(std::begin(ItemTable), std::end(ItemTable), TItemRecord{});
      std::fill(std::begin(ItemCodeMap), std::end(ItemCodeMap), uint16_t{0});
      ItemRowCount = 0;
      ItemRows = FSavedRows;
    }
    FreeCachePicDB();
    FinalizeTextSurfaces();
    FreeFonts();
    WorldLoopback::TearDown();
    if (BackSurface == &FFrame) BackSurface = nullptr;
    if (FGameDisplay) {
      // As the program's end frees them, after the stage that used them.
      FreeFormObjects();
      ChatPermission1 = ChatPermission2 = 0;
      SetSoundDeviceOpener(std::move(FSoundOpener));
      FGameDisplay = false;
    }
  }
  // The game display's first start as the program's main form makes it
  // (the settings, the figure composer, the sound player on a silent device,
  // the martial-art manager over the sample art tables, the scene picture
  // cache), before the login as in the program. The figures and art tables
  // it reads are the sample data's.
  void StartGameDisplay() {
    LinkSampleFigures(DataFolder);
    for (const char* name : {"Dat/KFAtr.dat", "Dat/KFName.dat", "Dat/KFLearn.dat"}) CopySample(name);
    FSoundOpener = SetSoundDeviceOpener([] { return std::make_unique<FakeSoundDevice>(); });
    FGameDisplay = true;
    std::string error;
    ASSERT_TRUE(Application->InitializeDisplay(error)) << error;
    Form1->FFirstInit = 1;
    Form1->DXDraw1Initialize();
  }
  // Copies a file of the sample data folder into the test's (Name with '/').
  static void CopySample(const std::string& Name) {
    std::string target = Name;
    std::replace(target.begin(), target.end(), '/', '\\');
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + Name), DataFolder + target)) << Name;
  }
  // The sample interface pictures and fonts, so that frames show them and
  // the shared dialogs' buttons have their pictures and can be pressed.
  void BeforeCoreWindows() override {
    Files::ForceDirectories(DataFolder + "font");
    for (const char* name : {"pic/menu.mrg", "font/tatpc1.jpc", "font/tatpc2.jpc"}) {
      std::string target = name;
      std::replace(target.begin(), target.end(), '/', '\\');
      ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name),
                                  DataFolder + target))
          << name;
    }
    FontVariant = 0;
    LoadFonts();
    InitializeTextSurfaces(2);
    CreateCachePicDB(2, 2);
  }
  // The sample item rows, read as the program reads them at start.
  void UseSampleItems() {
    for (const char* name : {"Dat/Item3.dat", "Dat/Item4.dat"}) {
      std::string target = name;
      std::replace(target.begin(), target.end(), '/', '\\');
      ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name),
                                  DataFolder + target))
          << name;
    }
    LoadItemTables();
    BuildItemCodeMap();
    FSavedRows = ItemRows;
    ItemRows = &ItemTableRowsView();
    FSampleItems = true;
  }
  // The windows' part of a frame, drawn over the ground colour.
  void Frame() {
    if (!BackSurface) BackSurface = &FFrame;
    MenuHandler->BeginFrame();
    FillFrame(FFrame, FGround);
    MenuHandler->Paint();
  }
  // A press just inside the rectangle's top left corner.
  void Press(const TRect& Where) { Press(Where.Left + 3, Where.Top + 3); }
  void Press(int32_t X, int32_t Y) {
    MenuHandler->MouseMove(0, X, Y);
    Frame();
    MenuHandler->MouseDown(0, 0, X, Y);
    MenuHandler->MouseUp(0, 0, X, Y);
  }
  // A press on row Row (1-based) of the shared list window, where it draws
  // that row now.
  void PressListRow(int32_t Row) {
    const TPoint p = Dorv_Form->RowPoint(Row - 1 - Dorv_Form->TopRow(), Row - 1);
    Press(p.X + 2, p.Y + 2);
  }
  // A press in the middle of a control.
  void PressMiddle(const Twb_GrBasic& Control) {
    const TRect r = Control.ScreenRect();
    Press((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // A drag from one control's middle to another's.
  void Drag(const Twb_GrBasic& From, const Twb_GrBasic& To) {
    const TRect a = From.ScreenRect(), b = To.ScreenRect();
    MenuHandler->MouseMove(0, a.Left + 10, a.Top + 10);
    Frame();
    MenuHandler->MouseDown(0, 0, a.Left + 10, a.Top + 10);
    MenuHandler->MouseMove(1, b.Left + 10, b.Top + 10);
    Frame();
    MenuHandler->MouseUp(0, 0, b.Left + 10, b.Top + 10);
  }
  // A command of the command menu as a player gives it: system button 3
  // shows the menu, a press on the tab (1-6) and on the cell, and the six
  // frames after which the menu runs the command.
  void RunMenuCell(int32_t Tab, int32_t Cell) {
    const Twb_SysButton& sys = *SysButtons[3];
    Press(sys.FLeft + sys.FWidth / 2, sys.FTop + sys.FHeight / 2);
    ASSERT_TRUE(CommandForm && CommandForm->FVisible);
    PressMiddle(*CommandForm->FTabs[size_t(Tab - 1)]);
    PressMiddle(*CommandForm->FButtons[size_t((Cell % 8) * Twb_CommandForm::Rows + Cell / 8)]);
    for (int frame = 0; frame < 6; ++frame) Frame();
  }
  // As a player uses an item of bag 3: the inventory shown (system button
  // 2), its bag 3 tab pressed and a right press on the cell showing Code.
  void UseFromBag3(uint16_t Code) {
    TickClock += 300;
    if (!ItemForm || !ItemForm->FVisible) SysButtons[2]->MouseDown(0, 0, 0);
    Frame();
    ASSERT_TRUE(ItemForm && ItemForm->FVisible);
    PressMiddle(*ItemForm->FTabs[3]);
    ASSERT_EQ(ItemForm->CurrentTab(), 3);
    for (Twb_ItemImage* cell : ItemForm->FCells)
      if (GetCellItem(*cell).Code == int16_t(Code)) {
        const TRect r = cell->ScreenRect();
        MenuHandler->MouseMove(0, r.Left + 8, r.Top + 8);
        Frame();
        MenuHandler->MouseDown(mbRight, 0, r.Left + 8, r.Top + 8);
        MenuHandler->MouseUp(mbRight, 0, r.Left + 8, r.Top + 8);
        MenuHandler->FlushQueues();
        return;
      }
    FAIL() << "no cell shows " << Code;
  }
  // Moves the mouse over a map object's figure around its foot point on the
  // screen (a small figure such as a pet's reaches below it), drawing the
  // map with DrawMap after each move: true once the drawn map makes it the
  // hovered object; the mouse then stays there for PressOnMap.
  template <typename DrawFn>
  bool HoverOverMapObject(const TMapObject* Object, TPoint Foot, DrawFn DrawMap) {
    for (int32_t dy = -30; dy <= 66; dy += 3)
      for (int32_t dx = -36; dx <= 36; dx += 3) {
        MenuHandler->MouseMove(0, Foot.X + dx, Foot.Y - dy);
        DrawMap();
        if (MenuHandler->FHovered.MapObject() == Object) {
          FMapMouse = TPoint{Foot.X + dx, Foot.Y - dy};
          return true;
        }
      }
    return false;
  }
  // A left press where HoverOverMapObject left the mouse.
  void PressOnMap() {
    MenuHandler->MouseDown(0, 0, FMapMouse.X, FMapMouse.Y);
    MenuHandler->MouseUp(0, 0, FMapMouse.X, FMapMouse.Y);
  }
  // The message window shows a notice reading Text.
  static bool Noticed(const char* Text) {
    if (!NoteForm) return false;
    for (const TTickerNotice& notice : QueuedNotices())
      if (notice.Text == GB(Text)) return true;
    return false;
  }
  // Writes the next frame as build/<preset>/Name.
  void WriteFrame(const std::string& Name) {
    Frame();
    WriteSurfacePng(FFrame, false, FramePath(Name));
  }
  // A scenario played on the sample data's own pictures in place of the
  // tests' fixtures, for the frames a newcomer sees: Names (paths of the
  // sample data folder) are copied over what the fixture wrote, now and by
  // every later TakeSamplePictures, and the frames go to sample_frames/ of
  // the build folder, named after the scenario.
  void UseSamplePictures(const std::string& Scenario, std::vector<std::string> Names) {
    FSamplePictures = std::move(Names);
    FSampleScenario = Scenario;
    Files::ForceDirectories(Files::FromNativePath(TestBuildDir() + "sample_frames"));
    TakeSamplePictures();
  }
  void TakeSamplePictures() {
    for (const std::string& name : FSamplePictures) CopySample(name);
  }
  std::string FramePath(const std::string& Name) const {
    if (FSampleScenario.empty()) return TestBuildDir() + Name;
    const bool named = Name.rfind(FSampleScenario + "_", 0) == 0;
    return TestBuildDir() + "sample_frames/" + (named ? Name : FSampleScenario + "_" + Name);
  }

  Surface FFrame{800, 600};
  TColor565 FGround = 0;
  std::vector<std::string> FSamplePictures;
  std::string FSampleScenario;  // set: the sample data's pictures are used
  bool FSampleItems = false;
  bool FGameDisplay = false;
  SoundDeviceOpener FSoundOpener;
  TItemRows* FSavedRows = nullptr;
  TPoint FMapMouse{};
};
