#pragma once
// A printed PDF read back with poppler's tools, and the files a test keeps in the build folder.
#include <QString>
#include <QStringList>

namespace pdf_text {

// The standard output of a program, or an empty text when it does not finish within a minute.
QString RunTool(const QString &program, const QStringList &args);

// The text without any white space, so that words match wherever pdftotext breaks the lines.
QString Squeezed(QString s);

// How pdftotext orders the words: in reading order, or as they stand on the page (-layout).
enum class Layout { Reading, Physical };

// The words of a whole PDF, or of page `page` only (counted from 1), without white space.
QString PdfText(const QString &pdf, Layout layout, int page = 0);

// The number of pages pdfinfo counts, or -1.
int PdfPages(const QString &pdf);

// A file beside the test program, where a printed PDF stays for a look.
QString BuildFile(const QString &name);

} // namespace pdf_text
