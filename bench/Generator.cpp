/*
 * Builds a whole tournament in memory from running indices, with no random input, and writes it
 * out as three text files that refer to one another by number. The winners of the two bracket
 * sizes are worked out first, through the suite's own bracket layout. The list of events is filled
 * next, and the entry, detail and results texts are then drawn from it. An entry is known by its
 * index within its event, a tie or match by a running number, so the loops that produce these
 * numbers must keep the same order in each file. Event 0 has to stay the team event.
 */
#include "Generator.h"

#include "platform/FileService.h"
#include "results/Bracket.h"
#include "shared/ModuleState.h"

#include <QStringList>

namespace {

constexpr int32_t TeamCount = 30;
// Has to divide TeamCount, since the block loops take TeamCount / TeamBlocks teams each: 30 / 6 =
// 5 teams, so 10 ties a block and 60 in all. No more than the eight names of kBlockNames.
constexpr int32_t TeamBlocks = 6;
constexpr int32_t KnockoutEvents = 16;
constexpr int32_t KnockoutSize = 128;
constexpr int32_t LeagueEvents = 47;
// Also the size of the final bracket, as one winner goes through from each block; the eight names
// of kBlockNames are its upper limit.
constexpr int32_t LeagueBlocks = 8;
constexpr int32_t BlockSize = 5;

const QStringList kFamily = {"佐藤", "鈴木", "高橋", "田中", "伊藤",   "渡辺", "山本", "中村",
                             "小林", "加藤", "吉田", "山田", "佐々木", "山口", "松本", "井上",
                             "木村", "林",   "斎藤", "清水", "山崎",   "森",   "池田", "橋本",
                             "阿部", "石川", "山下", "中島", "石井",   "小川", "前田", "岡田"};
const QStringList kGiven = {"翔太", "蓮",   "大翔", "陽翔", "湊",   "悠真", "颯",     "樹", "健一",
                            "誠",   "美咲", "花子", "結衣", "陽菜", "葵",   "さくら", "凛", "彩",
                            "優子", "真由", "愛",   "由美", "拓海", "大和", "陸",     "航", "勇気"};
const QStringList kPlace = {"東",   "西",   "南", "北",   "中央", "青葉", "若葉",
                            "桜台", "緑丘", "港", "旭",   "栄",   "本町", "新町",
                            "川端", "山手", "浜", "宮前", "松原", "星"};
const QStringList kBlockNames = {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ", "Ｇ", "Ｈ"};

// The family name turns every 32 persons, the given name by the mixed index: person 1 takes given
// name 7, person 33 the same family name with (1 + 231) % 27 = 16. Names repeat after 96 persons,
// because 3 + 96 * 7 = 675 is a multiple of 27, so a name alone does not identify an entry.
QString Person(int32_t i) {
  return kFamily[i % kFamily.size()] + kGiven[(i / kFamily.size() + i * 7) % kGiven.size()];
}
// With 20 places and a suffix that turns by three, a club name comes back after 60: 0 and 20 share
// the place but differ in the suffix.
QString Club(int32_t i) {
  return kPlace[i % kPlace.size()] +
         (i % 3 == 0 ? QStringLiteral("クラブ") : QStringLiteral("高校"));
}
// Written from the winner's side, the games won first. Every third match goes to three games: 6
// gives 2:1:21-16:15-21:21-18, while 1 gives 2:0:21-9:21-11. The remainders keep a game's loser at
// 20 points or fewer, so no game runs past 21.
QString Score(int32_t n) {
  if (n % 3 == 0)
    return QStringLiteral("2:1:21-%1:%2-21:21-%3").arg(10 + n % 9).arg(15 + n % 6).arg(12 + n % 8);
  return QStringLiteral("2:0:21-%1:21-%2").arg(8 + n % 12).arg(10 + n % 10);
}

// The number of comma-separated fields in display follows from kind: one for a team, two for
// singles, four for doubles. Names and clubs must hold no comma, as the texts are split at commas
// again later.
struct Event {
  QString name, sex, kind, abb;
  int32_t entries = 0;
  QStringList display; // the entry's display text (name[,name],club[,club])
};

// Winners of a full bracket of d participants, by match number 1..d (d: the third-place match),
// as the results reader numbers them. Participant a beats b by a fixed rule.
QList<int32_t> KnockoutWinners(int32_t d) {
  // The bracket is laid out on the module state, so the work starts from a fresh one; anything a
  // caller had loaded there is lost.
  ResetAllModuleState();
  TypShumoku ev;
  ev.Name = QStringLiteral("x");
  // All three counts equal d, so there are as many entrants as bracket lines.
  ev.SankashaCount = ev.SankaSuu = ev.KumiawaseSuu = d;
  for (int32_t j = 0; j < d; ++j) {
    TypSankasha s;
    s.Bangou = j;
    ev.Sankasha.append(s);
  }
  Taikai.Shumoku = {ev};
  Taikai.ShumokuCount = 1;
  CurShumoku = 0;
  TypTournament t;
  t.SankaSuu = d;
  t.ShumokuIndex = 0;
  SetupTournament(t);
  PlaceTournamentEntrants(t);
  // Indexed by match number, so slot 0 stays -1; KnockoutMatches gets d back as the size less one.
  QList<int32_t> winner(d + 1, -1);
  // The match number enters the rule so that wins fall on both sides: 0 against 1 in match 1 gives
  // 4, so b wins; 2 against 3 in match 2 gives 25 % 5 = 0, so a wins.
  auto pick = [](int32_t a, int32_t b, int32_t n) { return ((a * 7 + b * 3 + n) % 5) < 3 ? a : b; };
  // Only valid once the node's match and the two that feed it have their winners.
  auto loser = [&](int32_t k) {
    const auto &node = t.Shiai[k];
    const int32_t a = t.Shiai[node.Taisen1].Shousha, b = t.Shiai[node.Taisen2].Shousha;
    return node.Shousha == a ? b : a;
  };
  // Ascending match numbers matter: a match reads the winners of the two nodes feeding it, and its
  // own winner is stored in the tree for the round after.
  for (int32_t n = 1; n < d; ++n) {
    auto &node = t.Shiai[t.MatchNode[n]];
    node.Shousha = pick(t.Shiai[node.Taisen1].Shousha, t.Shiai[node.Taisen2].Shousha, n);
    winner[n] = node.Shousha;
  }
  // Indices 2 and 3 are nodes of the tree, not match numbers: the two semi-finals, whose losers
  // meet here. This needs a bracket of at least four.
  winner[d] = pick(loser(2), loser(3), d);
  ResetAllModuleState();
  return winner;
}

// A failed write ends the program, so no run goes on with an incomplete set of files.
void Write(const QString &path, const QStringList &lines) {
  if (!platform::WriteLines(path, lines))
    qFatal("cannot write %s", qPrintable(path));
}

// A round robin of BlockSize slots: slot i beats slot j when i < j, so slot i is placed i + 1.
void LeagueBlock(QStringList &kai, const QString &blockName, const QList<int32_t> &entries,
                 int32_t &matchNo) {
  kai << QStringLiteral("ブロック=") + blockName << QStringLiteral("ポイント数=21");
  const int32_t n = int32_t(entries.size());
  // Each pair meets once: five members give 5 * 4 / 2 = 10 matches.
  kai << QStringLiteral("試合数=%1").arg(n * (n - 1) / 2) << QStringLiteral("参加者数=%1").arg(n);
  for (int32_t s = 0; s < n; ++s)
    kai << QStringLiteral("参加者=%1,%2").arg(entries[s]).arg(s + 1);
  for (int32_t a = 0; a < n; ++a)
    for (int32_t b = a + 1; b < n; ++b) {
      // The caller's counter runs on from block to block: with five slots the first block takes 1
      // to 10 and the second starts at 11.
      ++matchNo;
      // Players are given by their slot in the block, not by entry number: slot 0 of the second
      // block stands for entry 5. The lower slot a fills both %3 places, and the score is written
      // from its side.
      kai << QStringLiteral("試合=%1,%1,,%2,%3,%3,%4,,,,,,")
                 .arg(matchNo)
                 .arg(Score(matchNo))
                 .arg(a)
                 .arg(b);
    }
}

void KnockoutMatches(QStringList &kai, const QList<int32_t> &winners, bool third) {
  const int32_t d = int32_t(winners.size()) - 1;
  // For d = 128, match 127 is the final and 128 the third-place match, which is left out when
  // third is false.
  for (int32_t n = 1; n <= d; ++n) {
    if (n == d && !third)
      break;
    const QString label = n == d - 1 ? QStringLiteral("決勝")
                          : n == d   ? QStringLiteral("３位決定戦")
                                     : QString();
    kai << QStringLiteral("対戦=%1,%2,%3,,%4,,,,").arg(n).arg(Score(n)).arg(winners[n]).arg(label);
  }
}

} // namespace

GeneratedTournament WriteLargeTournament(const QString &dataDir, const QString &name) {
  // One list serves all the knock-out events, since each has the same size and numbers its entries
  // from 0.
  const QList<int32_t> big = KnockoutWinners(KnockoutSize);
  const QList<int32_t> finals = KnockoutWinners(LeagueBlocks);

  QList<Event> events;
  // Runs on through the singles and doubles events, so each takes up the index where the one
  // before stopped; the team event uses none.
  int32_t person = 0;
  auto addEvent = [&](const QString &evName, const QString &sex, const QString &kind,
                      const QString &abb, int32_t count) {
    Event e{evName, sex, kind, abb, count, {}};
    for (int32_t j = 0; j < count; ++j) {
      if (kind == QStringLiteral("団体")) {
        // Teams from index 20 on, where the places start over, get a suffix that marks them as
        // second teams.
        e.display << Club(j) + (j >= kPlace.size() ? QStringLiteral("Ｂ") : QString());
      } else if (kind == QStringLiteral("単")) {
        e.display << Person(person) + u',' + Club(person / 3);
        ++person;
      } else {
        // The partners' clubs are worked out separately, so some pairs are mixed: the first
        // doubles event starts with persons 128 and 129, of clubs 42 and 43.
        e.display << Person(person) + u',' + Person(person + 1) + u',' + Club(person / 3) + u',' +
                         Club((person + 1) / 3);
        person += 2;
      }
    }
    events.append(e);
  };
  addEvent(QStringLiteral("一般男子団体"), QStringLiteral("男子"), QStringLiteral("団体"),
           QStringLiteral("MT"), TeamCount);
  for (int32_t i = 1; i <= KnockoutEvents + LeagueEvents; ++i) {
    const bool singles = i % 2 == 1;
    // Together with singles this turns through four kinds: MS01, WD02, WS03, MD04, then MS05. The
    // number keeps each abbreviation unique, and the entry lines name their event by it.
    const bool men = (i / 2) % 2 == 0;
    const QString ev = QStringLiteral("%1%2%3").arg(
        men ? QStringLiteral("男子") : QStringLiteral("女子"),
        singles ? QStringLiteral("シングルス") : QStringLiteral("ダブルス"),
        QString::number(i).rightJustified(2, u'0'));
    const QString abb = QStringLiteral("%1%2%3")
                            .arg(men ? u'M' : u'W')
                            .arg(singles ? u'S' : u'D')
                            .arg(i, 2, 10, QLatin1Char('0'));
    addEvent(QStringLiteral("一般") + ev, men ? QStringLiteral("男子") : QStringLiteral("女子"),
             singles ? QStringLiteral("単") : QStringLiteral("複"), abb,
             i <= KnockoutEvents ? KnockoutSize : LeagueBlocks * BlockSize);
  }

  // The tournament file: header, then the by-club list already grouped by event.
  QStringList tai = {QStringLiteral("【大会データ】"),
                     QStringLiteral("大会名=第６０回ベンチ市民バドミントン大会"),
                     QStringLiteral("開催日=2024.6.9"), QStringLiteral("参加資格=市協"),
                     QStringLiteral("主管=ミオリ市バドミントン協会")};
  for (const Event &e : events)
    tai << QStringLiteral("種目=%1,%2,%3,%4").arg(e.name, e.sex, e.kind, e.abb);
  tai << QStringLiteral("【申込団体別参加者名簿】");
  GeneratedTournament out;
  out.taikaiFile = name + QStringLiteral(".tai");
  out.events = int32_t(events.size());
  out.teams = TeamCount;
  for (const Event &e : events) {
    for (int32_t j = 0; j < e.entries; ++j) {
      // Singles split into name and club, doubles into two names and two clubs. A pair is listed
      // under the club of its first player, f[2]. The closing j is the entry number the results
      // file refers to.
      const QStringList f = e.display[j].split(u',');
      if (e.kind == QStringLiteral("単"))
        tai << QStringLiteral("団体=") + f[1]
            << QStringLiteral("%1,%2,%3,%4").arg(e.abb, f[0], f[1]).arg(j);
      else if (e.kind == QStringLiteral("複"))
        tai << QStringLiteral("団体=") + f[2]
            << QStringLiteral("%1,%2,%3,%4,%5,%6").arg(e.abb, f[0], f[1], f[2], f[3]).arg(j);
      else
        tai << QStringLiteral("団体=") + f[0] << QStringLiteral("%1,%2,%3").arg(e.abb, f[0]).arg(j);
      // Comes to 30 + 16 * 128 + 47 * 40 = 3958.
      ++out.entries;
    }
  }
  Write(dataDir + out.taikaiFile, tai);

  // The detail file of the team event: three matches per tie, members of each team.
  QStringList dan = {
      QStringLiteral("保存時刻=2024/06/09 17:30"), QStringLiteral("[一般男子団体],MT"),
      QStringLiteral("構成種目=第１複,D1,,複,21"), QStringLiteral("構成種目=第１単,S1,,単,21"),
      QStringLiteral("構成種目=第２単,S2,,単,21"), QStringLiteral("区分=監督,000,1,1"),
      QStringLiteral("区分=選手,111,6,6"),         QStringLiteral("区分=マネージャー,000,1,1")};
  // The ties of the league blocks, numbered as the results file numbers their matches: the team
  // of the lower slot wins 2-1. Each team's line-ups are numbered by tie, in tie order.
  struct Tie {
    // order0 and order1 are positions, from 0, in each team's own list of line-ups.
    int32_t no, team0, team1, order0, order1;
  };
  QList<Tie> ties;
  QList<QList<int32_t>> tieNos(TeamCount);
  int32_t tieNo = 0;
  for (int32_t b = 0; b < TeamBlocks; ++b)
    for (int32_t x = 0; x < TeamCount / TeamBlocks; ++x)
      for (int32_t y = x + 1; y < TeamCount / TeamBlocks; ++y) {
        const int32_t t0 = b * (TeamCount / TeamBlocks) + x, t1 = b * (TeamCount / TeamBlocks) + y;
        ++tieNo;
        // The list sizes are read before this tie is added to them, which makes them the positions
        // of its line-ups. Tie 1 (teams 0 and 1) gets 0 and 0, tie 2 (teams 0 and 2) gets 1 and 0,
        // tie 5 (teams 1 and 2) gets 1 and 1.
        ties.append({tieNo, t0, t1, int32_t(tieNos[t0].size()), int32_t(tieNos[t1].size())});
        tieNos[t0].append(tieNo);
        tieNos[t1].append(tieNo);
      }
  for (int32_t t = 0; t < TeamCount; ++t) {
    dan << QStringLiteral("団体,") + events[0].display[t]
        << QStringLiteral("監督,") + Person(5000 + t);
    QStringList players;
    for (int32_t p = 0; p < 6; ++p)
      players << Person(6000 + 6 * t + p);
    dan << QStringLiteral("選手,") + players.join(u',')
        << QStringLiteral("マネージャー,") + Person(7000 + t);
    // Doubles pair, then the two singles players, turning through the squad tie by tie.
    for (int32_t k = 0; k < tieNos[t].size(); ++k) {
      QStringList lineUp;
      // The window of four moves on by one player a tie and wraps round the squad of six: for k =
      // 3 it takes players 3, 4, 5 and 0.
      for (int32_t p = 0; p < 4; ++p)
        lineUp << players[(k + p) % players.size()];
      dan << QStringLiteral("オーダー=%1,,").arg(tieNos[t][k]) + lineUp.join(u',');
    }
  }
  for (int32_t b = 0; b < TeamBlocks; ++b) {
    dan << QStringLiteral("ブロック=") + kBlockNames[b];
    // The ties were appended block by block in equal numbers, so each block is a run of 60 / 6 =
    // 10 in the list.
    const int32_t per = int32_t(ties.size()) / TeamBlocks;
    for (int32_t i = b * per; i < (b + 1) * per; ++i) {
      const Tie &tie = ties[i];
      // Scores are from team0's side, which wins the first and third matches and loses the second.
      // Tie 1 ends in 2:0:21-11:21-13,0:2:16-21:12-21,2:1:21-14:18-21:21-15.
      dan << QStringLiteral(
                 "対戦=%1,%2,%3,%4,%5,2,1,2:0:21-%6:21-%7,0:2:%8-21:%9-21,2:1:21-%10:%11-21:21-%12")
                 .arg(tie.no)
                 .arg(tie.team0)
                 .arg(tie.order0)
                 .arg(tie.team1)
                 .arg(tie.order1)
                 .arg(10 + tie.no % 9)
                 .arg(12 + tie.no % 7)
                 .arg(15 + tie.no % 5)
                 .arg(11 + tie.no % 8)
                 .arg(13 + tie.no % 6)
                 .arg(17 + tie.no % 4)
                 .arg(14 + tie.no % 5);
    }
  }
  Write(dataDir + name + QStringLiteral(".dan"), dan);

  // The results file.
  QStringList kai = {QStringLiteral("Ver=2"), QStringLiteral("【大会データ】"),
                     QStringLiteral("会場=ミオリ市総合体育館"), QStringLiteral("コート数=12"),
                     QStringLiteral("【対戦データ】")};
  for (int32_t i = 0; i < events.size(); ++i) {
    const Event &e = events[i];
    kai << QStringLiteral("[%1],%2").arg(e.name, e.abb);
    if (i == 0) {
      kai << QStringLiteral("対戦方式=リーグ戦") << QStringLiteral("組合せ数=%1").arg(e.entries)
          << QStringLiteral("予選リーグ=リーグ戦");
      // Block and pair order are the same as in the loops that filled ties, so these numbers equal
      // Tie::no; changing one side alone would part the two files.
      int32_t matchNo = 0;
      for (int32_t b = 0; b < TeamBlocks; ++b) {
        QList<int32_t> members;
        for (int32_t s = 0; s < TeamCount / TeamBlocks; ++s)
          members << b * (TeamCount / TeamBlocks) + s;
        LeagueBlock(kai, kBlockNames[b], members, matchNo);
      }
    } else if (i <= KnockoutEvents) {
      kai << QStringLiteral("対戦方式=トーナメント") << QStringLiteral("組合せ数=%1").arg(e.entries)
          << QStringLiteral("トーナメント=") + e.name
          << QStringLiteral("組合せ数=%1").arg(e.entries) << QStringLiteral("ポイント数=21");
      KnockoutMatches(kai, big, true);
    } else {
      kai << QStringLiteral("対戦方式=予選リーグ＋決勝トーナメント")
          << QStringLiteral("組合せ数=%1").arg(e.entries) << QStringLiteral("予選リーグ=予選");
      int32_t matchNo = 0;
      QList<int32_t> blockWinners;
      for (int32_t b = 0; b < LeagueBlocks; ++b) {
        QList<int32_t> members;
        for (int32_t s = 0; s < BlockSize; ++s)
          members << b * BlockSize + s;
        LeagueBlock(kai, kBlockNames[b], members, matchNo);
        // Slot 0 wins all its matches in LeagueBlock, so the finalists are entries 0, 5, 10 and so
        // on up to 35.
        blockWinners << members[0];
      }
      kai << QStringLiteral("決勝進出者数=%1").arg(LeagueBlocks);
      // The display text has commas of its own, which become colons so that it stays one field of
      // this line.
      for (int32_t b = 0; b < LeagueBlocks; ++b)
        kai << QStringLiteral("決勝進出者=%1,1,%2,%3,,%4")
                   .arg(b + 1)
                   .arg(blockWinners[b])
                   .arg(QString(e.display[blockWinners[b]]).replace(u',', u':'))
                   .arg(b);
      kai << QStringLiteral("トーナメント=決勝トーナメント")
          << QStringLiteral("組合せ数=%1").arg(LeagueBlocks) << QStringLiteral("ポイント数=21");
      // The winners here are numbers 0 to 7, the finalists' positions as in the last field of the
      // lines above, not entry numbers of the event.
      KnockoutMatches(kai, finals, true);
    }
  }
  // The booklet's layout: a title and the team league; a page per knock-out bracket, both halves
  // side by side; a page per league event with its blocks, its final and its top four; the
  // roster last, running on over as many pages as it needs.
  kai << QStringLiteral("【印刷制御データ】") << QStringLiteral("用紙=A4,210,297,20,20,15,15")
      << QStringLiteral("ポイント表示=0") << QStringLiteral("頁固定文字フォント=ＭＳ 明朝")
      << QStringLiteral("頁固定文字=1,20,7,5,&大会名")
      << QStringLiteral("頁固定文字=1,98,284,3.5,&頁") << QStringLiteral("先頭頁頁番号=1");
  // Opens a region on the current page, so a call belongs after the page's heading line and before
  // the placement meant for it. The form is given for brackets only; an empty one writes no line.
  auto region = [&](int32_t x1, int32_t x2, int32_t y1, int32_t y2, int32_t cols, int32_t rows,
                    const QString &form) {
    kai << QStringLiteral("[領域データ]")
        << QStringLiteral("位置=%1,%2,%3,%4").arg(x1).arg(x2).arg(y1).arg(y2)
        << QStringLiteral("分割数=%1,%2").arg(cols).arg(rows);
    if (!form.isEmpty())
      kai << QStringLiteral("トーナメント形式=") + form;
  };
  kai << QStringLiteral("[頁データ]");
  region(20, 190, 20, 40, 1, 1, {});
  kai << QStringLiteral("[配置データ]") << QStringLiteral("文章名=表題")
      << QStringLiteral("文字列=組み合わせ表")
      << QStringLiteral("文字列=　") + events[0].name +
             QStringLiteral("ほか全%1種目").arg(events.size());
  // Two columns by three rows make six cells, as many as the team event has blocks.
  region(20, 190, 45, 280, 2, 3, {});
  kai << QStringLiteral("[配置データ]") << QStringLiteral("リーグ=") + events[0].name;
  for (int32_t i = 1; i < events.size(); ++i) {
    kai << QStringLiteral("[頁データ]");
    if (i <= KnockoutEvents) {
      region(20, 190, 20, 280, 1, 1, QStringLiteral("左右"));
      kai << QStringLiteral("[配置データ]")
          << QStringLiteral("トーナメント=") + events[i].name + QStringLiteral(",0");
    } else {
      // Eight cells for the eight blocks; the final and the top four go below in bands that do not
      // overlap, 155 to 215 and 220 to 280.
      region(20, 190, 20, 150, 2, 4, {});
      kai << QStringLiteral("[配置データ]") << QStringLiteral("リーグ=") + events[i].name;
      region(20, 190, 155, 215, 1, 1, QStringLiteral("左"));
      kai << QStringLiteral("[配置データ]") << QStringLiteral("トーナメント=") + events[i].name;
      region(20, 190, 220, 280, 1, 1, QStringLiteral("左"));
      kai << QStringLiteral("[配置データ]")
          << QStringLiteral("上位=") + events[i].name + QStringLiteral(",4");
    }
  }
  kai << QStringLiteral("[頁データ]");
  region(20, 190, 20, 280, 1, 1, {});
  kai << QStringLiteral("[配置データ]") << QStringLiteral("文章名=参加者名簿");
  // The end mark has to remain the last line, so further sections go before it.
  kai << QStringLiteral(".eof.");
  Write(dataDir + name + QStringLiteral(".kai"), kai);
  return out;
}
