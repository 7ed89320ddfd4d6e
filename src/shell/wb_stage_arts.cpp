// Martial arts, practice and rebirth messages: the learned arts, their
// progress, the readied arts, removals, art use, intimidation, the judgement
// of an opponent and the rebirth window.
#include "battle/DZ_Fight_Unit.h"
#include "chat/notice.h"
#include "frame/wb_commandform.h"
#include "frame/wb_commandform_util.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_wugonform.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/message_body.h"
#include "platform/tick_clock.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/skill_windows.h"
#include "skills/windows/DrillWugon.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

// Without the art manager the number itself stands in for the name, so a notice can still be
// built.
std::string ArtNameOrNumber(uint16_t Id) { return KFManager ? KFManager->GetKFName(Id) : std::to_string(Id); }

// Sets the time and the flag together, and does nothing without a scene. The handlers here call it
// after their choice of cursor.
void StampActionCursor() {
  if (!SceneCtrl) return;
  SceneCtrl->FTimedActionTime = TickClock;
  SceneCtrl->FTimedAction = 1;
}

// The menu handler was given a raw pointer to this window, so the form is taken out of it before
// reset() destroys the object. Calling this with no window open does nothing.
void CloseRebirthWindow() {
  if (!VWTransmigration) return;
  VWTransmigration->SetVisible(false);
  if (MenuHandler) MenuHandler->RemoveForm(VWTransmigration.get());
  VWTransmigration.reset();
}

void OpenRebirthWindow(const std::string& Data, uint8_t Mode, int32_t Second) {
  // An opening without its seven values is dropped; a second opening while
  // the window is open reuses it, so no window is left behind.
  if (Data.size() < size_t(TVWTransmigration::Attributes)) return;
  // Registration happens only on creation, so a reused window is not added to the menu handler a
  // second time. Open() below runs either way and gives the window the new values and mode.
  if (!VWTransmigration) {
    VWTransmigration = std::make_unique<TVWTransmigration>();
    if (MenuHandler) MenuHandler->AddForm(VWTransmigration.get());
  }
  VWTransmigration->Open(Data, Mode, Second);
  VWTransmigration->SetVisible(true);
}

}  // namespace

// Replaces the whole art table. The old arts are cleared before the length check, so a list that
// throws leaves the role with none.
void Twb_StageCtrl::OnArtsList(const std::string& Body) {
  if (!OwnRole) return;
  for (TWugonSlot& art : OwnRole->FArts) art = TWugonSlot{};
  OwnRole->FArtCount = 0;
  if (Body.size() > 2047) throw ERangeError("arts list too long");
  // The table holds 50 entries; a longer list is cut there, so the count
  // never names more entries than are stored.
  const size_t n = std::min<size_t>(BodyRecords(Body, 0, 8), Twb_Role::ArtCount);
  for (size_t i = 0; i < n; ++i) {
    // Each record takes 8 bytes: id at 0, level at 2, experience at 4. Record 3 thus starts at
    // byte 24, with its level at 26 and its experience at 28.
    const uint16_t id = BodyWord(Body, 8 * i), level = BodyWord(Body, 8 * i + 2);
    const int32_t exp = BodyId(Body, 8 * i + 4);
    OwnRole->FArts[i] = TWugonSlot{0, level, exp, id};
    OwnRole->FArtCount = uint8_t(i + 1);
  }
  OwnRole->RebuildArtKeys();
}

// Turns the five binary values into text with "@" after each one, the form both receivers take:
// 1007, 3, 500, 2, 10 becomes "1007@3@500@2@10@". An open study window takes the reply alone;
// otherwise the role applies it and the cursor shows the outcome.
void Twb_StageCtrl::OnStudyReply(const std::string& Body) {
  RecordReader r(Body);
  const uint16_t a = r.U16(), b = r.U16();
  const uint32_t c = r.U32();
  const uint16_t d = r.U16(), e = r.U16();
  std::string text;
  // The values differ in width, and a braced list in a range-for needs one element type, hence the
  // widening to 64 bits.
  for (const uint64_t value : {uint64_t(a), uint64_t(b), uint64_t(c), uint64_t(d), uint64_t(e)})
    text += std::to_string(value) + "@";
  if (StudyWugon) {
    StudyWugon->ApplyStudyReply(text);
    return;
  }
  if (OwnRole) OwnRole->ApplyStudyResult(text, false);
  InstallScreenCursor(15, a == 1007 ? "cursor\\cur36_02.ani" : "cursor\\cur29_02.ani", true);
  StampActionCursor();
}

void Twb_StageCtrl::OnPracticeResult(const std::string& Body) {
  const uint16_t points = BodyWord(Body, 0), jing = BodyWord(Body, 2);
  const uint16_t art = BodyWord(Body, 4), level = BodyWord(Body, 6);
  const int32_t proficiency = BodyId(Body, 8);
  if (!OwnRole) return;
  OwnRole->FLearnPoints = points;
  // Must be stored before the low-jing test further down, which reads it back from the role.
  OwnRole->FJing = jing;
  if (DrillWugon) {
    // The basic skills and the arts hidden on the restricted map have no
    // row; their reply still reaches the role and the practice cursor.
    const int32_t row = DrillWugon->RowOf(art);
    if (row >= 0) {
      DrillWugon->FLevels[size_t(row)] = level;
      DrillWugon->FProficiency[size_t(row)] = proficiency;
    }
    if (OwnRole->IsJingLow(OwnRole->FJing) && OwnRole->FBusyMode == 1) OwnRole->AutoUseJingMedicine();
  }
  // Basic skills live in their own array, indexed from 8001: art 8001 goes to entry 0 and 8015 to
  // entry 14. Any other number goes through the art table.
  if (art >= 8001 && art <= 8015) {
    OwnRole->FBasicSkills[art - 8001] = {level, proficiency};
  } else {
    OwnRole->SetArtProgress(art, level, proficiency);
  }
  OwnRole->RebuildArtKeys();
  // Art 2501 reports by notice and leaves the cursor alone, even while the practice window is
  // open.
  if (art == 2501) {
    Notice(ArtNameOrNumber(art) + GB("等级：") + std::to_string(level) + GB("，熟练度：") +
           std::to_string(proficiency));
  } else if (DrillWugon) {
    if (!DrillWugon->FIdle && !(MouseCursor && MouseCursor->FWorkState == 1))
      InstallScreenCursor(45, "cursor\\cur36_02.ani", true);
    StampActionCursor();
  }
}

void Twb_StageCtrl::OnNeiliResult(const std::string& Body) {
  const int32_t qi = BodyId(Body, 0), neili = BodyId(Body, 4), maximum = BodyId(Body, 8);
  if (!OwnRole) return;
  OwnRole->FQi = qi;
  OwnRole->FNeili = neili;
  OwnRole->FMaxNeili = maximum;
  // The word at byte 12 is optional: a 12-byte message leaves the practice value as it was. A
  // value of 32768 or more throws, by which time qi and neili have already been stored.
  if (Body.size() >= 14) {
    const uint16_t value = BodyWord(Body, 12);
    if (value >= 32768) throw ERangeError("inner-force value out of range");
    OwnRole->FPracticeValue = value;
  }
  Notice(GB("内力:") + std::to_string(neili));
  InstallScreenCursor(15, "cursor\\cur33_02.ani", true);
  StampActionCursor();
}

void Twb_StageCtrl::OnReadiedArt(const std::string& Body) {
  const uint8_t slot = BodyByte(Body, 0);
  const uint16_t art = BodyWord(Body, 1);
  // Checked before the role, so a bad slot throws even when there is no role to change.
  if (slot >= Twb_Role::ReadiedArtCount) throw ERangeError("readied slot out of range");
  if (!OwnRole) return;
  // The server naming the art already in the slot means the switch did not take place. The
  // comparison has to come before the store, or it would always match.
  if (OwnRole->FReadiedArts[slot] == art) Notice(GB("武功切换失败, 请稍候再试"));
  OwnRole->FReadiedArts[slot] = art;
  if (WugonForm) WugonForm->RefreshSkillList();
  if (DZ_Fight) DZ_Fight->BuildSkillCommandLists();
}

// Kind 3 sets life skills from 3-byte records, kind 2 removes arts by 2-byte ids. Any other kind
// changes no skill but still refreshes the window and shows the notice.
void Twb_StageCtrl::OnArtsRemoved(const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 0);
  if (!OwnRole) return;
  if (kind == 3) {
    const size_t n = BodyRecords(Body, 1, 3);
    for (size_t i = 0; i < n; ++i) {
      // Records start after the kind byte: record 2 has its id at byte 7 and its new value at byte
      // 9.
      const uint16_t id = BodyWord(Body, 1 + 3 * i);
      // An index past the life skills is the server's mistake: that record
      // is skipped, the others still apply.
      if (id >= Twb_Role::LifeSkillCount) continue;
      OwnRole->FLifeSkills[id] = {BodyByte(Body, 3 + 3 * i), 0};
    }
  } else if (kind == 2) {
    const size_t n = BodyRecords(Body, 1, 2);
    for (size_t i = 0; i < n; ++i) {
      const uint16_t id = BodyWord(Body, 1 + 2 * i);
      // An id nobody held lowers nothing.
      const int index = OwnRole->FindArt(id);
      if (index >= 0) {
        OwnRole->FArts[index] = TWugonSlot{};
        if (OwnRole->FArtCount > 0) --OwnRole->FArtCount;
      }
      // Packing runs inside the loop, so the next id is looked up in the packed table. The readied
      // slots are cleared by id, even when the art was not found in the table.
      OwnRole->PackArts();
      for (uint16_t& readied : OwnRole->FReadiedArts)
        if (readied == id) readied = 0;
    }
  }
  if (VW_DelSKillForm) {
    VW_DelSKillForm->Mode = 1;
    VW_DelSKillForm->Refresh();
  }
  OwnRole->RebuildArtKeys();
  Notice(GB("删除成功"));
}

void Twb_StageCtrl::OnArtUseResult(const std::string& Body) {
  const uint16_t jing = BodyWord(Body, 0);
  const int32_t qi = BodyId(Body, 2);
  const uint16_t shen = BodyWord(Body, 6);
  const int32_t neili = BodyId(Body, 8), exp = BodyId(Body, 12);
  const uint16_t level = BodyWord(Body, 16);
  if (!OwnRole) return;
  // The notices compare old with new, so they must come before the assignments below; an unchanged
  // value gives no notice.
  if (jing != OwnRole->FJing) Notice(GB("施展结果  精回复到") + std::to_string(jing));
  if (qi != OwnRole->FQi) Notice(GB("施展结果  气回复到") + std::to_string(qi));
  if (shen != OwnRole->FShen) Notice(GB("施展结果  神回复到") + std::to_string(shen));
  OwnRole->FJing = jing;
  OwnRole->FQi = qi;
  OwnRole->FShen = shen;
  OwnRole->FNeili = neili;
  // The message names no art, so level and experience are taken to belong to the current one. If
  // the role does not hold it, the handler stops here with the vital values already updated.
  if (OwnRole->FindArt(OwnRole->FCurrentArt) < 0) return;
  OwnRole->SetArtProgress(OwnRole->FCurrentArt, level, exp);
  Notice(ArtNameOrNumber(OwnRole->FCurrentArt) + GB("等级") + std::to_string(level) + GB("熟练度") +
         std::to_string(exp));
}

void Twb_StageCtrl::OnIntimidateResult(const std::string& Body) {
  const uint8_t result = BodyByte(Body, 0);
  if (result == 1) {
    const uint16_t jing = BodyWord(Body, 1), shen = BodyWord(Body, 3);
    if (OwnRole) {
      OwnRole->FJing = jing;
      OwnRole->FShen = shen;
    }
    const size_t n = BodyRecords(Body, 5, 5);
    if (n > 0) Notice(GB("威吓成功"));
    for (size_t i = 0; i < n && OwnRole; ++i) {
      // Item records are 5 bytes and start at byte 5: item, value, then one byte. The two words
      // are read in their own statement because C++ does not fix the order in which call arguments
      // are evaluated.
      RecordReader r(Body, 5 + 5 * i);
      const uint16_t item = r.U16(), value = r.U16();
      OwnRole->AddItem(item, value, r.U8(), 0);
      int row = 0;
      const TItemRecord& record = GetItemRecord(item, row);
      // Row 0 means no table entry was found: the item is still added, but without a notice.
      if (row != 0) Notice(GB("已获得") + record.Name.Text().substr(0, 70));
    }
    return;
  }
  Notice(GB("威吓失败"));
  CommandMenu::EndCursorMode();
  // Target numbers up to 9999 end here, with the failure notice and cursor mode closed but no
  // battle.
  if (!CommandForm || CommandForm->FTargetId <= 9999) return;
  // The intimidated NPC fights back: the battle a player starts against an
  // NPC, sent with what the preparation left in the battle controller.
  CommandMenu::StartPreparedBattle(CommandForm->FTargetId, 1, 1, 0, 0, 1, -1, false);
}

void Twb_StageCtrl::OnConsider(const std::string& Body) {
  const uint8_t judgement = BodyByte(Body, 0);
  static const char* const Phrases[10] = {
      nullptr,
      " 简直就是不堪一击!",
      " 这种对手",
      " 要往哪里跑?",
      " 看起来好像很好欺负的样子",
      " 看起来比你弱小一些",
      " 看起来跟你旗鼓相当",
      "你需要些运气才能打败这样的敌人...",
      "看来你可能需要很多的运气跟一些超级装备!",
      "你为什么不干脆先帮自己挖好坟墓呢?"};
  // Keeps the null entry 0 and anything past the table from reaching GB().
  if (judgement < 1 || judgement > 9) return;
  const std::string target = CommandForm ? CommandForm->FTargetName : "";
  const std::string phrase = GB(Phrases[judgement]);
  // Judgements 2 and 3 put the target's name between two halves, 7 to 9 are whole sentences
  // without a name, and 1, 4, 5 and 6 start with the name.
  switch (judgement) {
    case 2: Notice(GB("你赤手空拳就可以打败 ") + target + phrase); break;
    case 3: Notice(GB("嘿嘿! 这下看 ") + target + phrase); break;
    case 7:
    case 8:
    case 9: Notice(phrase); break;
    default: Notice(target + phrase); break;
  }
}

void Twb_StageCtrl::OnRebirth(const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  const std::string data = BodyRest(Body, 1);
  if (sub == 1) {
    OpenRebirthWindow(data, 1, -1);
    return;
  }
  // Maps an opening code to the window's mode and second argument: code 7 opens mode 3 with 0,
  // code 15 opens mode 8 with -1.
  static const struct {
    uint8_t Sub, Mode;
    int32_t Second;
  } Opening[] = {{4, 2, -1}, {5, 5, 1},  {7, 3, 0},   {9, 4, 0},   {11, 6, 1},  {13, 7, 1},
                 {15, 8, -1}, {17, 9, 1}, {19, 10, -1}, {21, 11, -1}, {23, 12, -1}};
  for (const auto& open : Opening)
    if (open.Sub == sub) {
      OpenRebirthWindow(data, open.Mode, open.Second);
      return;
    }
  // Apart from 2, 3 and 25, the answers are the even codes from 6 to 24; other codes are ignored.
  const bool answers = sub == 2 || sub == 3 || sub == 25 || (sub >= 6 && sub <= 24 && sub % 2 == 0);
  if (!answers) return;
  const uint8_t result = BodyByte(Body, 1);
  const char* text = nullptr;
  // Code 25 numbers its results differently, so it must be tested before the shared meanings of 1,
  // 2 and 3.
  if (sub == 25) {
    static const char* const Texts[5] = {nullptr, "已使用过完美属性丹", "已拥有基本武功，无法使用此物品",
                                         "初始属性错误，不能使用", "已佩戴用于属性的装备，无法使用此物品"};
    if (result >= 1 && result <= 4) text = Texts[result];
  } else if (result == 2) {
    text = "您所设定的属性值不符合规定";
  } else if (result == 3) {
    text = "设定属性成功";
  } else if (result == 1) {
    if (sub == 2) text = "您已经使用过脱胎换骨丹";
    if (sub == 3) text = "您已经使用过易筋洗髓丹";
    if (sub == 6) text = "吃红蛋的数量太多";
    if (sub == 8) text = "一生最多吃10颗";
    if (sub == 10 || sub == 12 || sub == 14 || sub == 18 || sub == 20) text = "使用超过次数";
  }
  if (text) Notice(GB(text));
  // The pill answers close the window only with a result they know.
  if ((sub == 2 || sub == 3) && (result < 1 || result > 3)) return;
  // The other answers close the window whatever the result: code 6 with result 9 shows no text and
  // still closes it.
  CloseRebirthWindow();
}
