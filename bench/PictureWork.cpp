// The work of printing a picture, done the shortest way, as the measure the certificate batch's
// picture is held to: a JPEG decoded by libjpeg at n/8 (or a PNG by libpng, 16 bits taken to 8
// and alpha premultiplied), scaled down by area to the printed size, and the printed pixels
// encoded as Qt's PDF writer embeds them (a JPEG of quality 94, and for a picture with
// transparency its alpha deflated as the soft mask).
//
//   towareka_bench_picture FILE WIDTH HEIGHT EIGHTHS
//
// Prints the processor time of the work in milliseconds; exits non-zero when the file cannot be
// read.
#include <algorithm>
#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <cstdlib>
#include <cstring>
#include <memory>
#include <png.h>
#include <stdexcept>
#include <sys/resource.h>
#include <vector>
#include <zlib.h>

extern "C" {
#include <jpeglib.h>
}

namespace {

// A pixel's four channels, summed as one.
using Floats4 = float __attribute__((vector_size(4 * sizeof(float))));
using Bytes4 = unsigned char __attribute__((vector_size(4)));
using Ints4 = int __attribute__((vector_size(4 * sizeof(int))));

// Rows of sw x 4 bytes (B, G, R, A or X) scaled by area to tw x th as they come: each source
// column gives its share to its target column and the rest to the next, each row likewise to
// its target row and the next.
class AreaScaler {
public:
  AreaScaler(int sw, int sh, int tw, int th)
      : sw_(sw), sh_(sh), tw_(tw), th_(th), out_(new unsigned char[size_t(tw) * th * 4]),
        across_(size_t(tw) + 1), now_(size_t(tw)), next_(size_t(tw)), column_(size_t(sw)),
        first_(size_t(sw)), second_(size_t(sw)) {
    for (int x = 0; x < sw; ++x) {
      const long long t = (long long)x * tw / sw;
      const long long in = std::min((t + 1) * sw, (long long)(x + 1) * tw) - (long long)x * tw;
      column_[size_t(x)] = int(t);
      first_[size_t(x)] = float(double(in) / sw);
      second_[size_t(x)] = float(double(tw - in) / sw);
    }
  }

  void Add(const unsigned char *row) {
    Floats4 sum = {}, carry = {};
    int at = column_[0];
    for (int x = 0; x < sw_; ++x) {
      Bytes4 bytes;
      std::memcpy(&bytes, row + size_t(x) * 4, 4);
      const Floats4 p = __builtin_convertvector(bytes, Floats4);
      if (column_[size_t(x)] != at) {
        across_[size_t(at)] = sum;
        sum = carry;
        carry = Floats4{};
        at = column_[size_t(x)];
      }
      sum += first_[size_t(x)] * p;
      carry += second_[size_t(x)] * p;
    }
    across_[size_t(at)] = sum;
    across_[size_t(at) + 1] = carry;
    const long long y = y_++;
    const long long t = y * th_ / sh_;
    const long long in = std::min((t + 1) * sh_, (y + 1) * th_) - y * th_;
    const float first = float(double(in) / sh_);
    const float second = float(double(th_ - in) / sh_);
    for (int i = 0; i < tw_; ++i)
      now_[size_t(i)] += first * across_[size_t(i)];
    if (second > 0)
      for (int i = 0; i < tw_; ++i)
        next_[size_t(i)] += second * across_[size_t(i)];
    if ((y + 1) * th_ >= (t + 1) * sh_) {
      unsigned char *to = out_.get() + size_t(t) * tw_ * 4;
      for (int i = 0; i < tw_; ++i) {
        Floats4 v = now_[size_t(i)] + 0.5f;
        v = v > 255.f ? Floats4{} + 255.f : v;
        v = v < 0.f ? Floats4{} : v;
        const Bytes4 bytes = __builtin_convertvector(__builtin_convertvector(v, Ints4), Bytes4);
        std::memcpy(to + size_t(i) * 4, &bytes, 4);
      }
      std::swap(now_, next_);
      std::fill(next_.begin(), next_.end(), Floats4{});
    }
  }

  std::unique_ptr<unsigned char[]> Take() { return std::move(out_); }

private:
  int sw_, sh_, tw_, th_;
  long long y_ = 0;
  std::unique_ptr<unsigned char[]> out_; // not cleared: every row is written
  std::vector<Floats4> across_, now_, next_;
  std::vector<int> column_;
  std::vector<float> first_, second_;
};

[[noreturn]] void JpegError(j_common_ptr) { throw std::runtime_error("libjpeg"); }

// Decoded at eighths/8, each row scaled as it comes; the size held in *w, *h.
std::unique_ptr<unsigned char[]> DecodeJpeg(const std::vector<unsigned char> &file, int eighths,
                                            int tw, int th, int *w, int *h) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  errors.error_exit = JpegError;
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, file.data(), file.size());
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_EXT_BGRX;
  cinfo.scale_num = unsigned(eighths);
  cinfo.scale_denom = 8;
  jpeg_start_decompress(&cinfo);
  *w = std::min(tw, int(cinfo.output_width));
  *h = std::min(th, int(cinfo.output_height));
  AreaScaler scaler(int(cinfo.output_width), int(cinfo.output_height), *w, *h);
  std::vector<unsigned char> row(size_t(cinfo.output_width) * 4);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&cinfo, rows, 1);
    scaler.Add(row.data());
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return scaler.Take();
}

[[noreturn]] void PngError(png_structp, png_const_charp) { throw std::runtime_error("libpng"); }

struct PngSource {
  const std::vector<unsigned char> *file;
  size_t at;
};

// Decoded row by row, alpha premultiplied, each row scaled as it comes.
std::unique_ptr<unsigned char[]> DecodePng(const std::vector<unsigned char> &file, int tw, int th,
                                           int *w, int *h, bool *alpha) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, nullptr);
  png_infop info = png_create_info_struct(png);
  PngSource source{&file, 0};
  png_set_read_fn(png, &source, [](png_structp p, png_bytep data, size_t length) {
    auto *s = static_cast<PngSource *>(png_get_io_ptr(p));
    if (s->at + length > s->file->size())
      png_error(p, "file ended");
    std::memcpy(data, s->file->data() + s->at, length);
    s->at += length;
  });
  png_read_info(png, info);
  const int sw = int(png_get_image_width(png, info));
  const int sh = int(png_get_image_height(png, info));
  const int colour = png_get_color_type(png, info);
  *alpha = (colour & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  if (!*alpha)
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  *w = std::min(tw, sw);
  *h = std::min(th, sh);
  AreaScaler scaler(sw, sh, *w, *h);
  std::vector<unsigned char> row(size_t(sw) * 4);
  for (int y = 0; y < sh; ++y) {
    png_read_row(png, row.data(), nullptr);
    if (*alpha)
      for (int x = 0; x < sw; ++x) {
        unsigned char *p = &row[size_t(x) * 4];
        if (p[3] == 255)
          continue;
        for (int c = 0; c < 3; ++c)
          p[c] = (unsigned char)((p[c] * p[3] + 127) / 255);
      }
    scaler.Add(row.data());
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return scaler.Take();
}

// The printed pixels as the PDF writer embeds them: a JPEG of quality 94 of their colours and,
// with transparency, their alpha deflated. Returns the bytes written.
size_t Embed(const unsigned char *pixels, int w, int h, bool alpha) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  errors.error_exit = JpegError;
  jpeg_create_compress(&cinfo);
  unsigned char *memory = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &memory, &size);
  cinfo.image_width = JDIMENSION(w);
  cinfo.image_height = JDIMENSION(h);
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 94, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> straight(size_t(w) * 4);
  unsigned inverse[256] = {};
  for (unsigned a = 1; a < 256; ++a)
    inverse[a] = (255u * 65536u + a / 2) / a;
  while (cinfo.next_scanline < cinfo.image_height) {
    const unsigned char *row = &pixels[size_t(cinfo.next_scanline) * w * 4];
    if (alpha) {
      // The writer takes colours of straight alpha.
      for (int x = 0; x < w; ++x) {
        const unsigned char *p = row + x * 4;
        unsigned char *q = &straight[size_t(x) * 4];
        for (int c = 0; c < 3; ++c)
          q[c] = (unsigned char)std::min(255u, (p[c] * inverse[p[3]] + 0x8000) >> 16);
      }
      row = straight.data();
    }
    JSAMPROW rows[1] = {const_cast<JSAMPROW>(row)};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::free(memory);
  size_t written = size;
  if (alpha) {
    std::vector<unsigned char> mask(size_t(w) * h);
    for (size_t i = 0; i < mask.size(); ++i)
      mask[i] = pixels[i * 4 + 3];
    uLongf packed = compressBound(uLong(mask.size()));
    std::vector<unsigned char> out(packed);
    compress2(out.data(), &packed, mask.data(), uLong(mask.size()), Z_DEFAULT_COMPRESSION);
    written += packed;
  }
  return written;
}

double CpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
         (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s FILE WIDTH HEIGHT EIGHTHS\n", argv[0]);
    return 2;
  }
  const double start = CpuMs();
  std::vector<unsigned char> file;
  if (FILE *f = std::fopen(argv[1], "rb")) {
    unsigned char buffer[1 << 16];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
      file.insert(file.end(), buffer, buffer + n);
    std::fclose(f);
  }
  const int tw = std::atoi(argv[2]);
  const int th = std::atoi(argv[3]);
  const int eighths = std::atoi(argv[4]);
  if (file.size() < 8 || tw <= 0 || th <= 0 || eighths < 1 || eighths > 8)
    return 1;
  try {
    int w = 0, h = 0;
    bool alpha = false;
    const bool jpeg = file[0] == 0xFF && file[1] == 0xD8;
    const std::unique_ptr<unsigned char[]> pixels =
        jpeg ? DecodeJpeg(file, eighths, tw, th, &w, &h) : DecodePng(file, tw, th, &w, &h, &alpha);
    if (Embed(pixels.get(), w, h, alpha) == 0)
      return 1;
  } catch (const std::exception &) {
    return 1;
  }
  std::printf("%.3f\n", CpuMs() - start);
  return 0;
}
