// The speaker menu of the chat window's rows.
#include "chat/chat_colours.h"
#include "chat/notice.h"
#include "chat/spar_invite.h"
#include "chat/wb_noteform.h"
#include "frame/panel_owner.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "ui/wb_cursor.h"
#include "world/wb_man.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

// Shows a popup menu of five entries and runs the chosen one for the speaker whose id NoteForm
// holds. A press goes from MouseDown through EntryAt, which numbers entries from 1, to RunEntry
// and from there to NoteForm, OpenChatColours or InviteSpeaker. InviteSpeaker relies on RunEntry
// having checked NoteForm for null. The arrays count from 0, so entry 4 has its text at index 3.
const char* const EntryTexts[TDorv_NotePop::Entries] = {"设成拒听者", "设成好友", "设定字型颜色",
                                                        "邀请对方切磋", "复制"};
// The right end of each entry's text rectangle and its wrap width.
constexpr int32_t TextRight[TDorv_NotePop::Entries] = {87, 71, 103, 135, 135};
constexpr int32_t WrapWidth[TDorv_NotePop::Entries] = {96, 96, 128, 128, 128};
constexpr int32_t NoSparMaps[] = {1206, 2106, 2206, 2446, 2505, 3102, 4103, 4306,
                                  4385, 5102, 5202, 6460, 6461, 6462, 17108};

}  // namespace

TDorv_NotePop::TDorv_NotePop() {
  SetBounds(50, 150, 105, 109);
  FPicture = MenuPictureNumber("org009");
}

// Gives 0 when no entry is hit. With FTop at 150, entry 1 starts at y 162 and entry 2 at 180. The
// hit area is 80 pixels wide for each entry, whatever TextRight holds.
int32_t TDorv_NotePop::EntryAt(int32_t X, int32_t Y) const {
  for (int32_t i = 1; i <= Entries; ++i)
    if (MakeRect(FLeft + 7, FTop + 12 + 18 * (i - 1), FLeft + 87, FTop + 12 + 18 * i).Contains(X, Y))
      return i;
  return 0;
}

void TDorv_NotePop::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, false); }

void TDorv_NotePop::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  for (int32_t i = 0; i < Entries; ++i) {
    const int32_t x = FLeft + 7, y = FTop + 12 + 18 * i;
    const bool over = MakeRect(x, y, FLeft + TextRight[i], y + 16).Contains(Handler.FMouseX, Handler.FMouseY);
    DrawControlText(0, x, y, 0, over ? 0x07E0 : 0x0841, over ? 0xF800 : 0, WrapWidth[i], 15,
                    GB(EntryTexts[i]), true);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TDorv_NotePop::MouseDown(uint8_t, int32_t X, int32_t Y) { RunEntry(EntryAt(X, Y)); }

void TDorv_NotePop::RunEntry(int32_t Entry) {
  // Also drops the 0 that EntryAt gives for a press beside the entries.
  if (Entry < 1 || Entry > Entries || !NoteForm) return;
  // While the cursor shows an action only blocking and befriending act.
  if (MouseCursor && MouseCursor->FShape != 0 && Entry > 2) return;
  switch (Entry) {
    case 1:
      // An id of 0 or below names no speaker; entries 3 and 5 run without this test.
      if (NoteForm->FSpeakerId > 0) NoteForm->BlockSpeaker();
      break;
    case 2:
      if (NoteForm->FSpeakerId > 0) NoteForm->BefriendSpeaker();
      break;
    case 3: OpenChatColours(); break;
    case 4: InviteSpeaker(); break;
    case 5: NoteForm->CopySpeakerLine(); break;
  }
}

void TDorv_NotePop::InviteSpeaker() {
  // Without a scene the map counts as 0, which passes both map tests.
  const int32_t map = SceneCtrl ? SceneCtrl->FMapNo : 0;
  if ((map >= 1741 && map <= 1743) || map == 6457) return Notice("特殊场景不能使用此指令");
  for (const int32_t refused : NoSparMaps)
    if (map == refused) return Notice("此场景不能使用此指令");
  if (SceneCtrl && SceneCtrl->IsActionBlocked(2)) return;
  if (PanelOwners().Ask(&TPanelOwner::BlocksSparInvite)) return;
  const int32_t speaker = NoteForm->FSpeakerId;
  if (speaker <= 0) return;
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  // True only if wb_Mans exists, so the branch below uses it unchecked.
  const bool inGroup = own && own->FGroup;
  if (inGroup) {
    const Twb_Group* team = GroupManager ? GroupManager->FOwnGroup : nullptr;
    if (!team || team->FLeaderId != own->FId) return Notice("你不是队长");
    if (const Twb_Man* man = wb_Mans->GetMan(wb_Mans->IndexOf(speaker)))
      if (IsMerchantCode(man->GetFigure())) return Notice("无法与商人进行切磋");
    // A nonzero count ends here even if the player is not found, and then no invitation goes out.
    // With a count of 0 the leader falls through to the one-to-one invitation.
    if (team->FCount != 0) {
      const Twb_Player* player = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(speaker)) : nullptr;
      if (player) InviteSparByName(true, player->GetName());
      return;
    }
  }
  InviteSparOneToOne(speaker, inGroup);
}
