// The stateful fuzzer of a subsystem's session. A headless client on the
// sample data, its display started as the program starts it, logs in and
// plays the messages of the session's scenarios (fuzz/sessions.json; the
// build writes them as fuzz-sessions/<session>.msgs beside this program), so
// that their windows are open and their battle or game entered; each input
// is then what the server sends and the player does next, and the main
// timer's ticks draw the frames over what it left.
//
//   fuzz_sessions --session=NAME [libFuzzer's options and folders]
//
// (libFuzzer leaves options that begin with two dashes to the program.)
//
// An input is up to 64 records, each a first byte and what follows it:
//   0x00-0xDF  a message of the session's handlers: the entry (first byte
//              modulo their count) of the receive table's handlers that the
//              session's owners registered, a run of sub-codes with one
//              handler counting once; a byte that picks the sub-code within
//              the run (only for an entry of several); then the body
//   0xE0-0xE5  the mouse at (x, y), two bytes scaled to the 800 x 600
//              screen: moved, left click, right click, left down, left up,
//              double click
//   0xE6       a key pressed and released: its virtual key, the shift state
//   0xE7       a character typed
//   0xE8       time passing: a byte of 50 ms steps, then one tick
//   0xE9       an NPC of the map asked: the NPC (a byte modulo their
//              count), the row of his question (a byte, wrapped)
//   0xEA       a table game started as the hall starts it: the game (a
//              byte modulo 5: go, chess, mahjong, five in a row, chess
//              mahjong), its table, its move time, the own seat
//   0xFF       any message: its code, then the body
// A body is its length (a byte; 255: two more bytes, little-endian) and its
// bytes, cut short at the end of the input. Any other first byte ends the
// input. Three ticks follow the records.
//
// The world is kept from one input to the next. Every 1000 inputs the
// scenarios' messages are played again from their world entries, so that
// what the inputs closed opens again and a long run does not drift away
// from the scenarios. Whatever an input does, every message it put in the
// receive queue is taken by the next tick, and the window manager knows
// each window once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/DZ_Unit.h"
#include "engine/ZOVTime.h"
#include "net/wb_commute.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "role/effect_manager.h"
#include "shell/receive_table.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "testkit/catch_game_pictures.h"
#include "testkit/chess_pictures.h"
#include "testkit/dice_pictures.h"
#include "testkit/fake_socket.h"
#include "testkit/go_table_pictures.h"
#include "testkit/mini_game_loopback.h"
#include "testkit/mini_game_pictures.h"
#include "testkit/shark_pictures.h"
#include "testkit/test_paths.h"
#include "testkit/working_folder.h"
#include "tools/account/qrenc.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// What the prefix file holds: the owners and picture sets of the session,
// then per scenario its messages, the ends of its send steps and its waits.
struct PrefixRecord {
  enum Kind : uint8_t { Message, Step, Wait, Ask, Game } What = Step;
  bool Login = false;  // before the scenario's world entry
  int32_t Code = 0;    // a message's code; the NPC asked; the table game's kind
  int32_t Row = 0;     // the row of his question; the game's table
  uint32_t Ms = 0;     // a wait; the game's move time
  std::vector<int32_t> Players;  // the game's seats
  std::string Body;
};

struct SessionPrefix {
  std::vector<std::string> Owners, Pictures;
  std::vector<PrefixRecord> Records;
};

std::string FromHex(const std::string& Hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < Hex.size(); i += 2) bytes.push_back(char(std::stoi(Hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

SessionPrefix ReadPrefix(const std::string& Path) {
  SessionPrefix prefix;
  std::istringstream lines(Files::ReadAll(Path));
  constexpr int32_t WorldEntry = 30;
  bool entered = false;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    std::vector<std::string>* names = kind == "owners" ? &prefix.Owners : kind == "pictures" ? &prefix.Pictures : nullptr;
    if (names) {
      for (std::string name; words >> name;) names->push_back(name);
    } else if (kind == "scenario") {
      entered = false;
    } else if (kind == "message") {
      PrefixRecord record;
      record.What = PrefixRecord::Message;
      std::string hex;
      words >> record.Code >> hex;
      record.Body = FromHex(hex);
      entered = entered || record.Code == WorldEntry;
      record.Login = !entered;
      prefix.Records.push_back(record);
    } else if (kind == "ask") {
      PrefixRecord record;
      record.What = PrefixRecord::Ask;
      words >> record.Code >> record.Row;
      prefix.Records.push_back(record);
    } else if (kind == "game") {
      PrefixRecord record;
      record.What = PrefixRecord::Game;
      words >> record.Code >> record.Row >> record.Ms;
      for (int32_t id; words >> id;) record.Players.push_back(id);
      record.Login = !entered;
      prefix.Records.push_back(record);
    } else if (kind == "step" || kind == "wait") {
      PrefixRecord record;
      record.What = kind == "step" ? PrefixRecord::Step : PrefixRecord::Wait;
      words >> record.Ms;
      record.Login = !entered;
      prefix.Records.push_back(record);
    }
  }
  return prefix;
}

// A handler of the session's: the code, the sub-codes that lead to its
// table, and the run of sub-codes at that table's level (none for a code
// that is not split).
struct Target {
  uint8_t Code = 0;
  std::string Lead;
  bool Run = false;
  uint8_t First = 0, Last = 0;
};

// A handler entry of one of Folders, or of any folder when Folders is null.
bool Owned(const std::vector<std::string>* Folders, const ReceiveEntry& Entry) {
  if (Entry.Kind != ReceiveEntryKind::Handler || Entry.Name == "Ignored") return false;
  if (!Folders) return true;
  for (const std::string& folder : *Folders)
    if (folder == Entry.Owner) return true;
  return false;
}

void AddSubcodeTargets(const SubcodeTable& Table, uint8_t Code, const std::string& Lead,
                       const std::vector<std::string>* Folders, std::vector<Target>& Targets) {
  for (int sub = 0; sub < 256; ++sub) {
    if (const SubcodeTable* below = Table.Below(uint8_t(sub))) {
      AddSubcodeTargets(*below, Code, Lead + char(sub), Folders, Targets);
      continue;
    }
    const ReceiveEntry& entry = Table.Entry(uint8_t(sub));
    if (!Owned(Folders, entry)) continue;
    int last = sub;
    while (last < 255 && !Table.Below(uint8_t(last + 1)) && Table.Entry(uint8_t(last + 1)).Name == entry.Name &&
           Table.Entry(uint8_t(last + 1)).Owner == entry.Owner)
      ++last;
    Targets.push_back(Target{Code, Lead, true, uint8_t(sub), uint8_t(last)});
    sub = last;
  }
}

void AddCodeTargets(const ReceiveTable& Table, uint8_t Code, const std::vector<std::string>* Folders,
                    std::vector<Target>& Targets) {
  if (const SubcodeTable* below = Table.Below(Code))
    AddSubcodeTargets(*below, Code, "", Folders, Targets);
  else if (Owned(Folders, Table.Entry(Code)))
    Targets.push_back(Target{Code, "", false, 0, 0});
}

// The owners are folders as the table records them ("trade", "games/luck"),
// a code ("184": its handlers whoever registered them) or a code and a
// sub-code ("169/180").
std::vector<Target> SessionTargets(const ReceiveTable& Table, const std::vector<std::string>& Owners) {
  std::vector<Target> targets;
  std::vector<std::string> folders;
  for (const std::string& owner : Owners) {
    if (owner.empty() || owner[0] < '0' || owner[0] > '9') {
      folders.push_back(owner);
      continue;
    }
    const uint8_t code = uint8_t(std::stoi(owner));
    const size_t slash = owner.find('/');
    if (slash == std::string::npos) {
      AddCodeTargets(Table, code, nullptr, targets);
      continue;
    }
    const uint8_t sub = uint8_t(std::stoi(owner.substr(slash + 1)));
    targets.push_back(Target{code, "", true, sub, sub});
  }
  for (int code = 0; code < 256; ++code) AddCodeTargets(Table, uint8_t(code), &folders, targets);
  return targets;
}

// The picture sets the scenarios' windows and games draw with, written into
// the data folder before the display starts.
void WritePictures(const std::vector<std::string>& Sets) {
  for (const std::string& set : Sets) {
    if (set == "tables") {
      // The Go, five-in-a-row and chess pictures share one archive with the
      // mahjong table's; the table games draw what of it they find.
      WriteGoTablePictures(ChessPictureEntries());
      WriteDiceArchives(DataFolder);
    } else if (set == "mini_games") {
      WriteMiniGamePictures(DataFolder);
    } else if (set == "catch_games") {
      WriteCatchGamePictures(DataFolder);
    } else if (set == "sharks") {
      WriteSharkPictures();
    } else if (set == "dice") {
      WriteDiceArchives(DataFolder);
    } else {
      Check(false);  // a set the table names that the harness does not know
    }
  }
}

// Reads the input's records one by one; past its end every read gives 0
// and AtEnd says so.
class Reader {
public:
  Reader(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}
  bool AtEnd() const { return FPos >= FSize; }
  uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }
  std::string Body() {
    size_t length = Byte();
    if (length == 255) {
      length = Byte();
      length |= size_t(Byte()) << 8;
    }
    const size_t take = std::min(length, FSize - std::min(FPos, FSize));
    std::string body(reinterpret_cast<const char*>(FData + FPos), take);
    FPos += take;
    return body;
  }

private:
  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
};

class SessionWorld : public MiniGameLoopback {
public:
  void TestBody() override {}
  // The world goes before the program's globals, as a test's does.
  void Close() {
    MiniGameLoopback::TearDown();
  }

  void Open(const SessionPrefix& Prefix) {
    FPrefix = Prefix;
    NpcSceneLoopback::SetUp();
    Check(!HasFatalFailure());
    // libFuzzer's folders and the crash files it writes are named from the
    // folder it was started in: the client's files go there too.
    Folder.reset();
    GameSet = std::make_unique<Twb_GameSet>();
    UseSampleScripts();
    UseSampleItems();
    CopySample("pic/items.mrg");
    WritePictures(Prefix.Pictures);
    MakeFormObjects();
    StartGameDisplay();
    Check(!HasFatalFailure());
    // The main timer reads the tick clock off the test clock, from where the
    // fixture set it.
    FollowSystemClock();
    TickClockBase = EncodeDateTime(CurrentClock().Now()) - double(TickClock.Peek()) / 86400000.0;
    Form1->AppActivate();
    InstallSockets();
    EnterLoginConnected();
    FTargets = SessionTargets(*Stage->FReceiveTable, Prefix.Owners);
    Check(!FTargets.empty());
    PlayPrefix(false);
  }

  // The scenarios' messages; played again, without their logins.
  void PlayPrefix(bool Again) {
    for (const PrefixRecord& record : FPrefix.Records) {
      // A later scenario's login finds the world entered: its logins are
      // the first scenario's only.
      if (record.Login && (Again || Stage->FStage == TStage::World)) continue;
      switch (record.What) {
        case PrefixRecord::Message: Receive(record.Code, record.Body); break;
        case PrefixRecord::Step: Ticks(3); break;
        case PrefixRecord::Wait: Pass(record.Ms); break;
        case PrefixRecord::Ask:
          if (NPCManager && NPCManager->FindById(record.Code, -1) >= 0)
            AskNpc(NPCManager->FindById(record.Code, -1), record.Row);
          break;
        case PrefixRecord::Game:
          StartTableGame(record.Code, uint8_t(record.Row), int32_t(record.Ms), record.Players);
          break;
      }
    }
    Ticks(3);
  }

  void Run(const uint8_t* Data, size_t Size) {
    if (++FInputs % 1000 == 0) PlayPrefix(true);
    Reader in(Data, Size);
    for (int record = 0; record < 64 && !in.AtEnd(); ++record)
      if (!Step(in)) break;
    Ticks(3);
    Check(Commute->FRecvCodes.empty() && Commute->FRecvBodies.empty());
    CheckWindowList();
    // What the client sent and the boxes it showed are not kept.
    Socket->FSent.clear();
    FMatchSocket->FSent.clear();
    Boxes.Texts.clear();
    Boxes.Utf8Texts.clear();
  }

private:
  // The window manager knows each window once: a window added again each
  // time something opens it would grow the list without end, be drawn
  // twice and stay in it after one removal.
  static void CheckWindowList() {
    std::vector<const Twb_GrBasic*> windows(MenuHandler->FForms.FList.begin(), MenuHandler->FForms.FList.end());
    std::sort(windows.begin(), windows.end());
    Check(std::adjacent_find(windows.begin(), windows.end()) == windows.end());
  }

  // What the main form's start makes beside the display and the start-up
  // tables, and the main timer's tick uses: the game master's stopwatch,
  // the battle controller, the timed effects, the champion record and the
  // payment codes.
  static void MakeFormObjects() {
    Form1->FGmTimer = std::make_unique<ZOVTime>();
    if (!DZ) DZ = std::make_unique<TDZ>();
    if (!EffectManager) EffectManager = std::make_unique<TEffectManager>();
    if (!RankUnion) RankUnion = std::make_unique<Twb_RankUnion>();
    if (!QRcodeManager) QRcodeManager = std::make_unique<TQRcodeManager>();
  }

  // The game socket and the match server's both take everything; the match
  // server's connects as soon as it is opened.
  void InstallSockets() {
    auto game = std::make_unique<FakeSocket>();
    game->TakeEventsFrom(*Commute->FGameSocket);
    Socket = game.get();
    Commute->FGameSocket = std::move(game);
    auto match = std::make_unique<FakeSocket>();
    match->TakeEventsFrom(*Commute->FMatchSocket);
    FMatchSocket = match.get();
    Commute->FMatchSocket = std::move(match);
  }

  // Count ticks, only the last one drawn: the others run as the program's
  // ticks run while its window is not active (the frames of the scene cost
  // most of a tick, and the windows show the state the last one left).
  void Ticks(int Count) {
    for (int i = 1; i < Count; ++i) Tick(false);
    Tick(true);
  }
  void Tick(bool Drawn) {
    if (FMatchSocket->FOpened && !FMatchSocket->FLinked) {
      FMatchSocket->FLinked = true;
      if (FMatchSocket->OnConnect) FMatchSocket->OnConnect(*FMatchSocket);
    }
    (*FClock)->Advance(20);
    Form1->FActive = Drawn ? 1 : 0;
    Form1->DXTimer1Timer();
    Form1->FActive = 1;
  }
  // Ms of time in up to 50 ticks, not drawn.
  void Pass(uint32_t Ms) {
    const uint32_t ticks = std::min<uint32_t>(50, Ms / 20 + 1);
    for (uint32_t i = 0; i < ticks; ++i) {
      (*FClock)->Advance(int64_t(Ms / ticks));
      Tick(false);
    }
  }

  // As a player asks an NPC of the map (his slot, modulo the slots in
  // use; the map's ticks may move the NPCs between the slots): a press on
  // his name where the scene draws it, then, when he asks a question, on
  // its row Row (1-based, wrapped to the rows he offers).
  void AskNpc(int32_t Slot, int32_t Row) {
    GameSet->FOptions[64] = 1;  // names shown: the press finds him by his name
    Pass(1000);                 // past the gap an NPC keeps between two presses
    if (!NPCManager || NPCManager->FUsedCount <= 0) return;
    Twb_NPC* npc = NPCManager->GetNpc(Slot % NPCManager->FUsedCount);
    if (!npc || !PressName(*npc)) return;
    const auto asking = [] { return TalkForm && TalkForm->FVisible && TalkForm->ChoiceMode; };
    for (int i = 0; i < 50 && !asking(); ++i) Tick(false);
    if (!asking() || TalkForm->AnswerCount <= 0) return;
    Frame();
    Press(TalkForm->AnswerRects[size_t((Row - 1 + TalkForm->AnswerCount) % TalkForm->AnswerCount)]);
    Ticks(3);
  }

  // A table game of Kind started as the hall starts it when the server's
  // start meets the table the player joined: the table's number, move time
  // and seats handed to the scene, a game still running ended first.
  static void StartTableGame(int32_t Kind, uint8_t Table, int32_t MoveTime, const std::vector<int32_t>& Players) {
    if (!SceneCtrl) return;
    if (SceneCtrl->FSceneMode == TSceneMode::MiniGame) SceneCtrl->EndMiniGame();
    SceneCtrl->FGameTable.FTableNo = Table;
    SceneCtrl->FGameTable.FTableMoveTime = MoveTime;
    SceneCtrl->FGameTable.FTablePlayerIds = Players;
    SceneCtrl->StartMiniGame(Kind);
  }

  static int32_t ScreenX(uint8_t B) { return int32_t(B) * 800 / 256; }
  static int32_t ScreenY(uint8_t B) { return int32_t(B) * 600 / 256; }

  bool Step(Reader& In) {
    const uint8_t op = In.Byte();
    if (op < 0xE0) {
      const Target& target = FTargets[op % FTargets.size()];
      std::string body = target.Lead;
      if (target.Run) {
        const int span = target.Last - target.First + 1;
        body.push_back(char(target.First + (span > 1 ? In.Byte() % span : 0)));
      }
      body += In.Body();
      Receive(target.Code, body);
      return true;
    }
    switch (op) {
      case 0xE0: case 0xE1: case 0xE2: case 0xE3: case 0xE4: case 0xE5: {
        const int32_t x = ScreenX(In.Byte()), y = ScreenY(In.Byte());
        Form1->DXDraw1MouseMove(0, x, y);
        const int32_t button = op == 0xE2 ? mbRight : mbLeft;
        if (op == 0xE1 || op == 0xE2 || op == 0xE3) Form1->DXDraw1MouseDown(button, 0, x, y);
        if (op == 0xE1 || op == 0xE2 || op == 0xE4) Form1->DXDraw1MouseUp(button, 0, x, y);
        if (op == 0xE5) Form1->DXDraw1DblClick();
        return true;
      }
      case 0xE6: {
        const uint16_t pressed = In.Byte();
        const uint8_t shift = In.Byte();
        uint16_t key = pressed;
        Form1->FormKeyDown(key, shift);
        key = pressed;
        Form1->FormKeyUp(key, shift);
        return true;
      }
      case 0xE7: Form1->WMChar(In.Byte()); return true;
      case 0xE9: {
        const uint8_t slot = In.Byte(), row = In.Byte();
        AskNpc(slot, row + 1);
        return true;
      }
      case 0xEA: {
        // Go, chess, mahjong, five in a row, chess mahjong; the own seat
        // among the partners of the scenarios.
        constexpr struct {
          int32_t Kind, Seats;
        } kinds[] = {{36, 2}, {37, 2}, {38, 4}, {39, 2}, {55, 4}};
        const auto& kind = kinds[In.Byte() % 5];
        const uint8_t table = In.Byte(), moveTime = In.Byte(), ownSeat = In.Byte();
        std::vector<int32_t> players = {2001, 3001, 4001, 1002};
        players.resize(size_t(kind.Seats));
        players[ownSeat % kind.Seats] = Stage->FOwnId;
        StartTableGame(kind.Kind, table, moveTime, players);
        return true;
      }
      case 0xE8: {
        (*FClock)->Advance(int64_t(In.Byte()) * 50);
        Tick(false);
        return true;
      }
      case 0xFF: {
        const uint8_t code = In.Byte();
        Receive(code, In.Body());
        return true;
      }
      default: return false;
    }
  }

  SessionPrefix FPrefix;
  std::vector<Target> FTargets;
  FakeSocket* FMatchSocket = nullptr;
  uint64_t FInputs = 0;
};

std::string SessionName;
std::unique_ptr<SessionWorld> World;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv) {
  constexpr const char* Flag = "--session=";
  for (int i = 1; i < *Argc; ++i)
    if (std::strncmp((*Argv)[i], Flag, std::strlen(Flag)) == 0) SessionName = (*Argv)[i] + std::strlen(Flag);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (!World) {
    Check(!SessionName.empty());
    const std::string path = TestBuildDir() + "fuzz-sessions/" + SessionName + ".msgs";
    World = std::make_unique<SessionWorld>();
    std::atexit([] {
      World->Close();
      World.reset();
    });
    World->Open(ReadPrefix(Files::FromNativePath(path)));
  }
  World->Run(Data, Size);
  return 0;
}
