#pragma once
// The advanced life skills: the controller of the eleven trades (automatic
// work at resource objects, its results, exploring, worker authorisation,
// the tool and seed checks, practice and restoring, the equipment bonus
// totals and the per-tick step), the fixed work areas of the maps with
// their gathering timer and the farm plots; the alchemy stove's results. The
// stove's windows are in GoldStoveForm.h.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"

// One row of the restore list: a bag item that a restore tool can take back
// to its materials (item code 0 ends the list).
struct Rpelk_RestoreItem {
  int16_t ItemCode = 0;
  int16_t Durability = 0;
  int16_t Recipe = 0;
  uint8_t Charges = 0;
  std::string Name;  // GB
};

class Tpelk_HighLevelSkill {
public:
  // Work mode 1 and every other field cleared.
  Tpelk_HighLevelSkill();

  // --- Automatic work at resource objects -----------------------------------
  // 1 after creation and after every stop, 0 when a clicked resource
  // matches the tool in hand, 2 or 3 for seeds and other work items.
  uint8_t FWorkMode = 1;
  void SetWorkMode(uint8_t Mode) { FWorkMode = Mode; }
  // The express storage's permission mode: 1 grant, 2 revoke, 3 show the
  // list; set right after the storage's players are asked for, read by the
  // answer.
  uint8_t FDepositMode = 0;
  // The owl's last order (1-3 a search, 4 called back, 0 none yet): a map
  // arrival sends an owl that was out searching out again.
  uint8_t OwlOrder = 0;
  // The kind of the resource object being worked (1 wood, 2 fish, 3 ore, 4
  // the kind without busy state) and its id.
  uint8_t FResourceKind = 0;
  uint16_t FWorkArea = 0;
  // Action 1, 2 and 3 of the automatic work: the tool values go with the
  // kind and the resource id. Start makes the character busy (with a
  // notice) unless the kind is 4; stop ends the busy state, the work cursor
  // and the scene's automatic work.
  void StartAutoWork(uint8_t Kind, int32_t AreaId, uint8_t ToolCharges, int16_t ToolDurability,
                     int32_t Tool);
  void StepAutoWork(uint8_t Kind, int32_t AreaId, uint8_t ToolCharges, int16_t ToolDurability,
                    int32_t Tool);
  void StopAutoWork(uint8_t Kind, int32_t AreaId, uint8_t ToolCharges, int16_t ToolDurability,
                    int32_t Tool);
  // The work result (item code:2, count:1, grade:1, skill:1, level:1,
  // experience:4); a shorter body is dropped whole.
  void HandleWorkResult(const std::string& Body);
  // Enough energy to work: jing at least 30 - (strength + constitution) div 8.
  static bool HasWorkEnergy();
  // No work tool is held, or the screen point lies within the held tool's
  // reach of the own man's screen position (squared distances).
  static bool InWorkReach(int32_t MouseX, int32_t MouseY);
  // The tool belongs to the resource kind (1 wood, 2 fish, 3 ore).
  static bool ToolMatchesKind(uint16_t Tool, uint8_t Kind);
  // The first occupied bag-3 slot with the item: its durability and charges
  // (also kept as the held tool's); false when there is none.
  static bool FindToolInBag(uint16_t Item, int16_t& Durability, uint8_t& Charges);

  // --- The own character's high-skill records --------------------------------
  // The 0-based record with skill and grade, -1 none.
  static int FindRecord(uint8_t Skill, uint8_t Grade);
  // The rank 0-30 of a level that exploring and seeds use.
  static int32_t LevelRank(int32_t Level);
  // Exploring: the resources of the (skill, grade) table up to the rank of
  // its record, in the shared list.
  void ShowExploreList(uint8_t Skill, uint8_t Grade);
  // A seed of rank Index may be sown with the record (skill, grade).
  static bool HasSeedRank(int32_t Index, uint8_t Skill, uint8_t Grade);
  // The record of the skill at Level or above, of grade Grade (21-23 read
  // as 1-3; 20 and 24 take any grade).
  static bool HasHighSkillLevel(int32_t Grade, int32_t Skill, int32_t Level);
  // The trade record a tool needs (45201-45358).
  static bool HasToolSkill(uint16_t Code);
  // The trade mastery a tool of 45401-45440 needs.
  static bool HasToolMastery(uint16_t Code);
  // The (grade, skill) of a tool code: grade 4 any of 1-3, 90 and 91 the
  // repair groups; (0, 0) for codes the table does not list.
  static void ToolRecord(uint16_t Code, uint8_t& Grade, uint8_t& Skill);
  // Bag-3 counts the NPC dialogues and item use ask.
  static bool CountBag3Range56(uint8_t LimitKind);
  static int32_t CountBag3Item(uint16_t Code);
  static bool Bag3Range57Full();
  static uint16_t ReadWord(const std::string& Bytes);
  static int32_t ReadInt32(const std::string& Bytes);

  // Cursor picks: authorising another player at the own resource object
  // (held by the command menu) and inviting a player with the held item.
  void AuthoriseWorkerCallback();
  void InviteTargetCallback();

  // The 1-based record changed by the last result (0 none) and when; the
  // record the last book practice addressed.
  uint8_t FGainedSkill = 0;
  uint32_t FGainedStamp = 0;
  uint8_t FWorkSkillSlot = 0;
  uint8_t FInviteSent = 0, FInviteSelf = 0;

  // --- The per-tick step ---------------------------------------------------
  // Porter storing, practice repeat, the item-in-use notice, the pill end
  // requests and the end of timed effects.
  void Tick();
  // The porter's automatic storing: three goods (the porter window fills
  // them), the destination (0 none, 1 the bank, 2 the safe-deposit box) and
  // the start of his rounds (0 off). The safe-deposit box is rented, and
  // the porter's hire was offered.
  struct TPorterSlot {
    int16_t ItemId = 0;
    int16_t Durability = 0;
    uint8_t Charges = 0;
  };
  TPorterSlot FPorterSlots[3];
  uint8_t FPorterTarget = 0;
  uint32_t FPorterStart = 0;
  uint8_t FHasStrongBox = 0;
  uint8_t FPorterOffered = 0;
  // The pills 1-4: the tick they were taken, 0 while not active. The end
  // request repeats each tick until the server clears the stamp.
  uint32_t FPillSlots[4] = {};
  uint8_t FPillCounts[3] = {};  // pieces eaten of 28219-28221
  // The seventeen timed-effect records: values A, B, C and the start tick
  // (0 while not active); record 13 ends at a date-time instead.
  struct TEffectItemSlot {
    int16_t ItemCode = 0;
    int16_t Durability = 0;
    uint8_t Charges = 0;
    uint32_t StartTick = 0;
  };
  static constexpr int EffectItemSlotCount = 17;
  TEffectItemSlot FEffectItemSlots[EffectItemSlotCount];
  double FEffectExpiry = 0;  // record 13's end, a date-time
  // The duration of timed-effect record 1-17 in ms (0 for record 13).
  static uint32_t EffectDuration(int Record);
  // The notice of defence pill 1-4 or timed-effect record 1-17 starting
  // (Start) or ending, and the name of token 1 or 2; empty outside.
  static std::string PillNotice(int Pill, bool Start);
  static std::string EffectNotice(int Record, bool Start);
  static std::string TokenName(int Token);

  // --- Practice and restoring -----------------------------------------------
  // The tick of the last practice request, 0 while no practice runs; the
  // mode (0 book practice, 1 alchemy, 2 skill practice or practice item),
  // which the chat window's status line shows the skill of; the skill
  // practice's index 0-10 and kind (0 basic, 1 advanced); the practice
  // item's code (0 for a skill practice).
  uint32_t FPracticeTime = 0;
  uint8_t FPracticeMode = 0;
  uint8_t FPracticeIndex = 0, FPracticeKind = 0;
  uint16_t FPracticeItem = 0;
  void StartBookPractice(uint16_t Code);
  void StartSkillPractice(uint16_t Code);
  bool CheckSkillPracticeItem(uint16_t Code);
  void StartPracticeItem(uint16_t Code);
  bool CheckPracticeItem(uint16_t Code);
  // Book codes 58679-58900 as (skill, grade, book level 1-10); false for
  // other codes.
  static bool BookRecord(uint16_t Code, uint8_t& Skill, uint8_t& Grade, int32_t& Level);
  // Practice items 63182-63511: the 0-based trade and the tier (1-10);
  // false for other codes.
  static bool PracticeItemTrade(uint16_t Code, int& Trade, int& Tier);
  // The practice result (item:2, value:2, count:1, then optionally grade,
  // skill, level:1 and experience:4); shorter than 5 bytes is dropped.
  void HandlePracticeResult(const std::string& Body);
  // The restore list of a restore tool, shown in the shared list.
  void ShowRestoreList(uint16_t Tool, uint16_t Key, uint8_t Bag);
  static constexpr int RestoreListSize = 501;
  // The book list of the binding and canon items: 1 secret manuals, 2
  // canons (0 none yet), and the item code of each row (at most 245).
  static constexpr int BookCodeCount = 245;
  uint8_t FBookMode = 0;
  std::vector<uint16_t> FBookCodes;
  std::vector<Rpelk_RestoreItem> FRestoreList;
  uint16_t FRestoreRow = 0;

  // --- Equipment bonus totals -------------------------------------------------
  enum TBonus {
    SunAttack, SunDefence, MoonAttack, MoonDefence, StarAttack, StarDefence, Total47, Total48,
    IceAttack, IceDefence, BonusCount
  };
  int32_t FBonus[BonusCount] = {};
  // Sun, moon, star and ice boost bytes.
  uint8_t FDefenceBoosts[4] = {};
  void SumEquipBonuses(uint8_t Subtract = 0);
  void AddEnhancementBonuses(uint16_t Item, uint16_t Word, uint8_t Subtract);
  void AddArtAndPillBonuses();
  void SumIceBonuses();
  // Pairs of (index 1-4, value); other indexes are skipped.
  void SetDefenceBoosts(const std::string& Pairs);
  static int32_t ArtBonusByLevel(uint16_t Art);
  // What a battle adds to the shown values only (the totals stay): the own
  // fighter's placed formation of art 4127 raises the armour strength, of
  // 4128 each of the three defences, of 4130 the weapon strength, by the
  // art's level bonus and the formation byte the server sends with it.
  struct TShownExtras {
    int32_t Weapon = 0, Armour = 0, Defence = 0;
  };
  static TShownExtras BattleShownExtras();
  // The totals in the inventory window.
  void DrawBonusTotals(int32_t X, int32_t Y, uint8_t Compact, uint8_t Layout);

  // --- Further state other features keep here ---------------------------------
  // While non-zero creatures think 600 ms sooner and notice after 300 ms.
  int32_t FEncounterSwitch = 0;
  // The alchemy chain: runs still to make and the product's item code;
  // further on the servant and the chosen option 1-6. They outlive the
  // stove window.
  int32_t FStoveRemaining = 0;
  int32_t FStoveProduct = 0;
  // Who may be chosen for the advanced life skills: mode 1 the friends,
  // otherwise the five authorised players held here (empty: none).
  uint8_t FAuthMode = 0;
  std::string FAuthNames[5];
  uint8_t FWorkTimer = 0;     // a work timer runs
  uint8_t FTimerState = 0;    // its state byte
  uint8_t FMode = 0;          // 1 or 2 with its three entries
  // The light bonuses of the items 58396, 58397, 58398 and 37147.
  int32_t FLightBonus[4] = {};
  uint8_t FProficiencyBonus = 0;  // 1-4 while an item doubles proficiency
  void StopWorkTimer() { FWorkTimer = 0; }
  // The inventory's opening resets the advanced-skill state twice. Which
  // of its values the reset clears is not known, so it changes nothing.
  void ResetAdvancedState() {}
  // The light bonus slot of an item (0..3), -1 for other items.
  static int LightBonusSlot(uint16_t Item);
  // The day flags of the French bread and the mineral water: satiety,
  // thirst do not fall in the recovery step while set, and a chat line
  // costs no thirst under the water's; the server's end of the day clears
  // them.
  uint8_t FBreadFlag = 0, FWaterFlag = 0;
  // The lasting item taken into use (GB name), asked by 58372-58383, and
  // the tick it was taken or last reminded of: 0 while none is in use.
  std::string FBuffItemName;
  uint32_t FBuffItemOn = 0;
  uint8_t FServantHired = 0;
  uint8_t FStoveOption = 0;
  // Life-skill training may go past level 70 up to 99.
  uint8_t FTrainHigh = 0;

  // --- The logistics centre ------------------------------------------------------
  // The quantity of the transfer under way, set when the player enters it
  // and taken off the chosen row when the server confirms the transfer.
  uint16_t FMoveQuantity = 0;
  // The bank's goods that may go into the own logistics centre (up to 100
  // rows) and another player's logistics centre (up to 500 rows) with that
  // player's id; the row chosen in them is the stage's StoredRow.
  struct TStorageEntry {
    std::string Name;  // GB
    int32_t Count = 0;
    uint16_t ItemCode = 0, ItemKey = 0;
  };
  std::vector<TStorageEntry> FBankItems, FOtherLogisticsItems;
  uint32_t FLogisticsOwnerId = 0;
  // The players who let the player into their logistics centres (at most
  // 20 names of up to 16 bytes) and the five the player let into his own.
  static constexpr size_t MaxAuthorisers = 20, LogisticsUserCount = 5;
  std::vector<std::string> FAuthorisers;
  std::string FLogisticsUsers[LogisticsUserCount];
};
extern std::unique_ptr<Tpelk_HighLevelSkill> HighLevelSkill;

// One of the nine equipment slots holds item 23062.
bool HasItem23062Equipped();
// An alchemy product came (189/36): added to the bags Count times; the
// servant's money is tested or a run counted off, and the chain goes on or
// stops; the notice of the product (item 0: the run failed).
void HandleGoldStoveResult(uint16_t Code, uint16_t Key, uint8_t Charges, uint8_t Count);

// A farm plot: the seed or crop (0 empty), the growth stage (0
// empty, 1 sown, 2-5 growing) and the stage timer in ms.
struct TFarmPlot {
  uint16_t Item = 0;
  uint8_t Stage = 0;
  uint32_t Timer = 0;
};

// The fixed wood, fishing and mining areas of the maps, their gathering
// timer, and the twenty farm plots.
class TMirt_Work {
public:
  // Kind and area -1, timers 0, flags and plots cleared, the rectangles of
  // the three groups filled.
  TMirt_Work();

  static constexpr int32_t GroupSizes[3] = {57, 53, 60};
  static constexpr int32_t MaxAreas = 60;
  static constexpr int32_t PlotCount = 20;

  // The area of the group of Type (1 wood, 2 fish, 3 ore) under the map
  // point among the current map's areas; type 4 the own character's plot.
  // -1 none.
  int32_t FindWorkArea(int32_t X, int32_t Y, int32_t Type) const;
  // Starts work at the map point with the tool; true when a request went.
  bool StartWork(int32_t X, int32_t Y, uint8_t Charges, int16_t Durability, uint16_t Tool);
  // The gathering step every 8 s of accumulated time while the work cursor
  // is on; the own plot's growth on a farm plot.
  void WorkTick(uint16_t Tool, int16_t Durability, uint8_t Charges);
  // One step of the work without looking at the cursor: the work left for
  // a mini-game goes on while the game's cursor shows.
  void AdvanceWork(uint16_t Tool, int16_t Durability, uint8_t Charges);
  void StopWork();
  // Other plots grow between the server's messages.
  void PlotTick();
  // The own plot grows under the hoe and is harvested at the end.
  void OwnPlotTick(uint16_t Tool, int16_t Durability, uint8_t Charges);
  void SetAreaFlag(int32_t Group, int32_t Area, uint16_t Value);
  void SetAreaWorker(int32_t Worker, int32_t Plot, uint16_t Item);
  void MarkAreaDone(int32_t Plot);
  void SetAreaState(int32_t Plot, uint8_t Stage);
  void SetPlot(int32_t Plot, uint8_t Stage, uint16_t Item, uint8_t Seconds);
  void ResetWorkKind();
  // Gathered goods: to the automatic handling or to the bags; the life
  // skill's level and experience in any case.
  void HandleGatherResult(uint16_t Item, uint8_t Count, int32_t Experience, uint8_t Level,
                          uint8_t Skill);
  // The tool kind of an item: 1 axe, 2 rod, 3 pick, 4 seed, 5 hoe, 0 other.
  static int32_t ToolKind(uint16_t Item);
  static bool HasWorkEnergy();
  // The availability flag of area Number of group Kind (1-3); 0 outside.
  uint8_t AreaState(int32_t Kind, int32_t Number) const;

  uint32_t FWorkStart = 0, FWorkCarry = 0;
  uint32_t FPlotLast = 0, FPlotCarry = 0;
  int32_t FWorkKind = -1;  // 1 wood, 2 fish, 3 ore, 4 farm plot; -1 none
  int32_t FWorkArea = -1;
  // Groups 1-3, areas 1..size at index area - 1 (map pixels).
  TRect FRects[3][MaxAreas] = {};
  uint8_t FAreaFlags[3][MaxAreas] = {};
  TFarmPlot FFarmPlots[PlotCount];  // plots 1-20
  uint8_t FMasterArea = 0;          // mining area 59 open without the skill
  // The gathering work runs in a resumed activity.
  uint8_t FWorking = 0;
  // The table of 20 work areas; a set flag marks the area (the hoe rule).
  static constexpr int32_t MarkedAreaCount = 20;
  uint8_t FMarkedAreas[MarkedAreaCount] = {};
};
extern std::unique_ptr<TMirt_Work> MirtWork;
