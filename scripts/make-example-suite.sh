#!/bin/sh
# Regenerates the sample program folder examples/suite from its editable sources:
#   - every text file of examples/suite-src (UTF-8, LF) is written to the same relative path
#     under examples/suite in code page 932 with CR LF line ends;
#   - the two border images of the certificate definitions are drawn (枠縦.png portrait,
#     枠横.png landscape);
#   - ミセトラ.exe is a stand-in: both programs only check that it exists;
#   - the nine spreadsheet templates *原紙.xls are stand-ins too: the print-control program only
#     checks that they exist.
# Run from anywhere: scripts/make-example-suite.sh
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
src="$root/examples/suite-src"
dst="$root/examples/suite"

mkdir -p "$dst"
(cd "$src" && find . -type f) | while IFS= read -r rel; do
  rel=${rel#./}
  mkdir -p "$dst/$(dirname "$rel")"
  iconv -f UTF-8 -t CP932 "$src/$rel" | LC_ALL=C sed 's/$/\r/' > "$dst/$rel"
done

printf 'Stand-in for the suite main program; the certificate program only checks that it exists.\r\n' \
  > "$dst/ミセトラ.exe"

for name in 大会結果報告原紙 大会結果入賞原紙 大会結果Best8原紙 参加者名簿原紙 自動配置原紙08 \
            自動配置原紙16 自動配置原紙32 対戦結果明細原紙 対戦表原紙; do
  printf 'Stand-in for a spreadsheet template of the suite; the print-control program only checks that it exists.\r\n' \
    > "$dst/$name.xls"
done

python3 - "$dst" <<'PY'
# A plain decorative frame: a double rule with a dotted band between, and a diamond in every
# corner, on a transparent background. Palette PNG, a few kilobytes.
import struct, sys, zlib

PX_PER_MM = 2
GOLD, DARK = 1, 2
PALETTE = [(255, 255, 255), (184, 134, 11), (110, 70, 10)]

def frame(w_mm, h_mm):
    w, h = w_mm * PX_PER_MM, h_mm * PX_PER_MM
    img = [bytearray(w) for _ in range(h)]

    def rect(x0, y0, x1, y1, thick, colour):
        for t in range(thick):
            for x in range(x0 + t, x1 - t):
                img[y0 + t][x] = colour
                img[y1 - 1 - t][x] = colour
            for y in range(y0 + t, y1 - t):
                img[y][x0 + t] = colour
                img[y][x1 - 1 - t] = colour

    def diamond(cx, cy, r, colour):
        for dy in range(-r, r + 1):
            span = r - abs(dy)
            for dx in range(-span, span + 1):
                img[cy + dy][cx + dx] = colour

    rect(0, 0, w, h, 5, DARK)              # outer rule
    rect(16, 16, w - 16, h - 16, 2, GOLD)  # inner rule
    for x in range(12, w - 12, 8):         # dotted band between the rules
        img[10][x] = img[h - 11][x] = GOLD
    for y in range(12, h - 12, 8):
        img[y][10] = img[y][w - 11] = GOLD
    for cx, cy in ((22, 22), (w - 23, 22), (22, h - 23), (w - 23, h - 23)):
        diamond(cx, cy, 12, DARK)
        diamond(cx, cy, 6, GOLD)
    return w, h, img

def write_png(path, w, h, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)
    raw = b''.join(b'\x00' + bytes(r) for r in rows)
    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 3, 0, 0, 0))
    png += chunk(b'PLTE', b''.join(bytes(c) for c in PALETTE))
    png += chunk(b'tRNS', b'\x00')         # colour 0 is transparent
    png += chunk(b'IDAT', zlib.compress(raw, 9))
    png += chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)

dst = sys.argv[1]
write_png(dst + '/枠縦.png', *frame(194, 281))
write_png(dst + '/枠横.png', *frame(281, 194))
PY
