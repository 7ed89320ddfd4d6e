#include "scene/TVW_Scene.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "battle/DZ_Fight_Unit.h"
#include "engine/wb_file.h"
#include "frame/wb_controlform.h"
#include "scene/housing_maps.h"
#include "platform/errors.h"
#include "platform/record_bytes.h"
#include "role/wb_role_type.h"
#include "scene/game_input.h"
#include "scene/B_Weather.h"
#include "scene/wb_scene.h"
#include "ui/wb_menu_controls.h"
#include "world/wb_man.h"

std::unique_ptr<TVW_SceneHandle> SceneHandle;

namespace {

const char* const DataFileNames[12] = {
    "dat\\WSG.dat",  "dat\\WSG2.dat", "dat\\WSG3.dat", "dat\\WSG4.dat",  "dat\\WSG5.dat",  "dat\\WSG6.dat",
    "dat\\WSG7.dat", "dat\\WSG8.dat", "dat\\WSG9.dat", "dat\\WSG10.dat", "dat\\WSG11.dat", "dat\\WSG99.dat"};

constexpr int32_t FirstFootprintAppearance = 41378, LastFootprintAppearance = 41390;

// The column ranges of the eight footprint rows of the large NPCs.
constexpr int32_t FootprintLo[8] = {-6, -6, -7, -7, -8, -6, -4, -1};
constexpr int32_t FootprintHi[8] = {5, 5, 5, 6, 7, 5, 3, 0};

// One step of the free-spot search: which coordinate changes and its new
// offset in cells from the start, for round R.
void ProbeStep(int32_t S, int32_t& PX, int32_t& PY, int32_t X, int32_t Y) {
  const int32_t r = S / 8, c = SceneCellSize;
  switch (S % 8) {
    case 0: PX = X - c; break;
    case 1: PY = Y - (2 * r + 1) * c; break;
    case 2: PX = X + (2 * r + 1) * c; break;
    case 3: PX = X + (2 * r + 2) * c; break;
    case 4: PY = Y + (2 * r + 1) * c; break;
    case 5: PY = Y + (2 * r + 2) * c; break;
    case 6: PX = X - (2 * r + 1) * c; break;
    default: PX = X - (2 * r + 2) * c; break;
  }
}

// A text of decimal digits (one leading '-' allowed) that fits an int32.
bool ReadDecimal(const std::string& Text, int32_t& Value) {
  if (Text.empty() || Text.size() > 11) return false;
  size_t k = Text[0] == '-' ? 1 : 0;
  if (k == Text.size()) return false;
  int64_t v = 0;
  for (; k < Text.size(); ++k) {
    if (Text[k] < '0' || Text[k] > '9') return false;
    v = v * 10 + (Text[k] - '0');
  }
  if (Text[0] == '-') v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  Value = int32_t(v);
  return true;
}

std::string ShortStringText(RecordReader& R) {
  TShortString<50> slot;
  R.Str(slot);
  return slot.Text();
}

}  // namespace

// A scene record read and checked in full before anything of it is kept.
struct TSceneRecordRead {
  std::string GroundName;
  uint16_t Width = 0, Height = 0, Rows = 0, Cols = 0;
  std::vector<uint8_t> Packed;  // Rows x (Cols div 8 + 1)
  std::array<uint16_t, 4> Counts{};
  struct Element {
    uint16_t Interval, Width, Height, X, Y, Spare;
    int16_t SortRow;
    uint8_t AnimMode, FrameCount, FootWidth, FootHeight;
    std::string Name;
  };
  std::vector<Element> Elements;
  struct Field {
    int16_t X1, Y1, X2, Y2;
    int32_t CellCount;
    size_t CellsAt;  // offset of its cells in the entry
  };
  std::vector<Field> Fields;
};

namespace {

// Raises EReadError for a record cut short or beyond the grid's limits.
TSceneRecordRead ParseSceneRecord(const std::string& Bytes) {
  RecordReader r(Bytes);
  TSceneRecordRead rec;
  rec.GroundName = ShortStringText(r);
  rec.Width = r.U16();
  rec.Height = r.U16();
  rec.Rows = r.U16();
  rec.Cols = r.U16();
  if (rec.Rows > SceneMaxRows || rec.Cols > SceneMaxCols) throw EReadError("scene grid too large");
  const size_t rowBytes = size_t(rec.Cols / 8) + 1;
  rec.Packed.resize(size_t(rec.Rows) * rowBytes);
  r.Bytes(rec.Packed.data(), rec.Packed.size());
  for (uint16_t& n : rec.Counts) {
    n = r.U16();
    if (n > SceneLayerSlots) throw EReadError("too many scene elements");
  }
  for (uint16_t n : rec.Counts)
    for (uint16_t k = 0; k < n; ++k) {
      TSceneRecordRead::Element e;
      e.Interval = r.U16();
      e.Name = ShortStringText(r);
      e.Width = r.U16();
      e.Height = r.U16();
      e.X = r.U16();
      e.Y = r.U16();
      e.Spare = r.U16();
      e.SortRow = r.I16();
      e.AnimMode = r.U8();
      e.FrameCount = r.U8();
      e.FootWidth = r.U8();
      e.FootHeight = r.U8();
      r.Skip(size_t(e.FootWidth) * e.FootHeight);  // the footprint mask is not used
      rec.Elements.push_back(std::move(e));
    }
  r.Skip(1);
  const uint8_t fields = r.U8();
  if (fields > SceneMaxBattleFields) throw EReadError("too many battle fields");
  for (uint8_t f = 0; f < fields; ++f) {
    TSceneRecordRead::Field field;
    field.X1 = r.I16();
    field.Y1 = r.I16();
    field.X2 = r.I16();
    field.Y2 = r.I16();
    field.CellCount = r.U8();
    if (field.CellCount > SceneMaxFieldCells) throw EReadError("battle field too large");
    field.CellsAt = r.Position();
    r.Skip(size_t(field.CellCount) * size_t(field.CellCount) * 4);
    rec.Fields.push_back(field);
  }
  return rec;
}

}  // namespace

TVW_SceneHandle::TVW_SceneHandle()
    : FBlocks(SceneGridSide), FPackedBlocks(SceneGridSide), FBattleFields(SceneMaxBattleFields) {
  // The scene pictures and tables are archives the world does without: a
  // missing or spoiled one leaves its scenes and pictures out.
  // The shared picture archives are this object's: a constructor that fails
  // takes them with it, as the destructor would.
  try {
    for (size_t k = 0; k < ScenePicArchives.size(); ++k)
      ScenePicArchives[k] = Twb_MrgFile::OpenOptional("pic\\Scene" + std::to_string(k + 2) + ".mrg");
    FGround = std::make_unique<TGroundHandle>();
    for (size_t k = 0; k < FDataFiles.size(); ++k) FDataFiles[k] = Twb_MrgFile::OpenOptional(DataFileNames[k]);
    for (auto& layer : FElements)
      for (auto& e : layer) e = std::make_unique<TElmHandle>(this);
  } catch (...) {
    for (auto& archive : ScenePicArchives) archive.reset();
    throw;
  }
  for (auto& row : FBlocks) row.fill(0);
  for (auto& row : FPackedBlocks) row.fill(0);
}

TVW_SceneHandle::~TVW_SceneHandle() {
  for (auto& archive : ScenePicArchives) archive.reset();
}

void TVW_SceneHandle::MapSceneNumber(int32_t& SceneNumber) {
  struct TRun {
    int32_t First, Last, Result;
  };
  static constexpr TRun Runs[] = {
#define SCENE_ALIAS(first, last, result) {first, last, result},
#define SCENE_ALIAS_FILLER(first, last, result) {first, last, result},
#include "scene/scene_aliases.def"
#undef SCENE_ALIAS
#undef SCENE_ALIAS_FILLER
  };
  const TRun* run = std::upper_bound(std::begin(Runs), std::end(Runs), SceneNumber,
                                     [](int32_t n, const TRun& r) { return n < r.First; });
  if (run == std::begin(Runs)) return;
  --run;
  if (SceneNumber <= run->Last) SceneNumber = run->Result;
}

void TVW_SceneHandle::ApplyForcedWeather() {
  const Twb_Man* own = OwnMan();
  const uint16_t map = own ? own->NowMap : 0;
  if (!SceneCtrl) return;
  Twb_SceneCtrl& scene = *SceneCtrl;
  if (map >= 10804 && map <= 10852 && OwnRole && OwnRoleCompareItemCount(60547, 0, 1)) {
    scene.FWeatherRestore = scene.FWeatherSeason ? 1 : 2;
    if (!WeatherManager) WeatherManager = std::make_unique<TB_WeatherManager>();
    scene.FWeatherSeason = 1;
    WeatherManager->SetWeather(1, 3);
  } else if (scene.FWeatherRestore != 0) {
    scene.FWeatherSeason = scene.FWeatherRestore == 1 ? 1 : 0;
    UpdateMapWeather(map);
    scene.FWeatherRestore = 0;
  }
}

void TVW_SceneHandle::LoadScene(const std::string& Name) {
  std::string name = Name;
  if (!name.empty() && name[0] == 'g') {
    // Without a battle state there is nothing to compare: the name stays.
    if (DZ_Fight && !(DZ_Fight->FBattleKind == 3 && DZ_Fight->FMapId >= 5609 && DZ_Fight->FMapId <= 5708)) {
      if (name == "g11314")
        name = "g11311";
      else if (name == "g11311")
        name = "g11314";
    }
  } else {
    int32_t number = 0;
    if (ReadDecimal(name, number)) {
      MapSceneNumber(number);
      name = std::to_string(number);
    }
  }
  if (!DZ_Fight) ApplyForcedWeather();
  if (ControlForm) ControlForm->FEventMarks.fill(false);
  // The loaded scene's name is kept padded: names shorter than four
  // characters never equal it and are read again on every request.
  if (name == FSceneName) return;
  const std::string padded = name.size() < 4 ? std::string(4 - name.size(), '0') + name : name;
  // Read and checked before the elements are reset, so a missing or
  // damaged record leaves the shown scene whole.
  std::string bytes;
  if (!ReadRecordBytes(padded, bytes)) return;
  TSceneRecordRead rec;
  try {
    rec = ParseSceneRecord(bytes);
  } catch (const Exception&) {
    return;
  }
  ResetElements();
  CommitRecord(rec, bytes, padded);
  FGround->LoadGround(FGroundName);
  FSceneLoaded = true;
  ApplyPostLoadRules();
}

bool TVW_SceneHandle::ReadRecordBytes(const std::string& Padded, std::string& Bytes) const {
  for (size_t k = FDataFiles.size(); k-- > 0;) {
    Twb_MrgFile& archive = *FDataFiles[k];
    const int32_t index = archive.IndexOf(Padded);
    if (index < 0) continue;
    Bytes.assign(size_t(std::max(archive.GetSize(index), 0)), '\0');
    try {
      archive.ReadAt(index, Bytes.data(), int32_t(Bytes.size()), 0);
    } catch (const Exception&) {
      return false;
    }
    return true;
  }
  return false;
}

void TVW_SceneHandle::CommitRecord(const TSceneRecordRead& rec, const std::string& bytes,
                                   const std::string& Padded) {
  FSceneName = Padded;
  FGroundName = rec.GroundName;
  FSceneWidth = rec.Width;
  FSceneHeight = rec.Height;
  FRows = rec.Rows;
  FCols = rec.Cols;
  const size_t rowBytes = size_t(FCols / 8) + 1;
  for (size_t row = 0; row < FRows; ++row)
    std::copy_n(rec.Packed.begin() + ptrdiff_t(row * rowBytes), rowBytes, FPackedBlocks[row].begin());
  UnpackBlocks();
  // Elements that name the same picture share one decode of it: every
  // element starts from the empty picture ResetElements left. One entry per
  // distinct name, so at most the record's element count.
  std::unordered_map<std::string, const TElmHandle*> loaded;
  size_t next = 0;
  for (size_t layer = 0; layer < 4; ++layer) {
    FElementCount[layer] = rec.Counts[layer];
    for (size_t k = 0; k < rec.Counts[layer]; ++k) {
      const TSceneRecordRead::Element& in = rec.Elements[next++];
      TElmHandle& e = *FElements[layer][k];
      e.FInterval = in.Interval;
      e.FName = in.Name;
      e.FWidth = in.Width;
      e.FHeight = in.Height;
      e.FX = in.X;
      e.FY = in.Y;
      e.FSpare = in.Spare;
      e.FSortRow = in.SortRow;
      e.FAnimMode = in.AnimMode;
      e.FFrameCount = in.FrameCount;
      e.FFootWidth = in.FootWidth;
      e.FFootHeight = in.FootHeight;
      const auto [first, isNew] = loaded.emplace(e.FName, &e);
      if (isNew)
        e.LoadPicture(e.FName);
      else
        e.SharePicture(*first->second);
    }
  }
  ResetBattleFields();
  FBattleFieldCount = int32_t(rec.Fields.size());
  for (size_t f = 0; f < rec.Fields.size(); ++f) {
    const TSceneRecordRead::Field& in = rec.Fields[f];
    TSceneBattleField& field = FBattleFields[f];
    field.X1 = in.X1;
    field.Y1 = in.Y1;
    field.X2 = in.X2;
    field.Y2 = in.Y2;
    field.CellCount = in.CellCount;
    const uint8_t* cells = reinterpret_cast<const uint8_t*>(bytes.data()) + in.CellsAt;
    for (int32_t j = 0; j < in.CellCount; ++j)
      for (int32_t k = 0; k < in.CellCount; ++k, cells += 4)
        std::copy_n(cells, 4, field.Cells[j][k]);
  }
}

void TVW_SceneHandle::UnpackBlocks() {
  for (size_t r = 0; r < FRows; ++r)
    for (size_t c = 0; c < FCols; ++c) FBlocks[r][c] = (FPackedBlocks[r][c / 8] >> (c % 8)) & 1;
}

void TVW_SceneHandle::ResetElements() {
  for (auto& layer : FElements)
    for (auto& e : layer) {
      e->FVisibility = 0;
      e->ClearPicture();
    }
}

void TVW_SceneHandle::ResetBattleFields() {
  FBattleFieldCount = 0;
  for (TSceneBattleField& field : FBattleFields) {
    field.X1 = field.Y1 = field.X2 = field.Y2 = 0;
    for (int32_t j = 0; j < field.CellCount; ++j)
      for (int32_t k = 0; k < field.CellCount; ++k) {
        uint8_t* cell = field.Cells[j][k];
        cell[0] = cell[1] = cell[2] = 0;
        cell[3] = 1;
      }
  }
}

bool TVW_SceneHandle::IsCellBlocked(int32_t Row, int32_t Col) const {
  if (Row < 0 || Row > int32_t(FRows) - 1 || Col < 0 || Col > int32_t(FCols) - 1) return true;
  return FBlocks[size_t(Row)][size_t(Col)] == 1;
}

void TVW_SceneHandle::FindFreeSpot(int32_t& X, int32_t& Y) const {
  if (X < 0 || X >= int32_t(FSceneWidth) - 1) X = 200;
  if (Y < 0 || Y >= int32_t(FSceneHeight) - 1) Y = 200;
  if (!IsCellBlocked(Y / SceneCellSize, X / SceneCellSize)) return;
  int32_t px = X, py = Y;
  // Each round s div 8 = r probes within 2r + 2 cells of the start; once a
  // whole round lies outside the grid no later one can come back in, and
  // the point stays as step 1 left it.
  const int32_t reach = std::max<int32_t>(FRows, FCols) + 2;
  for (int32_t s = 0; s / 8 <= reach; ++s) {
    ProbeStep(s, px, py, X, Y);
    if (!IsCellBlocked(py / SceneCellSize, px / SceneCellSize)) {
      X = px;
      Y = py;
      return;
    }
  }
}

int32_t TVW_SceneHandle::NearestBattleField(int32_t X, int32_t Y) const {
  int32_t best = 100000, result = 0;
  for (int32_t i = 0; i < FBattleFieldCount; ++i) {
    const TSceneBattleField& f = FBattleFields[size_t(i)];
    const int32_t d = std::abs(X - f.X1) + std::abs(Y - f.Y1);
    if (d <= best) {
      best = d;
      result = i;
    }
  }
  return result;
}

void TVW_SceneHandle::StampFootprint(uint16_t Appearance, uint16_t X, uint16_t Y) {
  if (Appearance < FirstFootprintAppearance || Appearance > LastFootprintAppearance) return;
  const int32_t c0 = X / SceneCellSize, r0 = Y / SceneCellSize;
  for (int32_t i = 0; i < 8; ++i) {
    const int32_t row = r0 + i;
    if (row >= SceneGridSide) break;
    for (int32_t col = std::max(c0 + FootprintLo[i], 0); col <= c0 + FootprintHi[i] && col < SceneGridSide; ++col)
      FBlocks[size_t(row)][size_t(col)] = 1;
  }
}

void TVW_SceneHandle::BlockStatueCells(int32_t Picture, int32_t X, int32_t Y) {
  // Values no picture number or map point can take mark nothing.
  if (Picture < 0 || Picture > 0xFFFF || X < 0 || X > 0xFFFF || Y < 0 || Y > 0xFFFF) return;
  StampFootprint(uint16_t(Picture), uint16_t(X), uint16_t(Y));
}

bool TVW_SceneHandle::IsWithinBox(uint8_t Range, int32_t X, int32_t Y, int32_t OriginX, int32_t OriginY) const {
  if (!HousingMaps().GuardianSpriteDrawn()) return false;
  const int32_t dx = X - OriginX, dy = Y - OriginY;
  return dx >= 0 && dx <= Range && dy >= 0 && dy <= Range;
}
