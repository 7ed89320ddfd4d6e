// The battle talk box of the scripted battles: at the bottom of the screen a
// backdrop, the speaker's portrait or figure, the speaker's name and the
// talk line's text, drawn onto the screen surface after the windows.
#include <algorithm>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "battle/battle_ids.h"
#include "engine/groleuse.h"
#include "engine/wb_db.h"
#include "scene/Mirt_EventClass.h"
#include "platform/errors.h"
#include "platform/rect.h"
#include "role/wb_role.h"
#include "shell/tables/npc_table.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

constexpr uint16_t kOwnCharacter = 38520;
constexpr int32_t kOwnPortraitText = 50475;
constexpr int32_t kTalkRows = 65;

// The name as the box shows it: a colon appended, the whole cut to 21 bytes.
std::string SpeakerName(const std::string& Name) { return (Name + ":").substr(0, 21); }

}  // namespace

// Returns false before View is touched when there is no active talk, the battle kind has none, or
// the index is past the rows. Otherwise it decodes six little-endian bytes, two of speaker and
// four of text id: bytes 29 A0 give 0xA029, speaker 41001. View.Picture is written only in the two
// NPC cases and otherwise keeps the caller's value.
bool GetTalkBoxView(TTalkBoxView& View) {
  if (!DZ || !DZ_Fight || !DZ->FTalkActive) return false;
  const TDZ_Fight& fight = *DZ_Fight;
  if (!IsTalkBattleKind(fight.FBattleKind) || fight.FTalkIndex >= kTalkRows) return false;
  const uint8_t* line = fight.FTalk[fight.FTalkIndex];
  const uint16_t speaker = uint16_t(line[0] | line[1] << 8);
  View.TextId = int32_t(uint32_t(line[2]) | uint32_t(line[3]) << 8 | uint32_t(line[4]) << 16 |
                        uint32_t(line[5]) << 24);
  // Row 0 means the speaker has no NPC record, so it must not be used as an index.
  const int32_t row = NpcIdMap[speaker];
  const TNpcRecord* npc = row ? &NpcTableA[row] : nullptr;
  // The order decides: the text id is tested before the speaker, so text 50475 shows the own
  // portrait even for a listed NPC, whose name is still used below.
  if (!npc || View.TextId == kOwnPortraitText) View.Portrait = TTalkBoxView::OwnPortrait;
  else if (speaker == kOwnCharacter) View.Portrait = TTalkBoxView::OwnFigure;
  else if (npc->Portrait > 0) View.Portrait = TTalkBoxView::NpcPortrait, View.Picture = npc->Portrait;
  else View.Portrait = TTalkBoxView::NpcCreature, View.Picture = npc->Figure;
  std::string name;
  if (!npc || npc->Id == kOwnCharacter) name = fight.FFighters1[0].FName.Str();
  else name = npc->Name.Text();
  View.Name = SpeakerName(name);
  // Ten pixels per byte of the bare name, without the colon or the cut: "Guard" has 5 bytes, so
  // its text starts at 220 + 50 = 270.
  View.TextX = 220 + 10 * int32_t(name.size());
  return true;
}

void TMyImage::DrawTalkBox() {
  TTalkBoxView view;
  if (!GetTalkBoxView(view) || !BackSurface) return;
  Surface& screen = *BackSurface;
  const TRect clip{0, 470, 120, 590};
  if (CachePicDB) {
    // A backdrop that fails to load or draw is skipped, and the portrait and text still follow.
    try {
      CachePicDB->Draw(CachePicDB->GetPicture("TalkWin1"), screen, 0, 460, true);
    } catch (const Exception&) {
    }
  }
  switch (view.Portrait) {
    case TTalkBoxView::OwnPortrait:
      if (CachePicDB && OwnRole) {
        // A gender or figure outside the portrait table shows none.
        try {
          const int32_t gender = OwnRole->FGender;
          // Gender 2 counts its figures from 127: figure 130 becomes index 3 in row 1.
          const int32_t index = OwnRole->FFigure - (gender == 2 ? 127 : 0);
          CachePicDB->Draw(CachePicDB->GetRolePicture(gender - 1, 3, index), screen, 0, 400, true);
        } catch (const Exception&) {
        }
      }
      break;
    case TTalkBoxView::OwnFigure: {
      const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
      if (!MainRole || !own || !DZ_Fight) break;
      uint16_t codes[3] = {};
      Appearance(*own, codes);
      MainRole->DrawRoleToSurface(60, 570, nullptr, uint8_t(DZ_Fight->FFighters1[0].FLook), 7, 0, 5, codes, screen,
                                  clip, 2, false);
      break;
    }
    case TTalkBoxView::NpcPortrait:
      if (CachePicDB) {
        const int32_t picture = CachePicDB->GetPicture("f" + std::to_string(view.Picture));
        if (picture >= 0) CachePicDB->Draw(picture, screen, 0, 400, true);
      }
      break;
    case TTalkBoxView::NpcCreature:
      // Picture 0 means the record has neither portrait nor figure, so nothing is drawn.
      if (MainRole && view.Picture) MainRole->DrawSpriteToSurface(60, 570, nullptr, view.Picture, 0, 0, 5, screen, clip, 2);
      break;
  }
  std::string text;
  // Without the event pack the text stays empty, but the name is still drawn.
  if (EventPack) EventPack->GetText(view.TextId, text);
  DrawBattleText(2, 220, 500, view.Name, 22, 0xFFE0);
  DrawBattleText(2, view.TextX, 500, text, 22, 0xFFE0);
}
