// Benchmarks of the readers and the certificate batch over a large generated tournament.
// Run through scripts/bench.sh, which also prints the ratios of the figures.
#include "Generator.h"

#include "certificates/Nyushou.h"
#include "certificates/PrintShoujou.h"
#include "certificates/ShoujouCfg.h"
#include "platform/Codec.h"
#include "platform/FileService.h"
#include "platform/QtPrintDevice.h"
#include "platform/RecordingPrintDevice.h"
#include "platform/Ui.h"
#include "print_library/PrintLib.h"
#include "results/Juni.h"
#include "results/KaiFile.h"
#include "shared/ModuleState.h"
#include "tournament_data/Kankyou.h"
#include "tournament_data/Meishou.h"
#include "tournament_data/TaikaiFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int32_t kSheets = 500;

int gMessages = 0;
QString gLastMessage;

// A copy of the sample program folder with the large tournament in its data folder.
struct Suite {
  QTemporaryDir dir;
  QString base, data;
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
    const int32_t blocks = Taikai.Shumoku[e].TournamentCount == 0 ? Taikai.Shumoku[e].YosenLeague.BlockCount : 1;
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

// (a) The files' bytes read and decoded into lines, nothing else.
void BM_ReadDecode(benchmark::State &state) {
  const QString stem = gSuite->data + gSuite->gen.taikaiFile.chopped(3);
  for (auto _ : state) {
    for (const QString &ext : {QStringLiteral("tai"), QStringLiteral("dan"), QStringLiteral("kai")}) {
      QStringList lines;
      platform::ReadLines(stem + ext, lines);
      benchmark::DoNotOptimize(lines.data());
    }
  }
  state.SetBytesProcessed(state.iterations() * FileBytes());
}
BENCHMARK(BM_ReadDecode)->Unit(benchmark::kMillisecond);

// The physical limit: the files' bytes read and decoded, no lines cut, by our decoder and by Qt's
// windows-31j decoder; the faster of the two is the baseline.
QByteArray ReadBytes(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  return f.readAll();
}

void BM_BytesDecoded(benchmark::State &state) {
  const QString stem = gSuite->data + gSuite->gen.taikaiFile.chopped(3);
  for (auto _ : state) {
    for (const QString &ext : {QStringLiteral("tai"), QStringLiteral("dan"), QStringLiteral("kai")}) {
      const QString text = platform::DecodeCp932(ReadBytes(stem + ext));
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetBytesProcessed(state.iterations() * FileBytes());
}
BENCHMARK(BM_BytesDecoded)->Unit(benchmark::kMillisecond);

void BM_BytesDecodedQt(benchmark::State &state) {
  const QString stem = gSuite->data + gSuite->gen.taikaiFile.chopped(3);
  for (auto _ : state) {
    for (const QString &ext : {QStringLiteral("tai"), QStringLiteral("dan"), QStringLiteral("kai")}) {
      QStringDecoder decoder("windows-31j");
      const QString text = decoder.decode(ReadBytes(stem + ext));
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetBytesProcessed(state.iterations() * FileBytes());
}
BENCHMARK(BM_BytesDecodedQt)->Unit(benchmark::kMillisecond);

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


// (c) The certificate rows with their winners, built afresh from the loaded results.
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
  const TypTeam &team = TeamTaikai.Shumoku[TeamShumokuIndex(row.ShumokuIndex)].Team[row.Winner[place]];
  int32_t n = 0;
  for (int32_t d = 0; d < team.DivCount; ++d)
    for (int32_t i = 0; i < team.Member[d].Count; ++i)
      n += team.Member[d].Name[i].isEmpty() ? 0 : 1;
  return std::max<int32_t>(n, 1);
}

// Due places adding up to exactly kSheets sheets; every other place is already issued.
void SelectSheets() {
  int32_t total = 0;
  for (TypNyushou &row : Nyushou)
    for (int32_t k = 0; k < 4; ++k) {
      if (row.Winner[k] < 0)
        continue;
      const int32_t n = SheetsOf(row, k);
      const bool due = total + n <= kSheets;
      row.Status[k] = due ? QStringLiteral("未発行") : QStringLiteral("発行済");
      total += due ? n : 0;
    }
}

// The loaded tournament, its rows and the sample's horizontal certificate, as the print command
// finds them.
void PrepareBatch() {
  StartProgram();
  Load();
  InitJuniName();
  LoadShoujouCfg();
  MojiTemplateExpander = &ExpandMeishou;
  AllMembers = true;
  MakeShoujouList();
}

bool RunBatch(platform::PrintDevice &device) {
  SelectSheets();
  SetPrintDevice(&device);
  SetShoujouPaper();
  gLastMessage.clear();
  PrintShoujouAll();
  SetPrintDevice(nullptr);
  return gLastMessage == QStringLiteral(" %1枚印刷しました").arg(kSheets);
}

QString PdfPath(const char *name) { return gSuite->dir.path() + u'/' + QString::fromLatin1(name); }

// (d) The certificate batch printed to a PDF through the print library and device.
void BM_PrintShoujouPdf(benchmark::State &state) {
  PrepareBatch();
  for (auto _ : state) {
    platform::QtPrintDevice device(PdfPath("batch.pdf"));
    if (!RunBatch(device)) {
      state.SkipWithError(qPrintable(QStringLiteral("batch: ") + gLastMessage));
      break;
    }
  }
  state.counters["pages"] = kSheets;
  state.counters["pdf_kB"] = double(QFileInfo(PdfPath("batch.pdf")).size()) / 1024.0;
}
BENCHMARK(BM_PrintShoujouPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the batch drew, page by page, as the device received it.
struct Page {
  QList<platform::PrintCall> calls;
};
struct Recording {
  QList<Page> pages;
  int orientation = platform::kPortrait;
  float ppm = 0;
};
Recording gRecording;

bool RecordBatch() {
  PrepareBatch();
  platform::QtPrintDevice pdf(PdfPath("probe.pdf"));
  platform::RecordingPrintDevice rec(pdf.PixelsPerMM());
  if (!RunBatch(rec))
    return false;
  gRecording.ppm = rec.PixelsPerMM();
  gRecording.orientation = rec.Orientation();
  gRecording.pages = QList<Page>(rec.pages());
  for (const platform::PrintCall &c : rec.calls)
    if (c.page >= 1 && c.page <= gRecording.pages.size() &&
        (c.op == QStringLiteral("TextOut") || c.op == QStringLiteral("Picture")))
      gRecording.pages[c.page - 1].calls.append(c);
  return gRecording.pages.size() == kSheets;
}

// (e) The same pages drawn straight with QPainter on a QPdfWriter: the same texts at the same
// places in the same fonts, and the same frame picture.
void BM_DirectQPainterPdf(benchmark::State &state) {
  for (auto _ : state) {
    QPdfWriter writer(PdfPath("direct.pdf"));
    writer.setResolution(qRound(gRecording.ppm * 25.4f));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(gRecording.orientation == platform::kLandscape ? QPageLayout::Landscape
                                                                              : QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QHash<QString, QImage> images;
    const double k = gRecording.ppm;
    bool first = true;
    for (const Page &page : std::as_const(gRecording.pages)) {
      if (!first)
        writer.newPage();
      first = false;
      for (const platform::PrintCall &c : page.calls) {
        if (c.op == QStringLiteral("Picture")) {
          auto it = images.find(c.text);
          if (it == images.end())
            it = images.insert(c.text, QImage(c.text));
          painter.drawImage(QRectF(c.n[0] * k, c.n[1] * k, c.n[2] * k, c.n[3] * k), *it);
        } else {
          QFont font(platform::QtPrintDevice::MapFaceName(c.font.face));
          const int em = std::max(1, std::abs(c.font.height));
          font.setPixelSize(em);
          font.setWeight(QFont::Weight(std::clamp(c.font.weight > 0 ? int(c.font.weight) : 400, 1, 1000)));
          if (c.font.width > 0)
            font.setStretch(std::clamp(qRound(200.0 * c.font.width / em), 1, 4000));
          painter.setFont(font);
          painter.drawText(QPointF(c.n[0], c.n[1] + painter.fontMetrics().ascent()), c.text);
        }
      }
    }
    painter.end();
  }
  state.counters["pages"] = double(gRecording.pages.size());
  state.counters["pdf_kB"] = double(QFileInfo(PdfPath("direct.pdf")).size()) / 1024.0;
}
BENCHMARK(BM_DirectQPainterPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  platform::SetMessageHandler([](const platform::Message &m) {
    ++gMessages;
    gLastMessage = m.text;
    return platform::MsgResult::Ok;
  });
  platform::SetEndHandler([](int status) { throw platform::ProgramEnded(status); });

  Suite suite;
  gSuite = &suite;
  suite.base = suite.dir.path() + u'/';
  suite.data = suite.base + QStringLiteral("data/");
  CopyTree(QStringLiteral(TOWAREKA_EXAMPLES "/suite"), suite.dir.path());
  QDir().mkpath(suite.data);
  suite.gen = WriteLargeTournament(suite.data);
  std::fprintf(stderr, "tournament: %d events, %d entries, %d teams, %lld bytes\n",
               int(suite.gen.events), int(suite.gen.entries), int(suite.gen.teams),
               static_cast<long long>(FileBytes()));
  if (!CheckTournament())
    return 1;
  if (!RecordBatch()) {
    std::fprintf(stderr, "the certificate batch did not print %d sheets: %s\n", int(kSheets),
                 qPrintable(gLastMessage));
    return 1;
  }

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ResetAllModuleState();
  return 0;
}
