// The per-tick step of the advanced skills, practising with books, skill
// items and practice items, the practice result and the restore list.
#include <cstdio>

#include "chat/notice.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "items/ComChoose.h"
#include "items/ComPos.h"
#include "net/wb_msgsender.h"
#include "platform/clock.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "ui/wb_cursor.h"

namespace {

// The start and end notices of the defence pills and the timed-effect
// records, and the token names.
struct TTimedTexts {
  const char* Start;
  const char* End;
};
// The .def file is included once per table with all three macros defined and only the wanted one
// producing text. The order of its entries is therefore the pill, record or token number less 1,
// and too few entries would leave null texts at the end.
constexpr TTimedTexts kPillTexts[4] = {
#define PILL_TEXTS(Start, End) {Start, End},
#define EFFECT_TEXTS(Start, End)
#define TOKEN_NAME(Name)
#include "skills/advanced/timed_effect_texts.def"
#undef PILL_TEXTS
#undef EFFECT_TEXTS
#undef TOKEN_NAME
};
constexpr TTimedTexts kEffectTexts[Tpelk_HighLevelSkill::EffectItemSlotCount] = {
#define PILL_TEXTS(Start, End)
#define EFFECT_TEXTS(Start, End) {Start, End},
#define TOKEN_NAME(Name)
#include "skills/advanced/timed_effect_texts.def"
#undef PILL_TEXTS
#undef EFFECT_TEXTS
#undef TOKEN_NAME
};
constexpr const char* kTokenNames[2] = {
#define PILL_TEXTS(Start, End)
#define EFFECT_TEXTS(Start, End)
#define TOKEN_NAME(Name) Name,
#include "skills/advanced/timed_effect_texts.def"
#undef PILL_TEXTS
#undef EFFECT_TEXTS
#undef TOKEN_NAME
};

// Timed-effect records that send the end request and that note their end.
bool EffectSendsEnd(int Record) { return Record <= 12; }
// Records 14 and 15 end silently, with neither a request nor a notice; 13 and those above 15 are
// noted but send no request.
bool EffectNotesEnd(int Record) { return Record != 14 && Record != 15; }

// The practice cursor, shape 88, locked.
void SetPracticeCursor() {
  // Tick knows the practice cursor by shape 88 and takes it away once no practice runs, so the
  // number must be the same in both places. Without a stage the shape is set and locked on the
  // cursor directly.
  if (StageCtrl)
    StageCtrl->InstallScreenCursor(88, "cursor\\Cur29_02.ani", true);
  else if (MouseCursor) {
    MouseCursor->SetShape(88);
    MouseCursor->SetLocked(true);
  }
}

std::string Word(int32_t Value) { return Twb_MsgSender::WordToLEBytes2(Value); }

}  // namespace

std::string Tpelk_HighLevelSkill::PillNotice(int Pill, bool Start) {
  // Pills are numbered from 1, as in the server messages; another number yields an empty text
  // instead of reading past the table.
  if (Pill < 1 || Pill > 4) return std::string();
  const TTimedTexts& t = kPillTexts[Pill - 1];
  return GB(Start ? t.Start : t.End);
}

std::string Tpelk_HighLevelSkill::EffectNotice(int Record, bool Start) {
  if (Record < 1 || Record > EffectItemSlotCount) return std::string();
  const TTimedTexts& t = kEffectTexts[Record - 1];
  return GB(Start ? t.Start : t.End);
}

std::string Tpelk_HighLevelSkill::TokenName(int Token) {
  return Token == 1 || Token == 2 ? GB(kTokenNames[Token - 1]) : std::string();
}

// Durations are in milliseconds, to compare with tick differences: 600000 is ten minutes, 43200000
// twelve hours.
uint32_t Tpelk_HighLevelSkill::EffectDuration(int Record) {
  switch (Record) {
    case 1: case 11: return 7200000;
    case 2: case 3: case 4: case 5: case 14: case 15: return 600000;
    case 6: return 180000;
    case 7: case 8: return 1800000;
    case 9: return 900000;
    case 10: return 300000;
    case 12: return 43200000;
    case 16: case 17: return 1200000;
    // Record 13 lands here because Tick ends it by a calendar time instead. A further record
    // without a duration of its own would end as soon as the tick count moves past its start.
    default: return 0;
  }
}

void Tpelk_HighLevelSkill::Tick() {
  // Its timers wait for moments without showing anything; while one runs, or
  // the practice cursor is to go, each tick may change the frame.
  const uint32_t now = TickClock.Peek();
  // In all these stamps 0 means not running, so the stamp is also the flag. The ages below are
  // unsigned differences and stay right when the tick counter wraps: from 0xFFFFFF00 to 0x100 is
  // 512.
  bool timing = FPorterStart != 0 || FPracticeTime != 0 || FBuffItemOn != 0 ||
                (MouseCursor && MouseCursor->FShape == 88);
  for (uint32_t stamp : FPillSlots) timing = timing || stamp != 0;
  for (const TEffectItemSlot& s : FEffectItemSlots) timing = timing || s.StartTick != 0;
  if (timing) MarkFrameChanged();
  // 1. The porter stores 50 pieces of each good held 50 times or more.
  if (FPorterStart != 0 && now - FPorterStart > 5000) {
    FPorterStart = now;
    for (const TPorterSlot& s : FPorterSlots) {
      // At most one lot of 50 goes out for each slot in a round, and rounds are over five seconds
      // apart; fewer than 50 free pieces stay with the character.
      if (!OwnRole || OwnRole->CountFreeItem(uint16_t(s.ItemId)) < 50) continue;
      if (MsgSender) {
        if (FPorterTarget == 1)
          MsgSender->SendBankItemMove(0, s.ItemId, 50, s.Charges, uint16_t(s.Durability));
        else
          MsgSender->SendPorterStore(Word(s.ItemId) + Word(s.Durability) + char(s.Charges) + Word(50));
      }
      Notice("脚夫正在帮你存放东西");
    }
  }
  // 2. The practice repeats; without one the practice cursor goes.
  if (FPracticeTime != 0) {
    const uint32_t e = now - FPracticeTime;
    if (FPracticeMode == 2 && FPracticeItem != 0) {
      // The three periods follow the three bands of 110 codes that PracticeItemTrade divides: up
      // to 63291, up to 63401, and the rest.
      const uint32_t period = FPracticeItem <= 63291 ? 20000 : FPracticeItem <= 63401 ? 15000 : 5000;
      // The check comes second because it shows notices and ends the practice when it fails; it
      // must run only when a repeat is due, not on each tick.
      if (e > period && CheckPracticeItem(FPracticeItem)) {
        if (MsgSender) MsgSender->SendLifeSkill58(std::string(1, char(FPracticeItem & 0xFF)));
        FPracticeTime = now;
      }
    } else if (FPracticeMode == 2) {
      // A skill practice repeats by its index alone, without checking the level or the FJing again
      // here.
      if (e > 8000) {
        if (MsgSender) MsgSender->SendLifeSkill30(std::string(1, char(FPracticeIndex)));
        FPracticeTime = now;
      }
    } else if (FPracticeMode == 0 && e > 8000) {
      // Repeating a book goes through all the checks of a first start. A refusal sets
      // FPracticeTime to 0, so the stamp is renewed only if it is still set; otherwise the ended
      // practice would come back to life. Without a command form code 0 matches no book and ends
      // it too.
      StartBookPractice(CommandForm ? uint16_t(CommandForm->FUseItemCode) : 0);
      if (FPracticeTime != 0) FPracticeTime = now;
    }
  } else if (MouseCursor && MouseCursor->FShape == 88) {
    // The practice methods end a practice merely by clearing FPracticeTime; the cursor and the
    // role's busy mode are released here, on a following tick.
    MouseCursor->SetShape(0);
    MouseCursor->SetLocked(false);
    if (OwnRole) OwnRole->FBusyMode = 0;
  }
  // 3. The lasting item in use is noted every ten minutes.
  if (FBuffItemOn != 0 && now - FBuffItemOn > 600000) {
    Notice(FBuffItemName + GB(" 使用中"));
    // Moving the stamp forward starts the next ten minutes and keeps the item marked as in use.
    FBuffItemOn = now;
  }
  // 4. Pills that have run 20 minutes ask the server to end them; the stamp
  // stays until the server's answer clears it.
  for (int n = 0; n < 4; ++n)
    if (FPillSlots[n] != 0 && now - FPillSlots[n] >= 1200000 && MsgSender)
      MsgSender->SendPillEffect(std::string{char(n + 1), char(2)});
  // 5. Timed effects that have run out.
  for (int r = 1; r <= EffectItemSlotCount; ++r) {
    TEffectItemSlot& s = FEffectItemSlots[r - 1];
    if (s.StartTick == 0) continue;
    if (r == 13) {
      // Record 13 runs to a date and time, not for a span of ticks; its StartTick only marks the
      // slot as taken.
      if (EncodeDateTime(CurrentClock().Now()) <= FEffectExpiry) continue;
      FEffectExpiry = 0;
    } else if (now - s.StartTick <= EffectDuration(r)) {
      continue;
    }
    s = TEffectItemSlot{};
    if (EffectSendsEnd(r) && MsgSender)
      MsgSender->SendUseSpecialItem(std::string{char(r), char(2)} + Word(s.ItemCode) +
                                    Word(s.Durability) + char(s.Charges));
    if (EffectNotesEnd(r)) Notice(EffectNotice(r, false));
  }
}

// --- Practice ---------------------------------------------------------------------

bool Tpelk_HighLevelSkill::BookRecord(uint16_t Code, uint8_t& Skill, uint8_t& Grade,
                                      int32_t& Level) {
  // Code 58694 has offset 15: 15 / 21 = 0 picks trade 7, 15 % 21 / 7 + 1 = 3 is the grade, and 15
  // % 7 + 4 = 5 the level.
  if (Code >= 58679 && Code <= 58783) {
    // Five trades of three grades, seven books (levels 4-10) each.
    static constexpr uint8_t kTrades[5] = {7, 8, 2, 3, 4};
    const int o = Code - 58679;
    Skill = kTrades[o / 21];
    Grade = uint8_t(o % 21 / 7 + 1);
    Level = o % 7 + 4;
    return true;
  }
  // The next two ranges each belong to one skill without grades, so only the level depends on the
  // code: 1 to 10 here, 4 to 10 for skill 5.
  if (Code >= 58784 && Code <= 58793) {
    Skill = 11, Grade = 0, Level = Code - 58784 + 1;
    return true;
  }
  if (Code >= 58794 && Code <= 58800) {
    Skill = 5, Grade = 0, Level = Code - 58794 + 4;
    return true;
  }
  if (Code >= 58801 && Code <= 58900) {
    // The hundred codes fall into ten groups of ten levels: the first is the ungraded skill 10,
    // the other nine are three trades of three grades. Code 58845 has g = 4, so trade 1, grade 1,
    // level 5.
    const int g = (Code - 58801) / 10;
    Level = (Code - 1) % 10 + 1;
    if (g == 0) {
      Skill = 10, Grade = 0;
    } else {
      static constexpr uint8_t kTrades[3] = {6, 1, 9};
      Skill = kTrades[(g - 1) / 3];
      Grade = uint8_t((g - 1) % 3 + 1);
    }
    return true;
  }
  return false;
}

bool Tpelk_HighLevelSkill::PracticeItemTrade(uint16_t Code, int& Trade, int& Tier) {
  if (Code < 63182 || Code > 63511) return false;
  // Trades of a band by tens, as 0-based life-skill indexes: mining,
  // smithing, sword casting, farming, weaving, tailoring, hunting, logging,
  // fishing, craftsman, cooking.
  static constexpr int kTrades[11] = {5, 6, 7, 8, 2, 3, 4, 0, 9, 1, 10};
  // The modulo folds the three bands of 110 codes onto one, and each ten within it is a trade.
  // Code 63315 has offset 133, which folds to 23 and picks entry 2, index 8, with tier 4.
  Trade = kTrades[(Code - 63182) % 110 / 10];
  Tier = (Code - 1) % 10;  // 0 is tier 10
  return true;
}

void Tpelk_HighLevelSkill::StartBookPractice(uint16_t Code) {
  uint8_t skill = 0, grade = 0;
  int32_t v = 0;
  // A code that is no book and a book whose skill the character lacks both give -1 and end in the
  // same refusal.
  const int rec = BookRecord(Code, skill, grade, v) ? FindRecord(skill, grade) : -1;
  if (rec < 0) {
    Notice("你尚无此进阶技能");
    FPracticeTime = 0;
    return;
  }
  // The slot is kept counted from 1, one more than the index into FHighSkills.
  FWorkSkillSlot = uint8_t(rec + 1);
  const int32_t level = OwnRole->FHighSkills[rec].Level;
  // A book of level v serves skill levels 10v - 9 to 10v: level 4 covers 31 to 40, and at 41 the
  // level 5 book is needed.
  if (!(10 * v - 10 < level && level <= 10 * v)) {
    Notice("修练书的等级不符");
    FPracticeTime = 0;
    return;
  }
  if (OwnRole->FJing < 40) {
    FPracticeTime = 0;
    Notice("精不足 无法修炼");
    return;
  }
  // A book practice repeats as one: the mode a skill practice or a practice
  // item left behind would repeat that practice's request in its place.
  FPracticeMode = 0;
  // Success leaves FPracticeTime as it is; the refusals above are what set it to 0.
  OwnRole->FBusyMode = 2;
  SetPracticeCursor();
  if (MsgSender) MsgSender->SendWork06(std::string{char(grade), char(skill)});
}

void Tpelk_HighLevelSkill::StartSkillPractice(uint16_t Code) {
  // This range holds the practice items, which have their own cost and mastery check.
  if (Code >= 63182 && Code <= 63511) return StartPracticeItem(Code);
  // Tick chooses between the item request and the index request by this field, so an item left
  // from an earlier practice must go.
  FPracticeItem = 0;
  if (!OwnRole || OwnRole->FJing <= 39) {
    FPracticeTime = 0;
    return Notice("精不足 无法修炼");
  }
  if (OwnRole->GetLifeSkillTotal() >= 400) {
    Notice("已超过技能修练等级");
    FPracticeTime = 0;
    return;
  }
  // The check also stores FPracticeIndex and FPracticeKind, which the request below and the
  // repeats in Tick send, so it has to come before them.
  if (!CheckSkillPracticeItem(Code)) {
    Notice("修练技能等级不符");
    FPracticeTime = 0;
    return;
  }
  FPracticeMode = 2;
  OwnRole->FBusyMode = 2;
  SetPracticeCursor();
  if (MsgSender)
    MsgSender->SendStartSkillPractice(std::string{char(FPracticeIndex), char(FPracticeKind)});
}

bool Tpelk_HighLevelSkill::CheckSkillPracticeItem(uint16_t Code) {
  if (!OwnRole) return false;
  int index = -1, kind = 0, low = 0, high = 0;
  // Both ranges list the same eleven skills: 58901 onwards is kind 0 for levels 30 to 70, 58912
  // onwards kind 1 for 71 to 100. Code 58915 is index 3, kind 1.
  if (Code >= 58901 && Code <= 58911)
    index = Code - 58901, kind = 0, low = 30, high = 70;
  else if (Code >= 58912 && Code <= 58922)
    index = Code - 58912, kind = 1, low = 71, high = 100;
  if (index < 0) return false;
  const int level = OwnRole->FLifeSkills[index].Level;
  // A refusal leaves the stored index and kind of the previous practice unchanged.
  if (level < low || level > high) return false;
  FPracticeIndex = uint8_t(index);
  FPracticeKind = uint8_t(kind);
  return true;
}

namespace {
// The practice item fits the mastery of its trade.
bool PracticeItemFits(uint16_t Code) {
  int trade = 0, tier = 0;
  if (!OwnRole || !Tpelk_HighLevelSkill::PracticeItemTrade(Code, trade, tier)) return false;
  const int m = OwnRole->FTierThreeSkills[trade].Level;
  // Mastery 34 needs tier 4. Mastery 90 to 99 needs tier 10, which PracticeItemTrade reports as 0
  // and the first comparison cannot match; at 100 no item fits.
  return m / 10 + 1 == tier || (tier == 0 && m >= 90 && m <= 99);
}
}  // namespace

void Tpelk_HighLevelSkill::StartPracticeItem(uint16_t Code) {
  if (!OwnRole || OwnRole->FJing <= 24) {
    FPracticeTime = 0;
    return Notice("精不足 无法修炼");
  }
  if (!PracticeItemFits(Code)) {
    Notice("修练书的等级不符");
    FPracticeTime = 0;
    return;
  }
  // Mode 2 together with a nonzero item is what sends Tick down the practice item branch, so both
  // are set before the request goes out.
  FPracticeMode = 2;
  FPracticeItem = Code;
  OwnRole->FBusyMode = 2;
  SetPracticeCursor();
  if (MsgSender) MsgSender->SendStartBookPractice(Word(Code));
}

bool Tpelk_HighLevelSkill::CheckPracticeItem(uint16_t Code) {
  bool ok = true;
  if (!OwnRole || OwnRole->FJing <= 24) {
    Notice("精不足 无法修炼");
    ok = false;
  } else if (!PracticeItemFits(Code)) {
    Notice("修练书的等级不符");
    ok = false;
  }
  // Clearing both fields stops the repeats; Tick then takes the cursor away and frees the role.
  if (!ok) FPracticeTime = 0, FPracticeItem = 0;
  return ok;
}

void Tpelk_HighLevelSkill::HandlePracticeResult(const std::string& Body) {
  // The body holds the item in bytes 0-1, its value in 2-3 and the count in 4; then, if present,
  // grade, skill, level and a four-byte experience in 5 to 11.
  if (Body.size() < 5 || !OwnRole) return;
  const uint16_t item = ReadWord(Body), value = ReadWord(Body.substr(2));
  const uint8_t count = uint8_t(Body[4]);
  if (count != 0) {
    int row = 0;
    std::string name = GetItemRecord(item, row).Name.Text();
    if (name.size() > 69) name.resize(69);
    Notice(GB("得到 ") + name);
    OwnRole->AdjustItemCount(item, count, value);
  }
  // The record fields are optional; a body that holds only part of them
  // ends here too.
  if (Body.size() < 12) return;
  const uint8_t grade = uint8_t(Body[5]), skill = uint8_t(Body[6]), level = uint8_t(Body[7]);
  const int32_t exp = ReadInt32(Body.substr(8, 4));
  // With an item gained the record is simply overwritten, and the slot, counted from 1, is kept
  // with the tick of the gain.
  if (count != 0) {
    const int rec = FindRecord(skill, grade);
    if (rec < 0) return;
    OwnRole->FHighSkills[rec].Level = level;
    OwnRole->FHighSkills[rec].Value = exp;
    FGainedSkill = uint8_t(rec + 1);
    FGainedStamp = TickClock;
    return;
  }
  // From here on the count is 0: no item was made. That is a failure unless a compose practice was
  // under way, which is meant to raise the skill only.
  if (!ComposePractising) return Notice("合成失败");
  if (level >= 100) {
    Notice("技能等级已是最高级，无需再练习");
    ComposePractising = false;
    return;
  }
  // An ungraded skill is looked up through FindHighSkill; the range check below covers the results
  // of both lookups.
  const int rec = grade == 0 ? int(OwnRole->FindHighSkill(0, skill)) : FindRecord(skill, grade);
  if (rec < 0 || rec >= Twb_Role::HighSkillCount) return;
  THighSkillSlot& s = OwnRole->FHighSkills[rec];
  // The gains are measured before the record is overwritten below. Either may be announced without
  // the other, and the plain notice appears only when neither rose.
  const bool levelUp = s.Level < level, expUp = s.Value < exp;
  if (levelUp) Notice(GB("等级上升") + std::to_string(level - s.Level));
  // Widened to 64 bits so that the difference cannot overflow.
  if (expUp) Notice(GB("经验值上升") + std::to_string(int64_t(exp) - s.Value));
  if (!levelUp && !expUp) Notice("练习技能");
  s.Level = level;
  s.Value = exp;
  ComposePractising = false;
}

// --- Restoring ----------------------------------------------------------------------

void Tpelk_HighLevelSkill::ShowRestoreList(uint16_t Tool, uint16_t Key, uint8_t Bag) {
  const TMirt_ComPos& recipes = EnsureComPos();
  // The list is emptied first, so an unsuitable tool or a missing role ends in the notice below
  // and not with the rows of an earlier call.
  FRestoreList.clear();
  // The tool's code, word and bag are kept on the command form, since this method only offers the
  // choice and sends nothing itself.
  if (CommandForm) {
    CommandForm->FUseItemCode = int16_t(Tool);
    CommandForm->FUseItemDurability = int16_t(Key);
    CommandForm->FUseItemCharges = Bag;
  }
  int grade = 0;
  switch (Tool) {
    case 45227: case 45282: case 45334: grade = 1; break;
    case 45228: case 45283: case 45335: grade = 2; break;
    case 45229: case 45284: case 45336: grade = 3; break;
    default: break;
  }
  if (grade != 0 && OwnRole) {
    const int spanLow = 401 + 100 * grade;  // 501, 601, 701
    // Bag 1 weapons with the smithing record, bag 2 garments with weaving.
    const auto scan = [&](int BagNo, uint8_t Trade, auto KindFits) {
      const TBagSlot* bag = OwnRole->GetBag(BagNo);
      const int rec = FindRecord(Trade, uint8_t(grade));
      // A missing record counts as level -1, below any required level, as those are never
      // negative.
      const int32_t have = rec < 0 ? -1 : OwnRole->FHighSkills[rec].Level;
      for (int i = 0; i < Twb_Role::BagPlaces; ++i) {
        if (int(FRestoreList.size()) >= RestoreListSize) return;
        const uint16_t code = uint16_t(bag[i].ItemId);
        if (code == 0 || !KindFits(code / 1000)) continue;
        // The last three digits must lie in the grade's span of 30: for grade 2 that is 601 to
        // 630, so 13615 passes and 13501 does not.
        if (int(code % 1000) < spanLow || int(code % 1000) > spanLow + 29) continue;
        const uint16_t n = recipes.IndexOf(code);
        if (n == 0) continue;
        // The required level is the high half of the recipe's level field.
        const int32_t need = int32_t(uint32_t(recipes.Recipe(n).Skills[0].SkillId) >> 16);
        if (have < need) continue;
        int row = 0;
        // Code, word and charges identify the bag piece, and the recipe number is stored too, so
        // the choice needs no second search.
        FRestoreList.push_back({int16_t(code), int16_t(bag[i].Durability), int16_t(n),
                                bag[i].Charges, GetItemRecord(code, row).Name.Text()});
      }
    };
    scan(1, 7, [](int K) { return (K >= 11 && K <= 15) || K == 18; });
    scan(2, 3, [](int K) { return K == 20 || K == 22 || K == 25 || K == 26 || K == 27; });
  }
  if (FRestoreList.empty()) return Notice("根据你的等级目前无适合物品可还原");
  if (!Dorv_Form) return;
  TDorv_Form& w = *Dorv_Form;
  w.SetBounds(280, 140, 326, 295);
  w.BackPicture = "cwugon2";
  w.Title = GB("请选择要还原的物品");
  w.LargeTitle = 0;
  w.TitleColor = 2113;
  w.TitleTop = 42;
  w.RowColor = 31;
  // The handler runs later, when a row is picked, so it looks at Dorv_Form again instead of
  // holding on to w.
  w.OnChoose = [](int32_t Row) {
    if (Dorv_Form) Dorv_Form->RestoreItemChoice(Row);
  };
  // Lines go in by list order, which keeps row numbers and FRestoreList entries in step.
  for (const Rpelk_RestoreItem& r : FRestoreList) w.AddLine(r.Name);
  w.ShowList(2);
  w.SetLineHeight(20);
  w.SetTextTop(58);
}
