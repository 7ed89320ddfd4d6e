// The item mall window: its page tables over the catalogue, the bulletins,
// the pages of series and goods, the cart and the order.
#include "trade/mall.h"

#include <algorithm>
#include <cstdio>

#include "chat/notice.h"
#include "chat/notice_message.h"
#include "engine/wb_db.h"
#include "net/wb_msgsender.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_infoform.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/tables/role_sync_info.h"
#include "engine/wb_file.h"
#include "world/man_helpers.h"
#include "shell/wb_stage.h"
#include "ui/gorp_unit.h"
#include "ui/picture_button.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

std::unique_ptr<TGorp_store> Gorp_store;

namespace {

// These equal the class's SeriesButtons, GoodsCells and BulletinBars. The paging sums use these
// and the widget loops use those, so change both together, or entries would be skipped or shown
// twice between pages.
constexpr int32_t SeriesPerPage = 4, GoodsPerPage = 10, BulletinsPerPage = 7;
constexpr TColor565 MallTextColour = 0xFFFF, MallCounterColour = 43029;
// The order's sub-code of request 159.
constexpr char OrderSubCode = '3';
// Plain request that tells the server the mall opened ("1w").
const char* const MallOpened = "\x31\x77";

// Both numbers count from 1, so bracket 0, the bulletin page, gives null, as does a number past
// the end. The pointer leads into MallCatalogue and holds only until that is changed.
const TGorp_Series* CatalogueSeries(int32_t Bracket, int32_t Series) {
  if (Bracket < 1 || size_t(Bracket) > MallCatalogue.size()) return nullptr;
  const TGorp_Bracket& b = MallCatalogue[size_t(Bracket - 1)];
  if (Series < 1 || size_t(Series) > b.Series.size()) return nullptr;
  return &b.Series[size_t(Series - 1)];
}

// The order of the cart: per item id in the order of first appearance, the
// id and the piece count, little-endian.
std::string CartOrder(std::array<TGorp_CartEntry, TGorp_store::CartSize> Cart, int32_t Count) {
  // Cart is a copy, because counted pieces are struck out by setting their id to 0. The entries A,
  // B, A, C, A give A 3, B 1, C 1: A's later places are zeroed while A is counted and skipped when
  // the loop reaches them.
  std::string order;
  for (int32_t i = 0; i < Count; ++i) {
    const uint16_t id = Cart[size_t(i)].ItemId;
    if (id == 0) continue;
    uint16_t pieces = 1;
    for (int32_t j = i + 1; j < Count; ++j)
      if (Cart[size_t(j)].ItemId == id) {
        ++pieces;
        Cart[size_t(j)].ItemId = 0;
      }
    order += Twb_MsgSender::WordToLEBytes2(id) + Twb_MsgSender::WordToLEBytes2(pieces);
    Cart[size_t(i)].ItemId = 0;
  }
  return order;
}

void SendOrder(const std::string& Order) {
  if (MsgSender) MsgSender->SendFamily9F(OrderSubCode + Order);
}

}  // namespace

// The results are written only on a match, so the caller sets its own starting values. They count
// from 0, while CatalogueSeries counts from 1.
bool FindCatalogueItem(uint16_t ItemId, int32_t& Bracket, int32_t& Series, int32_t& Goods) {
  for (size_t b = 0; b < MallCatalogue.size(); ++b)
    for (size_t s = 0; s < MallCatalogue[b].Series.size(); ++s) {
      const auto& items = MallCatalogue[b].Series[s].Items;
      for (size_t g = 0; g < items.size(); ++g)
        if (items[g].Code == ItemId) {
          Bracket = int32_t(b);
          Series = int32_t(s);
          Goods = int32_t(g);
          return true;
        }
    }
  return false;
}

TGorp_store::TGorp_store() {
  SetBounds(0, 0, 800, 600);
  FPicture = MenuPictureNumber("GorpF001");
  FCloseButton = PictureButton(this, 771, 12, 16, 16, "cls002");
  FCloseButton->FCursor = 9;
  FCloseButton->OnMouseDown = [this] { Close(); };
  FBuyButton = PictureButton(this, 22, 377, 102, 28, "GorpB001");
  FBuyButton->OnMouseDown = [this] { Checkout(); };
  FClearButton = PictureButton(this, 155, 377, 102, 28, "GorpB002");
  FClearButton->OnMouseDown = [this] { ClearCart(); };
  auto addButton = [this](int32_t X, int32_t Y, int32_t W, int32_t H, const std::string& Picture, int32_t Tag,
                          TTagEvent Pressed) {
    auto* b = new TGorp_AddButton(this);
    b->SetBounds(X, Y, W, H);
    b->FPicture = MenuPictureNumber(Picture);
    b->FTag = Tag;
    b->FVisible = b->FEnabled = 1;
    b->OnPress = std::move(Pressed);
    return b;
  };
  for (int32_t t = 0; t < Tabs; ++t) {
    auto* tab = new TGorp_TabButton(this);
    tab->SetBounds(309 + 93 * t, 78, 74, 23);
    tab->FPicture = MenuPictureNumber("GorpB00" + std::to_string(t + 3));
    tab->FTag = t;
    tab->FVisible = tab->FEnabled = 1;
    tab->OnSelect = [this](int32_t T) { BracketTab(T); };
    FTabs[size_t(t)] = tab;
  }
  FSeriesLeft = addButton(313, 118, 20, 18, "GorpB010L", 1, [this](int32_t T) { SeriesPageStep(T); });
  FSeriesRight = addButton(733, 118, 20, 18, "GorpB010R", 2, [this](int32_t T) { SeriesPageStep(T); });
  for (int32_t k = 0; k < SeriesButtons; ++k) {
    auto* b = new TGorp_StrBtn(this);
    // Text buttons lie in screen coordinates; the window sits at 0, 0.
    b->SetBounds(332 + 100 * k, 118, 100, 20);
    b->FValue = uint8_t(k + 1);
    b->OnClick = [this](uint8_t K) { SeriesClick(K); };
    FSeriesButtons[size_t(k)] = b;
  }
  for (int32_t j = 0; j < GoodsCells; ++j) {
    auto* cell = new TGorp_ItemImage(this);
    // Two columns of five, filled downwards: cell 7 is column 1, row 2, at 499, 328. The buy
    // button and the price label use the same split, which keeps the three together.
    cell->SetBounds(329 + 170 * (j / 5), 180 + 74 * (j % 5), 40, 40);
    FGoodsCells[size_t(j)] = cell;
    FBuyButtons[size_t(j)] =
        addButton(379 + 170 * (j / 5), 200 + 74 * (j % 5), 86, 18, "GorpB008", j, [this](int32_t J) { BuyGoodsClick(J); });
    TGorp_PriceLabel& label = FPriceLabels[size_t(j)];
    label.X = 382 + 170 * (j / 5);
    label.Y = 176 + 74 * (j % 5);
  }
  // These arrows serve goods and bulletins alike, since both page through FGoodsPage.
  addButton(444, 539, 20, 18, "GorpB010L", 1, [this](int32_t T) { GoodsPageStep(T); });
  addButton(494, 539, 20, 18, "GorpB010R", 2, [this](int32_t T) { GoodsPageStep(T); });
  for (int32_t m = 0; m < BulletinBars; ++m) {
    auto* bar = new TGorp_ShowBar(this, "GorpF004");
    bar->SetBounds(314, 159 + 48 * m, 331, 43);
    bar->FValue = uint8_t(m);
    bar->OnClick = [this](uint8_t M) { BulletinClick(M); };
    FBulletinBars[size_t(m)] = bar;
  }
  // Cart tags run row by row: 1-5 the first row.
  for (int32_t i = 0; i < CartCells; ++i) {
    auto* cell = new TGorp_ItemImage(this);
    cell->SetBounds(28 + 40 * (i % CartColumns), 417 + 40 * (i / CartColumns), 42, 42);
    cell->FTag = i + 1;
    cell->FInfoKind = 2;
    cell->OnPress = [this](int32_t Tag) { CartCellClick(Tag); };
    FCartCells[size_t(i)] = cell;
  }
  FCartBar = std::make_unique<TGorp_Scroll>(this, 1);
  FCartBar->FUpButton->SetBounds(232, 417, 20, 18);
  FCartBar->FUpButton->FPicture = MenuPictureNumber("GorpB009U");
  FCartBar->FDownButton->SetBounds(232, 556, 20, 18);
  FCartBar->FDownButton->FPicture = MenuPictureNumber("GorpB009D");
  FCartBar->FThumb->SetBounds(228, 437, 24, 119);
  FCartBar->FThumb->FPicture = MenuPictureNumber("Scr003");
  FCartBar->FThumb->SetMinPos(440);
  FCartBar->FThumb->SetMaxPos(532);
  FCartBar->SetPageSize(1);
  FCartBar->OnChange = [this] {
    FCartScroll = FCartBar->FPosition;
    RefreshCart();
  };
  for (int32_t m = 0; m < 3; ++m) {
    auto* cell = new TGorp_ItemImage(this);
    cell->SetBounds(712, 215 + 50 * m, 40, 40);
    cell->FInfoKind = 2;
    FFeaturedCells[size_t(m)] = cell;
  }
  // A gender or figure the portrait table lacks shows none; the mall still
  // opens.
  if (const int32_t portrait = OwnPortraitPicture(); portrait >= 0) FPortrait = portrait;
}

TGorp_store::~TGorp_store() = default;

// Lays out FPages beside MallCatalogue, shifted by one: entry 0 is the bulletin page, entry b is
// bracket b. Run it after the catalogue changes and before Open, which picks its first page from
// these tables.
void TGorp_store::PrepareCatalogue() {
  FReady = false;
  FPages.clear();
  // On this path FReady stays false, which makes BracketTab fall back to the bulletin page.
  if (MallCatalogue.empty()) {
    // A blank bracket of one blank series and goods, and one blank bulletin.
    FPages.push_back(FGorp_Page{0, 1, {{0, 0}, {0, 1}}});
    FPages.push_back(FGorp_Page{0, 1, {{0, 0}, {0, 1}}});
    FBulletins.assign(1, TGorp_Bulletin{std::string(), {std::string()}});
    return;
  }
  FPages.push_back(FGorp_Page{0, 1, {{0, 0}, {0, 0}}});
  for (const TGorp_Bracket& bracket : MallCatalogue) {
    FGorp_Page page;
    page.SeriesCount = int32_t(bracket.Series.size());
    // Four series give last page 0, five give 1. With none, -1 / 4 truncates to 0, so the result
    // is not negative.
    page.LastSeriesPage = (page.SeriesCount - 1) / SeriesPerPage;
    page.Series.emplace_back(0, 0);
    for (const TGorp_Series& series : bracket.Series) {
      const int32_t goods = int32_t(series.Items.size());
      page.Series.emplace_back((goods - 1) / GoodsPerPage, goods);
    }
    FPages.push_back(std::move(page));
  }
  // Has to come before the next line, which counts FBulletins. If the file can't be read, the
  // bulletins held from before are counted again.
  LoadBulletins(DataFolder + "\\dat\\GorpBulletin.dat");
  FPages[0].Series[1] = {(int32_t(FBulletins.size()) - 1) / BulletinsPerPage, int32_t(FBulletins.size())};
  FReady = true;
  FBracketPage = 0;
}

void TGorp_store::Open() {
  if (MsgSender) MsgSender->SendRaw(MallOpened);
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetModal(true, this);
    MenuHandler->FocusControl(this);
  }
  FillPlayerPanel();
}

// Only hides the window and gives up the modal place. The cart and FPendingOrder survive, and
// CouponAnswer may need the latter after the window is closed.
void TGorp_store::Close() {
  SetVisible(false);
  if (MenuHandler) MenuHandler->SetModal(false, nullptr);
}

void TGorp_store::FillPlayerPanel() {
  // BracketTab returns at once for the bracket already shown. Setting 1 first makes tab 0 a real
  // change, so the bulletin page is filled even when it was the last one open.
  FBracket = 1;
  BracketTab(0);
  SetCartMax(0);
  FPanelLines[0] = GB("姓名:") + OwnManName();
  FPanelLines[1] = GB("游戏点数:");
  if (OwnRole) {
    static const char* const Names[7] = {"臂力", "胆识", "悟性", "福缘", "定力", "机敏", "根骨"};
    const uint8_t values[7] = {OwnRole->FStrength,  OwnRole->FCourage, OwnRole->FInsight,
                               OwnRole->FFortune,   OwnRole->FComposure, OwnRole->FAgility,
                               OwnRole->FConstitution};
    for (int i = 0; i < 7; ++i) FPanelLines[size_t(2 + i)] = GB(Names[i]) + ":" + std::to_string(values[i]);
  }
  FPanelLines[9] = GB("(负重+购物重量)/负重Max:");
  FPanelLines[10] = "/";
  for (size_t m = 0; m < FFeaturedCells.size(); ++m) {
    const uint16_t id = StageCtrl ? StageCtrl->FMallFeatured[m] : 0;
    int32_t b = 0, s = 0, g = 0;
    if (id == 0 || !FindCatalogueItem(id, b, s, g)) {
      FFeaturedCells[m]->SetItem(0, 0, 0, 0, 2);
      continue;
    }
    FFeaturedCells[m]->SetItem(id, 0, ItemRow(id).FullCharges, MallCatalogue[size_t(b)].Series[size_t(s)].Items[size_t(g)].Value, 2);
  }
  // The load is kept in 16 bits, hence the clamp. QuantityEntered and Paint add the cart's weight
  // to this figure, so it is brought up to date at opening.
  if (OwnRole) OwnRole->FLoad = uint16_t(std::clamp(OwnRole->GetLoad(), 0, 65535));
  ClearCart();
}

// Switches tab and goes back to the first series and page. T is a tab number; the bracket is T
// plus five per bracket page, so on page 0 the two agree.
void TGorp_store::BracketTab(int32_t T) {
  if (T == FBracket) return;
  if (!FReady) T = 0;
  const int32_t bracket = T + 5 * FBracketPage;
  // Without a page table entry the shown bracket and its tab stay: the tab
  // just pressed, which its press drew selected, is put back.
  if (bracket < 0 || size_t(bracket) >= FPages.size()) {
    for (TGorp_TabButton* tab : FTabs) tab->SetSelected(tab->FTag == FBracket - 5 * FBracketPage);
    return;
  }
  // Reset before the refreshes below, which read both: a series or page number left from the old
  // bracket may not exist in the new one.
  FSeries = 1;
  FGoodsPage = 0;
  for (TGorp_TabButton* tab : FTabs) tab->SetSelected(tab->FTag == T);
  FBracket = int16_t(bracket);
  const bool bulletins = FBracket == 0;
  for (int32_t j = 0; j < GoodsCells; ++j) {
    FGoodsCells[size_t(j)]->FVisible = !bulletins;
    FBuyButtons[size_t(j)]->FVisible = !bulletins;
  }
  for (TGorp_ShowBar* bar : FBulletinBars) {
    bar->FVisible = bulletins;
    bar->FShown = bulletins;
  }
  FSeriesPage = 0;
  RefreshSeriesButtons();
  SeriesClick(1);
}

// Button k on series page 1 stands for series 4 + k + 1, so k = 2 shows the seventh. On the
// bulletin page CatalogueSeries gives null for all four and LastSeriesPage is 0, which hides
// buttons and arrows alike.
void TGorp_store::RefreshSeriesButtons() {
  const FGorp_Page* page = size_t(FBracket) < FPages.size() ? &FPages[size_t(FBracket)] : nullptr;
  const int32_t lastPage = page ? page->LastSeriesPage : 0;
  FSeriesLeft->FVisible = FSeriesPage != 0;
  FSeriesRight->FVisible = FSeriesPage < lastPage;
  for (int32_t k = 0; k < SeriesButtons; ++k) {
    TGorp_StrBtn* button = FSeriesButtons[size_t(k)];
    const TGorp_Series* series = CatalogueSeries(FBracket, FSeriesPage * SeriesPerPage + k + 1);
    button->FVisible = series != nullptr;
    button->FShown = button->FVisible;
    if (series) button->SetText(series->Name.Text(), 0, 0);
  }
  RefreshGoods();
}

// K is the button's place on the shown page, from 1; FSeries is the number within the whole
// bracket. Button 3 on page 1 gives 3 + 4 * 1 = 7.
void TGorp_store::SeriesClick(int32_t K) {
  FGoodsPage = 0;
  for (int32_t k = 0; k < SeriesButtons; ++k) FSeriesButtons[size_t(k)]->FPressed = k + 1 == K;
  FSeries = int16_t(K + SeriesPerPage * FSeriesPage);
  RefreshGoods();
}

void TGorp_store::SeriesPageStep(int32_t Tag) {
  const int32_t last = size_t(FBracket) < FPages.size() ? FPages[size_t(FBracket)].LastSeriesPage : 0;
  FSeriesPage = int16_t(std::clamp(FSeriesPage + (Tag == 1 ? -1 : Tag == 2 ? 1 : 0), 0, std::max(last, 0)));
  RefreshSeriesButtons();
  SeriesClick(1);
}

// Counts from 0; Paint adds 1 for the counter. The bulletin page keeps its figure in pair 1,
// whatever FSeries holds, and a series without an entry counts as one page.
int32_t TGorp_store::LastGoodsPage() const {
  if (size_t(FBracket) >= FPages.size()) return 0;
  const FGorp_Page& page = FPages[size_t(FBracket)];
  const size_t series = FBracket == 0 ? 1 : size_t(FSeries);
  return series < page.Series.size() ? std::max(page.Series[series].first, 0) : 0;
}

void TGorp_store::GoodsPageStep(int32_t Tag) {
  const int32_t page = std::clamp(FGoodsPage + (Tag == 1 ? -1 : Tag == 2 ? 1 : 0), 0, LastGoodsPage());
  if (page == FGoodsPage) return;
  FGoodsPage = int16_t(page);
  RefreshGoods();
}

void TGorp_store::RefreshGoods() {
  if (FBracket == 0) {
    for (int32_t m = 0; m < BulletinBars; ++m) {
      // Page 2, bar 3 is bulletin 17. Bars past the last bulletin are blanked, or they would keep
      // titles from another page.
      const size_t b = size_t(BulletinsPerPage * FGoodsPage + m);
      FBulletinBars[size_t(m)]->SetText(b < FBulletins.size() ? FBulletins[b].Title : std::string());
    }
    return;
  }
  const TGorp_Series* series = CatalogueSeries(FBracket, FSeries);
  if (!series && size_t(FBracket) < FPages.size() && FSeries > FPages[size_t(FBracket)].SeriesCount) return;
  for (int32_t j = 0; j < GoodsCells; ++j) {
    const size_t g = size_t(GoodsPerPage * FGoodsPage + j);
    TGorp_PriceLabel& label = FPriceLabels[size_t(j)];
    if (series && g < series->Items.size() && series->Items[g].Code != 0) {
      const TGorp_Item& goods = series->Items[g];
      FGoodsCells[size_t(j)]->SetItem(goods.Code, 0, ItemRow(goods.Code).FullCharges, goods.Value, 0);
      label.Text = std::to_string(goods.Value);
      // Centres the price, counting 8 pixels a digit: 250 is 24 wide and starts at (88 - 24) / 2 =
      // 32.
      label.TextX = (TGorp_PriceLabel::Width - 8 * int32_t(label.Text.size())) / 2;
    } else {
      FGoodsCells[size_t(j)]->SetItem(0, 0, 0, 0, 0);
      label.Text.clear();
    }
  }
}

void TGorp_store::BulletinClick(int32_t M) {
  for (int32_t m = 0; m < BulletinBars; ++m) FBulletinBars[size_t(m)]->FPressed = m == M;
  const size_t b = size_t(BulletinsPerPage * FGoodsPage + M);
  if (b < FBulletins.size()) TGorp_ShowHint::Show(FBulletins[b].Lines);
}

// First half of a purchase: it notes which goods were picked and asks for a quantity;
// QuantityEntered does the rest. The index covers the whole series, so cell 3 on page 1 is 13.
void TGorp_store::BuyGoodsClick(int32_t J) {
  const TGorp_Series* series = CatalogueSeries(FBracket, FSeries);
  const int32_t g = GoodsPerPage * FGoodsPage + J;
  if (!series || g < 0 || size_t(g) >= series->Items.size() || series->Items[size_t(g)].Code == 0) return;
  FPickedGoods = g;
  if (!TextInputForm) return;
  const std::string name = ItemRow(series->Items[size_t(g)].Code).Name.Text();
  TextInputForm->ShowNumberInput(FormatNoticeNumber("请输入要购买[%s]的数量，数量不能大于%lld个", name, CartSize), 0,
                                 [this](bool OK, int32_t N) { QuantityEntered(OK, N); }, TDialogOwner(*this));
}

// Adds all N pieces or none: the three limits are tested on the whole quantity before the cart
// changes. A count of -1 is taken as no answer.
void TGorp_store::QuantityEntered(bool OK, int32_t N) {
  if (!OK || N == -1 || FPickedGoods == -1 || !OwnRole) return;
  const TGorp_Series* series = CatalogueSeries(FBracket, FSeries);
  if (!series || size_t(FPickedGoods) >= series->Items.size()) return;
  const TGorp_Item& goods = series->Items[size_t(FPickedGoods)];
  const int64_t n = N;
  // With 48 pieces in the cart, 2 more pass and 3 are refused. This limit also keeps the writes
  // into FCart below within its 50 entries.
  if (FCartCount + n > CartSize) return Notice(GB("超出商城可购买上限！"));
  const int64_t weight = ItemRow(goods.Code).Weight;
  // The limit itself is allowed: with 192 carried of 200, four pieces of weight 2 fit and five do
  // not.
  if (n * weight + FCartWeight + OwnRole->FLoad > OwnRole->GetMaxLoad()) return Notice(GB("超出负重"));
  if (n * goods.Value + FCartPoints > int64_t(OwnRole->FGamePoints)) return Notice(GB("游戏点数不足"));
  // Zero and negative counts add nothing to the sums, so they can get past the limits above; they
  // end here without a notice.
  if (n <= 0) return;
  const uint8_t charges = ItemRow(goods.Code).FullCharges;
  for (int64_t i = 0; i < n; ++i) {
    // One entry per piece, even for equal items; CartOrder groups them when the order is made.
    FCart[size_t(FCartCount++)] = TGorp_CartEntry{goods.Code, charges, goods.Value};
    FCartWeight += weight;
    FCartPoints += goods.Value;
  }
  // The highest scroll position is the last row in use: 5 pieces give 0, 6 give 1, 50 give 9.
  SetCartMax((FCartCount - 1) / CartColumns);
  RefreshCart();
}

// Tag counts from 1 on the shown cells: tag 3 with the scroll at row 2 is piece 13, index 12.
// Empty cells fall outside the count and do nothing.
void TGorp_store::CartCellClick(int32_t Tag) {
  const int32_t i = Tag + CartColumns * FCartScroll;
  if (i < 1 || i > FCartCount) return;
  const TGorp_CartEntry removed = FCart[size_t(i - 1)];
  FCartPoints -= removed.Price;
  // The removed piece's weight, taken before the later entries move down.
  FCartWeight -= ItemRow(removed.ItemId).Weight;
  for (int32_t k = i - 1; k + 1 < FCartCount; ++k) FCart[size_t(k)] = FCart[size_t(k + 1)];
  --FCartCount;
  FCart[size_t(FCartCount)] = TGorp_CartEntry{};
  RefreshCart();
}

// When the range shrinks below the scroll position, the bar is moved back and FCartScroll read
// from it, so the two agree.
void TGorp_store::SetCartMax(int32_t Max) {
  FCartBar->SetMax(std::max(Max, 0));
  if (FCartScroll > FCartBar->FMax) {
    FCartBar->SetPosition(FCartBar->FMax);
    FCartScroll = FCartBar->FPosition;
  }
}

void TGorp_store::ClearCart() {
  SetCartMax(0);
  FCartScroll = 0;
  FCartBar->SetPosition(0);
  FCartCount = 0;
  FCartPoints = 0;
  FCartWeight = 0;
  FCart.fill(TGorp_CartEntry{});
  RefreshCart();
}

void TGorp_store::RefreshCart() {
  for (int32_t c = 0; c < CartCells; ++c) {
    const int32_t i = CartColumns * FCartScroll + c;
    TGorp_ItemImage* cell = FCartCells[size_t(c)];
    if (i < FCartCount) {
      const TGorp_CartEntry& e = FCart[size_t(i)];
      cell->SetItem(e.ItemId, 0, e.Charges, e.Price, 2);
    } else {
      cell->SetItem(0, 0, 0, 0, 2);
    }
  }
}

// The order is settled as text here, so the coupon answer does not depend on the cart any more. An
// empty cart sends nothing and just closes the window.
void TGorp_store::Checkout() {
  const std::string order = CartOrder(FCart, FCartCount);
  if (!order.empty()) {
    FPendingOrder = order;
    if (OwnRole && OwnRole->CompareItemCount(CouponItem, 0, 1) && OKCancelForm)
      OKCancelForm->ShowConfirmKey(order, GB("是否使用商城「八折」优待卷？"),
                                   [this](bool OK, const std::string& Key) { CouponAnswer(OK, Key); },
                                   TDialogOwner(*this));
    else
      SendOrder(order);
  }
  // The cart keeps its count until the next opening clears it.
  Close();
}

// Both answers send the order; declining only leaves the coupon out. On OK the coupon is used
// before the order goes out, and the order is sent even if no coupon is found in the bag.
void TGorp_store::CouponAnswer(bool OK, const std::string& Key) {
  if (OK) {
    // 63068 does not fit a signed 16-bit number and becomes -2468, the same 16 bits.
    const int32_t slot = FindBagItemIndex(int16_t(CouponItem));
    if (slot >= 0 && OwnRole) OwnRole->UseSlotItem(3, slot, 0);
    SendOrder(Key);
  } else {
    SendOrder(FPendingOrder);
  }
  FPendingOrder.clear();
}

void TGorp_store::LoadBulletins(const std::string& Path) {
  if (!Files::FileExists(Path)) return;
  std::string text;
  try {
    text = Files::ReadAll(Path);
  } catch (const std::exception&) {
    return;  // a spoiled optional file counts as missing
  }
  FBulletins = ReadBulletins(text);
}

// Works on GB bytes throughout, so the heading is converted with GB before the search, and the
// size limits count bytes, not characters.
std::vector<TGorp_Bulletin> TGorp_store::ReadBulletins(const std::string& Text) {
  std::vector<TGorp_Bulletin> bulletins;
  bool listing = false;
  for (const std::string& line : Files::SplitTextLines(Text)) {
    if (line.empty()) continue;
    if (line.find(GB("公告项目")) != std::string::npos) {
      listing = true;
      bulletins.clear();
      continue;
    }
    if (!listing) continue;
    std::vector<std::string> fields(1);
    for (char c : line)
      if (c == '\t')
        fields.emplace_back();
      else
        fields.back() += c;
    fields.resize(std::max<size_t>(fields.size(), 3));
    if (!fields[0].empty()) {
      // Leaves the loop rather than skipping the line, since the text lines that follow would
      // otherwise join the last bulletin kept.
      if (bulletins.size() >= MaxBulletins) break;
      bulletins.push_back(TGorp_Bulletin{fields[1].substr(0, BulletinTitleBytes), {}});
    }
    if (bulletins.empty()) continue;
    // Pieces of 38 bytes, which may split a GB character.
    auto& lines = bulletins.back().Lines;
    // Pieces pile up over several file lines of one bulletin, and the limit counts them together.
    // Text of 80 bytes gives pieces of 38, 38 and 4; an empty field adds none.
    for (size_t at = 0; at < fields[2].size() && lines.size() < MaxBulletinLines; at += BulletinLineBytes)
      lines.push_back(fields[2].substr(at, BulletinLineBytes));
  }
  return bulletins;
}

void TGorp_store::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  if (FPortrait >= 0) DrawMenuPicture(FPortrait, FLeft + 34, FTop + 32, true);
  DrawMenuPicture(MenuPictureNumber("GorpF003"), FLeft + 664, FTop + 158, true);
  if (FBracket == 0) DrawMenuPicture(MenuPictureNumber("GorpF002"), FLeft + 305, FTop + 147, true);
  DrawMenuPicture(MenuPictureNumber("GorpSman"), FLeft + 605, FTop + 365, true);
  // The labels keep their text while the bulletins show, so the bracket has to be tested here as
  // well.
  if (FBracket != 0)
    for (const TGorp_PriceLabel& label : FPriceLabels)
      if (!label.Text.empty())
        DrawControlText(0, FLeft + label.X + label.TextX, FTop + label.Y, 0, label.Colour, 0, label.Width, label.Height,
                        label.Text, true);
  for (size_t i = 0; i < FPanelLines.size(); ++i) {
    std::string text = FPanelLines[i];
    if (i == 10 && OwnRole)
      text = std::to_string(OwnRole->FLoad + FCartWeight) + "/" + std::to_string(OwnRole->GetMaxLoad());
    if (i == 1 && OwnRole) text += std::to_string(OwnRole->FGamePoints);
    DrawControlText(0, FLeft + 25, FTop + 121 + 20 * int32_t(i), 0, MallTextColour, 0, 200, 20, text, true);
  }
  // The order decides: the loop stops at the first item the role has charges for, so a later mark
  // shows only when the ones before it have none. The mark shares the line at 141 with the points.
  static const struct {
    uint16_t Item;
    const char* Title;
    TColor565 Colour;
  } Marks[] = {{62968, "紫钻三星", 0xF81F}, {62967, "紫钻二星", 0xF81F}, {62966, "紫钻一星", 0xF81F},
               {62965, "红宝", 0xF800},     {62964, "蓝宝", 0x07FF},     {62963, "翡翠", 0x07E0},
               {62962, "白金", 0xC618},     {62961, "黄金", 0xFE04}};
  if (OwnRole)
    for (const auto& mark : Marks)
      if (OwnRole->GetItemCharges(mark.Item) != 0) {
        DrawControlText(0, FLeft + 150, FTop + 141, 0, mark.Colour, 0, 200, 20, GB("【") + GB(mark.Title) + GB("】"),
                        true);
        break;
      }
  char total[40];
  std::snprintf(total, sizeof total, "%28lld", static_cast<long long>(FCartPoints));
  DrawControlText(0, FLeft + 25, FTop + 353, 0, MallTextColour, 0, 224, 20, total, true);
  DrawControlText(0, FLeft + 324, FTop + 540, 0, MallCounterColour, 0, 224, 20,
                  std::to_string(FGoodsPage + 1) + "/" + std::to_string(LastGoodsPage() + 1), true);
}

void TGorp_store::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // The window claims the hover before its children are handled, so that a child under the mouse
  // can still take it over.
  if (MouseInside(Handler)) Handler.FHovered = this;
  Paint();
  PaintChildren(Handler);
}
