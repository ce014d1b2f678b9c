#pragma once
// Certificate definitions (賞状*.cfg in the program folder): the list of definitions and the
// parse of the selected one into ShoujouDef (shared/dModShoujou.h).
#include <QString>
#include <cstdint>

// Rebuilds ShoujouDefList and ShoujouDefCount from BasePath: every 賞状*.cfg whose first line is
// "* トワレカシステム", in name order, with its display name from line 2. A file that is there but
// cannot be read is named in a message and left out.
void EnumShoujouCfg();

// Loads the listed definition whose display name is Taikai.Shoujou. False when none has that
// name (ShoujouDef and the trim words keep what they held) or when its file cannot be read
// (reported with a message). The variables the definition loaded before set get back the values
// they held before it, so a definition loads alike whichever was loaded before it.
bool LoadShoujouCfg();

// Numeric field i of the line being parsed, expanded as a template first; 0 when missing or
// not numeric.
float GetCfgNum(int32_t i);

// Text field i of the line being parsed, unchanged; "" when missing.
QString GetCfgStr(int32_t i);
