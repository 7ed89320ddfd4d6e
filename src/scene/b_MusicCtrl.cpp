/*
 * Runs a modal music picker that previews pieces at once but changes the stored choice only
 * through OK. A press goes from MouseDown through the cell rectangles to SelectItem, which starts
 * the piece. ConfirmClick hands a fixed piece to the confirm dialog, whose callback ConfirmAnswer
 * writes MusicChoiceSet and MusicChoiceName. RestoreAndClose reads these two globals to pick what
 * to play, so they have to be written before it runs.
 */
#include "scene/b_MusicCtrl.h"

#include "engine/SarnSound.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_dialogs.h"

const char* const MusicCategoryTitles[MusicCategoryCount] = {
    "《江湖路》",           "《勇闯海波浪》",     "《松涛聚青岚》", "《天涯任我行》",
    "《风起云涌震九州》", "《石破天惊憾武林》", "《预设值》"};
const char* const MusicCategoryNames[MusicCategoryCount] = {"scene1", "sea",   "bak001", "scene2",
                                                            "fight3", "fight", ""};

bool MusicChoiceSet = false;
std::string MusicChoiceName;
std::unique_ptr<TB_SetBackMusicForm> SetBackMusicForm;

namespace {
// The default's piece name is empty, so the code compares with this index and plays the scene's
// piece instead of using the name.
constexpr int32_t DefaultCategory = MusicCategoryCount - 1;

// The right and bottom edges are excluded: a cell at 370 with width 150 takes x from 370 to 519.
bool InCell(const TB_Str& Cell, int32_t X, int32_t Y) {
  return X >= Cell.Left && X < Cell.Left + Cell.Width && Y >= Cell.Top && Y < Cell.Top + Cell.Height;
}

// When the scene has no piece, PlayMusic is not called, so nothing replaces the preview here.
void PlaySceneMusic() {
  const std::string piece = SceneMusicPiece(SceneCtrl ? SceneCtrl->FMusicKind : 0);
  if (!piece.empty()) PlayMusic(piece);
}

Twb_Button* AddPictureButton(Twb_Form& Window, const char* Picture, int32_t Left, int32_t Top,
                             int32_t Width, int32_t Height) {
  auto* button = new Twb_Button(&Window);
  button->SetBounds(Left, Top, Width, Height);
  button->FPicture = MenuPictureNumber(Picture);
  return button;
}
}  // namespace

TB_SetBackMusicForm::TB_SetBackMusicForm() {
  SetLeft(300);
  SetTop(80);
  SetWidth(295);
  SetHeight(326);
  FPicture = MenuPictureNumber("Cwugon2");
  Title = GB("请选择音乐类别");

  CloseButton = AddPictureButton(*this, "cls002", 268, 12, 16, 16);
  CloseButton->SetCursor(9);
  CloseButton->OnMouseDown = [this] { RestoreAndClose(); };
  // Cells hold screen positions fixed here, after the window's own position is set, because they
  // are compared directly with the mouse. Cell 2 starts at y 80 + 75 + 50 = 205, and the 5 pixels
  // between cells select nothing.
  for (int32_t i = 0; i < MusicCategoryCount; ++i)
    Items[i] = {GB(MusicCategoryTitles[i]), FLeft + 70, FTop + 75 + 25 * i, 150, 20};
  OKButton = AddPictureButton(*this, "yes001", 50, 260, 48, 20);
  OKButton->OnMouseDown = [this] { ConfirmClick(); };
  CancelButton = AddPictureButton(*this, "yes002", 190, 260, 48, 20);
  CancelButton->OnMouseDown = [this] { RestoreAndClose(); };
}

void TB_SetBackMusicForm::Open() {
  if (SetBackMusicForm) return;
  SetBackMusicForm = std::make_unique<TB_SetBackMusicForm>();
  if (MenuHandler) MenuHandler->AddForm(SetBackMusicForm.get());
}

void TB_SetBackMusicForm::Activate() {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

// Emptying the pointer first lets Open make a new window even before the old one is freed.
void TB_SetBackMusicForm::Close() {
  if (!SetBackMusicForm) return;
  // Close runs from the window's own buttons: the window goes at the next
  // flush, not while its handler is on the stack.
  TB_SetBackMusicForm* window = SetBackMusicForm.release();
  if (!MenuHandler) {
    delete window;
    return;
  }
  MenuHandler->SetModal(false, window);
  MenuHandler->DisposeForm(window);
}

void TB_SetBackMusicForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  if (BackSurface && ChineseRenderer)
    ChineseRenderer->DrawTextLarge(FLeft + 60, FTop + 40, 0, 0x0540, 0, 200, 20, Title,
                                   *BackSurface, true);
}

void TB_SetBackMusicForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (BackSurface && ChineseRenderer)
    for (const TB_Str& cell : Items) {
      const bool hovered = InCell(cell, Handler.FMouseX, Handler.FMouseY);
      ChineseRenderer->DrawText(cell.Left, cell.Top, 0, hovered ? 0x0841 : 0x001F,
                                hovered ? 0x07E0 : 0, 200, 20, cell.Text, *BackSurface, true);
    }
  // Set before the children are painted, so a button under the mouse can take the hover from the
  // window.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TB_SetBackMusicForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  for (int32_t i = 0; i < MusicCategoryCount; ++i)
    if (InCell(Items[i], X, Y)) {
      SelectItem(i);
      return;
    }
}

void TB_SetBackMusicForm::SelectItem(int32_t Index) {
  Selected = Index;
  if (Index >= 0 && Index < DefaultCategory)
    PlayMusic(MusicCategoryNames[Index]);
  else if (Index == DefaultCategory)
    PlaySceneMusic();
}

void TB_SetBackMusicForm::ConfirmClick() {
  if (Selected >= 0 && Selected < DefaultCategory) {
    if (!OKCancelForm) return;
    // The callback captures this window, so it must not run after the window is freed. The
    // category travels as the tag.
    OKCancelForm->ShowConfirm(
        Selected, GB("现在选择的是") + GB(MusicCategoryTitles[Selected]),
        [this](bool OK, int32_t Tag) { ConfirmAnswer(OK, Tag); }, TDialogOwner(*this));
    return;
  }
  // Cleared first, since RestoreAndClose would otherwise play the earlier choice again.
  MusicChoiceSet = false;
  RestoreAndClose();
}

void TB_SetBackMusicForm::ConfirmAnswer(bool OK, int32_t Tag) {
  MusicChoiceSet = OK;
  if (OK && Tag >= 0 && Tag < MusicCategoryCount) {
    MusicChoiceName = std::string(MusicCategoryNames[Tag]).substr(0, 20);
    Close();  // the previewed piece plays on
    return;
  }
  RestoreAndClose();
}

void TB_SetBackMusicForm::RestoreAndClose() {
  if (MusicChoiceSet)
    PlayMusic(MusicChoiceName);
  else
    PlaySceneMusic();
  // Close comes last: without a menu handler it deletes this window at once, so no member may be
  // used afterwards.
  Close();
}
