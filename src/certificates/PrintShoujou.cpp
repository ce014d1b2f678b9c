#include "certificates/PrintShoujou.h"

#include "certificates/ShoujouVars.h"
#include "certificates/Suuji.h"
#include "front_common/PrinterForm.h"
#include "platform/PrintDevice.h"
#include "platform/Ui.h"
#include "print_library/PrintLib.h"
#include "print_library/PrintStyle.h"
#include "print_library/Variables.h"
#include "shared/dModPrint.h"
#include "shared/dModShoujou.h"
#include "shared/dModTaikai.h"
#include "shared/dModTeam.h"
#include "tournament_data/Meishou.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

const QString kTitle = QStringLiteral("トワレカ");
const QString kMihakkou = QStringLiteral("未発行");
const QString kHakkouzumi = QStringLiteral("発行済");

bool IsTeamEvent(const TypShumoku &ev) { return ev.Kind == QStringLiteral("団体"); }

// Role words of team certificates that an individual certificate leaves out.
bool IsTeamRoleText(const QString &t) {
  return t.contains(QStringLiteral("監督")) ||
         (t.contains(QStringLiteral("選手")) && !t.contains(QStringLiteral("選手権"))) ||
         t.contains(QStringLiteral("コーチ")) || t.contains(QStringLiteral("マネージャー"));
}

const TypTeam *PlacedTeam(int32_t shumoku, int32_t winner, const TypTeamShumoku **rec) {
  *rec = nullptr;
  const int32_t t = TeamShumokuIndex(shumoku);
  if (t < 0 || t >= TeamTaikai.Shumoku.size())
    return nullptr;
  *rec = &TeamTaikai.Shumoku.at(t);
  if (winner < 0 || winner >= (*rec)->Team.size())
    return nullptr;
  return &(*rec)->Team.at(winner);
}

// Sheets of a placed team with 全員 or 選手のみ: one per listed member.
int32_t CountTeamSheets(int32_t shumoku, int32_t winner) {
  const TypTeamShumoku *rec = nullptr;
  const TypTeam *team = PlacedTeam(shumoku, winner, &rec);
  if (!team)
    return 0;
  int32_t n = 0;
  for (int32_t d = 0; d < team->DivCount && d < team->Member.size(); ++d) {
    if (PlayersOnly && !rec->Waku.Flags.value(d).contains(u'1'))
      continue;
    const TypTeamMember &member = team->Member.at(d);
    for (int32_t i = 0; i < member.Count && i < member.Name.size(); ++i) {
      if (member.Name.at(i).isEmpty())
        break;
      ++n;
    }
  }
  return n;
}

// A text as an item prints it: blanks take their place and draw nothing.
bool Draws(QStringView t) {
  return std::any_of(t.begin(), t.end(), [](QChar c) { return c != u' ' && c != u'\u3000'; });
}

// One enabled text item of a sheet with its text for this sheet.
struct SheetText {
  const TypMojiItem *item = nullptr;
  QString text;
  bool list = false; // a division list: names at "," in cells of their own
};

// The texts a sheet prints, in definition order: the items switched on whose
// text, for this sheet's variables, draws something.
QList<SheetText> SheetTexts(bool teamEvent) {
  QList<SheetText> out;
  for (int32_t i = 0; i < ShoujouDef.Text.size(); ++i) {
    if (!ShoujouDef.TextOn.value(i, true))
      continue;
    const TypMojiItem &item = ShoujouDef.Text.at(i);
    QString t = ExpandMeishou(item.Text);
    if (!teamEvent && !item.Text.startsWith(u'&') && IsTeamRoleText(t))
      t.clear();
    if (item.Font.startsWith(u'@'))
      t = ConvKanjiSuuji(t);
    t.replace(QStringLiteral("七十八"), QStringLiteral("７８"));
    if (t.isEmpty() || t == QStringLiteral("()") || item.Height <= 0)
      continue;
    const bool list = item.Text.size() >= 2 && item.Text.at(1) == u'.';
    if (!list &&
        (t == QStringLiteral("（）") || t == QStringLiteral("(）") || t == QStringLiteral("（)")))
      continue;
    if (!Draws(list ? QString(t).remove(u',') : t))
      continue;
    out.append(SheetText{&item, t, list});
  }
  return out;
}

// The pictures of a sheet: those with a height whose file is there. The sheet
// shows one only when it prints; one that is there but does not print is named
// after the job, whether or not its sheet takes a page.
struct SheetMarks {
  QList<const TypShoujouMark *> there;
  QList<std::pair<QString, QString>> unprintable; // each file and why it does not print

  bool anyPrints() const { return there.size() > unprintable.size(); }
};

SheetMarks MarksOfSheet() {
  SheetMarks out;
  for (const TypShoujouMark &mark : ShoujouDef.Mark) {
    if (mark.H <= 0)
      continue;
    QString path, why;
    switch (CheckImageFile(mark.File, &path, &why)) {
    case ImageFile::Absent:
      break;
    case ImageFile::Prints:
      out.there.append(&mark);
      break;
    case ImageFile::Unprintable:
      out.there.append(&mark);
      out.unprintable.append({path, why});
      break;
    }
  }
  return out;
}

void PrintTextItems(const QList<SheetText> &texts) {
  for (const SheetText &s : texts) {
    const TypMojiItem &item = *s.item;
    const QString &t = s.text;
    if (!s.list) {
      // A weight beyond the library's 16 bits is the heaviest or the lightest,
      // not wrapped.
      FontWeight = int16_t(std::clamp<int32_t>(item.BoldStyle, INT16_MIN, INT16_MAX));
      SetFont(item.Font);
      PrintMoji(item.X, item.Y, item.Height, item.Width, item.Pitch, item.Right, t);
    } else {
      // A division list: names in cells Width wide, wrapping at Right.
      float x = item.X;
      float y = item.Y;
      for (const QString &name : t.split(u',')) {
        if (x > item.Right) {
          x = item.X;
          y = y + 1.3f * item.Height;
        }
        PrintMoji(x, y, item.Height, item.Height, item.Height, x + item.Width, name);
        x = x + item.Width + item.Pitch;
      }
    }
  }
}

} // namespace

int ShoujouPaperCode(const QString &paper) {
  static const QStringList a3{QStringLiteral("A3"), QStringLiteral("a3"), QStringLiteral("Ａ３"),
                              QStringLiteral("ａ３")};
  static const QStringList b4{QStringLiteral("B4"), QStringLiteral("b4"), QStringLiteral("Ｂ４"),
                              QStringLiteral("ｂ４")};
  static const QStringList a4{QStringLiteral("A4"), QStringLiteral("a4"), QStringLiteral("Ａ４"),
                              QStringLiteral("ａ４")};
  if (a3.contains(paper))
    return platform::kPaperA3;
  if (b4.contains(paper))
    return platform::kPaperB4;
  if (a4.contains(paper))
    return platform::kPaperA4;
  return 0;
}

void SetShoujouPaper() {
  const int code = ShoujouPaperCode(ShoujouDef.Paper);
  if (code != 0 && OutputDevice)
    OutputDevice->SetPaperSize(code);
}

void PrintShoujou(int32_t row, int32_t place, int32_t &sheetCount) {
  const TypNyushou &r = Nyushou.at(row);
  const int32_t e = r.ShumokuIndex;
  const int32_t w = r.Winner.at(place);
  const TypShumoku none;
  const TypShumoku &ev = e >= 0 && e < Taikai.Shumoku.size() ? Taikai.Shumoku.at(e) : none;
  const bool team = IsTeamEvent(ev);

  SetShoujouPlaceVars(row, place);

  int32_t n = 0;
  if ((AllMembers || PlayersOnly) && team)
    n = CountTeamSheets(e, w);
  if (n == 0)
    n = 1;

  const int32_t last = ShoujouLastMember(ev.Kind);
  // Every sheet of the definition has the same pictures: looked at once.
  const SheetMarks marks = MarksOfSheet();
  for (int32_t s = 0; s < n; ++s) {
    if (n != 1 && (s + 1 < TeamRange[0] || s + 1 > TeamRange[1]))
      continue;
    if (team)
      SetShoujouTeamVars(e, w, s);
    const ShoujouNames names = ResolveShoujouWinner(e, w);
    int32_t first = 0;
    int32_t lastPrinted = 999;
    if (MemberSelect > 0 && last > 0)
      first = lastPrinted = MemberSelect - 1;
    for (int32_t m = 0; m <= last; ++m) {
      if (m < first || m > lastPrinted)
        continue;
      SetShoujouMemberVars(names, last, m, team);
      // A sheet with nothing on it takes no page of the job and is not counted.
      const QList<SheetText> texts = SheetTexts(team);
      if (!marks.anyPrints() && texts.isEmpty()) {
        for (const auto &[path, why] : marks.unprintable)
          NoteUnprintedFile(path, why);
        continue;
      }
      if (sheetCount == 0) {
        InsatsuStart();
        if (OutputDevice)
          OutputDevice->SetOrientation(
              InsatsuHoukou == QStringLiteral("HRZ") ? platform::kLandscape : platform::kPortrait);
        // The job opens with its first sheet, before anything is drawn, so that
        // a printer that cannot be used is found before the place counts as
        // issued.
        InsatsuOpen();
      } else {
        NewPage();
      }
      if (sheetCount > SheetsPerBatch)
        platform::ShowMessage(QStringLiteral("用紙をセットしてください"), kTitle);
      ++sheetCount;
      // A list before the sheet's first item takes the job's font, as on the
      // first sheet.
      const PrintStyleScope sheet(JobPrintStyle());
      for (const TypShoujouMark *mark : marks.there)
        PrintImage(mark->X, mark->Y, mark->W, mark->H, mark->File, -1);
      PrintTextItems(texts);
    }
  }
  if (team)
    ClearShoujouTeamVars(e);
}

void PrintShoujouAll() {
  const PrintStyleScope job(JobPrintStyle());
  // The places' names, dates and lists end with the batch: a definition read
  // after it expands its variable lines as it does before any batch.
  const VariableScope places;
  SheetsPerBatch = 9999;
  UnprintedFiles.clear();
  int32_t count = 0;
  QList<std::array<QString, 4>> before;
  for (const TypNyushou &row : Nyushou)
    before.append(row.Status);
  for (int32_t r = 0; r < NyushouCount && r < Nyushou.size(); ++r) {
    for (int32_t k = 0; k < 4; ++k) {
      if (Nyushou.at(r).Status.at(k) == kMihakkou) {
        PrintShoujou(r, k, count);
        Nyushou[r].Status[k] = kHakkouzumi;
      }
    }
  }
  if (count == 0) {
    // A place whose sheets show nothing is issued as one that prints no sheet,
    // whatever the other places of the batch print. No job was opened: the
    // pictures that did not print are named all the same. (With a job, a sheet
    // that took a page has named them: every sheet has the same pictures.)
    ReportUnprintedFiles(std::exchange(UnprintedFiles, {}));
    platform::ShowMessage(QStringLiteral("印刷できるものがありませんでした"), kTitle);
    return;
  }
  InsatsuEnd();
  if (DocFailed) {
    // The printer could not take the job, or its end (already reported):
    // nothing was issued.
    for (qsizetype r = 0; r < before.size() && r < Nyushou.size(); ++r)
      Nyushou[r].Status = before.at(r);
    return;
  }
  platform::ShowMessage(QStringLiteral(" %1枚印刷しました").arg(count), kTitle);
}

bool RunShoujouPrint() {
  PrinterOrientation = platform::kLandscape;
  ShowPrinterForm();
  if (PrinterCancel)
    return false;
  SetShoujouPaper();
  PrintShoujouAll();
  return true;
}
