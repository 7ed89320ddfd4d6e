#pragma once
// Builders of server frames and packets for the connection's tests, and a
// reader of the packets the client sends.
#include <cstdint>
#include <string>
#include <vector>

// Bytes from a text of hexadecimal pairs such as "8E 63 06".
std::string Hex(const char* Pairs);
std::string Repeat(char Byte, size_t Count);

// Server frames: 0x8E 0x63 + length byte + code + body; 0xFB 0x93 + 16-bit
// length + code + body; the long first frame carries a 16-bit code seed in
// place of the code.
std::string ServerShortFrame(uint8_t Code, const std::string& Body);
std::string ServerLongFrame(uint8_t Code, const std::string& Body);
std::string ServerFirstLongFrame(uint16_t Seed, const std::string& Body);
// A packet: 16-bit length, then frame and filler scrambled as one piece.
std::string ServerPacket(const std::string& Frame, const std::string& Filler = "");

// The requests in a stream of client packets sealed at the marker place
// (Row, Column), with their codes restored; a packet that does not parse
// yields a request "?".
std::vector<std::string> ClientRequests(const std::string& Stream, int Row = 0, int Column = 0);
