// Benchmarks of the readers, the tournament chooser, the certificate batch and the booklet
// printers over a large generated tournament. Run through scripts/bench.sh, which also prints
// the ratios of the figures.
#include "Child.h"
#include "Generator.h"
#include "Pairs.h"
#include "Worker.h"
#include "platform/picture/Picture.h"

#include "certificates/Nyushou.h"
#include "certificates/PrintShoujou.h"
#include "certificates/ShoujouCfg.h"
#include "league_bracket_printing/Kumiawase.h"
#include "platform/Codec.h"
#include "platform/FileService.h"
#include "platform/QtPrintDevice.h"
#include "platform/RecordingPrintDevice.h"
#include "platform/Ui.h"
#include "platform/VerticalForms.h"
#include "platform/picture/JpegPicture.h"
#include "platform/picture/PictureRows.h"
#include "print_library/PrintLib.h"
#include "print_library/Variables.h"
#include "results/InsatsuSeigyoData.h"
#include "results/Juni.h"
#include "results/KaiFile.h"
#include "results/SankashaRef.h"
#include "shared/ModuleState.h"
#include "shared/dModLayout.h"
#include "tournament_data/Kankyou.h"
#include "tournament_data/Meishou.h"
#include "tournament_data/TaikaiFile.h"
#include "tournament_data/TaikaiList.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

constexpr int32_t kSheets = 500;
constexpr int32_t kChooserTournaments = 100;

int gMessages = 0;
QString gLastMessage;
bool gFailed = false; // a benchmark could not run what it measures: the program fails

// Pairs of the printing jobs, about a second each, in batches of four; rounds of the load, about
// ten milliseconds each, in batches of 200 from four children, so that a machine that runs them
// four times slower still takes the four batches their error is judged from within the budget.
// Under load each would take its most in 25 or 50 batches; each ends at its time budget first.
bench::Sampling gPairs{24, 100, 4};
bench::Sampling gRounds{2000, 10000, 200};

// A copy of the sample program folder with the large tournament in its data folder, and a second
// data folder holding kChooserTournaments copies of it under other names and dates.
struct Suite {
  std::optional<QTemporaryDir> dir; // none in a batch's process of its own
  QString root, base, data, chooser;
  GeneratedTournament gen;
};

Suite *gSuite = nullptr;

void CopyTree(const QString &from, const QString &to) {
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString rel = QDir(from).relativeFilePath(it.next());
    if (rel.startsWith(QStringLiteral("data/")))
      continue; // the sample tournament is not needed
    QDir(to).mkpath(QFileInfo(rel).path());
    QFile::copy(from + u'/' + rel, to + u'/' + rel);
  }
}

QByteArray ReadBytes(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  return f.readAll();
}

bool WriteBytes(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The file with the value of its "key=" line replaced, in its bytes.
QByteArray WithValue(QByteArray file, const QString &key, const QString &value) {
  const QByteArray k = "\r\n" + platform::EncodeCp932(key + u'=');
  const qsizetype at = file.indexOf(k);
  if (at < 0)
    return file;
  const qsizetype start = at + k.size();
  const qsizetype end = file.indexOf("\r\n", start);
  return file.replace(start, end - start, platform::EncodeCp932(value));
}

// kChooserTournaments tournaments, each with its companions, as a data folder of many seasons.
bool WriteChooserFolder() {
  QDir().mkpath(gSuite->chooser);
  const QString stem = gSuite->data + gSuite->gen.taikaiFile.chopped(3);
  const QByteArray tai = ReadBytes(stem + QStringLiteral("tai"));
  const QByteArray kai = ReadBytes(stem + QStringLiteral("kai"));
  const QByteArray dan = ReadBytes(stem + QStringLiteral("dan"));
  for (int32_t i = 0; i < kChooserTournaments; ++i) {
    const QString name = QStringLiteral("第%1回ベンチ大会").arg(i + 1);
    const QString date =
        QStringLiteral("%1.%2.%3").arg(1990 + i / 4).arg(1 + i % 12).arg(1 + i % 28);
    const QString out = gSuite->chooser + QStringLiteral("大会%1.").arg(i, 3, 10, QChar(u'0'));
    const QByteArray t =
        WithValue(WithValue(tai, QStringLiteral("大会名"), name), QStringLiteral("開催日"), date);
    if (!WriteBytes(out + QStringLiteral("tai"), t) ||
        !WriteBytes(out + QStringLiteral("kai"), kai) ||
        !WriteBytes(out + QStringLiteral("dan"), dan))
      return false;
  }
  return ReadTaikaiList(gSuite->chooser).size() == kChooserTournaments;
}

// Configuration read as the program starts; the data folder is the generated one.
void StartProgram() {
  ResetAllModuleState();
  BasePath = gSuite->base;
  ReadKankyouTeigi();
  DataPath = gSuite->data;
  SaveConfigDefaults();
}

void Load() {
  ReadTaikaiFile(gSuite->gen.taikaiFile);
  ReadKaiFile();
}

// The generated files load without a message and every event has its winner.
bool CheckTournament() {
  StartProgram();
  gMessages = 0;
  try {
    Load();
  } catch (const platform::ProgramEnded &) {
    std::fprintf(stderr, "the generated tournament ended the program\n");
    return false;
  }
  if (gMessages != 0 || Taikai.ShumokuCount != gSuite->gen.events) {
    std::fprintf(stderr, "generated tournament: %d messages, %d events\n", gMessages,
                 int(Taikai.ShumokuCount));
    return false;
  }
  int32_t entries = 0;
  for (int32_t e = 0; e < Taikai.ShumokuCount; ++e) {
    entries += Taikai.Shumoku[e].SankashaCount;
    const int32_t blocks =
        Taikai.Shumoku[e].TournamentCount == 0 ? Taikai.Shumoku[e].YosenLeague.BlockCount : 1;
    for (int32_t b = 0; b < blocks; ++b) {
      QList<int32_t> places;
      GetNyushouJuni(e, b, places);
      if (places.size() < 4 || places[0] < 0 || places[1] < 0 || places[2] < 0) {
        std::fprintf(stderr, "event %d block %d has no places\n", int(e), int(b));
        return false;
      }
    }
  }
  if (entries != gSuite->gen.entries || TeamTaikai.ShumokuCount != 1 ||
      TeamTaikai.Shumoku[0].TeamCount != gSuite->gen.teams) {
    std::fprintf(stderr, "generated tournament: %d entries loaded of %d\n", int(entries),
                 int(gSuite->gen.entries));
    return false;
  }
  return true;
}

qint64 FileBytes() {
  qint64 n = 0;
  for (const QString &ext : {QStringLiteral("tai"), QStringLiteral("dan"), QStringLiteral("kai")})
    n += QFileInfo(gSuite->data + gSuite->gen.taikaiFile.chopped(3) + ext).size();
  return n;
}

QStringList TournamentFiles() {
  const QString stem = gSuite->data + gSuite->gen.taikaiFile.chopped(3);
  return {stem + QStringLiteral("tai"), stem + QStringLiteral("dan"), stem + QStringLiteral("kai")};
}

// (a1) The physical limit: the files' bytes read and decoded, nothing else. Two decoders: ours
// (one pass over tables) and Qt's windows-31j converter; the faster one is the baseline.
void BM_ReadDecode(benchmark::State &state) {
  const QStringList files = TournamentFiles();
  for (auto _ : state) {
    for (const QString &file : files) {
      const QString text = platform::DecodeCp932(ReadBytes(file));
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetBytesProcessed(state.iterations() * FileBytes());
}
BENCHMARK(BM_ReadDecode)->Unit(benchmark::kMillisecond);

void BM_ReadDecodeQt(benchmark::State &state) {
  const QStringList files = TournamentFiles();
  for (auto _ : state) {
    for (const QString &file : files) {
      QStringDecoder decoder("windows-31j");
      const QString text = decoder.decode(ReadBytes(file));
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetBytesProcessed(state.iterations() * FileBytes());
}
BENCHMARK(BM_ReadDecodeQt)->Unit(benchmark::kMillisecond);

// (a2) The files read, decoded and split into a list of lines.
void BM_ReadSplit(benchmark::State &state) {
  const QStringList files = TournamentFiles();
  for (auto _ : state) {
    for (const QString &file : files) {
      QStringList lines;
      platform::ReadLines(file, lines);
      benchmark::DoNotOptimize(lines.data());
    }
  }
  state.SetBytesProcessed(state.iterations() * FileBytes());
}
BENCHMARK(BM_ReadSplit)->Unit(benchmark::kMillisecond);

// (b) The full load: tournament file with its detail file, then the results file.
void BM_FullLoad(benchmark::State &state) {
  StartProgram();
  for (auto _ : state) {
    Load();
    benchmark::DoNotOptimize(Taikai.Shumoku.data());
  }
  state.SetBytesProcessed(state.iterations() * FileBytes());
}
BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond);

// What the loaded records hold of their own: the length of every distinct text (texts the
// loader shares, such as an event's name in its entries, count once) and the byte size of every
// table of the event, block and bracket records.
struct OwnedData {
  std::vector<qsizetype> texts, tables;
  QSet<const void *> seen;

  template <typename... S> void text(const S &...s) { (oneText(s), ...); }
  template <typename... L> void table(const L &...l) { (oneTable(l), ...); }
  template <typename Match> void matches(const QList<Match> &list) {
    table(list);
    for (const Match &m : list)
      text(m.ShiaiNo, m.Label, m.Kekka, m.Shousai, m.Shousai2);
  }

private:
  void oneText(const QString &s) {
    if (!s.isEmpty() && !seen.contains(s.constData())) {
      seen.insert(s.constData());
      texts.push_back(s.size());
    }
  }
  template <typename T> void oneTable(const QList<T> &l) {
    if (l.capacity() > 0)
      tables.push_back(l.size() * qsizetype(sizeof(T)));
  }
};

OwnedData LoadedRecords() {
  OwnedData o;
  for (const TypShumoku &e : std::as_const(Taikai.Shumoku)) {
    o.table(e.Sankasha, e.YosenLeague.Block, e.Tournament, e.Shinshutsusha);
    for (const TypSankasha &s : e.Sankasha)
      o.text(s.Hyouji, s.Group, s.Extra);
    for (const TypLeagueBlock &b : e.YosenLeague.Block) {
      o.text(b.Name);
      o.table(b.MatchShiai, b.SankashaNo, b.Juni, b.PlayedCount, b.Seiseki);
      o.matches(b.Shiai);
    }
    for (const TypTournament &t : e.Tournament) {
      o.text(t.Name);
      o.table(t.SerialSlot, t.SeedSlot, t.MatchNode, t.MatchCourt);
      o.matches(t.Shiai);
    }
    for (const TypKesshouShinshutsusha &f : e.Shinshutsusha)
      o.text(f.Hyouji, f.Group);
  }
  return o;
}

// (b)/(a): the load and its baselines timed in turn within every round, the order turned every
// round; each ratio is the median of the rounds' own ratios. The rounds are taken in batches in
// turn with the printing jobs' pairs: a neighbour's work on a busy machine comes in phases of
// minutes, and the load, heavier on memory than the line split, slows with them more than its
// baseline does; rounds taken in a single minute measured whichever phase they met, and the ratio
// moved by a tenth from one run to the next.

// One round's five times in milliseconds: (a1) by our decoder and by Qt's, (a2), (b) and (a3).
struct LoadRound {
  double ours, qt, split, load, floor;
};

// One figure of every sample.
template <typename Sample, typename F>
std::vector<double> Each(const std::vector<Sample> &samples, F figure) {
  std::vector<double> v;
  v.reserve(samples.size());
  for (const Sample &t : samples)
    v.push_back(figure(t));
  return v;
}

double LoadPerSplit(const LoadRound &t) { return t.load / t.split; }

// n rounds over the tournament's files, appended to rounds.
void TakeLoadRounds(std::vector<LoadRound> &rounds, int n, const QStringList &files,
                    const OwnedData &owned) {
  std::vector<QString> texts;
  std::vector<QByteArray> tables;
  const auto build = [&] {
    for (const qsizetype n : owned.texts)
      texts.emplace_back(n, u'x');
    for (const qsizetype n : owned.tables)
      tables.emplace_back(n, '\0');
  };
  for (int i = 0; i < n; ++i) {
    LoadRound t{};
    bench::InTurn(rounds.size(),
                  {[&] {
                     t.ours = bench::Milliseconds([&] {
                       for (const QString &file : files)
                         benchmark::DoNotOptimize(platform::DecodeCp932(ReadBytes(file)).data());
                     });
                   },
                   [&] {
                     t.qt = bench::Milliseconds([&] {
                       for (const QString &file : files) {
                         QStringDecoder decoder("windows-31j");
                         const QString text = decoder.decode(ReadBytes(file));
                         benchmark::DoNotOptimize(text.data());
                       }
                     });
                   },
                   [&] {
                     t.split = bench::Milliseconds([&] {
                       for (const QString &file : files) {
                         QStringList lines;
                         platform::ReadLines(file, lines);
                         benchmark::DoNotOptimize(lines.data());
                       }
                     });
                   },
                   [&] {
                     t.load = bench::Milliseconds([&] {
                       Load();
                       benchmark::DoNotOptimize(Taikai.Shumoku.data());
                     });
                   },
                   // (a3) The bytes decoded, then the records' own texts and tables built in
                   // place of the previous ones, with nothing parsed: what any load that keeps
                   // them must do at least. The previous ones are made before and the new ones
                   // dropped after, untimed: kept between rounds, their thousands of blocks
                   // scattered the heap the load works in, and the load slowed round by round.
                   [&] {
                     build();
                     t.floor = bench::Milliseconds([&] {
                       for (const QString &file : files)
                         benchmark::DoNotOptimize(platform::DecodeCp932(ReadBytes(file)).data());
                       texts.clear();
                       tables.clear();
                       build();
                       benchmark::DoNotOptimize(texts.data());
                       benchmark::DoNotOptimize(tables.data());
                     });
                     texts.clear();
                     tables.clear();
                   }});
    rounds.push_back(t);
  }
}

// The load's rounds, taken in a child forked where the load's benchmarks always ran: its heap
// holds only what the earlier benchmarks and the load itself left. Taken in this process, after
// the printing jobs had spread their blocks through the heap, the load ran a fifth slower and the
// ratio rose by a tenth. Each batch has a child of its own: the memory a process is given decides
// its speed, steady within the process and not from one to the next (the same load took 4.3 ms
// in one process and 6.8 ms in the next, the line split 1.3 ms and 1.9 ms, each within a fiftieth
// in its own process), so a run whose rounds all came from one child measured that child, and the
// ratio moved by a tenth and more between runs. Many children, each a batch, average it.
bench::Worker<LoadRound> gLoadWorker;
std::vector<LoadRound> gLoadRounds;
bench::Outcome gLoadOutcome;

// The printing jobs and the load's rounds timed in turn, by the first of their reports to run.
bool gTimed = false;
void TimeAll();

// A child forked and set up for the load's rounds; false when it could not be started.
bool StartLoadChild() {
  return gLoadWorker.Start([](bench::Worker<LoadRound>::Taker &take) {
    StartProgram();
    Load();
    take = [files = TournamentFiles(), owned = LoadedRecords()](int n,
                                                                std::vector<LoadRound> &rounds) {
      TakeLoadRounds(rounds, n, files, owned);
      return true;
    };
    // Three rounds dropped: the first after the fork copy the pages shared with the parent as
    // they write them, and took up to three times as long.
    std::vector<LoadRound> warmUp;
    take(3, warmUp);
    return int64_t(0);
  }) >= 0;
}

// A batch of the load's rounds, a quarter of it in each of four children, each of which then
// ends: about half a second of rounds in each child.
bool gLoadFailed = false;
bool TakeLoadBatch(int n) {
  for (int left = n; left > 0 && !gLoadFailed;) {
    const int part = std::min(left, std::max(n / 4, 1));
    const bool ok =
        (gLoadWorker.Running() || StartLoadChild()) && gLoadWorker.Take(part, gLoadRounds);
    if (!gLoadWorker.Finish() || !ok)
      gLoadFailed = true;
    left -= part;
  }
  return !gLoadFailed;
}

// The first child, so that one that cannot start shows here; its rounds are taken in turn with
// the printing jobs' pairs.
void BM_LoadChild(benchmark::State &state) {
  for (auto _ : state)
    if (!StartLoadChild()) {
      gFailed = true;
      state.SkipWithError("the load's child could not be started");
    }
}
BENCHMARK(BM_LoadChild)->Unit(benchmark::kMillisecond)->Iterations(1);

// The ratios of all the load's rounds.
void BM_LoadRatios(benchmark::State &state) {
  const std::vector<LoadRound> &rounds = gLoadRounds;
  for (auto _ : state) {
    if (!gTimed)
      TimeAll();
    if (gLoadFailed || rounds.empty()) {
      gFailed = true;
      state.SkipWithError("the load's rounds could not be taken");
      return;
    }
    state.SetIterationTime(bench::Quantile(Each(rounds, [](auto &t) { return t.load; }), 0.5) /
                           1000.0);
  }
  std::vector<double> ours, qt, split, load, floor;
  std::vector<double> loadPerDecode, splitPerDecode, floorPerDecode;
  for (const LoadRound &t : rounds) {
    const double decode = std::min(t.ours, t.qt);
    ours.push_back(t.ours);
    qt.push_back(t.qt);
    split.push_back(t.split);
    load.push_back(t.load);
    floor.push_back(t.floor);
    loadPerDecode.push_back(t.load / decode);
    splitPerDecode.push_back(t.split / decode);
    floorPerDecode.push_back(t.floor / decode);
  }
  const std::vector<double> loadPerSplit = Each(rounds, LoadPerSplit);
  bench::SetMedian(state, "decode_ms", ours);
  bench::SetMedian(state, "decode_qt_ms", qt);
  bench::SetMedian(state, "split_ms", split);
  bench::SetMedian(state, "load_ms", load);
  bench::SetMedian(state, "floor_ms", floor);
  // Each ratio with the standard error its rounds reached; the load's against the line split is the
  // one the rounds are timed until.
  const std::pair<const char *, const std::vector<double> &> ratios[] = {
      {"load_per_decode", loadPerDecode},
      {"load_per_split", loadPerSplit},
      {"split_per_decode", splitPerDecode},
      {"floor_per_decode", floorPerDecode}};
  for (const auto &[name, v] : ratios) {
    bench::SetMedianQuartiles(state, name, v);
    state.counters[std::string(name) + "_se"] = gRounds.StandardError(v);
  }
  bench::SetOutcome(state, gRounds, loadPerSplit, gLoadOutcome);
  StartProgram();
  Load();
  const OwnedData owned = LoadedRecords();
  state.counters["rounds"] = double(rounds.size());
  state.counters["owned_texts"] = double(owned.texts.size());
  state.counters["owned_tables"] = double(owned.tables.size());
}

// (c) Start-up to the tournament chooser with kChooserTournaments tournaments in the data folder:
// what the start-up reads (configuration, certificate definitions) and the chooser's list.
void BM_StartToChooser(benchmark::State &state) {
  size_t listed = 0;
  for (auto _ : state) {
    ResetAllModuleState();
    BasePath = gSuite->base;
    DefaultShoujou = QStringLiteral("ミオリ協");
    InitLabelSheets();
    ReadKankyouTeigi();
    SaveConfigDefaults();
    InitInsatsuSeigyo();
    InitJuniName();
    DataPath = gSuite->chooser;
    const QList<TypTaikaiListLine> list = ReadTaikaiList(DataPath);
    listed = size_t(list.size());
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["tournaments"] = double(listed);
}
BENCHMARK(BM_StartToChooser)->Unit(benchmark::kMillisecond);

// For comparison: the chooser's list made from every whole file decoded and split into lines.
void BM_ChooserWholeFiles(benchmark::State &state) {
  for (auto _ : state) {
    QStringList texts;
    for (const QString &file : platform::ListFiles(gSuite->chooser, QStringLiteral("*.tai"))) {
      QStringList lines;
      platform::ReadLines(gSuite->chooser + file, lines);
      QString name, date;
      for (const QString &line : std::as_const(lines)) {
        if (!name.isEmpty() && !date.isEmpty())
          break;
        if (line.startsWith(QStringLiteral("大会名=")))
          name = line.mid(4);
        else if (line.startsWith(QStringLiteral("開催日=")))
          date = line.mid(4);
      }
      texts.append(date + QStringLiteral("  ") + name);
    }
    QCollator collator;
    std::stable_sort(texts.begin(), texts.end(), [&](const QString &a, const QString &b) {
      return collator.compare(a, b) < 0;
    });
    benchmark::DoNotOptimize(texts.data());
  }
}
BENCHMARK(BM_ChooserWholeFiles)->Unit(benchmark::kMillisecond);

// (d) The certificate rows with their winners, built afresh from the loaded results.
void BM_MakeShoujouList(benchmark::State &state) {
  StartProgram();
  Load();
  InitJuniName();
  for (auto _ : state) {
    NyushouCount = 0;
    MakeShoujouList();
    benchmark::DoNotOptimize(Nyushou.data());
  }
  state.counters["rows"] = double(NyushouCount);
}
BENCHMARK(BM_MakeShoujouList)->Unit(benchmark::kMicrosecond);

// Sheets a place prints: one per member of a placed team (every member is printed), one per
// player of a pair or trio, else one.
int32_t SheetsOf(const TypNyushou &row, int32_t place) {
  const TypShumoku &ev = Taikai.Shumoku[row.ShumokuIndex];
  if (ev.Kind == QStringLiteral("複"))
    return 2;
  if (ev.Kind == QStringLiteral("３人"))
    return 3;
  if (ev.Kind != QStringLiteral("団体"))
    return 1;
  const TypTeam &team =
      TeamTaikai.Shumoku[TeamShumokuIndex(row.ShumokuIndex)].Team[row.Winner[place]];
  int32_t n = 0;
  for (int32_t d = 0; d < team.DivCount; ++d)
    for (int32_t i = 0; i < team.Member[d].Count; ++i)
      n += team.Member[d].Name[i].isEmpty() ? 0 : 1;
  return std::max<int32_t>(n, 1);
}

// Due places adding up to exactly `sheets` sheets; every other place is already issued.
void SelectSheets(int32_t sheets = kSheets) {
  int32_t total = 0;
  for (TypNyushou &row : Nyushou)
    for (int32_t k = 0; k < 4; ++k) {
      if (row.Winner[k] < 0)
        continue;
      const int32_t n = SheetsOf(row, k);
      const bool due = total + n <= sheets;
      row.Status[k] = due ? QStringLiteral("未発行") : QStringLiteral("発行済");
      total += due ? n : 0;
    }
}

// The two sample certificates: A4 upright with horizontal text, and A4 on its side with a
// vertical ("@") face.
enum Certificate { kHorizontal = 0, kVertical = 1 };
const char *const kCertificateNames[] = {"横書賞状", "縦書賞状"};

// The loaded tournament, its rows and the sample certificate, as the print command finds them.
bool PrepareBatch(Certificate which) {
  StartProgram();
  Load();
  InitJuniName();
  Taikai.Shoujou = QString::fromUtf8(kCertificateNames[which]);
  if (!LoadShoujouCfg())
    return false;
  MojiTemplateExpander = &ExpandMeishou;
  AllMembers = true;
  MakeShoujouList();
  return true;
}

bool RunSheets(platform::PrintDevice &device, int32_t sheets) {
  SelectSheets(sheets);
  SetPrintDevice(&device);
  SetShoujouPaper();
  gLastMessage.clear();
  PrintShoujouAll();
  SetPrintDevice(nullptr);
  return gLastMessage == QStringLiteral(" %1枚印刷しました").arg(sheets);
}

bool RunBatch(platform::PrintDevice &device) { return RunSheets(device, kSheets); }

QString PdfPath(const QString &name) { return gSuite->root + u'/' + name; }

// What a job drew, page by page, as the device received it.
struct Recording {
  QList<QList<platform::PrintCall>> pages;
  int orientation = platform::kPortrait;
  int paper = platform::kPaperA4;
  float ppm = 0;
};

// What a job drew, kept page by page as the device received it.
bool KeepPages(const platform::RecordingPrintDevice &rec, Recording &r) {
  r.ppm = rec.PixelsPerMM();
  r.orientation = rec.Orientation();
  r.paper = rec.PaperSize();
  r.pages = QList<QList<platform::PrintCall>>(rec.pages());
  for (const platform::PrintCall &c : rec.calls)
    if (c.page >= 1 && c.page <= r.pages.size() &&
        (c.op == QStringLiteral("TextOut") || c.op == QStringLiteral("Line") ||
         c.op == QStringLiteral("Picture")))
      r.pages[c.page - 1].append(c);
  return !r.pages.isEmpty();
}

// A font as the device makes it, with what drawing with it needs, made once.
struct DirectFont {
  QFont font;
  double em = 1;
  double stretch = 1;
  bool vertical = false;
  double ascent = 0, emTop = 0.88;
  std::shared_ptr<QFontMetricsF> metrics;
  QRawFont raw;
  QHash<quint32, quint32> forms;
  // Per character: its glyph (0 when the face lacks it), full width or not, its own advance.
  struct Char {
    quint32 glyph = 0;
    bool wide = false;
    double advance = 0;
  };
  std::shared_ptr<QHash<char32_t, Char>> chars; // shared by the widths of one font
};

// The pages of a recording drawn straight with QPainter on a QPdfWriter: the same characters in
// the same fonts at the same places, the same lines with the same pens and the same pictures,
// without the print library and without the device. Each font, pen and picture is made once, and
// the characters of one font and colour on one line are one glyph run: the fastest drawing of
// these pages that stays fair. Full-width characters of a vertical face are turned about their
// cells with the face's vertical forms, a run each, as the device draws them; a character the
// face lacks goes through Qt's font fallback.
class DirectDrawing {
public:
  DirectDrawing(const Recording &r, const QString &file) : r_(r), writer_(file) {
    writer_.setResolution(qRound(r.ppm * 25.4f));
    writer_.setPageSize(QPageSize(r.paper == platform::kPaperA3   ? QPageSize::A3
                                  : r.paper == platform::kPaperB4 ? QPageSize::JisB4
                                                                  : QPageSize::A4));
    writer_.setPageOrientation(r.orientation == platform::kLandscape ? QPageLayout::Landscape
                                                                     : QPageLayout::Portrait);
    writer_.setPageMargins(QMarginsF(0, 0, 0, 0));
  }

  void Draw() {
    QPainter painter(&writer_);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p_ = &painter;
    bool first = true;
    for (const QList<platform::PrintCall> &page : r_.pages) {
      if (!first)
        writer_.newPage();
      first = false;
      for (const platform::PrintCall &c : page) {
        if (c.op == QLatin1String("TextOut")) {
          Text(c);
          continue;
        }
        Flush();
        if (c.op == QLatin1String("Line"))
          Line(c);
        else
          Picture(c);
      }
      Flush();
    }
    painter.end();
  }

private:
  const DirectFont &Font(const platform::DeviceFont &f) {
    if (current_ && f == currentKey_)
      return *current_;
    const auto key = std::make_tuple(f.height, f.width, f.weight, f.face);
    auto it = fonts_.find(key);
    if (it == fonts_.end() && f.width != 0) {
      // Another width of a font made before: only the stretch differs.
      DirectFont d = Font(platform::DeviceFont{f.height, 0, f.weight, f.face});
      d.stretch = f.width > 0 ? 2.0 * f.width / d.em : 1.0;
      it = fonts_.emplace(key, d).first;
    } else if (it == fonts_.end()) {
      DirectFont d;
      d.chars = std::make_shared<QHash<char32_t, DirectFont::Char>>();
      d.vertical = f.face.startsWith(u'@');
      d.font = QFont(platform::QtPrintDevice::MapFaceName(f.face));
      d.em = std::max(1, f.height < 0 ? -f.height : f.height);
      d.font.setPixelSize(int(d.em));
      d.font.setWeight(QFont::Weight(std::clamp(f.weight > 0 ? int(f.weight) : 400, 1, 1000)));
      d.font.setKerning(false);
      d.font.setHintingPreference(QFont::PreferNoHinting);
      d.stretch = f.width > 0 ? 2.0 * f.width / d.em : 1.0;
      d.metrics = std::make_shared<QFontMetricsF>(d.font, &writer_);
      d.ascent = d.metrics->ascent();
      d.raw = QRawFont::fromFont(d.font);
      if (d.vertical) {
        d.emTop = platform::EmBoxTop(d.raw);
        d.forms = platform::VerticalSubstitutions(d.raw);
      }
      it = fonts_.emplace(key, d).first;
    }
    currentKey_ = f;
    current_ = &it->second;
    return it->second;
  }

  void Pen(int32_t color, int32_t width) {
    if (havePen_ && color == penColor_ && width == penWidth_)
      return;
    QPen pen(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    pen.setWidth(std::max(1, int(width)));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p_->setPen(pen);
    havePen_ = true;
    penColor_ = color;
    penWidth_ = width;
  }

  const DirectFont::Char &CharOf(const DirectFont &f, char32_t ch) {
    QHash<char32_t, DirectFont::Char> &chars = *f.chars;
    auto it = chars.find(ch);
    if (it == chars.end()) {
      DirectFont::Char info;
      const QString one = QString::fromUcs4(&ch, 1);
      quint32 glyphs[2] = {0, 0};
      int count = 2;
      if (f.raw.glyphIndexesForChars(one.constData(), int(one.size()), glyphs, &count) &&
          count == 1)
        info.glyph = glyphs[0];
      info.wide = LenByte(one) == 2;
      info.advance = f.metrics->horizontalAdvance(one);
      it = chars.insert(ch, info);
    }
    return *it;
  }

  void Flush() {
    if (glyphs_.isEmpty())
      return;
    Pen(runColor_, runWidth_);
    QGlyphRun run;
    run.setRawFont(runFont_->raw);
    run.setGlyphIndexes(glyphs_);
    run.setPositions(positions_);
    p_->setTransform(runFrame_);
    p_->drawGlyphRun(QPointF(0, 0), run);
    p_->resetTransform();
    glyphs_.clear();
    positions_.clear();
  }

  // A glyph joins the run of its font, colour, line and frame, or begins the next one.
  void Add(const DirectFont &f, const platform::PrintCall &c, double y, const QTransform &frame,
           QPointF at, quint32 glyph) {
    if (!glyphs_.isEmpty() && (runFont_ != &f || runColor_ != c.color || runWidth_ != c.width ||
                               runY_ != y || runFrame_ != frame))
      Flush();
    runFont_ = &f;
    runColor_ = c.color;
    runWidth_ = c.width;
    runY_ = y;
    runFrame_ = frame;
    glyphs_.append(glyph);
    positions_.append(at);
  }

  void Fallback(const DirectFont &f, const platform::PrintCall &c, const QTransform &frame,
                QPointF at, const QString &text) {
    Flush();
    Pen(c.color, c.width);
    p_->setFont(f.font);
    p_->setTransform(frame);
    p_->drawText(at, text);
    p_->resetTransform();
  }

  void Upright(const DirectFont &f, const platform::PrintCall &c, double x, double y, char32_t ch) {
    const quint32 g = CharOf(f, ch).glyph;
    if (g == 0)
      Fallback(f, c, QTransform(f.stretch, 0, 0, 1, x, y), QPointF(0, f.ascent),
               QString::fromUcs4(&ch, 1));
    else
      Add(f, c, y, QTransform(f.stretch, 0, 0, 1, 0, 0), QPointF(x / f.stretch, y + f.ascent), g);
  }

  void Text(const platform::PrintCall &c) {
    const DirectFont &f = Font(c.font);
    const double x = c.n[0], y = c.n[1];
    if (!f.vertical) {
      const QString &t = c.text;
      if (t.size() == 1)
        Upright(f, c, x, y, t[0].unicode());
      else if (t.size() == 2 && t[0].isHighSurrogate() && t[1].isLowSurrogate())
        Upright(f, c, x, y, QChar::surrogateToUcs4(t[0], t[1]));
      else if (!t.isEmpty())
        Fallback(f, c, QTransform(f.stretch, 0, 0, 1, x, y), QPointF(0, f.ascent), t);
      return;
    }
    double cx = x;
    for (const char32_t ch : c.text.toUcs4()) {
      const DirectFont::Char &info = CharOf(f, ch);
      if (!info.wide) {
        Upright(f, c, cx, y, ch);
        cx += info.advance * f.stretch;
        continue;
      }
      const QTransform frame = platform::TurnedCellFrame(QPointF(cx, y), f.em, f.stretch);
      QPointF origin = platform::TurnedCharOrigin(info.advance, f.emTop, f.em);
      const quint32 g = info.glyph;
      if (g != 0 && f.forms.contains(g)) {
        Add(f, c, y, frame, origin, f.forms.value(g));
      } else {
        if (platform::IsVerticalFormChar(ch))
          origin += platform::VerticalFormShift(ch, f.em);
        if (g != 0)
          Add(f, c, y, frame, origin, g);
        else
          Fallback(f, c, frame, origin, QString::fromUcs4(&ch, 1));
      }
      cx += f.em * f.stretch;
    }
  }

  void Line(const platform::PrintCall &c) {
    Pen(c.color, c.width);
    const double k = r_.ppm;
    p_->drawLine(QPointF(c.n[0] * k, c.n[1] * k), QPointF(c.n[2] * k, c.n[3] * k));
  }

  void Picture(const platform::PrintCall &c) {
    auto it = images_.find(c.text);
    if (it == images_.end())
      it = images_.insert(c.text, QImage(c.text));
    const double k = r_.ppm;
    p_->drawImage(QRectF(c.n[0] * k, c.n[1] * k, c.n[2] * k, c.n[3] * k), *it);
  }

  const Recording &r_;
  QPdfWriter writer_;
  QPainter *p_ = nullptr;
  // A node map: the current font's address stays.
  std::map<std::tuple<int32_t, int32_t, int32_t, QString>, DirectFont> fonts_;
  const DirectFont *current_ = nullptr;
  platform::DeviceFont currentKey_;
  QHash<QString, QImage> images_;
  bool havePen_ = false;
  int32_t penColor_ = 0, penWidth_ = 0;
  // The run being gathered.
  QList<quint32> glyphs_;
  QList<QPointF> positions_;
  const DirectFont *runFont_ = nullptr;
  int32_t runColor_ = 0, runWidth_ = 0;
  double runY_ = 0;
  QTransform runFrame_;
};

// The two booklet printers of the print-control program on the large tournament: the automatic
// print (every league block and bracket stacked down the pages) and the layout print (the
// layout's pages, regions and placements, the roster included).
enum Booklet { kAutomatic = 0, kLayout = 1 };

// The tournament loaded as the print-control program loads it, with its layout.
bool PrepareBooklet() {
  ResetAllModuleState();
  BasePath = gSuite->base;
  LeagueJuniHantei = QStringLiteral("多勝少敗");
  ReadKankyouTeigi();
  DataPath = gSuite->data;
  SaveConfigDefaults();
  Load();
  SankashaRefResolver = &ResolveEntrantRef;
  MojiTemplateExpander = &ExpandMeishou;
  SetVariable(QStringLiteral("大会名"), Taikai.Name);
  return InsatsuSeigyo.PageCount > 0;
}

bool RunBooklet(Booklet which, platform::PrintDevice &device) {
  SetPrintDevice(&device);
  gLastMessage.clear();
  if (which == kAutomatic)
    PrintAutoLayout();
  else
    PrintKumiawase();
  SetPrintDevice(nullptr);
  return gLastMessage.endsWith(QStringLiteral("頁印刷しました"));
}

// One pair's times in milliseconds: the job printed, and its pages drawn directly.
struct PrintPair {
  double job, direct;
};

// (e)/(f), (g)/(h) A printing job: its pages printed to a PDF through the print library and the
// device, against the same pages drawn directly, in pairs, the order turned every pair, in a child
// of its own.
struct PrintJob {
  PrintJob(const char *name, std::function<bool()> prepare,
           std::function<bool(platform::PrintDevice &)> print)
      : name(QString::fromLatin1(name)), prepare(std::move(prepare)), print(std::move(print)) {}

  QString name;                                       // of its PDFs
  std::function<bool()> prepare;                      // the state its print command finds
  std::function<bool(platform::PrintDevice &)> print; // whether it printed all it should
  bench::Worker<PrintPair> worker;
  std::vector<PrintPair> pairs;
  bench::Outcome outcome;
  int64_t pages = -1; // negative until its child has recorded them

  QString Pdf() const { return PdfPath(name + QStringLiteral(".pdf")); }
  QString DirectPdf() const { return PdfPath(name + QStringLiteral("-direct.pdf")); }
  static double Kb(const QString &pdf) { return double(QFileInfo(pdf).size()) / 1024.0; }

  std::vector<double> Ratios() const {
    return Each(pairs, [](const PrintPair &p) { return p.job / p.direct; });
  }

  // Its child forked, where the job is set up and its pages recorded as the device received them,
  // for the direct drawing.
  bool Start() {
    pages = worker.Start([this](bench::Worker<PrintPair>::Taker &take) -> int64_t {
      auto recording = std::make_shared<Recording>();
      platform::QtPrintDevice probe(PdfPath(name + QStringLiteral("-probe.pdf")));
      platform::RecordingPrintDevice rec(probe.PixelsPerMM());
      if (!prepare() || !print(rec) || !KeepPages(rec, *recording))
        return Say();
      take = [this, recording](int n, std::vector<PrintPair> &taken) {
        return TakePairs(*recording, n, taken);
      };
      return int64_t(recording->pages.size());
    });
    return pages >= 0;
  }

  // In its child: n more pairs.
  bool TakePairs(const Recording &recording, int n, std::vector<PrintPair> &taken) const {
    for (int i = 0; i < n; ++i) {
      bool printed = false;
      PrintPair p{};
      bench::InTurn(taken.size(), {[&] {
                                     p.job = bench::Milliseconds([&] {
                                       platform::QtPrintDevice device(Pdf());
                                       printed = print(device);
                                     });
                                   },
                                   [&] {
                                     p.direct = bench::Milliseconds([&] {
                                       DirectDrawing drawing(recording, DirectPdf());
                                       drawing.Draw();
                                     });
                                   }});
      if (!printed)
        return Say() >= 0;
      taken.push_back(p);
    }
    return true;
  }

  // In its child: why the job did not print.
  int64_t Say() const {
    std::fprintf(stderr, "the %s job did not print: %s\n", qPrintable(name),
                 qPrintable(gLastMessage));
    return -1;
  }
};

PrintJob gJobs[] = {
    {"horizontal", [] { return PrepareBatch(kHorizontal); }, RunBatch},
    {"vertical", [] { return PrepareBatch(kVertical); }, RunBatch},
    {"automatic", PrepareBooklet,
     [](platform::PrintDevice &d) { return RunBooklet(kAutomatic, d); }},
    {"layout", PrepareBooklet, [](platform::PrintDevice &d) { return RunBooklet(kLayout, d); }},
};

// The four printing jobs and the load's rounds timed in alternate batches, so that each spans the
// whole run and meets every phase of a busy machine's load: timed one after another, a job met
// three minutes of it, and its ratio moved by more than a twentieth from one run to the next.
void TimeAll() {
  gTimed = true;
  std::vector<bench::BatchedJob> jobs;
  if (gLoadWorker.Running())
    jobs.push_back(
        {gRounds, [] { return Each(gLoadRounds, LoadPerSplit); }, TakeLoadBatch, &gLoadOutcome});
  for (PrintJob &j : gJobs)
    if (j.Start())
      jobs.push_back({gPairs, [&j] { return j.Ratios(); },
                      [&j](int n) { return j.worker.Take(n, j.pairs); }, &j.outcome});
  bench::InAlternateBatches(jobs);
}

// A job's figures: its times and ratio as what_ms and what_per_direct, its PDF's size as what_kB,
// against the direct drawing's; the first job to report times them all. Its child ends.
void Report(benchmark::State &state, PrintJob &j, const std::string &what) {
  for (auto _ : state) {
    if (!gTimed)
      TimeAll();
    // A child that failed has ended already.
    if (!j.worker.Finish() || j.pairs.empty()) {
      gFailed = true;
      state.SkipWithError(qPrintable(
          QStringLiteral("the %1 job failed in its child (its message is above)").arg(j.name)));
      return;
    }
    state.SetIterationTime(bench::Quantile(Each(j.pairs, [](auto &p) { return p.job; }), 0.5) /
                           1000.0);
  }
  state.counters["pages"] = double(j.pages);
  state.counters["pairs"] = double(j.pairs.size());
  bench::SetMedian(state, what + "_ms", Each(j.pairs, [](auto &p) { return p.job; }));
  bench::SetMedian(state, "direct_ms", Each(j.pairs, [](auto &p) { return p.direct; }));
  bench::SetMedianQuartiles(state, what + "_per_direct", j.Ratios());
  bench::SetOutcome(state, gPairs, j.Ratios(), j.outcome);
  state.counters[what + "_kB"] = j.Kb(j.Pdf());
  state.counters["direct_kB"] = j.Kb(j.DirectPdf());
}

// --- Certificate frames of print resolution ---
// Each sample certificate's frame replaced by a picture of print resolution generated here, in
// the definition's own orientation (the horizontal definition's frame upright in a 194 x 281 mm
// box, the vertical one's on its side in 281 x 194 mm, each fitted in its box): an A3 600 dpi frame
// as a baseline JPEG, the same progressive, an 8-bit PNG with a transparent middle, a PNG of 16
// bits a channel, and an A4 scan at 1200 dpi as a JPEG. A batch of kFrameSheets sheets to PDF runs
// in a process of its own (this program started again), which reports the processor time of the
// batch; its peak is that process's own. Against it, in the same rounds, towareka_bench_picture
// does the same work the shortest way (libjpeg at the same n/8 or libpng, the scaling by area to
// the printed size and the encoding of the printed pixels that the PDF writer does); the picture
// read alone is timed too. Each figure is the median of gFrameRounds rounds.
constexpr int32_t kFrameSheets = 16;
int gFrameRounds = 5;
enum Frame { kFrameJpeg = 0, kFrameProgressive, kFrameAlphaPng, kFramePng16, kFrameScan };
constexpr int kFrames = 5;
const char *const kFrameFiles[kFrames] = {"baseline.jpg", "progressive.jpg", "alpha.png",
                                          "16bit.png", "scan.jpg"};
const QSize kA3At600(7016, 9921);
const QSize kA4At1200(9921, 14032);

// Where each definition draws its frame, as its マーク line says.
struct FrameBox {
  const char *file;
  QSizeF mm;
};
const FrameBox kFrameBoxes[2] = {{"枠縦.png", QSizeF(194, 281)}, {"枠横.png", QSizeF(281, 194)}};

// The part of the box a picture of `native` pixels is drawn in, its aspect kept, as the print
// library fits it.
QSizeF Fitted(QSize native, QSizeF box) {
  const float r = float(native.height()) / float(native.width());
  const float w = float(box.width());
  const float h = float(box.height());
  return h / w >= r ? QSizeF(w, w * r) : QSizeF(h / r, h);
}

// The processor time and the peak of a piece of work; negative when it failed.
struct Cost {
  double cpuMs = -1;
  double peakMB = -1;
};

using bench_child::InChild;
using bench_child::ProcessCpuMs;

// Another program run to its end: the processor time it prints of its work, and its peak
// resident size (the process's own, as the system counted it).
Cost ProgramCost(const QByteArray &program, const QList<QByteArray> &args) {
  int fds[2];
  if (pipe(fds) != 0)
    return {};
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], STDOUT_FILENO);
    close(fds[1]);
    std::vector<char *> argv{const_cast<char *>(program.constData())};
    for (const QByteArray &a : args)
      argv.push_back(const_cast<char *>(a.constData()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  QByteArray out;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    out.append(buffer, n);
  close(fds[0]);
  int status = 0;
  rusage u{};
  if (wait4(pid, &status, 0, &u) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return {};
  bool ok = false;
  const double ms = out.trimmed().split('\n').last().toDouble(&ok);
  return ok ? Cost{ms, u.ru_maxrss / 1024.0} : Cost{};
}

// A certificate frame as a designer draws one: a white sheet with bands of colour shading round
// its edge, fine rules and a watermark of circles; with transparency, its middle clear and the
// inner bands half translucent.
QImage FramePicture(QSize size, QImage::Format format, bool transparent = false) {
  QImage image(size, format);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const double k = std::min(size.width(), size.height()) / double(kA3At600.width());
  const QRectF all(QPointF(0, 0), QSizeF(size));
  if (transparent) {
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(all.adjusted(700 * k, 700 * k, -700 * k, -700 * k), Qt::transparent);
  }
  for (int band = 0; band < 12; ++band) {
    const double inset = (60 + band * 40) * k;
    QLinearGradient g(all.topLeft(), all.bottomRight());
    g.setColorAt(0,
                 QColor::fromHsv((band * 30) % 360, 180, 200, transparent && band > 8 ? 128 : 255));
    g.setColorAt(1, QColor::fromHsv((band * 30 + 120) % 360, 160, 160));
    p.setPen(QPen(QBrush(g), 14 * k));
    p.drawRoundedRect(all.adjusted(inset, inset, -inset, -inset), 200 * k, 200 * k);
  }
  if (!transparent) {
    p.setPen(QPen(QColor(200, 170, 90), 3 * k));
    for (int i = 0; i < 40; ++i)
      p.drawEllipse(all.center(), (200.0 + i * 60) * k, (200.0 + i * 60) * k);
  }
  return image;
}

bool WriteFrame(Frame which, QSize size, const QString &path) {
  return InChild([&] {
    switch (which) {
    case kFrameAlphaPng:
      return FramePicture(size, QImage::Format_ARGB32, true).save(path, "PNG");
    case kFramePng16:
      return FramePicture(size, QImage::Format_RGBX64).save(path, "PNG");
    default: {
      QImageWriter w(path, "jpeg");
      w.setQuality(90);
      w.setProgressiveScanWrite(which == kFrameProgressive);
      return w.write(FramePicture(size, QImage::Format_RGB32));
    }
    }
  });
}

// One round of a frame's batch and the work it is held to, timed in turn.
struct FrameRound {
  double batchMs = -1;
  double workMs = -1; // towareka_bench_picture
  double readMs = -1; // the picture read alone, at its printed size
};

struct FrameJob {
  QString file;    // the generated picture
  QSize native;    // its size
  QSize printed;   // its printed size in pixels at 600 dpi
  int eighths = 8; // the scale libjpeg decodes it at
  std::vector<FrameRound> rounds;
  double peakMB = 0;      // the batch's process, the largest of its rounds
  double workPeakMB = 0;  // towareka_bench_picture's
  double readPeakMB = -1; // the picture read and every byte of it read, in a process of its own
  qint64 pdfBytes = 0;
  bool done = false;
};
FrameJob gFrames[2][kFrames];

// The size of the first picture a PDF embeds, as pdfimages lists it; empty when none.
QSize EmbeddedSize(const QString &pdf) {
  QProcess p;
  p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
  if (!p.waitForFinished(60000))
    return {};
  // page num type width height ...
  for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> f = line.simplified().split(' ');
    if (f.size() > 4 && f[2] == "image")
      return QSize(f[3].toInt(), f[4].toInt());
  }
  return {};
}

// How far the resident peak of a child rises while it reads the picture at its printed size and
// then every byte of it, as the PDF writer reads it; negative when it failed. The picture's pages
// that were never written (a transparent middle's) take memory when read only if the kernel
// gives each its own page.
double ReadAllPeakMB(const QString &file, QSizeF printedMM) {
  int fds[2];
  if (pipe(fds) != 0)
    return -1;
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const QImage held = platform::ReadPicture(file, printedMM);
    quint64 sum = 0;
    for (int y = 0; y < held.height(); ++y) {
      const uchar *line = held.constScanLine(y);
      for (qsizetype i = 0; i < held.bytesPerLine(); ++i)
        sum += line[i];
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    const double mb =
        held.isNull() || sum == 0 ? -1 : (after.ru_maxrss - before.ru_maxrss) / 1024.0;
    (void)!write(fds[1], &mb, sizeof mb);
    _exit(0);
  }
  close(fds[1]);
  double mb = -1;
  if (read(fds[0], &mb, sizeof mb) != ssize_t(sizeof mb))
    mb = -1;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? mb : -1;
}

// The batch in a process of its own: this program started again with these arguments.
constexpr char kFrameBatchFlag[] = "--frame-batch";

// In that process: the suite's folder and tournament as given, the definition's batch of
// kFrameSheets sheets printed to the PDF file; prints the batch's processor time.
int FrameBatchMain(const QStringList &args) {
  if (args.size() != 4)
    return 2;
  Suite suite;
  suite.root = args.at(0);
  suite.base = suite.root + u'/';
  suite.data = suite.base + QStringLiteral("data/");
  suite.gen.taikaiFile = args.at(1);
  gSuite = &suite;
  const Certificate which = args.at(2) == QStringLiteral("1") ? kVertical : kHorizontal;
  if (!PrepareBatch(which))
    return 1;
  const double start = ProcessCpuMs(RUSAGE_SELF);
  bool ok = false;
  {
    platform::QtPrintDevice device(args.at(3));
    ok = RunSheets(device, kFrameSheets);
  }
  ok = ok && QFileInfo(args.at(3)).size() > 0;
  std::printf("%.3f\n", ProcessCpuMs(RUSAGE_SELF) - start);
  return ok ? 0 : 1;
}

void RunFrame(Certificate definition, Frame which) {
  FrameJob &j = gFrames[definition][which];
  if (j.done)
    return;
  j.done = true;
  const FrameBox &box = kFrameBoxes[definition];
  const QSize upright = which == kFrameScan ? kA4At1200 : kA3At600;
  j.native = definition == kVertical ? upright.transposed() : upright;
  j.file = PdfPath(QStringLiteral("frame-%1-%2").arg(definition).arg(kFrameFiles[which]));
  if (!WriteFrame(which, j.native, j.file)) {
    gFailed = true;
    return;
  }
  // The definition names its frame; the reader goes by the content.
  const QString frame = gSuite->base + QString::fromUtf8(box.file);
  const QString saved = frame + QStringLiteral(".saved");
  if (!QFile::exists(saved))
    QFile::copy(frame, saved);
  QFile::remove(frame);
  QFile::copy(j.file, frame);
  const QSizeF fitted = Fitted(j.native, box.mm);
  j.printed = platform::PrintedPixels(j.native, fitted, platform::PictureDpiMax);
  j.eighths = which == kFrameAlphaPng || which == kFramePng16
                  ? 8
                  : platform::JpegScaleEighths(j.native, j.printed);
  const QString pdf = PdfPath(QStringLiteral("frames.pdf"));
  const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
  const QByteArray work =
      QFile::encodeName(QCoreApplication::applicationDirPath() + "/towareka_bench_picture");
  // The batch against the work in rounds, the order turned every round: the first use of memory
  // that the system has not yet given out costs far more on a virtual machine, and would fall on
  // whichever runs first.
  for (size_t r = 0; r < size_t(gFrameRounds); ++r) {
    FrameRound f;
    bench::InTurn(
        r, {[&] {
              QFile::remove(pdf);
              const Cost c =
                  ProgramCost(self, {kFrameBatchFlag, QFile::encodeName(gSuite->root),
                                     QFile::encodeName(gSuite->gen.taikaiFile),
                                     QByteArray::number(int(definition)), QFile::encodeName(pdf)});
              f.batchMs = c.cpuMs;
              j.peakMB = std::max(j.peakMB, c.peakMB);
              j.pdfBytes = QFileInfo(pdf).size();
              if (r == 0 && f.batchMs >= 0 && EmbeddedSize(pdf) != j.printed) {
                std::fprintf(stderr, "the batch's PDF does not hold the frame at %dx%d\n",
                             j.printed.width(), j.printed.height());
                f.batchMs = -1;
              }
            },
            [&] {
              const Cost c = ProgramCost(
                  work, {QFile::encodeName(j.file), QByteArray::number(j.printed.width()),
                         QByteArray::number(j.printed.height()), QByteArray::number(j.eighths)});
              f.workMs = c.cpuMs;
              j.workPeakMB = std::max(j.workPeakMB, c.peakMB);
            },
            [&] {
              InChild([&] { return platform::ReadPicture(j.file, fitted).size() == j.printed; },
                      &f.readMs);
            }});
    j.rounds.push_back(f);
    if (f.batchMs < 0 || f.workMs < 0 || f.readMs < 0) {
      gFailed = true;
      break;
    }
  }
  if (which == kFrameAlphaPng)
    j.readPeakMB = ReadAllPeakMB(j.file, fitted);
  QFile::remove(frame);
  QFile::copy(saved, frame);
  QFile::remove(j.file);
}

void BM_CertificateFrame(benchmark::State &state, Certificate definition, Frame which) {
  const FrameJob &j = gFrames[definition][which];
  const auto each = [&](double FrameRound::*ms) {
    std::vector<double> v;
    for (const FrameRound &r : j.rounds)
      v.push_back(r.*ms);
    return v;
  };
  for (auto _ : state) {
    RunFrame(definition, which);
    state.SetIterationTime(std::max(1e-9, bench::Quantile(each(&FrameRound::batchMs), 0.5) / 1e3));
  }
  const double printedMB = j.printed.width() * double(j.printed.height()) * 4 / 1048576.0;
  state.counters["rounds"] = double(j.rounds.size());
  bench::SetMedian(state, "batch_ms", each(&FrameRound::batchMs));
  bench::SetMedian(state, "work_ms", each(&FrameRound::workMs));
  bench::SetMedian(state, "read_ms", each(&FrameRound::readMs));
  state.counters["peak_MB"] = j.peakMB;
  state.counters["work_peak_MB"] = j.workPeakMB;
  state.counters["read_peak_MB"] = j.readPeakMB;
  state.counters["printed_MB"] = printedMB;
  state.counters["pdf_kB"] = j.pdfBytes / 1024.0;
  state.counters["native_w"] = j.native.width();
  state.counters["native_h"] = j.native.height();
  state.counters["printed_w"] = j.printed.width();
  state.counters["printed_h"] = j.printed.height();
  state.counters["eighths"] = j.eighths;
  std::vector<double> batch, read;
  for (const FrameRound &r : j.rounds) {
    batch.push_back(r.batchMs / r.workMs);
    read.push_back(r.readMs / r.workMs);
  }
  bench::SetMedianQuartiles(state, "batch_per_work", batch);
  bench::SetMedian(state, "read_per_work", read);
}

// (e)/(f) The certificate batch of kSheets sheets.
void BM_CertificateBatch(benchmark::State &state, Certificate which) {
  Report(state, gJobs[which], "batch");
}

// (g)/(h) The booklet, and the sizes of its two PDFs.
void BM_Booklet(benchmark::State &state, Booklet which) {
  PrintJob &j = gJobs[2 + which];
  Report(state, j, "print");
  const double directKB = j.Kb(j.DirectPdf());
  state.counters["size_per_direct"] = directKB > 0 ? j.Kb(j.Pdf()) / directKB : 0;
}

BENCHMARK_CAPTURE(BM_CertificateBatch, horizontal, kHorizontal)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CertificateBatch, vertical, kVertical)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CertificateFrame, horizontal_baseline, kHorizontal, kFrameJpeg)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CertificateFrame, horizontal_progressive, kHorizontal, kFrameProgressive)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CertificateFrame, horizontal_alpha_png, kHorizontal, kFrameAlphaPng)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CertificateFrame, horizontal_png16, kHorizontal, kFramePng16)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CertificateFrame, horizontal_scan, kHorizontal, kFrameScan)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CertificateFrame, vertical_baseline, kVertical, kFrameJpeg)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CertificateFrame, vertical_progressive, kVertical, kFrameProgressive)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CertificateFrame, vertical_alpha_png, kVertical, kFrameAlphaPng)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CertificateFrame, vertical_png16, kVertical, kFramePng16)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_CertificateFrame, vertical_scan, kVertical, kFrameScan)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Booklet, automatic, kAutomatic)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Booklet, layout, kLayout)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_LoadRatios)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  platform::SetPictureLimit(); // as the programs start
  platform::SetMessageHandler([](const platform::Message &m) {
    ++gMessages;
    gLastMessage = m.text;
    return platform::MsgResult::Ok;
  });
  platform::SetEndHandler([](int status) { throw platform::ProgramEnded(status); });

  if (argc > 1 && std::strcmp(argv[1], kFrameBatchFlag) == 0)
    return FrameBatchMain(app.arguments().mid(2));
  Suite suite;
  gSuite = &suite;
  suite.dir.emplace();
  suite.root = suite.dir->path();
  suite.base = suite.root + u'/';
  suite.data = suite.base + QStringLiteral("data/");
  suite.chooser = suite.base + QStringLiteral("chooser/");
  CopyTree(QStringLiteral(TOWAREKA_EXAMPLES "/suite"), suite.root);
  QDir().mkpath(suite.data);
  suite.gen = WriteLargeTournament(suite.data);
  std::fprintf(stderr, "tournament: %d events, %d entries, %d teams, %lld bytes\n",
               int(suite.gen.events), int(suite.gen.entries), int(suite.gen.teams),
               static_cast<long long>(FileBytes()));
  if (!CheckTournament())
    return 1;
  if (!WriteChooserFolder()) {
    std::fprintf(stderr, "the chooser's data folder of %d tournaments could not be written\n",
                 int(kChooserTournaments));
    return 1;
  }

  if (bench::QuickRun(argc, argv)) {
    gPairs = {3, 3, 1};
    gRounds = {6, 6, 2};
    gFrameRounds = 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ResetAllModuleState();
  return gFailed ? 1 : 0;
}
