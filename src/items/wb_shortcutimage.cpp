#include "items/wb_shortcutimage.h"

#include <string>

#include "chat/wb_noteform.h"
#include "frame/wb_controlform.h"
#include "items/wb_iteminfo.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/disguise.h"
#include "role/face_off.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/item_table.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"

std::function<void(Twb_ShortCutImage& Cell)> Twb_ShortCutImage::OnUseEntry;

namespace {

// Maps where no piece is returned from the shortcut pages.
bool ReturnBarredOnMap(int32_t Map) {
  return (Map >= 1741 && Map <= 1743) || Map == 1750 || Map == 1751 || Map == 6457;
}

const TShortcutSlot* EntryOf(int32_t Tag) {
  if (!OwnRole || Tag < 0 || Tag >= Twb_Role::ShortcutSlots) return nullptr;
  return &OwnRole->FShortcuts[Tag];
}

constexpr uint16_t FaceChangeItem = 40759;
constexpr uint16_t AllianceLeaderItem = 40785;
constexpr uint16_t FirstDisguiseItem = 58012, LastDisguiseItem = 58016;

// The face-change item: refused while the alliance-leader item is carried;
// otherwise its piece is taken off the bar (back to state 0) and the face
// change opens on the own man's figure and look. The entry is blanked either
// way.
void UseFaceChangeEntry(int32_t Entry) {
  TShortcutSlot& slot = OwnRole->FShortcuts[Entry];
  if (OwnRole->CompareItemCount(AllianceLeaderItem, 0, 1)) {
    int row = 0;
    if (NoteForm)
      NoteForm->AddNotice(GB("请先卸下") + GetItemRecord(AllianceLeaderItem, row).Name.Text(), 0);
  } else {
    int bag = 0, place = 0;
    const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
    if (OwnRole->FindShortcutItemSlot(uint16_t(slot.ItemId), uint16_t(slot.Durability), slot.Charges,
                                      bag, place) &&
        own) {
      if (TBagSlot* pieces = OwnRole->GetBag(bag)) pieces[place].State = 0;
      if (!FaceOffForm) {
        FaceOffForm = std::make_unique<Ttul_FaceOffForm>();
        if (MenuHandler) MenuHandler->AddForm(FaceOffForm.get());
      }
      FaceOffForm->Open(own->GetFigure(), own->GetLook(), 1);
    }
  }
  slot.ItemId = 0;
  slot.Durability = 0;
  slot.Charges = 0;
  slot.Set = 0;
}

}  // namespace

Twb_ShortCutImage::Twb_ShortCutImage(Twb_GrBasic* Parent, int32_t Index) : Twb_Image(Parent) {
  FTag = Index;
  FEmpty = 1;
}

void Twb_ShortCutImage::Paint() {
  const TPoint origin = ParentOrigin();
  const int32_t x = origin.X + FLeft, y = origin.Y + FTop;
  const TShortcutSlot* entry = EntryOf(FTag);
  const uint16_t code = entry ? uint16_t(entry->ItemId) : 0;
  FEmpty = 1;
  if (code != 0) {
    if (FDragging) {
      if (MenuHandler) MenuHandler->FDragIcon = code;
    } else {
      DrawItemIcon(code, x, y);
    }
    FEmpty = 0;
  }
  FPicture = code;
  if (!FEmpty && FHovering && TickClock - FEnterTick > 400) {
    FHovering = false;
    if (ItemInfoForm) ItemInfoForm->ShowItemInfo(code, uint16_t(entry->Durability), entry->Charges, x, y, -1);
  }
}

void Twb_ShortCutImage::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (!FDragging && MouseInside(Handler)) Handler.HoveredObject = this;
}

void Twb_ShortCutImage::MouseEnter() {
  Twb_Image::MouseEnter();
  if (FHovering) return;
  FEnterTick = TickClock;
  FHovering = true;
}

void Twb_ShortCutImage::MouseLeave() {
  Twb_Image::MouseLeave();
  FHovering = false;
  if (MenuHandler && MenuHandler->FPopup) {
    MenuHandler->FPopup->SetVisible(false);
    MenuHandler->FPopup = nullptr;
  }
}

void Twb_ShortCutImage::DblClick() {
  const int32_t map = SceneCtrl ? SceneCtrl->FMapNo : 0;
  if (ReturnBarredOnMap(map) || !ControlForm || !OwnRole) return;
  const TShortcutSlot* entry = EntryOf(FTag);
  if (!entry || entry->ItemId == 0) return;
  const uint16_t code = uint16_t(entry->ItemId);
  ControlForm->FReturnItemCode = code;
  ControlForm->FReturnMaximum = OwnRole->CountShortcutItem(code);
  int row = 0;
  const std::string name = GetItemRecord(code, row).Name.Text();
  const std::string prompt = GB("请输入要放置「") + name + GB("」的物品到装备栏的数量") + "(1.." +
                             std::to_string(ControlForm->FReturnMaximum) + ")";
  if (!TextInputForm) return;
  Twb_ControlForm* panel = ControlForm.get();
  TextInputForm->ShowNumberInput(
      prompt, 0, [panel](bool OK, int32_t Count) { panel->ShortcutReturnCountAnswered(OK, Count); },
      TDialogOwner(*panel));
}

void Twb_ShortCutImage::RightMouseDown(uint8_t, int32_t, int32_t) {
  // The items that open the appearance and disguise windows are used here;
  // every other item goes to the dispatcher hook.
  const TShortcutSlot* entry = EntryOf(FTag);
  const uint16_t code = entry ? uint16_t(entry->ItemId) : 0;
  if (code == FaceChangeItem || (code >= FirstDisguiseItem && code <= LastDisguiseItem)) {
    if ((SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::MiniGame) || !OwnRole) return;
    if (MouseCursor) MouseCursor->FShortcutSlot = 255;
    if (code == FaceChangeItem)
      UseFaceChangeEntry(FTag);
    else
      OpenDisguiseList(code, entry->Charges, uint8_t(FTag), 0);
    return;
  }
  if (OnUseEntry) OnUseEntry(*this);
}
