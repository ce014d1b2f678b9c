#include "platform/FileService.h"
#include "platform/QtPrintDevice.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <utility>

// The life of a document on the device: the paper, its beginning, pages and end, and the PDF
// finished under its temporary name.

namespace platform {

namespace {

int PaperCode(const QPageSize &size) {
  if (size.id() == QPageSize::A3)
    return kPaperA3;
  if (size.id() == QPageSize::JisB4)
    return kPaperB4;
  return kPaperA4;
}

// The file a PDF of this name is written to: through a link to a file, as every writer writes, so
// that the link stays and the file it names takes the document.
QString WrittenName(const QString &path) {
  const QFileInfo info(path);
  if (info.isSymLink() && info.isFile()) {
    const QString real = info.canonicalFilePath();
    if (!real.isEmpty())
      return real;
  }
  return path;
}

} // namespace

QtPrintDevice::QtPrintDevice() : ownPrinter_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  target_ = printer_ = ownPrinter_.get();
  SetPaperSize(paper_);
  SetOrientation(orientation_);
}

QtPrintDevice::QtPrintDevice(const QString &pdfFile)
    : ownPrinter_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  target_ = printer_ = ownPrinter_.get();
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(pdfFile);
  printer_->setFullPage(true);
  printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  SetPaperSize(paper_);
  SetOrientation(orientation_);
}

QtPrintDevice::QtPrintDevice(QPaintDevice *target) : target_(target) {
  printer_ = dynamic_cast<QPrinter *>(target);
  if (target && target->devType() == QInternal::Image)
    image_ = static_cast<QImage *>(target);
  // The caller's paper stays until a definition sets its own.
  if (const QPagedPaintDevice *paged = Paged()) {
    paper_ = PaperCode(paged->pageLayout().pageSize());
    orientation_ =
        paged->pageLayout().orientation() == QPageLayout::Landscape ? kLandscape : kPortrait;
  } else if (image_) {
    orientation_ = image_->width() > image_->height() ? kLandscape : kPortrait;
  }
}

QtPrintDevice::~QtPrintDevice() {
  // A document still open here was never ended: it is not a finished one.
  AbandonDocument();
}

QPagedPaintDevice *QtPrintDevice::Paged() const {
  return dynamic_cast<QPagedPaintDevice *>(target_);
}

bool QtPrintDevice::PrinterToFile() const {
  return printer_ && printer_->outputFormat() == QPrinter::PdfFormat &&
         !printer_->outputFileName().isEmpty();
}

void QtPrintDevice::SetPaperSize(int code) {
  if (painter_.isActive())
    return;
  QPageSize::PageSizeId id = QPageSize::A4;
  if (code == kPaperA3)
    id = QPageSize::A3;
  else if (code == kPaperB4)
    id = QPageSize::JisB4;
  else
    code = kPaperA4;
  paper_ = code;
  // An image is the paper itself.
  if (QPagedPaintDevice *paged = Paged())
    paged->setPageSize(QPageSize(id));
}

void QtPrintDevice::SetOrientation(int orientation) {
  if (painter_.isActive())
    return;
  orientation_ = orientation == kLandscape ? kLandscape : kPortrait;
  if (QPagedPaintDevice *paged = Paged())
    paged->setPageOrientation(orientation_ == kLandscape ? QPageLayout::Landscape
                                                         : QPageLayout::Portrait);
}

void QtPrintDevice::SetCopies(int copies) {
  copies_ = qMax(1, copies);
  if (printer_ && !painter_.isActive())
    printer_->setCopyCount(copies_);
}

int QtPrintDevice::Copies() const { return printer_ ? printer_->copyCount() : copies_; }

bool QtPrintDevice::BeginDocument() {
  if (painter_.isActive())
    return true;
  ForgetPictures();
  if (!target_)
    return false;
  if (printer_) {
    // The print dialog may have sent the job to a PDF file instead of a printer.
    const bool toFile = PrinterToFile();
    if (!toFile && (QPrinterInfo::availablePrinters().isEmpty() || !printer_->isValid()))
      return false;
    if (toFile) {
      // A file has no unprintable edge: the origin is the corner of the paper. The printer's
      // own origin comes back with the document's end, for a later job on the printer.
      const QPageLayout layout = printer_->pageLayout();
      printerOrigin_ = PrinterOrigin{printer_->fullPage(), layout.margins(), layout.units()};
      printer_->setFullPage(true);
      printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
      // Written beside the target and renamed over it only when the document ends normally.
      const QFileInfo target(WrittenName(printer_->outputFileName()));
      QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                          QStringLiteral(".XXXXXX.part"));
      temp.setAutoRemove(false);
      if (!temp.open()) {
        RestorePrinterOrigin();
        return false;
      }
      pdfTarget_ = printer_->outputFileName();
      pdfTemp_ = temp.fileName();
      temp.close();
      printer_->setOutputFileName(pdfTemp_);
    }
  } else if (auto *writer = dynamic_cast<QPdfWriter *>(target_)) {
    writer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  }
  if (!painter_.begin(target_)) {
    FinishFile(false);
    return false;
  }
  StartDrawingState();
  return true;
}

// Every document and page starts from this state, set whole: a paint engine may keep what the
// document before it left (the PDF engine its last transform) where the painter sees nothing to
// change.
void QtPrintDevice::StartDrawingState() {
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter_.setBackgroundMode(Qt::TransparentMode);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.setOpacity(1);
  painter_.setClipping(false);
  painter_.setBrush(Qt::NoBrush);
  painter_.setPen(QPen(Qt::black));
  painter_.setFont(QFont());
  painter_.setWorldTransform(QTransform());
  penSet_ = false;
  painterChars_ = nullptr;
  frame_ = QTransform();
}

void QtPrintDevice::StartPageOnImage() {
  if (pageHandler_)
    pageHandler_(*image_);
  painter_.resetTransform();
  painter_.setCompositionMode(QPainter::CompositionMode_Source);
  painter_.fillRect(image_->rect(), Qt::white);
}

void QtPrintDevice::NewPage() {
  if (!BeginDocument())
    return;
  Flush();
  if (image_)
    StartPageOnImage();
  else if (QPagedPaintDevice *paged = Paged())
    paged->newPage();
  StartDrawingState();
}

namespace {

// The PDF reached the disk whole. Qt's PDF engine does not report a write that failed (a full
// disk): a document cut short has no "%%EOF" at its end, and one with a gap has its
// cross-reference table elsewhere than where its trailer says. Synced first, so that what is
// looked at is what the disk holds.
bool PdfWrittenWhole(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly) || ::fsync(f.handle()) != 0)
    return false;
  const qint64 size = f.size();
  const qint64 tailAt = std::max<qint64>(0, size - 64);
  if (!f.seek(tailAt))
    return false;
  const QByteArray tail = f.read(size - tailAt);
  static const QByteArray eof = "\n%%EOF\n";
  static const QByteArray startxref = "startxref\n";
  const qsizetype sx = tail.lastIndexOf(startxref);
  if (!tail.endsWith(eof) || sx < 0)
    return false;
  const qsizetype from = sx + startxref.size();
  bool ok = false;
  const qint64 xref = tail.mid(from, tail.size() - eof.size() - from).toLongLong(&ok);
  return ok && xref >= 0 && xref < tailAt + sx && f.seek(xref) && f.read(5) == "xref\n";
}

} // namespace

void QtPrintDevice::RestorePrinterOrigin() {
  if (!printerOrigin_)
    return;
  const PrinterOrigin origin = *std::exchange(printerOrigin_, std::nullopt);
  printer_->setFullPage(origin.fullPage);
  printer_->setPageMargins(origin.margins, origin.units);
}

// The PDF written under its temporary name takes the target's name, or goes; false when it
// was to be kept and could not take the name.
bool QtPrintDevice::FinishFile(bool keep) {
  if (pdfTemp_.isEmpty())
    return true;
  const QString temp = std::exchange(pdfTemp_, QString());
  const QString name = std::exchange(pdfTarget_, QString());
  printer_->setOutputFileName(name);
  RestorePrinterOrigin();
  const QString target = WrittenName(name);
  if (keep && PdfWrittenWhole(temp) && IsReplaceableTarget(target)) {
    // The temporary file is private to its owner; the document gets the permissions of the file
    // it replaces, or those of a new file.
    QFile::setPermissions(temp, QFileInfo::exists(target)
                                    ? QFile::permissions(target)
                                    : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                          QFile::ReadOther);
    // rename() replaces the target in one step where the system can.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) ==
        0)
      return true;
  }
  // An earlier file of the target's name stays as it was.
  QFile::remove(temp);
  return false;
}

bool QtPrintDevice::EndDocument() {
  if (!painter_.isActive())
    return true;
  Flush();
  const bool written = painter_.end();
  const bool kept = FinishFile(written);
  if (image_ && pageHandler_)
    pageHandler_(*image_);
  ForgetDocument();
  return written && kept;
}

void QtPrintDevice::AbandonDocument() {
  run_ = Run{};
  if (!painter_.isActive())
    return;
  // A printer whose print service can cancel the job drops it; one that cannot gets what was
  // drawn, ended as a document. A PDF of ours is removed.
  if (printer_ && !PrinterToFile())
    printer_->abort();
  if (painter_.isActive())
    painter_.end();
  FinishFile(false);
  ForgetDocument();
}

// The colour, line width and font of a document are its own: the next one starts without them,
// as it would on a device of its own.
void QtPrintDevice::ForgetDocument() {
  run_ = Run{};
  color_ = Qt::black;
  drawWidth_ = 1;
  current_ = nullptr;
  selected_ = DeviceFont{};
  ForgetPictures();
}

// A picture is read again by every document: its file may have changed since one was measured
// outside a document (a job that printed nothing, the layout editor's view).
void QtPrintDevice::ForgetPictures() {
  pictures_.clear();
  sizeFile_.clear();
  pictureSize_ = QSize();
}

QString QtPrintDevice::OutputFile() const {
  if (!pdfTarget_.isEmpty())
    return pdfTarget_;
  return PrinterToFile() ? printer_->outputFileName() : QString();
}

float QtPrintDevice::PixelsPerMM() const {
  if (image_)
    return float(image_->dotsPerMeterX()) / 1000.0f;
  if (printer_)
    return float(printer_->resolution()) / 25.4f;
  return target_ ? float(target_->logicalDpiX()) / 25.4f : 1.0f;
}

} // namespace platform
