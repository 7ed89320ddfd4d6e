#pragma once
// Ordinary desktop windows beside the game's own window: windows the desktop
// draws with its own controls, not the game's toolkit. Texts come in the code
// page the desktop expects of the client (AnsiCodePage of code_page.h) and are
// shown as UTF-8, as message boxes are.
//
// The program's windows are GTK 3 windows; tests install a stand-in
// (SetNativeWindows) that records what would be shown and answers as scripted.
#include <cstdint>
#include <string>
#include <vector>

// A push button on the bottom panel of a text window. Its left edge is Left,
// or, when LeftDenominator is not 0, follows the panel's width: panel width x
// LeftNumerator div LeftDenominator.
struct NativeButton {
  std::string Caption;
  int32_t Left = 0;
  int32_t LeftNumerator = 0;
  int32_t LeftDenominator = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

// A window with a read-only, scrolled text filling the area above a bottom
// panel of push buttons. It has no close box: a button is the only way out.
struct NativeTextWindow {
  std::string Caption;
  int32_t Width = 800;   // size of the window when it is not maximised
  int32_t Height = 600;
  bool Maximized = false;
  bool CenterOnScreen = true;
  std::vector<std::string> Lines;  // the text, one entry a line
  int32_t PanelHeight = 0;
  std::vector<NativeButton> Buttons;
};

class NativeWindows {
public:
  virtual ~NativeWindows();
  // Shows the window modally and returns the index in Window.Buttons of the
  // button pressed. Raises Exception when no desktop can show it.
  virtual size_t ShowModal(const NativeTextWindow& Window) = 0;
};

// The implementation in use: the desktop's, unless a stand-in is installed.
NativeWindows& CurrentNativeWindows();
// Installs a stand-in (nullptr: the desktop's again); returns the previous one
// (nullptr for the desktop's).
NativeWindows* SetNativeWindows(NativeWindows* Windows);
