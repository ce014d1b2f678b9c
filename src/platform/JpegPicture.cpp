#include "platform/JpegPicture.h"

#include "platform/PictureRows.h"

#include <QIODevice>
#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <cstring>
#include <memory>
#include <vector>

extern "C" {
#include <jerror.h>
#include <jpeglib.h>
}

namespace platform {
namespace {

// libjpeg reads the file through this, a block at a time.
struct Source {
  jpeg_source_mgr pub;
  QIODevice *device;
  bool ended; // the file ended: the rest of the picture is grey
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
  bool started;  // output lines were asked for: an error now is damaged data
  bool buffered; // the whole picture's coefficients are kept: it comes in several scans
  qint64 work;   // blocks of the scans begun
  qint64 maxWork;
  int lastScan;
};

void InitSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr cinfo) {
  auto *s = reinterpret_cast<Source *>(cinfo->src);
  qint64 n = s->device->read(reinterpret_cast<char *>(s->buffer), qint64(sizeof s->buffer));
  if (n <= 0) {
    // The file ends early: an end marker, as libjpeg's own readers give; what is missing stays
    // grey.
    WARNMS(cinfo, JWRN_JPEG_EOF);
    s->ended = true;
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

// The blocks a scan decodes: each scan of a progressive file goes over the whole of its
// components, so a small file of many scans can ask for minutes of work.
qint64 ScanBlocks(const jpeg_decompress_struct *cinfo) {
  qint64 blocks = 0;
  for (int i = 0; i < cinfo->comps_in_scan && i < MAX_COMPS_IN_SCAN; ++i)
    if (const jpeg_component_info *c = cinfo->cur_comp_info[i])
      blocks += qint64(c->width_in_blocks) * c->height_in_blocks;
  return blocks;
}

// Called before each step of the input: a new scan adds its blocks to the work, refused beyond
// the limit before it is decoded. A file of one scan decodes once, its work bounded by its data
// (and its grey past the data's end is not decoded).
void CheckWork(j_common_ptr common) {
  auto *cinfo = reinterpret_cast<j_decompress_ptr>(common);
  auto *d = reinterpret_cast<Decode *>(cinfo);
  if (!d->buffered || cinfo->input_scan_number == d->lastScan)
    return;
  d->lastScan = cinfo->input_scan_number;
  d->work += std::max<qint64>(1, ScanBlocks(cinfo));
  if (d->work > d->maxWork) {
    d->errors.refused = true;
    ERREXIT(common, JERR_BAD_PROGRESSION);
  }
}

// Memory libjpeg keeps for the whole picture: a progressive or multi-scan file holds every
// block's coefficients at full size, whatever the scale.
qint64 CoefficientBytes(const jpeg_decompress_struct *cinfo) {
  if (!cinfo->progressive_mode && cinfo->comps_in_scan >= cinfo->num_components)
    return 0;
  qint64 bytes = 0;
  for (int i = 0; i < cinfo->num_components; ++i) {
    const jpeg_component_info &c = cinfo->comp_info[i];
    const auto up = [](qint64 n, qint64 k) { return k > 0 ? (n + k - 1) / k * k : n; };
    bytes += up(c.width_in_blocks, c.h_samp_factor) * up(c.height_in_blocks, c.v_samp_factor) *
             qint64(sizeof(JBLOCK));
  }
  return bytes;
}

// Whether the entropy decoder met a marker other than a restart: the scan's data ended (the
// file's end, or an end marker in the middle of the picture). With restart markers, libjpeg
// looks for the next one past a stray marker and decodes on: only the file's end ends it then.
bool DataEnded(const jpeg_decompress_struct *cinfo) {
  const int m = cinfo->unread_marker;
  return cinfo->restart_interval == 0 && m != 0 && !(m >= JPEG_RST0 && m <= JPEG_RST0 + 7);
}

// Where the decoded rows go.
struct Output {
  QImage *picture;
  PictureRows *rows;
  std::vector<uchar> *lines; // the rows libjpeg writes, before they are placed
  QSizeF printedMM;          // in the file's orientation
  int dpi;
  QImageIOHandler::Transformations turn;
  PictureLimits limits;
};

// Whether libjpeg decodes in the devices' own layout of RGB32 directly.
constexpr J_COLOR_SPACE kRgb32Space =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;
constexpr int kLinesAtOnce = 4;

// The decode itself. Only plain data lives in this frame and in `d`, as a jump back to the
// setjmp below skips whatever is between; what has a destructor belongs to the caller.
PictureRead Run(Decode *d, Output *out) {
  jpeg_decompress_struct *cinfo = &d->cinfo;
  cinfo->err = jpeg_std_error(&d->errors.pub);
  d->errors.pub.error_exit = ErrorExit;
  d->errors.pub.emit_message = EmitMessage;
  d->errors.pub.output_message = OutputMessage;
  if (setjmp(d->errors.jump)) {
    if (d->created)
      jpeg_destroy_decompress(cinfo);
    if (d->errors.refused || d->started)
      return PictureRead::Refused;
    return PictureRead::NotOurs;
  }
  jpeg_create_decompress(cinfo);
  d->created = true;
  d->source.pub.init_source = InitSource;
  d->source.pub.fill_input_buffer = FillInput;
  d->source.pub.skip_input_data = SkipInput;
  d->source.pub.resync_to_restart = jpeg_resync_to_restart;
  d->source.pub.term_source = TermSource;
  cinfo->src = &d->source.pub;
  d->maxWork = out->limits.work;
  d->progress.progress_monitor = CheckWork;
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
    return PictureRead::NotOurs;
  }
  const QSize native(int(cinfo->image_width), int(cinfo->image_height));
  QSize target = PrintedPixels(native, out->printedMM, out->dpi);
  cinfo->scale_num = unsigned(JpegScaleEighths(native, target));
  cinfo->scale_denom = 8;
  jpeg_calc_output_dimensions(cinfo);
  const qint64 w = cinfo->output_width;
  const qint64 h = cinfo->output_height;
  const int pixel = PictureRows::BytesPerPixel(format);
  const int lineBytes = cmyk ? 4 : pixel;
  if (w <= 0 || h <= 0 || w > INT_MAX / 8 || h > INT_MAX) {
    jpeg_destroy_decompress(cinfo);
    return PictureRead::Refused;
  }
  const QSize decoded{int(w), int(h)};
  target = target.boundedTo(decoded);
  // Everything the decode holds, counted from the header before anything is allocated: the
  // picture kept, the scaling's rows, libjpeg's rows (generously) and its coefficients.
  const qint64 pictureBytes = qint64(target.width()) * target.height() * pixel;
  const qint64 ownBytes =
      PictureRows::WorkingBytes(decoded, target, format) + w * lineBytes * kLinesAtOnce;
  const qint64 libjpegRows =
      w * cinfo->num_components * cinfo->max_v_samp_factor * DCTSIZE * 4 + (1 << 20);
  const qint64 coefficients = CoefficientBytes(cinfo);
  // A file whose data can fill its coefficients (at least one bit a block) may have them beyond
  // the small-file allowance; a few bytes that claim millions of blocks may not.
  const qint64 blocks = coefficients / qint64(sizeof(JBLOCK));
  const qint64 beyond =
      out->limits.Beyond(pictureBytes, coefficients > 0 && out->limits.fileBytes >= blocks / 8);
  const qint64 decoderBudget = beyond - ownBytes;
  if (beyond < 0 || coefficients + libjpegRows > decoderBudget) {
    jpeg_destroy_decompress(cinfo);
    return PictureRead::Refused;
  }
  d->buffered = coefficients > 0;
  // libjpeg checks its own total too, where it makes its whole-picture arrays.
  cinfo->mem->max_memory_to_use = long(std::min<qint64>(decoderBudget, LONG_MAX));
  out->lines->resize(size_t(w * lineBytes * kLinesAtOnce));
  if (!out->rows->Start(decoded, target, format, out->turn, out->picture)) {
    jpeg_destroy_decompress(cinfo);
    return PictureRead::Refused;
  }

  jpeg_start_decompress(cinfo);
  d->started = true;
  if (qint64(cinfo->output_width) != w || qint64(cinfo->output_height) != h ||
      cinfo->output_components * qint64(cinfo->output_width) > w * lineBytes) {
    jpeg_destroy_decompress(cinfo);
    return PictureRead::Refused;
  }
  uchar *lines = out->lines->data();
  // Past the end of a one-pass file's data every row is the same grey: once libjpeg's rows are
  // well past where its data ended (it decodes at most two rows of blocks ahead of what it
  // gives), the last is repeated rather than decoded, so that a few
  // bytes claiming a huge picture take no more time than its printed size.
  const JDIMENSION settled = JDIMENSION(3 * cinfo->max_v_samp_factor * DCTSIZE);
  JDIMENSION greyFrom = 0;
  const uchar *last = nullptr;
  while (cinfo->output_scanline < cinfo->output_height) {
    if (coefficients == 0 && greyFrom == 0 && (d->source.ended || DataEnded(cinfo)))
      greyFrom = cinfo->output_scanline + settled;
    if (greyFrom != 0 && last && cinfo->output_scanline >= greyFrom) {
      out->rows->Add(last, out->rows->Missing());
      break;
    }
    JSAMPROW rows[kLinesAtOnce];
    const JDIMENSION count =
        std::min<JDIMENSION>(kLinesAtOnce, cinfo->output_height - cinfo->output_scanline);
    for (JDIMENSION i = 0; i < count; ++i)
      rows[i] = lines + qsizetype(i) * w * lineBytes;
    const JDIMENSION got = jpeg_read_scanlines(cinfo, rows, count);
    for (JDIMENSION i = 0; i < got; ++i) {
      if (cmyk) {
        // Adobe's inverted CMYK, which is what such files hold, as Qt's reader takes it.
        uchar *p = rows[i];
        for (qint64 x = 0; x < w; ++x, p += 4) {
          const int k = p[3];
          const QRgb rgb = qRgb(k * p[0] / 255, k * p[1] / 255, k * p[2] / 255);
          std::memcpy(p, &rgb, sizeof rgb);
        }
      }
      out->rows->Add(rows[i]);
      last = rows[i];
    }
    if (got == 0) {
      // Suspended: cannot happen with this source. The picture is not whole: no picture.
      jpeg_destroy_decompress(cinfo);
      return PictureRead::Refused;
    }
  }
  jpeg_destroy_decompress(cinfo);
  return PictureRead::Decoded;
}

} // namespace

QSize JpegScaledSize(QSize native, int eighths) {
  // libjpeg's own rounding: up.
  const auto scaled = [&](int n) { return int((qint64(n) * eighths + 7) / 8); };
  return QSize(scaled(native.width()), scaled(native.height()));
}

int JpegScaleEighths(QSize native, QSize target) {
  for (int n = 1; n < 8; ++n) {
    const QSize s = JpegScaledSize(native, n);
    if (s.width() >= target.width() && s.height() >= target.height())
      return n;
  }
  return 8;
}

PictureRead ReadJpeg(QIODevice &device, QSizeF printedMM, int dpi,
                     QImageIOHandler::Transformations turn, const PictureLimits &limits,
                     QImage *picture) {
  // Large (64 kB of buffer): on the heap, zeroed.
  auto decode = std::make_unique<Decode>();
  std::memset(static_cast<void *>(decode.get()), 0, sizeof(Decode));
  decode->source.device = &device;
  PictureRows rows;
  std::vector<uchar> lines;
  const bool turned = turn & QImageIOHandler::TransformationRotate90;
  Output out{picture, &rows, &lines, turned ? printedMM.transposed() : printedMM,
             dpi,     turn,  limits};
  const PictureRead result = Run(decode.get(), &out);
  if (result != PictureRead::Decoded)
    *picture = QImage();
  return result;
}

} // namespace platform
