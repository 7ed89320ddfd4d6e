// A world entry with one of the files the world's set-up opens spoiled: the
// land bitmaps, the scene tables, the ground, object and texture archives,
// the scene pictures and grounds and the work pictures, each spoiled in every
// way of the table below. The client either enters the world and sends the
// map-arrived request, or ends the session with a box naming the file; never
// neither. Every spoiler of every kind runs in-process through the receive
// dispatcher (the stage made again for each); one spoiler of each kind, and
// the world that cannot be made, run end to end through the local gateway.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "net/wb_commute.h"
#include "platform/client_socket.h"
#include "platform/files.h"
#include "scene/Mirt_Draw.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "role/wb_role.h"
#include "testkit/fake_socket.h"
#include "testkit/gateway_process.h"
#include "testkit/stage_fixture.h"
#include "testkit/test_paths.h"
#include "testkit/world_bodies.h"
#include "testkit/world_loopback.h"
#include "world/wb_man.h"

namespace {

// --- Spoilers: what a spoiled copy of an archive holds ----------------------

// A fixed sequence, so that a failure is the same on every run.
uint32_t NextDraw(uint32_t& State) {
  State = State * 1664525u + 1013904223u;
  return State >> 8;
}

std::string WithInt32At(std::string Bytes, size_t At, int32_t Value) {
  if (Bytes.size() < At + 4) Bytes.resize(At + 4, '\0');
  for (int i = 0; i < 4; ++i) Bytes[At + size_t(i)] = char(uint32_t(Value) >> (8 * i));
  return Bytes;
}

int32_t Int32At(const std::string& Bytes, size_t At) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(Bytes[At + size_t(i)]);
  return int32_t(v);
}

// Every index record's Field (0 size, 4 offset) set to Value.
std::string WithEveryRecord(std::string Bytes, size_t Field, int32_t Value) {
  const int32_t count = Int32At(Bytes, 0);
  for (int32_t r = 0; r < count; ++r) Bytes = WithInt32At(Bytes, 8 + 13 * size_t(r) + Field, Value);
  return Bytes;
}

struct TSpoiler {
  const char* Name;
  std::string (*Spoil)(const std::string& Whole);
};

const TSpoiler Spoilers[] = {
    {"empty", [](const std::string&) { return std::string(); }},
    {"one byte", [](const std::string& B) { return B.substr(0, 1); }},
    {"half", [](const std::string& B) { return B.substr(0, B.size() / 2); }},
    {"1% of the bits flipped",
     [](const std::string& B) {
       std::string out = B;
       uint32_t state = 171;
       for (size_t n = 0; n < B.size() * 8 / 100; ++n) {
         const uint32_t bit = NextDraw(state) % uint32_t(B.size() * 8);
         out[bit / 8] = char(out[bit / 8] ^ (1 << (bit % 8)));
       }
       return out;
     }},
    {"garbage",
     [](const std::string& B) {
       std::string out(B.size(), '\0');
       uint32_t state = 91;
       for (char& c : out) c = char(NextDraw(state));
       return out;
     }},
    {"all FF", [](const std::string& B) { return std::string(B.size(), '\xFF'); }},
    {"count beyond the file", [](const std::string& B) { return WithInt32At(B, 0, 0x7FFFFFFF); }},
    {"negative count", [](const std::string& B) { return WithInt32At(B, 0, -1); }},
    {"name text beyond the file", [](const std::string& B) { return WithInt32At(B, 4, 0x7FFFFFFF); }},
    {"count more than the names, inside the file",
     [](const std::string& B) {
       const int64_t room = (int64_t(B.size()) - 8 - Int32At(B, 4)) / 13;
       return WithInt32At(B, 0, int32_t(std::max<int64_t>(room, 0)));
     }},
    {"entry sizes beyond the file", [](const std::string& B) { return WithEveryRecord(B, 0, 0x7FFFFFF0); }},
    {"entry offsets beyond the file", [](const std::string& B) { return WithEveryRecord(B, 4, 0x7FFFFFF0); }},
};
constexpr size_t SpoilerCount = sizeof Spoilers / sizeof Spoilers[0];

// --- The kinds of file the world's set-up opens ------------------------------

struct TWorldFile {
  const char* Kind;
  const char* File;    // the spoiled one, below the data folder
  const char* Source;  // the sample file its whole copy is made of
  uint16_t Map, X, Y;  // an entry that reads it: the tile map 1000 or the town 1201
};

// Failures name the kind.
void PrintTo(const TWorldFile& File, std::ostream* Out) { *Out << File.Kind; }

const TWorldFile WorldFiles[] = {
    {"land bitmaps", "dat\\SeaBK.mrg", "dat/SeaBK.mrg", 1000, 1200, 900},
    {"land bitmaps searched first", "dat\\SeaBK1.mrg", "dat/SeaBK.mrg", 1000, 1200, 900},
    {"scene tables", "dat\\WSG.dat", "dat/WSG.dat", 1201, 100, 100},
    {"ground archives", "pic\\MapMrg5.mrg", "pic/MapMrg5.mrg", 1000, 1200, 900},
    {"object archives", "pic\\Mirt_Com.mrg", "pic/Mirt_Com.mrg", 1000, 1200, 900},
    {"textures", "pic\\Mirt_J5.mrg", "pic/Mirt_J5.mrg", 1000, 1200, 900},
    {"scene pictures", "pic\\Scene2.mrg", "pic/Scene2.mrg", 1201, 100, 100},
    {"scene grounds", "pic\\SceneBG.mrg", "pic/SceneBG.mrg", 1201, 100, 100},
    {"work pictures", "pic\\workpic2.mrg", "pic/Mirt_Com5.mrg", 1000, 1200, 900},
};

// The sample tile map 1000 and town 1201, whole.
const char* const SampleWorldFiles[] = {
    "dat/SeaBK.mrg",    "dat/WSG.dat",      "pic/MapMrg5.mrg", "pic/Mirt_J5.mrg",
    "pic/Mirt_J.mrg",   "pic/Mirt_Com.mrg", "pic/Mirt_Com3.mrg", "pic/Mirt_Com5.mrg",
    "pic/Comt2.Pos",    "pic/S02.pak",      "pic/SceneBG.mrg", "pic/Scene2.mrg"};

// Read once per program: every case and spoiler copies the same files.
const std::string& SampleBytes(const std::string& Name) {
  static std::map<std::string, std::string> read;
  auto at = read.find(Name);
  if (at == read.end())
    at = read.emplace(Name, Files::ReadAll(Files::FromNativePath(TestSampleData() + Name))).first;
  return at->second;
}

// The sample world in the data folder, then File holding Bytes.
void WriteWorldFiles(const TWorldFile& Spoiled, const std::string& Bytes) {
  for (const char* name : SampleWorldFiles) {
    std::string target = name;
    std::replace(target.begin(), target.end(), '/', '\\');
    Files::WriteAllAtomic(DataFolder + target, SampleBytes(name));
  }
  Files::WriteAllAtomic(DataFolder + Spoiled.File, Bytes);
}

// Letter case aside (the code spells some folders "Pic"), how often Text
// names File as this system writes paths, right after Before.
size_t TimesNamed(std::string Text, const std::string& Before, const std::string& File) {
  std::string name = Before + Files::ShownPath(File);
  for (std::string* s : {&Text, &name})
    for (char& c : *s) c = char(std::tolower(uint8_t(c)));
  size_t count = 0;
  for (size_t at = Text.find(name); at != std::string::npos; at = Text.find(name, at + 1)) ++count;
  return count;
}

bool AnyIs(const std::deque<std::string>& Queue, const std::string& Request) {
  return std::find(Queue.begin(), Queue.end(), Request) != Queue.end();
}

// The map-arrived request, as the connection queues it.
const std::string MapArrivedRequest = "\x72";

// --- In-process: every spoiler of each kind ----------------------------------

class SpoiledWorldFile : public StageFixture, public ::testing::WithParamInterface<TWorldFile> {
protected:
  // Into the world through the dispatcher, as the login with a character
  // goes on: the world entry, then the server's arrival.
  void Enter(uint16_t Map, uint16_t X, uint16_t Y) {
    Stage->FOwnId = 1001;
    EnterLoginConnected();
    Stage->FSkipNewRole = 1;
    Stage->FNextStage = TStage::World;
    Commute->FThrottledQueue.clear();
    Stage->Dispatch(30, EnterWorldBody(101, 1001, "Hero", Map, X, Y));
    Stage->Dispatch(49, "");
    // The world goes on for a moment (or the ended session stands still).
    for (int i = 0; i < 5; ++i) Stage->Tick();
  }
  // The map-arrived request went out, or waits to.
  bool Arrived() const {
    const std::vector<std::string> sent = Sent();
    return AnyIs(Commute->FThrottledQueue, MapArrivedRequest) ||
           AnyIs(Commute->FPriorityQueue, MapArrivedRequest) ||
           std::find(sent.begin(), sent.end(), MapArrivedRequest) != sent.end();
  }
  // The session ended with one box, naming File.
  bool EndedNaming(const std::string& File) const {
    return FormClosed() && Boxes.Texts.size() == 1 && TimesNamed(Boxes.Texts[0], "", File) > 0;
  }
};

TEST_P(SpoiledWorldFile, EveryWayEntersTheWorldOrEndsNamingTheFile) {
  const TWorldFile& file = GetParam();
  const std::string whole = SampleBytes(file.Source);
  ASSERT_GT(whole.size(), 8u);
  int entered = 0, ended = 0;
  for (size_t s = 0; s < SpoilerCount; ++s) {
    SCOPED_TRACE(Spoilers[s].Name);
    if (s > 0) {
      // A fresh stage for the next entry; the data folder stays.
      TearDown();
      SetUp();
    }
    WriteWorldFiles(file, Spoilers[s].Spoil(whole));
    Boxes.Texts.clear();
    Enter(file.Map, file.X, file.Y);
    const bool arrived = Arrived() && !FormClosed();
    // Entered: the world is whole and on the map. Ended: nothing half.
    if (arrived) {
      ++entered;
      EXPECT_TRUE(SceneCtrl && SceneCtrl->WorldMade());
      EXPECT_EQ(SceneCtrl->FMapNo, file.Map);
      EXPECT_EQ(SceneCtrl->FAwaitArrival, 0);
    } else if (EndedNaming(file.File)) {
      ++ended;
      EXPECT_FALSE(Arrived());
      EXPECT_FALSE(wb_Mans || MirtDraw || SceneHandle);
    } else {
      ADD_FAILURE() << "silence: no map-arrived request and no box naming " << file.File
                    << (Boxes.Texts.empty() ? std::string() : " (box: " + Boxes.Utf8Texts[0] + ")");
    }
  }
  EXPECT_EQ(entered + ended, int(SpoilerCount));
  RecordProperty("entered", entered);
  RecordProperty("ended", ended);
}

INSTANTIATE_TEST_SUITE_P(WorldFiles, SpoiledWorldFile, ::testing::ValuesIn(WorldFiles),
                         [](const ::testing::TestParamInfo<TWorldFile>& Info) {
                           std::string name = Info.param.Kind;
                           for (char& c : name)
                             if (!std::isalnum(uint8_t(c))) c = '_';
                           return name;
                         });

// A world object that cannot be made (here: a spoiled archive opened as one
// the world needs, in the middle of the set-up) ends the session with the
// shared box naming the file, and leaves no half world behind.
class UnmadeWorld : public SpoiledWorldFile {
protected:
  void SetUp() override {
    SpoiledWorldFile::SetUp();
    WriteWorldFiles(WorldFiles[3], std::string(5, '\x7F'));
    Twb_SceneCtrl::FWorldTrace = [](const std::string& Step) {
      if (Step == "+TVW_SceneHandle") Twb_MrgFile("pic\\MapMrg5.mrg");
    };
  }
  void TearDown() override {
    Twb_SceneCtrl::FWorldTrace = nullptr;
    SpoiledWorldFile::TearDown();
  }
};

TEST_F(UnmadeWorld, EndsTheSessionWithTheBoxNamingTheFile) {
  Enter(1201, 100, 100);
  ASSERT_EQ(Boxes.Texts.size(), 1u);
  EXPECT_EQ(Boxes.Texts[0], "cannot enter the world: pic/MapMrg5.mrg: Stream read error");
  EXPECT_TRUE(FormClosed());
  EXPECT_FALSE(Socket->Connected());
  EXPECT_FALSE(Arrived());
  EXPECT_FALSE(SceneCtrl->WorldMade());
  EXPECT_FALSE(ManPathFinder || MirtDraw || SceneHandle || wb_Mans || OwnRole);
  // A repeated world entry says it again rather than entering half a world.
  Stage->Dispatch(30, EnterWorldBody(101, 1001, "Hero", 1201, 100, 100));
  EXPECT_EQ(Boxes.Texts.size(), 2u);
}

// The children's route files, read at every world entry, spoiled (a count
// beyond the records, one byte): they count as missing, the world is entered
// each time, and the error log names each file once.
class SpoiledChildRoutes : public SpoiledWorldFile {
protected:
  void SetUp() override {
    SpoiledWorldFile::SetUp();
    Told().clear();
    SpoiledFileLog = [](const std::string& Text) { Told().push_back(Text); };
  }
  void TearDown() override {
    SpoiledFileLog = nullptr;
    SpoiledWorldFile::TearDown();
  }
  static std::vector<std::string>& Told() {
    static std::vector<std::string> told;
    return told;
  }
};

TEST_F(SpoiledChildRoutes, TheWorldIsEnteredAndTheLogNamesEachFileOnce) {
  static int routesMade = 0;
  routesMade = 0;
  for (int entry = 0; entry < 2; ++entry) {
    SCOPED_TRACE(entry);
    if (entry > 0) {
      // A fresh stage for the next entry; the data folder and the log stay.
      SpoiledWorldFile::TearDown();
      SpoiledWorldFile::SetUp();
      SpoiledFileLog = [](const std::string& Text) { Told().push_back(Text); };
    }
    WriteWorldFiles(WorldFiles[2], SampleBytes(WorldFiles[2].Source));
    Files::WriteAllAtomic(DataFolder + "dat\\ChildLine.dat", std::string("\x05\x00", 2));
    Files::WriteAllAtomic(DataFolder + "dat\\CityChild.dat", std::string(1, '\x01'));
    Twb_SceneCtrl::FWorldTrace = [](const std::string& Step) { routesMade += Step == "+TChild_Route"; };
    Enter(1201, 100, 100);
    Twb_SceneCtrl::FWorldTrace = nullptr;
    EXPECT_TRUE(Arrived());
    EXPECT_FALSE(FormClosed());
    EXPECT_TRUE(Boxes.Texts.empty()) << Boxes.Utf8Texts[0];
    EXPECT_TRUE(SceneCtrl && SceneCtrl->WorldMade());
  }
  EXPECT_EQ(routesMade, 2);
  EXPECT_EQ(Told(), (std::vector<std::string>{"file taken as missing: dat/ChildLine.dat: shorter than its count",
                                              "file taken as missing: dat/CityChild.dat: shorter than its count"}));
}

// --- End to end: one spoiler of each kind through the local gateway ----------

class SpoiledWorldLoopback : public WorldLoopback, public ::testing::WithParamInterface<size_t> {
protected:
  bool ArrivedOrEnded(uint16_t Map) {
    return RunUntil([this, Map] { return Arrived(Map) || FormClosed(); });
  }
  // How many lines of the error logs tell that File was taken as missing.
  size_t MissingArchiveLines(const std::string& File) const {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Logs.Native() + "/log"))
      if (entry.path().filename().string().rfind("ErrorLog_", 0) == 0)
        count += TimesNamed(Files::ReadAll(Files::FromNativePath(entry.path().string())),
                            "archive taken as missing: ", File);
    return count;
  }
};

// After the world entry: the arrival's two requests and the client's close.
// A scene or ground shown empty blocks every cell: the own man then asks
// first to be put on a free spot and reports where he stands.
std::string ArrivalScenario(const TWorldFile& File) {
  return WorldEntrySentOnMap(File.Map, File.X, File.Y) + R"(
  {"expect": {"code": 18, "body": "03"}, "optional": true},
  {"expect": {"code": 7}, "optional": true},
  {"expect": {"code": 36, "body": "05 01"}},
  {"expect": {"code": 114, "body": ""}},
  {"expect_close": {}}
]})";
}

TEST_P(SpoiledWorldLoopback, EntersTheWorldAndReportsTheArrival) {
  // Each kind with a spoiler that leaves its index unreadable (the kinds
  // take them in turn), the case that once left the client silent.
  static const size_t unreadable[] = {0, 1, 4, 5, 6, 7, 8};
  const size_t k = GetParam();
  const TWorldFile& file = WorldFiles[k];
  const TSpoiler& spoiler = Spoilers[unreadable[k % (sizeof unreadable / sizeof unreadable[0])]];
  SCOPED_TRACE(std::string(file.Kind) + ", " + spoiler.Name);
  WriteWorldFiles(file, spoiler.Spoil(SampleBytes(file.Source)));
  GatewayProcess gateway(ArrivalScenario(file));
  ASSERT_GT(gateway.Port(), 0) << gateway.Output();
  Login(gateway);
  ASSERT_TRUE(ArrivedOrEnded(file.Map)) << "silence\n" << gateway.Output();
  EXPECT_FALSE(FormClosed()) << (Boxes.Utf8Texts.empty() ? std::string() : Boxes.Utf8Texts[0]);
  EXPECT_TRUE(SceneCtrl->WorldMade());
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
  // Opened at every world entry and map change, named once.
  EXPECT_EQ(MissingArchiveLines(file.File), 1u);
}

INSTANTIATE_TEST_SUITE_P(WorldFiles, SpoiledWorldLoopback,
                         ::testing::Range(size_t(0), sizeof WorldFiles / sizeof WorldFiles[0]));

class UnmadeWorldLoopback : public WorldLoopback {
protected:
  void TearDown() override {
    Twb_SceneCtrl::FWorldTrace = nullptr;
    WorldLoopback::TearDown();
  }
};

TEST_F(UnmadeWorldLoopback, TheServerSeesTheClientCloseAfterTheBox) {
  WriteWorldFiles(WorldFiles[3], std::string(5, '\x7F'));
  Twb_SceneCtrl::FWorldTrace = [](const std::string& Step) {
    if (Step == "+TVW_SceneHandle") Twb_MrgFile("pic\\MapMrg5.mrg");
  };
  GatewayProcess gateway(WorldEntrySentOnMap(1201, 100, 100) + R"(
  {"expect_close": {}}
]})");
  ASSERT_GT(gateway.Port(), 0) << gateway.Output();
  Login(gateway);
  ASSERT_TRUE(RunUntil([this] { return FormClosed(); })) << gateway.Output();
  ASSERT_EQ(Boxes.Texts.size(), 1u);
  EXPECT_EQ(Boxes.Texts[0], "cannot enter the world: pic/MapMrg5.mrg: Stream read error");
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

}  // namespace
