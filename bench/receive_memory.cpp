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
//   AllCodes        every code of the receive table and every sub-code of the
//                   sub-coded ones in turn, with bodies of a few patterns
//                   (a kind or sub-code byte, then u8/u16 lengths, ids and
//                   counts before a long GB text)
// GrowthFinder lists the codes (and sub-codes, and for codes without a
// sub-code table the first body byte) whose messages grow the heap or the
// resident set by over 1 KB each: every one is fed about 500 messages of the
// patterns above and measured message by message, and each suspect is fed
// 300 of its own and measured after the first 100, so that a container kept
// to a bound of entries below that shows as flat.
// A code whose message leaves the world (the stage left, the session ended)
// is listed and left out of the mix; the client is made again after it.
// HOX_BENCH_SAMPLES (the test run) shortens every run to a few hundred
// messages in all; its figures mean nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// A quick run (the test run) when HOX_BENCH_SAMPLES is set.
bool QuickRun() {
  const char* samples = std::getenv("HOX_BENCH_SAMPLES");
  return samples && std::strtol(samples, nullptr, 10) > 0;
}

// --- Texts and bodies ---------------------------------------------------------

// A GB text of Bytes bytes (even: double-byte characters only), different
// for every Serial so that nothing can be kept once and shared.
std::string LongGbText(size_t Bytes, uint32_t Serial) {
  static const std::string phrase = GB("江湖夜雨十年灯一剑霜寒十四州桃李春风一杯酒");
  std::string text;
  text.reserve(Bytes);
  const std::string number = GB("第") + std::to_string(Serial);  // ASCII digits
  text = number;
  if (number.size() % 2) text += ' ';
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
    try {
      StageCtrl->DrainMessages();
    } catch (const EHalt&) {
      halted = true;
    }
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
    auto fake = std::make_unique<FakeSocket>();
    fake->TakeEventsFrom(*Commute->FGameSocket);
    FSocket = fake.get();
    Commute->FGameSocket = std::move(fake);
    StageCtrl->LeaveStage();
    StageCtrl->FHost = "127.0.0.1";
    StageCtrl->FPort = 7000;
    StageCtrl->Connect("abc", "secret");
    FSocket->FLinked = true;
    FSocket->OnConnect(*FSocket);
    StageCtrl->FSkipNewRole = 1;
    StageCtrl->FNextStage = TStage::World;
    StageCtrl->LeaveStage();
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

struct Growth {
  uint64_t Resident = 0, Heap = 0;
};

Growth Now() { return {ResidentBytes(), HeapBytesInUse()}; }

double PerMessage(uint64_t From, uint64_t To, size_t Messages) {
  if (Messages == 0) return 0;
  return (double(To) - double(From)) / double(Messages);
}

// Runs Count steps of Send (the client and the message number; it hands the
// client its messages), measures from step WarmUp on and prints the figures
// under Title.
template <class Step>
void Flood(benchmark::State& State, const std::string& Title, size_t Count, size_t WarmUp,
           Step&& Send) {
  for (auto _ : State) {
    // Memory another flood freed would otherwise be taken again unseen by
    // the resident set.
    ReleaseFreeHeap();
    FloodClient client;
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

size_t FloodCount() { return QuickRun() ? 200 : 20000; }
size_t FloodWarmUp() { return QuickRun() ? 50 : 1000; }

void MailResult(benchmark::State& State) {
  Flood(State, "26 sub 3 (mail sent to)", FloodCount(), FloodWarmUp(),
        [](FloodClient& Client, size_t i) {
          Client.Take(26, std::string(1, '\x03') + LongGbText(TextBytes, uint32_t(i)));
        });
}

void ImportantText(benchmark::State& State) {
  Flood(State, "188 'B' (standing text)", FloodCount(), FloodWarmUp(),
        [](FloodClient& Client, size_t i) {
          Client.Take(188, "B" + LongGbText(TextBytes, uint32_t(i)));
        });
}

void DeathLine(benchmark::State& State) {
  Flood(State, "20 kind 2 (death line)", FloodCount(), FloodWarmUp(),
        [](FloodClient& Client, size_t i) {
          Client.Take(20, std::string(1, '\x02') +
                              PatternText(TextKind::Death, TextBytes, uint32_t(i)));
        });
}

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

void AllCodes(benchmark::State& State) {
  std::vector<Target> targets;
  const std::vector<uint8_t> kinds = MixKinds();
  // Code and first byte of the messages that left the world: not sent again.
  std::set<std::pair<uint8_t, uint8_t>> leaving;
  size_t next = 0;
  Flood(State, "all codes mixed", FloodCount(), FloodWarmUp(),
        [&](FloodClient& Client, size_t i) {
          if (targets.empty()) targets = TableTargets(Client.Table());
          for (;;) {
            const size_t n = next++;
            const Target& target = targets[n % targets.size()];
            const size_t round = n / targets.size();
            const uint8_t head =
                target.Sub >= 0 ? uint8_t(target.Sub) : kinds[(round + target.Code) % kinds.size()];
            if (leaving.count({target.Code, head})) continue;
            const int pattern = int((round + target.Code) % Patterns);
            const auto text = TextKind((round / Patterns + target.Code) % TextKinds);
            const std::string body =
                PatternBody(head, pattern, PatternText(text, TextBytes, uint32_t(i)), uint32_t(i));
            if (!Client.Take(target.Code, body)) leaving.insert({target.Code, head});
            return;
          }
        });
  if (!leaving.empty()) {
    std::printf("  left out after leaving the world:");
    for (const auto& [code, head] : leaving) std::printf(" %d/%d", code, head);
    std::printf("\n");
  }
}

// --- The growth finder ------------------------------------------------------------

struct Suspect {
  uint8_t Code;
  int Sub;
  int Kind;  // the first body byte of a code without sub-codes, else -1
  std::string Name;
};

// Message Serial of a target's run: the head byte given, the pattern and the
// text kind turning over.
std::string FinderBody(uint8_t Head, uint32_t Serial, size_t Bytes) {
  const int pattern = int(Serial % Patterns);
  const auto text = TextKind((Serial / Patterns) % TextKinds);
  return PatternBody(Head, pattern, PatternText(text, Bytes, Serial), Serial);
}

void GrowthFinder(benchmark::State& State) {
  const bool quick = QuickRun();
  // Per target: plain codes every first byte twice (the second message of
  // each measured, the first makes what is made once); sub-codes 512
  // messages, measured after the first 64.
  const int plainKinds = quick ? 2 : 256;
  const size_t subMessages = quick ? 4 : 512, subWarmUp = quick ? 2 : 64;
  const size_t confirmMessages = quick ? 6 : 300, confirmWarmUp = quick ? 2 : 100;
  const size_t bytes = quick ? 2000 : TextBytes;
  const size_t targetLimit = quick ? 6 : SIZE_MAX;
  for (auto _ : State) {
    ReleaseFreeHeap();
    FloodClient client;
    const std::vector<Target> targets = TableTargets(client.Table());
    std::vector<Suspect> suspects;
    std::set<std::string> leaving;
    uint32_t serial = 0;
    size_t done = 0;
    for (const Target& target : targets) {
      if (done++ >= targetLimit) break;
      if (target.Sub < 0) {
        std::vector<double> delta(size_t(plainKinds), 0);
        for (int round = 0; round < 2; ++round)
          for (int kind = 0; kind < plainKinds; ++kind) {
            const std::string body = FinderBody(uint8_t(kind), serial++, bytes);
            const uint64_t before = HeapBytesInUse();
            if (!client.Take(target.Code, body)) {
              leaving.insert(TargetLabel(target.Code, -1, kind) + " " + target.Name);
              continue;
            }
            if (round == 1) delta[size_t(kind)] = double(HeapBytesInUse()) - double(before);
          }
        for (int kind = 0; kind < plainKinds; ++kind)
          if (delta[size_t(kind)] > GoalBytes)
            suspects.push_back({target.Code, -1, kind, target.Name});
      } else {
        double sum = 0;
        bool left = false;
        for (size_t i = 0; i < subMessages; ++i) {
          const std::string body = FinderBody(uint8_t(target.Sub), serial++, bytes);
          const uint64_t before = HeapBytesInUse();
          if (!client.Take(target.Code, body)) {
            left = true;
            continue;
          }
          if (i >= subWarmUp) sum += double(HeapBytesInUse()) - double(before);
        }
        if (left) leaving.insert(TargetLabel(target.Code, target.Sub, -1) + " " + target.Name);
        if (sum / double(subMessages - subWarmUp) > GoalBytes)
          suspects.push_back({target.Code, target.Sub, -1, target.Name});
      }
    }

    // Each suspect on its own, with the ticks, measured after the warm-up.
    std::printf("growth finder: %zu targets (codes and sub-codes with a handler), %zu suspects\n",
                std::min(targets.size(), targetLimit), suspects.size());
    std::printf("  %-26s %-28s %14s %14s\n", "code", "handler", "heap B/msg", "resident B/msg");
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
      std::printf("  %-26s %-28s %14.0f %14.0f\n",
                  TargetLabel(suspect.Code, suspect.Sub, suspect.Kind).c_str(),
                  suspect.Name.c_str(), heap, resident);
    }
    std::printf("  %zu over %.0f B a message\n", over, GoalBytes);
    if (!leaving.empty()) {
      std::printf("  messages that left the world (the client made again):\n");
      for (const std::string& line : leaving) std::printf("    %s\n", line.c_str());
    }
    std::fflush(stdout);
    State.counters["suspects"] = double(suspects.size());
    State.counters["over_goal"] = double(over);
  }
}

}  // namespace

BENCHMARK(MailResult)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportantText)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DeathLine)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(AllCodes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(GrowthFinder)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
