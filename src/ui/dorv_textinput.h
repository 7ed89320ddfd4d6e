#pragma once
// The modal text input with a suggestion list (TDorv_TextInputForm and its
// pop-up TDorv_TextInputPop) and the numeric editor of the feature unit
// (TDorv_Editor).
//
// A feature creates the one shared dialog with the kind of suggestions it
// needs when Dorv_TextInputForm is empty, registers it and calls ShowInput.
// OK and Cancel both free the dialog, its list and its pop-up and empty the
// global, so the next question builds it afresh.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_dialogs.h"
#include "ui/wb_menu.h"

// The suggestion list of the text input: 8 rows, arrows and a thumb at its
// right edge; a press on a row puts that suggestion into the dialog's editor.
class TDorv_TextInputPop : public TDorv_PopForm {
public:
  // At 90, 50, 140 x 199, picture "hsu001"; the track is the pop-up's
  // FHighlightPicture.
  TDorv_TextInputPop();

  static constexpr int32_t FFirstShown = 0;

  // FRowCount and the slots drawn (at most 8).
  void SetItemCount(int32_t Count);
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  // Slot I's rectangle, from Left on the left.
  TRect SlotRect(int32_t I, int32_t Left) const;
};

// What the suggestion kinds offer of the game; the game side installs them
// at start. An unassigned source offers nothing.
struct TTextInputSources {
  std::function<std::vector<std::string>()> Organisations;  // kind 1, by index, up to 700
  std::function<std::vector<std::string>()> Friends;        // kind 2, in list order
  std::function<std::vector<std::string>()> NearbyPlayers;  // kind 3
  // Kind 6: the friends in authorisation mode 1, else the authorised names.
  std::function<std::vector<std::string>()> LifeSkillNames;
};
extern TTextInputSources TextInputSources;

// The player's item look-up file, prlfile\LookUpItem.txt of the data folder:
// one item name a line, the newest first. A line counts with its first 30
// bytes; the suggestions, and the file the look-up rewrites, keep the first
// 700 lines (no more than the organisations of kind 1 offer), whatever the
// file holds.
constexpr size_t LookUpItemBytes = 30;
constexpr size_t MaxLookUpItems = 700;
// The lines of the look-up file's text as they count: the first
// MaxLookUpItems, each cut to its first LookUpItemBytes.
std::vector<std::string> LookUpLines(const std::string& FileText);

// The six place categories of kind 5, with their fixed name tables.
constexpr int32_t PlaceCategoryCount = 6;
const std::string& PlaceCategoryLabel(int32_t Category);
const std::vector<std::string>& PlaceCategoryNames(int32_t Category);

class TDorv_TextInputForm : public Twb_Form {
public:
  // Kinds: 0 none, 1 organisations, 2 friends, 3 players nearby, 4 the lines
  // of prlfile\LookUpItem.txt, 5 place names by category, 6 the persons
  // authorised for an advanced life skill. At 300, 170, 254 x 240.
  explicit TDorv_TextInputForm(uint8_t Kind);
  ~TDorv_TextInputForm() override;

  static constexpr int32_t FPromptIndent = 20;
  std::string FPrompt;
  static constexpr TColor565 FPromptColor = 0x0841;
  static constexpr TColor565 FPromptBackColor = 0;
  Twb_Button* FSuggestButton = nullptr;
  int32_t FEditorFrame = -1;  // "yes003"
  TDialogCallback<TTextAnswer> OnText;
  Twb_ModalButton* FOKButton = nullptr;
  Twb_ModalButton* FCancelButton = nullptr;
  Twb_Editor* FEditor = nullptr;
  TDorv_TextInputPop* FPopup = nullptr;  // registered; freed by Close
  uint8_t FKind = 0;
  uint8_t FCategory = 0;
  std::unique_ptr<std::vector<std::string>> FList;

  // Clears the editor, focuses it and makes the dialog modal; the answer is
  // Callback(true, text) after OK, Callback(false, "") after Cancel.
  void ShowInput(const std::string& Prompt, TTextAnswer Callback, TDialogOwner Owner = {});
  void OK();
  void Cancel();
  // Enter in the editor presses OK.
  void PressOK();
  void OpenSuggestions();
  void Choose(int32_t Index);
  // Frees the list and the pop-up, drops the modal state and lets the
  // shared dialog go.
  void Close();
  void ModalDisplaced() override { Cancel(); }

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // Kind 5: a press on a category label chooses it and opens the list.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  void FillList();
  TRect CategoryRect(int32_t Category) const;
};

// The shared dialog, empty while no feature asks.
extern std::unique_ptr<TDorv_TextInputForm> Dorv_TextInputForm;

// A digits-only editor that keeps the number it shows; its windows read
// FValue.
class TDorv_Editor : public Twb_Editor {
public:
  using Twb_Editor::Twb_Editor;

  // The text as a number, 0 when it is empty; a text that does not convert
  // (more than 32 bits of digits) leaves the last number.
  int32_t FValue = 0;

  // The window's own text; the number follows it.
  void SetText(const std::string& Text);
  void KeyPress(uint8_t Char) override;
  // Editing keys, then the number again (Backspace and Delete change it).
  void KeyDown(uint16_t& Key, uint8_t Shift) override;
  // Tells the ship supplies window, when it is open, that this field (by
  // its tag) is now the current quantity field.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  void UpdateValue();
};

// Installed by the ship supplies window while it exists: an editor with
// this tag was pressed.
extern std::function<void(int32_t Tag)> SupplyFieldPressed;
