/*
 * Turns plain field structs into the bytes of scene records. FreeScene sets the name and sizes,
 * SampleBattleScene lays battle fields on top of that, and BuildSceneRecord writes the result;
 * FreeSceneArchive packs one free scene per map. The order of writes in BuildSceneRecord is the
 * format itself, so a field added, moved or resized shifts all that follows it.
 */
#include "testkit/scene_writer.h"

#include "platform/record_bytes.h"
#include "testkit/mrg_writer.h"

const std::vector<int32_t> FixtureSceneMaps = {1, 9, 66, 1201, 1299, 21000};

std::string FreeSceneArchive(const std::vector<int32_t>& Maps) {
  MrgWriter w;
  for (const int32_t map : Maps) {
    std::string name = std::to_string(map);
    // Entry names have at least four digits: map 9 becomes "0009", while 21000 stays as it is.
    if (name.size() < 4) name.insert(0, 4 - name.size(), '0');
    w.Add(name, BuildSceneRecord(FreeScene(name, 350, 343)));
  }
  return w.Build();
}

SceneRecordFields SampleBattleScene(const std::string& GroundName) {
  SceneRecordFields f = FreeScene(GroundName, 60, 80);
  f.Fields.resize(6);
  SceneBattleFieldFields& field = f.Fields[5];
  field.X2 = 700;
  field.Y2 = 380;
  field.CellCount = 13;
  field.Cells.assign(13 * 13, {1, 0, 0, 1});
  // Row-major, with Y as the outer index: cell(9, 8) is entry 8 * 13 + 9 = 113.
  const auto cell = [&](int32_t X, int32_t Y) -> std::array<uint8_t, 4>& { return field.Cells[size_t(Y * 13 + X)]; };
  cell(3, 3)[1] = 1;
  for (int32_t y : {8, 9, 10}) cell(9, y)[1] = 2;
  cell(1, 1)[2] = 1;
  cell(11, 11)[2] = 1;
  return f;
}

// A multiple of eight still gets a further byte: 80 columns take 11 bytes, 343 take 43.
size_t ScenePackedRowSize(uint16_t Cols) { return size_t(Cols / 8) + 1; }

SceneRecordFields FreeScene(const std::string& GroundName, uint16_t Rows, uint16_t Cols) {
  SceneRecordFields f;
  f.GroundName = GroundName;
  f.Rows = Rows;
  f.Cols = Cols;
  // The product must fit 16 bits: 3276 columns give 65520, one more wraps round.
  f.Width = uint16_t(Cols * 20);
  f.Height = uint16_t(Rows * 20);
  return f;
}

std::string BuildSceneRecord(const SceneRecordFields& F) {
  std::string out;
  RecordWriter w(out);
  TShortString<50> ground;
  ground.Assign(F.GroundName);
  w.Str(ground);
  w.U16(F.Width);
  w.U16(F.Height);
  w.U16(F.Rows);
  w.U16(F.Cols);
  const size_t rowBytes = ScenePackedRowSize(F.Cols);
  std::string bits(size_t(F.Rows) * rowBytes, '\0');
  // The lowest bit is the first column, so column 10 is bit 2 of byte 1. Pairs off the grid are
  // skipped, as they would index outside the bitmap.
  for (const auto& [row, col] : F.Blocked)
    if (row >= 0 && row < F.Rows && col >= 0 && col < F.Cols)
      bits[size_t(row) * rowBytes + size_t(col / 8)] |= char(1 << (col % 8));
  out += bits;
  // All four counts precede the first element. An override changes only the number; the elements
  // written stay those in Layers.
  for (size_t layer = 0; layer < 4; ++layer)
    w.U16(F.Counts ? (*F.Counts)[layer] : uint16_t(F.Layers[layer].size()));
  for (const auto& layer : F.Layers)
    for (const SceneElementFields& e : layer) {
      w.U16(e.Interval);
      TShortString<50> name;
      name.Assign(e.Name);
      w.Str(name);
      w.U16(e.Width);
      w.U16(e.Height);
      w.U16(e.X);
      w.U16(e.Y);
      w.U16(e.Spare);
      w.I16(e.SortRow);
      w.U8(e.AnimMode);
      w.U8(e.FrameCount);
      w.U8(e.FootWidth);
      w.U8(e.FootHeight);
      out.append(size_t(e.FootWidth) * e.FootHeight, '\1');
    }
  w.U8(0);  // the unused byte after the elements
  w.U8(F.FieldCount ? *F.FieldCount : uint8_t(F.Fields.size()));
  for (const SceneBattleFieldFields& f : F.Fields) {
    w.I16(f.X1);
    w.I16(f.Y1);
    w.I16(f.X2);
    w.I16(f.Y2);
    w.U8(f.CellCount);
    // CellCount rules the length, not Cells: surplus cells are dropped and missing ones become
    // four zero bytes.
    for (size_t k = 0; k < size_t(f.CellCount) * f.CellCount; ++k) {
      const std::array<uint8_t, 4> cell = k < f.Cells.size() ? f.Cells[k] : std::array<uint8_t, 4>{};
      w.Bytes(cell.data(), 4);
    }
  }
  return out;
}
