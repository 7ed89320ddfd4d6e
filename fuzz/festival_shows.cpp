// Feeds the fuzz bytes to the festival shows: the first byte picks the
// reader, the rest is its input. 0: a quiz bank file, whose records never
// outnumber what its bytes hold; 1: the lanterns' riddle, close and answer
// bodies, which leave twenty lanterns with bounded texts; 2: a scattered
// coins body, whose pieces (at most 60) land as ground items, each once,
// all of them when the launcher ends; 3: a character firework's style,
// colour and text, which ends and gives its slot back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "events/map_shows.h"
#include "events/quiz_bank.h"
#include "platform/tick_clock.h"
#include "scene/ground_items.h"
#include "scene/wb_scene.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void Bank(const std::string& Bytes) {
  const std::vector<TQuizRecord> bank = ReadQuizBank(Bytes, 0x5A);
  Check(bank.empty() || Bytes.size() >= 4 + bank.size() * TQuizRecord::Bytes);
  for (const TQuizRecord& r : bank) {
    Check(r.Question.size() <= TQuizRecord::QuestionBytes);
    for (const std::string& a : r.Answers) Check(a.size() <= TQuizRecord::AnswerBytes);
  }
}

void Lanterns(const std::string& Bytes) {
  GuessLightHandler = std::make_unique<TDorv_GuessLightHandler>();
  GuessLightHandler->FBank = ReadQuizBank(Bytes, 0x3C);
  GuessLightHandler->SetQuestions(Bytes);
  GuessLightHandler->SetQuestion(Bytes);
  GuessLightHandler->SetAnswered(Bytes);
  for (const char b : Bytes) GuessLightHandler->CloseLantern(uint8_t(b));
  for (int32_t n = 1; n <= TDorv_GuessLightHandler::LanternCount; ++n) {
    const TDorv_GuessLight* l = GuessLightHandler->Lantern(n);
    Check(l && l->FRiddle.size() <= TQuizRecord::QuestionBytes && l->FAnswer.size() <= TQuizRecord::AnswerBytes);
  }
  Check(!GuessLightHandler->Lantern(0) && !GuessLightHandler->Lantern(21));
  TDorv_GuessLightHandler::FreeAll();
  Check(!GuessLightHandler);
}

void Coins(const std::string& Bytes) {
  GdItemManager = std::make_unique<Twb_GdItemManager>();
  LetCashGift = std::make_unique<TDorv_LetCashGift>();
  LetCashGift->Start(Bytes.empty() ? 1 : uint8_t(Bytes[0]), Bytes.empty() ? Bytes : Bytes.substr(1));
  const int32_t count = LetCashGift->FCount;
  Check(count >= 0 && count <= 60);
  // The slowest piece, at 70 pixels per 2 s, crosses the widest map a
  // 16-bit place allows (some 92,700 pixels corner to corner) within some
  // 2,650 s; a leap takes 1.7 s.
  for (int step = 0; step < 150 && LetCashGift; ++step) {
    TickClock += 20000;
    LetCashGift->Tick();
    LetCashGift->Draw(0, 0);
  }
  // Every piece landed and became one ground item, none twice.
  Check(!LetCashGift);
  Check(GdItemManager->FCount == count);
  LetCashGift.reset();
  GdItemManager.reset();
}

void Firework(const std::string& Bytes) {
  const uint8_t style = Bytes.size() > 0 ? uint8_t(Bytes[0]) : 1;
  const uint8_t colour = Bytes.size() > 1 ? uint8_t(Bytes[1]) : 1;
  const std::string text = Bytes.size() > 2 ? Bytes.substr(2) : std::string();
  Check(StartCharFirework(style, 5000, 5000, colour, text) == 1);
  const TDorv_LetCharFire& f = *CharFireworks.FLaunchers[1];
  Check(f.FColour >= 1 && f.FColour <= 6 && f.FGroupCount >= 1 && f.FGroupCount <= 12);
  // Twelve groups shown four times at 1.2 s, launches and clearing in steps.
  for (int step = 0; step < 20000 && CharFireworks.FLaunchers[1]; ++step) {
    TickClock += 100;
    CharFireworks.FLaunchers[1]->TickAndDraw();
  }
  Check(!CharFireworks.FLaunchers[1]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(Data) + 1, Size - 1);
  TickClock = 100000;
  switch (Data[0] % 4) {
    case 0: Bank(rest); break;
    case 1: Lanterns(rest); break;
    case 2: Coins(rest); break;
    default: Firework(rest); break;
  }
  return 0;
}
