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

#include "engine/item_rows.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "shell/tables/item_table.h"
#include "testkit/chat_window.h"
#include "testkit/world_loopback.h"
#include "text/wb_tpu_chin.h"
#include "testkit/test_paths.h"
#include "ui/wb_menu_type.h"

class WindowLoopback : public WorldLoopback {
protected:
  void TearDown() override {
    if (FSampleItems) {
      std::fill(std::begin(ItemTable), std::end(ItemTable), TItemRecord{});
      std::fill(std::begin(ItemCodeMap), std::end(ItemCodeMap), uint16_t{0});
      ItemRowCount = 0;
      ItemRows = FSavedRows;
    }
    if (FSampleLooks) {
      FreeCachePicDB();
      FinalizeTextSurfaces();
      FreeFonts();
    }
    WorldLoopback::TearDown();
    if (BackSurface == &FFrame) BackSurface = nullptr;
  }
  // The sample interface pictures and fonts, so that frames show them.
  void UseSampleLooks() {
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
    FSampleLooks = true;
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
    FFrame.Fill(FGround);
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
    WriteSurfacePng(FFrame, false, TestBuildDir() + Name);
  }

  Surface FFrame{800, 600};
  TColor565 FGround = 0;
  bool FSampleLooks = false;
  bool FSampleItems = false;
  TItemRows* FSavedRows = nullptr;
};
