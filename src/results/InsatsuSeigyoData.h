#pragma once
// Print-control data: defaults and the results file's section 【印刷制御データ】.
#include "platform/FileService.h"

#include <QString>

void InitInsatsuSeigyo();

// Reads the section's lines (the reader positioned after its header line) and returns the line
// that ended it: the next line starting with "【", or ".eof." at the end of the file.
QString ReadInsatsuSeigyoData(platform::LineReader &in);
