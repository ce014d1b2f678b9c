#include "tournament_data/KanaFile.h"

#include "platform/FileService.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace {

// The name a reading is listed under: a circled number from ① to ⑥ at its end is not part of it.
QString FuriganaKey(const QString &name) {
  QString key = name;
  if (!key.isEmpty()) {
    const char16_t last = key.back().unicode();
    if (last >= u'①' && last <= u'⑥')
      key.chop(1);
  }
  return key;
}

// Each name's first line of the table. Every entry and member is looked up: a long table is not
// walked for each.
class Readings {
public:
  Readings()
      : first_(platform::FirstIndexOf(std::min<int32_t>(FuriganaCount, int32_t(Furigana.size())),
                                      [](int32_t i) { return Furigana.at(i).Name; })) {}
  QString of(const QString &name) const {
    const int32_t i = first_.value(FuriganaKey(name), -1);
    return i >= 0 ? Furigana.at(i).Value : QString();
  }

private:
  QHash<QString, int32_t> first_;
};

void fillEntries(TypShumoku &ev, int players, const Readings &readings) {
  const int32_t n = std::min<int32_t>(ev.SankashaCount, int32_t(ev.Sankasha.size()));
  for (int32_t j = 0; j < n; ++j) {
    TypSankasha &e = ev.Sankasha[j];
    // An empty display text has no name field at all.
    const QStringList names = e.Hyouji.isEmpty() ? QStringList() : e.Hyouji.split(u',');
    QStringList yomi = (e.Extra + u',').split(u',');
    while (yomi.size() < players)
      yomi.append(QString());
    for (int k = 0; k < players; ++k) {
      if (!yomi.at(k).isEmpty() || k >= names.size())
        continue;
      const QString r = readings.of(names.at(k));
      if (!r.isEmpty()) {
        yomi[k] = r;
        TaikaiDirty = true;
      }
    }
    e.Extra = yomi.mid(0, players).join(u',');
  }
}

void fillMembers(TypTeamShumoku &ts, const Readings &readings) {
  const int32_t teams = std::min<int32_t>(ts.TeamCount, int32_t(ts.Team.size()));
  for (int32_t t = 0; t < teams; ++t) {
    TypTeam &team = ts.Team[t];
    const int32_t lists = std::min<int32_t>(team.DivCount, int32_t(team.Member.size()));
    for (int32_t d = 0; d < lists; ++d) {
      TypTeamMember &m = team.Member[d];
      const qsizetype listed = std::min({qsizetype(m.Count), m.Name.size(), m.Yomi.size()});
      for (qsizetype i = 0; i < listed; ++i) {
        if (!m.Yomi.at(i).isEmpty())
          continue;
        const QString r = readings.of(m.Name.at(i));
        if (!r.isEmpty()) {
          m.Yomi[i] = r;
          TaikaiDirty = true;
        }
      }
    }
  }
}

} // namespace

QString GetFurigana(const QString &name) { return Readings().of(name); }

void ReadKanaFile() {
  FuriganaCount = 0;
  Furigana = {TypNameValue{}};
  const QString path = DataPath + TaikaiFile.left(std::max<qsizetype>(0, TaikaiFile.size() - 3)) +
                       QStringLiteral("kan");
  QStringList lines;
  const bool there = platform::FileExists(path);
  const bool read = there && platform::ReadLines(path, lines);
  // A file that is there but cannot be read is said; the names keep no readings.
  if (there && !read)
    platform::ShowMessage(QStringLiteral("ふりがなファイルを読み込めません\n") + path,
                          QStringLiteral("ふりがな読み込み"), platform::MsgIcon::Exclamation);
  if (read) {
    Furigana.clear();
    for (const QString &line : std::as_const(lines)) {
      const QStringList f = line.split(u',');
      // A line without a name and a reading is no pair: it would only hide a later one.
      if (f.size() < 2 || f.at(0).isEmpty())
        continue;
      Furigana.append(TypNameValue{f.at(0), f.at(1)});
    }
    FuriganaCount = int32_t(Furigana.size());

    const Readings readings;
    const int32_t events = std::min<int32_t>(Taikai.ShumokuCount, int32_t(Taikai.Shumoku.size()));
    for (int32_t i = 0; i < events; ++i) {
      TypShumoku &ev = Taikai.Shumoku[i];
      if (ev.Kind == QStringLiteral("単"))
        fillEntries(ev, 1, readings);
      else if (ev.Kind == QStringLiteral("複"))
        fillEntries(ev, 2, readings);
    }
    for (const int32_t k : TeamShumokuIndexes())
      if (k >= 0)
        fillMembers(TeamTaikai.Shumoku[k], readings);
  }
  FuriganaCount = 0;
  Furigana.clear();
}
