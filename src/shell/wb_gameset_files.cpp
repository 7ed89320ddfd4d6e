// The settings' files under "prlfile\": the settings file itself and its
// companions (block and friend lists, death and killer notes, the carried
// text list, the chosen music piece and the control panel's state).
#include <algorithm>
#include <cstdio>

#include "chat/chat_list_files.h"
#include "engine/wb_bounded.h"
#include "engine/wb_file.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysbutton.h"
#include "net/wb_commute.h"
#include "platform/ascii_text.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/record_bytes.h"
#include "role/wb_role_type.h"
#include "scene/b_MusicCtrl.h"
#include "shell/wb_gameset.h"
#include "shell/wb_gameset_tables.h"
#include "shell/wb_stage.h"
#include "world/wb_player.h"

namespace {

constexpr size_t SettingsBlockSize = 492;  // everything before the resource flags
constexpr size_t FlagsAtoD = 200;
constexpr size_t FlagsEtoH = 400;
constexpr size_t NoteSize = Twb_GameSet::NoteBytes + 1;  // a length byte and the text
constexpr size_t BlockRecordSize = 21;

// Pads with leading zeros to at least Width characters: Digits(123, 10) gives "0000000123". A
// longer number is not cut.
std::string Digits(int32_t Id, int Width) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*d", Width, Id);
  return text;
}

// Id 0 stands in while there is no own character, so file names can still be built.
int32_t OwnId() { return OwnRole ? OwnRoleId() : 0; }

// The lines of a text file, split at CR LF, LF or CR.
std::vector<std::string> ReadLines(const std::string& Path) {
  return Files::SplitTextLines(Files::ReadAll(Path));
}

// Each line gets its own CR LF, the last one too, and an empty list gives an empty text.
std::string JoinLines(const std::vector<std::string>& Lines) {
  std::string text;
  for (const std::string& line : Lines) text += line + "\r\n";
  return text;
}

// A file of a u16 count and records of RecordSize bytes: Each is called for
// the records the count declares, as far as the file holds them.
template <typename Each>
void ReadCountedFile(const std::string& Path, size_t RecordSize, Each each) {
  const std::string data = Files::ReadAll(Path);
  // Fewer than 2 bytes cannot hold the count, so such a file has no records and Each is not
  // called.
  if (data.size() < 2) return;
  RecordReader file(data);
  const size_t count = std::min<size_t>(file.U16(), file.Remaining() / RecordSize);
  const auto* records = reinterpret_cast<const uint8_t*>(data.data()) + file.Position();
  for (size_t i = 0; i < count; ++i) each(records + i * RecordSize);
}

// Death and killer notes: stored newest first, kept oldest first.
void LoadNotes(const std::string& Path, std::vector<std::string>& List) {
  // A missing file leaves List as it is; Load has cleared it beforehand.
  if (!Files::FileExists(Path)) return;
  // The notes are gathered apart from List, so an exception in mid-file adds nothing to it.
  std::vector<std::string> read;
  ReadCountedFile(Path, NoteSize, [&read](const uint8_t* bytes) {
    TShortString<Twb_GameSet::NoteBytes> note;
    RecordReader(bytes, NoteSize).Str(note);
    read.push_back(note.Text());
  });
  // Reverses the file's order: records "death 70", "death 69", "death 68" are appended as 68, 69,
  // 70, which puts the newest at the back.
  List.insert(List.end(), read.rbegin(), read.rend());
  TrimOldest(List, Twb_GameSet::MaxNotes);
}

// Replaces the note file with the newest MaxNotes entries of List, in the reversed order that
// LoadNotes undoes. An old file that cannot be deleted raises, which also ends the Save that
// called this.
void SaveNotes(const std::string& Path, const std::vector<std::string>& List) {
  if (Files::FileExists(Path) && !Files::DeleteFile(Path))
    throw EInOutError("cannot delete " + Files::ShownPath(Path));
  // The old file is already gone here, so an empty list leaves no file and the next load finds no
  // notes.
  if (List.empty()) return;
  // With 70 entries and a limit of 50, count is 50: the loop writes index 69 first and index 20
  // last, and the 20 oldest entries are left out.
  const size_t count = std::min<size_t>(List.size(), Twb_GameSet::MaxNotes);
  std::string data;
  RecordWriter w(data);
  w.U16(static_cast<uint16_t>(count));
  for (size_t i = 0; i < count; ++i) {
    TShortString<Twb_GameSet::NoteBytes> note;
    note.Assign(List[List.size() - 1 - i]);
    w.Str(note);
  }
  Files::WriteAllAtomic(Path, data);
}

// Whether a friend may stand on the list: unknown to the player directory, or
// known with an id above the reserved range.
bool FriendAllowed(const std::string& Name, int32_t& KnownId) {
  // Set before the early returns, so a name that is not in the directory reports id 0 to the
  // caller.
  KnownId = 0;
  if (!PlayerManager) return true;
  const Twb_Player* player = PlayerManager->GetPlayer(PlayerManager->IndexOfName(Name));
  if (!player) return true;
  // The id is reported even when the answer is no. Id 300 is still refused and 301 is the first
  // one allowed.
  KnownId = player->FId;
  return player->FId > 300;
}

}  // namespace

// Gives the folder with its closing backslash, so callers can append a bare file name. Without the
// folder the result is empty, and the same names then refer to the working folder.
std::string GameSetFolder() {
  const std::string folder = DataFolder + "prlfile";
  return Files::DirectoryExists(folder) ? folder + "\\" : std::string();
}

// The line is cut to the NoteBytes one file record can hold before it goes on the list, and the
// list is kept within MaxNotes, the same limits LoadNotes and SaveNotes use.
void Twb_GameSet::AddNote(std::vector<std::string>& List, const std::string& Line) {
  PushBounded(List, std::string(GbPrefix(Line, NoteBytes)), MaxNotes);
}

// Fills FBlockIds with ids as decimal text. The record file wins: the text file is looked at only
// when there is no .stp file.
void Twb_GameSet::LoadBlockList() {
  FBlockIds.clear();
  const std::string folder = GameSetFolder();
  // Ten digits here and eleven for the friend list keep the two apart, which matters for the .txt
  // forms: id 123 gives "hox0000000123.txt" here and "hox00000000123.txt" there.
  const std::string stp = folder + "hox" + Digits(OwnId(), 10) + ".stp";
  const std::string txt = folder + "hox" + Digits(OwnId(), 10) + ".txt";
  try {
    if (Files::FileExists(stp)) {
      ReadCountedFile(stp, BlockRecordSize, [this](const uint8_t* bytes) {
        // Only the int32 at the start of the 21-byte record is used, and it may be negative.
        FBlockIds.push_back(std::to_string(RecordReader(bytes, BlockRecordSize).I32()));
      });
    } else if (Files::FileExists(txt)) {
      for (const std::string& line : ReadLines(txt)) {
        // The id is what stands before the first star, so "34*two*x" gives "34"; a line without a
        // star is skipped.
        const size_t star = line.find('*');
        if (Trim(line).empty() || star == std::string::npos) continue;
        FBlockIds.push_back(line.substr(0, star));
      }
    }
  } catch (const Exception&) {
    // A damaged list ends the reading; what was read stays.
  }
}

// Fills three lists that run in parallel: index i of the marks, names and ids is one friend. An
// entry must therefore pass its checks before the first push, and all three pushes belong
// together.
void Twb_GameSet::LoadFriendList() {
  FFriendMarks.clear();
  FFriendNames.clear();
  FFriendIds.clear();
  const std::string folder = GameSetFolder();
  const std::string frd = folder + "hox" + Digits(OwnId(), 11) + ".frd";
  const std::string txt = folder + "hox" + Digits(OwnId(), 11) + ".txt";
  try {
    if (Files::FileExists(frd)) {
      ReadCountedFile(frd, FriendRecordSize, [this](const uint8_t* bytes) {
        RecordReader r(bytes, FriendRecordSize);
        TShortString<2> tag;
        TShortString<16> name;
        r.Str(tag);
        r.Str(name);
        // The id shown is the one in the record. The directory's id, put in known, serves only the
        // check in FriendAllowed.
        const int32_t id = r.I32();
        int32_t known = 0;
        // The length test stands first because the length byte in the file can claim more than the
        // 16 characters of the field; the text of such a name is then not taken.
        if (name.Length() > 16 || Trim(name.Text()).empty() || !FriendAllowed(name.Text(), known))
          return;
        FFriendMarks.push_back(tag.Text());
        FFriendNames.push_back(Twb_StageCtrl::MaskText(name.Text()));
        FFriendIds.push_back(std::to_string(id));
      });
    } else if (Files::FileExists(txt)) {
      for (const std::string& line : ReadLines(txt)) {
        const std::string name = Trim(line);
        int32_t known = 0;
        // The text file declares no count, so the cap is tested here. Refused lines do not use up
        // a place.
        if (FFriendNames.size() >= MaxFriends) break;
        if (name.empty() || name.size() > 16 || !FriendAllowed(name, known)) continue;
        // The text form carries neither mark nor id: the mark becomes "__" and the id comes from
        // the player directory, "0" for a name it does not know.
        FFriendMarks.push_back("__");
        FFriendNames.push_back(name);
        FFriendIds.push_back(std::to_string(known));
      }
    }
  } catch (const Exception&) {
    // A damaged list ends the reading; what was read stays.
  }
}

namespace {

// Reads the settings file: the 492-byte block, then, unless the file ends
// there, 200 flag bytes, then, unless it ends there, 400. False when the
// file is missing or a read fails (a part cut short).
bool ReadSettingsFile(const std::string& Path, std::string& Data) {
  try {
    if (!Files::FileExists(Path)) return false;
    ReadOnlyFile file(Path);
    const int64_t size = file.Size();
    // Picks one of three lengths: 492 for a file of up to 492 bytes, 692 for one of up to 692, and
    // 1092 beyond that. A size in between asks for more than is there: a file of 491 bytes wants
    // 492 and one of 600 wants 692, so the read fails and the result is false.
    size_t want = SettingsBlockSize;
    if (size > static_cast<int64_t>(SettingsBlockSize)) want += FlagsAtoD;
    if (size > static_cast<int64_t>(SettingsBlockSize + FlagsAtoD)) want += FlagsEtoH;
    Data.assign(want, '\0');
    file.ReadAt(0, Data.data(), want);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// Applies the 492-byte block; raises when a value does not fit.
void ApplyBlock(Twb_GameSet& Set, const uint8_t* b) {
  // Takes effect at once, as do the fields below, although a later value may still raise. Load
  // answers that with SetDefaults, which sets them all again.
  Set.SetMusic(b[0] != 0);
  Set.SetSoundEffects(b[1] != 0);
  // The file has one byte per channel, and it sets both the switch and its box.
  for (int c = 0; c < Twb_GameSet::ChannelCount; ++c) {
    Set.FChannelSwitches[c] = b[3 + c];
    Set.FChannelBoxes[c] = b[3 + c];
  }
  for (int n = 1; n <= 18; ++n) Set.Option(n) = b[52 + n];
  // Stored inverted, like options 24 to 26 below: a 0 byte means the option is on. BuildBlock
  // inverts them the same way.
  Set.Option(19) = b[71] ? 0 : 1;
  Set.Option(20) = b[72];
  // Not taken from the file: the option is on only while StageCtrl holds a reconnect password.
  Set.Option(21) = StageCtrl && !StageCtrl->FReconnect.Password.empty() ? 1 : 0;
  Set.Option(22) = b[74];
  Set.FAnimatedEffects = b[75];
  Set.Option(24) = b[77] ? 0 : 1;
  Set.Option(25) = b[78] ? 0 : 1;
  Set.Option(26) = b[79] ? 0 : 1;
  Set.Option(28) = b[81];
  for (int n = 29; n <= 32; ++n) Set.Option(n) = b[82 + (n - 29)];
  // Option 27 lies behind 29 to 32 in the file, at byte 86, so it stands outside the loop.
  Set.Option(27) = b[86];
  std::copy(b + 103, b + 133, Set.FChannelHotKeys);
  // The page number counts from 1, while FCommandPages is indexed from 0.
  const uint8_t page = b[133];
  if (page < 1 || page > Twb_GameSet::CommandPageCount)
    throw ERangeError("skill page out of range");
  RecordReader block(b, SettingsBlockSize);
  block.Seek(136);  // the skill pages: 8 int32 entries a page
  // The pages are read into a local array first, so an entry out of range raises before the page
  // number or any page is changed.
  int16_t pages[Twb_GameSet::CommandPageCount][Twb_GameSet::SlotsPerPage];
  for (int p = 0; p < Twb_GameSet::CommandPageCount; ++p)
    for (int e = 0; e < Twb_GameSet::SlotsPerPage; ++e) {
      // Stored as 32 bits but kept as 16: 40000 raises, while -32768 and 32767 still fit.
      const int32_t v = block.I32();
      if (v < INT16_MIN || v > INT16_MAX) throw ERangeError("skill shortcut out of range");
      pages[p][e] = static_cast<int16_t>(v);
    }
  Set.FCommandPage = page;
  std::copy(&pages[0][0], &pages[0][0] + sizeof pages / sizeof(int16_t), &Set.FCommandPages[0][0]);
  // Needs the page number and the pages in place, since the panel shows the current page from
  // them.
  if (ControlForm) ControlForm->ShowCommandPage();

  int channel = b[2];
  // On a match connection outside contest mode the stored channel is passed over and channel 0 is
  // used.
  if (Commute && Commute->FUseMatchSocket && !Commute->FContestMode) channel = 0;
  if (ControlForm) ControlForm->RestoreChannel(channel);

  // The nine pages of 8 entries of 4 bytes take 288 bytes from 136, so the colours start at 424.
  block.Seek(424);
  for (int i = 0; i < Twb_GameSet::ChatColorCount; ++i) Set.FChatColors[i] = block.U16();
  // A stored 0 for this colour is replaced by the value SetDefaults gives it.
  if (Set.FChatColors[8] == 0) Set.FChatColors[8] = 63510;
}

}  // namespace

// Replaces the settings and the lists from the files of the own character. Each companion file is
// read on its own terms: one that is missing or fails does not stop those after it, except that
// the two note files share one try block. The settings part ends with the switches being sent,
// whether the values came from the file or from the defaults.
void Twb_GameSet::Load(const std::string& Path) {
  LoadBlockList();
  LoadFriendList();
  std::string data;
  if (!ReadSettingsFile(Path, data)) {
    SetDefaults();
    SendSwitches();
  } else {
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
    // Flags the file does not reach keep their values.
    std::copy(bytes + SettingsBlockSize, bytes + data.size(), FResourceFlags);
    // ApplyBlock raises before SendSwitches is reached, so after a bad value the server gets the
    // defaults' switches and not a half-applied set. The resource flags copied above stay in
    // either case.
    try {
      ApplyBlock(*this, bytes);
      SendSwitches();
    } catch (const Exception&) {
      SetDefaults();
      SendSwitches();
    }
    // Works from FResourceFlags, so it has to follow the copy above.
    BuildUsableResourceList();
  }

  const std::string folder = GameSetFolder();
  const std::string id10 = Digits(OwnId(), 10);
  const std::string plain = std::to_string(OwnId());
  // Cleared first, so a missing file gives an empty list and not the one held before.
  FCarriedList.clear();
  try {
    if (Files::FileExists(folder + "bk" + id10 + ".txt"))
      FCarriedList = ReadLines(folder + "bk" + id10 + ".txt");
  } catch (const Exception&) {
  }

  FDeathList.clear();
  FKillerList.clear();
  try {
    LoadNotes(folder + "Die" + id10 + ".note", FDeathList);
    LoadNotes(folder + "Killer" + id10 + ".note", FKillerList);
  } catch (const Exception&) {
  }

  const std::string music = folder + "music" + plain + ".set";
  if (Files::FileExists(music)) {
    try {
      const std::string bytes = Files::ReadAll(music);
      // 22 bytes are the flag, a length byte and 20 bytes of text; a shorter file leaves the
      // choice unchanged.
      if (bytes.size() >= 22) {
        MusicChoiceSet = bytes[0] != 0;
        TShortString<20> name;
        RecordReader(bytes, 1).Str(name);
        MusicChoiceName = name.Text();
      }
    } catch (const Exception&) {
    }
  }

  const std::string menu = folder + "Menu" + plain + ".set";
  if (Files::FileExists(menu)) {
    try {
      const std::string bytes = Files::ReadAll(menu);
      if (bytes.size() >= 4) {
        // Set each part to the opposite of its stored state and fold it
        // once, so the fold animation runs and the stored state results.
        if (ControlForm) {
          // A stored 1 sets false here, and the toggle then makes it true.
          ControlForm->FGaugeFolded = bytes[0] == 0;
          ControlForm->ToggleGaugePanel();
          ControlForm->FBarFolded = bytes[1] == 0;
          ControlForm->ToggleShortcutBar();
        }
        // One byte serves for all the buttons; Save takes it from the first.
        for (auto& button : SysButtons)
          if (button) {
            button->FFolded = bytes[2] == 0;
            button->ToggleFolded();
          }
        if (ControlForm) {
          // CycleNoteForm2 steps 0 to 1, 1 to 2 and 2 to 0. A stored 0 therefore starts from 2,
          // and a stored 1 or 2 starts from 0 and ends at 1. Any other value leaves the current
          // state to be stepped.
          const uint8_t state = static_cast<uint8_t>(bytes[3]);
          if (state == 0)
            ControlForm->FNoteForm2State = 2;
          else if (state <= 2)
            ControlForm->FNoteForm2State = 0;
          ControlForm->CycleNoteForm2();
        }
      }
    } catch (const Exception&) {
    }
  }
}

namespace {

// Lays out the 492 bytes that ApplyBlock reads, so an offset or an inversion changed in one must
// be changed in the other. Raises when the channel does not fit a byte, before Save has written
// anything.
std::string BuildBlock(const Twb_GameSet& Set) {
  std::string block(SettingsBlockSize, '\0');
  auto* b = reinterpret_cast<uint8_t*>(block.data());
  b[0] = Set.FMusic;
  b[1] = Set.FSound;
  // Without a control panel channel 2 is stored, the one SetDefaults selects.
  const int32_t channel = ControlForm ? ControlForm->FChannelButton->FChannel : 2;
  if (channel < 0 || channel > 255) throw ERangeError("chat channel out of range");
  b[2] = static_cast<uint8_t>(channel);
  std::copy(Set.FChannelBoxes, Set.FChannelBoxes + Twb_GameSet::ChannelCount, b + 3);
  // Bytes 16 to 52 are fixed at 1, as are 87 to 102 below; ApplyBlock reads neither range.
  std::fill(b + 16, b + 53, uint8_t{1});
  for (int n = 1; n <= 18; ++n) b[52 + n] = Set.Option(n);
  b[71] = Set.Option(19) ? 0 : 1;
  b[72] = Set.Option(20);
  // ApplyBlock does not read this byte, as it works out option 21 from the reconnect password.
  b[73] = 1;
  b[74] = Set.Option(22);
  b[75] = Set.FAnimatedEffects;
  b[76] = 0;
  b[77] = Set.Option(24) ? 0 : 1;
  b[78] = Set.Option(25) ? 0 : 1;
  b[79] = Set.Option(26) ? 0 : 1;
  b[80] = 1;
  b[81] = 0;  // option 28 is never kept
  for (int n = 29; n <= 32; ++n) b[82 + (n - 29)] = Set.Option(n);
  b[86] = Set.Option(27);
  std::fill(b + 87, b + 103, uint8_t{1});
  std::copy(Set.FChannelHotKeys, Set.FChannelHotKeys + Twb_GameSet::HotKeyCount, b + 103);
  b[133] = static_cast<uint8_t>(Set.FCommandPage);
  // A page takes 8 * 4 = 32 bytes: entry 5 of page 6, both from 0, lies at 136 + 192 + 20 = 348.
  // Widening to int32 first keeps the sign, so -1 is stored as four FF bytes and reads back as -1.
  for (int p = 0; p < Twb_GameSet::CommandPageCount; ++p)
    for (int e = 0; e < Twb_GameSet::SlotsPerPage; ++e)
      StoreLE32(b + 136 + p * 32 + e * 4,
                static_cast<uint32_t>(static_cast<int32_t>(Set.FCommandPages[p][e])));
  for (int i = 0; i < Twb_GameSet::ChatColorCount; ++i)
    StoreLE16(b + 424 + 2 * i, Set.FChatColors[i]);
  // Bytes 484 to 490 get the values 1 to 7 and byte 491 stays 0.
  for (int i = 0; i < 7; ++i) b[484 + i] = static_cast<uint8_t>(i + 1);
  return block;
}

// The result of the deletion is ignored, so a file that stays does not stop the save, unlike in
// SaveNotes.
void DeleteIfPresent(const std::string& Path) {
  if (Files::FileExists(Path)) Files::DeleteFile(Path);
}

}  // namespace

// Writes the settings file first and the companions after it. Apart from the carried list, a
// failure raises to the caller and the files not yet reached keep their old content.
void Twb_GameSet::Save(const std::string& Path) {
  const std::string folder = GameSetFolder();
  const std::string id10 = Digits(OwnId(), 10);
  const std::string plain = std::to_string(OwnId());
  DeleteIfPresent(folder + "hox" + id10 + ".btf");
  DeleteIfPresent(folder + "gn1" + id10 + ".prl");

  std::string file = BuildBlock(*this);
  // The flags follow the block directly, so the first flag of the first group is byte 492 of the
  // file.
  file.append(reinterpret_cast<const char*>(FResourceFlags), ResourceFlagCount);
  Files::WriteAllAtomic(Path, file);

  try {
    // This path has no folder: it is the copy in the working folder, which goes as the list is
    // written to the settings folder.
    DeleteIfPresent("bk" + id10 + ".txt");
    Files::WriteAllAtomic(folder + "bk" + id10 + ".txt", JoinLines(FCarriedList));
  } catch (const Exception&) {
    // The carried list is not worth ending the save for.
  }

  SaveNotes(folder + "Die" + id10 + ".note", FDeathList);
  SaveNotes(folder + "Killer" + id10 + ".note", FKillerList);

  std::string music(1, static_cast<char>(MusicChoiceSet ? 1 : 0));
  TShortString<20> name;
  name.Assign(MusicChoiceName);
  // Appends behind the flag byte, which gives the 22 bytes Load asks for.
  RecordWriter(music).Str(name);
  Files::WriteAllAtomic(folder + "music" + plain + ".set", music);

  // Parts that do not exist at this moment are stored as 0.
  std::string menu(4, '\0');
  if (ControlForm) {
    menu[0] = ControlForm->FGaugeFolded ? 1 : 0;
    menu[1] = ControlForm->FBarFolded ? 1 : 0;
    menu[3] = static_cast<char>(ControlForm->FNoteForm2State);
  }
  if (SysButtons[0]) menu[2] = SysButtons[0]->FFolded ? 1 : 0;
  Files::WriteAllAtomic(folder + "Menu" + plain + ".set", menu);
}

// The folder part is empty when "prlfile" does not exist, and the path then points into the
// working folder.
void LoadCharacterSettings() {
  if (!GameSet) return;
  GameSet->Load(GameSetFolder() + "gn3" + Digits(OwnId(), 10) + ".prl");
}

void SaveCharacterSettings() {
  // Without an own character the files would be written under id 0, so nothing is saved.
  if (!GameSet || !OwnRole) return;
  try {
    const std::string folder = DataFolder + "prlfile";
    // The move of the old lists happens only in the run that creates the folder. An old file is
    // deleted only after its copy succeeded, so a failed copy leaves it where it was.
    if (!Files::DirectoryExists(folder)) {
      if (!Files::CreateDirectory(folder)) throw EInOutError("Cannot create " + folder);
      // The old block and friend list files move from the working folder.
      for (const std::string& name :
           {"hox" + Digits(OwnId(), 10) + ".stp", "hox" + Digits(OwnId(), 11) + ".frd"})
        if (Files::FileExists(name) && Files::CopyFile(name, folder + "\\" + name))
          Files::DeleteFile(name);
    }
    // The folder must exist by now, because Save asks GameSetFolder for it again to place the
    // companion files.
    GameSet->Save(folder + "\\gn3" + Digits(OwnId(), 10) + ".prl");
  } catch (const Exception&) {
    // Shutdown goes on whatever the save met.
  }
}
