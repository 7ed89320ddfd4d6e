#pragma once
// What `hoxclient --list-handlers` prints: the receive table, the sub-code
// tables below it and the two service tables, as composed by every folder's
// registration, one line per number (or run of numbers with one handler):
// the table, the number, the name, the owning folder, built or placeholder.
// Each table ends with its count of built numbers and of placeholders.
#include <string>

class ReceiveTable;
struct ServiceTables;

// The listing of the given tables.
std::string ListHandlers(const ReceiveTable& Receive, const ServiceTables& Services);
// The listing of the tables the running client composes.
std::string ListAllHandlers();
