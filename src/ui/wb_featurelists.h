#pragma once
// The list boxes of the feature windows. Eight derive from Twb_ListBox and
// keep its lines, font sizes, auto-size rule, selection and OnClick; they
// draw and hit-test their own way and read the page and selection of the
// one window they were made for, through the small owner interfaces below
// that those windows implement. TMirt_ListBox, the check list of the mail
// list window, stands on Twb_GrBasic.
//
// The Mirt and ZOV twins (composition and headquarters windows, home
// windows) differ where their comments say. Colours are written as triples
// (transparent, back colour, font colour): normal (1, 0, red), hover (1,
// red, green), selected (0, blue, yellow).
#include <cstdint>
#include <string>
#include <vector>

#include "ui/wb_listbox.h"

// The composition window as its recipe lists read it: pages of 14 entries,
// each an item code and a byte, and the selected entry.
class TRecipeListOwner {
public:
  virtual ~TRecipeListOwner() = default;
  virtual int32_t RecipePage() const = 0;
  virtual int32_t RecipeCount() const = 0;
  virtual uint16_t RecipeCode(int32_t Entry) const = 0;
  virtual uint8_t RecipeByte(int32_t Entry) const = 0;
  virtual int32_t SelectedRecipe() const = 0;
  // The window's selected entry and item code, then its recipe details.
  virtual void SelectRecipe(int32_t Entry) = 0;
  // The item information panel of an entry (count 0, bag slot -1, at 25,
  // 25, with the entry's byte), hiding it, and an item's 120 x 120 picture.
  virtual void ShowRecipeInfo(int32_t Entry) = 0;
  virtual void HideRecipeInfo() = 0;
  virtual void DrawRecipePicture(uint16_t Code, int32_t X, int32_t Y) = 0;
};

// The headquarters and home work windows: pages of 10 works and the
// placement mode (0 choosing from the list).
class TWorkListOwner {
public:
  virtual ~TWorkListOwner() = default;
  virtual int32_t WorkPage() const = 0;
  virtual uint8_t PlacementMode() const = 0;
  virtual void SetPlacementMode(uint8_t Mode) = 0;
  virtual void SelectWork(int32_t Entry) = 0;
};

// The headquarters and home storage windows: pages of 10 rows.
class TStoreListOwner {
public:
  virtual ~TStoreListOwner() = default;
  virtual int32_t StorePage() const = 0;
};

// The headquarters box choice: row 0 opens the bank storage window (an
// open one is focused, never made a second time), row 1 asks for the box
// (sub-code 10 with the layout's box flag); after any press the choice menu
// goes.
class TBoxChoiceOwner {
public:
  virtual ~TBoxChoiceOwner() = default;
  virtual void OpenBankStore() = 0;
  virtual void RequestBox() = 0;
  virtual void ReleaseBoxMenu() = 0;
};

// The mail list's check list: rows from FTopIndex, FPageRows of them, a
// check mark in front of each ("_" when its flag is "0", else "X"). A
// press on a row's text opens that mail; a press on its check column flips
// the flag.
class TMirt_ListBox : public Twb_GrBasic {
public:
  explicit TMirt_ListBox(Twb_GrBasic* Parent);

  uint8_t FAutoSize = 1;
  int32_t FItemIndex = -1;
  uint8_t FFontSize = 0;  // 0..2, the rows' font
  std::vector<std::string> FLines;
  int32_t FCharWidth = 8, FLineHeight = 15;  // the cell of FFontSize
  int32_t FTopIndex = 0;
  int32_t FPageRows = 0;
  std::vector<std::string> FFlags;  // parallel to FLines, appended by the owner

  virtual void Clear();
  void SetFontSize(uint8_t Size);
  void SetAutoSize(bool Value) { FAutoSize = Value; }
  void AddItem(const std::string& Text);

  void Paint() override {}
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  int32_t RowTop(int32_t Row) const;
};

// The composition recipe list: 14 rows a page, text 10 pixels in, the item
// panel of the row under the mouse, the selected recipe's large picture.
class TMirt_ListBox3 : public Twb_ListBox {
public:
  TMirt_ListBox3(Twb_GrBasic* Parent, TRecipeListOwner* Owner);

  int16_t FHoverIndex = -1;  // the line whose item panel shows

  void SetAutoSize(bool Value) { FAutoSize = Value; }
  void SetLineHeight(int32_t Value) { FLineHeight = Value; }
  void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

protected:
  TRecipeListOwner* FOwner;
  // Line I of page Page: the row's text rectangle with the text at Inset.
  TRect TextRect(int32_t Row, int32_t Line, int32_t Inset, int32_t Extra = 0) const;
  // The selected entry's band and picture (also the home twin's).
  void PaintSelection(int32_t Page);
};

// The composition material list: every line in white, no hover or
// selection; clicks as the toolkit's list box.
class TMirt_ListBox4 : public Twb_ListBox {
public:
  using Twb_ListBox::Twb_ListBox;
  void SetAutoSize(bool Value) { FAutoSize = Value; }
  void SetLineHeight(int32_t Value) { FLineHeight = Value; }
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};

// The headquarters work list: 10 rows a page, no inset; the selected work
// goes to the window on every frame while it is choosing.
class TMirt_ListBox5 : public TMirt_ListBox3 {
public:
  TMirt_ListBox5(Twb_GrBasic* Parent, TWorkListOwner* Owner);
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

protected:
  TWorkListOwner* FWorks;
};

// The headquarters storage list: a column header, 10 rows a page, white
// rows with hover; never hovered itself, so it takes no clicks.
class TMirt_ListBox6 : public TMirt_ListBox3 {
public:
  TMirt_ListBox6(Twb_GrBasic* Parent, TStoreListOwner* Owner);
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  TStoreListOwner* FStore;
};

// The headquarters box choice list: every line, no paging.
class TMirt_ListBox7 : public TMirt_ListBox3 {
public:
  TMirt_ListBox7(Twb_GrBasic* Parent, TBoxChoiceOwner* Owner);
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  TBoxChoiceOwner* FBoxes;
};

// The home twin of the recipe list: no item panel, a narrower press area
// and no hover fallback.
class TZOV_ListBox3 : public Twb_ListBox {
public:
  TZOV_ListBox3(Twb_GrBasic* Parent, TRecipeListOwner* Owner);
  void SetAutoSize(bool Value) { FAutoSize = Value; }
  void SetLineHeight(int32_t Value) { FLineHeight = Value; }
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

protected:
  TRecipeListOwner* FOwner;
};

// The home work list: as the headquarters one, but entries from 22 on show
// their selected band without text.
class TZOV_ListBox5 : public TZOV_ListBox3 {
public:
  TZOV_ListBox5(Twb_GrBasic* Parent, TWorkListOwner* Owner);
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  TWorkListOwner* FWorks;
};

// The home storage list, as the headquarters one.
class TZOV_ListBox6 : public TZOV_ListBox3 {
public:
  TZOV_ListBox6(Twb_GrBasic* Parent, TStoreListOwner* Owner);
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  TStoreListOwner* FStore;
};
