// The family lines of the item information panel: items that keep their
// state packed in the durability value and the charges byte (guns, tickets,
// summon tokens, set items, suit stones, gems, coated weapons), the rental
// stall item's time left, the guardian items' companion values and the uses
// or condition line. Every index decoded from a packed value or a table is
// checked: an index outside its table gives an empty line.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/CommonUtils.h"
#include "engine/wb_range.h"
#include "engine/wb_util_bytes.h"
#include "frame/wb_controlform.h"
#include "items/item_use_table.h"
#include "items/item_colours.h"
#include "items/item_fields.h"
#include "items/wb_iteminfo.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

namespace {

// Fills the lines of the item panel whose meaning depends on the item's family, by taking apart
// the durability word D and the charges byte C. BuildFamilyLines writes the labels and moves the
// next free top of the right and left columns. It takes D and C by reference and replaces them
// where they hold packed state, so that a later step does not read that state as wear.
// BuildUsesLine turns the D and C it is given into one line of uses or condition, and
// FamilyDescription adds numbers decoded from D to the description of a few items.
constexpr TColor565 kBonusColour = 0xFD55;

// The GB text of entry Index of a table of N UTF-8 texts; "" outside it
// and for an empty entry.
template <size_t N>
std::string Entry(const char* const (&Table)[N], int64_t Index) {
  // Callers pass a number counted from 1 less 1, so a 0 arrives as -1 and is stopped by the first
  // test. The order matters: the range is checked before the table is read, and the pointer before
  // its first character.
  if (Index < 0 || Index >= int64_t(N) || !Table[Index] || !*Table[Index]) return std::string();
  return GB(Table[Index]);
}

// Indexed by the attribute number less 1. The number comes from a 4-bit field, so 8 to 15 can
// occur and give no name.
constexpr const char* kBonusNames[7] = {"臂力:", "胆识:", "悟性:", "福缘:",
                                        "定力:", "机敏:", "根骨:"};
// Index 1 means not yet active. It is chosen when the stored value is exactly 1000; any other
// value counts as active.
constexpr const char* kActivation[2] = {"效果已启用", "效果未启用"};
// The steps grow from 4 to 8 and then to 16 points after the seventh entry, so the share is looked
// up and not calculated.
constexpr const char* kPracticeShares[10] = {"4%",  "8%",  "12%", "16%", "20%",
                                             "24%", "28%", "36%", "44%", "60%"};
// Suit effect kinds 1-5 at indexes 0-4.
constexpr const char* kSuitEffects[5] = {"攻加", "防加", "闪避加", "反击加", "爆击加"};
constexpr const char* kDoubleHours[12] = {"子", "丑", "寅", "卯", "辰", "巳",
                                          "午", "未", "申", "酉", "戌", "亥"};
// The companion's additional states 0-6.
constexpr const char* kCompanionStates[7] = {"无", "无力", "流血", "内伤", "封穴", "麻痹", "混乱"};
// Antidote modes 1-5 at indexes 0-4.
constexpr const char* kAntidoteModes[5] = {
    "可以解同级与同等级以下的毒", "只能解同级的毒", "逐量减轻同等级的毒",
    "可解同等级以下的毒，但只逐量减轻同等级的毒", "逐量减轻同等级与同等级以下的毒"};

// The three gem effect tables by effect number 0-15 (0 and 14 have no text).
constexpr const char* kGemA[16] = {"",         "日加5",     "月加5",     "星加5",
                                   "日加15",   "月加15",    "星加15",    "麻痹减10%",
                                   "流血减10%", "混乱减10%", "防加50",    "冰加5",
                                   "冰加15",   "攻加30",    "",          ""};
// The same number means different things in the three tables: 4 is one effect in the first,
// another here and a third in the next. An effect must be looked up in the table of its own line.
constexpr const char* kGemB[16] = {"",          "日加5",     "月加5",     "星加5",
                                   "麻痹加10%", "流血加10%", "混乱加10%", "麻痹减50%",
                                   "流血减50%", "混乱减50%", "攻加50",    "防加100",
                                   "冰加5",     "",          "",          ""};
constexpr const char* kGemC[16] = {"",
                                   "日加5",
                                   "月加5",
                                   "星加5",
                                   "胆识加3",
                                   "根骨加3",
                                   "日攻加20、日防加100",
                                   "月攻加20、月防加100",
                                   "星攻加20、星防加100",
                                   "",
                                   "",
                                   "冰加5",
                                   "冰攻加20,冰防加100",
                                   "防加200",
                                   "",
                                   "攻加100"};

// Game-data texts, at present generated filler (see the data file).
constexpr const char* kPoisonNames[] = {
#define POISON_NAME(text) text,
#define TICKET_STATION(route, text)
#define HOUSE_ADDRESS(street, house, text)
#include "items/item_family_texts.def"
#undef POISON_NAME
#undef TICKET_STATION
#undef HOUSE_ADDRESS
};
// The order of the rows matters, because Station counts the rows of a route to find the one it
// wants.
struct TStation {
  int32_t Route;
  const char* Text;
};
// The data file is included once for each table. Only the macro of this table expands to a row and
// the other two expand to nothing; all three are undefined afterwards so that the next table can
// define them anew.
constexpr TStation kStations[] = {
#define POISON_NAME(text)
#define TICKET_STATION(route, text) {route, text},
#define HOUSE_ADDRESS(street, house, text)
#include "items/item_family_texts.def"
#undef POISON_NAME
#undef TICKET_STATION
#undef HOUSE_ADDRESS
};
struct THouseAddress {
  int32_t Street, House;
  const char* Text;
};
// Rows are found by street and house, so their order matters only if a pair occurs twice: the
// first one wins.
constexpr THouseAddress kHouses[] = {
#define POISON_NAME(text)
#define TICKET_STATION(route, text)
#define HOUSE_ADDRESS(street, house, text) {street, house, text},
#include "items/item_family_texts.def"
#undef POISON_NAME
#undef TICKET_STATION
#undef HOUSE_ADDRESS
};

// Station Index (0-based) of route 1-6; "" when the route has no such station.
std::string Station(int32_t Route, int32_t Index) {
  if (Index < 0) return std::string();
  // Index is counted down only on rows of the wanted route, because the route is compared first.
  // For index 1 the first such row lowers it to 0 and the second is returned.
  for (const TStation& s : kStations)
    if (s.Route == Route && Index-- == 0) return GB(s.Text);
  return std::string();
}

// The items whose uses line counts charges.
bool IsCountedItem(uint16_t Code) {
  // A single code is written as a range with equal ends. The codes for which BuildUsesLine forces
  // one charge all lie within these ranges, so a change here can affect them too.
  return InRanges({{28032, 28032}, {28041, 28041}, {28062, 28062}, {28167, 28167},
                   {33553, 33557}, {33624, 33635}, {33742, 33742}, {33788, 33813},
                   {35053, 35053}, {38101, 38105}, {40781, 40781}, {45018, 45026},
                   {45030, 45031}, {45307, 45307}, {48005, 48010}, {48012, 48019},
                   {48021, 48022}, {48024, 48026}, {48028, 48028}, {48033, 48034},
                   {48036, 48037}, {48040, 48040}, {48042, 48043}, {56001, 57966},
                   {57982, 57999}, {58134, 58134}, {58204, 58204}, {58414, 58414},
                   {58514, 58527}, {58536, 58538}, {58636, 58636}, {63036, 63036},
                   {63064, 63064}, {63531, 63531}, {63535, 63535}, {63537, 63537}}, Code);
}

}  // namespace

// While the slot machine is shown, its five items get a fixed durability whatever they hold: 24034
// gives 21106 and 24038 gives 21186. Each value lies 6 above the base of that item's row in
// kBonusRows, so all five are described with a bonus of 6.
uint16_t Twb_ItemInfoForm::DescribedDurability(uint16_t Code, uint16_t Durability) {
  if (ItemUses().Hooks.SlotMachineShown() && Code >= 24034 && Code <= 24038)
    return uint16_t(21106 + 20 * (Code - 24034));
  return Durability;
}

// D and C are both input and output: some blocks read them and then overwrite them for what
// follows, so the order of the blocks matters. RightTop and LeftTop are the heights at which the
// next line of each column goes.
void Twb_ItemInfoForm::BuildFamilyLines(uint16_t& D, uint8_t& C, int32_t& RightTop,
                                        int32_t& LeftTop) {
  int row = 0;
  const TItemRecord& item = GetItemRecord(FCode, row);
  const uint16_t code = FCode;
  auto right = [&](Twb_FixedLabel* Label, const std::string& Text, TColor565 Colour) {
    Label->SetFontColor(Colour);
    PlaceRight(Label, Text, RightTop);
  };

  // Attribute items: the bonus their durability holds.
  struct TBonusRow {
    // Low is Base + 1, so the smallest value in range means a bonus of 1 before the factor.
    uint16_t Low, Code, Base;
    int32_t Factor;
    const char* Name;
  };
  // A row covers 16 values and the rows lie 20 apart, so their ranges do not overlap. For 20029
  // with D 21005 the bonus is 2 * (21005 - 21000) = 10. An item whose durability is outside its
  // own row's range shows no bonus.
  static constexpr TBonusRow kBonusRows[] = {
      {21001, 20029, 21000, 2, "悟性 +"}, {21021, 22029, 21020, 1, "机敏 +"},
      {21041, 25027, 21040, 1, "臂力 +"}, {21061, 26035, 21060, 1, "福缘 +"},
      {21081, 27079, 21080, 1, "定力 +"}, {21101, 24034, 21100, 1, "悟性 +"},
      {21121, 24035, 21120, 1, "机敏 +"}, {21141, 24036, 21140, 1, "臂力 +"},
      {21161, 24037, 21160, 1, "福缘 +"}, {21181, 24038, 21180, 1, "定力 +"}};
  // The label may still hold the text of the item shown before, and the loop writes it only on a
  // match.
  LAttr4->SetCaption(std::string());
  for (const TBonusRow& b : kBonusRows)
    if (code == b.Code && D >= b.Low && D <= b.Low + 15)
      right(LAttr4, GB(b.Name) + std::to_string(b.Factor * (D - b.Base)), kBonusColour);

  // Poison values and antidotes.
  if (EffectKey1(item) == 6214) {
    // The sign tells the two apart: a value below 1 is shown as poison in red, a positive one as
    // an antidote in green. The grade is added only when the value is below zero.
    const int32_t v = EffectValue1(item);
    if (v < 1)
      right(LAttr1, GB("毒值 ") + std::to_string(v), ItemColour::Red);
    else
      right(LAttr1, GB("解毒值 ") + std::to_string(v), ItemColour::Green);
    if (v < 0 && item.PoisonGrade != 0) right(LAttr2, GB("毒等 ") + std::to_string(item.PoisonGrade), ItemColour::Green);
  }
  if (item.Kind == 18 && item.PoisonGrade != 0) {
    right(LAttr2, GB("解药等级：") + std::to_string(item.PoisonGrade), ItemColour::Green);
    // For antidotes the TaughtArt field carries the mode, 1 to 5. Any other value leaves the line
    // empty, without its caption.
    const std::string mode = Entry(kAntidoteModes, int64_t(item.TaughtArt) - 1);
    right(LAttr3, mode.empty() ? mode : GB("解毒：") + mode, ItemColour::Yellow);
    // Adds 36 pixels, two lines of 18, as room for the mode text, which can be long. They are
    // added even when the mode is empty.
    RightTop += 54 - 18;
  }

  // Guns: loaded shots in bits 2-7, spent shots above bit 9.
  if (Twb_Role::IsBulletGun(code)) {
    const int32_t loaded = Twb_Role::LoadedShots(uint16_t(D));
    right(LAttr2, GB("已装填:") + std::to_string(loaded) + GB("发"), ItemColour::Yellow);
    // Dividing by 1024 leaves bits 10 to 15, the spent shots. With D = 3092, which is 3 * 1024 + 5
    // * 4, and 100 full charges, the line gives 100 - 3 + 5 = 102.
    right(LAttr3, GB("还能发射") + std::to_string(item.FullCharges - D / 1024 + loaded) + GB("次"), ItemColour::Yellow);
    // D held ammunition. Cleared, it cannot be taken for a poison coating further down, where a
    // nonzero D on a weapon is decoded.
    D = 0;
  }

  // Summon tokens: the summoned player.
  if (code == 23045 || code == 23046) {
    // D 0 together with C 200 is the mark of a token without a target; any other pair is read as
    // the two parts of a player's id.
    if (D != 0 || C != 200) {
      right(LAttr2, GB("召唤:"), ItemColour::Yellow);
      const int32_t id = int32_t(MakeIdFromParts(D, C));
      // An id below 1, no player manager and a player not found all end in a null pointer, and so
      // in the line saying that the player is not online.
      const Twb_Player* player =
          id >= 1 && PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(id)) : nullptr;
      if (player)
        right(LAttr3, "  " + player->GetName(), ItemColour::Yellow);
      else
        right(LAttr3, GB("被召唤人不在线上"), ItemColour::Red);
    } else {
      right(LAttr2, GB("尚未指定召唤对象"), ItemColour::Red);
    }
  }

  // House deed: the address from street key and house number, the size.
  if (code == 40840) {
    // The hundreds of D give the street: 23405 becomes 21004 and 24405 becomes 22004. Outside the
    // two ranges the street stays -1.
    int32_t street = -1;
    if (D >= 23001 && D <= 23999) street = D % 23000 / 100 + 21000;
    if (D >= 24001 && D <= 24999) street = D % 24000 / 100 + 22000;
    // Two numbers share a house: 5 and 6 both give 3, and 1 and 2 both give 1.
    const int32_t house = (D % 100 + 1) / 2;
    std::string address;
    for (const THouseAddress& h : kHouses)
      if (h.Street == street && h.House == house) {
        address = GB(h.Text);
        break;
      }
    right(LAttr2, address, ItemColour::Yellow);
    static constexpr const char* kSizes[4] = {"村庄小房子", "村庄大房子", "城镇小房子",
                                              "城镇大房子"};
    // For a deed C is the size of the house, 2 to 5, and not wear; other values leave the line
    // empty.
    right(LAttr3, Entry(kSizes, int64_t(C) - 2), ItemColour::Cyan);
  }

  // Tickets: start and end station and the passengers.
  if (item.Kind == 28 && code >= 38000 && code <= 38099) {
    // The route is the distance from 38000. Codes without a route of 1 to 6 skip the stations and
    // show only the number of passengers.
    const int32_t route = code - 38000;
    if (route >= 1 && route <= 6) {
      auto station = [&](Twb_FixedLabel* Label, const char* Caption, int32_t Index) {
        const std::string name = Station(route, Index - 1);
        const std::string text = name.empty() ? name : GB(Caption) + name;
        Label->SetFontColor(ItemColour::Yellow);
        Label->SetTop(RightTop);
        Label->SetCaption(text);
        // From 14 bytes on, two lines of height are reserved. The caption takes 7 bytes in GB, so
        // a name of three characters still counts as one line and one of four as two. An empty
        // station takes a line as well.
        RightTop += text.size() >= 14 ? 36 : 18;
      };
      // D = 11024 is 5 << 11 | 3 << 8 | 2 << 3: start station 2, end station 5, three passengers.
      // Stations count from 1, so a 0 becomes index -1 and gives an empty line.
      station(LAttr1, "起站： ", D >> 3 & 31);
      station(LAttr2, "讫站： ", D >> 11 & 31);
    }
    right(LAttr3, GB("搭乘人数： ") + std::to_string(D >> 8 & 7), ItemColour::Green);
  }

  // Courage and constitution pills.
  static constexpr struct {
    uint16_t Code;
    const char* Text;
  } kPills[] = {{14909, "胆识:1"}, {14910, "胆识:3"}, {14911, "胆识:5"},
                {58404, "根骨:1"}, {58405, "根骨:3"}, {58406, "根骨:5"}};
  for (const auto& p : kPills)
    if (code == p.Code) right(LAttr1, GB(p.Text), ItemColour::Yellow);

  // Sacred-beast food.
  if (EffectKey1(item) >= 8001 && EffectKey1(item) <= 8004) {
    const int32_t v = EffectValue1(item);
    right(LAttr1, GB("喂养单位值:") + (v >= 1 ? "  +" : "  -") + std::to_string(v), ItemColour::Yellow);
    // Replaces whatever the piece holds, so that the condition is later worked out from 200 and
    // not from the stored byte.
    C = 200;
  }

  // These labels are written only by some families below. They are emptied first, so that an item
  // which does not use them shows nothing left from the one before.
  for (Twb_FixedLabel* l : {LExtra1, LExtra2, LExtra3, LPoison1, LPoison2, LPoison3, LBonus})
    l->SetCaption(std::string());
  for (Twb_FixedLabel* l : LWeapon) l->SetCaption(std::string());

  // The guardian items: the companion's values the server sent (169/110).
  if ((code == 63026 || code == 63027) && ControlForm) {
    const Twb_ControlForm& panel = *ControlForm;
    // These lines have fixed places, 20 pixels apart, and do not move LeftTop.
    auto line = [](Twb_FixedLabel* Label, const std::string& Text, int32_t Top) {
      Label->SetLeft(30);
      Label->SetTop(Top);
      Label->SetCaption(Text);
    };
    line(LWeapon[4], GB("受创值:    ") + std::to_string(panel.FCompanionWound) + "/" +
                         std::to_string(panel.FCompanionMaxWound), 180);
    LWeapon[5]->SetFontColor(ItemColour::Yellow);
    line(LWeapon[5], GB("属性值:    ") + std::to_string(panel.FCompanionAttribute), 200);
    line(LWeapon[6], GB("附加状态:  ") + Entry(kCompanionStates, panel.FCompanionStatus), 220);
  }

  // Special kinds: set items, self-practice items, suit stones.
  const int special = GetSpecialItemKind(code);
  if (special == 1) {
    if (D != 0) {
      // These two items use the whole of D as the activation value and carry no attributes, so the
      // bit fields below must not be read for them.
      if (code == 26098 || code == 26099) {
        LExtra1->SetCaption(Entry(kActivation, D == 1000 ? 1 : 0));
      } else {
        // D = 13363 with C = 232 splits into attribute 3 with value 2, attribute 1 with value 4,
        // and the low bits 3.
        const int32_t a = D >> 12 & 15, valueA = D >> 9 & 7;
        const int32_t b = D >> 5 & 15, valueB = D >> 2 & 7;
        auto bonus = [](int32_t Attribute, int32_t Value) {
          const std::string name = Entry(kBonusNames, Attribute - 1);
          if (name.empty()) return name;
          return name + (Value == 0 ? "-" : "+") + std::to_string(Value);
        };
        if (a != 0) LExtra1->SetCaption(bonus(a, valueA));
        if (b != 0) LExtra2->SetCaption(bonus(b, valueB));
        // The activation value has ten bits: the low two of D above the eight of C. 3 * 256 + 232
        // = 1000, the value that means not active.
        const int32_t activation = (D & 3) * 256 + C;
        LExtra3->SetCaption(Entry(kActivation, activation == 1000 ? 1 : 0));
      }
      // C held part of the activation value. Set to the full charges, it makes the condition line
      // read as undamaged instead of showing wear worked out from those bits.
      C = item.FullCharges;
    }
  } else if (special == 2) {
    // C 200 is no practice step, which run from 1 to 10. It is turned into full durability and a
    // step of 3 while the mall is shown or 1 elsewhere, that is 12% or 4%. This has to happen
    // before the step is looked up below.
    if (C == 200) {
      D = 1000;
      C = ItemUses().Hooks.MallShown() ? 3 : 1;
    }
    if (C >= 1 && C <= 10) LBonus->SetCaption(GB("自修熟练度 +") + Entry(kPracticeShares, C - 1));
  } else if (special == 4) {
    // The index counts from 1 and is checked against the number of stones before the table is
    // read.
    const int index = FindSuitStone(code);
    if (index >= 1 && index <= SuitStoneCount) {
      const TSuitStoneRecord& stone = SuitStones[index - 1];
      // The record's level count (byte 4) and effect kind (byte 3).
      const int32_t levels = stone.MaxLevel, effect = stone.Carried2[1];
      std::string marks = GB("等级:");
      // D is the stone's level: with five levels and D 2 the line gets two closing marks and then
      // three opening ones.
      for (int32_t level = 1; level <= levels; ++level) marks += GB(level <= D ? "」" : "「");
      LExtra1->SetCaption(marks);
      std::string effectText = GB("效果:");
      // A level above 15 or the record's count, or an unknown effect kind,
      // has no value: the line is empty.
      if (D != 0) {
        const std::string name = Entry(kSuitEffects, effect - 1);
        // This test also guards the read below: D has to be between 1 and 15 before it is used as
        // an offset. On failure the caption is dropped with the value.
        if (name.empty() || D > 15 || D > levels) {
          effectText.clear();
        } else {
          // The value of level n is the int32 at record offset 1 + 4 n.
          const uint8_t* v = stone.Carried5 + 4 * (D - 1);
          const int32_t value = int32_t(uint32_t(v[0]) | uint32_t(v[1]) << 8 |
                                        uint32_t(v[2]) << 16 | uint32_t(v[3]) << 24);
          // Effects 3 to 5, the dodge, counter and critical ones, are percentages; attack and
          // defence are plain numbers.
          effectText += name + std::to_string(value) + (effect >= 3 ? "%" : "");
        }
      }
      LExtra2->SetCaption(effectText);
    }
  } else if (special == 6) {
    if (D != 0) LBonus->SetCaption(GB("自修熟练度额外+") + std::to_string(D));
  } else {
    if (item.UseType == 11) {
      // Effects 0 and 14 have no row in the tables: their line is empty.
      auto gem = [](const char* Prefix, const char* const (&Table)[16], int32_t Effect) {
        return Effect == 0 || Effect == 14 ? std::string() : GB(Prefix) + Entry(Table, Effect);
      };
      // Bits 2 and 3 hold how many lines are open, and the effects of lines that are not open are
      // ignored. D = 53580 has three lines with the effects 13, 1 and 4, one from each table.
      const int32_t lines = D >> 2 & 3;
      if (lines >= 1) LExtra1->SetCaption(gem("人: ", kGemA, D >> 12 & 15));
      if (lines >= 2) LExtra2->SetCaption(gem("地: ", kGemB, D >> 8 & 15));
      if (lines >= 3) LExtra3->SetCaption(gem("天: ", kGemC, D >> 4 & 15));
    }
    // These six codes show no coating, whatever their kind and durability.
    const bool endsHere = code == 11179 || code == 12180 || code == 13104 || code == 14094 ||
                          code == 15118 || code == 18119;
    const bool coated = (item.Kind >= 1 && item.Kind <= 9) || (item.Kind >= 21 && item.Kind <= 24);
    if (!endsHere && coated && D != 0 && OwnRole) {
      // D = 5404 is poison 1 with 5 doses at level 7.
      const int32_t poison = D >> 12 & 15, doses = D >> 8 & 15, level = D >> 2 & 63;
      // The skill needed is ten times the level, at most 100: level 7 needs 70, level 63 needs
      // 100. Either of the two skills is enough; below that the coating is not shown at all.
      const int32_t needed = level * 10 < 100 ? level * 10 : 100;
      const bool knows =
          OwnRole->FBasicSkills[8].Level >= needed || OwnRole->FBasicSkills[9].Level >= needed;
      if (knows) {
        const std::string name = Entry(kPoisonNames, poison - 1);
        auto left = [&](Twb_FixedLabel* Label, const std::string& Text, TColor565 Colour) {
          Label->SetFontColor(Colour);
          Label->SetTop(LeftTop);
          Label->SetCaption(Text);
          LeftTop += 18;
        };
        const bool weapon = item.Kind <= 9;
        // Kinds 1 to 9 and 21 to 24 use different verbs, and only the former have a line for the
        // doses left. An unknown poison gives an empty line that still takes its height.
        left(LPoison1, name.empty() ? name : GB(weapon ? "抹了" : "施了") + name, ItemColour::Yellow);
        if (weapon) left(LPoison2, GB("剩余毒 ") + std::to_string(doses) + GB(" 次"), ItemColour::Yellow);
        // Only poison 1 shows its level. Without a doses line the second label is free, so the
        // level goes there and leaves no gap.
        if (poison == 1) left(weapon ? LPoison3 : LPoison2, GB("毒等级 ") + std::to_string(level), ItemColour::Green);
      }
    }
  }
}

// The first family that matches decides the line, so the order of the branches matters. D and C
// are copies here, and changing them does not reach the caller.
void Twb_ItemInfoForm::BuildUsesLine(uint16_t D, uint8_t C, int32_t Price, int32_t& RightTop) {
  int row = 0;
  const TItemRecord& item = GetItemRecord(FCode, row);
  const uint16_t code = FCode;
  // These codes show one use whatever the byte holds. That counts only without a price, as a price
  // other than -1 makes the line show the full charges.
  if (InRanges({{56001, 56999}, {58523, 58525}, {58536, 58538}, {63531, 63531},
                {63535, 63535}, {63537, 63537}}, code))
    C = 1;
  std::string text;
  TColor565 colour = ItemColour::White;
  if (IsCountedItem(code)) {
    text = GB("可使用次数 ") + std::to_string(Price != -1 ? item.FullCharges : C);
    colour = ItemColour::Green;
  } else if (item.Kind == 51) {
    // Outside 1 to 198 the line stays empty.
    if (C >= 1 && C <= 198) text = GB("可使用次数 ") + std::to_string(C);
    colour = ItemColour::Green;
  } else if (code == 40840) {
  } else if (code == 23045 || code == 23046) {
    // A token keeps part of a player's id in C, so its condition is fixed. For the same reason the
    // deed, whose C is the house size, gets no text in the branch above.
    text = GB("状况：极佳");
    colour = ItemColour::Cyan;
  } else if (GetSpecialItemKind(code) == 2) {
    text = std::to_string(D) + "/1000";
    colour = D >= 800 ? ItemColour::Cyan : D >= 600 ? ItemColour::Green : D >= 400 ? ItemColour::White : D >= 200 ? ItemColour::Yellow : ItemColour::Red;
  } else if (C != 0) {
    // Comparing 5 * C with multiples of the full charges gives fifths without division. With f 200
    // and C 130, 650 lies between 600 and 800 and gives the third grade. A C of 0 does not get
    // here and leaves the line empty.
    const int32_t f = item.FullCharges, c5 = 5 * C;
    const char* condition = nullptr;
    if (C == f)
      condition = "状况：极佳", colour = ItemColour::Cyan;
    else if (c5 >= 4 * f)
      condition = "状况：佳", colour = ItemColour::Cyan;
    else if (c5 >= 3 * f)
      condition = "状况：良好", colour = ItemColour::Green;
    else if (c5 >= 2 * f)
      condition = "状况：普通", colour = ItemColour::White;
    else if (c5 >= f)
      condition = "状况：不佳", colour = ItemColour::Yellow;
    else
      condition = "状况：快坏了", colour = ItemColour::Red;
    text = GB(condition);
    // A game master also sees the raw byte. The 200 is part of the text and does not follow the
    // item's full charges.
    if (OwnRole && OwnRole->FGameMaster) {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%s(%d/200)", text.c_str(), int(C));
      text = buffer;
    }
  }
  LUses->SetFontColor(colour);
  PlaceRight(LUses, text, RightTop);
}

std::string Twb_ItemInfoForm::FamilyDescription(uint16_t D) const {
  int row = 0;
  const TItemRecord& item = GetItemRecord(FCode, row);
  const std::string description = item.Description.Text();
  if (FCode == 40322) {
    // The drawing of the last ticket bought, then the three numbers.
    const int32_t draw = OwnRole ? OwnRole->FLotteryValue : 0;
    // The three numbers lie in bits 10 to 15, 5 to 9 and 0 to 4: D = 7577 gives 7 12 25. Without
    // an own role the drawing is shown as 0.
    return GB("第") + std::to_string(draw) + GB("戳") + description + "       " + GB("号码:") +
           std::to_string(D >> 10 & 63) + " " + std::to_string(D >> 5 & 31) + " " + std::to_string(D & 31);
  }
  if (FCode == 40916) {
    // D is the day times 100 plus the double hour from 1 to 12: 1507 is day 15 and the seventh
    // hour. An hour outside 1 to 12 is left blank while the day still shows.
    const std::string hour = Entry(kDoubleHours, int64_t(D % 100) - 1);
    return description + GB("          场次：") + std::to_string(D / 100) + GB("日 ") + hour + GB("时");
  }
  // Only the low byte is the treasure's level, so D = 773 shows 5.
  if (FCode == 41014 || FCode == 37180)
    return description + " (" + std::to_string(D & 255) + GB(" 级宝藏)");
  return description;
}
