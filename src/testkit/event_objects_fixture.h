#pragma once
// `EventObjects`: a map's event objects read from map-object archives the
// test writes into a data folder of its own; `Object` is a record of one.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "scene/Mirt_EventClass.h"
#include "scene/Mirt_EventObj.h"
#include "testkit/data_folder.h"
#include "testkit/map_objects_writer.h"

class EventObjects : public ::testing::Test {
protected:
  EventObjects() { Files::ForceDirectories(DataFolder + "pic"); }
  ~EventObjects() override {
    MirtObjArray.reset();
    EventPack.reset();
  }
  static MapObjectFields Object(uint16_t Slot, uint8_t Type, uint16_t Id, int32_t X = 3, int32_t Y = 4) {
    MapObjectFields o;
    o.Slot = Slot;
    o.ObjType = Type;
    o.Id = Id;
    o.X = X;
    o.Y = Y;
    o.Name = "n" + std::to_string(Slot);
    return o;
  }
  void Write(const std::string& Archive, const std::string& Entry, const std::string& Bytes) {
    WriteMapObjectsEntry(Archive, Entry, Bytes);
  }
  // A fresh object table, which opens the archives as they are now.
  void Load(int32_t Map) {
    MirtObjArray.reset();
    MirtObjArray = std::make_unique<TMirt_objArray>();
    MirtObjArray->LoadMap(Map);
  }
  ScopedDataFolder Data;
};
