// The team-match outputs. The input holds, separated by NUL bytes: a few control bytes, the
// tournament file, its detail file (.dan) and its results file. The tournament is opened as the
// print-control start-up opens it; then every tie's totals for the league cells (and a few ties
// the data do not hold), the team-result CSV files with the start of the sibling program, the
// HTML page of every tie in both styles, and the team sheets in running order, in block order and
// per team on a recorder.
//   control: [0] bits: 1 running order, 2 list-style HTML, 4 the sibling program starts,
//                      8 sheets of every other event left out, 16 no new page, 32 no new row
//            [1] columns, [2] rows, [3] sheet area: each one of a few, the odd ones the layout
//                dialog lets through included
//   Each byte less one: the input's parts are cut at NUL bytes, so 1 stands for 0.
#include "FuzzCommon.h"
#include "FuzzPrint.h"

#include "platform/Process.h"
#include "platform/RecordingPrintDevice.h"
#include "print_control/TeamResultCsv.h"
#include "print_library/PrintLib.h"
#include "shared/dModHtml.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "shared/dModTeamBox.h"
#include "team_output/TeamHtml.h"
#include "team_output/TeamSheets.h"
#include "team_results/TeamTie.h"
#include "team_results/TeamTotal.h"

#include <QDir>
#include <QStringList>
#include <algorithm>

namespace {

struct Area {
  float left, top, right, bottom;
};
// A4 portrait and landscape as the layout dialog offers them, then areas no dialog should let
// through: empty, upside down, off the paper.
const Area kAreas[] = {{15, 20, 195, 280},
                       {10, 15, 287, 200},
                       {0, 0, 0, 0},
                       {195, 280, 15, 20},
                       {-500, -500, 900, 900},
                       {100, 100, 101, 101},
                       {-3e38f, -3e38f, 3e38f, 3e38f},
                       {0, 0, 1e-6f, 1e-6f}};
// Grid counts: the dialog takes any number it can read and rounds it into range.
const int32_t kCounts[] = {0, 1, 2, 3, 4, 5, 100, 65536, 2147483647};

uint8_t Byte(const QByteArray &b, int i) {
  return i < b.size() ? uint8_t(uint8_t(b.at(i)) - 1) : 0;
}

int32_t TeamEvents() {
  return std::min<int32_t>(TeamTaikai.ShumokuCount, int32_t(TeamTaikai.Shumoku.size()));
}

void TieTotals() {
  for (int32_t t = 0; t < TeamEvents(); ++t) {
    const TypTeamShumoku &ev = TeamTaikai.Shumoku.at(t);
    const int32_t blocks = std::min<int32_t>(ev.BlockCount, int32_t(ev.Block.size()));
    for (int32_t b = -1; b <= blocks; ++b) {
      const int32_t ties = b >= 0 && b < blocks ? ev.Block.at(b).TaisenCount : 1;
      for (int32_t k = 0; k <= std::min(ties, 64) + 1; ++k) {
        QString r0, g0, p0, r1, g1, p1;
        GetTeamTaisenTotal(t, b, k, QString::number(k), r0, g0, p0, r1, g1, p1);
      }
    }
  }
}

void HtmlPages(bool list) {
  const QString folder = fuzz::DataDir() + QStringLiteral("HomePage/");
  QDir().mkpath(folder);
  HtmlSuffix = folder;
  HtmListStyle = list;
  HtmlLink.IndexFile = folder + QStringLiteral("index.htm");
  for (int32_t t = 0; t < TeamEvents(); ++t) {
    const TypTeamShumoku &ev = TeamTaikai.Shumoku.at(t);
    const int32_t blocks = std::min<int32_t>(ev.BlockCount, int32_t(ev.Block.size()));
    for (int32_t b = -1; b <= blocks; ++b) {
      const int32_t ties = b >= 0 && b < blocks ? std::min(ev.Block.at(b).TaisenCount, 64) : 1;
      for (int32_t k = 0; k <= ties; ++k) {
        const QString file = QStringLiteral("T%1_%2_%3.htm").arg(t).arg(b).arg(k);
        WriteTeamTaisenHtml(b, k, QString::number(k + 1), file, QStringLiteral("index.htm"));
        if (!list)
          WriteTeamTaisenHtmlList(b, k, QString::number(k + 1), file, QStringLiteral("index.htm"));
      }
    }
  }
}

// What the print commands print: every team event in running or block order, then every team.
void Sheets(uint8_t bits, const Area &a, int32_t cols, int32_t rows) {
  for (int32_t t = 0; t < TeamEvents(); ++t) {
    TypTeamShumoku &ev = TeamTaikai.Shumoku[t];
    ev.Insatsu = !(bits & 8) || t % 2 == 0;
    ev.Kaipage = !(bits & 16);
    ev.Kaigyou = !(bits & 32);
  }
  const TeamSheetGrid g{a.left, a.top, a.right, a.bottom, cols, rows};
  if (PrintMarkedTeamEvents(g, bits & 1) > 0)
    InsatsuEnd();
  if (PrintEveryTeam(g) > 0)
    InsatsuEnd();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QList<QByteArray> files = fuzz::SplitInput(data, size, 4);
  fuzz::BeginInput();
  fuzz::CopyProgramFolder();
  fuzz::WriteBytes(fuzz::DataDir(), QStringLiteral("fuzz.tai"), files[1]);
  if (!files[2].isEmpty())
    fuzz::WriteBytes(fuzz::DataDir(), QStringLiteral("fuzz.dan"), files[2]);
  if (!files[3].isEmpty())
    fuzz::WriteBytes(fuzz::DataDir(), QStringLiteral("fuzz.kai"), files[3]);
  const QByteArray &control = files[0];
  const uint8_t bits = Byte(control, 0);
  const int32_t cols = kCounts[Byte(control, 1) % std::size(kCounts)];
  const int32_t rows = kCounts[Byte(control, 2) % std::size(kCounts)];
  const Area &area = kAreas[Byte(control, 3) % std::size(kAreas)];

  // Nothing is started: the sibling program is there or not as the input says.
  platform::SetProgramStarter(
      [bits](const QString &, const QStringList &) { return (bits & 4) != 0; });
  platform::RecordingPrintDevice device;
  SetPrintDevice(&device);
  fuzz::RunGuarded([&] {
    fuzz::OpenTournament(QStringLiteral("fuzz.tai"));
    TieTotals();
    MakeTeamResultCsv();
    ExportTeamResults();
    HtmlPages(bits & 2);
    Sheets(bits, area, cols, rows);
  });
  SetPrintDevice(nullptr);
  platform::SetProgramStarter({});
  return 0;
}
