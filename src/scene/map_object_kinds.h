#pragma once
// The kinds of map object a folder adds to the map view: what the scene asks
// of each kind while it ticks the map modes, fills and walks the map
// control's draw list, draws the effects and the overlay, and labels the
// object under the mouse. The owner registers a row in its
// RegisterMapObjects; the scene calls the rows of each pass by Order (then
// registration) at its place among the scene's own steps, and presses go through
// the objects themselves (TMapObject::MapPress).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TMapObject;
class Twb_MapCtrl;
enum class TSceneMode : uint8_t;

// Which scene modes the draw-list walk draws an object in.
enum TModeSet : unsigned {
  OnGround = 1u << 0,  // mode 0, the map ground
  OnScene = 1u << 1,   // mode 1, a scene map
  OnLayout = 1u << 2,  // modes 6 and 8, the building grids
  GroundAndScene = OnGround | OnScene,
  AllMaps = OnGround | OnScene | OnLayout,
};

// What the map view does with an object of a kind.
struct TMapDrawRule {
  unsigned Modes = 0;             // where the draw-list walk draws it
  bool Drawn = true;              // whether it is drawn there now
  bool DeferredWithCtrl = false;  // with Ctrl held, drawn after the walk (its hit test wins)
  bool Named = false;             // its label in the everyone's-name pass
  bool Labelled = false;          // its label when under the mouse
};

// The places of the map modes' tick among the scene's own managers.
enum class TMapTickPlace : uint8_t {
  AfterHunters,         // after the creatures, before the high-level skill
  AfterHighLevelSkill,  // before the gold stove
  AfterGoldStove,       // before the placed item figures
};

struct TMapObjectKind {
  std::string Name;
  std::string Owner;  // the registering folder
  int32_t Order = 0;  // among the rows of every pass
  // The map modes' tick, at its place.
  TMapTickPlace TickPlace = TMapTickPlace::AfterHunters;
  std::function<void()> Tick;
  // The scene mode the kind ticks and draws by itself (its editor or
  // builder), and those two steps.
  std::optional<TSceneMode> OwnMode;
  std::function<void()> ModeTick, ModeDraw;
  // The open map's draw list, after the ground things; a scene map's,
  // after the placed item figures.
  std::function<void(Twb_MapCtrl&)> CollectGround, CollectScene;
  // After the on-top passes: of the open map, of a scene map.
  std::function<void(Twb_MapCtrl&)> GroundEffects, SceneEffects;
  // The end of the own ship's deck scene.
  std::function<void(Twb_MapCtrl&)> DeckEffects;
  // The sea zone editor: whether editing ended (nothing more is drawn), and
  // its own marks over the standing objects.
  std::function<bool()> EditorEnded;
  std::function<void()> DrawEditor;
  // The map control's overlay passes, after the wish lights' texts.
  std::function<void(Twb_MapCtrl&)> MapOverlay;
  // Over the composed frame, unshaded by the light map (view origin).
  std::function<void(int32_t, int32_t)> Overlay;
  // The rule of an object of the kind, none for another object.
  std::function<std::optional<TMapDrawRule>(TMapObject*)> Rule;
};

class TMapObjectKinds {
public:
  // A kind's name registered twice is an error (Exception).
  void Register(TMapObjectKind Kind);
  bool Registered(const std::string& Name) const;

  void Tick(TMapTickPlace Place) const;
  // The scene mode's own tick or draw; false when no kind owns the mode.
  bool TickMode(TSceneMode Mode) const;
  bool DrawMode(TSceneMode Mode) const;
  void CollectGround(Twb_MapCtrl& Map) const;
  void CollectScene(Twb_MapCtrl& Map) const;
  void MapOverlay(Twb_MapCtrl& Map) const;
  void GroundEffects(Twb_MapCtrl& Map) const;
  void SceneEffects(Twb_MapCtrl& Map) const;
  void DeckEffects(Twb_MapCtrl& Map) const;
  bool EditorEnded() const;
  void DrawEditor() const;
  void Overlay(int32_t ViewLeft, int32_t ViewTop) const;
  // The first row's rule for the object, none when no kind knows it.
  std::optional<TMapDrawRule> Rule(TMapObject* Object) const;

  // "name owner", one a row, in calling order.
  std::vector<std::string> List() const;

private:
  template <class Fn>
  void Each(Fn&& Step) const;

  std::vector<TMapObjectKind> FKinds;  // kept in calling order
};

// The table the client composes.
TMapObjectKinds& MapObjectKinds();
