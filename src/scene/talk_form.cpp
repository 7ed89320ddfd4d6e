/*
 * Fills, draws and closes the NPC dialogue window. A caller empties it with ClearTalk, sets the
 * speaker and then gives either pages (ShowPages, ShowConversation) or a question with answers
 * (SetQuestion, SetAnswers, OpenChoice). Opening raises NeedsLayout, and the next Paint picks the
 * first page and the arrow to show. From then on an arrow press goes to NextPage and a press on an
 * answer goes to the callback; both paths end in Close. The effect generation stored at opening
 * ties the window to the effect that Close ends.
 */
#include "scene/talk_form.h"

#include <algorithm>
#include <cmath>

#include "engine/groleuse.h"
#include "engine/wb_db.h"
#include "scene/Mirt_EventClass.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "shell/tables/npc_table.h"
#include "ui/picture_button.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

std::unique_ptr<Twb_TalkForm> TalkForm;

namespace {

constexpr TColor565 TalkWhite = 0xFFFF;
// The page texts and the answers: their wrap width and line heights.
constexpr int32_t TalkTextWrap = 335, PageLineHeight = 20, TalkAnswerLineHeight = 17;
constexpr int32_t NameWrap = 200;
constexpr int32_t MaxPageChars = 250;
// The pose the sprite portrait is drawn in.
constexpr int32_t SpriteMotion = 5, SpriteDirection = 2;

// At most 250 characters: a double-byte character is not split.
std::string CutText(const std::string& Text) {
  // Counts characters while cut advances in bytes: a byte of 0x80 or more takes the next one with
  // it, so 300 double-byte characters are cut at 500 bytes. Such a byte at the very end of the
  // text counts as one, which keeps cut within the text.
  size_t cut = 0;
  for (int32_t chars = 0; cut < Text.size() && chars < MaxPageChars; ++chars)
    cut += uint8_t(Text[cut]) >= 0x80 && cut + 1 < Text.size() ? 2 : 1;
  return Text.substr(0, cut);
}

// The x of a name centred under the portrait.
int32_t NameLeft(int32_t Left, const std::string& Name) {
  // Takes 3.4 pixels for each byte as half the width of a character: ten bytes give 102 - 34 = 68
  // pixels from the window's left edge. Size counts bytes, so a double-byte character weighs
  // twice.
  return Left + 102 - int32_t(std::lround(3.4 * double(Name.size())));
}

const TNpcRecord* NpcRow(int32_t Id) {
  // The range is checked before the cast, because 65537 would otherwise wrap to 1 and find a
  // different NPC.
  if (Id <= 0 || Id > 0xFFFF) return nullptr;
  const int row = FindNpcRecord(uint16_t(Id));
  // Row 0 is treated like a failed search, so callers get either a row from 1 up or null.
  return row > 0 && row < NpcTableRows ? &NpcTableA[row] : nullptr;
}

// The interface picture "s<number>", -1 for number 0 or none of that name.
int32_t PortraitPicture(uint16_t Number) {
  // The -1 matters to Paint, which then falls back to the sprite.
  return Number == 0 ? -1 : MenuPictureNumber("s" + std::to_string(Number));
}

std::string OwnName() {
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  return own ? own->GetName() : std::string();
}

}  // namespace

Twb_TalkForm::Twb_TalkForm() {
  // The bounds come first because the answer rectangles below are built from FLeft and FTop in
  // screen coordinates.
  SetBounds(100, 100, 591, 339);
  FPicture = MenuPictureNumber("tlk002");
  for (int32_t i = 0; i < MaxAnswers; ++i)
    AnswerRects[size_t(i)] = {FLeft + 205, FTop + 228 + 17 * i, FLeft + 400, FTop + 245 + 17 * i};
  // These rows of 17 pixels are only starting values; SetAnswer replaces them one by one. The
  // first one also places the own character's text when no answer was ever set.
  AnswerColours.fill(AnswerColour);
  UpperArrow = PictureButton(this, 490, 190, 36, 20, "arr202");
  LowerArrow = PictureButton(this, 490, 300, 36, 20, "arr202");
  UpperArrow->OnMouseDown = [this] { NextPage(); };
  LowerArrow->OnMouseDown = [this] { NextPage(); };
  SetVisible(false);
}

void Twb_TalkForm::ClearTalk() {
  for (std::string& answer : Answers) answer.clear();
  SpeakerName.clear();
  // Only the pages in use are emptied. Page 0 is cleared separately because SetQuestion writes it
  // without raising PageCount.
  for (int32_t i = 0; i < PageCount && i < MaxPages; ++i) Pages[size_t(i)].clear();
  Pages[0].clear();
  PageCount = 0;
  ChoiceMode = false;
  AnswerCount = 0;
  OnAnswer = nullptr;
}

void Twb_TalkForm::SetSpeaker(const std::string& Name) {
  NameY = FTop + 211;
  // NameX is fitted to this name only. The own character's name gets its x while it is drawn, but
  // shares NameY.
  NameX = NameLeft(FLeft, Name);
  SpeakerName = Name;
}

void Twb_TalkForm::SetNpc(const TEffectSource& Source) {
  Npc = Source;
  FindNpcPortrait();
}

void Twb_TalkForm::FindNpcPortrait() {
  // The codes set here steer Paint: -2 draws the own portrait, -1 the sprite if SpriteId is not
  // negative, and anything else is a picture number.
  if (Npc.Kind == TEffectSource::None) {
    Portrait = SpriteId = -1;
    return;
  }
  if (Npc.Kind != TEffectSource::Npc) {
    Portrait = SpriteId = -2;
    return;
  }
  // An NPC that left the map has no portrait.
  const Twb_NPC* npc = NPCManager ? NPCManager->FindByNumber(Npc.Id) : nullptr;
  Portrait = npc ? PortraitPicture(npc->FRecord.Portrait) : -1;
  SpriteId = npc ? npc->PictureId() : -1;
}

void Twb_TalkForm::SetNpcById(int32_t Id) {
  // Clearing the source keeps Paint from calling FindNpcPortrait, which would overwrite the
  // portrait taken from the table row.
  Npc = TEffectSource();
  const TNpcRecord* row = NpcRow(Id);
  Portrait = row ? PortraitPicture(row->Portrait) : -1;
  SpriteId = row ? row->Figure : -1;
}

void Twb_TalkForm::Show() {
  // Close hands this number back, so that it ends the effect that was current when the window
  // opened and not a later one.
  FEffectGeneration = SceneCtrl ? SceneCtrl->FEffectGeneration : 0;
  SetVisible(true);
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void Twb_TalkForm::ShowPages(const std::vector<std::string>& Texts) {
  NeedsLayout = true;
  PageCount = int32_t(std::min<size_t>(Texts.size(), MaxPages));
  CurrentPage = 0;
  for (int32_t i = 0; i < PageCount; ++i) Pages[size_t(i)] = CutText(Texts[size_t(i)]);
  Show();
}

void Twb_TalkForm::ShowConversation(const std::vector<int16_t>& Speakers,
                                    const std::vector<std::string>& Texts) {
  if (Speakers.empty()) {
    // Nobody to speak: the effect ends now instead of keeping the scene's
    // events waiting for a window that never shows.
    SpeakerMode = 0;
    if (EventPack) EventPack->CloseFight = 0;
    // No generation was stored for this call, since the window never opened, so the current effect
    // is ended directly.
    if (SceneCtrl) SceneCtrl->EndEffect();
    return;
  }
  // A first speaker of 0 finds no row: the portrait and sprite become -1 and the name empty, and
  // the page is drawn with the own character's name and portrait instead.
  SetNpcById(Speakers.front());
  NeedsLayout = true;
  PageCount = int32_t(std::min<size_t>(Texts.size(), MaxPages));
  // The speaker list may be shorter than the pages, so OwnSpeaks and TakePageSpeaker compare the
  // page with its size before reading it.
  PageSpeakers.assign(Speakers.begin(), Speakers.begin() + std::min<std::ptrdiff_t>(
                                                                std::ptrdiff_t(Speakers.size()), MaxPages));
  const TNpcRecord* row = NpcRow(Speakers.front());
  SetSpeaker(row ? row->Name.Text() : std::string());
  for (int32_t i = 0; i < PageCount; ++i) Pages[size_t(i)] = CutText(Texts[size_t(i)]);
  Show();
}

void Twb_TalkForm::SetAnswer(int32_t Index, const std::string& Text) {
  if (Index < 0 || Index >= MaxAnswers) return;
  const int32_t bytes = int32_t(Text.size());
  // Rounds up to whole lines of 40 bytes: 81 bytes give 2 + 1 = 3 lines, 45 pixels, and 40 bytes
  // give one line. An empty text gets height 0 and can never be hit.
  const int32_t height = 15 * (bytes / 40 + (bytes % 40 != 0 ? 1 : 0));
  // The top depends on the answer before, so answers must be set in ascending order; changing an
  // earlier one later does not move those after it.
  const int32_t top = Index == 0 ? FTop + 230 : AnswerRects[size_t(Index - 1)].Bottom + 2;
  AnswerRects[size_t(Index)] = {FLeft + 205, top, FLeft + 520, top + height};
  Answers[size_t(Index)] = Text;
  // Setting answer 1 again after answer 4 drops the count to 2, as the count follows the last
  // index set.
  SetAnswerCount(Index + 1);
}

void Twb_TalkForm::SetAnswerCount(int32_t Count) {
  AnswerCount = std::clamp(Count, 0, MaxAnswers);
  ChoiceMode = AnswerCount > 0;
}

void Twb_TalkForm::SetAnswers(const std::vector<std::string>& Texts) {
  for (size_t i = 0; i < Texts.size() && i < size_t(MaxAnswers); ++i) SetAnswer(int32_t(i), Texts[i]);
}

void Twb_TalkForm::SetQuestion(const std::string& Text) { Pages[0] = CutText(Text); }

void Twb_TalkForm::OpenChoice(std::function<bool(int32_t)> Callback) {
  NeedsLayout = true;
  // A question is a single page, so it counts as the last one and its answers are drawn at once.
  // ChoiceMode is not set here; it comes from SetAnswer.
  PageCount = 1;
  OnAnswer = std::move(Callback);
  FEffectGeneration = SceneCtrl ? SceneCtrl->FEffectGeneration : 0;
  if (MenuHandler) {
    MenuHandler->SetModal(true, this);
    MenuHandler->FocusControl(this);
  }
  SetVisible(true);
}

std::string Twb_TalkForm::FirstPage() const { return Pages[0]; }

bool Twb_TalkForm::OwnSpeaks() const {
  // Speaker mode is asked first and decides alone. Otherwise a question belongs to the NPC, and
  // plain pages alternate by their number.
  if (SpeakerMode) {
    return CurrentPage >= 0 && size_t(CurrentPage) < PageSpeakers.size() &&
           PageSpeakers[size_t(CurrentPage)] == 0;
  }
  if (ChoiceMode) return false;
  return CurrentPage % 2 == 0;
}

void Twb_TalkForm::SetArrows() {
  // The arrow stands beside the text of whoever speaks. A question's last page shows neither, so
  // it can be left only through an answer.
  const bool lastPage = CurrentPage + 1 >= PageCount;
  if (ChoiceMode && lastPage) {
    UpperArrow->SetVisible(false);
    LowerArrow->SetVisible(false);
    return;
  }
  const bool own = OwnSpeaks();
  UpperArrow->SetVisible(!own);
  LowerArrow->SetVisible(own);
}

void Twb_TalkForm::LayoutArrows() {
  // The search stops at the last page even when that one is empty, so CurrentPage stays a valid
  // index.
  CurrentPage = 0;
  while (CurrentPage < PageCount - 1 && Pages[size_t(CurrentPage)].empty()) ++CurrentPage;
  SetArrows();
}

void Twb_TalkForm::TakePageSpeaker() {
  if (!SpeakerMode || size_t(CurrentPage) >= PageSpeakers.size()) return;
  const int16_t id = PageSpeakers[size_t(CurrentPage)];
  // For the own character the NPC's portrait and name are left as they are, since drawing does not
  // use them on such a page.
  if (id == 0) return;
  SetNpcById(id);
  const TNpcRecord* row = NpcRow(id);
  SetSpeaker(row ? row->Name.Text() : std::string());
}

void Twb_TalkForm::NextPage() {
  if (CurrentPage + 1 >= PageCount) return Close();
  // Trailing empty pages are skipped too: if nothing but empty pages follows, CurrentPage reaches
  // PageCount and the window closes.
  do ++CurrentPage;
  while (CurrentPage < PageCount && Pages[size_t(CurrentPage)].empty());
  if (CurrentPage >= PageCount) return Close();
  SetArrows();
  TakePageSpeaker();
}

void Twb_TalkForm::Close() {
  // A second call does nothing, so one opening cannot end an effect twice.
  if (!FVisible) return;
  // The window is hidden and its state cleared before the effect ends, so whatever that call sets
  // off finds the window already closed.
  SetVisible(false);
  if (MenuHandler) MenuHandler->SetModal(false, this);
  SpeakerMode = 0;
  if (EventPack) EventPack->CloseFight = 0;
  if (SceneCtrl) SceneCtrl->EndEffectOf(FEffectGeneration);
}

int32_t Twb_TalkForm::AnswerAt(int32_t X, int32_t Y) const {
  int32_t found = -1;
  for (int32_t i = 0; i < AnswerCount; ++i) {
    const TRect& r = AnswerRects[size_t(i)];
    // Right and bottom edges lie outside the rectangle. The gap of 2 pixels between two answers
    // belongs to neither.
    if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) found = i;
  }
  return found;
}

void Twb_TalkForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (!ChoiceMode) return;
  HoveredAnswer = AnswerAt(X, Y);
  if (HoveredAnswer < 0) return;
  if (MenuHandler) MenuHandler->SetModal(false, this);
  // The callback may queue effects; they run after the window has closed.
  const std::function<bool(int32_t)> answer = OnAnswer;
  if (answer) answer(HoveredAnswer);
  Close();
}

void Twb_TalkForm::DrawOwnPortrait(int32_t X, int32_t Y) const {
  if (!CachePicDB || !OwnRole) return;
  const int32_t set = OwnRole->FGender - 1;
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  const int32_t figure = own ? own->GetFigure() : 0;
  int32_t group = 4, index = 0;
  // The listed figures use group 4: 11 and 138 give index 1, 12 and 139 give 3, and 13 to 18 as
  // well as 140 to 145 give 5 to 10. Any other figure uses group 0 and the role's own FFigure,
  // less 127 for gender 2, so 128 becomes 1.
  if (figure == 11 || figure == 138) index = 1;
  else if (figure == 12 || figure == 139) index = 3;
  else if (figure >= 13 && figure <= 18) index = figure - 8;
  else if (figure >= 140 && figure <= 145) index = figure - 135;
  else {
    group = 0;
    index = OwnRole->FFigure - (OwnRole->FGender == 2 ? 127 : 0);
  }
  // The portrait table holds sets 0-1, groups 0-4 and indices 1-16: a
  // gender or figure outside it (its block not arrived yet) has none.
  if (set < 0 || set > 1 || index < 1 || index > 16) return;
  DrawMenuPicture(CachePicDB->GetRolePicture(set, group, index), X, Y, false);
}

void Twb_TalkForm::Paint() {
  // Layout waits for the first drawing, when pages and answers are complete. It has to come before
  // OwnSpeaks is asked, since it sets CurrentPage.
  if (NeedsLayout) {
    NeedsLayout = false;
    LayoutArrows();
  }
  // Looked up again on every drawing, so an NPC that leaves the map while talking loses its
  // portrait without a stale pointer being kept.
  if (Npc.Kind != TEffectSource::None) FindNpcPortrait();
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const int32_t x = FLeft + 50, y = FTop + 58;
  if (OwnSpeaks() || Portrait == -2) {
    DrawOwnPortrait(x, y);
  } else if (Portrait == -1) {
    if (MainRole && BackSurface && SpriteId >= 0)
      MainRole->DrawSpriteToSurface(FLeft + 110, FTop + 158, nullptr, SpriteId, SpriteMotion,
                                    SpriteDirection, 0, *BackSurface,
                                    TRect{FLeft + 50, FTop + 58, FLeft + 170, FTop + 178}, 0);
  } else {
    DrawMenuPicture(Portrait, x, y, false);
  }
}

void Twb_TalkForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  const bool lastPage = CurrentPage + 1 >= PageCount;
  if (ChoiceMode && lastPage)
    for (int32_t i = 0; i < AnswerCount; ++i) {
      const TRect& r = AnswerRects[size_t(i)];
      const bool over = Handler.FMouseX >= r.Left && Handler.FMouseX < r.Right &&
                        Handler.FMouseY >= r.Top && Handler.FMouseY < r.Bottom;
      // Colours are settled before anything is drawn, so the highlight follows the mouse within
      // the same frame.
      AnswerColours[size_t(i)] = over ? HoveredAnswerColour : AnswerColour;
    }
  Paint();
  const bool own = OwnSpeaks();
  if (own || (!SpeakerMode && Portrait == -2)) {
    const std::string name = OwnName();
    DrawControlText(0, NameLeft(FLeft, name), NameY, 0, TalkWhite, 0, NameWrap, PageLineHeight, name, true);
  } else {
    DrawControlText(0, NameX, NameY, 0, TalkWhite, 0, NameWrap, PageLineHeight, SpeakerName, true);
  }
  // The clamp keeps the index inside the 64 pages whatever CurrentPage holds.
  const std::string& page = ChoiceMode ? Pages[0] : Pages[size_t(std::clamp(CurrentPage, 0, MaxPages - 1))];
  // The own character's lines go to the lower area, where answers show.
  const bool lower = own && !ChoiceMode;
  const int32_t textX = lower ? AnswerRects[0].Left : FLeft + 205;
  const int32_t textY = lower ? AnswerRects[0].Top : FTop + 48;
  DrawControlText(0, textX, textY, 0, TalkWhite, 0, TalkTextWrap, PageLineHeight, page, true);
  if (ChoiceMode && lastPage)
    for (int32_t i = 0; i < AnswerCount; ++i) {
      const TRect& r = AnswerRects[size_t(i)];
      const TColor565 colour = AnswerColours[size_t(i)];
      DrawControlText(0, r.Left, r.Top, 0, colour, 0, TalkTextWrap, TalkAnswerLineHeight,
                      std::to_string(i + 1) + ".", true);
      DrawControlText(0, r.Left + 18, r.Top, 0, colour, 0, TalkTextWrap, TalkAnswerLineHeight,
                      Answers[size_t(i)], true);
    }
  if (Handler.FMouseX >= FLeft && Handler.FMouseX < FLeft + FWidth && Handler.FMouseY >= FTop &&
      Handler.FMouseY < FTop + FHeight)
    Handler.FHovered = this;
  PaintChildren(Handler);
}
