#pragma once
// The cursor tools: a feature that arms a cursor shape for a target pick
// (the work tool, the compounding tool, the snowman, the cannon, the sea
// departure, ...) registers the tool of that shape here at start. The cursor
// manager routes a pick of the shape to the tool and, on a right press,
// cancels it so the tool lets go of what it holds. Adding a tool is one
// registration in its owner's folder.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TCursorTool {
  std::string Name;  // listed by --list-handlers
  // A left press with the shape at the map point; true when the pick ends
  // there, false when the cursor's common tail (the target cleared, shape
  // 0, the shortcut slot refreshed) follows. Empty: the cursor's own
  // handling of the shape.
  std::function<bool(int32_t MapX, int32_t MapY)> Pick;
  // A right press with the shape: the tool lets go of what it holds.
  std::function<void()> Cancel;
};

class TCursorTools {
public:
  // Shapes First to Last take Tool; a shape that has a tool already is an
  // error.
  void Register(int32_t First, int32_t Last, TCursorTool Tool);
  void Register(int32_t Shape, TCursorTool Tool) { Register(Shape, Shape, std::move(Tool)); }
  // The tool of Shape; null when none is registered.
  const TCursorTool* Find(int32_t Shape) const;
  // "shape name" lines in shape order.
  std::vector<std::string> List() const;
  void Clear() { FTools.clear(); }

private:
  struct TEntry {
    int32_t Shape;
    TCursorTool Tool;
  };
  std::vector<TEntry> FTools;  // in shape order; filled by code, never by data
};

// The one table of the program.
TCursorTools& CursorTools();
