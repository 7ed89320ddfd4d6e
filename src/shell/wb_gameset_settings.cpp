// The settings themselves: defaults, options, switches sent to the server,
// the sound switches, the resource keep-flags and the item checks.
#include <algorithm>
#include <initializer_list>

#include "chat/notice.h"
#include "engine/SarnSound.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/b_MusicCtrl.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_gameset_tables.h"

namespace {

// The byte of FOptions that holds option n; 0 for option 23.
constexpr uint8_t OptionBytes[Twb_GameSet::OptionCount + 1] = {
    0,  60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75,
    76, 77, 78, 79, 80, 81, 0,  84, 85, 86, 83, 87, 88, 89, 90, 91};

// Indexed by option number, so entry 0 is unused; the entry for option 23 is unused too, as
// SetDefaults skips it.
constexpr uint8_t OptionDefaults[Twb_GameSet::OptionCount + 1] = {0, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0,
                                                                  1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0,
                                                                  1, 0, 0, 0, 0, 1, 0, 1, 0, 1, 1};

// Raises for 0, for numbers above OptionCount and for 23. The bytes do not follow the option
// numbers throughout: option 27 is byte 83, while option 24 is byte 84.
size_t OptionByte(int n) {
  if (n < 1 || n > Twb_GameSet::OptionCount || OptionBytes[n] == 0)
    throw ERangeError("no option byte for option " + std::to_string(n));
  return OptionBytes[n];
}

const uint16_t DefaultChatColors[9] = {2046, 2002, 2016, 40928, 65028, 61471, 63488, 65504, 63510};
const int16_t DefaultPage1[8] = {1000, 2008, 2009, 2002, 2006, 8004, 8007, 8010};
const int16_t DefaultPage2[3] = {3002, 2000, 2007};

}  // namespace

Twb_GameSet::Twb_GameSet() {
  // -1 marks the entries that hold no skill; SetDefaults fills the pages the same way before it
  // copies its own entries in.
  for (auto& page : FCommandPages) std::fill(std::begin(page), std::end(page), int16_t{-1});
}

uint8_t& Twb_GameSet::Option(int n) { return FOptions[OptionByte(n)]; }
uint8_t Twb_GameSet::Option(int n) const { return FOptions[OptionByte(n)]; }

// Groups count from 0 and entries from 1: ResourceFlag(0, 1) is the first entry of the first
// group. Only e is checked here, so g must be a valid group index.
uint8_t& Twb_GameSet::ResourceFlag(int g, int e) {
  const TResourceGroup& group = ResourceGroups[g];
  if (e < 1 || e > group.Flags) throw ERangeError("resource flag out of range");
  return FResourceFlags[group.Offset + static_cast<size_t>(e - 1)];
}

// Sets the switches, options, pages and colours, and brings sound and control panel in line with
// them. It leaves the lists and the resource flags alone and sends nothing; Load calls
// SendSwitches afterwards.
void Twb_GameSet::SetDefaults() {
  SetMusic(false);
  SetSoundEffects(false);
  for (int c = 1; c <= ChannelCount; ++c) {
    const uint8_t on = (c == 8 || c == 10) ? 0 : 1;
    FChannelSwitches[c - 1] = on;
    FChannelBoxes[c - 1] = on;
  }
  std::fill(std::begin(FChannelHotKeys), std::end(FChannelHotKeys), uint8_t{1});
  // Option 23 has to be skipped, since Option(23) raises.
  for (int n = 1; n <= OptionCount; ++n)
    if (OptionBytes[n] != 0) Option(n) = OptionDefaults[n];
  FAnimatedEffects = 1;
  // The fill comes first because the default pages are not complete: page 2 has three entries, and
  // its other five stay -1.
  for (auto& page : FCommandPages) std::fill(std::begin(page), std::end(page), int16_t{-1});
  std::copy(std::begin(DefaultPage1), std::end(DefaultPage1), FCommandPages[0]);
  std::copy(std::begin(DefaultPage2), std::end(DefaultPage2), FCommandPages[1]);
  FCommandPage = 1;
  // Comes after the pages are set, so the panel shows the new ones.
  if (ControlForm) {
    ControlForm->ShowCommandPage();
    ControlForm->RestoreChannel(2);
  }
  std::fill(std::begin(FChatColors), std::end(FChatColors), uint16_t{0});
  std::copy(std::begin(DefaultChatColors), std::end(DefaultChatColors), FChatColors);
}

// Sends two requests, the channels and then the options. Both are made of byte pairs, a number and
// then 1 for on or 2 for off, as raw values and not as digits.
void Twb_GameSet::SendSwitches() {
  if (!MsgSender) return;
  std::string channels;
  for (int c = 1; c <= ChannelCount; ++c) {
    channels += static_cast<char>(c);
    // Channel 9 always goes as off.
    channels += static_cast<char>(c != 9 && FChannelSwitches[c - 1] != 0 ? 1 : 2);
  }
  MsgSender->SendChannelSwitches(channels);
  MsgSender->SendOptionSwitches(ServerOptionPairs([this](int n) { return Option(n) != 0; }));
}

// Asks IsOn for each option, so the pairs can be built from any source of states. The order of the
// table is the order in the request.
std::string Twb_GameSet::ServerOptionPairs(const std::function<bool(int Option)>& IsOn) {
  // (server option number, option, inverted: value 2 = off is sent while
  // the option is on)
  struct Sent {
    uint8_t Number;
    int Option;
    bool Inverted;
  };
  static const Sent sent[] = {{7, 1, false},   {6, 2, false},   {3, 3, false},   {4, 4, false},
                              {8, 9, false},   {10, 16, false}, {11, 17, false}, {12, 19, false},
                              {13, 20, false}, {14, 22, true},  {15, 25, false}, {16, 8, false}};
  std::string pairs;
  for (const Sent& s : sent) {
    pairs += static_cast<char>(s.Number);
    // The comparison flips the answer for an inverted row: option 22 on gives true != true, so 2
    // is sent, and off gives 1.
    pairs += static_cast<char>(IsOn(s.Option) != s.Inverted ? 1 : 2);
  }
  return pairs;
}

void Twb_GameSet::SetMusic(bool On) {
  FMusic = On ? 1 : 0;
  // The player offers only a toggle, so it is called just when its state differs from the wanted
  // one.
  if (SoundForm && SoundForm->MusicOn() != On) SoundForm->ToggleMusic();
  // A chosen piece goes before the scene's own. The scene's music kind is refreshed either way,
  // and also when music is being switched off.
  if (MusicChoiceSet) {
    if (SceneCtrl) SceneCtrl->FMusicKind = SceneCtrl->GetMusicKind();
    PlayMusic(MusicChoiceName);
    return;
  }
  if (!SceneCtrl) return;
  SceneCtrl->FMusicKind = SceneCtrl->GetMusicKind();
  const std::string piece = SceneMusicPiece(SceneCtrl->FMusicKind);
  // A kind without a piece leaves the current music as it is.
  if (!piece.empty()) PlayMusic(piece);
}

void Twb_GameSet::SetSoundEffects(bool On) {
  FSound = On ? 1 : 0;
  if (SoundForm && SoundForm->EffectsOn() != On) SoundForm->ToggleEffects();
}

// Lists the codes whose flag is 0, group by group. The list does not follow later flag changes
// until this runs again.
void Twb_GameSet::BuildUsableResourceList() {
  FUsableResources.clear();
  for (int g = 0; g < ResourceGroupCount; ++g) {
    const TResourceGroup& group = ResourceGroups[g];
    // Runs over the codes and not over group.Flags, because a group can have more flags than
    // items.
    for (size_t e = 0; e < group.Codes.size(); ++e)
      if (FResourceFlags[group.Offset + e] == 0) FUsableResources.push_back(group.Codes[e]);
  }
}

bool Twb_GameSet::IsUnstorableItem(bool CheckKinds, uint16_t Code) {
  struct Run {
    uint16_t First, Last;
  };
  static const Run unstorable[] = {{28019, 28019}, {28032, 28032}, {28041, 28041}, {28062, 28062},
                                   {35053, 35053}, {38101, 38105}, {40322, 40322}, {40781, 40781},
                                   {40840, 40840}, {40916, 40916}, {43086, 43086}, {45018, 45027},
                                   {48005, 48009}};
  for (const Run& r : unstorable)
    if (Code >= r.First && Code <= r.Last) return true;
  // This code depends on the waist bag: it is refused, with a notice, only while the bag holds
  // something.
  if (Code == 40943 && OwnRole && OwnRole->HasWaistBagItems()) {
    Notice(GB("请先卸下霹雳腰包上的东西"), 0);
    return true;
  }
  // The item table is consulted only on request; kinds 4, 5 and 8 to 12 are then refused as well.
  if (CheckKinds) {
    int row = 0;
    const uint8_t kind = GetItemRecord(Code, row).Kind;
    if ((kind >= 4 && kind <= 5) || (kind >= 8 && kind <= 12)) return true;
  }
  return false;
}

// Appends to List without clearing it.
void Twb_GameSet::CollectListedItems(std::vector<uint16_t>& List) const {
  for (int row = 0; row < ItemTableRows; ++row) {
    const TItemRecord& rec = ItemTable[row];
    // Carried21 begins at byte 21 of the record, so byte 46 is its index 25.
    const uint8_t byte46 = rec.Carried21[46 - 21];
    if ((byte46 == 1 || byte46 == 2) && IsListedItemCode(rec.Code)) List.push_back(rec.Code);
  }
}
