// No printed text of a bracket page stands over another or is crossed by a line, in every form
// and layout: one side, two sides, pages of a split, top-N copies and the automatic booklet, with
// two-, three- and five-game scores, doubles, a third-place match, schedule texts and first rounds
// that leave byes.
#include "BracketPageFixture.h"

#include "common/TestSeams.h"
#include "league_bracket_printing/Kumiawase.h"
#include "league_bracket_printing/TournamentBracket.h"
#include "league_bracket_printing/TournamentPlan.h"
#include "print_library/PrintLib.h"
#include "results/Bracket.h"
#include "shared/ModuleState.h"
#include "shared/dModInsatsu.h"
#include "shared/dModTaikai.h"
#include "shared/dModTournament.h"

namespace {

using namespace bracket_page;

struct Form {
  const char *shokaisen; // "" for none
  int d;
  const char *layout; // 左, 左右, ２頁, ４頁, 上位4, 上位8, or 自動 for the automatic booklet
  int games;          // 2, 3 or 5 for every result
  int ketteiJuni = 1; // 0 with a third-place match
  bool doubles = false;
  int played = 999;      // matches decided, by their numbers
  bool schedule = false; // a date, a venue and a time for every match, in place of its number
};
void PrintTo(const Form &f, std::ostream *os) {
  *os << f.d << " entrants";
  if (*f.shokaisen)
    *os << " 初回戦=" << f.shokaisen;
  *os << ", " << f.layout << ", " << f.games << " games, 決定順位 " << f.ketteiJuni
      << (f.doubles ? ", doubles" : "") << ", " << f.played << " played"
      << (f.schedule ? ", schedule" : "");
}

QStringList Doubles(int n) {
  QStringList out;
  for (const QString &s : Singles(n)) {
    const QStringList p = s.split(u',');
    out << p[0] + u',' + p[0].left(1) + QStringLiteral("山花子,") + p[1] + u',' + p[1];
  }
  return out;
}

class BracketCollisions : public ::testing::TestWithParam<Form> {
protected:
  void SetUp() override {
    ResetAllModuleState();
    InsatsuFont = QStringLiteral("ＭＳ 明朝");
    ShozokuHyouji = true;
    KesshouLabel = QStringLiteral("決勝戦");
    SetPrintDevice(&dev);
  }
  void TearDown() override {
    SetPrintDevice(nullptr);
    ResetAllModuleState();
  }

  void PrintForm(const Form &f) {
    const int e =
        AddEvent(f.doubles ? QStringLiteral("男子ダブルス") : QStringLiteral("男子シングルス"),
                 QStringLiteral("MS"), f.doubles ? Doubles(f.d) : Singles(f.d),
                 f.doubles ? QStringLiteral("複") : QStringLiteral("単"));
    CurShumoku = e;
    if (f.schedule) {
      NitteiFile = QStringLiteral("日程.csv");
      TypNittei n;
      n.Ryakugou = QStringLiteral("MS");
      n.Count = 2 * f.d;
      for (int i = 0; i < n.Count; ++i) {
        n.Hiduke << QStringLiteral("5/%1").arg(3 + i % 2);
        n.Kaijou << (i % 3 ? QStringLiteral("第一体育館") : QStringLiteral("第二"));
        n.Jikoku << QStringLiteral("%1:00").arg(9 + i % 8);
      }
      Nittei = {n};
      NitteiCount = 1;
    }
    if (*f.shokaisen)
      ASSERT_TRUE(ReadShokaisen(QString::fromUtf8(f.shokaisen)));
    TypTournament &whole = BuildBracket(e, f.d, f.ketteiJuni);
    Play(whole, f.played, false, f.games);
    const QString layout = QString::fromUtf8(f.layout);
    if (layout == QStringLiteral("自動")) {
      PrintAutoLayout();
      return;
    }
    TypTournamentInsatsu &ti = TournamentInsatsu;
    ti.Narabi = QStringLiteral("並列");
    ti.ShowShiaiNo = false;
    ti.ShowPoint = true;
    ti.TitleSize = 4;
    ti.X1 = 10;
    ti.X2 = 200;
    ti.Y1 = 20;
    ti.Y2 = 280;
    NameWidthRate = 0.25f;
    ShozokuWidthRate = 0.2f;
    InsatsuShumoku = e;
    const QStringList paged = {QStringLiteral("２頁"), QStringLiteral("４頁")};
    ti.PageMode = paged.contains(layout) || layout.startsWith(QStringLiteral("上位"))
                      ? QStringLiteral("左右")
                      : layout;
    ti.PageCount = paged.contains(layout) ? 2 << paged.indexOf(layout) : 1;
    ti.TopN = 0;
    TypTournament *t = &whole;
    if (layout.startsWith(QStringLiteral("上位"))) {
      ti.TopN = layout.mid(2).toInt();
      MakeJouiTournament(whole, ti.TopN);
      t = &JouiTournament;
    }
    InsatsuStart();
    PrintTournamentBracket(*t, -1, {NameWidthRate, ShozokuWidthRate});
    InsatsuEnd();
  }

  TestSeams seams;
  platform::RecordingPrintDevice dev{Ppm};
};

TEST_P(BracketCollisions, NoTextOverAnotherAndNoLineThroughOne) {
  PrintForm(GetParam());
  ASSERT_FALSE(dev.Of(QStringLiteral("TextOut")).isEmpty());
  const QStringList found = Collisions(dev);
  EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Forms, BracketCollisions,
    ::testing::Values(
        // The automatic booklet's rows of about 12 mm, without a first round.
        Form{"", 6, "自動", 2}, Form{"", 6, "自動", 3}, Form{"", 6, "自動", 2, 0},
        Form{"", 6, "自動", 2, 1, true}, Form{"", 9, "自動", 3}, Form{"", 10, "自動", 3},
        Form{"", 10, "自動", 3, 0, true}, Form{"", 14, "自動", 2}, Form{"", 14, "自動", 3},
        Form{"", 16, "自動", 3}, Form{"", 5, "自動", 3, 0},
        // Irregular first rounds on two sides and over two pages.
        Form{"9,1,4,4,1,2,1,2,4,1", 20, "左右", 3}, Form{"9,1,4,4,1,2,1,2,4,1", 20, "２頁", 3},
        Form{"10,4,3,4,3,1,2,2,1,1,1", 18, "２頁", 3}, Form{"8,1,1,1,1,2,5,4,2", 18, "左右", 3},
        Form{"8,1,1,1,1,2,5,4,2", 18, "２頁", 2}, Form{"8,1,1,1,1,2,5,4,2", 18, "自動", 3},
        Form{"6,5,4,3,2,1,1", 12, "自動", 3},
        // The right side's top way is a match below a bye.
        Form{"8,1,1,1,2,1,3,3,2", 10, "左右", 2}, Form{"8,1,1,1,2,1,3,3,2", 10, "左右", 3},
        Form{"8,1,1,1,2,1,3,3,2", 10, "左右", 3, 0, true},
        // A 9-entrant draw of 32 slots split over two pages.
        Form{"6,1,1,5,4,3,2", 9, "２頁", 3},
        // Byes under the semi-finals with 決定順位 2, and a lone semi-final side.
        Form{"7,1,1,1,4,1,2,2", 9, "左右", 3, 2, true}, Form{"5,1,1,2,3,4", 5, "左", 3, 0},
        // Whole brackets, one side and over pages, and top-N copies.
        Form{"", 8, "左", 3}, Form{"", 13, "左", 3, 0}, Form{"", 24, "左右", 3, 0},
        Form{"", 32, "２頁", 3}, Form{"", 64, "４頁", 3}, Form{"", 16, "上位4", 3},
        Form{"", 32, "上位8", 3, 0, true}, Form{"3,3,3,4", 16, "左右", 3},
        Form{"3,5,5,6", 40, "２頁", 3}, Form{"10,6,4,2,1,4,1,4,2,1,1", 28, "左右", 3},
        // The right side's top match drawn where the sides meet, level with a game count.
        Form{"11,3,1,2,4,3,1,6,2,2,3,3", 11, "自動", 2}, Form{"7,1,6,5,2,3,1,4", 9, "２頁", 2},
        // Match numbers of the matches still to play beside the counts of those played.
        Form{"", 18, "自動", 3, 1, false, 9},
        Form{"11,3,1,2,4,3,1,6,2,2,3,3", 11, "自動", 3, 1, false, 5},
        Form{"9,1,4,4,1,2,1,2,4,1", 20, "自動", 3, 0, false, 16},
        Form{"", 32, "左右", 3, 0, false, 28},
        // Red lines of decided matches over the game counts beside them and the score blocks
        // moved next to them, at their printed width; counts of five-game results in large draws.
        Form{"14,2,2,2,5,3,2,2,2,3,2,2,5,3,3", 42, "左", 5, 2, true},
        Form{"14,2,2,2,5,3,2,2,2,3,2,2,5,3,3", 42, "左右", 5, 0, true},
        Form{"2,5,5", 6, "左右", 2, 0, true}, Form{"2,5,5", 6, "自動", 5, 0, true},
        Form{"", 6, "自動", 5, 1, true}, Form{"", 10, "自動", 5},
        // Schedule texts wider than a round, on both sides, at the centre and over pages.
        Form{"4,1,5,3,4", 18, "左右", 2, 0, true, 11, true},
        Form{"13,1,2,3,3,1,4,2,4,2,1,4,3,2", 34, "２頁", 3, 2, false, 29, true},
        Form{"9,3,4,3,3,2,4,4,3,1", 39, "４頁", 5, 2, true, 1, true},
        Form{"3,1,4,5", 14, "自動", 5, 1, false, 8, true},
        Form{"", 19, "２頁", 5, 1, false, 0, true}));

} // namespace
