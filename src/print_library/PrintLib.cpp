#include "print_library/PrintLib.h"

#include "platform/CodePoints.h"
#include "platform/Codec.h"
#include "platform/FileService.h"
#include "platform/PrintDevice.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "platform/picture/Picture.h"
#include "print_library/Gaiji.h"
#include "shared/dModPrintStyle.h"
#include "shared/dModTaikai.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The device to draw on now: none before the first job of the run or when this job's
// document could not be opened.
platform::PrintDevice *Dev() { return InsatsuActive && !DocFailed ? OutputDevice : nullptr; }

// The face name as the device record holds it: at most 31 bytes in code page 932.
QString FitFaceName(const QString &name) {
  // The usual name fits whole (a name of whole characters, short enough): taken as it is, as a
  // font is selected for every text.
  const bool whole =
      std::none_of(name.begin(), name.end(), [](QChar c) { return c.isSurrogate(); });
  if (whole && LenByte(name) <= 31)
    return name;
  QString out;
  int32_t bytes = 0;
  for (const char32_t c : name.toUcs4()) {
    const QString ch = QString::fromUcs4(&c, 1);
    const int32_t n = LenByte(ch);
    if (bytes + n > 31)
      break;
    out += ch;
    bytes += n;
  }
  return out;
}

} // namespace

void SetPrintDevice(platform::PrintDevice *device) {
  OutputDevice = device;
  OutputDeviceName = QStringLiteral("Printer");
  platform::SetJobAbandoner(device ? platform::JobAbandoner(&AbandonInsatsu) : nullptr);
}

void AbandonInsatsu() {
  DocStarted = false;
  BlankPending = false;
  if (OutputDevice)
    OutputDevice->AbandonDocument();
}

// --- job ---

void InsatsuStart() {
  DocStarted = false;
  MojiWidthPx = 0;
  MojiHeightPx = 0;
  BlankPending = true;
  InsatsuActive = true;
  DocFailed = false;
  UnprintedFiles.clear();
  CurFontName = InsatsuFont;
  OtfFont = CurFontName.toUpper().contains(QLatin1String("OTF"));
  FontWeight = 400;
  CurColor = 0;
  DrawWidthPx = 1;
  GdiFontSelected = false;
}

namespace {

// Nothing of this job reaches any device; the caller's run goes on without output or stops
// short of reporting pages printed. A job that goes to a file names the file, as the other
// writers do; a printer is blamed only when there is one.
void JobFailed(const platform::PrintDevice *dev) {
  DocFailed = true;
  const QString file = dev ? dev->OutputFile() : QString();
  platform::ShowMessage(file.isEmpty()
                            ? QStringLiteral("プリンタが使用できないため、印刷できません。")
                            : file + QStringLiteral("\nに書き込めませんでした"),
                        QStringLiteral("印刷"), platform::MsgIcon::Exclamation);
}

} // namespace

void InsatsuOpen() {
  if (DocStarted)
    return;
  ReadGaijiTeigi(BasePath + QStringLiteral("外字定義.txt"));
  DocStarted = true;
  if (!InsatsuActive)
    return;
  platform::PrintDevice *dev = OutputDevice;
  if (!dev || !dev->BeginDocument()) {
    JobFailed(dev);
    return;
  }
  dev->SetForeColor(CurColor);
  dev->PrintBlank(QStringLiteral(" "));
  SetFont(CurFontName);
  PixelPerMM = dev->PixelsPerMM();
  if (BlankPending) {
    PrintBlank(QStringLiteral(" "));
    BlankPending = false;
  }
}

void NewPage() {
  InsatsuOpen();
  if (platform::PrintDevice *dev = Dev()) {
    dev->NewPage();
    PrintBlank(QStringLiteral(" "));
  }
}

void InsatsuEnd() {
  if (!DocStarted)
    return;
  DocStarted = false;
  if (platform::PrintDevice *dev = Dev(); dev && !dev->EndDocument())
    JobFailed(dev);
  else
    ReportUnprintedFiles(std::exchange(UnprintedFiles, {}));
}

void PrintBlank(const QString &s) {
  if (platform::PrintDevice *dev = Dev())
    dev->PrintBlank(s);
}

void SetColor(int16_t r, int16_t g, int16_t b) {
  InsatsuOpen();
  CurColor = int32_t(r) + 256 * int32_t(g) + 65536 * int32_t(b);
  if (platform::PrintDevice *dev = Dev())
    dev->SetForeColor(CurColor);
}

void SetFont(const QString &name) {
  InsatsuOpen();
  CurFontName = name;
  OtfFont = name.toUpper().contains(QLatin1String("OTF"));
}

void SetLineWidth(float mm) {
  InsatsuOpen();
  platform::PrintDevice *dev = Dev();
  if (!dev || !(mm > 0))
    return;
  const float px = mm * dev->PixelsPerMM();
  DrawWidthPx = std::max<int32_t>(1, platform::RoundToLong(px));
  dev->SetDrawWidth(DrawWidthPx);
}

// --- text ---

int32_t MmToPixels(float mm) {
  const float px = mm * PixelPerMM;
  return platform::RoundToLong(px);
}

void InitLogFont(TypLogFont &lf) {
  lf = TypLogFont{};
  lf.Escapement = 0;
  lf.Orientation = 0;
  lf.Weight = FontWeight;
  lf.CharSet = 1;
}

void SetMojiSize(float height, float width) {
  InsatsuOpen();
  if (!Dev())
    return;
  MojiHeightPx = height * PixelPerMM;
  MojiWidthPx = width * PixelPerMM;
}

void SelectMojiFont() {
  platform::PrintDevice *dev = Dev();
  if (!dev)
    return;
  InitLogFont(LogFont);
  // Negated wide: a height from a file may be the lowest a field holds.
  LogFont.Height = platform::ClampToLong(-int64_t(platform::RoundToLong(MojiHeightPx)));
  LogFont.Width = platform::RoundToLong(MojiWidthPx / 2);
  if (BoldStyle > 1)
    LogFont.Weight = 700;
  LogFont.FaceName = FitFaceName(CurFontName);
  dev->SelectFont(
      platform::DeviceFont{LogFont.Height, LogFont.Width, LogFont.Weight, LogFont.FaceName});
  GdiFontSelected = true;
}

void TextOutMoji(float x, float y, const QString &s) {
  if (platform::PrintDevice *dev = Dev())
    dev->TextOut(MmToPixels(x), MmToPixels(y), s);
}

void PrintGaiji(int32_t index, float x, float y, float height, float width) {
  if (index < 0 || index >= Gaiji.size())
    return;
  const TypGaiji &g = Gaiji.at(index);
  // A vertical face turns its full-width characters a quarter counter-clockwise in their cells;
  // a composite turns whole with its cell, parts and all: the top of the upright character goes
  // to the left of the cell, its left to the bottom, a part's height runs along the line.
  const bool turned = CurFontName.startsWith(u'@');
  for (int32_t k = 0; k < g.PartCount && k < g.Parts.size(); ++k) {
    const TypGaijiPart &p = g.Parts.at(k);
    if (turned) {
      SetMojiSize(float(double(height) * p.W / 100), float(double(width) * p.H / 100));
      SelectMojiFont();
      TextOutMoji(x + float(double(width) * p.Y / 100),
                  y + float(double(height) * (100.0 - p.X - p.W) / 100), p.Moji);
    } else {
      SetMojiSize(float(double(height) * p.H / 100), float(double(width) * p.W / 100));
      SelectMojiFont();
      TextOutMoji(x + float(double(width) * p.X / 100), y + float(double(height) * p.Y / 100),
                  p.Moji);
    }
  }
}

void PrintString(float x, float y, float height, float width, float pitch, const QString &text) {
  InsatsuOpen();
  if (!Dev())
    return;
  const float w = OtfFont ? width * 2 : width;
  SetMojiSize(height, w);
  SelectMojiFont();
  float cx = x;
  // One text for the character, written over in place while nothing else holds it (a device
  // that keeps it makes the next character take a text of its own).
  QString c;
  platform::ForEachCodePoint(text, [&](char32_t code) {
    if (code > 0xFFFF) {
      c = QString::fromUcs4(&code, 1);
    } else {
      c.resize(1);
      c[0] = QChar(char16_t(code));
    }
    if (code != U' ' && code != U'\u3000') {
      const int32_t g = FindGaiji(c);
      if (g >= 0) {
        PrintGaiji(g, cx, y, height, w);
        SetMojiSize(height, w);
        SelectMojiFont();
      } else {
        TextOutMoji(cx, y, c);
      }
    }
    cx += LenByte(c) == 2 ? pitch : pitch / 2;
  });
}

// --- placement ---

void PrintMoji(float x, float y, float height, float width, float pitch, float right,
               const QString &text, const QString &) {
  const float n = float(LenByte(text));
  float w = width > 0 ? width : height;
  const float p = std::fabs(pitch);
  float q = p;
  // A negative x asks for the text at the right edge of the box that begins at -x.
  const bool atRight = x < 0;
  const float left = atRight ? -x : x;
  float start = atRight ? std::max(right - n * p / 2, -x) : x;

  if (right <= 0) {
    if (p == 0)
      q = w;
    PrintString(start, y, height, w, q, text);
    return;
  }
  if (n <= 2) {
    // One character: centred in the box, or set at its right edge.
    const float at =
        atRight ? std::max(right - n * width / 2, left) : (start + right) / 2 - n * width / 4;
    PrintString(at, y, height, width, width, text);
    return;
  }
  // Spread so that the last character ends at the right edge, whether it is full-width or
  // half-width; sized for a full-width one, a half-width last character would run past the box.
  const QList<uint> codes = text.toUcs4();
  const char32_t last = codes.isEmpty() ? U' ' : char32_t(codes.last());
  const float lastBytes = LenByte(QString::fromUcs4(&last, 1)) == 2 ? 2.0f : 1.0f;
  float fill = 2 * (right - left - width * lastBytes / 2) / (n - lastBytes);
  if (fill < width) {
    fill = 2 * (right - left) / n;
    w = fill;
  }
  if (p > 0 && p < fill) {
    q = p;
    w = width;
  } else {
    q = fill;
    // Spread or narrowed, the text fills the box from its left edge to its right edge.
    if (atRight)
      start = left;
  }
  PrintString(start, y, height, w, q, text);
}

void PrintMojiCenter(float x, float y, float height, float width, float pitch,
                     const QString &text) {
  const float n = float(LenByte(text));
  PrintMoji(x - n * pitch / 4, y, height, width, pitch, 0, text);
}

void PrintMojiItem(const TypMojiItem &item) {
  const QString text = MojiTemplateExpander ? MojiTemplateExpander(item.Text) : item.Text;
  if (text.isEmpty())
    return;
  if (text.startsWith(QLatin1String("IMG:"))) {
    PrintImage(item.X, item.Y, 0, item.Height, text.mid(4), -1);
    return;
  }
  if (!item.Font.isEmpty())
    SetFont(item.Font);
  BoldStyle = item.BoldStyle;
  const float n = float(LenByte(text));

  if (item.Pitch >= 0) {
    if (item.X < 0 && item.Pitch == 0) {
      // Spread at the right of its box: the placement keeps it inside the box.
      PrintMoji(item.X, item.Y, item.Height, item.Width, item.Pitch, item.Right, text);
      return;
    }
    const float start = item.X < 0 ? std::max(item.Right - n * item.Pitch / 2, -item.X) : item.X;
    PrintMoji(start, item.Y, item.Height, item.Width, item.Pitch, item.Right, text);
    return;
  }
  // Centred between the start and the right edge, shrunk until it fits. A negative X is the
  // box's left edge here as well.
  const float start = item.X < 0 ? -item.X : item.X;
  const float p = std::fabs(item.Pitch);
  const float extent = item.Width + p * (n - 2) / 2;
  float wd = item.Width;
  float pt = p;
  if (extent > 0) {
    const float scale = (item.Right - start) / extent;
    if (scale > 0 && scale < 1) {
      wd *= scale;
      pt *= scale;
    }
  }
  PrintMojiCenter((start + item.Right) / 2, item.Y, item.Height, wd, pt, text);
}

void PrintMojiBlock(const TypMojiBlock &block) {
  if (!block.Font.isEmpty())
    SetFont(block.Font);
  BoldStyle = block.BoldStyle;
  float y = block.Y;
  const qsizetype lines = std::min<qsizetype>(block.LineCount, block.Lines.size());
  for (qsizetype i = 0; i < lines; ++i) {
    PrintMoji(block.X, y, block.Height, block.Width, block.Pitch, block.Right, block.Lines.at(i));
    y += block.LinePitch;
  }
}

// --- pictures, lines, rectangles ---

void NoteUnprintedFile(const QString &path, const QString &why) {
  // Each file once, with the reason first found for it.
  const QString named = path + u'（';
  if (std::any_of(UnprintedFiles.begin(), UnprintedFiles.end(),
                  [&](const QString &line) { return line == path || line.startsWith(named); }))
    return;
  UnprintedFiles.append(why.isEmpty() ? path : named + why + u'）');
}

QString PictureFaultWords(platform::PictureFault fault) {
  using platform::PictureFault;
  switch (fault) {
  case PictureFault::None:
    break;
  case PictureFault::Unreadable:
    return QStringLiteral("読み込めないファイル");
  case PictureFault::FormatNotRead:
    return QStringLiteral("読めない形式");
  case PictureFault::Damaged:
    return QStringLiteral("壊れたデータ");
  case PictureFault::BeyondAnyPaper:
    return QStringLiteral("画素が多すぎる");
  case PictureFault::TooMuchWork:
    return QStringLiteral("データに比べて処理が重すぎる");
  }
  return {};
}

void ReportUnprintedFiles(const QStringList &paths) {
  if (paths.isEmpty())
    return;
  platform::ShowMessage(paths.join(u'\n') + QStringLiteral("\nを印刷できませんでした"),
                        QStringLiteral("印刷"), platform::MsgIcon::Exclamation);
}

namespace {

// The file a picture name stands for; empty for a name of nothing or a file that is not there.
QString ImagePathThere(const QString &file) {
  // Names come from files written on Windows: a folder may be separated by "\".
  const QString path = platform::ResolveCaseInsensitive(platform::FromWindowsName(file));
  // A name of nothing is skipped; whatever stands under it is printed or said.
  if (file.isEmpty() || !QFileInfo::exists(path))
    return {};
  return path;
}

// The size of the picture the output device reads from the file, judged on its header as the
// device judges it; empty when it reads none. Asked also before a job, to decide whether a page
// would show anything.
// `why` receives the words that say why it reads none.
QSizeF PictureToPrint(const QString &path, QString *why) {
  if (OutputDevice) {
    const QSizeF size = OutputDevice->PictureSize(path);
    *why = PictureFaultWords(OutputDevice->LastPictureFault());
    return size;
  }
  platform::PictureReport report;
  const QSize size = platform::ReadPictureSize(path, &report);
  *why = PictureFaultWords(report.fault);
  return QSizeF(size);
}

} // namespace

ImageFile CheckImageFile(const QString &file, QString *path, QString *why) {
  const QString there = ImagePathThere(file);
  if (path)
    *path = there;
  if (there.isEmpty())
    return ImageFile::Absent;
  QString words;
  const bool prints = !PictureToPrint(there, &words).isEmpty();
  if (why)
    *why = words;
  return prints ? ImageFile::Prints : ImageFile::Unprintable;
}

void PrintImage(float x, float y, float w, float h, const QString &file, int16_t) {
  const QString path = ImagePathThere(file);
  if (path.isEmpty())
    return;
  InsatsuOpen();
  platform::PrintDevice *dev = Dev();
  if (!dev || (w <= 0 && h <= 0))
    return;
  QString why;
  const auto unprinted = [&] { NoteUnprintedFile(path, why); };
  const QSizeF size = PictureToPrint(path, &why);
  if (size.isEmpty())
    return unprinted(); // not a picture the device can load
  const float r = float(size.height()) / float(size.width());
  float dx = x, dy = y, dw = 0, dh = 0;
  if (w <= 0 || h <= 0) {
    if (w <= 0) {
      dh = h;
      dw = h / r;
    } else {
      dw = w;
      dh = w * r;
    }
  } else if (float(h / w) >= r) {
    dw = w;
    dh = w * r;
    dy = y + (h - dh) / 2;
  } else {
    dh = h;
    dw = h / r;
    dx = x + (w - dw) / 2;
  }
  if (!dev->PaintPicture(path, dx, dy, dw, dh)) {
    why = PictureFaultWords(dev->LastPictureFault());
    unprinted();
  }
}

void PrintLine(float x1, float y1, float x2, float y2) {
  InsatsuOpen();
  if (platform::PrintDevice *dev = Dev())
    dev->Line(x1, y1, x2, y2);
}

void PrintRect(float x1, float y1, float x2, float y2, bool) {
  InsatsuOpen();
  platform::PrintDevice *dev = Dev();
  if (!dev)
    return;
  dev->Line(x1, y1, x1, y2);
  dev->Line(x1, y2, x2, y2);
  dev->Line(x2, y2, x2, y1);
  dev->Line(x2, y1, x1, y1);
}
