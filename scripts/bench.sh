#!/usr/bin/env bash
# Builds the program and its benchmarks, runs every benchmark once and prints the figures with
# their ratios: the full load of the large generated tournament against the bytes read and decoded
# (the physical limit) and against the lines read and split; start-up to the tournament chooser
# with a data folder of 100 tournaments; each sample certificate's batch of 500 sheets to PDF,
# and the automatic and the layout print of the large tournament's booklet to PDF, against the
# same pages drawn directly in glyph runs (the drawing alone); each sample certificate's batch of
# 16 sheets with a frame of print resolution (A3 600 dpi as a baseline JPEG, a progressive one, an
# 8-bit PNG with a transparent middle and a 16-bit PNG, and an A4 1200 dpi JPEG scan) against the
# same picture work done the shortest way by towareka_bench_picture, in the same rounds, with the
# peak of the batch's own process; the layout editor's redraw of a page of 10,000 and of 100,000
# placements; the worst small file of each format our own look bounds (PNGs of Paeth-filtered
# rows that no run of zeros spares, of 16 bits interlaced and of grey at the work bound, and of
# colour printed on A4; JPEGs of many AC refinement scans and of arithmetic coding, the last also
# on A3; an interlaced GIF, a run-length BMP whose rows all differ) and real pictures under 1 MB
# that must print, each
# read as the programs read it against its library decoding it alone. Every goal line ends with
# whether it holds, or that its figure was not measured. Each ratio is the median of the ratios of pairs, the job
# and its baseline timed back to back in the processor time of the process, shown with their
# quartiles; pairs are timed until the median's standard error is within a hundredth, more of them
# on a busy machine, but no longer than the ratio's time budget of 50 s of the wall clock, so that
# the whole run ends within ten minutes however loaded the machine. Each ratio's report says how
# many pairs it took, in how long, the standard error they reached and what ended them (settled,
# its most reached, or its budget spent). The load's rounds and the four printing jobs are timed in
# alternate batches, and so are the editor's two shapes, so that each spans its whole run and meets
# every minute of a busy machine. Arguments go to both benchmark programs (e.g.
# --benchmark_min_time=0.05 for a quick run, which times 3 pairs whatever their spread).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build -DTOWAREKA_BENCH=ON >/dev/null
export QT_QPA_PLATFORM=offscreen
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# The address space laid out alike in every run: where the heap and the libraries fall moved the
# load's ratio by a tenth from one run to the next.
steady() {
  if setarch "$(uname -m)" -R true 2>/dev/null; then
    setarch "$(uname -m)" -R "$@"
  else
    "$@"
  fi
}
steady build/bench/towareka_bench --benchmark_out="$out" --benchmark_out_format=json "$@"
echo
# How a ratio's samples were taken, for both reports: how many, in how long, the standard error
# of the median they reached against its target, and what ended them.
sampling='
  # A goal line ends with whether the figure meets it; `rest` (its spread) stands before the goal.
  # A figure the report does not hold (its benchmark did not run or failed) is not measured, and
  # never holds.
  function holds(ok) { return ok ? "holds" : "does not hold" }
  function measured(x) { return x != "" && x >= 0 }
  function verdict(x, ok) { return measured(x) ? holds(ok) : "not measured" }
  function goal(x, op, limit, rest) {
    if (!measured(x))
      return sprintf("%6s   %sgoal %s %s: not measured", "-", (rest == "" ? "" : rest "   "), op, limit)
    return sprintf("%6.2f   %sgoal %s %s: %s", x, (rest == "" ? "" : rest "   "), op, limit,
                   holds(op == "<=" ? x <= limit : x < limit))
  }
  function err(x) { return x < 0 ? "not known (under four batches)" : sprintf("%.3f", x) }
  function sampling(n, what,   s, e) {
    s = sprintf("%d %s in %.0f s, standard error %s", c[n, what], what, c[n, "seconds"], err(c[n, "se"]))
    s = s sprintf(" (target %.2f)", c[n, "se_target"])
    e = c[n, "ended"]
    if (e == 1) return s ", settled"
    if (e == 2) return s ", its most reached"
    if (e == 3) return s sprintf(", its %.0f s budget spent", c[n, "budget"])
    return s ", failed"
  }'
# The JSON report: each run's name (without its suffixes), its real time in ms and its counters.
# A ratio is the median of the ratios of pairs that time a figure and its baseline in turn, so
# that the machine's other work weighs alike on both; the times shown are the medians of each.
awk -F'"' "$sampling"'
  BEGIN { f["ns"] = 1e-6; f["us"] = 1e-3; f["ms"] = 1; f["s"] = 1000 }
  $2 == "name" { name = $4; sub(/\/(iterations|min_time|manual_time).*/, "", name); next }
  $2 == "real_time" { t = $3; gsub(/[:, ]/, "", t); next }
  $2 == "time_unit" { ms[name] = t * f[$4]; next }
  NF >= 3 && $3 ~ /^: *[-0-9.e+]+,?$/ { v = $3; gsub(/[:, ]/, "", v); c[name, $2] = v + 0 }
  function spread(n, r) { return sprintf("quartiles %.2f-%.2f", c[n, r "_q1"], c[n, r "_q3"]) }
  END {
    n = "BM_LoadRatios"
    printf "Full load of the large tournament (medians of %d rounds timing the five in turn, in batches between the printing jobs)\n", c[n, "rounds"]
    printf "  (a1) bytes read and decoded, fastest decoder %9.3f ms  (ours %.3f, Qt windows-31j %.3f)\n",
      (c[n, "decode_qt_ms"] < c[n, "decode_ms"] ? c[n, "decode_qt_ms"] : c[n, "decode_ms"]),
      c[n, "decode_ms"], c[n, "decode_qt_ms"]
    printf "  (a2) bytes read, decoded and split in lines  %9.3f ms\n", c[n, "split_ms"]
    printf "  (a3) bytes decoded, the loaded records%s own texts and tables built, nothing parsed\n", "\047"
    printf "       (%d texts, %d tables)                  %9.3f ms\n", c[n, "owned_texts"], c[n, "owned_tables"], c[n, "floor_ms"]
    printf "  (b)  full load                               %9.3f ms\n", c[n, "load_ms"]
    printf "  (b)/(a1)  %6.2f                   %s\n", c[n, "load_per_decode"], spread(n, "load_per_decode")
    printf "  (b)/(a2)  %s\n", goal(c[n, "load_per_split"], "<=", 3.5, spread(n, "load_per_split"))
    printf "  (a2)/(a1) %6.2f                   %s   (one owned text per line, nothing parsed)\n",
      c[n, "split_per_decode"], spread(n, "split_per_decode")
    printf "  (a3)/(a1) %6.2f                   %s   (the records%s own texts and tables, nothing parsed)\n",
      c[n, "floor_per_decode"], spread(n, "floor_per_decode"), "\047"
    printf "  (b)/(a2): %s\n", sampling(n, "rounds")
    printf "  the others%s standard errors: (b)/(a1) %s, (a2)/(a1) %s, (a3)/(a1) %s\n", "\047",
      err(c[n, "load_per_decode_se"]), err(c[n, "split_per_decode_se"]), err(c[n, "floor_per_decode_se"])
    print "Start-up to the chooser, 100 tournaments in the data folder (mean)"
    printf "  (c)  configuration, definitions and list     %9.3f ms   goal < 500 ms: %s\n", ms["BM_StartToChooser"], verdict(ms["BM_StartToChooser"], ms["BM_StartToChooser"] < 500)
    printf "       the list from whole files, for comparison %7.3f ms\n", ms["BM_ChooserWholeFiles"]
    print "Booklet of the large tournament to PDF (medians of pairs timed in turn, in batches with the other jobs)"
    split("automatic layout", booklets, " ")
    for (i = 1; i <= 2; i++) {
      n = "BM_Booklet/" booklets[i]
      printf "  %-9s %3d pages (g) printed %9.3f ms   (h) drawn directly %9.3f ms\n", booklets[i],
        c[n, "pages"], c[n, "print_ms"], c[n, "direct_ms"]
      printf "  (g)/(h) %-9s  %s\n", booklets[i],
        goal(c[n, "print_per_direct"], "<=", 1.5, spread(n, "print_per_direct"))
      printf "          %s\n", sampling(n, "pairs")
      printf "  PDF %-9s %9.1f kB  against %9.1f kB drawn directly: %s\n", booklets[i],
        c[n, "print_kB"], c[n, "direct_kB"], goal(c[n, "size_per_direct"], "<=", 1.2, "")
    }
    print "Certificate batch of 16 sheets to PDF with a frame of print resolution (medians of rounds timing each in turn)"
    print "  (m) the same work done the shortest way: libjpeg at the same n/8 or libpng, scaled by area to the"
    print "      printed size, its pixels encoded as the PDF writer embeds them (JPEG of quality 94, alpha deflated)"
    split("horizontal vertical", defs, " ")
    split("upright in a 194 x 281 mm box|on its side in a 281 x 194 mm box", defNames, "|")
    split("baseline progressive alpha_png png16 scan", frames, " ")
    split("A3 600 dpi baseline JPEG|A3 600 dpi progressive JPEG|A3 600 dpi 8-bit PNG, transparent middle|A3 600 dpi 16-bit PNG|A4 1200 dpi JPEG scan", frameNames, "|")
    for (d = 1; d <= 2; d++) {
      printf "  %s definition, its frame %s\n", defs[d], defNames[d]
      for (i = 1; i <= 5; i++) {
        n = "BM_CertificateFrame/" defs[d] "_" frames[i]
        if (!((n, "rounds") in c))
          continue
        printf "    %s (%dx%d), held at %dx%d (%.0f MB)%s, %d round%s\n", frameNames[i], c[n, "native_w"],
          c[n, "native_h"], c[n, "printed_w"], c[n, "printed_h"], c[n, "printed_MB"],
          (c[n, "eighths"] < 8 ? sprintf(", decoded at %d/8", c[n, "eighths"]) : ""), c[n, "rounds"],
          (c[n, "rounds"] == 1 ? "" : "s")
        printf "      batch %8.1f ms, (m) %8.1f ms, picture read alone %8.1f ms (read/(m) %.2f)\n",
          c[n, "batch_ms"], c[n, "work_ms"], c[n, "read_ms"], c[n, "read_per_work"]
        printf "      batch/(m) %s\n", goal(c[n, "batch_per_work"], "<=", 1.3, spread(n, "batch_per_work"))
        extra = c[n, "peak_MB"] - c[n, "printed_MB"]
        if (frames[i] == "progressive")
          printf "      peak %7.1f MB, its process%ss own: printed size %+.1f MB, libjpeg%ss coefficients of the whole file included\n",
            c[n, "peak_MB"], "\047", extra, "\047"
        else
          printf "      peak %7.1f MB, its process%ss own: printed size %+.1f MB   goal +60: %s\n",
            c[n, "peak_MB"], "\047", extra, verdict(c[n, "peak_MB"], extra <= 60)
        printf "      (m) peaks at %.1f MB; PDF %.1f kB\n", c[n, "work_peak_MB"], c[n, "pdf_kB"]
      }
    }
    print "Certificate batch of 500 sheets to PDF (medians of pairs timed in turn, in batches with the other jobs)"
    split("horizontal vertical", kinds, " ")
    for (i = 1; i <= 2; i++) {
      n = "BM_CertificateBatch/" kinds[i]
      printf "  %-10s (e) batch %9.3f ms   (f) drawn directly %9.3f ms\n", kinds[i],
        c[n, "batch_ms"], c[n, "direct_ms"]
      printf "  (e)/(f) %-10s %s\n", kinds[i],
        goal(c[n, "batch_per_direct"], "<=", 1.3, spread(n, "batch_per_direct"))
      printf "          %s\n", sampling(n, "pairs")
    }
  }' "$out"

# The transparent frame's resident peaks, for the kernel they were measured on: its middle is never
# written, and whether pages only read then take memory is the kernel's choice (on some kernels
# reading untouched zeros gives each page its own). The tests count what is allocated instead.
kernel=$(uname -r)
awk -F'"' -v kernel="$kernel" '
  function holds(ok) { return ok ? "holds" : "does not hold" }
  $2 == "name" { name = $4; sub(/\/(iterations|min_time|manual_time).*/, "", name); next }
  NF >= 3 && $3 ~ /^: *[-0-9.e+]+,?$/ { v = $3; gsub(/[:, ]/, "", v); c[name, $2] = v + 0; seen[name] = 1 }
  END {
    split("horizontal vertical", defs, " ")
    for (d = 1; d <= 2; d++) {
      n = "BM_CertificateFrame/" defs[d] "_alpha_png"
      if (!(n in seen))
        continue
      if (!header++)
        printf "Transparent A3 600 dpi frame, resident peaks measured on kernel %s\n", kernel
      p = c[n, "printed_MB"]
      printf "  %s definition, the picture held at %.0f MB\n", defs[d], p
      r = c[n, "read_peak_MB"]
      # Over half the picture lies in pages of its middle, never written.
      taken = r >= 0.67 * p
      if (r < 0)
        printf "    read, then every pixel read: not measured\n"
      else
        printf "    read, then every pixel read: %+.1f MB, %.2f of the picture: its unwritten middle %s\n",
          r, r / p, (taken ? "takes pages when read on this kernel" : "takes no pages on this kernel")
      if (c[n, "peak_MB"] <= 0)
        printf "    the batch of 16 sheets to PDF: not measured\n"
      else
        printf "    the batch of 16 sheets to PDF: printed picture %+.1f MB%s   goal +60: %s\n",
          c[n, "peak_MB"] - p, (r >= 0 && taken ? sprintf(", its middle%ss pages among them", "\047") : ""),
          holds(c[n, "peak_MB"] - p <= 60)
    }
  }' "$out"

# The layout editor's redraw comes from a program of its own (its windows need a widget
# application); its report in the same form.
editor_out=$(mktemp)
trap 'rm -f "$out" "$editor_out"' EXIT
steady build/bench/towareka_bench_editor --benchmark_out="$editor_out" --benchmark_out_format=json "$@"
echo
awk -F'"' "$sampling"'
  $2 == "name" { name = $4; sub(/\/(iterations|min_time|manual_time).*/, "", name); next }
  NF >= 3 && $3 ~ /^: *[-0-9.e+]+,?$/ { v = $3; gsub(/[:, ]/, "", v); c[name, $2] = v + 0; seen[name] = 1 }
  END {
    split("stacked spread", shapes, " ")
    split("placements shared by 100 regions, most labels below the picture|each placement in a region of its own, all in view", what, "|")
    for (i = 1; i <= 2; i++) {
      n = "BM_LayoutEditorRedraw/" shapes[i]
      if (!(n in seen))
        continue
      if (!header++)
        print "Layout editor, redraw of one page with the paint that follows (medians of pairs timed in turn, the shapes in alternate batches)"
      printf "  %s: %s\n", shapes[i], what[i]
      printf "    (i) %6d placements %9.3f ms  (%d labels shown; opened in %.0f ms, peak +%.1f MB)\n",
        c[n, "small"], c[n, "small_ms"], c[n, "labels_small"], c[n, "small_open_ms"], c[n, "small_open_peak_MB"]
      printf "    (j) %6d placements %9.3f ms  (%d labels shown; opened in %.0f ms, peak +%.1f MB)\n",
        c[n, "large"], c[n, "large_ms"], c[n, "labels_large"], c[n, "large_open_ms"], c[n, "large_open_peak_MB"]
      printf "    (j)/(i) %s\n", goal(c[n, "large_per_small"], "<=", 12,
        sprintf("quartiles %.2f-%.2f", c[n, "large_per_small_q1"], c[n, "large_per_small_q3"]))
      printf "            %s\n", sampling(n, "pairs")
    }
  }' "$editor_out"

# The worst small file of each format our own look bounds, read as the programs read it against
# the same file decoded by its library alone (libpng, libjpeg, giflib; a run-length BMP by Qt's
# reader), timed in turn in processes of their own; and real pictures under 1 MB that must print.
# A quick run times one round.
rounds=5
for a in "$@"; do case $a in *min_time*) rounds=1 ;; esac; done
small_out=$(mktemp)
trap 'rm -f "$out" "$editor_out" "$small_out"' EXIT
steady build/bench/towareka_bench_small "$rounds" >"$small_out" || true
echo "Small files, each read into its printed size against its library decoding it alone (medians of $rounds rounds; load at start: $(cut -d' ' -f1-3 /proc/loadavg))"
awk "$sampling"'
  { ours = ($3 < 0 ? "" : $3); alone = ($4 < 0 ? "" : $4)
    printf "  %-34s %7d bytes, held at %dx%d, work %.3g of %.3g estimated\n", $1, $2, $7, $8, $5, $6
    printf "    ours %s, library alone %s\n", (ours == "" ? "not measured" : sprintf("%.1f ms", ours)),
      (alone == "" ? "not measured" : sprintf("%.1f ms", alone))
    # A file refused is not compared with a library that decodes it whole.
    if ($7 == 0)
      printf "    refused: ours/alone not compared\n"
    else
      printf "    ours/alone %s\n", goal(ours != "" && alone != "" && alone > 0 ? ours / alone : "", "<=", 1.5, "")
    printf "    ours in ms %s\n", goal(ours, "<", 1000, "")
    seen[$1] = 1 }
  END {
    # The worst file of each format: one that did not report is not measured.
    split("interlaced-ramp-16.png ramp-a4-1200-grey.png ramp-a4-1200-colour.png ac-refinements.jpg arithmetic-52000.jpg arithmetic-52000-a3.jpg stripes-8000-interlaced.gif rle-rows-differ.bmp", want, " ")
    for (i = 1; i in want; i++)
      if (!(want[i] in seen))
        printf "  %-34s not measured\n", want[i]
  }' "$small_out"
