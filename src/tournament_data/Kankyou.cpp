#include "tournament_data/Kankyou.h"

#include "platform/FileService.h"
#include "platform/PrintDevice.h"
#include "platform/Ui.h"
#include "print_library/Bunshou.h"
#include "print_library/PageText.h"
#include "print_library/Variables.h"
#include "shared/dModPrint.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "tournament_data/Clock.h"

#include <QStringList>

namespace {

// Program folder; the fiscal-year folder inside it when present; the folder remembered in
// 前回ファイル.cfg wins over both when it exists.
void ChooseDataPath() {
  DataPath = BasePath;
  const QDate today = Today();
  const int fiscalYear = today.month() <= 3 ? today.year() - 1 : today.year();
  const QString yearFolder =
      BasePath + QStringLiteral("Data%1").arg(fiscalYear, 4, 10, QLatin1Char('0'));
  if (platform::DirExists(yearFolder))
    DataPath = platform::WithSlash(platform::ResolveCaseInsensitive(yearFolder));

  const QString memo = BasePath + QStringLiteral("前回ファイル.cfg");
  if (!platform::FileExists(memo))
    return;
  QStringList lines;
  // A memo that is there but cannot be read is said: the folder it names is not opened.
  if (!platform::ReadLines(memo, lines))
    platform::ShowMessage(QStringLiteral("前回ファイルを読み込めません\n") + memo,
                          QStringLiteral("ミセトラシステム"), platform::MsgIcon::Exclamation);
  // An empty file remembers nothing; an empty name would otherwise test the working folder.
  const QString remembered = lines.isEmpty() ? QString() : lines.first();
  if (remembered.trimmed().isEmpty())
    return;
  const QString folder = platform::FromWindowsName(remembered);
  if (platform::DirExists(folder))
    DataPath = platform::WithSlash(platform::ResolveCaseInsensitive(folder));
  else
    DataPath = BasePath;
}

void SetFixedValues() {
  ZenkakuNames = true;
  KikenMark = QStringLiteral("ｷｹﾝ");
  SelectList = QStringLiteral("-----");
  GridGapX1 = 10.0f;
  GridGapX2 = 5.0f;
  GridGapY1 = 10.0f;
  GridGapY2 = 5.0f;
  SankashaShubetsu = QStringLiteral("各種目別");
}

// Keys that are read and have no further effect.
bool IsAcceptedOnly(const QString &key) {
  static const QStringList keys = {QStringLiteral("名簿"),
                                   QStringLiteral("審判用紙"),
                                   QStringLiteral("先頭ブロック名称"),
                                   QStringLiteral("リーグ審判"),
                                   QStringLiteral("トーナメント審判"),
                                   QStringLiteral("試合番号"),
                                   QStringLiteral("ブロック審判"),
                                   QStringLiteral("HTM出力")};
  return keys.contains(key);
}

// One key line. A line without "=" sets nothing: a target key written alone has no value.
void ReadKeyLine(const QString &line) {
  const qsizetype eq = line.indexOf(u'=');
  if (eq < 0)
    return;
  const QString key = line.left(eq);
  const qsizetype eq2 = line.indexOf(u'=', eq + 1);
  const QString value = eq2 < 0 ? line.mid(eq + 1) : line.mid(eq + 1, eq2 - eq - 1);

  if (key == QStringLiteral("協会")) {
    KyoukaiName = value;
    SetVariable(QStringLiteral("協会名"), value);
  } else if (key == QStringLiteral("会長")) {
    KaichouName = value;
    SetVariable(QStringLiteral("会長名"), value);
  } else if (key == QStringLiteral("文章ファイル")) {
    BunshouFile = value;
  } else if (key == QStringLiteral("賞状")) {
    DefaultShoujou = value;
  } else if (key == QStringLiteral("参加者種目別種別")) {
    SankashaShubetsu = value;
  } else if (key == QStringLiteral("リーグ戦順位判定方法")) {
    LeagueJuniHantei = value.isEmpty() ? QStringLiteral("勝率") : value;
  } else if (IsAcceptedOnly(key)) {
    // no further effect
  } else if (!key.startsWith(u'*')) {
    SetVariable(key, value);
  }
}

} // namespace

void ReadKankyouTeigi() {
  const QString cfg = BasePath + QStringLiteral("ミセトラ.cfg");
  if (!platform::FileExists(cfg)) {
    platform::ShowMessage(QStringLiteral("環境定義ファイルが見つかりません"),
                          QStringLiteral("ミセトラシステム"), platform::MsgIcon::Information,
                          platform::MsgButtons::Ok);
    platform::EndProgram(1);
  }
  ReadUserDat();
  ChooseDataPath();
  SetFixedValues();

  platform::LineReader in;
  // A file that is there but cannot be read is said; the defaults stand.
  if (!in.open(cfg))
    platform::ShowMessage(QStringLiteral("環境定義ファイルを読み込めません\n") + cfg,
                          QStringLiteral("ミセトラシステム"), platform::MsgIcon::Exclamation);
  while (!in.atEnd()) {
    const QString line = in.next();
    WriteTrace(line);
    if (line == QStringLiteral("[団体戦諸元]"))
      ReadDantaiShogen(in);
    else if (line == QStringLiteral("[大会種目クラス]"))
      ReadShumokuClass(in);
    else
      ReadKeyLine(line);
  }

  InitBunshouItem();
  ReadBunshouFile(BunshouFile);
  InsatsuFont = platform::MinchoFace;
}

void ReadUserDat() {
  UserName.clear();
  const QString path = BasePath + QStringLiteral("User.dat");
  QStringList lines;
  if (!platform::FileExists(path))
    return;
  // A user file that is there but cannot be read is said, not taken for a missing one.
  if (!platform::ReadLines(path, lines)) {
    platform::ShowMessage(QStringLiteral("ユーザーファイルを読み込めません\n") + path,
                          QStringLiteral("ミセトラシステム"), platform::MsgIcon::Exclamation);
    return;
  }
  if (lines.isEmpty())
    return;
  UserName = lines.first().section(u',', 0, 0).trimmed();
}

void ReadDantaiShogen(platform::LineReader &in) {
  // A section without its "END" line ends with the file.
  while (!in.atEnd()) {
    const QString line = in.next();
    WriteTrace(line);
    if (line == QStringLiteral("END"))
      return;
  }
}

void ReadShumokuClass(platform::LineReader &in) {
  while (!in.atEnd()) {
    const QString line = in.next();
    WriteTrace(line);
    if (line.startsWith(u'*'))
      continue;
    // A blank line carries no class; it is not an old-format line.
    if (line.trimmed().isEmpty())
      continue;
    const QStringList fields = line.split(u',');
    if (fields.size() >= 3 || fields.first() == QStringLiteral("男女混合"))
      continue;
    platform::ShowMessage(QStringLiteral("バージョンが古いのでユクモに連絡して下さい"),
                          QStringLiteral("環境定義ファイルの読み込み"),
                          platform::MsgIcon::Information, platform::MsgButtons::Ok);
    platform::EndProgram(1);
  }
}

void InitLabelSheets() {
  struct Row {
    const char16_t *name;
    float m1, m2, m3, m4;
    int32_t columns, rows;
    float m5, m6;
    bool freeSize;
  };
  static constexpr Row kRows[] = {
      {u"エーワン 60面 28864,31278", 22, 19, 36, 12, 4, 15, 4, 4, false},
      {u"エーワン 80面 28863", 20, 18, 36, 8, 4, 20, 4, 4, false},
      {u"エーワン100面 28862", 20, 16, 28, 8, 5, 20, 4, 4, false},
      {u"エーワン120面 28861", 29, 17, 20, 8, 6, 20, 4, 4, false},
      {u"フリー　１１５面", 5, 5, 38, 12, 5, 23, 0, 0, true},
  };
  LabelSheet.clear();
  for (const Row &r : kRows)
    LabelSheet.append(TypLabelSheet{QString::fromUtf16(r.name), r.m1, r.m2, r.m3, r.m4, r.columns,
                                    r.rows, r.m5, r.m6, r.freeSize});
  LabelSheetCount = int32_t(LabelSheet.size());
  LabelSheetReady = true;
}
