// Inventory item use for manuals, martial arts and sect items: art manuals
// and training books, secret manuals, special-art books and art sets, the
// drill items, the castration manual, the memory-book conversions, the book
// binding, composing and restoring lists, the sect items, the practice and
// training books.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/DZ_Fight_Unit_type.h"
#include "chat/notice.h"
#include "engine/wb_range.h"
#include "items/command_choices.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "items/ComChoose.h"
#include "items/code_ranges.h"
#include "items/item_answers.h"
#include "items/item_use.h"
#include "items/wb_itemform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/effect_services.h"
#include "scene/game_input.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/rules/book_rules.h"
#include "skills/windows/ZovDrillWugon.h"
#include "ui/server_lists.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"

namespace {

// The use request of a manual (use kind 7) or of a plain bag-3 piece, and the
// command menu's memory of the item.
void ReadManual(const TInventoryUse& P) {
  // Nothing is tested here: callers come after their check on the item window has returned true.
  OwnRole->UseSlotItem(7, P.Slot, 0);
  P.Remember();
}

// Confirms with the item's own name; OK uses the bag-3 slot the command
// window keeps.
void ConfirmCommandSlot(const TInventoryUse& P, const std::string& Prompt) {
  // The slot is stored before the question is shown, because the answer reads it from there and
  // the question itself gets 0. The place is shared, so a later question of this kind overwrites
  // it.
  if (CommandForm) CommandForm->FUseItemSlot = P.Slot;
  if (OKCancelForm) OKCancelForm->ShowConfirm(0, Prompt, OnConfirmUseCommandSlot);
}

// --- Art manuals and training books ------------------------------------------

enum class TBook : uint8_t { None, ArtManual, Advanced, Lifelong, Basic, Event };

// Both ends of a run belong to it, so a single code is written twice, as with 33742. Gaps count:
// 33623 stands between two runs and is no book here. The runs must not overlap, or a code would
// have two kinds.
constexpr TCodeRule<TBook> kBooks[] = {
    {33550, 33552, TBook::ArtManual}, {33553, 33557, TBook::Advanced},
    {33618, 33619, TBook::Lifelong},  {33620, 33622, TBook::ArtManual},
    {33624, 33635, TBook::Advanced},  {33727, 33728, TBook::ArtManual},
    {33742, 33742, TBook::Advanced},  {33782, 33784, TBook::Lifelong},
    {33785, 33787, TBook::ArtManual}, {33788, 33813, TBook::Advanced},
    {56001, 56999, TBook::Basic},     {57001, 57499, TBook::Event},
    {57501, 57523, TBook::Lifelong},  {57701, 57900, TBook::Advanced},
    {57901, 57950, TBook::ArtManual}};

// 20:00:00 to 22:00:00 of the server's day, both ends included.
bool InEventHours() {
  // The whole part of ServerDate is the day and the fraction is the time of day.
  const double day = ServerDate - std::floor(ServerDate);
  // Rounding is needed because 20:00:00 is 0.8333... of a day and cannot be held exactly. Cut off
  // instead of rounded, it could come out as 71999 and miss the first second. The window is 72000
  // to 79200, so 79201 is outside again.
  const int64_t second = std::llround(day * 86400.0);
  return second >= 20 * 3600 && second <= 22 * 3600;
}

// Returns true when the press is finished here. While the question about item 28408 is up it
// returns false with PassOn set, and the manual is read by the answer or not at all.
bool UseArtManual(const TInventoryUse& P, int32_t Art, bool& PassOn) {
  // Cleared on each manual press, so that a waiver left by an earlier question does not carry over
  // to this book.
  if (OKCancelForm) OKCancelForm->FLearnPointWaiver = 0;
  if (!DZ_Fight && OwnRole->CountFreeItem(28408) > 0) {
    if (OKCancelForm) {
      // The book is kept by code, durability and charges and not by slot, for the answer to work
      // with.
      OKCancelForm->FBookCode = P.Code;
      OKCancelForm->FBookDurability = P.Durability;
      OKCancelForm->FBookCharges = P.Charges;
      OKCancelForm->ShowConfirm(0, GB("是否使用") + ItemName(28408) + GB("？"), ConfirmArtBookOil);
    }
    PassOn = true;
    return false;
  }
  // In a battle nothing is read and nothing is said here, but the window is still hidden and the
  // press counts as handled.
  if (!DZ_Fight && P.Window && P.Window->CheckArtManual(Art)) ReadManual(P);
  P.Hide();
  return true;
}

// Art manuals branch off before the level tests. The other kinds need the taught art at level 1 to
// 199; then the test of their own kind on the item window decides whether a request goes out.
bool UseBook(const TInventoryUse& P, TBook Book, bool& PassOn) {
  // Without a table row the art is 0, and the tests below run on that.
  const int32_t art = P.HasRow ? P.Row->TaughtArt : 0;
  if (Book == TBook::ArtManual) return UseArtManual(P, art, PassOn);
  if (!OwnRole->CheckSkillLevel(art, 1, 2)) {
    Notice(ArtName(art) + GB("等级不足"));
    return true;
  }
  // Level 200 itself is refused, 199 still passes.
  if (OwnRole->CheckSkillLevel(art, 200, 2)) {
    Notice(ArtName(art) + GB("等级超过200级"));
    return true;
  }
  if (Book == TBook::Event && InEventHours()) {
    Notice("活动期间无法使用");
    return true;
  }
  Twb_ItemForm* w = P.Window;
  switch (Book) {
    case TBook::Advanced:
      if (w && w->CheckTrainingBook(2)) ReadManual(P);
      break;
    case TBook::Lifelong:
      if (w && w->CheckLifelongSectManual(art)) ReadManual(P);
      break;
    case TBook::Basic:
    case TBook::Event:
      // The number picks the kind of training book: 0 basic, 1 event, 2 advanced. Basic and event
      // books go out by the plain use request and not by ReadManual.
      if (w && w->CheckTrainingBook(Book == TBook::Basic ? 0 : 1)) {
        P.Use();
        P.Remember();
      }
      break;
    default: break;
  }
  // Reached whether or not the book's test passed, so the bag window closes either way. The
  // refusals above return earlier and leave it open.
  P.Hide();
  return true;
}

// --- Secret manuals -------------------------------------------------------------

constexpr const char* kSecretManualNames[] = {
#define SECRET_MANUAL_NAME(Name) Name,
#include "items/secret_manual_names.def"
#undef SECRET_MANUAL_NAME
};
// Counted from the included list, so the bound follows when names are added. The position of a
// name is its entry number, so a new name put in the middle shifts the entries in the table below.
constexpr int kSecretManualNameCount = int(sizeof kSecretManualNames / sizeof *kSecretManualNames);

// The third value is the entry in the name list. Two values are special: -1 is a manual whose name
// stays empty, and 0 marks a run whose entry is worked out from the code.
constexpr TCodeRule<int8_t> kSecretManuals[] = {
    {33612, 33613, 13}, {33614, 33615, 14}, {33704, 33705, -1}, {33706, 33707, 15},
    {33708, 33709, 16}, {33818, 33819, 17}, {33852, 33852, 18},  {33853, 33853, 19},
    {33856, 33856, 19}, {33857, 33858, 20}, {33859, 33860, 21},  {57967, 57977, 0},
    {57978, 57978, 11}, {57979, 57980, 12}, {58668, 58678, 0}};

// The name entry of a secret manual: by the table, the two runs that count
// from their base (57967-57977 from 1, 58668-58678 from 0); -1 keeps the
// name empty.
int32_t SecretManualEntry(uint16_t Code) {
  // -2 is what a code outside the table gets, and IsSecretManual relies on it. It must stay apart
  // from -1, which is still a secret manual.
  const int8_t entry = FindCodeRule(kSecretManuals, Code, int8_t(-2));
  if (entry != 0) return entry;
  // For example 57968 gives 2, 57977 gives 11, 58668 gives 0 and 58678 gives 10.
  return InRange(Code, 57967, 57977) ? Code - 57966 : Code - 58668;
}

bool IsSecretManual(uint16_t Code) { return FindCodeRule(kSecretManuals, Code, int8_t(-2)) != -2; }

// The refusals come first and end the press. Otherwise the question is put with art name and
// level, and the press goes on: PassOn is set, false returned and the bag window not hidden here.
bool UseSecretManual(const TInventoryUse& P, bool& PassOn) {
  if (DZ_Fight) {
    Notice("战斗中不能使用此物品");
    return true;
  }
  std::string full;
  // The text doubles as the result: empty means there is room, otherwise it is the notice to show.
  CheckArtListRoom(full);
  if (!full.empty()) {
    Notice(full);
    return true;
  }
  const int32_t level = GetBookLearnLevel(P.Code);
  if (level == 0) {
    Notice("条件不足,无法阅读");
    return true;
  }
  const int32_t entry = SecretManualEntry(P.Code);
  // The bounds test catches -1 as well as an entry past the list, and both leave the name out of
  // the question.
  const std::string name =
      entry >= 0 && entry < kSecretManualNameCount ? GB(kSecretManualNames[entry]) : std::string();
  // A mark left by an earlier manual is cleared before the new question is asked.
  OwnRole->FManualPending = 0;
  if (OKCancelForm)
    OKCancelForm->ShowConfirm(P.Slot,
                              GB("「使用秘笈,将可获得") + name + GB("武功") + std::to_string(level) +
                                  GB("级，确定要使用吗？」"),
                              ManualUseConfirm);
  PassOn = true;
  return false;
}

// --- Special-art books and art sets ------------------------------------------------

bool UseSpecialArtBook(const TInventoryUse& P) {
  std::string refusal;
  // An empty refusal means the book may be used. The battle text is filled in only then, so the
  // book's own reason wins when both apply.
  CheckManualUse(P.Code, refusal);
  if (DZ_Fight && refusal.empty()) refusal = GB("战斗中不能使用此物品");
  if (!refusal.empty()) {
    Notice(refusal);
    return true;
  }
  // With 49 arts one more can be learned, with 50 the book is refused.
  if (OwnRole->FArtCount >= 50) {
    Notice("可以学习的特殊武功已经满了");
    return true;
  }
  P.Use();
  P.Hide();
  return true;
}

// Leads from book code to art set. The lookup takes 0 as not found, so 0 cannot be used as a set
// number here.
constexpr TCodeRule<uint16_t> kArtSets[] = {
    {57981, 57981, 4247}, {58451, 58451, 3809}, {58452, 58452, 3879}, {58662, 58662, 4021},
    {58663, 58663, 3827}, {58664, 58664, 4019}, {58665, 58665, 4018}, {58666, 58666, 4010},
    {58667, 58667, 4020}};

bool UseArtSetBook(const TInventoryUse& P, uint16_t ArtSet) {
  if (DZ_Fight) {
    Notice("战斗中不能使用此物品");
    return true;
  }
  // The text carries the set number in, "4247" for book 57981, and the refusal out. Whatever is
  // left in it stops the use, so CheckArtManualUse has to empty it to allow the book.
  std::string text = std::to_string(ArtSet);
  CheckArtManualUse(text);
  if (!text.empty()) {
    Notice(text);
    return true;
  }
  P.Use();
  P.Hide();
  return true;
}

// --- Drill items, castration manual, conversions ------------------------------------

bool IsDrillItem(uint16_t Code) {
  switch (Code) {
    case 28285: case 28286: case 28287: case 28288: case 28309: case 28344: case 28348:
    case 37849: case 58495: case 63554: case 63576: return true;
    default: return false;
  }
}

void UseDrillItem(const TInventoryUse& P) {
  // A reserved own id stops the item without a notice, and so does a busy cursor or timed action
  // below. In these cases, as on map 1802, the bag window stays open.
  if (OwnIdReserved()) return;
  if (SceneCtrl && SceneCtrl->FMapNo == 1802) {
    Notice("此处无法修练武功");
    return;
  }
  if ((MouseCursor && MouseCursor->FShape != 0) || (SceneCtrl && SceneCtrl->FTimedAction)) return;
  OpenPointAllocation(P.Code);
  P.Hide();
}

void UseCastrationManual(const TInventoryUse& P) {
  P.Hide();
  const Twb_Role& r = *OwnRole;
  const char* refusal = nullptr;
  if (r.CheckSkillLevel(3004, 1, 2)) {
    Notice(ArtName(3004) + GB("已经学会了"));
    return;
  }
  // The first value that falls short is the one named. The least values that pass are courage 30,
  // insight 40, agility 50, world experience 46000, basic skill level 100 and online time 192001.
  // Without a stage the online time counts as too short.
  if (r.FCourage <= 29) refusal = "胆识不足";
  else if (r.FInsight <= 39) refusal = "悟性不足";
  else if (r.FAgility <= 49) refusal = "机敏不足";
  else if (r.FWorldExp <= 45999) refusal = "江湖历练不足";
  else if (r.FBasicSkills[5].Level <= 99) refusal = "基本内功不足";
  else if (!StageCtrl || StageCtrl->FOnlineTime <= 192000) refusal = "上线时数不足";
  if (refusal) {
    Notice(refusal);
    return;
  }
  // With this mark already set the book is used at once, otherwise the question comes first and is
  // given the slot.
  if (r.FCastrated) {
    P.Use();
    return;
  }
  AskCastration(P.Slot);
}

// 63553 and 63575: enough memory books, then the conversion asked.
void UseMemoryBookConversion(const TInventoryUse& P, uint16_t Book, int32_t Needed) {
  // Exactly the needed number is enough: 8 of 58182 for 63553, 4 of 63524 for 63575. The refusal
  // leaves the bag window open.
  if (OwnRole->CountFreeItem(Book) < Needed) {
    Notice(ItemName(Book) + GB("数量不足") + std::to_string(Needed) + GB("本"));
    return;
  }
  ConfirmCommandSlot(P, GB("确定用") + std::to_string(Needed) + GB("本") + ItemName(Book) +
                            GB("和一本") + ItemName(P.Code) + GB("合成吗？"));
  P.Hide();
}

// --- Book lists -----------------------------------------------------------------

// The cwugon2 book lists: the shared list window set up empty (nullptr while
// another list is open).
TDorv_Form* BeginBookList(const char* TitleUtf8, void (*Answer)(int32_t)) {
  // One window serves all these lists, so an open one must not be refilled under its own answer.
  // Callers add their rows to the returned window and finish with ShowBookList.
  if (!Dorv_Form || Dorv_Form->Shown) return nullptr;
  TDorv_Form& w = *Dorv_Form;
  w.SetBounds(280, 140, 326, 295);
  w.BackPicture = "cwugon2";
  w.Title = GB(TitleUtf8);
  w.TitleColor = 2113;
  w.TitleTop = 42;
  w.RowColor = 31;
  w.OnChoose = Answer;
  return &w;
}

void ShowBookList(TDorv_Form& W) {
  W.SetLineHeight(20);
  W.SetTextTop(58);
  W.ShowList(2);
}

// 58520: twenty event manuals (57001-57499) or more, then the canons to
// compose, their codes kept as the book codes; the press goes on.
void UseCanonComposer(const TInventoryUse& P, bool& PassOn) {
  if (DZ_Fight) return Notice("战斗中不能使用此物品");
  if (!Tpelk_HighLevelSkill::Bag3Range57Full())
    return Notice("你身上要有20本以上的秘本才能合成宝典");
  // Remembered and passed on before the list is tried, so the press goes on even when the window
  // is taken. The refusals above leave PassOn false.
  P.Remember();
  PassOn = true;
  TDorv_Form* w = BeginBookList("选 择 欲 合 定 的 宝 典", CanonComposeChoice);
  if (!w || !HighLevelSkill) return;
  // The answer finds its canon by row, so the codes must run parallel to the rows. The old ones
  // are dropped first, and a code is added only after its line was taken: row 2 is FBookCodes[1].
  HighLevelSkill->FBookCodes.clear();
  for (const uint16_t code : CanonCodes()) {
    if (int32_t(HighLevelSkill->FBookCodes.size()) >= Tpelk_HighLevelSkill::BookCodeCount) break;
    if (!w->AddLine(ItemName(code))) break;
    HighLevelSkill->FBookCodes.push_back(code);
  }
  ShowBookList(*w);
}

// 58522: the bag-3 canons and training books with 5 charges or more and
// the event manuals with 3 or more, their codes kept per row.
void UseBookRestorer(const TInventoryUse& P) {
  if (DZ_Fight) return Notice("战斗中不能使用此物品");
  P.Remember();
  TDorv_Form* w = BeginBookList("选择欲还原的宝典或秘本", BookRestoreChoice);
  if (w) {
    const TBagSlot* slots = OwnRole->GetBag(3);
    // Bags count from 1 but their tops from 0, so bag 3 has its top at index 2. The top is also
    // capped at the places a bag has.
    const int32_t top = std::min<int32_t>(OwnRole->FBagTop[2], Twb_Role::BagPlaces);
    for (int32_t i = 0; slots && i < top && w->Rows.size() < TDorv_Form::MaxRowItems; ++i) {
      const uint16_t code = uint16_t(slots[i].ItemId);
      // These are the runs kBooks calls Advanced, without the single code 33742. A change to one
      // list has to be weighed against the other.
      const bool canon = InRange(code, 33553, 33557) || InRange(code, 33624, 33635) ||
                         InRange(code, 33788, 33813) || InRange(code, 57701, 57900);
      // 0 means the code cannot be restored. A canon with 5 charges and an event manual with 3 are
      // listed; with 4 and 2 they are passed over.
      const uint8_t needed = canon ? 5 : InRange(code, 57001, 57499) ? 3 : 0;
      if (needed == 0 || slots[i].Charges < needed) continue;
      if (!w->AddLine(ItemName(code))) break;
      w->RowCodes.push_back(code);
    }
    ShowBookList(*w);
  }
  P.Hide();
}

// 48024 and 48028: the two kinds of book to bind.
void UseBookBinder(const TInventoryUse& P) {
  if (DZ_Fight) return Notice("战斗中不能使用此物品");
  P.Remember();
  if (Dorv_Form && !Dorv_Form->Shown) {
    TDorv_Form& w = *Dorv_Form;
    w.SetBounds(300, 200, 133, 194);
    w.BackPicture = "add009";
    w.Title = GB("请选择要装订的书类");
    w.TitleColor = 31;
    w.RowColor = 2113;
    w.RowLeft = 25;
    // The answer gets the row number, so the order of the two lines below is fixed: 1 opens the
    // secret manuals, 2 the canons.
    w.OnChoose = BookKindChoice;
    w.AddLine("1." + GB("秘本"));
    w.AddLine("2." + GB("宝典"));
    w.ShowList(1);
    // After the show, whose layout would put back its own rows.
    w.SetTextTop(56);
    w.SetLineHeight(30);
  }
  P.Hide();
}

// --- Sect items --------------------------------------------------------------------

bool OwnManIsMerchant() {
  const Twb_Man* own = OwnMan();
  return own && IsMerchantCode(own->GetFigure());
}

// A lifelong sect (1-99) other than Sect.
bool InOtherLifelongSect(uint16_t Sect) {
  // No sect (0) and numbers from 100 up are outside the range and so do not count as another
  // lifelong sect.
  const uint16_t own = OwnRole->GetSectId();
  return own >= 1 && own <= 99 && own != Sect;
}

// Players without a sect or with one from 100 up may use the item too, provided the basic skill is
// at 80. The window is hidden in all three outcomes.
void UseMedicineSectItem(const TInventoryUse& P) {
  if (InOtherLifelongSect(19)) {
    Notice("你不是本门派弟子,无法使用此物品");
  } else if (OwnRole->FBasicSkills[9].Level >= 80) {
    OpenServerListPopup(255, 102, std::string());
  } else {
    Notice("基本医术必须80级以上");
  }
  P.Hide();
}

void UseSectSignal(const TInventoryUse& P) {
  P.Hide();
  if (DZ_Fight) return Notice("战斗中不能使用");
  // Stricter than the medicine item: just sect 26 passes, and having no sect is refused too.
  if (OwnRole->GetSectId() != 26) return Notice("你不是本门派弟子,无法使用此物品");
  // Passes on maps whose number is a multiple of 1000: 3000 does, 3001 does not. Without a scene
  // the item is refused.
  if (!SceneCtrl || SceneCtrl->FMapNo % 1000 != 0) return Notice("必须在野外才能使用");
  if (MsgSender) MsgSender->SendFamily94(4, 0, 0, std::string());
}

}  // namespace

// False means the code is not one of the two and the caller may try elsewhere. Sect 100 passes
// both bounds below: 33719 refuses from 101 up and 63589 up to 99.
bool UseGraduationItem(const TInventoryUse& P) {
  if (P.Code != 33719 && P.Code != 63589) return false;
  if (OwnManIsMerchant()) {
    Notice("商人,不能使用此指令");
    return true;
  }
  const uint16_t sect = OwnRole->GetSectId();
  if (sect == 0) {
    Notice("你没有门派 无法使用此指令");
    return true;
  }
  if (P.Code == 33719 && sect > 100) {
    Notice("您是玩家门派,不可使用此物品");
    return true;
  }
  if (P.Code == 63589 && sect < 100) {
    Notice("您是NPC终身门派,不可使用此物品");
    return true;
  }
  ConfirmCommandSlot(P, GB("确定要使用") + ItemName(P.Code) + GB("吗？"));
  P.Hide();
  return true;
}

// Practice books 58679-58900, training books 58901-58922 and practice
// items 63182-63511: refused in a battle (the training ones also on a cart
// or ferry and on horseback); otherwise remembered, the practice tick
// started and the advanced-skill controller asked.
bool UsePracticeBook(const TInventoryUse& P) {
  const uint16_t c = P.Code;
  const bool book = InRange(c, 58679, 58900);
  if (!book && !InRange(c, 58901, 58922) && !InRange(c, 63182, 63511)) return false;
  if (DZ_Fight) {
    Notice("战斗中不能使用此物品");
    return true;
  }
  // The practice books skip these two tests; the training books and the practice items have to
  // pass them.
  if (!book) {
    const Twb_Man* own = OwnMan();
    if (OwnRole->FCartId != 0) {
      Notice("目前状态不能修练");
      return true;
    }
    if (own && own->FHorse) {
      Notice("骑马中不能使用修练书");
      return true;
    }
  }
  P.Remember();
  if (HighLevelSkill) {
    // Set before the controller is asked, because a refusal there clears the tick again. Set
    // afterwards, it would leave a practice time running without a practice.
    HighLevelSkill->FPracticeTime = TickClock;
    if (book)
      HighLevelSkill->StartBookPractice(c);
    else
      HighLevelSkill->StartSkillPractice(c);
  }
  P.Hide();
  return true;
}

// True ends the press here. False means either that the code belongs to none of these items or,
// with PassOn set, that a question or list was opened and the press goes on. The graduation items
// are not tried here; they have their own entry.
bool UseManualItem(const TInventoryUse& P, bool& PassOn) {
  const uint16_t c = P.Code;
  PassOn = false;
  const TBook book = FindCodeRule(kBooks, c, TBook::None);
  if (book != TBook::None) return UseBook(P, book, PassOn);
  if (IsSecretManual(c)) return UseSecretManual(P, PassOn);
  if (InRange(c, 58652, 58661) || c == 58998) return UseSpecialArtBook(P);
  if (const uint16_t set = FindCodeRule(kArtSets, c, uint16_t(0))) return UseArtSetBook(P, set);
  if (IsDrillItem(c)) {
    UseDrillItem(P);
    return true;
  }
  if (UsePracticeBook(P)) return true;
  switch (c) {
    case 58005: UseCastrationManual(P); return true;
    case 63553: UseMemoryBookConversion(P, 58182, 8); return true;
    case 63575: UseMemoryBookConversion(P, 63524, 4); return true;
    // The composer leaves PassOn false when it refuses, which ends the press, and sets it once the
    // manuals suffice.
    case 58520: UseCanonComposer(P, PassOn); return !PassOn;
    case 58522: UseBookRestorer(P); return true;
    case 48024: case 48028: UseBookBinder(P); return true;
    case 33542: case 33617: case 33781: case 64806: case 64807:
      if (P.Window) P.Window->CheckSectTranscript(c);
      P.Hide();
      return true;
    case 58099: UseMedicineSectItem(P); return true;
    case 40420: UseSectSignal(P); return true;
    default: break;
  }
  if (InRange(c, 58184, 58194)) {
    if (P.Window) P.Window->CheckSectTranscript(c);
    P.Hide();
    return true;
  }
  return false;
}
