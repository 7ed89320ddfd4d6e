#pragma once
// The light of a self-created art is four light pieces played one after
// another with a sound. The light builder (scene mode 11) lets the player
// drag pieces from two rows of tiles into four slots; the light choice
// window is the strip of buttons below it: the sound, a preview, the tile
// pages, finish and cancel. Modes: 1 a general art being created, 2 a joint
// technique being created, 3 a new light for an own self-created art.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "ui/wb_menu.h"

class Twb_Mem8bit;
class Twb_MrgFile;
class TDorv_WugonPop;
enum class TSceneMode : uint8_t;

// The tile pages P and the sounds S offered to a created art of Level: 8
// pages and 30 sounds up to level 34, one page and ten sounds more every 5
// levels, at most 18 pages and 120 sounds.
void LightLimitsForLevel(int32_t Level, int32_t& Pages, int32_t& Sounds);

class TDorv_BuildLight {
public:
  enum : uint8_t { GeneralMode = 1, JointMode = 2, ModifyMode = 3 };
  static constexpr int32_t TileCount = 16;
  static constexpr int32_t FrameCount = 6;
  static constexpr int32_t PieceSize = 80;

  // Opens "pic\DorvGame4.mrg" (kept open) and loads the background, the
  // title and the tiles of lights 1 to 16.
  TDorv_BuildLight();
  ~TDorv_BuildLight();
  TDorv_BuildLight(const TDorv_BuildLight&) = delete;
  TDorv_BuildLight& operator=(const TDorv_BuildLight&) = delete;

  std::unique_ptr<Twb_Mem8bit> FTitle, FBackground;
  std::unique_ptr<Twb_Mem8bit> FSlotPictures[4];
  int32_t FSlots[4] = {};  // light numbers, 0 empty
  std::unique_ptr<Twb_Mem8bit> FTiles[TileCount];
  std::unique_ptr<Twb_Mem8bit> FDragPicture;
  std::unique_ptr<Twb_MrgFile> FArchive;
  uint8_t FDragFrame = 0;
  uint32_t FFrameTime = 0;
  int32_t FFirstLight = 1;
  int32_t FDragX = 0, FDragY = 0;
  uint16_t FRefArt = 0;  // mode 3: the art whose light is changed
  uint16_t FRefLevel = 0;
  uint16_t FSkillLevel = 0;
  std::string FArtName;
  uint16_t FArtLevel = 0;
  int32_t FPage = 1, FPages = 8, FSounds = 30;
  uint8_t FWeaponSkill = 0;
  uint8_t FMode = GeneralMode;
  uint16_t FPartnerRefArt = 0;

  // The created art's level (mode 3: the own level of the art), then the
  // pages and sounds it is offered.
  void ComputeLimits();
  // 0.025 x the weapon's basic skill + 0.025 x 基本内功 + 0.45 x the
  // reference art's level, to the nearest integer (halves to even).
  uint16_t CreatedArtLevel() const;
  // Mode 3 for the art the command menu holds as the one to modify.
  void StartModify();

  // The scene's picture of mode 11, and its texts (the page) over it.
  void Draw();
  void DrawTexts();
  void Tick();
  void MouseDown(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void MouseUp(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y);

  // The entry Name into Picture; false, Picture kept, when it cannot be read.
  bool LoadEntry(std::unique_ptr<Twb_Mem8bit>& Picture, const std::string& Name);
  void LoadTiles();
  void LoadSlot(int32_t Slot);

  // Screen positions of a tile (1-16) and a slot (1-4).
  static TPoint TilePos(int32_t Tile);
  static TPoint SlotPos(int32_t Slot);
  // The tile (1-16) or slot (1-4) under a screen point, 0 none.
  static int32_t TileAt(int32_t X, int32_t Y);
  static int32_t SlotAt(int32_t X, int32_t Y);
  bool SlotsFull() const;
};
// Exists while the light is chosen (scene mode 11).
extern std::unique_ptr<TDorv_BuildLight> BuildLight;

class TDorv_LightForm : public Twb_Form {
public:
  // At (0, 380), 800 x 120, with its buttons and its sound list; remembers
  // the scene mode.
  TDorv_LightForm();
  ~TDorv_LightForm() override;

  TSceneMode FSavedMode;
  Twb_Button* FCancelButton = nullptr;
  int32_t FSoundFieldPicture = -1, FTileFramePicture = -1;
  std::unique_ptr<TDorv_WugonPop> FSoundPop;
  std::string FSoundRowText;
  // The tile the builder drags (1-16), 0 none.
  int32_t FDraggedTile = 0;
  // The offered sound numbers as decimal texts, kept sorted as text.
  std::vector<std::string> FSoundNumbers;
  std::string FSoundName;
  uint16_t FSoundNumber = 0;

  // Restores the scene mode and frees the window and its list; LightForm
  // lets go at once.
  void Close();
  void FillSoundList();
  void ChooseSound(int32_t Row);
  void DrawTileMark(int32_t Tile);
  void ShowSoundList();
  void ListenClick();
  void PreviewClick();
  void ScrollUpClick();
  void ScrollDownClick();
  void FinishClick();
  void AnswerFinish(bool OK);
  void CancelClick();

  // Presses and releases on the strip itself do nothing.
  void MouseDown(uint8_t, int32_t, int32_t) override {}
  void MouseUp(uint8_t, int32_t, int32_t) override {}
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TDorv_LightForm> LightForm;

// Makes and registers the light choice window and makes the builder, which
// the caller then gives its art.
TDorv_BuildLight& OpenLightBuilder();
// Ends both: the window closed, the builder freed.
void CloseLightBuilder();

// The four-character label of sound number 1-120 (light_sound_labels.def);
// empty for any other number.
std::string LightSoundLabel(int32_t Number);
