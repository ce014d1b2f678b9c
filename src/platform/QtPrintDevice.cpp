#include "platform/QtPrintDevice.h"
#include "platform/picture/Picture.h"

#include "platform/CodePoints.h"
#include "platform/Codec.h"
#include "platform/VerticalForms.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <algorithm>
#include <cmath>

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

} // namespace

// The frame of what is drawn next, set on the painter only when it changes: a PDF writes its
// graphics state anew at every change.
void QtPrintDevice::SetFrame(const QTransform &frame) {
  if (frame_ == frame)
    return;
  painter_.setWorldTransform(frame);
  frame_ = frame;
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

// The top of the em box of a family, read from its tables once.
double QtPrintDevice::EmTop(const QFont &font, const QRawFont &raw) {
  const QString family = font.family();
  auto it = emTopCache_.find(family);
  if (it == emTopCache_.end())
    it = emTopCache_.insert(family, EmBoxTop(raw));
  return *it;
}

// A full-width character turned a quarter counter-clockwise about the centre of its cell, so
// that the sheet turned a quarter clockwise reads it upright, in vertical writing.
void QtPrintDevice::DrawTurned(const Face &face, QPointF cell, char32_t c) {
  const Face::Char info = CharOf(face, c);
  const QTransform at = TurnedCellFrame(cell, face.em, face.stretch);
  QPointF origin = TurnedCharOrigin(info.advance, face.emTop, face.em);
  // The face's own vertical form where it has one (、。small kana, ー, brackets, ～ ...).
  const auto form = face.forms.constFind(info.glyph);
  if (info.glyph != 0 && form != face.forms.constEnd()) {
    AddGlyph(face, true, cell.y(), at, origin, *form);
    return;
  }
  if (IsVerticalFormChar(c))
    origin += VerticalFormShift(c, face.em); // no vertical form in the face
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

// A frame printed on every sheet of a batch is read once for the document, and so embedded once,
// also when each sheet prints other pictures besides it. Drawn in boxes of different sizes, a
// picture is held for the largest box so far and drawn smaller from that: the document keeps one
// picture of it, not one for each size. The pictures held stay within the limit of one; the one
// read longest ago goes first.
const QtPrintDevice::HeldPicture &QtPrintDevice::Picture(const QString &file, QSizeF printedMM) {
  const auto held = std::find_if(pictures_.begin(), pictures_.end(),
                                 [&](const HeldPicture &p) { return p.file == file; });
  QSizeF largest = printedMM;
  if (held != pictures_.end()) {
    // An empty printed size is the whole picture, larger than any box.
    const QSizeF printed = held->printed;
    if (printed.isEmpty() || (!printedMM.isEmpty() && printedMM.width() <= printed.width() &&
                              printedMM.height() <= printed.height())) {
      std::rotate(held, held + 1, pictures_.end());
      return pictures_.back();
    }
    if (!printedMM.isEmpty())
      largest = printedMM.expandedTo(printed);
    pictures_.erase(held);
  }
  PictureReport report;
  QImage image = ReadPicture(file, largest, &report);
  pictures_.push_back({file, largest, std::move(image), report.fault});
  const qint64 limit = PictureLimitBytes();
  qint64 total = 0;
  for (const HeldPicture &p : pictures_)
    total += p.image.sizeInBytes();
  while (pictures_.size() > 1 && total > limit) {
    total -= pictures_.front().image.sizeInBytes();
    pictures_.erase(pictures_.begin());
  }
  return pictures_.back();
}

QSizeF QtPrintDevice::PictureSize(const QString &file) {
  if (file != sizeFile_) {
    PictureReport report;
    pictureSize_ = ReadPictureSize(file, &report);
    sizeFault_ = report.fault;
    sizeFile_ = file;
  }
  pictureFault_ = sizeFault_;
  return pictureSize_.isValid() ? QSizeF(pictureSize_) : QSizeF();
}

bool QtPrintDevice::PaintPicture(const QString &file, float x, float y, float w, float h) {
  // Read before the document begins, so that a picture that does not print begins none. A
  // document reads its pictures as they are when it begins, and keeps the one read for it: the
  // next sheet draws it again from the cache, and the PDF keeps it once.
  const bool begins = !painter_.isActive();
  if (begins)
    ForgetPictures();
  const HeldPicture &held = Picture(file, QSizeF(std::fabs(w), std::fabs(h)));
  pictureFault_ = held.fault;
  if (held.image.isNull())
    return false;
  const QImage image = held.image;
  if (begins) {
    std::vector<HeldPicture> read = std::move(pictures_);
    if (!BeginDocument())
      return false;
    pictures_ = std::move(read);
  }
  Flush();
  SetFrame(QTransform());
  const double k = PixelsPerMM();
  painter_.drawImage(QRectF(x * k, y * k, w * k, h * k), image);
  return true;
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
