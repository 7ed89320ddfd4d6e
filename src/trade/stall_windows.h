#pragma once
// The windows of the player stall (stocking, price, price entry, buying and
// the sign), at their least until trade is built: what the abort of the
// player's activities closes. Each Close
// does nothing while its window does not exist.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/wb_menu.h"

struct TPortableStallEntry;

class TB_StallInOutItemForm : public TSolidForm {
public:
  static void Close();
  // Refreshes one portable-stall entry; at its least counted.
  void RefreshEntry(const TPortableStallEntry& Entry, int32_t Argument) {
    (void)Entry;
    FLastRefreshArgument = Argument;
    ++FRefreshes;
  }
  int32_t FRefreshes = 0, FLastRefreshArgument = 0;
};

// The rental stall's stocking window, at its least: what item 37148 opens.
class TK_StallInOutItemForm : public TSolidForm {
public:
  static void Close();
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};

// The stall price list: rows of item id, durability and three prices.
struct TStallPriceRow {
  int16_t ItemId = 0, Durability = 0;
  uint16_t Price1 = 0, Price2 = 0;
  int32_t Price3 = 0;
};
extern std::vector<TStallPriceRow> StallPriceList;
// The row of an item id and durability, -1 when absent.
int FindStallPriceRow(int16_t ItemId, int16_t Durability);
// Any price byte of the entry is non-zero.
bool StallEntryHasPrice(const TPortableStallEntry& Entry);
class TB_SetItemPriceForm : public TSolidForm {
public:
  static void Close();
};
class TB_InputPriceForm : public TSolidForm {
public:
  static void Close();
};
class TB_StallTradeForm : public TSolidForm {
public:
  static void Close();
};
// The stall sign window; only its existence is read.
class TB_SetHawkString : public TSolidForm {};

extern std::unique_ptr<TB_StallInOutItemForm> B_StallInOutItemForm;
extern std::unique_ptr<TK_StallInOutItemForm> K_StallInOutItemForm;
extern std::unique_ptr<TB_SetItemPriceForm> B_SetItemPriceForm;
extern std::unique_ptr<TB_InputPriceForm> B_InputPriceForm;
extern std::unique_ptr<TB_StallTradeForm> B_StallTradeForm;
extern std::unique_ptr<TB_SetHawkString> B_SetHawkString;
