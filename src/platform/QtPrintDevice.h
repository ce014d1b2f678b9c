#pragma once
// The print device on QPrinter: a printer of the system's print service, or a PDF file.
#include "platform/PrintDevice.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>
#include <memory>

namespace platform {

class QtPrintDevice : public PrintDevice {
public:
  // The system's default printer.
  QtPrintDevice();
  // A PDF file; its origin is the corner of the paper.
  explicit QtPrintDevice(const QString &pdfFile);
  ~QtPrintDevice() override;

  // The printer itself, for the print-setup dialog.
  QPrinter &printer() { return *printer_; }

  void SetPaperSize(int code) override;
  int PaperSize() const override { return paper_; }
  void SetOrientation(int orientation) override;
  int Orientation() const override { return orientation_; }
  void SetCopies(int copies) override;
  int Copies() const override;

  bool BeginDocument() override;
  bool DocumentOpen() const override { return painter_.isActive(); }
  void NewPage() override;
  void EndDocument() override;

  float PixelsPerMM() const override;
  void PrintBlank(const QString &s) override;
  void SetForeColor(int32_t rgb) override;
  void SetDrawWidth(int32_t pixels) override;
  void SelectFont(const DeviceFont &font) override;
  void TextOut(int32_t x, int32_t y, const QString &text) override;
  void Line(float x1, float y1, float x2, float y2) override;
  QSizeF PictureSize(const QString &file) override;
  void PaintPicture(const QString &file, float x, float y, float w, float h) override;
  QStringList FontNames() const override;

  // The installed family that stands for a Windows face name ("@" and all).
  static QString MapFaceName(const QString &face);

  // The glyph substitutions a face gives for vertical writing ('vert' and 'vrt2'): the glyph of
  // a character to its vertical form.
  static QHash<quint32, quint32> VerticalSubstitutions(const QRawFont &font);

private:
  void ApplyPen();
  void DrawUpright(QPointF at, const QString &text);
  void DrawTurned(QPointF cell, const QString &ch, bool verticalForm);
  const QHash<quint32, quint32> &VerticalForms();
  const QImage &Picture(const QString &file);

  std::unique_ptr<QPrinter> printer_;
  QPainter painter_;
  bool pdf_ = false;
  int paper_ = kPaperA4;
  int orientation_ = kPortrait;
  QColor color_{Qt::black};
  int32_t drawWidth_ = 1;
  QFont font_;
  bool vertical_ = false;
  double stretch_ = 1.0; // horizontal scale of the glyphs
  QHash<QString, QHash<quint32, quint32>> vertCache_;
  QString pictureFile_;
  QImage picture_;
};

} // namespace platform
