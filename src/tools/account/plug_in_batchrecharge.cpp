/*
 * Turns pasted text into a card list and sends the cards one at a time through three states.
 * Button1Click fills the list and sets state 1; Tick sends one card after 300 ms and moves to
 * state 2, where it does nothing more. AddResult lists the answer but leaves the state alone, so
 * the caller has to set state 1 again before the next card can go. State 3 ends a run, whether
 * finished or interrupted.
 */
#include "tools/account/plug_in_batchrecharge.h"

#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/files.h"
#include "text/ChineseCharactersConvert.h"

std::unique_ptr<TForm4> Form4;

namespace {


std::string BatchText(const char* Utf8) { return ToDisplayText(GB(Utf8)); }

// Both bounds are inclusive and count bytes: 10 and 20 pass, 9 and 21 fail.
bool BatchFieldFits(const std::string& Text) { return Text.size() >= 10 && Text.size() <= 20; }

}  // namespace

TForm4::TForm4() {
  FForm.Left = 965;
  FForm.Top = 268;
  FForm.Width = 467;
  FForm.Height = 352;
  FForm.MaximizeBox = false;
  AddControl(Label2, NativeControlKind::Label, "Label2", -1, 8, 7, 204, 13);
  AddControl(Memo1, NativeControlKind::Memo, "Memo1", -1, 7, 23, 249, 281);
  AddControl(Button1, NativeControlKind::Button, "Button1", -1, 301, 24, 100, 25);
  AddControl(Button2, NativeControlKind::Button, "Button2", -1, 301, 64, 100, 25);
  AddControl(Label1, NativeControlKind::Label, "Label1", -1, 264, 96, 48, 13);
  AddControl(Memo2, NativeControlKind::Memo, "Memo2", -1, 262, 118, 179, 186);
  Memo2.ReadOnly = true;
  Memo1.Font = {BatchText("宋体"), -13, true};
  Memo2.Font = {BatchText("宋体"), -11, false};
  Button1.OnClick = [this] { Button1Click(); };
  Button2.OnClick = [this] { Button2Click(); };
  FState = 3;
  FSendTimer.Restart();
  // Comes last because it ends in Sync, which should find the controls, fonts and handlers in
  // place.
  SetTexts();
}

void TForm4::SetTexts() {
  FForm.Caption = BatchText("批量冲");
  Label2.Text = BatchText("每行一个，卡号与密码之间请保留空格");
  Button1.Text = BatchText("冲卡");
  Button2.Text = BatchText("中断");
  Label1.Text = BatchText("成功");
  Memo1.Text.clear();
  FResults.clear();
  ShowResults();
}

void TForm4::Show() {
  FForm.TopMost = true;
  SetVisible(true);
}

void TForm4::AddLine(const std::string& Gb) {
  // Dropping the oldest line first keeps the list at ResultLimit lines at most.
  if (FResults.size() >= ResultLimit) FResults.pop_front();
  FResults.push_back(ToDisplayText(Gb));
  ShowResults();
}

void TForm4::ShowResults() {
  std::string text;
  for (const std::string& line : FResults) text += (text.empty() ? "" : "\n") + line;
  Memo2.Text = text;
  Sync();
}

bool TForm4::LoadCards() {
  FCards.clear();
  FCount = 0;
  FSentIndex = 0;
  for (const std::string& line : Files::SplitTextLines(Memo1.Text)) {
    // A blank is one space: two in a row leave the password empty.
    const size_t first = line.find(' ');
    if (first == std::string::npos) continue;
    const std::string number = line.substr(0, first);
    const size_t second = line.find(' ', first + 1);
    // Text after a second blank is ignored. In "card1000001 passpasspass extra" the blanks are at
    // 11 and 24, so the password is the 24 - 11 - 1 = 12 bytes between them.
    const std::string password =
        line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (!BatchFieldFits(number) || !BatchFieldFits(password)) continue;
    bool repeated = false;
    for (const TRecharge_CardInfo& c : FCards) repeated = repeated || c.Number == number;
    if (repeated) continue;
    // Checked after the validity and duplicate tests, so only a 51st distinct valid card fails.
    // The first 50 are still in the list then, and the caller has to clear them.
    if (FCards.size() >= CardLimit) return false;
    FCards.push_back({number, password});
    FCount = int32_t(FCards.size());
  }
  return true;
}

void TForm4::Button1Click() {
  if (Files::SplitTextLines(Memo1.Text).empty()) {
    AddLine(GB("无卡号信息"));
    return;
  }
  if (!LoadCards()) {
    // Too many cards: nothing starts and nothing is sent.
    FCards.clear();
    FCount = 0;
    return;
  }
  // Restarted here so that the first card also waits its 300 ms.
  FSendTimer.Restart();
  FResults.clear();
  AddLine(GB("冲卡开始"));
  if (FCount == 0) {
    // No valid line: the run ends at once and the button stays usable.
    AddLine(GB("冲卡完毕！"));
    FState = 3;
    return;
  }
  Button1.Text = BatchText("正在冲卡");
  Button1.Enabled = false;
  FState = 1;
  Sync();
}

void TForm4::Button2Click() {
  AddLine(GB("冲卡中断！"));
  // Button1 is not enabled here; the next Tick in state 3 does that.
  FState = 3;
}

void TForm4::Tick() {
  if (FCount == 0) return;
  switch (FState) {
    case 1:
      if (!FSendTimer.HasElapsed(300)) return;
      FSendTimer.Restart();
      // Advances before the check because the index is 1-based. With two cards the third step
      // makes it 3, which writes the closing line and sends nothing.
      ++FSentIndex;
      if (FSentIndex > FCount) {
        AddLine(GB("冲卡完毕！"));
        FState = 3;
        return;
      }
      SendPointCardTopUp(FCards[size_t(FSentIndex - 1)].Number, FCards[size_t(FSentIndex - 1)].Password, 1);
      FState = 2;
      break;
    case 3:
      // The disabled button marks a run that has just ended, so the text is restored and synced
      // once, not on every idle tick.
      if (!Button1.Enabled) {
        Button1.Enabled = true;
        Button1.Text = BatchText("冲卡");
        Sync();
      }
      break;
    default: break;
  }
}

void TForm4::AddResult(const std::string& Card, uint8_t Code) {
  const char* text = "";
  switch (Code) {
    case 0: text = "成功"; break;
    case 1:
    case 4: text = "卡片资料错误"; break;
    case 2: text = "卡号或密码错误"; break;
    case 3: text = "卡已使用过"; break;
    case 5: text = "充值失败"; break;
    case 6: text = "非指定卡号"; break;
    case 7: text = "卡号类别错误"; break;
    case 8:
      // Too fast: the same card again at the next step, no line.
      if (FSentIndex > 0) --FSentIndex;
      // The state is left to the caller here too. If card 2 was refused the index is now 1, and
      // the next sending step raises it to 2 again.
      return;
    default: break;
  }
  AddLine(Card + " " + GB(text));
}
