// Memory under a flood of server messages: the client in the world (logged
// in past a socket that takes everything and sends nothing, the world entry
// 30 and the arrival 49 received) is fed messages straight into its receive
// queue and drains them as its tick does, one tick of 20 ms after every ten
// messages. Each flood prints the growth of the resident set and of the
// live heap per message, measured after the first 1,000 of 20,000; the goal
// is at most 1 KB a message (release build). A flood over it (in either
// figure: the resident set alone can hide growth in memory freed before)
// says "OVER THE GOAL"; the figures are printed, never checked.
//   MailResult      26 sub-code 3, "信件已成功寄给：" and a 60,000-byte GB text
//   ImportantText   188 'B', a 60,000-byte standing text
//   DeathLine       20 kind 2, a long text ending "将你杀死"
//   SafeBoxListOpen 185 sub-code 36, the safe box's contents (9,000 records)
//                   again and again while its list window stays open
//   AllCodes        every code of the receive table (with the first body
//                   bytes 0-31, 'A'-'Z', 128 and 255) and every sub-code of the
//                   sub-coded ones in turn, with bodies of a few patterns (the
//                   kind or sub-code byte, then u8/u16 lengths, ids and counts
//                   before a long GB text; plain texts, death and kill lines)
// GrowthFinder lists the codes (and sub-codes, and for codes without a
// sub-code table the first body byte, all 256) whose messages grow the heap
// or the resident set by over 1 KB each: a code's first bytes are fed one
// long message of each text kind, a sub-code 512 messages, each measured
// message by message; each suspect is then fed 300 of its own with the
// ticks and measured after the first 100, so that a container kept to a
// bound of entries below that shows as flat. Run it alone:
//   build/release/bench_receive_memory --benchmark_filter=GrowthFinder
// Before its long texts every code (and first byte) gets one short message
// of each pattern: one that leaves the world (the stage left, the session
// ended; the client is made again) or is slow (the processor, not memory,
// is then the bottleneck) is listed and left out of the runs.
// Processor time of one long message, where a count in the message drives
// a loop; the goal is a few milliseconds a message (release build). Each
// row is the worst message of its family, taken again and again (the first
// fills what it can: the bags, the open list), its drain timed alone:
//   SafeBoxWithdrawal  185 sub-code 38, 9,000 records of 65,535 pieces (pieces
//                      added by count)
//   MasterItems        119, 10,900 records of 255 pieces (the same)
//   PlayersOnline      96, 4,062 directory entries (entries read off a body)
//   StallsClosed       189 sub-code 27, 16,250 ids after 2,000 stalls (ids
//                      removed from a table)
//   PiecesIntoChild    191 sub-code 69, 13,000 pieces the full bags lack
//                      (pieces searched for in the bags)
//   SafeBoxDeposit     185 sub-code 35, 9,285 records the full bags lack (the
//                      same)
//   OrgMemberRanks     173 sub-code 16, 21,666 members (a list sorted)
//   SectStore          191 sub-code 17, 7,222 pieces (the same)
//   SandCastles        184 sub-code 90, 6,500 castles (a table filled up)
//   GroundItemsGone    53, 7,222 pieces gone after as many lying (pieces
//                      searched for on the ground)
// CostFinder lists the codes (sub-codes, first bytes) whose one long message
// takes more than CostGoalMs: each is fed 65,000-byte bodies filled with
// 0xFF, 0x7F and 0x01 behind its first byte (the largest counts, the
// largest positive numbers, the smallest counts that are not none), each
// measured alone, and a suspect three times more, the least counting. Run
// it alone:
//   build/release/bench_receive_memory --benchmark_filter=CostFinder
// HOX_BENCH_SAMPLES (the test run) shortens every run to a few dozen
// messages and the mix and the finders to a few codes, and runs them all on
// one client in the world; its figures mean nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "quick_run.h"
#include "net/wb_commute.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "platform/process_memory.h"
#include "scene/wb_scene.h"
#include "shell/receive_table.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "testkit/client_install.h"
#include "testkit/fake_socket.h"
#include "testkit/ground_writer.h"
#include "testkit/scene_writer.h"
#include "testkit/world_bodies.h"
#include "world/wb_man.h"

namespace {

constexpr double GoalBytes = 1024;       // a message, after the warm-up
constexpr size_t TextBytes = 60000;      // the long text of every message
constexpr int32_t OwnId = 1001;
constexpr size_t MessagesPerTick = 10;

// --- Texts and bodies ---------------------------------------------------------

// A GB text of Bytes bytes (even: double-byte characters only), different
// for every Serial so that nothing can be kept once and shared.
std::string LongGbText(size_t Bytes, uint32_t Serial) {
  static const std::string phrase = GB("江湖夜雨十年灯一剑霜寒十四州桃李春风一杯酒");
  std::string text = GB("第") + std::to_string(Serial);  // ASCII digits
  if (text.size() % 2) text += ' ';
  text.reserve(Bytes);
  size_t at = (Serial * 2) % phrase.size();
  while (text.size() + 2 <= Bytes) {
    text.append(phrase, at, 2);
    at = (at + 2) % phrase.size();
  }
  return text;
}

// The text variants of the patterns: a plain text, a death line (ending
// "将你杀死") and a kill line (starting "你杀死").
enum class TextKind : uint8_t { Plain, Death, Kill };
constexpr int TextKinds = 3;

std::string PatternText(TextKind Kind, size_t Bytes, uint32_t Serial) {
  switch (Kind) {
    case TextKind::Death: {
      const std::string& end = GB("将你杀死");
      return LongGbText(Bytes - end.size(), Serial) + end;
    }
    case TextKind::Kill: {
      const std::string& start = GB("你杀死");
      return start + LongGbText(Bytes - start.size(), Serial);
    }
    case TextKind::Plain:
      break;
  }
  return LongGbText(Bytes, Serial);
}

// The body patterns after the first byte (a sub-code or kind byte): the
// text alone, behind a u8 or u16 length, behind an id (own or another's)
// and a length, behind a record count.
constexpr int Patterns = 7;

std::string PatternBody(uint8_t Head, int Pattern, const std::string& Text, uint32_t Serial) {
  BodyBuilder b;
  b.U8(Head);
  const uint32_t length = uint32_t(Text.size());
  switch (Pattern) {
    case 1: b.U8(std::min<uint32_t>(length, 255)); break;
    case 2: b.U16(length); break;
    case 3: b.I32(OwnId).U8(std::min<uint32_t>(length, 255)); break;
    case 4: b.I32(int32_t(2000 + Serial % 50)).U16(length); break;
    case 5: b.U8(1).U16(1).U8(std::min<uint32_t>(length, 255)); break;
    case 6: b.U16(100).U16(length); break;
    default: break;
  }
  b.Bytes(Text);
  return b.Text();
}

// --- The client in the world ---------------------------------------------------

class FloodClient {
public:
  FloodClient() {
    FInstall.WriteData("pic\\Mirt_J.mrg", DefaultGroundTextureArchive());
    FInstall.WriteData("dat\\WSG.dat", FreeSceneArchive(FixtureSceneMaps));
    Enter();
  }
  ~FloodClient() { Leave(); }
  FloodClient(const FloodClient&) = delete;
  FloodClient& operator=(const FloodClient&) = delete;

  // The stage is the world with its scene and own man, the session on.
  bool InWorld() const {
    return FApp && !FApp->Terminated() && StageCtrl && StageCtrl->FStage == TStage::World &&
           SceneCtrl && wb_Mans && wb_Mans->MyRole;
  }

  // One message through the receive queue and the drain, a tick after every
  // ten; false when it left the world (the client is made again then).
  bool Take(uint8_t Code, const std::string& Body) {
    Commute->FRecvCodes.push_back(Code);
    Commute->FRecvBodies.push_back(Body);
    bool halted = false;
    const auto start = std::chrono::steady_clock::now();
    try {
      StageCtrl->DrainMessages();
    } catch (const EHalt&) {
      halted = true;
    }
    LastMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                 .count();
    if (!halted && InWorld() && ++FTaken % MessagesPerTick == 0) Tick();
    if (FSocket) FSocket->FSent.clear();  // the bytes the server would have taken
    if (!halted && InWorld()) return true;
    ++Remakes;
    Leave();
    Enter();
    return false;
  }

  ReceiveTable& Table() { return *StageCtrl->FReceiveTable; }

  size_t Remakes = 0;
  double LastMs = 0;  // the last message's drain, wall time

private:
  void Tick() {
    FInstall.Clock().Advance(20);
    Form1->DXTimer1Timer();
  }

  void Enter() {
    FApp = std::make_unique<HeadlessApp>();
    Form1 = std::make_unique<TForm1>(*FApp, std::vector<std::string>{"-gwsip", "h", "-gwsport", "1"});
    Form1->FormCreate();
    Form1->AppActivate();
    FSocket = &EnterWorldOnFakeSocket();
    StageCtrl->FOwnId = OwnId;
    Commute->FRecvCodes.push_back(30);
    Commute->FRecvBodies.push_back(EnterWorldBody(101, OwnId, "Hero", 1201, 100, 100));
    Commute->FRecvCodes.push_back(49);
    Commute->FRecvBodies.emplace_back();
    StageCtrl->DrainMessages();
    Tick();
    FSocket->FSent.clear();
  }

  void Leave() {
    if (!Form1) return;
    Form1->FormDestroy();
    Form1.reset();
    FApp.reset();
    FSocket = nullptr;
  }

  ClientInstall FInstall;
  std::unique_ptr<HeadlessApp> FApp;
  FakeSocket* FSocket = nullptr;
  size_t FTaken = 0;
};

// --- The receive table's entries ------------------------------------------------

// A code with a handler, and for a sub-coded one a sub-code with a handler
// (Sub < 0: the code has no sub-code table; its first body byte varies).
struct Target {
  uint8_t Code = 0;
  int Sub = -1;
  std::string Name;
};

std::vector<Target> TableTargets(ReceiveTable& Table) {
  std::vector<Target> targets;
  for (int code = 0; code < 256; ++code) {
    const ReceiveEntry& entry = Table.Entry(uint8_t(code));
    if (entry.Kind != ReceiveEntryKind::Handler) continue;
    SubcodeTable* subcodes = nullptr;
    try {
      subcodes = &Table.Subcodes(uint8_t(code));
    } catch (const std::exception&) {
    }
    if (!subcodes) {
      targets.push_back({uint8_t(code), -1, entry.Name});
      continue;
    }
    for (int sub = 0; sub < 256; ++sub) {
      const ReceiveEntry& subEntry = subcodes->Entry(uint8_t(sub));
      if (subEntry.Kind == ReceiveEntryKind::Handler)
        targets.push_back({uint8_t(code), sub, subEntry.Name});
    }
  }
  return targets;
}

std::string TargetLabel(uint8_t Code, int Sub, int Kind) {
  std::string label = std::to_string(Code);
  if (Sub >= 0) {
    label += " sub " + std::to_string(Sub);
    if (Sub >= 'A' && Sub <= 'Z') label += std::string(" '") + char(Sub) + "'";
  }
  if (Kind >= 0) label += " kind " + std::to_string(Kind);
  return label;
}

// --- Measuring ------------------------------------------------------------------

// Ascending first bytes as ranges: "2", "0-255", "1, 4-7".
std::string KindRanges(const std::vector<int>& Kinds) {
  std::string ranges;
  for (size_t i = 0; i < Kinds.size();) {
    size_t j = i;
    while (j + 1 < Kinds.size() && Kinds[j + 1] == Kinds[j] + 1) ++j;
    if (!ranges.empty()) ranges += ", ";
    ranges += std::to_string(Kinds[i]);
    if (j > i) ranges += "-" + std::to_string(Kinds[j]);
    i = j + 1;
  }
  return ranges;
}

struct Growth {
  uint64_t Resident = 0, Heap = 0;
};

Growth Now() { return {ResidentBytes(), HeapBytesInUse()}; }

double PerMessage(uint64_t From, uint64_t To, size_t Messages) {
  if (Messages == 0) return 0;
  return (double(To) - double(From)) / double(Messages);
}

// The client in the world a benchmark runs on: a timed run makes its own
// (in Own), the test run's benchmarks share one, since entering the world
// costs more than their short runs, whose figures mean nothing there.
std::unique_ptr<FloodClient> SharedClient;

FloodClient& ClientFor(std::unique_ptr<FloodClient>& Own) {
  if (!QuickRun()) {
    Own = std::make_unique<FloodClient>();
    return *Own;
  }
  if (!SharedClient) SharedClient = std::make_unique<FloodClient>();
  return *SharedClient;
}

// Runs Prepare on the client, then Count steps of Send (the client and the
// message number; it hands the client its messages), measures from step
// WarmUp on and prints the figures under Title.
template <class Before, class Step>
void Flood(benchmark::State& State, const std::string& Title, size_t Count, size_t WarmUp,
           Before&& Prepare, Step&& Send) {
  for (auto _ : State) {
    // Memory another flood freed would otherwise be taken again unseen by
    // the resident set.
    ReleaseFreeHeap();
    std::unique_ptr<FloodClient> own;
    FloodClient& client = ClientFor(own);
    Prepare(client);
    const Growth start = Now();
    Growth measured = start;
    for (size_t i = 0; i < Count; ++i) {
      if (i == WarmUp) measured = Now();
      Send(client, i);
    }
    const Growth end = Now();
    const double resident = PerMessage(measured.Resident, end.Resident, Count - WarmUp);
    const double heap = PerMessage(measured.Heap, end.Heap, Count - WarmUp);
    State.counters["resident_per_msg"] = resident;
    State.counters["heap_per_msg"] = heap;
    State.counters["resident_mb"] = double(end.Resident) / (1 << 20);
    std::printf(
        "%s: %zu messages, resident %.0f -> %.0f MB; after the first %zu: resident %+.0f B a "
        "message, heap %+.0f B a message: %s (goal: at most %.0f B a message)\n",
        Title.c_str(), Count, double(start.Resident) / (1 << 20),
        double(end.Resident) / (1 << 20), WarmUp, resident, heap,
        std::max(resident, heap) > GoalBytes ? "OVER THE GOAL" : "within the goal", GoalBytes);
    if (client.Remakes)
      std::printf("  the world was made again %zu times after a message left it\n",
                  client.Remakes);
    std::fflush(stdout);
  }
}

size_t FloodCount() { return QuickRun() ? 60 : 20000; }
size_t FloodWarmUp() { return QuickRun() ? 20 : 1000; }

void MailResult(benchmark::State& State) {
  Flood(State, "26 sub 3 (mail sent to)", FloodCount(), FloodWarmUp(), [](FloodClient&) {},
        [](FloodClient& Client, size_t i) {
          Client.Take(26, std::string(1, '\x03') + LongGbText(TextBytes, uint32_t(i)));
        });
}

void ImportantText(benchmark::State& State) {
  Flood(State, "188 'B' (standing text)", FloodCount(), FloodWarmUp(), [](FloodClient&) {},
        [](FloodClient& Client, size_t i) {
          Client.Take(188, "B" + LongGbText(TextBytes, uint32_t(i)));
        });
}

void DeathLine(benchmark::State& State) {
  Flood(State, "20 kind 2 (death line)", FloodCount(), FloodWarmUp(), [](FloodClient&) {},
        [](FloodClient& Client, size_t i) {
          Client.Take(20, std::string(1, '\x02') +
                              PatternText(TextKind::Death, TextBytes, uint32_t(i)));
        });
}

// 185/36 of Records records, codes and counts from 1 on.
std::string SafeBoxContents(size_t Records) {
  BodyBuilder b;
  b.U8(36);
  for (size_t i = 0; i < Records; ++i) b.U16(uint32_t(1 + i % 60000)).U16(0).U8(0).U16(uint32_t(1 + i % 65535));
  return b.Text();
}

void SafeBoxListOpen(benchmark::State& State) {
  const std::string body = SafeBoxContents(9000);
  Flood(State, "185 sub 36 (safe box list, open)", QuickRun() ? 60 : 2000, QuickRun() ? 20 : 100,
        [](FloodClient&) {}, [&body](FloodClient& Client, size_t) { Client.Take(185, body); });
}

// --- Long messages ------------------------------------------------------------------

// Takes Body of Code again and again, each iteration timed by its drain.
template <class Before>
void LongMessage(benchmark::State& State, uint8_t Code, const std::string& Body, Before&& Prepare) {
  std::unique_ptr<FloodClient> own;
  FloodClient& client = ClientFor(own);
  Prepare(client);
  for (auto _ : State) {
    client.Take(Code, Body);
    State.SetIterationTime(client.LastMs / 1000);
  }
  State.counters["body_bytes"] = double(Body.size());
}

void SafeBoxWithdrawal(benchmark::State& State) {
  BodyBuilder b;
  b.U8(38);
  for (int i = 0; i < 9000; ++i) b.U16(101).U16(0).U8(0).U16(65535);
  LongMessage(State, 185, b.Text(), [](FloodClient&) {});
}

void MasterItems(benchmark::State& State) {
  BodyBuilder b;
  for (int i = 0; i < 10900; ++i) b.U16(101).U16(0).U8(0).U8(255);
  LongMessage(State, 119, b.Text(), [](FloodClient&) {});
}

// A body of Bytes bytes of Fill behind the first byte Head.
std::string Filled(uint8_t Head, size_t Bytes, uint8_t Fill) {
  return std::string(1, char(Head)) + std::string(Bytes, char(Fill));
}

// 515 pieces in the bags, so that a piece looked for is searched through all.
void FillBags(FloodClient& Client) {
  Client.Take(185, BodyBuilder().U8(38).U16(101).U16(0).U8(0).U16(65535).Text());
}

void PlayersOnline(benchmark::State& State) {
  // 4,062 directory entries of one-byte names.
  std::string body(65000, '\x01');
  LongMessage(State, 96, body, [](FloodClient&) {});
}

void StallsClosed(benchmark::State& State) {
  // 2,000 stalls with adverts (189/46), then 16,250 ids closed: the first
  // take closes them, every take looks each id up.
  BodyBuilder stalls;
  stalls.U8(46);
  for (int32_t id = 1; id <= 2000; ++id)
    stalls.I32(id).I32(100 + id % 500).I32(100 + id / 4).U8(1).U8(0).U8(0).U8(1).ByteText("x").ByteText("o");
  BodyBuilder ids;
  ids.U8(27);
  for (int32_t id = 1; id <= 16250; ++id) ids.I32(id);
  LongMessage(State, 189, ids.Text(), [&stalls](FloodClient& Client) { Client.Take(189, stalls.Text()); });
}

void PiecesIntoChild(benchmark::State& State) {
  // 13,000 pieces put into the child's bag that the full bags do not hold.
  LongMessage(State, 191, Filled(69, 65000, 0x01), FillBags);
}

void SafeBoxDeposit(benchmark::State& State) {
  // 9,285 deposited records of pieces the full bags do not hold.
  LongMessage(State, 185, Filled(35, 65000, 0x7F), FillBags);
}

void OrgMemberRanks(benchmark::State& State) {
  // 21,666 members of one-byte names: the list's 1,000 are sorted.
  LongMessage(State, 173, Filled(16, 65000, 0x01), [](FloodClient&) {});
}

void SandCastles(benchmark::State& State) {
  // 6,500 castles: the placed objects fill up, and the rest find no room.
  LongMessage(State, 184, Filled(90, 65000, 0x01), [](FloodClient&) {});
}

void SectStore(benchmark::State& State) {
  // 191/17 with 9,285 pieces alike, sorted by their decimal texts.
  LongMessage(State, 191, Filled(17, 65000, 0x7F), [](FloodClient&) {});
}

void GroundItemsGone(benchmark::State& State) {
  // 7,222 pieces on the ground (61), then as many gone that are not there.
  BodyBuilder ground, gone;
  for (int i = 0; i < 7222; ++i) {
    ground.U16(101).U16(uint32_t(i)).U8(0).U16(uint32_t(100 + i % 80)).U16(uint32_t(100 + i / 80));
    gone.U16(102).U16(uint32_t(i)).U8(0).U16(uint32_t(100 + i % 80)).U16(uint32_t(100 + i / 80));
  }
  LongMessage(State, 53, gone.Text(), [&ground](FloodClient& Client) { Client.Take(61, ground.Text()); });
}

// --- Messages left out -------------------------------------------------------------

// A message that takes longer than this with a short text, or than
// LongSlowMs with a long one, makes the processor the bottleneck, not
// memory: it is listed and left out of the runs (a long-text run of it could
// take hours).
constexpr size_t ProbeBytes = 256;
constexpr double SlowMs = 50, LongSlowMs = 500;

// Why messages of Code with first byte Head are left out of a run: they
// leave the world, or a short text of some pattern is slow; empty when they
// are not. Sends one short message of each pattern, which also makes what
// the handler makes once.
std::string LeftOutBecause(FloodClient& Client, uint8_t Code, uint8_t Head, uint32_t& Serial) {
  for (int pattern = 0; pattern < Patterns; ++pattern) {
    const uint32_t serial = Serial++;
    const std::string text = PatternText(TextKind(pattern % TextKinds), ProbeBytes, serial);
    const std::string body = PatternBody(Head, pattern, text, serial);
    if (!Client.Take(Code, body)) return "leaves the world";
    // Slow the second time too: the first may have loaded what is loaded
    // once.
    if (Client.LastMs <= SlowMs) continue;
    if (!Client.Take(Code, body)) return "leaves the world";
    if (Client.LastMs > SlowMs)
      return "slow: " + std::to_string(int(Client.LastMs)) + " ms with a " +
             std::to_string(ProbeBytes) + "-byte text (pattern " + std::to_string(pattern) + ")";
  }
  return "";
}

void PrintLeftOut(const std::map<std::string, std::string>& LeftOut) {
  if (LeftOut.empty()) return;
  std::printf("  left out:\n");
  for (const auto& [label, why] : LeftOut) std::printf("    %-40s %s\n", label.c_str(), why.c_str());
}

// --- The mix ------------------------------------------------------------------------

// The first body bytes a code without a sub-code table is fed in the mix:
// the small kinds and the letters that serve as kinds.
std::vector<uint8_t> MixKinds() {
  std::vector<uint8_t> kinds;
  for (int k = 0; k < 32; ++k) kinds.push_back(uint8_t(k));
  for (int k = 'A'; k <= 'Z'; ++k) kinds.push_back(uint8_t(k));
  kinds.push_back(0x80);
  kinds.push_back(0xFF);
  return kinds;
}

// One message of the mix: a code (and sub-code) and its first body byte.
struct MixEntry {
  uint8_t Code = 0, Head = 0;
};

void AllCodes(benchmark::State& State) {
  const bool quick = QuickRun();
  std::vector<uint8_t> kinds = MixKinds();
  if (quick) kinds.resize(2);
  std::vector<MixEntry> entries;
  std::map<std::string, std::string> leftOut;
  // Every entry probed before the flood; those that leave the world or are
  // slow are not sent in it.
  const auto prepare = [&](FloodClient& Client) {
    std::vector<Target> targets = TableTargets(Client.Table());
    if (quick) targets.resize(std::min<size_t>(targets.size(), 12));
    uint32_t serial = 0;
    for (const Target& target : targets) {
      std::vector<uint8_t> heads = kinds;
      if (target.Sub >= 0) heads.assign(1, uint8_t(target.Sub));
      for (uint8_t head : heads) {
        const std::string why = LeftOutBecause(Client, target.Code, head, serial);
        if (!why.empty())
          leftOut[TargetLabel(target.Code, target.Sub, target.Sub < 0 ? head : -1) + " " +
                  target.Name] = why;
        else
          entries.push_back({target.Code, head});
      }
    }
  };
  // Entries in turn; the pattern and the text kind turn over with the
  // rounds, shifted by the code so that neighbours differ.
  const auto send = [&](FloodClient& Client, size_t i) {
    if (entries.empty()) return;
    const MixEntry& entry = entries[i % entries.size()];
    const size_t round = i / entries.size() + entry.Code;
    const int pattern = int(round % Patterns);
    const auto text = TextKind((round / Patterns) % TextKinds);
    const std::string body =
        PatternBody(entry.Head, pattern, PatternText(text, TextBytes, uint32_t(i)), uint32_t(i));
    if (!Client.Take(entry.Code, body))
      leftOut[TargetLabel(entry.Code, -1, entry.Head)] = "left the world with a long text";
  };
  Flood(State, "all codes mixed", FloodCount(), FloodWarmUp(), prepare, send);
  std::printf("  %zu codes, sub-codes and first bytes in turn\n", entries.size());
  PrintLeftOut(leftOut);
}

// --- The growth finder ------------------------------------------------------------

struct Suspect {
  uint8_t Code;
  int Sub;
  int Kind;  // the first body byte of a code without sub-codes, else -1
  std::string Name;
};

// Message Serial of a target's run: the head byte and the text kind given,
// the pattern turning over.
std::string FinderBody(uint8_t Head, uint32_t Serial, size_t Bytes, TextKind Text) {
  return PatternBody(Head, int(Serial % Patterns), PatternText(Text, Bytes, Serial), Serial);
}

// The same with the text kind turning over too.
std::string FinderBody(uint8_t Head, uint32_t Serial, size_t Bytes) {
  return FinderBody(Head, Serial, Bytes, TextKind((Serial / Patterns) % TextKinds));
}

void GrowthFinder(benchmark::State& State) {
  const bool quick = QuickRun();
  // Per target, after the short probe messages (which make what is made
  // once): a code without sub-codes every first byte once with each text
  // kind, measured message by message; a sub-code 512 messages, measured
  // after the first 64. A suspect is then fed 300 messages of its own,
  // measured after the first 100.
  const int plainKinds = quick ? 2 : 256;
  const size_t subMessages = quick ? 4 : 512, subWarmUp = quick ? 2 : 64;
  const size_t confirmMessages = quick ? 6 : 300, confirmWarmUp = quick ? 2 : 100;
  const size_t bytes = quick ? 2000 : TextBytes;
  const size_t targetLimit = quick ? 6 : SIZE_MAX;
  for (auto _ : State) {
    ReleaseFreeHeap();
    std::unique_ptr<FloodClient> own;
    FloodClient& client = ClientFor(own);
    const std::vector<Target> targets = TableTargets(client.Table());
    std::vector<Suspect> suspects;
    std::map<std::string, std::string> leftOut;
    uint32_t serial = 0;
    size_t done = 0;
    // One long message measured: false (and the reason noted) when it left
    // the world or was slow.
    const auto measure = [&](uint8_t Code, const std::string& Body, const std::string& Label,
                             double& Delta) {
      const uint64_t before = HeapBytesInUse();
      if (!client.Take(Code, Body)) {
        leftOut[Label] = "left the world with a long text";
        return false;
      }
      Delta = double(HeapBytesInUse()) - double(before);
      if (client.LastMs > LongSlowMs) {
        leftOut[Label] = "slow: " + std::to_string(int(client.LastMs)) + " ms with a " +
                         std::to_string(Body.size()) + "-byte body";
        return false;
      }
      return true;
    };
    for (const Target& target : targets) {
      if (done++ >= targetLimit) break;
      if (!quick)
        std::fprintf(stderr, "\rgrowth finder: %zu of %zu (code %d)   ", done, targets.size(),
                     target.Code);
      if (target.Sub < 0) {
        for (int kind = 0; kind < plainKinds; ++kind) {
          const std::string label = TargetLabel(target.Code, -1, kind) + " " + target.Name;
          const std::string why = LeftOutBecause(client, target.Code, uint8_t(kind), serial);
          if (!why.empty()) {
            leftOut[label] = why;
            continue;
          }
          double most = 0;
          for (int text = 0; text < TextKinds; ++text) {
            double delta = 0;
            const std::string body = FinderBody(uint8_t(kind), serial++, bytes, TextKind(text));
            if (!measure(target.Code, body, label, delta)) break;
            most = std::max(most, delta);
          }
          if (most > GoalBytes) suspects.push_back({target.Code, -1, kind, target.Name});
        }
      } else {
        const std::string label = TargetLabel(target.Code, target.Sub, -1) + " " + target.Name;
        const std::string why = LeftOutBecause(client, target.Code, uint8_t(target.Sub), serial);
        if (!why.empty()) {
          leftOut[label] = why;
          continue;
        }
        double sum = 0;
        bool finished = true;
        for (size_t i = 0; i < subMessages && finished; ++i) {
          double delta = 0;
          finished = measure(target.Code, FinderBody(uint8_t(target.Sub), serial++, bytes), label,
                             delta);
          if (i >= subWarmUp) sum += delta;
        }
        if (finished && sum / double(subMessages - subWarmUp) > GoalBytes)
          suspects.push_back({target.Code, target.Sub, -1, target.Name});
      }
    }
    if (!quick) std::fprintf(stderr, "\n");

    // Each suspect on its own, with the ticks, measured after the warm-up;
    // the first bytes of one code over the goal share a row (their median).
    std::printf("growth finder: %zu targets (codes and sub-codes with a handler), %zu suspects\n",
                std::min(targets.size(), targetLimit), suspects.size());
    struct Row {
      std::string Name;
      std::vector<int> Kinds;
      std::vector<double> Heap, Resident;
    };
    std::map<std::pair<int, int>, Row> rows;  // by code and sub-code
    size_t over = 0;
    for (const Suspect& suspect : suspects) {
      const uint8_t head = uint8_t(suspect.Sub >= 0 ? suspect.Sub : suspect.Kind);
      Growth from = Now();
      bool left = false;
      for (size_t i = 0; i < confirmMessages; ++i) {
        if (i == confirmWarmUp) from = Now();
        if (!client.Take(suspect.Code, FinderBody(head, serial++, bytes))) left = true;
      }
      const Growth to = Now();
      const size_t measured = confirmMessages - confirmWarmUp;
      const double heap = PerMessage(from.Heap, to.Heap, measured);
      const double resident = PerMessage(from.Resident, to.Resident, measured);
      if (left || (heap <= GoalBytes && resident <= GoalBytes)) continue;
      ++over;
      Row& row = rows[{suspect.Code, suspect.Sub}];
      row.Name = suspect.Name;
      if (suspect.Kind >= 0) row.Kinds.push_back(suspect.Kind);
      row.Heap.push_back(heap);
      row.Resident.push_back(resident);
    }
    const auto median = [](std::vector<double> Values) {
      std::sort(Values.begin(), Values.end());
      return Values[Values.size() / 2];
    };
    std::printf("  %-16s %-22s %12s %14s  %s\n", "code", "handler", "heap B/msg",
                "resident B/msg", "first bytes");
    for (const auto& [key, row] : rows) {
      const std::string kinds = KindRanges(row.Kinds);
      std::printf("  %-16s %-22s %12.0f %14.0f  %s\n",
                  TargetLabel(uint8_t(key.first), key.second, -1).c_str(), row.Name.c_str(),
                  median(row.Heap), median(row.Resident), kinds.c_str());
    }
    std::printf("  %zu over %.0f B a message\n", over, GoalBytes);
    PrintLeftOut(leftOut);
    std::fflush(stdout);
    State.counters["suspects"] = double(suspects.size());
    State.counters["over_goal"] = double(over);
  }
}

// --- The cost finder ----------------------------------------------------------------

constexpr double CostGoalMs = 5;
constexpr size_t CostBodyBytes = 65000;

void CostFinder(benchmark::State& State) {
  const bool quick = QuickRun();
  const int plainKinds = quick ? 2 : 256;
  const size_t targetLimit = quick ? 6 : SIZE_MAX;
  const size_t bodyBytes = quick ? 2000 : CostBodyBytes;
  const uint8_t fills[] = {0xFF, 0x7F, 0x01};
  for (auto _ : State) {
    // A client fresh in the world even in the test run: after the other
    // benchmarks' messages its first targets no longer take the slow paths,
    // and the retakes and the listing of the messages over the goal would
    // go untried.
    SharedClient.reset();
    std::unique_ptr<FloodClient> own;
    FloodClient& client = ClientFor(own);
    const std::vector<Target> targets = TableTargets(client.Table());
    // The targets over the goal by code and sub-code; the first bytes of one
    // code share a row.
    struct Row {
      std::string Name;
      std::vector<int> Kinds;
      std::vector<double> Ms;
      double Most = 0;
      uint8_t MostFill = 0;
    };
    std::map<std::pair<int, int>, Row> rows;
    size_t fed = 0, done = 0, over = 0;
    // A message over the goal is taken three times more and costs the least
    // of those: the first take may make what is made once (a window, a
    // table), and another program may have had the processor.
    const auto feed = [&](const Target& Target, uint8_t Head) {
      double worst = 0;
      uint8_t worstFill = 0;
      for (const uint8_t fill : fills) {
        const std::string body = std::string(1, char(Head)) + std::string(bodyBytes, char(fill));
        ++fed;
        if (!client.Take(Target.Code, body) || client.LastMs <= CostGoalMs) continue;
        double least = client.LastMs;
        for (int again = 0; again < 3 && least > CostGoalMs; ++again) {
          if (!client.Take(Target.Code, body)) break;
          least = std::min(least, client.LastMs);
        }
        if (least > worst) worst = least, worstFill = fill;
      }
      if (worst <= CostGoalMs) return;
      ++over;
      Row& row = rows[{Target.Code, Target.Sub}];
      row.Name = Target.Name;
      if (Target.Sub < 0) row.Kinds.push_back(Head);
      row.Ms.push_back(worst);
      if (worst > row.Most) row.Most = worst, row.MostFill = worstFill;
    };
    for (const Target& target : targets) {
      if (done++ >= targetLimit) break;
      if (!quick)
        std::fprintf(stderr, "\rcost finder: %zu of %zu (code %d)   ", done, targets.size(), target.Code);
      if (target.Sub >= 0) {
        feed(target, uint8_t(target.Sub));
        continue;
      }
      for (int kind = 0; kind < plainKinds; ++kind) feed(target, uint8_t(kind));
    }
    if (!quick) std::fprintf(stderr, "\n");
    std::printf("cost finder: %zu messages of %zu bytes over %zu targets; %zu over %.0f ms\n", fed,
                bodyBytes + 1, std::min(targets.size(), targetLimit), over, CostGoalMs);
    std::vector<std::pair<std::pair<int, int>, Row>> sorted(rows.begin(), rows.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& A, const auto& B) { return A.second.Most > B.second.Most; });
    std::printf("  %-16s %-24s %9s %9s  %-5s %s\n", "code", "handler", "most ms", "median", "fill",
                "first bytes");
    for (auto& [key, row] : sorted) {
      std::sort(row.Ms.begin(), row.Ms.end());
      const std::string kinds = KindRanges(row.Kinds);
      std::printf("  %-16s %-24s %9.1f %9.1f  0x%02X  %s\n",
                  TargetLabel(uint8_t(key.first), key.second, -1).c_str(), row.Name.c_str(), row.Most,
                  row.Ms[row.Ms.size() / 2], row.MostFill, kinds.c_str());
    }
    if (client.Remakes) std::printf("  the world was made again %zu times\n", client.Remakes);
    std::fflush(stdout);
    State.counters["over_goal"] = double(over);
  }
}

}  // namespace

BENCHMARK(MailResult)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportantText)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DeathLine)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(AllCodes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(GrowthFinder)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SafeBoxListOpen)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SafeBoxWithdrawal)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(MasterItems)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PlayersOnline)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(StallsClosed)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PiecesIntoChild)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SafeBoxDeposit)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(OrgMemberRanks)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SandCastles)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SectStore)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(GroundItemsGone)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(CostFinder)->Iterations(1)->Unit(benchmark::kMillisecond);

// The shared client leaves before the globals it stands on.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SharedClient.reset();
  return 0;
}
