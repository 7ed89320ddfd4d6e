/*
 * Lets a master set the minimum values for an art he teaches, in one modal window held by
 * LearnRestriction. OpenLearnConditions turns basic arts away and otherwise hands the code to
 * Open, which works out the art's strength and base basic art, fills in presets and picks a record
 * of KFManager->FLearnConditions. SaveConditions reads those results back: it tests the strength
 * band and the kill move demands, then each filled editor against the master's own value, and
 * sends the result. Editors, labels, limits, record values and the sent index byte share one
 * numbering: basic arts first, then the order of kConditionLabels.
 */
#include "social/family/learn_restriction.h"

#include <charconv>

#include "chat/wb_noteform.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

// Null while no window exists; Close empties it, so the next OpenLearnConditions builds a new
// window.
std::unique_ptr<Tpelk_LearnRestriction> LearnRestriction;

namespace {

constexpr int32_t kEditorTop = 86, kEditorStep = 33, kEditorWidth = 130, kEditorHeight = 26;
struct TConditionColumn {
  int32_t First, EditorX, LabelX;
};
// A condition's row is its index minus First. Condition 16 falls in the third column, row 2, so
// its editor stands at X 438 and Y 86 + 33 * 2 = 152. The constructor, the mouse test and Paint
// all work from this table, and First must agree with the bounds in ColumnOf.
constexpr TConditionColumn kColumns[4] = {{0, 140, 63}, {7, 290, 215}, {14, 438, 363}, {21, 585, 510}};
const char* const kConditionLabels[11] = {"读书识字", "臂力", "胆识", "悟性", "福缘", "定力",
                                          "机敏",     "根骨", "名声", "江湖历练", "实战经验"};

int32_t ColumnOf(int32_t I) { return I < 7 ? 0 : I < 14 ? 1 : I < 21 ? 2 : 3; }

// Valid only for 0 to LearnConditionCount - 1, as the label index is not checked here;
// CheckCondition tests the range before it asks for a label.
std::string ConditionLabel(int32_t I) {
  return I < BasicArtCount ? BasicArtName(I) : GB(kConditionLabels[I - BasicArtCount]);
}

// The master's own value of condition I.
int64_t OwnConditionValue(int32_t I) {
  // Without a role the limit is 0, so CheckCondition refuses any positive value.
  if (!OwnRole) return 0;
  const Twb_Role& r = *OwnRole;
  if (I < BasicArtCount) return r.FBasicSkills[I].Level;
  // The order must match kConditionLabels, because one index picks both the limit and the name
  // shown in a refusal.
  const int64_t values[11] = {r.FReadingLevel, r.FStrength, r.FCourage, r.FInsight, r.FFortune, r.FComposure,
                              r.FAgility, r.FConstitution, r.FFame, r.FWorldExp, r.FBattleExpLow};
  return values[I - BasicArtCount];
}

// The editor's decimal number; false for a text that holds none.
bool EditorNumber(const Twb_Editor* Editor, int32_t& Value) {
  const std::string& t = Editor->FText;
  if (t.empty()) return false;
  // from_chars accepts a leading minus but no leading space or plus, and the end test refuses
  // leftovers, so "12a" fails as a whole.
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), Value);
  return ec == std::errc() && end == t.data() + t.size();
}

void ConditionNotice(const char* Text) {
  if (NoteForm) NoteForm->AddNotice(GB(Text), 1);
}

}  // namespace

bool IsKillMove(int32_t Code) {
  static const int32_t kKillMoves[] = {1005, 1026, 1040, 1104, 1107, 1209, 1210, 1301, 1302, 1304,
                                       1512, 1521, 2301, 2309, 2504, 2605, 2618, 2620, 2708, 3108,
                                       3205, 3301, 3601, 3602, 3603, 3607, 3616, 3800, 3812, 3830,
                                       3845, 3859, 3862, 3869, 3874, 3879, 3898};
  for (int32_t c : kKillMoves)
    if (c == Code) return true;
  return false;
}

int32_t BaseBasicArt(int32_t Code) {
  if (!KFManager) return -1;
  // Categories count from 1 and basic arts from 0, hence the minus 1; category 0 turns into -1,
  // the answer for no known base.
  if (Code > 10000) return int32_t(KFManager->GetCreatedArtCategory(Code)) - 1;
  const int32_t i = KFManager->IndexOfKF(Code);
  if (i < 0 || size_t(i) >= KFAttrTable.size()) return -1;
  const TKFAttrRecord& r = KFAttrTable[size_t(i)];
  // The first nonzero category decides and later ones are not consulted: 0, 12, 3 gives 11. If the
  // deciding one exceeds BasicArtCount the answer is -1.
  for (uint8_t b : {r.Category1, r.Category2, r.Category3})
    if (b != 0) return b <= BasicArtCount ? b - 1 : -1;
  return -1;
}

Tpelk_LearnRestriction::Tpelk_LearnRestriction() {
  SetLeft(25);
  SetTop(52);
  SetWidth(750);
  SetHeight(408);
  FPicture = MenuPictureNumber("teach01");
  for (int32_t i = 0; i < LearnConditionCount; ++i) {
    const TConditionColumn& c = kColumns[ColumnOf(i)];
    Twb_Editor* e = FEditors[i] = new Twb_Editor(this);
    e->SetBounds(c.EditorX, kEditorTop + kEditorStep * (i - c.First), kEditorWidth, kEditorHeight);
    // Eight digits reach at most 99999999, which still fits the int32_t that EditorNumber fills.
    e->SetMaxLength(8);
    e->SetFontColor(0xFFE0);
    e->FPicture = MenuPictureNumber(i < 23 ? "seaf19" : "seaf18");
    e->SetText("0");
    e->OnEnter = [this](uint16_t&, uint8_t) { SaveConditions(); };
    e->OnTab = [this](uint16_t&, uint8_t) { FocusNextEditor(); };
    // Only on entering: a pointer that rests over an editor must not pull
    // the current editor back after Tab moved it on.
    e->OnMouseEnter = [this] {
      if (!MenuHandler) return;
      // The handler's mouse position is made window-relative here, since OnEditorMouseEnter
      // compares it with the column table.
      const TPoint o = GetClientOrigin();
      OnEditorMouseEnter(MenuHandler->FMouseX - o.X, MenuHandler->FMouseY - o.Y);
    };
  }
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(685, 43, 16, 16);
  FCloseButton->OnMouseDown = [this] { Close(); };
  FSaveButton = new Twb_Button(this);
  FSaveButton->FPicture = MenuPictureNumber("pad020");
  FSaveButton->SetBounds(195, 330, 74, 30);
  FSaveButton->OnMouseDown = [this] { SaveConditions(); };
  FResetButton = new Twb_Button(this);
  FResetButton->FPicture = MenuPictureNumber("pad021");
  FResetButton->SetBounds(495, 330, 74, 30);
  FResetButton->OnMouseDown = [this] { ResetConditions(); };
}

void OpenLearnConditions(uint16_t Code, const std::string& Name) {
  if (IsBasicArtCode(Code)) {
    if (NoteForm) NoteForm->AddNotice(GB("基本武功学习条件比照系统设定"), 0);
    return;
  }
  if (!LearnRestriction) {
    LearnRestriction = std::make_unique<Tpelk_LearnRestriction>();
    if (MenuHandler) MenuHandler->AddForm(LearnRestriction.get());
  }
  LearnRestriction->Open(Code, Name);
}

void Tpelk_LearnRestriction::Open(uint16_t Code, const std::string& Name) {
  FTitle = Name;
  FCode = Code;
  FStrength = 0;
  if (KFManager) {
    if (Code > 9999)
      FStrength = std::max(0, KFManager->SelfArtStrength(Code));
    else
      FStrength = KFManager->GetKFPower(Code, 100);
  }
  const int32_t base = BaseBasicArt(Code);
  // From 31 up an art asks 8000000 battle experience and level 80 in its base art, above 25 it
  // asks 4000000, and from 21 to 25 it asks 2000000. SaveConditions tests the same bounds, so both
  // places must change together.
  if (FStrength >= 31) {
    FEditors[25]->SetText("8000000");
    if (base >= 0) {
      FBaseEditor = base;
      FEditors[base]->SetText("80");
    }
  } else if (FStrength > 25) {
    FEditors[25]->SetText("4000000");
  } else if (FStrength >= 21) {
    FEditors[25]->SetText("2000000");
  }
  if (IsKillMove(Code) && base >= 0) FKillBaseEditor = base;
  FRecord = -1;
  if (KFManager)
    for (int32_t r = 0; r < TTeachBlock::ConditionRecords; ++r) {
      TLearnCondition& rec = KFManager->FLearnConditions[r];
      // The first free record is claimed on opening, before anything is saved, and the presets set
      // above stay in the editors.
      if (rec.Code == 0) {
        rec.Code = Code;
        FRecord = r;
        if (IsKillMove(Code)) {
          FEditors[25]->SetText("8000000");
          if (base >= 0) FEditors[base]->SetText("80");
        }
        break;
      }
      // The kept values overwrite every editor, presets included, which is why the presets are
      // filled in before this scan.
      if (rec.Code == Code) {
        FRecord = r;
        for (int32_t i = 0; i < LearnConditionCount; ++i) FEditors[i]->SetText(std::to_string(rec.Values[i]));
        break;
      }
    }
  if (MenuHandler) {
    MenuHandler->FocusControl(FEditors[FCurrent]);
    MenuHandler->SetModal(true, this);
  }
}

std::string Tpelk_LearnRestriction::CheckCondition(int32_t I, int32_t V) {
  if (I < 0 || I >= LearnConditionCount) return std::string();
  const int64_t own = OwnConditionValue(I);
  // A value equal to the master's own passes. The two forms differ only below zero: with an own
  // value of -10, a V of -5 is refused up to condition 22 and let through from 23 on.
  const bool refused = I <= 22 ? own < V : (V >= 0 && own < V);
  if (!refused) return std::string();
  if (I == 25) return GB("你设定实战经验不能大于自己的实战经验");
  return GB("你设定") + ConditionLabel(I) + GB("的级数不能大于自己的级数");
}

void Tpelk_LearnRestriction::SaveConditions() {
  int32_t battle = 0, base = 0;
  // Battle experience is read up front only when a band or a kill move will test it. A text that
  // is no number ends the save without a notice.
  if (FStrength >= 21 || IsKillMove(FCode))
    if (!EditorNumber(FEditors[25], battle)) return;
  if (FStrength >= 31) {
    if (!EditorNumber(FEditors[FBaseEditor], base)) return;
    // The bounds themselves pass: 8000000 with level 80 goes on, while 7999999 or 79 brings the
    // notice. This runs before the loop below, so a refusal here stores and sends nothing.
    if (battle < 8000000 || base < 80)
      return ConditionNotice("依据此武功的强度系数 实战经验条件设定需大于8000000,相对应的基本武功条件设定需大于80级");
  } else if (FStrength > 25) {
    if (battle < 4000000) return ConditionNotice("依据此武功的强度系数 实战经验条件设定需大于4000000");
  } else if (FStrength >= 21) {
    if (battle < 2000000) return ConditionNotice("依据此武功的强度系数 实战经验条件设定需大于2000000");
  }
  if (IsKillMove(FCode)) {
    if (!EditorNumber(FEditors[FKillBaseEditor], base)) return;
    if (base < 80) return ConditionNotice("必杀技 相对应基本武功条件设定需大于80级");
    if (battle < 8000000) return ConditionNotice("必杀技 实战经验条件设定需大于8000000");
  }
  // With every record held by other arts the values are sent and not kept.
  TLearnCondition* record = KFManager && FRecord >= 0 ? &KFManager->FLearnConditions[FRecord] : nullptr;
  // The payload is the code in four bytes, then five bytes for each filled editor: its index and
  // its value, low byte first.
  std::string payload = IntToLEBytes4(FCode);
  for (int32_t i = 0; i < LearnConditionCount; ++i) {
    // An empty editor adds nothing to the payload and leaves the record's value as it was.
    if (FEditors[i]->FText.empty()) continue;
    int32_t v = 0;
    if (!EditorNumber(FEditors[i], v)) return;
    const std::string refusal = CheckCondition(i, v);
    if (!refusal.empty()) {
      if (NoteForm) NoteForm->AddNotice(refusal, 1);
      return;
    }
    // CheckCondition can let a negative number through, so this test keeps it out of the record
    // and the payload.
    if (v < 0) return;
    if (record) record->Values[i] = v;
    // Shows the number as it was read, so "007" becomes "7".
    FEditors[i]->SetText(std::to_string(v));
    payload += std::string(1, char(i)) + IntToLEBytes4(v);
  }
  if (MsgSender) MsgSender->SendLearnRestriction(payload);
  ConditionNotice("你要传授的武功学习条件已经设定成功");
}

void Tpelk_LearnRestriction::ResetConditions() {
  if (!KFManager || FRecord < 0) return;
  TLearnCondition& rec = KFManager->FLearnConditions[FRecord];
  rec.Code = 0;
  for (int32_t i = 0; i < LearnConditionCount; ++i) FEditors[i]->SetText(std::to_string(rec.Values[i]));
}

void Tpelk_LearnRestriction::FocusNextEditor() {
  // Wraps from the last editor to the first: 25 is followed by 0.
  FCurrent = FCurrent >= LearnConditionCount - 1 ? 0 : FCurrent + 1;
  if (MenuHandler) MenuHandler->FocusControl(FEditors[FCurrent]);
}

void Tpelk_LearnRestriction::OnEditorMouseEnter(int32_t X, int32_t Y) {
  for (int32_t i = 0; i < LearnConditionCount; ++i) {
    const TConditionColumn& c = kColumns[ColumnOf(i)];
    const int32_t top = kEditorTop + kEditorStep * (i - c.First);
    // Editors are 26 high and 33 apart, so a point in the gap between two rows matches none and
    // FCurrent stays. Only FCurrent changes here, not the focus; the next Tab goes on from it.
    if (X >= c.EditorX && X < c.EditorX + kEditorWidth && Y >= top && Y < top + kEditorHeight) FCurrent = i;
  }
}

void Tpelk_LearnRestriction::Close() {
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    // release empties LearnRestriction first, so the handler alone disposes of the form and the
    // pointer does not delete it a second time.
    MenuHandler->DisposeForm(LearnRestriction.release());
  } else {
    // This destroys the object whose method is running; no member may be touched after it.
    LearnRestriction.reset();
  }
}

void Tpelk_LearnRestriction::Paint() {
  const TPoint o = GetClientOrigin();
  DrawMenuPicture(FPicture, o.X, o.Y, true);
  DrawControlText(0, o.X + 68, o.Y + 50, 0, 0x07E0, 0, 800, 16, FTitle, true);
  DrawControlText(0, o.X + 208, o.Y + 50, 0, 0xFFFF, 0, 800, 16, GB("传 授 武 功 学 习 条 件 设 定"), true);
  for (int32_t i = 0; i < LearnConditionCount; ++i) {
    const TConditionColumn& c = kColumns[ColumnOf(i)];
    const std::string label = ConditionLabel(i);
    // The width grows with the label's bytes, not its characters: a label of two Chinese
    // characters is four GB bytes and gets 56.
    DrawControlText(0, o.X + c.LabelX, o.Y + kEditorTop + kEditorStep * (i - c.First) + 4, 0, 0xFFFF, 0,
                    14 * int32_t(label.size()), 16, label, true);
  }
}
