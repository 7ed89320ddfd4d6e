#pragma once
// The records of the scripted-map archives (rol\Rol.mrg, Tlk.mrg, Sce.mrg)
// for tests, fuzz seeds and sample data.
#include <cstdint>
#include <string>

// 8 bytes: row, column, uint16 template, side, three bytes that are not read.
std::string MapRoleRecord(uint8_t Row, uint8_t Col, uint16_t Template, uint8_t Side);
// 8 bytes: uint16 speaker template, int32 text id, two bytes that are not read.
std::string TalkLineRecord(uint16_t Speaker, int32_t TextId);
// 12 bytes: the name as a length byte and 10 bytes (cut to 10), then the slot.
// LengthByte, when not negative, is stored in place of the true length.
std::string SceneRecordBytes(const std::string& Name, uint8_t Slot, int32_t LengthByte = -1);
