// The fighter overlays: what is written or marked above each fighter near
// the view, after the depth-sorted scene: an observer's identifiers, the
// stealth mark, the name line, the pet's name, the gain text, the tally
// and guardian marks, the scores, the detail labels, the gauges, the arrow
// marks, the rising numbers and texts, the shields and the win and lose
// marks; after the fighters the marked cells of battle kinds 5, 7 and 11.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "battle/battle_ids.h"
#include "chat/notice.h"
#include "shell/tables/role_tables.h"
#include "engine/wb_graph.h"
#include "engine/wb_range.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/role_helpers.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "shell/tables/npc_table.h"
#include "shell/tables/sect_constants.h"
#include "shell/tables/staff_ids.h"
#include "shell/wb_gameset.h"
#include "text/wb_tpu_chin.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

namespace {

// Counts bytes, not characters. A two-byte Chinese character therefore counts as 2, which is what
// the pixel offsets below rely on.
int32_t Len(const std::string& S) { return int32_t(S.size()); }

// The names of the timed effects of battle kind 28 (1-6).
const char* const kKind28Effects[7] = {"", "无敌", "超狂暴", "超铁甲", "双倍", "狂暴", "铁甲"};

// The war statuses that the war status labels show, with their texts.
struct TWarLabel {
  // Index into a fighter's FWarFlags, read by DrawWarStatusLabels. The order of the table is the
  // order of the lines on screen.
  int32_t Status;
  const char* Text;
};
constexpr TWarLabel kWarLabels[] = {{7, "无敌"},     {8, "中毒"},     {12, "内力盾"},
                                    {15, "封穴"},    {16, "爆击"},    {35, "看隐形"},
                                    {36, "本身隐形"}, {37, "抗魔法"}, {47, "中毒后持续扣内力"}};

// The colour of a floating text (1-4) by its phase, in groups of three.
uint16_t FloatColour(int32_t Text, int32_t Phase) {
  static constexpr uint16_t kFirst[4] = {0xF800, 0x0000, 0xFFFF, 0xFFE0};
  static constexpr uint16_t kFourth[4] = {0xFC00, 0x8410, 0x07E0, 0x07FF};
  // Below phase 36 the colour changes every three phases and repeats after twelve: phase 7 gives
  // group 2, phase 13 gives group 0 again. From 36 on it stays at group 2. Phase must not be
  // negative, because the group indexes the tables directly.
  const int32_t group = Phase >= 36 ? 2 : (Phase / 3) % 4;
  return Text == 4 ? kFourth[group] : kFirst[group];
}

// One row of the title table. DrawRisingTexts compares Key with a fighter's FArtNameCode divided
// by 100 and takes the first row that matches.
struct TFamousTitle {
  int32_t Key;
  const char* Name;
};
constexpr TFamousTitle kFamousTitles[] = {
#define FAMOUS_TITLE(Key, Name) {Key, Name},
#include "battle/battle_famous_titles.def"
#undef FAMOUS_TITLE
};

}  // namespace

// Sect numbers outside 10-37 and 52-55 give an empty string. TDZ::GetSectName relies on that to
// fall back to the name stored with the player. The call below is the one-argument function, not
// the TDZ method of the same name.
std::string SectNameOf(int32_t SectNumber) {
  if (!InRange(SectNumber, 10, 37) && !InRange(SectNumber, 52, 55)) return std::string();
  return GetSectName(SectNumber);
}

// Mode chooses the path. A nonzero mode goes to the battle text routine, which receives neither
// Back, Wrap, LineHeight nor Style. Mode 0 uses the Chinese renderer with all of them, and draws
// nothing while the renderer or the back buffer is absent.
void TDZ::DrawOverlayText(const TOverlayText& T) {
  if (T.Mode != 0) {
    TMyImage::DrawBattleText(T.Mode, T.X, T.Y, T.Text, 15, T.Colour);
  } else if (ChineseRenderer && BackBuffer) {
    ChineseRenderer->DrawTextToPic(T.X, T.Y, T.Style, T.Colour, T.Back, T.Wrap, T.LineHeight, T.Text, *BackBuffer,
                                   true);
  }
}

// A null picture is skipped here, so callers may pass the result of get() without testing it. The
// source rectangle starts at OriginX within the frame and at its top edge.
void TDZ::DrawOverlayFrame(TMyImage* Picture, int32_t Row, int32_t Col, int32_t OriginX, int32_t Width,
                           int32_t Height, int32_t X, int32_t Y, bool Additive) {
  if (!Picture) return;
  if (Additive) Picture->DrawFrameAdditive(Row, Col, OriginX, 0, Width, Height, X, Y, 0);
  else Picture->DrawFrame(Row, Col, OriginX, 0, Width, Height, X, Y, true, 0);
}

void TDZ::DrawOverlayPicture(Twb_Mem8bit* Picture, int32_t X, int32_t Y) {
  if (Picture && BackBuffer) BackBuffer->Draw(X, Y, *Picture, true);
}

namespace {

// The texts of the pass: battle text mode 1 unless another is named.
void Text(TDZ& Dz, const std::string& Gb, int32_t X, int32_t Y, uint16_t Colour, uint8_t Mode = 1) {
  // The zeros and the 15 and 468 fill the renderer's fields, which count only in mode 0.
  // RendererText exists for callers that need to set them.
  Dz.DrawOverlayText(TDZ::TOverlayText{Mode, X, Y, Gb, Colour, 0, 15, 468, 0});
}

// A text centred on X: 4 pixels a byte to the left.
void Centred(TDZ& Dz, const std::string& Gb, int32_t X, int32_t Y, uint16_t Colour) {
  // The offset is half the width at 8 pixels a byte: a text of 10 bytes centred on X = 300 starts
  // at 260.
  Text(Dz, Gb, X - 4 * Len(Gb), Y, Colour);
}

void RendererText(TDZ& Dz, const std::string& Gb, int32_t X, int32_t Y, uint16_t Colour, uint16_t Back,
                  int32_t LineHeight, int32_t Wrap, uint8_t Style = 0) {
  Dz.DrawOverlayText(TDZ::TOverlayText{0, X, Y, Gb, Colour, Back, LineHeight, Wrap, Style});
}

// The tiger tally picture above a fighter, on the battle clock.
void Tiger(TDZ& Dz, int32_t X, int32_t Y) {
  // The cast to unsigned keeps the column within 0-2 even for a negative clock, where a signed
  // remainder could be negative.
  const int32_t clock = DZ_Fight ? DZ_Fight->FBattleClock : 0;
  Dz.DrawOverlayFrame(Dz.FPicTiger.get(), 0, int32_t(uint32_t(clock) % 3), 0, 29, 33, X, Y, false);
}

// Col picks the beast within the first row. The frame is blended additively, unlike the tiger's.
void Beast(TDZ& Dz, int32_t Col, int32_t X, int32_t Y) {
  Dz.DrawOverlayFrame(Dz.FPicBeast1.get(), 0, Col, 0, 36, 36, X, Y, true);
}

// Callers must test the result for null, since there may be no player manager. Organisation, sect
// and tag of other players are looked up through here.
const Twb_Player* DirectoryPlayer(int32_t Id) {
  if (!PlayerManager) return nullptr;
  return PlayerManager->GetPlayer(PlayerManager->IndexOf(Id));
}

// Battle kinds 5, 11, 13 and kind 12 on maps 9601-9603 place the labels
// lower and show organisations.
bool IsTeamLayout(const TDZ_Fight& F) {
  return F.FBattleKind == 5 || F.FBattleKind == 11 || F.FBattleKind == 13 ||
         (F.FBattleKind == 12 && OnHeadquartersMap(F.FMapId));
}

}  // namespace

// Bounds are checked before the record is read, so an index outside both camps is simply not
// visible. A hidden fighter still shows to its own player, and FSeeHidden of 1 in the first camp-1
// record reveals everybody.
bool TDZ::OverlayVisible(int32_t Index) const {
  if (!DZ_Fight || Index < 0 || Index >= 2 * TDZ_Fight::kCampSlots) return false;
  const Human& r = DZ_Fight->FAllFighters[Index];
  return (r.FWatchAction == 0 && r.FHidden2 == 0) || r.FCharId == OwnManId() || DZ_Fight->FFighters1[0].FSeeHidden == 1;
}

// Unlike OverlayVisible this tests neither the index nor DZ_Fight, so the caller must have made
// sure of both. It guards mainly computer fighters' names, gauges and arrows.
bool TDZ::OverlayGaugeRule(int32_t Index) const {
  const Human& r = DZ_Fight->FAllFighters[Index];
  return r.FHidesGauges == 0 || DZ_Fight->FFighters1[0].FSeesHiddenGauges == 1;
}

// The own fighter passes whatever its statuses are. Another one is suppressed while it has war
// status 4167 or 4222. The index must be valid.
bool TDZ::OverlayWarRule(int32_t Index) const {
  const Human& r = DZ_Fight->FAllFighters[Index];
  return r.FCharId == OwnManId() || !(HasWarStatus(Index, 4167) || HasWarStatus(Index, 4222));
}

// Ids from 100000000 up take the sect from their row of the NPC table, and a row outside the table
// gives an empty name. Smaller ids go through the player directory.
std::string TDZ::GetSectName(int32_t FighterId, int32_t NpcRow) {
  int32_t sect = 0;
  const Twb_Player* player = nullptr;
  if (FighterId >= 100000000) {
    if (!InRange(NpcRow, 1, NpcTableRows - 1)) return std::string();
    sect = NpcTableA[NpcRow].Bytes79[3];
  } else {
    player = DirectoryPlayer(FighterId);
    if (!player) return std::string();
    sect = player->FSectId;
  }
  std::string name = SectNameOf(sect);
  // For computer fighters player is still null, so only a player can fall back to the stored sect
  // name.
  if (name.empty() && player) name = player->FSectName;
  return name;
}

// DZ_Fight is read before OverlayVisible can test it, so the pass must hold a fight. Kinds 13, 19
// and 26 show no sect, and an empty name draws nothing.
void TDZ::DrawSectLabel(int32_t Index, int32_t X, int32_t Y) {
  const uint8_t kind = DZ_Fight->FBattleKind;
  if (kind == 13 || kind == 19 || kind == 26 || !OverlayVisible(Index)) return;
  const Human& r = DZ_Fight->FAllFighters[Index];
  const std::string name = GetSectName(r.FId, r.FManIndex);
  if (!name.empty()) Centred(*this, name, X, Y - 147, 0x07E0);
}

void TDZ::DrawOrgLabel(int32_t Index, int32_t X, int32_t Y) {
  const uint8_t kind = DZ_Fight->FBattleKind;
  if (kind == 19 || kind == 26 || !OverlayVisible(Index) || !OrgManager) return;
  const Human& r = DZ_Fight->FAllFighters[Index];
  int32_t org = 0;
  // The own organisation comes from the own role rather than the directory. For others a missing
  // directory entry leaves org at 0, which ends the method below.
  if (r.FId == DZ_Fight->FFighters1[0].FId) {
    org = OwnRole ? OwnRoleOrgId() : 0;
  } else if (const Twb_Player* player = DirectoryPlayer(r.FId)) {
    org = player->FOrgId;
  }
  if (org == 0) return;
  if (const Twb_Organization* o = OrgManager->GetOrg(OrgManager->IndexOf(int16_t(org))))
    Centred(*this, o->FName.substr(0, 20), X, Y - 108, 0xF81F);
}

// Writes up to five of the statuses 1-27, lowest number first. Further ones are dropped, so a
// status with a low number takes precedence over a later one.
void TDZ::DrawStatusLabels(int32_t Index, int32_t X, int32_t Y) {
  if (!OverlayVisible(Index)) return;
  const Human& r = DZ_Fight->FAllFighters[Index];
  const int32_t b = IsTeamLayout(*DZ_Fight) ? 30 : 38;
  int32_t line = 0;
  for (int32_t k = 1; k <= 27 && line < 5; ++k) {
    const int32_t v = r.FStatus[k];
    if (v == 0) continue;
    // The line number goes up as soon as a nonzero status is met, before its text is known. With b
    // = 38 the third status stands at Y - 38 + 34 = Y - 4.
    const int32_t y = Y - b + 17 * line++;
    if (k == 13 || k == 14) {
      const int32_t poison = OwnRole ? OwnRoleStates()[k == 13 ? 14 : 13] : 0;
      const std::string text =
          k == 13 ? GB("中物品毒") + std::to_string(poison) + GB("等") : GB("中毒程度") + std::to_string(poison);
      Text(*this, text, X - 40, y, 0x07E0);
    } else if (k == 23) {
      // Three levels of fracture; other values keep their line empty.
      const char* level = InRange(v, 1, 50)      ? "重创「轻伤」"
                          : InRange(v, 51, 150)  ? "重创「重伤」"
                          : InRange(v, 151, 250) ? "重创「骨折」"
                                                 : nullptr;
      if (level) Centred(*this, GB(level), X, y, 0x07E0);
    } else {
      Centred(*this, StatusName(k), X, y, 0x07E0);
    }
  }
}

// FWatchAction hides these labels even on the own fighter, which OverlayVisible would let through.
// The summoned branch of the Ctrl labels passes the owner's index, so it is then the owner's flags
// that count.
void TDZ::DrawWarStatusLabels(int32_t Index, int32_t X, int32_t Y) {
  const Human& r = DZ_Fight->FAllFighters[Index];
  if (r.FWatchAction != 0 || !OverlayGaugeRule(Index)) return;
  int32_t line = 0;
  for (const TWarLabel& label : kWarLabels) {
    if (line >= 9) break;
    // Only a set flag uses up a line, so the labels close up without gaps.
    if (r.FWarFlags[label.Status]) Centred(*this, GB(label.Text), X, Y - 38 + 17 * line++, 0x07E0);
  }
}

void TDZ::DrawLifeLabel(int32_t Index, int32_t X, int32_t Y) {
  TDZ_Fight& fight = *DZ_Fight;
  Human& r = fight.FAllFighters[Index];
  // Y is moved before anything is drawn, so in the team layouts the pet's life line of a camp-1
  // fighter moves down with the main figures.
  if (IsTeamLayout(fight) && r.FCamp == 1) Y += 10;
  const int32_t t = r.FCharId;
  if (InRange(t, 38699, 38701) || !OverlayVisible(Index)) return;
  // Fighters 60236 and 60237 with a link show the life already lost instead of the life left: with
  // a maximum of 500 and 120 left the label reads 380/500.
  std::string text;
  if (InRange(t, 44009, 44013) || InRange(t, 44019, 44021)) text = GB("生命值/最大生命值");
  else if ((t == 60236 || t == 60237) && r.FLinkId > 0) text = std::to_string(r.FMaxLife - r.FLife) + "/" + std::to_string(r.FMaxLife);
  else text = std::to_string(r.FLife) + "/" + std::to_string(r.FMaxLife);
  // Computer fighters follow the gauge rule and players the war rule, the latter only in kind 19.
  // Fighters 60328-60332 pass neither test, and their label sits 48 pixels left and 20 up,
  // matching the shift of their gauges.
  const bool npc = IsNpcId(r.FId);
  if (npc && InRange(t, 60328, 60332)) Centred(*this, text, X - 48, Y - 75, 0xF800);
  else if (npc ? OverlayGaugeRule(Index) : fight.FBattleKind != 19 || OverlayWarRule(Index))
    Centred(*this, text, X, Y - 55, 0xF800);
  // The pet's line does not depend on the gauge or war rule, only on the visibility test above.
  // "Life:250" has 8 bytes and so starts at X - 32 + 10 = X - 22.
  if (r.FPetNpc != 0 && r.FPetLife > 0) {
    const std::string pet = "Life:" + std::to_string(r.FPetLife);
    Text(*this, pet, X - 4 * Len(pet) + 10, Y - 20, 0xFFE0);
  }
}

// Combines two records: the fighter's own remaining life over its owner's maximum, for example
// 80/500. No visibility is tested here, and both indices must be valid.
void TDZ::DrawSharedLifeLabel(int32_t Index, int32_t MasterIndex, int32_t X, int32_t Y) {
  const Human& r = DZ_Fight->FAllFighters[Index];
  const Human& owner = DZ_Fight->FAllFighters[MasterIndex];
  Centred(*this, std::to_string(r.FLife) + "/" + std::to_string(owner.FMaxLife), X, Y - 55, 0xF800);
}

// Suspended drawing leaves out the fighters but not the marked cells. The slot count is capped at
// the size of the fighter list before the loop indexes it.
void TDZ::DrawOverlays() {
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  if (!fight.FSuspendDrawing) {
    const int32_t count = std::min<int32_t>(fight.FSlotCount, 2 * TDZ_Fight::kCampSlots);
    for (int32_t i = 0; i < count; ++i)
      if (fight.FAllFighters[i].FPresent) DrawFighterOverlays(i);
  }
  // The marked cells: the objective of kinds 5 and 7, the goals of kind 11.
  const uint8_t kind = fight.FBattleKind;
  uint8_t cells[2][2] = {};
  int32_t n = 0;
  // The comma finishes the X write before n advances, so both coordinates land in the same row. A
  // fight has one kind, so at most two rows are filled and the array suffices.
  if (kind == 5 || kind == 7) cells[n][0] = fight.FObjectiveCellX, cells[n++][1] = fight.FObjectiveCellY;
  if (kind == 11) {
    cells[n][0] = fight.FGoalCell1X, cells[n++][1] = fight.FGoalCell1Y;
    cells[n][0] = fight.FGoalCell2X, cells[n++][1] = fight.FGoalCell2Y;
  }
  for (int32_t c = 0; c < n; ++c) {
    const int32_t x = cells[c][0], y = cells[c][1];
    // The pair 0, 0 stands for no marked cell. The upper bounds must be tested before FTerrain and
    // Cell are indexed with these coordinates.
    if ((x == 0 && y == 0) || x > TDZ_Fight::kGridMax || y > TDZ_Fight::kGridMax) continue;
    const TCellRd& cell = fight.Cell(x, y);
    if (fight.FTerrain[x][y][0] != 0 && cell.FOnScreen && cell.ObjectKind)
      Tiger(*this, cell.FCursorX + fight.FViewX + 33, cell.FCursorY + fight.FViewY - 50);
  }
}

// Draws one fighter's marks in a fixed order, so later steps lie over earlier ones. It also
// changes state: it advances the gain text, ends timed effects and, through DrawRisingTexts,
// clears finished numbers. It is therefore meant to run once a frame for each fighter.
void TDZ::DrawFighterOverlays(int32_t i) {
  TDZ_Fight& fight = *DZ_Fight;
  Human& r = fight.FAllFighters[i];
  const int32_t px = r.FHomeX + fight.FViewX, py = r.FHomeY + fight.FViewY;
  // Leaving here also skips the state changes below, so the gain text does not climb while its
  // fighter is out of view.
  if (!TDZ_Fight::IsPointInView(px, py)) return;
  const Human& own = fight.FFighters1[0];
  const int32_t ownManId = OwnManId();
  const bool observer = ObserverIdRange.Contains(own.FId);
  const uint8_t kind = fight.FBattleKind;
  const int32_t map = fight.FMapId;
  const bool npc = IsNpcId(r.FId);
  const int32_t t = r.FCharId;
  const int32_t cx = px + 130;
  // Covers 40000-40999 except 40022. Their labels start 20 pixels lower, and the block below
  // shifts them again.
  const bool low = npc && t / 1000 == 40 && t != 40022;
  // The jump height counts only while a move style is set. by is kept apart from ly because the
  // reload bar hangs on by, without the shift for crowded cells.
  const int32_t by = py - (r.FMoveStyle ? r.FJumpHeight : 0) + (low ? 120 : 100);
  int32_t ly = by;
  if (low) {
    // Looks at the diagonal neighbour, tested against the grid edge before the cell is read. With
    // py = 200 and no jump, by is 320, and the labels go to 350, or to 310 if that cell's
    // occupancy reaches 99.
    const int32_t row = r.FCellX + 1, col = r.FCellY + 1;
    const bool crowded =
        row <= TDZ_Fight::kGridMax && col <= TDZ_Fight::kGridMax && fight.Cell(row, col).FOccupancy[1] >= 99;
    ly = crowded ? by - 10 : by + 30;
  }
  // An input below 2 means no filter. Otherwise only the fighter with that id gets its labels and
  // gauges.
  const bool filter = fight.FTargetIdInput < 2 || fight.FTargetIdInput == r.FId;
  const bool visible = OverlayVisible(i);
  const bool gaugeRule = OverlayGaugeRule(i);
  // Player fighters of kind 19 show under the war rule, others always.
  const bool warShown = kind != 19 || OverlayWarRule(i);
  // These two borrow from their owner: the id, the Ctrl labels and the life gauge are taken wholly
  // or partly from its record. Off the grid they do not count as summoned.
  const bool summoned = npc && (t == 38179 || t == 38520) && !r.FOffGrid;
  // An owner index outside the list counts as none.
  Human* owner =
      r.FOwnerIndex >= 0 && r.FOwnerIndex < 2 * TDZ_Fight::kCampSlots ? &fight.FAllFighters[r.FOwnerIndex] : nullptr;
  const uint16_t side = GetSideColour(r.FCamp);
  // Governs steps 1 to 6 only. The later steps make their own tests, which is how the dead can
  // keep a life gauge.
  const bool shown = !r.FDead && r.FId != 0 && !r.FOffGrid && filter;
  const bool guardianA = r.FCharId == fight.FGoalHolder1, guardianB = r.FCharId == fight.FGoalHolder2;
  // 1. An observer sees the ids.
  if (shown && observer) {
    if (!npc) Centred(*this, "ID:" + std::to_string(r.FId), cx, ly - 73, 0x07E0);
    else if (summoned && owner) Centred(*this, "ID:" + std::to_string(owner->FId), cx, ly - 73, 0x07E0);
  }
  if (shown) {
    // 2. The own player's stealth.
    if ((r.FWatchAction == 1 || r.FHidden2 == 1) && t == ownManId) Text(*this, GB("隐身中"), cx - 20, ly - 35, 0x001F);
    // 3. The name line: a pet's with its owner's name first.
    const bool petLine = npc && r.FOwnerIndex != -1 && !summoned &&
                         (t == 44001 || t == 44002 || t == 44008 || t == 40027 || t == 40035 || t == 38286 ||
                          t == 45030);
    // A pet's line does not ask whether the fighter is visible, while everything in the other
    // branch does.
    if (petLine) {
      std::string text = (owner ? owner->FName.Str() : std::string()) + GB("的");
      // The owner's part is cut to 22 bytes first so that a long name cannot push the pet's out.
      // For 45030 the fixed word adds 4 bytes, which gives the 26 below; other pets have 20 bytes
      // left up to 42.
      text = text.substr(0, 22) + (t == 45030 ? GB("小鬼") : r.FName.Str());
      text = text.substr(0, t == 45030 ? 26 : 42);
      Centred(*this, text, cx, ly - 131, side);
    } else if (visible) {
      // Normally this line stands above the name. A guardian's tiger covers ly - 166 to ly - 133,
      // which would hide it there, so it moves down to ly - 71. The range test also protects the
      // table index.
      if (kind == 11 && InRange(r.FTeamLook, 1, 36)) {
        Centred(*this, GB(ZOV_NpcMartial[r.FTeamLook].Name1), cx, (guardianA || guardianB) ? ly - 71 : ly - 146,
                side);
      } else if (kind == 13 && !npc && InRange(r.FTeamLook, 1, 23)) {
        Centred(*this, GB(Eminent_Fight[r.FTeamLook].Name), cx, ly - 146, side);
      }
      if (kind == 13 && !npc && InRange(map, 9601, 9613) && (r.FCamp == 1 || r.FCamp == 2)) {
        const std::string number = std::to_string(r.FKillsLeft);
        RendererText(*this, GB("剩余人斩量:") + number, cx - 4 * Len(number) - 40, ly - 164,
                     r.FCamp == 1 ? 0x001F : 0xF800, 0x07E0, 200, 468);
        Beast(*this, r.FCamp == 1 ? 0 : 1, cx - 18, ly - 75);
      }
      // The linked master's name is placed 17 pixels above the follower's own, and is left out if
      // the master cannot be found.
      if ((t == 60236 || t == 60237) && r.FLinkId > 0) {
        int32_t camp = 0;
        if (const Human* master = DZFindFighter(fight, r.FLinkId, camp))
          Centred(*this, master->FName.Str(), cx, ly - 148, side);
      }
      const std::string name = r.FName.Str();
      if (kind == 19 && npc && InRange(t, 60328, 60332)) {
        Centred(*this, name, cx - 48, ly - 151, side);
      } else if (kind == 19) {
        if (npc ? gaugeRule : warShown) Centred(*this, name, cx, ly - 131, side);
      } else if (kind == 26 && !npc) {
        // In kind 26 a player's real name is not drawn: the tag stands in brackets above one text
        // shared by all players. Without a directory entry only the shared text appears.
        if (const Twb_Player* player = DirectoryPlayer(r.FId)) Centred(*this, "[" + player->FTag + "]", cx, ly - 151, side);
        Text(*this, GB("蒙面人"), cx - 24, ly - 131, side);
      } else {
        Centred(*this, name, cx, ly - 131, side);
      }
      // 4. The pet's name.
      if (r.FPetNpc != 0 && r.FPetLife > 0) {
        // A row of 0 or less means no record, and the table must not be read with it.
        const int row = FindNpcRecord(r.FPetNpc);
        if (row > 0) {
          const std::string pet = NpcTableA[row].Name.Text();
          Text(*this, pet, cx - 4 * Len(pet) + 10, ly - 41, 0xFFE0);
        }
      }
      // 5. The side beasts of scenes 1750 and 1751.
      const int32_t scene = SceneCtrl ? SceneCtrl->FMapNo : 0;
      // Camps 1 and 2 take columns 0 and 1, and higher camps share column 2. Camp 0 has no beast.
      if ((scene == 1750 || scene == 1751) && r.FCamp != 0) Beast(*this, r.FCamp <= 2 ? r.FCamp - 1 : 2, cx - 18, ly - 75);
      // 6. The gain text climbs 5 pixels a frame once 200 ms have passed.
      if (FGainOn && !npc && t == FGainFighterId) {
        Text(*this, "+" + FGainText, cx - 4 * Len(FGainText) - 10, ly - 50 - 5 * FGainStep, side, 4);
        // The step goes up only when the first test holds, so the text stands still for 200 ms.
        // The text is drawn before the step rises, so the last one appears at step 24, 120 pixels
        // up. Resetting both fields readies the next gain.
        if (TickClock - FGainStart > 200 && ++FGainStep >= 25) {
          FGainOn = 0;
          FGainStep = 0;
        }
      }
    }
  }
  // 7. The tally of kinds 5 and 7.
  if ((kind == 5 || kind == 7) && (r.FTallyHolder || (npc && t == 22074)) && !r.FDead) {
    if (kind == 5) {
      Text(*this, GB("虎"), cx - 35, ly - 147, 0x001F);
      Text(*this, GB("符"), cx + 17, ly - 147, 0x001F);
    }
    Tiger(*this, cx - 16, ly - 166);
  }
  // 8. Kind 28: the mark, and the timed effects end after 30 s.
  if (kind == 28) {
    if (r.FMarked28 && fight.IsFighterShown(i)) Tiger(*this, cx - 16, ly - 166);
    for (int32_t j = 1; j <= 6; ++j) {
      // Zero marks an effect that is not running. The times belong to the whole battle view, not
      // to fighter i, so clearing the entry before the notice makes sure that the next fighter
      // drawn does not announce it again.
      if (!FBuffTimes[j] || TickClock - FBuffTimes[j] <= 30000) continue;
      FBuffTimes[j] = 0;
      Notice(GB(kKind28Effects[j]) + GB("效果结束"));
    }
  }
  // 9. The marked creatures of kind 3 on maps 5601-5603.
  if (kind == 3 && InRange(map, 5601, 5603) && npc && InRange(t, 57039, 57072) && !r.FDead) Tiger(*this, cx - 16, ly - 166);
  // 10. The followers near their end.
  if ((t == 60236 || t == 60237) && r.FLife < 2 && !r.FDead && FPicStatus9)
    DrawOverlayFrame(FPicStatus9.get(), 0, 0, (FPicStatus9->FFrameCounter / 2) * 80, 80, 60, cx - 32, ly - 120, false);
  // 11. The tally holders of maps 19002 and 19003.
  if (r.FTallyHolder && (map == 19002 || map == 19003) && FPicSet[7]) {
    // The column comes from FPicSet[7] on both maps, so that picture has to be loaded even where
    // FPicSet[8] is the one drawn.
    TMyImage* picture = FPicSet[map == 19002 ? 8 : 7].get();
    DrawOverlayFrame(picture, 0, FPicSet[7]->FCol, 0, 64, 58, cx - 32, ly - 180, false);
  }
  // 12. The guardians of kind 11: A red, B green, both side by side.
  if (kind == 11 && !r.FDead && (guardianA || guardianB)) {
    const std::string text = GB("守 护 神");
    // For a double guardian the two marks stand 40 pixels apart, at cx - 36 and cx + 4, so the
    // 29-pixel pictures do not overlap.
    if (guardianA && guardianB) {
      Text(*this, text, cx - 52, ly - 187, 0xF800);
      Tiger(*this, cx - 36, ly - 166);
      Text(*this, text, cx - 12, ly - 187, 0x07E0);
      Tiger(*this, cx + 4, ly - 166);
    } else {
      Text(*this, text, cx - 32, ly - 187, guardianA ? 0xF800 : 0x07E0);
      Tiger(*this, cx - 16, ly - 166);
    }
  }
  // 13. The scores of kinds 6, 10, 18 and 32 in the screen's corners.
  if ((kind == 6 || kind == 10 || kind == 18 || kind == 32) && (r.FCamp == 1 || r.FCamp == 2)) {
    // The place depends on the camp alone, so fighters of the same camp write to the same spot.
    // The score is drawn for the dead as well.
    const int32_t x = r.FCamp == 1 ? 650 : 30;
    RendererText(*this, r.FName.Str(), x, 10, r.FCamp == 1 ? 0xFFE0 : 0xFC00, 0, 30, 600);
    RendererText(*this, std::to_string(r.FScore) + " " + GB("分"), x, 22, 0xFFFF, 0, 30, 600);
  }
  // 14. The detail labels: all of them while Ctrl is held.
  if (!r.FDead) {
    if (fight.FCtrlHeld) {
      // In sub-kind 6 only an observer sees the life figures.
      const bool lifeShown = fight.FSubKind != 6 || observer;
      if (summoned) {
        if (owner) {
          // Passing the owner's index makes the visibility rules apply to the owner, not to the
          // summoned fighter. Only 38520 keeps its own life, shown against the owner's maximum;
          // 38179 shows the owner's.
          const int32_t o = r.FOwnerIndex;
          DrawSectLabel(o, cx, ly);
          DrawOrgLabel(o, cx, ly);
          if (kind == 19) DrawWarStatusLabels(o, cx, ly);
          else DrawStatusLabels(o, cx, ly);
          if (lifeShown) {
            if (t == 38520) DrawSharedLifeLabel(i, o, cx, ly);
            else DrawLifeLabel(o, cx, ly);
          }
        }
      } else if (!r.FOffGrid) {
        DrawSectLabel(i, cx, ly);
        DrawOrgLabel(i, cx, ly);
        if (kind == 19) DrawWarStatusLabels(i, cx, ly);
        else DrawStatusLabels(i, cx, ly);
        if (lifeShown) DrawLifeLabel(i, cx, ly);
      }
    } else if (IsHeadquartersGroup(kind, map)) {
      DrawOrgLabel(i, cx, ly);
    } else if (kind == 6 || kind == 18 || kind == 32) {
      DrawSectLabel(i, cx, ly);
    }
  }
  // 15. The readiness gauge.
  if (filter && !r.FOffGrid && visible && !(npc && (t == 42102 || InRange(t, 60028, 60043)))) {
    if (npc && InRange(t, 60328, 60332)) DrawBattleGauge(43, 0, cx - 48, ly - 20, r.FReadiness);
    else if (npc ? gaugeRule : warShown) DrawBattleGauge(43, 0, cx, ly, r.FReadiness);
  }
  // 16. The life gauge (the dead keep it).
  if (filter) {
    // Fighter 38179 mirrors its owner's gauge completely, while 38520 measures its own life
    // against the owner's maximum. Neither depends on the visibility or gauge rules.
    if (summoned && owner && t == 38179) DrawBattleGauge(owner->FMaxLife, 1, cx, ly, owner->FLife);
    else if (summoned && owner) DrawBattleGauge(owner->FMaxLife, 1, cx, ly, r.FLife);
    else if (npc && InRange(t, 60328, 60332)) DrawBattleGauge(r.FMaxLife, 1, cx - 48, ly - 20, r.FLife);
    else if ((npc && gaugeRule) || (!npc && !r.FOffGrid && visible)) DrawBattleGauge(r.FMaxLife, 1, cx, ly, r.FLife);
  }
  // 17. The own gun's reload bar grows 7 pixels a second to 40.
  const Human* live = fight.CampRecord(i);
  // The timer is read from the live camp record, which can be missing; without a record or a timer
  // there is no bar.
  const KTime* gun = live ? live->FGunTimer : nullptr;
  if (!r.FOffGrid && r.FId == ownManId && ownManId != 0 && IsGun(r.FWeaponId) && gun &&
      visible) {
    // Date-times count in days, so 86400 turns the difference into seconds. The clamp keeps a
    // clock that was set back from giving a negative length.
    const double seconds = (EncodeDateTime(CurrentClock().Now()) - gun->FStamp) * 86400.0;
    const int32_t w = ScaledGaugeLength(int32_t(std::lround(std::clamp(seconds, 0.0, 60.0))));
    // The first 5 pixels of the picture are skipped, so a length of 40 draws 35 and lengths up to
    // 5 draw nothing.
    if (w > 5) DrawOverlayFrame(FPicTalkWin2.get(), 0, 0, 5, w - 5, 4, cx - 18, by - 108, false);
  }
  // 18. The arrow marks of the red-tinted fighters.
  if (!r.FOffGrid && (r.FRedTintA || r.FRedTintB) && !r.FDead) {
    // With Ctrl held step 14 has already written the labels, so they are not repeated here.
    if (!fight.FCtrlHeld) {
      if (summoned && t == 38179) {
        if (owner) DrawSectLabel(r.FOwnerIndex, cx, ly);
      } else if (kind == 5 || kind == 11 || kind == 13 || kind == 15) {
        DrawOrgLabel(i, cx, ly);
      } else {
        DrawSectLabel(i, cx, ly);
      }
    }
    if (visible) {
      const int32_t col = int32_t(uint32_t(fight.FBattleClock) % 6);
      // Picks the row of the arrow picture: 0 for the player's own side, 1 for the other.
      const bool ownSide = r.FCamp == fight.FOwnSide;
      if (ownSide && npc && InRange(t, 60328, 60332)) DrawOverlayFrame(FPicArrow1.get(), 0, col, 0, 28, 27, cx - 63, ly - 132, false);
      else if (npc ? gaugeRule : warShown) DrawOverlayFrame(FPicArrow1.get(), ownSide ? 0 : 1, col, 0, 28, 27, cx - 15, ly - 112, false);
    }
  }
  // 19. The tally picture of kind 5 over side 1.
  if (kind == 5 && r.FCamp == 1 && !r.FDead && visible &&
      !(npc && (InRange(t, 44003, 44007) || InRange(t, 44009, 44999) || InRange(t, 41391, 41399))) && !InRange(t, 45023, 45029) &&
      t != 45010) {
    int32_t col = 0;
    // A tally kind without its own picture falls to column 0, so something is shown in that case
    // too.
    switch (fight.FTallyKind) {
      case 44003: col = 3; break;
      case 44004: col = 2; break;
      case 44005: col = 1; break;
      case 44007: col = 4; break;
      case 41391: col = 5; break;
      case 41392: col = 7; break;
      case 41393: col = 6; break;
      default: col = 0; break;
    }
    Beast(*this, col, cx - 18, ly - 75);
  }
  // 20. The numbers and texts of the fighter.
  if (!r.FOffGrid && !r.FDead) DrawRisingTexts(i, cx, ly, summoned ? owner : nullptr);
  // 21. The win and lose marks blink 5 of every 7 clock steps.
  if (fight.FResultShown == 1 && uint32_t(fight.FBattleClock) % 7 <= 4) {
    const uint16_t mode = fight.FResultCode;
    const bool known = mode == 1 || mode == 11 || mode == 22 || mode == 101 || mode == 111 || mode == 222;
    if (r.FLife <= 1 || known) {
      const bool ownSide = r.FCamp == fight.FOwnSide;
      // A fighter with life of 1 or less has lost whatever the code says. Codes 11 and 111 mean
      // defeat for the own side, 22 and 222 victory, and 1 marks only the own player. Code 101
      // adds no mark beyond that of the fallen.
      const bool lost = r.FLife <= 1 || (mode == 1 && r.FId == own.FId) ||
                        ((mode == 11 || mode == 111) && ownSide) || ((mode == 22 || mode == 222) && !ownSide);
      const bool won =
          r.FLife > 1 && (((mode == 11 || mode == 111) && !ownSide) || ((mode == 22 || mode == 222) && ownSide));
      if (lost) Text(*this, GB("负"), cx - 8, ly - 115, 0xFFFF);
      else if (won) Text(*this, GB("胜"), cx - 8, ly - 115, 0xFFFF);
    }
  }
}

// Draws the moving numbers and texts, and clears those that have run their course. The pet,
// counter and rise steps are read and reset here but not advanced. SummonOwner is null unless the
// fighter is summoned and its owner index is valid.
void TDZ::DrawRisingTexts(int32_t i, int32_t cx, int32_t ly, Human* SummonOwner) {
  TDZ_Fight& fight = *DZ_Fight;
  Human& r = fight.FAllFighters[i];
  const int32_t vx = fight.FViewX, vy = fight.FViewY;
  const bool npc = IsNpcId(r.FId);
  const int32_t t = r.FCharId;
  // The pet's damage rises 30 steps.
  if (r.FPetNpc > 0 && r.FPetLife > 0 && r.FPetHitValue > 0) {
    Text(*this, "-" + std::to_string(r.FPetHitValue), r.FHomeX + vx + 126, r.FHomeY - r.FPetHitRise + vy + 60, 0xFFE0);
    // Value and rise are cleared together, since a leftover rise would make the next hit start
    // part of the way up.
    if (r.FPetHitRise >= 30) r.FPetHitValue = 0, r.FPetHitRise = 0;
  }
  // The counter rises 30 steps: its damage, or the word.
  if (r.FCounterRise > 0) {
    const int32_t x = r.FHomeX + vx + 120, y = r.FHomeY - r.FCounterRise + vy + 60;
    if (r.FCounterValue > 0) Text(*this, "-" + std::to_string(r.FCounterValue), x, y, 0x07E0, 5);
    else Text(*this, GB("反击"), x, y, 0xFFFF, 5);
    if (r.FCounterRise >= 30) r.FCounterRise = 0, r.FCounterValue = 0;
  }
  // The miss text is drawn as the miss word of the hit numbers.
  const std::string miss = r.FMissText.Str();
  if (r.FMissShown && !miss.empty()) {
    // An empty number with kind 2 draws the word alone, 20 pixels higher than other miss texts are
    // written.
    if (miss == GB("未命中")) DrawHitNumber(r.FMissX + vx, r.FMissY + vy - 20, 2, std::string(), 13);
    else Text(*this, miss, r.FMissX + vx, r.FMissY + vy, 0xFFFF);
  }
  // The four floating texts, coloured by their phase.
  struct TFloat {
    std::string Text;
    int32_t X, Y, Phase;
  };
  const TFloat floats[4] = {{r.FArtLabel.Str(), r.FArtLabelX, r.FArtLabelY, r.FArtLabelShown},
                            {r.FTwoHandText.Str(), r.FTwoHandX, r.FTwoHandY, r.FTwoHandShown},
                            {r.FSpecialArtText.Str(), r.FSpecialArtX, r.FSpecialArtY, r.FSpecialArtShown},
                            {r.FArtLabel2.Str(), r.FArtLabel2X, r.FArtLabel2Y, r.FArtLabel2Shown}};
  for (int32_t n = 0; n < 4; ++n) {
    const TFloat& f = floats[n];
    if (f.Phase == 0 || f.Text.empty()) continue;
    const uint16_t colour = FloatColour(n + 1, f.Phase);
    // The first two use battle text; the last two go through the renderer with style 1, 30 pixels
    // up and left. FloatColour counts from 1, hence n + 1 above.
    if (n < 2) Text(*this, f.Text, f.X + vx, f.Y + vy, colour);
    else RendererText(*this, f.Text, f.X + vx - 30, f.Y + vy - 30, colour, 0x07E0, 15, 468, 1);
  }
  // The title over the fighter, in the call-out colour. In the sect-battle
  // arenas a computer fighter's title comes from the title table, its code
  // div 100 naming the row.
  if (r.FArtNameStep && r.FArtNameText.Len != 0 && npc) {
    const int32_t scene = SceneCtrl ? SceneCtrl->FMapNo : 0;
    if (scene == 1750 || scene == 1751)
      for (const TFamousTitle& title : kFamousTitles)
        if (title.Key == r.FArtNameCode / 100) {
          // Overwrites the text in the fighter's record before the draw below reads it. Code 1234
          // looks for key 12, and without a match the existing text stays.
          r.FArtNameText.Set(GB(title.Name));
          break;
        }
  }
  if (r.FArtNameStep && r.FArtNameText.Len != 0 && (!npc || t != 44008) && !InRange(r.FArtNameCode, 800000, 900000))
    Text(*this, r.FArtNameText.Str(), r.FArtNameX + vx, r.FArtNameY + vy, GetCallOutColour());
  // The life trail: a summoned fighter of 38179 shows its owner's.
  const bool ownerList = npc && t == 38179 && SummonOwner;
  // Draws up to 29 trail entries, each 3 pixels above the last, from ly - 65 to ly - 149. Zero
  // entries leave a gap. Own is false for an owner's trail shown on its summoned fighter, which
  // turns off splitting and shifting.
  auto list = [&](const Human& h, bool Own) {
    for (int32_t j = 0; j <= 28; ++j) {
      const int32_t v = h.FLifeTrail[j];
      const int32_t y = ly - 3 * j - 65;
      if (v > 0) {
        // The second half is taken as the remainder so that odd values still add up: 15 becomes 7
        // and 8.
        if (Own && r.FNumberSplit == 20) {
          DrawHitNumber(cx - 27, y, 0, std::to_string(v / 2), 4);
          DrawHitNumber(cx - 27, y + 25, 0, std::to_string(v - v / 2), 4);
        } else {
          DrawHitNumber(cx - 30, y, 0, std::to_string(v), 4);
        }
      } else if (v < 0) {
        // The text keeps its minus sign, which counts toward the shift: -120 has 4 bytes and moves
        // the picture 16 pixels left.
        const std::string number = std::to_string(v);
        // The own list's miss picture stands left of the number by its width
        // unless the player keeps it in line.
        const bool shifted = Own && !(GameSet && GameSet->FAlignOwnNumbers);
        DrawHitNumber(shifted ? cx - 30 - 4 * Len(number) : cx - 30, y, 1, "-", 3);
        DrawHitNumber(cx - 30, y, 0, number, 3);
      }
    }
  };
  if (ownerList) {
    if (SummonOwner->FLifeChanged) list(*SummonOwner, false);
  } else if (!(npc && t == 38179)) {
    // The rise numbers end at step 28 in every camp-1 record and here.
    struct TRise {
      // Member pointers let a single loop serve four pairs of step and value fields, both for
      // reading them and for clearing them in other records.
      uint8_t Human::*Step;
      int32_t Human::*Value;
      int32_t Style, Dy;
    };
    static constexpr TRise kRises[4] = {{&Human::FNumberStep, &Human::FNumber, 5, 45},
                                        {&Human::FNumber2Step, &Human::FNumber2, 12, 30},
                                        {&Human::FRiseC, &Human::FRiseValueC, 6, 10},
                                        {&Human::FRiseD, &Human::FRiseValueD, 12, 10}};
    for (const TRise& rise : kRises) {
      const int32_t step = r.*rise.Step;
      if (step == 0) continue;
      DrawHitNumber(cx - 30, ly - 3 * step - rise.Dy, 0, std::to_string(r.*rise.Value), rise.Style);
      // The test is for exactly 28, so a step has to reach that value while the fighter is drawn
      // for its number to be cleared here.
      if (step != 28) continue;
      const int32_t slots = std::min<int32_t>(fight.FSlotCount, TDZ_Fight::kCampSlots);
      for (int32_t k = 0; k < slots; ++k) {
        Human& h = fight.FFighters1[k];
        if (h.FPresent) h.*rise.Step = 0, h.*rise.Value = 0;
      }
      // Cleared separately because the fighter being drawn may not be among the camp-1 records
      // covered by the loop.
      r.*rise.Step = 0, r.*rise.Value = 0;
    }
    if (r.FLifeChanged) list(r, true);
  }
  // The shield: kind 6 stays put, the others rise with their lift.
  const uint8_t shield = r.FShieldKind;
  // Kind 6 is tested first because it ignores the lift. The others need a nonzero lift, and their
  // range test also guards the picture index.
  if (shield == 6) DrawOverlayPicture(FPicThirteen[6].get(), cx - 30, ly - 67);
  else if (InRange(shield, 1, 7) && r.FShieldLift != 0) DrawOverlayPicture(FPicThirteen[shield].get(), cx - 30, ly - r.FShieldLift - 67);
}
