#pragma once
// The print job and every printed mark, in millimetres on the print device. One job at a time;
// its state is module state in shared/dModPrint.h. The program installs the device once.
#include "platform/picture/Picture.h"
#include "shared/dModPrint.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace platform {
class PrintDevice;
}

// The device every job draws on (the program's printer or PDF, or a recorder in tests). With a
// device the end of the program abandons its open job first.
void SetPrintDevice(platform::PrintDevice *device);

// Drops the open job unsent: a PDF is not written, a printer job is cancelled where the print
// service allows it.
void AbandonInsatsu();

// --- job and drawing state ---
void InsatsuStart();
void InsatsuOpen();
void NewPage();
void InsatsuEnd();
void PrintBlank(const QString &s);
void SetColor(int16_t r, int16_t g, int16_t b);
void SetFont(const QString &name);
void SetLineWidth(float mm);

// --- text ---
// Draws text one character at a time from (x, y), the top-left of the first cell: full-width
// characters advance by pitch, half-width ones by half of it; blanks are not drawn.
void PrintString(float x, float y, float height, float width, float pitch, const QString &text);
void SetMojiSize(float height, float width);
void SelectMojiFont();
void PrintGaiji(int32_t index, float x, float y, float height, float width);
void TextOutMoji(float x, float y, const QString &s);
void InitLogFont(TypLogFont &lf);
// Millimetres to device pixels, halves to the even neighbour.
int32_t MmToPixels(float mm);

// --- placement ---
void PrintMoji(float x, float y, float height, float width, float pitch, float right,
               const QString &text, const QString &unused = QString());
void PrintMojiCenter(float x, float y, float height, float width, float pitch, const QString &text);
void PrintMojiItem(const TypMojiItem &item);
void PrintMojiBlock(const TypMojiBlock &block);

// --- pictures, lines, rectangles ---
// A file of this job that is there but could not be printed; each is named once after the job,
// with `why` (a few words) after its name.
void NoteUnprintedFile(const QString &path, const QString &why = {});
// Names the files in one message, as a job names those it could not print: for a run that
// opened no job. Nothing when the list is empty.
void ReportUnprintedFiles(const QStringList &paths);
// The few words that say why a picture file did not print; empty for none.
QString PictureFaultWords(platform::PictureFault fault);

// What PrintImage makes of a picture file: a name of nothing or a file that is not there is
// skipped in silence; one that is there prints when the output device reads a picture from its
// header, and is otherwise named after the job. path, when given, receives the file as
// PrintImage opens and names it.
// why, when given, receives the words that say why an unprintable one does not print.
enum class ImageFile { Absent, Prints, Unprintable };
ImageFile CheckImageFile(const QString &file, QString *path = nullptr, QString *why = nullptr);

// The picture file fitted into the box, keeping its aspect. A missing or unreadable file is
// skipped.
void PrintImage(float x, float y, float w, float h, const QString &file, int16_t grey = -1);
void PrintLine(float x1, float y1, float x2, float y2);
void PrintRect(float x1, float y1, float x2, float y2, bool fill = false);
