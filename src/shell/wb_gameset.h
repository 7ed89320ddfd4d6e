#pragma once
// The per-character client settings: sound and music, chat channels and
// colours, the particular options, the skill and item shortcut pages, the
// resource keep-flags of the work skills, the block and friend lists, the
// death and killer notes, the chosen music piece and the folding state of
// the control panel. One instance for the whole run (GameSet), created at the
// first display set-up, filled from the character's files under "prlfile\"
// when the game world is entered and written back at shutdown. Only loading
// tells the server anything: the channel and option switches.
//
// Also the two machine classes that size the engine's caches; the shell's
// surface set-up sizes the text renderer's glyph caches by the video memory
// class.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "role/wb_role_records.h"

// The settings file "gn3<id>.prl": 1,092 bytes.
constexpr int GameSetFileSize = 1092;

class Twb_GameSet {
public:
  static constexpr int ChannelCount = 13;
  static constexpr int HotKeyCount = 30;
  static constexpr int OptionCount = 32;
  static constexpr int CommandPageCount = 9;
  static constexpr int ShortcutPageCount = 50;
  static constexpr int SlotsPerPage = 8;
  static constexpr int ChatColorCount = 30;
  static constexpr int ResourceFlagCount = 600;
  static constexpr int MaxNotes = 50;
  static constexpr size_t NoteBytes = 255;

  // Skill page and item page 1, item pages zero, skill entries -1, empty
  // lists; the other settings wait for Load or SetDefaults.
  Twb_GameSet();
  // Appends a line to the death or killer list within their bounds (the
  // oldest dropped, the line cut at a character boundary).
  static void AddNote(std::vector<std::string>& List, const std::string& Line);

  uint8_t MemoryClass = 0;       // 0..3, from the total physical memory
  uint8_t VideoMemoryClass = 0;  // 0..2, from the free video memory at each surface set-up

  // Reads the settings file at Path and the character's companion files
  // (block and friend lists, notes, music and panel state); tells the server
  // the channel and option switches. A missing or unreadable settings file,
  // or one that fails to apply, gives the defaults.
  void Load(const std::string& Path);
  // Writes the settings file at Path and the companion files. An I/O error
  // ends the save at that point and is raised to the caller.
  void Save(const std::string& Path);
  // Every setting of the settings file at its default.
  void SetDefaults();
  // Sends the channel switches ('*') and the option switches ('$').
  void SendSwitches();
  // The option request's pairs (server option number, 1 on or 2 off) in the
  // order it sends them, each option's state read through IsOn (the stored
  // options, or the options window's switches before they are stored).
  static std::string ServerOptionPairs(const std::function<bool(int Option)>& IsOn);
  // Store a switch and bring the sound player into the same state; the
  // music switch also starts the music of the current scene.
  void SetMusic(bool On);
  void SetSoundEffects(bool On);
  void LoadBlockList();
  void LoadFriendList();
  // The item codes of the resources whose keep-flag is 0, groups A to H in
  // entry order.
  void BuildUsableResourceList();
  // True for items that may not be put into storage; with CheckKinds also
  // for the item kinds 4-5 and 8-12.
  bool IsUnstorableItem(bool CheckKinds, uint16_t Code);
  // Appends to List the codes of the item table's rows that a server list
  // pop-up offers.
  void CollectListedItems(std::vector<uint16_t>& List) const;

  // Option n (1..32) of the particular-options window; option 23 is the main
  // form's full-screen flag and has no byte here.
  uint8_t& Option(int n);
  uint8_t Option(int n) const;

  // Resource keep-flag group g (0..7 for A..H), entry e (1..50 or 1..100).
  uint8_t& ResourceFlag(int g, int e);

  uint8_t FMusic = 0;  // 1 = scene music on
  uint8_t FSound = 0;  // 1 = sound effects on
  // Receive switches of chat channels 1..13 (index channel - 1), and the
  // channel window's copy of them, which is the one the file stores.
  uint8_t FChannelSwitches[ChannelCount] = {};
  uint8_t FChannelBoxes[ChannelCount] = {};
  uint8_t FChannelHotKeys[HotKeyCount] = {};
  // Option bytes: options 1-22 at 60-81, 27 at 83, 24-26 at 84-86, 28 at
  // 87, 29-32 at 88-91 (through Option()).
  uint8_t FOptions[92] = {};
  // The options the game reads, each by its switch of the options window
  // (0 off, non-zero on):
  uint8_t ShowEmotes() const { return Option(7); }       // 情感指令: the men's emotes (message 19)
  uint8_t AllowTrade() const { return Option(8); }       // 安全交易: player trades are taken
  uint8_t ShowSkillBadges() const { return Option(9); }  // 技能称号: life-skill badges on the name plates
  // 战斗快捷: an ended battle command is remembered for repetition.
  uint8_t RepeatBattleCommand() const { return Option(10); }
  // 建立默契: 0 hides the combined-technique partner invitations.
  uint8_t PartnerInviteOption() const { return Option(11); }
  uint8_t ShowArtEffects() const { return Option(12); }  // 武功光影: the martial-art effect pictures
  // 组织合并: another organisation's merge proposal (message 173 sub-code
  // 11) is asked only while it is on, else it is ignored unanswered.
  uint8_t AllowOrgMerge() const { return Option(14); }
  uint8_t PetTradeEnabled() const { return Option(15); }  // Q 宝交易: 0 ignores pet trade offers
  uint8_t ClickToWhisper() const { return Option(18); }   // 点人密频: a click on a man whispers to him
  // 师徒关系: taking apprentices and their messages.
  uint8_t AllowMasterApprentice() const { return Option(20); }
  // 自动天书: learning points are converted by item in a battle.
  uint8_t AutoPointConversion() const { return Option(24); }
  // 原料筛选: gathered goods of the usable resource list go to the
  // automatic handling.
  uint8_t AutoHandleGathered() const { return Option(26); }
  uint8_t ShowSystemLines() const { return Option(27); }  // 讯息开关: the chat window's system lines
  // 门派并派 (off after every load): another sect's invitation to merge
  // (message 188 sub-code 67) is asked only while it is on.
  uint8_t AllowSectMergeInvite() const { return Option(28); }
  // 损血显示 and 损益效果: the battle's hit numbers are drawn at all, and
  // with the number sheets rather than the font.
  uint8_t ShowHitNumbers() const { return Option(29); }
  uint8_t PictureDigits() const { return Option(31); }
  // The option bytes the map control reads: the name labels of everyone
  // (显示人名), relics drawn over all else (遗物漂浮), the wish lights' lower
  // layer and glow (显示天灯), the view leading the walking own man (人物置中).
  uint8_t ShowAllNames() const { return Option(5); }
  uint8_t RelicsOnTop() const { return Option(6); }
  uint8_t ShowWishLights() const { return Option(13); }
  uint8_t CameraLead() const { return Option(30); }
  // 总坛光影: the headquarters' towers show their war effects in the sieges.
  uint8_t WarEffectsShown() const { return Option(32); }
  uint8_t FAnimatedEffects = 0;  // 1 = lottery draws are animated
  // 0: the battle's miss sign stands left of the own numbers by their width;
  // non-zero keeps it in line with them. Not kept in the settings file.
  uint8_t FAlignOwnNumbers = 0;
  // Skill shortcut pages 1..9 (index page - 1) of 8 command codes, -1 empty.
  int16_t FCommandPages[CommandPageCount][SlotsPerPage];
  uint16_t FCommandPage = 1;
  // Item shortcut pages 1..50, kept in memory only.
  TShortcutSlot FShortcutPages[ShortcutPageCount][SlotsPerPage];
  uint16_t FShortcutPage = 1;
  uint16_t FChatColors[ChatColorCount] = {};
  // The last world chat line and how often it was repeated since.
  std::string FLastWorldText;
  int32_t FWorldRepeatCount = 0;
  // Groups A-D of 50 flags, then E-H of 100, entry 1 first.
  uint8_t FResourceFlags[ResourceFlagCount] = {};

  std::vector<std::string> FBlockIds;     // blocked player ids, decimal
  // The friend list, at most MaxFriends (the count a stored list holds):
  static constexpr size_t MaxFriends = 65535;
  std::vector<std::string> FFriendMarks;  // group tag,
  std::vector<std::string> FFriendNames;  // display name
  std::vector<std::string> FFriendIds;    // and player id (decimal)
  // The death and killer lines, oldest first: the newest MaxNotes, as
  // Die<id>.note and Killer<id>.note keep them, each cut to the NoteBytes a
  // note of those files holds.
  std::vector<std::string> FDeathList;
  std::vector<std::string> FKillerList;
  std::vector<std::string> FCarriedList;  // "bk<id>.txt", carried unchanged
  std::vector<uint16_t> FUsableResources;
};
extern std::unique_ptr<Twb_GameSet> GameSet;

// The folder of the per-character files: "prlfile\" of the data folder, or
// the working folder (empty) when the data folder has none.
std::string GameSetFolder();
// Loads the own character's settings (the stage controller, on entering the
// game world): "gn3" + the character id as ten digits + ".prl".
void LoadCharacterSettings();
// The shutdown's part: makes sure the data folder has "prlfile" (creating it
// and moving the old block and friend list files of the working folder into
// it), then saves the own character's settings. Nothing is saved without an
// own character; failures are dropped.
void SaveCharacterSettings();

// 153,601,024 bytes or more 3; 81,921,024 or more 2; more than 51,201,023 1; else 0.
uint8_t MemoryClassOf(uint64_t totalPhysicalBytes);
// More than 6300 KB 2, more than 2400 KB 1, else 0.
uint8_t VideoMemoryClassOf(uint32_t freeVideoKB);

