#pragma once
// The fourteen page texts printed at the head and foot of layout pages and team sheets
// (PageMoji in shared/dModPrint.h).

// Fills the default page texts when none are set (PageMojiCount 0 or less).
void InitBunshouItem();
