#pragma once
// Item composition: the composition window TMirt_ComChooseForm2, which lists
// the products of one category, shows the recipe of the selected one and
// composes it once (Compose) or repeatedly (Auto); and the choice window
// TMirt_ComChooseForm1, which picks an equipment class from its drop-down
// list before weapon and armour making. Each exists at most once, in its
// global, made on first use and freed through the window manager.
//
// The recipe text, the requirement checks and the single composition step
// are in ComChoose_recipe.cpp; which products a category lists, with its
// cursor and flags, in ComChoose_categories.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "items/ComPos.h"
#include "ui/wb_featurelists.h"
#include "ui/wb_menu_type.h"

class TMirt_ComChooseForm1;

// The choice window's drop-down list of equipment classes: shown while the
// window's FDropOpen is set; a picked line chooses the category.
class TMirt_ListBox2 : public Twb_ListBox {
public:
  TMirt_ListBox2(TMirt_ComChooseForm1* Owner);
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  TMirt_ComChooseForm1* FOwner;
};

class TMirt_ComChooseForm1 : public Twb_Form {
public:
  // At (350, 150), "ivt002"; makes the recipe table when it is nil.
  TMirt_ComChooseForm1();
  ~TMirt_ComChooseForm1() override;

  TMirt_ListBox2* FListBox = nullptr;
  Twb_Label* FLabel = nullptr;
  Twb_Button* FOkButton = nullptr;
  Twb_Button* FCancelButton = nullptr;
  Twb_Button* FDropButton = nullptr;
  uint8_t FGroup = 0;      // the row of FClassTable the list shows
  uint8_t FCategory = 25;  // the category OK opens
  bool FDropOpen = false;
  // Six rows of up to eleven categories, in list order (0 ends a row).
  uint8_t FClassTable[6][11] = {};

  // Fills the list for a station or tool code; other codes leave it empty
  // and change nothing else.
  void FillClasses(int32_t Station);
  // The line the list picked (0-based): its category and label.
  void PickLine(int32_t Line);
  void OkClick();
  void CancelClick();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TMirt_ComChooseForm1> ComChooseForm1;

// A candidate base piece of an equipment upgrade.
struct SpecialArmorType {
  int16_t ItemCode = 0;
  int16_t Durability = 0;
  uint8_t Charges = 0;
  std::string Name;
};

class TMirt_ComChooseForm2 : public Twb_Form, public TRecipeListOwner {
public:
  static constexpr int32_t ProductCapacity = 256;

  // At (290, 64), "Get003"; makes the recipe table when it is nil.
  TMirt_ComChooseForm2();
  // Frees the recipe table.
  ~TMirt_ComChooseForm2() override;

  // --- The composition state ---------------------------------------------------
  int32_t FProductCode = 0;  // the product shown and composed, 0 none
  TComPosRecipe FRecipe;     // a copy of its record
  bool FAutoOn = false;      // the automatic loop runs
  bool FUseCharm = false;    // the loop uses the talisman
  bool FSkipMaterials = false;
  std::string FCursorFile;   // the category's animated cursor file
  int16_t FCategory = 0;
  // The listed products, 0 ends; their full-charges bytes.
  uint16_t FProducts[ProductCapacity + 1] = {};
  uint8_t FProductCharges[ProductCapacity] = {};
  int32_t FPage = 0;
  static constexpr int32_t FRowsPerPage = 14;
  int32_t FShownIndex = -1;  // the list index whose recipe shows, -1 none
  std::vector<SpecialArmorType> FBasePieces;

  TMirt_ListBox3* FRecipeList = nullptr;
  TMirt_ListBox4* FRecipeText = nullptr;
  Twb_Button* FComposeButton = nullptr;
  Twb_Button* FAutoButton = nullptr;
  Twb_Button* FCloseButton = nullptr;
  Twb_Button* FPageUpButton = nullptr;
  Twb_Button* FPageDownButton = nullptr;

  // --- Opening (ComChoose_categories.cpp) ----------------------------------------
  // FCategory, the list of the category, its cursor and flags, the
  // products' full-charges bytes.
  void Open(int16_t Category);
  // Fills the list from the recipe table; see the .cpp for the categories.
  void SetupCategory(int16_t Category);
  void CopyProductCharges();
  // Appends a product with its item name as the line (at most 256).
  void AddProduct(uint16_t Product);
  int32_t ProductCount() const;
  // Tier of recipe N by its first skill: 0, 1, 2, 3, 21, 22 or 23.
  static int32_t RecipeTier(int32_t N);
  static bool IsRecipeOffered(int32_t Category, int32_t N);
  static bool IsStationProduct(int32_t Category, int32_t N);
  static bool CategoryMatches(int32_t Category, uint16_t Product);

  // --- The recipe and the step (ComChoose_recipe.cpp) -------------------------------
  // FProductCode, FRecipe and the recipe text.
  void ShowRecipe(uint16_t Product);
  // One composition of FProductCode after the checks: one request or one
  // notice (or nothing), then the composition cursor.
  void ComposeStep();
  static bool IsHeavyProduct(int32_t Product);

  // --- The buttons (ComChoose.cpp) --------------------------------------------------
  void ComposeClick();
  void AutoClick();
  void CloseClick();
  void PageUp();
  void PageDown();
  // The answers of the talisman and Auto questions, and the base-piece list.
  void CharmConfirmed(bool OK);
  void AutoConfirmed(bool OK);
  void AutoCharmConfirmed(bool OK);
  void BasePieceChosen(int32_t Row);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  // TRecipeListOwner: the recipe list's view of the window.
  int32_t RecipePage() const override { return FPage; }
  int32_t RecipeCount() const override { return ProductCount(); }
  uint16_t RecipeCode(int32_t Entry) const override;
  uint8_t RecipeByte(int32_t Entry) const override;
  int32_t SelectedRecipe() const override { return FShownIndex; }
  void SelectRecipe(int32_t Entry) override;
  void ShowRecipeInfo(int32_t Entry) override;
  void HideRecipeInfo() override;
  void DrawRecipePicture(uint16_t Code, int32_t X, int32_t Y) override;

private:
  bool FInfoShown = false;  // the item panel shows a row's product
  // Closing after a request: the table freed, the cursor's tick stamped,
  // the modal state ended, the window released, the shortcut refreshed.
  void CloseAfterSending();
  // Collects the base pieces of bag Bag holding Code and shows the list.
  void ShowBasePieces(int32_t Bag, uint16_t Code);
  void AskCharm(void (TMirt_ComChooseForm2::*Answer)(bool));
};
extern std::unique_ptr<TMirt_ComChooseForm2> ComChooseForm2;

// Set while the product being composed trains a high-level skill.
extern bool ComposePractising;
// Set while a station tool's use failed; neither window paints or takes
// the mouse.
extern bool ToolUseFailed;
// Set while a second tool is taken up for a station, until the station is
// picked or the server answers the tool's use; the same.
extern bool ComposeWindowsHidden;

// The shen check: t = (insight + fortune) div 8; below 100 - t shen items of
// the shortcut pages are used first; passes with shen >= 30 - t.
bool CheckComposeShen();
// The occupied weapon inlay records among the first 20.
uint8_t CountAttributeWeapons();
// Opens the composition window on Category (made and registered when
// needed) and shows it.
void OpenComposition(int16_t Category);
// The zone lists of categories 93-97 and 160-162: part one, then part
// two's recipes round by round, in one pass over the recipes; and the same
// list rescanning the recipes for every round (the plain reference).
std::vector<uint16_t> ZoneProducts(int32_t Category);
std::vector<uint16_t> ZoneProductsByRounds(int32_t Category);
// The answer of the essential-oil question before an art book is read (the
// OK/Cancel dialog holds the book): with the oil the reading test waives its
// learning-point rule and the oil travels as the use request's target; the
// book is then used and the command menu remembers it.
void ConfirmArtBookOil(bool OK, int32_t Tag);
// Releases the composition window for a battle start: the modal state
// ended, the window released, the shortcut refreshed.
void ReleaseCompositionForBattle();
