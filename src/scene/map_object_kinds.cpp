/*
 * Holds one vector of rows sorted by Order and walks it for each pass of the map view. Register
 * settles the calling order, so a pass goes from front to back and skips the callbacks a row left
 * empty. TickMode, DrawMode, EditorEnded and Rule stop at the first row that answers, while the
 * passes built on Each visit every row. A callback must not register a row, because the insertion
 * can move the vector that is being walked.
 */
#include "scene/map_object_kinds.h"

#include <algorithm>

#include "platform/errors.h"

TMapObjectKinds& MapObjectKinds() {
  static TMapObjectKinds table;
  return table;
}

void TMapObjectKinds::Register(TMapObjectKind Kind) {
  // Checked before the insertion, so a refused row leaves the table unchanged.
  if (Registered(Kind.Name)) throw Exception("map object kind " + Kind.Name + " registered twice");
  // Rows of one order keep their registration order.
  const auto after = std::upper_bound(FKinds.begin(), FKinds.end(), Kind,
                                      [](const TMapObjectKind& A, const TMapObjectKind& B) { return A.Order < B.Order; });
  // The search gives the first row with a greater Order: with rows of 10, 10 and 30, a new 10 goes
  // in at index 2, behind its equals.
  FKinds.insert(after, std::move(Kind));
}

bool TMapObjectKinds::Registered(const std::string& Name) const {
  return std::any_of(FKinds.begin(), FKinds.end(), [&](const TMapObjectKind& K) { return K.Name == Name; });
}

template <class Fn>
void TMapObjectKinds::Each(Fn&& Step) const {
  for (const TMapObjectKind& kind : FKinds) Step(kind);
}

void TMapObjectKinds::Tick(TMapTickPlace Place) const {
  Each([Place](const TMapObjectKind& K) {
    if (K.TickPlace == Place && K.Tick) K.Tick();
  });
}

bool TMapObjectKinds::TickMode(TSceneMode Mode) const {
  // A row without an OwnMode never matches. A match returns true even when the row has no
  // ModeTick, and a later row with the same mode is not reached.
  for (const TMapObjectKind& kind : FKinds)
    if (kind.OwnMode == Mode) {
      if (kind.ModeTick) kind.ModeTick();
      return true;
    }
  return false;
}

bool TMapObjectKinds::DrawMode(TSceneMode Mode) const {
  for (const TMapObjectKind& kind : FKinds)
    if (kind.OwnMode == Mode) {
      if (kind.ModeDraw) kind.ModeDraw();
      return true;
    }
  return false;
}

void TMapObjectKinds::CollectGround(Twb_MapCtrl& Map) const {
  Each([&Map](const TMapObjectKind& K) {
    if (K.CollectGround) K.CollectGround(Map);
  });
}

void TMapObjectKinds::CollectScene(Twb_MapCtrl& Map) const {
  Each([&Map](const TMapObjectKind& K) {
    if (K.CollectScene) K.CollectScene(Map);
  });
}

void TMapObjectKinds::MapOverlay(Twb_MapCtrl& Map) const {
  Each([&Map](const TMapObjectKind& K) {
    if (K.MapOverlay) K.MapOverlay(Map);
  });
}

void TMapObjectKinds::GroundEffects(Twb_MapCtrl& Map) const {
  Each([&Map](const TMapObjectKind& K) {
    if (K.GroundEffects) K.GroundEffects(Map);
  });
}

void TMapObjectKinds::SceneEffects(Twb_MapCtrl& Map) const {
  Each([&Map](const TMapObjectKind& K) {
    if (K.SceneEffects) K.SceneEffects(Map);
  });
}

void TMapObjectKinds::DeckEffects(Twb_MapCtrl& Map) const {
  Each([&Map](const TMapObjectKind& K) {
    if (K.DeckEffects) K.DeckEffects(Map);
  });
}

// Rows after the first one that reports true are not asked; with no such callback registered the
// answer is false.
bool TMapObjectKinds::EditorEnded() const {
  for (const TMapObjectKind& kind : FKinds)
    if (kind.EditorEnded && kind.EditorEnded()) return true;
  return false;
}

void TMapObjectKinds::DrawEditor() const {
  Each([](const TMapObjectKind& K) {
    if (K.DrawEditor) K.DrawEditor();
  });
}

void TMapObjectKinds::Overlay(int32_t ViewLeft, int32_t ViewTop) const {
  Each([=](const TMapObjectKind& K) {
    if (K.Overlay) K.Overlay(ViewLeft, ViewTop);
  });
}

// An empty result from one row passes the object on to the next, so when two kinds know an object
// the one earlier in calling order decides.
std::optional<TMapDrawRule> TMapObjectKinds::Rule(TMapObject* Object) const {
  for (const TMapObjectKind& kind : FKinds)
    if (kind.Rule)
      if (std::optional<TMapDrawRule> rule = kind.Rule(Object)) return rule;
  return std::nullopt;
}

std::vector<std::string> TMapObjectKinds::List() const {
  std::vector<std::string> lines;
  // A missing owner is written as "-", so that the line still has its second field.
  for (const TMapObjectKind& kind : FKinds) lines.push_back(kind.Name + " " + (kind.Owner.empty() ? "-" : kind.Owner));
  return lines;
}
