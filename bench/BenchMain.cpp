// Benchmarks of the readers and the certificate batch over a large generated tournament.
// Run through scripts/bench.sh, which also prints the ratios of the figures.
#include "Generator.h"

#include "platform/FileService.h"
#include "platform/Ui.h"
#include "results/Juni.h"
#include "results/KaiFile.h"
#include "shared/ModuleState.h"
#include "tournament_data/Kankyou.h"
#include "tournament_data/TaikaiFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

int gMessages = 0;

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

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  platform::SetMessageHandler([](const platform::Message &) {
    ++gMessages;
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

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ResetAllModuleState();
  return 0;
}
