// Speech, emotes, shown equipment and the timed effect displays of a
// character: what the messages and the own character's actions set; the
// overlay passes draw them.
#include <cstdio>

#include "chat/notice.h"
#include "engine/wb_bounded.h"
#include "engine/wb_db.h"
#include "net/wb_commute.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "shell/wb_stage.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Valid emotes are 0 to 27; DoEmote throws for 28 and above before it reads the table.
constexpr int EmoteRows = 28;
constexpr int EmoteColumns = 9;
// The column says who acts toward whom: 0 the own man alone, 1 another alone, 2 and 3 the text
// before and after the target's name when the own man acts, 4 and 5 the same for another man, 6
// another toward the own man, 7 the own man toward himself, 8 another toward himself.
const char* const EmoteLines[EmoteRows][EmoteColumns] = {
#define EMOTE_LINES(emote, ...) __VA_ARGS__,
#include "world/emote_lines.def"
#undef EMOTE_LINES
};

// Does no range check, so the caller must have checked the row first.
const std::string& EmoteText(uint8_t Emote, int Column) { return GB(EmoteLines[Emote][Column]); }

// The shown place of a role equipment slot: 1, 3 and 6 are shown.
int ShownPlace(uint8_t Slot) {
  switch (Slot) {
    case 1: return 0;
    case 3: return 1;
    case 6: return 2;
    default: return -1;
  }
}

// The byte width of the character starting at I.
size_t CharWidth(const std::string& Text, size_t I) {
  // A lead byte with nothing after it counts as one byte, so RepairEdge, given this width, does
  // not read past the end.
  return uint8_t(Text[I]) >= 0x80 && I + 1 < Text.size() ? 2 : 1;
}

// Repairs the character of Width bytes at I in place.
void RepairEdge(std::string& Name, size_t I, size_t Width) {
  if (Width == 1) {
    if (Name[I] == '\0' || Name[I] == ' ') Name[I] = '\x0A';
  } else if (IsNameEdgeCode(2, uint8_t(Name[I]), uint8_t(Name[I + 1]), 56)) {
    Name[I] = char(0xA1);
    Name[I + 1] = char(0xB7);
  }
}

}  // namespace

void Twb_Man::Say(const std::string& Text, bool CheckLinks) {
  FSayOffsetX = -83;
  FSayOffsetY = -118;
  FSayOn = 1;
  // A new speech restarts the display time even while an older one is still shown.
  FSayTime = TickClock;
  FSayText = BracketItemLinks(Text, CheckLinks);
  // Cut after the links are bracketed, because the bracketing can change the length that
  // SpeechBytes limits.
  CutGbText(FSayText, SpeechBytes);
}

void Twb_Man::DoEmote(uint8_t Emote, int32_t TargetId) {
  char picture[16];
  // Picture names count from 1: emote 0 is "fce001", emote 27 is "fce028".
  std::snprintf(picture, sizeof picture, "fce0%02d", Emote + 1);
  FEmotePic = CachePicDB ? CachePicDB->GetPicture(picture) : -1;
  const std::string actor = GetDisplayName();
  const Twb_Man* target = TargetId != 0 && wb_Mans ? wb_Mans->FindMan(TargetId) : nullptr;
  // A target who is not on the map gets an empty name, and the line is still written without it.
  const std::string targetName = target ? target->GetDisplayName() : std::string();
  FEmoteFrames = Emote <= 15 || Emote == 22 || Emote == 25 ? 4 : 5;
  FEmoteOn = 1;
  FEmoteTime = TickClock;
  // Comes after the face is set, so an unknown emote shows its face but adds no chat line, and
  // before the first table read.
  if (Emote >= EmoteRows) throw ERangeError("emote without a row");
  const int32_t ownId = wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->FId : 0;
  std::string line;
  if (FId == ownId) {
    if (TargetId == 0)
      line = EmoteText(Emote, 0);
    else if (TargetId == FId)
      line = EmoteText(Emote, 7);
    else
      line = EmoteText(Emote, 2) + targetName + EmoteText(Emote, 3);
  } else if (TargetId == 0) {
    // The zero target is tested before ownId, which is 0 too when there is no own man.
    line = actor + EmoteText(Emote, 1);
  } else if (TargetId == ownId) {
    line = actor + EmoteText(Emote, 6);
  } else if (TargetId == FId) {
    line = actor + EmoteText(Emote, 8);
  } else {
    line = actor + EmoteText(Emote, 4) + targetName + EmoteText(Emote, 5);
    if (Emote == 4) line += targetName + GB("的肩膀都哭湿了。");
  }
  ChatLine(line, 7, -1, true);
}

void Twb_Man::SetEquipment(uint8_t Slot, uint16_t Item, uint16_t Durability, uint8_t Charges) {
  const int place = ShownPlace(Slot);
  if (place < 0) return;
  // Told before the slot is written, and for shown slots alone.
  if (StageCtrl) StageCtrl->OnEquipmentChanged(Item, 0);
  FEquip[place] = TManEquip{int16_t(Item), int16_t(Durability), Charges};
}

void Twb_Man::ClearEquipment(uint8_t Slot) {
  const int place = ShownPlace(Slot);
  if (place < 0) return;
  // The item id has to be read here, before the slot is emptied below.
  if (StageCtrl) StageCtrl->OnEquipmentChanged(uint16_t(FEquip[place].ItemId), 1);
  FEquip[place] = TManEquip{};
}

void Twb_Man::ClearAllEquipment() {
  // Unlike ClearEquipment, this does not tell the stage.
  for (TManEquip& item : FEquip) item = TManEquip{};
}

void Twb_Man::ShowSkillByItem(int32_t Item) {
  int32_t dx = 0, dy = -40, effect = 0;
  if (Item == 40304) {
    dx = -5;
    effect = 900001;
  } else if (Item == 40305) {
    dx = -1;
    dy = -35;
    effect = 900004;
  } else if (Item == 40306) {
    effect = 900005;
  } else if (Item >= 58509 && Item <= 58512) {
    // Consecutive items map to consecutive effects: 58511 gives 900011 + 2 = 900013.
    effect = 900011 + (Item - 58509);
  } else {
    return;
  }
  SetSkillShow(dx, dy, 45000, TickClock, 0, effect);
  FSkillShowOn = 1;
}

// Stores the values without switching the display on; ShowSkillByItem sets FSkillShowOn itself
// afterwards.
void Twb_Man::SetSkillShow(int32_t DX, int32_t DY, uint32_t Duration, uint32_t Start, uint8_t Mode,
                           int32_t Effect) {
  FSkillShowDX = DX;
  FSkillShowDY = DY;
  FSkillShowDuration = Duration;
  FSkillShowTime = Start;
  FSkillShowMode = Mode;
  FSkillShowId = Effect;
}

void Twb_Man::ShowDuelMarker() {
  FFightMarkOn = 1;
  FFightMarkTime = TickClock;
  FFightMarkPic = CachePicDB ? CachePicDB->GetPicture("FGT002") : -1;
}

std::string Twb_Man::RepairDisplayName(std::string Name) {
  if (Name.empty()) return Name;
  const size_t firstWidth = CharWidth(Name, 0);
  size_t last = 0;
  // The last character is found by walking from the front, since a trail byte cannot be told from
  // a single byte when read backwards. "ab " ends with last = 2.
  for (size_t i = 0; i < Name.size(); i += CharWidth(Name, i)) last = i;
  const size_t lastWidth = CharWidth(Name, last);
  RepairEdge(Name, 0, firstWidth);
  // A name of one character has last = 0 and was already repaired as the first edge.
  if (last != 0) RepairEdge(Name, last, lastWidth);
  return Name;
}

const std::string& Twb_Man::GetDisplayName() const {
  static const std::string None;
  if (!FPlayer) return None;
  // The repaired name is kept with the record and made again only when the
  // name it was made of changed.
  if (FPlayer->FPlateNameOf != FPlayer->FName) {
    FPlayer->FPlateName = RepairDisplayName(FPlayer->FName);
    FPlayer->FPlateNameOf = FPlayer->FName;
  }
  if (!(Commute && Commute->FUseMatchSocket)) return FPlayer->FPlateName;
  // The returned reference is to this member, so the next call on the same man overwrites the
  // text; a caller that keeps it must copy it, as DoEmote does.
  FMatchName = Twb_StageCtrl::ShortenName(FServerTag) + " " + FPlayer->FPlateName;
  return FMatchName;
}
