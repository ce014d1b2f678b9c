#pragma once
// What the print-control targets share: the sample program folder as the print-control program
// needs it, a tournament opened the way its start-up opens one, and the window's print options
// taken from the input.
#include <QString>
#include <cstdint>

namespace fuzz {

// Copies the sample configuration, text templates, composite characters, user file, the suite's
// main program and the spreadsheet templates into the program folder.
void CopyProgramFolder();

// Installs the participant-reference resolver and the template expander, reads the configuration
// and the layout defaults as the print-control start-up does, then opens DataDir() + taiName with
// its results. An end of the program propagates.
void OpenTournament(const QString &taiName);

// The window's print options (numbering, club order, abbreviations, kana, font, bilingual) from
// the bits of one byte.
void SetPrintOptions(uint8_t bits);

} // namespace fuzz
