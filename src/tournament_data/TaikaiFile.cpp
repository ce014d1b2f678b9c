#include "tournament_data/TaikaiFile.h"

#include "platform/FileService.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "print_library/Variables.h"
#include "shared/dModLayout.h"
#include "shared/dModPrint.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "shared/dModTournament.h"
#include "tournament_data/Common.h"
#include "tournament_data/Cyusen.h"
#include "tournament_data/DanFile.h"
#include "tournament_data/KanaFile.h"
#include "tournament_data/Meibo.h"
#include "tournament_data/ModTaikai.h"
#include "tournament_data/TaikaiWrite.h"

#include <QFile>
#include <limits>

namespace {

const QString kEof = QStringLiteral("eof");

// The one list of the start-up values: f(saved copy, live variable) for each value that a
// tournament file, or a results file, may set.
template <typename F> void ForEachStartUpValue(TypConfigDefaults &c, StartUpValues which, F &&f) {
  switch (which) {
  case StartUpValues::TournamentFile:
    f(c.KyoukaiName, KyoukaiName);
    f(c.KaichouName, KaichouName);
    f(c.DefaultShoujou, DefaultShoujou);
    f(c.LeagueJuniHantei, LeagueJuniHantei);
    f(c.YosenLabel, YosenLabel);
    f(c.ZenkakuNames, ZenkakuNames);
    f(c.DelBla, DelBla);
    f(c.LeagueMikanJuni, LeagueMikanJuni);
    f(c.Variable, Variable);
    f(c.VariableCount, VariableCount);
    break;
  case StartUpValues::ResultsFile:
    f(c.PageMoji, PageMoji);
    f(c.PageMojiCount, PageMojiCount);
    f(c.PageMojiAllPages, PageMojiAllPages);
    f(c.PageMojiFont, PageMojiFont);
    f(c.FirstPageNo, FirstPageNo);
    f(c.PointHyouji, InsatsuSeigyo.PointHyouji);
    f(c.PageSelect, InsatsuSeigyo.PageSelect);
    f(c.PageFrom, InsatsuSeigyo.PageFrom);
    f(c.PageTo, InsatsuSeigyo.PageTo);
    break;
  }
}

// The values every header section starts from.
void SetHeaderStartValues() {
  UserErrorContinue = true;
  Taikai.Shikaku = QStringLiteral("県協");
  Taikai.Shoujou = DefaultShoujou;
  TeamTaikai.ShumokuCount = 0;
  TeamTaikai.Shumoku.clear();
  RyakugouHyouji = false;
  BlockLabel = QStringLiteral("ブロック");
  NitteiFile.clear();
  LeagueMeisaiMode = 2;
  LeagueNameColumn = QStringLiteral("姓");
  LeagueLeftColumn = QStringLiteral("所属");
  SetTeamKeninDefault();
  KesshouLabel = QStringLiteral("決勝戦");
  CutGakkou = true;
  OptionCount = 0;
}

// "ブロック" and "予選": an empty value keeps the word, NULL/Null/なし remove it.
void SetLabel(QString &target, QStringView value) {
  if (value.isEmpty())
    return;
  if (value == u"NULL" || value == u"Null" || value == u"なし")
    target.clear();
  else
    target = value.toString();
}

void AddOption(const QString &v) {
  if (v == QStringLiteral("RANKING")) {
    SeedHyouji = true;
    return;
  }
  if (v == QStringLiteral("団体戦総括票"))
    return;
  if (v == QStringLiteral("P2NULL")) {
    KesshouLabel.clear();
    return;
  }
  if (Options.size() > OptionCount)
    Options[OptionCount] = v;
  else
    Options.append(v);
  ++OptionCount;

  if (v == QStringLiteral("DELBLA"))
    DelBla = true;
  else if (v == QStringLiteral("略号表示"))
    RyakugouHyouji = true;
  else if (v == QStringLiteral("リーグ上姓名"))
    LeagueNameColumn = QStringLiteral("姓名");
  else if (v == QStringLiteral("リーグ左グループ"))
    LeagueLeftColumn = QStringLiteral("グループ");
  else if (v == QStringLiteral("リーグ左所属グループ"))
    LeagueLeftColumn = QStringLiteral("所属グループ");
  else if (v == QStringLiteral("未完順位非表示"))
    LeagueMikanJuni = 0;
  else if (v == QStringLiteral("YOJ"))
    ZenkakuNames = false;
}

void AddShumoku(QStringView value) {
  const int32_t i = Taikai.ShumokuCount;
  Taikai.Shumoku.resize(i + 1);
  TypShumoku s;
  SplitToVarArray(value, {&s.Name, &s.Sex, &s.Kind, &s.Ryakugou});
  ShumokuTournamentNo = 0;
  s.RallyPoint = true;
  Taikai.Shumoku[i] = s;

  if (s.Kind == QStringLiteral("団体")) {
    TypTeamShumoku ts;
    ts.Name = s.Name;
    ts.Insatsu = ts.Kaipage = ts.Kaigyou = true;
    TeamTaikai.Shumoku.resize(TeamTaikai.ShumokuCount);
    TeamTaikai.Shumoku.append(ts);
    ++TeamTaikai.ShumokuCount;
  }

  if (i == 0) {
    const QString &r = s.Ryakugou;
    if (r.size() < 2) {
      SexKindPos = 0;
      SexKindEnd = 0;
    } else {
      SexKindPos = 1;
      const QChar c = r.at(r.size() - 2);
      const bool code =
          (s.Sex == QStringLiteral("男子") && (c == u'B' || c == u'M')) ||
          (s.Sex == QStringLiteral("女子") && (c == u'G' || c == u'W' || c == u'L')) ||
          (s.Sex == QStringLiteral("混合") && c == u'X');
      if (code)
        SexKindPos = int32_t(r.size()) - 1;
      SexKindEnd = SexKindPos + 1;
    }
  }
  ++Taikai.ShumokuCount;
}

void HeaderKey(QStringView key, QStringView value) {
  if (key == u"大会名") {
    Taikai.Name = value.toString();
  } else if (key == u"開催日") {
    Taikai.Kaisaibi = NormalizeKaisaibi(value.toString());
  } else if (key == u"協会名" || key == u"協会") {
    KyoukaiName = value.toString();
    SetVariable(QStringLiteral("協会名"), KyoukaiName);
  } else if (key == u"会長") {
    KaichouName = value.toString();
    SetVariable(QStringLiteral("会長名"), KaichouName);
  } else if (key == u"賞状") {
    Taikai.Shoujou = value.toString();
  } else if (key == u"参加資格") {
    Taikai.Shikaku = value.toString();
  } else if (key == u"リーグ戦順位判定方法") {
    LeagueJuniHantei = value.toString();
  } else if (key == u"ブロック") {
    SetLabel(BlockLabel, value);
  } else if (key == u"予選") {
    SetLabel(YosenLabel, value);
  } else if (key == u"日程") {
    NitteiFile = value.toString();
  } else if (key == u"団体結果検印") {
    TypTeamKenin &k = TeamKenin;
    SplitToVarArray(value, {&k.Value1, &k.Value2, &k.Value3, &k.Value4, &k.Value5, &k.Count,
                            &k.Label[0], &k.Label[1], &k.Label[2], &k.Label[3], &k.Flag});
  } else if (key == u"OPTION") {
    AddOption(value.toString());
  } else if (key == u"種目") {
    AddShumoku(value);
  } else {
    SetVariable(key.toString(), value.toString());
  }
}

// True when the file is there but its reader would get nothing of it.
bool ThereButUnreadable(const QString &path, qint64 maxBytes) {
  if (!platform::FileExists(path))
    return false;
  QFile f;
  return !platform::OpenRegularFile(f, platform::ResolveCaseInsensitive(path)) ||
         f.size() > maxBytes;
}

// The schedule and draw files are read when the printers first look in them, entry by entry; one
// that is there but cannot be read would be left out of every page in silence. It is said once,
// when the tournament is loaded.
void CheckLaterFiles() {
  auto say = [](const QString &path, const QString &what) {
    platform::ShowMessage(what + QStringLiteral("を読み込めません\n") + path,
                          QStringLiteral("大会参加者読み込み"), platform::MsgIcon::Exclamation);
  };
  if (!NitteiFile.isEmpty()) {
    const QString path = DataPath + platform::FromWindowsName(NitteiFile);
    if (ThereButUnreadable(path, platform::ScheduleFileMax))
      say(path, QStringLiteral("日程ファイル"));
  }
  // The draw file is looked in only under the option 抽選.
  if (IsOption(QStringLiteral("抽選")) && !TaikaiFile.isEmpty()) {
    const QString path = CyusenFilePath();
    if (ThereButUnreadable(path, std::numeric_limits<qint64>::max()))
      say(path, QStringLiteral("抽選ファイル"));
  }
}

} // namespace

void SaveConfigDefaults() {
  TypConfigDefaults &c = ConfigDefaults;
  c.Saved = true;
  for (const StartUpValues which : {StartUpValues::TournamentFile, StartUpValues::ResultsFile})
    ForEachStartUpValue(c, which, [](auto &saved, const auto &live) { saved = live; });
  // Only the variables in use are kept.
  c.Variable = c.Variable.mid(0, c.VariableCount);
  c.VariableCount = int32_t(c.Variable.size());
}

void RestoreConfigDefaults(StartUpValues which) {
  // Before any save, a tournament load takes the values as they stand as its start-up values; a
  // results file has nothing to go back to.
  if (!ConfigDefaults.Saved) {
    if (which != StartUpValues::TournamentFile)
      return;
    SaveConfigDefaults();
  }
  ForEachStartUpValue(ConfigDefaults, which, [](const auto &saved, auto &live) { live = saved; });
}

QString ReadTaikaiSection(platform::LineReader &in) {
  SetHeaderStartValues();
  while (!in.atEnd()) {
    const QStringView line = in.nextView();
    if (line.startsWith(u'【'))
      return line.toString();
    const qsizetype eq = line.indexOf(u'=');
    if (eq >= 1)
      HeaderKey(line.first(eq), TrimBlanks(line.sliced(eq + 1)));
  }
  LeagueMeisaiMode = IsOption(QStringLiteral("リーグ戦明細")) ? 1 : 0;
  return kEof;
}

QString NormalizeKaisaibi(const QString &s) {
  QString t = TrimBlanks(s);
  // Era of the year: 令和/R from 2019, 平成/H from 1989; its first year may be written 元.
  int32_t eraBase = 0;
  if (t.contains(QStringLiteral("令和")))
    eraBase = 2018;
  else if (t.contains(QStringLiteral("平成")))
    eraBase = 1988;
  t.remove(QStringLiteral("平成"));
  t.remove(QStringLiteral("令和"));
  t.replace(u'年', u'.');
  t.replace(u'月', u'.');
  // The day needs no separator after it: "3日" is day 3.
  t.remove(u'日');
  t = platform::ToNarrow(t);
  t.remove(u'\'');
  // An era letter stands before the year's digits; a letter further on (a weekday such as
  // "(Thu)") names no era.
  qsizetype digit = 0;
  while (digit < t.size() && !t.at(digit).isDigit())
    ++digit;
  const QString prefix = t.left(digit);
  if (eraBase == 0 && (prefix.contains(u'R') || prefix.contains(u'r')))
    eraBase = 2018;
  else if (eraBase == 0 && (prefix.contains(u'H') || prefix.contains(u'h')))
    eraBase = 1988;
  t = QString(prefix).remove(u'R').remove(u'r') + t.mid(digit);
  t.remove(u'H');
  t.remove(u'h');
  t.replace(u',', u'-');
  if (eraBase != 0)
    t.replace(u'元', u'1');

  QString range;
  const qsizetype dash = t.indexOf(u'-');
  if (dash >= 0) {
    range = t.mid(dash);
    t = t.left(dash);
  }

  QString y, m, d;
  const qsizetype dot = t.indexOf(u'.');
  if (dot >= 0) {
    y = t.left(dot);
    const QString rest = t.mid(dot + 1);
    const qsizetype dot2 = rest.indexOf(u'.');
    if (dot2 >= 0) {
      m = rest.left(dot2);
      d = rest.mid(dot2 + 1);
    } else {
      y.clear();
    }
  } else if (t.size() == 8) {
    y = t.left(4);
    m = t.mid(4, 2);
    d = t.mid(6, 2);
  } else if (t.size() == 6) {
    y = t.left(2);
    m = t.mid(2, 2);
    d = t.mid(4, 2);
  }

  if (eraBase != 0 && !y.isEmpty() && y.size() <= 2 && platform::IsNumeric(y)) {
    y = QString::number(eraBase + ParseLng(y, 0));
  } else if (y.size() == 2) {
    if (y >= QStringLiteral("20"))
      y = QString::number(ParseLng(y, 0) + 1988);
    else
      y = QStringLiteral("20") + y;
  }
  if (m.size() == 1)
    m = u'0' + m;
  if (d.size() == 1)
    d = u'0' + d;

  // A text that is no date is kept as written (its range part included).
  if (y.isEmpty())
    return TrimBlanks(s);
  return y + u'.' + m + u'.' + d + range;
}

void ReadTaikaiFile(const QString &file) {
  if (TrimBlanks(file).isEmpty())
    return;

  // Every load starts from the configuration and the header defaults: nothing of the previous
  // tournament stays.
  RestoreConfigDefaults(StartUpValues::TournamentFile);
  Taikai = TypTaikai{};
  SexKindPos = 0;
  SexKindEnd = 0;
  SeedHyouji = false;
  SetHeaderStartValues();

  ShozokuHyouji = true;
  JunbanHyouji = false;
  ShozokuNaiJunban = false;
  // The schedule and draw tables are read on their first lookup, from this tournament's files.
  NitteiCount = 0;
  Nittei.clear();
  CyusenCount = 0;
  Cyusen.clear();

  const QString fullPath = DataPath + file;
  for (int pass = 1; pass <= 2; ++pass) {
    ShokaisenCount = 0;
    Shokaisen.clear();
    int32_t count = 0;
    TaikaiFile = file;
    DantaiCount = 0;
    Dantai = {TypDantai{}};
    SakujoSankasha.clear();
    Taikai.ShumokuCount = 0;
    Taikai.Shumoku = {TypShumoku{}};

    platform::LineReader in;
    const QString path =
        platform::ResolveCaseInsensitive(DataPath + platform::FromWindowsName(file));
    // A file that cannot be read is reported like an empty one. Its bytes are kept: a rewrite
    // works from them, not from the file as it may stand by then.
    if (!in.open(path, TaikaiBytes) || in.atEnd())
      StopWithError(QStringLiteral("大会参加者読み込み"), fullPath);

    QString line = in.next();
    while (line != kEof) {
      if (line == QStringLiteral("【大会データ】")) {
        line = ReadTaikaiSection(in);
      } else if (line == QStringLiteral("【種目別参加者名簿】")) {
        line = ReadShumokuBetsuMeibo(in);
      } else if (line == QStringLiteral("【団体別参加者名簿】")) {
        line = kEof;
      } else if (line == QStringLiteral("【申込団体別参加者名簿】")) {
        line = ReadMoushikomiMeibo(in, count);
      } else if (in.atEnd()) {
        StopWithError(QStringLiteral("ミセトラデータではありません"), fullPath);
      } else {
        line = in.next();
      }
    }

    // The by-club list is not grouped by event: rewrite it grouped and read it again. A load
    // rewrites at most once; when the rewrite fails the tables keep what this pass read.
    if (count < 1 || pass == 2)
      break;
    TaikaiDirty = true;
    if (!WriteTaikaiFile(file))
      break;
  }

  int32_t base = 0;
  for (int32_t i = 0; i < Taikai.ShumokuCount; ++i) {
    Taikai.Shumoku[i].BangouBase = base;
    base += Taikai.Shumoku[i].SankashaCount;
  }

  for (int32_t i = 0; i < Taikai.ShumokuCount; ++i) {
    QList<TypSankasha> &list = Taikai.Shumoku[i].Sankasha;
    const int32_t n = std::min<int32_t>(Taikai.Shumoku[i].SankashaCount, int32_t(list.size()));
    for (int32_t j = 0; j < n; ++j)
      if (list[j].ClubSeq == 1 && (j == n - 1 || list[j + 1].ClubSeq == 1))
        list[j].ClubSeq = 0;
  }

  if (TeamTaikai.ShumokuCount >= 1)
    ReadDanFile();
  TaikaiDirty = false;
  ReadKanaFile();
  CheckLaterFiles();
}
