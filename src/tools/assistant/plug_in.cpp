/*
 * Runs the assistant window, which on game ticks uses items, orders rests and sends compound
 * requests according to its controls. The controls themselves are the state: rules read their
 * texts, checks and list positions directly, and the settings file is loaded into them and saved
 * from them. The constructor builds and fills the window, but the settings wait for the first
 * ToggleVisible with the assistant enabled, since the file is chosen by the character's id.
 * GameTick then runs the rules and ends with Sync, which brings the shown window up to date.
 * Results of compounding come back through the counting and stopping methods near the end.
 */
#include "tools/assistant/plug_in.h"

#include <algorithm>
#include <limits>

#include "battle/DZ_Fight_Unit.h"
#include "chat/notice.h"
#include "engine/wb_file.h"
#include "items/ComPos.h"
#include "net/wb_msgsender.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/ini_file.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/tables/plugin_common.h"
#include "text/ChineseCharactersConvert.h"
#include "tools/account/plug_in_batchrecharge.h"
#include "tools/assistant/plug_in_data.h"
#include "world/wb_org.h"

std::unique_ptr<TForm3> Form3;

namespace {

constexpr const char* SettingsSection = "AutoUse";
// All paces are in milliseconds.
constexpr uint32_t RefreshPace = 5000, RestPace = 500, PlacePace = 3000, ShortestCompoundPace = 1000;
constexpr uint32_t CountRed = 0xFF0000, CountBlack = 0x000000;
// The map of the scene and the battle on it where resting is not ordered.
constexpr uint16_t NoRestSceneMap = 2807;

std::string Shown(const char* Utf8) { return ToDisplayText(GB(Utf8)); }

// An interval in seconds as milliseconds, held to the 32-bit range a timer
// compares with.
uint32_t SecondsToMs(int32_t Seconds) {
  if (Seconds <= 0) return 0;
  // The product is formed in 64 bits and then capped: 60 gives 60000, while 3000000 seconds would
  // be 3000000000 and becomes 2147483647.
  return uint32_t(std::min<int64_t>(int64_t(Seconds) * 1000, std::numeric_limits<int32_t>::max()));
}

// A negative number must not be cast as it is: -1 would turn into an interval of 4294967295 ms. It
// counts as 0 instead.
uint32_t MsOf(int32_t Value) { return Value <= 0 ? 0u : uint32_t(Value); }

// Keeps the order of the id table, so a position in the shown list is also the position EntryOf
// looks up. Sorting or filtering the names here would make rules use the wrong items.
template <size_t N>
std::vector<std::string> ItemNames(const std::array<uint16_t, N>& Items) {
  std::vector<std::string> names;
  for (uint16_t id : Items) names.push_back(ToDisplayText(ItemName(id)));
  return names;
}

// Returns 0, meaning no item, for a position outside the table, including the -1 of a list without
// a choice.
template <size_t N>
uint16_t EntryOf(const std::array<uint16_t, N>& Items, int32_t Index) {
  return Index >= 0 && size_t(Index) < N ? Items[size_t(Index)] : 0;
}

}  // namespace

// Reads a whole field as a number. Empty text, a lone minus or any character that is no digit
// gives 0 and still counts as fitting; a number beyond 32 bits is held at the nearest limit and
// sets Fits to false. So "12a" gives 0, and "3000000000" gives 2147483647 with Fits false.
int32_t FieldValue(const std::string& Text, bool* Fits) {
  if (Fits) *Fits = true;
  size_t i = 0;
  const bool negative = !Text.empty() && Text[0] == '-';
  if (negative) i = 1;
  if (i >= Text.size()) return 0;
  int64_t value = 0;
  bool held = false;
  for (; i < Text.size(); ++i) {
    const char c = Text[i];
    if (c < '0' || c > '9') {
      if (Fits) *Fits = true;
      return 0;
    }
    if (!held) value = value * 10 + (c - '0');
    // The bound is one above the maximum, 2147483648, so that "-2147483648" is still read exactly.
    // Past it the value stops growing and cannot overflow 64 bits, but the loop goes on, because a
    // later character that is no digit must still turn the result into 0.
    if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) held = true;
  }
  if (negative) value = -value;
  // Catches a positive 2147483648 too, which the loop lets through for the sake of its negative
  // twin.
  if (value > std::numeric_limits<int32_t>::max()) {
    held = true;
    value = std::numeric_limits<int32_t>::max();
  }
  if (value < std::numeric_limits<int32_t>::min()) {
    held = true;
    value = std::numeric_limits<int32_t>::min();
  }
  if (Fits) *Fits = !held;
  return int32_t(value);
}

// Keys other than the digits and Backspace (8) come back as 0. The minus is among them, so a
// negative number cannot be typed, though one can still arrive from the settings file.
char TForm3::FilterDigitKey(char Key) { return (Key >= '0' && Key <= '9') || Key == 8 ? Key : 0; }

// Builds the window in a fixed order: the place holder first, because LoadPlaces reads into it,
// then the controls with their defaults and handlers, and at last the texts and lists. Nothing is
// counted or loaded from the settings here; FirstUse does that.
TForm3::TForm3() {
  using K = NativeControlKind;
  // 1. The place list holder.
  PlugInCommon = std::make_unique<TPlugIn_Common>();
  // 2. The window: no maximise box, beside where the game window usually
  // stands; page 1 shown.
  FForm.MaximizeBox = false;
  // A starting place only: ToggleVisible moves the window beside the game window whenever it is
  // asked to show or hide it.
  FForm.Left = 565;
  FForm.Top = 194;
  FForm.Width = 572;
  FForm.Height = 482;
  FForm.PagesLeft = 0;
  FForm.PagesTop = 8;
  FForm.PagesWidth = 553;
  FForm.PagesHeight = 409;
  FForm.Pages.assign(3, std::string());
  FForm.ActivePage = 0;

  AddControl(N3, K::MenuItem, "N3", -1, 0, 0, 0, 0);
  // Page 1.
  AddControl(GroupBox1, K::Group, "GroupBox1", 0, 8, 4, 530, 250);
  AddControl(Label1, K::Label, "Label1", 0, 16, 24, 90, 16);
  AddControl(Edit1, K::Edit, "Edit1", 0, 110, 20, 60, 22);
  AddControl(Label2, K::Label, "Label2", 0, 176, 24, 356, 16);
  AddControl(CheckBox1, K::Check, "CheckBox1", 0, 16, 48, 70, 20);
  AddControl(Label3, K::Label, "Label3", 0, 90, 52, 44, 16);
  AddControl(Edit2, K::Edit, "Edit2", 0, 136, 48, 60, 22);
  AddControl(Label4, K::Label, "Label4", 0, 200, 52, 20, 16);
  AddControl(Label5, K::Label, "Label5", 0, 226, 52, 76, 16);
  AddControl(Edit3, K::Edit, "Edit3", 0, 306, 48, 60, 22);
  AddControl(Label6, K::Label, "Label6", 0, 370, 52, 20, 16);
  // The controls of one battle rule together with the names they are registered under. A row's
  // pointers and names have to stay in step.
  struct Row {
    TNativeControl *Check, *List, *Count, *Label, *Edit, *Use;
    const char *CheckName, *ListName, *CountName, *LabelName, *EditName, *UseName;
  };
  const Row rows[] = {
      {&CheckBox2, &ComboBox1, &lbl1, &Label7, &Edit4, &Label8, "CheckBox2", "ComboBox1", "lbl1", "Label7", "Edit4", "Label8"},
      {&CheckBox3, &ComboBox2, &lbl2, &Label13, &Edit5, &Label9, "CheckBox3", "ComboBox2", "lbl2", "Label13", "Edit5", "Label9"},
      {&CheckBox4, &ComboBox3, &lbl3, &Label14, &Edit6, &Label10, "CheckBox4", "ComboBox3", "lbl3", "Label14", "Edit6", "Label10"},
      {&CheckBox5, &ComboBox4, &lbl4, &Label15, &Edit7, &Label11, "CheckBox5", "ComboBox4", "lbl4", "Label15", "Edit7", "Label11"},
      {&CheckBox6, &ComboBox5, &lbl5, &Label16, &Edit8, &Label12, "CheckBox6", "ComboBox5", "lbl5", "Label16", "Edit8", "Label12"},
  };
  // The five rules stand at 80, 112, 144, 176 and 208. Within a row the fields sit 2 higher and
  // the labels 2 lower than the check box.
  int32_t y = 80;
  for (const Row& r : rows) {
    AddControl(*r.Check, K::Check, r.CheckName, 0, 16, y, 70, 20);
    AddControl(*r.List, K::Combo, r.ListName, 0, 90, y - 2, 150, 24);
    AddControl(*r.Count, K::Label, r.CountName, 0, 246, y + 2, 60, 16);
    AddControl(*r.Label, K::Label, r.LabelName, 0, 310, y + 2, 60, 16);
    AddControl(*r.Edit, K::Edit, r.EditName, 0, 374, y - 2, 60, 22);
    AddControl(*r.Use, K::Label, r.UseName, 0, 440, y + 2, 40, 16);
    y += 32;
  }
  // The two timed rules follow at 264 and 296, below the group box, which ends at 4 + 250 = 254.
  y = 264;
  for (auto [check, edit, seconds, list, count, button, names] :
       {std::tuple{&CheckBox8, &Edit10, &Label19, &ComboBox6, &lbl6, &Button1,
                   std::array<const char*, 6>{"CheckBox8", "Edit10", "Label19", "ComboBox6", "lbl6", "Button1"}},
        std::tuple{&CheckBox9, &Edit11, &Label20, &ComboBox7, &lbl7, &Button2,
                   std::array<const char*, 6>{"CheckBox9", "Edit11", "Label20", "ComboBox7", "lbl7", "Button2"}}}) {
    AddControl(*check, K::Check, names[0], 0, 8, y, 150, 20);
    AddControl(*edit, K::Edit, names[1], 0, 162, y - 2, 50, 22);
    AddControl(*seconds, K::Label, names[2], 0, 216, y + 2, 20, 16);
    AddControl(*list, K::Combo, names[3], 0, 240, y - 2, 150, 24);
    AddControl(*count, K::Label, names[4], 0, 396, y + 2, 60, 16);
    AddControl(*button, K::Button, names[5], 0, 460, y - 4, 76, 26);
    y += 32;
  }
  AddControl(Label21, K::Label, "Label21", 0, 8, 334, 530, 16);
  // Page 2.
  AddControl(TreeView1, K::Tree, "TreeView1", 1, 16, 24, 321, 337);
  // Page 3.
  AddControl(grp1, K::Group, "grp1", 2, 8, 8, 530, 110);
  AddControl(chk1, K::Check, "chk1", 2, 20, 30, 120, 20);
  AddControl(cbb1, K::Combo, "cbb1", 2, 150, 28, 180, 24);
  AddControl(lbl8, K::Label, "lbl8", 2, 20, 62, 70, 16);
  AddControl(edt1, K::Edit, "edt1", 2, 92, 58, 80, 22);
  AddControl(lbl9, K::Label, "lbl9", 2, 176, 62, 40, 16);
  AddControl(lbl10, K::Label, "lbl10", 2, 240, 62, 100, 16);
  AddControl(lbl11, K::Label, "lbl11", 2, 350, 62, 100, 16);
  AddControl(grp2, K::Group, "grp2", 2, 8, 126, 530, 70);
  AddControl(cbb2, K::Combo, "cbb2", 2, 20, 150, 120, 24);
  AddControl(lbl12, K::Label, "lbl12", 2, 150, 154, 80, 16);
  AddControl(Edit16, K::Edit, "Edit16", 2, 236, 150, 80, 22);
  AddControl(btn1, K::Button, "btn1", 2, 326, 148, 60, 26);
  AddControl(grp3, K::Group, "grp3", 2, 8, 204, 530, 70);
  AddControl(btn2, K::Button, "btn2", 2, 20, 228, 70, 26);
  AddControl(btn3, K::Button, "btn3", 2, 100, 228, 70, 26);
  AddControl(edt2, K::Edit, "edt2", 2, 180, 230, 120, 22);

  // The number fields take digits and Backspace only.
  for (TNativeControl* edit : {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8, &Edit10,
                               &Edit11, &edt1, &edt2, &Edit16})
    edit->KeyFilter = FilterDigitKey;
  Edit1.Text = "300";
  Edit2.Text = "0";
  Edit3.Text = "0";
  Edit10.Text = "60";
  Edit11.Text = "60";

  // The handlers.
  const TRule listRules[] = {RuleQi, RuleNeili, RuleEvilAura, RuleJing, RuleShen, RuleTimed1, RuleTimed2};
  TNativeControl* lists[] = {&ComboBox1, &ComboBox2, &ComboBox3, &ComboBox4, &ComboBox5, &ComboBox6, &ComboBox7};
  // Choosing another item just recounts it, without using a piece, and unticks the rule when none
  // is carried. The rule is captured by value because the array it comes from ends with the
  // constructor. Both arrays must keep the same order.
  for (size_t i = 0; i < RuleCount; ++i) lists[i]->OnChange = [this, rule = listRules[i]] { UseRuleItem(rule, false); };
  Button1.OnClick = [this] { UseTimedItem(ComboBox6, lbl6); };
  Button2.OnClick = [this] { UseTimedItem(ComboBox7, lbl7); };
  TreeView1.OnDblClick = [this] { TreeView1DblClick(); };
  cbb1.OnChange = [this] { cbb1Change(); };
  cbb2.OnChange = [this] { ShowMaterialCount(); };
  btn1.OnClick = [this] { btn1Click(); };
  btn2.OnClick = [this] { btn2Click(); };
  btn3.OnClick = [this] { btn3Click(); };
  N3.OnClick = [] {
    if (Form4) Form4->Show();
  };

  // 3-4. The settings wait for the first use; the refresh paces from now.
  FSettingsPending = 1;
  FRefreshTimer.Restart();
  // 5-6.
  SetTexts();
  FillItemLists();
  LoadPlaces();
  FillCompoundLists();
}

// Sets the fixed wording. The count labels begin at 0 and hold real counts only after UseRuleItem
// has run for their rule.
void TForm3::SetTexts() {
  FForm.Caption = Shown("内挂");
  FForm.Pages = {Shown("自动加药"), Shown("移动地图"), Shown("自动合成")};
  N3.Text = Shown("指令") + ">" + Shown("批量冲卡");
  GroupBox1.Text = Shown("战斗内自动");
  Label1.Text = Shown("设定侦测速度");
  Label2.Text = Shown("毫秒(1秒=1000毫秒，请勿设太低，以免影响游戏逻辑效率)");
  CheckBox1.Text = Shown("自动休");
  Label3.Text = Shown("血低于");
  Label4.Text = Shown("休");
  Label5.Text = Shown("直到血多于");
  Label6.Text = Shown("停");
  for (TNativeControl* check : {&CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5, &CheckBox6})
    check->Text = Shown("自动使用");
  for (TNativeControl* count : {&lbl1, &lbl2, &lbl3, &lbl4, &lbl5, &lbl6, &lbl7}) count->Text = Shown("数量:0");
  Label7.Text = Shown("血低于");
  Label13.Text = Shown("内低于");
  Label14.Text = Shown("杀气低于");
  Label15.Text = Shown("精低于");
  Label16.Text = Shown("神低于");
  for (TNativeControl* use : {&Label8, &Label9, &Label10, &Label11, &Label12}) use->Text = Shown("使用");
  CheckBox8.Text = CheckBox9.Text = Shown("每隔几秒自动使用物品");
  Label19.Text = Label20.Text = Shown("秒");
  Button1.Text = Button2.Text = Shown("使用物品");
  // Our wording: the hint names the kinds the two timed lists offer (an
  // effect pill and a proficiency doubling).
  Label21.Text = Shown("(定时使用适用于药效类与熟练度加倍类物品)");
  grp1.Text = Shown("总坛合成物品");
  chk1.Text = Shown("开始自动合成");
  lbl8.Text = Shown("合成速度：");
  lbl9.Text = Shown("毫秒");
  lbl10.Text = Shown("成功：0");
  lbl11.Text = Shown("失败：0");
  grp2.Text = Shown("捐物资");
  // A plain caption at first; ShowMaterialCount later writes the count of the chosen material into
  // the same label.
  lbl12.Text = Shown("数量");
  btn1.Text = Shown("捐");
  grp3.Text = Shown("捐钱给组织");
  btn2.Text = Shown("捐钱");
  btn3.Text = Shown("领钱");
}

// --- Showing, settings, ticks ------------------------------------------------

void TForm3::ToggleVisible(bool Show) {
  // While the assistant is switched off nothing is loaded or shown, and only a request to show the
  // window tells the player why. The settings stay pending for a later call.
  if (AssistantEnabled == 0) {
    if (Show) Notice("内挂功能暂时未开放", 0);
    return;
  }
  if (FSettingsPending == 1) {
    // Cleared before the call, so the settings are read once, by whichever call comes first. A
    // call with Show false does this too and leaves the window hidden.
    FSettingsPending = 0;
    FirstUse();
  }
  if (Show) {
    int32_t left = 0, top = 0, width = 0, height = 0;
    GameWindowBounds(left, top, width, height);
    // The window goes to the right edge of the game window: one at 0 that is 800 wide puts it at
    // 800.
    FForm.Left = left + width;
    FForm.Top = top;
    FForm.AlphaBlend = 255;
    // Shown, it stays above the game's window.
    FForm.TopMost = true;
    // Show true means alternate, so a second request hides the window. Show false does not change
    // whether it is visible.
    SetVisible(!Visible());
  } else {
    Sync();
  }
}

// The settings have to be in the controls before the rules are counted, since the chosen items
// decide what is counted. The counting uses nothing, but it unticks rules whose item is not
// carried. All timers start from here, so a timed rule set to 60 s does not act before 60 s have
// passed.
void TForm3::FirstUse() {
  LoadSettings();
  for (TRule rule : {RuleQi, RuleNeili, RuleEvilAura, RuleJing, RuleShen, RuleTimed1, RuleTimed2})
    UseRuleItem(rule, false);
  FDetectTimer.Restart();
  FTimedUseTimer1.Restart();
  FTimedUseTimer2.Restart();
  FRestTimer.Restart();
  ShowMaterialCount();
  FCompoundTimer.Restart();
}

// Each character has its own file: id 1001 gives PlugIn_1001.ini. Without an own role the id
// counts as 0, so the role should exist before settings are read or saved.
std::string TForm3::SettingsPath() {
  const int32_t id = OwnRole ? OwnRole->FId : 0;
  return DataFolder + "mainpic\\PlugIn_" + std::to_string(id) + ".ini";
}

namespace {

// The settings in the order they are written: the key, then where its value
// lives (a number field, a check box, a list or a plain number).
enum class TSettingKind : uint8_t { Number, Check, List, Plain };
// One row of the settings table. Control is set for the first three kinds and Plain for the last;
// the other pointer is null, so the kind must be looked at before either is used.
struct TSetting {
  const char* Key;
  TSettingKind Kind;
  TNativeControl TForm3::*Control;
  int32_t TForm3::*Plain;
};

// The order matters twice: it is the order in the saved file, and LoadSettings applies a check
// only when it reaches the next Check or Plain row. A rule's check must therefore come before its
// own list and threshold.
constexpr TSetting Settings[] = {
    {"RunTime_Medicine", TSettingKind::Number, &TForm3::Edit1, nullptr},
    {"Check_Rest", TSettingKind::Check, &TForm3::CheckBox1, nullptr},
    {"Value_Rest_Low", TSettingKind::Number, &TForm3::Edit2, nullptr},
    {"Value_Rest_High", TSettingKind::Number, &TForm3::Edit3, nullptr},
    {"Check_Life", TSettingKind::Check, &TForm3::CheckBox2, nullptr},
    {"Item_Life", TSettingKind::List, &TForm3::ComboBox1, nullptr},
    {"Value_Life_Low", TSettingKind::Number, &TForm3::Edit4, nullptr},
    {"Check_InPower", TSettingKind::Check, &TForm3::CheckBox3, nullptr},
    {"Item_InPower", TSettingKind::List, &TForm3::ComboBox2, nullptr},
    {"Value_InPower_Low", TSettingKind::Number, &TForm3::Edit5, nullptr},
    {"Check_Kill", TSettingKind::Check, &TForm3::CheckBox4, nullptr},
    {"Item_Kill", TSettingKind::List, &TForm3::ComboBox3, nullptr},
    {"Value_Kill_Low", TSettingKind::Number, &TForm3::Edit6, nullptr},
    {"Check_Spirit", TSettingKind::Check, &TForm3::CheckBox5, nullptr},
    {"Item_Spirit", TSettingKind::List, &TForm3::ComboBox4, nullptr},
    {"Value_Spirit_Low", TSettingKind::Number, &TForm3::Edit7, nullptr},
    {"Check_God", TSettingKind::Check, &TForm3::CheckBox6, nullptr},
    {"Item_God", TSettingKind::List, &TForm3::ComboBox5, nullptr},
    {"Value_God_Low", TSettingKind::Number, &TForm3::Edit8, nullptr},
    {"Check_Escape", TSettingKind::Plain, nullptr, &TForm3::FCheckEscape},
    {"Value_Escape_Low", TSettingKind::Plain, nullptr, &TForm3::FValueEscapeLow},
    {"Check_UseItm1", TSettingKind::Check, &TForm3::CheckBox8, nullptr},
    {"Time_UseItm1", TSettingKind::Number, &TForm3::Edit10, nullptr},
    {"Item_UseItm1", TSettingKind::List, &TForm3::ComboBox6, nullptr},
    {"Check_UseItm2", TSettingKind::Check, &TForm3::CheckBox9, nullptr},
    {"Time_UseItm2", TSettingKind::Number, &TForm3::Edit11, nullptr},
    {"Item_UseItm2", TSettingKind::List, &TForm3::ComboBox7, nullptr},
};

// Serves saving and loading alike: SaveSettings writes this value, and LoadSettings passes it as
// the default for a missing key. An empty number field counts as 0, so after loading without its
// key it shows 0.
int32_t CurrentValue(TForm3& Form, const TSetting& S) {
  switch (S.Kind) {
    case TSettingKind::Number: return FieldValue((Form.*S.Control).Text);
    case TSettingKind::Check: return (Form.*S.Control).Checked ? 1 : 0;
    case TSettingKind::List: return (Form.*S.Control).ItemIndex;
    case TSettingKind::Plain: return Form.*S.Plain;
  }
  return 0;
}

}  // namespace

void TForm3::LoadSettings() {
  const IniFile ini(SettingsPath());
  // A rule's check value is read first and applied after its list and
  // threshold.
  TNativeControl* pendingCheck = nullptr;
  int32_t pendingValue = 0;
  auto applyPending = [&] {
    // A stored 1 ticks the box, while any other value leaves it as it stands.
    if (pendingCheck && pendingValue == 1) pendingCheck->Checked = true;
    pendingCheck = nullptr;
  };
  for (const TSetting& s : Settings) {
    if (s.Kind == TSettingKind::Check || s.Kind == TSettingKind::Plain) applyPending();
    const int32_t value = ini.ReadInteger(SettingsSection, s.Key, CurrentValue(*this, s));
    switch (s.Kind) {
      case TSettingKind::Number: (this->*s.Control).Text = std::to_string(value); break;
      case TSettingKind::Check:
        pendingCheck = &(this->*s.Control);
        pendingValue = value;
        break;
      case TSettingKind::List: {
        TNativeControl& list = this->*s.Control;
        // A stored position that the list does not have becomes -1, for which RuleItem finds no
        // item. In a list of three items, 3 is already outside.
        list.ItemIndex = value >= 0 && size_t(value) < list.Items.size() ? value : -1;
        break;
      }
      case TSettingKind::Plain: this->*s.Plain = value; break;
    }
  }
  // The last check has no later Check or Plain row to trigger it, so it is applied here.
  applyPending();
  Sync();
}

// Rewrites only the section of the assistant: old lines of other sections are copied, the old copy
// of this section is skipped, and a new one is added at the end.
void TForm3::SaveSettings() {
  // The file is written whole under another name and renamed over the old
  // one; the other sections of an existing file are kept as they stand.
  const std::string path = SettingsPath();
  std::string text;
  if (Files::FileExists(path)) {
    // Starts as false, so lines that stand before the first section heading are kept.
    bool inOurs = false;
    for (const std::string& line : Files::SplitTextLines(Files::ReadAll(path))) {
      const size_t open = line.find_first_not_of(" \t");
      if (open != std::string::npos && line[open] == '[') {
        const size_t close = line.find(']', open);
        std::string name = line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
        // The heading is compared in lower case, so a section written as [AUTOUSE] is replaced as
        // well instead of being kept beside the new one.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        inOurs = name == "autouse";
      }
      if (!inOurs) text += line + "\r\n";
    }
  }
  text += std::string("[") + SettingsSection + "]\r\n";
  for (const TSetting& s : Settings) text += std::string(s.Key) + "=" + std::to_string(CurrentValue(*this, s)) + "\r\n";
  const size_t cut = path.find_last_of("\\/");
  // The folder is created first, since the file may be the first one in it.
  if (cut != std::string::npos) Files::ForceDirectories(path.substr(0, cut));
  Files::WriteAllAtomic(path, text);
}

// Nothing here runs while the assistant is off, the batch window's tick included. Sync comes last,
// so that the counts and checks changed by the steps before it are shown in the same tick.
void TForm3::GameTick() {
  if (AssistantEnabled == 0) return;
  RunBattleRules();
  RestorePlaceTree();
  RunAutoCompound();
  if (Form4) Form4->Tick();
  Sync();
}

void TForm3::RefreshTick() {
  if (!Visible() || !FRefreshTimer.HasElapsed(RefreshPace)) return;
  FRefreshTimer.Restart();
  // The window is drawn again from what its controls hold.
  Sync();
}

// --- Battle rules and timed use ----------------------------------------------

namespace {

// The controls a rule reads and writes, and the mode handed to UseItemByCode: 1 for the battle
// rules, 3 for the timed ones.
struct TRuleParts {
  TNativeControl TForm3::*Check;
  TNativeControl TForm3::*List;
  TNativeControl TForm3::*Count;
  uint8_t UseMode;
};

// Indexed by TRule, so the rows must follow the order of that enum.
constexpr TRuleParts RuleParts[TForm3::RuleCount] = {
    {&TForm3::CheckBox2, &TForm3::ComboBox1, &TForm3::lbl1, 1},
    {&TForm3::CheckBox3, &TForm3::ComboBox2, &TForm3::lbl2, 1},
    {&TForm3::CheckBox4, &TForm3::ComboBox3, &TForm3::lbl3, 1},
    {&TForm3::CheckBox5, &TForm3::ComboBox4, &TForm3::lbl4, 1},
    {&TForm3::CheckBox6, &TForm3::ComboBox5, &TForm3::lbl5, 1},
    {&TForm3::CheckBox8, &TForm3::ComboBox6, &TForm3::lbl6, 3},
    {&TForm3::CheckBox9, &TForm3::ComboBox7, &TForm3::lbl7, 3},
};

// Value / Maximum below a fifth; a maximum of 0 forms no ratio and counts as
// below.
bool BelowAFifth(int64_t Value, int64_t Maximum) { return Maximum <= 0 || Value * 5 < Maximum; }

}  // namespace

// Turns the position chosen in a rule's list into an item id, or 0 when nothing valid is chosen.
// Both timed rules look into the same table, because their lists offer the same items.
uint16_t TForm3::RuleItem(TRule Rule) const {
  const int32_t index = (this->*RuleParts[Rule].List).ItemIndex;
  switch (Rule) {
    case RuleQi: return EntryOf(AssistantLifeItems, index);
    case RuleNeili: return EntryOf(AssistantNeiliItems, index);
    case RuleEvilAura: return EntryOf(AssistantEvilAuraItems, index);
    case RuleJing: return EntryOf(AssistantJingItems, index);
    case RuleShen: return EntryOf(AssistantShenItems, index);
    case RuleTimed1:
    case RuleTimed2: return EntryOf(AssistantTimedItems, index);
    case RuleCount: break;
  }
  return 0;
}

// A negative count is shown as 0, in red like a true 0.
void TForm3::ShowCount(TNativeControl& Label, int32_t N) {
  if (N > 0) {
    Label.FontColor = CountBlack;
  } else {
    Label.FontColor = CountRed;
    N = 0;
  }
  Label.Text = ToDisplayText(GB("数量:") + std::to_string(N));
}

// Counts a rule's item and, with Use set, spends one piece. The label is lowered at once, without
// waiting for the server. Spending the last piece goes from 1 to 0 and unticks the rule, so it
// does not keep asking for an item that is gone.
void TForm3::UseRuleItem(TRule Rule, bool Use) {
  const TRuleParts& parts = RuleParts[Rule];
  const uint16_t id = RuleItem(Rule);
  int32_t n = 0;
  if (id != 0 && OwnRole) {
    n = OwnRole->CountItem(id);
    if (Use && n > 0) {
      OwnRole->UseItemByCode(parts.UseMode, id);
      --n;
    }
  }
  ShowCount(this->*parts.Count, n);
  // Also reached with no item chosen or no own role, as the count is then still 0.
  if (n == 0) (this->*parts.Check).Checked = false;
}

// The button's way to use a timed item at once. It leaves the rule's check box and timer alone, so
// the timed use goes on as before.
void TForm3::UseTimedItem(TNativeControl& List, TNativeControl& Label) {
  const uint16_t id = EntryOf(AssistantTimedItems, List.ItemIndex);
  if (id == 0 || !OwnRole) return;
  const int32_t n = OwnRole->CountItem(id);
  if (n == 0) return;
  OwnRole->UseItemByCode(3, id);
  ShowCount(Label, n - 1);
}

bool TForm3::IsRestAllowed() const {
  if (!DZ_Fight) return true;
  // Resting is refused only when all these conditions hold together. Without a battle or a scene
  // to look at, it is allowed.
  return !(DZ_Fight->FBattleKind == 12 && DZ_Fight->FSubKind == 3 && DZ_Fight->FMapId == 100 && SceneCtrl &&
           SceneCtrl->FMapNo == NoRestSceneMap);
}

// Holds two groups of rules. The battle rules need a running battle with slots and are paced by
// Edit1, 300 ms by default; the timed rules run on their own timers, whether or not there is a
// battle.
void TForm3::RunBattleRules() {
  if (!OwnRole) return;
  if (DZ_Fight && DZ_Fight->FSlotCount1 > 0 && FDetectTimer.HasElapsed(MsOf(FieldValue(Edit1.Text)))) {
    FDetectTimer.Restart();
    // The rest rule.
    if (CheckBox1.Checked && !Edit3.Text.empty() && !Edit2.Text.empty() && IsRestAllowed()) {
      // A stop value the character can never reach is removed. The empty field then fails the test
      // above from the next pass on, so no more rests are ordered until a new value is typed.
      if (FieldValue(Edit3.Text) > OwnRole->FMaxQi) Edit3.Text.clear();
      // The comparison is strict: with 100 typed, a rest is ordered at 99 but not at 100.
      if (OwnRole->FQi < FieldValue(Edit2.Text)) {
        // With a maximum of 100, 19 is below a fifth because 95 < 100, while 20 is not. One of the
        // two values being that low switches the rest rule off altogether.
        if (BelowAFifth(OwnRole->FJing, OwnRole->FMaxJing) || BelowAFifth(OwnRole->FShen, OwnRole->FMaxShen)) {
          CheckBox1.Checked = false;
        } else if (FRestTimer.HasElapsed(RestPace)) {
          FRestTimer.Restart();
          // The battle runs the command its bar has under the pointer: the
          // rest command is put there.
          DZ_Fight->FCmd.FHoverButton = 9;
          DZ_Fight->RunCommand(false);
        }
      }
    }
    // The item rules, in order; several may act in one pass.
    const struct {
      TNativeControl TForm3::*Check;
      TNativeControl TForm3::*Edit;
      int64_t Value;
      TRule Rule;
    } itemRules[] = {
        {&TForm3::CheckBox2, &TForm3::Edit4, OwnRole->FQi, RuleQi},
        {&TForm3::CheckBox3, &TForm3::Edit5, OwnRole->FNeili, RuleNeili},
        {&TForm3::CheckBox4, &TForm3::Edit6, OwnRole->FEvilAura, RuleEvilAura},
        {&TForm3::CheckBox5, &TForm3::Edit7, OwnRole->FJing, RuleJing},
        {&TForm3::CheckBox6, &TForm3::Edit8, OwnRole->FShen, RuleShen},
    };
    // The role's values were copied when the table was built, so an item used by one rule does not
    // change what the later rules compare in this pass. An empty threshold keeps its rule from
    // acting.
    for (const auto& r : itemRules)
      if ((this->*r.Check).Checked && !(this->*r.Edit).Text.empty() && r.Value < FieldValue((this->*r.Edit).Text))
        UseRuleItem(r.Rule, true);
  }
  // The timed rules, in and out of battle.
  if (FTimedUseTimer1.HasElapsed(SecondsToMs(FieldValue(Edit10.Text)))) {
    // The timer restarts even when the rule is unticked. A rule ticked 50 s into a 60 s period
    // therefore acts 10 s later and not at once.
    FTimedUseTimer1.Restart();
    // An empty field reads as 0 seconds, so it is tested separately; otherwise it would use up
    // items without any pause.
    if (CheckBox8.Checked && !Edit10.Text.empty()) UseRuleItem(RuleTimed1, true);
  }
  if (FTimedUseTimer2.HasElapsed(SecondsToMs(FieldValue(Edit11.Text)))) {
    FTimedUseTimer2.Restart();
    if (CheckBox9.Checked && !Edit11.Text.empty()) UseRuleItem(RuleTimed2, true);
  }
}

// Selects the first entry of every list as the default, without counting anything. A position from
// the settings file replaces it in LoadSettings.
void TForm3::FillItemLists() {
  ComboBox1.Items = ItemNames(AssistantLifeItems);
  ComboBox2.Items = ItemNames(AssistantNeiliItems);
  ComboBox3.Items = ItemNames(AssistantEvilAuraItems);
  ComboBox4.Items = ItemNames(AssistantJingItems);
  ComboBox5.Items = ItemNames(AssistantShenItems);
  ComboBox6.Items = ItemNames(AssistantTimedItems);
  ComboBox7.Items = ComboBox6.Items;
  for (TNativeControl* list : {&ComboBox1, &ComboBox2, &ComboBox3, &ComboBox4, &ComboBox5, &ComboBox6, &ComboBox7})
    list->ItemIndex = 0;
}

// --- Places ------------------------------------------------------------------

void TForm3::LoadPlaces() {
  PlugInCommon->Load(DataFolder + "dat\\PlugIn_MoveMap.dat");
  // With no place records, the tree is left as it is.
  if (!PlugInCommon->FPlaces.empty()) BuildPlaceTree();
}

void TForm3::BuildPlaceTree() {
  // Every record is one node in record order: a heading at the top level, a
  // place under the last heading (under the first record before any
  // heading), so a node's depth-first index is its record's position.
  TreeView1.Nodes.clear();
  auto& places = PlugInCommon->FPlaces;
  for (size_t i = 0; i < places.size(); ++i) {
    // The position is stored in the record so that TreeView1DblClick can check that a chosen node
    // and its record still belong together.
    places[i].Index = int32_t(i);
    const bool group = places[i].Kind != 0;
    // Depth 0 is a heading and depth 1 a place under it: kinds 1, 0, 0, 1, 0 give depths 0, 1, 1,
    // 0, 1. The first record gets depth 0 whatever its kind, since there is no node above it.
    TreeView1.Nodes.push_back(NativeTreeNode{places[i].Name.Text(), group || i == 0 ? 0 : 1});
  }
}

// Asks the server to move the character to the chosen place. Headings, a missing selection and a
// tree that is still greyed are ignored.
void TForm3::TreeView1DblClick() {
  if (!PlugInCommon || !TreeView1.Enabled) return;
  const int32_t i = TreeView1.Selected;
  const auto& places = PlugInCommon->FPlaces;
  if (i < 0 || size_t(i) >= places.size()) return;
  const TMoveMapPlace& place = places[size_t(i)];
  if (place.Kind != 0 || place.Index != i) return;
  if (!FPlaceTimer.HasElapsed(PlacePace)) return;
  // The pause and the greying begin before the map number is tested, so a place whose request is
  // not sent also blocks the tree for 3 seconds.
  FPlaceTimer.Restart();
  TreeView1.Enabled = false;
  // The request carries the map in 16 bits: a number outside them names no
  // map and is not sent.
  if (place.MapNo < 0 || place.MapNo > 65535) return;
  SendMoveMapRequest(i, uint16_t(place.MapNo), place.X, place.Y);
}

// Uses the timer the double click restarted. As GameTick calls it, the tree comes back with the
// first tick after the 3000 ms.
void TForm3::RestorePlaceTree() {
  if (!TreeView1.Enabled && FPlaceTimer.HasElapsed(PlacePace)) TreeView1.Enabled = true;
}

// --- Auto compound and donations -------------------------------------------

void TForm3::FillCompoundLists() {
  // Both lists keep the order of their tables, because the chosen position is later used as an
  // index into CompoundItemIds and DonationMaterialNames.
  cbb1.Items.clear();
  for (uint16_t id : CompoundItemIds) cbb1.Items.push_back(ToDisplayText(ItemName(id)));
  cbb1.ItemIndex = 0;
  cbb2.Items.clear();
  for (const TDonationMaterial& m : DonationMaterialNames) cbb2.Items.push_back(Shown(m.Name));
  cbb2.ItemIndex = 0;
}

// Sends at most one compound request per interval. With 1500 typed it acts every 1500 ms; with 500
// the timer still runs at 1000 ms, but the test after it refuses to send anything.
void TForm3::RunAutoCompound() {
  const int32_t s = FieldValue(edt1.Text);
  const uint32_t interval = std::max<uint32_t>(MsOf(s), ShortestCompoundPace);
  if (!FCompoundTimer.HasElapsed(interval)) return;
  FCompoundTimer.Restart();
  if (!chk1.Checked || edt1.Text.empty() || s < int32_t(ShortestCompoundPace)) return;
  const uint16_t item = EntryOf(CompoundItemIds, cbb1.ItemIndex);
  // Items in this range appear in the list but are not requested.
  if (item == 0 || (item >= FirstOfferedOnly && item <= LastOfferedOnly)) return;
  // Remembers the item for CompoundStep. A value other than 0 also tells the counting methods that
  // a compound was started here; until then they ignore results.
  FCompoundItem = item;
  CompoundStep();
}

// Looks up the recipe of the remembered item and sends the request if the character's rank allows
// it. An item without a recipe, row 0, is dropped silently.
void TForm3::CompoundStep() {
  if (FCompoundItem <= 0 || FCompoundItem > 65535) return;
  const uint16_t item = uint16_t(FCompoundItem);
  TMirt_ComPos& recipes = EnsureComPos();
  const uint16_t row = recipes.IndexOf(item);
  if (row == 0) return;
  const int32_t needed = recipes.Recipe(row).OrgRank;
  if (needed != 0) {
    const int32_t rank = OrgManager ? OrgManager->GetMyRank() : -1;
    // A smaller number is a higher rank: a recipe needing 3 accepts ranks 2 and 3 and refuses 4.
    // Without a rank, -1, recipes needing 5 or more still pass. The check box stays ticked after a
    // refusal, so the notice comes again at the next interval.
    if ((rank == -1 && needed < 5) || (rank != -1 && rank > needed)) {
      Notice("组织位阶不够", 0);
      return;
    }
  }
  SendAutoCompound(item);
}

// Another item stops the running compound, so the switch does not spend materials before the
// player ticks the box again. Both counters start over, as they belong to the item chosen before.
void TForm3::cbb1Change() {
  chk1.Checked = false;
  lbl10.Text = Shown("成功：0");
  lbl11.Text = Shown("失败：0");
  FCompoundSuccesses = 0;
  FCompoundFailures = 0;
}

void TForm3::CountCompoundSuccess() {
  if (FCompoundItem == 0) return;
  ++FCompoundSuccesses;
  lbl10.Text = Shown("成功：") + ToDisplayText(std::to_string(FCompoundSuccesses));
  Sync();
}

void TForm3::CountCompoundFailure() {
  if (FCompoundItem == 0) return;
  ++FCompoundFailures;
  lbl11.Text = Shown("失败：") + ToDisplayText(std::to_string(FCompoundFailures));
  Sync();
}

// Unticks the box, which RunAutoCompound tests before it sends. The counters are kept, so the
// result stays readable.
void TForm3::StopAutoCompound() {
  if (FCompoundItem == 0) return;
  chk1.Checked = false;
  Sync();
}

void TForm3::ShowMaterialCount() {
  const int32_t index = cbb2.ItemIndex;
  // Without a valid choice or an own role the label keeps its last text.
  if (index < 0 || size_t(index) >= DonationMaterialNames.size() || !OwnRole) return;
  ShowCount(lbl12, OwnRole->CountItem(DonationMaterialNames[size_t(index)].ItemId));
}

// Gives the typed number of pieces of the chosen material, limited to what is carried. An empty
// field, a 0 or an invalid choice does nothing.
void TForm3::btn1Click() {
  if (Edit16.Text.empty() || !OwnRole) return;
  const int32_t want = FieldValue(Edit16.Text);
  if (want <= 0) return;
  const int32_t index = cbb2.ItemIndex;
  if (index < 0 || size_t(index) >= DonationMaterialNames.size()) return;
  const uint16_t id = DonationMaterialNames[size_t(index)].ItemId;
  int32_t n = OwnRole->CountItem(id);
  // One use request per piece, all in this tick.
  for (int32_t k = std::min(want, n); k > 0; --k) {
    OwnRole->UseItemByCode(1, id);
    ShowCount(lbl12, n - 1);
    --n;
  }
}

void TForm3::btn2Click() {
  bool fits = true;
  // For a number above 2147483647 FieldValue returns that limit and clears fits, which is how the
  // test below tells it from a typed limit. An amount of 0 passes.
  const int32_t amount = FieldValue(edt2.Text, &fits);
  // An amount beyond what the request can carry is not cut down to one the
  // player did not type.
  if (edt2.Text.empty() || !fits || amount < 0 || !OrgManager) return;
  OrgManager->OnDonateAmount(true, amount);
}

// Reads the same field as the donation and refuses the same inputs, but asks for a withdrawal.
void TForm3::btn3Click() {
  bool fits = true;
  const int32_t amount = FieldValue(edt2.Text, &fits);
  if (edt2.Text.empty() || !fits || amount < 0 || !OrgManager) return;
  OrgManager->OnWithdrawAmount(true, amount);
}
