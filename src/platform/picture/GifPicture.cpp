#include "platform/picture/GifPicture.h"

#include <QIODevice>
#include <QRect>
#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <memory>
#include <vector>

namespace platform {
namespace {

// The pixels decoded and made, rows by width, counting the rows that an interlaced file's
// decoders pass over: an A3 picture at 600 dpi takes 140 million (200 interlaced), one of A4 at
// 1200 dpi up to 400. A file under 1 MB is bounded by its work first.
constexpr qint64 kMaxWorkPixels = 400'000'000;
// The most pixels a GIF's data can fill from each of its bytes: its longest code of 12 bits
// stands for 4096 pixels in a byte and a half.
constexpr double kPixelsPerByte = 4096 / 1.5;
// What giflib holds for each decoder besides its line: its code tables and read buffer.
constexpr qint64 kDecoderBytes = 64 << 10;
// In work units (PictureRows.h): a pixel decoded by giflib, and one of the screen's rows made
// (its index, or its pixel where the background is none of the colours).
constexpr double kDecodePixel = 6.0;
constexpr double kMakePixel = 1.2;
// The held rows of an interlaced frame's first three passes that surely fit in what a decode may
// hold besides its picture: a real file's, up to A3 at 1200 dpi, are held.
constexpr qint64 kHeldSurely = qint64(64) << 20;

// Where a decoder is in the file: the decoders of an interlaced file share the device.
struct Source {
  QIODevice *device;
  qint64 at;
};

int ReadData(GifFileType *gif, GifByteType *data, int length) {
  auto *source = static_cast<Source *>(gif->UserData);
  QIODevice *device = source->device;
  if (length <= 0 || (device->pos() != source->at && !device->seek(source->at)))
    return 0;
  const qint64 read = device->read(reinterpret_cast<char *>(data), length);
  if (read <= 0)
    return 0;
  source->at += read;
  return int(read);
}

struct Close {
  void operator()(GifFileType *gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};
using Gif = std::unique_ptr<GifFileType, Close>;

Gif Open(Source *source) {
  int error = 0;
  return Gif(DGifOpen(source, ReadData, &error));
}

// The first frame, as the records before it describe it.
struct Frame {
  QSize screen; // the picture made
  QRect rect;   // where the frame stands on it, as the file says
  bool interlaced = false;
  int transparent = -1;
};

// The rows of an interlaced frame come in four passes: every eighth from the first, every eighth
// from the fifth, every fourth from the third, every second from the second.
constexpr int kPassStart[] = {0, 4, 2, 1};
constexpr int kPassStep[] = {8, 8, 4, 2};

int PassOf(qint64 row) {
  if (row % 8 == 0)
    return 0;
  if (row % 8 == 4)
    return 1;
  return row % 4 == 2 ? 2 : 3;
}

qint64 RowsOfPass(qint64 height, int pass) {
  const qint64 start = kPassStart[pass];
  return height > start ? (height - start + kPassStep[pass] - 1) / kPassStep[pass] : 0;
}

// Reads the records up to the first frame's descriptor, and it. As Qt's reader takes them: the
// last graphic control before the frame tells its transparency; a logical screen over ten times
// the frame and over 16384 pixels is not believed, nor an empty one, and the picture is then as
// large as the frame reaches.
bool ToFrame(GifFileType *gif, Frame *frame) {
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR)
      return false;
    if (type == IMAGE_DESC_RECORD_TYPE)
      break;
    if (type != EXTENSION_RECORD_TYPE)
      return false;
    int code = 0;
    GifByteType *block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
      return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
      frame->transparent = block[1] & 1 ? block[4] : -1;
    while (block)
      if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
        return false;
  }
  if (DGifGetImageDesc(gif) == GIF_ERROR)
    return false;
  const GifImageDesc &d = gif->Image;
  frame->rect = QRect(d.Left, d.Top, d.Width, d.Height);
  frame->interlaced = d.Interlace;
  const auto side = [](int screen, int start, int length) {
    if (screen / 10 > std::max(length, 16384))
      screen = 0;
    return screen > 0 ? screen : start + length;
  };
  frame->screen = QSize(side(gif->SWidth, d.Left, d.Width), side(gif->SHeight, d.Top, d.Height));
  return !frame->screen.isEmpty();
}

// The rows of passes 0 to 2 of an interlaced frame, which come before the rows between them.
qint64 HeldRows(qint64 height) {
  return RowsOfPass(height, 0) + RowsOfPass(height, 1) + RowsOfPass(height, 2);
}

// The pixels decoded: the frame's lines above its foot, with those that the decoders of the
// later passes read past where the first passes are not `held` (15/8 of the frame at most).
qint64 DecodedPixels(const Frame &frame, bool held) {
  const qint64 lines =
      std::clamp<qint64>(frame.screen.height() - frame.rect.top(), 0, frame.rect.height());
  const qint64 decoded =
      frame.interlaced && !held ? qint64(frame.rect.height()) * 15 / 8 + 1 : lines;
  return frame.rect.width() * decoded;
}

// The pixels made and decoded, at most.
qint64 WorkOf(const Frame &frame) {
  return qint64(frame.screen.width()) * frame.screen.height() + DecodedPixels(frame, false);
}

// The most work of the decode, whatever its printed size and data: every row of the screen made
// and scaled, none taken together with the one before; an interlaced frame's first passes held
// where they surely may be.
double WorkUnitsOf(const Frame &frame, bool held) {
  const double screen = double(frame.screen.width()) * frame.screen.height();
  return double(DecodedPixels(frame, held)) * kDecodePixel + screen * kMakePixel +
         work::Scaling(screen, 4, 4);
}
bool HeldSurely(const Frame &frame) {
  return HeldRows(frame.rect.height()) * frame.rect.width() <= kHeldSurely;
}

// Each index's pixel as Qt's reader gives it: the colour map's colours (the frame's own, or the
// file's); an index at or past its end clear, as is the transparent index; premultiplied when the
// frame has transparency, opaque otherwise. `count`: the colours the file's screen declares,
// which stand for a map that is missing.
QRgb Colour(const ColorMapObject *map, int count, int transparent, int index) {
  QRgb c;
  if (map)
    c = index < map->ColorCount
            ? qRgb(map->Colors[index].Red, map->Colors[index].Green, map->Colors[index].Blue)
            : 0x00ffffff;
  else
    c = index <= count ? 0 : 0x00ffffff;
  if (index == transparent)
    c &= 0x00ffffff;
  return transparent >= 0 ? qPremultiply(c) : c | 0xff000000;
}

// One decoder of the frame's rows: of one pass of an interlaced frame, or of all rows.
struct Pass {
  Source source;
  Gif gif;
  bool failed = false;
};

// The decode of the frame that `passes[0]` stands at, from the file at `start`.
PictureRead Run(Pass *passes, qint64 start, const Frame &frame, int declaredColours,
                QSizeF printedMM, int dpi, const PictureLimits &limits, QImage *picture) {
  GifFileType *gif = passes[0].gif.get();
  const QSize source = frame.screen;
  if (WorkOf(frame) > kMaxWorkPixels)
    return PictureRead::Refused;
  const QSize target = PrintedPixels(source, printedMM, dpi);
  const int transparent = frame.transparent;
  const QImage::Format format =
      transparent >= 0 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  const qint64 sw = source.width();
  const QRect rect = frame.rect;
  const qint64 fw = rect.width();

  QRgb colours[256];
  const ColorMapObject *map = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
  for (int i = 0; i < 256; ++i)
    colours[i] = Colour(map, declaredColours, transparent, i);
  // Where the frame does not cover the picture, the picture is clear, or without transparency
  // the file's background colour; else black.
  const bool covers =
      rect.topLeft().isNull() && rect.width() >= sw && rect.height() >= source.height();
  const QRgb fill = transparent < 0 && !covers && gif->SColorMap
                        ? Colour(gif->SColorMap, declaredColours, -1, gif->SBackGroundColor)
                        : Colour(nullptr, 0, transparent, 0);
  // Rows are made of indices, a byte a pixel; where the fill stands in a row and is none of the
  // colours, that row is made of pixels.
  const int fillIndex = int(std::find(colours, colours + 256, fill) - colours);

  // Everything the decode holds: the picture kept, the scaling's rows, two rows of the picture,
  // a line of indices and each decoder's own. An interlaced frame is decoded by one decoder in
  // the file's order where the rows of its first three passes (half its rows) may be held until
  // their turn; else by one decoder a pass, each reading again the passes before its own.
  const qint64 pictureBytes = qint64(target.width()) * target.height() * 4;
  const qint64 beyond = limits.Beyond(pictureBytes, false);
  const qint64 held = frame.interlaced ? HeldRows(rect.height()) * fw : 0;
  const qint64 holding =
      PictureRows::WorkingBytes(source, target, format) + 2 * sw * 4 + fw + kDecoderBytes;
  const bool oneDecoder = !frame.interlaced || holding + held <= beyond;
  if (beyond < 0 || holding + (oneDecoder ? held : 3 * kDecoderBytes) > beyond)
    return PictureRead::Refused;
  // The work at the printed size: the frame decoded (its first passes read again where they
  // cannot be held, though the look counted them held), the screen's rows made, and scaled as
  // rows of indices or of pixels into the picture written.
  const double rowsWork = std::max(PictureRows::RowsWork(source, target, format),
                                   PictureRows::IndexedRowsWork(source, target));
  if (limits.WouldPass(double(DecodedPixels(frame, oneDecoder)) * kDecodePixel +
                       double(sw) * source.height() * kMakePixel + rowsWork))
    return PictureRead::Refused;

  PictureRows rows;
  if (!rows.Start(source, target, format, QImageIOHandler::TransformationNone, picture))
    return PictureRead::Refused;
  rows.CountInto(&limits);
  rows.SetPalette(colours);
  std::vector<uchar> lines(size_t(sw * 4) * 2);
  std::vector<GifPixelType> indices(size_t(std::max<qint64>(fw, 1)));
  // Written by the decoder before it is read.
  const WrittenMemory passesHeld(size_t(oneDecoder ? held : 0));
  if (!passesHeld.data())
    return PictureRead::Refused;
  // The held passes' lines that decoded, in the file's order; the decoders' first failure ends
  // every line after it.
  qint64 heldDecoded = 0;
  if (oneDecoder && frame.interlaced) {
    for (; heldDecoded < HeldRows(rect.height()); ++heldDecoded) {
      limits.Count(double(fw) * kDecodePixel);
      if (DGifGetLine(gif, passesHeld.data() + heldDecoded * fw, int(fw)) == GIF_ERROR) {
        passes[0].failed = true;
        break;
      }
    }
  }
  // The frame's line, or null where the data end before it.
  const auto lineOf = [&](qint64 line) -> const GifPixelType * {
    const int p = frame.interlaced ? PassOf(line) : 0;
    if (oneDecoder && p < 3 && frame.interlaced) {
      qint64 at = (line - kPassStart[p]) / kPassStep[p];
      for (int q = 0; q < p; ++q)
        at += RowsOfPass(rect.height(), q);
      return at < heldDecoded ? passesHeld.data() + at * fw : nullptr;
    }
    const int decoder = oneDecoder ? 0 : p;
    Pass &pass = passes[decoder];
    if (pass.failed)
      return nullptr;
    // A pass's decoder opens at its first row: it reads the file again from its start, past the
    // passes before its own.
    if (!pass.gif) {
      pass.failed = true;
      pass.source = Source{passes[0].source.device, start};
      pass.gif = Open(&pass.source);
      Frame again;
      if (!pass.gif || !ToFrame(pass.gif.get(), &again) || again.rect != rect)
        return nullptr;
      for (int q = 0; q < p; ++q)
        for (qint64 r = RowsOfPass(rect.height(), q); r > 0; --r) {
          limits.Count(double(fw) * kDecodePixel);
          if (DGifGetLine(pass.gif.get(), indices.data(), int(fw)) == GIF_ERROR)
            return nullptr;
        }
      pass.failed = false;
    }
    limits.Count(double(fw) * kDecodePixel);
    if (DGifGetLine(pass.gif.get(), indices.data(), int(fw)) == GIF_ERROR) {
      pass.failed = true;
      return nullptr;
    }
    return indices.data();
  };
  RepeatedRows repeats{&rows, qsizetype(sw), nullptr, 0, true};
  // The rows that follow are of indices, or of pixels.
  const auto kind = [&](bool indexed) {
    if (indexed != repeats.indexed) {
      repeats.Flush();
      repeats.indexed = indexed;
      repeats.bytes = indexed ? sw : sw * 4;
    }
  };
  const qint64 left = rect.left();
  const qint64 across = std::clamp<qint64>(sw - left, 0, fw);
  // Rows of the screen beside the frame are its background, and repeat without being made again.
  bool background = false;
  for (qint64 y = 0; y < source.height(); ++y) {
    const qint64 line = y - rect.top();
    const bool framed = line >= 0 && line < rect.height() && across > 0;
    if (!framed && background) {
      ++repeats.times;
      continue;
    }
    uchar *at = lines.data();
    if (repeats.row == at)
      at += sw * 4;
    limits.Count(double(sw) * kMakePixel);
    const GifPixelType *got = framed ? lineOf(line) : nullptr;
    const bool whole = got && left == 0 && across == sw;
    if (!got && framed && frame.interlaced && transparent < 0 && repeats.row) {
      // As Qt's reader shows a file that ends within a pass: the rows above stand for it.
      std::memcpy(at, repeats.row, size_t(repeats.bytes));
    } else if (whole || fillIndex < 256) {
      kind(true);
      if (got)
        std::memcpy(at + left, got, size_t(across));
      if (!whole) {
        const qint64 to = got ? left + across : 0;
        std::memset(at, fillIndex, size_t(got ? left : 0));
        std::memset(at + to, fillIndex, size_t(sw - to));
      }
    } else {
      kind(false);
      auto *row = reinterpret_cast<QRgb *>(at);
      std::fill(row, row + sw, fill);
      if (got)
        for (qint64 x = 0; x < across; ++x)
          row[left + x] = colours[got[x]];
    }
    repeats.Add(at);
    background = !framed;
  }
  repeats.Flush();
  return PictureRead::Decoded;
}

// The look and the decode begin alike: the file opened, its first frame found.
struct Begun {
  Pass passes[4];
  Frame frame;
  int declaredColours = 0;

  bool Begin(QIODevice &device) {
    const QByteArray head = device.peek(11);
    if (head.size() < 11)
      return false;
    declaredColours = 2 << (uchar(head[10]) & 7);
    passes[0].source = Source{&device, device.pos()};
    passes[0].gif = Open(&passes[0].source);
    return passes[0].gif && ToFrame(passes[0].gif.get(), &frame);
  }
};

} // namespace

bool IsGif(const QByteArray &head) {
  return head.startsWith("GIF87a") || head.startsWith("GIF89a");
}

bool ReadGifHeader(QIODevice &device, QSize *size, double *work) {
  const qint64 bytes = device.size() - device.pos();
  Begun begun;
  if (!begun.Begin(device) || WorkOf(begun.frame) > kMaxWorkPixels)
    return false;
  // The frame's pixels come from the file's data; the screen's others are its background.
  const QRect frame = begun.frame.rect;
  if (double(frame.width()) * frame.height() > double(bytes) * kPixelsPerByte)
    return false;
  *size = begun.frame.screen;
  *work = WorkUnitsOf(begun.frame, HeldSurely(begun.frame));
  return true;
}

PictureRead ReadGif(QIODevice &device, QSizeF printedMM, int dpi, const PictureLimits &limits,
                    QImage *picture) {
  const qint64 start = device.pos();
  Begun begun;
  if (!begun.Begin(device))
    return PictureRead::Damaged;
  const PictureRead read =
      Run(begun.passes, start, begun.frame, begun.declaredColours, printedMM, dpi, limits, picture);
  if (read != PictureRead::Decoded)
    *picture = QImage();
  return read;
}

} // namespace platform
