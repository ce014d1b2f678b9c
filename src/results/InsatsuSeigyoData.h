#pragma once
// Print-control data: defaults and the results file's section 【印刷制御データ】.
#include "platform/FileService.h"

#include <QString>
#include <cstdint>

// Defaults of the booklet layout: A4 portrait, margins, one empty page; then the printer's
// fonts are listed again. The score display mode and the page choice are kept.
void InitInsatsuSeigyo();

// Reads the section's lines (the reader positioned after its header line) and returns the line
// that ended it: the next line starting with "【", or ".eof." at the end of the file.
QString ReadInsatsuSeigyoData(platform::LineReader &in);

// Page-division names of a bracket region: "左", "左右", "２頁", "４頁", "８頁", "１６頁" for codes
// 0 to 5; "" for any other code.
QString GetBunkatsuName(int32_t code);

// The code of a page-division name (exact match), 0 for any other text.
int32_t GetBunkatsuCode(const QString &name);
