#pragma once
// The list pop-ups: OpenServerListPopup sets the shared list and choice
// window up for one list kind (bounds, picture, title, headings, how rows
// are placed and coloured, what a click on a row does), parses the message
// body into rows and shows the window. Server messages pass their bodies on;
// feature windows and item uses call it with a body of their own or none.
//
// The list window belongs to the event subsystem, which installs it here as
// a TServerListWindow; what the lists read of the game (the player
// directory, the friend list, item names) comes through TServerListSources.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/wb_menu_type.h"

// The shared list and choice window as the pop-ups set it up. Setting the
// bounds while the window is hidden resets every property but the
// background picture to its default and empties the rows; while it is shown nothing happens, so a list that
// arrives then is appended to the open one.
class TServerListWindow {
public:
  virtual ~TServerListWindow() = default;

  // The window's own picture until a list names another; a list that names
  // none keeps the last one.
  std::string BackPicture = "cwugon2";
  std::string Title;
  TColor565 TitleColor = 31;
  int32_t TitleLeft = 0, TitleTop = 30;
  uint8_t LargeTitle = 0;
  std::string Header, Header2;
  TColor565 HeaderColor = 31, Header2Color = 31;
  int32_t HeaderLeft = 0, HeaderTop = 65, Header2Left = 0, Header2Top = 65;
  int32_t RowLeft = 0;            // 0 centres each row
  TColor565 RowColor = 31;
  uint8_t HoverHighlight = 1;
  // A left or right choice closes the window before its handler runs;
  // lists that stay open behind their follow-up dialogs clear them.
  uint8_t CloseOnChoose = 1;
  uint8_t CloseOnRightChoose = 1;
  // Set by ShowList, cleared by Close: the window is in use.
  bool Shown = false;
  int32_t LineHeight = 0;         // pixels between rows
  int32_t TextTop = 0;            // the first row below the window's top
  // Row handlers, with the 1-based row number.
  std::function<void(int32_t Row)> OnChoose, OnRightChoose, OnHover;
  // The rows shown and what goes with them. Rows come in through AddLine
  // alone, which holds the window to MaxRows rows (the safe box's whole
  // withdrawal list; more than anyone scrolls through) of at most
  // MaxRowBytes bytes each (more than the widest window shows): a list that
  // arrives while the window is open is appended until the window is full
  // and the rest is dropped. A builder keeps its values beside a row only
  // when AddLine took the row, so every row keeps its values.
  static constexpr size_t MaxRows = 5000;
  static constexpr size_t MaxRowBytes = 256;
  std::vector<std::string> Rows;    // the rows shown
  std::vector<int32_t> RowValues;      // one integer per row, so at most MaxRows
  std::vector<std::string> RowTexts; // further texts per row or per list
  // The OK, Cancel and close buttons: place, visibility, click.
  struct TButtonSetup {
    int32_t Left = 0, Top = 0;
    bool Visible = false;
    std::function<void()> OnClick;
  };
  TButtonSetup Button1, Button2;
  bool FCloseVisible = true;
  // The scroll bar's place and height when a kind moves it; Height 0 keeps
  // the window's.
  int32_t FBarLeft = 0, FBarTop = 0, FBarHeight = 0;

  // The properties to their defaults, no rows.
  void ResetLayout();
  // Appends a row, cut to MaxRowBytes at a character boundary; false, and
  // nothing appended, while the window holds MaxRows rows.
  bool AddLine(const std::string& Text);
  // Row spacing and the first row's place, set after ShowList (which lays
  // the rows out afresh); the window may refuse a text top in its
  // scrolled mode.
  virtual void SetLineHeight(int32_t Value) { LineHeight = Value; }
  virtual void SetTextTop(int32_t Value) { TextTop = Value; }

  // Bounds; a reset while hidden (ResetLayout), nothing while shown.
  virtual void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) = 0;
  // Mode 1 a fixed list, 2 a scrolled list: loads the picture, lays out the
  // rows, shows, focuses and makes the window modal; nothing while shown.
  virtual void ShowList(int32_t ListMode) = 0;
  virtual void Close() = 0;

  // Row handlers of the window's own subsystem.
  virtual void TalkToListedPlayer(int32_t Row) = 0;
  virtual void TalkToNamedRow(int32_t Row) = 0;
  virtual void TakeOneSectItem(int32_t Row) = 0;
  virtual void AskSectItemCount(int32_t Row) = 0;
  virtual void ShowSectItemInfo(int32_t Row) = 0;
  virtual void MarkOnlineRow(int32_t Row) = 0;
  virtual void AskPardon(int32_t Row) = 0;
  virtual void AskExpelTrainee(int32_t Row) = 0;
  virtual void AskExpelVote(int32_t Row) = 0;
  virtual void ConfirmPunishList() = 0;
  // OK of a market ship's equipment list: the ship is still the one
  // offered (its name asked for) or it was sold meanwhile.
  virtual void BuyShipClick() = 0;
  virtual void MidwifeChoice(int32_t Row) = 0;
  // 255/112: the work the own child is to do at the next clicked work place.
  virtual void ChildWorkChoice(int32_t Row) = 0;
  // 255/113: the own child's battle help (1 the pick-up list, 3 the
  // inner-force threshold).
  virtual void BattleSupportChoice(int32_t Row) = 0;
  virtual void FetchChildChoice(int32_t Row) = 0;
  // A prize of card list List (255/104 ... 137) chosen: its confirmation.
  virtual void ChoosePrize(uint8_t List, int32_t Row) = 0;
  virtual void TakeOneHerb(int32_t Row) = 0;
  virtual void AskHerbCount(int32_t Row) = 0;
  virtual void ShowHerbInfo(int32_t Row) = 0;
  // The other client menus' choices (kind 255, by sub-kind).
  virtual void ChooseMenuRow(uint8_t SubKind, int32_t Row) = 0;
  // The shown list window modal again after a dialog about one of its rows.
  virtual void RetakeModal() = 0;
  // The guardian chosen (191/64); the errand list (255/111): a row's
  // quantity asked for, the errand sent (Button1), the quantities cleared
  // (Button2); the ship offer left for the shipyard (181/107, Button2).
  // The list window implements them; a stand-in ignores them.
  virtual void GuardianChoice(int32_t) {}
  virtual void AskErrandCount(int32_t) {}
  virtual void SendErrand() {}
  virtual void ClearErrandCounts() {}
  virtual void BackToShipyard() {}

  // The requests whose answer is to open in another way: the consign
  // choice notes the ship family (ConsignPendingRequest) so that the sell
  // list coming back opens for consigning, which clears the list. At most
  // MaxPendingRequests, the oldest dropped.
  static constexpr size_t MaxPendingRequests = 8;
  static constexpr uint8_t ConsignPendingRequest = 156;
  std::vector<uint8_t> FPendingRequests;
  void NotePendingRequest(uint8_t Request);
};

// Installed by the event subsystem with the core windows; nullptr before.
extern TServerListWindow* ServerListWindow;

// What the lists read of the game; installed by the game side. An
// unassigned source knows nothing.
struct TServerListSources {
  // The player directory: a name of a game-master player id; any name.
  std::function<bool(const std::string& Name)> IsGameMasterName;
  std::function<bool(const std::string& Name)> KnowsName;
  // The name and sect title of a player id; false when unknown.
  std::function<bool(int32_t Id, std::string& Name, std::string& SectTitle)> PlayerById;
  std::function<std::vector<std::string>()> Friends;
  std::function<std::string(uint16_t Code)> ItemName;
  std::function<std::string(uint8_t Code)> ShipEquipmentName;
  // The own character is the sect's master or holds its officer post 4.
  std::function<bool()> IsSectStoreKeeper;
  // The own character's medicine chest: item code and count per slot.
  std::function<std::vector<std::pair<uint16_t, uint16_t>>()> MedicineChest;
  // The item codes the per-character settings list for buying, and an
  // item's full charges.
  std::function<std::vector<uint16_t>()> ListedItems;
  std::function<int32_t(uint16_t Code)> ItemFullCharges;
  // The command menu's pending sect command (1 warn, 2 cancel a warning,
  // 3 disciple, 4 successor; 0 none) and the answer (OK, name), which the
  // command menu acts on and which clears the pending command either way.
  std::function<uint8_t()> PendingSectCommand;
  std::function<void(uint8_t Command, bool OK, const std::string& Name)> SectCommandAnswer;
};
extern TServerListSources ServerListSources;

// Sets up and shows the list of Kind/SubKind from Body; unknown kinds and
// sub-kinds do nothing. Kind 181 acts only for sub-kind 107, kind 185 for
// 46 and 47. Parsing stops at the end of the body, keeping the rows read.
void OpenServerListPopup(uint8_t Kind, uint8_t SubKind, const std::string& Body);

// The feature windows the rows of the list kinds open: where a list's
// choice ends in a window a feature owns (the pet shop, the shop's list,
// the storage window), the list asks this table by its kind and row after
// its own checks. The window's owner registers the entry at the composition
// point (RegisterAllListKinds); the table is filled at its first use. A row
// nobody registered opens nothing. Registering a kind's row twice is an
// error.
class TListKindTable {
public:
  using Opener = std::function<void()>;

  // Raises Exception when Kind's Row already has an entry.
  void Register(uint8_t Kind, int32_t Row, const std::string& Name, Opener Open);
  // The folder recorded with every entry registered from now on.
  void SetOwner(const std::string& Folder) { FOwner = Folder; }

  // Opens the window of Kind's Row; false when none is registered.
  bool Open(uint8_t Kind, int32_t Row) const;

  // "<kind>/<row> <name> <owner>" lines, in registration order.
  std::vector<std::string> List() const;

private:
  struct TEntry {
    uint8_t Kind;
    int32_t Row;
    std::string Name, Owner;
    Opener Open;
  };
  const TEntry* Find(uint8_t Kind, int32_t Row) const;

  std::string FOwner;
  std::vector<TEntry> FEntries;
};

// The client's table, filled by RegisterAllListKinds at its first use.
const TListKindTable& ListKinds();

// Defined at the composition point: every owner's entries.
void RegisterAllListKinds(TListKindTable& Table);

namespace Pets { void RegisterListKinds(TListKindTable& Table); }   // src/pets
namespace Trade { void RegisterListKinds(TListKindTable& Table); }  // src/trade

// "%-Ns" and "%Ns" of the lists' row formats.
std::string PadRight(const std::string& Text, size_t Width);
std::string PadLeft(const std::string& Text, size_t Width);
