/*
 * Collects the entrants event by event, pairs into MeiboFuku and the players of other kinds into
 * MeiboTan, and prints both tables as one group when the sex changes and after the last event.
 * PrintMeiboPage merges the singles into the pair rows before drawing, so the tables must be
 * cleared before the next group is gathered. The y position, group number and file lines are
 * carried from group to group, which lets a later group continue under the previous one and puts
 * them all in one file.
 */
#include "league_bracket_printing/SankashaMeibo.h"

#include "league_bracket_printing/Kumiawase.h"
#include "league_bracket_printing/SankashaCsv.h"
#include "platform/FileService.h"
#include "platform/TextUtil.h"
#include "print_library/PrintLib.h"
#include "print_library/PrintStyle.h"
#include "results/SankashaRef.h"
#include "shared/dModKumiawase.h"
#include "shared/dModMeibo.h"
#include "shared/dModTaikai.h"
#include "tournament_data/Common.h"

#include <algorithm>

namespace {

const QString kFile = QStringLiteral("参加者名簿.csv");
const QStringList kHeads = {QStringLiteral("Ｎｏ．"), QStringLiteral("複種目"),
                            QStringLiteral("単種目"), QStringLiteral("氏名"),
                            QStringLiteral("所属"),   QStringLiteral("単種目"),
                            QStringLiteral("氏名"),   QStringLiteral("所属")};
// Column edges in units of 1/44 of the region's width; nine edges bound eight columns. With a unit
// of 4 mm the first name column runs from 36 to 64 mm right of the region's left edge.
constexpr std::array<int32_t, 9> kColumnUnits = {0, 3, 6, 9, 16, 25, 28, 35, 44};

void ClearTables() {
  MeiboFuku.clear();
  MeiboFukuCount = 0;
  MeiboTan.clear();
  MeiboTanCount = 0;
}

// A text in table column c (0 = No., 1..7 = the row's cells) of the row whose top is rowTop.
void CellText(int32_t c, float rowTop, float h, float u, const QString &text) {
  if (text.isEmpty())
    return;
  PrintMoji(MeiboColX[c] + 0.5f * u, rowTop + (h - u) / 2, u, u, u, MeiboColX[c + 1] - 0.5f * u,
            text);
}

void VerticalRules(float top, float bottom) {
  for (float x : MeiboColX)
    PrintLine(x, top, x, bottom);
}

// A player's second event goes beside the first, never over it.
void AddEvent(QString &cell, const QString &abbr) {
  cell = cell.isEmpty() ? abbr : cell + QStringLiteral("・") + abbr;
}

} // namespace

// Reads the column edges from MeiboColX, so PrintMeiboPage must have set them first.
void PrintMeiboHeader(float x1, float xRight, float y, float textOffset, float u,
                      QStringList &file) {
  PrintLine(x1, y, xRight, y);
  for (int32_t c = 0; c < kHeads.size(); ++c)
    PrintMoji(MeiboColX[c] + 0.5f * u, y + textOffset, u, u, u, MeiboColX[c + 1] - 0.5f * u,
              kHeads.at(c));
  file.append(kHeads.join(u','));
}

void PrintMeiboPage(float x1, float y1, float x2, float y2, int32_t groupNo, float &y,
                    QStringList &file) {
  const float u = (x2 - x1) / 44;
  for (int32_t c = 0; c < 9; ++c)
    MeiboColX[c] = x1 + float(kColumnUnits[c]) * u;
  const float right = MeiboColX[8];

  // Singles entrants beside their own name in a pair (same name and club), the others two to a row.
  MeiboFuku.resize(MeiboFukuCount);
  // True while the last row of MeiboFuku has its right half free for another singles entrant.
  bool pending = false;
  for (const TypMeiboTanRow &s : MeiboTan) {
    bool placed = false;
    // Only the first MeiboFukuCount rows, the real pairs, are searched. Rows appended below for
    // singles are never matched, so a player in two singles events but no pair takes two places.
    // The first matching pair wins; a player's later pairs don't repeat the singles event.
    for (int32_t r = 0; r < MeiboFukuCount && !placed; ++r) {
      TypMeiboRow &row = MeiboFuku[r];
      if (s[1] == row[2] && s[2] == row[3]) {
        AddEvent(row[1], s[0]);
        placed = true;
      } else if (s[1] == row[5] && s[2] == row[6]) {
        AddEvent(row[4], s[0]);
        placed = true;
      }
    }
    if (placed)
      continue;
    if (!pending) {
      MeiboFuku.append(TypMeiboRow{QString(), s[0], s[1], s[2]});
      pending = true;
    } else {
      TypMeiboRow &row = MeiboFuku.last();
      row[4] = s[0];
      row[5] = s[1];
      row[6] = s[2];
      pending = false;
    }
  }

  const int32_t rows = int32_t(MeiboFuku.size());
  float h = 1.3f * u;
  // Squeezes a group slightly too long so that its rows plus the heading take the height of 52
  // normal rows. With 53 rows, h is 1.3u * 52 / 54, about 1.25u.
  if (rows >= 52 && rows <= 54)
    h = 1.3f * u * 52 / float(rows + 1);
  const float offset = (h - u) / 2;

  float top = 0;
  // A fresh page (or region) below the one filled: the column heads again at its top.
  const auto continueOnNewPage = [&] {
    ContinueLayoutPage();
    y = y1;
    top = y1;
    PrintMeiboHeader(x1, right, y, offset, u, file);
    y += h;
  };
  if (groupNo == 0) {
    SetLineWidth(0.15f);
    PrintMoji(x1 + 20, y1, 1.5f * u, 1.5f * u, 1.5f * u, 0, QStringLiteral("大会参加者名簿"));
    file.append(QStringLiteral("大会参加者名簿"));
    y = y1 + h + 0.5f * u;
    top = y;
    PrintMeiboHeader(x1, right, y, offset, u, file);
    // A following group needs its rows plus one spare row height and must end at least u above the
    // bottom. It gets no heading of its own, just a gap of half a row, and top moves below that
    // gap so the vertical rules don't cross it.
    y += h;
  } else if (!(y + float(rows + 1) * h > y2 - u)) {
    y += 0.5f * h;
    top = y;
  } else {
    continueOnNewPage();
  }
  PrintLine(x1, y, right, y);

  for (int32_t r = 0; r < rows; ++r) {
    // The vertical rules of the filled page must be drawn before the page changes, because
    // continueOnNewPage resets both top and y.
    if (y > y2 - u - h) {
      VerticalRules(top, y);
      continueOnNewPage();
      PrintLine(x1, y, right, y);
    }
    // Works on a copy, so widening the event abbreviations changes both the printed cells and the
    // file line but leaves MeiboFuku as it was.
    TypMeiboRow cells = MeiboFuku.at(r);
    if (ZenkakuNames) {
      for (int32_t c : {0, 1, 4})
        cells[c] = platform::ToWide(cells[c]);
    }
    // Numbers restart at 1 in each group. Padding to three characters before widening keeps the
    // digits aligned, while the file gets the plain number.
    CellText(0, y, h, u, platform::ToWide(QStringLiteral("%1").arg(r + 1, 3)));
    for (int32_t c = 0; c < 7; ++c)
      CellText(c + 1, y, h, u, cells[c]);
    y += h;
    PrintLine(x1, y, right, y);
    file.append(JoinVarArrayCsv(
        {r + 1, cells[0], cells[1], cells[2], cells[3], cells[4], cells[5], cells[6]}));
  }
  VerticalRules(top, y);
}

void PrintSankashaMeibo(float x1, float y1, float x2, float y2) {
  const PrintStyleScope roster;
  WriteSankashaCsv();
  QStringList file;
  int32_t groupNo = 0;
  float y = 0;
  QString sex;
  ClearTables();

  const int32_t events = std::min<int32_t>(Taikai.ShumokuCount, int32_t(Taikai.Shumoku.size()));
  for (int32_t e = 0; e < events; ++e) {
    const TypShumoku &ev = Taikai.Shumoku.at(e);
    if (ev.Sex != sex) {
      // Events without usable entries leave both tables empty and print nothing. groupNo then
      // stays put, so the title waits for the first group that has rows.
      if (!MeiboFuku.isEmpty() || !MeiboTan.isEmpty()) {
        PrintMeiboPage(x1, y1, x2, y2, groupNo, y, file);
        ++groupNo;
      }
      sex = ev.Sex;
      ClearTables();
    }
    const int32_t entries = std::min<int32_t>(ev.SankashaCount, int32_t(ev.Sankasha.size()));
    for (int32_t i = 0; i < entries; ++i) {
      QString extra, group;
      const QString text = ResolveEntrantRef(ev.Sankasha.at(i).Hyouji, e, i, extra, group);
      if (text.trimmed().isEmpty())
        continue;
      const QList<EntryPlayer> players = EntryPlayers(ev.Kind, text);
      if (ev.Kind == QStringLiteral("複")) {
        MeiboFuku.append(TypMeiboRow{ev.Ryakugou, QString(), players.at(0).name, players.at(0).club,
                                     QString(), players.at(1).name, players.at(1).club});
        ++MeiboFukuCount;
        continue;
      }
      for (const EntryPlayer &p : players) {
        // A trio short of a player leaves that player out.
        if (p.name.isEmpty() && p.club.isEmpty())
          continue;
        MeiboTan.append(TypMeiboTanRow{ev.Ryakugou, p.name, p.club});
        ++MeiboTanCount;
      }
    }
  }
  // No further change of sex follows the last group, so it is printed here.
  if (!MeiboFuku.isEmpty() || !MeiboTan.isEmpty()) {
    PrintMeiboPage(x1, y1, x2, y2, groupNo, y, file);
    ++groupNo;
  }
  // The write is tried first; the name is noted only on failure and only once.
  if (!platform::WriteLines(DataPath + kFile, file) && !KumiawaseNotes.contains(kFile))
    KumiawaseNotes.append(kFile);
  ClearTables();
}
