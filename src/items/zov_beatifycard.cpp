/*
 * Opens, draws and closes a modal card with one of the greetings in the table below.
 * OpenGreetingCard makes the card, registers it with the menu handler and shows it, and uses the
 * bag piece last, so a call refused in battle or while a card is open costs no piece. The
 * constructor picks the greeting once and Paint reads that choice, which keeps the text the same
 * while the card is open. ReadBeatifyCard owns the card until a press closes it, and while it is
 * set no second card is made.
 */
#include "items/zov_beatifycard.h"

#include "battle/DZ_Fight_Unit_type.h"
#include "chat/notice.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/wb_role.h"

std::unique_ptr<TZov_ReadBeatifyCard> ReadBeatifyCard;

namespace {

// Seven lines per greeting; an empty string is an empty line.
const char* const kGreetings[6][7] = {
    {"很高兴能与您在青岚中结下缘分", "愿您在新的一年中", "", "学业进步 身体健康", "", "", ""},
    {"新的一年又将到来", "是否许下了对自己未来的期许", "要好好期勉自己要努力过日子", "精彩过生活喔！",
     "", "愿您永远平安快乐", ""},
    {"又是一年的最后", "这也意谓著新的一年又要到来了", "很高兴能在青岚中", "与您共同迎接崭新的一年",
     "", "祝福您心想事成 事事顺利！", ""},
    {"虽然常常与您在青岚中相见", "但还是想要对您说", "玩游戏之外", "也要多关心一下身边的家人和朋友喔!",
     "", "愿您在未来的每一天", "事事都如意 样样都顺心"},
    {"时光飞逝 岁月如梭", "新的一年又将到来了", "别忘了打个电话或发个mail", "给你关心的人，告诉他们你很好",
     "也要他们保重自己喔！", "", "祝福您 平安幸福快乐顺心"},
    {"时光匆匆 又到了一年的开始", "快快为自己许下心愿 订下目标吧!", "", "在此先祝福您", "新年行大运 发大财",
     "", ""}};

constexpr TColor565 kCardText = 0xFFF2;

}  // namespace

TZov_ReadBeatifyCard::TZov_ReadBeatifyCard() {
  SetBounds(250, 140, 376, 251);
  FPicture = MenuPictureNumber("Beatify");
  FGreeting = uint8_t(1 + Random(6));
}

std::string TZov_ReadBeatifyCard::GreetingLine(int32_t Greeting, int32_t Line) {
  // Both numbers count from 1; anything outside the table gives an empty string, which Paint
  // skips.
  if (Greeting < 1 || Greeting > 6 || Line < 1 || Line > 7) return std::string();
  return GB(kGreetings[Greeting - 1][Line - 1]);
}

void TZov_ReadBeatifyCard::Show() {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TZov_ReadBeatifyCard::MouseDown(uint8_t, int32_t, int32_t) {
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    // The card goes while its own press is on the stack: it is unlinked now
    // and freed at the next flush.
    if (ReadBeatifyCard.get() == this) MenuHandler->DisposeForm(ReadBeatifyCard.release());
  } else if (ReadBeatifyCard.get() == this) {
    // Without a handler nothing could free the card later, so it is deleted here; no member may be
    // touched after this.
    ReadBeatifyCard.reset();
  }
}

void TZov_ReadBeatifyCard::Paint() {
  if (!FVisible) return;
  const int32_t x = FLeft, y = FTop;
  if (FPicture >= 0) DrawMenuPicture(FPicture, x, y, true);
  for (int32_t line = 1; line <= 7; ++line) {
    const std::string text = GreetingLine(FGreeting, line);
    if (!text.empty()) DrawControlText(0, x + 55, y + 18 + 22 * line, 0, kCardText, 0, 400, 20, text, true);
  }
  DrawControlText(0, x + 230, y + 200, 0, kCardText, 0, 200, 20, GB("青岚云游记敬贺"), true);
}

void OpenGreetingCard(int32_t Place) {
  if (DZ_Fight) {
    Notice("战斗中不能使用");
    return;
  }
  if (ReadBeatifyCard) return;
  ReadBeatifyCard = std::make_unique<TZov_ReadBeatifyCard>();
  if (MenuHandler) MenuHandler->AddForm(ReadBeatifyCard.get());
  ReadBeatifyCard->Show();
  if (Place >= 0 && OwnRole) OwnRole->UseSlotItem(3, Place, 0);
}
