#pragma once
// The headquarters windows: the work window of the arranging mode (the
// category list with the numbers still allowed, the mode buttons, undo,
// commit, marks and close, and on the altar maps the layout schemes kept in
// prlfile\Altar.dat), the storage window and the cabinet menu. Apart from
// KDraw.h so that the users of the layout editors do not take in the window
// toolkit.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_featurelists.h"
#include "ui/wb_menu.h"

class Twb_Button;

// The schemes of the altar maps: 9 maps x 10 slots, each a name (at most
// 32 bytes of GB text) and up to 1500 buildings (kind, cell), the file
// "prlfile\Altar.dat" of the data folder read and written whole.
struct TAltarSchemes {
  static constexpr int32_t Maps = 9, SlotsPerMap = 10, Entries = 1500, NameBytes = 32;
  static constexpr int32_t NamesSize = Maps * SlotsPerMap * (NameBytes + 1);          // 2,970
  static constexpr int32_t FileSize = NamesSize + Maps * SlotsPerMap * Entries * 6;  // 812,970
  struct TEntry {
    uint16_t Kind = 0, CellX = 0, CellY = 0;
  };
  std::vector<std::string> Names;                 // 90
  std::vector<std::array<TEntry, Entries>> Layouts;  // 90
  TAltarSchemes();
  // The file's contents, or the default names and empty layouts when the
  // file is missing or not of its size.
  void Read(const std::string& Path);
  // The whole file, written under a temporary name and renamed.
  void Write(const std::string& Path) const;
  static std::string FileBytes(const TAltarSchemes& Schemes);
  bool Parse(const std::string& Bytes);
};

class TMirt_ZoneWorkForm : public TSolidForm, public TWorkListOwner {
public:
  // At (660, 70) on "Pelk001", with the category list and the buttons.
  TMirt_ZoneWorkForm();
  ~TMirt_ZoneWorkForm() override;
  // 0 place, 1 delete, 2 pick up, 3 put down, 4 save a scheme, 5 load one.
  uint8_t Mode = 0;
  int32_t TopRow = 0;
  TMirt_ListBox5* CategoryList = nullptr;
  Twb_Button *ScrollUpButton = nullptr, *ScrollDownButton = nullptr, *CommitButton = nullptr,
             *UndoButton = nullptr, *PickUpButton = nullptr, *MarksButton = nullptr;
  void FillList();
  void OnCategoryClick(int32_t Row);
  void SetAvailable(uint8_t KindLetter, uint16_t Count);
  bool TakeOne(int32_t Kind);
  void ReturnOne(int32_t Kind);
  void ScrollUp();
  void ScrollDown();
  void Finish();
  void OnCommit();
  void OnUndo();
  void OnDeleteMode();
  void OnPickUpMode();
  void OnToggleGrid();
  void OnClose();
  // --- The altar schemes ---
  int32_t SchemeSlot = -1;
  TAltarSchemes Schemes;
  std::array<int16_t, 62> SchemeCounts{};
  void OnSaveScheme();
  void OnLoadScheme();
  void OnSchemeRow(int32_t Row);
  void OnSchemeAnswer(bool OK, int32_t Row);
  bool IsSchemeBuilding(int32_t Slot) const;
  void AddKindCount(int32_t Kind, int32_t Delta);
  void FillSchemeCounts();
  void ApplyScheme();
  // The scheme slot of row Row on the own map (-1 off the altar maps).
  static int32_t SchemeIndex(int32_t Row);

  void Paint() override;
  // Only the list and the buttons take presses: the arranging view under
  // the window's empty parts stays pressable.
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  int32_t WorkPage() const override { return TopRow; }
  uint8_t PlacementMode() const override { return Mode; }
  void SetPlacementMode(uint8_t M) override { Mode = M; }
  void SelectWork(int32_t Entry) override { OnCategoryClick(Entry); }

private:
  void OpenSchemeDialog(bool Save);
};
extern std::unique_ptr<TMirt_ZoneWorkForm> ZoneWorkForm;

// The headquarters storage: the building kinds the organisation keeps,
// their count and what is left.
class TMirt_ZoneStoreForm : public TSolidForm, public TStoreListOwner {
public:
  static constexpr size_t MaxEntries = 71;
  TMirt_ZoneStoreForm();
  struct TEntry {
    int32_t Kind = 0, Count = 0, Used = 0;
  };
  std::vector<TEntry> Entries;
  int32_t TopRow = 0;
  TMirt_ListBox6* List = nullptr;
  void AddEntry(int32_t Kind, int32_t Count, int32_t Used);
  static std::string KindName(int32_t Kind);
  void FillList();
  void ScrollUp();
  void ScrollDown();
  void Close();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  int32_t StorePage() const override { return TopRow; }
};
extern std::unique_ptr<TMirt_ZoneStoreForm> ZoneStoreForm;

// The cabinet menu at the mouse: store items, take items out, cancel.
class TMirt_BoxSelectMenu : public TSolidForm, public TBoxChoiceOwner {
public:
  TMirt_BoxSelectMenu();
  TMirt_ListBox7* List = nullptr;
  void OpenBankStore() override;
  void RequestBox() override;
  void ReleaseBoxMenu() override;
  void Paint() override;
};
extern std::unique_ptr<TMirt_BoxSelectMenu> BoxSelectMenu;
