#pragma once
// The sprite composer as the main form makes it: MainRole with the cache
// budgets of the lowest memory class. A composer left at no budget drops
// every set it loads and decodes each figure again on every frame.

// Makes MainRole and gives it the budgets (ApplyCacheLimits(0)).
void MakeMainRole();
