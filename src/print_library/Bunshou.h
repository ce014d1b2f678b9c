#pragma once
// The text-template file: named texts offered for the text placements of the layout.
#include <QString>

// Clears the template table (Bunshou) and, when `file` (relative to BasePath) is named and
// exists, reads its templates; a file that is there but cannot be read is said. A line beginning
// 文章名＝ (also 文章名=) opens a template; the lines after it, up to the next such line, are
// its text.
void ReadBunshouFile(const QString &file);
