/*
 * Turns the server's answers to a game master into notices, filled list windows and a log file. A
 * handler reads its message body, forms the lines and only then fills and shows a window, so a
 * broken body throws before a window changes. A player's record takes the longest path: its bytes
 * are copied out whole, PlayerDump reads the fields at fixed offsets, and WindowLines and LogLines
 * format them in two layouts from shared field lists. GmState's monitor minutes then decide
 * whether the log grows or is emptied, as long as the report flag on Form1 is on.
 */
#include "tools/gm/TVW_GM_Unit.h"

#include <algorithm>
#include <cstring>

#include "chat/notice.h"
#include "engine/wb_bounded.h"
#include "engine/wb_file.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "shell/message_body.h"
#include "shell/tables/item_table.h"
#include "shell/wb_game.h"
#include "shell/wb_stage_type.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "text/ChineseCharactersConvert.h"
#include "tools/gm/TVW_LockForm.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

TGmState GmState;
std::unique_ptr<TVW_ShowAtrForm> VW_ShowAtrForm;

namespace {
// Indexed by the wire code less 1, so the order is part of the message format. The range test in
// HandleLockedList must change together with the table's length.
const char* const LockReasonTexts[12] = {"没有login", "太多命令",   "档头错误", "发送一样的封包",
                                         "gm",        "加速器",     "偷修改资料", "check_byte",
                                         "使用外挂",  "Local 玛",   "gm锁人",   "吃公家饭"};
const char* const PeriodMarks[3] = {"(日)", "(月)", "(星)"};
const char* const LifeSkillNames[11] = {"_伐木", "_木匠", "_织布", "_裁缝", "_猎人", "_采矿",
                                        "_打铁", "_铸剑", "_农夫", "_捕鱼", "_厨师"};
const char* const LifeSkillLabels[11] = {"伐木等级", "木匠等级", "织布等级", "裁缝等级",
                                         "猎人等级", "采矿等级", "打铁等级", "铸剑等级",
                                         "农夫等级", "捕鱼等级", "厨师等级"};
// The order follows the record: label k belongs to the word at 263 + 6 * k, so a label cannot be
// moved alone.
const char* const BasicSkillLabels[15] = {"基本刀法等级", "基本枪法等级", "基本剑法等级", "基本鞭法等级",
                                          "基本棍法等级", "基本内功等级", "基本刺术等级", "基本轻功等级",
                                          "基本毒术等级", "基本医术等级", "基本阵法等级", "搏击格斗等级",
                                          "闪躲纵跃等级", "拆招卸力等级", "基本暗器等级"};
const char* const FullWidthDigits[9] = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};

std::string Decimal(int64_t Value) { return std::to_string(Value); }

// The record's fields, read at their offsets; the body was checked to hold
// the whole record before anything is read.
struct PlayerDump {
  // A reference, not a copy: the string must outlive the struct.
  const std::string& B;  // the record's bytes, PlayerDumpSize of them
  // The cast matters where char is signed: without it, byte FF hex would widen to -1 and spoil the
  // words built from it.
  uint8_t U8(size_t At) const { return uint8_t(B[At]); }
  uint16_t U16(size_t At) const { return uint16_t(U8(At) | U8(At + 1) << 8); }
  // Both halves are widened before the shift, as a shift by 16 in int could run into the sign bit.
  // Bytes are stored low first, so 2C 01 00 00 reads as 300.
  uint32_t U32(size_t At) const { return uint32_t(U16(At)) | uint32_t(U16(At + 2)) << 16; }
  int32_t I32(size_t At) const { return int32_t(U32(At)); }
  // The name stays within its field of a length byte and 33 bytes.
  std::string Name() const { return B.substr(5, std::min<size_t>(U8(4), 33)); }
  // Shown as count × 15 × 60 ÷ 12, without overflowing.
  int64_t OnlineTime() const { return int64_t(U32(187)) * 15 * 60 / 12; }
  // The slots lie in two runs of nine-byte entries, 16 from 368 and the rest from 4647, so slot 20
  // is at 4647 + 36 = 4683. Callers read the level word at the start of an entry and the id word
  // at + 6.
  size_t ArtAt(int Slot) const { return Slot < 16 ? 368 + 9 * size_t(Slot) : 4647 + 9 * size_t(Slot - 16); }
  // Entries are eight bytes, so the sixteen that WindowLines reads end at 3712 + 128 = 3840, just
  // where the date begins.
  TLifeSkillProgress Progress(int K) const {
    const size_t at = 3712 + 8 * size_t(K);
    return {U8(at), U8(at + 1), U16(at + 2), U32(at + 4)};
  }
  double PregnancyDate() const {
    double value;
    // Copied as bytes because nothing aligns this place in the string for a double.
    std::memcpy(&value, B.data() + 3840, sizeof value);
    return value;
  }
  // The first m item slots, m the number of slots holding an item.
  std::vector<std::string> ItemLines() const {
    int held = 0;
    for (int k = 0; k < 400; ++k) held += U16(645 + 5 * size_t(k)) != 0;
    std::vector<std::string> lines;
    for (int k = 0; k < held; ++k) {
      const uint16_t code = U16(645 + 5 * size_t(k));
      lines.push_back(ItemName(code) + ":" + Decimal(code) + GB("   保存度:") + Decimal(U8(645 + 5 * size_t(k) + 4)));
    }
    return lines;
  }
};

// The labels with the fields the window and the log both show, in the
// window's order, from the player's id to the experience of the world.
std::vector<std::pair<const char*, int64_t>> MainFields(const PlayerDump& D) {
  // int64_t holds the signed and the unsigned 32-bit fields alike without changing their values.
  // The labels are left unconverted for the callers to pass through GB. LogLines picks out two of
  // them by their text, so rewording those two changes the log's layout.
  return {{"玩家ID", D.I32(0)},         {"所在场景编号", D.I32(38)}, {"玩家 X 座标", D.I32(42)},
          {"玩家 Y 座标", D.I32(46)},   {"实战经验", D.U32(92)},     {"累计上线时间", D.OnlineTime()},
          {"臂力", D.U8(74)},           {"胆识", D.U8(75)},          {"悟性", D.U8(76)},
          {"福缘", D.U8(77)},           {"定力", D.U8(78)},          {"机敏", D.U8(79)},
          {"根骨", D.U8(80)},           {"学习点数", D.U16(82)},     {"负重", D.U16(116)},
          {"最大负重", D.U16(121)},     {"饮水", D.U8(123)},         {"煞气", D.I32(124)},
          {"PK值", D.U8(128)},          {"悬赏累积金额", D.I32(133)}, {"窥", D.I32(137)},
          {"名声", D.U32(141)},         {"性别", D.U8(195)},         {"门派", D.U16(196)},
          {"师承", D.I32(198)},         {"江湖历练", D.U32(206)}};
}

std::vector<std::pair<const char*, int64_t>> PrisonFields(const PlayerDump& D) {
  return {{"要去监狱前的场景", D.U16(4446)},
          {"要去监狱前的x值", D.I32(4448)},
          {"要去监狱前的y值", D.I32(4452)},
          {"要去监狱前的队长", D.I32(4456)}};
}

std::vector<std::string> WindowLines(const PlayerDump& D) {
  std::vector<std::string> lines;
  auto add = [&lines](const char* Label, int64_t Value) { lines.push_back(GB(Label) + ":" + Decimal(Value)); };
  // The label takes 9 bytes in GB, so the cut at 25 leaves 16 for the name. A double-byte
  // character that the cut would split is dropped whole.
  lines.push_back(std::string(GbPrefix(GB("玩家姓名:") + D.Name(), 25)));
  for (const auto& [label, value] : MainFields(D)) add(label, value);
  const double pregnancy = D.PregnancyDate();
  if (pregnancy != 0) lines.push_back(GB("可怀孕时间:") + DateTimeToDisplayText(pregnancy));
  add("读书识字等级", D.U16(353));
  add("交易之道等级", D.U16(359));
  add("门派技能等级", D.U8(216));
  for (int k = 0; k < 11; ++k) add(LifeSkillLabels[k], D.U8(511 + 5 * size_t(k)));
  for (int k = 0; k < 16; ++k) {
    const std::string text = FormatLifeSkillProgress(D.Progress(k));
    if (!text.empty()) lines.push_back(text);
  }
  for (int k = 0; k < 15; ++k) add(BasicSkillLabels[k], D.U16(263 + 6 * size_t(k)));
  for (const auto& [label, value] : PrisonFields(D)) add(label, value);
  lines.push_back(GB("----- 武功 -----"));
  int arts = 0;
  for (int slot = 0; slot < 50; ++slot) {
    const size_t at = D.ArtAt(slot);
    const uint16_t id = D.U16(at + 6);
    // An empty slot is skipped before the count, so the shown numbers run over the arts held: a
    // single art in slot 20 is shown as number 1.
    if (id == 0) continue;
    ++arts;
    // Without a KFManager the art's lines still appear, with the name left empty.
    const std::string name = KFManager ? KFManager->GetKFName(id, 0) : std::string();
    lines.push_back(GB("特殊武功") + Decimal(arts) + ":" + Decimal(id) + " " + name);
    lines.push_back(GB("特殊武功") + Decimal(arts) + GB("等级:") + Decimal(D.U16(at)));
  }
  lines.push_back(GB("=== 拥有武功数量累计:") + Decimal(arts));
  lines.push_back(GB("----- 物品 -----"));
  for (const std::string& line : D.ItemLines()) lines.push_back(line);
  return lines;
}

std::vector<std::string> LogLines(const PlayerDump& D) {
  std::vector<std::string> lines;
  auto add = [&lines](const std::string& Label, int64_t Value) { lines.push_back(Label + Decimal(Value)); };
  const LocalTime t = CurrentClock().Now();
  lines.push_back(GB("今天是") + Decimal(t.Year) + GB("年") + Decimal(t.Month) + GB("月") + Decimal(t.Day) +
                  GB("日现在是") + Decimal(t.Hour) + GB("时") + Decimal(t.Minute) + GB("分") + Decimal(t.Second) +
                  "." + Decimal(t.Millisecond) + GB("秒"));
  std::string rule;
  for (int k = 0; k < 19; ++k) rule += GB("⌒");
  lines.push_back(rule);
  // The full-width colon makes the label 10 bytes, so the cut at 26 leaves the same 16 for the
  // name as in the window.
  lines.push_back(std::string(GbPrefix(GB("玩家姓名：") + D.Name(), 26)));
  for (const auto& [label, value] : MainFields(D)) {
    // Two labels of the log are written their own way.
    const std::string name = label;
    // The label was put into a std::string so that == compares its text; on the bare pointer it
    // would compare addresses.
    if (name == "机敏") add(GB("机敏: "), value);
    else if (name == "窥") add(GB("窥_"), value);
    else add(GB(label) + GB("："), value);
  }
  add(GB("读书识字等级："), D.U16(353));
  add(GB("交易之道等级："), D.U16(359));
  add(GB("门派技能等级："), D.U8(216));
  for (int k = 0; k < 11; ++k) add(GB(LifeSkillLabels[k]) + GB("："), D.U8(511 + 5 * size_t(k)));
  for (int k = 0; k < 15; ++k) add(GB(BasicSkillLabels[k]) + GB("："), D.U16(263 + 6 * size_t(k)));
  // Unlike the window, the log goes through the first 16 slots by position and writes the empty
  // ones as well.
  for (int slot = 0; slot < 16; ++slot) {
    const std::string n = slot < 9 ? GB(FullWidthDigits[slot]) : Decimal(slot + 1);
    add(GB("特殊武功") + n + GB("："), D.U16(D.ArtAt(slot) + 6));
    add(GB("特殊武功") + n + GB("等级："), D.U16(D.ArtAt(slot)));
  }
  for (const auto& [label, value] : PrisonFields(D)) add(GB(label) + GB("："), value);
  lines.push_back(GB("----- 物品 -----"));
  for (const std::string& line : D.ItemLines()) lines.push_back(line);
  lines.push_back(GB("　"));
  lines.push_back(GB("　"));
  return lines;
}

// The dump goes to the log while the attribute monitor runs; a monitor
// without an interval empties the log instead.
void WriteMonitorLog(const PlayerDump& D) {
  const std::string path = GmMonitorLogPath();
  if (GmState.FMonitorMinutes == 0) {
    Files::WriteAllAtomic(path, std::string());
    return;
  }
  // The whole dump is formed first, then appended: a failing write leaves
  // the earlier dumps as they were.
  std::string text;
  // LogLines gives its date line and more for whatever record, so the text has at least the two
  // bytes that are cut off below.
  for (const std::string& line : LogLines(D)) text += line + "\r\n";
  AppendFile log;
  log.Open(path);
  // WriteLine ends the text with the last line's CR LF.
  text.resize(text.size() - 2);
  log.WriteLine(text);
}

// Fills the window but does not show it; the caller calls ShowWindow. The old lines are cleared
// first because the same window is used again for later answers.
TVW_ShowAtrForm& ShowFilled(const std::vector<std::string>& Lines) {
  TVW_ShowAtrForm& form = TVW_ShowAtrForm::Open();
  form.ClearLines();
  for (const std::string& line : Lines) form.AddLine(line);
  return form;
}
}  // namespace

std::string GmMonitorLogPath() { return DataFolder + "ZOV_GM_monitor.txt"; }

TVW_ShowAtrForm& TVW_ShowAtrForm::Open() {
  if (!VW_ShowAtrForm) {
    VW_ShowAtrForm = std::make_unique<TVW_ShowAtrForm>();
    if (MenuHandler) MenuHandler->AddForm(VW_ShowAtrForm.get());
  }
  return *VW_ShowAtrForm;
}

std::string FormatLifeSkillProgress(const TLifeSkillProgress& Entry) {
  std::string text;
  if (Entry.Period >= 1 && Entry.Period <= 3) text += GB(PeriodMarks[Entry.Period - 1]);
  if (Entry.Skill >= 1 && Entry.Skill <= 11) text += GB(LifeSkillNames[Entry.Skill - 1]);
  if (text.empty()) return text;
  // Adding 4 keeps the divisor at 160 or more. Level 5 with 162 points gives 9 * 9 * 10 = 810 and
  // 16200 / 810 = 20 percent. The sums are 64-bit because points times 100 can pass 32 bits. The
  // result is not capped at 100.
  const int64_t grade = int64_t(Entry.Level) + 4;
  const int64_t percent = int64_t(Entry.Points) * 100 / (grade * grade * 10);
  return text + GB(" 等级:") + Decimal(Entry.Level) + "/" + Decimal(percent) + "%";
}

namespace GmAnswers {
void HandleGmNotice(const std::string& Body) {
  switch (BodyByte(Body, 0)) {
    case 1:
      SpeechAllowed = 0;
      Notice(GB("您已经被禁言了"), 0);
      break;
    case 3:
      PublicSpeechAllowed = 0;
      Notice(GB("您已经被禁言了"), 0);
      break;
    case 2:
      SpeechAllowed = PublicSpeechAllowed = 1;
      Notice(GB("您已经被解言了"), 0);
      break;
    case 5: {
      // Whole 3-byte entries only; more than six, or a value above 255, is
      // a broken answer that shows nothing.
      const size_t entries = BodyRecords(Body, 1, 3);
      if (entries == 0) return;
      if (entries > 6) throw ERangeError("too many battle counts");
      // Slots that were not sent stay 0, as six lines are formed whatever the number of entries.
      uint16_t values[6] = {}, counts[6] = {};
      int32_t sum = 0;
      for (size_t k = 0; k < entries; ++k) {
        values[k] = BodyWord(Body, 1 + 3 * k);
        counts[k] = BodyByte(Body, 3 + 3 * k);
        // Thrown before the window is touched, so a broken answer leaves an open window with its
        // earlier lines.
        if (values[k] > 255) throw ERangeError("battle count above 255");
        sum += values[k];
      }
      std::vector<std::string> lines;
      for (int k = 0; k < 6; ++k) lines.push_back(GB("获得实战:") + Decimal(values[k]) + GB(" 场次") + Decimal(counts[k]));
      lines.push_back(std::string());
      lines.push_back(GB("获得总实战:") + Decimal(sum));
      ShowFilled(lines).ShowWindow();
      break;
    }
    default:
      break;
  }
}

void HandlePlayerAddress(const std::string& Body) {
  const int32_t id = BodyId(Body, 0);
  Notice(Decimal(id) + " IP: " + BodyRest(Body, 4), 0);
}

void HandleLockedList(const std::string& Body) {
  const size_t entries = BodyRecords(Body, 0, 7);
  std::vector<std::string> lines;
  // Declared outside the loop so that it carries over from entry to entry. It starts empty, so an
  // unknown code in the first entry shows no reason.
  std::string reason;
  for (size_t k = 0; k < entries; ++k) {
    // An entry is seven bytes: the id in the first four, the code at 4 and a word at 5.
    const int32_t id = BodyId(Body, 7 * k);
    const uint8_t code = BodyByte(Body, 7 * k + 4);
    // A code outside the table keeps the previous entry's reason.
    if (code >= 1 && code <= 12) reason = GB(LockReasonTexts[code - 1]);
    lines.push_back(Decimal(id) + "    " + reason + "   " + Decimal(BodyWord(Body, 7 * k + 5)));
  }
  TVW_LockForm& form = TVW_LockForm::Open();
  form.ClearLines();
  for (const std::string& line : lines) form.AddLine(line);
  form.ShowWindow();
}

void HandlePlayerDump(const std::string& Body) {
  // A short record shows nothing: the whole record is taken before any line.
  const std::string record = BodyBytes(Body, 1, PlayerDumpSize);
  const PlayerDump dump{record};
  TVW_ShowAtrForm& form = ShowFilled(WindowLines(dump));
  // The command window, when open, makes way for the record.
  if (GMForm && MenuHandler) MenuHandler->HideForm(GMForm.get());
  form.ShowWindow();
  // The log comes after the window is shown, so a failing write cannot keep the record off the
  // screen. Without Form1, or with its flag off, the file is neither written nor emptied.
  if (Form1 && Form1->FGmReportOn == 1) WriteMonitorLog(dump);
}
}  // namespace GmAnswers
