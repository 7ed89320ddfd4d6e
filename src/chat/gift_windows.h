#pragma once
// Giving flowers and sky lanterns. Using a flower (items 40304-40306) opens
// the flower window: a love message in a memo, optionally a preset phrase
// from its pop-up list, then the recipient picked on the map or typed; the
// flower request, the message on the flowers channel and the echo "<情>"
// follow. Using a sky lantern (items 40497-40499) opens the lantern window:
// a theme of at most 8 bytes (typed or from the preset themes), a wish
// (typed or from the preset wishes) and the recipient; the lantern request,
// the wish on the lanterns channel and the echo "<愿>" follow.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_listbox.h"
#include "ui/wb_memo.h"

class Ttul_AirLightList;
class Twb_CloseButton;
class Twb_Label;

// The preset texts (GB): 53 phrases, 26 themes, 102 wishes; empty outside.
constexpr int32_t FlowerPhraseCount = 53;
constexpr int32_t LanternThemeCount = 26;
constexpr int32_t LanternWishCount = 102;
std::string FlowerPhrase(int32_t Index);
std::string LanternTheme(int32_t Index);
std::string LanternWish(int32_t Index);
// A theme 2 or more bytes short of 8 padded with blanks to 8; a theme of 7
// or 8 bytes unchanged.
std::string PadTheme(const std::string& Theme);
// Every line of the memo trimmed and followed by one blank.
std::string MemoMessage(const TLineMemo& Memo);

// The phrase list's rows: four from the top index, at most 52 bytes each.
class Ttul_ListBox : public Twb_ListBox {
public:
  explicit Ttul_ListBox(Twb_GrBasic* Parent);
  int32_t FTopIndex = 0;
  int32_t FSelected = -1;
  // The row under the point counted from the top of the list, or -1.
  int32_t RowAt(int32_t X, int32_t Y) const;
  void Paint() override {}
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // A phrase chosen: into the flower window's memo and label.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

class Ttul_ListBoxForm : public Twb_PopForm {
public:
  // (218, 241), 452 x 95, "lvr007": the list box, arrows and thumb.
  Ttul_ListBoxForm();
  Ttul_ListBox* FListBox = nullptr;
  Twb_ScrollButton* FThumb = nullptr;
  void LineUp();
  void LineDown();
  void ThumbMoved();
  void PlaceThumb();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};

// The flower window's memo: a press also marks the phrase list closed.
class Ttul_Memo : public TMirt_Memo {
public:
  using TMirt_Memo::TMirt_Memo;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

class Ttul_GiveFlowerForm : public Twb_Form {
public:
  // (100, 160), 613 x 237, "lvr001" ("lvr001s" on the simplified display).
  Ttul_GiveFlowerForm();

  int32_t FItemCode = 0;
  int32_t FMode = 0;  // 1 picked on the map, 2 typed
  std::string FMessage;
  uint8_t FListOpen = 0;
  Ttul_ListBoxForm* FPhraseList = nullptr;  // registered, freed by Close
  Twb_Label* FHintLabel = nullptr;
  Ttul_Memo* FMemo = nullptr;
  Twb_ScrollButton* FThumb = nullptr;
  Twb_Button* FPickButton = nullptr;
  Twb_Button* FTypeButton = nullptr;

  // The label's hint back, the memo cleared, shown with the memo focused.
  void Open();
  // Frees the phrase list and the window.
  void Close();
  void TogglePhraseList();
  // The phrase of Index into the memo (the whole) and the label (52 bytes).
  void PhraseChosen(int32_t Index);
  void PickRecipient();
  void TypeRecipient();
  void OnRecipientPicked();
  void OnRecipientTyped(bool OK, const std::string& Name);
  void ScrollUp();
  void ScrollDown();
  void SyncThumb();
  void MemoChanged() override { SyncThumb(); }

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  // Sends the flower to Id and the message as the chat part.
  void Send(int32_t Id, const std::string& Name);
};
extern std::unique_ptr<Ttul_GiveFlowerForm> GiveFlowerForm;

// The lantern window's wish memo: a general memo without changes.
class Ttul_AirLightMemo : public Ttul_GeneralMemo {
public:
  using Ttul_GeneralMemo::Ttul_GeneralMemo;
};

class Ttul_AirLightForm : public Twb_Form {
public:
  // (80, 100), 400 x 300, "tnd001" ("tnd001s" with "tnd001s1" and
  // "tnd001s2" on the simplified display).
  Ttul_AirLightForm();
  ~Ttul_AirLightForm() override;

  std::string FRecipientName, FTheme, FWish;  // GB
  int32_t FItemCode = 0;
  Ttul_AirLightList* FThemeList = nullptr;  // registered, freed by Close
  Ttul_AirLightList* FWishList = nullptr;
  uint8_t FThemeListOpen = 0, FWishListOpen = 0;
  int32_t FExtraPictures[2] = {-1, -1};
  Twb_Button* FTypeButton = nullptr;
  Twb_Button* FPickButton = nullptr;
  Twb_Editor* FThemeEditor = nullptr;
  Ttul_AirLightMemo* FWishMemo = nullptr;
  Twb_Label* FThemeLabel = nullptr;
  Twb_Label* FWishLabel = nullptr;

  void Reset();
  // Focused and modal, both recipient buttons shown.
  void Open();
  // Frees both lists, releases the modal state and hides the window.
  void Close();
  void ToggleThemeList();
  void ToggleWishList();
  // The list's clicks: a theme into the label and the editor; the wish of
  // Index into the label (56 bytes) and the memo (the whole wish).
  void ThemeChosen(const std::string& Theme);
  void WishChosen(int32_t Index, const std::string& Row);
  void PickRecipient();
  void TypeRecipient();
  void OnRecipientPicked();
  void OnRecipientTyped(bool OK, const std::string& Name);
  void MemoChanged() override;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  // Theme and wish from the window, the lantern request and the chat part.
  void Send(int32_t Id, const std::string& Name);
};
extern std::unique_ptr<Ttul_AirLightForm> AirLightForm;

// The item uses of the bag and the shortcut bar: the window made and
// registered when missing, the lantern's reset, given the item's code and
// opened. Hiding the inventory is the bag press's own step.
void UseFlowerItem(uint16_t ItemCode);
void UseSkyLanternItem(uint16_t ItemCode);
