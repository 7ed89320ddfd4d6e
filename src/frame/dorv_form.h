#pragma once
// The shared list and choice window of the event subsystem.
//
// Made with the core windows and never freed before the end: the list
// properties the list pop-ups set, the layout of fixed (mode 1) and scrolled
// (mode 2) rows, their drawing and hit test, locked rows, the two display
// modes (zone colouring and the tab strip), the per-row lists the builders
// keep beside the rows, and the server address it keeps between the choice
// of a server and the password confirmation that sends it. What most server
// list row handlers do belongs to the event subsystem's own work (they do
// nothing until then).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "ui/server_lists.h"
#include "ui/wb_menu.h"

class TDorv_ScrollBar;
class TValentNotePop;

// One item a list row stands for: code, key or durability, and a byte
// (charges, bag slot or count, by list).
struct TListItemRef {
  int16_t Code = 0;
  uint16_t Key = 0;
  uint8_t Byte = 0;
};

// The piece's code, key and byte as the socket, exchange and equipment-choice
// requests carry them: two little-endian words and a byte.
std::string PieceFields(const TListItemRef& Piece);

// A stored item's row of the strongbox and storage-box lists: the name
// padded to 24 bytes, "x " and the count.
std::string StoredItemLine(const std::string& Name, uint16_t Count);
// The number asked of a stored row, and its refusal when more are asked
// than the row holds.
std::string StoredTakePrompt(const std::string& Name, uint16_t Count);
std::string StoredTakeTooMany(const std::string& Name);

// One game server of the server list file.
struct TZov_ServerList {
  std::string Name;     // GB
  std::string Address;
};

class TDorv_Form : public Twb_Form, public TServerListWindow {
public:
  static constexpr int32_t MaxRowItems = 500;
  static constexpr int32_t ServerListSize = 100;

  TDorv_Form();
  ~TDorv_Form() override;

  void Paint() override;
  // The rows of the visible slots (hover highlight, zones, tabs), then the
  // children.
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // The tab strip, then the row under (X, Y): locked rows choose nothing;
  // the window closes first when CloseOnChoose is set.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  // The row under (X, Y), locks aside, to OnRightChoose; the window closes
  // first when CloseOnRightChoose is set.
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  // Part of ShowList: every row centred; in mode 1 text top 80 and line
  // height (height - 110) / rows; in mode 2 text top + 90 (a shift by
  // OffsetScrollBar stays) and line height 20. Overrides come after it.
  void LayoutRows();
  // 0-based row under the screen point (X, Y) among the visible slots; -1.
  int32_t RowAt(int32_t X, int32_t Y) const;
  // First row shown (the scroll bar's top index in mode 2).
  int32_t TopRow() const;
  // Rows drawn at once.
  int32_t ShownSlots() const;
  // Screen point of display slot Slot showing row Row.
  TPoint RowPoint(int32_t Slot, int32_t Row) const;
  // Empties the rows and the lists kept beside them.
  void ClearRows();
  // A row's text and every list kept beside it, in place; the scroll bar
  // takes the new count (lists that stay open after a choice).
  void RemoveRow(int32_t Row);
  // The item-use choices (dorv_form_item_choices.cpp). The profession
  // tool box: the profession chosen spends the box (bag-3 slot
  // FSourceSlot) and lists that profession's tools; a tool takes a tool in
  // hand, places a station tool, opens the composition window on its
  // category or (rows marked so) does nothing.
  void OnProfessionChosen(int32_t Row);
  void OnToolChosen(int32_t Row);
  // The advanced skills' lists: the resource chosen for exploring (row R,
  // with the tool held by the command menu) and the item chosen to restore.
  void ExploreResourceChoice(int32_t Row);
  void RestoreItemChoice(int32_t Row);
  // The gun chosen in the dialogue (Row = the gun's 1-based number): the
  // bullet window for it, unless neither the bags nor the gun hold a bullet.
  void GunLoadChoice(int32_t Row);
  // The equipment choice of the socket items: the hovered row's hint; the
  // chosen row confirmed, then 0xA3 21, the tag (item used), code,
  // durability and charges of the row's piece.
  void OnEquipHover(int32_t Row);
  void OnEquipChosen(int32_t Row);
  // The socket and exchange lists the inventory builds (their pieces in
  // ChoiceItems; a row below 1 or past the pieces does nothing): a socket
  // added by the item table's limit (58513: 9E 51) or by the equipment
  // grade's limit (37402: 31 B8), both refused at the limit with
  // "已经到该物品最大上限无法使用"; the piece exchanged (37395-37401: 31 B9
  // with the grade), a piece below its full charges refused with
  // "完整物品方可置换". The piece's code, durability and charges follow.
  void SocketChoiceAddByTable(int32_t Row);
  void SocketChoiceAddByGrade(int32_t Row);
  void EquipChoiceExchange(int32_t Row);
  // The hovered row (0-based): the item information panel of its RowValues
  // (unless it shows this row already); the sockets of the piece against
  // its limit beside the window (the frame picture ListTag).
  void ItemInfoHover(int32_t Row);
  void SocketListHover(int32_t Row);
  // The socket count and limit of the hovered piece beside the list.
  void DrawSocketHint(int32_t Sockets, int32_t Limit);
  // The guardian gods of the shrines by devotion (item 37284) and by level
  // (item 37338; a god at level 10 is refused); a row's value is its shrine.
  void ShowGodDevotion();
  void ShowGodLevel();
  // One row per content of the box's item row ("%sx%d", up to 15, ending at
  // the first code 0), then shown in Mode.
  void FillBoxItems(uint8_t Mode, uint16_t BoxItem);

  // The server list file's first 100 lines, line k as entry k + 1 (name
  // before the first "*", address up to the next one); false when no line
  // names a server.
  bool LoadServerList(const std::string& IniText);

  void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) override;
  void ShowList(int32_t ListMode) override;
  // In the scrolled mode the line height also sets the scroll bar's page
  // (the rows drawn stay as ShowList counted them); the text top is taken
  // in the fixed mode only.
  void SetLineHeight(int32_t Value) override;
  void SetTextTop(int32_t Value) override;
  void Close() override;
  int32_t Mode = 0;  // 1 fixed, 2 scrolled

  // The value a builder keeps for its choice operation (a bag slot, an item
  // code; -1 none); 0 after a reset.
  int32_t ListTag = 0;
  // The storage box the NPC storage window stores into (the box menu's
  // tag), sent after '1' 'y'.
  uint8_t FNpcByte = 0;
  // The window's own FTag (Twb_GrBasic's) is the value a choice leaves for
  // the answer of a later message: the nursery's 1 (visit) or 2 (take back)
  // that 191/67 reads as the child card's mode. Unlike ListTag, opening
  // another list does not reset it.
  // While RowsLocked is set, rows 1-10 whose LockedRows entry is set
  // cannot be chosen in mode 1; cleared by Close.
  uint8_t RowsLocked = 0;
  uint8_t LockedRows[10] = {};
  // 0 plain, 1 zone colouring (rows 3-4 red, 6-8 blue, with the note under
  // the rows), 2 the tab strip; ShowList clears it.
  uint8_t ExtraMode = 0;
  uint8_t SelectedTab = 0;   // 1-4 in the tab strip
  std::string TabListData;   // what the tabs are filled from
  // Called when a tab of the strip is chosen (SelectedTab already set).
  std::function<void()> FOnTabChosen;
  // Further values kept per row beside RowValues.
  std::vector<int32_t> RowValues2, RowValues3;
  // The item per row of the item choices (at most 500).
  std::vector<TListItemRef> RowItems;
  // The pieces the equipment, socket and exchange lists offer, in row order
  // (at most 500); kept until the next such list.
  std::vector<TListItemRef> ChoiceItems;
  // The item code per row of the book and material lists (at most 500).
  std::vector<uint16_t> RowCodes;
  // The delayed item information panel of the lists whose rows stand for
  // pieces (ItemHoverMode set by their builder, cleared by Close):
  // the pieces per row (at most 300), the hovered one (-1 none), when it
  // became hovered and whether its panel still waits for the delay.
  static constexpr int32_t MaxHoverItems = 300;
  static constexpr uint32_t HoverInfoDelayMs = 400;
  std::vector<TListItemRef> HoverItems;
  int32_t HoverItem = -1;
  uint32_t HoverSince = 0;
  uint8_t HoverInfoPending = 0;
  uint8_t ItemHoverMode = 0;
  TZov_ServerList ServerList[ServerListSize];
  // The item-use choices' memory: the profession chosen, the bag-3 slot of
  // the tool box used, a bag slot, and the code of the box being opened.
  int32_t FToolProfession = 0;
  int32_t FSourceSlot = 0;
  int32_t HoverRow = -1;  // 0-based row last reported to OnHover
  int32_t Chosen = -1;    // 1-based row last chosen
  TDorv_ScrollBar* ScrollBar = nullptr;
  // The close button (its click closes the list) and the two buttons the
  // list's Button1 and Button2 set up, placed and shown by ShowList.
  Twb_Button* CloseButton = nullptr;
  Twb_Button* Button1Control = nullptr;
  Twb_Button* Button2Control = nullptr;
  // The confession ranking's detail pop-up, made with the window and freed
  // with it; registered with the window manager when first shown.
  std::unique_ptr<TValentNotePop> NotePop;

private:
  // The buttons as Button1, Button2 and FCloseVisible set them up.
  void PlaceButtons();
  // Row (1-based) is shown and has an entry among the first Values of a
  // per-row list.
  bool HoldsRow(int32_t Row, size_t Values) const;
  // Row (1-based) still keeps Value: the list did not change under a
  // question about it.
  bool RowStillHolds(int32_t Row, int32_t Value) const;
  void ShowGodList(bool Devotion);
  // Item hover mode, once per frame: no piece row under the mouse drops
  // the hovered piece and the current pop-up; a piece hovered longer than
  // the delay gets its information panel at the mouse.
  void ShowHoveredItemInfo(Twb_MenuHandler& Handler, bool RowHovered);

public:

  // The player and sect lists (dorv_form_sect_lists.cpp). The row's player
  // (the whole row, or its first 16 bytes cleaned as a name) becomes the
  // private-chat target when the player directory holds him.
  void TalkToListedPlayer(int32_t Row) override;
  void TalkToNamedRow(int32_t Row) override;
  void TalkToPlayerNamed(const std::string& Name);
  // The sect storehouse (191/17): a click takes one piece of the row (18),
  // a right click asks how many (at most the row's count); the row shows
  // what is left and goes with the last piece. Hover: the item's panel.
  void TakeOneSectItem(int32_t Row) override;
  void AskSectItemCount(int32_t Row) override;
  void ShowSectItemInfo(int32_t Row) override;
  // The sect roll (191/8): "上线中" left of a hovered row of a member online.
  void MarkOnlineRow(int32_t Row) override;
  // Confirmed choices of the lists that stay open: the pardon (191/24, 15),
  // the trainee expelled ('*' service request, 185/47) and the expel vote
  // (191/43, 35; a row voted on or barred only tells so). OK sends and
  // removes the row (the vote raises its count); either answer gives the
  // list the modal state back.
  void AskPardon(int32_t Row) override;
  void AskExpelTrainee(int32_t Row) override;
  void AskExpelVote(int32_t Row) override;
  // The punishment list's OK (191/49): closes and confirms (5).
  void ConfirmPunishList() override;
  // The answers of those confirmations and of the storehouse's number input
  // (Count the row's count when asked, Text its item): a row gone or
  // changed meanwhile sends nothing.
  void ExpelTraineeAnswer(bool OK, int32_t Row, int32_t Id);
  void PardonAnswer(bool OK, int32_t Row, int32_t Id);
  void ExpelVoteAnswer(bool OK, int32_t Row, int32_t Id);
  void TakeSectItemCount(bool OK, int32_t Value, int32_t Row, const std::string& Text, int32_t Count);
  // The market ship's equipment list OK (ShipListRows.BuyShip); without
  // the ships' owner the list closes.
  void BuyShipClick() override;
  void RetakeModal() override;
  // The midwife's services (255/110): 1 the delivery (a pregnant woman
  // with the fees, in a team of at most two led by her husband), 2 the
  // nursery (255/116), 3 cancelling the pregnancy and 5 giving the own child
  // to the system (the guardian only), each after a confirmation, 4 the due
  // date. Refusals are notices and send nothing.
  void MidwifeChoice(int32_t Row) override;
  void CancelPregnancyAnswer(bool OK, int32_t Tag);
  // Hands on to the password confirmation, which sends the request.
  void GiveChildAnswer(bool OK, int32_t Tag);
  void ChildWorkChoice(int32_t Row) override;
  void BattleSupportChoice(int32_t Row) override;
  // The grown-up child to take back (255/117): one already fetched (its row
  // text "1") is named with "已被接回", another is asked for by its id.
  void FetchChildChoice(int32_t Row) override;
  // The medicine box's list (255/103, dorv_form_medicine_chest.cpp): a
  // click takes one herb of the row (152 153), a right click asks how many
  // (more than the box holds takes all); the row shows what the box will
  // hold and goes with the last herb. Hover: the item's panel.
  void TakeOneHerb(int32_t Row) override;
  void AskHerbCount(int32_t Row) override;
  void ShowHerbInfo(int32_t Row) override;
  // Sub-kinds 102 HerbBoxChoice, 106 SectGoodsChoice, 114 MonthsChoice,
  // 116 NurseryChoice, 121 WaistBagChoice; the other menus do nothing yet.
  void ChooseMenuRow(uint8_t SubKind, int32_t Row) override;
  // The nursery (255/116): rows 1 (visit a minor child) and 2 (take a
  // grown-up one back, refused while the own child is along) leave the row
  // in FTag and ask for the children; the answer (191/67) opens the child
  // card in that mode. Row 3 leaves the own child in the nursery.
  void NurseryChoice(int32_t Row);
  // The months the account's points become: row 1 one month, row 2 three.
  void MonthsChoice(int32_t Row);
  // The storage bag menu: ListTag := 1 (row 1, store) or 2 (take out),
  // then the storage bag's contents are asked for (152, 175); the answer
  // reads ListTag.
  void WaistBagChoice(int32_t Row);
  // The medicine box menu: row 1 the transfer window's medicine box deposit
  // (unless a transfer window exists); row 2 "药箱是空的" or the box's list.
  void HerbBoxChoice(int32_t Row);
  // The sect goods menu: row 1 the transfer window's storehouse deposit
  // (unless one exists); row 2 asks for the storehouse list (0xA1 19).
  void SectGoodsChoice(int32_t Row);
  // The master's menu (dorv_form_master.cpp): row 1 the teaching window,
  // row 2 the list of the taught arts, whose choice (TeachConditionChoice,
  // 1-based) opens the learning conditions of that art.
  // Rows 3 to 7: taking an apprentice picked on the map (refused until the
  // teaching is set up or while the relation's switch is off), the
  // apprentice list for a warning letter (4), taking one back (5) or
  // expelling (6, with a sect only from fame 2000), each leaving its
  // action in the command menu's ApprenticeAction; 7 shows the list alone.
  void OpenMasterMenu();
  void MasterMenuChoice(int32_t Row);
  void TeachConditionChoice(int32_t Row);
  void OpenApprenticeList(bool Choosing);
  void ApprenticeListChoice(int32_t Row);
  void TakeApprenticePick();
  // The master whose teaching is looked at: row 1 picks him on the map,
  // row 2 asks his name (a player online, not the own character); his
  // teaching and his arts are asked for.
  void FindMasterWayChoice(int32_t Row);
  void QueryMasterPick();
  void QueryMasterAnswer(bool OK, const std::string& Name);
  // The answer to a player asking to become our apprentice (the stage keeps
  // his id): yes or no to the server.
  void ApprenticeRequestAnswer(bool OK);
  void QueryMaster(int32_t Id);
  // Picks of the command menu's master commands: asking the picked
  // character to take the own one as apprentice (the same sect, unless
  // sectless), and studying with him (the same sect, a trainee only with
  // his master, in an inn, a town interior or a home; the own man stops
  // first; nothing while a study window is open or in a team).
  void AskMasterPick();
  void LearnFromMasterPick();

  // The address text of the server chosen for a server move, kept until the
  // password confirmation sends it and clears it.
  std::string MoveServerAddress;
  // A bag-3 slot waiting for the action of a cursor (composition, work), 0
  // none: each step of the automatic composition uses it first; the input
  // routing drops it when the action ends.
  int32_t FPendingSlot = 0;

  // The scroll bar's parts placed by a builder before ShowList (each of
  // the four numbers only when not 0, a picture only when named); every
  // change of an arrow makes the bar count its page afresh.
  void SetScrollUpButton(uint16_t Left, uint16_t Top, uint16_t Width, uint16_t Height,
                         const std::string& PictureName = std::string());
  void SetScrollDownButton(uint16_t Left, uint16_t Top, uint16_t Width, uint16_t Height,
                           const std::string& PictureName = std::string());
  void SetScrollThumb(uint16_t Left, uint16_t Top, uint16_t Width, uint16_t Height,
                      const std::string& PictureName = std::string());
  // Moves the up arrow by (DX, DY) and the down arrow by DX, and the rows
  // DY lower, so the list area starts lower while its bottom stays; nothing
  // when the up arrow would come to x 0 or less.
  void OffsetScrollBar(int16_t DX, int16_t DY);
  // The equipment choice (dorv_form_equip_choice.cpp): the pieces of the
  // four bags that pass the purpose's test, each a row with its piece in
  // ChoiceItems and its name, code, durability and charges in RowTexts,
  // RowValues..RowValues3, answered by the purpose's handler: 1 and 37419
  // repair (a whole piece "此物品良率完整,无须修复"; else 9F 39 and the
  // piece, then 1 or 2), 2 craft (ListTag3 the material code, ListTag4
  // the recipe), 37407-37414 inlay, 37415-37417 knock a stone out,
  // 37512-37515 refine (durability 18 or more "已达上限"). Another purpose
  // builds nothing.
  void ShowEquipChoice(int32_t Purpose);
  void EquipChoiceRepair(int32_t Row);
  void EquipChoiceCraft(int32_t Row);
  void EquipChoiceInlay(int32_t Row);
  void EquipChoiceRemoveStone(int32_t Row);
  void EquipChoiceRefine(int32_t Row);
  // The inlay list's hover: the stones set against the piece's limit beside
  // the window.
  void EquipChoiceSocketHover(int32_t Row);
  // The purpose of the open equipment choice; the material code and the
  // recipe of purpose 2.
  int32_t ListTag2 = 0;
  int32_t ListTag3 = 0;
  int32_t ListTag4 = 0;

  // The logistics-centre lists (dorv_form_logistics.cpp; the goods in the
  // stage controller's porter lists, the givers in the advanced skills):
  // a bank row (1-100) to put into the own centre, refused for categories
  // 9 and 12, and a row (1-500) of another player's centre to take, each
  // asking the quantity; a giver (1-20) offers to take his goods or to
  // drop his grant. The hovered row's item panel left of the window.
  void LogisticsDepositAmount(int32_t Row);
  void LogisticsWithdrawAmount(int32_t Row);
  void AccessGiverChoice(int32_t Row);
  void AccessGiverAction(int32_t Row);
  // StoredItemHover shows the storage box's piece as it is stored.
  void StoredItemHover(int32_t Row);


  // The own man's lights: one row "%s  %s" (name, remaining time) for each
  // of his three slots that can be drawn and has a named picture; the
  // light's id is kept per row. A chosen row asks whether to delete that
  // light; OK sends its deletion and closes the list.
  void FillLights();
  void OnLightChosen(int32_t Row);
  void OnLightDeleteAnswer(bool OK, int32_t Id);
  // The timed effects' rows (the names the effect records give).
  void FillEffects();
  // A row of the effect list: a name above 20 bytes is left out, one below
  // 15 bytes gets blanks up to 16; then the remaining time.
  void AddEffectRow(const std::string& Name, int64_t Milliseconds);

  // The medicine box's number answer (the row and herb asked about): at
  // most what the box holds is taken; a row gone meanwhile takes nothing.
  void TakeHerbCount(bool OK, int32_t Value, int32_t Row, int32_t Code);
  // The inner-force minimum of the child's battle help: above 0 up to the
  // own maximum is sent and kept, 0 does nothing, else "数量过多".
  void NeiliMinimumAnswer(bool OK, int32_t Value);
  // The own child's lists (dorv_form_errands.cpp): the guardian (191/64),
  // the errand list (255/111: a row's quantity asked for and checked
  // against the child's load, the errand sent with its route's start, the
  // quantities cleared) and the resources' place (255/120). Without an own
  // child the errand does nothing.
  void GuardianChoice(int32_t Row) override;
  void AskErrandCount(int32_t Row) override;
  void ErrandCountAnswer(bool OK, int32_t Value, int32_t Row, int32_t Code);
  void SendErrand() override;
  void ClearErrandCounts() override;
  void ResourceDestinationChoice(int32_t Row);
  // The ship offer left (181/107 Button2) and the reconnection warning's OK
  // (255/108): the list closes, the shipyard (ShipListRows.BackToShipyard)
  // or the special settings take the modal state back.
  void BackToShipyard() override;
  void AutoConnectWarningOk();
  // The card prize lists (dorv_form_card_prizes.cpp): the chosen prize's
  // confirmation, tagged by the list's base; OK hands the card and the
  // prize number to the top-up request.
  void ChoosePrize(uint8_t List, int32_t Row) override;
  void ConfirmPrize(uint8_t List, bool OK, int32_t Tag);
};

// The one shared list window, made with the core windows.
extern std::unique_ptr<TDorv_Form> Dorv_Form;

// The ship rows of the shared list window, answered by the ships' owner
// (travel, set by its InstallSeams): the harbour's consign menu (255/105),
// a market ship's equipment list OK and the shipyard taking the modal state
// back after it. Unset, there is no harbour or market: the menu does
// nothing and the list only closes.
struct TShipListRows {
  void (*MenuChoice)(TDorv_Form& W, int32_t Row) = nullptr;
  void (*BuyShip)(TDorv_Form& W) = nullptr;
  void (*BackToShipyard)() = nullptr;
};
extern TShipListRows ShipListRows;

// The strongbox's withdrawal rows of the shared list window (185/36),
// answered by the strongbox's owner (trade, set by its InstallSeams): a row
// opens the strongbox's code window for one piece, a right click asks how
// many first. Unset, there is no strongbox to open: the rows do nothing.
struct TStrongboxRows {
  void (*TakeChoice)(TDorv_Form& W, int32_t Row) = nullptr;
  void (*TakeAmount)(TDorv_Form& W, int32_t Row) = nullptr;
};
extern TStrongboxRows StrongboxRows;
