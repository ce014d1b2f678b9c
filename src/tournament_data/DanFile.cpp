#include "tournament_data/DanFile.h"

#include "tournament_data/Common.h"

#include "platform/FileService.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "tournament_data/ModTaikai.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>

namespace {

// The capacity limit of a team event's counted divisions. The message speaks of 20 players, but
// stored files rely on the larger bound.
constexpr int64_t kMaxWakuTotal = 9920;

// What the member lists and individual results of one detail file may take, in bytes: many
// times what any tournament needs, yet a bound on what a few short lines can ask for (a team
// line makes lists as long as its event's capacity, a tie line one result per definition).
constexpr int64_t kMaxTableBytes = int64_t(64) << 20;
constexpr int64_t kMemberBytes = 2 * int64_t(sizeof(QString));
constexpr int64_t kResultBytes = int64_t(sizeof(TypTeamShiaiKekka));
constexpr int64_t kListBytes = int64_t(sizeof(TypTeamMember));

const QString kHozon = QStringLiteral("保存時刻=");
const QString kKousei = QStringLiteral("構成種目=");
const QString kKubun = QStringLiteral("区分=");
const QString kDantai = QStringLiteral("団体,");
const QString kBlock = QStringLiteral("ブロック=");
const QString kTaisen = QStringLiteral("対戦=");
const QString kOrder = QStringLiteral("オーダー=");

// Value i (1-based) of a split line, "" when the line has fewer.
QString val(const QStringList &v, qsizetype i) {
  return i >= 1 && i <= v.size() ? v.at(i - 1) : QString();
}

enum class LineKind {
  Blank,
  Header,
  Comment,
  End,
  Hozon,
  Kousei,
  Kubun,
  Team,
  Block,
  Taisen,
  Order,
  Furigana,
  Fuka,
  Member
};

LineKind classify(const QString &line, const QStringList &values) {
  if (TrimBlanks(line).isEmpty())
    return LineKind::Blank;
  if (line.startsWith(u'['))
    return LineKind::Header;
  if (line.startsWith(u'*'))
    return LineKind::Comment;
  if (line.startsWith(u'!'))
    return LineKind::End;
  if (line.startsWith(kHozon))
    return LineKind::Hozon;
  if (line.startsWith(kKousei))
    return LineKind::Kousei;
  if (line.startsWith(kKubun))
    return LineKind::Kubun;
  if (line.startsWith(kDantai))
    return LineKind::Team;
  if (line.startsWith(kBlock))
    return LineKind::Block;
  if (line.startsWith(kTaisen))
    return LineKind::Taisen;
  if (line.startsWith(kOrder))
    return LineKind::Order;
  if (values.at(0) == QStringLiteral("ふりがな"))
    return LineKind::Furigana;
  if (values.at(0) == QStringLiteral("付加"))
    return LineKind::Fuka;
  return LineKind::Member;
}

// A fault of the detail file: message, then the end of the program.
[[noreturn]] void fail(const QString &text, const QString &title) {
  platform::ShowMessage(text, title, platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
  platform::EndProgram(1);
}

class DanReader {
public:
  explicit DanReader(bool definitionsOnly) : definitionsOnly_(definitionsOnly) {}

  void run() {
    fileName_ =
        TaikaiFile.left(std::max<qsizetype>(0, TaikaiFile.size() - 3)) + QStringLiteral("dan");
    const QString path = DataPath + fileName_;
    if (!platform::FileExists(path))
      return;
    QStringList lines;
    if (!platform::ReadLines(path, lines)) {
      // A file that is there but cannot be read is said; the tournament goes on without details.
      platform::ShowMessage(QStringLiteral("団体戦明細ファイルを読み込めません\n") + path,
                            QStringLiteral("団体戦明細読み込み"), platform::MsgIcon::Exclamation);
      return;
    }
    for (const QString &line : std::as_const(lines)) {
      const QStringList values = line.split(u',');
      const LineKind kind = classify(line, values);
      if (kind == LineKind::End)
        break;
      if (kind == LineKind::Blank || kind == LineKind::Comment || kind == LineKind::Hozon)
        continue;
      if (kind == LineKind::Header) {
        header(values);
        continue;
      }
      if (ev_ < 0)
        fail(QStringLiteral("団体戦種目名が記述されていません "), fileName_);
      switch (kind) {
      case LineKind::Kousei:
        kousei(values);
        break;
      case LineKind::Kubun:
        kubun(values);
        break;
      default:
        if (!definitionsOnly_)
          detail(kind, line, values);
        break;
      }
    }
    const int32_t n =
        std::min<int32_t>(TeamTaikai.ShumokuCount, int32_t(TeamTaikai.Shumoku.size()));
    for (int32_t i = 0; i < n; ++i) {
      TypTeamShumoku &s = TeamTaikai.Shumoku[i];
      if (s.BlockCount == 0) {
        s.Block = {TypTeamBlock{s.Name, 0, {}}};
        s.BlockCount = 1;
      }
    }
  }

private:
  TypTeamShumoku &event() { return TeamTaikai.Shumoku[ev_]; }

  void header(const QStringList &values) {
    const QString v1 = values.at(0);
    const QString name = v1.size() >= 2 ? v1.mid(1, v1.size() - 2) : QString();
    if (eventIndex_.isEmpty())
      eventIndex_ = platform::FirstIndexOf(
          std::min<int32_t>(TeamTaikai.ShumokuCount, int32_t(TeamTaikai.Shumoku.size())),
          [](int32_t i) { return TeamTaikai.Shumoku.at(i).Name; });
    ev_ = eventIndex_.value(name, -1);
    if (ev_ < 0)
      fail(QStringLiteral("団体戦種目名が見つかりません ") + name, fileName_);
    TypTeamShumoku &s = event();
    s.Ryakugou = val(values, 2);
    s.KouseiCount = 0;
    s.Kousei.clear();
    s.Waku = TypMemberWaku{};
    wakuTotal_ = 0;
    unflaggedTotal_.clear();
    wakuIndex_.clear();
    s.BlockCount = 0;
    s.Block.clear();
    block_ = -1;
    // A line-up or member line must follow a team line of this event.
    team_ = -1;
  }

  void kousei(const QStringList &values) {
    TypTeamShumoku &s = event();
    TypTeamKousei k;
    k.Label = values.at(0).mid(kKousei.size());
    k.Label2 = val(values, 2);
    k.Kind = val(values, 4);
    k.GameCode = val(values, 5);
    s.Kousei.append(k);
    s.KouseiCount = int32_t(s.Kousei.size());
    team_ = -1;
  }

  void kubun(const QStringList &values) {
    TypTeamShumoku &s = event();
    TypMemberWaku &w = s.Waku;
    QString flags;
    int32_t max = 0;
    if (values.size() >= 4) {
      flags = values.at(1);
      max = ParseLng(values.at(2), 0);
    } else {
      // One flag per definition: a short line can ask for a long text.
      take(int64_t(s.KouseiCount) * int64_t(sizeof(QChar)));
      flags = QString(s.KouseiCount, u'1');
      max = ParseLng(val(values, 2), 0);
    }
    w.Name.append(values.at(0).mid(kKubun.size()));
    // Member lines name their division; the first division of a name is theirs.
    if (!wakuIndex_.contains(w.Name.last()))
      wakuIndex_.insert(w.Name.last(), int32_t(w.Name.size()) - 1);
    w.Flags.append(flags);
    w.MaxCount.append(max);
    w.WorkCount.append(max);
    w.Count = int32_t(w.Name.size());
    team_ = -1;

    // The total leaves out the divisions flagged for no definition ("0" for each one). Kept as
    // running sums, since the definitions counted may grow between two division lines.
    wakuTotal_ += max;
    if (std::all_of(flags.cbegin(), flags.cend(), [](QChar c) { return c == u'0'; }))
      unflaggedTotal_[flags.size()] += max;
    const int64_t total = wakuTotal_ - unflaggedTotal_.value(s.KouseiCount);
    // A division outside the count still sizes every team's member list.
    const int64_t shown = std::max<int64_t>(total, max);
    if (shown > kMaxWakuTotal)
      fail(QStringLiteral("団体戦の出場選手数が20人を超えているため処理できません"),
           QStringLiteral("種目＝") + s.Name + QStringLiteral("　最大枠＝") +
               QString::number(shown));
  }

  void detail(LineKind kind, const QString &line, const QStringList &values) {
    switch (kind) {
    case LineKind::Team:
      teamLine(values);
      break;
    case LineKind::Block:
      blockLine(line);
      break;
    case LineKind::Taisen:
      taisen(values);
      break;
    case LineKind::Order:
      order(values);
      break;
    case LineKind::Furigana:
      furigana(values);
      break;
    case LineKind::Member:
      member(values);
      break;
    default:
      break; // extra values are not used
    }
  }

  void teamLine(const QStringList &values) {
    TypTeamShumoku &s = event();
    const QString raw = val(values, 2);
    const QString wide = platform::ToWide(TrimBlanks(raw));
    auto index = teamIndex_.find(ev_);
    if (index == teamIndex_.end())
      index = teamIndex_.insert(
          ev_,
          platform::FirstIndexOf(std::min<int32_t>(s.TeamCount, int32_t(s.Team.size())),
                                 [&s](int32_t t) { return platform::ToWide(s.Team.at(t).Name); }));
    team_ = index->value(wide, -1);
    if (team_ < 0)
      fail(QStringLiteral("団体名が見つかりません ") + raw, fileName_);
    TypTeam &team = s.Team[team_];
    // The new lists replace the team's old ones. Each naming counts whole: the lists are made
    // anew every time, so a team named again and again would otherwise cost time without bound.
    int64_t room = 0;
    for (int32_t d = 0; d < s.Waku.Count; ++d)
      room += std::max<int32_t>(0, s.Waku.WorkCount.at(d));
    // Every division makes a list, also one of no capacity.
    take(room * kMemberBytes + int64_t(s.Waku.Count) * kListBytes);
    team.DivCount = s.Waku.Count;
    team.Member.clear();
    for (int32_t d = 0; d < team.DivCount; ++d) {
      TypTeamMember m;
      const int32_t room = std::max<int32_t>(0, s.Waku.WorkCount.at(d));
      m.Name = QStringList(room, QString());
      m.Yomi = QStringList(room, QString());
      team.Member.append(m);
    }
  }

  void blockLine(const QString &line) {
    TypTeamShumoku &s = event();
    s.Block.append(TypTeamBlock{TrimBlanks(line.mid(kBlock.size())), 0, {}});
    s.BlockCount = int32_t(s.Block.size());
    block_ = s.BlockCount - 1;
  }

  TypTeam &currentTeam() {
    if (team_ < 0)
      fail(QStringLiteral("団体名が記述されていません "), fileName_);
    return event().Team[team_];
  }

  void taisen(const QStringList &values) {
    TypTeamShumoku &s = event();
    if (block_ < 0)
      fail(QStringLiteral("ブロックが記述されていません "), fileName_);
    const int32_t number = platform::RoundToLong(
        platform::LeadingNumber(platform::ToNarrow(values.at(0).mid(kTaisen.size()))));
    const std::array<int32_t, 2> t{ParseLng(val(values, 2), 0), ParseLng(val(values, 4), 0)};
    const std::array<int32_t, 2> o{ParseLng(val(values, 3), 0), ParseLng(val(values, 5), 0)};
    // Two equal sides mark a tie that is not set up yet: no line-ups to check.
    if (!(t[0] == t[1] && o[0] == o[1])) {
      const QString tie = QStringLiteral("対戦=") + QString::number(number);
      const int32_t teams = std::min<int32_t>(s.TeamCount, int32_t(s.Team.size()));
      for (int side = 0; side < 2; ++side) {
        if (t[side] < 0 || t[side] >= teams)
          fail(QStringLiteral("対戦の団体が見つかりません ") + tie + QStringLiteral(" 団体番号=") +
                   QString::number(t[side]),
               fileName_);
        const TypTeam &team = s.Team.at(t[side]);
        const int32_t orders = std::min<int32_t>(team.OrderCount, int32_t(team.Order.size()));
        if (o[side] < 0 || o[side] >= orders)
          fail(QStringLiteral("対戦のオーダーが見つかりません ") + tie + QStringLiteral(" ") +
                   team.Name + QStringLiteral(" オーダー番号=") + QString::number(o[side]),
               fileName_);
        const int32_t no = team.Order.at(o[side]).No;
        if (std::abs(int64_t(no)) != int64_t(number))
          fail(QStringLiteral("オーダーが対戦と一致しません ") + tie + QStringLiteral(" ") +
                   team.Name + QStringLiteral(" オーダー=") + QString::number(no),
               fileName_);
      }
    }
    take((s.KouseiCount + 1) * kResultBytes);
    TypTeamTaisen tt;
    tt.TeamNo = t;
    tt.OrderNo = o;
    tt.Kekka0 = val(values, 6);
    tt.Kekka1 = val(values, 7);
    tt.ShiaiCount = s.KouseiCount;
    tt.Shiai = QList<TypTeamShiaiKekka>(tt.ShiaiCount);
    for (int32_t j = 0; j < tt.ShiaiCount; ++j) {
      const QString v = val(values, j + 8);
      if (v.isEmpty())
        continue;
      std::array<QString, 7> p;
      SplitColonFields(v, p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
      tt.Shiai[j].GameKachi = {p[0], p[1]};
      tt.Shiai[j].Score = {p[2], p[3], p[4], p[5], p[6]};
    }
    TypTeamBlock &b = s.Block[block_];
    b.Taisen.append(tt);
    b.TaisenCount = int32_t(b.Taisen.size());
  }

  void order(const QStringList &values) {
    TypTeam &team = currentTeam();
    TypTeamOrder o;
    o.No = platform::RoundToLong(
        platform::LeadingNumber(platform::ToNarrow(values.at(0).mid(kOrder.size()))));
    o.Senshu = values.mid(2);
    team.Order.append(o);
    team.OrderCount = int32_t(team.Order.size());
  }

  void furigana(const QStringList &values) {
    TypTeam &team = currentTeam();
    if (div_ < 0 || div_ >= team.Member.size())
      return; // no member line of this team yet: nobody to read for
    TypTeamMember &m = team.Member[div_];
    const qsizetype added = m.Count - m.LineStart;
    for (qsizetype i = 1; i < values.size() && i <= added; ++i) {
      const qsizetype k = m.LineStart + i - 1;
      if (k >= 0 && k < m.Yomi.size())
        m.Yomi[k] = values.at(i);
    }
  }

  void member(const QStringList &values) {
    TypTeamShumoku &s = event();
    TypTeam &team = currentTeam();
    const QString div = values.at(0);
    const int32_t d = wakuIndex_.value(div, -1);
    // Never past the lists the team got when it was named.
    if (d < 0 || d >= s.Waku.Count || d >= team.Member.size())
      fail(QStringLiteral("メンバー枠区分名が見つかりません ") + div, team.Name);
    div_ = d;
    TypTeamMember &m = team.Member[d];
    if (values.size() >= 2)
      m.LineStart = m.Count;
    const qsizetype room = std::min<qsizetype>(s.Waku.WorkCount.at(d), m.Name.size());
    for (qsizetype i = 1; i < values.size(); ++i) {
      if (m.Count >= room)
        fail(div + QStringLiteral("の参加者数が枠を超えています"), team.Name);
      m.Name[m.Count] = SplitNameNumber(values.at(i));
      ++m.Count;
    }
  }

  // Counts what the tables of the file take; beyond the bound the file is reported like the
  // reader's other faults.
  void take(int64_t bytes) {
    tableBytes_ += bytes;
    if (tableBytes_ > kMaxTableBytes)
      fail(QStringLiteral("団体戦の明細が多すぎるため処理できません"), fileName_);
  }

  bool definitionsOnly_;
  int64_t tableBytes_ = 0;
  // Capacity of the current event's divisions, and of those whose flags are all "0", by the
  // length of their flags.
  int64_t wakuTotal_ = 0;
  QHash<qsizetype, int64_t> unflaggedTotal_;
  // The current event's divisions by name.
  QHash<QString, int32_t> wakuIndex_;
  // The team events by name, and each event's teams by their full-width name, made at their first
  // use: every header and team line is looked up, and a long list is not walked for each.
  QHash<QString, int32_t> eventIndex_;
  QHash<int32_t, QHash<QString, int32_t>> teamIndex_;
  QString fileName_;
  int32_t ev_ = -1;
  int32_t block_ = -1;
  int32_t team_ = -1;
  int32_t div_ = 0;
};

} // namespace

void ReadDanFile() { DanReader(false).run(); }

void ReadDanShogen() { DanReader(true).run(); }

QString SplitNameNumber(const QString &source) {
  const QString t = TrimBlanks(source);
  qsizetype at = t.indexOf(u'@');
  if (at < 0)
    at = t.indexOf(QChar(0xFF20)); // ＠
  if (at >= 0)
    return TrimBlanks(t.left(at));
  auto digit = [](QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= QChar(0xFF10) && c <= QChar(0xFF19));
  };
  qsizetype i = t.size() - 1;
  while (i >= 1 && digit(t.at(i)))
    --i;
  if (i >= 1 && i < t.size() - 1)
    return TrimBlanks(t.left(i + 1));
  return t;
}
