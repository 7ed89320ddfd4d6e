/*
 * Turns the move-map file into a list of places. Load decodes the records one by one into a local
 * list, converts the names and then replaces FPlaces in one move. The record reader and writer go
 * through the same fields in the same order, so they must change together.
 */
#include "shell/tables/plugin_common.h"

#include "platform/files.h"
#include "shell/tables/table_file.h"
#include "text/ChineseCharactersConvert.h"

std::unique_ptr<TPlugIn_Common> PlugInCommon;

// The fields must fill the record exactly: 1 + 4 + 256 + 4 + 4 + 4 + 141 = 414.
void ReadMoveMapPlace(const uint8_t* bytes, TMoveMapPlace& Rec) {
  RecordReader r(bytes, MoveMapPlaceSize);
  Rec.Kind = r.U8();
  Rec.Index = r.I32();
  r.Str(Rec.Name);
  Rec.MapNo = r.I32();
  Rec.X = r.I32();
  Rec.Y = r.I32();
  r.Bytes(Rec.Carried273, sizeof Rec.Carried273);
}

void WriteMoveMapPlace(const TMoveMapPlace& Rec, std::string& Out) {
  RecordWriter w(Out);
  w.U8(Rec.Kind);
  w.I32(Rec.Index);
  w.Str(Rec.Name);
  w.I32(Rec.MapNo);
  w.I32(Rec.X);
  w.I32(Rec.Y);
  w.Bytes(Rec.Carried273, sizeof Rec.Carried273);
}

bool TPlugIn_Common::Load(const std::string& FileName) {
  if (!Files::FileExists(FileName)) {
    ShowDisplayMessage("PlugIn_MoveMap.dat Not Found");
    return true;
  }
  std::vector<TMoveMapPlace> places;
  ReadCountedRecords(FileName, MoveMapPlaceSize, [&places](const uint8_t* bytes, int) {
    places.emplace_back();
    ReadMoveMapPlace(bytes, places.back());
  });
  for (TMoveMapPlace& place : places) place.Name.Assign(ToDisplayText(place.Name.Text()));
  FPlaces = std::move(places);
  return true;
}
