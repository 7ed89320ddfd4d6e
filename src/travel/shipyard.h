#pragma once
// The ship builder of scene mode 5: the construction state that the
// server's ship messages (186, sub-codes 1-13 and 40) drive, the hull
// positions of the ship kind, the stock of finished parts and the four
// builder slots; the construction scene it draws and the mouse on it
// (shipyard_build_view.cpp); the parts store panel below the scene, the
// making window and the ship windows' channel button and pop-up
// (shipyard_panel.cpp).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chat/wb_noteform.h"
#include "frame/wb_controlform.h"
#include "travel/ships.h"
#include "ui/wb_menu.h"

class TDorv_Form;

class Twb_Mem8bit;
class Twb_MrgFile;
class RecordReader;

// One part in a builder slot, a hull position, a stock entry or the held
// part. Kind: a stock entry's part kind, the kind a hull position accepts,
// or a builder slot's number. Flag: filled (stock, builder) or enabled
// for this ship (hull position).
struct TShipPartRecord {
  uint16_t Code = 0;  // 0 empty
  int32_t Kind = 0;
  std::string Name;     // GB, at most 20 bytes
  std::string Picture;  // "B" and the code in three digits
  uint8_t Durability = 0;
  int32_t Filled = 0;
  uint8_t Flag = 0;
  std::string Maker;  // GB: a builder slot's player name
};

class TDorv_BuildShip {
public:
  static constexpr int32_t BuilderSlots = 4, PositionCount = 42, Pages = 12, PageEntries = 50,
                           StockCapacity = 50, ShownPages = 7;
  static constexpr int32_t CabinPosition = 13, FirstUpper = 13, FirstLower = 28;
  static constexpr int32_t StockSlots = 7, UpperSlots = 5, LowerSlots = 4;
  // Hit rectangles 1-21 of the hull (12 positions, the upper and the lower
  // row), each 60 x 60.
  static constexpr int32_t HullRects = 21, RectSize = 60;
  // Loads the part table; nothing is shown.
  TDorv_BuildShip();
  ~TDorv_BuildShip();

  int32_t OwnerId = -1;  // the captain, -1 not yet known
  uint8_t ShipSlot = 0;  // 0-127
  uint8_t HireRef = 0;   // 0-127, sent back with a hire answer
  std::string ShipName;  // GB
  uint8_t ShipKind = 0;  // 1-6
  // Index 1-based as the messages number them; element 0 unused.
  std::array<TShipPartRecord, BuilderSlots + 1> Builders;
  std::array<TShipPartRecord, PositionCount + 1> Positions;
  std::array<std::array<TShipPartRecord, PageEntries + 1>, Pages + 1> Stock;
  std::array<uint8_t, Pages + 1> CurrentEntry{};
  uint8_t FirstPage = 1;
  uint8_t UpperFirst = FirstUpper, LowerFirst = FirstLower;
  // 0 none; 1-7 from that stock slot; 101-121 from a hull rectangle.
  int32_t Drag = 0;
  TShipPartRecord Held;
  bool HeldValid = false;
  uint8_t SelectedSlot = 0;
  uint8_t OwnMakingSlot = 0;
  bool StockNotFull = true;
  bool MakingOpen = false;
  bool Loaded = false;
  // The entry number the parts panel shows.
  uint8_t ShownEntry = 0;
  // The builder figure per slot ("P003", "P004", ...).
  std::array<std::string, BuilderSlots + 1> Figures;

  std::vector<TShipItemRecord> ShipItems;

  // A message of code 186 (the sub-code byte first). True when the
  // construction is over and the caller frees the instance.
  bool HandleMessage(const std::string& Body);

  // The part table's record of a code (the last one), -1 none.
  int32_t FindShipItem(uint16_t Code) const;
  std::string GetPartName(uint16_t Code) const;
  int32_t GetPartKind(uint16_t Code) const;

  // Drops the current entry of stock page P onto position p: refused with
  // a notice when the kinds differ; else the occupant is held and the
  // placement requested.
  bool PlacePart(int32_t Page, int32_t Position);
  // Source 1 a hull position, 2 a stock entry.
  void HoldPart(int32_t Source, int32_t Index, int32_t Page);
  void StoreHeldPart();
  void AddMadePart(int32_t Slot, uint8_t Durability);
  // The page and entry of the first stock part with that code and
  // durability; false none.
  bool FindStockEntry(uint16_t Code, uint8_t Durability, int32_t& Page, int32_t& Entry) const;
  void RemoveStockEntry(int32_t Page, int32_t Entry);
  void ClearPosition(int32_t Position);
  bool IsStockNotFull() const;
  // Whether the own character has the part's materials and life skills;
  // the first lack is noticed.
  bool CheckMakeConditions(uint16_t Code) const;
  void OnHireAnswer(bool OK, uint16_t Code);
  void Reset();

  // The builder animation per slot: the part frame 0-3 and the figure
  // frame 0-7, each with the tick it last changed.
  std::array<uint8_t, BuilderSlots + 1> PartFrame{}, FigureFrame{};
  std::array<uint32_t, BuilderSlots + 1> PartTime{}, FigureTime{};

  // --- The scene (shipyard_build_view.cpp) ---
  // Opens pic\DorvBoat.mrg and loads the fixed pictures; empties the
  // slots, the hull and the stock.
  void LoadPictures();
  // Switches the scene to the construction and opens the parts panel.
  void EnterView();
  // The archive entry Name into Holder, keyed on colour 0; false leaves the
  // holder as it was.
  bool LoadPicture(std::unique_ptr<Twb_Mem8bit>& Holder, const std::string& Name);
  void ReloadUpperRow(int32_t First);
  void ReloadLowerRow(int32_t First);
  void ReloadStockSlots(int32_t StartPage);
  void ReloadBuilderPictures();
  void LoadMakingPicture(const std::string& Name);
  // The 1-based number of the first of Count rectangles holding the point,
  // -1 none.
  static int32_t HitTest(const TPoint* Rects, int32_t Count, int32_t X, int32_t Y);
  static const TPoint BuilderRects[BuilderSlots], StockRects[StockSlots], PositionRects[HullRects];
  static bool InDiscardArea(int32_t X, int32_t Y);
  // The position hull rectangle R (1-21) shows.
  int32_t ShownPosition(int32_t R) const;
  bool IsCaptain() const;
  void Draw();
  void Tick();
  void MouseDown(int32_t X, int32_t Y);
  void MouseUp(int32_t X, int32_t Y);
  void MouseMove(int32_t X, int32_t Y);
  // A press on a stock slot or a hull rectangle starts a drag; the panel
  // passes its presses here too.
  void BeginDrag(int32_t X, int32_t Y);
  // An empty builder slot pressed by the captain: the making window.
  void OpenMaking();
  // The slot's part frame, figure frame and part time back to 0 (its bar
  // is full).
  void ResetBuilderAnimation(int32_t Slot);

  // The pictures, indexed like the records they show (element 0 unused).
  std::unique_ptr<Twb_MrgFile> FArchive;
  std::unique_ptr<Twb_Mem8bit> FBackground, FNamePlate, FEmpty, FEmptyPage, FMakingBack, FMakingPicture;
  std::array<std::unique_ptr<Twb_Mem8bit>, BuilderSlots + 1> FFigurePics, FBuilderPics;
  std::array<std::unique_ptr<Twb_Mem8bit>, 13> FPositionPics;
  std::array<std::unique_ptr<Twb_Mem8bit>, UpperSlots + 1> FUpperPics;
  std::array<std::unique_ptr<Twb_Mem8bit>, LowerSlots + 1> FLowerPics;
  std::array<std::unique_ptr<Twb_Mem8bit>, StockSlots + 1> FStockPics;

private:
  void ReadPositions(RecordReader& Reader);
  void LoadHullPictures();
  // The construction messages 5-9 and 11: the builder slots and the whole
  // stock as the server has them, a builder starting or leaving a slot, a
  // part made and a part placed on the hull.
  void ReadBuilders(RecordReader& Reader);
  void ReadStock(RecordReader& Reader);
  void OnBuilderStarted(int32_t Slot, int32_t Id, uint8_t Code);
  void OnBuilderLeft(int32_t Id, uint8_t Slot);
  void OnPartMade(int32_t Id, uint8_t Slot, uint8_t Durability);
  void OnPartPlaced(uint8_t Position, uint8_t Code, uint8_t Durability);
  void FillPart(TShipPartRecord& Record, uint16_t Code) const;
  void ApplyShipKind();
  void InsertIntoStock(const TShipPartRecord& Part);
  void ClearBuilder(int32_t Slot);
  void PayShipKind();
  void RemovePartMaterials(uint16_t Code);
  // Ends the hired builder's or the captain's stay in the scene.
  void LeaveScene();
};
extern std::unique_ptr<TDorv_BuildShip> BuildShip;
// The construction is over: the builder is freed and the scene goes back
// to the town.
void FreePictures();

// The ship windows' channel button: a press steps the channel 0-6 (0-7 for
// a game master), mirrors it on the control panel and focuses the owner's
// chat input.
class TDorv_DlgButton : public Twb_DlgButton {
public:
  explicit TDorv_DlgButton(Twb_GrBasic* Owner);
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

// The ship windows' channel pop-up; its kind names the owner that selects
// the channel: 1 the parts panel, 2 the captain's panel, 3 the ship menu.
class TDorv_ChannelPop : public Twb_ChannelPop {
public:
  explicit TDorv_ChannelPop(uint8_t Kind);
  uint8_t FKind = 1;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

// The parts store panel (800 x 120 at (0, 480)) in place of the control
// panel during the construction.
class TDorv_BuildStock : public Twb_Form {
public:
  TDorv_BuildStock();
  ~TDorv_BuildStock() override;

  Twb_Button* FFinishButton = nullptr;
  Twb_Editor* FChatInput = nullptr;  // at most 84 bytes
  Twb_Button* FChannelArrow = nullptr;
  TDorv_DlgButton* FChannelButton = nullptr;
  Twb_Button *FPageLeftButton = nullptr, *FPageRightButton = nullptr;
  Twb_Button *FUpperLeftButton = nullptr, *FUpperRightButton = nullptr;
  Twb_Button *FLowerLeftButton = nullptr, *FLowerRightButton = nullptr;
  Twb_Button *FPreviousButton = nullptr, *FNextButton = nullptr;
  std::unique_ptr<TDorv_ChannelPop> FChannelPop;
  // The progress bar of builder slots 1-4, none while empty.
  std::array<std::unique_ptr<TDorv_TimeBar>, TDorv_BuildShip::BuilderSlots + 1> TimeBars;
  int32_t FChatBack = -1, FDiscardPicture = -1, FHoverPicture = -1, FSelectPicture = -1;

  // The progress rectangle of builder slot 1-4 on the screen.
  static TRect ProgressRect(int32_t Slot);
  // A 120-second bar for the slot (the builder has started).
  void StartTimeBar(int32_t Slot);
  void FreeTimeBar(int32_t Slot);
  // Frees the panel: it is unregistered and released, the global cleared.
  void Close();
  void FocusChat();
  void SetChannel(int32_t Channel);
  // SetChannel, and the private channel asks for its target.
  void SelectChannel(int32_t Channel);
  // The whisper target input's name: the control panel's target.
  void SetTalkTarget(const std::string& Name);
  void OnFinishClick();
  void OnChatEnter();
  void OnChatUp();
  void OnChatDown();
  void OnChannelArrow();
  // The stock's paging (also the arrow keys): seven of the twelve pages
  // are shown; the entry of the selected slot's page steps within it.
  void PageLeft();
  void PageRight();
  void PreviousEntry();
  void NextEntry();
  void UpperRowLeft();
  void UpperRowRight();
  void LowerRowLeft();
  void LowerRowRight();
  // A ship of kind 1 has no lower row: its buttons stay hidden.
  void HideLowerRowOfSmallShip();
  void UpdateTimeBars();
  void SendBuilderDone(int32_t Slot);
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  // The hint lines of a part: name, durability, then from the part table
  // capacity when it has one, power (an empty line, not drawn, when it has
  // none) and by the code range or defence.
  static std::vector<std::string> PartHintLines(const TShipPartRecord& Part);
  // The lines 20 pixels apart from Y down; the Y of the next line.
  static int32_t DrawPartHint(const TShipPartRecord& Part, int32_t X, int32_t Y);
  void DrawStockHint(int32_t Slot, int32_t X, int32_t Y);
  void DrawPositionHint(int32_t Rect, int32_t X, int32_t Y);
};
extern std::unique_ptr<TDorv_BuildStock> BuildStock;

// The making window: the makeable parts of the part table, made by the
// captain himself or commissioned from a player near the dock.
class TDorv_DoShipItem : public Twb_Form {
public:
  static constexpr int32_t Rows = 13;
  TDorv_DoShipItem();
  std::vector<TShipItemRecord> Parts;
  int32_t TopRow = 0, Chosen = -1, LastIndex = -1;
  std::string HireName;  // GB
  Twb_Button *FHireButton = nullptr, *FMakeButton = nullptr, *FListUp = nullptr, *FListDown = nullptr;
  Twb_Button* FCloseButton = nullptr;
  void Open();
  void Close();
  void FillList();
  void PageUp();
  void PageDown();
  void OnMakeClick();
  void OnHireClick();
  void OnHireName(bool OK, const std::string& Text);
  void OnHireSalary(bool OK, int32_t Value);
  // The screen rectangle of list row R (0-12) for a name of Bytes bytes.
  TRect RowRect(int32_t R, int32_t Bytes) const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<TDorv_DoShipItem> DoShipItem;

// ---------------------------------------------------------------------------
// The shipyard and harbour windows: the menus and the ship market
// (shipyard_menu.cpp), the list of the own ships a service concerns
// (shipyard_lists.cpp), the new ship order (shipyard_order.cpp) and the
// sea supply (shipyard_supply.cpp). The server decides every outcome; the
// windows send the family-156 ship requests.
// ---------------------------------------------------------------------------

class TDorv_ScrollBar;
class TDorv_Editor;
class Twb_Button;
class Twb_CloseButton;

// The ship kinds 1-8 and the supply kinds 1-8 (food, sailors and the six
// shell kinds), GB; empty outside.
std::string ShipTypeName(int32_t Kind);
std::string SeaSupplyName(int32_t Kind);
// The life skills the shipyard asks for (index into the role's life skills).
constexpr int32_t CraftSkill = 1, FishingSkill = 9;
uint8_t OwnLifeSkillLevel(int32_t Index);
// A refusal or result of the shipyard windows in the chat window.
void ShipyardNotice(const std::string& Text);
// A ship request (family 156); nothing without a sender.
void SendShipyardRequest(uint8_t SubCode, const std::string& Payload);
// The list window's ship rows (frame's ShipListRows, set by InstallSeams):
// the harbour's consign menu (255/105: row 1 notes the consign choice and
// asks for the own ships to sell, row 2 asks for the ship market); a market
// ship's equipment list OK (the ship still offered asks for its new name,
// one sold meanwhile is told, the list closes and the market takes the modal
// state back); the shipyard's modal state after the list closed.
void ShipMenuChoice(TDorv_Form& W, int32_t Row);
void BuyMarketShip(TDorv_Form& W);
void ShipyardTakesModal();
// The pixel rows a press picks in a row of the shipyard menu, the ship
// market and the ship list, from the row's top; the rest up to the next row
// is a gap that picks nothing.
constexpr int32_t ShipRowHeight = 16;

// The shipyard menu (kind 1, sub-kind 2), the harbour menu (kind 2,
// sub-kinds 3, 4 and 5) and the ship market (kind 3, sub-kind 1).
class TDorv_MainSelForm : public TSolidForm {
public:
  // A market message may list at most this many ships; more are dropped.
  static constexpr int32_t MaxMarketRows = 500;
  TDorv_MainSelForm(uint8_t Kind, uint8_t SubKind);

  uint8_t FKind;
  uint8_t FRowSpacing = 0;
  uint8_t FSubKind;
  uint16_t FNormalColor = 0, FHighlightColor = 0, FHighlightBackColor = 0;
  Twb_CloseButton* FCloseButton = nullptr;
  TDorv_ScrollBar* FScrollBar = nullptr;
  uint8_t FFirstRowTop = 0;
  std::vector<TShipItemRecord> FShipItems;
  std::vector<int32_t> FNameLengths;
  int32_t FSelected = -1;
  std::vector<std::string> FRows;  // GB
  std::vector<int32_t> FIds;
  std::vector<int32_t> FPrices;
  uint8_t FChosenId = 0;
  std::string FChosenName;  // GB

  void SetupLayout();
  // Kinds 1 and 2: the rows of the sub-kind; kind 3: the market records of
  // Data. Focused and modal.
  void Open(const std::string& Data);
  void AddShipRow(const std::string& Data);
  void RemoveShipRow(const std::string& Data);
  void LoadShipItemNames();
  std::string LookupShipItemName(uint8_t Code) const;
  void BuyShipNameAnswer(bool OK, const std::string& Text);
  // The list window's purchase confirmation: the chosen market row still
  // holds the ship asked about. An index outside the rows counts as changed.
  bool ChosenRowUnchanged() const;
  void NewNameAnswer(bool OK, const std::string& Text);
  void Close();

  // The row (entry index) under a screen point, -1 none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  // Top of the shown row i inside the window.
  int32_t RowTop(int32_t Shown) const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  // One market record of Data from At; false, nothing added, when the
  // record is cut short or out of range.
  bool ReadMarketRecord(const std::string& Data, size_t& At);
  void RowAction(int32_t Row);
};
extern std::unique_ptr<TDorv_MainSelForm> Dorv_MainSelForm;
// Opens a menu of kind 1 or 2 when none is open: registered, then opened.
void OpenShipyardMenu(uint8_t Kind, uint8_t SubKind);

// The list of the own ships a shipyard service concerns, in modes 1 (rebuild)
// to 7 (consign).
class TDorv_SelReBuildShip : public TSolidForm {
public:
  static constexpr int32_t MaxRows = 100;
  TDorv_SelReBuildShip();

  int32_t FSelected = -1;  // 1-based, -1 the last press hit no row
  uint8_t FMode = 0;
  Twb_CloseButton* FCloseButton = nullptr;
  std::vector<std::string> FKindNames, FShipNames, FPriceTexts;  // GB
  std::vector<int32_t> FKinds, FIds, FRepairCosts;
  std::string FTitle;  // GB
  std::vector<int32_t> FNeedsRepair;

  // Reads the rows; a record out of range or cut short raises a range
  // error, keeping the rows read so far, unfocused and not modal.
  void Open(uint8_t Mode, const std::string& Data);
  void SellAnswer(bool OK);
  void PriceAnswer(bool OK, int32_t Amount);
  void Close();
  // The 1-based row under a screen point, -1 none.
  int32_t RowAt(int32_t X, int32_t Y) const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<TDorv_SelReBuildShip> SelReBuildShip;
// A ship list message: 14 opens mode 1 only when no list is open (an empty
// body tells "你没有任何船只"); the other modes replace an open list.
void OpenShipList(uint8_t Mode, const std::string& Data);

// The requirements of one buildable ship kind.
struct TDorv_BoatMatter {
  uint16_t Money = 0;  // in units of 10000
  uint16_t Material1Code = 0;
  std::string Material1Name;
  uint8_t Material1Count = 0;
  uint16_t Material2Code = 0;
  std::string Material2Name;
  uint8_t Material2Count = 0;
  uint16_t Material3Code = 0;
  std::string Material3Name;
  uint8_t Material3Count = 0;
  uint8_t FishingLevel = 0;
  uint8_t CraftLevel = 0;
  uint8_t Durability = 0;
  uint8_t Passengers = 0;
};

// The new ship order: the six buildable kinds, their requirements and the
// new ship's name.
class TDorv_DoNewBoat : public TSolidForm {
public:
  explicit TDorv_DoNewBoat(uint8_t Kind);

  uint8_t FKind;
  uint8_t FRowSpacing = 26;
  uint8_t FFirstRowTop = 90;
  int32_t FChosen = -1;
  Twb_CloseButton* FCloseButton = nullptr;
  std::vector<std::string> FNames;  // GB
  std::vector<int32_t> FRowLeft;
  int8_t FShown = -1;
  int32_t FShipStrip = -1;
  TDorv_BoatMatter FMatters[7];  // 1-6

  void LoadRequirements();
  void Open();
  bool CheckRequirements();
  void NameAnswer(bool OK, const std::string& Text);
  void Close();
  // The row (0-based) under a screen point, the last that matches; -1 none.
  int32_t RowAt(int32_t X, int32_t Y) const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<TDorv_DoNewBoat> DoNewBoat;

// The supplies of a ship: 1 before setting sail, 2 a ship in the harbour,
// 3 aid to another ship, 4 the own ship from the harbour menu.
class TDorv_SeaSupply : public TSolidForm {
public:
  explicit TDorv_SeaSupply(uint8_t Mode);
  ~TDorv_SeaSupply() override;

  // Rows 1 to FRowCount (element 0 unused; row 8 only in mode 3).
  TDorv_Editor* FEditors[9] = {};
  uint16_t FBase[9] = {};
  Twb_Button* FPlusButtons[9] = {};
  Twb_Button* FMinusButtons[9] = {};
  Twb_Button* FOKButton = nullptr;
  Twb_Button* FResetButton = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;
  int32_t FMinimum[9] = {};
  int32_t FMaximum[9] = {};
  int32_t FKeep[9] = {};
  int32_t FShellRoom = 0;
  int32_t FPendingRow = -1;
  uint8_t FMode;
  uint8_t FRowCount;
  static constexpr uint16_t FUnitPrices[8] = {0, 10, 500, 200, 400, 600, 700, 800};
  // The most a row can ask for: the supply request carries 16-bit amounts.
  static constexpr int32_t MaxRequestedAmount = 65535;
  uint8_t FLastWarnedRow = 0;

  // Reads the body of the mode; a record out of range or cut short raises a
  // range error, keeping the rows read so far. Focused and modal.
  void Open(const std::string& Data);
  void Increase(int32_t Row);
  void Decrease(int32_t Row);
  void ValidateRow(int32_t Row);
  void Reset();
  void Confirm();
  bool CheckSailors(uint16_t Count);
  static bool IsDigits(const std::string& Text);
  void NoSupplyAnswer(bool OK);
  void Finish();
  void Close();

  // The number a row's editor keeps (0 when empty).
  int32_t Amount(int32_t Row) const;
  void SetAmount(int32_t Row, int64_t Value);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TDorv_SeaSupply> SeaSupply;
// Closes an open supply window, then opens one in Mode with Data.
void OpenSeaSupply(uint8_t Mode, const std::string& Data);
