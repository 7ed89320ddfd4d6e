// The overlays over a character, drawn on the frame after the depth-ordered
// pass: the kind marker, the speech box with its face animation, the timed
// effects with the emote face, the name plates and the duel marker. The
// time-outs of these displays are tested where they are drawn.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "battle/DZ_Unit.h"
#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "world/pets.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/staff_ids.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/rules/skill_helpers.h"
#include "world/vehicle_state.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_org.h"
#include "world/wb_player.h"
#include "world/world_colours.h"

namespace {

using WorldColour::Blue;
using WorldColour::Cyan;
using WorldColour::Green;
using WorldColour::Orange;
using WorldColour::Purple;
using WorldColour::Red;
using WorldColour::White;
using WorldColour::Yellow;

bool OwnOnCart() { return OwnRole && OwnRole->FCartId != 0; }

// One line in the small font; Back 0 draws no back colour.
void Line(int32_t X, int32_t Y, TColor565 Colour, int32_t Wrap, int32_t LineHeight, const std::string& Text,
          int32_t Style = 0, TColor565 Back = 0) {
  DrawControlText(0, X, Y, Style, Colour, Back, Wrap, LineHeight, Text, Back == 0);
}

// Frame Frame of a strip whose frames of W x H stand one under the other,
// added onto the frame surface at (X, Y) (colour 0 skipped), cut to the map
// area above the control panel.
void AddStripToFrame(const Twb_Mem8bit* Strip, int32_t Frame, int32_t W, int32_t H, int32_t X, int32_t Y) {
  if (Strip) AddToSceneArea(*Strip, TRect{0, Frame * H, W, Frame * H + H}, X, Y, 0);
}

}  // namespace

std::string Twb_Man::GetBadgeText(uint8_t Badge) {
  // Converted once: plates ask for them every frame. The plate writes
  // smithing as the skill windows do (打铁), not as the craft names.
  static const std::array<std::string, 11> Skills = [] {
    std::array<std::string, 11> names;
    for (int32_t i = 0; i < 11; ++i) names[size_t(i)] = LifeSkillName(i);
    return names;
  }();
  static const std::string Ranks[10] = {GB("新手"), GB("初学者"), GB("见习生"), GB("学徒"), GB("好手"),
                                        GB("高手"), GB("专家"),   GB("名人"),   GB("大师"), GB("宗师")};
  if (Badge == 0 || Badge > 110) return std::string();
  const int value = Badge - 1;
  return Skills[size_t(value / 10)] + Ranks[value % 10];
}

namespace {

// The sect line of a plate into Line: the fixed name of sects 10-41, the
// cached name and title of a founded sect (100 and up; on the match server
// the name his zone gives it), then the post title. Empty for no sect and for sects the plate
// names not.
void SectLine(const Twb_Man& Man, bool MatchVariant, std::string& Line) {
  Line.clear();
  const Twb_Player* player = Man.FPlayer;
  if (!player || player->FSectId == 0) return;
  const int32_t sect = player->FSectId;
  if (sect >= 10 && sect <= 41) {
    Line = Twb_FactionManager::GetTableSectName(sect);
  } else if (sect >= 100 && MatchVariant && Commute && Commute->FUseMatchSocket) {
    // The name his zone gives the sect; none outside zones 1-200.
    if (StageCtrl) Line = StageCtrl->GetServerSectName(Man.FZoneIndex, sect);
    Line += " ";
    Line += player->GetSectTitle();
  } else if (sect >= 100) {
    Line = player->GetSectName();
    Line += " ";
    Line += player->GetSectTitle();
  } else {
    return;
  }
  if (FactionManager) Line += FactionManager->GetPostTitle(Man.FId, Man.GetFigure());
}

// The ranked slots (0-based, in the order given) of the organisation
// directory that hold Org; their count.
int RankedSlots(uint16_t Org, const int* Slots, int SlotCount, int (&Held)[9]) {
  int n = 0;
  if (!OrgManager || Org == 0) return 0;
  for (int i = 0; i < SlotCount; ++i)
    if (OrgManager->FHqOrgIds[Slots[i]] == Org) Held[n++] = Slots[i];
  return n;
}

int BadgeBase(int N) { return N == 1 ? -74 : N <= 3 ? -92 : N <= 5 ? -110 : -128; }

}  // namespace

uint16_t Twb_Man::PlateColor() const { return FPkValue > 0 ? Red : GoodEvilColour(FGoodEvil); }

void Twb_Man::DrawKindMarker(int32_t ViewX, int32_t ViewY) {
  const int32_t mode = SceneModeNo();
  if (mode != 0 && mode != 1 && mode != 6 && mode != 8) return;
  const uint8_t k = FKindFlags & KindCodeMask;
  // Frames of kinds 1-15; the others (and 0, 1, 7-10, 12, 14) show none.
  static const uint8_t Frames[16] = {0, 0, 6, 3, 3, 3, 3, 0, 0, 0, 0, 3, 0, 2, 0, 3};
  if (k >= 16 || Frames[k] == 0) return;
  if (FBoatId != 0 && (k == 2 ? FBoatId != FId : k != 4)) return;
  if (TickClock - FKindMarkTime > 240) {
    FKindMarkFrame = uint8_t(FKindMarkFrame + 1 >= Frames[k] ? 0 : FKindMarkFrame + 1);
    FKindMarkTime = TickClock;
  }
  if (FKindMarkFrame >= Frames[k]) FKindMarkFrame = 0;
  if (!wb_Mans || !CachePicDB || !BackSurface) return;
  // The manager's marker pictures: kinds 2-6, 11, then the fixed ones of 13 and 15.
  int slot = -1;
  switch (k) {
    case 2: slot = 0; break;
    case 3: case 4: case 5: case 6: slot = k - 2; break;
    case 11: slot = 5; break;
    case 13: slot = 6; break;
    case 15: slot = 7; break;
    default: return;
  }
  const int32_t picture = wb_Mans->SharedPics[slot];
  if (picture < 0) return;
  const int32_t fw = k == 2 ? 80 : 64, fh = k == 2 ? 60 : 64;
  const TRect src{FKindMarkFrame * fw, 0, FKindMarkFrame * fw + fw, fh};
  int32_t x = FPosX - ViewX, y = FPosY - ViewY;
  TRect dest;
  if (mode == 0) {
    int32_t dy = -120;
    if (VehicleState().AtSea() && FBoatId != 0) {
      x = FLastDestX - ViewX;
      y = FLastDestY - ViewY;
      dy = -140;
    }
    dest = k == 2 ? TRect{x - 16, y + dy, x - 16 + 40, y + dy + 30} : TRect{x - 16, y + dy, x + 16, y + dy + 32};
  } else if (k == 11) {
    dest = TRect{x - 16, y - 150, x + 16, y - 118};
  } else if (k == 2) {
    dest = TRect{x - 24, y - 150, x + 36, y - 105};
  } else {
    dest = TRect{x - 24, y - 150, x + 24, y - 102};
  }
  CachePicDB->StretchDraw(picture, *BackSurface, dest, src, true);
}

void Twb_Man::DrawSpeech(int32_t ViewX, int32_t ViewY) {
  if ((FKindFlags & KindCodeMask) == 10) return;
  if (OwnOnCart() && !VehicleState().CartSceneShown()) return;
  int32_t fx = FPosX - ViewX, fy = FPosY - ViewY;
  if (OwnOnCart() && VehicleState().CartSceneShown()) {
    const int32_t kind = OwnRole->FCartId / 100;
    if (kind != 5 && kind != 6) {
      fx = FPosX;
      fy = FPosY;
    }
  } else if (VehicleState().AtSea() && FBoatId != 0) {
    fx = FLastDestX - ViewX;
    fy = FLastDestY - ViewY;
  }
  const int32_t px = fx + FSayOffsetX, py = fy + FSayOffsetY;
  if (!FSayText.empty()) {
    const TColor565 nameColour = FPkValue > 0 ? Red : FGoodEvil > 0 ? White : FGoodEvil < 0 ? Cyan : Yellow;
    Line(px + 10, py + 8, nameColour, 128, 18, GetName());
    Line(px + 6, py + 26, White, 168, 18, FSayText);
  }
  if (FFaceTrigger) {
    FFaceTrigger = 0;
    FFaceOn = 1;
    FFaceTime = TickClock;
  }
  if (!FFaceOn) return;
  const uint32_t elapsed = TickClock - FFaceTime;
  if (elapsed > 15000) {
    FFaceOn = 0;
    return;
  }
  const int32_t picture = CachePicDB ? CachePicDB->GetPicture("ptface1") : -1;
  const int32_t frame = int32_t((elapsed / 200) % 4);
  DrawMenuPictureRect(picture, FPosX - ViewX - 50, FPosY - ViewY - 200, TRect{frame * 88, 0, frame * 88 + 88, 88},
                      true);
}

void Twb_Man::DrawEffects(int32_t ViewX, int32_t ViewY) {
  const int32_t x = FPosX - ViewX, y = FPosY - ViewY;
  if (FEffectFlags != 0) {
    if (FEffectFlags & 1) {
      // Framed animation A: a step whenever the steps so far lag the time.
      const uint32_t elapsed = TickClock - FEffectTime;
      if (uint32_t(FEffectInterval) * uint32_t(FEffectCounter) < elapsed) {
        ++FEffectCounter;
        FEffectFrame = uint8_t(FEffectFrame >= 14 ? 0 : FEffectFrame + 1);
      }
      if (elapsed > 15000) {
        FEffectFlags &= uint8_t(~1);
      } else if (wb_Mans && (FEffectKind == 1 || FEffectKind == 2)) {
        AddStripToFrame(wb_Mans->YearMarkPic[FEffectKind - 1].get(), FEffectFrame, 100, 110, x - 50, y - 100);
      }
    }
    if (FEffectFlags & 2) DrawFlightName(ViewX, ViewY);
    if (FEffectFlags & 16) {
      const uint32_t elapsed = TickClock - FEffectTime;
      const int kind = FEffectKind;
      const int32_t size = kind == 3 ? 230 : kind == 4 ? 200 : 150;
      const int last = kind == 3 ? 15 : kind == 4 ? 13 : 9;
      if (uint32_t(FEffectInterval) * uint32_t(FEffectCounter) < elapsed) {
        ++FEffectCounter;
        FEffectFrame = uint8_t(FEffectFrame >= last ? 0 : FEffectFrame + 1);
      }
      if (FEffectFrame > last) FEffectFrame = 0;
      if (elapsed > 10000) {
        FEffectFlags &= uint8_t(~16);
      } else if (wb_Mans && kind >= 1 && kind <= 4) {
        const int32_t dx = kind == 3 ? -130 : kind == 4 ? -100 : -75;
        const int32_t dy = kind == 3 ? -140 : kind == 4 ? -120 : -110;
        AddStripToFrame(wb_Mans->SkillMarkPic[kind - 1].get(), FEffectFrame, size, size, x + dx, y + dy);
      }
    }
  }
  FEmoteOn = FEmoteOn && (FCartId == 0 || VehicleState().CartSceneShown());
  if (!FEmoteOn) return;
  const uint32_t elapsed = TickClock - FEmoteTime;
  if (elapsed > 4000) {
    FEmoteOn = 0;
    return;
  }
  if ((FKindFlags & KindCodeMask) == 10 || FEmotePic < 0 || FEmoteFrames == 0) return;
  const int32_t frame = int32_t((elapsed / 120) % FEmoteFrames);
  const bool carriage = FCartId >= 1 && FCartId <= 500;
  DrawMenuPictureRect(FEmotePic, carriage ? FPosX - 50 : x - 50, carriage ? FPosY - 200 : y - 200,
                      TRect{frame * 88, 0, frame * 88 + 88, 88}, true);
}

void Twb_Man::DrawFlightName(int32_t ViewX, int32_t ViewY) {
  if (!FFlight.Active) return;
  const bool atSea = FShipId != 0 && VehicleState().AtSea();
  const int32_t x = (atSea ? FLastDestX : FPosX) - ViewX, y = (atSea ? FLastDestY : FPosY) - ViewY;
  Line(x - 50, y, PlateColor(), 200, 15, GetDisplayName());
}

void Twb_Man::DrawDuelMarker(int32_t ViewX, int32_t ViewY) {
  if (!FFightMarkOn) return;
  const uint32_t elapsed = TickClock - FFightMarkTime;
  if (elapsed > 8000) {
    FFightMarkOn = 0;
    return;
  }
  if ((FKindFlags & KindCodeMask) == 10) return;
  const int32_t frame = int32_t((elapsed / 120) % 6);
  DrawMenuPictureRect(FFightMarkPic, FPosX - ViewX - 40, FPosY - ViewY - 140,
                      TRect{frame * 80, 0, frame * 80 + 80, 40}, true);
}

namespace {

// Appends a line to the plate; a full plate takes no more.
Twb_Man::TPlateLine* AddLine(Twb_Man::TPlateLines& Plate, int32_t X, int32_t Y, uint16_t Colour,
                             const std::string* Text, uint8_t Style = 0) {
  if (Plate.Count >= Twb_Man::TPlateLines::MaxLines) return nullptr;
  Twb_Man::TPlateLine& line = Plate.Lines[Plate.Count++];
  line = Twb_Man::TPlateLine{};
  line.X = X;
  line.Y = Y;
  line.Colour = Colour;
  line.Text = Text;
  line.Style = Style;
  return &line;
}

void AddPicture(Twb_Man::TPlateLines& Plate, int32_t X, int32_t Y, int32_t Picture) {
  if (Twb_Man::TPlateLine* line = AddLine(Plate, X, Y, 0, nullptr)) line->Picture = Picture;
}

// The name of the organisation with this id as the directory holds it,
// nullptr when it holds none.
const std::string* OrgNameOf(uint16_t Org) {
  if (!OrgManager) return nullptr;
  const Twb_Organization* record = OrgManager->GetOrg(OrgManager->IndexOf(int16_t(Org)));
  return record ? &record->FName : nullptr;
}

}  // namespace

void Twb_Man::NamePlateLines(int32_t ViewX, int32_t ViewY, TPlateLines& Plate) {
  Plate.Count = 0;
  if (FHidden || (FKindFlags & KindCodeMask) == 10) return;
  const bool atSea = VehicleState().AtSea() && FBoatId != 0;
  const int32_t sx = (atSea ? FLastDestX : FPosX) - ViewX, sy = (atSea ? FLastDestY : FPosY) - ViewY;
  const int32_t left = sx - 40;
  int32_t lineY = sy - (GmNameLabelsLow ? 20 : 118);
  const TColor565 colour = PlateColor();
  const uint16_t org = FPlayer ? FPlayer->FOrgId : 0;
  // 1. The badges of the ranked organisations holding his organisation:
  // slots 5 down to 1, slot 9 last, each at the place of the count left.
  static const int Ranked[6] = {4, 3, 2, 1, 0, 8};
  static const int32_t Places[8][2] = {{-28, -78}, {-5, -78}, {14, -60}, {-50, -60},
                                       {30, -42}, {-71, -42}, {49, -24}, {-90, -24}};
  int held[9];
  const int count = RankedSlots(org, Ranked, 6, held);
  const int32_t base = sy + BadgeBase(count);
  for (int i = 0, place = count; i < count; ++i, --place)
    AddPicture(Plate, sx + Places[place - 1][0], base + Places[place - 1][1], OrgManager->FHqPics[held[i]]);
  // 2. The id for game masters, with the battle query line of staff.
  const bool gm = OwnRole && OwnRole->FGameMaster;
  if (gm) {
    const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
    if (GameSet && !GameSet->ShowAllNames() && own && IsStaffId(own->FId) &&
        (FKindFlags & KindCodeMask) == 2 && !IsOwnMan()) {
      if (QueriedId != FId && MsgSender) {
        QueriedId = FId;
        MsgSender->SendBattleInfoQuery(2, FId);
      }
      if (DZ && DZ->FInfoAnswers[2] != 0) {
        Plate.Query = GB("第 ");
        Plate.Query += std::to_string(DZ->FInfoAnswers[2]);
        Plate.Query += GB(" 驹初");
        AddLine(Plate, left, lineY - 18, Yellow, &Plate.Query);
      }
    }
    Plate.Id = std::to_string(FId);
    AddLine(Plate, left, lineY, Yellow, &Plate.Id);
    lineY += 18;
  }
  const int32_t artFirst = PlayerManager ? PlayerManager->FArtFirstId : 0;
  if (artFirst != 0 && artFirst == FId) {
    AddLine(Plate, left, lineY, IsWorldTitleHolder() ? Cyan : Orange, &GB("自创第一人"), 1);
    lineY += 18;
  }
  static const char* const WorldTitles[3] = {"武林盟主", "武林霸主", "武林少主"};
  for (int i = 0; i < 3 && PlayerManager; ++i)
    if (PlayerManager->FWorldTitleIds[i] == FId && FId != 0) {
      AddLine(Plate, left, lineY, Orange, &GB(WorldTitles[i]), 1);
      lineY += 18;
    }
  if (PlayerManager && PlayerManager->FWarGodId != 0 && PlayerManager->FWarGodId == FId) {
    AddLine(Plate, left, lineY, Orange, &GB("战神"), 1);
    lineY += 18;
  }
  const bool topOrg = OrgManager && org != 0 && OrgManager->FTopOrgId == org;
  if (topOrg) {
    const int32_t firstPic = wb_Mans ? wb_Mans->OrgFirstPic : -1;
    if (firstPic >= 0) {
      AddPicture(Plate, left, lineY, firstPic);
      lineY += 20;
    } else {
      AddLine(Plate, left, lineY, Orange, &GB("天下第一帮"), 1);
      lineY += 18;
    }
    static const std::string NoName;
    const std::string* name = OrgNameOf(org);
    AddLine(Plate, left, lineY, Red, name ? name : &NoName);
    lineY += 18;
  }
  if (RankUnion && RankUnion->FPlayerId != 0 && RankUnion->FPlayerId == FId) {
    AddLine(Plate, left, lineY, Yellow, &GB("群雄之首"), 1);
    lineY += 18;
  }
  SectLine(*this, true, Plate.Sect);
  if (!Plate.Sect.empty()) {
    AddLine(Plate, left, lineY, Green, &Plate.Sect);
    lineY += 18;
  }
  if (!topOrg && org != 0) {
    const std::string* name = OrgNameOf(org);
    if (name && !name->empty()) {
      AddLine(Plate, left, lineY, Red, name);
      lineY += 18;
    }
  }
  Plate.Badge = GameSet && GameSet->ShowSkillBadges() ? GetBadgeText(FCraftBadge) : std::string();
  if (!Plate.Badge.empty()) {
    AddLine(Plate, left, lineY, Orange, &Plate.Badge);
    lineY += 18;
  }
  // The nickname always takes its line, so the name sits at one place
  // whether or not one is set.
  if (FPlayer && !FPlayer->FNickname.empty()) AddLine(Plate, left, lineY, colour, &FPlayer->FNickname);
  lineY += 18;
  if (TPlateLine* name = AddLine(Plate, left, lineY, colour, &GetDisplayName()))
    name->Back = FPlayer && FPlayer->FMarkB ? Purple : FPlayer && FPlayer->FMarkA ? Blue : 0;
  Plate.BarWidth = 0;
  // 12. On the race map: the horse of his entry in the own race list; for
  // the own man the sprint, his speed bar and speed.
  if (OwnMapNo() != 6457 || !OwnRole || OwnRole->FRaceMode != 1) return;
  const Twb_Role::TRaceFigure* entry = OwnRole->RaceEntryOf(FId);
  const THorseKind* horse = entry ? HorseKindOf(entry->HorseKind) : nullptr;
  Plate.Race.clear();
  if (horse) Plate.Race = GB(horse->Name);
  if (IsOwnMan() && OwnRole->FRaceSprint) Plate.Race += GB(" (状态:冲刺)");
  if (TPlateLine* line = AddLine(Plate, left, lineY + 20, Yellow, &Plate.Race)) line->Wrap = 300;
  if (!IsOwnMan()) return;
  const int32_t speed = OwnRole->FRaceSpeed;
  Plate.BarX = left;
  Plate.BarY = lineY + 38;
  Plate.BarWidth = 10 * speed;
  Plate.BarColour = speed < 6 ? Red : speed < 10 ? Yellow : Green;
  Plate.Speed = "Speed:";
  Plate.Speed += std::to_string(speed);
  Plate.Speed += "/10";
  if (TPlateLine* line = AddLine(Plate, left, lineY + 42, Cyan, &Plate.Speed)) line->Wrap = 300;
}

void Twb_Man::DrawNamePlate(int32_t ViewX, int32_t ViewY) {
  // One set of lines for every plate: their texts keep their room.
  static TPlateLines plate;
  NamePlateLines(ViewX, ViewY, plate);
  for (int i = 0; i < plate.Count; ++i) {
    const TPlateLine& line = plate.Lines[i];
    if (line.Text)
      Line(line.X, line.Y, line.Colour, line.Wrap, 15, *line.Text, line.Style, line.Back);
    else
      DrawMenuPicture(line.Picture, line.X, line.Y, true);
  }
  if (plate.BarWidth > 0 && BackSurface)
    BackSurface->FillRect(TRect{plate.BarX, plate.BarY, plate.BarX + plate.BarWidth, plate.BarY + 3}, plate.BarColour);
}

void Twb_Man::DrawNamePlateSimple(int32_t ViewX, int32_t ViewY) {
  if ((FKindFlags & KindCodeMask) == 10) return;
  const bool screen = OwnRole && OwnRole->FCartId > 500;
  const int32_t sx = FPosX - (screen ? ViewX : 0), sy = FPosY - (screen ? ViewY : 0);
  const int32_t left = sx - 40;
  int32_t lineY = sy - 118;
  const TColor565 colour = PlateColor();
  const uint16_t org = FPlayer ? FPlayer->FOrgId : 0;
  // Slots 8 down to 1 over five places: no badge beyond the fifth.
  static const int Ranked[8] = {7, 6, 5, 4, 3, 2, 1, 0};
  static const int32_t Places[5][2] = {{-18, -78}, {-40, -60}, {4, -60}, {-56, -42}, {20, -42}};
  int held[9];
  const int count = RankedSlots(org, Ranked, 8, held);
  const int32_t base = sy + BadgeBase(std::min(count, 5));
  for (int i = 0, place = count; i < count; ++i, --place)
    if (place <= 5)
      DrawMenuPicture(OrgManager->FHqPics[held[i]], sx + Places[place - 1][0], base + Places[place - 1][1], true);
  if (OwnRole && OwnRole->FGameMaster) {
    Line(left, lineY, Yellow, 200, 15, std::to_string(FId));
    lineY += 18;
  }
  std::string sect;
  SectLine(*this, false, sect);
  if (!sect.empty()) {
    Line(left, lineY, Green, 200, 15, sect);
    lineY += 18;
  }
  if (org != 0 && OrgManager) {
    const std::string name = OrgManager->GetName(OrgManager->IndexOf(int16_t(org)));
    if (!name.empty()) {
      Line(left, lineY, Red, 200, 15, name);
      lineY += 18;
    }
  }
  const std::string badge = GameSet && GameSet->ShowSkillBadges() ? GetBadgeText(FCraftBadge) : std::string();
  if (!badge.empty()) {
    Line(left, lineY, Orange, 200, 15, badge);
    lineY += 18;
  }
  const std::string nickname = GetNickname();
  if (!nickname.empty()) Line(left, lineY, colour, 200, 15, nickname);
  lineY += 18;
  Line(left, lineY, colour, 200, 15, GetName());
}
