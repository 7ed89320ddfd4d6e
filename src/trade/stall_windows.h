#pragma once
// The windows of the player stall (stocking, price, price entry, buying and
// the sign) and the consignment auction window, at their least until trade
// is built: what the abort of the player's activities closes. Each Close
// does nothing while its window does not exist.
#include <memory>

#include "ui/wb_menu.h"

class TB_StallInOutItemForm : public TSolidForm {
public:
  static void Close();
};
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

// The consignment auction window. Close also sends the auction-closing
// request.
class TVW_SellsMainForm : public TSolidForm {
public:
  static void Close();
};

extern std::unique_ptr<TB_StallInOutItemForm> B_StallInOutItemForm;
extern std::unique_ptr<TB_SetItemPriceForm> B_SetItemPriceForm;
extern std::unique_ptr<TB_InputPriceForm> B_InputPriceForm;
extern std::unique_ptr<TB_StallTradeForm> B_StallTradeForm;
extern std::unique_ptr<TB_SetHawkString> B_SetHawkString;
extern std::unique_ptr<TVW_SellsMainForm> VW_SellsMainForm;
