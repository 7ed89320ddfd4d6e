#pragma once
// The command menu's tests: the menu with its pictures, the control panel,
// the team manager and the own man (1001) on map 100, on the martial-art
// windows' fixture (dialogs, notices, cursor, scene, player directory, own
// role and the request queue). Run starts each command at a fresh second.
#include <gtest/gtest.h>

#include <memory>

#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "testkit/own_man.h"
#include "testkit/skill_window_fixture.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

class CommandMenu : public SkillWindowFixture {
protected:
  CommandMenu() {
    // Well past zero, so that a throttle's first use passes whichever test
    // runs first.
    TickClock = 100000;
    GameSet = std::make_unique<Twb_GameSet>();
    GameSet->FCommandPage = 1;
    CommandForm = std::make_unique<Twb_CommandForm>();
    // Every cell has a picture: its place in the table.
    for (int32_t i = 0; i < Twb_CommandForm::CellTotal; ++i) CommandForm->FCellPictures[i] = 100 + i;
    MenuHandler->AddForm(CommandForm.get());
    ControlForm = std::make_unique<Twb_ControlForm>();
    MenuHandler->AddForm(ControlForm.get());
    ControlForm->SetVisible(true);
    GroupManager = std::make_unique<Twb_GroupManager>();
    Own = &PutOwnMan(100, 200, 200, 1001);
    Own->FPlayer = &PlayerRecord(1001);
    Own->FPlayer->FFigure = 1;
    SceneCtrl->FMapNo = 100;
  }
  ~CommandMenu() override {
    GroupManager.reset();
    wb_Mans.reset();
    ControlForm.reset();
    CommandForm.reset();
    GameSet.reset();
  }
  Twb_CommandForm& M() { return *CommandForm; }
  // Runs a command at a fresh second, so the throttle never refuses.
  void Run(int32_t Code) {
    TickClock += 2000;
    M().RunCommand(Code);
  }
  // Runs the command numbered Command, through the cell code that the
  // remapping turns into it.
  void RunCommandNo(int32_t Command) {
    const int32_t base = Command / 1000 * 1000;
    for (int32_t code = base; code < base + 40; ++code)
      if (Twb_CommandForm::RemapCommand(code) == Command) return Run(code);
    Run(Command);
  }
  // Presses the cell of Command on tab Tab as the player does: the mouse
  // over it, a frame drawn, a press and a release; six frames later the
  // command has run.
  void PressCommandCell(int32_t Tab, int32_t Command) {
    M().SetVisible(true);
    M().TabClicked(Tab);
    const int32_t base = Command / 1000 * 1000;
    int32_t index = 0;
    while (index < Twb_CommandForm::Columns * Twb_CommandForm::Rows &&
           Twb_CommandForm::RemapCommand(base + index) != Command)
      ++index;
    ASSERT_LT(index, Twb_CommandForm::Columns * Twb_CommandForm::Rows);
    Twb_CommandButton& cell =
        *M().FButtons[(index % Twb_CommandForm::Columns) * Twb_CommandForm::Rows + index / Twb_CommandForm::Columns];
    const TRect r = cell.ScreenRect();
    MenuHandler->FMouseX = r.Left + 5;
    MenuHandler->FMouseY = r.Top + 5;
    MenuHandler->FHovered = THoveredRef();
    M().PaintAndHitTest(*MenuHandler);
    ASSERT_EQ(cell.FTag, base + index);
    TickClock += 2000;  // a fresh second: the throttle never refuses
    MenuHandler->MouseDown(0, 0, r.Left + 5, r.Top + 5);
    MenuHandler->MouseUp(0, 0, r.Left + 5, r.Top + 5);
    for (int i = 0; i < 6; ++i) Frame();
  }
  // Paints the menu once with the mouse away.
  void Frame() {
    MenuHandler->FMouseX = 0;
    MenuHandler->FMouseY = 0;
    M().PaintAndHitTest(*MenuHandler);
  }

public:
  Twb_Man* Own = nullptr;

  // Another man on map 100 at (X, Y) with his directory record.
  Twb_Man& PutMan(int32_t Id, int32_t X = 300, int32_t Y = 300) {
    Twb_Man& man = *wb_Mans->GetMan(wb_Mans->AddMan(Id));
    man.FPlayer = &PlayerRecord(Id);
    man.FPlayer->FFigure = 1;
    man.SetMapId(100);
    man.SetX(X);
    man.SetY(Y);
    return man;
  }
  // A left press of the armed pick with Object under the mouse.
  void PickOn(TMapObject* Object) {
    MenuHandler->FHovered = Object ? THoveredRef(Object) : THoveredRef();
    MouseCursor->Pick(0, 0, 0, 0);
  }
};
