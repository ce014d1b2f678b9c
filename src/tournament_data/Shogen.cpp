/*
 * Loads a tournament's settings and events without its participants. It resets the shared tables,
 * then moves from heading to heading, where ReadTaikaiSection consumes the header and returns the
 * line that ended it. The team detail file comes last, because the header determines whether there
 * are team events.
 */
#include "tournament_data/Shogen.h"

#include "platform/FileService.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "shared/dModTournament.h"
#include "tournament_data/ModTaikai.h"
#include "tournament_data/TaikaiFile.h" // ReadTaikaiSection

void ReadTaikaiShogen(const QString &file) {
  if (file.trimmed().isEmpty())
    return;
  ShozokuHyouji = true;
  JunbanHyouji = false;
  SeedHyouji = false;
  ShozokuNaiJunban = false;
  ShokaisenCount = 0;
  TaikaiFile = file;
  DantaiCount = 0;
  Dantai = {TypDantai{}};
  Taikai.ShumokuCount = 0;
  // One blank event stays in the list, so Shumoku[0] below exists even when the header defines
  // none.
  Taikai.Shumoku = {TypShumoku{}};

  const QString path = DataPath + file;
  platform::LineReader in;
  // A file that cannot be read is reported like an empty one.
  if (!in.open(path) || in.atEnd())
    StopWithError(QStringLiteral("大会参加者読み込み"), path);

  QString line = in.next();
  while (line != QStringLiteral("eof")) {
    if (line == QStringLiteral("【大会データ】")) {
      line = ReadTaikaiSection(in);
    } else if (line == QStringLiteral("【種目別参加者名簿】") ||
               line == QStringLiteral("【申込団体別参加者名簿】") ||
               line == QStringLiteral("【団体別参加者名簿】")) {
      line = QStringLiteral("eof"); // this load reads no participants
    } else {
      // Unknown lines are skipped, but one that ends the file stops the program.
      if (in.atEnd())
        StopWithError(QStringLiteral("ミセトラデータではありません"), path);
      line = in.next();
    }
  }

  Taikai.Shumoku[0].BangouBase = 0;
  if (TeamTaikai.ShumokuCount >= 1)
    ReadDanShogen();
}
