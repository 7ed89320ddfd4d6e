/*
 * Lets the lower layers act on the running game through three adapter objects without fields: one
 * for the request builder, one for the window toolkit, one for the item grids. Calls look up the
 * global game objects afresh, so a character or window may come and go between two calls, and a
 * missing one mostly gives zero, false, an empty value or no action. Shell::InstallSeams publishes
 * the adapters through global pointers, which has to happen before those layers can reach the
 * game. The hook pointers near the end go the other way: features fill them in, and the adapters
 * test them before calling.
 */
#include "shell/game_seams.h"

#include <iterator>
#include <utility>

#include "battle/DZ_Fight_Unit_type.h"
#include "battle/DZ_Unit.h"
#include "chat/chat_lists.h"
#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "engine/item_rows.h"
#include "engine/mmxutil.h"
#include "engine/wb_db.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "items/wb_iteminfo.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/tables/staff_ids.h"
#include "shell/wb_stage.h"
#include "skills/rules/battle_skill_rules.h"
#include "skills/skill_windows.h"
#include "skills/windows/DrillWugon.h"
#include "social/family/children.h"
#include "ui/hot_key_game.h"
#include "ui/item_grid_game.h"
#include "ui/toolkit_game.h"
#include "ui/wb_cursor.h"
#include "ui/tul_textinput.h"
#include "world/wb_man.h"

namespace {

// While a battle runs or the own man is aboard a ship the throttled queue
// is sent whole.
bool GameSendsUnlimited() {
  // The battle is tested first, so its answer does not depend on a character list or an own man
  // being there.
  if (DZ_Fight) return true;
  return wb_Mans && wb_Mans->MyRole && wb_Mans->MyRole->FBoatId != 0;
}

class GameOfRequests final : public TMsgSenderGame {
public:
  // On false the three outputs keep whatever the caller had in them, so the result must be tested
  // before they are used.
  bool OwnMan(int32_t& X, int32_t& Y, int32_t& Map) override {
    if (!wb_Mans || !wb_Mans->MyRole) return false;
    X = wb_Mans->MyRole->GetX();
    Y = wb_Mans->MyRole->GetY();
    Map = wb_Mans->MyRole->NowMap;
    return true;
  }
  // Point is the same field that SetRacePoint writes, and Finish the one that ClearRaceFinish
  // zeroes, so a later call sees both changes.
  bool RaceProgress(int32_t& Route, int32_t& Point, int32_t& Finish) override {
    if (!OwnRole) return false;
    Route = OwnRole->FMarkerArea;
    Point = OwnRole->FMarkerPlace;
    Finish = OwnRole->FRaceRunning;
    return true;
  }
  void SetRacePoint(int32_t Point) override {
    if (OwnRole) OwnRole->FMarkerPlace = Point;
  }
  void ClearRaceFinish() override {
    if (OwnRole) OwnRole->FRaceRunning = 0;
  }
  void Notice(const std::string& Text) override {
    ::Notice(Text, 0);
  }
  void CancelHeldWalk() override {
    if (StageCtrl) StageCtrl->CancelPendingMove();
  }
  // The byte of the headquarters cabinet's requests names the locked one.
  bool HeadquartersResting() override { return HeadquartersBoxLocked && HeadquartersBoxLocked(); }
  bool HeadquartersWarLocked() override { return CommandForm && CommandForm->FWarEntryLock; }
  bool StudyArtWindowOpen() override { return StudyWugon != nullptr; }
  // Value is written only when the window exists; on false the caller's variables are untouched.
  bool DrillWindow(uint16_t& Value, bool& LeaveAfter) override {
    if (!DrillWugon) return false;
    Value = DrillWugon->FPracticeItem;
    LeaveAfter = false;
    return true;
  }
  // The player ends the game with his drill: the lost connection then
  // shows its message and is not retried.
  // Sent from the window's own press: it goes at the next flush.
  void CloseDrillWindow() override {
    // The global pointer is emptied by release() before the menu handler gets the window, so
    // DrillWindow answers false from then on and the window has one owner. Without a handler it is
    // freed on the spot.
    if (!DrillWugon) return;
    if (MenuHandler)
      MenuHandler->DisposeForm(DrillWugon.release());
    else
      DrillWugon.reset();
  }
  // A drill that ends the game: the lost connection then shows its box as
  // after the player's own log-out, without the quick quit.
  void PrepareQuit() override {
    if (StageCtrl) StageCtrl->FLogoutAsked = 1;
  }
  // The memory point chosen for a travel, sent with the travel and then
  // forgotten.
  // The item lists of the pet bag and errand requests wait for their answers.
  void KeepSentText(TKeptText Which, const std::string& Text) override {
    if (!StageCtrl) return;
    // A new text replaces the one kept before under the same kind, and a kind not listed here is
    // dropped silently.
    switch (Which) {
      case TKeptText::PetBank1: StageCtrl->FPetPutPending = Text; break;
      case TKeptText::PetBank2: StageCtrl->FPetTakePending = Text; break;
      case TKeptText::PetLifeSkill: StageCtrl->FPetErrandItems = Text; break;
    }
  }
  uint8_t PendingTeleportSlot() override { return OwnRole ? OwnRole->FMemorySlot : 0; }
  void ClearPendingTeleportSlot() override {
    if (OwnRole) OwnRole->FMemorySlot = 0;
  }
  bool MoneyLocked() override { return OwnRole && OwnRole->FMoneyLocked == 1; }
  bool OwnTradeInviteBarred() override { return OwnRole && IsTradeInviteBarredId(OwnRole->FId); }
  // Class is a local copy, so the caller gets the outcome only through the return value. The cast
  // makes art numbers above 32767 negative; 65535, for example, is passed as -1.
  uint8_t SelectedArtClass(uint8_t Class, uint16_t ArtId) override {
    GetSpecialArtClass(Class, int16_t(ArtId));
    return Class;
  }
  void ClearBattleInfoAnswer(uint8_t Kind) override {
    // Kind is a byte from the caller, and one past the end of the array is ignored instead of
    // writing beyond it.
    if (DZ && Kind < std::size(DZ->FInfoAnswers)) DZ->FInfoAnswers[Kind] = 0;
  }
  int32_t OwnCharacterId() override { return OwnRole ? OwnRole->FId : 0; }
  bool OwnIdReserved() override { return OwnRoleIdReserved(); }
  bool InBattle() override {
    // Either sign is enough: the battle object exists, or the scene is already, or still, in
    // battle mode.
    return DZ_Fight || (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::Battle);
  }
  // Without a command window no text goes with a command.
  std::string GmWindowText() override {
    return GmWindowTextSource ? GmWindowTextSource() : std::string();
  }
  void RememberGmRequest(int32_t Target, uint8_t Command, int32_t Value, uint8_t Extra,
                         const std::string& Text) override {
    // One request is remembered at a time: the five fields are overwritten together, so they
    // describe the same command.
    if (!MenuHandler) return;
    MenuHandler->FGmTarget = Target;
    MenuHandler->FGmCommand = Command;
    MenuHandler->FGmValue = Value;
    MenuHandler->FGmChar = Extra;
    MenuHandler->FGmText = Text;
  }
};

GameOfRequests RequestGame;

class GameOfToolkit final : public TToolkitGame {
public:
  // The menu handler must exist before this call. It is given a plain pointer, while Dorv_Form
  // stays the owner until FreeCoreWindows.
  void CreateCoreWindows() override {
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
  }
  void FreeCoreWindows() override {
    // The item information panel, made when first shown, goes with them.
    ItemInfoForm.reset();
    // The chat-list editor, made when first needed, goes with them.
    Dorv_StopListen.reset();
    Dorv_Form.reset();
  }
  void Notice(const std::string& Text) override {
    ::Notice(Text, 0);
  }
  void DrawOverlay() override {
    if (NoteForm) NoteForm->DrawTickerOnTop();
  }
  bool MiniGameRunning() override { return SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::MiniGame; }
  // The first two kinds are recognised by their class, derived classes included; other windows are
  // left to the ClosedByServer hook, and count as not closing themselves while it is unset.
  bool ClosesItself(const Twb_GrBasic& Window) override {
    return dynamic_cast<const TDorv_Form*>(&Window) != nullptr ||
           dynamic_cast<const TDorv_StudyWugon*>(&Window) != nullptr ||
           (ClosedByServer && ClosedByServer(Window));
  }
  void ConfirmSkillRemoval(const std::string& Password, const std::string& SecretCode,
                           const std::string& Both) override {
    if (!VW_DelSKillForm) return;
    // The sender may be missing; then nothing is sent, but the window below is still closed.
    Twb_MsgSender* sender = MsgSender.get();
    if (sender && !VW_DelSKillForm->Selection.empty())
      sender->SendDeleteRole(uint8_t(VW_DelSKillForm->Mode), Password, SecretCode,
                             VW_DelSKillForm->Selection);
    // Each pick goes out as its own command 5 with Both in front. With Both "ab" and picks "1" and
    // "2", the bodies are "ab1" and "ab2".
    for (const std::string& pick : VW_DelSKillForm->HighSkillPicks)
      if (sender) sender->SendStallCommand(5, Both + pick);
    // The picks are read from the window above, so it may be given up only after the sending.
    if (MenuHandler)
      MenuHandler->ReleaseForm(std::unique_ptr<Twb_GrBasic>(VW_DelSKillForm.release()));
    else
      VW_DelSKillForm.reset();
  }
  std::string TakeServerMoveAddress() override {
    if (!Dorv_Form) return std::string();
    // Taking the address empties it in the same step, so one server move is acted on once; a
    // second call returns an empty string.
    return std::exchange(Dorv_Form->MoveServerAddress, std::string());
  }
};

GameOfToolkit ToolkitOfGame;

class GameOfItemGrids final : public TItemGridGame {
public:
  int BagOfItem(uint16_t Code) override { return Twb_Role::BagOfItem(Code); }
  int OwnBagLength(int Bag) override {
    if (!OwnRole || !OwnRole->GetBag(Bag)) return 0;
    // Bags are numbered from 1 but FBagTop from 0, so bag 3 reads entry 2. The GetBag test above
    // rejects a bag number without a bag before it is used as an index.
    return OwnRole->FBagTop[Bag - 1];
  }
  // Index runs from 0 to BagPlaces - 1; outside that, or without the bag, the caller gets a
  // default slot. The result is a copy, so changing it leaves the bag as it was.
  TGridBagSlot OwnBagSlot(int Bag, int Index) override {
    if (!OwnRole || !OwnRole->GetBag(Bag) || Index < 0 || Index >= Twb_Role::BagPlaces) return {};
    const TBagSlot& s = OwnRole->GetBag(Bag)[Index];
    return TGridBagSlot{uint16_t(s.ItemId), s.Durability, s.Charges, s.State};
  }
  TGridBagSlot ChildBagSlot(int Section, int Index) override {
    // Section and Index are both checked before the two-dimensional bag is read, and here both
    // count from 0, unlike the own bags.
    if (!ChildManager || Section < 0 || Section >= TDorv_ChildManager::BagSections || Index < 0 ||
        Index >= TDorv_ChildManager::BagSlots)
      return {};
    const TChildBagSlot& s = ChildManager->FBag[Section][Index];
    return TGridBagSlot{uint16_t(s.Code), uint16_t(s.Durability), s.Charges, s.State};
  }
  int SpecialItemKind(uint16_t Code) override { return GetSpecialItemKind(Code); }
  bool HasInlayAttribute(uint16_t Code) override {
    int32_t value = 0;
    // Only whether an attribute was found matters here; the value itself is discarded.
    return FindItemAttribute(Code, value);
  }
  void ShowItemInfo(uint16_t Code, uint16_t Count, int32_t, int32_t X, int32_t Y,
                    uint8_t Extra) override {
    if (!MenuHandler) return;
    // The panel is built and registered once and then reused, so repeated hovering does not add
    // further windows to the handler.
    if (!ItemInfoForm) {
      ItemInfoForm = std::make_unique<Twb_ItemInfoForm>();
      MenuHandler->AddForm(ItemInfoForm.get());
    }
    ItemInfoForm->ShowItemInfo(Code, Count, Extra, X, Y, -1);
  }
  void HideItemInfo() override {
    // The panel is only hidden, which lets the next ShowItemInfo use it again.
    if (ItemInfoForm) ItemInfoForm->SetVisible(false);
  }
};

GameOfItemGrids ItemGridsOfGame;

}  // namespace

// These pointers start null before any code runs, and Shell::InstallSeams does not touch them, so
// a feature may set its hooks before or after the shell installs its own side.
bool (*HeadquartersBoxLocked)() = nullptr;
std::string (*GmWindowTextSource)() = nullptr;
bool (*ClosedByServer)(const Twb_GrBasic& Window) = nullptr;
void (*ScreenshotInfoWriter)(const std::string& File, int32_t Kind, double Stamp) = nullptr;
void (*DayLoginOpener)() = nullptr;
void (*SlotMachineSpinResult)(uint16_t Item) = nullptr;
void (*SlotMachineBonus)(uint16_t Item) = nullptr;
void (*TimedQuizDropper)() = nullptr;
bool (*InlayWindowOpen)() = nullptr;
void (*PetFodderChanged)() = nullptr;
bool (*NamedGhostRaised)() = nullptr;
void (*LockedPlayersList)(const std::string& Body) = nullptr;
bool (*BatchTopUpResult)(const std::string& Card, uint8_t Result) = nullptr;
void (*CompoundJobFailed)() = nullptr;
std::string (*SharkRoomSeatName)(int32_t Id) = nullptr;
bool (*SharkRaceRunning)() = nullptr;
void (*SharkRaceRoomCloser)() = nullptr;
void (*HousePlacementEnder)() = nullptr;
bool (*EscortCartHovered)() = nullptr;
bool (*EscortExpReached)(int64_t Value) = nullptr;
void (*BankItemWindowOpener)() = nullptr;

void Shell::InstallSeams() {
  InstallSurfaceKernels();
  SendsUnlimited = &GameSendsUnlimited;
  // The adapters are objects of this file that live as long as the program, so the stored
  // addresses stay valid, and no character or window need exist yet.
  MsgSenderGame = &RequestGame;
  ItemRows = &ItemTableRowsView();
  ToolkitGame = &ToolkitOfGame;
  ItemGridGame = &ItemGridsOfGame;
  FriendListGame = &ChatFriendLists();
  // The cursor and hot-key adapters are built on the first call of these functions; later calls
  // return the same objects.
  CursorGame = &GameCursorSeam();
  HotKeyGame = &GameHotKeySeam();
}
