#pragma once
// Ordinary desktop windows beside the game's own window: windows the desktop
// draws with its own controls, not the game's toolkit. Texts come in the code
// page the desktop expects of the client (AnsiCodePage of code_page.h) and are
// shown as UTF-8, as message boxes are.
//
// The program's windows are GTK 3 windows; tests install a stand-in
// (SetNativeWindows) that records what would be shown and answers as scripted.
#include <cstdint>
#include <functional>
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

// The controls of a modeless form. Positions are in pixels, relative to the
// page of the form's page control the control sits on (Page >= 0) or to the
// form's client area (Page -1). A group box is a captioned frame; the
// controls inside it are placed by their own positions, over it. A memo is
// a text of several lines ('\n' between them) with a vertical scroll bar.
enum class NativeControlKind : uint8_t { Group, Label, Edit, Check, Combo, Button, Tree, MenuItem, Memo };

// A node of a tree, in depth-first order; Level 0 is a top-level node, a
// node of level n + 1 is a child of the last node of level n before it.
struct NativeTreeNode {
  std::string Text;
  int32_t Level = 0;
  bool operator==(const NativeTreeNode&) const = default;
};

// A control's font as the forms give it: a face name (in the desktop's code
// page) and a height in pixels, negative for the height of the characters
// themselves, positive for the whole cell. An empty name or a height of 0
// keeps the desktop's own.
struct NativeFont {
  std::string Name;
  int32_t Height = 0;
  bool Bold = false;
  bool operator==(const NativeFont&) const = default;
};

// The style sheet that gives a widget Font ("" when Font keeps the desktop's
// own face and size and is not bold).
std::string NativeFontCss(const NativeFont& Font);

struct NativeControl {
  NativeControlKind Kind = NativeControlKind::Label;
  std::string Name;  // the form's own name of the control
  int32_t Page = -1;
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  std::string Text;        // caption, or an edit's or a memo's text
  uint32_t FontColor = 0;  // 0xRRGGBB
  NativeFont Font;
  bool ReadOnly = false;   // a memo the player cannot type into
  bool Checked = false;
  bool Enabled = true;
  std::vector<std::string> Items;  // a drop-down list's entries
  int32_t ItemIndex = -1;          // its selected entry, -1 none
  std::vector<NativeTreeNode> Nodes;
  int32_t Selected = -1;  // a tree's selected node (depth-first index), -1 none
  // An edit's key filter: each typed character goes through it and a
  // character it turns into 0 is not typed. Unassigned: every key is typed.
  std::function<char(char)> KeyFilter;
  bool operator==(const NativeControl& Other) const {
    return Kind == Other.Kind && Name == Other.Name && Page == Other.Page && Left == Other.Left &&
           Top == Other.Top && Width == Other.Width && Height == Other.Height &&
           Text == Other.Text && FontColor == Other.FontColor && Font == Other.Font && ReadOnly == Other.ReadOnly &&
           Checked == Other.Checked &&
           Enabled == Other.Enabled && Items == Other.Items && ItemIndex == Other.ItemIndex &&
           Nodes == Other.Nodes && Selected == Other.Selected &&
           bool(KeyFilter) == bool(Other.KeyFilter);
  }
};

// What the player did in a form, delivered when the windows are pumped.
enum class NativeEventKind : uint8_t {
  Click,        // a button or a menu item
  Changed,      // an edit's or a memo's text, a check box's state, a list's entry, a tree's selection
  DoubleClick,  // a tree (Index: the node under the pointer's selection)
  PageChanged,  // Index: the page now shown
  CloseBox,     // the close box: the form is hidden
};

struct NativeEvent {
  NativeEventKind Kind = NativeEventKind::Click;
  size_t Control = 0;  // index into NativeForm::Controls
  std::string Text;
  bool Checked = false;
  int32_t Index = -1;
};

// A modeless top-level window beside the game's window, with a page control
// filling its client area below a one-level menu bar (MenuItem controls,
// their Text "menu>entry"). Left and Top place it on the screen.
struct NativeForm {
  std::string Caption;
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool MaximizeBox = true;
  bool TopMost = false;
  bool Visible = false;
  uint8_t AlphaBlend = 255;  // 255: opaque
  // The page control: its place in the client area and its pages' captions.
  int32_t PagesLeft = 0, PagesTop = 0, PagesWidth = 0, PagesHeight = 0;
  std::vector<std::string> Pages;
  int32_t ActivePage = 0;
  std::vector<NativeControl> Controls;
  bool operator==(const NativeForm&) const = default;
};

// A web page sent to the desktop: its own browser opens the address; where
// there is none, the address is shown in an 800 x 600 text window of this
// caption, for the player to copy.
struct NativeWebPage {
  std::string Caption;
  std::string Address;
};

class NativeWindows {
public:
  virtual ~NativeWindows();
  // Shows the window modally and returns the index in Window.Buttons of the
  // button pressed. Raises Exception when no desktop can show it.
  virtual size_t ShowModal(const NativeTextWindow& Window) = 0;

  // A modeless form: made as Form says (shown when Visible), and from then
  // on shown as each Update says; what the player does reaches OnEvent from
  // Pump. A form that no desktop can show is kept as a record only, so the
  // game runs on without it. Returns the form's handle (never 0).
  virtual int32_t OpenForm(const NativeForm& Form,
                           std::function<void(const NativeEvent&)> OnEvent) = 0;
  virtual void UpdateForm(int32_t Handle, const NativeForm& Form) = 0;
  virtual void CloseForm(int32_t Handle) = 0;
  // Delivers what the player did in the modeless forms since the last call;
  // the main loop calls it every tick.
  virtual void Pump() = 0;
  // Opens Page; a page that no desktop can show is dropped.
  virtual void OpenWebPage(const NativeWebPage& Page) = 0;
};

// The implementation in use: the desktop's, unless a stand-in is installed.
NativeWindows& CurrentNativeWindows();
// Installs a stand-in (nullptr: the desktop's again); returns the previous one
// (nullptr for the desktop's).
NativeWindows* SetNativeWindows(NativeWindows* Windows);
// The main loop's call, every tick: CurrentNativeWindows().Pump().
void PumpNativeWindows();
// The game's own window on the screen (its left, top and size); without one
// shown, (0, 0) and 800 x 600.
void GameWindowBounds(int32_t& Left, int32_t& Top, int32_t& Width, int32_t& Height);
