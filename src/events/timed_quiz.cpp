// The timed quiz window of the festival events (kinds 1-7).
#include <algorithm>

#include "chat/notice.h"
#include "events/map_shows.h"
#include "events/StitchQA.h"
#include "net/wb_msgsender.h"
#include "platform/ascii_text.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "ui/form_slot.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

std::unique_ptr<TDorv_StitchQA> DorvStitchQA;

namespace {

constexpr int32_t K1[10] = {21987, 20876, 19765, 18654, 17543, 16432, 15321, 14219, 13118, 12999};
constexpr int32_t K2[10] = {1198, 1087, 976, 865, 754, 643, 532, 421, 311, 299};
constexpr uint8_t AnswerSeconds[8] = {0, 15, 10, 20, 30, 20, 20, 20};
constexpr uint8_t ActivityReply[8] = {0, 0, 0, 93, 171, 172, 178, 180};
// Kind 5's order of the other three bank answers by the correct position.
constexpr int32_t LoverOrders[5][3] = {{2, 3, 4}, {2, 3, 4}, {4, 2, 3}, {3, 4, 2}, {2, 3, 4}};
// One above the four answer lines, so it cannot be taken for a chosen line. GiveUp sends it for
// the kinds other than 1 and 2.
constexpr uint8_t GiveUpAnswer = 5;

bool IsSpecialAnswer(const std::string& Answer) {
  return Answer == GB("以上皆非") || Answer == GB("以上皆是");
}

// The seed sums wrap as the 32-bit signed value they are kept in.
int32_t Wrapped(int64_t Value) { return int32_t(uint32_t(uint64_t(Value))); }

}  // namespace

TDorv_StitchQA::TDorv_StitchQA() {
  FAnswerButton = AddQuizButton(false, [this] { AnswerClick(); });
  AddQuizButton(true, [this] { GiveUp(); });
}

void StartTimedQuiz(uint8_t Kind, const std::string& Data) {
  if (DorvStitchQA) DorvStitchQA->Close();
  MadeAndRegistered(DorvStitchQA).Start(Kind, Data);
}

// Works out where the right answer of question N stands, from the role's maxima and, but for kinds
// 2 and 5, its money. With a sum of 100, question 1 gives (100 + 21987) % 5 + 1 = 3. A number
// outside 1-10 gives 0, which PrepareQuestion leaves in bank order.
uint8_t TDorv_StitchQA::AnswerSlot(uint8_t N) const {
  if (N < 1 || N > 10) return 0;
  int64_t seed = 0;
  if (OwnRole) {
    seed = int64_t(OwnRole->FMaxJing) + OwnRole->FMaxQi + OwnRole->FMaxShen;
    if (FKind != 2 && FKind != 5) seed += OwnRole->FMoney;
  }
  const int32_t s = Wrapped(seed);
  // The remainder keeps the sign of a negative sum, so a position may fall
  // outside 1-4; such a question shows its bank order and cannot be right.
  int32_t r = Wrapped(int64_t(s) + K1[N - 1]) % 5 + 1;
  // A 5 has no line, so it is drawn again with K2. With a sum of 2, question 1 gives 21989 % 5 + 1
  // = 5 and then 1200 % 3 + 2 = 2.
  if (r == 5) r = Wrapped(int64_t(s) + K2[N - 1]) % 3 + 2;
  return uint8_t(r);
}

// The positions are worked out once here, so money that changes during the quiz does not move
// them.
void TDorv_StitchQA::Start(uint8_t Kind, const std::string& Data) {
  FKind = Kind;
  FSlots.clear();
  FQuestions.clear();
  // Marks the lantern window busy until Close and keeps its current lantern, which the record
  // lookup and Reply need.
  if (Kind == 2 && GuessLightHandler) {
    GuessLightHandler->FBusy = 1;
    FLantern = GuessLightHandler->FCurrent;
  }
  int32_t recordNo = 0;
  if (Kind == 1 || Kind == 2) {
    for (const char n : Data) FSlots.push_back(AnswerSlot(uint8_t(n)));
  } else if (Kind >= 3 && Kind <= 7 && Data.size() >= 3) {
    // Low byte first: 2C 01 is record 300. Kind 5's third byte is the position itself; for the
    // other kinds it is a question number for AnswerSlot.
    recordNo = uint8_t(Data[0]) | uint8_t(Data[1]) << 8;
    FSlots.push_back(Kind == 5 ? uint8_t(Data[2]) : AnswerSlot(uint8_t(Data[2])));
  }
  const std::vector<TQuizRecord> bank = LoadQuizBank(Kind);
  if (Kind == 1 && FSlots.size() == StitchQuestions) {
    DrawStitchQuestions(bank);
  } else if (FSlots.size() == 1) {
    if (Kind == 2) {
      const TDorv_GuessLight* lantern = GuessLightHandler ? GuessLightHandler->Lantern(FLantern) : nullptr;
      recordNo = lantern ? lantern->FQuestionNo : 0;
    }
    if (recordNo >= 1 && size_t(recordNo) <= bank.size()) FQuestions.push_back(bank[size_t(recordNo) - 1]);
  }
  for (size_t i = 0; i < FQuestions.size(); ++i) PrepareQuestion(i, FSlots[i]);
  FSecondTick = TickClock;
  // Nothing to ask: the server hears that the player gave up.
  if (FQuestions.empty()) return GiveUp();
  if (!MenuHandler) return;
  MenuHandler->FocusControl(FAnswerButton);
  MenuHandler->SetModal(true, this);
}

namespace {

// Whether a record may be the question whose right answer stands at S: a
// "none/all of the above" answer must land last.
bool FitsPosition(const TQuizRecord& Record, int32_t S) {
  const bool special1 = IsSpecialAnswer(Trim(Record.Answers[0]));
  const bool special4 = IsSpecialAnswer(Trim(Record.Answers[3]));
  // A special right answer needs position 4. A special fourth answer is a wrong one that must stay
  // last, so the right answer may stand anywhere but there.
  if (special1 && S == 4) return true;
  if (special4 && S != 4) return true;
  return !special1 && !special4;
}

}  // namespace

bool TDorv_StitchQA::DrawStitchQuestions(const std::vector<TQuizRecord>& Bank) {
  // Drawing 1-60 until a free number fits is drawing evenly among the free
  // numbers that fit; listing them first ends the draw when none is left.
  const int32_t range = std::min(StitchDrawRange, int32_t(Bank.size()));
  std::vector<bool> taken(size_t(range) + 1, false);
  std::vector<int32_t> fitting;  // at most StitchDrawRange numbers
  while (FQuestions.size() < StitchQuestions) {
    const int32_t s = FSlots[FQuestions.size()];
    fitting.clear();
    for (int32_t r = 1; r <= range; ++r)
      if (!taken[size_t(r)] && FitsPosition(Bank[size_t(r) - 1], s)) fitting.push_back(r);
    // Drops the questions drawn so far, so that Start finds none and gives up instead of asking
    // too few.
    if (fitting.empty()) {
      FQuestions.clear();
      return false;
    }
    const int32_t r = fitting[size_t(Random(int32_t(fitting.size())))];
    taken[size_t(r)] = true;
    FQuestions.push_back(Bank[size_t(r) - 1]);
  }
  return true;
}

// Moves the right answer, which the bank keeps first, to line Slot and fills the other lines in
// the chosen order. Kind 5 with Slot 3 has the order 3, 4, 2, so the lines show bank answers 3, 4,
// 1, 2.
void TDorv_StitchQA::PrepareQuestion(size_t Index, int32_t Slot) {
  if (FKind >= 1 && FKind <= 7) FSeconds = AnswerSeconds[FKind];
  FSecondTick = TickClock;
  if (Index >= FQuestions.size() || Slot < 1 || Slot > LineCount) return;
  TQuizRecord& q = FQuestions[Index];
  int32_t order[3];
  if (IsSpecialAnswer(q.Answers[3])) {
    order[0] = 3, order[1] = 2, order[2] = 4;
  } else if (FKind == 5) {
    std::copy(std::begin(LoverOrders[Slot]), std::end(LoverOrders[Slot]), order);
  } else {
    int32_t taken = 0;
    while (taken < 3) {
      const int32_t n = 2 + Random(3);
      if (std::find(order, order + taken, n) == order + taken) order[taken++] = n;
    }
  }
  std::string shown[LineCount];
  shown[Slot - 1] = q.Answers[0];
  for (int32_t line = 0, k = 0; line < LineCount; ++line)
    if (line != Slot - 1) shown[line] = q.Answers[order[k++] - 1];
  for (int32_t line = 0; line < LineCount; ++line) q.Answers[line] = shown[line].substr(0, TQuizRecord::AnswerBytes);
}

void TDorv_StitchQA::Reply(const std::string& Bytes) {
  if (!MsgSender) return;
  if (FKind == 1)
    MsgSender->SendFamily94(0x0E, 0, 0, Bytes);
  else if (FKind == 2)
    MsgSender->SendFamily94(0x10, 0, FLantern, Bytes);
  else if (FKind >= 3 && FKind <= 7)
    MsgSender->SendActivityCommand(ActivityReply[FKind], Bytes);
}

// Kind 1 is checked here: a right answer moves on to the next question, and the reply goes out
// after a wrong one or the last. The other kinds send the chosen line unchecked.
void TDorv_StitchQA::AnswerClick() {
  const uint8_t answer = uint8_t(FSelected + 1);
  if (FKind == 1) {
    if (FCurrent < FSlots.size() && FSlots[FCurrent] == answer) {
      ++FCurrent;
      FSelected = NoAnswer;
      FSeconds = AnswerSeconds[1];
      if (FCurrent < FSlots.size()) return;
    }
    std::string bytes;
    // Solved questions carry their position, the rest 0: with positions 3, 1, 4 and a miss on the
    // third, the bytes start 3, 1, 0.
    for (size_t i = 0; i < FSlots.size(); ++i) bytes += char(i < FCurrent ? uint8_t(FSlots[i]) : 0);
    Reply(bytes);
  } else {
    Reply(std::string(1, char(answer)));
  }
  Close();
}

// Gives up the whole quiz: for kind 1 even questions already solved are sent as 0. Reply must come
// before Close, which clears FSlots.
void TDorv_StitchQA::GiveUp() {
  if (FKind == 1)
    Reply(std::string(FSlots.size(), '\0'));
  else if (FKind == 2)
    Reply(std::string(1, '\0'));
  else
    Reply(std::string(1, char(GiveUpAnswer)));
  Close();
}

void TDorv_StitchQA::Close() {
  if (FKind == 2 && GuessLightHandler) GuessLightHandler->FBusy = 0;
  FSlots.clear();
  DisposeFormSlot(DorvStitchQA, this);
}

void TDorv_StitchQA::Paint() {
  const int32_t x = FLeft, y = FTop;
  DrawBackground();
  DrawMarks();
  if (FCurrent < FQuestions.size()) {
    const TQuizRecord& q = FQuestions[FCurrent];
    DrawQuestion(std::to_string(FCurrent + 1) + "." + q.Question, q.Answers);
  }
  // The countdown runs with the frames and loses at most one second per paint, so a pause of five
  // seconds between frames costs one.
  if (TickClock - FSecondTick > 1000 && FSeconds > 0) {
    --FSeconds;
    FSecondTick = TickClock;
  }
  if (FSeconds == 0) {
    // GiveUp closes the window, so nothing of it is touched afterwards.
    GiveUp();
    Notice("时间到！请多加练习...");
    return;
  }
  DrawControlText(0, x + 430, y + 20, 0, 0xF800, 0, 348, 18, std::to_string(FSeconds), true);
}

void TDorv_StitchQA::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible || DorvStitchQA.get() != this) return;
  Paint();
  if (DorvStitchQA.get() != this) return;  // the countdown ran out
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
