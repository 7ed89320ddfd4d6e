/*
 * Runs the player's side of the advanced life skills: it sends the requests of automatic work,
 * applies the results to the own character's bag and skill records, and answers whether a tool,
 * seed or level suffices. Most checks are static and read the global OwnRole, with FindRecord as
 * the common way to a skill record. The cursor callbacks at the end act on the man under the mouse
 * and only send requests; the server's answers are handled elsewhere. The global objects may be
 * null, and the code tests for that before it uses them.
 */
#include "skills/advanced/HighLevelSkill.h"

#include <algorithm>

#include "chat/notice.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "ui/wb_cursor.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"

std::unique_ptr<Tpelk_HighLevelSkill> HighLevelSkill;

namespace {

// "得到 " and the item's name, cut to 69 bytes after the prefix.
void NoteGained(uint16_t Item) {
  int row = 0;
  std::string name = GetItemRecord(Item, row).Name.Text();
  if (name.size() > 69) name.resize(69);
  Notice(GB("得到 ") + name);
}

// The exploring tables, 30 names per (skill, grade), lowest first.
struct TExploreName {
  uint8_t Skill, Grade;
  const char* Name;
};
// The macro turns each line of the included list into one row. ShowExploreList takes rows from the
// top until the rank is used up, so moving a row within its group changes the rank that reveals
// it.
constexpr TExploreName kExploreNames[] = {
#define EXPLORE_NAME(Skill, Grade, Name) {Skill, Grade, Name},
#include "skills/advanced/explore_resources.def"
#undef EXPLORE_NAME
};

}  // namespace

// The composition table is made where it is read (the restore list): the
// composition windows free it after use so that the file is read afresh.
Tpelk_HighLevelSkill::Tpelk_HighLevelSkill() { FWorkMode = 1; }

// --- Automatic work -----------------------------------------------------------

void Tpelk_HighLevelSkill::StartAutoWork(uint8_t Kind, int32_t AreaId, uint8_t ToolCharges,
                                         int16_t ToolDurability, int32_t Tool) {
  if (Kind != 4) {
    if (OwnRole) OwnRole->FBusyMode = 2;
    Notice("工作中... 自动做进阶技能启动");
  }
  // Start, step and stop send the same request and differ in the first argument: 1, 2 and 3. Area,
  // tool and durability are narrowed to 16 bits, so a durability of -1 is passed as 65535.
  if (MsgSender)
    MsgSender->SendDoWork(1, Kind, uint16_t(AreaId), uint16_t(Tool), uint16_t(ToolDurability),
                          ToolCharges, 0);
}

void Tpelk_HighLevelSkill::StepAutoWork(uint8_t Kind, int32_t AreaId, uint8_t ToolCharges,
                                        int16_t ToolDurability, int32_t Tool) {
  if (MsgSender)
    MsgSender->SendDoWork(2, Kind, uint16_t(AreaId), uint16_t(Tool), uint16_t(ToolDurability),
                          ToolCharges, 0);
}

void Tpelk_HighLevelSkill::StopAutoWork(uint8_t Kind, int32_t AreaId, uint8_t ToolCharges,
                                        int16_t ToolDurability, int32_t Tool) {
  if (OwnRole) OwnRole->FBusyMode = 0;
  if (MsgSender)
    MsgSender->SendDoWork(3, Kind, uint16_t(AreaId), uint16_t(Tool), uint16_t(ToolDurability),
                          ToolCharges, 0);
  // This reset does not wait for an answer and also runs without a role or a sender, so the client
  // leaves the work state in any case.
  FWorkMode = 1;
  FGainedSkill = 0;
  FWorkSkillSlot = 0;
  if (MouseCursor) {
    MouseCursor->SetShape(0);
    MouseCursor->FWorkState = 0;
  }
  if (SceneCtrl) SceneCtrl->FTimedAction = 0;
  Notice("工作结束");
}

void Tpelk_HighLevelSkill::HandleWorkResult(const std::string& Body) {
  // The fixed fields are 10 bytes; a shorter body changes nothing.
  if (Body.size() < 10 || !OwnRole) return;
  // The cast keeps bytes from 128 up positive where char is signed: 0xC8 must read as 200, not
  // -56.
  const auto byte = [&](size_t i) { return uint8_t(Body[i]); };
  const uint16_t item = ReadWord(Body);
  const uint8_t count = byte(2), grade = byte(3), skill = byte(4), level = byte(5);
  const int32_t exp = ReadInt32(Body.substr(6, 4));
  // A count of 0 is a try that brought nothing. It only picks a message by the resource kind and
  // then goes on, because level and experience are still taken over below.
  if (count == 0) {
    switch (FResourceKind) {
      case 1: Notice("好硬的木头,手都长水泡了..."); break;
      case 2: Notice("鱼都不吃饵,等到快睡着..."); break;
      case 3: Notice("好难挖,手都长水泡了..."); break;
      default: break;
    }
  } else {
    // An item the table does not know is neither noted nor added, and the
    // record stays as it is.
    if (GetItemRow(item) == 0) return;
    NoteGained(item);
    OwnRole->AdjustItemCount(item, count, 0);
  }
  const int rec = FindRecord(skill, grade);
  // Without a matching record the goods stay in the bag, but no level is stored and FGainedSkill
  // keeps its former value.
  if (rec < 0) return;
  OwnRole->FHighSkills[rec].Level = level;
  OwnRole->FHighSkills[rec].Value = exp;
  FGainedSkill = uint8_t(rec + 1);
  FGainedStamp = TickClock;
}

bool Tpelk_HighLevelSkill::HasWorkEnergy() {
  if (!OwnRole) return false;
  // With strength 40 and constitution 45 the sum 85 gives 85 / 8 = 10, so 20 jing are needed. From
  // a sum of 240 the need is 0 or less.
  const int32_t s = int32_t(OwnRole->FStrength) + int32_t(OwnRole->FConstitution);
  return int32_t(OwnRole->FJing) >= 30 - s / 8;
}

bool Tpelk_HighLevelSkill::InWorkReach(int32_t MouseX, int32_t MouseY) {
  if (!OwnRole || OwnRole->FWorkTool == 0) return true;
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (!own) return false;
  // The man's map position less the view's corner is his screen position, which makes it
  // comparable with the mouse. The 64-bit type keeps the squares from overflowing.
  const int64_t dx = int64_t(own->GetX()) - (MapCtrl ? MapCtrl->FViewLeft : 0) - MouseX;
  const int64_t dy = int64_t(own->GetY()) - (MapCtrl ? MapCtrl->FViewTop : 0) - MouseY;
  // Limits are squared pixels and inclusive: 32400 is a radius of 180, 12800 about 113. An offset
  // of 80 by 80 gives exactly 12800 and still counts as in reach.
  int64_t limit = 32800;
  switch (OwnRole->FWorkTool) {
    case 45204: case 45251: case 45259: case 45302: case 45311: case 45354: limit = 12800; break;
    case 45211: case 45266: case 45318: limit = 32400; break;
    default: break;
  }
  return dx * dx + dy * dy <= limit;
}

// InWorkReach lists the same nine codes. A tool added only here would work with the default limit
// of 32800 there.
bool Tpelk_HighLevelSkill::ToolMatchesKind(uint16_t Tool, uint8_t Kind) {
  switch (Kind) {
    case 3: return Tool == 45204 || Tool == 45259 || Tool == 45311;
    case 1: return Tool == 45251 || Tool == 45302 || Tool == 45354;
    case 2: return Tool == 45211 || Tool == 45266 || Tool == 45318;
    default: return false;
  }
}

// When the item is not found, the two output arguments and the role's remembered tool values stay
// untouched, so callers must look at the result first.
bool Tpelk_HighLevelSkill::FindToolInBag(uint16_t Item, int16_t& Durability, uint8_t& Charges) {
  if (!OwnRole) return false;
  const TBagSlot* bag = OwnRole->GetBag(3);
  // At most the bag's item count of occupied slots, and never past its
  // 515 places whatever the count says.
  int32_t left = OwnRole->FBagItemCount[2];
  for (int i = 0; i < Twb_Role::BagPlaces && left > 0; ++i) {
    if (bag[i].ItemId == 0) continue;
    // Each occupied slot uses up the count, whether it matches or not. With a count of 2 and items
    // in places 0, 4 and 9, place 9 is not looked at.
    --left;
    if (uint16_t(bag[i].ItemId) != Item) continue;
    Durability = int16_t(bag[i].Durability);
    Charges = bag[i].Charges;
    OwnRole->FWorkToolDurability = Durability;
    OwnRole->FWorkToolCharges = Charges;
    return true;
  }
  return false;
}

// --- Records, ranks and tool checks ----------------------------------------------

int Tpelk_HighLevelSkill::FindRecord(uint8_t Skill, uint8_t Grade) {
  // Returning -1 without a role means that an index of 0 or more also proves OwnRole is set; the
  // callers below rely on this and do not test it again.
  if (!OwnRole) return -1;
  for (int i = 0; i < Twb_Role::HighSkillCount; ++i) {
    const THighSkillSlot& s = OwnRole->FHighSkills[i];
    if (s.Id == Skill && s.Kind == Grade) return i;
  }
  return -1;
}

// The steps join without a gap: level 1 gives 1, 29 gives 6, 30 gives 7, 95 gives 28 and 96 to 99
// give 29. Rank 30 is reached at level 100 alone.
int32_t Tpelk_HighLevelSkill::LevelRank(int32_t Level) {
  if (Level <= 0) return 0;
  if (Level < 30) return Level / 5 + 1;
  if (Level <= 95) return (Level - 30) / 3 + 7;
  if (Level == 100) return 30;
  return 29;
}

void Tpelk_HighLevelSkill::ShowExploreList(uint8_t Skill, uint8_t Grade) {
  const int rec = FindRecord(Skill, Grade);
  const int32_t level = rec < 0 ? 0 : OwnRole->FHighSkills[rec].Level;
  if (level == 0) return Notice("此进阶技能等级不足 无法探勘");
  const int32_t rank = std::min(LevelRank(level), 30);
  if (!Dorv_Form) return;
  TDorv_Form& w = *Dorv_Form;
  w.SetBounds(280, 140, 326, 295);
  w.BackPicture = "cwugon2";
  w.Title = GB("请选择欲探勘的资源");
  w.LargeTitle = 1;
  w.TitleColor = 1397;
  w.TitleTop = 22;
  w.RowColor = 31;
  // The callback captures nothing and looks the form up again when a row is chosen, so it holds no
  // reference to a form that may be gone by then.
  w.OnChoose = [](int32_t Row) {
    if (Dorv_Form) Dorv_Form->ExploreResourceChoice(Row);
  };
  // Fishing has one table whatever the grade.
  const uint8_t grade = Skill == 10 ? 0 : Grade;
  // Level 42 has rank (42 - 30) / 3 + 7 = 11 and so lists the first eleven names of the group.
  // Table order is row order, which is what the chosen row number refers to.
  int32_t added = 0;
  for (const TExploreName& n : kExploreNames) {
    if (added >= rank) break;
    if (n.Skill != Skill || n.Grade != grade) continue;
    w.AddLine(GB(n.Name));
    ++added;
  }
  w.ShowList(2);
  w.SetLineHeight(20);
  w.SetTextTop(58);
}

// Index 7 needs level 30, the first level of rank 7. A missing record or level 0 is refused even
// for index 0.
bool Tpelk_HighLevelSkill::HasSeedRank(int32_t Index, uint8_t Skill, uint8_t Grade) {
  const int rec = FindRecord(Skill, Grade);
  if (rec < 0 || OwnRole->FHighSkills[rec].Level == 0) return false;
  return LevelRank(OwnRole->FHighSkills[rec].Level) >= Index;
}

bool Tpelk_HighLevelSkill::HasHighSkillLevel(int32_t Grade, int32_t Skill, int32_t Level) {
  if (!OwnRole) return false;
  const int32_t grade = Grade >= 21 && Grade <= 23 ? Grade - 20 : Grade;
  const bool anyGrade = Grade == 20 || Grade == 24;
  // All records are searched instead of using FindRecord: when any grade will do, a first record
  // below Level must not hide a later one that reaches it.
  for (const THighSkillSlot& s : OwnRole->FHighSkills)
    if (s.Id == Skill && (anyGrade || s.Kind == grade) && s.Level >= Level) return true;
  return false;
}

// Code 45257 falls in the run from 45256 at offset 1, which gives skill 6 and grade 2. Code 45253
// is offset 1 of a 254 row and gives skill 6, grade 3. The first matching row wins, so runs must
// not overlap.
void Tpelk_HighLevelSkill::ToolRecord(uint16_t Code, uint8_t& Grade, uint8_t& Skill) {
  Grade = Skill = 0;
  // Three series of tools: 45201.., 45256.. and 45308.. hold the same
  // trades in the same order; a row gives the first code of each series.
  struct TRow {
    uint16_t First[3];
    uint8_t Count;   // codes in a run
    uint8_t Skill;
    uint8_t Grade;   // 0, 4, 90, 91 for the run; 255: grades 1, 2, 3 in order
  };
  static constexpr TRow kRows[] = {
      {{45201, 45256, 45308}, 3, 6, 255}, {{45204, 45259, 45311}, 1, 6, 4},
      {{45205, 45260, 45312}, 1, 6, 1},   {{45252, 45303, 45355}, 2, 6, 254},
      {{45206, 45261, 45313}, 3, 1, 255}, {{45209, 45264, 45316}, 1, 1, 1},
      {{45254, 45305, 45357}, 2, 1, 254}, {{45251, 45302, 45354}, 1, 1, 4},
      {{45210, 45265, 45317}, 4, 10, 0},  {{45214, 45269, 45321}, 1, 9, 4},
      {{45215, 45270, 45322}, 3, 5, 0},   {{45218, 45273, 45325}, 3, 3, 255},
      {{45221, 45276, 45328}, 3, 9, 255}, {{45224, 45279, 45331}, 3, 7, 255},
      {{45227, 45282, 45334}, 3, 0, 91},  {{45230, 45285, 45337}, 3, 4, 255},
      {{45233, 45288, 45340}, 3, 0, 90},  {{45236, 45291, 45343}, 3, 8, 255},
      {{45239, 45294, 45346}, 3, 3, 255}, {{45242, 45297, 45349}, 2, 11, 0},
      {{45244, 45244, 45244}, 1, 2, 4},   {{45245, 45299, 45351}, 3, 2, 255},
  };
  for (const TRow& r : kRows)
    for (uint16_t first : r.First) {
      if (Code < first || Code >= first + r.Count) continue;
      const int i = Code - first;
      Skill = r.Skill;
      // 255: grades 1-3 in order; 254: the grade-2 and grade-3 codes that
      // follow a grade-1 code elsewhere.
      Grade = r.Grade == 255 ? uint8_t(i + 1) : r.Grade == 254 ? uint8_t(i + 2) : r.Grade;
      return;
    }
}

bool Tpelk_HighLevelSkill::HasToolSkill(uint16_t Code) {
  uint8_t grade = 0, skill = 0;
  ToolRecord(Code, grade, skill);
  auto anyOf = [](uint8_t Skill) {
    return FindRecord(Skill, 1) >= 0 || FindRecord(Skill, 2) >= 0 || FindRecord(Skill, 3) >= 0;
  };
  // Grades 90 and 91 ignore the skill of the row, which is 0 there, and test fixed groups of
  // trades: 45227 yields 91 and passes with a record of skill 7 or 3 in grades 1 to 3. Grades 0 to
  // 3 need a record of exactly that grade.
  switch (grade) {
    case 4: return anyOf(skill);
    case 91: return anyOf(7) || anyOf(3);
    case 90: return anyOf(4) || anyOf(8) || anyOf(2);
    default: return FindRecord(skill, grade) >= 0;
  }
}

bool Tpelk_HighLevelSkill::HasToolMastery(uint16_t Code) {
  // The range test must come before the remainder below, which supposes an offset of 0 to 39.
  // Testing OwnRole here also covers the lambda.
  if (Code < 45401 || Code > 45440 || !OwnRole) return false;
  const auto has = [](int Trade) { return OwnRole->FTierThreeSkills[Trade].Level != 0; };
  // Trades 0-based: 0 logging, 1 craftsman, 2 weaving, 3 tailoring, 4
  // hunting, 5 mining, 6 smithing, 7 sword casting, 8 farming, 9 fishing,
  // 10 cooking.
  switch ((Code - 45401) % 20) {
    case 0: case 1: return has(5);
    case 2: case 3: return has(0);
    case 4: case 5: case 6: return has(9);
    case 7: return has(8);
    case 8: case 9: case 10: return has(4);
    case 11: case 12: return has(2);
    case 13: return has(6);
    case 14: return has(3);
    case 15: return has(3) || has(7) || has(1);
    case 16: return has(7);
    case 17: return has(10);
    default: return has(1);
  }
}

// --- Bag-3 counts ---------------------------------------------------------------

namespace {
// Calls Visit on each occupied bag-3 slot, at most the bag's item count of
// them and never past its 515 places; Visit answers true to stop.
template <typename F>
void ScanBag3(F Visit) {
  // Without a role Visit is not called at all, so the counts built on this scan stay 0 and the
  // limit checks answer false.
  if (!OwnRole) return;
  const TBagSlot* bag = OwnRole->GetBag(3);
  int32_t left = OwnRole->FBagItemCount[2];
  for (int i = 0; i < Twb_Role::BagPlaces && left > 0; ++i) {
    if (bag[i].ItemId == 0) continue;
    --left;
    if (Visit(uint16_t(bag[i].ItemId))) return;
  }
}
}  // namespace

// Answers whether a limit is reached, not the count itself: kind 1 at the 15th slot holding a code
// from 56000 to 56999, kind 2 at the 20th. Other kinds answer false.
bool Tpelk_HighLevelSkill::CountBag3Range56(uint8_t LimitKind) {
  int32_t n = 0;
  bool reached = false;
  ScanBag3([&](uint16_t Code) {
    if (Code / 1000 != 56) return false;
    ++n;
    reached = (LimitKind == 1 && n > 14) || (LimitKind == 2 && n >= 20);
    return reached;
  });
  return reached;
}

int32_t Tpelk_HighLevelSkill::CountBag3Item(uint16_t Code) {
  int32_t n = 0;
  ScanBag3([&](uint16_t C) {
    // The comparison adds 1 for each matching slot, so slots are counted and not the pieces in
    // them. Answering false keeps the scan going to its end.
    n += C == Code;
    return false;
  });
  return n;
}

bool Tpelk_HighLevelSkill::Bag3Range57Full() {
  int32_t n = 0;
  ScanBag3([&](uint16_t C) {
    n += C >= 57001 && C <= 57499;
    return n >= 20;
  });
  return n >= 20;
}

// Low byte first: 34 12 reads as 0x1234. Bytes after the second are ignored, so a whole body may
// be passed. A short string gives 0, which looks the same as a real 0.
uint16_t Tpelk_HighLevelSkill::ReadWord(const std::string& Bytes) {
  if (Bytes.size() < 2) return 0;
  return uint16_t(uint8_t(Bytes[0]) | uint8_t(Bytes[1]) << 8);
}

int32_t Tpelk_HighLevelSkill::ReadInt32(const std::string& Bytes) {
  if (Bytes.size() < 4) return 0;
  uint32_t v = 0;
  // Starting from the highest byte leaves the first one lowest. The sum is built unsigned so that
  // the shifts are well defined; FF FF FF FF becomes -1 at the end.
  for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(Bytes[size_t(i)]);
  return int32_t(v);
}

// --- Cursor picks -----------------------------------------------------------------

namespace {
Twb_Man* HoveredMan() {
  if (!MenuHandler) return nullptr;
  // The cast yields null for a map object that is not a man, so the callbacks treat it like an
  // empty spot.
  return dynamic_cast<Twb_Man*>(MenuHandler->FHovered.MapObject());
}
// Test Man for null first: a null Man would count as the own one while MyRole is null.
bool IsOwnMan(const Twb_Man* Man) { return wb_Mans && Man == wb_Mans->MyRole; }
}  // namespace

void Tpelk_HighLevelSkill::AuthoriseWorkerCallback() {
  Twb_Man* man = HoveredMan();
  if (!man || IsOwnMan(man) || !ItemNpcManager || !CommandForm) return;
  const int32_t index = ItemNpcManager->IndexOf(CommandForm->FPlacedObjectId, 21);
  TDorv_ItemNpc* area = index < 0 ? nullptr : ItemNpcManager->GetItem(index);
  if (!area) return;
  int32_t taken = 0;
  for (int32_t worker : area->Workers) {
    // Someone already on the list is reported as such even when all four places are taken, because
    // this test comes before the count is judged.
    if (worker == man->FId) return Notice("此人已被授权在此资源区工作");
    taken += worker != 0;
  }
  if (taken == 4) return Notice("授权人数已满");
  // Only the request goes out: the object's id in two bytes, then the man's in four. The list of
  // workers is not changed here.
  if (MsgSender)
    MsgSender->SendWork03(Twb_MsgSender::WordToLEBytes2(uint16_t(CommandForm->FPlacedObjectId)) +
                          Twb_MsgSender::IntToLEBytes4(man->FId));
}

void Tpelk_HighLevelSkill::InviteTargetCallback() {
  Twb_Man* man = HoveredMan();
  if (!man) return;
  const bool own = IsOwnMan(man);
  // The group rule is for other players only; picking oneself is allowed and noted in FInviteSelf.
  if (!own && man->FGroup) return Notice("对方在组队状态下,无法邀请");
  // The flags are set before the sender is tested, so they are set even when no request can go
  // out.
  FInviteSent = 1;
  if (own) FInviteSelf = 1;
  if (!MsgSender) return;
  // The item adds five bytes after the man's id: code, durability and charges. Without a command
  // form the id is sent alone.
  std::string item;
  if (CommandForm)
    item = Twb_MsgSender::WordToLEBytes2(uint16_t(CommandForm->FUseItemCode)) +
           Twb_MsgSender::WordToLEBytes2(uint16_t(CommandForm->FUseItemDurability)) +
           char(CommandForm->FUseItemCharges);
  MsgSender->SendWork0B(Twb_MsgSender::IntToLEBytes4(man->FId) + item);
}

// The result indexes the four entries of FLightBonus, so -1 has to be tested before it is used.
int Tpelk_HighLevelSkill::LightBonusSlot(uint16_t Item) {
  switch (Item) {
    case 58396: return 0;
    case 58397: return 1;
    case 58398: return 2;
    case 37147: return 3;
    default: return -1;
  }
}

