// The command buttons: captions, which are shown in this battle, and their
// screen positions from the per-character file or the two shared files.
#include <cstdlib>

#include "battle/DZ_Fight_Unit.h"
#include "battle/battle_ids.h"
#include "engine/wb_file.h"
#include "frame/wb_controlform.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/message_box.h"
#include "platform/record_bytes.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "ui/bounds.h"

namespace {

// Slot 0 is the owner record, so the real buttons are 1 to 34. The caption table, the reader and
// the writer share this count and must change together.
constexpr int32_t kButtonRecords = 35;

// The macro drops No, so a caption's index is simply its place in the .def list. The empty string
// takes index 0 so that the first entry lands on command 1; an entry out of order would shift the
// captions after it.
const char* const kCommandNames[kButtonRecords] = {
    "",
#define BATTLE_COMMAND(No, Caption) Caption,
#include "battle/battle_commands.def"
#undef BATTLE_COMMAND
};

// The sect-skill point bar, 302 x 26; every other button is a round one of
// 48 x 48.
constexpr int32_t kBarCommand = 26, kBarWidth = 302, kBarHeight = 26, kButtonSide = 48;

const char kButtonFile[] = "FightDat\\Button.dat";
const char kDefineFile[] = "FightDat\\BtDefine.dat";

void Show(TableStructure* Buttons, std::initializer_list<int> Commands, uint8_t Shown) {
  for (int c : Commands) Buttons[c].FShown = Shown;
}

void ShowRange(TableStructure* Buttons, int First, int Last, uint8_t Shown) {
  for (int c = First; c <= Last; ++c) Buttons[c].FShown = Shown;
}

// The rules of command I alone (step 2).
uint8_t ShownByCommand(const TDZ_Fight& Fight, int I) {
  const uint16_t scene = SceneNumber();
  switch (I) {
    case 4:
      // CheckCommand refuses command 4 in the same scenes, so the two conditions must stay alike.
      // Scene 1716 is not among them and keeps the button.
      return !(Fight.FBattleKind == 10 &&
               ((scene >= 1706 && scene <= 1715) || scene == 1717 || scene == 1718));
    case 8: case 11: case 21: case 22: case 23: case 24: case 25: case 26:
      return 0;
    case 27:
      // The button shows exactly when the command's own art test lets it act.
      return Fight.HasSpecialArt();
    case 28: case 29:
      return scene == 1750 || scene == 1751;
    case 30: case 31: case 32: case 33:
      // Commands 30 to 33 become 1 to 4, the range that IsSpecialCommandUsable accepts.
      return Fight.IsSpecialCommandUsable(I - 29);
    case 34:
      return Fight.FBattleKind == 26;
    default:
      return 1;
  }
}

// The rules of the battle kind (step 3).
void ApplyKindRules(const TDZ_Fight& Fight, TableStructure* B) {
  const uint16_t scene = SceneNumber();
  const uint8_t role = Fight.FFighters1[0].FSpecialRole;
  // These cases run after the single-command rules and overwrite their result. They hide buttons,
  // except for button 10 in kind 13, which can be shown again.
  switch (Fight.FBattleKind) {
    case 5:
      if (role == 1 || role == 2) {
        Show(B, {2, 27}, 0);
        ShowRange(B, 4, 9, 0);
        ShowRange(B, 11, 13, 0);
        ShowRange(B, 15, 21, 0);
      }
      break;
    case 6:
      if (scene == 64) Show(B, {1, 4, 5, 18, 19}, 0);
      break;
    case 11:
    case 13:
      Show(B, {5, 7, 8, 27}, 0);
      ShowRange(B, 10, 13, 0);
      ShowRange(B, 15, 21, 0);
      // Kind 13 outside maps 9601 to 9605 departs from kind 11. On map 9700 button 10, hidden two
      // lines earlier, comes back and button 4 goes; on map 9603 it is the other way round.
      if (Fight.FBattleKind == 13 && !(Fight.FMapId >= 9601 && Fight.FMapId <= 9605)) {
        B[10].FShown = 1;
        Show(B, {4, 6, 28}, 0);
        ShowRange(B, 22, 26, 0);
      }
      break;
    case 12:
      if (scene == 2807) Show(B, {4, 5, 6, 9, 10}, 0);
      break;
    case 14:
      if (Fight.FMapId == 211400) {
        ShowRange(B, 2, 13, 0);
        ShowRange(B, 15, 21, 0);
        B[27].FShown = 0;
        // The range starts at 1, so the lock also takes buttons 1 and 14, which the map rule above
        // leaves alone. Without a ControlForm the map counts as unlocked.
        if (ControlForm && ControlForm->FCommandLock) ShowRange(B, 1, 34, 0);
      }
      break;
    case 15:
      ShowRange(B, 5, 9, 0);
      ShowRange(B, 11, 13, 0);
      ShowRange(B, 15, 21, 0);
      B[27].FShown = 0;
      break;
    case 25:
      Show(B, {4, 5, 6}, 0);
      break;
    case 32:
      if (scene == 2807) Show(B, {4, 5, 18, 19}, 0);
      break;
    default:
      break;
  }
}

// The defaults of buttons 22..26 when 22..25 hold no positions.
void GroupDefaults(TableStructure* B, int32_t OwnId, bool OrOwnId) {
  bool zeros = true, ids = true;
  // The four lefts must all be 0, or with OrOwnId all equal the own id, before anything is
  // replaced. One button placed elsewhere keeps the whole group as it was read, button 26
  // included.
  for (int c = 22; c <= 25; ++c) {
    zeros = zeros && B[c].FLeft == 0;
    ids = ids && B[c].FLeft == OwnId;
  }
  if (!zeros && !(OrOwnId && ids)) return;
  for (int k = 0; k < 4; ++k) {
    B[22 + k].FLeft = 30 + 40 * k;
    B[22 + k].FTop = 400;
  }
  B[26].FLeft = 15;
  B[26].FTop = 440;
}

}  // namespace

// Without a scene controller the number is 0, which matches none of the scene rules here.
uint16_t SceneNumber() { return SceneCtrl ? SceneCtrl->FMapNo : 0; }

std::string ButtonFileName(int32_t CharacterId) {
  return "prlfile\\Btn" + std::to_string(CharacterId) + ".prl";
}

// True means the bytes ended on a record boundary or record 0 named another owner, so it does not
// prove that places were loaded. False means a cut record or a 36th one; whatever was stored
// before that stays in Buttons.
bool ReadButtonRecords(const std::string& Bytes, TableStructure (&Buttons)[35], bool CheckOwner,
                       int32_t OwnerId) {
  RecordReader reader(Bytes);
  for (int32_t n = 0; reader.Remaining() > 0; ++n) {
    // A 36th record ends the reading as a read error would.
    if (n >= kButtonRecords) return false;
    if (!reader.Has(4)) return false;
    Buttons[n].FLeft = reader.I32();
    if (!reader.Has(4)) return false;
    Buttons[n].FTop = reader.I32();
    // Record 0 is already stored at this point, so the foreign id stays in Buttons[0].FLeft.
    // LoadButtonPositions looks at that field to decide whether the define file is needed.
    if (n == 0 && CheckOwner && Buttons[0].FLeft != OwnerId) return true;
    // Record 0 names the owner; the others are places, kept on the screen
    // whatever the file holds.
    if (n > 0) {
      const bool bar = n == kBarCommand;
      const TPoint at = PlaceOnScreen(Buttons[n].FLeft, Buttons[n].FTop, bar ? kBarWidth : kButtonSide,
                                      bar ? kBarHeight : kButtonSide);
      Buttons[n].FLeft = at.X;
      Buttons[n].FTop = at.Y;
    }
  }
  return true;
}

// The order matters: ShownByCommand sets FShown for each button, ApplyKindRules then overrides it,
// and the positions come last without touching it. Calling this again discards any FShown set by
// hand, and it may write the character's file.
void TDZ_Fight::SetupCommandButtons() {
  for (int i = 1; i < kButtonRecords; ++i) {
    TableStructure& button = FButtons[i];
    button.FShown = 1;
    button.FPressed = 0;
    const bool siege = FBattleKind == 15 && i >= 2 && i <= 4;
    static const char* const kSiegeNames[3] = {"撞击城墙(A)", "放置炸弹(S)", "引爆(T)"};
    button.FCaption.Set(GB(siege ? kSiegeNames[i - 2] : kCommandNames[i]));
    button.FShown = ShownByCommand(*this, i);
  }
  ApplyKindRules(*this, FButtons);
  LoadButtonPositions();
}

// The own file is tried first, or Button.dat when there is none. BtDefine.dat then replaces the
// places unless record 0 named this character.
void TDZ_Fight::LoadButtonPositions() {
  const int32_t ownId = OwnCharacterId();
  const std::string own = DataFolder + ButtonFileName(ownId);
  const bool ownExists = Files::FileExists(own);
  const std::string path = ownExists ? own : DataFolder + kButtonFile;
  if (Files::FileExists(path)) {
    try {
      ReadButtonRecords(Files::ReadAll(path), FButtons, true, ownId);
    } catch (const std::exception&) {
      // An unreadable file keeps what was read before it.
    }
    // This stands after the try block, so the defaults also apply when the read threw.
    GroupDefaults(FButtons, ownId, true);
  }
  const std::string define = DataFolder + kDefineFile;
  if (FButtons[0].FLeft != ownId && Files::FileExists(define)) {
    // The flag stays false when ReadAll throws, so an unreadable file and a malformed one give the
    // same message. Loading goes on with the defaults in both cases.
    bool clean = false;
    try {
      clean = ReadButtonRecords(Files::ReadAll(define), FButtons, false, 0);
    } catch (const std::exception&) {
    }
    if (!clean) ShowMessage("BtDefine.dat Error");
    GroupDefaults(FButtons, ownId, false);
    // A left of 0 alone marks a place as unset; the top is not looked at.
    if (FButtons[34].FLeft == 0) {
      FButtons[34].FLeft = 700;
      FButtons[34].FTop = 370;
    }
    for (int k = 0; k < 4; ++k)
      if (FButtons[30 + k].FLeft == 0) {
        FButtons[30 + k].FLeft = 50 + 44 * k;
        FButtons[30 + k].FTop = 15;
      }
  }
  // A file that exists but names another owner is not replaced here; it stays until a drag is
  // released.
  if (!ownExists) SaveButtonPositions();
}

// Works on the global DZ_Fight and does nothing without one. Record 0 takes the first fighter's id
// instead of FButtons[0].FLeft, which may still hold a shared file's number. That id must equal
// OwnCharacterId(), or the next load rejects the file.
void SaveButtonPositions() {
  if (!DZ_Fight) return;
  const TDZ_Fight& fight = *DZ_Fight;
  std::string bytes;
  RecordWriter writer(bytes);
  for (int32_t n = 0; n < kButtonRecords; ++n) {
    const int32_t left = n == 0 ? fight.FFighters1[0].FId : fight.FButtons[n].FLeft;
    writer.I32(left);
    writer.I32(fight.FButtons[n].FTop);
  }
  try {
    Files::ForceDirectories(DataFolder + "prlfile");
    Files::WriteAllAtomic(DataFolder + ButtonFileName(OwnCharacterId()), bytes);
  } catch (const std::exception&) {
    // A folder that cannot be written keeps the positions for this battle.
  }
}

// --- The command menu under the mouse ------------------------------------

namespace {

constexpr int32_t kDragFloor = 500;  // a dragged button stays above this y

}  // namespace

// Tests geometry only, with the edges outside; whether the button is shown is left to
// FindButtonAt.
bool TDZ_Fight::HitButton(int32_t N) const {
  if (N < 0 || N > 34) return false;
  const TableStructure& b = FButtons[N];
  if (N == kBarCommand)
    return b.FLeft < FMouseX && FMouseX < b.FLeft + kBarWidth && b.FTop < FMouseY && FMouseY < b.FTop + kBarHeight;
  // The 64-bit type keeps the squares from overflowing for far-off coordinates. The 24 is half the
  // button side, so it serves as both the centre offset and the radius.
  const int64_t dx = int64_t(FMouseX) - (int64_t(b.FLeft) + 24);
  const int64_t dy = int64_t(FMouseY) - (int64_t(b.FTop) + 24);
  return dx * dx + dy * dy < 24 * 24;
}

// Where shown buttons overlap, the lowest number wins; 0 means none.
int32_t TDZ_Fight::FindButtonAt() const {
  for (int32_t n = 1; n <= 34; ++n)
    if (FButtons[n].FShown && HitButton(n)) return n;
  return 0;
}

// Needs the offsets that PlaceChoiceList set for the current command. Rows are 20 high and open at
// both ends: with the list top at 100, row 1 covers y 116 to 134, and y 135 belongs to no row.
int32_t TDZ_Fight::FindChoiceAt() const {
  const uint8_t command = FCmd.FCommand;
  if (command > 34) return 0;
  const TableStructure& b = FButtons[command];
  const int32_t left = b.FLeft + FCmd.FListLeftOffset, top = b.FTop + FCmd.FListTopOffset;
  if (!(left + 15 < FMouseX && FMouseX < left + 150)) return 0;
  for (int32_t i = 1; i <= 16 && i <= b.FChoiceCount; ++i)
    if (top + 15 + (i - 1) * 20 < FMouseY && FMouseY < top + 15 + i * 20) return i;
  return 0;
}

// A left of 630 leaves exactly 170 and the list stays; 631 leaves 169 and shifts it by 150.
// Likewise a top of 260 stays and 261 moves it up by 200.
void TDZ_Fight::PlaceChoiceList() {
  const uint8_t command = FCmd.FCommand;
  if (command > 34) return;
  const TableStructure& b = FButtons[command];
  FCmd.FListLeftOffset = 800 - b.FLeft < 170 ? -150 : 0;
  FCmd.FListTopOffset = 480 - b.FTop < 220 ? -200 : 0;
}

// The button is looked up again at the stored mouse position; X and Y only place it. Pressing at
// or below the floor starts the drag but leaves the button where it was.
void TDZ_Fight::StartButtonDrag(int32_t X, int32_t Y) {
  if (!FCmd.FMenuOpen || FCmd.FMenuLevel != 1 || !FCmd.FHoverButton) return;
  FDraggedButton = uint8_t(FindButtonAt());
  if (!FDraggedButton) return;
  FDraggingButton = 1;
  if (Y < kDragFloor) {
    FButtons[FDraggedButton].FLeft = X - 24;
    FButtons[FDraggedButton].FTop = Y - 24;
  }
}

void TDZ_Fight::MouseMove(int32_t X, int32_t Y) {
  if (X != FMouseX || Y != FMouseY) {
    // The position must be stored before FindButtonAt runs, because HitButton reads these fields
    // and not X and Y.
    FMouseX = X;
    FMouseY = Y;
    if (FCmd.FMenuLevel == 1) FCmd.FHoverButton = uint8_t(FindButtonAt());
    if (std::abs(FHoverMarkX - X) > 15 || std::abs(FHoverMarkY - Y) > 15) UpdateHover();
  }
  if (FDraggingButton && Y < kDragFloor && FDraggedButton <= 34) {
    FButtons[FDraggedButton].FLeft = X - 24;
    FButtons[FDraggedButton].FTop = Y - 24;
  }
}

void TDZ_Fight::MouseUp() {
  FMouseDown = 0;
  if (FDraggingButton) {
    FDraggingButton = 0;
    SaveButtonPositions();
  }
  const uint8_t kind = FBattleKind;
  // In these five kinds FDecisionDue keeps whatever value it had.
  if (kind != 5 && kind != 7 && kind != 11 && kind != 13 && kind != 15) FDecisionDue = 1;
}
