#pragma once
// The certificate print batch: every place in state 未発行 is printed, one sheet per player or
// team member, into one print job on the output device, and becomes 発行済.
#include <QString>
#include <cstdint>

// Paper code of a definition's 用紙 value (A3 8, B4 12, A4 9 in half- or full-width, upper or
// lower case); 0 for any other value.
int ShoujouPaperCode(const QString &paper);

// Sets the output device's paper from ShoujouDef.Paper; an unknown value leaves it unchanged.
void SetShoujouPaper();

// Prints every due place, then reports the sheet count (or that nothing was printed). Every
// due place becomes 発行済, also one whose sheets drew nothing, in a batch that printed nothing
// as in one that printed; a job the printer or its PDF file did not take leaves every place as
// it was.
void PrintShoujouAll();

// Prints every sheet of one place and adds them to sheetCount; sheetCount 0 opens the job. A
// sheet on which nothing would be drawn (no text, no picture that prints) takes no page and is
// not counted; a picture of it that is there but does not print is named after the batch all
// the same.
void PrintShoujou(int32_t row, int32_t place, int32_t &sheetCount);

// The print command without its window: asks for the printer (landscape preset) and, unless
// the dialog was cancelled, sets the paper and runs the batch. False when cancelled.
bool RunShoujouPrint();
