/*
 * Makes the core windows with a fake game in place and compares the window manager's list, pointer
 * by pointer, with the expected order. The same test then frees them and checks that globals from
 * both ends of the order, and the game's own window, are empty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "testkit/toolkit_harness.h"
#include "ui/gorp_unit.h"
#include "ui/tul_textinput.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu.h"
#include "ui/wb_menu_corewindows.h"

TEST(CoreWindows, MadeAndRegisteredInTheirOrder) {
  FakeToolkitGame game;
  CreateCoreWindows();
  ASSERT_TRUE(MouseCursor && MenuHandler);
  // The game's window stands fourth because CreateCoreWindows calls the game between the OK/Cancel
  // and the countdown confirmation.
  const std::vector<const Twb_GrBasic*> expected = {
      MessageForm.get(),  TextInputForm.get(),     OKCancelForm.get(),
      game.CoreWindow.get(), Dorv_OKCancelForm.get(), Tul_TextInputForm.get(),
      Gorp_SelectForm.get()};
  std::vector<const Twb_GrBasic*> registered;
  for (int32_t i = 0; i < MenuHandler->FForms.Count(); ++i)
    registered.push_back(MenuHandler->FForms.Items(i));
  EXPECT_EQ(registered, expected);
  EXPECT_EQ(MenuHandler->FForms.Count(), 7);
  for (const Twb_GrBasic* window : expected) EXPECT_FALSE(window->FVisible);
  // The taller confirmation comes when first needed.
  EXPECT_FALSE(OKCancelFormBig);
  FreeCoreWindows();
  EXPECT_FALSE(MenuHandler || MessageForm || Tul_TextInputForm || Gorp_SelectForm || MouseCursor ||
               game.CoreWindow);
}
