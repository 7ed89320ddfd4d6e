#pragma once
// The drop-down choice of the small-widget set (TB_): a combo box made of
// an editor that shows the current choice, an arrow button and a pop-up list
// of up to nine visible rows with its own scroll bar (TB_SelectForm); and
// the modal choice dialog around a combo box with OK and Cancel
// (TB_ChooseForm), in a plain layout and two record layouts.
//
// The combo box's arrow and editor are children of its window; its list is
// a top-level pop-up in screen coordinates, registered with the window
// manager while the combo box lives.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_dialogs.h"
#include "ui/wb_menu.h"

class TB_SelectForm : public Twb_PopForm {
public:
  static constexpr int32_t RowHeight = 20, RowWidth = 130;

  // At (0, 32), 140 x 199, with its arrows, track and thumb.
  TB_SelectForm();

  std::vector<std::string> FItems;
  uint16_t FTopRow = 0;
  static constexpr uint8_t FVisibleRows = 9;
  std::string FChosenText;
  int32_t FChosenIndex = -1;
  bool FDragging = false;
  int32_t FGrab = 0;
  TRect FRowRects[9];  // relative to the list
  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;
  TB_Image* FTrack = nullptr;
  TB_Image* FThumb = nullptr;
  static constexpr TColor565 FTextColor = 31;
  static constexpr TColor565 FBackColor = 0;
  static constexpr TColor565 FHoverColor = 0xFD55;
  TNotifyEvent OnChoose;
  static constexpr int32_t FThumbMin = 15;
  int32_t FThumbMax = 172;

  void AddItem(const std::string& Text) { FItems.push_back(Text); }
  void Clear();
  std::string GetItem(int32_t Index) const;
  int16_t IndexOf(const std::string& Text) const;
  // Chooses Index when it is one of the rows shown.
  void Select(int32_t Index);
  void SetListHeight(int32_t H);
  void LineUp();
  void LineDown();
  void SyncThumb();
  void ThumbDragged();
  void StartDrag();
  void EndDrag() { FDragging = false; }

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  int32_t Count() const { return int32_t(FItems.size()); }
  // The visible slot under the screen point, or -1.
  int32_t SlotAt(int32_t X, int32_t Y) const;
  void Choose(int32_t Index);
};

class TB_ComboBox : public Twb_GrBasic {
public:
  // The arrow and the editor on Parent, the list registered.
  explicit TB_ComboBox(Twb_GrBasic* Parent);
  // Unregisters its list, which is freed at the next queue flush.
  ~TB_ComboBox() override;

  Twb_Button* FArrowButton = nullptr;
  Twb_Editor* FEditor = nullptr;
  TB_SelectForm* FList = nullptr;  // owned

  void AddItem(const std::string& Text) { FList->AddItem(Text); }
  void Clear() { FList->Clear(); }
  void GetItem(int32_t Index, std::string& Text) const { Text = FList->GetItem(Index); }
  int16_t IndexOf(const std::string& Text) const { return FList->IndexOf(Text); }
  std::string GetText() const { return FEditor->FText; }
  void SetText(const std::string& Text) { FEditor->SetText(Text); }
  void MoveBy(int32_t DX, int32_t DY);
  void SetShown(bool Visible);
  void Toggle();

  void Paint() override {}
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  void HideList();
};

using TChoiceAnswer = std::function<void(bool OK, int32_t Index)>;
using TChoiceEvent = std::function<void(int32_t Index)>;

class TB_ChooseForm : public Twb_Form {
public:
  TB_ChooseForm();

  TB_ComboBox* FCombo = nullptr;
  Twb_Label* FTitle = nullptr;
  Twb_Button* FOKButton = nullptr;
  Twb_Button* FCancelButton = nullptr;
  TDialogCallback<TChoiceAnswer> OnAnswer;
  int32_t FChosenIndex = -1;
  TDialogCallback<TChoiceEvent> OnChoose;
  Twb_Label* FNameLabel = nullptr;
  Twb_Editor* FNameEditor = nullptr;
  Twb_Label* FRecordLabel = nullptr;

  // Opens the dialog, modal, with an empty choice list; the caller adds its
  // choices with AddChoice.
  void ShowChoice(const std::string& Title, TChoiceAnswer Callback, TDialogOwner Owner = {});
  void AddChoice(const std::string& Text) { FCombo->AddItem(Text); }
  // The storage-bay layouts (1 and 2) of the headquarters buildings.
  void ShowRecord(int32_t Layout, TChoiceEvent Callback, TDialogOwner Owner = {});
  // Answer with the index of the combo box's text (-1: not a choice), then
  // the shared dialog is released.
  void OK();
  void Cancel();
  void ChoiceMade();
  // Unregisters and frees the shared dialog.
  static void Release();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  void Answer(bool OK);
};

// The shared choice dialog, from InitChooseForm until its answer.
extern std::unique_ptr<TB_ChooseForm> ChooseForm;
void InitChooseForm();
