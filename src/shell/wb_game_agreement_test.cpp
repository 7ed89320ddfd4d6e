#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "platform/app.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/message_box.h"
#include "shell/wb_game.h"
#include "testkit/client_install.h"
#include "testkit/native_windows_recorder.h"
#include "testkit/temp_folder.h"
#include "testkit/working_folder.h"
#include "ui/contract.h"

namespace {

const std::vector<std::string> GatewayShowingContract = {"-gwsip", "127.0.0.1", "-gwsport", "7000",
                                          "-showcontract"};

void WriteAgreement(const std::string& Path, const std::string& Text) {
  Files::WriteAllAtomic(Path, UnscrambleAgreementLine(Text) + "\r\n");
}

// A desktop that cannot show a window, as a start without one finds it.
class NoDesktop : public NativeWindows {
public:
  NoDesktop() : FPrevious(SetNativeWindows(this)) {}
  ~NoDesktop() override { SetNativeWindows(FPrevious); }
  size_t ShowModal(const NativeTextWindow& Window) override {
    throw Exception("no desktop to show the window \"" + Window.Caption + "\" on");
  }
  // Modeless forms are kept as records only, as the desktop's own keep them
  // without a desktop.
  int32_t OpenForm(const NativeForm&, std::function<void(const NativeEvent&)>) override { return 1; }
  void UpdateForm(int32_t, const NativeForm&) override {}
  void CloseForm(int32_t) override {}
  void Pump() override {}
  void OpenWebPage(const NativeWebPage&) override {}

private:
  NativeWindows* FPrevious;
};

}  // namespace

TEST(ShowAgreement, TheLanguageVariantChoosesTheFileInTheProgramFolder) {
  ClientInstall install;
  WriteAgreement(ProgramFolder + "agrees.dat", GB("普通协议"));
  WriteAgreement(ProgramFolder + "agrees_gat.dat", GB("另一协议"));
  // The working folder is elsewhere: the file is still found.
  TempFolder elsewhere;
  ScopedWorkingFolder cwd(elsewhere.Native());
  HeadlessApp app;
  TForm1 form(app, {});
  const struct {
    int32_t Variant;
    const char* Text;
  } cases[] = {{0, "普通协议"}, {1, "普通协议"}, {2, "另一协议"}, {7, "普通协议"}};
  for (const auto& c : cases) {
    LanguageType = c.Variant;
    ScopedNativeWindowsRecorder windows;
    windows.Answer(GB("同意"));
    form.ShowAgreement();
    ASSERT_EQ(windows.Shown.size(), 1u) << c.Variant;
    const NativeTextWindow& shown = windows.Shown[0];
    EXPECT_EQ(shown.Lines, std::vector<std::string>{GB(c.Text)}) << c.Variant;
    EXPECT_EQ(shown.Width, 800);
    EXPECT_EQ(shown.Height, 600);
    EXPECT_TRUE(shown.Maximized);
    ASSERT_EQ(shown.Buttons.size(), 2u);
    EXPECT_EQ(shown.Buttons[0].Caption, GB("同意"));
    EXPECT_EQ(shown.Buttons[1].Caption, GB("不同意"));
    // Agreed: the start goes on with the window released.
    EXPECT_EQ(form.FAgreementShowing, 0);
    EXPECT_EQ(form.FStartFailed, 0);
    EXPECT_FALSE(Form2);
  }
  LanguageType = 0;
}

TEST(ShowAgreement, ButtonsFollowThePanelWidth) {
  ClientInstall install;
  WriteAgreement(ProgramFolder + "agrees.dat", "");
  HeadlessApp app;
  TForm1 form(app, {});
  ScopedNativeWindowsRecorder windows;
  windows.Answer(GB("同意"));
  form.ShowAgreement();
  ASSERT_EQ(windows.Shown.size(), 1u);
  const auto& b = windows.Shown[0].Buttons;
  EXPECT_EQ(b[0].LeftNumerator * 80, b[0].LeftDenominator * 27);
  EXPECT_EQ(b[1].LeftNumerator * 50, b[1].LeftDenominator * 29);
  // An empty line (the file holds one line end) and both buttons.
  EXPECT_EQ(windows.Shown[0].Lines, std::vector<std::string>{""});
}

TEST(ShowAgreement, AMissingFileSkipsTheAgreement) {
  ClientInstall install;
  LanguageType = 2;
  WriteAgreement(ProgramFolder + "agrees.dat", GB("普通协议"));  // not this variant's file
  HeadlessApp app;
  TForm1 form(app, {});
  ScopedNativeWindowsRecorder windows;
  form.ShowAgreement();
  EXPECT_TRUE(windows.Shown.empty());
  EXPECT_EQ(form.FStartFailed, 0);
  LanguageType = 0;
}

TEST(ShowAgreement, DisagreeingEndsTheStartBeforeTheGameWindow) {
  ClientInstall install;
  WriteAgreement(ProgramFolder + "agrees.dat", GB("协议"));
  HeadlessApp app;
  ScopedNativeWindowsRecorder windows;
  windows.Answer(GB("不同意"));
  EXPECT_EQ(RunApplication(app, GatewayShowingContract), 0);
  EXPECT_EQ(windows.Shown.size(), 1u);
  // The game window never came up, no tick ran, and the end still rewrote
  // Other.dat.
  EXPECT_FALSE(app.LastDisplay());
  EXPECT_EQ(app.TickCount(), 0u);
  EXPECT_EQ(Files::ReadAll(ProgramFolder + "Other.dat"), std::string("\x00\x00", 2));
}

TEST(ShowAgreement, AgreeingGoesOnWithTheStart) {
  ClientInstall install;
  WriteAgreement(ProgramFolder + "agrees.dat", GB("协议"));
  HeadlessApp app;
  app.CloseAfterTicks = 2;
  ScopedNativeWindowsRecorder windows;
  windows.Answer(GB("同意"));
  EXPECT_EQ(RunApplication(app, GatewayShowingContract), 0);
  EXPECT_EQ(windows.Shown.size(), 1u);
  EXPECT_TRUE(app.LastDisplay());
  EXPECT_EQ(app.TickCount(), 2u);
}

// An agreement file that cannot be read (larger than any agreement) or
// shown ends the start with one box, and the box names the file.
TEST(ShowAgreement, AnAgreementThatCannotBeReadOrShownEndsTheStartNamingTheFile) {
  for (const bool tooLarge : {true, false}) {
    SCOPED_TRACE(tooLarge);
    ClientInstall install;
    const std::string file = ProgramFolder + "agrees.dat";
    WriteAgreement(file, GB("协议"));
    if (tooLarge) std::filesystem::resize_file(Files::ToNativePath(file), MaxAgreementBytes + 1);
    HeadlessApp app;
    NoDesktop none;
    ScopedMessageRecorder messages;
    EXPECT_EQ(RunApplication(app, GatewayShowingContract), 1);
    ASSERT_EQ(messages.Texts.size(), 1u);
    EXPECT_EQ(messages.Texts[0].rfind(Files::ShownPath(file) + ": ", 0), 0u) << messages.Utf8Texts[0];
    EXPECT_FALSE(app.LastDisplay());  // the game window never came up
  }
}
