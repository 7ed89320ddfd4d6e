// Mail parsing: the mail list (code 62) and the letters being read (code
// 70) taken record by record off the front of a message body, beside a plain
// reference that erases each record from a copied string as it goes. Bodies
// are as large as one frame carries (64 KB): the list of 2,000 records, the
// letters of 32,000 empty two-byte records (the most records a body holds)
// and a letter of an ordinary size. The whole code-62 and code-70 messages
// through their handlers (list window filled, read window shown) are timed
// too. The fixture first checks that both parsers keep the same letters.
#include <benchmark/benchmark.h>

#include <random>

#include "chat/mirt_mail.h"
#include "chat/mirt_mailwindows.h"
#include "shell/wb_stage.h"
#include "social/services/mail_notices.h"
#include "testkit/mail_bodies.h"
#include "testkit/toolkit_harness.h"

namespace {

constexpr size_t FrameBody = 65535 - 8;

struct Bodies {
  std::string List;        // code 62, filled to the frame
  std::string TinyLetters; // code 70, two-byte records to the frame
  std::string Letter;      // code 70, one letter of 220 bytes of text
  Bodies() {
    std::mt19937 rng(62);
    for (int n = 0;; ++n) {
      std::string sender(size_t(2 + rng() % 11), char('a' + n % 26));
      std::string record = MailBodies::ListRecord(sender, uint8_t(rng() % 2),
                                                  MailBodies::Padded("subject " + std::to_string(n)));
      if (List.size() + record.size() > FrameBody) break;
      List += record;
    }
    while (TinyLetters.size() + 2 <= FrameBody) TinyLetters += std::string(2, '\0');
    Letter = MailBodies::LetterRecord("sender", "a subject", std::string(220, 'x'));
  }
};

const Bodies& Data() {
  static Bodies b;
  return b;
}

// The reference: the body copied, then each record read off its front and
// erased, the rest of the body moving down each time.
void ReferenceList(const std::string& Body, TMirt_Mail& Mail) {
  Mail.Clear();
  std::string rest = Body;
  while (!rest.empty()) {
    const size_t name = uint8_t(rest[0]);
    const size_t flagAt = name + 1;
    Mail.FNames.push_back(rest.substr(1, name));
    Mail.FReadFlags.push_back(flagAt < rest.size() ? uint8_t(rest[flagAt]) : 0);
    Mail.FSubjects.push_back(flagAt + 1 < rest.size() ? rest.substr(flagAt + 1, MailSubjectSize) : std::string());
    Mail.FTexts.emplace_back();
    ++Mail.FCount;
    rest.erase(0, std::min(rest.size(), name + 2 + MailSubjectSize));
  }
}

void ReferenceLetters(const std::string& Body, TMirt_Mail& Mail) {
  Mail.Clear();
  std::string rest = Body;
  while (!rest.empty()) {
    const size_t name = uint8_t(rest[0]);
    if (name + 1 >= rest.size()) return;
    const size_t length = uint8_t(rest[name + 1]);
    Mail.FNames.push_back(rest.substr(1, name));
    Mail.FSubjects.push_back(name + 2 < rest.size() ? rest.substr(name + 2, MailSubjectSize) : std::string());
    const size_t textAt = name + 2 + MailSubjectSize;
    Mail.FTexts.push_back(length < MailSubjectSize || textAt >= rest.size()
                              ? std::string()
                              : rest.substr(textAt, length - MailSubjectSize));
    Mail.FReadFlags.push_back(0);
    ++Mail.FCount;
    rest.erase(0, std::min(rest.size(), name + 2 + length));
  }
}

void ClientList(const std::string& Body, TMirt_Mail& Mail) {
  Mail.Clear();
  std::string_view rest = Body;
  while (!rest.empty()) Mail.AddListEntry(rest);
}

void ClientLetters(const std::string& Body, TMirt_Mail& Mail) {
  Mail.Clear();
  std::string_view rest = Body;
  while (!rest.empty()) Mail.AddLetter(rest);
}

bool SameLetters(const TMirt_Mail& A, const TMirt_Mail& B) {
  return A.FCount == B.FCount && A.FNames == B.FNames && A.FSubjects == B.FSubjects &&
         A.FTexts == B.FTexts && A.FReadFlags == B.FReadFlags;
}

bool SameAsReference() {
  const Bodies& b = Data();
  TMirt_Mail client, reference;
  ClientList(b.List, client);
  ReferenceList(b.List, reference);
  if (!SameLetters(client, reference) || client.FCount < 1000) return false;
  for (const std::string* body : {&b.TinyLetters, &b.Letter}) {
    ClientLetters(*body, client);
    ReferenceLetters(*body, reference);
    if (!SameLetters(client, reference)) return false;
  }
  return client.FCount == 1 && client.FTexts[0].size() == 220;
}

template <typename Parse>
void Run(benchmark::State& State, const std::string& Body, Parse parse) {
  static const bool same = SameAsReference();
  if (!same) {
    State.SkipWithError("the client and the reference parse different letters");
    return;
  }
  TMirt_Mail mail;
  for (auto _ : State) {
    parse(Body, mail);
    benchmark::DoNotOptimize(mail.FCount);
  }
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Body.size()));
  State.counters["letters"] = double(mail.FCount);
}

void BM_ListClient(benchmark::State& s) { Run(s, Data().List, ClientList); }
void BM_ListReference(benchmark::State& s) { Run(s, Data().List, ReferenceList); }
void BM_TinyLettersClient(benchmark::State& s) { Run(s, Data().TinyLetters, ClientLetters); }
void BM_TinyLettersReference(benchmark::State& s) { Run(s, Data().TinyLetters, ReferenceLetters); }
void BM_LetterClient(benchmark::State& s) { Run(s, Data().Letter, ClientLetters); }
void BM_LetterReference(benchmark::State& s) { Run(s, Data().Letter, ReferenceLetters); }
BENCHMARK(BM_ListClient)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TinyLettersClient)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TinyLettersReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LetterClient);
BENCHMARK(BM_LetterReference);

// The whole messages as the client receives them: the full list into the
// list window, and a letter into the read window.
void BM_ListMessage(benchmark::State& State) {
  ToolkitHarness harness;
  Twb_StageCtrl stage;
  for (auto _ : State) RecvMailList(stage, 62, Data().List);
  State.counters["letters"] = double(MailList ? MailList->FCount : 0);
  FreeMailWindows();
  MailList.reset();
}
BENCHMARK(BM_ListMessage)->Unit(benchmark::kMicrosecond);

void BM_LetterMessage(benchmark::State& State) {
  ToolkitHarness harness;
  Twb_StageCtrl stage;
  for (auto _ : State) RecvMailLetter(stage, 70, Data().Letter);
  FreeMailWindows();
  MailRead.reset();
}
BENCHMARK(BM_LetterMessage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
