/*
 * Sorts the own role's learned arts into seventeen lists, turns each non-empty list into a tab and
 * shows five entries of the current one. RefreshSkillList rebuilds everything from OwnRole, and
 * the tab, arrow and entry handlers then work on those stored lists until the next rebuild. Tab
 * state such as FSelected and FEntryOffset is indexed by tab position, while FLists, FListCounts
 * and FReadied are indexed by list number, with FTabs translating between them. A click on an
 * entry changes the marks at once and sends a selection request. The label and button classes here
 * do their own drawing and hit tests, and two separate cart buttons are created at the end.
 */
#include "role/wb_wugonform.h"

#include <algorithm>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "chat/notice.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/role_helpers.h"
#include "role/wb_infoform.h"
#include "role/wb_role.h"
#include "skills/created/created_art_messages.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"

std::unique_ptr<Twb_WugonForm> WugonForm;
std::unique_ptr<TDorv_CartButton> CartSwitchButton;
std::unique_ptr<TDorv_CartButton> CartLeaveButton;

namespace {

constexpr int32_t kSelfArtFrom = 10000;  // ids above 9999 are self-created arts

// Indexed by list number, so the order must match kListPictures and the category numbers less one.
// The last two entries belong to SpecialList (15) and UniqueList (16).
const char* const kCategoryNames[Twb_WugonForm::ListCount] = {
    "刀法", "枪法", "剑法", "鞭法", "棍法", "内功", "刺术", "轻功", "毒术",
    "医术", "阵法", "搏击格斗", "闪躲纵跃", "拆招卸力", "暗器", "特殊技巧", "绝学"};

struct TListPictures {
  const char* Background;
  const char* Tab;
};
// Rows follow the list numbers, not the picture numbers: list 5 uses wug009 and list 11 uses
// wug006. SpecialList shares its background with list 5 and differs only in its tab.
const TListPictures kListPictures[Twb_WugonForm::ListCount] = {
    {"wug001", "wug021"}, {"wug002", "wug022"}, {"wug003", "wug023"}, {"wug004", "wug024"},
    {"wug005", "wug025"}, {"wug009", "wug029"}, {"wug010", "wug030"}, {"wug011", "wug031"},
    {"wug012", "wug032"}, {"wug013", "wug033"}, {"wug015", "wug035"}, {"wug006", "wug026"},
    {"wug007", "wug027"}, {"wug008", "wug028"}, {"wug014", "wug034"}, {"wug009", "wuspec"},
    {"wug036", "wuonly"}};

bool IsSpecialArt(int32_t Id) { return Id >= 5500 && Id <= 5532; }

// The list of the weapon held in equipment slot 6 (during a battle), -1 none.
int32_t HeldWeaponList() {
  // No list has the number -1, so without a role no entry gets a shortcut hint.
  if (!OwnRole) return -1;
  return WeaponSkillOfKind(Twb_CommandForm::GetWeaponKind(OwnRole->FEquipment[6].ItemId));
}

void DrawHintBox(const Twb_GrBasic& Control, int32_t X, int32_t Y) {
  // The size counts bytes at 8 pixels each, so a double-byte character takes 16. A hint of two
  // Chinese characters is 4 bytes and gives a box 8 * 4 + 4 = 36 pixels wide.
  const int32_t width = 8 * int32_t(Control.FHint.size()) + 4;
  FillControlRect(TRect{X, Y, X + width, Y + 19}, 0xFFE0);
  DrawControlText(0, X + 2, Y + 2, 0, kNearBlack, 0, width, 19, Control.FHint, true);
}

}  // namespace

// ---------------------------------------------------------------------------
// Widgets
// ---------------------------------------------------------------------------

void Twb_CardButton::PaintHint() {
  const TPoint origin = ParentOrigin();
  DrawHintBox(*this, origin.X + FLeft, origin.Y + FTop);
}

Twb_WugonLabel::Twb_WugonLabel(Twb_GrBasic* Parent) : Twb_Label(Parent) {
  FFontColor = FNormalColor;
  FBackColor = 0;
  FTransparent = 1;
}

void Twb_WugonLabel::SetHighlight(bool On) {
  FHighlight = On ? 1 : 0;
  // Under the mouse the text keeps the hover colour: the highlight red on
  // the red hover bar would hide the entry the player just clicked.
  // Leaving picks the highlight or the normal colour.
  if (!Hovered()) FFontColor = On ? FHighlightColor : FNormalColor;
}

void Twb_WugonLabel::MouseEnter() {
  Twb_Label::MouseEnter();
  FFontColor = FHoverTextColor;
  // SetHighlight leaves the text colour alone from here until MouseLeave, because Hovered() reads
  // the FTransparent cleared below.
  FBackColor = FHoverBackColor;
  FTransparent = 0;
}

void Twb_WugonLabel::MouseLeave() {
  Twb_Label::MouseLeave();
  FFontColor = FHighlight ? FHighlightColor : FNormalColor;
  FBackColor = 0;
  FTransparent = 1;
}

void Twb_WugonLabel::MouseDown(uint8_t, int32_t, int32_t) {
  // The tag is the row on screen, 0 to 4, not the index in the list; SelectArt adds the scroll
  // offset.
  if (OnClickTag) OnClickTag(FTag);
}

void Twb_WugonLabel::Paint() {
  const TPoint origin = ParentOrigin();
  const int32_t x = origin.X + FLeft, y = origin.Y + FTop;
  DrawControlText(0, x + FCaptionX, y + FCaptionY, 0, FFontColor, FBackColor, FLineChars * 8, 15,
                  FCaption, FTransparent != 0);
  if (FHighlight) DrawMenuPicture(FMarkerPicture, x - 12, y, true);
}

void Twb_WugonLabel::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const TPoint origin = ParentOrigin();
  const int32_t x = origin.X + FLeft, y = origin.Y + FTop;
  // The hit area comes from the text and not from the label's bounds: 16 * 8 = 128 pixels wide,
  // and two lines high once the caption exceeds 16 bytes. A 17-byte caption is 30 pixels high,
  // which just fits the 30-pixel spacing of the rows.
  const int32_t height = int32_t(FCaption.size()) > FLineChars ? 30 : 15;
  if (Handler.FMouseX < x || Handler.FMouseX >= x + FLineChars * 8 || Handler.FMouseY < y ||
      Handler.FMouseY >= y + height)
    return;
  Handler.FHovered = this;
  if (InBattle() && !FHint.empty())
    DrawControlText(0, x + FCaptionX + FLineChars * 8, y + FCaptionY, 0, kNearBlack, 0xFFE0, 100,
                    15, FHint, false);
}

void TDorv_CartButton::Paint() {
  PressTimeOver();
  if (FPicture < 0) return;
  DrawFrame(true);
}

void TDorv_CartButton::PaintHint() {
  const TPoint origin = ParentOrigin();
  DrawHintBox(*this, origin.X + FLeft, origin.Y + FTop);
}

void TDorv_CartButton::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const TPoint origin = ParentOrigin();
  const int32_t x = origin.X + FLeft, y = origin.Y + FTop;
  if (Handler.FMouseX < x || Handler.FMouseX >= x + FWidth || Handler.FMouseY < y ||
      Handler.FMouseY >= y + FHeight)
    return;
  // The picture holds one frame per state side by side, so the mouse position must be shifted into
  // the current frame. With a width of 36 and state 1, a mouse 10 pixels inside the button tests
  // column 46. A transparent pixel does not make the button the hovered control.
  const TRect frame{FState * FWidth, 0, FState * FWidth + FWidth, FHeight};
  if (MenuPictureOpaqueAt(FPicture, frame.Left + Handler.FMouseX - x, Handler.FMouseY - y))
    Handler.FHovered = this;
  // The caption depends only on the rectangle, so it also appears over transparent pixels of the
  // picture.
  if (!FCaption.empty())
    DrawControlText(0, x + FCaptionX, y + FCaptionY + 30, 0, kNearBlack, 0, 100, 15, FCaption, true);
}

// ---------------------------------------------------------------------------
// The window
// ---------------------------------------------------------------------------

Twb_WugonForm::Twb_WugonForm() {
  SetBounds(InfoWindow::Left, InfoWindow::Top, InfoWindow::Width, InfoWindow::Height);
  const bool simplified = IsSimplifiedChinese(false);
  for (int32_t list = 0; list < ListCount; ++list) {
    std::string tab = kListPictures[list].Tab;
    // Only lists 0 to 14 take a tab picture with the suffix for simplified Chinese; SpecialList
    // and UniqueList use the same one in both scripts.
    if (simplified && list < SpecialList) tab += "s";
    FTabPics[list][0] = MenuPictureNumber(kListPictures[list].Background);
    FTabPics[list][1] = MenuPictureNumber(tab);
  }
  FNoArtsPic = MenuPictureNumber(simplified ? "frm002s" : "frm002");
  FPicture = FNoArtsPic;
  const auto button = [this](int32_t X, int32_t Y, int32_t W, int32_t H, const char* Picture,
                             TNotifyEvent Action) {
    auto* b = new Twb_Button(this);
    b->SetBounds(X, Y, W, H);
    b->FPicture = MenuPictureNumber(Picture);
    b->OnMouseDown = std::move(Action);
    return b;
  };
  for (int32_t i = 0; i < 10; ++i) {
    auto* tab = new Twb_CardButton(this);
    tab->SetBounds(92, 133 + 24 * i, 24, 24);
    // The tag is the button's position in the column. TabClick adds FFirstTab to it, so the tags
    // stay valid when the column scrolls.
    tab->FTag = i;
    tab->SetShowHint(true);
    tab->OnClick = [this](int32_t Tag) { TabClick(Tag); };
    FTabButtons[i] = tab;
  }
  FTabsUp = button(92, 117, 24, 16, "arr003", [this] { ScrollTabs(-1); });
  FTabsDown = button(92, 373, 24, 16, "arr004", [this] { ScrollTabs(1); });
  FPrevCategory = button(150, 100, 36, 20, "arr201", [this] { PrevCategory(); });
  FNextCategory = button(380, 100, 36, 20, "arr202", [this] { NextCategory(); });
  FEntriesUp = button(408, 150, 12, 12, "arr005", [this] { ScrollEntries(-1); });
  FEntriesDown = button(408, 330, 12, 12, "arr006", [this] { ScrollEntries(1); });
  const int32_t marker = MenuPictureNumber("wug041");
  for (int32_t i = 0; i < 5; ++i) {
    auto* label = new Twb_WugonLabel(this);
    label->SetBounds(300, 180 + 30 * i, 200, 15);
    label->FTag = i;
    label->FMarkerPicture = marker;
    label->OnClickTag = [this](int32_t Tag) { SelectArt(Tag); };
    FEntryLabels[i] = label;
  }
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(432, 70, 16, 16);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->OnMouseDown = [] { InfoWindow::CancelBattleCommand(); };
  SetVisible(false);
}

// Gives the readied-art slot that a special art is released from, since its list number 16 is not
// one of the fifteen slots. For example 5501 gives slot 2 and 5522 slot 1. An id without a case
// gives NoSlot, and SelectArt then sends nothing.
uint8_t Twb_WugonForm::SpecialArtSlot(int32_t ArtId) {
  switch (ArtId) {
    case 5500: case 5502: case 5504: case 5508: case 5511: case 5513: case 5515: case 5518:
    case 5523: case 5524: case 5525: case 5527: case 5529: case 5530: case 5531: case 5532:
      return 11;
    case 5501: case 5503: case 5505: case 5512: case 5514: case 5516: case 5526: return 2;
    case 5507: case 5517: return 0;
    case 5509: case 5519: case 5528: return 3;
    case 5510: case 5520: case 5521: return 4;
    case 5522: return 1;
    default: return NoSlot;
  }
}

int32_t Twb_WugonForm::CurrentList() const {
  // Callers test for -1 before they index the lists, which is how the handlers stay idle after
  // ShowNoArts sets FTabCount to 0.
  return FTabCount > 0 && FCurTab < FTabCount ? FTabs[FCurTab] : -1;
}

// Appends each known art to its lists in the order of OwnRole->FArts. OwnRole must exist and the
// counts must be zero beforehand, as RefreshSkillList ensures. One art can stand in several lists:
// up to three by category, and SpecialList as well.
void Twb_WugonForm::SortArts() {
  const auto append = [this](int32_t List, int16_t Id) {
    // Entries beyond the 50th of a list are dropped; FEntryTexts has the same capacity.
    if (FListCounts[List] < ListCapacity) FLists[List][FListCounts[List]++] = Id;
  };
  for (int32_t j = 0; j < OwnRole->FArtCount && j < Twb_Role::ArtCount; ++j) {
    const uint16_t id = OwnRole->FArts[j].Id;
    if (!KFManager) break;
    const int32_t index = KFManager->IndexOfKF(id);
    if (index < 0) continue;
    uint8_t categories[3] = {};
    if (id < kSelfArtFrom) {
      // Table arts, 9999 included, carry their three category bytes.
      if (size_t(index) >= KFAttrTable.size()) continue;
      const TKFAttrRecord& record = KFAttrTable[size_t(index)];
      categories[0] = record.Category1;
      categories[1] = record.Category2;
      categories[2] = record.Category3;
    } else {
      categories[0] = KFManager->GetCreatedArtCategory(id);
      // Category 14 is list 13. A self-created art of category 3 therefore appears in lists 2 and
      // 13, unless its list flag sends it to UniqueList.
      categories[1] = 14;
    }
    const uint8_t kind = KFManager->GetKFClass(id);
    if (KFManager->GetKFListFlag(id) == 1) {
      append(UniqueList, int16_t(id));
    } else {
      for (const uint8_t k : categories) {
        // Categories count from 1 and lists from 0; a zero byte means no category and is skipped.
        if (k < 1 || k > 15) continue;
        // These arts are kept out of list 5 but not lost: the same ids and kind are added to
        // SpecialList below.
        if (k == 6 && (id == 2203 || id == 4032 || kind == 3)) continue;
        append(k - 1, int16_t(id));
      }
    }
    if (kind == 1 || kind == 3 || kind == 4 || id == 2203 || id == 4032 || id == 4251)
      append(SpecialList, int16_t(id));
  }
}

void Twb_WugonForm::RefreshSkillList() {
  // SortArts appends at the current count, so old counts would duplicate every art.
  std::fill(std::begin(FListCounts), std::end(FListCounts), 0);
  if (!OwnRole || OwnRole->FArtCount == 0) {
    ShowNoArts();
    return;
  }
  std::fill(std::begin(FReadied), std::end(FReadied), 0);
  for (int32_t j = 0; j < 15; ++j) {
    const uint16_t id = OwnRole->FReadiedArts[j];
    // Slots 0 to 14 match the list numbers, but special arts are shown in UniqueList, so the
    // slot's own list must show nothing readied. FReadied has room for one unique art only: with
    // 5501 in slot 2 and 5500 in slot 11 it ends as 5500. FSpecialReadied below marks both.
    if (IsSpecialArt(id)) {
      FReadied[j] = 0;
      FReadied[UniqueList] = int16_t(id);
    } else {
      FReadied[j] = int16_t(id);
    }
  }
  SortArts();
  FTabCount = 0;
  for (int32_t list = 0; list < ListCount; ++list)
    if (FListCounts[list] > 0) FTabs[FTabCount++] = uint8_t(list);
  // Learned arts the art tables do not know fill no list.
  if (FTabCount == 0) {
    ShowNoArts();
    return;
  }
  FSpecialReadied.assign(FListCounts[UniqueList], 0);
  for (int32_t n = 0; n < FListCounts[UniqueList]; ++n)
    for (int32_t j = 0; j < 15; ++j)
      if (IsSpecialArt(OwnRole->FReadiedArts[j]) && OwnRole->FReadiedArts[j] == uint16_t(FLists[UniqueList][n]))
        FSpecialReadied[size_t(n)] = FLists[UniqueList][n];
  // The tab kept from the last opening may no longer exist, so it is checked before the column is
  // moved to include it. With FCurTab 12 and FFirstTab 0, the first tab becomes 3 and the column
  // shows 3 to 12.
  if (FCurTab >= FTabCount) FCurTab = 0;
  if (FCurTab < FFirstTab) FFirstTab = FCurTab;
  if (FFirstTab < FCurTab - 9) FFirstTab = FCurTab - 9;
  UpdateTabArrows();
  UpdateCategoryArrows();
  FPicture = FTabPics[CurrentList()][0];
  for (int32_t i = 0; i < 10; ++i) FTabButtons[i]->SetVisible(i < FTabCount);
  UpdateTabButtons();
  std::fill(std::begin(FSelected), std::end(FSelected), 0);
  for (int32_t i = 0; i < FTabCount; ++i) {
    const int32_t list = FTabs[i];
    for (int32_t n = 0; n < FListCounts[list]; ++n)
      if (FLists[list][n] == FReadied[list]) {
        // Stored counting from 1, so that 0 can mean nothing readied in this tab.
        FSelected[i] = uint8_t(n + 1);
        break;
      }
    // An offset that would leave empty rows at the end goes back to the top. With 7 entries,
    // offset 2 stays and offset 3 is reset.
    if (FListCounts[list] - 5 < FEntryOffset[i]) FEntryOffset[i] = 0;
  }
  // The texts must come first, because UpdateEntryLabels copies its captions from them.
  BuildEntryTexts();
  UpdateEntryArrows();
  UpdateEntryLabels();
}

void Twb_WugonForm::ShowNoArts() {
  FPicture = FNoArtsPic;
  FTabCount = 0;
  for (Twb_Button* arrow : {FTabsUp, FTabsDown, FPrevCategory, FNextCategory, FEntriesUp, FEntriesDown})
    arrow->SetVisible(false);
  for (Twb_CardButton* tab : FTabButtons) tab->SetVisible(false);
  for (Twb_WugonLabel* label : FEntryLabels) label->SetVisible(false);
}

void Twb_WugonForm::UpdateTabArrows() {
  if (FTabCount > 10) {
    // With 12 tabs, first tab 0 shows only the down arrow and first tab 2 only the up arrow, since
    // 2 + 10 reaches the end.
    FTabsUp->SetVisible(FFirstTab != 0);
    FTabsDown->SetVisible(FFirstTab + 10 != FTabCount);
  } else {
    FTabsUp->SetVisible(false);
    FTabsDown->SetVisible(false);
  }
}

void Twb_WugonForm::UpdateCategoryArrows() {
  FPrevCategory->SetVisible(FTabCount > 1 && FCurTab > 0);
  FNextCategory->SetVisible(FTabCount > 1 && FCurTab < FTabCount - 1);
}

void Twb_WugonForm::UpdateTabButtons() {
  for (int32_t i = 0; i < 10 && FFirstTab + i < FTabCount; ++i) {
    const int32_t list = FTabs[FFirstTab + i];
    Twb_CardButton* tab = FTabButtons[i];
    tab->FPicture = FTabPics[list][1];
    tab->SetHint(GB(kCategoryNames[list]));
    if (FFirstTab + i == FCurTab) {
      tab->FPressTime = TickClock;
      tab->FState = 1;
    }
  }
}

// FEntryTexts holds the current list only, so it has to be rebuilt at each change of tab. An art
// no longer found in the role shows its name without a level.
void Twb_WugonForm::BuildEntryTexts() {
  const int32_t list = CurrentList();
  if (list < 0) return;
  for (int32_t n = 0; n < FListCounts[list]; ++n) {
    const int16_t id = FLists[list][n];
    const std::string name = KFManager ? KFManager->GetKFName(id, 0) : std::string();
    const int index = OwnRole->FindArt(uint16_t(id));
    FEntryTexts[n] = index >= 0 ? name + " " + std::to_string(OwnRole->FArts[index].Level) + GB("级")
                                : name + " ";
  }
}

void Twb_WugonForm::UpdateEntryArrows() {
  const int32_t list = CurrentList();
  const int32_t count = list < 0 ? 0 : FListCounts[list];
  if (count <= 5) {
    FEntriesUp->SetVisible(false);
    FEntriesDown->SetVisible(false);
    return;
  }
  FEntriesUp->SetVisible(FEntryOffset[FCurTab] != 0);
  // With 8 entries the last offset is 3, where 3 + 5 equals the count and the down arrow
  // disappears.
  FEntriesDown->SetVisible(FEntryOffset[FCurTab] + 5 != count);
}

void Twb_WugonForm::UpdateEntryLabels() {
  const int32_t list = CurrentList();
  if (list < 0) return;
  const int32_t weaponList = InBattle() ? HeldWeaponList() : -1;
  for (int32_t i = 0; i < 5; ++i) {
    Twb_WugonLabel* label = FEntryLabels[i];
    const int32_t n = FEntryOffset[FCurTab] + i;
    label->SetVisible(n < FListCounts[list]);
    label->SetHint(std::string());
    if (n >= FListCounts[list]) continue;
    label->SetCaption(FEntryTexts[n]);
    // The number is the entry's place in the whole list, not its row: scrolled down by 2, the top
    // row shows Ctrl+F3.
    if (list == weaponList) label->SetHint("Ctrl+F" + std::to_string(n + 1));
    bool highlighted = n + 1 == FSelected[FCurTab];
    // SpecialList entries are always highlighted. UniqueList can have several readied arts, so it
    // uses FSpecialReadied instead of the single FSelected.
    if (list == SpecialList) highlighted = true;
    if (list == UniqueList) highlighted = size_t(n) < FSpecialReadied.size() && FSpecialReadied[size_t(n)] != 0;
    label->SetHighlight(highlighted);
  }
}

void Twb_WugonForm::ShowCurrentTab() {
  if (CurrentList() < 0) return;
  FPicture = FTabPics[CurrentList()][0];
  UpdateTabButtons();
  BuildEntryTexts();
  UpdateEntryArrows();
  UpdateEntryLabels();
}

void Twb_WugonForm::TabClick(int32_t Index) {
  if (FFirstTab + Index >= FTabCount) return;
  FCurTab = FFirstTab + Index;
  UpdateCategoryArrows();
  ShowCurrentTab();
}

void Twb_WugonForm::PrevCategory() {
  if (FCurTab <= 0) return;
  --FCurTab;
  UpdateCategoryArrows();
  ShowCurrentTab();
}

void Twb_WugonForm::NextCategory() {
  if (FCurTab >= FTabCount - 1) return;
  ++FCurTab;
  UpdateCategoryArrows();
  ShowCurrentTab();
}

void Twb_WugonForm::ScrollTabs(int32_t Step) {
  const int32_t first = FFirstTab + Step;
  // Keeps ten tabs in the column; with ten or fewer no step is possible. The current tab and its
  // entries stay as they are.
  if (first < 0 || first + 10 > FTabCount) return;
  FFirstTab = first;
  UpdateTabButtons();
  UpdateTabArrows();
}

void Twb_WugonForm::ScrollEntries(int32_t Step) {
  const int32_t list = CurrentList();
  if (list < 0) return;
  const int32_t offset = FEntryOffset[FCurTab] + Step;
  // A list of 7 entries allows offsets 0 to 2; one of five or fewer cannot scroll.
  if (offset < 0 || offset + 5 > FListCounts[list]) return;
  FEntryOffset[FCurTab] = uint8_t(offset);
  UpdateEntryArrows();
  UpdateEntryLabels();
}

// Readies the clicked entry, or releases it if it is already readied. The marks change without
// waiting for a reply, and even when MsgSender is null; the next RefreshSkillList sets them again
// from OwnRole->FReadiedArts.
void Twb_WugonForm::SelectArt(int32_t Index) {
  if (!OwnRole || OwnRole->FArtCount == 0) return;
  const int32_t list = CurrentList();
  const int32_t n = list < 0 ? -1 : FEntryOffset[FCurTab] + Index;
  if (n < 0 || n >= FListCounts[list]) return;
  if (InBattle() && DZ_Fight->FBattleKind == 9) {
    Notice("自创武功时不能换武功");
    return;
  }
  if (InBattle() && DZ_Fight->FBattleKind == 10 && !OwnRole->IsArtAllowedForSect(FLists[list][n])) {
    Notice("门派竞技不可用此武功");
    return;
  }
  // SpecialList is for display only, so its entries cannot be readied or released here.
  if (list == SpecialList) return;
  Twb_WugonLabel* label = FEntryLabels[Index];
  if (list != UniqueList && n + 1 == FSelected[FCurTab]) {
    FSelected[FCurTab] = 0;
    label->SetHighlight(false);
    // Art id 0 releases the slot, which for these lists has the same number as the list.
    if (MsgSender) MsgSender->SendSelectMartialArt(uint8_t(list), 0);
    return;
  }
  // The label's own highlight decides here, because FSelected remembers one entry and several
  // unique arts may be readied.
  if (list == UniqueList && label->FHighlight) {
    FSelected[FCurTab] = 0;
    label->SetHighlight(false);
    const uint8_t slot = SpecialArtSlot(FSpecialReadied[size_t(n)]);
    if (slot != NoSlot && MsgSender) MsgSender->SendSelectMartialArt(slot, 0);
    return;
  }
  FSelected[FCurTab] = uint8_t(n + 1);
  for (Twb_WugonLabel* other : FEntryLabels) other->SetHighlight(false);
  label->SetHighlight(true);
  // A unique art is readied under list number 16, whereas its release above names the slot from
  // SpecialArtSlot.
  if (MsgSender) MsgSender->SendSelectMartialArt(uint8_t(list), uint16_t(FLists[list][n]));
}

void Twb_WugonForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void Twb_WugonForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  InfoWindow::HitTestBody(*this, Handler);
  // Children come after the body so that a label or button under the mouse is the last to set
  // FHovered.
  PaintChildren(Handler);
}

void OpenWugonWindow() {
  if (!WugonForm || !MenuHandler) return;
  // Without an own man the merchant test is skipped and the window opens.
  Twb_Man* man = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (man && IsMerchantCode(man->GetFigure())) {
    Notice("商人,不能使用此指令");
    return;
  }
  MenuHandler->FocusControl(WugonForm.get());
  WugonForm->RefreshSkillList();
}

void CreateCartButtons() {
  const auto make = [](const char* Picture, int32_t Left, const char* Text) {
    // The buttons have no parent, so their bounds are not relative to a form. At 36 pixels wide,
    // lefts of 345 and 390 leave a gap of 9.
    auto button = std::make_unique<TDorv_CartButton>(nullptr);
    button->SetBounds(Left, 20, 36, 36);
    button->FPicture = MenuPictureNumber(Picture);
    button->SetCaption(GB(Text));
    button->SetHint(GB(Text));
    button->SetShowHint(true);
    button->SetVisible(false);
    return button;
  };
  CartSwitchButton = make("ctg006", 345, "切换内外");
  CartLeaveButton = make("ctg007", 390, "下车");
}
