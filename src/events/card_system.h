#pragma once
// The card collection window (command 8031 and the use of a card item): the
// card sets of "dat\Hoxcard1.dat" with their progress, the cards of the
// selected set, the card items carried in bag 3, the set's reward and the
// bonus table of "dat\Hoxcard2.dat". A card joins its set and a completed
// set's reward is claimed through two requests; the progress comes back as
// the stage controller's card flags, read at every frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "items/wb_itemform.h"
#include "ui/wb_menu.h"

class Twb_Button;
class Twb_CloseButton;
class Twb_Editor;
class TDorv_ScrollBar;
class TScrollListBox;

struct TCardSetEntry {
  uint16_t SetId = 0;
  std::string Name;  // GB, up to 20 bytes
  uint16_t Cards[14] = {};  // slots 1-14; 0 unused
  uint16_t Reward1Code = 0;
  uint8_t Reward1Count = 0;
  uint16_t Reward2Code = 0;
  uint8_t Reward2Count = 0;
  uint32_t Money = 0;
  std::string Description;  // GB, up to 160 bytes
};
constexpr size_t CardSetRecordSize = 407;

struct TCardBonusRecord {
  uint16_t Unused = 0;
  uint16_t Sets = 0;  // completed sets that earn the bonus
  uint8_t Attribute1 = 0;
  uint16_t Value1 = 0;
  uint8_t Attribute2 = 0;  // 0 none
  uint16_t Value2 = 0;
};
constexpr size_t CardBonusRecordSize = 10;

// The two card files: a word, the count, the records. False when the bytes
// cannot hold the header or the declared records (checked before anything
// is kept). A set's short strings count at most their slot's width; a
// number that is no decimal or does not fit its field reads as 0.
bool ReadCardSets(const std::string& Bytes, std::vector<TCardSetEntry>& Sets);
bool ReadCardBonuses(const std::string& Bytes, std::vector<TCardBonusRecord>& Bonuses);
// The name of a bonus attribute 1-23, empty for any other byte.
std::string CardAttributeName(uint8_t Attribute);
// Whether Text contains Part, ASCII letters without regard to case,
// matching at character starts of the GB text.
bool ContainsIgnoringAsciiCase(const std::string& Text, const std::string& Part);

class TCard_System;

// A card cell: the 300 bag-card cells (FBagCard set), the 14 cards of the
// selected set and the 2 reward cells. Presses do nothing; a double click
// on a bag card asks to add it to the selected set.
class TCard_ItemImage : public TItemCellBase {
public:
  TCard_ItemImage(TCard_System* Window, bool BagCard);

  TCard_System* FWindow;
  uint16_t FCode = 0, FDurability = 0;
  uint8_t FCharges = 0;
  int32_t FDrawX = 0, FDrawY = 0;  // screen
  bool FBagCard;
  int32_t FFrame = -1;  // the frame picture drawn under the card, -1 none

  void Paint() override;
  // The icon; hovered within its 36 x 36 square, the item panel at once.
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t, int32_t, int32_t) override {}
  void RightMouseDown(uint8_t, int32_t, int32_t) override {}
  void DblClick() override;
  void AddCardAnswered(bool OK, int32_t Slot);
};

class TCard_System : public Twb_Form {
public:
  static constexpr int32_t BagCards = 300, SetSlots = 14, GridCells = 20, ListedTicks = 10;
  static constexpr uint16_t FirstCard = 16101, LastCard = 16500;
  enum TPage : uint8_t { BonusPage = 1, SetPage = 2 };

  // At (65, 37), 700 x 500, with the sets and bonuses read; the set page.
  TCard_System(std::vector<TCardSetEntry> Sets, std::vector<TCardBonusRecord> Bonuses);

  std::vector<TCardSetEntry> FSets;
  std::vector<TCardBonusRecord> FBonuses;
  std::vector<std::string> FBonusTexts;
  uint8_t FPage = SetPage;
  TScrollListBox* FSetList = nullptr;
  std::vector<int32_t> FLineSets;  // list line to set index
  TScrollListBox* FBonusList = nullptr;
  TCard_ItemImage* FBagCells[BagCards] = {};
  std::vector<TCard_ItemImage*> FBagOrder;  // display order
  TCard_ItemImage* FSetCells[SetSlots] = {};
  TCard_ItemImage* FRewardCells[2] = {};
  TDorv_ScrollBar* FBagScroll = nullptr;
  Twb_Editor* FSearchEditor = nullptr;
  Twb_Button *FClaimButton = nullptr, *FSortButton = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;
  TCard_ItemImage* FQuestionCell = nullptr;
  int32_t FPictures[12] = {};

  // Both files of the data folder: a missing set file leaves both empty, a
  // missing bonus file the bonuses; false for a file that cannot hold its
  // records.
  static bool LoadCardFiles(std::vector<TCardSetEntry>& Sets, std::vector<TCardBonusRecord>& Bonuses);
  void Open();
  void Close();
  void ListAllSets();
  std::string SetLineText(int32_t SetIndex) const;
  // The set of the selected line (line 0 for a selection out of range);
  // nullptr without lines.
  const TCardSetEntry* GetSelectedSet() const;
  int32_t CountCollected(int32_t SetIndex) const;
  int32_t CountCards(int32_t SetIndex) const;
  int32_t CountCompletedSets() const;
  void FillBagCards();
  void ShowSetsPage();
  void ShowBonusPage();
  void ClaimSetReward();
  void SearchSets();
  void SortBagCards();
  // The card flags of the stage controller, unset outside their ranges.
  static bool CardCollected(int32_t Number);
  static bool SetRewarded(int32_t SetId);

  void Paint() override {}
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t, int32_t, int32_t) override {}
};
extern std::unique_ptr<TCard_System> CardSystem;

// Command 8031 and the card items: a new window over the open one; none
// when a card file cannot hold its records.
void OpenCardSystem();
