#include "platform/QtPrintDevice.h"

#include "platform/CodePoints.h"
#include "platform/Codec.h"
#include "platform/FileService.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QRawFont>
#include <QSet>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// Full-width Latin letters and blanks of a face name in half width ("ＭＳ Ｐ明朝" → "MS P明朝"),
// leaving kana alone.
QString NarrowLatin(const QString &s) {
  QString out = s;
  for (QChar &c : out) {
    const char16_t u = c.unicode();
    if (u >= 0xFF01 && u <= 0xFF5E)
      c = QChar(char16_t(u - 0xFEE0));
    else if (u == 0x3000)
      c = QChar(u' ');
  }
  return out;
}

bool HasFamily(const QString &family) {
  return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// Small kana, whose vertical forms sit in the upper right of the cell.
bool IsSmallKana(char32_t c) {
  static const QString small = QStringLiteral(
      "ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ");
  return c < 0x10000 && small.contains(QChar(char16_t(c)));
}

bool IsVerticalFormChar(char32_t c) { return c == U'、' || c == U'。' || IsSmallKana(c); }

// Single substitutions of the 'vert' and 'vrt2' features of an OpenType GSUB table.
QHash<quint32, quint32> ParseVerticalSubstitutions(const QByteArray &t) {
  QHash<quint32, quint32> map;
  const auto u16 = [&](qsizetype o) -> int {
    if (o < 0 || o + 2 > t.size())
      return -1;
    return (uchar(t[o]) << 8) | uchar(t[o + 1]);
  };
  const auto u32 = [&](qsizetype o) -> qint64 {
    const int hi = u16(o), lo = u16(o + 2);
    return hi < 0 || lo < 0 ? -1 : (qint64(hi) << 16) | lo;
  };
  const auto coverage = [&](qsizetype o) {
    QList<quint32> glyphs;
    const int format = u16(o), count = u16(o + 2);
    if (format == 1) {
      for (int i = 0; i < count; ++i) {
        const int g = u16(o + 4 + 2 * i);
        if (g < 0)
          break;
        glyphs.append(quint32(g));
      }
    } else if (format == 2) {
      QList<QPair<int, quint32>> indexed;
      for (int r = 0; r < count; ++r) {
        const qsizetype ro = o + 4 + 6 * r;
        const int start = u16(ro), end = u16(ro + 2), first = u16(ro + 4);
        if (start < 0 || end < start || first < 0)
          break;
        for (int g = start; g <= end; ++g)
          indexed.append({first + g - start, quint32(g)});
      }
      std::sort(indexed.begin(), indexed.end());
      for (const auto &p : indexed)
        glyphs.append(p.second);
    }
    return glyphs;
  };

  if (t.size() < 10)
    return map;
  const int featureList = u16(6), lookupList = u16(8);
  if (featureList <= 0 || lookupList <= 0)
    return map;
  QSet<int> lookups;
  const int features = qMax(0, u16(featureList));
  for (int i = 0; i < features; ++i) {
    const qsizetype rec = featureList + 2 + 6 * qsizetype(i);
    const QByteArray tag = t.mid(rec, 4);
    if (tag != "vert" && tag != "vrt2")
      continue;
    const qsizetype fo = featureList + qMax(0, u16(rec + 4));
    const int n = qMax(0, u16(fo + 2));
    for (int j = 0; j < n; ++j)
      lookups.insert(u16(fo + 4 + 2 * j));
  }
  const int lookupCount = qMax(0, u16(lookupList));
  for (int index : std::as_const(lookups)) {
    if (index < 0 || index >= lookupCount)
      continue;
    const qsizetype lo = lookupList + qMax(0, u16(lookupList + 2 + 2 * index));
    const int type = u16(lo), subtables = qMax(0, u16(lo + 4));
    for (int s = 0; s < subtables; ++s) {
      qsizetype so = lo + qMax(0, u16(lo + 6 + 2 * s));
      int subtype = type;
      if (type == 7) { // extension
        subtype = u16(so + 2);
        const qint64 off = u32(so + 4);
        if (off < 0)
          continue;
        so += off;
      }
      if (subtype != 1)
        continue;
      const int format = u16(so);
      const QList<quint32> glyphs = coverage(so + qMax(0, u16(so + 2)));
      if (format == 1) {
        const int16_t delta = int16_t(u16(so + 4));
        for (quint32 g : glyphs)
          map.insert(g, quint32((g + delta) & 0xFFFF));
      } else if (format == 2) {
        const int count = qMax(0, u16(so + 4));
        for (int k = 0; k < glyphs.size() && k < count; ++k) {
          const int sub = u16(so + 6 + 2 * k);
          if (sub >= 0)
            map.insert(glyphs[k], quint32(sub));
        }
      }
    }
  }
  return map;
}

} // namespace

namespace {

int PaperCode(const QPageSize &size) {
  if (size.id() == QPageSize::A3)
    return kPaperA3;
  if (size.id() == QPageSize::JisB4)
    return kPaperB4;
  return kPaperA4;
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
  if (!target_)
    return false;
  if (printer_) {
    // The print dialog may have sent the job to a PDF file instead of a printer.
    const bool toFile = PrinterToFile();
    if (!toFile && (QPrinterInfo::availablePrinters().isEmpty() || !printer_->isValid()))
      return false;
    if (toFile) {
      // A file has no unprintable edge: the origin is the corner of the paper.
      printer_->setFullPage(true);
      printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
      // Written beside the target and renamed over it only when the document ends normally.
      const QFileInfo target(printer_->outputFileName());
      QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                          QStringLiteral(".XXXXXX.part"));
      temp.setAutoRemove(false);
      if (!temp.open())
        return false;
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

// The frame of what is drawn next, set on the painter only when it changes: a PDF writes its
// graphics state anew at every change.
void QtPrintDevice::SetFrame(const QTransform &frame) {
  if (frame_ == frame)
    return;
  painter_.setWorldTransform(frame);
  frame_ = frame;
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

// The PDF written under its temporary name takes the target's name, or goes; false when it
// was to be kept and could not take the name.
bool QtPrintDevice::FinishFile(bool keep) {
  if (pdfTemp_.isEmpty())
    return true;
  const QString temp = std::exchange(pdfTemp_, QString());
  const QString target = std::exchange(pdfTarget_, QString());
  printer_->setOutputFileName(target);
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
}

float QtPrintDevice::PixelsPerMM() const {
  if (image_)
    return float(image_->dotsPerMeterX()) / 1000.0f;
  if (printer_)
    return float(printer_->resolution()) / 25.4f;
  return target_ ? float(target_->logicalDpiX()) / 25.4f : 1.0f;
}

void QtPrintDevice::PrintBlank(const QString &) {
  // The blank only starts the page; nothing shows.
  BeginDocument();
}

// The pen of lines and text, set on the painter only when it changes: a PDF writes the state of
// its graphics anew at every change.
void QtPrintDevice::EnsurePen(const QColor &color, int32_t width) {
  if (penSet_ && penColor_ == color && penWidth_ == width)
    return;
  QPen pen(color);
  pen.setWidth(qMax(1, width));
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter_.setPen(pen);
  penSet_ = true;
  penColor_ = color;
  penWidth_ = width;
}

// The colour and width are the pen of what is drawn next; waiting characters keep theirs.
void QtPrintDevice::SetForeColor(int32_t rgb) {
  color_ = QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

void QtPrintDevice::SetDrawWidth(int32_t pixels) { drawWidth_ = pixels; }

QString QtPrintDevice::MapFaceName(const QString &face) {
  const QString name = face.startsWith(u'@') ? face.mid(1) : face;
  if (!name.isEmpty() && HasFamily(name))
    return name;
  const QString narrow = NarrowLatin(name);
  const QString lower = narrow.toLower();
  const auto has = [&](const char *w) { return lower.contains(QString::fromUtf8(w)); };
  if (has("楷書") || has("行書") || has("草書") || has("隷書") || has("毛筆") || has("筆") ||
      has("教科書") || has("brush") || has("kaisho") || has("gyosho")) {
    for (const QString &f : QFontDatabase::families()) {
      const QString fl = f.toLower();
      for (const char *w : {"楷書", "行書", "毛筆", "brush", "kaisho", "gyosho"})
        if (fl.contains(QString::fromUtf8(w)))
          return f;
    }
    return QStringLiteral("IPAMincho");
  }
  if (has("明朝") || has("mincho")) {
    const bool proportional = has("p明朝") || has("pmincho") || has("p mincho");
    return proportional ? QStringLiteral("IPAPMincho") : QStringLiteral("IPAMincho");
  }
  if (has("ゴシック") || has("gothic"))
    return QStringLiteral("IPAGothic");
  return QStringLiteral("IPAMincho");
}

QtPrintDevice::Face &QtPrintDevice::MakeFace(const DeviceFont &f) {
  auto key = std::make_tuple(f.height, f.width, f.weight, f.face);
  auto it = faces_.find(key);
  if (it != faces_.end())
    return *it->second;
  // Negated wide: the lowest height a field holds has no positive twin.
  const int em = int(std::clamp<qint64>(f.height < 0 ? -qint64(f.height) : f.height, 1, INT32_MAX));
  if (f.width != 0) {
    // The width only stretches the glyphs: the face of the natural width lends its font and
    // what is known of its characters.
    const Face &natural = MakeFace(DeviceFont{f.height, 0, f.weight, f.face});
    auto face = std::make_unique<Face>(natural);
    // The width asked for is half a full-width character.
    face->stretch = f.width > 0 ? 2.0 * f.width / em : 1.0;
    return *faces_.emplace(std::move(key), std::move(face)).first->second;
  }
  auto face = std::make_unique<Face>();
  face->vertical = f.face.startsWith(u'@');
  auto family = families_.find(f.face);
  if (family == families_.end())
    family = families_.insert(f.face, MapFaceName(f.face));
  QFont font(*family);
  // A negative height asks for the character height; a positive one for the cell, which the
  // Japanese faces make as tall as the character.
  font.setPixelSize(em);
  font.setWeight(QFont::Weight(qBound(1, int(f.weight > 0 ? f.weight : 400), 1000)));
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferNoHinting);
  face->font = font;
  face->em = em;
  face->chars = std::make_shared<Face::Chars>();
  face->metrics.emplace(font, target_);
  face->ascent = face->metrics->ascent();
  face->raw = QRawFont::fromFont(font);
  if (face->vertical) {
    face->emTop = EmTop(font, face->raw);
    auto forms = vertCache_.find(font.family());
    if (forms == vertCache_.end())
      forms = vertCache_.insert(font.family(), VerticalSubstitutions(face->raw));
    face->forms = *forms;
  }
  return *faces_.emplace(std::move(key), std::move(face)).first->second;
}

void QtPrintDevice::SelectFont(const DeviceFont &f) {
  if (current_ && f == selected_)
    return;
  // A printer goes back and forth between a few fonts (names, clubs, scores): those selected
  // last are found without the search of every font made.
  for (auto &[font, face] : recentFaces_) {
    if (face && font == f) {
      current_ = face;
      selected_ = f;
      return;
    }
  }
  current_ = &MakeFace(f);
  selected_ = f;
  std::move_backward(recentFaces_.begin(), recentFaces_.end() - 1, recentFaces_.end());
  recentFaces_.front() = {f, current_};
}

const QtPrintDevice::Face &QtPrintDevice::CurrentFace() {
  if (current_)
    return *current_;
  if (!defaultFace_) {
    defaultFace_ = std::make_unique<Face>();
    defaultFace_->chars = std::make_shared<Face::Chars>();
    defaultFace_->metrics.emplace(defaultFace_->font, target_);
    defaultFace_->ascent = defaultFace_->metrics->ascent();
  }
  return *defaultFace_;
}

QtPrintDevice::Face::Char QtPrintDevice::CharOf(const Face &face, char32_t c) {
  Face::Chars &known = *face.chars;
  // The characters of one text come again and again: the last one of each slot is at hand.
  auto &recent = known.recent[c & (known.recent.size() - 1)];
  if (recent.first == c)
    return recent.second;
  QHash<char32_t, Face::Char> &chars = known.all;
  auto it = chars.find(c);
  if (it == chars.end()) {
    Face::Char info{0, false, 0};
    const QString ch = QString::fromUcs4(&c, 1);
    if (face.raw.isValid()) {
      quint32 glyphs[2] = {0, 0};
      int count = 2;
      if (face.raw.glyphIndexesForChars(ch.constData(), int(ch.size()), glyphs, &count) &&
          count == 1)
        info.glyph = glyphs[0];
    }
    info.wide = LenByte(ch) == 2;
    info.advance = face.metrics->horizontalAdvance(ch);
    it = chars.insert(c, info);
  }
  recent = {c, *it};
  return *it;
}

void QtPrintDevice::UseFace(const Face &face) {
  // Faces that differ in width only share one font.
  if (painterChars_ == face.chars.get())
    return;
  painter_.setFont(face.font);
  painterChars_ = face.chars.get();
}

// Draws the waiting characters, in the order they came.
void QtPrintDevice::Flush() {
  if (run_.glyphs.isEmpty())
    return;
  if (painter_.isActive()) {
    EnsurePen(run_.color, run_.width);
    QGlyphRun glyphs;
    glyphs.setRawFont(run_.face->raw);
    glyphs.setGlyphIndexes(run_.glyphs);
    glyphs.setPositions(run_.positions);
    SetFrame(run_.frame);
    painter_.drawGlyphRun(QPointF(0, 0), glyphs);
  }
  // Cleared when the glyph run no longer shares them, so that they keep their room.
  run_.glyphs.clear();
  run_.positions.clear();
  run_.face = nullptr;
}

// One glyph of the face drawn at `origin` in the frame `at`: it joins the waiting run when it
// has the run's font, pen, kind, line and frame. Upright characters share the frame of their
// font's stretch; a turned character has a frame of its own, as a poppler rendering of turned
// glyphs moved within one frame differs from that of the same glyphs in frames of their own.
void QtPrintDevice::AddGlyph(const Face &face, bool turned, double y, const QTransform &at,
                             QPointF origin, quint32 glyph) {
  // An upright glyph's frame is its face's stretch: the face stands for it.
  if (run_.face != &face || run_.turned != turned || run_.y != y || (turned && run_.frame != at) ||
      run_.color != color_ || run_.width != drawWidth_) {
    Flush();
    run_.face = &face;
    run_.color = color_;
    run_.width = drawWidth_;
    run_.turned = turned;
    run_.y = y;
    run_.frame = at;
  }
  run_.glyphs.append(glyph);
  run_.positions.append(origin);
}

// Text through the font and its fallback fonts, as it is shaped, with its top-left at `at`.
void QtPrintDevice::DrawUpright(const Face &face, QPointF at, const QString &text) {
  Flush();
  EnsurePen(color_, drawWidth_);
  UseFace(face);
  SetFrame(QTransform(face.stretch, 0, 0, 1, at.x(), at.y()));
  painter_.drawText(QPointF(0, face.ascent), text);
}

// A character upright with the top-left of its cell at (x, y): from the font's own glyph in a
// run, or, when the font lacks it, through the fallback fonts.
void QtPrintDevice::DrawChar(const Face &face, double x, double y, char32_t c) {
  const Face::Char info = CharOf(face, c);
  if (info.glyph == 0) {
    DrawUpright(face, QPointF(x, y), QString::fromUcs4(&c, 1));
    return;
  }
  AddGlyph(face, false, y, QTransform(face.stretch, 0, 0, 1, 0, 0),
           QPointF(x / face.stretch, y + face.ascent), info.glyph);
}

QHash<quint32, quint32> QtPrintDevice::VerticalSubstitutions(const QRawFont &font) {
  return font.isValid() ? ParseVerticalSubstitutions(font.fontTable("GSUB"))
                        : QHash<quint32, quint32>{};
}

// The top of the em box above the baseline, in ems: from the typographic ascender and descender
// where they span one em, as in the Japanese faces; else the ideographic em box, 0.88 above and
// 0.12 below the baseline.
double QtPrintDevice::EmTop(const QFont &font, const QRawFont &raw) {
  const QString family = font.family();
  auto it = emTopCache_.find(family);
  if (it == emTopCache_.end()) {
    double top = 0.88;
    if (raw.isValid()) {
      const QByteArray os2 = raw.fontTable("OS/2");
      const QByteArray head = raw.fontTable("head");
      const auto s16 = [](const QByteArray &t, qsizetype o) {
        return int16_t((uchar(t[o]) << 8) | uchar(t[o + 1]));
      };
      if (os2.size() >= 72 && head.size() >= 20) {
        const int ascender = s16(os2, 68), descender = s16(os2, 70);
        const int unitsPerEm = uint16_t(s16(head, 18));
        if (unitsPerEm > 0 && ascender > 0 && descender <= 0 &&
            std::abs(ascender - descender - unitsPerEm) <= unitsPerEm / 50)
          top = double(ascender) / (ascender - descender);
      }
    }
    it = emTopCache_.insert(family, top);
  }
  return *it;
}

// A full-width character turned a quarter counter-clockwise about the centre of its cell, so
// that the sheet turned a quarter clockwise reads it upright, in vertical writing.
void QtPrintDevice::DrawTurned(const Face &face, QPointF cell, char32_t c) {
  const double em = face.em;
  const Face::Char info = CharOf(face, c);
  // The em box turns about the centre of the cell; the face's ascent and descent (its line
  // height) are larger than the em and would set the character off centre.
  const QTransform at = QTransform()
                            .translate(cell.x() + em * face.stretch / 2, cell.y() + em / 2)
                            .scale(face.stretch, 1.0)
                            .rotate(-90);
  QPointF origin(-info.advance / 2, face.emTop * em - em / 2);
  // The face's own vertical form where it has one (、。small kana, ー, brackets, ～ ...).
  const auto form = face.forms.constFind(info.glyph);
  if (info.glyph != 0 && form != face.forms.constEnd()) {
    AddGlyph(face, true, cell.y(), at, origin, *form);
    return;
  }
  if (IsVerticalFormChar(c)) {
    // No vertical form in the face: move the glyph to where the vertical form sits.
    const double shift = IsSmallKana(c) ? 0.1 * em : 0.55 * em;
    origin += QPointF(shift, -shift);
  }
  if (info.glyph != 0) {
    AddGlyph(face, true, cell.y(), at, origin, info.glyph);
    return;
  }
  // Not in the face: through the fallback fonts.
  Flush();
  EnsurePen(color_, drawWidth_);
  UseFace(face);
  SetFrame(at);
  painter_.drawText(origin, QString::fromUcs4(&c, 1));
}

void QtPrintDevice::TextOut(int32_t x, int32_t y, const QString &text) {
  if (!BeginDocument())
    return;
  const Face &face = CurrentFace();
  if (!face.vertical) {
    // One character is the glyph the font maps it to; a longer text is shaped as a whole.
    const bool pair = text.size() == 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate();
    if (text.size() == 1)
      DrawChar(face, x, y, text[0].unicode());
    else if (pair)
      DrawChar(face, x, y, QChar::surrogateToUcs4(text[0], text[1]));
    else if (!text.isEmpty())
      DrawUpright(face, QPointF(x, y), text);
    return;
  }
  // Vertical face: full-width characters turned, half-width ones upright, each from the end
  // of the one before.
  double cx = x;
  ForEachCodePoint(text, [&](char32_t c) {
    if (CharOf(face, c).wide) {
      DrawTurned(face, QPointF(cx, y), c);
      cx += face.em * face.stretch;
    } else {
      DrawChar(face, cx, y, c);
      cx += CharOf(face, c).advance * face.stretch;
    }
  });
}

void QtPrintDevice::Line(float x1, float y1, float x2, float y2) {
  if (!BeginDocument())
    return;
  Flush();
  EnsurePen(color_, drawWidth_);
  SetFrame(QTransform());
  const double k = PixelsPerMM();
  painter_.drawLine(QPointF(x1 * k, y1 * k), QPointF(x2 * k, y2 * k));
}

const QImage &QtPrintDevice::Picture(const QString &file) {
  if (file != pictureFile_) {
    picture_ = ReadPicture(file);
    pictureFile_ = file;
  }
  return picture_;
}

QSizeF QtPrintDevice::PictureSize(const QString &file) {
  const QImage &image = Picture(file);
  if (image.isNull() || image.width() <= 0 || image.height() <= 0)
    return {};
  return QSizeF(image.size());
}

void QtPrintDevice::PaintPicture(const QString &file, float x, float y, float w, float h) {
  const QImage &image = Picture(file);
  if (image.isNull() || !BeginDocument())
    return;
  Flush();
  SetFrame(QTransform());
  const double k = PixelsPerMM();
  painter_.drawImage(QRectF(x * k, y * k, w * k, h * k), image);
}

QStringList QtPrintDevice::FontNames() const {
  // The Windows faces that definitions name, which map to the installed Japanese fonts, then
  // the installed families themselves.
  QStringList names;
  for (const QString &f :
       {MinchoFace, QStringLiteral("ＭＳ Ｐ明朝"), GothicFace, QStringLiteral("ＭＳ Ｐゴシック")}) {
    names.append(f);
    names.append(u'@' + f);
  }
  for (const QString &f : QFontDatabase::families())
    if (!names.contains(f))
      names.append(f);
  return names;
}

} // namespace platform
