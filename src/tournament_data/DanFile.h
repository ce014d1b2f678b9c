#pragma once
// Team-match detail file ("dan" companion of the tournament file).
void ReadDanFile();
