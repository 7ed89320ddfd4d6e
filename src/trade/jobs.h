#pragma once
// The escort agency and the post office: consigning goods to another
// player, collecting the goods consigned to the own character, and the paid
// delivery jobs (parcels, carts, guards, letters) with their job item,
// reward and failure; their windows and the receive handlers of the job
// messages (71-77, 107). NPC services open the flows; the server decides
// every outcome.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/tables/job_item_groups.h"
#include "ui/wb_menu.h"
#include "ui/wb_menu_controls.h"

class Twb_StageCtrl;
class Twb_ScrollBar;


// One piece waiting at the agency.
struct TVW_BodyGaurdSelfBoj {
  std::string Name;  // the consignor, GB
  uint16_t ItemCode = 0, Durability = 0;
  uint8_t Charges = 0;
};

class TVW_BodyGaurdHandle {
public:
  static constexpr size_t MaxGoods = 1000, MaxJobs = 1000;
  // The consignment piece lists hold at most a bag's slots.
  static constexpr size_t MaxPieces = 515;
  static constexpr uint16_t ValuableCart = 51321, ValuableGuard = 50522;
  // The NPC whose portrait stands over the consignment's fee question.
  static constexpr uint16_t AgencyMasterNpc = 39009;

  explicit TVW_BodyGaurdHandle(uint8_t AKind);
  ~TVW_BodyGaurdHandle();
  TVW_BodyGaurdHandle(const TVW_BodyGaurdHandle&) = delete;
  TVW_BodyGaurdHandle& operator=(const TVW_BodyGaurdHandle&) = delete;

  uint8_t Count = 0;
  uint8_t Kind = 0;  // 1 consignment, 2 collecting, 3 job menus, 4 delivering
  uint16_t PieceCode = 0;
  int16_t PieceDurability = 0;
  uint16_t JobItemCode = 0;
  int16_t JobItemDurability = 0;
  uint8_t JobItemCharges = 0;
  uint8_t JobKind = 0;
  std::vector<TVW_BodyGaurdSelfBoj> Goods;
  std::vector<int32_t> Jobs;
  // The consignment pieces: codes, durabilities, charges of equal length.
  std::vector<int32_t> ConsignCodes, ConsignDurabilities, ConsignCharges;
  uint8_t ClickMode = 1;  // 1 one piece, 2 asks a count

  static int32_t CompareBattleExp(int64_t Value);
  static int32_t CompareFame(int64_t Value);
  static int32_t CompareWorldExp(int64_t Value);
  // Mode 0: 2 for a valuable guard marker carried first, 1 for a cart
  // marker, else 0. Mode 1: 2 when the map object under the mouse is an
  // escort cart (kind 0 or 6) or a character followed by one, else 0.
  static int32_t CheckValuableJob(int32_t Mode);
  bool CanTakeValuableJob();
  static bool HoveredEscortCart();
  void ShowValuableJobMenu();
  void OnValuableJobAnswer(int32_t Answer);
  bool FindJobItem();
  void ShowJobMenu();
  void OnJobMenuAnswer(int32_t Answer);
  void ShowJobList();
  void OnJobClick(int32_t Line);
  void DeliverJobItem();
  // Ends a visit: the flow's window goes, then the handler.
  static void CloseAll();

  void OpenConsign();
  void SelectPiece(int32_t Bag, uint16_t Code, uint16_t Durability, uint8_t Charges);
  void CollectPieces(int32_t Bag);
  void InsertConsignPiece(uint16_t Code, uint16_t Durability, uint8_t Charges);
  void OnCountAnswer(bool OK, int32_t Answer);
  // The fee of Count pieces of the clicked piece, in 64 bits.
  int64_t ConsignFee() const;
  void ConfirmConsign();
  void OnConfirmAnswer(int32_t Answer);
  void OnNameAnswer(bool OK, const std::string& Name);
  void SendConsign(const std::string& Name);

  void RequestGoods();
  void EmptyPieces();

private:
  std::shared_ptr<const void> FLife;
};
extern std::unique_ptr<TVW_BodyGaurdHandle> VW_BodyGaurdHandle;

// A paged text list with multi-selection (pages of 14 rows). The post
// office's variant adds to the selection on every press and shows no
// texts of its own.
class TVW_BodyGaurdListBox : public Twb_GrBasic {
public:
  static constexpr int32_t PageRows = 14;
  static constexpr int32_t SelectableLines = 240;
  static constexpr size_t MaxLines = 2000;

  TVW_BodyGaurdListBox(Twb_GrBasic* Parent, std::function<void(int32_t)> AOnSelect, bool APostOffice = false);

  std::vector<std::string> Lines;
  int32_t TopRow = 0;
  int32_t Current = -1;
  std::array<bool, SelectableLines> Selected{};
  int32_t FontSize = 0, CharWidth = 8, RowHeight = 15;
  std::function<void(int32_t)> OnSelect;
  bool HintShown = false;
  int32_t LastHovered = -1;
  bool FPostOffice = false;

  int32_t Count() const { return int32_t(Lines.size()); }
  void Clear();
  void AddLine(const std::string& Text);
  void SetFontSize(int32_t Size);
  bool IsSelected(int32_t Line) const { return Line >= 0 && Line < SelectableLines && Selected[size_t(Line)]; }
  // The line under the screen point on the shown rows, -1 for none.
  int32_t LineAt(int32_t X, int32_t Y) const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

// The goods window (also the form the collecting answer fills).
class TVW_BodyGaurdReciveObjForm : public Twb_Form {
public:
  TVW_BodyGaurdReciveObjForm();
  TVW_BodyGaurdListBox* ListBox = nullptr;
  Twb_Button* PageUpButton = nullptr;
  Twb_Button* PageDownButton = nullptr;
  Twb_Button* TakeButton = nullptr;
  bool GoodsMode = false;
  void PageUp();
  void PageDown();
  void TakeSelected();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TVW_BodyGaurdReciveObjForm> VW_BodyGaurdReciveObjForm;

class TVW_BodyGaurdListCanSendForm : public Twb_Form {
public:
  TVW_BodyGaurdListCanSendForm();
  TVW_BodyGaurdListBox* ListBox = nullptr;
  void OnJobClick(int32_t Line);
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TVW_BodyGaurdListCanSendForm> VW_BodyGaurdListCanSendForm;

class TVW_BodyGaurdItemImage : public Twb_Image {
public:
  static constexpr uint32_t HintDelayMs = 400;
  TVW_BodyGaurdItemImage(Twb_GrBasic* Parent, int32_t AColumn, int32_t ARow);
  int32_t Column = 0, Row = 0;
  uint32_t FHoverStart = 0;
  bool FHovering = false;
  std::function<void(TVW_BodyGaurdItemImage&)> OnClick;
  int32_t Slot() const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

class TVW_BodyGaurdItemForm : public Twb_Form {
public:
  TVW_BodyGaurdItemForm();
  std::array<Twb_TabButton*, 4> Tabs{};
  std::array<int32_t, 5> TopRow{}, MaxTopRow{};  // [1..4]
  std::array<TVW_BodyGaurdItemImage*, 20> Cells{};
  Twb_ScrollBar* ScrollBar = nullptr;
  int32_t Bag() const { return FTag; }
  void TabClick(int32_t ABag);
  void UpdateScrollRange();
  void OnCellClick(TVW_BodyGaurdItemImage& Cell);
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TVW_BodyGaurdItemForm> VW_BodyGaurdItemForm;

class TVW_PostOfficeWorkForm;

class TVW_PostOfficeHandle {
public:
  TVW_PostOfficeHandle();
  ~TVW_PostOfficeHandle();
  uint16_t LetterCode = 0;
  int16_t LetterDurability = 0;
  uint8_t LetterCharges = 0;
  std::vector<int32_t> Jobs;
  bool FindLetter();
  void ShowJobList();
  void DeliverLetter();
};
extern std::unique_ptr<TVW_PostOfficeHandle> VW_PostOfficeHandle;

class TVW_PostOfficeWorkForm : public Twb_Form {
public:
  TVW_PostOfficeWorkForm();
  TVW_BodyGaurdListBox* ListBox = nullptr;
  void OnJobClick(int32_t Line);
  void CloseClick();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TVW_PostOfficeWorkForm> VW_PostOfficeWorkForm;

// "报酬" + a blank below 1001 + the value + " 元的工作".
std::string JobLine(int32_t Value);

void OnWorkItemGot(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
void OnJobReward(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
void OnEscortGoodsList(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
void OnEscortConsigned(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
void OnEscortGoodsTaken(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
void OnJobItemGot(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
void OnJobList(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
void OnJobFailed(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);

// The outcome of each gathering, farming and tool step (jobs_gathering.cpp):
// the bags, the skill values, the work areas and the cursor; whether the
// automatic work goes on.
void OnGatherResult(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);       // 100
void OnWorkFlagValues(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);     // 101
void OnPlantResult(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);        // 102
void OnAreaStates(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);         // 103
void OnToolWear(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);           // 105
void OnToolUseResult(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);      // 106
void OnAreaTimers(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);         // 108
void OnWorkFlags(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);          // 109
