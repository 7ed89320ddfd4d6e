// Small services of the stage controller: the three server flag sets, the
// money buttons' position file, the champion record, name checks and the
// masking of received texts, the game-master check, the id list and the
// five entries, the equipment marker in battle, a few answer callbacks and
// the end of a captured activity.
#include <algorithm>
#include <cstring>

#include "battle/DZ_Fight_Unit.h"
#include "chat/wb_noteform.h"
#include "engine/wb_file.h"
#include "frame/wb_commandform.h"
#include "items/ComChoose.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/record_bytes.h"
#include "role/wb_role_type.h"
#include "shell/tables/staff_ids.h"
#include "shell/wb_stage.h"
#include "skills/skill_windows.h"
#include "text/ChineseCharactersConvert.h"
#include "shell/world_stage_hooks.h"
#include "ui/bounds.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_cursor.h"
#include "world/wb_man_type.h"
#include "world/wb_org.h"

namespace {

// Flag n of a set of Size bytes: byte (n - 1) div 8, bit n mod 8.
bool TestFlag(const uint8_t* Set, int32_t Size, int32_t N) {
  // Flags count from 1. Zero is a caller's error and throws, while a negative number or one past
  // the set simply reads as not set.
  if (N == 0) throw ERangeError("flag 0");
  if (N < 0 || N > Size * 8) return false;
  // Flags 1 to 7 sit in bits 1 to 7 of byte 0 and flag 8 in its bit 0; flag 9 is bit 1 of byte 1.
  // The server's sets have this layout, so it must not be straightened to (N - 1) % 8.
  return (Set[(N - 1) / 8] >> (N % 8)) & 1;
}

// Uses the same places as TestFlag, so the two must change together. A number outside the set is
// dropped without a write, and 0 throws.
void SetFlag(uint8_t* Set, int32_t Size, int32_t N, bool On) {
  if (N == 0) throw ERangeError("flag 0");
  if (N < 0 || N > Size * 8) return;
  const uint8_t bit = uint8_t(1u << (N % 8));
  uint8_t& byte = Set[(N - 1) / 8];
  byte = On ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
}

// The character id is part of the name, so each character keeps its own button places.
std::string MoneyButtonFile(int32_t OwnId) {
  return DataFolder + "prlfile\\MoneyBtn" + std::to_string(OwnId) + ".prl";
}

}  // namespace

// The sizes are in bytes: 5, 800 and 50 give flags 1-40, 1-6400 and 1-400. They must agree with
// the arrays and with the sizes in the three setters below.
bool Twb_StageCtrl::TestFlagA(int32_t N) const { return TestFlag(FFlagsA, 5, N); }
bool Twb_StageCtrl::TestFlagB(int32_t N) const { return TestFlag(FFlagsB, 800, N); }
bool Twb_StageCtrl::TestFlagC(int32_t N) const { return TestFlag(FFlagsC, 50, N); }
// Rows count only the entries whose Count is not 0; rows and entries both start at 1. With counts
// 5, 0, 3, row 2 is entry 3. A row below 1 or past the last one gives 0.
int32_t Twb_StageCtrl::WithdrawEntryOfRow(int32_t Row) const {
  for (size_t i = 0; i < FWithdrawList.size() && Row > 0; ++i)
    if (FWithdrawList[i].Count != 0 && --Row == 0) return int32_t(i + 1);
  return 0;
}

// The way back from entry to row: one more than the counted entries before it. With counts 5, 0,
// 3, entry 3 gives row 2. Empty entry 2 gives row 2 as well, the row of the next counted entry.
// The max keeps a negative Entry from becoming a huge size_t.
int32_t Twb_StageCtrl::WithdrawRowOfEntry(int32_t Entry) const {
  int32_t row = 1;
  for (size_t i = 0; i + 1 < size_t(std::max(Entry, 0)) && i < FWithdrawList.size(); ++i)
    row += FWithdrawList[i].Count != 0;
  return row;
}

void Twb_StageCtrl::SetFlagA(int32_t N, bool On) { SetFlag(FFlagsA, 5, N, On); }
void Twb_StageCtrl::SetFlagB(int32_t N, bool On) { SetFlag(FFlagsB, 800, N, On); }
void Twb_StageCtrl::SetFlagC(int32_t N, bool On) { SetFlag(FFlagsC, 50, N, On); }

// Returns the login tables to empty. The sizeof calls cover whole tables only while these fields
// are true arrays; as pointers they would clear just a few bytes. The sect names go back to having
// no storage, which SetServerSectName allocates again.
void Twb_StageCtrl::ClearLoginTables() {
  std::memset(FFlagsA, 0, sizeof FFlagsA);
  std::memset(FFlagsB, 0, sizeof FFlagsB);
  std::memset(FFlagsC, 0, sizeof FFlagsC);
  std::memset(FIdList, 0, sizeof FIdList);
  FIdCount = 0;
  std::memset(FTableEntries, 0, sizeof FTableEntries);
  std::memset(FSevenBytes, 0, sizeof FSevenBytes);
  FTables.Clear();
  FRanking.clear();
  FServerSectNames.clear();
  FOwnerArts.clear();
  FBoxRanking.clear();
  std::memset(FOwnAttrWeapons, 0, sizeof FOwnAttrWeapons);
  std::memset(FAttrWeapons, 0, sizeof FAttrWeapons);
}

void Twb_StageCtrl::CreateMoneyButtons() {
  for (int i = 0; i < 2; ++i) {
    auto button = std::make_unique<Twb_DragButton>(nullptr);
    button->FTag = i;
    // The two buttons start at X 660 and 710. These are the places that get saved when the
    // character has no file yet.
    button->SetBounds(660 + 50 * i, 5, 44, 44);
    button->FPicture = MenuPictureNumber("Btn21" + std::to_string(i + 1));
    button->OnClick = [this](int32_t Tag) { OnMoneyButton(Tag); };
    button->OnDragDrop = [this](Twb_GrBasic*, const THoveredRef&) { SaveMoneyButtons(); };
    button->FVisible = 1;
    // The handler gets a plain pointer while FMoneyButtons owns the button. Moving the unique_ptr
    // afterwards does not move the button, so the pointer stays good.
    if (MenuHandler) MenuHandler->AddForm(button.get());
    FMoneyButtons[i] = std::move(button);
  }
  // Comes after the loop because loading does nothing until both buttons exist.
  LoadMoneyButtons();
}

void Twb_StageCtrl::LoadMoneyButtons() {
  if (!FMoneyButtons[0] || !FMoneyButtons[1]) return;
  const std::string path = MoneyButtonFile(FOwnId);
  if (!Files::FileExists(path)) {
    // The first time, the file is written with the places the buttons have now.
    SaveMoneyButtons();
    return;
  }
  const std::string bytes = Files::ReadAll(path);
  // Two 8-byte records in tag order; whatever follows is not read. A place
  // is kept on the screen, whatever the file holds.
  RecordReader r(bytes);
  // A file with fewer than 16 bytes leaves the remaining button where it is.
  for (int i = 0; i < 2 && r.Has(8); ++i) {
    Twb_DragButton& button = *FMoneyButtons[i];
    const int32_t left = r.I32(), top = r.I32();
    const TPoint at = PlaceOnScreen(left, top, button.FWidth, button.FHeight);
    button.FLeft = at.X;
    button.FTop = at.Y;
  }
}

void Twb_StageCtrl::SaveMoneyButtons() {
  if (!FMoneyButtons[0] || !FMoneyButtons[1]) return;
  std::string bytes;
  RecordWriter w(bytes);
  // The order, left before top and button 0 before button 1, is the one LoadMoneyButtons reads.
  for (const auto& button : FMoneyButtons) {
    w.I32(button->FLeft);
    w.I32(button->FTop);
  }
  // Without the per-character folder the places are simply not kept.
  if (Files::DirectoryExists(DataFolder + "prlfile"))
    Files::WriteAllAtomic(MoneyButtonFile(FOwnId), bytes);
}

// The fixed word and the dirty words are compared in GBK, so with the simplified setting the text
// is converted from Big5 first. The blank check and IsNameTextAllowed get the text as it was
// given.
bool Twb_StageCtrl::IsNameAllowed(const std::string& Text) const {
  const std::string shown =
      IsSimplifiedChinese(false) ? TGBBIG5Convert::Big5ToGbk(Text) : Text;
  if (!Twb_CommandForm::IsNameWithoutBlanks(Text)) return false;
  std::string trimmed = shown;
  while (!trimmed.empty() && uint8_t(trimmed.back()) <= ' ') trimmed.pop_back();
  while (!trimmed.empty() && uint8_t(trimmed.front()) <= ' ') trimmed.erase(0, 1);
  // Only the whole trimmed name is compared; a longer name that contains the word passes this
  // line.
  if (trimmed == GB("系统")) return false;
  return IsNameTextAllowed(Text) && !HasDirtyWord(shown);
}

namespace {

// The punctuation a forbidden byte pair is shown as.
std::string MaskByteToPunctuation(uint8_t A, uint8_t B) {
  // Groups of five from 166 on; 160..165 and 246..255 are wider.
  static const char Groups[] = "#$%&()\\+<=>?/[]{";
  // Bytes below 160 keep this '$'. From 166 on, each five bytes share a sign: 166-170 give '#',
  // 171-175 give '$', and 245 reaches the sixteenth and last.
  char first = '$';
  if (A >= 160 && A <= 165) first = '!';
  if (A >= 166 && A <= 245) first = Groups[(A - 166) / 5];
  if (A >= 246) first = '}';
  static const char Second[] = "#$%&()\\+<=>?/[]{";
  // From 16 on, fifteen bytes share a sign; 255 gives index 15, the last one. The pair 0xA4 0x40
  // becomes "!&": 164 is in the '!' range and (64 - 16) / 15 is 3.
  const char second = B <= 15 ? '!' : Second[(B - 16) / 15];
  return std::string{first, second};
}

}  // namespace

// Walks the text by characters, a byte with the high bit taking the next one with it. Each byte is
// replaced by one byte, so the length stays the same, except that a lead byte at the very end
// empties the whole result.
std::string Twb_StageCtrl::MaskText(const std::string& Text) {
  std::string out;
  const size_t n = Text.size();
  for (size_t i = 0; i < n; ++i) {
    const uint8_t a = uint8_t(Text[i]);
    if (a & 0x80) {
      if (i + 1 >= n) return std::string();  // a lead byte without its pair
      const uint8_t b = uint8_t(Text[++i]);
      // The Big5 shape: a lead byte above 0xA0 and a second byte in 0x40-0x7E or 0xA1-0xFE. Pairs
      // of another shape are masked even when they are not forbidden.
      const bool big5Shaped = a > 0xA0 && ((b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE));
      if (IsForbiddenPair(a, b) || !big5Shaped)
        out += MaskByteToPunctuation(a, b);
      else
        out += Text.substr(i - 1, 2);
    } else if (a == 0 || a == ' ') {
      // Only the second sign is used, so one byte stays one byte: a zero becomes '!' and a space
      // '$'.
      out += MaskByteToPunctuation(0, a)[1];
    } else {
      out += char(a);
    }
  }
  return out;
}

std::string Twb_StageCtrl::ShortenName(const std::string& Name) {
  // Both edition flags are 1 from the start: names are cut at 5 bytes.
  return Name.substr(0, 5);
}

namespace {

constexpr int32_t ServerZones = 200, ServerSects = 140;

// The place of a zone's sect name, -1 outside zones 1-200 and sects 101-240.
int32_t ServerSectPlace(int32_t Zone, int32_t Sect) {
  if (Zone < 1 || Zone > ServerZones || Sect < 101 || Sect > 100 + ServerSects) return -1;
  // Zone 1 with sect 101 is place 0, zone 2 with sect 103 is 142, and zone 200 with sect 240 is
  // 27999, the last of the 28000.
  return (Zone - 1) * ServerSects + Sect - 101;
}

}  // namespace

// A place out of range, or a table not yet filled, gives the shared empty string. A reference into
// the table holds only until ClearLoginTables empties it.
const std::string& Twb_StageCtrl::GetServerSectName(int32_t Zone, int32_t Sect) const {
  static const std::string None;
  const int32_t place = ServerSectPlace(Zone, Sect);
  return place >= 0 && size_t(place) < FServerSectNames.size() ? FServerSectNames[size_t(place)] : None;
}

// Storage for all the places is made on the first valid name, so a session without such names
// costs nothing. Names are cut at 8 bytes, and a zone or sect out of range is ignored.
void Twb_StageCtrl::SetServerSectName(int32_t Zone, int32_t Sect, const std::string& Name) {
  const int32_t place = ServerSectPlace(Zone, Sect);
  if (place < 0) return;
  if (FServerSectNames.empty()) FServerSectNames.resize(size_t(ServerZones * ServerSects));
  FServerSectNames[size_t(place)] = Name.substr(0, 8);
}

// The own role must be a game master before any id is looked up, so for everyone else the answer
// is false whatever the id. An Id of 0 stands for the own character.
bool Twb_StageCtrl::IsGmCharacter(int32_t Id) const {
  if (!OwnRole || !OwnRoleGameMaster()) return false;
  const int32_t id = Id == 0 ? FOwnId : Id;
  for (int32_t gm : GameMasterCharacterIds)
    if (gm == id) return true;
  return false;
}

bool Twb_StageCtrl::IsIdListed(int32_t Id) const {
  // The scan ends after 200 entries even if the count says more.
  for (int32_t i = 0; i < FIdCount && i < 200; ++i)
    if (FIdList[i] == Id) return true;
  return false;
}

// The first entry with the key wins, and the key itself is the low byte of Value: an entry 5, 2, 7
// gives Value 0x0205 and Byte 7. Without a match both stay 0; key 0 meeting a cleared entry gives
// the same zeros.
void Twb_StageCtrl::FindTableEntry(uint8_t Key, uint16_t& Value, uint8_t& Byte) const {
  Value = 0;
  Byte = 0;
  for (const auto& entry : FTableEntries)
    if (entry[0] == Key) {
      Value = uint16_t(entry[0] | entry[1] << 8);
      Byte = entry[2];
      return;
    }
}

bool Twb_StageCtrl::IsBusyWindowOpen() const {
  bool busy = StudyWugon != nullptr;
  // The hook receives the study window's state as its starting value; the choose window is added
  // afterwards, so the hook has no say over it.
  WorldStageHooks().Events.BusyWindowAsked.Run(busy);
  return busy || ComChooseForm2 != nullptr;
}

void Twb_StageCtrl::OnMoneyButton(int32_t Tag) { WorldStageHooks().Events.MoneyButton.Run(Tag); }

// State 0 applies an item's effect in battle and State 1 takes it back; only 27173 has something
// to take back. The marker is kept outside battle too, while the move range is touched only during
// a fight.
void Twb_StageCtrl::OnEquipmentChanged(uint16_t Item, uint8_t State) {
  // A fraction below 0.1 added to the own fighter's walking range.
  const auto fraction = [] { return static_cast<long double>(Random(1000)) / 10000; };
  if (State == 0) {
    if (Item == 27173) {
      FEquipMarker = 1;
      if (DZ_Fight) {
        // Saved before the halving, as State 1 could not work it out again: 7 and 6 both halve to
        // 3.
        FSavedActionByte = DZ_Fight->FFighters1[0].FMoveRange;
        FHasSavedActionByte = 1;
        // A range of 1 would halve to 0, so it is left as it is. A range of 7 becomes 3, with an
        // action value from 3 to just under 3.1.
        if (DZ_Fight->FFighters1[0].FMoveRange > 1) {
          DZ_Fight->FFighters1[0].FMoveRange = uint8_t(DZ_Fight->FFighters1[0].FMoveRange / 2);
          DZ_Fight->FActionValue = DZ_Fight->FFighters1[0].FMoveRange + fraction();
        }
      }
    }
    static const struct {
      uint16_t First, Last;
    } Rebuilding[] = {{11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099},
                      {15119, 15123}, {15901, 15906}, {18120, 18124}};
    // Both ends of a range belong to it, and no two ranges overlap, so the commands are rebuilt at
    // most once per change.
    for (const auto& range : Rebuilding)
      if (Item >= range.First && Item <= range.Last && DZ_Fight) {
        DZ_Fight->BuildSkillCommandLists();
        DZ_Fight->SetupCommandButtons();  // commands 30-33 follow the weapon in hand
      }
  } else if (State == 1 && Item == 27173) {
    FEquipMarker = 0;
    if (DZ_Fight && FHasSavedActionByte) {
      DZ_Fight->FFighters1[0].FMoveRange = FSavedActionByte;
      DZ_Fight->FActionValue = FSavedActionByte + fraction();
    }
    // Dropped even when no fight is running, so a range saved in one battle is not put back in a
    // later one.
    FHasSavedActionByte = 0;
  }
}

// The answer is a single byte, 1 for OK and 2 for a refusal; the number passed along with it is
// not sent.
void Twb_StageCtrl::OnAnswerA3Sub10(bool OK, int32_t) {
  if (MsgSender) MsgSender->SendFamilyA3(10, std::string(1, OK ? '\x01' : '\x02'));
}

void Twb_StageCtrl::OnAnswerA3Sub12(bool OK, int32_t) {
  if (MsgSender) MsgSender->SendFamilyA3(12, std::string(1, OK ? '\x01' : '\x02'));
}

void Twb_StageCtrl::OnMonthlyRentAnswer(bool OK, int32_t Amount) {
  if (!OK) return;
  // The negative case stands first because the cast would turn -1 into 4294967295, which the money
  // could hardly reach. Without a role, an amount of 0 or more counts as not affordable. The
  // amount itself is not sent.
  if (Amount < 0 || (OwnRole && OwnRoleMoney() >= uint32_t(Amount))) {
    if (MsgSender) MsgSender->SendService28(std::string(1, '\x01'));
  } else if (NoteForm) {
    NoteForm->AddNotice(GB("你的金钱不足 缴月租费失败"), 0);
  }
}

void Twb_StageCtrl::ClearResumeActivity() {
  FReconnect.ActivityKind = 0;
  // A whole new value is assigned, so no field of the ended activity survives.
  FResume = TResumeActivity();
}

void Twb_StageCtrl::InstallScreenCursor(int32_t Number, const std::string& File, bool Locked) {
  // The file is noted even while there is no cursor object to change.
  FScreenCursors[Number] = File;
  if (!MouseCursor) return;
  MouseCursor->SetShape(Number);
  MouseCursor->SetLocked(Locked);
}

void Twb_RankUnion::Read(const std::string& Body) {
  RecordReader r(Body);
  FPlayerId = r.I32();
  // An id of 0 or less means an empty record: nothing after it is read, so such a body may end
  // there, and the old fields are cleared.
  if (FPlayerId <= 0) {
    FOrgId = 0;
    FState = 0;
    FName.clear();
    FOrgName.clear();
    return;
  }
  FOrgId = r.I32();
  FState = r.U8();
  // The length byte decides how much is read; the cut to 16 bytes comes after that and does not
  // shift the reader.
  FName = r.Text(r.U8()).substr(0, 16);
  // Cleared first, so an organization the manager does not know leaves no name instead of the one
  // from the previous record.
  FOrgName.clear();
  if (FOrgId != 0 && OrgManager) {
    const int index = OrgManager->IndexOf(FOrgId);
    if (index >= 0) FOrgName = OrgManager->GetName(index);
  }
}
