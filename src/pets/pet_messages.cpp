// The Q-pet rows of message 183: the five pet slots and the care replies
// (10-26, 32, 39), errands, training and outings (33, 34, 38, 40-44), the pet
// bag (35-37) and the pet trade (27-31). Positions are 0-based offsets into
// the body, whose first byte is the sub-code.
#include "pets/pet_messages.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "chat/notice.h"
#include "pets/pet_bag_windows.h"
#include "world/pets.h"
#include "pets/pet_shop_windows.h"
#include "pets/pet_trade_window.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/place_names.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "world/wb_player.h"

namespace {

constexpr uint8_t PetSlots = 5;
constexpr size_t PetNameBytes = 10;
// Item word, durability word and charges byte: 2 + 2 + 1.
constexpr size_t ItemEntryBytes = 5;
// The same code as PetBackpackItem of the bag windows; the two have to stay equal.
constexpr uint16_t LargeBagItem = 58205;

// The pet attached to the own man, or null when there is no man or he has no pet, so callers must
// check. The man keeps ownership: do not hold the pointer past a detach or a new attach.
Ttul_Pet* OwnPet() {
  Twb_Man* own = OwnMan();
  return own ? own->FPet.get() : nullptr;
}
Twb_Man* ManOf(int32_t Id) { return wb_Mans ? wb_Mans->FindMan(Id) : nullptr; }

// The player's name from the directory, empty when unknown.
std::string PlayerName(int32_t Id) {
  if (!PlayerManager) return std::string();
  const Twb_Player* player = PlayerManager->GetPlayer(PlayerManager->IndexOf(Id));
  return player ? player->GetName() : std::string();
}

std::string CurrentPetName() { return OwnRole ? OwnRole->GetPetName() : std::string(); }

// A fixed-width name without its padding.
std::string Unpadded(const std::string& Text) { return Text.substr(0, Text.find('\0')); }

void ShowBox(const std::string& Text) {
  if (MessageForm) MessageForm->ShowText(Text);
}

// The pet trade window's result-pending flag, cleared when read.
bool TakeTradeResultPending() {
  // Reading uses the flag up, so a handler may ask once per reply and has to keep the answer if it
  // needs it twice. Replies 10 and 15 serve both a plain purchase or abandonment and the end of a
  // trade; this flag picks the wording.
  if (!PetTradeForm || !PetTradeForm->FResultPending) return false;
  PetTradeForm->FResultPending = 0;
  return true;
}

int32_t ItemWeight(uint16_t Item) {
  int row = 0;
  return GetItemRecord(Item, row).Weight;
}

struct TItemEntry {
  uint16_t Item, Durability;
  uint8_t Charges;
};

// The 5-byte item entries from Offset to the end of Text.
std::vector<TItemEntry> ItemEntries(const std::string& Text, size_t Offset, size_t Size = ItemEntryBytes) {
  std::vector<TItemEntry> entries;
  const size_t n = BodyRecords(Text, Offset, Size);
  entries.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    // A new reader per record starts at Offset + Size x i, so bytes after the five read here are
    // skipped. That is how the 6-byte entries of the pet trade go through the same code.
    RecordReader r(Text, Offset + Size * i);
    TItemEntry e;
    e.Item = r.U16();
    e.Durability = r.U16();
    e.Charges = r.U8();
    entries.push_back(e);
  }
  return entries;
}

// --- Pet slots and care (10-26, 32, 39) -------------------------------------------

// 10: [not used][result][money:4].
void OnQPetBought(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  BodyByte(Body, 1);
  const uint8_t result = BodyByte(Body, 2);
  const uint32_t money = uint32_t(BodyInt32(Body, 3));
  // Any other result ends here with an empty notice and leaves both the money and the trade flag
  // as they were.
  if (result != 1 && result != 2) return Notice(std::string(), 0);
  if (OwnRole) OwnRole->FMoney = money;
  // Taken once, ahead of the split by result, so that a failed trade does not leave the flag set
  // for the next purchase.
  const bool trade = TakeTradeResultPending();
  if (result == 2) return Notice(GB(trade ? "Q宝交易失败!" : "购买Q宝失败!"), 1);
  // Slots count from 1. The first free one is marked and made current, but its kind, name and
  // values are not in this message; a pet list (12 or 22) brings them. With all five in use
  // nothing changes.
  if (OwnRole)
    for (int slot = 1; slot <= PetSlots; ++slot)
      if (!OwnRole->FPets[slot].InUse) {
        OwnRole->FPets[slot].InUse = 1;
        OwnRole->FCurPet = slot;
        break;
      }
  Notice(GB(trade ? "完成Q宝交易!" : "购买Q宝成功!"), 2);
}

// 11: [result][name:10].
void OnQPetRenamed(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t result = BodyByte(Body, 1);
  if (result == 1) {
    const std::string name = Unpadded(BodyBytes(Body, 2, PetNameBytes));
    if (OwnRole) OwnRole->SetPetName(name);
    return Notice("更改Q宝名称成功!", 0);
  }
  Notice(result == 2 ? GB("更改Q宝名称失败!") : std::string(), 0);
}

// 12 and 22: [count][pet entries]; entry i fills slot i, the slots past the
// list keep theirs, and 12 then shows the pet list window.
void ReadQPetList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  const uint8_t count = BodyByte(Body, 1);
  // An empty list returns before the window code below, so a 12 without pets opens nothing.
  if (count == 0) return;
  RecordReader r(Body, 2);
  // The loop ends at the count or at the end of the body, whichever comes first. A sixth entry
  // with bytes left raises the error, and the five before it are already stored by then.
  for (int slot = 1; slot <= count && r.Remaining() > 0; ++slot) {
    if (slot > PetSlots) throw ERangeError("a sixth pet");
    // The entry's first byte is read past, not used: the slot comes from the position in the list,
    // so the third entry fills slot 3.
    r.U8();
    const uint16_t kind = r.U16();
    // The length byte is read first, then the whole name, and the cut to ten bytes comes last.
    // Cutting the length instead would leave the reader inside a long name and shift every field
    // after it.
    const std::string name = r.Text(r.U8()).substr(0, PetNameBytes);
    TQPetSlot pet;
    pet.Kind = kind;
    pet.Name = name;
    pet.Tameness = r.U8();
    pet.Growth = int32_t(r.U32());
    pet.Satiety = r.U8();
    pet.Fatigue = r.U8();
    pet.Learning = r.U8();
    pet.Strength = r.U8();
    pet.Stamina = r.U8();
    pet.Speed = r.U8();
    pet.Mood = r.U8();
    const uint8_t ill = r.U8();
    pet.GrowthPoints = r.U8();
    pet.FosterValue = r.I32();
    pet.SkillExp = int32_t(r.U32());
    for (int32_t& exp : pet.SkillValues) exp = int32_t(r.U32());
    // Tested after the whole entry is read, so the reader stands at the next entry even when there
    // is no role to store into.
    if (!OwnRole) continue;
    TQPetSlot& to = OwnRole->FPets[slot];
    // The message carries neither money nor emotion. The slot is replaced as a whole below, so
    // both are brought over from the old one first, as is the illness when the byte is neither 0
    // nor 1.
    pet.Money = to.Money;
    pet.Emotion = to.Emotion;
    pet.Ill = ill <= 1 ? ill : to.Ill;
    pet.InUse = 1;
    to = pet;
    // Has to follow the copy, which overwrites the whole slot and with it anything set there
    // earlier.
    OwnRole->SetPetEmotionFromMood(slot, pet.Mood);
  }
  if (sub != 12) return;
  // Made on first use and registered with the menu handler that one time; later lists open the
  // same window again.
  if (!PetListForm) {
    PetListForm = std::make_unique<Ttul_PetListForm>();
    if (MenuHandler) MenuHandler->AddForm(PetListForm.get());
  }
  PetListForm->Open();
}

// 13: [result]; an empty payload does nothing.
void OnQPetFostered(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  // The body includes the sub-code, so a size below 2 means no payload at all.
  if (Body.size() < 2) return;
  const uint8_t result = BodyByte(Body, 1);
  if (result == 1) {
    ShowBox(GB("寄养Q宝成功!"));
    // No pet goes along any more; the slot's own entry in FPets is not touched here.
    if (OwnRole) OwnRole->FCurPet = 0;
  } else {
    ShowBox(result == 2 ? GB("寄养Q宝失败!") : std::string());
  }
  // Runs for every result byte, success or not, so the effect does not outlast the reply.
  if (SceneCtrl) SceneCtrl->EndEffect();
}

// 14: [slot]: the pet that goes along. A slot above 5 is malformed.
void OnQPetWithMe(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (Body.size() < 2) return;
  const uint8_t slot = BodyByte(Body, 1);
  // Checked before the number is used as an index into FPets. Slot 0 passes: it stands for no pet
  // going along.
  if (slot > PetSlots) throw ERangeError("pet slot");
  if (!OwnRole) return;
  // Stored before the own man is looked up, so the role knows its current pet even while no man is
  // there to attach it to.
  OwnRole->FCurPet = slot;
  Twb_Man* own = OwnMan();
  if (slot == 0 || !own) return;
  const TQPetSlot& pet = OwnRole->FPets[slot];
  // The attach has to come first, since the next line dereferences FPet. It is given just kind and
  // name; the values below are copied from the role's slot by hand, so a new pet value has to be
  // added here as well.
  AttachManPet(*own, pet.Kind, pet.Name);
  Ttul_Pet& p = *own->FPet;
  p.FLearning = pet.Learning;
  p.FTameness = pet.Tameness;
  p.FGrowth = pet.Growth;
  p.FSatiety = pet.Satiety;
  p.FFatigue = pet.Fatigue;
  p.FStrength = pet.Strength;
  p.FStamina = pet.Stamina;
  p.FSpeed = pet.Speed;
  p.FMood = pet.Mood;
  p.FMoodKind = pet.Emotion;
  p.FGrowthPoints = pet.GrowthPoints;
  p.FSkillExp = pet.SkillExp;
  std::copy(std::begin(pet.SkillValues), std::end(pet.SkillValues), std::begin(p.FLifeSkillExp));
}

// The weight is the sum over the items in FPetBag, so the grids and the weight are reset together;
// clearing one alone would make later additions and removals count from a wrong base.
void EmptyPetBag(Twb_StageCtrl& Stage) {
  std::fill(std::begin(Stage.FPetBag), std::end(Stage.FPetBag), Rtul_ItemType{});
  std::fill(std::begin(Stage.FPetBagCopy), std::end(Stage.FPetBagCopy), Rtul_ItemType{});
  Stage.FPetBagWeight = 0;
}

// 15: [result]; an empty payload does nothing.
void OnQPetAbandoned(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  if (Body.size() < 2) return;
  const uint8_t result = BodyByte(Body, 1);
  if (result == 1) {
    if (OwnRole) {
      OwnRole->RemovePet(0);
      OwnRole->FCurPet = 0;
    }
    EmptyPetBag(Stage);
    // Requests still waiting belong to the pet that is gone. Left in place, the next reply 36 or
    // 37 would settle them against the character's bags.
    Stage.FPetPutPending.clear();
    Stage.FPetTakePending.clear();
    Stage.FPetErrandItems.clear();
    ShowBox(GB(TakeTradeResultPending() ? "完成Q宝交易!" : "抛弃Q宝成功!"));
  } else if (result == 2) {
    ShowBox(GB(TakeTradeResultPending() ? "Q宝交易失败!" : "抛弃Q宝失败!"));
  }
}

// 16: [result] then pairs [attribute 1-4][value].
void OnQPetGrown(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t result = BodyByte(Body, 1);
  const size_t pairs = BodyRecords(Body, 2, 2);
  // Pair i has its attribute at 2 + 2i and its value at 3 + 2i, so the second pair sits at bytes 4
  // and 5. The pairs are applied whatever the result says, and unknown attribute numbers are
  // passed over.
  for (size_t i = 0; i < pairs && OwnRole; ++i) {
    const uint8_t value = BodyByte(Body, 3 + 2 * i);
    switch (BodyByte(Body, 2 + 2 * i)) {
      case 1: OwnRole->SetPetLearning(value); break;
      case 2: OwnRole->SetPetStrength(value); break;
      case 3: OwnRole->SetPetStamina(value); break;
      case 4: OwnRole->SetPetSpeed(value); break;
      default: break;
    }
  }
  if (result == 2) ShowBox(GB("Q宝成长失败!"));
}

// 17-21, 25, 26: [result]; 1 tells how the pet took the care.
const char* CareReply(uint8_t Sub) {
  // The texts have no subject: OnQPetCareReply puts the pet's name in front. Sub-code 26 takes the
  // default.
  switch (Sub) {
    case 17: return "吃完食物后,一脸满足的样子";
    case 18: return "经过训练后,变得更加聪明乖巧了";
    case 19: return "收到礼物后,一脸很兴奋的样子";
    case 20: return "经过处罚后,更乖巧了,但一脸闷闷不乐的样子";
    case 21: return "经过责骂后,稍微听话了点,但看来不是很高兴";
    case 25: return "经过一番治疗后,恢复健康了";
    default: return "经过一夜的休息,精神饱满,活泼乱跳的";
  }
}
void OnQPetCareReply(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (BodyByte(Body, 1) == 1) return Notice(CurrentPetName() + GB(CareReply(BodyByte(Body, 0))), 2);
  Notice(std::string(), 0);
}

// 23: [man id:4][pet kind:2][name...].
void OnMenPets(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  const uint16_t kind = BodyWord(Body, 5);
  // The name has no length of its own and runs to the end of the body, from 1 + 4 + 2 = 7.
  const std::string name = Unpadded(BodyRest(Body, 7));
  Twb_Man* man = ManOf(id);
  if (!man) return;
  // Kind 0 stands for no pet, here as in messages 40 and 41.
  if (kind == 0)
    DetachManPet(*man);
  else
    AttachManPet(*man, kind, name);
}

// 24: the whole state of the current pet; an empty payload does nothing.
void OnQPetState(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (Body.size() < 2 || !OwnRole) return;
  Twb_Role& role = *OwnRole;
  RecordReader r(Body, 1);
  role.SetPetTameness(r.U8());
  role.SetPetGrowth(int32_t(r.U32()));
  role.SetPetSatiety(r.U8());
  role.SetPetFatigue(r.U8());
  role.SetPetLearning(r.U8());
  role.SetPetStrength(r.U8());
  role.SetPetStamina(r.U8());
  role.SetPetSpeed(r.U8());
  const uint8_t mood = r.U8();
  role.SetPetMood(mood);
  // A mood above 100 is stored as it came, but the emotion then stays what it was instead of being
  // worked out from it.
  if (mood <= 100) role.SetPetEmotion(PetMoodCode(mood));
  role.SetPetIll(role.FCurPet, r.U8());
  role.SetPetGrowthPoints(r.U8());
  role.SetPetKind(r.U16());
  // The experience values are read into locals here because the name behind them takes the whole
  // rest of the body; the reads must stay in this order, while the setters may follow later.
  const uint32_t skillExp = r.U32();
  uint32_t lifeExp[6];
  for (uint32_t& exp : lifeExp) exp = r.U32();
  role.SetPetName(Unpadded(r.Rest()));
  role.SetPetSkillExp(int32_t(skillExp));
  // The role counts the life skills from 1, the array from 0: lifeExp[0] goes to skill 1 and
  // lifeExp[5] to skill 6.
  for (int i = 0; i < 6; ++i) role.SetPetSkillValue(i + 1, int32_t(lifeExp[i]));
}

// The lines of what the pet does beside the player's work, by row (the work)
// and column; an empty line shows the name alone.
constexpr const char* HeavyBack = "不知道什么时候爬上你的背，好重-_-\"….";
// Short rows are filled up with empty lines, so an index up to [9][10] gives a real string and
// never null. The limits tested in OnQPetWorkHelp have to change with these dimensions.
const char* const WorkHelp[10][11] = {
    {"在旁边安静地看着，一脸惹人疼爱的样子", "自动自发的帮忙你", "很乖巧的替你□背歇一歇",
     "很高兴的蹦蹦跳跳，吵的你无法专心", "不小心绊倒撞著了你", "在一旁用力的打滚，不知道发什么脾气",
     "在一旁发出扰人的噪音，你听的心烦意乱", HeavyBack, "", "", ""},
    {"在树上跳来跳去，竟然折下不少柴火", "很贴心的帮你把捆好的木头收好，你觉得工作的效率好多了",
     "自动自发的帮忙伐木，竟也有模有样", "一个不小心，把你捆好的柴火弄散了", "拼命摇著旁边的树，你的心思被打乱了",
     HeavyBack, "", "", "", "", ""},
    {"自动自发的帮你整理材料，效率变高了", "帮你保养了一下锯子", "把地上的木屑扫干净，你觉得很贴心",
     "把地上剩余的材料打散了，你浪费不少时间整理", "", "", "", "", "", "", ""},
    {"敲了敲某个石块，没想到掉下了一块矿石O_o", "很认真的帮你寻找矿块，省了你不少力气",
     "在矿区上面跳来跳去，岩石好像产生了些裂痕", "拌了你一跤",
     "的尾巴卡在石块之间，你看了觉得哭笑不，放下手边的工作去拉他出来", "帮你整理矿铁，意外多了一颗？",
     "很认真的帮你传递工具", "乖巧的帮你拉风箱", "很好奇的盯著打铁炉看，不过却妨碍到了你",
     "在你耳边吵闹，有点没办法专心", "很淘气的往打铁炉里丢了一把泥沙，矿铁全毁了"},
    {"很认真的拿著水桶帮你冷却剑身", "不知道从哪里拿来一把铁锤也帮你敲敲打打", "一头栽进炉旁的泥堆里",
     "被你开锋时兵刃的反光吓到了…", "不小心打翻了水桶", "", "", "", "", "", ""},
    {"也学著你插秧、耕种", "正努力的施肥，好像很好玩的样子", "拿了顶斗笠给你带，你觉得好多了",
     "差点被你的锄头锄到，吓了一大跳", "在田里面玩耍，踩死了不少农作物…", "很鸡婆的帮你施肥，结果洒太多了….", "",
     "", "", "", ""},
    {"很乖巧的帮你操作织布机", "很迅速的帮你找到线头", "在织布机底下玩耍，把他拉出来花了你不少时间",
     "很顽皮的抓著线头把玩，却打结了…", "淘气的把你的线轴藏了起来，害你差点找不到", "帮你整理线团，使你能够专心工作",
     "被你的针刺到，吓了一跳", "跟你抢著布匹，害的你都不能专心", "", "", ""},
    {"帮你保养了一下钓竿", "在旁边打著水，竟打了一条鱼上来@_@", "很自动的帮你作鱼饵",
     "不小心跌进水里，花了你不少精神拉他上来", "发出嘈杂的噪音，把鱼都吓跑了", "", "", "", "", "", ""},
    {"七手八脚的想要帮忙你", "在一旁帮你整理皮毛，使你可以安心工作", "在一旁发出声响干扰你工作", "在火炉旁睡着了",
     "", "", "", "", "", "", ""},
    {"丢了一些奇怪的东西到灶里", "添了一些柴火到灶里", "偷尝了一下味道，顺便帮你调味", "不知道丢了什么东西到锅里去？",
     "不小心打翻了锅子", "", "", "", "", "", ""},
};

// 32: [row][column] of the work-help lines.
void OnQPetWorkHelp(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t row = BodyByte(Body, 1), column = BodyByte(Body, 2);
  if (row > 9 || column > 10) return;
  Notice(CurrentPetName() + GB(WorkHelp[row][column]), 0);
}

// 39: [money:4][pet money:4].
void OnPetMoneyMoved(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  // Both amounts are new totals, not differences, and simply replace the stored ones.
  const uint32_t money = uint32_t(BodyInt32(Body, 1));
  const int32_t petMoney = BodyInt32(Body, 5);
  if (OwnRole) {
    OwnRole->FMoney = money;
    OwnRole->SetPetMoney(petMoney);
  }
  // The totals above are taken in any case; the notice needs the pet bag window to exist.
  if (PetBankForm) Notice("宠物金额存取成功", 2);
}

// --- Errands, training and outings (33, 34, 38, 40-44) -----------------------------

const char* const ErrandTexts[6] = {"你的宠物正在贩卖物品", "你的宠物正在购买物品", "你的宠物正在寄放物品",
                                    "你的宠物正拿物品去修复", "你的宠物正在送物品",   "你的宠物正在寻人"};
// Both tables follow the errand numbers 1-6 of the messages (sell, buy, deposit, repair, deliver,
// search) and are read with the number less 1. The errand window's TMode starts with buy instead,
// so its values do not fit here directly.
const char* const LifeSkillTexts[6] = {"贩卖物品技能", "购买物品技能", "寄放物品技能",
                                       "修复物品技能", "送东西技能",   "寻人技能"};

// Sets the flag an errand kind stands for: 1-6 an errand, 99 an outing,
// 100 and above training.
void MarkErrand(Ttul_Pet& Pet, uint8_t Kind) {
  // Errand 3 sets FErrands[2]. Kinds 0 and 7-98 set no flag.
  if (Kind >= 1 && Kind <= 6)
    Pet.FErrands[Kind - 1] = 1;
  else if (Kind == 99)
    Pet.FPlay = Pet.FPlayTimer = 1;
  else if (Kind >= 100)
    Pet.FTraining = 1;
}

// 33: [elapsed ms:4][errand kind].
void OnPetErrandStarted(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t elapsed = BodyInt32(Body, 1);
  const uint8_t kind = BodyByte(Body, 5);
  Ttul_Pet* pet = OwnPet();
  if (!pet) return;
  // The clock at arrival goes to the scene and the time already spent to the pet. Without an own
  // pet the handler has returned before this, so neither is stored and no notice appears.
  if (SceneCtrl) SceneCtrl->FPetWorkTime = TickClock;
  pet->FErrandElapsed = elapsed;
  if (kind >= 1 && kind <= 6) Notice(ErrandTexts[kind - 1], 0);
  if (kind == 99) Notice("你的宠物正在游玩", 0);
  if (kind >= 100) Notice("你的宠物正在修行", 0);
  MarkErrand(*pet, kind);
}

// 34: [result], then [skill] when the result is 1.
void OnPetTrainingResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t result = BodyByte(Body, 1);
  if (result == 1) {
    const uint8_t skill = BodyByte(Body, 2);
    const std::string learned = CurrentPetName() + GB("已成功修练到");
    // Skill 0 is the trade skill, whose name is looked up from the pet's life skill item; without
    // a role the name stays empty. Skills 1-6 index the table with the number less 1, and higher
    // ones give an empty notice.
    if (skill == 0) {
      std::string name;
      if (OwnRole) Twb_Role::GetLifeSkillNameOfItem(uint16_t(OwnRole->GetPetLifeSkillItem()), name);
      Notice(learned + name + GB("的职业技能"), 0);
    } else if (skill <= 6) {
      Notice(learned + GB(LifeSkillTexts[skill - 1]), 0);
    } else {
      Notice(std::string(), 0);
    }
  } else {
    Notice("Q宝修行失败", 0);
  }
  // Success and failure alike end the training, so the pet no longer counts as out.
  if (Ttul_Pet* pet = OwnPet()) pet->FTraining = pet->FOut = 0;
}

// Maps far away, where a found person is not marked.
bool IsOverseasMap(uint16_t Map) {
  // Asked both for the search text and for the map mark, so that the two agree about the same map.
  return Map == 9122 || (Map >= 9801 && Map <= 9825) || (Map >= 10100 && Map <= 10102) || Map == 10200 ||
         Map == 10201 || (Map >= 10300 && Map <= 10311) || (Map >= 10400 && Map <= 10404);
}

// The place a farming map 9501-9521 is named after: a region (above 0) or
// a town (below 0).
int32_t FarmingPlace(uint16_t Map) {
  static constexpr int8_t places[21] = {1,  4,  5,  5,  5,  6,  11, 10, 12, 13, 13,
                                        13, 14, 22, 22, 19, 7,  32, -6, -11, -7};
  // There is one entry for each map from 9501 to 9521, and the caller has to check that range
  // first. Map 9504 gives places[3] = 5, a region; map 9519 gives places[18] = -6, town 6.
  return places[Map - 9501];
}

std::string SearchWhere(uint16_t Map) {
  if (IsOverseasMap(Map)) return GB("行踪  但此人正在海外 位置将不会显示于地图");
  if (Map >= 9501 && Map <= 9521) {
    const int32_t place = FarmingPlace(Map);
    // The sign picks the name table, and a town's number is turned positive before it is used as
    // an index.
    const char* name = place > 0 ? RegionNames[size_t(place)] : VillageNames[size_t(-place)];
    return GB("行踪  此人正在") + GB(name) + GB("的耕种区");
  }
  return GB("行踪  位置将显示于地图(用绿点表示)");
}

// 38: [errand], then by errand: the result of an errand.
void OnPetErrandResult(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  const uint8_t errand = BodyByte(Body, 1);
  Ttul_Pet* pet = OwnPet();
  // Shared ending of the errands: an empty text posts no notice, and the second argument says
  // whether the pet comes home happy. The pet may be null, for then the text alone is shown.
  auto finish = [pet](const std::string& Text, uint8_t Happy) {
    if (!Text.empty()) Notice(Text, 2);
    if (pet) pet->FHappyReturn = Happy;
  };
  auto storeMoney = [](int32_t Money) {
    if (OwnRole) OwnRole->SetPetMoney(Money);
  };
  // Indexed with the errand less 1. The first success text is empty because a sale builds its own,
  // with the amount earned.
  static const char* const success[5] = {"", "Q宝购买物品回来了。", "Q宝帮你把物品寄放好了。", "Q宝帮你把物品修好了。",
                                         "Q宝帮你把物品送出去了。"};
  static const char* const failure[5] = {"Q宝没将物品卖掉！", "Q宝没买到你要的物品！", "Q宝没帮你寄放物品！",
                                         "Q宝没修理物品！", "Q宝送东西失败！"};
  if (errand >= 1 && errand <= 5) {
    const bool ok = BodyByte(Body, 2) == 1;
    // Any result byte but 1 is a failure: neither money nor pet bag is touched.
    if (!ok) {
      finish(GB(failure[errand - 1]), 0);
    } else {
      size_t at = 3;
      // Must be read before storeMoney replaces it, since the sale text needs the difference. With
      // 500 before and 740 in the message, the notice reports 240.
      const int32_t before = OwnRole ? OwnRole->GetPetMoney() : 0;
      int32_t money = before;
      // A delivery (5) carries no money, so its items start at byte 3; for the others the 4-byte
      // amount moves them to 3 + 4 = 7.
      if (errand != 5) {
        money = BodyInt32(Body, 3);
        storeMoney(money);
        at = 7;
      }
      for (const TItemEntry& e : ItemEntries(Body, at)) {
        // Bought items come into the pet's bag, repaired ones stay and get their new charges, and
        // those sold, deposited or delivered leave it.
        if (errand == 2)
          AddPetBagItem(Stage, e.Item, e.Durability, e.Charges);
        else if (errand == 4)
          UpdatePetBagItemCharges(Stage, e.Item, e.Durability, e.Charges);
        else
          RemovePetBagItem(Stage, e.Item, e.Durability, e.Charges);
      }
      // The sum is widened to 64 bits before the subtraction, so the difference cannot overflow.
      if (errand == 1)
        finish(GB("Q宝卖掉物品带回来") + std::to_string(int64_t(money) - before) + GB("元。"), 1);
      else
        finish(GB(success[errand - 1]), 1);
    }
  } else if (errand == 6) {
    const uint8_t ok = BodyByte(Body, 2);
    if (ok == 1) {
      // The fields lie at 3 (player, 4 bytes), 7 (map, 2 bytes), 9 and 13 (position, 4 bytes
      // each).
      const int32_t id = BodyInt32(Body, 3);
      const uint16_t map = BodyWord(Body, 7);
      int32_t x = BodyInt32(Body, 9), y = BodyInt32(Body, 13);
      // The real position overseas is dropped before anything is stored, in step with the text,
      // which says it will not be shown.
      if (IsOverseasMap(map)) x = y = -2000;
      if (SceneCtrl) {
        SceneCtrl->FMarkTime = TickClock;
        SceneCtrl->FMarkMap = map;
        SceneCtrl->FMarkX = x;
        SceneCtrl->FMarkY = y;
      }
      finish(GB("你的宠物已成功找到") + PlayerName(id) + SearchWhere(map), 1);
    } else if (ok == 2) {
      finish(GB("Q宝找不到你想找的人！"), 0);
    } else {
      // Any other result means the person is in the same scene. It counts as a success, but the
      // mark from an earlier search stays as it is.
      finish(GB("你要找的人跟你同场景"), 1);
    }
  } else if (errand == 99) {
    finish(std::string(), 1);
  }
  // Outside all the branches, so a failed errand or an unknown number also ends the pet's errand
  // state.
  if (pet) pet->ClearErrandFlags();
}

// 40: [man id:4][pet kind:2]: a man's pet goes out.
void OnPetWentOut(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  const uint16_t kind = BodyWord(Body, 5);
  if (Ttul_Pet* own = OwnPet()) {
    // An outing is announced when no errand flag is set, so that a pet sent to work is not
    // reported as playing.
    const bool onErrand = std::any_of(std::begin(own->FErrands), std::end(own->FErrands),
                                      [](uint8_t Flag) { return Flag != 0; });
    if (!onErrand && own->FPlay) {
      Notice("Q宝出去游玩了.......", 0);
      own->FPlayTimer = 1;
    }
  }
  Twb_Man* man = ManOf(id);
  if (!man) return;
  // With a kind other than 0 the pet stays attached and is just flagged as out, so message 41 can
  // bring the same one back.
  if (kind == 0)
    DetachManPet(*man);
  else if (man->FPet)
    man->FPet->FOut = 1;
}

// 41: [man id:4][pet kind:2]: a man's pet comes back.
void OnPetCameBack(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  const uint16_t kind = BodyWord(Body, 5);
  Twb_Man* man = ManOf(id);
  if (!man) return;
  if (kind == 0) return DetachManPet(*man);
  if (man->FPet) {
    // Out and returning are switched together; a man without an attached pet gets none from this
    // message, whatever the kind.
    man->FPet->FOut = 0;
    man->FPet->FReturning = 1;
  }
}

// 42: [man id:4][state], then [errand kind] when the state is 1.
void OnManPetErrand(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  const uint8_t state = BodyByte(Body, 5);
  Twb_Man* man = ManOf(id);
  if (!man || !man->FPet) return;
  Ttul_Pet& pet = *man->FPet;
  // The kind byte is read in state 1 alone, since no other state carries it. States besides 1 and
  // 2 change nothing.
  if (state == 1) {
    const uint8_t kind = BodyByte(Body, 6);
    pet.FOut = pet.FLost = 1;
    MarkErrand(pet, kind);
  } else if (state == 2) {
    pet.FOut = pet.FLost = 0;
  }
}

// 43: the own pet goes into training (and is not drawn).
void OnPetTrainingStarted(Twb_StageCtrl&, uint8_t, const std::string&) {
  if (Ttul_Pet* pet = OwnPet()) pet->FTraining = 1;
}

// 44: [player id:4][kind]: another player's pet delivered something (1) or
// found the character (2).
void OnPetVisitNotice(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  const uint8_t kind = BodyByte(Body, 5);
  if (Twb_Man* own = OwnMan()) own->FFaceTrigger = 1;
  std::string text = PlayerName(id);
  if (kind == 1) text += GB("的Q宝托送东西给你");
  if (kind == 2) text += GB("的Q宝已找到你的行踪");
  Notice(text, 0);
  Notice(text, 0);
}

// --- The pet bag (35-37) -------------------------------------------------------------

// 35: the items the pet carries.
void ReadPetBag(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  // The message holds the full contents, so the old ones go first; otherwise a second 35 would
  // double the items and the weight.
  EmptyPetBag(Stage);
  for (const TItemEntry& e : ItemEntries(Body, 1)) {
    if (e.Item == LargeBagItem)
      if (Ttul_Pet* pet = OwnPet()) pet->FLargeBag = 1;
    if (AddPetBagItem(Stage, e.Item, e.Durability, e.Charges)) Stage.FPetBagWeight += ItemWeight(e.Item);
  }
}

// 36: the items put on the pet; none: the put failed.
void OnItemsPutOnPet(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  if (Body.size() < 2) return Notice("将物品放于宠物身上失败", 2);
  // The pieces held back for the request go back into the bags first.
  for (const TItemEntry& e : ItemEntries(Stage.FPetPutPending, 0))
    if (OwnRole) OwnRole->AddItem(e.Item, e.Durability, e.Charges, 0);
  // Cleared so that a second reply cannot hand the same pieces back again. With the pieces
  // returned, the loop below takes out just what was accepted: of three held back and two
  // confirmed, one stays with the character.
  Stage.FPetPutPending.clear();
  const std::vector<TItemEntry> entries = ItemEntries(Body, 1);
  for (size_t i = 0; i < entries.size(); ++i) {
    const TItemEntry& e = entries[i];
    // Posted once, with the last entry, however many items were put on the pet.
    if (i + 1 == entries.size()) Notice("已成功将物品放于宠物身上", 2);
    if (OwnRole) OwnRole->RemoveItem(e.Item, e.Durability, e.Charges, 0);
    // Only what the bag took weighs on the pet.
    if (AddPetBagItem(Stage, e.Item, e.Durability, e.Charges)) Stage.FPetBagWeight += ItemWeight(e.Item);
  }
}

// 37: the items taken back from the pet; none: the take failed.
void OnItemsTakenFromPet(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  if (Body.size() < 2) return Notice("将宠物身上物品取回失败", 2);
  // The mirror of 36: pieces the character was given ahead of the reply are taken away again, and
  // the confirmed ones are then added. The pending text holds bare entries without a sub-code,
  // hence offset 0.
  for (const TItemEntry& e : ItemEntries(Stage.FPetTakePending, 0))
    if (OwnRole) OwnRole->RemoveItem(e.Item, e.Durability, e.Charges, 0);
  Stage.FPetTakePending.clear();
  for (const TItemEntry& e : ItemEntries(Body, 1)) {
    if (OwnRole) OwnRole->AddItem(e.Item, e.Durability, e.Charges, 0);
    // Only what the bag held weighed on the pet.
    if (RemovePetBagItem(Stage, e.Item, e.Durability, e.Charges)) Stage.FPetBagWeight -= ItemWeight(e.Item);
  }
  Notice("已成功从宠物身上取回物品", 2);
}

// --- The pet trade (27-31) -------------------------------------------------------------

bool IsOwnCharacter(int32_t Id) { return OwnRole && OwnRole->FId == Id; }

// 27: [offering id:4][other id:4] and the offered pet's values.
void OnPetTradeOpened(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!GameSet || !GameSet->PetTradeEnabled()) return;
  RecordReader r(Body, 1);
  const int32_t offering = r.I32(), other = r.I32();
  Ttul_PetTradeForm::TPetValues pet;
  pet.Tameness = r.U8();
  pet.Growth = int32_t(r.U32());
  pet.Satiety = r.U8();
  pet.Fatigue = r.U8();
  pet.Learning = r.U8();
  pet.Strength = r.U8();
  pet.Stamina = r.U8();
  pet.Speed = r.U8();
  pet.Mood = r.U8();
  pet.State = r.U8();
  pet.GrowthPoints = r.U8();
  pet.Kind = r.U16();
  pet.OwnerName = PlayerName(offering);
  pet.PartnerName = PlayerName(other);
  if (!PetTradeForm) {
    PetTradeForm = std::make_unique<Ttul_PetTradeForm>();
    if (MenuHandler) MenuHandler->AddForm(PetTradeForm.get());
  }
  // Open(1) is the offering side, which also offers its own pet first, and Open(2) the receiving
  // side. SetPet comes after both, so the message's values are the ones the window ends up with,
  // whatever Open put there.
  if (IsOwnCharacter(offering)) {
    PetTradeForm->OfferOwnPet();
    PetTradeForm->Open(1);
  } else {
    PetTradeForm->Open(2);
  }
  PetTradeForm->SetPet(pet);
}

// 28: [not used:4][kind 1 add, 2 remove] and 6-byte item entries.
void OnPetTradeItems(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!PetTradeForm) return;
  BodyInt32(Body, 1);
  const uint8_t kind = BodyByte(Body, 5);
  if (kind != 1 && kind != 2) return;
  // The entries start at 6, after sub-code, unused number and kind, and are six bytes apart; the
  // sixth byte of each is skipped.
  for (const TItemEntry& e : ItemEntries(Body, 6, 6)) {
    if (kind == 1)
      PetTradeForm->AddEntry(e.Item, e.Durability, e.Charges);
    else
      PetTradeForm->RemoveEntry(e.Item, e.Durability, e.Charges);
  }
}

// 29: [not used:4][money:4].
void OnPetTradeMoney(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!PetTradeForm) return;
  BodyInt32(Body, 1);
  PetTradeForm->SetMoney(uint32_t(BodyInt32(Body, 5)));
}

// 30: the trade is done.
void OnPetTradeDone(Twb_StageCtrl&, uint8_t, const std::string&) {
  // Complete runs before Close. The notice below does not depend on the window, so it appears even
  // when there is none.
  if (PetTradeForm) {
    PetTradeForm->Complete();
    PetTradeForm->Close();
  }
  Notice("完成Q宝交易!", 2);
}

// 31: [state 0-4], then [player id:4] for states 0-3.
void OnPetTradeState(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t state = BodyByte(Body, 1);
  if (state > 4) return;
  // Answered before the player id is read, because state 4 carries none.
  if (state == 4) return Notice("对方可拥有的Q宝数量已满,无法进行Q宝交易", 0);
  const int32_t id = BodyInt32(Body, 2);
  const std::string name = PlayerName(id);
  Ttul_PetTradeForm* window = PetTradeForm.get();
  switch (state) {
    case 0:
      if (window) {
        window->Cancel();
        window->Close();
      }
      Notice("交易取消", 0);
      break;
    case 1:
      // The partner's confirmation locks the window: with FEditable at 0 the trade cells take no
      // right press. The character's own confirmation, coming back with the own id, is ignored
      // here. State 3 lifts the lock again.
      if (window && !IsOwnCharacter(id)) {
        window->FEditable = 0;
        Notice(name + GB("已经确认交易"), 0);
      }
      break;
    case 2:
      if (window) window->Cancel();
      Notice("Server取消交易", 0);
      break;
    default:
      if (window) {
        window->FEditable = 1;
        Notice(name + GB("已经取消交易"), 0);
      }
      break;
  }
}

// The first free entry of Bag (Columns x Rows, entry column x Rows + row)
// searched row by row; -1 when full.
int32_t FirstFree(const Rtul_ItemType* Bag, int32_t Columns, int32_t Rows) {
  // The entries are stored column by column but filled row by row. In the 4 x 25 grid the places
  // are tried in the order 0, 25, 50, 75, 1, so a second item lands at 25, beside the first.
  for (int32_t row = 0; row < Rows; ++row)
    for (int32_t column = 0; column < Columns; ++column)
      if (Bag[column * Rows + row].Item == 0) return column * Rows + row;
  return -1;
}

// Searches in the same order as FirstFree, so among equal pieces the one nearest the top is found.
// Empty places are skipped before M is asked. The pointer leads into Bag itself, which lets
// callers change or clear the entry in place.
template <typename Match>
Rtul_ItemType* FirstMatch(Rtul_ItemType* Bag, int32_t Columns, int32_t Rows, Match M) {
  for (int32_t row = 0; row < Rows; ++row)
    for (int32_t column = 0; column < Columns; ++column)
      if (Rtul_ItemType& e = Bag[column * Rows + row]; e.Item != 0 && M(e)) return &e;
  return nullptr;
}

}  // namespace

// Puts the piece into two grids on their own terms: the copy has 3 x 34 = 102 places, the bag 4 x
// 25 = 100. The result speaks for the bag alone, and callers add weight by it. Starting from empty
// grids, the 101st piece still enters the copy but returns false.
bool AddPetBagItem(Twb_StageCtrl& Stage, uint16_t Item, uint16_t Durability, uint8_t Charges) {
  const Rtul_ItemType entry{Item, Durability, Charges};
  const int32_t copy = FirstFree(Stage.FPetBagCopy, 3, 34);
  if (copy >= 0) Stage.FPetBagCopy[copy] = entry;
  const int32_t bag = FirstFree(Stage.FPetBag, 4, 25);
  if (bag < 0) return false;
  Stage.FPetBag[bag] = entry;
  return true;
}

// Takes one piece out of each grid, matched on item, durability and charges; further equal pieces
// stay. The result again speaks for the bag alone, so callers lower the weight just for what it
// held.
bool RemovePetBagItem(Twb_StageCtrl& Stage, uint16_t Item, uint16_t Durability, uint8_t Charges) {
  auto same = [&](const Rtul_ItemType& E) {
    return E.Item == Item && E.Durability == Durability && E.Charges == Charges;
  };
  if (Rtul_ItemType* e = FirstMatch(Stage.FPetBagCopy, 3, 34, same)) *e = {};
  Rtul_ItemType* e = FirstMatch(Stage.FPetBag, 4, 25, same);
  if (!e) return false;
  *e = {};
  return true;
}

// Charges are left out of the match because they are what changed: comparing the new value would
// miss the piece. Of several pieces with the same item and durability, the first in search order
// is updated.
void UpdatePetBagItemCharges(Twb_StageCtrl& Stage, uint16_t Item, uint16_t Durability, uint8_t Charges) {
  auto same = [&](const Rtul_ItemType& E) { return E.Item == Item && E.Durability == Durability; };
  if (Rtul_ItemType* e = FirstMatch(Stage.FPetBagCopy, 3, 34, same)) e->Charges = Charges;
  if (Rtul_ItemType* e = FirstMatch(Stage.FPetBag, 4, 25, same)) e->Charges = Charges;
}

// Ties the sub-codes 10-44 to their handlers, by first and last code of a range. The care replies
// need two ranges, as 22-24 lie between them. A handler serving several codes reads byte 0 of the
// body to tell them apart, as ReadQPetList and OnQPetCareReply do.
void RegisterQPetHandlers(SubcodeTable& Table) {
  Table.Register(10, 10, "OnQPetBought", OnQPetBought);
  Table.Register(11, 11, "OnQPetRenamed", OnQPetRenamed);
  Table.Register(12, 12, "ReadQPetList", ReadQPetList);
  Table.Register(13, 13, "OnQPetFostered", OnQPetFostered);
  Table.Register(14, 14, "OnQPetWithMe", OnQPetWithMe);
  Table.Register(15, 15, "OnQPetAbandoned", OnQPetAbandoned);
  Table.Register(16, 16, "OnQPetGrown", OnQPetGrown);
  Table.Register(17, 21, "OnQPetCareReply", OnQPetCareReply);
  Table.Register(22, 22, "ReadQPetList", ReadQPetList);
  Table.Register(23, 23, "OnMenPets", OnMenPets);
  Table.Register(24, 24, "OnQPetState", OnQPetState);
  Table.Register(25, 26, "OnQPetCareReply", OnQPetCareReply);
  Table.Register(27, 27, "OnPetTradeOpened", OnPetTradeOpened);
  Table.Register(28, 28, "OnPetTradeItems", OnPetTradeItems);
  Table.Register(29, 29, "OnPetTradeMoney", OnPetTradeMoney);
  Table.Register(30, 30, "OnPetTradeDone", OnPetTradeDone);
  Table.Register(31, 31, "OnPetTradeState", OnPetTradeState);
  Table.Register(32, 32, "OnQPetWorkHelp", OnQPetWorkHelp);
  Table.Register(33, 33, "OnPetErrandStarted", OnPetErrandStarted);
  Table.Register(34, 34, "OnPetTrainingResult", OnPetTrainingResult);
  Table.Register(35, 35, "ReadPetBag", ReadPetBag);
  Table.Register(36, 36, "OnItemsPutOnPet", OnItemsPutOnPet);
  Table.Register(37, 37, "OnItemsTakenFromPet", OnItemsTakenFromPet);
  Table.Register(38, 38, "OnPetErrandResult", OnPetErrandResult);
  Table.Register(39, 39, "OnPetMoneyMoved", OnPetMoneyMoved);
  Table.Register(40, 40, "OnPetWentOut", OnPetWentOut);
  Table.Register(41, 41, "OnPetCameBack", OnPetCameBack);
  Table.Register(42, 42, "OnManPetErrand", OnManPetErrand);
  Table.Register(43, 43, "OnPetTrainingStarted", OnPetTrainingStarted);
  Table.Register(44, 44, "OnPetVisitNotice", OnPetVisitNotice);
}
