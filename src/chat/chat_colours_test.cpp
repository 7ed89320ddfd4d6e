// The colour list and the colour chooser of the chat channels.
#include <gtest/gtest.h>

#include "chat/chat_colours.h"
#include "engine/wb_graph.h"
#include "testkit/mail_windows_fixture.h"

namespace {

class ChatColours : public MailWindowsFixture {
protected:
  void SetUp() override {
    MailWindowsFixture::SetUp();
    GameSet->SetDefaults();
    OpenChatColours();
  }
  void TearDown() override {
    for (Twb_GrBasic* window : {static_cast<Twb_GrBasic*>(Dorv_SelectColor.get()),
                                static_cast<Twb_GrBasic*>(Dorv_SetNoteColor.get())})
      if (window) MenuHandler->RemoveForm(window);
    Dorv_SelectColor.reset();
    Dorv_SetNoteColor.reset();
    MenuHandler->FlushQueues();
    Rgb555Display = false;
    MailWindowsFixture::TearDown();
  }
  // A press on channel row Row of the list: the chooser on its colour.
  TDorv_SelectColor& Choose(int32_t Row) {
    Dorv_SetNoteColor->MouseDown(0, 290 + 120, 110 + 75 + 20 * Row);
    EXPECT_TRUE(Dorv_SelectColor);
    return *Dorv_SelectColor;
  }
  static void Type(Twb_Editor& Editor, const std::string& Text) {
    for (const char c : Text) Editor.KeyPress(uint8_t(c));
  }
};

}  // namespace

TEST_F(ChatColours, ResetWritesItsOwnColoursNotTheFirstStartOnes) {
  EXPECT_EQ(GameSet->FChatColors[6], 0xF800);
  EXPECT_EQ(GameSet->FChatColors[7], 0xFFE0);
  GameSet->FChatColors[0] = 1;
  GameSet->FChatColors[8] = 0x1234;
  Dorv_SetNoteColor->MouseDown(0, 290 + 250, 110 + 60);
  const TColor565 expected[8] = {0x07FE, 0x07D2, 0x07E0, 0x9FE0, 0xFE04, 0xF01F, 0xFFE0, 0xF816};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(GameSet->FChatColors[i], expected[i]) << i;
  EXPECT_EQ(GameSet->FChatColors[8], 0x1234) << "only words 0-7";
  EXPECT_EQ(MenuHandler->FModalForm, Dorv_SetNoteColor.get());
}

TEST_F(ChatColours, TheEditorsEditTheComponents) {
  GameSet->FChatColors[3] = TColor565(10 * 2048 + 20 * 32 + 30);
  TDorv_SelectColor& chooser = Choose(3);
  EXPECT_EQ(MenuHandler->FModalForm, &chooser);
  EXPECT_EQ(chooser.FRedEditor->FText, "10");
  EXPECT_EQ(chooser.FGreenEditor->FText, "20");
  EXPECT_EQ(chooser.FBlueEditor->FText, "30");

  // Red typed as 4, then 0: the 40 is cleared next frame, the colour keeps 4.
  chooser.FRedEditor->Clear();
  chooser.CheckEditors();
  EXPECT_EQ(chooser.FColor, 10 * 2048 + 20 * 32 + 30) << "an emptied editor changes nothing";
  Type(*chooser.FRedEditor, "4");
  chooser.CheckEditors();
  EXPECT_EQ(chooser.FColor, 4 * 2048 + 20 * 32 + 30);
  Type(*chooser.FRedEditor, "0");
  chooser.CheckEditors();
  EXPECT_EQ(chooser.FRedEditor->FText, "");
  EXPECT_EQ(chooser.FColor, 4 * 2048 + 20 * 32 + 30);
  // Another editor given a number reads every editor, the empty red as 0.
  chooser.FGreenEditor->SetText("63");
  chooser.CheckEditors();
  EXPECT_EQ(chooser.FColor, 0 * 2048 + 63 * 32 + 30);
  // A text that is no number leaves the colour as it is.
  chooser.FBlueEditor->SetText("x1");
  chooser.CheckEditors();
  EXPECT_EQ(chooser.FColor, 0 * 2048 + 63 * 32 + 30);

  // Cancel stores nothing and the list is modal again.
  chooser.FCancelButton->OnMouseDown();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Dorv_SelectColor);
  EXPECT_EQ(GameSet->FChatColors[3], 10 * 2048 + 20 * 32 + 30);
  EXPECT_EQ(MenuHandler->FModalForm, Dorv_SetNoteColor.get());
}

TEST_F(ChatColours, OkStoresTheFiveSixFiveColourEvenOnAFiveFiveFiveDisplay) {
  Rgb555Display = true;
  TDorv_SelectColor& chooser = Choose(1);
  chooser.FRedEditor->SetText("31");
  chooser.FGreenEditor->SetText("63");
  chooser.FBlueEditor->SetText("1");
  for (int frame = 0; frame < 3; ++frame) chooser.CheckEditors();
  chooser.Paint();
  chooser.FOKButton->OnMouseDown();
  MenuHandler->FlushQueues();
  EXPECT_EQ(GameSet->FChatColors[1], 31 * 2048 + 63 * 32 + 1);
}
