// Builds the sample start-up tables of a data folder: small item tables with
// the items' pictures (pic\items.mrg, each icon drawn by its item's kind), the suit stones, the battle's random table, the two NPC tables, the effect
// table, the daily-login gift table, the assistant's move-map list and the
// martial-art tables with a few effects, their pictures, the joint lights and
// the ability banner, in the client's
// file formats and scrambled as the client reads them; and the block and
// friend lists of the scenarios' character 1001 (2002 blocked, 2001 a
// partner of the friends channel); the children's route lines and city paths;
// the carriage routes' stations, route records and waypoints (stations 1 and
// 10 on map 1000).
//
// Usage: make_sample_tables <data folder>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "shell/tables/effect_tables.h"
#include "shell/tables/item_table.h"
#include "shell/tables/npc_table.h"
#include "shell/tables/plugin_common.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/reward_files.h"
#include "testkit/battle_bodies.h"
#include "testkit/cart_files.h"
#include "testkit/child_route_writer.h"
#include "testkit/battle_fixture.h"
#include "testkit/ground_writer.h"
#include "testkit/kf_effect_writer.h"
#include "testkit/mall_data.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/quiz_bank_writer.h"
#include "testkit/recipe_writer.h"
#include "testkit/seazone_bodies.h"
#include "testkit/ship_files.h"
#include "testkit/simulate_writer.h"
#include "testkit/warkind19_bodies.h"
#include "testkit/table_writers.h"

#include "sample_action_games.h"
#include "sample_item_pictures.h"

namespace {

uint16_t Rgb(int R, int G, int B) {
  return uint16_t(((R >> 3) << 11) | ((G >> 2) << 5) | (B >> 3));
}

// A 36 x 36 picture of an item lying on the ground: a gem of Colour with an
// ink rim and a glint on a transparent ground, so that the world tests can
// tell the items lying about by their colour.
std::vector<uint16_t> GroundPicturePixels(uint16_t Colour) {
  std::vector<uint16_t> p(36 * 36, 0);
  for (int32_t y = 0; y < 36; ++y)
    for (int32_t x = 0; x < 36; ++x) {
      const int32_t d = std::abs(x - 18) + std::abs(y - 18);
      if (d <= 15) p[size_t(y * 36 + x)] = d < 15 ? Colour : Rgb(40, 24, 8);
    }
  for (int32_t y = 12; y < 15; ++y)
    for (int32_t x = 12; x < 15; ++x) p[size_t(y * 36 + x)] = Rgb(255, 255, 255);
  return p;
}

// The item pictures (pic\items.mrg): the icon and the card of every
// picture number the item rows name, drawn by the row's name; the ground
// pictures of the items lying on the sample map (red medicine, the golden
// pill, brown wood, the blue fan of a stall) and of the grey relic.
void WriteItemPictures(const std::vector<TItemRecord>& Common, const std::vector<TItemRecord>& Own) {
  ItemArchiveBuilder items;
  std::vector<uint16_t> drawn;
  for (const std::vector<TItemRecord>* rows : {&Common, &Own})
    for (const TItemRecord& r : *rows)
      if (r.PicNo != 0 && std::find(drawn.begin(), drawn.end(), r.PicNo) == drawn.end()) {
        drawn.push_back(r.PicNo);
        items.Icon(r.PicNo, sample_games::ItemIconPixels(r.Name.Text(), r.Code, r.Kind));
        items.Large(r.PicNo, sample_games::ItemCardJpeg(r.Name.Text(), r.Code, r.Kind));
      }
  for (const auto& [name, colour] : {std::pair{"gd001", Rgb(200, 40, 40)}, {"gd002", Rgb(230, 180, 40)},
                                     {"gd003", Rgb(140, 90, 40)}, {"gd004", Rgb(60, 110, 190)},
                                     {"gd099", Rgb(90, 90, 90)}})
    items.Ground(name, GroundPicturePixels(colour));
  items.Write("pic\\items.mrg");
}

// A headquarters recipe that asks an organisation rank.
TComPosRecipe RankedRecipe(uint16_t Product, uint16_t Rank) {
  TComPosRecipe r = MakeRecipe(Product, {{37152, 1}});
  r.OrgRank = Rank;
  return r;
}

TItemRecord Item(uint16_t code, const char* name, uint8_t kind, int32_t price, uint16_t pic,
                 const char* description) {
  TItemRecord r;
  r.Code = code;
  r.Name.Assign(GB(name));
  r.Kind = kind;
  r.Price = price;
  r.Weight = 1;
  r.PicNo = pic ? pic : code;  // every item a picture of its own
  r.FullCharges = 1;
  r.Description.Assign(GB(description));
  return r;
}

// A row whose pieces come with Charges charges (the child's baskets count
// only at 200).
TItemRecord WithFullCharges(TItemRecord r, uint8_t Charges) {
  r.FullCharges = Charges;
  return r;
}

// The recipe of an advanced piece: its grade and class code (the class is
// the code div 10000: 21 the sun series).
TComPosRecipe AdvancedRecipe(uint16_t Product, uint8_t Grade, int32_t ClassCode) {
  TComPosRecipe r = MakeRecipe(Product, {{44080, 1}});
  r.Level = Grade;
  r.Skills[0] = {ClassCode, 0};
  return r;
}

// The sect byte (row byte 82) and the good/evil value (byte 83) label the
// NPC on the map.
TNpcRecord Npc(uint16_t id, const std::string& name, uint16_t portrait, uint16_t figure,
               uint8_t sect = 0, int16_t goodEvil = 0) {
  TNpcRecord r;
  r.Id = id;
  r.Name.Assign(name);
  r.Portrait = portrait;
  r.Figure = figure;
  r.Bytes79[3] = sect;
  r.Word83 = uint16_t(goodEvil);
  return r;
}

// A creature of the battles: its start life at row byte 29, its maximum
// life at byte 37.
TNpcRecord Creature(uint16_t id, const std::string& name, int32_t life, int32_t maxLife) {
  TNpcRecord r = Npc(id, name, 0, id);
  r.Int29 = life;
  r.Int37 = maxLife;
  return r;
}

// A building of the headquarters battles: passable (byte 51), its life.
TNpcRecord Building(uint16_t id, const std::string& name, int32_t life) {
  TNpcRecord r = Creature(id, name, life, life);
  r.Bytes47[51 - 47] = 1;
  return r;
}

TEffectRecord Effect(int32_t id, const char* list1, const char* list2 = "") {
  TEffectRecord r;
  r.Id = id;
  r.Lists[0].Assign(list1);
  r.Lists[1].Assign(list2);
  return r;
}

TMoveMapPlace Place(uint8_t kind, const char* name, int32_t map, int32_t x, int32_t y) {
  TMoveMapPlace p;
  p.Kind = kind;
  p.Name.Assign(GB(name));
  p.MapNo = map;
  p.X = x;
  p.Y = y;
  return p;
}

// A martial art of the tables: its attribute row (categories, kind, a
// power of 1.5 x level + 10) and its name.
void AddArt(std::vector<TKFAttrRecord>& Attrs, std::vector<TKFNameRecord>& Names, int32_t Id,
            const char* Name, uint8_t Category1, uint8_t Category2, uint8_t Kind) {
  TKFAttrRecord a;
  a.Id = Id;
  a.BattleByte = 1;
  a.Category1 = Category1;
  a.Category2 = Category2;
  a.PowerA = 1.5f;
  a.PowerB = 1;
  a.PowerC = 10;
  a.BattleUseMask = 0xFF;
  a.Class = 1;
  a.Kind = Kind;
  Attrs.push_back(a);
  TKFNameRecord n;
  n.Id = Id;
  n.Name.Assign(GB(Name));
  Names.push_back(n);
}

void WriteMartialArtTables(const std::string& Data) {
  static const char* const basics[15] = {"基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法",
                                         "基本内功", "基本刺术", "基本轻功", "基本毒术", "基本医术",
                                         "基本阵法", "搏击格斗", "闪躲纵跃", "拆招卸力", "基本暗器"};
  std::vector<TKFAttrRecord> attrs;
  std::vector<TKFNameRecord> names;
  AddArt(attrs, names, 1001, "开山刀法", 1, 0, 2);
  AddArt(attrs, names, 1002, "破风刀", 1, 14, 2);
  AddArt(attrs, names, 1201, "流云剑法", 3, 0, 2);
  AddArt(attrs, names, 1601, "长河心法", 6, 0, 1);
  // The lightness art: of class 1, readied at levels 26 to 50 it lets the
  // own man jump 4 cells.
  AddArt(attrs, names, 2401, "飞燕步", 8, 13, 4);
  AddArt(attrs, names, 5502, "惊雷绝刀", 1, 0, 2);
  // A fist art (category 12, bare hands): its first form plays the effect
  // 100801 below, which stays at the user.
  AddArt(attrs, names, 1008, "罗汉拳", 12, 0, 2);
  // A light fist art (strength 0.1 x level + 5, under 21 at level 100): a
  // master teaches it with no battle-experience condition.
  AddArt(attrs, names, 1303, "长拳", 12, 0, 2);
  attrs.back().PowerA = 0.1f;
  attrs.back().PowerC = 5;
  for (int b = 0; b < 15; ++b) AddArt(attrs, names, 8001 + b, basics[b], uint8_t(b + 1), 0, 1);
  WriteFixtureFile(Data + "dat\\KFAtr.dat", KFAttrFileBytes(attrs));
  WriteFixtureFile(Data + "dat\\KFName.dat", KFNameFileBytes(names));
  // The mall's bulletins, in GB.
  WriteFixtureFile(Data + "dat\\GorpBulletin.dat",
                   MallData::BulletinFile({{GB("新品上架"), {GB("本周商城新到道具与时装，欢迎选购。")}},
                                           {GB("八折优待"), {GB("持商城「八折」优待卷购物，可享八折。"), GB("每次结帐用一张。")}}},
                                          GB("商城公告")));
  // 1201 asks for 1001 at 30 and a man; the rest are open.
  TKFLearnRecord learn;
  learn.Id = 1201;
  learn.GenderRule = 0;
  learn.MinGoodEvil = -1000;
  learn.MaxGoodEvil = 1000;
  learn.PrereqArt[0] = 1001;
  learn.PrereqLevel[0] = 30;
  WriteFixtureFile(Data + "dat\\KFLearn.dat", KFLearnFileBytes({learn}));
  // The effect and picture archives. The sixth picture archive holds "374",
  // an effect a finished sand castle plays (its "012" and "014" are in the
  // first, written with the shared man pictures): rings of 13 stacked frames
  // of 150 x 150.
  Files::ForceDirectories(Data + "pic");
  // dat\KKF.dat holds a few effects of several path kinds: 100601 flies
  // straight, 100701 in mirror images, 100801 stays at the user, 100901
  // shows at the target, 101001 flies with side points. Each frame shows one
  // 96 x 96 frame of its picture 501-505 of pic\KongFu2.mrg.
  const MrgWriter empty;
  for (int k = 2; k <= KFEffectArchiveCount; ++k)
    empty.Write(Data + "dat\\KKF" + std::to_string(k) + ".dat");
  MrgWriter effects;
  const struct {
    const char* Name;
    uint8_t PathKind;
    const char* Picture;
  } kinds[] = {{"100601", 1, "501"}, {"100701", 3, "502"}, {"100801", 0, "503"},
               {"100901", 6, "504"}, {"101001", 5, "505"}};
  for (const auto& k : kinds) {
    KFEffectEntryFields f;
    f.PathKind = k.PathKind;
    f.OpeningFrames = 1;
    for (int i = 0; i < 6; ++i) f.Frames.push_back(StripFrame(k.Picture, 96, i % 4));
    effects.Add(k.Name, BuildKFEffectEntry(f));
  }
  effects.Write(Data + "dat\\KKF.dat");
  auto ring = [](uint16_t Colour) {
    std::vector<uint16_t> pixels(150 * 150 * 13, 0);
    for (int f = 0; f < 13; ++f)
      for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 150; ++x) {
          const int d = (x - 75) * (x - 75) + (y - 75) * (y - 75), r = 8 + 5 * f;
          if (d >= r * r && d < (r + 3) * (r + 3)) pixels[size_t((f * 150 + y) * 150 + x)] = Colour;
        }
    return BuildPic8FromPixels(150, 150 * 13, pixels);
  };
  for (int k = 1; k <= KFPictureArchiveCount; ++k) {
    if (k == 1 || k == 3 || k == 4) continue;  // written whole with the shared man pictures
    MrgWriter archive;
    if (k == 2) {
      const uint16_t colours[] = {0x07FF, 0xF81F, 0xFFE0, 0x07E0, 0xFC10};
      for (int n = 0; n < 5; ++n)
        archive.Add(std::to_string(501 + n), BuildKFStripPicture(96, 4, colours[n]));
      // The ability banner: 17 frames of 150 x 150.
      archive.Add("048", BuildKFStripPicture(150, 17, 0x041F));
    }
    // The joint lights: 17 frames of 180 x 180 and 8 of 80 x 80.
    if (k == 6) archive.Add("374", ring(0x7B20)), archive.Add("383", BuildKFStripPicture(180, 17, 0x87F0));
    if (k == 7) archive.Add("399", BuildKFStripPicture(80, 8, 0xFBE0));
    if (k == 9) sample_games::AddFallingFigures(archive, "KongFu9");  // the falling people's third kind
    archive.Write(Data + "pic\\KongFu" + std::to_string(k) + ".mrg");
  }
}

}  // namespace

// The carriages of map 1000: station 1 in the west and station 10 in the
// east, 1,400 pixels apart on the road at y 800; routes 1 and 2 with their
// ten stops (stop k arriving at minute 60 (k - 1), leaving ten minutes
// later) and their first segments' waypoints between the two docks. The
// ferry route 5 crosses the south-eastern lake from the home port 14 on its
// north shore to port 16 on its west shore and back (routes 3 and 4 have no
// stops).
namespace {
TCartStationRecord SampleStation(uint8_t Code, uint16_t DockX, uint16_t DockY, uint16_t AlightX, uint16_t AlightY) {
  TCartStationRecord s;
  s.Code = Code;
  s.DockX[0] = DockX, s.DockY[0] = DockY, s.DockX[1] = uint16_t(DockX + 40), s.DockY[1] = uint16_t(DockY + 40);
  s.AlightX[0] = AlightX, s.AlightY[0] = AlightY, s.AlightX[1] = uint16_t(AlightX + 120), s.AlightY[1] = uint16_t(AlightY + 30);
  return s;
}

void WriteSampleCarts() {
  const std::vector<uint16_t> sequences[2] = {{1, 10, 2, 3, 18, 4, 19, 5, 17, 1}, {1, 17, 5, 19, 4, 18, 3, 2, 10, 1}};
  std::vector<TCartRouteRecord> routes(5);
  for (size_t r = 0; r < 2; ++r) {
    for (size_t k = 0; k < sequences[r].size(); ++k)
      routes[r].Stops.push_back({sequences[r][k], int32_t(60 * k), int32_t(60 * k + 10)});
    routes[r].MapPoints = {{1000, 30, uint16_t(r == 0 ? 3000 : 400), 800}};
  }
  routes[4].Stops = {{14, 0, 10}, {16, 60, 70}, {14, 120, 130}};
  routes[4].MapPoints = {{1000, 30, 2700, 2300}};
  WriteCartFiles({SampleStation(1, 1000, 800, 960, 870), SampleStation(10, 2400, 800, 2360, 870),
                  SampleStation(14, 2700, 2100, 2640, 1960), SampleStation(16, 2700, 2700, 2440, 2700)},
                 routes,
                 {{1, 1, {{1700, 800}, {2300, 800}}}, {2, 1, {{700, 840}, {300, 840}}},
                  {5, 1, {{2700, 2300}, {2700, 2600}}}});
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_sample_tables <data folder>\n");
    return 2;
  }
  std::string data = Files::FromNativePath(argv[1]);
  if (data.empty() || data.back() != '\\') data += '\\';
  DataFolder = data;

  // The battle's table of random bytes, its diagonal 0, 1, ..., 255.
  WriteFixtureFile(data + "FightDat\\RandomTab.Dat", RandomTableBytes(20260));
  // The sect help pages: a page with a link, a page that goes back and the
  // final choices, with an example.
  WriteFixtureFile(
      data + "dat\\Simulate.dat",
      SimulateFileBytes({{GB("收徒之前，请先看看门派见习生的规定。"),
                          {GB("门派见习生有哪些权利？"), GB("我已经明白了")},
                          {2, 0},
                          GB("师父：@甲收乙为徒@@徒弟：乙为门派见习生")},
                         {GB("见习生可使用门频、看门派状况、捐款，也可自由脱离门派。"),
                          {GB("不再多看，开始吧"), GB("(此选项无作用)")},
                          {0, 1},
                          GB("见习生：@只学师父的武功@@门派人员：可互相学习")}}));
  // The command buttons' shared position files: Button.dat gives record 0
  // only (no character owns it); BtDefine.dat lays the 34 buttons out in
  // three rows along the bottom of the screen.
  std::vector<std::pair<int32_t, int32_t>> buttons = {{0, 0}};
  for (int32_t n = 1; n <= 34; ++n) buttons.push_back({8 + (n - 1) % 12 * 66, 500 + (n - 1) / 12 * 26});
  // The war mode's hero kinds (kind 5's skills, which the war scenarios
  // play), notes (a byte pattern, not game data) and its ground's shop with
  // two goods.
  WriteWarHeroKinds(data);
  WriteDotaStoreTable(data + "\\dat\\dthing.tbl", {{30001, 0, 0}, {30005, 0, 20}});
  WriteFixtureFile(data + "FightDat\\Button.dat", ButtonRecordBytes({{0, 0}}));
  WriteFixtureFile(data + "FightDat\\BtDefine.dat", ButtonRecordBytes(buttons));

  // Items that lie on the sample map name their ground pictures; item 40937
  // is the relic's.
  auto onGround = [](TItemRecord r, const char* picName) {
    r.PicName.Assign(picName);
    return r;
  };
  // The goods of the sample NPC shop and the piece it buys back, all of bag
  // 1: their weight and the charges a bought piece comes with.
  auto shopItem = [](TItemRecord r, uint8_t Weight, uint8_t Charges) {
    r.Weight = Weight;
    r.FullCharges = Charges;
    return r;
  };
  auto tradable = [](TItemRecord r) {
    r.UseType = 1;
    return r;
  };
  // Row 0 answers unknown codes and is never descrambled: it is stored plain.
  std::vector<TItemRecord> commonItems = {Item(0, "未知物品", 0, 0, 0, "没有这个物品的资料"),
                                  shopItem(Item(1001, "短剑", 1, 100, 1001, "铁匠铺卖的短剑"), 4, 50),
                                  shopItem(Item(1002, "布鞋", 5, 50, 1002, "走远路的布鞋"), 1, 30),
                                  shopItem(Item(1003, "铁盔", 3, 250, 1003, "护头的铁盔"), 6, 60),
                                  // The sabre also goes into the stall: a trade class
                                  // the stall takes, and the bag's pieces intact.
                                  tradable(shopItem(Item(2001, "旧刀", 1, 40, 2001, "用旧了的刀"), 5, 5)),
                                  // Another player's stall goods (drawn on the ground
                                  // before his stall) and the K stall item.
                                  onGround(tradable(shopItem(Item(2002, "铁扇", 1, 60, 2002, "一把铁扇"), 0, 10)), "gd004"),
                                  Item(37148, "随身摊", 20, 500, 37148, "摆摊用的摊子"),
                                  // The B stall item.
                                  Item(58257, "随身小摊", 20, 500, 58257, "商人摆的小摊"),
                                  // The portable bank bag and the logistics item.
                                  Item(48012, "随身钱庄", 20, 500, 48012, "随身带着的钱庄"),
                                  Item(58519, "随身物流", 20, 500, 58519, "随身带着的物流"),
                                  // The portable escort item and a package exchange item.
                                  Item(58518, "随身镖局", 20, 500, 58518, "随身带着的镖局"),
                                  Item(58006, "宝物兑换券", 20, 500, 58006, "可以兑换宝物"),
                                  // The little ghost's item and the token of guardian god
                                  // kind 2, both of bag 3.
                                  Item(45030, "小鬼", 20, 500, 45030, "饲养小鬼用的道具"),
                                  Item(37187, "守护神令牌", 20, 500, 37187, "守护神的信物"),
                                  // The offline practice item of bag 3.
                                  Item(37368, "离线练功卷", 20, 300, 37368, "设定离线时修练的武功"),
                                  // The metal pill opens the inner pill window; with the
                                  // pearl pouch it offers the strengthening (kind 4).
                                  Item(37309, "金之内丹", 20, 500, 37309, "五行之金的内丹"),
                                  Item(62803, "珍珠袋", 20, 100, 62803, "装强化珍珠的袋子"),
                                  // Stacks the sample bank keeps.
                                  shopItem(Item(9000, "木棍", 1, 10, 9000, "随手可得的木棍"), 3, 20),
                                  shopItem(Item(10012, "钢刀", 1, 300, 10012, "百炼钢打的刀"), 6, 80),
                                  Item(11001, "青锋剑", 1, 500, 11001, "一把锋利的长剑"),
                                  Item(12001, "布衣", 2, 120, 12001, "粗布缝制的衣服"),
                                  onGround(Item(31001, "金创药", 20, 50, 31001, "恢复少量体力"), "gd001"),
                                  onGround(Item(31002, "大还丹", 20, 800, 31002, "恢复大量体力"), "gd002"),
                                  onGround(Item(40937, "遗物", 18, 0, 40937, "倒下的人留下的包裹"), "gd099"),
                                  onGround(Item(44001, "木材", 18, 5, 44001, "砍伐得来的木材"), "gd003"),
                                  Item(44151, "铁矿", 18, 8, 44151, "开采得来的铁矿"),
                                  // The small boat's timber at the shipyard.
                                  Item(44155, "杉木", 18, 6, 44155, "造小艇的杉木"),
                                  // The composition tool box and what it makes.
                                  Item(45017, "工具箱", 30, 200, 45017, "打开合成的工具箱"),
                                  Item(28063, "铁盒", 20, 60, 28063, "铁矿打成的盒子"),
                                  Item(28064, "铁锁", 20, 40, 28064, "铁矿打成的锁"),
                                  Item(29008, "木箱", 20, 40, 29008, "木材钉成的箱子"),
                                  // The war mode's shop goods (dat\\dthing.tbl).
                                  Item(30001, "战场药", 20, 0, 30001, "战场上恢复体力的药"),
                                  Item(30005, "战场符", 20, 20, 30005, "战场上用的符"),
                                  // The wedding: a second ring for the gifts, the
                                  // invitation card and the sect tokens a marriage asks for.
                                  Item(12002, "银戒指", 2, 300, 12002, "一枚银打的戒指"),
                                  Item(40386, "喜帖", 18, 0, 40386, "婚礼的请帖"),
                                  Item(50060, "还俗令", 18, 0, 50060, "俗家弟子的凭证"),
                                  Item(50521, "婚约信物", 18, 0, 50521, "门派许婚的信物"),
                                  Item(50606, "婚约符", 18, 0, 50606, "门派许婚的符"),
                                  // The storage box's pieces: materials of bag 4 that
                                  // weigh one each and go to the bags by kind.
                                  shopItem(Item(10, "麻绳", 18, 5, 10, "捆东西的麻绳"), 1, 0),
                                  shopItem(Item(20, "竹篓", 18, 8, 20, "竹子编的篓子"), 1, 0),
                                  shopItem(Item(30, "陶罐", 18, 6, 30, "装水的陶罐"), 1, 0)};
  // The prizes the slot machine's prize choice and the lotto exchange menu
  // offer: sample names of our own ("奖品" and the code), no pictures.
  for (uint16_t code : {34130, 34150, 34190, 34110, 34210, 34170, 34361, 34381, 34401, 34421, 34441, 34461,
                        34362, 34382, 34402, 34422, 34442, 34462, 34363, 34383, 34403, 34423, 34443, 34463,
                        34350, 34310, 34330, 34230, 34270, 34290, 34250, 28292, 28286, 28296, 28303, 28308,
                        28307, 28301, 58181, 28170, 28205, 28168, 58383, 31081, 28291, 44015,
                        28285, 28173, 58513, 37158, 37151})
    commonItems.push_back(Item(code, ("奖品" + std::to_string(code)).c_str(), 20, 0, 0, "抽奖的奖品"));
  for (uint16_t code = 45421; code <= 45440; ++code)
    commonItems.push_back(Item(code, ("奖品" + std::to_string(code)).c_str(), 20, 0, 0, "抽奖的奖品"));
  // What the assistant's lists offer: the restoring items of its battle
  // rules, the items of its timed rules, the headquarters items it compounds
  // and the building materials it gives (sample names of our own).
  for (uint16_t code : {31011, 31165, 31906, 31908, 31909, 31910, 31094, 31032, 31035, 31037, 31039, 31158,
                        31159, 31160, 31101, 31122, 31123, 31124, 31139, 31140, 58400})
    commonItems.push_back(Item(code, ("补品" + std::to_string(code)).c_str(), 20, 50, 0, "恢复的药品"));
  commonItems.push_back(Item(28254, "限时符", 20, 50, 0, "隔一阵用一次的符"));
  commonItems.push_back(Item(28196, "限时香", 20, 50, 0, "隔一阵用一次的香"));
  for (uint16_t code : {49053, 49054, 49055, 49056, 49057, 49058, 49059, 49060, 49061, 49062, 49063, 49009,
                        49010, 49011, 49012, 49013, 49014, 49015, 49016, 49017, 49018, 49019, 49020, 49021,
                        49022, 49025, 49026, 49064, 49065, 49066, 49067, 49068, 49069, 49070})
    commonItems.push_back(Item(code, ("总坛物" + std::to_string(code)).c_str(), 20, 0, 0, "总坛合成的物品"));
  for (auto [code, name] : {std::pair<uint16_t, const char*>{37155, "木料"}, {37152, "石头"}, {37154, "钢铁"},
                            {37153, "炭火"}})
    commonItems.push_back(Item(code, name, 20, 10, 0, "捐给组织的物资"));
  WriteFixtureFile(data + "Dat\\Item3.dat", ItemFileBytes(commonItems, false));
  // The own character's items: the two warning letters the world entry
  // counts, the carrying frame (+100 capacity), the glow ring, a weapon of
  // slot 6 that wears, a jing medicine (effect 22), escort goods and the
  // learning-point token.
  auto weapon = [](TItemRecord r) {
    r.EquipSlot = 6;
    r.FullCharges = 200;
    r.Weight = 8;
    return r;
  };
  auto jingMedicine = [](TItemRecord r) {
    r.Attr1Kind = 22;
    r.Attr1Value = 100;
    return r;
  };
  auto repairable = [](TItemRecord r, int32_t RepairClass) {
    r.Attr3Kind = RepairClass;
    r.FullCharges = 200;
    return r;
  };
  auto advanced = [](TItemRecord r) {
    r.UseType = 11;
    r.FullCharges = 10;
    return r;
  };
  auto childHat = [](TItemRecord r) {
    r.EquipSlot = 1;
    r.FullCharges = 100;
    r.Weight = 2;
    return r;
  };
  auto withClass = [](TItemRecord r, uint8_t Class) {
    r.UseType = Class;
    return r;
  };
  auto gem = [](TItemRecord r) {
    r.UseType = 11;
    return r;
  };
  // A pet species for sale: its price and full charges (the shop reads both).
  auto species = [](uint16_t Kind, const char* Name, int32_t Price) {
    TItemRecord r = Item(Kind, Name, 20, Price, Kind, "可以购买的Q宝");
    r.FullCharges = 100;
    return r;
  };
  // An item that is its own slot machine: byte 1 at 467, the int32 3 at 468,
  // the nine reel items from 472 and the result without a line at 490.
  auto slotItem = [](TItemRecord r) {
    r.UseCategory = 1;
    r.UseSubType = 3;
    const uint16_t reels[10] = {48015, 28172, 48016, 58117, 58118, 28055, 28056, 40270, 48008, 40332};
    for (int32_t s = 0; s < 10; ++s) {
      r.Carried472[2 * s] = uint8_t(reels[s]);
      r.Carried472[2 * s + 1] = uint8_t(reels[s] >> 8);
    }
    return r;
  };
  const std::vector<TItemRecord> ownItems = {Item(55001, "鱼", 18, 3, 55001, "新鲜的鱼"),
                                  // The pet windows: two fodders of bag 3, the pet
                                  // backpack, town goods of classes 1 and 2 a pet may
                                  // buy and sell, and a piece of class 10 no pet keeps.
                                  Item(54008, "鼠饲料", 20, 10, 54008, "小白鼠爱吃的饲料"),
                                  Item(54002, "鸟饲料", 20, 10, 54002, "鸟儿爱吃的饲料"),
                                  Item(58205, "宠物背包", 20, 300, 58205, "让宠物多背二十斤"),
                                  // The shark items of bag 3: a feed, the reset pill, three tonics and the power pill.
                                  Item(54101, "鲨鱼饲料", 20, 10, 54101, "鲨鱼爱吃的饲料"),
                                  Item(54102, "属性重整丹", 20, 500, 54102, "重新分配鲨鱼的属性"),
                                  Item(54103, "鲨鱼强化丹", 20, 200, 54103, "鲨鱼吃了更有力"),
                                  Item(54104, "鲨鱼大补丸", 20, 200, 54104, "鲨鱼吃了更有体力"),
                                  Item(54105, "鲨鱼敏捷丹", 20, 200, 54105, "鲨鱼吃了游得更快"),
                                  Item(54106, "鲨鱼乾坤丹", 20, 500, 54106, "转移鲨鱼的属性点"),
                                  withClass(Item(11005, "铁剑", 1, 100, 11005, "铁匠铺卖的铁剑"), 1),
                                  withClass(Item(12005, "麻衣", 2, 5, 12005, "麻布缝的衣服"), 2),
                                  withClass(Item(13002, "字画", 3, 900, 13002, "挂在墙上的字画"), 10),
                                  // The fourteen species of the pet shop.
                                  species(52001, "小白鼠", 1000), species(52002, "小鸟", 1200),
                                  species(52003, "小狗", 1500), species(52004, "小猫", 1500),
                                  species(52006, "小猪", 1800), species(52007, "小兔", 1800),
                                  species(52011, "小猴", 2000), species(52012, "小羊", 2000),
                                  species(52013, "小鸭", 2200), species(52014, "小熊", 2500),
                                  species(52015, "小龟", 2500), species(52017, "小鹿", 3000),
                                  species(52018, "小马", 3000), species(52019, "小龙", 5000),
                                  Item(57001, "武功秘籍", 30, 1000, 57001, "记载武功的书"),
                                  Item(58137, "警告函", 20, 0, 58137, "门派寄来的警告函"),
                                  Item(58119, "严重警告函", 20, 0, 58119, "门派寄来的严重警告函"),
                                  Item(40331, "背篓", 20, 200, 40331, "多背一百斤"),
                                  Item(40333, "萤火环", 20, 300, 40333, "夜里发光的环"),
                                  weapon(Item(11002, "镔铁刀", 1, 600, 11002, "会磨损的刀")),
                                  jingMedicine(Item(31003, "养精丹", 20, 80, 31003, "恢复精")),
                                  Item(47037, "镖银", 20, 0, 47037, "护送的镖银"),
                                  Item(58264, "修为令", 20, 0, 58264, "换取修为的令牌"),
                                  // What the porter brings five of, onto the shortcut bar.
                                  Item(28007, "干粮", 20, 10, 28007, "脚夫送来的干粮"),
                                  // Grillable food (bag 4) and grilled food, the wish
                                  // card, the sand, the work-area items, the lanterns.
                                  Item(44051, "生鸡肉", 34, 10, 44051, "可以烤的鸡肉"),
                                  Item(44052, "生鱼", 34, 10, 44052, "可以烤的鱼"),
                                  Item(44252, "烤鸡", 20, 30, 44252, "烤好的鸡"),
                                  Item(58108, "许愿卡", 20, 10, 58108, "对圣诞树许愿"),
                                  Item(63012, "沙子", 20, 1, 63012, "堆沙堡用的沙子"),
                                  Item(59001, "铜矿脉", 20, 100, 59001, "开采铜矿的资源区"),
                                  Item(59301, "松树林", 20, 100, 59301, "伐木的资源区"),
                                  Item(59505, "鱼池", 20, 100, 59505, "钓鱼的资源区"),
                                  Item(59601, "药田", 20, 100, 59601, "种植的资源区"),
                                  Item(40497, "天灯", 20, 50, 40497, "许愿的天灯"),
                                  Item(40498, "彩天灯", 20, 50, 40498, "许愿的天灯"),
                                  Item(40499, "小天灯", 20, 50, 40499, "许愿的天灯"),
                                  Item(28409, "回城符", 20, 100, 28409, "用后回到城中"),
                                  // The advanced skills: gathering tools, a mining tool, a
                                  // rod, a restore tool, a seed, a book, a practice item.
                                  Item(45010, "斧头", 30, 100, 45010, "砍树用的斧头"),
                                  Item(45204, "进阶矿镐", 30, 300, 45204, "开采资源区的矿镐"),
                                  Item(45211, "进阶钓竿", 30, 300, 45211, "钓鱼用的钓竿"),
                                  Item(45227, "还原工具", 30, 300, 45227, "还原兵器的工具"),
                                  Item(59602, "种子", 34, 20, 59602, "可播种的种子"),
                                  Item(58679, "打铁修练书", 20, 500, 58679, "修练打铁的书"),
                                  Item(63182, "采矿修练卷", 20, 500, 63182, "修练采矿的卷轴"),
                                  // The storage bag, a wood piece and stone for the
                                  // headquarters, medicinal materials, crystals.
                                  Item(58276, "百纳袋", 40, 500, 58276, "可存放一百件物品的袋子"),
                                  Item(44152, "木块", 34, 5, 44152, "可捐给总坛的木块"),
                                  Item(44002, "石块", 34, 5, 44002, "可捐给总坛的石块"),
                                  Item(55004, "当归", 34, 20, 55004, "药材"),
                                  Item(55005, "人参", 34, 40, 55005, "药材"),
                                  Item(44080, "水晶", 34, 100, 44080, "可敲打的水晶"),
                                  // The equipment rules' pieces: a gun, an elemental
                                  // weapon and a sect weapon; the work and compounding
                                  // tools; the study books; the training pills; the
                                  // travel item that asks for its place.
                                  weapon(Item(14901, "火枪", 1, 900, 14901, "装填子弹后才能装备")),
                                  weapon(Item(11180, "赤炎剑", 1, 1500, 11180, "带火属性的剑")),
                                  weapon(Item(11128, "门派长剑", 1, 0, 11128, "门派争夺战用的剑")),
                                  weapon(Item(12122, "门派长刀", 1, 0, 12122, "门派争夺战用的刀")),
                                  Item(45001, "矿镐", 30, 100, 45001, "在资源区工作的工具"),
                                  Item(45013, "合成锤", 30, 300, 45013, "在工坊合成的工具"),
                                  Item(35041, "论语", 30, 200, 35041, "读书增长学识"),
                                  Item(35048, "清心经", 30, 200, 35048, "消除煞气"),
                                  Item(35052, "拳法要诀", 30, 400, 35052, "练习基本拳法"),
                                  // The spoils merchant's pill (stock row 6, three uses)
                                  // shares the practice pills' picture.
                                  WithFullCharges(Item(28202, "名门药", 20, 150, 28202, "一段时间内练功稍快"), 3),
                                  Item(28203, "练功丹", 20, 300, 28203, "一段时间内练功加快"),
                                  Item(28204, "大练功丹", 20, 600, 28204, "一段时间内练功更快"),
                                  Item(48022, "飞天符", 20, 500, 48022, "飞往记下的地方"),
                                  // A hat the own child wears (slot 1).
                                  childHat(Item(13031, "虎头帽", 3, 200, 13031, "小孩戴的帽子")),
                                  // The repair box of weapons (class 2101 in bag 1, 2102
                                  // in bag 2, at row byte 150) and two worn pieces it
                                  // mends; the summon token, a gem, a weapon that takes
                                  // poison coating and the house deed of the item panel.
                                  Item(48030, "武器修理箱", 30, 800, 48030, "修理武器的工具箱"),
                                  repairable(weapon(Item(11003, "破旧长剑", 1, 300, 11003, "用旧了的剑")), 2101),
                                  repairable(Item(12003, "破旧布衣", 12, 100, 12003, "用旧了的衣服"), 2102),
                                  Item(23045, "召唤令", 20, 500, 23045, "召唤指定的玩家"),
                                  gem(Item(34001, "天地宝石", 20, 2000, 34001, "镶在装备上的宝石")),
                                  weapon(Item(11004, "淬毒短剑", 1, 700, 11004, "可以淬毒的短剑")),
                                  Item(40840, "房契", 20, 0, 40840, "房子的地契"),
                                  // The furniture items of the house attributes window
                                  // (one for each furniture category) and the house tax item.
                                  Item(49501, "家俱01", 20, 1000, 49501, "布置家里用的家俱"),
                                  Item(49502, "家俱02", 20, 1000, 49502, "布置家里用的家俱"),
                                  Item(49503, "家俱03", 20, 1000, 49503, "布置家里用的家俱"),
                                  Item(49504, "家俱04", 20, 1000, 49504, "布置家里用的家俱"),
                                  Item(49505, "家俱05", 20, 1000, 49505, "布置家里用的家俱"),
                                  Item(49506, "家俱06", 20, 1000, 49506, "布置家里用的家俱"),
                                  Item(49507, "家俱07", 20, 1000, 49507, "布置家里用的家俱"),
                                  Item(49508, "家俱08", 20, 1000, 49508, "布置家里用的家俱"),
                                  Item(49509, "家俱09", 20, 1000, 49509, "布置家里用的家俱"),
                                  Item(49510, "家俱10", 20, 1000, 49510, "布置家里用的家俱"),
                                  Item(49511, "家俱11", 20, 1000, 49511, "布置家里用的家俱"),
                                  Item(49512, "家俱12", 20, 1000, 49512, "布置家里用的家俱"),
                                  Item(49513, "家俱13", 20, 1000, 49513, "布置家里用的家俱"),
                                  Item(49514, "家俱14", 20, 1000, 49514, "布置家里用的家俱"),
                                  Item(49515, "家俱15", 20, 1000, 49515, "布置家里用的家俱"),
                                  Item(49516, "家俱16", 20, 1000, 49516, "布置家里用的家俱"),
                                  Item(49517, "家俱17", 20, 1000, 49517, "布置家里用的家俱"),
                                  Item(49518, "家俱18", 20, 1000, 49518, "布置家里用的家俱"),
                                  Item(49519, "家俱19", 20, 1000, 49519, "布置家里用的家俱"),
                                  Item(49520, "家俱20", 20, 1000, 49520, "布置家里用的家俱"),
                                  Item(49521, "家俱21", 20, 1000, 49521, "布置家里用的家俱"),
                                  Item(49522, "家俱22", 20, 1000, 49522, "布置家里用的家俱"),
                                  Item(63063, "房屋税单", 20, 0, 63063, "用来缴纳房屋税"),
                                  // The medicine box that keeps herbs and the cheer
                                  // ticket of the confession board, both of bag 3 and
                                  // drawn with the salve's picture.
                                  Item(58099, "药箱", 30, 200, 58099, "存放药材的箱子"),
                                  Item(64589, "加油券", 30, 0, 64589, "为告白加油用的券"),
                                  // The child's items: the two baskets that set its
                                  // load, the toy it plays with on a target, the five
                                  // disguise cards and the face-change pill.
                                  WithFullCharges(Item(58413, "大竹篓", 20, 400, 58413, "小孩背上可多背东西"), 200),
                                  WithFullCharges(Item(58415, "小竹篓", 20, 200, 58415, "小孩背上可多背东西"), 200),
                                  Item(58011, "烟花", 20, 50, 58011, "对着目标燃放的烟花"),
                                  Item(58012, "变身卡一", 20, 300, 58012, "变成另一个模样"),
                                  Item(58013, "变身卡二", 20, 300, 58013, "变成另一个模样"),
                                  Item(58014, "变身卡三", 20, 300, 58014, "变成另一个模样"),
                                  Item(58015, "变身卡四", 20, 300, 58015, "变成另一个模样"),
                                  Item(58016, "变身卡五", 20, 300, 58016, "变成另一个模样"),
                                  Item(40759, "易容丹", 20, 500, 40759, "改变容貌的丹药"),
                                  // The advanced-skill windows: a sun-series sword of
                                  // ten charges and its repair crystal, an ice armour
                                  // crystal, the refining crystals and tool, the
                                  // bullet, the alchemy stove and three of its
                                  // products, an attribute crystal.
                                  advanced(weapon(Item(11190, "日系进阶剑", 1, 3000, 11190, "可修复的进阶兵器"))),
                                  Item(61003, "日系修复晶", 34, 300, 61003, "修复日系三级物品"),
                                  Item(16313, "日冰防具修复晶", 34, 300, 16313, "修复日冰防具"),
                                  Item(36031, "火晶石", 34, 200, 36031, "晶炼用的晶石"),
                                  Item(36051, "水晶石", 34, 200, 36051, "晶炼用的晶石"),
                                  Item(45032, "晶炼炉", 30, 800, 45032, "晶炼晶石的炉子"),
                                  Item(58214, "子弹", 20, 10, 58214, "火枪的子弹"),
                                  Item(58256, "炼金炉", 20, 900, 58256, "炼制虚拟宝物的炉子"),
                                  Item(61538, "一级器具宝物", 20, 100, 61538, "炼器具得到的虚拟宝物"),
                                  Item(61539, "二级器具宝物", 20, 200, 61539, "炼器具得到的虚拟宝物"),
                                  Item(61532, "一级丹药宝物", 20, 100, 61532, "炼丹药得到的虚拟宝物"),
                                  Item(44076, "属性水晶", 34, 500, 44076, "提升上古武器属性的水晶"),
                                  // The lottery ticket that expires, the bounty hunter's
                                  // licence and the robbed escort goods of bag 5.
                                  Item(40322, "字花", 20, 10, 40322, "开奖前有效的字花"),
                                  Item(40147, "赏金猎人执照", 20, 0, 40147, "可以领取赏金的执照"),
                                  // The campfire that 184/31 takes when it was placed.
                                  Item(45028, "营火", 20, 50, 45028, "可以烤肉的营火"),
                                  Item(51323, "劫来的镖货", 41, 0, 51323, "劫镖得来的货物"),
                                  // The escort agency's parcel, consigned in the
                                  // auction and escort scenario, and the post
                                  // office's letter.
                                  Item(47001, "镖局包裹", 18, 1000, 47001, "镖局托运的包裹"),
                                  Item(47080, "驿站信件", 18, 0, 47080, "送往驿站的信件"),
                                  // The territories' necklaces (bag 2) and attribute
                                  // stones (bag 4) of the necklace upgrade, zones 1-5.
                                  Item(24034, "领地项链一", 12, 1000, 24034, "第一领地的项链"),
                                  Item(24035, "领地项链二", 12, 1000, 24035, "第二领地的项链"),
                                  Item(24036, "领地项链三", 12, 1000, 24036, "第三领地的项链"),
                                  Item(24037, "领地项链四", 12, 1000, 24037, "第四领地的项链"),
                                  Item(24038, "领地项链五", 12, 1000, 24038, "第五领地的项链"),
                                  Item(44037, "属性石一", 34, 300, 44037, "第一领地的属性石"),
                                  Item(44038, "属性石二", 34, 300, 44038, "第二领地的属性石"),
                                  Item(44039, "属性石三", 34, 300, 44039, "第三领地的属性石"),
                                  Item(44040, "属性石四", 34, 300, 44040, "第四领地的属性石"),
                                  Item(44041, "属性石五", 34, 300, 44041, "第五领地的属性石"),
                                  // The collection cards of the card window's sets.
                                  Item(16101, "青龙卡", 44, 0, 16101, "四灵套组的青龙卡"),
                                  Item(16102, "白虎卡", 44, 0, 16102, "四灵套组的白虎卡"),
                                  Item(16103, "朱雀卡", 44, 0, 16103, "四灵套组的朱雀卡"),
                                  // A charm the stone strengthening takes and its first stone.
                                  Item(61811, "玄铁护符", 34, 800, 61811, "可用强化石强化的护符"),
                                  Item(44119, "强化石", 34, 200, 44119, "初阶的强化石"),
                                  // The carriage and ferry tickets of routes 1-6 and the passes.
                                  Item(38001, "马车票一", 20, 100, 38001, "京北上行线的车票"),
                                  Item(38002, "马车票二", 20, 100, 38002, "京北下行线的车票"),
                                  Item(38003, "马车票三", 20, 150, 38003, "西洞上行线的车票"),
                                  Item(38004, "马车票四", 20, 150, 38004, "西洞下行线的车票"),
                                  Item(38005, "船票一", 20, 300, 38005, "本南线的船票"),
                                  Item(38006, "船票二", 20, 300, 38006, "本东线的船票"),
                                  Item(38101, "马车月票", 20, 0, 38101, "可搭任何马车"),
                                  Item(38102, "马车季票", 20, 0, 38102, "可搭任何马车"),
                                  Item(38103, "马车年票", 20, 0, 38103, "可搭任何马车"),
                                  Item(38104, "公车通行证", 20, 0, 38104, "可搭任何车船"),
                                  Item(38105, "公车贵宾证", 20, 0, 38105, "可搭任何车船"),
                                  // The slot machine: the ticket of event kind 1, its
                                  // nine reel symbols and its result without a line,
                                  // and an item that is its own slot machine.
                                  Item(58216, "欢喜拉霸券", 20, 0, 58216, "拉一次欢喜拉霸"),
                                  Item(48015, "福袋", 20, 100, 48015, "装着好运的福袋"),
                                  Item(28172, "红包", 20, 100, 28172, "过年的红包"),
                                  Item(48016, "金元宝", 20, 500, 48016, "一锭金元宝"),
                                  Item(58117, "招财猫", 20, 300, 58117, "会招财的猫"),
                                  Item(58118, "摇钱树", 20, 300, 58118, "会掉钱的树"),
                                  Item(28055, "鞭炮", 20, 50, 28055, "过年放的鞭炮"),
                                  Item(28056, "烟火", 20, 50, 28056, "夜里放的烟火"),
                                  Item(40270, "元宵", 20, 60, 40270, "一碗热元宵"),
                                  Item(48008, "灯笼", 20, 60, 48008, "红色的灯笼"),
                                  Item(40332, "谢谢惠顾", 20, 0, 40332, "下次再来"),
                                  slotItem(Item(58990, "幸运拉霸", 20, 0, 58990, "自己就是一台拉霸")),
                                  // The refining stone of the equipment choice and a
                                  // sword of its refine kind.
                                  Item(37512, "精炼石", 20, 500, 37512, "精炼兵器的石头"),
                                  weapon(Item(25086, "精钢剑", 1, 2000, 25086, "可以精炼的剑"))};
  WriteFixtureFile(data + "Dat\\Item4.dat", ItemFileBytes(ownItems));
  WriteItemPictures(commonItems, ownItems);
  std::vector<TSuitStoneRecord> stones(2);
  stones[0].Code = 34361;
  stones[0].MaxLevel = 5;
  stones[1].Code = 34362;
  stones[1].MaxLevel = 8;
  // The charm's strengthening: attack (effect kind 1, byte 3) up to level
  // 12, 15 more per level (the value of level n at byte 1 + 4n).
  TSuitStoneRecord charm;
  charm.Code = 61811;
  charm.Carried2[1] = 1;
  charm.MaxLevel = 12;
  for (int level = 1; level <= 12; ++level) charm.Carried5[4 * (level - 1)] = uint8_t(15 * level);
  stones.push_back(charm);
  WriteFixtureFile(data + "Dat\\SuitStone.dat", SuitStoneFileBytes(stones));
  // The composition recipes: recipe 2 makes 28063 from two 44151 without a
  // skill; 28064 asks for the craftsman skill, 29008 for wood.
  WriteFixtureFile(data + "dat\\cmpnent.dat",
                   RecipeFileBytes({MakeRecipe(28064, {{44151, 1}}, {{190015, 5}}),
                                    MakeRecipe(28063, {{44151, 2}}),
                                    MakeRecipe(29008, {{44001, 3}}),
                                    AdvancedRecipe(11190, 3, 210001),
                                    MakeRecipe(61538, {{44080, 1}}),
                                    MakeRecipe(61539, {{44080, 2}}),
                                    MakeRecipe(61532, {{44080, 1}}),
                                    // The headquarters items the assistant compounds:
                                    // 49009 asks no rank, 49010 rank 3, 49011 rank 6.
                                    MakeRecipe(49009, {{37155, 1}}), RankedRecipe(49010, 3),
                                    RankedRecipe(49011, 6)}));

  // The second file's names carry a leading byte the loader drops.
  WriteFixtureFile(
      data + "Dat\\Npc3.Dat",
      NpcFileBytes({Npc(0, "", 0, 0), Npc(101, GB("店小二"), 1, 101), Npc(102, GB("铁匠"), 2, 102),
                    Npc(103, GB("药铺掌柜"), 3, 103), Npc(105, GB("守城卫兵"), 5, 105),
                    Npc(106, GB("彩票掌柜"), 0, 10002), Npc(107, GB("船厂老板"), 0, 104),
                    Creature(201, GB("野狼"), 300, 500), Npc(10001, GB("少林武僧"), 0, 10001, 12, 400),
                    Creature(10002, GB("山猫"), 120, 120), Npc(10119, GB("镖头"), 0, 10001),
                    Npc(30001, GB("说书人"), 0, 10002),
                    Npc(30002, GB("游方郎中"), 0, 10003, 0, -400),
                    Npc(30101, GB("百戏艺人"), 0, 10002), Npc(30102, GB("绣坊师傅"), 0, 10003),
                    Npc(30103, GB("武馆教头"), 0, 10001), Npc(41262, GB("铸造师傅"), 0, 10001),
                    Npc(41246, GB("跨服战役使者"), 0, 10002),
                    Npc(41087, GB("变身"), 0, 10002),
                    Building(44005, GB("白虎"), 700), Building(45023, GB("箭塔"), 350),
                    Building(46001, GB("陷阱"), 35), Npc(46004, GB("佣兵管家"), 46, 10001),
                    Npc(56660, GB("木人甲"), 0, 10001), Npc(56661, GB("木人乙"), 0, 10001),
                    Npc(56662, GB("木人丙"), 0, 10001), Npc(56663, GB("木人丁"), 0, 10001),
                    Npc(56664, GB("木人戊"), 0, 10001), Npc(56665, GB("木人己"), 0, 10001),
                    Npc(59000, GB("师父"), 0, 10003), Npc(60375, GB("花仙子"), 0, 10002)},
                   false));
  WriteFixtureFile(data + "Dat\\Npc4.Dat",
                   NpcFileBytes({Npc(0, "", 0, 0), Npc(103, "#" + GB("药铺老板"), 3, 103),
                                 Npc(104, "#" + GB("说书先生"), 4, 104)},
                                false));

  WriteFixtureFile(
      data + "dat\\Effect.dat",
      EffectFileBytes({Effect(1, "AddNowLife:100"), Effect(2, "AddMaxLife:50;AddNowLife:50"),
                       Effect(3, "AddFightExpRate:2", "CheckPlayTime:60"),
                       Effect(4, "AddFightExpRate:2", "CheckPlayTime:2;CheckPlayTimeLowTo:5")}));

  std::vector<TDayLoginItemRecord> days(7);
  for (int i = 0; i < 7; ++i) {
    days[static_cast<size_t>(i)].Day = i + 1;
    days[static_cast<size_t>(i)].Gifts[0] = {31001, static_cast<uint16_t>(i + 1)};
  }
  days[6].Gifts[1] = {31002, 1};
  WriteFixtureFile(data + "dat\\DayLoginItem.dat", DayLoginFileBytes(days));

  // The exchange recipes: a pill of tab 1 for nothing, pills for wood, ore
  // and money, for fame and for an hour online, and a box of tab 2.
  const auto recipe = [](uint16_t Id, uint8_t Tab, uint16_t Result, uint8_t Count,
                         std::vector<TExchangeIngredient> Ingredients, uint32_t Money, TExchangeCondition Condition) {
    TExchangeRecipe r;
    r.Id = Id;
    r.Category = Tab;
    r.ResultCode = Result;
    r.ResultCount = Count;
    for (size_t k = 0; k < Ingredients.size(); ++k) r.Ingredients[k] = Ingredients[k];
    r.Money = Money;
    r.Conditions[0] = Condition;
    return r;
  };
  WriteFixtureFile(data + "dat\\Exchange.dat",
                   ExchangeFileBytes({recipe(101, 1, 31001, 1, {}, 0, {}),
                                      recipe(102, 1, 31002, 1, {{44001, 2}, {44151, 1}}, 100, {}),
                                      recipe(104, 1, 31001, 2, {}, 0, {3, 10}),
                                      recipe(103, 1, 31002, 1, {{31001, 3}}, 0, {1, 1}),
                                      recipe(201, 2, 28063, 1, {{44151, 5}}, 20, {})}));
  // The card sets and the bonuses of completed sets.
  const auto cardSet = [](uint16_t Id, const char* Name, std::vector<uint16_t> Cards, const char* Text) {
    TCardSetEntry e;
    e.SetId = Id;
    e.Name = GB(Name);
    for (size_t s = 0; s < Cards.size(); ++s) e.Cards[s] = Cards[s];
    e.Description = GB(Text);
    return e;
  };
  TCardSetEntry four = cardSet(1, "四灵套组", {16101, 16102, 16103}, "收集青龙、白虎、朱雀三张卡片，完成后可领取大还丹。");
  four.Reward1Code = 31002;
  four.Reward1Count = 2;
  four.Money = 1000;
  WriteFixtureFile(data + "dat\\Hoxcard1.dat",
                   CardSetFileBytes({four, cardSet(2, "青龙套组", {16101}, "只要一张青龙卡。")}));
  TCardBonusRecord one, two;
  one.Sets = 1;
  one.Attribute1 = 6;
  one.Value1 = 5;
  two.Sets = 2;
  two.Attribute1 = 1;
  two.Value1 = 100;
  two.Attribute2 = 18;
  two.Value2 = 3;
  WriteFixtureFile(data + "dat\\Hoxcard2.dat", CardBonusFileBytes({one, two}));

  // The festival quizzes' banks: the stitch quiz's sixty questions and the
  // lantern riddles (the right answer first, as in every bank).
  std::vector<TQuizRecord> stitch;
  for (int n = 1; n <= 60; ++n)
    stitch.push_back({GB("第") + std::to_string(n) + GB("题：下列哪一个是水果？"),
                      {GB("苹果"), GB("石头"), GB("木头"), n % 7 == 0 ? GB("以上皆非") : GB("铁块")}});
  WriteQuizBank(data, 1, stitch);
  WriteQuizBank(data, 2,
                {{GB("一口咬掉牛尾巴（打一字）"), {GB("告"), GB("生"), GB("吾"), GB("舌")}},
                 {GB("一加一不是二（打一字）"), {GB("王"), GB("三"), GB("十"), GB("土")}},
                 {GB("千里相逢（打一字）"), {GB("重"), GB("里"), GB("逢"), GB("千")}},
                 {GB("半个月亮（打一字）"), {GB("胖"), GB("月"), GB("朋"), GB("亮")}},
                 {GB("上下一体（打一字）"), {GB("卡"), GB("上"), GB("下"), GB("体")}}});
  WriteQuizBank(data, 3, {{GB("南瓜是什么颜色？"), {GB("黄色"), GB("蓝色"), GB("黑色"), GB("白色")}}});

  // The assistant's settings of character 1001: the qi rule with the first
  // item below 100 every 300 ms, the first timed rule every 60 s.
  WriteFixtureFile(data + "mainpic\\PlugIn_1001.ini",
                   "[AutoUse]\r\nRunTime_Medicine=300\r\nCheck_Life=1\r\nItem_Life=0\r\nValue_Life_Low=100\r\n"
                   "Check_UseItm1=1\r\nTime_UseItm1=60\r\nItem_UseItm1=0\r\n");
  WriteFixtureFile(data + "dat\\PlugIn_MoveMap.dat",
                   MoveMapFileBytes({Place(1, "城镇", 0, 0, 0), Place(0, "洛阳", 1, 400, 300),
                                     Place(0, "长安", 2, 500, 320), Place(1, "野外", 0, 0, 0),
                                     Place(0, "树林", 10, 200, 200)}));
  WriteMartialArtTables(data);

  // The children's routes: line 2 of map 1000 (codes 121 and 122) leading to
  // line 4 of map 6000 and on to line 9 (the selling trip of route map
  // 1000), the lines of map 9852, and the city paths of 107 (two maps) and
  // 13.
  WriteFixtureFile(data + "dat\\ChildLine.dat",
                   ChildLineFileBytes({StraightRouteLine(2, 1000, 642, 200, 300, 120, 20),
                                       StraightRouteLine(4, 6000, 691, 300, 900, 100, -20),
                                       StraightRouteLine(9, 6000, 1300, 2300, 500, 0, 60),
                                       StraightRouteLine(1, 9852, 9812, 400, 400, 60, 0),
                                       StraightRouteLine(5, 9852, 10701, 400, 800, 60, 0)}));
  std::vector<TCityPointFields> city107, city13;
  for (uint16_t i = 0; i < 12; ++i) city107.push_back({i < 8 ? 10701 : 10702, uint16_t(300 + 90 * (i % 8)), 400});
  for (uint16_t i = 0; i < 10; ++i) city13.push_back({1301, 400, uint16_t(300 + 80 * i)});
  WriteFixtureFile(data + "dat\\CityChild.dat", CityChildFileBytes({city107, city13}));

  WriteFixtureFile(data + "prlfile\\hox0000001001.stp", BlockListFileBytes({{2002, GB("乙二")}}));
  WriteFixtureFile(data + "prlfile\\hox00000001001.frd",
                   FriendListFileBytes({{GB("“"), GB("甲一"), 2001}}));
  std::printf("sample tables written to %s\n", argv[1]);
  WriteSampleCarts();
  // The ship parts: masts, the gun rooms of the three classes, rudders, a
  // repair room, a sail and a hold, with their power bonus, the hold's
  // supply value, the kind of hull position that takes them (masts on the
  // mast positions 4-6, sails on 1-3, rudders on 10, rooms in the two rows)
  // and a new part's durability, which also makes them makeable.
  std::vector<TShipItemRecord> parts;
  for (const auto& [code, name, power, capacity, kind, durability] :
       {std::tuple{10, "主桅", 30, 0, 2, 100}, {11, "副桅", 20, 0, 2, 80}, {20, "重炮舱", 2, 0, 6, 90},
        {21, "中炮舱", 1, 0, 6, 80}, {22, "连珠炮舱", 1, 0, 6, 60}, {23, "轻炮舱", 1, 0, 6, 70},
        {40, "船舵", 1, 0, 3, 100}, {41, "铁舵", 2, 0, 3, 90}, {50, "修复室", 1, 0, 6, 80},
        {60, "大帆", 10, 0, 1, 60}, {90, "货舱", 0, 50, 6, 100}}) {
    TShipItemRecord part;
    part.Code = uint8_t(code);
    part.Name = GB(name);
    part.Power = int8_t(power);
    part.Capacity = uint8_t(capacity);
    part.HullKind = uint8_t(kind);
    part.NewDurability = uint8_t(durability);
    parts.push_back(part);
  }
  WriteFixtureFile(data + "dat\\ShipItem.dat", ShipItemFileBytes(parts));
  // The range of a throw: from 60 px at 15 degrees to 360 at 45, whatever
  // the bearing.
  std::array<uint16_t, 31> range{};
  for (size_t j = 0; j < range.size(); ++j) range[j] = uint16_t(60 + 10 * j);
  WriteFixtureFile(data + "dat\\snowlen.dat", SeaZoneBodies::RangeFile(std::vector<std::array<uint16_t, 31>>(360, range)));
  return 0;
}
