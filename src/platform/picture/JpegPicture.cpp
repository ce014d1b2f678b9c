#include "platform/picture/JpegPicture.h"

#include "platform/picture/PictureRows.h"

#include <QIODevice>
#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <cstring>
#include <memory>
#include <new>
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

// A whole-picture array of coefficients, held by us rather than by libjpeg's allocator: memory
// written whole (huge pages where large) and zero from the start, where libjpeg's own took a
// page fault for every 4 kB and then zeroed it again, a third of a large progressive decode.
struct HeldBlocks {
  JDIMENSION blocksPerRow;
  JDIMENSION rows;
  WrittenMemory *memory; // null until the arrays are made
  JBLOCKROW *row;        // in libjpeg's pool of the picture, freed with it
};

// libjpeg's memory manager, its methods for whole-picture coefficient arrays taken over.
struct Coefficients {
  jvirt_barray_ptr (*request)(j_common_ptr, int, boolean, JDIMENSION, JDIMENSION, JDIMENSION);
  void (*realize)(j_common_ptr);
  JBLOCKARRAY (*access)(j_common_ptr, jvirt_barray_ptr, JDIMENSION, JDIMENSION, boolean);
  void (*freePool)(j_common_ptr, int);
  void (*selfDestruct)(j_common_ptr);
  HeldBlocks arrays[MAX_COMPONENTS];
  int count;
  // The rows the output has passed are given back: it reads them in order, once, after the scans
  // have written them all.
  bool giveBack;
};

// Everything a decode holds, in plain C types, so that a jump leaves nothing behind.
struct Decode {
  jpeg_decompress_struct cinfo;
  Errors errors;
  Source source;
  jpeg_progress_mgr progress;
  bool created;
  bool started;  // the decompression has begun: rows of a file of one scan are being decoded
  bool buffered; // the whole picture's coefficients are kept: it comes in several scans
  qint64 work;   // blocks of the scans begun
  qint64 maxWork;
  int lastScan;
  const PictureLimits *limits; // where the work is counted, in work units
  qint64 blocksDone;           // of a file of one scan, the blocks of the rows decoded so far
  double outputBlock;          // the work of a block made rows of pixels, at the scale decoded
  double scaling; // what the rows' scaling will count (PictureRows), held back from the start
  Coefficients coefficients;
};

Coefficients *CoefficientsOf(j_common_ptr cinfo) {
  return &reinterpret_cast<Decode *>(cinfo)->coefficients;
}

HeldBlocks *Held(Coefficients *c, jvirt_barray_ptr array) {
  for (int i = 0; i < c->count; ++i)
    if (reinterpret_cast<jvirt_barray_ptr>(&c->arrays[i]) == array)
      return &c->arrays[i];
  return nullptr;
}

jvirt_barray_ptr RequestBlocks(j_common_ptr cinfo, int pool, boolean preZero,
                               JDIMENSION blocksPerRow, JDIMENSION rows, JDIMENSION maxAccess) {
  Coefficients *c = CoefficientsOf(cinfo);
  if (pool != JPOOL_IMAGE || c->count == MAX_COMPONENTS)
    return c->request(cinfo, pool, preZero, blocksPerRow, rows, maxAccess);
  // Ours are always zero, as `preZero` may ask.
  c->arrays[c->count] = HeldBlocks{blocksPerRow, rows, nullptr, nullptr};
  return reinterpret_cast<jvirt_barray_ptr>(&c->arrays[c->count++]);
}

void FreeHeld(Coefficients *c) {
  for (int i = 0; i < c->count; ++i)
    delete c->arrays[i].memory;
  c->count = 0;
}

void RealizeArrays(j_common_ptr cinfo) {
  Coefficients *c = CoefficientsOf(cinfo);
  c->realize(cinfo);
  // The decode's budget counted these before it began; libjpeg's own total is held to as well.
  qint64 total = 0;
  for (int i = 0; i < c->count; ++i)
    total += qint64(c->arrays[i].blocksPerRow) * c->arrays[i].rows * qint64(sizeof(JBLOCK));
  if (total > cinfo->mem->max_memory_to_use)
    ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
  for (int i = 0; i < c->count; ++i) {
    HeldBlocks &a = c->arrays[i];
    if (a.memory)
      continue;
    const size_t rowBytes = size_t(a.blocksPerRow) * sizeof(JBLOCK);
    a.memory = new (std::nothrow) WrittenMemory(rowBytes * a.rows);
    if (!a.memory || !a.memory->data())
      ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
    a.row = static_cast<JBLOCKROW *>(cinfo->mem->alloc_large(
        cinfo, JPOOL_IMAGE, std::max<size_t>(a.rows, 1) * sizeof(JBLOCKROW)));
    for (JDIMENSION r = 0; r < a.rows; ++r)
      a.row[r] = reinterpret_cast<JBLOCKROW>(a.memory->data() + rowBytes * r);
  }
}

JBLOCKARRAY AccessBlocks(j_common_ptr cinfo, jvirt_barray_ptr array, JDIMENSION first,
                         JDIMENSION count, boolean writable) {
  Coefficients *c = CoefficientsOf(cinfo);
  HeldBlocks *held = Held(c, array);
  if (!held)
    return c->access(cinfo, array, first, count, writable);
  if (!held->memory || qint64(first) + count > held->rows)
    ERREXIT(cinfo, JERR_BAD_VIRTUAL_ACCESS);
  // Only the output reads without writing, each row of blocks after those before it.
  if (c->giveBack && !writable)
    held->memory->GiveBack(size_t(first) * held->blocksPerRow * sizeof(JBLOCK));
  return held->row + first;
}

void FreePool(j_common_ptr cinfo, int pool) {
  Coefficients *c = CoefficientsOf(cinfo);
  if (pool == JPOOL_IMAGE)
    FreeHeld(c);
  c->freePool(cinfo, pool);
}

void SelfDestruct(j_common_ptr cinfo) {
  Coefficients *c = CoefficientsOf(cinfo);
  FreeHeld(c);
  c->selfDestruct(cinfo);
}

void HoldCoefficients(Decode *d) {
  jpeg_memory_mgr *mem = d->cinfo.mem;
  Coefficients &c = d->coefficients;
  c.request = mem->request_virt_barray;
  c.realize = mem->realize_virt_arrays;
  c.access = mem->access_virt_barray;
  c.freePool = mem->free_pool;
  c.selfDestruct = mem->self_destruct;
  mem->request_virt_barray = RequestBlocks;
  mem->realize_virt_arrays = RealizeArrays;
  mem->access_virt_barray = AccessBlocks;
  mem->free_pool = FreePool;
  mem->self_destruct = SelfDestruct;
}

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

// libjpeg's errors go to our jump, its warnings nowhere.
void SetErrors(jpeg_decompress_struct *cinfo, Errors *errors) {
  cinfo->err = jpeg_std_error(&errors->pub);
  errors->pub.error_exit = ErrorExit;
  errors->pub.emit_message = EmitMessage;
  errors->pub.output_message = OutputMessage;
}

// The blocks a scan decodes: each scan of a progressive file goes over the whole of its
// components, so a small file of many scans can ask for minutes of work.
qint64 ScanBlocks(const jpeg_decompress_struct *cinfo) {
  qint64 blocks = 0;
  for (int i = 0; i < cinfo->comps_in_scan && i < MAX_COMPS_IN_SCAN; ++i)
    if (const jpeg_component_info *c = cinfo->cur_comp_info[i])
      blocks += qint64(c->width_in_blocks) * c->height_in_blocks;
  return blocks;
}

// The work (PictureRows.h) of a block of a scan of a file of several, by its kind: the first or
// a later bit of its DC or of a band of its AC coefficients. A refinement of AC coefficients goes
// over the whole band of every block, even where its data tells nothing new; arithmetic coding
// decodes at least one decision for each coefficient it passes.
double ScanBlockWork(const jpeg_decompress_struct *cinfo) {
  const double band = cinfo->Se - cinfo->Ss + 1;
  double work = 0;
  if (cinfo->Ss == 0)
    work = cinfo->Ah == 0 ? 6 : 3;
  else
    work = cinfo->Ah == 0 ? 4 + 0.1 * band : 5 + 0.15 * band;
  return cinfo->arith_code ? 2 * work : work;
}

// A block of a file of one scan, decoded and made rows: its data by Huffman or arithmetic coding,
// at the scale decoded.
double OneScanBlockWork(const jpeg_decompress_struct *cinfo, int eighths) {
  // A block decoded and its rows handed on (of arithmetic coding, libjpeg alone takes 15 of the
  // 17); libjpeg's inverse transforms at 1/8 and 8/8 are quick, those between are not (at 2/8 a
  // block of arithmetic coding takes half as long again as at 1/8).
  const int e2 = eighths * eighths;
  return (cinfo->arith_code ? 17 : 8) + (eighths == 1 || eighths == 8 ? e2 * 0.35 : e2 * 2.0);
}

void Refuse(j_common_ptr common, Decode *d) {
  d->errors.refused = true;
  ERREXIT(common, JERR_BAD_PROGRESSION);
}

// Called before each step of the input and of the output. A new scan of a file of several adds
// its blocks to the work, refused beyond the limit before it is decoded. A file of one scan
// counts the blocks of the rows decoded since the last call (its grey past the data's end is not
// decoded); a small file of either kind is refused once its work passes what it may take.
void CheckWork(j_common_ptr common) {
  auto *cinfo = reinterpret_cast<j_decompress_ptr>(common);
  auto *d = reinterpret_cast<Decode *>(cinfo);
  if (!d->buffered) {
    if (!d->started || cinfo->total_iMCU_rows == 0)
      return;
    const qint64 done = qint64(cinfo->input_iMCU_row) * d->work / cinfo->total_iMCU_rows;
    d->limits->Count(double(done - d->blocksDone) * d->outputBlock);
    d->blocksDone = done;
    // The next rows decode at most an iMCU row more before the next call.
    if (d->limits->WouldPass((double(d->work) * d->outputBlock + d->scaling) /
                             cinfo->total_iMCU_rows))
      Refuse(common, d);
    return;
  }
  if (cinfo->input_scan_number == d->lastScan)
    return;
  d->lastScan = cinfo->input_scan_number;
  const qint64 blocks = std::max<qint64>(1, ScanBlocks(cinfo));
  const double scanWork = double(blocks) * ScanBlockWork(cinfo);
  d->work += blocks;
  if (d->work > d->maxWork || d->limits->WouldPass(scanWork + d->scaling))
    Refuse(common, d);
  d->limits->Count(scanWork);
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
// looks for the next one past a stray marker (one of no meaning, below SOF0) and decodes on; it
// stops at a real marker (the end, another frame or scan) and decodes nothing more.
bool DataEnded(const jpeg_decompress_struct *cinfo) {
  const int m = cinfo->unread_marker;
  if (m == 0 || (m >= JPEG_RST0 && m <= JPEG_RST0 + 7))
    return false;
  constexpr int kSof0 = 0xC0;
  return cinfo->restart_interval == 0 || m >= kSof0;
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
  SetErrors(cinfo, &d->errors);
  if (setjmp(d->errors.jump)) {
    if (d->created)
      jpeg_destroy_decompress(cinfo);
    // An error of libjpeg's own is damaged data: the header passed our look.
    return d->errors.refused ? PictureRead::Refused : PictureRead::Damaged;
  }
  jpeg_create_decompress(cinfo);
  d->created = true;
  HoldCoefficients(d);
  d->source.pub.init_source = InitSource;
  d->source.pub.fill_input_buffer = FillInput;
  d->source.pub.skip_input_data = SkipInput;
  d->source.pub.resync_to_restart = jpeg_resync_to_restart;
  d->source.pub.term_source = TermSource;
  cinfo->src = &d->source.pub;
  d->maxWork = out->limits.blocks;
  d->limits = &out->limits;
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
  // A file whose scan data can fill its coefficients (at least one bit a block) may have them
  // beyond the small-file allowance; a few bytes that claim millions of blocks may not, however
  // long their comments.
  const qint64 blocks = coefficients / qint64(sizeof(JBLOCK));
  const bool filled = coefficients > 0 && out->limits.dataBytes >= blocks / 8;
  const qint64 beyond = out->limits.Beyond(pictureBytes, filled);
  // Where the picture and the coefficients together would pass that, the coefficients' rows are
  // given back as the output passes them while the picture's pages are taken as its rows are
  // written, top down or bottom up: the decode then holds the larger of the two at once and a few
  // rows of each besides, and no more than it may hold beyond a picture (turned a quarter, every
  // page of the picture is written at once).
  const qint64 lag =
      3 * (coefficients + pictureBytes) / qint64(std::max<JDIMENSION>(1, cinfo->total_iMCU_rows)) +
      cinfo->num_components * (qint64(4) << 20);
  const bool giveBack = beyond >= 0 && coefficients > 0 &&
                        coefficients + libjpegRows > beyond - ownBytes &&
                        !(out->turn & QImageIOHandler::TransformationRotate90) &&
                        pictureBytes + ownBytes + lag <= out->limits.totalBytes;
  const qint64 decoderBudget =
      giveBack ? std::min(out->limits.Beyond(0, filled), out->limits.totalBytes - lag) - ownBytes
               : beyond - ownBytes;
  if (beyond < 0 || coefficients + libjpegRows > decoderBudget) {
    jpeg_destroy_decompress(cinfo);
    return PictureRead::Refused;
  }
  d->coefficients.giveBack = giveBack;
  d->buffered = coefficients > 0;
  // Every block is made rows once, whatever scans brought it: a file of one scan decodes it then,
  // and counts its blocks as its rows come. A file of several first writes its coefficients'
  // pages (128 bytes a block, about 1 ns a byte in huge pages on a virtual machine) and then goes
  // over them again to make them rows, a subsampled block making the pixels it is stretched over:
  // a colour progressive A3 frame at 600 dpi takes a third of a second at 1/8, three fifths at
  // 8/8. The rows' scaling is counted as they come, and held back from the start so that no file
  // passes the bound with it. A file whose blocks all decoded would pass it is refused before it
  // starts: one of one scan decodes them all unless its data ends early, which no real file's
  // does.
  qint64 allBlocks = 0;
  const int eighths = int(cinfo->scale_num);
  double madeRows = 0;
  for (int i = 0; i < cinfo->num_components; ++i) {
    const jpeg_component_info &c = cinfo->comp_info[i];
    const qint64 blocks = qint64(c.width_in_blocks) * c.height_in_blocks;
    allBlocks += blocks;
    const int stretched = (cinfo->max_h_samp_factor / std::max(1, c.h_samp_factor)) *
                          (cinfo->max_v_samp_factor / std::max(1, c.v_samp_factor));
    madeRows += double(blocks) * (130 + eighths * eighths * 2 * stretched);
  }
  d->outputBlock = d->buffered ? madeRows / double(std::max<qint64>(allBlocks, 1))
                               : OneScanBlockWork(cinfo, eighths);
  d->scaling = PictureRows::RowsWork(decoded, target, format);
  if (d->limits->WouldPass(double(allBlocks) * d->outputBlock + d->scaling)) {
    jpeg_destroy_decompress(cinfo);
    return PictureRead::Refused;
  }
  if (!d->buffered)
    d->work = allBlocks;
  else
    d->limits->Count(double(allBlocks) * d->outputBlock);
  // libjpeg checks its own total too, where it makes its whole-picture arrays.
  cinfo->mem->max_memory_to_use = long(std::min<qint64>(decoderBudget, LONG_MAX));
  out->lines->resize(size_t(w * lineBytes * kLinesAtOnce));
  if (!out->rows->Start(decoded, target, format, out->turn, out->picture)) {
    jpeg_destroy_decompress(cinfo);
    return PictureRead::Refused;
  }
  out->rows->CountInto(&out->limits);

  d->started = true;
  jpeg_start_decompress(cinfo);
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
      return PictureRead::Damaged;
    }
  }
  // The rows decoded since the last count.
  if (!d->buffered)
    out->limits.Count(
        double(qint64(cinfo->input_iMCU_row) * d->work / cinfo->total_iMCU_rows - d->blocksDone) *
        d->outputBlock);
  jpeg_destroy_decompress(cinfo);
  return PictureRead::Decoded;
}

// The header look: libjpeg's own header read, which keeps no segment but the first APP1.
struct Look {
  jpeg_decompress_struct cinfo;
  Errors errors;
  Source source;
  bool created;
  bool sawApp1;
  size_t exifBytes;
  JOCTET exif[64 * 1024]; // a segment's largest
};

int NextByte(j_decompress_ptr cinfo) {
  jpeg_source_mgr *src = cinfo->src;
  if (src->bytes_in_buffer == 0)
    src->fill_input_buffer(cinfo);
  --src->bytes_in_buffer;
  return *src->next_input_byte++;
}

// The first APP1 is kept for its EXIF orientation, as Qt's reader takes it from the first; the
// others are skipped unread.
boolean ReadApp1(j_decompress_ptr cinfo) {
  auto *look = reinterpret_cast<Look *>(cinfo);
  long length = NextByte(cinfo) << 8;
  length += NextByte(cinfo) - 2;
  if (length <= 0)
    return TRUE;
  if (look->sawApp1) {
    cinfo->src->skip_input_data(cinfo, length);
    return TRUE;
  }
  look->sawApp1 = true;
  while (look->exifBytes < size_t(length) && look->exifBytes < sizeof look->exif)
    look->exif[look->exifBytes++] = JOCTET(NextByte(cinfo));
  return TRUE;
}

// The orientation (1 ... 8) an EXIF block gives in its first IFDs, 0 if none.
int ExifOrientation(const JOCTET *d, size_t n) {
  if (n < 14 || std::memcmp(d, "Exif\0\0", 6) != 0)
    return 0;
  d += 6;
  n -= 6;
  const bool little = d[0] == 'I' && d[1] == 'I';
  if (!little && !(d[0] == 'M' && d[1] == 'M'))
    return 0;
  const auto u16 = [&](size_t at) {
    return little ? unsigned(d[at] | d[at + 1] << 8) : unsigned(d[at] << 8 | d[at + 1]);
  };
  const auto u32 = [&](size_t at) {
    return little ? size_t(u16(at)) | size_t(u16(at + 2)) << 16
                  : size_t(u16(at)) << 16 | size_t(u16(at + 2));
  };
  size_t ifd = u32(4);
  for (int i = 0; i < 10 && ifd != 0 && ifd + 2 <= n; ++i) {
    const size_t count = u16(ifd);
    for (size_t e = 0; e < count; ++e) {
      const size_t at = ifd + 2 + 12 * e;
      if (at + 12 > n)
        return 0;
      if (u16(at) == 0x0112)
        return u16(at + 2) == 3 && u32(at + 4) == 1 ? int(u16(at + 8)) : 0;
    }
    const size_t next = ifd + 2 + 12 * count;
    if (next + 4 > n)
      return 0;
    ifd = u32(next);
  }
  return 0;
}

// As Qt's reader turns each orientation.
QImageIOHandler::Transformations TurnOf(int orientation) {
  switch (orientation) {
  case 2:
    return QImageIOHandler::TransformationMirror;
  case 3:
    return QImageIOHandler::TransformationRotate180;
  case 4:
    return QImageIOHandler::TransformationFlip;
  case 5:
    return QImageIOHandler::TransformationFlipAndRotate90;
  case 6:
    return QImageIOHandler::TransformationRotate90;
  case 7:
    return QImageIOHandler::TransformationMirrorAndRotate90;
  case 8:
    return QImageIOHandler::TransformationRotate270;
  default:
    return QImageIOHandler::TransformationNone;
  }
}

// Only plain data in this frame, as in Run.
bool RunLook(Look *look, JpegHeader *header) {
  jpeg_decompress_struct *cinfo = &look->cinfo;
  SetErrors(cinfo, &look->errors);
  if (setjmp(look->errors.jump)) {
    if (look->created)
      jpeg_destroy_decompress(cinfo);
    return false;
  }
  jpeg_create_decompress(cinfo);
  look->created = true;
  look->source.pub.init_source = InitSource;
  look->source.pub.fill_input_buffer = FillInput;
  look->source.pub.skip_input_data = SkipInput;
  look->source.pub.resync_to_restart = jpeg_resync_to_restart;
  look->source.pub.term_source = TermSource;
  cinfo->src = &look->source.pub;
  jpeg_set_marker_processor(cinfo, JPEG_APP0 + 1, ReadApp1);
  jpeg_read_header(cinfo, TRUE);
  header->size = QSize(int(std::min<JDIMENSION>(cinfo->image_width, INT_MAX)),
                       int(std::min<JDIMENSION>(cinfo->image_height, INT_MAX)));
  header->turn = TurnOf(ExifOrientation(look->exif, look->exifBytes));
  jpeg_destroy_decompress(cinfo);
  return !header->size.isEmpty();
}

} // namespace

bool ReadJpegHeader(QIODevice &device, JpegHeader *header) {
  auto look = std::make_unique<Look>();
  std::memset(static_cast<void *>(look.get()), 0, sizeof(Look));
  look->source.device = &device;
  return RunLook(look.get(), header);
}

qint64 JpegScanBytes(const QByteArray &file) {
  const auto *b = reinterpret_cast<const uchar *>(file.constData());
  const qsizetype n = file.size();
  const auto isRestart = [](uchar m) { return m >= JPEG_RST0 && m <= JPEG_RST0 + 7; };
  constexpr uchar kSos = 0xDA, kEoi = 0xD9, kTem = 0x01;
  qint64 data = 0;
  qsizetype at = 2; // past the start marker
  while (at + 1 < n) {
    if (b[at] != 0xFF || b[at + 1] == 0xFF) {
      ++at; // not a marker, or fill before one
      continue;
    }
    const uchar m = b[at + 1];
    at += 2;
    if (m == kEoi)
      break;
    if (m == kTem || m == 0 || isRestart(m) || m == 0xD8)
      continue; // no segment
    if (at + 1 >= n)
      break;
    at += qsizetype(b[at]) << 8 | b[at + 1];
    if (m != kSos)
      continue;
    // The scan's data, up to the next marker; a stuffed 0xFF 0x00 is data, a restart is not.
    while (at < n) {
      if (b[at] == 0xFF && at + 1 < n && b[at + 1] != 0) {
        if (!isRestart(b[at + 1]))
          break;
        at += 2;
        continue;
      }
      ++data;
      ++at;
    }
  }
  return data;
}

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
