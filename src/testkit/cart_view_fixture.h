#pragma once
// The cart manager of the carriages and ferries for the core's tests that
// ask about the own vehicle's inside view through the vehicle state travel
// installs.

// The cart manager, its inside view not shown.
void PutCartManager();
// The own vehicle's inside view shown or left.
void SetCartInsideView(bool Shown);
// The cart manager freed.
void FreeCartManager();
