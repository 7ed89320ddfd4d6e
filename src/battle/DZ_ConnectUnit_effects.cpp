// The effects over fighters: the event message (239) with its floating
// texts, effect slots, notices, turns and horse events, and the joint
// martial-art light (229).
#include <string>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/battle_ids.h"
#include "chat/notice.h"
#include "engine/wb_range.h"
#include "platform/gb_text.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/kungfu/ZOV_PureShow.h"

namespace {

// The text of an event kind (0: the miss text), empty for kinds without one.
const char* EventText(int32_t Kind) {
  // The cases come from the included table, one for each of its entries, so a new text is added
  // there and not here.
  switch (Kind) {
#define BATTLE_EVENT_TEXT(K, Text) \
  case K:                          \
    return Text;
#include "battle/battle_event_texts.def"
#undef BATTLE_EVENT_TEXT
    default: return "";
  }
}

// The text is that of kind 0, whichever of the kinds 1 to 19 led here.
void ShowMiss(Human& F) {
  F.FMissText.Set(GB(EventText(0)));
  F.FMissShown = 1;
  F.FMissX = F.FHomeX + 110;
  F.FMissY = F.FHomeY - 12;
}

// A template on the text's capacity, so that labels of different lengths can share it. Px and Py
// are final positions; the caller has already added its offsets.
template <int N>
void ShowText(TShortText<N>& Text, uint8_t& Shown, int32_t& X, int32_t& Y, const std::string& Value, int32_t Px,
              int32_t Py) {
  Text.Set(Value);
  Shown = 1;
  X = Px;
  Y = Py;
}

// Text, notice and effect slot are chosen by separate tests, so one kind can pass several: 17
// shows the miss text and fills FEffectA, and 45 gives a notice and fills FEffectE.
void CampOneEvent(TDZ_Fight& Fight, Human& F, int32_t Index, int32_t Kind, const std::string& Body) {
  const int32_t x = F.FHomeX, y = F.FHomeY;
  if (InRange(Kind, 1, 19)) ShowMiss(F);
  else if (Kind == 47)
    ShowText(F.FTwoHandText, F.FTwoHandShown, F.FTwoHandX, F.FTwoHandY, GB(EventText(47)), x + 100, y + 30);
  else if (InRange(Kind, 48, 58))
    ShowText(F.FSpecialArtText, F.FSpecialArtShown, F.FSpecialArtX, F.FSpecialArtY, GB(EventText(Kind)),
             x + 120, y + 30);
  else if (Kind == 70 || InRange(Kind, 74, 84))
    ShowText(F.FArtLabel, F.FArtLabelShown, F.FArtLabelX, F.FArtLabelY, GB(EventText(Kind)), x + 110, y - 12);
  else if (Kind == 71 || Kind == 72)
    ShowText(F.FArtLabel2, F.FArtLabel2Shown, F.FArtLabel2X, F.FArtLabel2Y, GB(EventText(Kind)), x + 120, y);
  if (InRange(Kind, 44, 46)) Notice(GB(EventText(Kind)), 2);
  if (Kind == 17 || Kind == 19 || InRange(Kind, 21, 33) || InRange(Kind, 59, 62)) F.FEffectA = uint8_t(Kind);
  else if (Kind == 18) F.FEffectB = uint8_t(Kind);
  else if (Kind == 20) {
    F.FHitMark = uint8_t(Kind);
    // The phase restarts with each such event, even if the mark is still set.
    F.FHitMarkPhase = 0;
  } else if (InRange(Kind, 34, 46) || Kind == 73) F.FEffectE = uint8_t(Kind);
  // Called for every kind, also those that set no text or effect above.
  Fight.FaceFighterToward(0, Kind, Index, Body);
}

void CampTwoEvent(TDZ_Fight& Fight, Human& F, int32_t Index, int32_t Kind, const std::string& Body) {
  // Camp two shows no text besides this one and raises no notices here.
  if (InRange(Kind, 1, 19)) ShowMiss(F);
  // The slots differ from camp one's: kind 19 goes to FEffectC here but to FEffectA there.
  if (Kind == 17) F.FEffectA = uint8_t(Kind);
  else if (Kind == 18) F.FEffectB = uint8_t(Kind);
  else if (Kind == 19) F.FEffectC = uint8_t(Kind);
  else if (Kind == 20) {
    F.FHitMark = uint8_t(Kind);
    F.FHitMarkPhase = 0;
  }
  Fight.FaceFighterToward(1, Kind, Index, Body);
  Fight.HandleHorseCapture(Kind, Index);
}

}  // namespace

void DZOnEvents(TDZ_Fight& Fight, const std::string& Body) {
  for (size_t e = 0; e < Body.size() / 5; ++e) {
    const int32_t id = DZReadInt32(DZField(Body, 5 * e, 4));
    const uint8_t kind = DZReadByte(Body, 5 * e + 4);
    // Kind 0 is the key of the miss text and not an event, so such an entry is skipped before the
    // fighter is looked up.
    if (kind == 0) continue;
    int32_t camp = 0;
    Human* f = DZFindFighter(Fight, id, camp);
    if (!f) continue;
    // The index is the distance from the start of the camp's own array, so camp must be the one
    // that the lookup reported for this pointer.
    if (camp == 1) CampOneEvent(Fight, *f, int32_t(f - Fight.FFighters1), kind, Body);
    else CampTwoEvent(Fight, *f, int32_t(f - Fight.FFighters2), kind, Body);
  }
}

void DZOnJointArt(TDZ_Fight& Fight, const std::string& Body) {
  const int32_t id = DZReadInt32(DZField(Body, 0, 4));
  if (id >= kFirstCampTwoId) return;
  int32_t camp = 0;
  Human* f = DZFindFighter(Fight, id, camp);
  if (!f) return;
  // Created and started at the first joint art only; later messages reuse the same object.
  if (!CooperateLight) {
    CooperateLight = std::make_unique<TZOV_CooperateLight>();
    CooperateLight->Start(0);
  }
  const int32_t art = DZReadWord16(DZField(Body, 4, 2));
  // Art 305 is stored as 30501, so the art number is the value divided by 100.
  f->FShownArt = art * 100 + 1;
  // Without a manager the name is set to empty, so that of an earlier art does not remain.
  f->FShownArtName.Set(KFManager ? KFManager->GetKFName(art) : std::string());
  f->FShownArtA = DZReadByte(Body, 6);
  f->FShownArtB = DZReadByte(Body, 7);
}
