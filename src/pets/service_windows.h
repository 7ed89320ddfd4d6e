#pragma once
// The pet windows, at their least until the pets subsystem is built: the
// pet shop that an NPC service opens, the pet trade and its item choice,
// the little ghost and the fostered pet list.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/wb_stage_type.h"
#include "ui/wb_menu.h"

class Ttul_PetStoreForm : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
  // The shop's entries (none at its least), the first row its cells show
  // (5 entries a row) and the entry a cell press selected.
  struct TStoreEntry {
    uint16_t Code = 0, Durability = 0;
    int32_t Price = 0;
  };
  std::vector<TStoreEntry> FStore;
  int32_t FFirstRow = 0;
  int32_t FSelected = -1;
  void SelectEntry(int32_t Entry) { FSelected = Entry; }
};
extern std::unique_ptr<Ttul_PetStoreForm> Tul_PetStoreForm;

// The little-ghost pet window, at its least: its flag (set: the ghost is to
// be raised anew) and the name typed for a new ghost.
class TB_DevilForm : public TSolidForm {
public:
  uint8_t FFlag = 0;
  // 1 from its creation until the ghost's naming succeeds; a trade's first
  // button sends the named ghost away from a player without its keeper item.
  uint8_t FUnnamed = 1;
  std::string FName;  // GB
  void NameEntered(bool OK, const std::string& Name) {
    if (OK) FName = Name;
  }
};
extern std::unique_ptr<TB_DevilForm> B_DevilForm;

// The pet trade window, at its least: the operations the pet trade messages
// call and the flags they set; what it shows is its own work.
class Ttul_PetTradeForm : public TSolidForm {
public:
  // Mode 1: the own character offers; 2: the other player offers.
  void Open(uint8_t Mode) {
    FMode = Mode;
    FEditable = 1;
    FPartnerConfirmed = 0;
    FEntries.clear();
    FMoney = 0;
    SetVisible(true);
  }
  void OfferOwnPet() { FOwnPetOffered = 1; }
  struct TPetValues {
    int32_t Kind = 0, Growth = 0;
    uint8_t Tameness = 0, Satiety = 0, Fatigue = 0, Learning = 0, Strength = 0, Stamina = 0, Speed = 0,
            Mood = 0, Ill = 0, GrowthPoints = 0;
    std::string Offering, Other;  // the two players' names (GB)
  };
  void SetPet(const TPetValues& Pet) { FPet = Pet; }
  struct TEntry {
    uint16_t Item = 0, Durability = 0;
    uint8_t Charges = 0;
  };
  // At most a bag's worth of entries; more are dropped.
  static constexpr size_t MaxEntries = 100;
  void AddEntry(uint16_t Item, uint16_t Durability, uint8_t Charges) {
    if (FEntries.size() < MaxEntries) FEntries.push_back({Item, Durability, Charges});
  }
  void RemoveEntry(uint16_t Item, uint16_t Durability, uint8_t Charges);
  void SetMoney(uint32_t Money) { FMoney = Money; }
  void Complete() { FCompleted = 1; }
  void Cancel() {
    FEntries.clear();
    FResultPending = 0;
  }
  void Close() { SetVisible(false); }
  // The first item row its cells show (2 entries a row) and the entry a
  // right press takes back (at its least remembered).
  int32_t FFirstRow = 0;
  int32_t FWithdrawn = -1;
  void WithdrawItem(int32_t Entry) { FWithdrawn = Entry; }
  uint8_t FMode = 0, FEditable = 1, FPartnerConfirmed = 0, FResultPending = 0;
  uint8_t FOwnPetOffered = 0, FCompleted = 0;
  TPetValues FPet;
  std::vector<TEntry> FEntries;
  uint32_t FMoney = 0;
};
extern std::unique_ptr<Ttul_PetTradeForm> PetTradeForm;

// The trade item choice window, at its least: the chosen items' grid its
// cells show (4 rows of 6).
class Ttul_ItemSelectForm : public TSolidForm {
public:
  Rtul_ItemType FChosen[4][6] = {};
};

// The fostered pet list window, at its least: shown with the pet slots.
class Ttul_PetListForm : public TSolidForm {
public:
  void Open() {
    ++FOpens;
    SetVisible(true);
  }
  int32_t FOpens = 0;
};
extern std::unique_ptr<Ttul_PetListForm> PetListForm;
