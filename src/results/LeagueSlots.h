#pragma once
// League slots rebuilt from the draw numbers, and the finalist places taken from the blocks.
#include <cstdint>

// Places the entries of one event (shumoku >= 0) or of every event into the slots of their
// preliminary-league blocks by draw number. Slots that no entry claims hold -1.
void AssignLeagueSlots(int32_t shumoku);

// Fills the finalist places of one event or every event (shumoku < 0) from one block or every
// block (block < 0) whose qualifying slot has finished its matches.
void SetKesshouShinshutsusha(int32_t shumoku, int32_t block);
