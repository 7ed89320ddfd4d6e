#pragma once
// The player's own character.
//
// Least form until the own-character subsystem is built: the character id
// that names the per-character files, the game-master flag (set by the world
// entry; it enables the game-master report and overlay of the main timer),
// the waist bag, the shortcut slots and the lists synchronised with the
// server.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "role/wb_role_records.h"
#include "role/wb_role_type.h"
#include "shell/tables/role_sync_info.h"

class Twb_Mem8bit;
enum class TStallVariant : uint8_t;
class KTime;
struct TResumeActivity;

// Whether two slots of a bag sort change places: the first is empty or
// busy (state 17), or the second holds a smaller id.
bool BagSortNeedsSwap(uint16_t First, uint16_t Second, uint8_t FirstState);
// 1 once a ball-card trade was accepted; the card list then opens the trade
// window.
extern uint8_t BallCardTradeMode;

class Twb_Role {
public:
  Twb_Role();
  ~Twb_Role();
  Twb_Role(const Twb_Role&) = delete;
  Twb_Role& operator=(const Twb_Role&) = delete;
  static constexpr int WaistBagPlaces = 7;
  static constexpr int ShortcutSlots = 8;
  static constexpr int BagCount = 5;
  static constexpr int BagPlaces = 515;
  static constexpr int ArtCount = 50;
  static constexpr int ReadiedArtCount = 15;
  static constexpr int BasicSkillCount = 15;
  static constexpr int LifeSkillCount = 11;
  static constexpr int HighSkillCount = 16;
  static constexpr int StateCount = 28;
  static constexpr int EquipSlots = 9;
  static constexpr int ChestEntries = 65;

  // --- Bags ------------------------------------------------------------------

  // The bag 1-5 that holds items of this item-table kind (the first of
  // IsBag1ItemKind .. IsBag5ItemKind that holds); 0 none.
  static int BagOfKind(uint8_t Kind);
  // The bag of an item code by its item-table row; 0 none.
  static int BagOfItem(uint16_t Code);
  // The 515 slots of bag 1-5; null for another number.
  TBagSlot* GetBag(int Bag);
  const TBagSlot* GetBag(int Bag) const;
  // The used length of bag 1-5, 0 for another number: a scan of the bag
  // walks slots 0 to length - 1. Removals leave holes below it, so the
  // number of pieces held is no bound for a scan.
  int32_t BagLength(int Bag) const;

  // Adds a piece to the bag of its kind (the first hole, else at the top);
  // false when 515 pieces are carried, the item has no bag, or a gun of
  // special kind 1 comes while an equipment change waits.
  bool AddItem(uint16_t Id, uint16_t Durability, uint8_t Charges, uint8_t State);
  // Adds up to Count such pieces, stopping at the first one refused: a
  // refused piece leaves the role as it was and every later one would be
  // refused for the same reason, so a count the server sets to tens of
  // thousands costs one refusal. Answers the pieces added.
  int AddItems(uint16_t Id, uint16_t Durability, uint8_t Charges, uint8_t State, int Count);
  // Removes the first piece of the item's bag with this id, durability,
  // charges and state; false when there is none. A piece on the shortcut bar
  // of a tracked id leaves the bar too.
  bool RemoveItem(uint16_t Id, uint16_t Durability, uint8_t Charges, uint8_t State);
  // Removes up to Count such pieces (48036 keeps its bar entry).
  void RemoveItems(uint16_t Id, uint16_t Durability, uint8_t Charges, uint8_t State, int Count);
  // Removes up to Count pieces of Id in State, whatever their durability
  // and charges; no shortcut handling.
  void RemoveItemsInState(uint16_t Id, uint8_t State, int Count);
  // Sets the first such piece in State back to free (bit 7 kept).
  bool ReleaseItem(uint16_t Id, uint16_t Durability, uint8_t Charges, uint8_t State);
  // Sets the first free such piece to State (bit 7 kept); false when
  // there is none.
  bool HoldItem(uint16_t Id, uint16_t Durability, uint8_t Charges, uint8_t State);
  // Empties a slot of bags 1-4 holding a free piece.
  void DeleteSlotItem(int Bag, int Place);
  // Overwrites a slot of bags 1-4 in an exchange (Id 0 empties it).
  void SetSlotItem(int Bag, uint16_t Id, uint16_t Durability, uint8_t Charges, int Place);
  // Removes every piece of an item category from the places of Mask (1, 2,
  // 4, 8, 32 bags 1-5; 16 the waist bag; 64 the equipment; 128 the shortcut
  // bar); with bit 0 of Flags only pieces of the own sect.
  void RemoveItemsByCategory(uint8_t Mask, uint8_t Category, uint8_t Flags);
  // The open NPC shop buys every such piece at Price.
  void SetItemStorePrice(uint16_t Id, uint16_t Durability, uint8_t Charges, int32_t Price);
  // A piece in a state below 16 that is no escort goods.
  bool IsSlotUsable(int Bag, int Place) const;
  // A store-priced piece in a state below 16 (bag 3: kinds up to 39).
  bool IsSlotPriced(int Bag, int Place) const;
  // The escort goods of the bag rules, which lock their slot and which
  // HasEscortGoods looks for: in bag 3 47037-47072, 47085-47090,
  // 47115-47138 and 47147-47160 (not the delivery jobs' escort good 47161,
  // which stays usable), in bag 5 the delivery jobs' employer protection.
  static bool IsEscortGoods(int Bag, uint16_t Code);
  int CountItem(uint16_t Id) const;
  // The pieces of Code in its bag in a state this test counts (0 or 20; 2 in
  // bags 1 and 2; 4 in bag 3) plus the equipment slots holding it, compared
  // with Count (0 >=, 1 <, 2 =, 3 <>). FullCharges counts only pieces whose
  // charges are the item's full count.
  bool CompareItemCount(uint16_t Code, int32_t Comparison, int32_t Count,
                        bool FullCharges = false) const;
  // The pieces CompareItemCount compares.
  int32_t CountComparedItems(uint16_t Code, bool FullCharges) const;
  // Pieces of Id on the shortcut bar (state 20).
  int CountShortcutItem(uint16_t Id) const;
  // Ends the own drop (state 19): done, the piece goes (a free one when
  // none waits); not done, it is free again.
  void SettlePendingPlace(uint16_t Id, uint16_t Durability, uint8_t Charges, bool Done);
  // Ends a pending pick-up (state 3): kept, the piece is free; else it goes.
  void SettlePendingPickUp(uint16_t Id, uint16_t Durability, uint8_t Charges, bool Kept);
  // The last stall item asked for.
  int32_t FStallViewOwner = 0;
  uint8_t FStallViewSlot = 0;

  TBagSlot FBag1[BagPlaces];  // item kinds 0-9
  TBagSlot FBag2[BagPlaces];  // kinds 10-17
  TBagSlot FBag3[BagPlaces];  // kinds 18-33, 35-39, 44, 46, 47
  TBagSlot FBag4[BagPlaces];  // kinds 34 and 45
  TBagSlot FBag5[BagPlaces];  // kinds 40-43 and 50; charges are uses or time
  int32_t FItemCount = 0;     // pieces held in all five bags
  // Pieces held in bag 1 to bag 5 (index 0 to 4), and each bag's used
  // length: slots 0 to top - 1 are scanned.
  int32_t FBagItemCount[BagCount] = {};
  int32_t FBagTop[BagCount] = {};
  // Occupied slots in a usable state plus the occupied equipment slots.
  int32_t CountUsedSlots(uint8_t LeaveOutBag5) const;
  // Pieces in the five bags (or bags 1-4) plus the occupied equipment slots.
  int32_t CountAllItems() const;
  int32_t CountItemsButBag5() const;
  // Free pieces of the code in its bag: state 0 (bag 3 also 4); bag 5 none.
  int32_t CountFreeItem(uint16_t Code) const;
  int32_t CountFreeItemsLike(uint16_t Code, uint16_t Durability, uint8_t Charges) const;
  int32_t CountFreeItemsWithCharges(uint16_t Code, uint8_t Charges) const;
  // Charges of the first bag-5 piece of the code; 0 none.
  int32_t GetItemCharges(uint16_t Code) const;
  // The code of the first bag piece (bags 1 to 5 in order) whose item is on
  // the encounter-charm list (listed_bag_items.def); 0 none.
  uint16_t FindListedBagItem() const;
  // Wear of the first bag-3 (else bag-5) piece: its charges over the item's
  // full charges above 0.66 give 0 (fresh), above 0.33 1, else 2 (nearly
  // used up); an item without full charges never wears and answers 0; -1
  // when neither bag holds it. The escort follower's name takes its colour.
  int32_t GetItemWearLevel(uint16_t Code) const;
  // The code of the first bodyguard contract, mercenary contract or pet
  // piece when it has charges left, else 0.
  uint16_t FindBodyguardItem() const;
  uint16_t FindMercenaryItem() const;
  uint16_t FindPetItem() const;
  // The item of a pet kind 52001-52019; -1 for other kinds.
  static int32_t GetPetItemOfKind(int32_t PetKind);
  // Gender, martial-art and basic-skill requirements of the item.
  bool MeetsItemRequirements(uint16_t Code) const;
  // Clears the store-price mark (bit 7) of every used slot.
  void ClearStorePriceMarks();
  // Adds Change pieces (state 0, full charges) or removes -Change free ones.
  void AdjustItemCount(uint16_t Code, int32_t Change, uint16_t Durability);
  // Where a dropped piece lands: the own man's position, each coordinate
  // moved by a random -10..+9; false without an own man.
  static bool RandomDropPoint(int32_t& X, int32_t& Y);
  // A picked-up piece waits for the server in state 3.
  bool AddPickedUpItem(uint16_t Code, uint16_t Durability, uint8_t Charges);
  // The item-use result: the charges of the matching piece (and the held
  // work item, and its shortcut entry) become NewCharges.
  void SetPieceCharges(uint16_t Code, uint16_t Durability, uint8_t NewCharges, uint8_t OldCharges);
  void SetShortcutCharges(uint16_t Code, uint16_t Durability, uint8_t NewCharges, uint8_t OldCharges);
  // The weapon, else the first matching piece of the item's bag, takes the
  // new durability.
  void SetPieceDurability(uint16_t Code, uint16_t Durability, uint16_t NewDurability, uint8_t Charges);
  // A point next to the own man (the drop point), never below 0.
  void GetNearbyPoint(uint16_t& X, uint16_t& Y) const;

  // --- Equipment ------------------------------------------------------------
  // Equipment slots 1..9 (0 unused; 6 is the weapon), the extra slots from
  // 10 on, the item waiting in the pending slot.
  TEquipSlot FEquipment[EquipSlots + 1];
  // A put-on request for a piece of bag 1 or 2 (the rules of the
  // situation first); the slot's piece becomes pending (state 18) and the
  // old one goes to the bag place in state 2.
  void Equip(uint8_t Slot, int Bag, int Place);
  // The server's answers: a confirmed piece, a refused put-on (the pending
  // piece back to the bags), a sect weapon put on by the server, a confirmed
  // take-off, a take-off order (10-13, 21-29).
  void SettleEquip(uint8_t Slot, uint16_t Id, uint16_t Durability, uint8_t Charges);
  void ReturnPendingEquipment(uint16_t Id, uint16_t Durability, uint8_t Charges);
  void ForceEquip(uint16_t Id, uint16_t Durability, uint8_t Slot, uint8_t Charges);
  void SettleUnequip(uint8_t Slot);
  void ApplyUnequipOrder(uint8_t Order);
  // A worn piece the server says is gone: the take-off is sent, the piece
  // not returned; true when done.
  bool TakeOffEquippedItem(uint16_t Id, uint16_t Durability, uint8_t Charges);
  void RemoveHandWeapons();
  void RemoveSectWeapons();
  static bool IsSectWeapon(int32_t ItemId);
  // The guns that take bullets, 14901-14908 (a few of the firearms of
  // battle/battle_ids.h's IsGun), and the shots loaded in one: bits 2-7 of
  // its durability's low byte; it is loaded while that is not 0.
  static bool IsBulletGun(int32_t ItemId);
  static int32_t LoadedShots(uint16_t Durability);
  // The three fixed lists of pieces that shine in tournaments.
  static bool IsTournamentBannedListItem(int32_t ItemId);
  static bool IsTournamentBannedItem(int32_t ItemId);
  // The own sect is one of the contest sects and the item no sect weapon.
  bool IsSectContestBanned(int32_t ItemId) const;
  // At battle start: unreadies the arts of other sects.
  void CheckReadiedArtsForSect();
  // All seven pieces of suit 1 or 2 are worn.
  bool WearsFullSuit(int32_t Suit) const;

  // --- Values ---------------------------------------------------------------
  uint16_t FJing = 0, FMaxJing = 0, FShen = 0, FMaxShen = 0;
  int32_t FQi = 0, FMaxQi = 0, FNeili = 0, FMaxNeili = 0;
  uint32_t FMoney = 0;
  uint8_t FTimedEffect[5] = {};  // kind, start on the tick clock (32 bits)
  uint8_t FVitalState = 0;  // the state byte of message 99
  int32_t FPracticeValue = 0;
  int16_t FStates[StateCount] = {};  // status values 0-27, non-zero active
  // Values the contest messages keep as they come: the own triple (169/94)
  // and the famous-role slots 1-5 (169/214).
  struct TOwnTriple {
    uint16_t First = 0, Second = 0;
    uint8_t Third = 0;
  } FOwnTriple;
  struct TFamousSlot {
    std::string Text;
    uint16_t Value = 0;
  };
  TFamousSlot rAltarFamous2[5];

  // --- Attribute codes --------------------------------------------------------
  // A value the server sent by attribute code: stored when in the code's
  // range (else a range error), with the side effects of codes 22, 27, 40.
  void UpdateAttribute(uint8_t Code, int64_t Value);
  // Stores a value by attribute key (keys 120-125, 130-133, 144-145 and
  // 155-162 reach codes 110-129); no side effects.
  void SetAttribute(int32_t Key, int64_t Value);
  // Compares the value of an attribute key as a signed 64-bit number
  // (0 >=, 1 <, 2 =, 3 <>); unknown codes answer false.
  bool CompareAttribute(int32_t Key, int32_t Comparison, int64_t Value) const;
  // An art not learned is less than and unequal to every level.
  bool CompareSkillLevel(uint16_t ArtId, int32_t Comparison, int32_t Level) const;
  static int MapSkillAttributeKey(int32_t Key);

  // --- State messages -----------------------------------------------------------
  // The item list and attribute block of message 29 (the bags emptied first).
  void LoadFullState(const std::string& Record);
  // The world entry: item list, nine equipment records, attribute block and
  // the world-entry tail (the basic record already cut out).
  void LoadEnterState(const std::string& Record);
  // Message 159: the own man's 50-byte basic record and the attribute block.
  void LoadNamedState(const std::string& Body);
  // Message 114: kind 62 a status, kind 85 a readied art.
  void SetStatusValue(uint8_t Kind, uint8_t Index, int64_t Value);
  // Message 118: table 100 basic skills, 181 learned arts, 190 life skills.
  void SetSkillValue(uint8_t Table, uint8_t Index, uint8_t Part, int64_t Value);
  // Message 104: the study result, five decimal numbers each followed by
  // "@" (art id, level, experience, learning points, jing); unless Quiet a
  // notice tells the art and the jing left. A text of another form changes
  // nothing.
  void ApplyStudyResult(const std::string& Text, bool Quiet);
  // Message 147: an equipped piece (or one that came off) wears.
  void WearEquipment(uint16_t Code, uint16_t Durability, uint8_t NewCharges, uint8_t OldCharges);
  // Message 138/1: a day passes for the carried goods.
  void WearCarriedItems();
  // Message 20/4: bag-4 and bag-5 pieces lose Units charges.
  void AgeCarriedItems(int32_t Units);
  // Message 138/2: one step of natural recovery.
  void RecoveryStep();

  uint16_t GetOrgId() const;
  uint16_t GetPartyId() const;
  void SetSectId(uint16_t Id);
  void SetOrgId(uint16_t Id);
  void SetPartyId(uint16_t Id);

  // --- Bag queries ----------------------------------------------------------
  uint16_t GetMaxLoad() const;
  int32_t GetLoad() const;
  // Removes the gaps of the five bags; shortcut links of moved pieces follow.
  void CompactBags();
  // Empties the bags, counts, tops, shortcut bar and equipment.
  void ClearAllItems();
  // Lowers the charges of every bar entry of the piece (charges 1 or 0
  // empties the entry).
  void ConsumeShortcutEntry(uint16_t Code, uint16_t Durability, uint8_t Charges);
  // True at most five times per 1000 ms of the tick clock.
  bool ThrottleAction();
  // 1 when bag 5 holds 50060, 2 when it holds 50521 (the first met), else 0.
  uint8_t GetSideMark() const;
  // The best life skill as a badge byte (0 below level 10).
  uint8_t GetCraftBadge() const;
  // Sets the pools to their maxima and clears every status but 17.
  void RestorePools();

  // Attributes the martial-art rules read, by attribute code.
  uint8_t FStrength = 0;      // 30 臂力
  uint8_t FCourage = 0;       // 31 胆识
  uint8_t FInsight = 0;       // 32 悟性
  uint8_t FFortune = 0;       // 33 福缘
  uint8_t FComposure = 0;     // 34 定力
  uint8_t FAgility = 0;       // 35 机敏
  uint8_t FConstitution = 0;  // 36 根骨
  uint8_t FCastrated = 0;     // 37, 1 castrated
  int32_t FAttr41 = 0;
  int32_t FAttr42 = 0;
  uint32_t FBattleExpLow = 0; // 43 实战经验, the low counter
  int32_t FEvilAura = 0;      // 55 煞气
  uint8_t FPkValue = 0;       // 56
  uint32_t FFame = 0;         // 61 名声
  uint8_t FRecommendation = 0;  // the recommendation value (founding an organisation)
  uint8_t FRecommendRight = 1;  // 1 while the character may still recommend somebody
  uint8_t FGender = 0;        // 64: 1 male, 2 female
  uint32_t FWorldExp = 0;     // 68 江湖历练
  int16_t FGoodEvil = 0;      // 69 善恶
  uint8_t FSectSkillLevel = 0;  // 73
  int16_t FAttr80 = 0;       // 80 武功倾向
  uint16_t FReadingLevel = 0; // 170 读书识字
  uint16_t FTradeLevel = 0;   // 172 交易之道
  uint8_t FTransmigrated = 0; // reborn
  uint8_t FInBattle = 0;      // in a battle
  uint8_t FBusyMode = 0;      // 0 free, 1 automatic work, 2 skill training
  uint8_t FAutoWorkMode = 0;
  // --- Commands on bag pieces (wb_role_commands.cpp) -------------------------
  // Uses the piece of a slot by use kind (1 and 5 bag 1, 3 and 7 bag 3, 4
  // and 8 bag 4); kind 7 passes Target.
  void UseSlotItem(int UseKind, int Place, int32_t Target);
  // Drops a piece of bags 1-4 next to the own man.
  void DropSlotItem(int Bag, int Place);
  // The work skill (1-11 life skills, 201-210 special tools) of a tool.
  static uint8_t WorkSkillOfItem(uint16_t Code);
  void SetWorkSkill(uint16_t Code);
  // Holds a piece for work: the work cursor, and with HoldWorkItem a pick
  // whose click works at the target.
  void HoldWorkItem(uint16_t Code, int16_t Durability, uint8_t Charges);
  void HoldAutoWorkItem(uint16_t Code, int16_t Durability, uint8_t Charges);
  // The held compounding tool fits the NPC under the mouse.
  bool IsToolForHoveredNpc() const;
  void SendWorkCommand(uint8_t SubCode);
  // Studies with a book or manual.
  void ReadBook(uint16_t Code, uint16_t Durability, uint8_t Charges);
  // Shows or removes the own horse on the own man from FHorse: kind + 1
  // of 0 (or outside 1-6) removes it; otherwise the horse of the kind with
  // the record's name, stamina, stamina maximum and life value.
  void ApplyHorseRecord();
  // The equipment checks on arriving on a map: tournament-banned pieces come
  // off on the tournament grounds, the sect equipment is asked for at the
  // sect's headquarters and handed back in the towns.
  void CheckMapArrival();
  // The answer to the marriage confirmation of a sect whose marriage makes
  // a traitor (Tag: the question's choice): OK with 0 books the wedding, OK
  // with 1 picks the partner.
  void OnMarriageConfirm(bool OK, int32_t Tag);
  uint8_t FWorkSkill = 0;
  // The count of the spot work done with the tool in hand; a fresh spot
  // tool (45214, 45269, 45321) starts it again.
  int32_t FWorkCounter = 0;
  // The compounding tool held while its target is picked.
  int16_t FWorkTool2Durability = 0;
  uint8_t FWorkTool2Charges = 0;
  // The use counters of the seven boost groups (set by the server) and the
  // two hammer flags the item-use rules set.
  uint8_t FLifelongNpcSect = 0;
  uint16_t FTreasureKey = 0;  // the key item of the treasure box, 37509 or 37333
  // The values of a luck game: the slot machine's 22 prize cells.
  int16_t FGameValues[22] = {};
  // A prize cell of the online slot machine (22) and of the treasure box
  // (18): the item code, then the kind and count the contents messages deal.
  struct TLuckCell {
    uint16_t Item = 0;
    uint8_t Kind = 0;
    uint8_t Count = 0;
  };
  TLuckCell FGameTable1[22];
  TLuckCell FGameTable2[18];
  // Cleared when a secret manual asks to be read.
  uint8_t FManualPending = 0;
  uint8_t FBattlePill1 = 0, FBattlePill2 = 0;
  // 1 while the money is locked: the bank services are refused.
  uint8_t FMoneyLocked = 0;
  // The bounty item whose target name is being asked.
  struct TBountyItem {
    uint16_t Code = 0;
    int16_t Key = 0;
    uint8_t Charges = 0;
  } FBountyItem;
  uint16_t FBoostUseCounts[7] = {};
  uint8_t FHammerEffect1 = 0, FHammerEffect2 = 0;
  // The own sect id, from the own player record; 0 when unknown.
  uint16_t GetSectId() const;

  // Further state the martial-art windows read and write.
  int32_t FReadingExp = 0;            // 读书识字 experience
  uint8_t FNeiliRatio = 100;          // 175: share of internal force used, 10..100
  // The points given to the five resistances 抗流血, 抗混乱, 抗麻痹, 抗内伤,
  // 抗一般毒 (resistance i is entry i - 1), and the points not yet given.
  uint8_t FResistPoints[5] = {};
  uint16_t FFreeResistPoints = 0;
  uint8_t FFigure = 0;
  std::string FMasterName;            // the player master's name (GB)
  uint8_t FFightEntry = 0;            // cleared when the battle-entry animation starts
  // 1 once the character has done 舒精活脉 (188/63 names him).
  uint8_t FVeinsFreed = 0;
  uint8_t FBookBoyHired = 0;
  uint8_t FAlchemyKind = 0, FAlchemyLevel = 0;
  int32_t FAlchemyExp = 0;
  int32_t FWeaponStrength = 0, FArmourStrength = 0;
  // The 16 high-level skills: kind 0..3, id 1..11 (0 empty), level, 4 bytes.
  THighSkillSlot FHighSkills[HighSkillCount];
  // Copies the statuses into the own man's display bytes.
  void UpdateManStateFlags();

  // --- Arts -----------------------------------------------------------------
  uint8_t FArtCount = 0;
  TWugonSlot FArts[ArtCount];
  // Entry j is the readied art of martial-art category j + 1.
  uint16_t FReadiedArts[ReadiedArtCount] = {};
  TBasicSkillSlot FBasicSkills[BasicSkillCount];
  // 伐木, 工匠, 织布, 裁缝, 猎人, 采矿, 打铁, 铸剑, 农夫, 捕鱼, 厨师.
  TLifeSkillSlot FLifeSkills[LifeSkillCount];
  // The skill the composition windows practise: 1-11 a life skill, 100-115
  // and 200 an advanced skill, 201-211 a third-tier skill; 0 none.
  uint8_t FWorkSkillCode = 0;
  uint16_t FCurrentArt = 0;
  // The learned entry with this art id; -1 none.
  int FindArt(uint16_t Id) const;
  // Updates or appends a learned art; level and experience 0 remove it.
  void SetArt(uint16_t Id, uint16_t Level, int32_t Exp);
  // Deletes the art, unreadies it and takes off what no longer fits.
  void RemoveArt(uint16_t Id);
  // Moves the used entries down over the empty ones, keeping their order.
  void PackArts();
  // A take-off request for an equipment slot 1-9 under the battle rules;
  // the piece goes to the bags in state 2 (nothing is sent while they cannot
  // take it).
  void Unequip(uint8_t Slot);
  // The level of a learned art, 0 when not learned.
  int32_t GetSkillLevel(int32_t ArtId) const;
  // The art id is among the 50 entries.
  bool HasArt(int32_t ArtId) const;
  // Mode 1: not learned or below Level; mode 2: learned at Level or above;
  // mode 3: learned with Level <= level <= 200; any other mode false.
  bool CheckSkillLevel(int32_t ArtId, int32_t Level, int32_t Mode) const;
  // The medicine action: one of the two healing arts readied, shen and jing
  // above 0; then the target cursor, whose pick on a character sends the
  // inner-force request of kind 9 with its id.
  void StartHealing();
  // After the arts tables change: the learned arts compacted. No table of
  // sort keys is kept, as no window reads one (the martial-arts window sorts
  // its own lists when it refreshes).
  void RebuildArtKeys() { PackArts(); }
  // Multiplies the levels of the advanced skills and arts by Num / Den.
  void ScaleSkillLevels(int Num, int Den);
  // Jing is low: below 80 for a maximum of 1-600, below 300 up to 1200,
  // else below 600.
  bool IsJingLow(uint16_t Jing) const;
  // Uses jing (shen) medicine from the saved shortcut pages; true when any
  // was taken.
  bool AutoUseJingMedicine();
  bool AutoUseShenMedicine();

  // Flags and bytes the handlers set.
  uint8_t FGuardSmoke = 0, FLifelongDisciple = 0, FBattleKind = 0, FBattleKindFixed = 0;
  uint8_t FStall = 0;
  // How map arrival treats FAccumValue: 0 caps it at 750, 1 clears it.
  uint8_t FAccumCapMode = 0;
  uint8_t FLook = 0;
  // What a battle copies at its start besides the battle experience: the
  // learning points and the battle tally (below).
  uint16_t FLearnPoints = 0;
  // The kill list of the arena maps 1750 and 1751 (records 1-8: kills and
  // the player's name, GB) and the gold won there.
  struct TKillRecord {
    uint16_t Kills = 0;
    std::string Name;
  };
  TKillRecord FKillRecords[9];
  int32_t FBattleGold = 0;
  // The contest messages' marks of the map cells (x, y below 151), two bytes
  // each: in battle kind 15 the bomb kind and the item a cell shows; a
  // marked cell takes no move. Cleared at each battle start.
  uint8_t FContestGrid[151][151][2] = {};
  // The kill values shown in battle kinds 13 (on maps 9601-9603), 15 and 26:
  // the contest messages 169/59, 192 and 204 set them.
  uint16_t FHqKillValue = 0, FBombKillValue = 0, FKind26KillValue = 0;
  // The enter-world message's siege switch: above 0 the headquarters guard
  // shows the siege timetable.
  uint8_t FSiegeSwitch = 0;
  // The special role state: while set the own readiness gauge takes the
  // extra delay 1.
  uint8_t FSpecialRoleState = 0;
  // The sect-skill automatic charge of message 50: 1 while charging (its
  // 300 s run on FTimer4); the battle refuses most commands quietly then.
  // The battle's multiplier and factors are kept while it charges.
  uint8_t FChargeFlag = 0;
  int32_t FSavedMultiplier = 1;
  long double FSavedFactor1 = 0, FSavedFactor2 = 0;
  uint32_t FReleaseTime = 0;  // the own release time from the jail list

  // --- Waist bag and medicine chest -------------------------------------------
  // Exchanges a free bag piece with a waist place (at most one exchange per
  // 500 ms); the server answers with the listing and release replies.
  void PutIntoWaistBag(int Place, int Bag, int Slot);
  // Moves the piece of a waist place into the bags (state 5) under the
  // scene's rules, the load and the room left.
  void TakeFromWaistBag(int Place);
  void SetWaistPlace(uint16_t Id, uint16_t Durability, uint8_t Charges, uint8_t State, int Place);
  // The place waiting for the server (state 22) is settled.
  void ReleaseWaistPlace(uint16_t Id, uint16_t Durability, uint8_t Charges);
  // The piece that came out of the waist bag (state 5) is settled.
  void ReleaseSwappedItem(uint16_t Id, uint16_t Durability, uint8_t Charges);
  // True when any place of the waist bag holds an item.
  bool HasWaistBagItems() const;
  // The medicine chest: 65 counted entries in no order.
  int FindChestEntry(uint16_t Id) const;
  // Adds to the item's entry or the first empty one (lost when none).
  void AddToChest(uint16_t Id, uint16_t Count);
  // Lowers the entry, emptying it when Count reaches its count.
  void TakeFromChest(uint16_t Id, uint16_t Count);
  bool IsChestEmpty() const;
  // The count, -1 when the item has no entry.
  int32_t GetChestCount(uint16_t Id) const;
  void ClearChest();

  // The pet and the mercenary that follow the own character (0 none), the
  // escort goods it carries.
  int32_t FCurPet = 0, FCurMercenary = 0;  // slot 1-5 and 1-4, 0 none
  // The battle command byte that a cancelled battle command clears.
  uint8_t FBattleCommand = 0;
  TQPetSlot FPets[6];                        // pets 1-5
  // True when bag 3 or bag 5 holds escort goods.
  bool HasEscortGoods() const;
  // True when bag 3 holds item 40333 in state 0 or a state above 15: it
  // keeps the own man's glow ring burning.
  bool HasUsableItem40333() const;

  // --- Further state (kept here, set and read by the features named) ------
  uint8_t FLastClearedPage = 0;
  uint16_t FLoadBonus = 0;          // 53, added to the carrying capacity
  uint32_t FLastItemActionTick = 0;
  uint32_t FLastPointConvTick = 0;
  uint8_t FWorkToolCharges = 0;
  int16_t FWorkToolDurability = 0;
  // The placed work area the character is authorised to work at, 0 none.
  uint16_t FWorkAreaId = 0;
  uint8_t FSatiety = 0, FThirst = 0;  // 52 饱食度, 54 饮水度
  uint8_t FTeamwork = 0, FRapport = 0;  // 82 配合度, 84 默契值
  uint8_t FAttr250 = 0, FAttr251 = 0, FAttr238 = 0, FAttr239 = 0, FAttr245 = 0;
  uint8_t FLastAddBag = 0;
  uint8_t FJingSkipCount = 0;
  uint16_t FLoad = 0, FAttr51 = 0;  // 50 负重; 51 medicine uses this period
  int32_t FAttr44 = 0, FAttr45 = 0, FAttr46 = 0, FAttr57 = 0, FAttr58 = 0;
  int32_t FMasterNpc = 0, FSpouseId = 0, FLevel = 0, FAttr81 = 0, FAttr83 = 0;
  int32_t FTradeExp = 0, FAttr246 = 0;
  int32_t FLotteryValue = 0;  // never negative
  uint32_t FAttr252 = 0, FAttr253 = 0, FAttr254 = 0, FAttr255 = 0;
  uint32_t FAttr247 = 0, FAttr248 = 0, FAttr249 = 0;
  uint32_t FThrottleStart = 0;
  int32_t FThrottleCount = 0;
  // Online time (int32), birthday month and day, two bytes.
  uint8_t FBirthday[8] = {};
  // The own horse as the horse message carries it: byte, kind + 1, name
  // (length byte and 10), uint32 at 13, two uint16, a byte.
  uint8_t FHorse[22] = {};
  int32_t FEffectFlags = 0;  // the timed-effect flags
  // The daily login gift: offered once after entering the world; the state's
  // low byte is the day index, its high byte set when the gift was taken.
  uint8_t FDailyLoginOffered = 0;
  uint16_t FDailyLoginState = 0;
  int32_t FDailyLoginDay = 0;
  // The kill score and the two kill rankings the control panel shows
  // (ranks 1-5).
  uint16_t FKillScore = 0;
  struct TKillRank {
    std::string Name;  // GB
    uint16_t Kills = 0;
  } FKillRanking[6];
  struct TSectKillRank {
    uint8_t Sect = 0;
    int16_t Kills = 0;
  } FSectKillRanking[6];
  // Hold flags: thirst (and, for the provisions 31142, hunger too) stays at
  // 100 through the recovery steps and chat lines cost no thirst.
  uint8_t FThirstKeptFull = 0, FFedKeptFull = 0;
  struct TChestEntry {
    int16_t ItemId = 0;
    uint16_t Count = 0;
  } FMedicineChest[ChestEntries];
  // The treasure box's contents as its window last listed them: up to 30
  // kinds, each with its count, name (GB) and the weight of one piece.
  static constexpr int JewelBoxEntries = 30;
  struct TJewelBoxEntry {
    int16_t ItemId = 0;
    uint8_t Count = 0;
    std::string Name;
    int32_t Weight = 0;
  } FJewelBox[JewelBoxEntries];
  // True when a horse follows the own man and Map is neither a multiple of
  // 1000 up to 9000 nor one of 9151, 9350-9352, 9801-9825, 9851-9854.
  bool HorseBarredFromMap(int32_t Map) const;
  // 1 while the storage bag (item 58276, 百纳袋) holds stored pieces: the
  // activity messages 184/178 and 180 and the bag's window set it; a trade
  // does not let the bag go then.
  uint8_t FSackNotEmpty = 0;
  // The server's activity value (184/43) less 60000; kept, read by nothing.
  int32_t FActivityValue = 0;
  // 1 once the medicine box's contents arrived (184/151).
  uint8_t FMedicineBoxLoaded = 0;
  // Whether the place of Map may be remembered as a memory point: at its
  // least every map but the jail (1802) and the scenes where no item
  // command works (6457, 1741-1743, 15904-15933, 15935-15949).
  bool CanRememberMap(int32_t Map) const;

  int32_t FId = 0;                          // the character id
  void SetId(int32_t Id) { FId = Id; }
  uint8_t FInQuizEvent = 0;  // the own character takes part in a quiz event
  // Values the event messages keep: the battle tally copied into each
  // battle (a holder of 10000 or more reports the key item when the battle
  // ends), the war spoils of the contest windows, the eight partner slots
  // (id 0 free; names at most 30 bytes), the contest flag and the flag that
  // an effect item is in use (the merchant items refuse another meanwhile;
  // item 58641 sets it, the server clears it).
  struct TPartnerSlot {
    int32_t Id = 0;
    uint16_t Value = 0;
    std::string Name;
  };
  static constexpr int PartnerCount = 8;
  uint16_t FBattleTally = 0;
  int32_t FSpoils = 0;
  TPartnerSlot FPartners[PartnerCount];
  uint8_t FContestFlag = 0;
  // The tournament group (1-3) last chosen in the tournament pop-up, sent
  // with the history query; 1 until a choice is made.
  uint8_t FContestChoice = 1;
  uint8_t FEffectInUse = 0;
  uint8_t FGameMaster = 0;                  // 1 for a game-master character
  // The race of the race map: the course (1..4) of the marker table, its
  // next point (1..75) and the flag that the race still runs.
  uint8_t FMarkerArea = 0;
  uint8_t FMarkerPlace = 0;
  uint8_t FRaceRunning = 0;
  // 1 while the own man is on the race map: the view follows his every step.
  uint8_t FRaceMode = 0;
  // What the own man's walk adds up (the distance walked, 1000 for a jump
  // to a far destination): the encounter areas' distance since their last
  // check.
  float FAccumValue = 0;
  // The state flag the account points message sets (3) and clears (4).
  uint8_t FPointsFlag = 0;
  TWaistBagSlot FWaistBag[WaistBagPlaces];
  TShortcutSlot FShortcuts[ShortcutSlots];

  // --- Shortcut bar and saved pages ------------------------------------------
  // Puts a bag piece on the first free bar slot, paging on when the bar is
  // full; the slot used, -1 when all fifty pages are full.
  int AddToShortcutBar(int Bag, int Place);
  // Puts a bag piece on bar slot 0-7 (a drag onto the bar).
  void SetShortcut(int Slot, int Bag, int Place);
  // Empties a bar slot and frees its bag piece; an empty bar pages on.
  void ClearShortcut(int Entry);
  // Zeroes a bar slot without touching any bag piece.
  void WipeShortcut(int Entry);
  // Zeroes the slot's item, durability, charges and set byte while its
  // piece is in use; the link to the piece stays.
  void BlankShortcut(int Entry);
  // A cancelled pick that a bar slot started: a linked slot whose bag-3
  // piece the action still holds (use requested, or held as the work
  // piece) shows that piece again.
  void RefreshShortcutIfBusy(uint8_t Slot);
  // A pick taken up again: the bar slot that started it is blanked again
  // when it belongs to the page shown.
  void ClearShortcutOnShownPage(uint8_t Slot);
  void SwapShortcuts(int A, int B);
  bool IsShortcutBarEmpty() const;
  // A bag piece shown on the bar was removed: its saved entry or bar slot
  // is cleared.
  void UnlinkShortcutItem(uint16_t Id, uint16_t Durability, uint8_t Charges, int Place);
  // A bag-3 piece about to be used leaves the bar: the first bar slot that
  // holds it (linked to its bag slot, or showing the same piece unlinked)
  // is cleared and the piece freed; nothing when no slot holds it.
  void ClearShortcutForPiece(uint16_t ItemCode, uint16_t Durability, int SlotIndex, uint8_t Charges);
  // Clears the first saved entry of the piece: its page, or -1 when none
  // was found or the bar switched to its page.
  int ClearSavedShortcut(uint16_t Id, uint16_t Durability, uint8_t Charges, int Place);
  // The first empty saved entry, pages 1-50.
  bool FindFreeSavedSlot(int& Page, int& Slot) const;
  // Clears one saved entry and frees its piece.
  void ClearSavedShortcutEntry(int Page, int Slot);
  // Clears up to Count saved entries of the item, walking the pages from 1.
  void RemoveFromShortcutPages(int16_t ItemId, int Count);
  // The first piece in state 20 like this one, bags 1-4.
  bool FindShortcutItemSlot(uint16_t Id, uint16_t Durability, uint8_t Charges, int& Bag,
                            int& Place) const;
  // The battle experience, 64-bit: FBattleExpLow plus 2,000,000,000 for
  // each count of the stage controller's high counter.
  int64_t GetBattleExp() const;
  TRole_SyncInfo FSyncInfo;

  // --- What the input routing reads and calls ------------------------------
  int32_t FParalysed = 0;    // counters of the states that refuse walking
  int32_t FSealed = 0;
  // 1 from sending an invitation to a joint technique until the answer
  // comes: clicks are refused meanwhile.
  uint8_t FAwaitingReply = 0;
  int32_t FBusy = 0;         // busy value; 0 not busy
  // The encounter areas' state: 1 after a missed encounter roll, rare
  // encounters on the listed maps, and the mode (1 none while riding, 2 and
  // 3 fewer).
  uint8_t FEncounterRetry = 0;
  uint8_t FRareEncounter = 0;
  uint8_t FEncounterMode = 0;
  int32_t FBoatId = 0;       // the ferry or boat the character is on, 0 none
  uint8_t FMount = 0;        // mounted
  uint32_t FWorkTool = 0;    // item code held for work
  uint32_t FWorkTool2 = 0;   // the second tool held for work
  uint16_t FCartId = 0;      // the cart the character rides, 0 none
  uint8_t FWarOut = 0;       // out of the sect war; its NPCs refuse him
  uint8_t FDrunkenness = 0;  // non-zero: the scene's light is dithered
  // The marker flags of the race map (map 6457).
  uint8_t FMarkerFlag = 0, FMarkerFlag2 = 0;
  // The work target of the work cursor.
  int32_t FWorkTargetX = 0, FWorkTargetY = 0, FWorkTargetKind = 0;
  // 5 while a work step is under way, else 0.
  uint8_t FWorkState = 0;

  // --- Automatic work and compounding (wb_role_work.cpp) ---------------------
  // The automatic-work mode 1-4 of a tool; 0 for other items.
  static uint8_t AutoWorkModeOfTool(uint32_t Tool);
  // The click of the work cursor: checks and sends the first step.
  void WorkAtTarget();
  // The stage controller remembers the automatic work just started, for the
  // next map arrival to resume; the resume takes it back and works on.
  void RememberAutoWork() const;
  void ResumeAutoWork(const TResumeActivity& Resume);
  // The next automatic step, kind 1 with the two materials, 2 with the
  // tool; true when it started.
  bool StartAutoWork(int32_t Kind);
  void WorkStep();
  // The first piece of Code in its bag (3 or 4, a bag-4 piece marked busy).
  bool FindWorkItem(uint16_t Code, uint16_t& Durability, uint8_t& Charges);
  // After a step's result: the next step, or the end of automatic work.
  void ContinueAutoWork(bool GoOn);
  void ReleaseWorkTool();
  void BeginCompound(uint16_t Code, int16_t Durability, uint8_t Charges);
  void ComposeAtTarget();
  void ReleaseCompoundTool();
  // A pick restored after it was cancelled: the tool its cancel let go of
  // (the work tool of shapes 20 and 21, the compounding tool of 23 and 24)
  // is taken again, also off the shortcut bar slot that started the pick,
  // so that the restored pick works with a held piece.
  void RestartAction(int32_t Shape);
  int16_t FWorkMaterial1 = 0, FWorkMaterial2 = 0;
  uint16_t FWorkPosX = 0, FWorkPosY = 0;  // the spot being worked
  uint8_t FWorkStep = 0;                 // the work kind of the spot
  int32_t FWorkArea = 0;
  void ClearWorkTarget() { FWorkTargetX = FWorkTargetY = FWorkTargetKind = 0; }
  // Whether a work spot that Tool fits lies within the tool's reach of the
  // own man; the nearest becomes the current spot (FWorkPosX, FWorkPosY,
  // FWorkStep). False, the spot left as it was, when none does.
  bool FindWorkSpot(uint32_t Tool);
  // The current spot becomes the work target.
  void SetWorkTarget() {
    FWorkTargetX = FWorkPosX;
    FWorkTargetY = FWorkPosY;
    FWorkTargetKind = FWorkStep;
  }
  // Copies the bag-3 piece of a linked shortcut slot 0-7 into it (255 none).
  void RefreshShortcut(uint8_t Slot);

  // --- What the NPC services of the map scripts read -------------------------
  std::string FSpouseName;  // GB; a marriage shows in the id or the name
  // The third-tier skills, one per life skill in the same order.
  TLifeSkillSlot FTierThreeSkills[LifeSkillCount];

  // --- What the attribute windows show ----------------------------------------
  uint32_t FGamePoints = 0;        // remaining account points (command 8011, the mall)
  uint32_t FFunCoins = 0;          // 娱乐币
  uint8_t FOwlFlag = 0;            // the hired owl has been shown or has flown off
  uint16_t FPracticePoints = 0;    // 修练点数 (188/92), offered in a trade
  // The contest message 169/150 sets the prestige (below), the official
  // rank and the knowledge points.
  int32_t FOfficialRank = 0;       // 官衔, 0 none, 1-10
  int32_t FKnowledgePoints = 0;    // 学识点数
  double FFertileFrom = 0;         // date-time from which pregnancy is possible
  double FPregnantSince = 0;       // date-time; non-zero while pregnant
  uint16_t FBusinessLevel = 0;     // 经商之道
  uint32_t FBusinessExp = 0;
  std::string FPartnerName;        // GB, the 合体 partner, at most 16 bytes
  int32_t FPartnerId = 0;          // the 合体 partner's player id, 0 none
  int32_t FHasPlayerMaster = 0;    // the player master's id; 0: the master is no player
  // The sect rule for arts in battle (martial-art ids carry their sect as
  // id / 100).
  bool IsArtAllowedForSect(int32_t ArtId) const;
  int32_t FStoveLevel = 0;
  int32_t FPrestige = 0;          // 声望值
  uint8_t FSlotEventClosed = 0;
  // --- Companions and skill rules (wb_role_companions.cpp) -------------------
  // The mercenaries 1-4; the getters answer the current one (0 or "" when
  // FCurMercenary is 0 or above 4), the setters also write the own player
  // record's copy.
  TMercenarySlot FMercenaries[5];
  int32_t GetMercenaryKind() const;
  std::string GetMercenaryName() const;
  int32_t GetMercenaryLevel() const;
  int32_t GetMercenaryExp() const;
  int32_t GetMercenaryQi() const;
  int32_t GetMercenaryMaxQi() const;
  int32_t GetMercenaryMode() const;
  void SetMercenaryLevel(uint16_t Value);
  void SetMercenaryExp(int32_t Value);
  void SetMercenaryQi(int32_t Value);
  void SetMercenaryMaxQi(int32_t Value);
  void SetMercenaryMode(uint8_t Value);
  bool IsMercenaryListFull() const;
  void RemoveMercenary(int Slot);
  // The pets 1-5 (FCurPet the current one); the getters answer 0 or ""
  // without a current pet, the setters then do nothing and otherwise also
  // set the own man's pet object.
  int32_t GetPetMoney() const;
  int32_t GetPetKind() const;
  std::string GetPetName() const;
  int32_t GetPetTameness() const;
  int32_t GetPetGrowth() const;
  int32_t GetPetSatiety() const;
  int32_t GetPetFatigue() const;
  int32_t GetPetLearning() const;
  int32_t GetPetStrength() const;
  int32_t GetPetStamina() const;
  int32_t GetPetSpeed() const;
  int32_t GetPetMood() const;
  int32_t GetPetEmotion() const;
  bool IsPetIll() const;
  int32_t GetPetGrowthPoints() const;
  int32_t GetPetSkillExp() const;
  int32_t GetPetSkillValue(int Skill) const;
  void SetPetMoney(int32_t Value);
  void SetPetKind(int32_t Value);
  void SetPetName(const std::string& Value);
  void SetPetTameness(uint8_t Value);
  void SetPetGrowth(int32_t Value);
  void SetPetSatiety(uint8_t Value);
  void SetPetFatigue(uint8_t Value);
  void SetPetLearning(uint8_t Value);
  void SetPetStrength(uint8_t Value);
  void SetPetStamina(uint8_t Value);
  void SetPetSpeed(uint8_t Value);
  void SetPetMood(uint8_t Value);
  void SetPetEmotion(uint8_t Value);
  void SetPetIll(int Slot, uint8_t Value);
  void SetPetGrowthPoints(uint8_t Value);
  void SetPetSkillExp(int32_t Value);
  void SetPetSkillValue(int Skill, int32_t Value);
  void SetPetEmotionFromMood(int Slot, uint8_t Mood);
  void RemovePet(int Slot);
  static uint8_t GetPetSkillLevel(int64_t Exp);
  static uint8_t PetSkillValueToLevel(int32_t Value);
  int32_t GetPetMaxLoad() const;
  int32_t GetPetLifeSkillItem() const;
  static void GetLifeSkillNameOfItem(uint16_t Code, std::string& Text);
  bool HasPet() const;
  bool IsPetListFull() const;
  int CountPets() const;
  int CountPetsOfKind(int32_t Kind) const;
  bool ComparePetValue(int Value, int Comparison, int32_t Operand) const;
  // The stage controller's pet bag holds an item.
  bool PetCarriesItems() const;
  // A fostered pet waits to be collected.
  uint8_t FPetAtHome = 0;
  bool HasPetWithMe() const { return FPetAtHome != 0; }
  TApprenticeSlot FApprentices[100];
  int CountApprentices() const;
  // The apprentices' support (徒弟支持度), from the sect messages; founding a
  // sect needs 150.
  uint8_t FApprenticeSupport = 0;
  // 1 while a sect merge vote is open.
  uint8_t FMergeVoteOpen = 0;
  bool HasCreatedArt() const;
  // Learned arts of the player's own making (art id above 9999) at Level
  // or above.
  int CountCreatedArtsAtLevel(int32_t Level) const;
  void SetArtProgress(uint16_t Id, uint16_t Level, int32_t Exp);
  int32_t GetLifeSkillTotal() const;
  int CountHighSkills() const;
  // 0-15, 255 when absent.
  uint8_t FindHighSkill(uint8_t Kind, uint8_t Id) const;
  uint16_t GetHighSkillLevel(uint8_t Kind, uint8_t Id) const;
  void DeleteHighSkill(uint8_t Kind, uint8_t Id);

  // --- Own-character utility routines (wb_role_utility.cpp) -----------------
  // Sorts bags 1-4 (empty and busy slots to the back, ids ascending).
  void SortBags();
  // Pieces like this one on the shortcut bar (state 20) in its bag.
  int16_t CountShortcutPieces(int16_t Id, int16_t Durability, uint8_t Charges) const;
  // The sum of the five resistance point bytes.
  uint16_t SumResistPoints() const;
  // Asks for the martial art of the weapon in slot 6 when its attribute
  // of kind 11 has none yet.
  void PromptWeaponArt();
  void AnswerBallCardTrade(uint8_t Accepted, int32_t Id);
  void AnswerTeleportPlaceMode3(uint8_t OK, const std::string& Name);

  // --- Travel items, teleport, portable stall (wb_role_travel.cpp) ----------
  bool CanUseTravelItem();
  bool CanUseRingItem();
  static bool CanRememberPlace(int32_t Map);
  // 1-75 of a place name (exact match), 0 when unknown.
  static uint8_t FindTeleportPlace(const std::string& Name);
  void AnswerTeleportPlace(bool OK, const std::string& Name);
  void AnswerRememberPlace(bool OK, int Kind);
  void AnswerRingOffer(bool OK, int32_t PlayerId);
  void AnswerSummons(bool OK, int32_t PlayerId);
  uint8_t FTeleportPlace = 0;    // 1-75, 0 none
  // The memory point 1-10 chosen in the memory-point list, 0 none: the
  // teleport request takes its memory-point form while it is set, and a
  // cancelled remember prompt clears it.
  uint8_t FMemorySlot = 0;
  uint8_t FTeleportPending = 0;  // the own flight sent its request
  static constexpr int StallEntries = 50;
  // Entries are made when first needed and kept.
  std::unique_ptr<TStallEntry> FStallItems[StallEntries];
  // The count joins the entry of the same item id and durability, at most
  // 1000 (more: a notice), or the entry takes the first free slot; the K
  // stocking window, while shown, lists it with its pieces given back.
  void AddStallItem(const TStallEntry& Entry);
  // Lowers the entry's count (not below 0; at 0 the slot is freed); the K
  // stocking window gives the pieces back to its bag grid when ReturnToGrid.
  void TakeStallItems(int16_t Id, int16_t Durability, uint8_t Charges, uint16_t Count,
                      bool ReturnToGrid);
  void SetStallItemPrice(const TStallEntry& Entry);
  // The first pending price of the pair in the variant's own list.
  void SetStallItemPriceFromList(TStallVariant Variant, int16_t Id, int16_t Durability);
  int FindPortableStallItem(int16_t Id, int16_t Durability) const;
  int FirstFreeStallEntry() const;
  int CountStallItems() const;
  int CountPricedStallItems() const;
  // The five sign lines of the own stall (at most 20 bytes each) and how
  // many are not empty.
  static constexpr size_t StallSignLines = 5, StallSignBytes = 20;
  std::array<std::string, StallSignLines> FStallSign{};
  uint8_t FStallLineCount = 0;
  // Uses the first piece of the code: kind 1 bag 3, 2 bag 4, 3 both.
  bool UseItemByCode(int Kind, uint16_t Code);
  // The place marker and the seven figures drawn with the own man.
  void LoadAspectPictures();
  void DrawPlaceMarker(int32_t CameraX, int32_t CameraY);
  void DrawAspectFigures(int32_t CameraX, int32_t CameraY);
  uint8_t FMarkerFrame1 = 0, FMarkerFrame2 = 0;
  uint32_t FMarkerTick = 0;
  uint8_t FFigureFlagByte = 0;   // above 1: no figures
  uint8_t FFigureFlag1 = 0, FFigureFlag2 = 0;
  int32_t FFigureSpread = 0;
  std::unique_ptr<Twb_Mem8bit> FAspectPics[13];
  // The seven racers of the race map: the racer's id (or 100,000,000 + a
  // figure code for a figure drawn in a racer's place), speed and horse
  // kind; the own racer's speed step 0-10 and whether he sprints.
  // The race messages also give the own racer's sprint token (FRaceSpeed),
  // the finished flag and the energy that each new field of racers spends
  // 300 of.
  struct TRaceFigure {
    int32_t Id = 0;
    uint8_t Speed = 0, HorseKind = 0;
  } FRaceFigures[7];
  uint8_t FRaceSpeed = 0, FRaceSprint = 0;
  uint8_t FRaceFinished = 0;
  uint32_t FRaceEnergy = 0;
  // The own event mark (the role marks' value) that the role marks copy
  // into the own fighter of a kind-13 battle.
  uint16_t FEventMark = 0;
  // The entry of this racer id, nullptr when he is none of the seven.
  const TRaceFigure* RaceEntryOf(int32_t Id) const;

  // --- Training pills (wb_role_pills.cpp) ------------------------------------
  void AutoUseTrainPill();
  void AutoUseInnerTrainPill();
  // Set when pill 28203 (28204) is taken from the bar outside battle: the
  // pill is used again from the bar whenever its effect ends in the caves.
  uint8_t FAutoTrainPill = 0, FAutoInnerTrainPill = 0;
  // Stopwatches (running flag, start date-time and length in seconds in
  // their user fields): the evil-aura pill, the training pill, the inner
  // training pill and the sect-skill charging. Made with the role.
  std::unique_ptr<KTime> FTimer1, FTimer2, FTimer3, FTimer4;
  // Frees the three pill stopwatches (the training pill's switch goes with
  // the second); the destructor calls it.
  void FreeTimers();

private:
  // Stores a value by attribute code; false for a code no field has.
  bool StoreAttribute(int Code, int64_t Value);
  void ConvertLearnPoints();
  void HelpByOwnChild();
  void ReadStateBlock(RecordReader& R, bool RefuseHighBattleExp);
  // The world entry's tail after the block: the game-master flag here, the
  // calendar switch, server number, payment options and two kept values to
  // the stage controller. A tail that ends early raises EReadError there.
  void ReadEnterTail(RecordReader& R);
  void FinishStateBlock(bool ShowHealth);
  // Appends the item list's pieces at the bag tops; counts two item codes.
  int ReadItemList(RecordReader& R, uint16_t CountedA, uint16_t CountedB, int& CountA, int& CountB);
  void RemoveWornPiece(int Bag, TBagSlot& Slot, bool EscortNotices);
  void RemoveExpiredPiece(TBagSlot& Slot);
  void MoveShortcutLink(const TBagSlot& Piece, int OldPlace, int NewPlace);
  int RemoveMatching(uint16_t Id, uint16_t Durability, uint8_t Charges, uint8_t State, int Count,
                     bool With48036);
  int FirstEmptyShortcut() const;
  // The load with the item added would pass the carrying capacity.
  bool OverLoadWith(uint16_t Id) const;
  // Empties an equipment slot, its piece to the bags in state 0.
  void TakeOffSlot(uint8_t Slot);
  // The jing (else shen) medicine walk over the saved shortcut pages.
  bool AutoUseMedicine(bool Jing);
  // Deletes the pieces of the codes from a bag; the number deleted.
  int DeleteBagPieces(int Bag, const int32_t* Codes, int Count);
  void LowerQi(int64_t Amount);
};

// The equipment slot byte (1-9) of an item's row; -1 for a code without a
// row of its own.
int GetItemEquipSlot(uint16_t Code);
