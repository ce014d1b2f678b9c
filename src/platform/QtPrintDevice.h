#pragma once
// The print device on a Qt paint device: a printer of the system's print service, a PDF file or
// an image, with one font mapping and one set of origin rules. The origin is the top-left of the
// printable area on a printer, the corner of the paper in a PDF, the corner of the image (the
// paper, at the image's resolution) on an image.
#include "platform/PrintDevice.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>
#include <QTransform>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

class QPagedPaintDevice;

namespace platform {

class QtPrintDevice : public PrintDevice {
public:
  // The system's default printer.
  QtPrintDevice();
  // A PDF file. It is written under a temporary name in its folder and takes its name only
  // when the document ends normally.
  explicit QtPrintDevice(const QString &pdfFile);
  // A device the caller keeps: a QPrinter, a QPdfWriter or a QImage. On an image every page is
  // drawn on the one image: a new page hands the finished one to the page handler, then starts
  // again on white.
  explicit QtPrintDevice(QPaintDevice *target);
  ~QtPrintDevice() override;
  QtPrintDevice(const QtPrintDevice &) = delete;
  QtPrintDevice &operator=(const QtPrintDevice &) = delete;

  // The printer, for the print-setup dialog; null when the device paints on no printer.
  QPrinter *printer() { return printer_; }

  // Receives every finished page of an image device (at a new page and at the end).
  void SetPageHandler(std::function<void(const QImage &)> handler) {
    pageHandler_ = std::move(handler);
  }

  void SetPaperSize(int code) override;
  int PaperSize() const override { return paper_; }
  void SetOrientation(int orientation) override;
  int Orientation() const override { return orientation_; }
  void SetCopies(int copies) override;
  int Copies() const override;

  bool BeginDocument() override;
  bool DocumentOpen() const override { return painter_.isActive(); }
  void NewPage() override;
  bool EndDocument() override;
  void AbandonDocument() override;

  float PixelsPerMM() const override;
  void PrintBlank(const QString &s) override;
  void SetForeColor(int32_t rgb) override;
  void SetDrawWidth(int32_t pixels) override;
  void SelectFont(const DeviceFont &font) override;
  void TextOut(int32_t x, int32_t y, const QString &text) override;
  void Line(float x1, float y1, float x2, float y2) override;
  QSizeF PictureSize(const QString &file) override;
  bool PaintPicture(const QString &file, float x, float y, float w, float h) override;
  QString OutputFile() const override;
  QStringList FontNames() const override;

  // The installed family that stands for a Windows face name ("@" and all).
  static QString MapFaceName(const QString &face);

private:
  // A selected font with what drawing in it needs, made once for the device.
  struct Face {
    QFont font;
    QRawFont raw;       // the font's own glyphs (no fallback), for glyph runs
    double em = 1;      // character height in pixels
    double stretch = 1; // horizontal scale of the glyphs
    double ascent = 0;  // baseline below the top of the cell
    double emTop = 0.88;
    bool vertical = false;
    std::optional<QFontMetricsF> metrics;
    QHash<quint32, quint32> forms; // vertical forms, for a vertical face
    // What a character needs: its glyph in the font (0 when the font lacks it), whether it is
    // full-width, and its own advance.
    struct Char {
      quint32 glyph;
      bool wide;
      double advance;
    };
    struct Chars {
      QHash<char32_t, Char> all;
      std::array<std::pair<char32_t, Char>, 256> recent; // by the character's last bits
      Chars() { recent.fill({char32_t(-1), Char{0, false, 0}}); }
    };
    // Shared by the faces of one font in every width.
    std::shared_ptr<Chars> chars;
  };
  // Characters waiting to be drawn as one glyph run: of one font and pen, upright on one
  // baseline or turned in their cell. Positions are in the frame of the run's transform.
  struct Run {
    const Face *face = nullptr;
    QColor color;
    int32_t width = 1;
    bool turned = false;
    double y = 0;
    QTransform frame;
    QList<quint32> glyphs;
    QList<QPointF> positions;
  };

  Face &MakeFace(const DeviceFont &f);
  const Face &CurrentFace();
  Face::Char CharOf(const Face &face, char32_t c);
  void EnsurePen(const QColor &color, int32_t width);
  void UseFace(const Face &face);
  void Flush();
  void AddGlyph(const Face &face, bool turned, double y, const QTransform &at, QPointF origin,
                quint32 glyph);
  void DrawChar(const Face &face, double x, double y, char32_t c);
  void DrawUpright(const Face &face, QPointF at, const QString &text);
  void DrawTurned(const Face &face, QPointF cell, char32_t c);
  double EmTop(const QFont &font, const QRawFont &raw);
  struct HeldPicture {
    QString file;
    QSizeF printed;
    QImage image;
    PictureFault fault; // why it is null
  };
  const HeldPicture &Picture(const QString &file, QSizeF printedMM);
  QPagedPaintDevice *Paged() const;
  bool PrinterToFile() const;
  bool FinishFile(bool keep);
  void StartPageOnImage();
  void StartDrawingState();
  void ForgetDocument();
  void ForgetPictures();
  void SetFrame(const QTransform &frame);
  void RestorePrinterOrigin();

  std::unique_ptr<QPrinter> ownPrinter_;
  QPaintDevice *target_ = nullptr;
  QPrinter *printer_ = nullptr; // the target when it is a printer
  QImage *image_ = nullptr;     // the target when it is an image
  QPainter painter_;
  QString pdfTarget_; // the file a PDF document takes when it ends normally
  QString pdfTemp_;   // the file it is written to meanwhile
  // The printer's own origin while a document goes to a file, given back when it is done.
  struct PrinterOrigin {
    bool fullPage = false;
    QMarginsF margins;
    QPageLayout::Unit units = QPageLayout::Millimeter;
  };
  std::optional<PrinterOrigin> printerOrigin_;
  std::function<void(const QImage &)> pageHandler_;
  int paper_ = kPaperA4;
  int orientation_ = kPortrait;
  int copies_ = 1;
  QColor color_{Qt::black};
  int32_t drawWidth_ = 1;
  // What the painter holds, so that it is set only when it changes.
  bool penSet_ = false;
  QColor penColor_;
  int32_t penWidth_ = 0;
  const void *painterChars_ = nullptr; // the font on the painter, by its characters' table
  QTransform frame_;                   // the painter's world transform
  // Fonts made so far, by what was asked for; the selected one.
  std::map<std::tuple<int32_t, int32_t, int32_t, QString>, std::unique_ptr<Face>> faces_;
  DeviceFont selected_;
  Face *current_ = nullptr;
  std::array<std::pair<DeviceFont, Face *>, 8> recentFaces_{}; // the fonts selected last
  std::unique_ptr<Face> defaultFace_; // for text drawn before any font is selected
  QHash<QString, QString> families_;  // face name to installed family
  QHash<QString, QHash<quint32, quint32>> vertCache_;
  QHash<QString, double> emTopCache_;
  Run run_;
  // The pictures read, each at the largest size it was printed, the last read last, and the last
  // picture size asked for; they go with the document, so that the next job reads the files as
  // they are then.
  std::vector<HeldPicture> pictures_;
  QString sizeFile_;
  QSize pictureSize_;
  PictureFault sizeFault_ = PictureFault::None;
};

} // namespace platform
