// What battle kind 19 asks of its war window: the presses on the battle map,
// the cells its skills may aim at, the attack shape of the viewed hero and
// the letters of its HUD. Also the contest windows that close or hide when
// any battle starts, and the headquarters join's refusal page.
#include <algorithm>
#include <initializer_list>

#include "battle/DZ_Fight_Unit.h"
#include "battle/battle_ids.h"
#include "battle/battle_modes.h"
#include "chat/notice.h"
#include "contests/WCGForm.h"
#include "contests/service_windows.h"
#include "contests/tournament_windows.h"
#include "battle/war_tables.h"
#include "contests/warkind19_battle_mode.h"
#include "engine/wb_range.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "shell/battle_mode_owners.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

// The selected member of the war window is the own character.
bool OwnUnitSelected(const Tzov_Warkind_19_Form& W) {
  return W.ViewsOwnHero();
}

// The letters the war HUD of battle kind 19 takes.
bool IsWarHudKey(uint16_t Key) {
  // Key codes are compared with capital letters, so a lower-case code is not a HUD key; Key then
  // answers false for it.
  switch (Key) {
    case 'A': case 'B': case 'D': case 'F': case 'G': case 'I': case 'O': case 'S': case 'W':
      return true;
    default:
      return false;
  }
}

}  // namespace

// The click becomes a number in c: an odd one for the band of DY, plus one right of DX 30. With DY
// 13 and DX 31 that is 23 + 1 = 24, and the last message carries 93 to 96. ArtId arrives already
// divided by 100, so art 408901 goes out as 4089.
void SendMiniMapTarget(const TDZ_Fight& F, int32_t DX, int32_t DY, int32_t ArtId) {
  // The rows of the small map, 13 or 12 pixels each, top to bottom.
  static constexpr struct {
    // The bands carry odd numbers, which leaves the even number above each free for the right-hand
    // side.
    int32_t Low, High;
    uint8_t C;
  } kRows[] = {{1, 13, 23},   {14, 25, 21},   {26, 37, 19},   {38, 50, 17},
               {51, 63, 15},  {64, 75, 13},   {76, 87, 11},   {88, 100, 9},
               {101, 113, 7}, {114, 125, 5},  {126, 137, 3},  {138, 190, 1}};
  uint8_t c = 0;
  for (const auto& row : kRows)
    if (InRange(DY, row.Low, row.High)) c = row.C;
  if (DX > 30) ++c;
  // Leaving here, before the window is touched, keeps a waiting map item waiting.
  if (F.FBattleKind != 19 || !MsgSender) return;
  Tzov_Warkind_19_Form* war = Warkind19Form.get();
  const Human& own = F.FFighters1[0];
  // The map item waiting for this click is used, and waits no more.
  if (war && InRange(war->FMapItemSlot, 1, 6) && InRange(war->FViewedSlot, 1, DotaHeroSlotCount)) {
    // FMapItemSlot counts from 1 while Items counts from 0, hence the - 1; a slot of 0 means that
    // no item waits.
    const uint16_t item = DotaHeroSlots[war->FViewedSlot].Items[war->FMapItemSlot - 1].ItemCode;
    MsgSender->SendWarSkillChoice(uint8_t(war->FMapItemSlot), item, OwnCharacterId());
  }
  if (war) war->FMapItemSlot = 0;
  // The own cell fills both cell pairs, since the place aimed at is told by the row message that
  // follows. The art message has to go first.
  MsgSender->SendWarArtAction(own.FId, uint16_t(ArtId), own.FCellX, own.FCellY, own.FCellX, own.FCellY);
  // c x 4 - random(0..3) goes out in one byte, modulo 256.
  MsgSender->SendWarMiniMapRow(uint8_t(c * 4 - Random(4)));
}

namespace {

// May the chosen skill of the viewed hero aim at the cell?
bool SkillTargetAllowed(const TDZ_Fight& F, int32_t X, int32_t Y) {
  // Three tests in turn: a window with a chosen skill 1-4 and a valid viewed slot, the skill's
  // cooldown, then the rules of the hero kind about its own cell. Some refusals show a notice, so
  // a call can have a visible effect although it looks like a plain question.
  const Tzov_Warkind_19_Form* war = Warkind19Form.get();
  if (!war || !InRange(war->FSelectedSkill, 1, 4) || !InRange(war->FViewedSlot, 1, DotaHeroSlotCount)) return false;
  const TWarkind19SkillSlot& skill = war->FSkills[war->FSelectedSkill];
  // LastUseTick 0 stands for a skill not used yet. Cooldown counts thousands of ticks: with 5, the
  // skill is refused until 5000 ticks have passed. Widening to 64 bits before multiplying keeps
  // the product from overflowing.
  if (skill.LastUseTick != 0 && uint64_t(TickClock - skill.LastUseTick) < uint64_t(skill.Cooldown) * 1000)
    return false;
  const Human& own = F.FFighters1[0];
  const bool ownCell = X == own.FCellX && Y == own.FCellY;
  const int32_t art = own.FArtCode;
  switch (DotaHeroSlots[war->FViewedSlot].Status.HeroKind) {
    case 1:
      if (war->FSelectedSkill == 2 && ownCell) {
        Notice(GB("不能对自己施展"));
        return false;
      }
      return true;
    case 3:
    case 4: {
      // Each of the two kinds has one art that is aimed through the small map. With that art the
      // own cell is refused and the notice sends the player to the small map; other cells pass.
      const int32_t mapArt = DotaHeroSlots[war->FViewedSlot].Status.HeroKind == 3 ? 408901 : 409101;
      if (ownCell && art == mapArt) {
        Notice(GB("请点选「小地图」"));
        return false;
      }
      return true;
    }
    // These kinds refuse the own cell for the listed arts without a notice.
    case 13: return !(ownCell && (art == 413101 || art == 413301));
    case 14: return !(ownCell && (art == 413501 || art == 413601));
    case 15: return !(ownCell && art == 413901);
    default: return true;
  }
}

// Most answers depend on the window's FMode: 0 lets the own hero walk, 2 lets a left press choose
// the hero to watch, and 3 puts cells through SkillTargetAllowed. RightPress is the way back to 2.
// Without a window the mode sets no limits on moves or targets.
class TWarKind19Mode final : public TBattleMode {
public:
  void OnMessageStart() override {
    if (ControlForm) ControlForm->SetVisible(false);
    // MenuHandler receives a plain pointer while Warkind19Form keeps ownership, so the form is
    // made and added once and later starts show the same one again.
    if (!Warkind19Form) {
      Warkind19Form = std::make_unique<Tzov_Warkind_19_Form>();
      if (MenuHandler) MenuHandler->AddForm(Warkind19Form.get());
    }
    Warkind19Form->SetVisible(true);
  }

  // Drops a waiting map item, then goes back one step: from another state to 2, or in state 2 from
  // a watched hero to the own one. Someone watching another hero outside state 2 therefore needs
  // two presses to get back.
  void RightPress(TDZ_Fight& F) override {
    Tzov_Warkind_19_Form* war = Warkind19Form.get();
    if (!war) return;
    const Human& own = F.FFighters1[0];
    war->FMapItemSlot = 0;
    if (war->FMode == 2) {
      if (!OwnUnitSelected(*war)) {
        for (int32_t u = 1; u <= DotaHeroSlotCount; ++u)
          if (DotaHeroSlots[u].PlayerId == OwnCharacterId()) {
            war->FViewedSlot = uint8_t(u);
            war->LoadSlotEntries(u);
          }
        // A zero in FSlotArts is passed on as level 1.
        for (int32_t s = 1; s <= 4; ++s) war->SetSkillLevel(s, own.FSlotArts[s] ? own.FSlotArts[s] : 1);
      }
    } else {
      // Cells 0-250 at most, whatever the size byte says.
      F.ClearListedMarks(std::min<int32_t>(F.FGridMax, TDZ_Fight::kGridMax));
      war->FMode = 2;
    }
  }

  // X and Y are screen pixels and serve for the small map alone; choosing a hero goes by the
  // fight's hover cell. The waiting item is tested first because the state 2 branch would
  // otherwise take the same click.
  void LeftPress(TDZ_Fight& F, int32_t X, int32_t Y) override {
    Tzov_Warkind_19_Form* war = Warkind19Form.get();
    if (!war) return;
    const Human& own = F.FFighters1[0];
    // The corner 729, 19 is subtracted before sending, so DX runs 0-60 and DY 0-150.
    const bool onMiniMap = InRange(X, 729, 789) && InRange(Y, 19, 169);
    if (war->FMapItemSlot && onMiniMap && OwnUnitSelected(*war)) {
      // The small-map item puts the window back in state 2 and waits for
      // this click there.
      SendMiniMapTarget(F, X - 729, Y - 19, own.FArtCode / 100);
    } else if (war->FMode == 2) {
      // The count is held against the array's size as well, so a large FSlotCount cannot lead past
      // the last record.
      for (int32_t i = 0; i < F.FSlotCount && i < 2 * TDZ_Fight::kCampSlots; ++i) {
        const Human& f = F.FAllFighters[i];
        // Leaves camp-1 fighters alone, as heroes to watch have positive ids below
        // kFirstCampTwoId.
        if (!f.FPresent || f.FId <= 0 || f.FId >= kFirstCampTwoId) continue;
        if (f.FCellX != F.FHoverCellX || f.FCellY != F.FHoverCellY) continue;
        for (int32_t u = 1; u <= DotaHeroSlotCount; ++u) {
          // The hero already watched is passed over, which avoids loading its entries again and
          // repeating the notice.
          if (DotaHeroSlots[u].PlayerId != f.FId || war->FViewedSlot == u) continue;
          war->FViewedSlot = uint8_t(u);
          war->LoadSlotEntries(u);
          if (f.FId != OwnCharacterId()) Notice(GB("锁定观看") + f.FName.Str().substr(0, 28));
        }
        // The first camp-1 fighter found on the cell settles the press, even if no hero slot
        // belongs to it.
        break;
      }
    } else if (war->FMode == 3 && OwnUnitSelected(*war)) {
      const uint8_t type = DotaHeroSlots[war->FViewedSlot].Status.HeroKind;
      const bool aimsArt = (type == 3 || type == 4) && (own.FArtCode == 408901 || own.FArtCode == 409101);
      if (aimsArt && onMiniMap) SendMiniMapTarget(F, X - 729, Y - 19, own.FArtCode / 100);
    }
  }

  // Refuses a cell only in state 3 with the own hero in view; otherwise the skill rules are not
  // asked and show no notices.
  bool TargetAllowed(const TDZ_Fight& F, int32_t X, int32_t Y) override {
    const Tzov_Warkind_19_Form* war = Warkind19Form.get();
    return !(war && war->FMode == 3 && OwnUnitSelected(*war) && !SkillTargetAllowed(F, X, Y));
  }

  bool MoveAllowed(const TDZ_Fight&) override {
    const Tzov_Warkind_19_Form* war = Warkind19Form.get();
    return !(war && war->FMode != 0);
  }

  // The war window viewing the own hero gives its plain attack (state 1) or
  // its chosen skill (state 2) again, whatever the command bar's art left.
  void AttackShape(TDZ_Fight& F) override {
    if (!Warkind19Form || !Warkind19Form->ViewsOwnHero()) return;
    const Tzov_Warkind_19_Form& war = *Warkind19Form;
    Human& own = F.FFighters1[0];
    if (war.FMode == 1)
      war.TakePlainAttackShape(own);
    else if (war.FMode == 2)
      war.TakeSkillShape(war.FSelectedSkill, own);
  }

  // The HUD letters count as handled even while no war window exists.
  bool Key(uint16_t Key) override {
    if (!IsWarHudKey(Key)) return false;
    if (Warkind19Form) Warkind19Form->HotKey(Key);
    return true;
  }
};

}  // namespace

void Contests::RegisterBattleModes(TBattleModes& Modes) {
  Modes.Register(19, "war display", std::make_unique<TWarKind19Mode>());
  Modes.RegisterStart({"tournament pop-up", TBattleStartPoint::AfterHolyBeast, [] {
                         if (Pop5) Pop5->Close();
                       }, {}});
  // Nothing is closed unless the match socket is in use. The two windows are closed under separate
  // guards, so neither close is part of the other's step.
  Modes.RegisterStart({"match windows", TBattleStartPoint::AfterTextInput, [] {
                         if (!Commute || !Commute->FUseMatchSocket) return;
                         App::Guarded([] {
                           if (WCGSelParty) WCGSelParty->Close();
                         });
                         App::Guarded([] {
                           if (WCGForm) WCGForm->Close();
                         });
                       }, {}});
  Modes.RegisterStart({"tournament windows", TBattleStartPoint::AfterChat, [] {
                         if (!MenuHandler) return;
                         for (Twb_GrBasic* w : std::initializer_list<Twb_GrBasic*>{
                                  FactionHistoryForm.get(), FactionRaceForm.get(), WugonHistoryForm.get(),
                                  WugonRaceForm.get()})
                           if (w) MenuHandler->HideForm(w);
                       }, {}});
  // The store is hidden, not closed, and only when the own character stands on maps 17011-17090.
  Modes.RegisterStart({"dota store", TBattleStartPoint::AfterComposition, [] {
                         const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
                         if (own && own->NowMap >= 17011 && own->NowMap <= 17090 && DotaStore)
                           DotaStore->SetVisible(false);
                       }, {}});
  // Refusal 11 opens page 3 and other numbers page 2; the number itself goes along. The pop-up is
  // made on the first refusal and kept for later ones.
  Modes.RegisterJoinRefusal("tournament pop-up", [](int32_t Refusal) {
    if (!Pop5) {
      Pop5 = std::make_unique<Tzov_Pop_5>();
      if (MenuHandler) MenuHandler->AddForm(Pop5.get());
    }
    Pop5->ShowPage(Refusal == 11 ? 3 : 2, Refusal);
  });
}
