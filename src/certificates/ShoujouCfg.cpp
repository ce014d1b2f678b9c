#include "certificates/ShoujouCfg.h"

#include "platform/FileService.h"
#include "platform/TextUtil.h"
#include "platform/Ui.h"
#include "print_library/Variables.h"
#include "shared/dModPrint.h"
#include "shared/dModShoujou.h"
#include "shared/dModTaikai.h"
#include "tournament_data/Meishou.h"

#include <algorithm>

namespace {

const QString kSignature = QStringLiteral("* トワレカシステム");

// The first field of a line read as a delimited text field: blanks around it
// dropped, a quoted field taken up to its closing quote, an unquoted one up to
// the first comma.
QString FirstDelimitedField(const QString &line) {
  qsizetype i = 0;
  while (i < line.size() && (line.at(i) == u' ' || line.at(i) == u'\t'))
    ++i;
  if (i < line.size() && line.at(i) == u'"') {
    const qsizetype close = line.indexOf(u'"', i + 1);
    return close < 0 ? line.mid(i + 1) : line.mid(i + 1, close - i - 1);
  }
  const qsizetype comma = line.indexOf(u',', i);
  QString field = comma < 0 ? line.mid(i) : line.mid(i, comma - i);
  while (!field.isEmpty() && (field.back() == u' ' || field.back() == u'\t'))
    field.chop(1);
  return field;
}

// Splits a key line into its key and CfgField; false when the line has no
// separator.
bool SplitKeyLine(const QString &line, QString &key) {
  qsizetype sep = line.indexOf(u'=');
  if (sep < 0)
    sep = line.indexOf(u'＝');
  if (sep < 0)
    sep = line.indexOf(u' ');
  if (sep < 0)
    return false;
  key = line.left(sep);
  CfgField = line.mid(sep + 1).split(u',');
  CfgFieldMax = int32_t(CfgField.size()) - 1;
  return true;
}

} // namespace

float GetCfgNum(int32_t i) {
  if (i < 0 || i > CfgFieldMax || i >= CfgField.size())
    return 0.0f;
  return float(platform::ParseNumber(ExpandMeishou(CfgField.at(i)), 0.0));
}

QString GetCfgStr(int32_t i) {
  if (i < 0 || i > CfgFieldMax || i >= CfgField.size())
    return QString();
  return CfgField.at(i);
}

void EnumShoujouCfg() {
  ShoujouDefCount = 0;
  ShoujouDefList = {TypShoujouDef{}};
  for (const QString &name : platform::ListFiles(BasePath, QStringLiteral("賞状*.cfg"))) {
    QStringList lines;
    // A file that is there but cannot be read is said, and left out of the
    // list.
    if (!platform::ReadLines(BasePath + name, lines)) {
      platform::ShowMessage(QStringLiteral("賞状定義ファイルを読み込めません\n") + BasePath + name,
                            QStringLiteral("トワレカ"), platform::MsgIcon::Exclamation);
      continue;
    }
    if (lines.isEmpty() || lines.at(0) != kSignature)
      continue;
    TypShoujouDef &entry = ShoujouDefList[ShoujouDefCount];
    entry.File = name;
    entry.Name = lines.size() > 1 ? FirstDelimitedField(lines.at(1)) : QString();
    ++ShoujouDefCount;
    ShoujouDefList.append(TypShoujouDef{});
  }
}

bool LoadShoujouCfg() {
  int32_t found = -1;
  for (int32_t i = 0; i < ShoujouDefCount && i < ShoujouDefList.size(); ++i) {
    if (ShoujouDefList.at(i).Name == Taikai.Shoujou) {
      found = i;
      break;
    }
  }
  if (found < 0)
    return false;

  // Read the whole file before touching the loaded definition, so a file that
  // went missing since the listing leaves the previous definition in place.
  const QString path = BasePath + ShoujouDefList.at(found).File;
  QStringList lines;
  if (!platform::ReadLines(path, lines)) {
    platform::ShowMessage(QStringLiteral("賞状定義ファイルを読み込めません\n") + path,
                          QStringLiteral("トワレカ"), platform::MsgIcon::Exclamation);
    return false;
  }

  // The variables the definition before set go back to what they held before
  // it, so that a definition reads and prints the same whichever was loaded
  // before it; its own last until the next load.
  GiveBackVariables(CfgVariables);
  const VariableScope variables(CfgVariables);
  TaikaiTrim.fill(QString());
  ShumokuTrim.fill(QString());
  TeamNameUsed = false;
  ShoujouDef = TypShoujouDef{};
  ShoujouDef.Name = Taikai.Shoujou;
  ShoujouDef.Paper = QStringLiteral("A4");
  InsatsuHoukou = QStringLiteral("VRT");
  QString font = QStringLiteral("@ＤＦ太楷書体");
  // A definition without a font line writes in that vertical face, whatever the
  // definition loaded before it wrote in: its numbers are kanji as when it is
  // the first loaded.
  YokoFont = false;
  int32_t weight = 400;
  float offX = 0;
  float offY = 0;

  for (const QString &line : lines) {
    if (line.startsWith(u'!'))
      break;
    if (line.isEmpty() || line.startsWith(u'*'))
      continue;
    QString key;
    if (!SplitKeyLine(line, key))
      continue;

    if (key == u"用紙") {
      ShoujouDef.Paper = GetCfgStr(0);
    } else if (key == u"方向") {
      InsatsuHoukou = GetCfgStr(0);
    } else if (key == u"フォント") {
      font = GetCfgStr(0);
      YokoFont = !font.startsWith(u'@');
    } else if (key == u"BOLD") {
      weight = platform::RoundToLong(GetCfgNum(0));
    } else if (key == u"大会名称トリム") {
      for (int w = 0; w < TrimWordMax; ++w)
        TaikaiTrim[w] = GetCfgStr(w);
    } else if (key == u"種目名称トリム") {
      for (int w = 0; w < TrimWordMax; ++w)
        ShumokuTrim[w] = GetCfgStr(w);
    } else if (key == u"マーク") {
      TypShoujouMark mark;
      mark.X = GetCfgNum(0) + offX;
      mark.Y = GetCfgNum(1) + offY;
      mark.W = GetCfgNum(2);
      mark.H = GetCfgNum(3);
      // A mark that names no file has none: it is skipped in silence, not taken
      // for the program folder.
      const QString file = GetCfgStr(4);
      mark.File = file.isEmpty() ? QString() : BasePath + platform::FromWindowsName(file);
      ShoujouDef.Mark.append(mark);
      ShoujouDef.MarkCount = int32_t(ShoujouDef.Mark.size());
    } else if (key == u"文字列") {
      TypMojiItem item;
      item.X = GetCfgNum(0) + offX;
      item.Y = GetCfgNum(1) + offY;
      item.Height = GetCfgNum(2);
      item.Width = GetCfgNum(3);
      item.Pitch = GetCfgNum(4);
      item.Right = GetCfgNum(5);
      if (item.Right > 0)
        item.Right += offX;
      item.Text = GetCfgStr(6);
      item.Font = font;
      item.BoldStyle = weight;
      if (item.Text == u"&チーム名")
        TeamNameUsed = true;
      ShoujouDef.Text.append(item);
      ShoujouDef.TextOn.append(true);
      ShoujouDef.TextCount = int32_t(ShoujouDef.Text.size());
    } else if (key == u"オフセット") {
      offX = GetCfgNum(0);
      offY = GetCfgNum(1);
      ShoujouDef.OffX = offX;
      ShoujouDef.OffY = offY;
    } else if (key.startsWith(u'&')) {
      SetVariable(key, ExpandMeishou(GetCfgStr(0)));
    }
  }
  return true;
}
