#pragma once
// A print device that keeps every call, for tests of what the printers draw.
#include "platform/PrintDevice.h"

#include <QList>

namespace platform {

struct PrintCall {
  QString op;        // the operation's name: "TextOut", "Font", "Line", "Picture", ...
  QList<double> n;   // its numbers, in the order of its arguments
  QString text;      // its text (TextOut, PrintBlank, face of Font, file of Picture)
  DeviceFont font;   // the font in force (TextOut) or made (Font)
  int32_t color = 0; // the colour in force
  int32_t width = 1; // the line width in force
  int page = 0;      // page of the document, from 1; 0 before a document
};

class RecordingPrintDevice : public PrintDevice {
public:
  explicit RecordingPrintDevice(float pixelsPerMM = 10.0f) : ppm_(pixelsPerMM) {}

  void SetPaperSize(int code) override;
  int PaperSize() const override { return paper_; }
  void SetOrientation(int orientation) override;
  int Orientation() const override { return orientation_; }
  void SetCopies(int copies) override;
  int Copies() const override { return copies_; }

  bool BeginDocument() override;
  bool DocumentOpen() const override { return open_; }
  void NewPage() override;
  bool EndDocument() override;
  void AbandonDocument() override;

  float PixelsPerMM() const override { return ppm_; }
  void PrintBlank(const QString &s) override;
  void SetForeColor(int32_t rgb) override;
  void SetDrawWidth(int32_t pixels) override;
  void SelectFont(const DeviceFont &font) override;
  void TextOut(int32_t x, int32_t y, const QString &text) override;
  void Line(float x1, float y1, float x2, float y2) override;
  bool PaintPicture(const QString &file, float x, float y, float w, float h) override;
  QStringList FontNames() const override { return fontNames; }
  QString OutputFile() const override { return outputFile; }

  // What the test sets up.
  QStringList fontNames;
  bool available = true; // false: BeginDocument fails as with no printer
  bool endFails = false; // true: EndDocument fails as with a file that cannot be kept
  QString outputFile;    // the file the documents go to, as a PDF device's; empty: a printer

  // What was done.
  QList<PrintCall> calls;
  int documentsSent = 0;      // documents ended (sent to the printer)
  int documentsAbandoned = 0; // documents dropped unsent
  int pages() const { return page_; }
  QList<PrintCall> Of(const QString &op) const;
  // The texts of the TextOut calls, in order.
  QStringList Texts() const;
  void Clear() { calls.clear(); }

private:
  void Record(const QString &op, QList<double> n = {}, const QString &text = {});

  float ppm_;
  int paper_ = kPaperA4;
  int orientation_ = kPortrait;
  int copies_ = 1;
  bool open_ = false;
  int page_ = 0;
  int32_t color_ = 0;
  int32_t drawWidth_ = 1;
  DeviceFont font_;
};

} // namespace platform
