// The war display: the window, its pictures, its drawing of the viewed hero
// and the hints of its parts.
#include <algorithm>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "contests/WCGForm.h"
#include "contests/service_windows.h"
#include "battle/war_tables.h"
#include "contests/warkind19.h"
#include "contests/warkind19_body.h"
#include "frame/wb_controlform.h"
#include "items/wb_iteminfo.h"
#include "platform/frame_changes.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "shell/wb_game.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "world/wb_npc.h"

using namespace warkind19;

namespace {


// These are RGB565 values: five bits of red, six of green, five of blue. Title, 0x001F, is
// therefore pure blue.
constexpr TColor565 White = 0xFFFF, Yellow = 0xFFE0, Green = 0x07E0, Red = 0xF800, Title = 0x001F;
constexpr TColor565 HintBack = 0x0540;

// Names, keys, notes and button pictures share one order. PaintHints reads them with the same j -
// 1, so a change to the order here must also be made in CommandKeys, the command notes and
// FPics.Commands.
const char* const CommandNames[4] = {"攻击", "移动", "停止", "英雄能力"};
const char CommandKeys[4] = {'A', 'W', 'B', 'O'};
const char SkillKeys[4] = {'S', 'D', 'F', 'G'};

// The .def file is included three times, with two of its three macros blanked each time, so each
// pass picks out one kind of note. Entry order in that file decides which button a command note
// belongs to.
const char* const CommandNotes[] = {
#define WAR19_COMMAND_NOTE(Text) Text,
#define WAR19_CANCEL_NOTE(Text)
#define WAR19_SKILL_NOTE(Group, Text)
#include "contests/warkind19_skill_notes.def"
#undef WAR19_COMMAND_NOTE
#undef WAR19_CANCEL_NOTE
#undef WAR19_SKILL_NOTE
};
// The pass leaves just the cancel text between the equals sign and the semicolon. With no cancel
// entry the initialiser would be empty and would not compile; several entries would join into one
// string.
const char* const CancelNote =
#define WAR19_COMMAND_NOTE(Text)
#define WAR19_CANCEL_NOTE(Text) Text
#define WAR19_SKILL_NOTE(Group, Text)
#include "contests/warkind19_skill_notes.def"
#undef WAR19_COMMAND_NOTE
#undef WAR19_CANCEL_NOTE
#undef WAR19_SKILL_NOTE
    ;
// Group ties a note to a map group. The skill code is not stored: it follows from the note's
// position among the notes of its group.
struct TSkillNote {
  int32_t Group;
  const char* Text;
};
const TSkillNote SkillNotes[] = {
#define WAR19_COMMAND_NOTE(Text)
#define WAR19_CANCEL_NOTE(Text)
#define WAR19_SKILL_NOTE(Group, Text) {Group, Text},
#include "contests/warkind19_skill_notes.def"
#undef WAR19_COMMAND_NOTE
#undef WAR19_CANCEL_NOTE
#undef WAR19_SKILL_NOTE
};

// The skill description of a code in a map group, empty outside its table.
std::string SkillNote(int32_t Group, int32_t Code) {
  // Codes of a group start at its base plus 1. Base + 3 gives index 2, so the loop returns the
  // third note of that group. A code at or below the base gives a negative index, which n never
  // equals.
  const int32_t index = Code - (Warkind19GroupBase(Group) + 1);
  int32_t n = 0;
  for (const TSkillNote& note : SkillNotes) {
    if (note.Group != Group) continue;
    // n advances on notes of the wanted group alone, so groups may be interleaved in the table
    // without shifting one another.
    if (n++ == index) return GB(note.Text);
  }
  return std::string();
}

// The state icon count of each map group.
constexpr int32_t GroupIcons[5] = {0, 48, 12, 100, 44};

void Text(int32_t X, int32_t Y, TColor565 Colour, const std::string& S, int32_t Style = 0) {
  DrawControlText(0, X, Y, Style, Colour, 0, 192, 20, S, true);
}

// A stat's bonus: 0 none, below 60000 "+n", from 60000 "-(n - 60000)".
std::string BonusText(uint16_t Bonus) {
  if (Bonus == 0) return std::string();
  // The sign is packed into an unsigned value: 25 gives "+25" and 60025 gives "-25".
  return Bonus < 60000 ? "+" + std::to_string(Bonus) : "-" + std::to_string(Bonus - 60000);
}

// The bar's width of 185 for Value of Maximum.
int32_t BarWidth(int64_t Value, int64_t Maximum) {
  // A maximum of zero would divide by zero below, so it counts as an empty bar.
  if (Maximum <= 0) return 0;
  // The product is taken in 64 bits before the division, so large experience totals do not
  // overflow. 50 of 200 gives 9250 / 200 = 46 pixels, and a value above its maximum stops at 185.
  return int32_t(std::clamp<int64_t>(Value * 185 / Maximum, 0, 185));
}

// The limit is in bytes, not characters.
std::string Cut(const std::string& S, size_t Bytes) { return S.size() > Bytes ? S.substr(0, Bytes) : S; }

// A hint block of the buttons at x 640: its last text at Y0, the lines above
// it at their offsets.
int32_t BlockTop(const std::string& Last) { return 464 - 15 * int32_t(Last.size() / 20); }

void BlockText(int32_t X, int32_t Y, TColor565 Colour, const std::string& S, int32_t Wrap = 160) {
  DrawControlText(0, X, Y, 0, Colour, HintBack, Wrap, 15, S, false);
}

// The text starts 15 pixels above the given point, which the callers set to the mouse position.
void PopupHint(int32_t X, int32_t Y, TColor565 Back, const std::string& S) {
  DrawControlText(0, X, Y - 15, 0, White, Back, 160, 20, S, false);
}

const TDotaSkillLevel* SkillLevelOf(const TDotaHeroSlot& Hero, int32_t Skill, int32_t Level) {
  return DotaSkillLevel(Hero.Status.HeroKind, Skill, Level);
}

// A missing skill level gives an empty name, so callers may pass a lookup result on without
// testing it.
std::string SkillNameOf(const TDotaSkillLevel* Level) { return Level ? Level->SkillName.Text() : std::string(); }

}  // namespace

Tzov_Warkind_19_Form::Tzov_Warkind_19_Form() {
  // The strip fills the bottom of an 800 by 600 screen, as 444 + 156 = 600. Paint and PaintHints
  // use fixed screen coordinates, so changing these bounds alone would not move the pictures or
  // their hint areas.
  SetBounds(0, 444, 800, 156);
  SetBorderWidth(0);
  FPics.Background = MenuPictureNumber("war19_01");
  FPicture = FPics.Background;
  FPics.Frame = MenuPictureNumber("war19_05");
  FPics.MiniMap = MenuPictureNumber("Dota112");
  FPics.Group = MenuPictureNumber("DotaGroup");
  FPics.Overview = MenuPictureNumber("Dota_Jm");
  for (int32_t i = 1; i <= 11; ++i) FPics.Markers[i] = MenuPictureNumber("Dota_J" + std::to_string(i));
  for (int32_t i = 0; i < 3; ++i) FPics.Emblems[i] = MenuPictureNumber("Dota" + std::to_string(54 + i));
  FPics.Damage = MenuPictureNumber("Dota57");
  FPics.Armour = MenuPictureNumber("Dota58");
  // The order is experience, qi, neili, matching widths and barY in Paint. The picture numbers do
  // not run in that order.
  FPics.Bars[0] = MenuPictureNumber("war19_02");
  FPics.Bars[1] = MenuPictureNumber("war19_04");
  FPics.Bars[2] = MenuPictureNumber("war19_03");
  const char* const commands[4] = {"Dota50", "Dota114", "Dota53", "Dota51"};
  for (int32_t i = 0; i < 4; ++i) FPics.Commands[i] = MenuPictureNumber(commands[i]);
  FPics.AllAbility = MenuPictureNumber("Dota52");
  FPics.Cancel = MenuPictureNumber("Dota113");
  FPics.Cooldown = MenuPictureNumber("Dota49");
  FPics.Ready = MenuPictureNumber("Dota116");
  // The rows are indexed by map group minus 1, while the icon numbers start at 1. The four loop
  // limits must agree with GroupIcons, which Paint uses to keep its lookups inside the loaded
  // range.
  for (int32_t n = 1; n <= 48; ++n) FPics.StateIcons[0][n] = MenuPictureNumber("Dota" + std::to_string(63 + n));
  for (int32_t n = 1; n <= 12; ++n) FPics.StateIcons[1][n] = MenuPictureNumber("Dota2_" + std::to_string(n));
  // The hundredth picture breaks the naming pattern: it is Dota4_00, not Dota4_100.
  for (int32_t n = 1; n <= 100; ++n)
    FPics.StateIcons[2][n] = MenuPictureNumber(n == 100 ? std::string("Dota4_00") : "Dota4_" + std::to_string(n));
  for (int32_t n = 1; n <= 44; ++n) FPics.StateIcons[3][n] = MenuPictureNumber("Dota6_" + std::to_string(n));
  FLastChatTick = TickClock;
  // PaintHints reaches ShowItemHint through this callback and tests it first, so it may be
  // replaced or cleared.
  FOnItemHint = [this](int32_t Slot) { ShowItemHint(Slot); };

  FChatInput = new Twb_Editor(this);
  FChatInput->SetBounds(606, 136, 186, 20);
  FChatInput->FMaxLength = 84;
  FChatInput->FMaxLengthOn = 1;
  FChatInput->OnEnter = [this](uint16_t&, uint8_t) { SendChat(); };
  FChatInput->OnPageUp = [this](uint16_t&, uint8_t) { HistoryPrev(); };
  FChatInput->OnPageDown = [this](uint16_t&, uint8_t) { HistoryNext(); };
  FChannelPopButton = new Twb_Button(this);
  FChannelPopButton->SetBounds(510, 136, 18, 18);
  FChannelPopButton->FPicture = MenuPictureNumber("yu026");
  FChannelPopButton->FEnabled = 1;
  FChannelPopButton->OnClick = [this](int32_t) { OpenChannelPopup(); };
  FChannelButton = new Twb_DlgButton(this);
  FChannelButton->SetBounds(528, 136, 76, 20);
}

Tzov_Warkind_19_Form::~Tzov_Warkind_19_Form() = default;

void Tzov_Warkind_19_Form::ShowItemHint(int32_t Slot) {
  // Slot counts from 1 while Items counts from 0. A bad slot, or no item panel, makes the call do
  // nothing.
  if (!In(FViewedSlot, 1, DotaHeroSlotCount) || !In(Slot, 1, 6) || !ItemInfoForm) return;
  const TDotaSlotItem& item = DotaHeroSlots[FViewedSlot].Items[Slot - 1];
  // PaintHints calls this on each paint while the mouse rests on an item, so a panel already
  // showing the same slot and code is left alone. FHintItemSlot still holds the slot of the
  // previous hint here.
  if (ItemInfoForm->FVisible && FHintItemSlot == Slot && ItemInfoForm->FCode == item.ItemCode) return;
  ItemInfoForm->ShowItemInfo(item.ItemCode, 0, item.ItemArg, 740, 310, -1);
}

void Tzov_Warkind_19_Form::Paint() {
  DrawMenuPicture(FPics.Background, 0, 444, true);
  if (!In(FViewedSlot, 1, DotaHeroSlotCount)) return;
  const TDotaHeroSlot& hero = DotaHeroSlots[FViewedSlot];
  const TDotaHeroStatus& st = hero.Status;
  // Map and group come from the player's own map, also when another hero is being watched.
  const int32_t map = OwnMapNo();
  const int32_t group = Warkind19MapGroup(map);
  const bool own = ViewsOwnHero();
  if (In(map, 17001, 17003)) {
    DrawMenuPicture(FPics.Frame, 718, 0, true);
    DrawMenuPicture(FPics.MiniMap, 729, 19, true);
    // The group picture is a strip of 12 pixel marks, one per index: mark 2 is cut from x 24 to
    // 36. Entries without a positive player id are skipped.
    for (int32_t i = 0; i < 7; ++i)
      if (FCampMarks[i].PlayerId > 0)
        DrawMenuPictureRect(FPics.Group, FCampMarks[i].MiniX, FCampMarks[i].MiniY, TRect{12 * i, 0, 12 * i + 12, 12},
                            true);
  }
  if (Form1) DrawControlText(0, 170, 484, 0, White, 2113, 200, 20, Form1->FImeName, false);
  if (DZ_Fight && DZ_Fight->FBattleKind == 19 && (In(map, 17128, 17129) || In(map, 17164, 17172))) {
    DrawMenuPicture(FPics.Overview, 607, 0, true);
    // Each row ties a map to its marker picture and screen position. The rows cover the two map
    // ranges tested above; a map added there needs a row here to get a marker.
    static constexpr struct {
      int32_t Map, Marker, X, Y;
    } markers[] = {{17128, 7, 763, 47}, {17129, 5, 615, 47}, {17164, 1, 630, 9},  {17165, 2, 669, 9},
                   {17166, 3, 708, 9},  {17167, 4, 747, 9},  {17168, 6, 688, 47}, {17169, 8, 630, 86},
                   {17170, 9, 669, 86}, {17171, 10, 708, 86}, {17172, 11, 747, 86}};
    for (const auto& m : markers)
      if (m.Map == map) DrawMenuPicture(FPics.Markers[m.Marker], m.X, m.Y, true);
  }
  if (!own) DrawControlText(0, 250, 466, 0, Red, 0, 192, 20, GB("(锁定观看)"), true);
  const int32_t kind = st.HeroKind;
  if (In(kind, 1, DotaHeroKindCount)) {
    const TDotaHeroKind& k = DotaHeroKinds[kind - 1];
    // The cut to 13 bytes includes the five of "  Lv:", so a title of up to 8 bytes keeps the
    // whole label. The level is appended after the cut and is never shortened.
    Text(328, 466, White, Cut(k.Title.Text() + "  Lv:", 13) + std::to_string(st.Level), 1);
    if (In(k.Category, 1, 3)) DrawMenuPicture(FPics.Emblems[k.Category - 1], 392, 506, true);
  }
  const std::string damage = std::to_string(st.AttackMin) + "~" + std::to_string(st.AttackMax);
  DrawMenuPicture(FPics.Damage, 256, 488, true);
  Text(291, 490, Yellow, GB("伤害:"));
  Text(296, 506, White, damage);
  // The bonus moves right by 12 pixels per character of the damage text: "10~15" has five, so it
  // starts at 276 + 60 = 336.
  Text(276 + 12 * int32_t(damage.size()), 506, Green, BonusText(st.AttackBonus));
  DrawMenuPicture(FPics.Armour, 256, 528, true);
  Text(291, 530, Yellow, GB("装甲:"));
  const std::string armour = std::to_string(st.Stat1);
  Text(296, 546, White, armour);
  Text(296 + 12 * int32_t(armour.size()), 546, Green, BonusText(st.Stat1Bonus));
  static const char* const labels[3] = {"力量:", "灵活:", "智慧:"};
  const uint16_t stats[3] = {st.Stat2, st.Stat3, st.Stat4};
  const uint16_t bonuses[3] = {st.Stat2Bonus, st.Stat3Bonus, st.Stat4Bonus};
  for (int32_t i = 0; i < 3; ++i) {
    Text(428, 490 + 28 * i, Yellow, GB(labels[i]));
    const std::string value = std::to_string(stats[i]);
    Text(433, 504 + 28 * i, White, value);
    Text(433 + 12 * int32_t(value.size()), 504 + 28 * i, Green, BonusText(bonuses[i]));
  }
  Text(266, 572, White, GB("状态:"));
  // Group 0 has no icon row, and group - 1 would index before the array.
  if (group != 0)
    for (int32_t i = 1; i <= 12; ++i) {
      // The icon number is relative to the group. In group 2, with 12 icons, a 13 is skipped
      // rather than read from an unloaded entry.
      const int32_t n = FStateIcons[i];
      if (In(n, 1, GroupIcons[group])) DrawMenuPicture(FPics.StateIcons[group - 1][n], 275 + 14 * i, 554, true);
    }
  Text(58, 485, Yellow, std::to_string(st.Gold));
  const int32_t widths[3] = {BarWidth(st.Exp, st.ExpNext), BarWidth(hero.Vitals.Qi, hero.Vitals.MaxQi),
                             BarWidth(hero.Vitals.Neili, hero.Vitals.MaxNeili)};
  const int32_t barY[3] = {512, 540, 566};
  // The source is cut from the right end of the picture: a width of 46 takes x 139 to 185. The cut
  // piece is still placed at x 18, so the bar grows from a fixed left edge.
  for (int32_t b = 0; b < 3; ++b)
    if (widths[b] > 0) DrawMenuPictureRect(FPics.Bars[b], 18, barY[b], TRect{185 - widths[b], 0, 185, 17}, true);
  if (!DotaStore)
    for (int32_t slot = 1; slot <= 6; ++slot) {
      const TDotaSlotItem& item = hero.Items[slot - 1];
      if (item.ItemCode == 0) continue;
      // Slots form two rows of three. The two x formulas give the same columns: slot 1 is at 481 +
      // 36 = 517 and slot 4 at 373 + 144 = 517. PaintHints repeats this layout for its mouse
      // areas.
      DrawItemIcon(item.ItemCode, slot <= 3 ? 481 + 36 * slot : 373 + 36 * slot, slot <= 3 ? 486 : 532);
      if (item.ItemArg != 0)
        Text(slot <= 3 ? 503 + 36 * slot : 395 + 36 * slot, slot <= 3 ? 501 : 548, Yellow, std::to_string(item.ItemArg));
    }
  // Everything below concerns the player's own hero: the command step, the buttons and the
  // learning view. A watched hero ends here.
  if (!own) return;
  // The command is driven from painting, so this call is not reached while another hero is viewed
  // or no valid slot is set.
  DriveCommand();
  if (FLearnMode == 0) {
    // In group 2 the first command is left out. PaintHints makes the same exception, so the empty
    // place shows no hint.
    for (int32_t i = 0; i < 4; ++i)
      if (i != 0 || group != 2) DrawMenuPicture(FPics.Commands[i], 643 + 38 * i, 482, true);
    if (st.FreePoints != 0) Text(781, 502, White, std::to_string(st.FreePoints));
    for (int32_t j = 1; j <= 4; ++j) {
      const TWarkind19SkillSlot& s = FSkills[j];
      if (st.SkillLevels[j - 1] == 0 || s.IconPicture == -1) continue;
      DrawMenuPicture(s.IconPicture, 605 + 38 * j, 530, true);
      // Mode 2 skills get the cooldown or ready overlay, and so do mode 1 skills that have a
      // cooldown. Others keep the bare icon.
      if (s.SkillMode != 2 && !(s.SkillMode == 1 && s.Cooldown != 0)) continue;
      // Cooldown is in seconds and the ticks are in milliseconds. The unsigned subtraction below
      // stays right when the tick counter wraps round.
      const uint32_t total = uint32_t(s.Cooldown) * 1000;
      // Peeked: the drawing names its next step itself.
      const uint32_t since = TickClock.Peek() - s.LastUseTick;
      if (s.LastUseTick != 0 && since < total) {
        // The cooldown is split into sixteenths. With 8 seconds a step is 500 ms; 1200 ms after
        // use the frame is 2, cut from x 64, and the next change is due 1500 ms after use.
        const uint32_t step = std::max<uint32_t>(total / 16, 1);
        const int32_t frame = int32_t(since / step);
        DrawMenuPictureRect(FPics.Cooldown, 607 + 38 * j, 528, TRect{32 * frame, 0, 32 * frame + 36, 36}, true);
        // The next cooldown frame is due at the start of the next step.
        MarkFrameChangeAt(s.LastUseTick + step * uint32_t(frame + 1));
      } else {
        DrawMenuPicture(FPics.Ready, 605 + 38 * j, 529, true);
      }
    }
  } else {
    // Learning mode reuses the button area: skill icons move up to the command row at 482, and the
    // lower row holds the all-ability and cancel buttons.
    DrawMenuPicture(FPics.AllAbility, 643, 530, true);
    DrawMenuPicture(FPics.Cancel, 757, 530, true);
    for (int32_t j = 1; j <= 4; ++j) {
      const TWarkind19SkillSlot& s = FSkills[j];
      if (s.IconPicture == -1) continue;
      DrawMenuPicture(s.IconPicture, 605 + 38 * j, 482, true);
      // The first cooldown frame doubles as the cover of a skill the hero's level does not yet
      // allow.
      if (st.Level < s.RequiredLevel) DrawMenuPictureRect(FPics.Cooldown, 605 + 38 * j, 480, TRect{0, 0, 36, 36}, true);
    }
  }
}

void Tzov_Warkind_19_Form::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // Transparent parts of the background do not claim the mouse. The form marks itself as hovered
  // before its children are painted, and the hints come last so that they lie over both.
  if (MouseInside(Handler) &&
      MenuPictureOpaqueAt(FPics.Background, Handler.FMouseX - FLeft, Handler.FMouseY - FTop))
    Handler.FHovered = this;
  PaintChildren(Handler);
  if (In(FViewedSlot, 1, DotaHeroSlotCount)) PaintHints(Handler);
}

// FViewedSlot must be a valid slot, as it indexes the hero table unchecked; PaintAndHitTest tests
// it before calling.
void Tzov_Warkind_19_Form::PaintHints(const Twb_MenuHandler& Handler) {
  const int32_t mx = Handler.FMouseX, my = Handler.FMouseY;
  const TDotaHeroSlot& hero = DotaHeroSlots[FViewedSlot];
  const TDotaHeroStatus& st = hero.Status;
  const int32_t group = Warkind19MapGroup(OwnMapNo());
  if (Inside(mx, my, 58, 482, 208, 499)) PopupHint(mx, my, 1344, GB("金") + std::to_string(st.Gold));
  if (Inside(mx, my, 18, 512, 205, 529))
    PopupHint(mx, my, 44384, GB("经验值 ") + std::to_string(st.Exp) + "/" + std::to_string(st.ExpNext));
  if (Inside(mx, my, 18, 540, 205, 557))
    PopupHint(mx, my, 43008, GB("气 ") + std::to_string(hero.Vitals.Qi) + "/" + std::to_string(hero.Vitals.MaxQi));
  if (Inside(mx, my, 18, 566, 205, 583))
    PopupHint(mx, my, 21,
              GB("内力 ") + std::to_string(hero.Vitals.Neili) + "/" + std::to_string(hero.Vitals.MaxNeili));
  for (int32_t i = 1; i <= 12; ++i) {
    if (FStateIcons[i] == 0 || !Inside(mx, my, 293 + 14 * i, 574, 307 + 14 * i, 588) || group == 0) continue;
    // Adding the group base turns the icon number back into a skill code. The loops then search
    // the first level of each hero kind's four skills for that code, and the first match supplies
    // the name.
    const int32_t code = FStateIcons[i] + Warkind19GroupBase(group);
    for (int32_t k = 1; k <= DotaHeroKindCount; ++k)
      for (int32_t s = 1; s <= 4; ++s) {
        const TDotaSkillLevel* p = DotaSkillLevel(k, s, 1);
        if (p && p->SkillCode == code) {
          DrawControlText(0, 293 + 14 * i, 552, 0, Title, 2016, 192, 20, SkillNameOf(p), false);
          // Moving k past the limit ends the outer loop, as the break leaves just the inner one.
          k = DotaHeroKindCount + 1;
          break;
        }
      }
  }
  if (!DotaStore) {
    bool onItem = false;
    for (int32_t slot = 1; slot <= 6; ++slot) {
      const int32_t s = slot <= 3 ? slot : slot - 3;
      const int32_t l = 481 + 36 * s, t = slot <= 3 ? 486 : 532;
      if (!Inside(mx, my, l, t, l + 36, t + 36) || hero.Items[slot - 1].ItemCode == 0) continue;
      // The callback must run before FHintItemSlot is updated. If slots 2 and 5 hold the same item
      // code, ShowItemHint would otherwise see slot 5 as already shown and keep the panel of slot
      // 2.
      if (FOnItemHint) FOnItemHint(slot);
      FHintItemSlot = int16_t(slot);
      onItem = true;
    }
    // The third and the lower slots reach past the panel's rectangle: a
    // slot under the mouse keeps the panel it has just shown.
    if (!onItem && !Inside(mx, my, 516, 484, 621, 559) && ItemInfoForm && ItemInfoForm->FVisible)
      ItemInfoForm->SetVisible(false);
  }
  if (!ViewsOwnHero()) return;
  if (FLearnMode == 0) {
    for (int32_t j = 1; j <= 4; ++j) {
      if (!Inside(mx, my, 605 + 38 * j, 482, 643 + 38 * j, 520) || (j == 1 && group == 2)) continue;
      const std::string note = GB(CommandNotes[j - 1]);
      const std::string name = GB(CommandNames[j - 1]);
      // The block grows upwards by 15 pixels for each full 20 bytes of note: 45 bytes give 464 -
      // 30 = 434.
      const int32_t y0 = BlockTop(note);
      BlockText(640, y0 - 18, Title, name + "( )");
      // The key is drawn separately, in its own colour, into the blank between the brackets. At 8
      // pixels per byte, a 4-byte name puts the bracket at 672 and the key at 680.
      BlockText(648 + 8 * int32_t(name.size()), y0 - 18, Yellow, std::string(1, CommandKeys[j - 1]), 10);
      BlockText(640, y0, White, note);
    }
    for (int32_t j = 1; j <= 4; ++j) {
      if (!Inside(mx, my, 605 + 38 * j, 530, 643 + 38 * j, 568) || st.SkillLevels[j - 1] == 0) continue;
      const TWarkind19SkillSlot& s = FSkills[j];
      const std::string text = SkillNote(group, s.SkillCode);
      std::string note;
      // The prefix is added before BlockTop measures the note, so it counts towards the height. A
      // mode other than 1 or 2 leaves the note empty.
      if (s.SkillMode == 1) note = GB("(被动技) ") + text;
      else if (s.SkillMode == 2) note = GB("范围") + std::to_string(s.Range) + " " + text;
      const int32_t y0 = BlockTop(note);
      const std::string title = Cut(SkillNameOf(SkillLevelOf(hero, j, 1)) + "( )", 21);
      const std::string key(1, SkillKeys[j - 1]);
      // Twenty bytes of 8 pixels fill the 160 pixel width. A longer title wraps, so it starts one
      // line of 15 pixels higher and the key goes on its second line.
      if (title.size() <= 20) {
        BlockText(640, y0 - 33, Title, title);
        BlockText(624 + 8 * int32_t(title.size()), y0 - 33, Yellow, key, 10);
      } else {
        BlockText(640, y0 - 48, Title, title);
        BlockText(472 + 8 * int32_t(title.size()), y0 - 33, Yellow, key, 10);
      }
      BlockText(640, y0 - 18, Yellow,
                GB("内力:") + std::to_string(s.NeiliCost) + "  " + GB("等级") + ":" +
                    std::to_string(st.SkillLevels[j - 1]));
      BlockText(640, y0, White, note);
    }
    return;
  }
  for (int32_t j = 1; j <= 4; ++j) {
    const TWarkind19SkillSlot& s = FSkills[j];
    if (!Inside(mx, my, 605 + 38 * j, 482, 643 + 38 * j, 520) || s.IconPicture == -1) continue;
    // The note of the level the skill was learned to (1 while unlearned);
    // none outside the table.
    const int32_t number = DotaNoteNumber(st.HeroKind, j, s.Level == 0 ? 1 : s.Level);
    std::string note;
    if (number != 0) {
      // The first byte of a note is its length and the text follows it. At most 100 bytes are
      // taken, whatever the length byte says.
      const uint8_t* n = DotaNotes[number - 1];
      note.assign(reinterpret_cast<const char*>(n + 1), std::min<size_t>(n[0], 100));
    }
    const int32_t y0 = BlockTop(note);
    BlockText(640, y0, White, note);
    // d makes room for the two requirement lines of 15 pixels each. With y0 at 464, a one-line
    // title moves from 446 up to 416.
    int32_t d = 0;
    if (st.Level < s.RequiredLevel) {
      BlockText(640, y0 - 33, Yellow, GB("需求:"));
      BlockText(640, y0 - 18, Yellow, GB(" - 英雄等级: ") + std::to_string(s.RequiredLevel));
      d = 30;
    }
    // The name is cut to 23 bytes before the brackets are added, so they survive a long name and
    // the total stays within 26.
    const std::string title = Cut(Cut(GB("学习 ") + SkillNameOf(SkillLevelOf(hero, j, 1)), 23) + "( )", 26);
    const std::string key(1, SkillKeys[j - 1]);
    if (title.size() <= 20) {
      BlockText(640, y0 - d - 18, Title, title);
      BlockText(624 + 8 * int32_t(title.size()), y0 - d - 18, Yellow, key, 10);
    } else {
      BlockText(640, y0 - d - 33, Title, title);
      BlockText(472 + 8 * int32_t(title.size()), y0 - d - 18, Yellow, key, 10);
    }
  }
  // The button is drawn throughout learning mode, but its hint needs a free point to spend.
  if (Inside(mx, my, 643, 530, 681, 568) && st.FreePoints != 0) {
    BlockText(640, 446, Title, GB("学习 属性加成( )"));
    BlockText(752, 446, Yellow, "I", 10);
    BlockText(640, 464, White, GB("永久的全能力+2"));
  }
  // This block has fixed positions and does not use BlockTop, so a cancel note of a different
  // length may need them adjusted.
  if (Inside(mx, my, 757, 530, 795, 568)) {
    BlockText(640, 416, Title, GB("取消(   )"));
    BlockText(680, 416, Yellow, "ESC", 10);
    BlockText(640, 434, White, GB(CancelNote));
  }
}
