#include "platform/JpegPicture.h"

#include <QIODevice>
#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <cstring>
#include <memory>

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

namespace platform {
namespace {

// Each scan of a progressive file is decoded over the whole picture: a small file of thousands of
// scans would take minutes. Encoders write about ten.
constexpr int kMaxScans = 500;

// libjpeg reads the file through this, a block at a time.
struct Source {
  jpeg_source_mgr pub;
  QIODevice *device;
  JOCTET buffer[64 * 1024];
};

// libjpeg's errors end the decode by a jump back to the one routine that set it, across libjpeg's
// own frames and the callbacks below, none of which holds an object with a destructor.
struct Errors {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  bool refused; // a limit of ours: no other reader is to try the file
};

// Everything a decode holds, in plain C types, so that a jump leaves nothing behind.
struct Decode {
  jpeg_decompress_struct cinfo;
  Errors errors;
  Source source;
  jpeg_progress_mgr progress;
  bool created;
  bool started; // output lines were asked for: an error now is damaged data
};

void InitSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr cinfo) {
  auto *s = reinterpret_cast<Source *>(cinfo->src);
  qint64 n = s->device->read(reinterpret_cast<char *>(s->buffer), qint64(sizeof s->buffer));
  if (n <= 0) {
    // The file ends early: an end marker, as libjpeg's own readers give; what is missing stays
    // grey.
    WARNMS(cinfo, JWRN_JPEG_EOF);
    s->buffer[0] = JOCTET(0xFF);
    s->buffer[1] = JOCTET(JPEG_EOI);
    n = 2;
  }
  s->pub.next_input_byte = s->buffer;
  s->pub.bytes_in_buffer = size_t(n);
  return TRUE;
}

void SkipInput(j_decompress_ptr cinfo, long count) {
  if (count <= 0)
    return;
  jpeg_source_mgr *src = cinfo->src;
  while (size_t(count) > src->bytes_in_buffer) {
    count -= long(src->bytes_in_buffer);
    FillInput(cinfo);
  }
  src->next_input_byte += count;
  src->bytes_in_buffer -= size_t(count);
}

void TermSource(j_decompress_ptr) {}

[[noreturn]] void ErrorExit(j_common_ptr cinfo) {
  auto *e = reinterpret_cast<Errors *>(cinfo->err);
  if (e->pub.msg_code == JERR_NO_BACKING_STORE || e->pub.msg_code == JERR_OUT_OF_MEMORY)
    e->refused = true; // more than the decoder's limit
  std::longjmp(e->jump, 1);
}

// Warnings (damaged data) are not told: the picture decodes as far as it goes, as with Qt.
void EmitMessage(j_common_ptr, int) {}
void OutputMessage(j_common_ptr) {}

void CheckScans(j_common_ptr cinfo) {
  const auto *d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > kMaxScans) {
    reinterpret_cast<Errors *>(cinfo->err)->refused = true;
    ERREXIT(cinfo, JERR_BAD_PROGRESSION);
  }
}

// Where the decoded lines go: the caller's picture, made once the size is known.
struct Output {
  QImage *picture;
  QSizeF printedMM;
  int dpi;
  JpegLimits limits;
};

// Whether libjpeg decodes in the devices' own layout of RGB32 directly.
constexpr J_COLOR_SPACE kRgb32Space =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// The decode itself. Only plain data lives in this frame and in `d`, as a jump back to the
// setjmp below skips whatever is between; the picture is made by a call that has returned before
// any later jump.
JpegRead Run(Decode *d, Output *out) {
  jpeg_decompress_struct *cinfo = &d->cinfo;
  cinfo->err = jpeg_std_error(&d->errors.pub);
  d->errors.pub.error_exit = ErrorExit;
  d->errors.pub.emit_message = EmitMessage;
  d->errors.pub.output_message = OutputMessage;
  if (setjmp(d->errors.jump)) {
    if (d->created)
      jpeg_destroy_decompress(cinfo);
    if (d->errors.refused || d->started)
      return JpegRead::Refused;
    return JpegRead::NotLibjpeg;
  }
  jpeg_create_decompress(cinfo);
  d->created = true;
  d->source.pub.init_source = InitSource;
  d->source.pub.fill_input_buffer = FillInput;
  d->source.pub.skip_input_data = SkipInput;
  d->source.pub.resync_to_restart = jpeg_resync_to_restart;
  d->source.pub.term_source = TermSource;
  cinfo->src = &d->source.pub;
  cinfo->mem->max_memory_to_use = long(std::min<qint64>(out->limits.decoderBytes, LONG_MAX));
  d->progress.progress_monitor = CheckScans;
  cinfo->progress = &d->progress;
  jpeg_read_header(cinfo, TRUE);

  bool cmyk = false;
  QImage::Format format = QImage::Format_RGB32;
  if (cinfo->num_components == 1) {
    cinfo->out_color_space = JCS_GRAYSCALE;
    format = QImage::Format_Grayscale8;
  } else if (cinfo->num_components == 3) {
    cinfo->out_color_space = kRgb32Space;
  } else if (cinfo->num_components == 4 &&
             (cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK)) {
    cinfo->out_color_space = JCS_CMYK; // the same 4 bytes a pixel, made RGB line by line
    cmyk = true;
  } else {
    jpeg_destroy_decompress(cinfo);
    return JpegRead::NotLibjpeg;
  }
  const QSize native(int(cinfo->image_width), int(cinfo->image_height));
  cinfo->scale_num = unsigned(JpegScaleEighths(native, out->printedMM, out->dpi));
  cinfo->scale_denom = 8;
  jpeg_calc_output_dimensions(cinfo);
  const qint64 w = cinfo->output_width;
  const qint64 h = cinfo->output_height;
  if (w <= 0 || h <= 0 || w > INT_MAX / kBytesPerPixel || h > INT_MAX ||
      w * h > out->limits.pictureBytes / kBytesPerPixel) {
    jpeg_destroy_decompress(cinfo);
    return JpegRead::Refused;
  }
  *out->picture = QImage(int(w), int(h), format);
  if (out->picture->isNull()) {
    jpeg_destroy_decompress(cinfo);
    return JpegRead::Refused;
  }
  uchar *bits = out->picture->bits();
  const qsizetype bytesPerLine = out->picture->bytesPerLine();

  jpeg_start_decompress(cinfo);
  d->started = true;
  if (qint64(cinfo->output_width) != w || qint64(cinfo->output_height) != h ||
      cinfo->output_components * int(cinfo->output_width) > bytesPerLine) {
    jpeg_destroy_decompress(cinfo);
    return JpegRead::Refused;
  }
  while (cinfo->output_scanline < cinfo->output_height) {
    JSAMPROW rows[4];
    const JDIMENSION first = cinfo->output_scanline;
    const JDIMENSION count = std::min<JDIMENSION>(4, cinfo->output_height - first);
    for (JDIMENSION i = 0; i < count; ++i)
      rows[i] = bits + qsizetype(first + i) * bytesPerLine;
    const JDIMENSION got = jpeg_read_scanlines(cinfo, rows, count);
    if (cmyk)
      for (JDIMENSION i = 0; i < got; ++i) {
        // Adobe's inverted CMYK, which is what such files hold, as Qt's reader takes it.
        uchar *p = rows[i];
        for (qint64 x = 0; x < w; ++x, p += 4) {
          const int k = p[3];
          const QRgb rgb = qRgb(k * p[0] / 255, k * p[1] / 255, k * p[2] / 255);
          std::memcpy(p, &rgb, sizeof rgb);
        }
      }
    if (got == 0)
      break; // suspended: cannot happen with this source; stop rather than spin
  }
  jpeg_destroy_decompress(cinfo);
  return JpegRead::Decoded;
}

} // namespace

QSize JpegScaledSize(QSize native, int eighths) {
  // libjpeg's own rounding: up.
  const auto scaled = [&](int n) { return int((qint64(n) * eighths + 7) / 8); };
  return QSize(scaled(native.width()), scaled(native.height()));
}

int JpegScaleEighths(QSize native, QSizeF printedMM, int dpi) {
  if (native.width() <= 0 || native.height() <= 0 || !(printedMM.width() > 0) ||
      !(printedMM.height() > 0))
    return 8;
  const double neededW = printedMM.width() * dpi / kMmPerInch;
  const double neededH = printedMM.height() * dpi / kMmPerInch;
  for (int n = 1; n < 8; ++n) {
    const QSize s = JpegScaledSize(native, n);
    if (s.width() >= neededW - 1e-6 && s.height() >= neededH - 1e-6)
      return n;
  }
  return 8;
}

JpegRead ReadJpeg(QIODevice &device, QSizeF printedMM, int dpi, const JpegLimits &limits,
                  QImage *picture) {
  // Large (64 kB of buffer): on the heap, zeroed.
  auto decode = std::make_unique<Decode>();
  std::memset(static_cast<void *>(decode.get()), 0, sizeof(Decode));
  decode->source.device = &device;
  Output out{picture, printedMM, dpi, limits};
  const JpegRead result = Run(decode.get(), &out);
  if (result != JpegRead::Decoded)
    *picture = QImage();
  return result;
}

} // namespace platform
