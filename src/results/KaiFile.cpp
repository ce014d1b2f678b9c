#include "results/KaiFile.h"

#include "results/InsatsuSeigyoData.h"
#include "results/LeagueSlots.h"
#include "results/TaisenData.h"
#include "shared/dModLayout.h"
#include "shared/dModPrint.h"
#include "shared/dModTaikai.h"
#include "tournament_data/ModTaikai.h"
#include "tournament_data/TaikaiFile.h"

#include <QDateTime>
#include <utility>

namespace {

// The save time "yyyy/mm/dd hh:mm"; single digits are accepted as well.
QDateTime ParseHozonJikoku(const QString &text) {
  const QString t = text.trimmed();
  for (const char *format :
       {"yyyy/MM/dd hh:mm", "yyyy/M/d h:mm", "yyyy/MM/dd hh:mm:ss", "yyyy/M/d h:mm:ss"}) {
    const QDateTime dt = QDateTime::fromString(t, QLatin1StringView(format));
    if (dt.isValid())
      return dt;
  }
  return {};
}

} // namespace

UserErrorWindow SetUserErrorWindow(UserErrorWindow window) {
  return std::exchange(dModTaikai::hooks.WarnChangedKai, std::move(window));
}

QString ReadKaiTaikaiSection(platform::LineReader &in) {
  while (!in.atEnd()) {
    const QStringView line = in.nextView();
    if (line.startsWith(u'【'))
      return line.toString();
    const qsizetype eq = line.indexOf(u'=');
    if (eq > 0 && line.first(eq) == u"会場")
      Taikai.Kaijou = TrimBlanks(line.sliced(eq + 1)).toString();
  }
  return QStringLiteral(".eof.");
}

void CheckKaiEditTime(const QString &path) {
  if (HozonJikoku.isEmpty())
    return;
  if (KaiReadOnly != 0 || UserName == QStringLiteral("ユクモ"))
    return;
  // Whole dates and times are compared, to the minute: a save on the 31st and a change on the
  // 1st of the next month is a change too. A save time that cannot be read vouches for nothing.
  const QDateTime saved = ParseHozonJikoku(HozonJikoku);
  QDateTime modified = platform::FileModified(path).toLocalTime();
  modified.setTime(QTime(modified.time().hour(), modified.time().minute()));
  const bool changed = !saved.isValid() || modified > saved.addSecs(120);
  if (changed && dModTaikai::hooks.WarnChangedKai)
    dModTaikai::hooks.WarnChangedKai();
}

void ForgetKaiFile() {
  // The values a results file may set go back to those of the start-up, so that a file which
  // leaves them out does not take them from the tournament loaded before.
  RestoreConfigDefaults(StartUpValues::ResultsFile);
  InitInsatsuSeigyo();
  KaiVersion.clear();
  HozonJikoku.clear();
  KaiTableRows = 0;
  KaiReadOnly = 0;
  ShokaisenCount = 0;
  Shokaisen.clear();
  LeagueSlotIndex.clear();
}

void ReadKaiFile() {
  // Whatever happens below, nothing of a previously loaded results file may remain.
  ForgetKaiFile();

  if (TaikaiFile.isEmpty())
    return;
  QString name = TaikaiFile;
  name.chop(3);
  const QString path = platform::ResolveCaseInsensitive(DataPath + name + QStringLiteral("kai"));
  if (!platform::FileExists(path))
    return;

  KaiReadOnly = platform::IsReadOnly(path) ? 1 : 0;

  platform::LineReader in;
  if (!in.open(path) || in.atEnd())
    StopWithError(QStringLiteral("対戦結果等読み込み"), path);

  QString current = in.next();
  for (;;) {
    if (in.atEnd())
      break;
    if (current.startsWith(QStringLiteral("Ver"))) {
      const qsizetype eq = current.indexOf(u'=');
      if (eq >= 0) {
        const qsizetype eq2 = current.indexOf(u'=', eq + 1);
        KaiVersion = eq2 < 0 ? current.mid(eq + 1) : current.mid(eq + 1, eq2 - eq - 1);
      } else {
        // A bare version line still marks the file as one of the new numbering.
        KaiVersion = current;
      }
      current = in.next();
    }
    if (current == QStringLiteral("【大会データ】"))
      current = ReadKaiTaikaiSection(in);
    else if (current == QStringLiteral("【対戦データ】"))
      current = ReadTaisenData(in);
    else if (current == QStringLiteral("【印刷制御データ】"))
      current = ReadInsatsuSeigyoData(in);
    else if (in.atEnd())
      break; // a last line that opens no section (".eof." too) ends a file that has lines

    else
      current = in.next();
    if (current == QStringLiteral(".eof."))
      break;
  }

  CheckKaiEditTime(path);
  AssignLeagueSlots(-1);
}
