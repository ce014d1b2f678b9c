#pragma once
// Furigana file ("kan" companion of the tournament file).
void ReadKanaFile();
