#pragma once
// Placed world objects of the current scene: campfires with their grill, the
// wish tree, sand castles, work areas and stall places. The server announces,
// changes and removes them; the manager keeps up to 2500 of them, loads the
// pictures of each object family on first use, steps their animations,
// registers them for depth-sorted drawing, answers whether a point or a
// ground cell is taken, and turns clicks on them into requests.
//
// The manager (ItemNpc.cpp) holds the objects, their pictures and the
// message readers; the per-kind rules of campfires, the tree and castles are
// in ItemNpc_kinds.cpp, those of work areas and stall places in
// ItemNpc_work.cpp.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "ui/map_object.h"

class Twb_MemSur;
class Twb_Mem8bit;

// The object kinds (TDorv_ItemNpc::Kind) and their picture families.
enum : uint8_t {
  CampfireKind = 1,
  WishTreeKind = 3,
  SnowmanKind = 4,
  SandCastleKind = 6,
  WorkAreaKind = 21,
  StallKind = 22,
};

class TDorv_ItemNpc : public TMapObject {
public:
  // The constructor defaults of the kind.
  explicit TDorv_ItemNpc(uint8_t Kind = 0);

  int32_t Id = 0;  // owner's player id, map number (tree) or area id
  int32_t Left = 0, Top = 0;          // drawing origin, map pixels
  int32_t AnchorX = 0, AnchorY = 0;   // ground point: visibility and depth
  int32_t SignX = 0, SignY = 0;       // stall places: sign point
  uint32_t LastFrameTick = 0, LastSecondTick = 0;
  uint8_t FloatAge = 0;               // castles: age of the floating number
  uint16_t FrameA = 0, FrameB = 0;
  uint8_t FramesA = 0, FramesB = 0;   // FramesB: castles' effect step counter
  uint16_t Interval = 0;              // ms between animation steps
  uint8_t Kind = 0;
  // Campfire: grill picture 1-5, 255 none; castle: sub-kind 1-3; work area:
  // picture sub-kind; stall: style 1-10.
  uint8_t SubKind = 0;
  // Campfire: fire size 0-2, 255 none; castle: percent built; work area:
  // work kind 1 logging, 2 fishing, 3 mining, 4 farming; stall: state.
  uint8_t Value = 0;
  uint8_t Variant = 0;                // campfire glow 1-4; castle stage 1-6
  TRect FrameRectA{}, FrameRectB{};
  uint8_t Effect = 0;                 // castles: the completion effect plays
  std::string Caption;                // castle: organisation; work area: item name
  int16_t Seconds = 0;                // wish tree: seconds lit (300+ dark)
  int16_t Change = 0;                 // castle: last signed value change
  struct TCell {
    int16_t Column = 0, Row = 0;
  };
  // Work areas: origins of the blocked 5 x 2 cell blocks; unset ones stay at
  // (0, 0) and still take part in the cell test.
  TCell Cells[3];
  uint8_t OffsetRow = 0;
  std::array<std::string, 5> Adverts;  // stall advert lines
  uint8_t AdvertCount = 0, AdvertIndex = 0;
  uint32_t AdvertTick = 0;
  uint16_t AdvertColour = 0xF800;
  std::string OwnerName;
  int32_t OwnerId = 0;                // work areas
  int32_t Workers[4] = {};            // work areas: authorised players

  // Per-frame animation step, by kind.
  void Tick();
  // First drawing pass (pictures with hit test) and second pass (texts and
  // effects), by kind.
  void Draw(int32_t CameraX, int32_t CameraY);
  void DrawOverlay(int32_t CameraX, int32_t CameraY);
  // The text beside the hovered object, with the map control's camera.
  void DrawHoverText();
  // A press on the hovered object.
  void Click();
  // The grill cursor's click on a campfire.
  void ApplyGrill();

  // Lightens the scene's light map with glow pair GlowKind (1-4) centred on
  // a screen point; only on the own character's map.
  void DrawGlow(int32_t GlowKind, int32_t X, int32_t Y);
  // Adds SourceRect of Picture onto the screen surface at (X, Y), kept
  // inside 800 x 490.
  static void BlendEffect(const Twb_MemSur& Picture, int32_t X, int32_t Y, TRect SourceRect);
  // Copies Picture onto the screen surface at (X, Y), clipped to 800 x 600.
  static void BlitLight(const Twb_MemSur& Picture, int32_t X, int32_t Y);
  void DrawTreeLights(int32_t CameraX, int32_t CameraY);
  void DrawValueText(int32_t CameraX, int32_t CameraY);
  void DrawStallAdverts(int32_t CameraX, int32_t CameraY);

  // The map's interface.
  void MapPress(int32_t, int32_t) override { Click(); }
  void PaintOnMap(int32_t ViewLeft, int32_t ViewTop) override { Draw(ViewLeft, ViewTop); }
  void PaintLabel() override { DrawHoverText(); }
  bool IsPlacedWorldObject() const override { return true; }

private:
  void TickCampfire(uint32_t Now);
  void TickWishTree(uint32_t Now);
  void TickSandCastle(uint32_t Now);
  void TickWorkArea(uint32_t Now);
  void DrawCampfire(int32_t CameraX, int32_t CameraY);
  void DrawWishTree(int32_t CameraX, int32_t CameraY);
  void DrawSandCastle(int32_t CameraX, int32_t CameraY);
  void DrawWorkArea(int32_t CameraX, int32_t CameraY);
  void DrawStall(int32_t CameraX, int32_t CameraY);
  void ClickCampfire();
  void ClickWorkArea();
  // Draws picture P (nothing when absent) with hit test at the object's
  // point (X, Y), through SourceRect when given.
  void DrawPicture(int32_t P, int32_t CameraX, int32_t CameraY, int32_t X, int32_t Y,
                   const TRect* SourceRect, bool HitTest);
};

// The pictures of the five families, by index.
namespace ItemNpcPics {
enum : int32_t {
  Grill = 0,          // 5: "gempty", "gother", "gfish", "gchick", "gpig"
  Fire = 5,           // 3: "bfire", "mfire", "sfire"
  Tree = 8,           // "XMasTree"
  Snowman = 9,        // 5: "snowpm1".."snowpm5"
  Light = 14,         // 39: "TL01".."TL39"
  CastleBase = 53,    // "ksand00"
  Castle = 54,        // 18: "ksand" sub-kind 1-3, picture 1-6
  CastleEffect = 72,  // 3: KongFu "012", KongFu6 "374", KongFu "014"
  Ore = 75,           // 3: "sun", "moon", "star"
  TreeArea = 78,      // 6: "rTree1", "rTree2", "yTree1", "yTree2", "bTree1", "bTree2"
  Fish = 84,          // 3: "yfish", "rfish", "bfish"
  Seed = 87,          // 3: "rSeed", "ySeed", "bSeed"
  Vendor = 90,        // 10: "Vendor01".."Vendor10"
  Goods = 100,        // 10: "goods11".."goods20"
  Sign = 110,         // "Vendor22"
  Count = 111,
};
}  // namespace ItemNpcPics

class TDorv_ItemNpcManager {
public:
  static constexpr int32_t Capacity = 2500;
  TDorv_ItemNpcManager();
  ~TDorv_ItemNpcManager();
  TDorv_ItemNpcManager(const TDorv_ItemNpcManager&) = delete;
  TDorv_ItemNpcManager& operator=(const TDorv_ItemNpcManager&) = delete;

  std::array<std::unique_ptr<TDorv_ItemNpc>, Capacity> Items;
  int32_t Count = 0;
  int32_t HighWater = 0;  // one past the highest slot in use
  std::array<std::unique_ptr<Twb_Mem8bit>, ItemNpcPics::Count> Pictures;
  // Wish tree: the lights of the current pattern (decimal 1-39), the chase.
  std::vector<std::string> LightList;
  uint8_t ChaseOn = 0, ChaseDir = 0;
  std::vector<uint16_t> LightX, LightY;
  int16_t WorkOffsets[6][4] = {};
  // Stall staging, copied into the next stall with adverts.
  uint8_t StageAdvertCount = 0;
  std::array<std::string, 5> StageAdverts;
  uint16_t StageColour = 0xF800;
  std::string StageOwnerName;

  // Family 1, 3, 6, 21 or 22.
  bool IsLoaded(uint8_t Family) const;
  void LoadPictures(uint8_t Family);
  // Loads the family unless it is loaded.
  void EnsureLoaded(uint8_t Family);
  const Twb_Mem8bit* Picture(int32_t Index) const;
  void Clear();

  TDorv_ItemNpc* GetItem(int32_t Index) const;
  int32_t FindFreeSlot() const;
  int32_t IndexOf(int32_t Id, uint8_t Kind) const;
  // The slot holding Object; -1 when it is not held.
  int32_t SlotOf(const TDorv_ItemNpc* Object) const;
  int32_t AddItem(int32_t Id, uint8_t Kind, int32_t X, int32_t Y, uint8_t SubKind, uint8_t Value);
  void RemoveItem(int32_t Id, uint8_t Kind);
  // Frees the object of Slot; inside Tick the free waits for the loop's end.
  void RemoveSlot(int32_t Slot);
  // OnlyKind limits the test to the placed objects of that kind; -1 tests
  // every kind with a footprint.
  bool IsPointBlocked(int32_t X, int32_t Y, int32_t OnlyKind = -1) const;
  bool IsCellTaken(int32_t Column, int32_t Row) const;
  // IsCellTaken for every cell of a window of Columns x Rows cells whose
  // first cell is (Left, Top): Taken[row x Columns + column] becomes 1 for a
  // taken cell (others are left as they are), each block marked once.
  void MarkTakenCells(int32_t Left, int32_t Top, int32_t Columns, int32_t Rows,
                      std::vector<uint8_t>& Taken) const;
  void Tick();
  void RegisterForDraw(int32_t CameraX, int32_t CameraY);

  // Campfires.
  void SetCampfireGrill(int32_t Id, uint8_t Grill);
  void SetCampfireFire(int32_t Id, uint8_t Fire);
  static bool IsGrillable(uint16_t ItemCode);
  void SendGrill(int32_t CampfireId, uint16_t ItemCode, uint16_t Durability, uint8_t Charges);
  // Records of 10 bytes: campfires (Kind 1, added once per id, grill 0 as
  // 255) or sand castles (Kind 6, every record).
  void AddObjectList(const std::string& Body, uint8_t Kind);
  // Wish tree.
  void AddWishTree(const std::string& Body);
  void ShowWish(const std::string& Body);
  void NewLightPattern();
  void StepLightChase();
  // Sand castles: sub-codes 90-95 as the characters 'Z' .. '_'.
  void HandleSandCastle(char SubCode, const std::string& Body);
  void UpdateValue(uint8_t Kind, int32_t Id, uint8_t NewValue, uint8_t Threshold);
  void SetCastleStage(int32_t Slot, uint8_t Value);
  // Work areas: 13-byte records.
  void UpdateWorkAreas(const std::string& Body);
  // Stall places.
  void AddStall(int32_t OwnerId, int32_t X, int32_t Y, uint8_t Style, uint8_t State,
                const std::string& Goods);
  void AddStallWithAdverts(int32_t OwnerId, int32_t X, int32_t Y, uint8_t Style, uint8_t State,
                           const std::string& Goods);
  int32_t CreateStallObject(int32_t OwnerId, int32_t X, int32_t Y, uint8_t Style, uint8_t State);
  // One owner's stall, its goods and marks: the plain form of RemoveStalls,
  // which the stall messages use.
  void RemoveStall(int32_t OwnerId);
  // RemoveStall for each id in turn, with the same results; the stall list
  // and the ground items are scanned once for the owners they hold, and an
  // id holding neither (most of a long list) costs a look-up, not two scans.
  void RemoveStalls(const std::vector<int32_t>& OwnerIds);

private:
  void PlaceStallGoods(int32_t OwnerId, int32_t X, int32_t Y, uint8_t Style,
                       const std::string& Goods);
  void MarkStallOwner(int32_t OwnerId, bool Face);
  uint8_t FLoaded[5] = {};  // families 1, 3, 6, 21, 22
  bool FTicking = false;
  std::vector<std::unique_ptr<TDorv_ItemNpc>> FDeferred;
};
// Null while no placed object was announced in the scene; the scene change
// clears and frees it.
extern std::unique_ptr<TDorv_ItemNpcManager> ItemNpcManager;

// The organisation name of a player by the player directory; empty when the
// player or his organisation is unknown.
std::string OrganisationNameOf(int32_t PlayerId);

// The manager, made when missing, with Family loaded (0: no family).
TDorv_ItemNpcManager& PreparedItemNpcManager(uint8_t Family);
// The scene change: every placed object and picture goes.
void FreeItemNpcManager();
