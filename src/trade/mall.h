#pragma once
// The item mall: a full-screen window selling items for game points. A
// bulletin page and up to four catalogue brackets behind tabs, the series
// of the chosen bracket four to a page, their goods ten to a page, a cart of
// up to 50 pieces and a panel of the player's name, points, attributes and
// carried weight. The catalogue comes from the server (MallCatalogue, read
// by the role's sync info), the bulletins from dat\GorpBulletin.dat. The
// window is made once, only hidden when it closes, and kept.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class TGorp_AddButton;
class TGorp_ItemImage;
class TGorp_Scroll;
class TGorp_ShowBar;
class TGorp_StrBtn;
class TGorp_TabButton;
class Twb_Button;

// One piece in the cart.
struct TGorp_CartEntry {
  uint16_t ItemId = 0;
  uint8_t Charges = 0;  // the item's full charges
  uint16_t Price = 0;
};

struct TGorp_Bulletin {
  std::string Title;               // at most 60 bytes
  std::vector<std::string> Lines;  // pieces of at most 38 bytes
};

// The page table of a bracket (entry 0: the bulletin page). Counts are
// kept whole: a bracket or series without entries is one empty page.
struct FGorp_Page {
  int32_t LastSeriesPage = 0;  // (series count - 1) div 4
  int32_t SeriesCount = 0;
  // Per series (index 0 unused): the last goods page, (goods - 1) div 10,
  // and the goods count; for the bulletin page pair 1 holds the last
  // bulletin page.
  std::vector<std::pair<int32_t, int32_t>> Series;
};

struct TGorp_PriceLabel {
  static constexpr int32_t Width = 88, Height = 20;
  static constexpr uint16_t Colour = 0xFFE0;
  std::string Text;
  int32_t X = 0, Y = 0, TextX = 0;
};

class TGorp_store : public Twb_Form {
public:
  static constexpr int32_t CartSize = 50;
  static constexpr int32_t CartCells = 20, CartColumns = 5;
  static constexpr int32_t GoodsCells = 10, SeriesButtons = 4, BulletinBars = 7, Tabs = 5;
  // Bulletins kept from the file, and lines kept per bulletin.
  static constexpr size_t MaxBulletins = 1792, MaxBulletinLines = 64;
  static constexpr size_t BulletinTitleBytes = 60, BulletinLineBytes = 38;
  static constexpr uint16_t CouponItem = 63068;

  TGorp_store();
  ~TGorp_store() override;

  int32_t FPortrait = -1;
  int16_t FBracketPage = 0;
  int16_t FBracket = 0;
  int16_t FSeriesPage = 0;
  int16_t FSeries = 1;
  int16_t FGoodsPage = 0;
  std::array<TGorp_CartEntry, CartSize> FCart{};
  int32_t FCartCount = 0;
  std::vector<FGorp_Page> FPages;
  std::array<TGorp_PriceLabel, GoodsCells> FPriceLabels{};
  std::array<std::string, 11> FPanelLines;
  // Fifty prices or weights: the sums are held in 64 bits.
  int64_t FCartPoints = 0;
  int64_t FCartWeight = 0;
  std::string FPendingOrder;
  int32_t FPickedGoods = -1;
  bool FReady = false;
  std::vector<TGorp_Bulletin> FBulletins;
  int32_t FCartScroll = 0;  // the cart's first row shown

  Twb_Button* FCloseButton = nullptr;
  Twb_Button* FBuyButton = nullptr;
  Twb_Button* FClearButton = nullptr;
  std::array<TGorp_TabButton*, Tabs> FTabs{};
  TGorp_AddButton* FSeriesLeft = nullptr;
  TGorp_AddButton* FSeriesRight = nullptr;
  std::array<TGorp_StrBtn*, SeriesButtons> FSeriesButtons{};
  std::array<TGorp_ItemImage*, GoodsCells> FGoodsCells{};
  std::array<TGorp_AddButton*, GoodsCells> FBuyButtons{};
  std::array<TGorp_ShowBar*, BulletinBars> FBulletinBars{};
  std::array<TGorp_ItemImage*, CartCells> FCartCells{};
  std::unique_ptr<TGorp_Scroll> FCartBar;
  std::array<TGorp_ItemImage*, 3> FFeaturedCells{};

  void PrepareCatalogue();
  void Open();
  void Close();
  void FillPlayerPanel();
  void BracketTab(int32_t T);
  void RefreshSeriesButtons();
  void SeriesClick(int32_t K);
  void SeriesPageStep(int32_t Tag);
  void GoodsPageStep(int32_t Tag);
  void RefreshGoods();
  void BulletinClick(int32_t M);
  void BuyGoodsClick(int32_t J);
  void QuantityEntered(bool OK, int32_t N);
  void CartCellClick(int32_t Tag);
  void ClearCart();
  void RefreshCart();
  void Checkout();
  void CouponAnswer(bool OK, const std::string& Key);
  // Reads the bulletins of the text file at Path; a missing file leaves
  // them as they are.
  void LoadBulletins(const std::string& Path);
  // The bulletins of the file's text: the list starts (again) at the line
  // holding "公告项目"; lines of tab-separated fields, a first field that is
  // not empty beginning a bulletin.
  static std::vector<TGorp_Bulletin> ReadBulletins(const std::string& Text);
  // The last goods page of the series shown (the last bulletin page on the
  // bulletin page).
  int32_t LastGoodsPage() const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  void SetCartMax(int32_t Max);
};

// Made by its first opener and kept.
extern std::unique_ptr<TGorp_store> Gorp_store;

// The first goods record of the catalogue with the item: its bracket,
// series and goods index (0-based); false when none holds it.
bool FindCatalogueItem(uint16_t ItemId, int32_t& Bracket, int32_t& Series, int32_t& Goods);
