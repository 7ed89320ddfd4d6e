/*
 * Fills and shows the popup that describes one item. ShowItemInfo is the entry point: it stores
 * the item's code, durability and charges in the form, and the later builders and Paint read them
 * back from there. Ordinary items are laid out as two columns whose next free tops are passed
 * along, while personal weapons are looked up in the stage controller's byte records and drawn at
 * fixed positions. Both paths share BuildRequirements, which places its lines relative to the
 * current form height. The labels are created once and reused, so text left from the previous item
 * has to be overwritten or cleared.
 */
#include "items/wb_iteminfo.h"

#include <algorithm>
#include <string>

#include "engine/wb_db.h"
#include "engine/wb_range.h"
#include "items/item_use_table.h"
#include "items/item_colours.h"
#include "items/item_fields.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/rules/skill_helpers.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_menu_controls.h"

std::unique_ptr<Twb_ItemInfoForm> ItemInfoForm;

namespace {

// A Back of 0 makes the label transparent, so an opaque black background cannot be asked for here.
// The blink colour is derived from Font, even for labels that do not blink.
Twb_FixedLabel* MakeLabel(Twb_GrBasic* Parent, int32_t Left, int32_t Top, int32_t Width,
                          TColor565 Font, TColor565 Back, bool Centred = false, bool Blink = false) {
  auto* label = new Twb_FixedLabel(Parent);
  label->SetBounds(Left, Top, Width, 15);
  label->FTransparent = Back == 0;
  label->SetFontColor(Font);
  label->SetBackColor(Back);
  if (Centred) label->SetAlignment(1);
  label->FBlink = Blink;
  label->FBlinkColor = BlinkColorOf(Font);
  return label;
}

// Moves the label vertically only; its left edge stays where the constructor or an earlier SetLeft
// put it.
void Show(Twb_FixedLabel* Label, const std::string& Text, int32_t Top) {
  Label->SetTop(Top);
  Label->SetCaption(Text);
}

struct TAttributeName {
  int32_t Code;
  const char* Name;
};
// The first matching code wins. Code 6205 is absent on purpose of the lookup in ShowItemInfo: that
// method words it by sign, in a branch reached only when no name is found here.
constexpr TAttributeName kAttributeNames[] = {
    {22, "精"},       {24, "气"},        {26, "神"},       {27, "内力"},     {28, "最大内力"},
    {30, "臂力"},     {31, "胆识"},      {32, "悟性"},     {33, "福缘"},     {34, "定力"},
    {35, "机敏"},     {36, "根骨"},      {40, "学点"},     {41, "武器强度"}, {42, "防具强度"},
    {44, "武攻"},     {45, "暗攻"},      {47, "武器强度"}, {48, "防具强度"}, {52, "饱食度"},
    {54, "饮水度"},   {55, "煞气"},      {61, "声望"},     {171, "读书"},    {6201, "酒醉"},
    {6202, "内伤"},   {6203, "麻痹"},    {6204, "走火入魔"}, {6206, "封穴"}, {6207, "气血失调"},
    {6208, "流血"},   {6209, "昏迷"},    {6210, "混乱"},   {6211, "蛇毒"},   {6212, "蝎毒"},
    {6215, "无力"},   {6216, "蛛毒"},    {6218, "蟾毒"},   {6220, "蜈蚣毒"}, {10007, "照明"}};

// The weapon kind names of the second group of personal weapons, kinds 1-6.
constexpr const char* kSecondGroupKinds[6] = {"刀", "枪", "剑", "鞭", "棍", "刺"};

// The level of a learned art, -1 when it is not learned.
int32_t ArtLevel(uint16_t Art) {
  // The -1 keeps "not learned" apart from level 0, so an unlearned art fails even a requirement of
  // level 0. The loop is bounded by both the role's count and the array size, so a count that is
  // too large cannot read past FArts.
  if (!OwnRole) return -1;
  for (int32_t i = 0; i < OwnRole->FArtCount && i < Twb_Role::ArtCount; ++i)
    if (OwnRole->FArts[i].Id == Art) return OwnRole->FArts[i].Level;
  return -1;
}

}  // namespace

// The name comes back with a trailing space, ready for a value to be appended. An empty result
// means the code has no name, and the caller tests for that.
std::string Twb_ItemInfoForm::GetAttributeName(int32_t Code) {
  for (const TAttributeName& a : kAttributeNames)
    if (a.Code == Code) return GB(a.Name) + " ";
  return std::string();
}

Twb_ItemInfoForm::Twb_ItemInfoForm() {
  SetBounds(242, 112, 316, PanelHeight);
  SetBorderWidth(8);
  LoadFrameStyle2();
  FBackPicture = MenuPictureNumber("add014");
  LName = MakeLabel(this, 0, 148, 160, ItemColour::White, 0, true);
  LKind = MakeLabel(this, 0, 166, 160, ItemColour::Cyan, 0, true);
  // The tops given to the column labels are only starting values; the layout code moves a label
  // when it gives it text.
  LAttr1 = MakeLabel(this, 170, 140, 128, ItemColour::Yellow, 0);
  LAttr2 = MakeLabel(this, 170, 158, 128, ItemColour::Green, 0);
  LAttr3 = MakeLabel(this, 170, 176, 128, ItemColour::Cyan, 0);
  LAttr4 = MakeLabel(this, 170, 176, 128, ItemColour::Cyan, 0);
  LReq1 = MakeLabel(this, 12, 200, 276, ItemColour::Green, 0);
  LReq2 = MakeLabel(this, 12, 220, 276, ItemColour::Green, 0);
  LPoison1 = MakeLabel(this, 12, 200, 276, ItemColour::Green, 0);
  LPoison2 = MakeLabel(this, 12, 220, 276, ItemColour::Green, 0);
  LPoison3 = MakeLabel(this, 12, 220, 276, ItemColour::Green, 0);
  LWarn1 = MakeLabel(this, 12, 240, 276, ItemColour::Red, ItemColour::Green, true, true);
  LWarn2 = MakeLabel(this, 12, 260, 276, ItemColour::Red, ItemColour::Yellow, true, true);
  LWeight = MakeLabel(this, 170, 220, 128, ItemColour::White, 0);
  LUses = MakeLabel(this, 170, 220, 128, ItemColour::White, 0);
  LExtra1 = MakeLabel(this, 12, 172, 276, ItemColour::White, 0);
  LExtra2 = MakeLabel(this, 12, 192, 276, ItemColour::White, 0);
  LExtra3 = MakeLabel(this, 12, 212, 276, ItemColour::White, 0);
  LWeapon[0] = MakeLabel(this, 12, 248, 256, ItemColour::Green, 0);
  for (int i = 1; i < 8; ++i) LWeapon[i] = MakeLabel(this, 12, 210, 276, ItemColour::Yellow, 0);
  LBonus = MakeLabel(this, 170, 170, 276, ItemColour::Red, ItemColour::Green, false, true);
}

// RightTop is both input and output: the label goes at the current top, which then advances by one
// 18-pixel row for the next caller.
void Twb_ItemInfoForm::PlaceRight(Twb_FixedLabel* Label, const std::string& Text, int32_t& RightTop) {
  Show(Label, Text, RightTop);
  RightTop += 18;
}

// X and Y are the wanted centre of the popup. With a width of 316, X = 700 gives left 542, which
// is pulled back to 464 so that the right edge ends at 780. A Price of -1 means that no price was
// passed in, and the kind line is then chosen from the item itself.
void Twb_ItemInfoForm::ShowItemInfo(uint16_t Code, uint16_t Durability, uint8_t Charges, int32_t X,
                                    int32_t Y, int32_t Price) {
  // Centred on the point, kept inside 20..780 x 20..580.
  int32_t left = X - FWidth / 2;
  if (left <= 19)
    left = 20;
  else if (left > 780 - FWidth)
    left = 780 - FWidth;
  int32_t top = Y - FHeight / 2;
  if (top <= 19)
    top = 20;
  else if (top > 580 - FHeight)
    top = 580 - FHeight;
  SetLeft(left);
  SetTop(top);
  // The parameter is replaced before it is stored, so the name suffix, the weapon lookup and the
  // picture all work with the described durability.
  Durability = DescribedDurability(Code, Durability);
  FCode = Code;
  FDurability = Durability;
  FCharges = Charges;
  int row = 0;
  const TItemRecord& item = GetItemRecord(Code, row);
  int32_t rightTop = 140, leftTop = 166;

  std::string name = item.Name.Text();
  if (OwnRole && OwnRole->FGameMaster)
    name += "(" + std::to_string(Code) + "-" + std::to_string(Durability) + "-" + std::to_string(Charges) + ")";
  LName->SetCaption(name);

  std::string kind;
  if (Price == -1) {
    if (item.Kind == 32) kind = GB("用毒物");
    if (item.Kind == 33) kind = GB("施毒物");
    if (item.Kind == 36) kind = GB("抹毒物");
    if (item.Kind == 51) {
      // The sale price is 70 percent of the list price, scaled by the charges left: price 1000
      // with 50 of 100 charges gives 700 * 50 / 100 = 350. The 64-bit type keeps the products from
      // overflowing. Charges is at least 1 and below FullCharges in the scaled case, so the
      // divisor cannot be zero.
      const int64_t sale = int64_t(item.Price) * 70 / 100;
      if (Charges >= 1 && Charges <= 198 && Charges < item.FullCharges)
        kind = GB("卖价 ") + std::to_string(sale * Charges / item.FullCharges) + GB(" 两");
      else if (Charges == 199)
        kind = GB("卖价 ") + std::to_string(sale) + GB(" 两");
      else
        kind = GB("价格 ") + std::to_string(item.Price) + " " + GB("两");
    }
    // These are the kinds that produced a kind line above, so the left column starts one row
    // lower, at 184 instead of 166.
    if (item.Kind == 32 || item.Kind == 33 || item.Kind == 36 || item.Kind == 51) leftTop += 18;
  } else {
    kind = GB("价格 ") + std::to_string(Price) + " " + GB("两");
    leftTop += 18;
  }
  LKind->SetCaption(kind);

  Twb_FixedLabel* attrs[3] = {LAttr1, LAttr2, LAttr3};
  const int32_t pairs[3][2] = {{EffectKey1(item), EffectValue1(item)},
                               {EffectKey2(item), EffectValue2(item)},
                               {EffectKey3(item), EffectValue3(item)}};
  // An effect with code 0 or without a name gets an empty caption and takes no row, so the next
  // effect closes the gap.
  for (int i = 0; i < 3; ++i) {
    const int32_t code = pairs[i][0], value = pairs[i][1];
    std::string text;
    TColor565 colour = ItemColour::Yellow;
    if (code != 0) {
      const std::string attrName = GetAttributeName(code);
      if (!attrName.empty()) {
        text = attrName + (value >= 0 ? "+" : " ") + std::to_string(value);
        // A negative number brings its own minus sign, so the text above adds only a space. Green
        // marks a loss, yellow a gain.
        if (value < 0) colour = ItemColour::Green;
      } else if (code == 6205) {
        text = GB(value < 1 ? "中毒 " : "解毒 ") + std::to_string(value);
      }
    }
    attrs[i]->SetFontColor(colour);
    if (text.empty())
      attrs[i]->SetCaption(std::string());
    else
      PlaceRight(attrs[i], text, rightTop);
  }
  // This only positions LBonus and reserves its row; no caption is set at this point.
  const int special = GetSpecialItemKind(Code);
  if (special == 2 || special == 6) {
    LBonus->SetTop(rightTop);
    rightTop += 18;
  }

  const bool secondGroup = InRanges({{15901, 15906}}, Code);
  const bool firstGroup = InRanges({{11180, 11184}, {12181, 12185}, {13105, 13109},
                                    {14095, 14099}, {15119, 15123}, {18120, 18124}}, Code);
  // Cleared before the paths split, because BuildRequirements writes LWarn1 only when it has
  // something to say and an ordinary item would otherwise keep the texts of a weapon shown
  // earlier.
  for (Twb_FixedLabel* l : LWeapon) l->SetCaption(std::string());
  LWarn1->SetCaption(std::string());
  LWarn2->SetCaption(std::string());
  if (firstGroup || secondGroup) {
    LWeight->SetCaption(std::string());
    LUses->SetCaption(std::string());
    LExtra1->SetCaption(std::string());
    LExtra2->SetCaption(std::string());
    LExtra3->SetCaption(std::string());
    LBonus->SetCaption(std::string());
    LPoison1->SetCaption(std::string());
    LPoison2->SetCaption(std::string());
    LPoison3->SetCaption(std::string());
    FText = item.Description.Text();
    // On failure no weapon text has been written, so the lines taken from the plain item record
    // are blanked too, leaving the name and the description.
    if (!BuildPersonalWeapon(secondGroup)) {
      for (Twb_FixedLabel* l : {LKind, LAttr1, LAttr2, LAttr3, LAttr4, LReq1, LReq2})
        l->SetCaption(std::string());
    }
  } else {
    uint16_t durability = Durability;
    uint8_t charges = Charges;
    BuildFamilyLines(durability, charges, rightTop, leftTop);
    PlaceRight(LWeight, GB("重量 ") + std::to_string(item.Weight), rightTop);
    BuildUsesLine(durability, charges, Price, rightTop);
    FText = FamilyDescription(durability);
    // BuildRequirements starts 20 pixels above the form's bottom, so the height is set for a
    // moment to just below the longer column. With columns ending at 184 and 212 the height
    // becomes 238 and the first requirement lands at 218. The real height must be restored
    // afterwards, before the popup is shown.
    leftTop = std::max(leftTop, rightTop);
    SetHeight(leftTop + 26);
    BuildRequirements();
    SetHeight(PanelHeight);
  }
  if (MenuHandler) MenuHandler->ShowPopup(this);
}

// Stacks the requirement lines downwards from FHeight - 20, moving on one row only for a line that
// is really shown. It reads the item through FCode, so that must be set first. The checks are
// collected in usable and reported once, after the last of them.
void Twb_ItemInfoForm::BuildRequirements() {
  int row = 0;
  const TItemRecord& item = GetItemRecord(FCode, row);
  int32_t t = FHeight - 20;
  bool usable = true;
  uint16_t art = ReqArtId(item), level = ReqArtLevel(item);
  // A player without art 3607 who knows art 3616 is measured against that one at level 60 instead.
  // Knowing 3607 keeps the item's own requirement.
  if (art == 3607 && OwnRole && !OwnRole->HasArt(3607) && OwnRole->HasArt(3616)) {
    art = 3616;
    level = 60;
  }
  LReq1->SetCaption(std::string());
  LReq2->SetCaption(std::string());
  if (art != 0) {
    const std::string artName = KFManager ? KFManager->GetKFName(art) : std::string();
    Show(LReq1, GB("使用条件 ") + artName + " " + std::to_string(level) + GB("级"), t);
    t += 18;
    // Plain assignment is enough for this first check; later ones use &= or set false, so that a
    // failed check is not undone.
    usable = ArtLevel(art) >= level;
  }
  const int32_t key = ReqSkillKey(item);
  const uint16_t value = ReqSkillValue(item);
  std::string skill;
  if (key == 170) {
    skill = GB("使用条件 ") + GB("读书识字 ") + std::to_string(value) + " " + GB("级");
    usable &= OwnRole && OwnRole->FReadingLevel >= value;
  } else if (key == 172) {
    skill = GB("使用条件 ") + GB("交易之道 ") + std::to_string(value) + " " + GB("级");
    usable &= OwnRole && OwnRole->FTradeLevel >= value;
  } else if (key > 0) {
    // Only the 15 basic skills have names; other indexes make no line.
    const int32_t index = key / 10 % 100, digit = key % 10;
    if (index < Twb_Role::BasicSkillCount && (digit == 1 || digit == 2)) {
      const std::string skillName = KFManager ? KFManager->GetKFName(8001 + index) : std::string();
      skill = GB("使用条件 ") + skillName + " " + std::to_string(value) + " " + GB(digit == 1 ? "级" : "点");
      if (OwnRole) {
        const TBasicSkillSlot& s = OwnRole->FBasicSkills[index];
        usable &= digit == 1 ? s.Level >= value : s.Exp >= int32_t(value);
      }
    }
  }
  if (!skill.empty()) {
    Show(LReq2, skill, t);
    t += 18;
  }
  // A ReqGender of 0 means no restriction; otherwise a missing role counts as a mismatch.
  if (item.ReqGender != 0 && (!OwnRole || item.ReqGender != OwnRole->FGender)) usable = false;
  if (!usable) {
    Show(LWarn1, GB("无法使用此道具"), t);
    t += 18;
  }
  static constexpr const char* kBeasts[4] = {"『日系』圣兽专用", "『月系』圣兽专用",
                                             "『星系』圣兽专用", "圣兽专用"};
  // The notices from here on share LWarn1 with the unusable warning, so the last one that applies
  // replaces the earlier text and sits one row lower.
  const int32_t first = EffectKey1(item);
  if (first >= 8001 && first <= 8004) {
    Show(LWarn1, GB(kBeasts[first - 8001]), t);
    t += 18;
  }
  // The guardian items 37186-37191 stand for gods 1-6: one entrusted to a
  // shrine shows when its entrustment ends.
  if (FCode >= 37186 && FCode <= 37191 && StageCtrl)
    for (const auto& shrine : StageCtrl->FShrines)
      if (shrine.Kind == FCode - 37185 && shrine.RitualTime > 0) {
        // Only the first shrine of this kind with a running time is reported. Item 37188, for
        // example, looks for kind 3.
        Show(LWarn1, GB("托管结束时间") + DateTimeToDisplayText(shrine.RitualTime), t);
        t += 18;
        break;
      }
}

// Returns false before any label is touched when no matching record exists, so the caller can fall
// back to the plain item. The caller must have cleared the weapon labels and stored FCode and
// FDurability.
bool Twb_ItemInfoForm::BuildPersonalWeapon(bool SecondGroup) {
  if (!StageCtrl) return false;
  const uint8_t* record = nullptr;
  int32_t number = 0;  // 1-based
  // For these weapons the durability field holds the record's id, not wear. The id is in the first
  // two bytes, low byte first: 44 and 1 make 300. The search stops at the first match.
  if (SecondGroup) {
    for (int32_t i = 0; i < Twb_StageCtrl::OwnAttrWeaponCount && !record; ++i)
      if (StageCtrl->FOwnAttrWeapons[i][0] + StageCtrl->FOwnAttrWeapons[i][1] * 256 == FDurability)
        record = StageCtrl->FOwnAttrWeapons[i], number = i + 1;
  } else {
    for (int32_t i = 0; i < Twb_StageCtrl::AttrWeaponCount && !record; ++i)
      if (StageCtrl->FAttrWeapons[i][0] + StageCtrl->FAttrWeapons[i][1] * 256 == FDurability)
        record = StageCtrl->FAttrWeapons[i], number = i + 1;
  }
  // An id of 0 is refused even after a match, since a record whose first two bytes are zero would
  // fit it.
  if (!record || FDurability == 0) return false;
  // Offsets of the first group; the second group's lie one byte lower.
  const int d = SecondGroup ? 1 : 0;
  // With d subtracted, the current durability is read from bytes 15 and 16 in the first group and
  // from 14 and 15 in the second.
  const uint8_t flags = record[8 - d];
  const uint8_t kind1 = record[9 - d], value1 = record[10 - d];
  const uint8_t kind2 = record[11 - d], value2 = record[12 - d];
  uint16_t current = uint16_t(record[15 - d] | record[16 - d] << 8);
  uint16_t maximum = uint16_t(record[17 - d] | record[18 - d] << 8);
  const uint16_t base = uint16_t(record[21 - d] | record[22 - d] << 8);
  if (SecondGroup) {
    // The kind from the record replaces the item name set by ShowItemInfo; a kind outside 1 to 6
    // leaves the name empty.
    const uint8_t kind = record[6];
    LName->SetCaption(kind >= 1 && kind <= 6 ? GB(kSecondGroupKinds[kind - 1]) : std::string());
  }
  // Attribute kind 15 adds 50 strength per point: base 300 with value 4 gives 500. If both
  // attributes are of kind 15, only the first counts. Kind 16 below follows the same pattern for
  // armour, without a base.
  int32_t strength = base;
  if (kind1 == 15)
    strength = base + value1 * 50;
  else if (kind2 == 15)
    strength = base + value2 * 50;
  // While the slot machine is open a first-group weapon shows the prize
  // values in place of its own.
  if (!SecondGroup && ItemUses().Hooks.SlotMachineShown()) strength = 610, current = maximum = 1000;
  LWeapon[4]->SetLeft(154);
  Show(LWeapon[4], GB("武器强度   +") + std::to_string(strength), 130);
  std::string armour;
  if (kind1 == 16)
    armour = GB("防具强度   +") + std::to_string(value1 * 50);
  else if (kind2 == 16)
    armour = GB("防具强度   +") + std::to_string(value2 * 50);
  LWeapon[6]->SetLeft(154);
  Show(LWeapon[6], armour, 149);
  // The armour row is optional. With it, weight goes to 168 and durability to 187; without it,
  // both move up one row, to 149 and 168.
  const int32_t durabilityTop = armour.empty() ? 168 : 187;
  LWeapon[1]->SetLeft(154);
  LWeapon[1]->SetFontColor(ItemColour::Cyan);
  Show(LWeapon[1], GB("耐久度：    /"), durabilityTop);
  // The caption in LWeapon[1] leaves gaps around its slash, and the two numbers are separate
  // labels laid over them so that they can have their own colours. Four-digit numbers start 4
  // pixels further left to stay centred in the gap.
  LWeapon[2]->SetLeft(current < 1000 ? 219 : 215);
  LWeapon[2]->SetFontColor(ItemColour::Red);
  Show(LWeapon[2], std::to_string(current), durabilityTop);
  LWeapon[3]->SetLeft(maximum < 1000 ? 262 : 258);
  Show(LWeapon[3], std::to_string(maximum), durabilityTop);
  int row = 0;
  LWeapon[5]->SetLeft(154);
  LWeapon[5]->SetFontColor(ItemColour::White);
  Show(LWeapon[5], GB("重量 ") + std::to_string(GetItemRecord(FCode, row).Weight), armour.empty() ? 149 : 168);
  // Must run before the attribute texts are set: both use LWarn1, and the attribute text is the
  // one that stays.
  BuildRequirements();
  std::string attr1, attr2;
  if (SecondGroup) {
    // The weapon is passed by its 1-based number, not by array index; the second argument picks
    // the first or second attribute.
    GetOwnAttrWeaponText(number, 1, attr1);
    GetOwnAttrWeaponText(number, 2, attr2);
  } else {
    GetAttrWeaponText(number, 1, attr1);
    GetAttrWeaponText(number, 2, attr2);
  }
  Show(LWarn1, attr1, FHeight - 80);
  Show(LWarn2, attr2, FHeight - 60);
  LWeapon[7]->SetLeft(90);
  std::string mark;
  // The groups use different flag bits: bit 0 for the first, bit 1 for the second. Without the
  // matching bit the mark is empty, which blanks the label.
  if (!SecondGroup && (flags & 1)) mark = GB("无毁水晶效果存在");
  if (SecondGroup && (flags & 2)) mark = GB("已使用过还原粉");
  Show(LWeapon[7], mark, 250);
  return true;
}

void Twb_ItemInfoForm::Paint() {
  // The background goes first because the item picture and the description are drawn over it.
  DrawMenuPicture(FBackPicture, FLeft, FTop, false);
  if (ItemPicDB) ItemPicDB->DrawLargePicture(FLeft + 28, FTop + 28, FCode, FDurability);
  DrawControlText(0, FLeft + FTextLeft + 4, FTop + FTextTop + 4, 0, ItemColour::White, 0, 128, 16, FText, true);
}

void Twb_ItemInfoForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  // A hidden form skips hit testing as well as painting, so it cannot catch the mouse.
  if (!FVisible) return;
  Twb_PopForm::PaintAndHitTest(Handler);
}
