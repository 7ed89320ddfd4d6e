#pragma once
// Where the map object kinds come together: each owner's folder registers
// its own kinds, and RegisterAllMapObjects calls them once at start
// (InstallGameSeams), in the order the map view draws them.
class TMapObjectKinds;

void RegisterAllMapObjects(TMapObjectKinds& Kinds);
// The client's kinds into MapObjectKinds(), once (later calls do nothing).
void InstallMapObjectKinds();

namespace Travel { void RegisterMapObjects(TMapObjectKinds& Kinds); }  // src/travel
namespace Events { void RegisterMapObjects(TMapObjectKinds& Kinds); }  // src/events
